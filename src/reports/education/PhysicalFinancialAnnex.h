#pragma once
// The physical-financial results annexes of FUNDEF, 09(a) (committed expense, `TFrmEnsino9a`)
// and 09(b) (paid expense, `TFrmEnsino9B`): one class driven by a table of what differs.
//
// The lines of a month live in a month file of the exercise's data directory ("ROX9.XML",
// "ROX9B.XML"): computed lines (group 1 teaching staff, 2 training of lay teachers, 3 other
// expenses), typed quantities and amounts, payroll staff lines, and the FUNDEF totals
// (group 4) that every print recomputes.
//
//   PhysicalFinancialAnnex& form = ...;        // from the registry, Tag = month
//   if (form.Recalcular(env))                  // builds the month's lines (asks first when
//       form.SpeedButton1Click(env);           // the month has lines); Exibir: accumulates,
//                                              // totals, writes the month, prints
//
// Every write rereads the file, replaces that month's rows only and replaces the file in
// one step; nothing is written before all the new rows exist, so an error leaves the file
// as it was.

#include <memory>
#include <vector>

#include <QString>

#include "core/Currency.h"
#include "data/PrivateTables.h"
#include "reports/AnnexForm.h"
#include "table/MemTable.h"

namespace velmar {
class ParadoxTable;
}

namespace velmar::reports {

// The fields of the month file.
namespace results {
inline const QString Mes = QStringLiteral("MES");
inline const QString Linha = QStringLiteral("LINHA");
inline const QString Grupo = QStringLiteral("GRUPO");
inline const QString Nome = QStringLiteral("NOME");
inline const QString EmpMes = QStringLiteral("EMPMES");
inline const QString EmpAno = QStringLiteral("EMPANO");
inline const QString Perce = QStringLiteral("PERCE");
inline const QString Soma = QStringLiteral("SOMA");
inline const QString Quant = QStringLiteral("QUANT");
inline const QString Indice = QStringLiteral("INDICE");
constexpr int kTotals = 4;   // the group of the FUNDEF totals
}  // namespace results

// What 09(a) and 09(b) do differently.
struct ResultsVariant {
    QString form;          // TFrmEnsino9a, TFrmEnsino9B
    QString title;         // the window's title panel
    QString typingTitle;   // the typing screen's title panel
    QString file;          // the month file
    QString amountTitle;   // grid title of EMPMES
    bool paid = false;     // amounts paid by payment date (09(b)), else committed (09(a))
};
const ResultsVariant& resultsVariant09a();
const ResultsVariant& resultsVariant09b();

// The month file's fields and its index INDICE (MES, GRUPO, LINHA).
void defineResultsFields(MemTable& table);
// Whether the month has rows below the totals.
bool hasMonthLines(const MemTable& table, int month);
// The month's rows below the totals, in index order, copied into `into` (same fields).
void copyMonthLines(const MemTable& table, int month, MemTable& into);
// Rereads `file` (empty when missing), replaces the rows of `month` by those of `parts`
// (with `keepTotals` the month's group 4 rows of the file stay) and writes it. DataError when
// the file cannot be read or written; it is then left as it was.
void writeMonthRows(const PrivateTableFile& file, int month, const std::vector<const MemTable*>& parts,
                    bool keepTotals);

// One staff line of the payroll table "C_ANEXO9.DB".
struct PayrollLine {
    QString cargo;        // DESCCARGO
    std::int64_t quant;   // QTDFUNC, rounded
    Currency valor;       // VALORMES, to the cent
};
// The payroll lines of the month: MESANO (trailing blanks trimmed) = "MM/YYYY", ordered by
// DESCCARGO descending with case and accents folded, ties by the exact text, then by record
// order. ParadoxError when a column is missing.
std::vector<PayrollLine> payrollLines(const ParadoxTable& table, int month, int year);
// Puts the payroll lines into the typing screen's rows of the month: the month's group 1 rows
// other than the "3.1" line go, the "3.1" line's EMPMES becomes 0, and each payroll line is
// added as group 1 with LINHA counting from 3.
void applyPayroll(MemTable& rows, int month, const std::vector<PayrollLine>& lines);

class PhysicalFinancialAnnex : public AnnexForm {
public:
    explicit PhysicalFinancialAnnex(const ResultsVariant& variant);
    ~PhysicalFinancialAnnex() override;

    const ResultsVariant& variant() const { return variant_; }
    PrivateTableFile monthFile(const Tdm& dm) const;

    // Recalcular: when the month has lines, asks first ("Não": nothing changes, false).
    // Builds the month's lines from the accounting database and writes them in place of
    // every row of the month. It does not print: Exibir (SpeedButton1Click) follows.
    bool Recalcular(ReportEnvironment& env);
    // The typing screen's import ("Importar do QIR") on its rows of the month: reads the
    // whole payroll selection first (ParadoxError when it cannot), then changes the rows and
    // writes the month (the file is created when missing). The number of lines imported;
    // 0 changes nothing.
    int importPayroll(MemTable& rows, const QString& payrollPath, const PrivateTableFile& file, int year) const;

protected:
    // Exibir.
    void generate(AnnexRun& run) override;

private:
    struct Line {
        int grupo;
        QString nome;
        Currency empmes;
    };
    std::vector<Line> buildLines(AnnexRun& run) const;
    Currency amount(AnnexRun& run, const SqlFragment& condition) const;

    const ResultsVariant& variant_;
    MemTable lines_;    // the month's rows below the totals, as printed
    MemTable totals_;   // the month's totals, QTOTAL
    std::unique_ptr<engine::DataSource> totalsSource_;
};

}  // namespace velmar::reports
