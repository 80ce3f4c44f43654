#pragma once
// The IN14 typed expense lines of annexes 08 and 09: the table kept in "ROIN14.XML" in the
// data directory of the exercise, one row per annex, year, month and line, with the amounts
// committed, liquidated and paid up to the previous month (`xxxANT`), in the month (`xxxMES`,
// the ones the user types) and up to the month (`xxxANO`). The screen TfrmDigitacaoIN14
// edits one month through it; the reports read it without a window.
//
//   In14TypedValues valores(PrivateTableFile::ofExercise(privatefile::In14Values));
//   valores.open(dm, "9", "2005", "3");    // the month's rows (carried forward or from ROE1)
//   valores.table.edit(); valores.table.setValue("EMPMES", Currency::fromUnits(100)); ...
//   valores.close();                       // accumulated, later months updated, file written
//
// Opening never writes. Closing (and restarting a month) computes the month's accumulated
// amounts, carries them into every later month of the annex and year that exists, rereads the
// file and replaces in it only the months it changed, so another workstation's rows for other
// months or annexes survive; the file is replaced only once the new content is complete.

#include <set>
#include <tuple>
#include <vector>

#include <QString>

#include "data/PrivateTables.h"
#include "table/MemTable.h"

namespace velmar {

class Tdm;

namespace in14 {
inline const QString Anexo = QStringLiteral("ANEXO");
inline const QString Ano = QStringLiteral("ANO");
inline const QString Mes = QStringLiteral("MES");
inline const QString Grupo = QStringLiteral("GRUPO");
inline const QString Item = QStringLiteral("ITEM");
inline const QString Especificacao = QStringLiteral("ESPECIFICACAO");
inline const QString Indice = QStringLiteral("INDICE");
// The three kinds of amount, each with its ANT, MES and ANO fields.
inline const QStringList Kinds{QStringLiteral("EMP"), QStringLiteral("LIQ"), QStringLiteral("PAG")};
}  // namespace in14

// The fields of the table and its index INDICE (ANEXO, ANO, MES, GRUPO, ITEM).
void defineIn14Fields(MemTable& table);

// The rows of one annex, year and month of a loaded table, in INDICE order.
MemView in14Month(const MemTable& table, const QString& anexo, const QString& ano, const QString& mes);

class In14TypedValues {
public:
    explicit In14TypedValues(PrivateTableFile file);

    // The whole table as loaded; its cursor shows the month opened.
    MemTable table{QStringLiteral("ROIN14")};

    const PrivateTableFile& file() const { return file_; }
    const QString& anexo() const { return anexo_; }
    const QString& ano() const { return ano_; }
    const QString& mes() const { return mes_; }

    // Loads the file (an empty table when there is none) and shows the month; when it has no
    // rows, fills it: from the previous month's rows (their accumulated amounts as the
    // previous ones), or in January from the line table ROE1 of the annex. A file that cannot
    // be read raises DataError naming it. Writes nothing.
    void open(Tdm& dm, const QString& anexo, const QString& ano, const QString& mes);
    // Settles a pending edit, accumulates the month, carries it into the later months and
    // writes the file.
    void close();
    // Rebuilds the month as the opening fills an empty one (the typed amounts are lost), then
    // writes the file as close() does. The new rows are built before the old ones go.
    void restart(Tdm& dm);

private:
    using MonthKey = std::tuple<QString, QString, QString>;   // annex, year, month

    // The rows an empty month gets, as field assignments.
    std::vector<FieldAssignments> newMonthRows(Tdm& dm) const;
    void showMonth();
    // Accumulates the open month and every later one; the months it changed.
    std::set<MonthKey> accumulate();
    void saveMonths(const std::set<MonthKey>& months);

    PrivateTableFile file_;
    QString anexo_, ano_, mes_;
};

}  // namespace velmar
