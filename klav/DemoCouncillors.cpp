/*
 * Writes the demo councillors' table into the data directory and returns how many rows it wrote.
 * Each of the four councillors gets one row for each of six months, so each call writes 24 rows.
 * The months are December of the year before, January to April of the exercise, and March of the
 * year before. Each row's amounts come from text typed the way a user types it. The fields are
 * laid out on the table before any record is appended, and the table is saved once after all
 * months.
 */
#include "DemoCouncillors.h"

#include <QDate>

#include "data/Councillors.h"

namespace velmar::klav {

namespace {

struct Councillor {
    const char* nome;
    const char* cpf;
    const char* mensal;
    const char* extra;   // "" when none
};

// Names and tax numbers as a user types them; the screen's normaliser settles them.
const Councillor kCouncillors[] = {
    {"Antônio Gonçalves da Silva", "123.456.789-01", "1500", ""},
    {"Maria José Araújo", "234.567.890-12", "1500", "350,50"},
    {"João Batista Conceição", "345.678.901-23", "1500", "0"},
    {"Lúcia Helena Müller", "456.789.012-34", "2750.5", "125,25"},
};

}  // namespace

int writeDemoCouncillors(const QString& dataDirectory, int year)
{
    namespace c = councillor;
    MemTable table(QStringLiteral("CdsVereador"));
    defineCouncillorFields(table);
    int rows = 0;
    // December of the year before, then the first months of the exercise.
    const QList<QDate> months{QDate(year - 1, 12, 1), QDate(year, 1, 1), QDate(year, 2, 1), QDate(year, 3, 1),
                              QDate(year - 1, 3, 1), QDate(year, 4, 1)};
    for (const QDate& first : months) {
        // Both the movement and the reference date use the month's last day. For example, February
        // 2024 gives 29 February.
        const QDate last(first.year(), first.month(), first.daysInMonth());
        for (const Councillor& v : kCouncillors) {
            // The typed amounts use either a comma or a point for decimals, as in "350,50" and
            // "2750.5", so every amount goes through typedAmount.
            const Currency mensal = typedAmount(QString::fromUtf8(v.mensal));
            const Currency extra = typedAmount(QString::fromUtf8(v.extra));
            table.appendRecord({{c::Entidade, NormalizaTexto("I", "0001")},
                                {c::Movimento, last},
                                {c::Referencia, last},
                                {c::Nome, NormalizaTexto("C", QString::fromUtf8(v.nome))},
                                {c::Cpf, NormalizaTexto("I", QString::fromUtf8(v.cpf))},
                                {c::Mensal, amountText(mensal)},
                                {c::Extraordinario, amountText(extra)},
                                {c::Total, amountText(mensal + extra)}});
            ++rows;
        }
    }
    // The save happens after the loops, so the file receives every month's rows together.
    PrivateTableFile(dataDirectory, privatefile::Councillors).save(table);
    return rows;
}

}  // namespace velmar::klav
