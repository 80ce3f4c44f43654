#pragma once
// The pattern every annex report follows. A report declares its variants (period rule,
// filter builder, header, place and date line, signatures), gives its form name (which also
// names its built-in layout) and supplies `generate`: its SQL, its rows and its few handlers. The
// generate action does the rest, in this order:
//
//   1. read the client record (exercise year, names, city, signatories);
//   2. work out the period of the month of reference (`Tag`) with the declared rule;
//   3. in one read-write, read-committed transaction, committed at the end of the run
//      (some installed procedures adjust accounting data as they are read): `generate` opens
//      its result sets through the run, which keeps every statement with its parameters;
//   4. fill `Nome`, `MesRef`, the observation memo, the place and date line and the
//      signature blocks of the layout;
//   5. lay the pages out and hand them to the output the launcher chose;
//   6. pass the statements to the SQL trace.
//
// Errors are not caught: they end the run and reach the caller.

#include <memory>
#include <vector>

#include <QString>

#include "data/DataModule.h"
#include "engine/Hooks.h"
#include "engine/Layout.h"
#include "engine/LayoutPass.h"
#include "reports/AnnexTexts.h"
#include "reports/Period.h"
#include "reports/ReportForm.h"
#include "reports/SqlDataSource.h"
#include "reports/SqlFilter.h"

namespace velmar::reports {

// The layout items the pattern fills, by name.
namespace item {
inline const QString Nome = QStringLiteral("Nome");
inline const QString MesRef = QStringLiteral("MesRef");
inline const QString Memo = QStringLiteral("ppDBMemo1");
inline const QString Cidade = QStringLiteral("cidade");
inline const QString NomeData = QStringLiteral("nomedata");
inline const QString Nome1 = QStringLiteral("nome1");
inline const QString Cargo1 = QStringLiteral("cargo1");
inline const QString Nome2 = QStringLiteral("nome2");
inline const QString Cargo2 = QStringLiteral("cargo2");
inline const QString LinhaOrdenador = QStringLiteral("pplbLinhaOrdenador");
inline const QString NomeOrdenador = QStringLiteral("pplbNomeOrdenador");
inline const QString CargoOrdenador = QStringLiteral("pplbCargoOrdenador");
}  // namespace item

// The variants a report uses; each is one of the shared rules, never a copy of it.
struct AnnexVariants {
    PeriodRule period = PeriodRule::Monthly;
    FilterRule filter;                                  // RETORNA_FILTRO of the report
    HeaderRule header = HeaderRule::EntityClientGroup;
    MonthLineRule monthLine = MonthLineRule::MonthYear;
    PlaceDateRule placeDate = PlaceDateRule::LastDayOfMonth;
    SignatureRule signatures = SignatureRule::EntityAware;
    bool rightBlock = true;                             // the right-hand signature block
    // Runs without a month of reference (Tag 0): no period, and the month line names the
    // exercise ("EXERCICIO DE 2024").
    bool acceptsNoMonth = false;
    // Shows its statements in the SQL window after printing. Without, the window stays shut,
    // yet `velmar-cli sql` still lists what the run executed.
    bool sqlTrace = true;
};

// One statement a run executed, for the SQL trace.
struct ExecutedSql {
    QString sql;
    std::vector<db::Value> params;
};

// What `generate` works with during one run.
class AnnexRun {
public:
    AnnexRun(ReportEnvironment& env, db::Transaction& transaction, const ClientRecord& client, int month,
             const Period& period, const AnnexVariants& variants, const QMap<QString, QString>& options);

    const WorkingContext& context() const { return env_.context; }
    Tdm& dm() const { return env_.dm; }
    const ClientRecord& client() const { return client_; }
    int month() const { return month_; }
    const Period& period() const { return period_; }
    // The answers of the box's question ("ImpZeradas" -> "Sim"/"Não").
    QString option(const QString& nome) const { return options_.value(nome); }
    db::Transaction& transaction() { return transaction_; }
    // The questions and notices of the run (a report's own choice window).
    Messages& messages() const { return env_.messages; }
    // Ends the run without a report: nothing is laid out nor handed to the output (the
    // report has said why); the statements still reach the SQL trace.
    void printNothing() { printNothing_ = true; }
    bool printsNothing() const { return printNothing_; }
    // The progress bar of the run's window, for a report that works row by row; nothing
    // happens without one (command line).
    void progress(int maximum, int position) const
    {
        if (env_.progress) env_.progress(maximum, position);
    }

    // The report's RETORNA_FILTRO for a table alias.
    SqlFragment filter(const QString& alias) const;

    // Runs a query in the run's transaction and reads all its rows; the statement is kept
    // for the SQL trace. The source lives as long as the run.
    SqlDataSource& query(const SqlFragment& query, const CalculatedFields& calculated = {});
    // Runs a statement without rows (EXECUTE PROCEDURE, DML); kept for the trace as well.
    void execute(const SqlFragment& statement);
    // For a report that reads a file instead of the database: the text the SQL trace shows
    // in place of a statement.
    void traceText(const QString& text) { executed_.push_back({text, {}}); }

    // The layout's main data source (and named ones for sub-reports); the run keeps them alive.
    void setMain(engine::DataSource& source) { sources_.setMain(&source); }
    void setMain(std::unique_ptr<engine::DataSource> source);
    void addSource(const QString& nome, engine::DataSource& source) { sources_.add(nome, &source); }

    // The report's handlers (calculated variables, per-field texts, band visibility).
    engine::Hooks hooks;

    const engine::DataSources& sources() const { return sources_; }
    const std::vector<ExecutedSql>& executed() const { return executed_; }

private:
    ReportEnvironment& env_;
    db::Transaction& transaction_;
    const ClientRecord& client_;
    int month_;
    Period period_;
    const AnnexVariants& variants_;
    const QMap<QString, QString>& options_;
    engine::DataSources sources_;
    std::vector<std::unique_ptr<engine::DataSource>> owned_;
    std::vector<ExecutedSql> executed_;
    bool printNothing_ = false;
};

class AnnexForm : public ReportForm {
public:
    QString PnTitulo() const override { return title_; }
    engine::Layout& relatorio() override { return layout_; }
    void SpeedButton1Click(ReportEnvironment& env) final;

    const AnnexVariants& variants() const { return variants_; }
    // The statements of the last run, with their parameter values.
    const std::vector<ExecutedSql>& executedSql() const { return executed_; }

protected:
    // `formName`: the name the form is registered under (`TFrmAnexo13`), which is also the
    // name of its built-in layout (":/layouts/<formName>.json", the .json beside the report's
    // .cpp); `title`: the title panel text, also the model title of the SQL trace.
    AnnexForm(const QString& formName, const QString& title, const AnnexVariants& variants);

    // The report's own part: its SQL through the run, its main data source and handlers.
    virtual void generate(AnnexRun& run) = 0;

private:
    // A report that accepts no month run without one: the whole exercise.
    bool wholeExercise() const { return Tag == 0 && variants_.acceptsNoMonth; }
    void fillTexts(engine::Layout& layout, ReportEnvironment& env, const ClientRecord& client,
                        const Period& period) const;
    void traceSql(ReportEnvironment& env) const;

    QString title_;
    AnnexVariants variants_;
    engine::Layout layout_;
    std::vector<ExecutedSql> executed_;
};

}  // namespace velmar::reports
