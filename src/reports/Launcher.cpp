#include "reports/Launcher.h"

#include <memory>

#include "config/PrintSettings.h"
#include "core/Messages.h"
#include "data/Ordenador.h"
#include "data/WorkingContext.h"
#include "reports/CarregaLayout.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

QString textoIndisponivel()
{
    return QStringLiteral("Este relatório não está disponível nesta versão do VELMAR.");
}

Launcher::Launcher(Tdm& dm, WorkingContext& context, Messages& messages, LauncherHooks hooks)
    : dm_(dm), context_(context), messages_(messages), hooks_(std::move(hooks))
{
}

QStringList Launcher::telas() const
{
    QStringList out;
    if (hooks_.digitacaoXml) out << kTelaDigitacaoXml;
    if (hooks_.digitacaoIN14) out << kTelaDigitacaoIN14;
    if (hooks_.vereadores) out << kTelaVereadores;
    return out;
}

bool Launcher::disponivel(const CaixaDoCatalogo& caixa) const
{
    if (!Catalogo::disponivel(caixa, Exercicio::of(context_), telas())) return false;
    for (const Verificacao& v : caixa.verificacoes)
        if (v.tipo == Verificacao::Tipo::Observacao && !hooks_.observacaoOk) return false;
    if (caixa.tipo == TipoCaixa::Executa) return bool(hooks_.saida);
    if (caixa.tipo == TipoCaixa::Modal) return hooks_.saida && hooks_.mostraModal;
    return true;
}

void Launcher::clica(const CaixaDoCatalogo& caixa)
{
    if (!caixa.habilitada()) return;
    if (caixa.tipo == TipoCaixa::Aviso) {
        messages_.notice(caixa.aviso.title, caixa.aviso.texto, caixa.aviso.icone);
        return;
    }
    // Said before any question, so the user is not asked for an observation in vain.
    if (!disponivel(caixa)) {
        messages_.notice("Atenção", textoIndisponivel());
        return;
    }
    if (caixa.tipo == TipoCaixa::Vereadores) {
        abreVereadores();
        return;
    }
    const Exercicio ex = Exercicio::of(context_);
    if (!passaVerificacoes(caixa, ex)) return;
    switch (caixa.tipo) {
    case TipoCaixa::Executa: executa(caixa, ex); break;
    case TipoCaixa::Modal: executaModal(caixa, ex); break;
    case TipoCaixa::Digitacao0809: escolheDigitacao0809(); break;
    default: break;
    }
}

bool Launcher::MES_OK(bool abreLista)
{
    if (context_.temMes()) return true;
    messages_.notice("Atenção", "Escolha o Mês Referente !", MessageIcon::Information);
    if (abreLista && hooks_.abreListaDeMeses) hooks_.abreListaDeMeses();
    return false;
}

bool Launcher::passaVerificacoes(const CaixaDoCatalogo& caixa, const Exercicio& ex)
{
    for (const Verificacao& v : caixa.verificacoes)
        if (!passa(v, ex)) return false;
    return true;
}

bool Launcher::passa(const Verificacao& v, const Exercicio& ex)
{
    const bool dezembro = context_.month() == 12;
    switch (v.tipo) {
    case Verificacao::Tipo::Mes: return MES_OK(true);
    case Verificacao::Tipo::MesSemLista: return MES_OK(false);
    case Verificacao::Tipo::Anual:
    case Verificacao::Tipo::AnualSim:
        return dezembro
               || messages_.ask("ATENÇÃO", "Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?",
                                MessageIcon::Question, v.tipo == Verificacao::Tipo::AnualSim);
    case Verificacao::Tipo::AnualCalcular:
        return dezembro
               || messages_.ask("Atenção", "Esse relatório é anual. Deseja calcular mesmo assim?", MessageIcon::None);
    case Verificacao::Tipo::Observacao:
        return hooks_.observacaoOk(v.instrucao.para(ex), v.annex);
    case Verificacao::Tipo::Digitacao: {
        if (ex.mexer < v.aPartirDe) return true;
        DigitacaoXml d;
        d.editar = messages_.ask("ATENÇÃO", "Deseja editar as informações?", MessageIcon::Question);
        d.Anexo = v.annex;
        d.Ano = context_.VarAno;
        d.Mes = context_.month();
        d.VinGrupo = context_.edVingrupo;
        d.VinCodigo = context_.edVinCodigo;
        hooks_.digitacaoXml(d);
        return true;
    }
    }
    return false;
}

ReportEnvironment Launcher::ambiente(const CaixaDoCatalogo& caixa, const ReportForm& form,
                                      const PrintDestination& destino)
{
    ReportEnvironment env{dm_, context_, messages_, hooks_.saida(destino, form)};
    for (const Verificacao& v : caixa.verificacoes)
        if (v.tipo == Verificacao::Tipo::Observacao) env.observations = hooks_.observations;
    env.sqlTrace = hooks_.sqlTrace;
    return env;
}

void Launcher::executa(const CaixaDoCatalogo& caixa, const Exercicio& ex)
{
    // 1. The form lives for this launch only; leaving this scope releases it, also when a
    // step or the generate action failed (a form left behind could be run again from its
    // half-initialised state).
    const std::unique_ptr<ReportForm> form = ReportRegistry::instance().create(caixa.formularioPara(ex));
    if (!form) {
        messages_.notice("Atenção", textoIndisponivel());
        return;
    }
    // 2.
    const QString modelo = caixa.modeloPara(ex);
    if (!modelo.isEmpty()) {
        if (hooks_.carregaLayout)
            hooks_.carregaLayout(*form, modelo);
        else
            CarregaLayout(*form, modelo, messages_);
    }
    // 3.
    form->Tag = context_.month();
    // 4.
    const PrintDestination destino = hooks_.configReport ? hooks_.configReport() : PrintDestination{};
    // 5.
    if (!caixa.pergunta.vazia())
        form->options[caixa.pergunta.option] =
            messages_.ask("CONFIRMAÇÃO", caixa.pergunta.texto, MessageIcon::Question) ? "Sim" : "Não";
    // 6-7.
    ReportEnvironment env = ambiente(caixa, *form, destino);
    const std::function<void()> generate = [&] { form->SpeedButton1Click(env); };
    if (hooks_.mostraEGera)
        hooks_.mostraEGera(*form, generate);
    else
        generate();
    // 8. Released on return.
}

void Launcher::executaModal(const CaixaDoCatalogo& caixa, const Exercicio& ex)
{
    const std::unique_ptr<ReportForm> form = ReportRegistry::instance().create(caixa.formularioPara(ex));
    if (!form) {
        messages_.notice("Atenção", textoIndisponivel());
        return;
    }
    form->Tag = context_.month();
    const PrintDestination destino = hooks_.configReport ? hooks_.configReport() : PrintDestination{};
    ReportEnvironment env = ambiente(caixa, *form, destino);
    hooks_.mostraModal(*form, env);
}

PrintDestination ConfigReport(db::Database& database, WorkingContext& context, const QString& iniPath)
{
    const PrintSettings s = PrintSettings::load(iniPath);
    PrintDestination out{s.visualizar, s.copias};
    if (s.ordenador) {
        GetOrdenador(database, context.edVingrupo, context);
    } else {
        context.VarOrdenaDespesaNome.clear();
        context.VarOrdenaDespesaCargo.clear();
        context.VarOrdenaDespesaCPF.clear();
    }
    context.VarTC02Ordem = s.tc02Ordem;
    return out;
}

void Launcher::escolheDigitacao0809()
{
    const int escolha = messages_.choose("Escolha o Anexo!", "Qual o Anexo ?",
                                         {"Anexo 0&8", "Anexo 0&9", "&Cancelar"}, 0, MessageIcon::Question);
    if (escolha != 0 && escolha != 1) return;
    hooks_.digitacaoIN14(DigitacaoIN14{escolha == 0 ? "8" : "9", context_.VarAno, context_.month()});
}

void Launcher::abreVereadores()
{
    // No check is made: without a month the screen opens with month 0 and no month name.
    DadosVereador d;
    d.Tag = context_.month();
    d.MesDescr = context_.temMes() ? context_.VarMeses.value(context_.mesIndex) : QString();
    d.LGRUPO = context_.LGRUPO;
    d.ENTIDADE = context_.VarEntidade;
    d.ENTIDADENOME = context_.VarEntidadeNome;
    d.VarOrdenaDespesaNome = context_.VarOrdenaDespesaNome;
    d.VarOrdenaDespesaCargo = context_.VarOrdenaDespesaCargo;
    d.VarOrdenaDespesaCPF = context_.VarOrdenaDespesaCPF;
    hooks_.vereadores(d);
}

}  // namespace velmar::reports
