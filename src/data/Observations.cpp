/*
 * Keeps one RO_OBS observation in a one-row table for a report. open reads the keyed row in its
 * own committed transaction and appends it, and setOBS edits the text in place. isPending compares
 * the text with the one read. save writes it with one UPDATE OR INSERT, retried once when the
 * first attempt hits a unique-key violation.
 */
#include "data/Observations.h"

#include "db/ErrorCodes.h"

namespace velmar {

namespace {
const QString kObs = QStringLiteral("OBS");
}

Observations::Observations(db::Database& database) : database_(database), qrobs_(QStringLiteral("qrobs"))
{
    qrobs_.addField(FieldDef::string(QStringLiteral("INS"), 3));
    qrobs_.addField(FieldDef::string(QStringLiteral("ANEXO"), 5));
    qrobs_.addField(FieldDef::integer(QStringLiteral("ANO")));
    qrobs_.addField(FieldDef::integer(QStringLiteral("MES")));
    qrobs_.addField(FieldDef::memo(kObs));
}

void Observations::close()
{
    qrobs_.cancel();
    qrobs_.clear();
    open_ = false;
    new_ = false;
    storedObs_.clear();
}

void Observations::open(const ObservationKey& key)
{
    // The previous row and flags are cleared first, so an open whose query throws leaves nothing
    // open.
    close();
    key_ = key;
    bool found = false;
    QString text;
    db::Transaction tr(database_);
    db::Statement st(tr, QStringLiteral("SELECT * FROM RO_OBS WHERE INS=? AND ANEXO=? AND ANO=? AND MES=?"));
    st.bindAll({key.ins, key.annex, std::int64_t(key.ano), std::int64_t(key.month)});
    st.execute();
    if (st.next()) {
        found = true;
        text = st.text(kObs);
    }
    st.close();
    tr.commit();

    qrobs_.appendRecord({{QStringLiteral("INS"), key.ins},
                         {QStringLiteral("ANEXO"), key.annex},
                         {QStringLiteral("ANO"), key.ano},
                         {QStringLiteral("MES"), key.month},
                         {kObs, found ? FieldValue(text) : FieldValue()}});
    qrobs_.first();
    open_ = true;
    // A row not found stays pending even with no text typed, so save stores it.
    new_ = !found;
    storedObs_ = text;
}

QString Observations::OBS() const { return qrobs_.text(kObs); }

void Observations::setOBS(const QString& text)
{
    if (!open_ || text == OBS()) return;
    qrobs_.first();
    qrobs_.edit();
    qrobs_.setValue(kObs, text);
    qrobs_.post();
}

// For example, a stored "abc" edited to "abd" and then back to "abc" is no longer pending.
bool Observations::isPending() const { return open_ && (new_ || OBS() != storedObs_); }

void Observations::save()
{
    if (!isPending()) return;
    const QString text = OBS();
    // Keyed like the row was selected; a row stored meanwhile by another workstation is
    // updated, as the last save wins.
    auto store = [&] {
        // Each call opens its own transaction, so the retry does not reuse the one that failed.
        db::Transaction tr(database_);
        tr.execute(QStringLiteral("UPDATE OR INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES (?, ?, ?, ?, ?) "
                                  "MATCHING (INS, ANEXO, ANO, MES)"),
                   {key_.ins, key_.annex, std::int64_t(key_.ano), std::int64_t(key_.month), text});
        tr.commit();
    };
    try {
        store();
    } catch (const db::DbError& e) {
        // Another workstation inserted the row while this save waited for its transaction:
        // the row is there now, and this later save updates it.
        if (!e.hasCode(db::errorcode::uniqueKeyViolation)) throw;
        store();
    }
    // Reached only after a commit. On any thrown error the flags stay as they were and the change
    // remains pending.
    new_ = false;
    storedObs_ = text;
}

bool OBS_OK(Observations& qrobs, const ObservationKey& key, const ObservationEditor& editor)
{
    qrobs.open(key);
    // With no editor the result is false; either way the row stays selected.
    return editor && editor(qrobs);
}

}  // namespace velmar
