/*
 * Runs an annex report from start to finish. The form clears its statement record, opens one
 * data-module transaction and builds an AnnexRun in it, and lets the subclass's `generate` open
 * its queries through the run. Unless the report asked to print nothing, it then fills the common
 * texts on a copy of the layout and lays the pages out. After the transaction it hands the
 * document to the output and passes the recorded statements to the SQL trace. The run owns the
 * data sources it creates and records each statement; the form copies that record so `executedSql`
 * still reads it after the run is gone.
 */
#include "reports/AnnexForm.h"

#include <QDir>

#include "core/Clock.h"
#include "core/WorkTimer.h"
#include "data/SignatureRecords.h"
#include "config/Diretorio.h"
#include "data/Observations.h"
#include "data/SqlTrace.h"
#include "data/WorkingContext.h"
#include "core/Messages.h"
#include "data/XmlDocumentStore.h"
#include "engine/EngineError.h"
#include "engine/LayoutPass.h"
#include "engine/Templates.h"
#include "reports/ReportResources.h"

namespace velmar::reports {

namespace {

// A user's template may have dropped an item of the common block: it then simply does not print.
void setTextIfPresent(engine::Layout& layout, const QString& name, const QString& text)
{
    if (layout.findItem(name)) layout.setText(name, text);
}

// The visibility counterpart of setTextIfPresent: an item the template lacks is skipped rather
// than passed to setVisible.
void setVisibleIfPresent(engine::Layout& layout, const QString& name, bool visible)
{
    if (layout.findItem(name)) layout.setVisible(name, visible);
}

// Reads the entity's signature record through an XML document store on the data module's
// connection. The store's notices are shown as warnings titled "Atenção". The result is whatever
// record is current after VerificaAssinatura has run for `entity` with the "D" directory.
EntitySignatures entitySignatures(Tdm& dm, Messages& messages, const QString& entity)
{
    XmlDocumentStore store(dm.Conexao());
    store.setNotice([&messages](const QString& text) { messages.notice(QStringLiteral("Atenção"), text, MessageIcon::Warning); });
    SignatureRecords signatures(store);
    signatures.VerificaAssinatura(entity, Diretorio("D", dm.locations()));
    return signatures.currentRecord();
}

}  // namespace

// Every argument except `period` and `month` is kept by reference, so the run must not outlive
// them. SpeedButton1Click builds the run inside the transaction callback, where the environment,
// transaction, client, variants and options all outlive it.
AnnexRun::AnnexRun(ReportEnvironment& env, db::Transaction& transaction, const ClientRecord& client, int month,
                   const Period& period, const AnnexVariants& variants, const QMap<QString, QString>& options)
    : env_(env), transaction_(transaction), client_(client), month_(month), period_(period), variants_(variants),
      options_(options)
{
}

// Hands the report's filter rule and the working context to RETORNA_FILTRO, so every report builds
// its filter the same way.
SqlFragment AnnexRun::filter(const QString& alias) const { return RETORNA_FILTRO(variants_.filter, alias, env_.context); }

SqlDataSource& AnnexRun::query(const SqlFragment& query, const CalculatedFields& calculated)
{
    // The statement is recorded with its bound parameters before it executes. The new source is
    // owned by `owned_`, so the returned reference stays valid for the whole run even when the
    // vector grows, because moving the unique_ptr does not move the source.
    db::Statement statement(transaction_, query.sql);
    statement.bindAll(query.params);
    executed_.push_back({query.sql, query.params});
    statement.execute();
    auto source = std::make_unique<SqlDataSource>(statement, calculated);
    SqlDataSource& ref = *source;
    owned_.push_back(std::move(source));
    return ref;
}

// This is recorded first and then run in the same transaction as the queries, so its changes are
// seen by later queries of the run.
void AnnexRun::execute(const SqlFragment& statement)
{
    executed_.push_back({statement.sql, statement.params});
    transaction_.execute(statement.sql, statement.params);
}

// The raw pointer is taken before the move; after `std::move` the unique_ptr is empty. `sources_`
// keeps pointing at the source while `owned_` keeps it alive.
void AnnexRun::setMain(std::unique_ptr<engine::DataSource> source)
{
    sources_.setMain(source.get());
    owned_.push_back(std::move(source));
}

// Report resources are ensured before the built-in layout named after the form is read, so that
// lookup can find it.
AnnexForm::AnnexForm(const QString& formName, const QString& title, const AnnexVariants& variants)
    : title_(title), variants_(variants)
{
    ensureReportResources();
    layout_ = engine::builtinLayout(formName);
}

void AnnexForm::SpeedButton1Click(ReportEnvironment& env)
{
    // 1-2.
    const ClientRecord client = env.dm.clientRecord();
    // A whole-exercise run gets an empty Period. Otherwise the declared rule turns the month `Tag`
    // and the client's exercise year into the period.
    const Period period = wholeExercise() ? Period{} : periodForMonth(variants_.period, Tag, client.ano());
    // The run prints on a copy: the form's layout stays as loaded, ready to be saved.
    engine::Layout layout = relatorio();
    engine::Document document;
    // Clearing first means a run that throws inside generate leaves no statements from the
    // previous run behind, because the copy below is never reached.
    executed_.clear();
    bool print = true;
    // 3-5.
    env.dm.inTransaction([&](db::Transaction& tr) {
        AnnexRun run(env, tr, client, Tag, period, variants_, options);
        generate(run);
        // Copied right after generate, before the printNothing check, so a run that prints nothing
        // still reaches the SQL trace.
        executed_ = run.executed();
        print = !run.printsNothing();
        // This returns from the callback only, so the transaction still ends normally and traceSql
        // below still runs.
        if (!print) return;
        fillTexts(layout, env, client, period);
        engine::RenderOptions renderOptions;
        renderOptions.now = Clock::now();
        try {
            const WorkTimer::Span span(WorkPart::Layout);
            document = engine::layOut(layout, run.sources(), run.hooks, renderOptions);
        } catch (const engine::EngineError& e) {
            // A user's template may name a field the report does not supply: say which file.
            if (!saveAsTemplate || templateFile.isEmpty()) throw;
            // The original message and the template path are joined with "\r", and the path uses
            // the platform's separators.
            throw engine::EngineError(QStringLiteral("%1\rLayout do usuário: %2")
                                          .arg(e.message(), QDir::toNativeSeparators(templateFile)));
        }
    });
    // Output happens after the transaction has finished. Without an output callback in the
    // environment the laid-out document is dropped.
    if (print && env.output) env.output(document, layout);
    // 6.
    traceSql(env);
}

void AnnexForm::fillTexts(engine::Layout& layout, ReportEnvironment& env, const ClientRecord& client,
                               const Period& period) const
{
    const WorkingContext& ctx = env.context;
    setTextIfPresent(layout, item::Nome, headerName(variants_.header, ctx, client));
    // A whole-exercise run always uses the Exercise month line, whatever the report declared.
    setTextIfPresent(layout, item::MesRef,
                     monthLine(wholeExercise() ? MonthLineRule::Exercise : variants_.monthLine, ctx, Tag, client));
    // Without an open observation source, the memo is set to an empty string rather than left as
    // the template has it.
    const bool hasObservation = env.observations && env.observations->isOpen();
    setTextIfPresent(layout, item::Memo, hasObservation ? env.observations->OBS() : QString());

    const PlaceDate place = placeDateLine(variants_.placeDate, client, period.fim, Clock::today());
    setTextIfPresent(layout, item::Cidade, place.cidade);
    // With LastDayOfMonth the whole line is in `cidade` and `nomedata` is empty, so the item keeps
    // whatever text the layout holds.
    if (variants_.placeDate != PlaceDateRule::LastDayOfMonth) setTextIfPresent(layout, item::NomeData, place.nomedata);

    // The entity's record is looked up only when the rule will read it. Otherwise an empty record
    // is passed, which `signatures` ignores.
    const EntitySignatures entity = usesEntitySignatures(variants_.signatures, ctx)
                                          ? entitySignatures(env.dm, env.messages, ctx.VarEntidade)
                                          : EntitySignatures{};
    const SignatureTexts s = signatures(variants_.signatures, ctx, client, entity);
    setTextIfPresent(layout, item::Nome2, s.nome2);
    setTextIfPresent(layout, item::Cargo2, s.cargo2);
    setTextIfPresent(layout, item::Nome1, s.nome1);
    setTextIfPresent(layout, item::Cargo1, s.cargo1);
    // Reports without the right-hand block leave the authoriser items exactly as the layout has
    // them.
    if (variants_.rightBlock) {
        setTextIfPresent(layout, item::NomeOrdenador, s.authoriserName);
        setTextIfPresent(layout, item::CargoOrdenador, s.authoriserRole);
        setVisibleIfPresent(layout, item::LinhaOrdenador, s.authoriserLine);
    }
}

// Nothing is traced without a trace or without statements. A report with `sqlTrace` off is traced
// only when the trace lists untraced runs. One statement goes in a single call with instruction
// and title; several go as an opening call, one call per statement and a closing call with no
// arguments.
void AnnexForm::traceSql(ReportEnvironment& env) const
{
    if (!env.sqlTrace || executed_.empty()) return;
    SqlTrace& trace = *env.sqlTrace;
    if (!variants_.sqlTrace && !trace.listsUntraced()) return;
    const QString& instruction = env.context.instruction;
    if (executed_.size() == 1) {
        trace.SQL_ANEXOS(instruction, title_, executed_.front().sql, executed_.front().params);
        return;
    }
    trace.SQL_ANEXOS(instruction, title_);
    for (const ExecutedSql& e : executed_) trace.SQL_ANEXOS(e.sql, e.params);
    trace.SQL_ANEXOS();
}

}  // namespace velmar::reports
