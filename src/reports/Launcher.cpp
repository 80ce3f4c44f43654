/*
 * Turns a click on a catalogue box into its action. click drops disabled boxes, shows notice
 * boxes, reports an unavailable box before any question, opens the councillors' screen, and
 * otherwise runs every check of the box in order before dispatching on the box kind. run and
 * runModal create the form from the registry, owned by a unique_ptr for the length of the launch,
 * set Tag to the month and build the ReportEnvironment from the hooks; only run loads a template,
 * asks the box's question and generates. ConfigReport and ConfigOrdenador read the print settings
 * and fill or clear the context's expense-authoriser fields. Which screens and box kinds are
 * available depends only on which LauncherHooks are set.
 */
#include "reports/Launcher.h"

#include <memory>

#include "config/PrintSettings.h"
#include "core/Messages.h"
#include "data/ExpenseAuthoriser.h"
#include "data/WorkingContext.h"
#include "reports/CarregaLayout.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

QString unavailableText()
{
    return QStringLiteral("Este relatório não está disponível nesta versão do VELMAR.");
}

Launcher::Launcher(Tdm& dm, WorkingContext& context, Messages& messages, LauncherHooks hooks)
    : dm_(dm), context_(context), messages_(messages), hooks_(std::move(hooks))
{
}

// Each entry is added only when its hook is set, so the list follows what the desktop supplied; it
// is handed to Catalogue::isAvailable with the exercise year.
QStringList Launcher::screens() const
{
    QStringList out;
    if (hooks_.xmlEntry) out << kXmlEntryScreen;
    if (hooks_.in14Entry) out << kIn14EntryScreen;
    if (hooks_.councillors) out << kCouncillorsScreen;
    return out;
}

bool Launcher::isAvailable(const CatalogueBox& box) const
{
    if (!Catalogue::isAvailable(box, ExerciseYear::of(context_), screens())) return false;
    // A box with an Observation check is unavailable without observationOk, because passes would
    // call that hook.
    for (const Check& v : box.checks)
        if (v.kind == Check::Kind::Observation && !hooks_.observationOk) return false;
    // Run boxes need output, which environment calls unconditionally; Modal boxes also need
    // showModal. Other kinds need only the catalogue's test and the observation rule.
    if (box.kind == BoxKind::Run) return bool(hooks_.output);
    if (box.kind == BoxKind::Modal) return hooks_.output && hooks_.showModal;
    return true;
}

void Launcher::click(const CatalogueBox& box)
{
    if (!box.isEnabled()) return;
    if (box.kind == BoxKind::Notice) {
        messages_.notice(box.notice.title, box.notice.text, box.notice.icon);
        return;
    }
    // Said before any question, so the user is not asked for an observation in vain.
    if (!isAvailable(box)) {
        messages_.notice("Atenção", unavailableText());
        return;
    }
    // The councillors' screen is opened before the checks, so a Councillors box runs none of them.
    if (box.kind == BoxKind::Councillors) {
        openCouncillors();
        return;
    }
    // The exercise year is taken once, so the checks and the form and template choice in run or
    // runModal all see the same year.
    const ExerciseYear ex = ExerciseYear::of(context_);
    if (!passesChecks(box, ex)) return;
    switch (box.kind) {
    case BoxKind::Run: run(box, ex); break;
    case BoxKind::Modal: runModal(box, ex); break;
    case BoxKind::Choose0809: choose0809(); break;
    default: break;
    }
}

bool Launcher::MES_OK(bool openList)
{
    if (context_.hasMonth()) return true;
    messages_.notice("Atenção", "Escolha o Mês Referente !", MessageIcon::Information);
    if (openList && hooks_.openMonthList) hooks_.openMonthList();
    return false;
}

bool Launcher::passesChecks(const CatalogueBox& box, const ExerciseYear& ex)
{
    for (const Check& v : box.checks)
        if (!passes(v, ex)) return false;
    return true;
}

bool Launcher::passes(const Check& v, const ExerciseYear& ex)
{
    // Annual checks pass without a question in December (month 12); in any other month the user
    // decides. Annual and AnnualYes differ only in the last argument given to ask.
    const bool dezembro = context_.month() == 12;
    switch (v.kind) {
    case Check::Kind::Month: return MES_OK(true);
    case Check::Kind::MonthNoList: return MES_OK(false);
    case Check::Kind::Annual:
    case Check::Kind::AnnualYes:
        return dezembro
               || messages_.ask("ATENÇÃO", "Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?",
                                MessageIcon::Question, v.kind == Check::Kind::AnnualYes);
    case Check::Kind::AnnualCalculate:
        return dezembro
               || messages_.ask("Atenção", "Esse relatório é anual. Deseja calcular mesmo assim?", MessageIcon::None);
    case Check::Kind::Observation:
        return hooks_.observationOk(v.instruction.forYear(ex), v.annex);
    case Check::Kind::DataEntry: {
        // Exercise years before fromYear pass silently; from fromYear on, the data screen is
        // opened with the annex, year, month, group and code, and the check passes whatever the
        // user answered to editing.
        if (ex.mexer < v.fromYear) return true;
        XmlEntryInput d;
        d.edit = messages_.ask("ATENÇÃO", "Deseja editar as informações?", MessageIcon::Question);
        d.Anexo = v.annex;
        d.Ano = context_.VarAno;
        d.Mes = context_.month();
        d.VinGrupo = context_.edVingrupo;
        d.VinCodigo = context_.edVinCodigo;
        hooks_.xmlEntry(d);
        return true;
    }
    }
    // Reached only for a check kind the switch does not handle, which then stops the launch.
    return false;
}

ReportEnvironment Launcher::environment(const CatalogueBox& box, const ReportForm& form,
                                      const PrintDestination& destination)
{
    // hooks_.output is called here for every launch, which is why isAvailable demands it for Run
    // and Modal boxes.
    ReportEnvironment env{dm_, context_, messages_, hooks_.output(destination, form)};
    for (const Check& v : box.checks)
        if (v.kind == Check::Kind::Observation) env.observations = hooks_.observations;
    env.sqlTrace = hooks_.sqlTrace;
    env.progress = hooks_.progress;
    return env;
}

void Launcher::run(const CatalogueBox& box, const ExerciseYear& ex)
{
    // 1. The form lives for this launch only; leaving this scope releases it, also when a
    // step or the generate action failed (a form left behind could be run again from its
    // half-initialised state).
    const std::unique_ptr<ReportForm> form = ReportRegistry::instance().create(box.formFor(ex));
    if (!form) {
        messages_.notice("Atenção", unavailableText());
        return;
    }
    // 2.
    const QString templateName = box.templateFor(ex);
    // An empty template name leaves the form's built-in layout; a set loadLayout hook replaces
    // CarregaLayout.
    if (!templateName.isEmpty()) {
        if (hooks_.loadLayout)
            hooks_.loadLayout(*form, templateName);
        else
            CarregaLayout(*form, templateName, messages_);
    }
    // 3.
    form->Tag = context_.month();
    // 4.
    const PrintDestination destination = hooks_.configReport ? hooks_.configReport() : PrintDestination{};
    // 5.
    if (!box.question.isEmpty())
        form->options[box.question.option] =
            messages_.ask("CONFIRMAÇÃO", box.question.text, MessageIcon::Question) ? "Sim" : "Não";
    // 6-7.
    ReportEnvironment env = environment(box, *form, destination);
    // The lambda refers to the local form and env, so a showAndGenerate hook must run it before
    // returning and must not keep it.
    const std::function<void()> generate = [&] { form->SpeedButton1Click(env); };
    if (hooks_.showAndGenerate)
        hooks_.showAndGenerate(*form, generate);
    else
        generate();
    // 8. Released on return.
}

// No template is loaded and no question asked; the user generates from the modal form, which is
// released as soon as showModal returns.
void Launcher::runModal(const CatalogueBox& box, const ExerciseYear& ex)
{
    const std::unique_ptr<ReportForm> form = ReportRegistry::instance().create(box.formFor(ex));
    if (!form) {
        messages_.notice("Atenção", unavailableText());
        return;
    }
    form->Tag = context_.month();
    const PrintDestination destination = hooks_.configReport ? hooks_.configReport() : PrintDestination{};
    ReportEnvironment env = environment(box, *form, destination);
    hooks_.showModal(*form, env);
}

namespace {

// Clearing the three fields when the settings do not ask for the authoriser keeps a previous
// unit's authoriser out of the signatures.
void applyAuthoriser(db::Database& database, WorkingContext& context, const PrintSettings& s)
{
    if (s.authoriser) {
        GetOrdenador(database, context.edVingrupo, context);
    } else {
        context.VarOrdenaDespesaNome.clear();
        context.VarOrdenaDespesaCargo.clear();
        context.VarOrdenaDespesaCPF.clear();
    }
}

}  // namespace

PrintDestination ConfigReport(db::Database& database, WorkingContext& context, const QString& iniPath)
{
    const PrintSettings s = PrintSettings::load(iniPath);
    PrintDestination out{s.preview, s.copies};
    // The authoriser step runs before VarTC02Ordem is set, so if GetOrdenador throws, the order is
    // not updated and no destination is returned.
    applyAuthoriser(database, context, s);
    context.VarTC02Ordem = s.tc02Order;
    return out;
}

void ConfigOrdenador(db::Database& database, WorkingContext& context, const QString& iniPath)
{
    applyAuthoriser(database, context, PrintSettings::load(iniPath));
}

void Launcher::choose0809()
{
    const int choice = messages_.choose("Escolha o Anexo!", "Qual o Anexo ?",
                                         {"Anexo 0&8", "Anexo 0&9", "&Cancelar"}, 0, MessageIcon::Question);
    // Only the first two buttons continue: 0 gives annex "8", 1 gives "9"; Cancel (2) or any other
    // value ends without opening the screen.
    if (choice != 0 && choice != 1) return;
    hooks_.in14Entry(In14EntryInput{choice == 0 ? "8" : "9", context_.VarAno, context_.month()});
}

void Launcher::openCouncillors()
{
    // No check is made: without a month the screen opens with month 0 and no month name.
    if (hooks_.authoriser) hooks_.authoriser();
    CouncillorsInput d;
    d.Tag = context_.month();
    // QStringList::value returns an empty string for an index outside the list, so a bad
    // monthIndex gives an empty month name rather than a crash.
    d.MesDescr = context_.hasMonth() ? context_.VarMeses.value(context_.monthIndex) : QString();
    d.LGRUPO = context_.LGRUPO;
    d.ENTIDADE = context_.VarEntidade;
    d.ENTIDADENOME = context_.VarEntidadeNome;
    d.VarOrdenaDespesaNome = context_.VarOrdenaDespesaNome;
    d.VarOrdenaDespesaCargo = context_.VarOrdenaDespesaCargo;
    d.VarOrdenaDespesaCPF = context_.VarOrdenaDespesaCPF;
    hooks_.councillors(d);
}

}  // namespace velmar::reports
