#pragma once
// The observation printed under a report's totals: one RO_OBS row per instruction, annex,
// exercise and month, held by `qrobs` while the report runs.
//
//   Observations obs(dm.Conexao());
//   if (!OBS_OK(obs, {"13", "13", ctx.VarAno, ctx.mes()}, editor)) return;   // no report
//   report.setObservacao(obs.OBS());
//
// The row is selected by bound parameters (INS and ANEXO as text, ANO and MES as integers).
// When it does not exist yet, a new row is appended but not stored: its text prints in this
// run and is lost at the next selection unless "Salvar" (salva()) stored it. A failed save
// raises its error and keeps the change pending, so the user can save again.

#include <functional>

#include <QString>

#include "table/MemTable.h"
#include "db/Db.h"

namespace velmar {

struct ObservationKey {
    QString ins;       // instruction key: "13", "14", "17", "22" or "99"
    QString annex;     // annex key: "1", "10A", "13A" ...
    int ano = 0;       // exercise year
    int month = 0;     // month 1..12
};

class Observations {
public:
    explicit Observations(db::Database& database);

    // Closes the current row and selects the row of `key`, appending a pending new row
    // when RO_OBS has none.
    void open(const ObservationKey& key);
    void close();
    bool isOpen() const { return open_; }
    const ObservationKey& key() const { return key_; }

    // The text the report prints: the row's text with any change not yet saved.
    QString OBS() const;
    void setOBS(const QString& text);

    // The row is not in RO_OBS yet.
    bool isNew() const { return new_; }
    // A change (the new row or an edited text) is waiting for save().
    bool isPending() const;
    // "Salvar": writes the pending change to RO_OBS in one committed transaction. On failure
    // the error is raised and the change stays pending.
    void save();

    // qrobs as a one-row table (INS, ANEXO, ANO, MES, OBS) for the report pipeline
    // "Pipeline_obs"; it follows setOBS().
    const MemTable& qrobs() const { return qrobs_; }

private:
    db::Database& database_;
    MemTable qrobs_;
    ObservationKey key_;
    bool open_ = false;
    bool new_ = false;
    QString storedObs_;   // text as stored in RO_OBS
};

// What the observation editor does with the selected row; true when the user confirmed with
// "Imprimir/Visualizar". The desktop shows TFRMOBS; the command line supplies the text.
using ObservationEditor = std::function<bool(Observations&)>;

// Selects the row of `key` (appending a pending one when missing) and hands it to the
// editor. The row stays selected after the call, for the report to print.
bool OBS_OK(Observations& qrobs, const ObservationKey& key, const ObservationEditor& editor);

}  // namespace velmar
