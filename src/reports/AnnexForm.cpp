#include "reports/AnnexForm.h"

#include "core/Clock.h"
#include "data/Assinaturas.h"
#include "config/Diretorio.h"
#include "data/Observacoes.h"
#include "data/SqlTrace.h"
#include "data/WorkingContext.h"
#include "data/XmlDocumentStore.h"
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

void setVisibleIfPresent(engine::Layout& layout, const QString& name, bool visible)
{
    if (layout.findItem(name)) layout.setVisible(name, visible);
}

EntitySignatures assinaturaDaEntidade(Tdm& dm, const QString& entidade)
{
    XmlDocumentStore store(dm.Conexao());
    Assinaturas assinaturas(store);
    assinaturas.VerificaAssinatura(entidade, Diretorio("D", dm.locais()));
    return assinaturas.registroAtual();
}

}  // namespace

AnnexRun::AnnexRun(ReportEnvironment& env, db::Transaction& transaction, const ClientRecord& cliente, int mes,
                   const Period& periodo, const AnnexVariants& variants, const QMap<QString, QString>& opcoes)
    : env_(env), transaction_(transaction), cliente_(cliente), mes_(mes), periodo_(periodo), variants_(variants),
      opcoes_(opcoes)
{
}

SqlFragment AnnexRun::filtro(const QString& alias) const { return RETORNA_FILTRO(variants_.filtro, alias, env_.contexto); }

SqlDataSource& AnnexRun::consulta(const SqlFragment& query, const CalculatedFields& calculated)
{
    db::Statement statement(transaction_, query.sql);
    statement.bindAll(query.params);
    executed_.push_back({query.sql, query.params});
    statement.execute();
    auto source = std::make_unique<SqlDataSource>(statement, calculated);
    SqlDataSource& ref = *source;
    owned_.push_back(std::move(source));
    return ref;
}

void AnnexRun::executa(const SqlFragment& statement)
{
    executed_.push_back({statement.sql, statement.params});
    transaction_.execute(statement.sql, statement.params);
}

void AnnexRun::setPrincipal(std::unique_ptr<engine::DataSource> source)
{
    sources_.setMain(source.get());
    owned_.push_back(std::move(source));
}

AnnexForm::AnnexForm(const QString& formName, const QString& titulo, const AnnexVariants& variants)
    : titulo_(titulo), variants_(variants)
{
    ensureReportResources();
    layout_ = engine::builtinLayout(formName);
}

void AnnexForm::SpeedButton1Click(ReportEnvironment& env)
{
    // 1-2.
    const ClientRecord cliente = env.dm.clientRecord();
    const Period periodo = periodoDoMes(variants_.periodo, Tag, cliente.ano());
    // The run prints on a copy: the form's layout stays as loaded, ready to be saved.
    engine::Layout layout = relatorio();
    engine::Document document;
    executed_.clear();
    // 3-5.
    env.dm.emTransacao([&](db::Transaction& tr) {
        AnnexRun run(env, tr, cliente, Tag, periodo, variants_, opcoes);
        gera(run);
        executed_ = run.executados();
        preencheTextos(layout, env, cliente, periodo);
        engine::RenderOptions options;
        options.now = Clock::now();
        document = engine::layOut(layout, run.fontes(), run.hooks, options);
    });
    if (env.output) env.output(document, layout);
    // 6.
    rastreiaSql(env);
}

void AnnexForm::preencheTextos(engine::Layout& layout, ReportEnvironment& env, const ClientRecord& cliente,
                               const Period& periodo) const
{
    const WorkingContext& ctx = env.contexto;
    setTextIfPresent(layout, item::Nome, nomeDoCabecalho(variants_.cabecalho, ctx, cliente));
    setTextIfPresent(layout, item::MesRef, mesReferencia(ctx, Tag, cliente));
    const bool temObservacao = env.observacoes && env.observacoes->aberto();
    setTextIfPresent(layout, item::Memo, temObservacao ? env.observacoes->OBS() : QString());

    const PlaceDate lugar = linhaLocalData(variants_.localData, cliente, periodo.fim, Clock::today());
    setTextIfPresent(layout, item::Cidade, lugar.cidade);
    if (variants_.localData == PlaceDateRule::TodayLong) setTextIfPresent(layout, item::NomeData, lugar.nomedata);

    const EntitySignatures entidade = usaAssinaturaDaEntidade(variants_.assinaturas, ctx)
                                          ? assinaturaDaEntidade(env.dm, ctx.VarEntidade)
                                          : EntitySignatures{};
    const SignatureTexts s = assinaturas(variants_.assinaturas, ctx, cliente, entidade);
    setTextIfPresent(layout, item::Nome2, s.nome2);
    setTextIfPresent(layout, item::Cargo2, s.cargo2);
    setTextIfPresent(layout, item::Nome1, s.nome1);
    setTextIfPresent(layout, item::Cargo1, s.cargo1);
    if (variants_.blocoDireito) {
        setTextIfPresent(layout, item::NomeOrdenador, s.nomeOrdenador);
        setTextIfPresent(layout, item::CargoOrdenador, s.cargoOrdenador);
        setVisibleIfPresent(layout, item::LinhaOrdenador, s.linhaOrdenador);
    }
}

void AnnexForm::rastreiaSql(ReportEnvironment& env) const
{
    if (!env.sqlTrace || executed_.empty()) return;
    SqlTrace& trace = *env.sqlTrace;
    const QString& instrucao = env.contexto.instrucao;
    if (executed_.size() == 1) {
        trace.SQL_ANEXOS(instrucao, titulo_, executed_.front().sql, executed_.front().params);
        return;
    }
    trace.SQL_ANEXOS(instrucao, titulo_);
    for (const ExecutedSql& e : executed_) trace.SQL_ANEXOS(e.sql, e.params);
    trace.SQL_ANEXOS();
}

}  // namespace velmar::reports
