/*
 * Runs catalogue reports from the command line as the desktop window would. takeContextOptions
 * pulls the shared options into ContextOptions. ReportSession opens the connection and, in its
 * constructor, builds the working context: procedures installed when asked, then the year, month,
 * entity and binding names. available and run then drive reports::Launcher, with hooks that
 * replace every window with a path that needs no input. CliMessages answers the reports' questions
 * from the options, and failureText and boxById give the commands their error texts.
 */
#include "app/cli/ReportSession.h"

#include "app/cli/Interrupts.h"

#include <QDir>
#include <QRegularExpression>

#include "core/Clock.h"
#include "core/Dates.h"
#include "data/BindingFilter.h"
#include "errors/ConsoleMessages.h"
#include "data/Conversion.h"
#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "data/Observations.h"
#include "config/PrintSettings.h"
#include "data/SqlTrace.h"
#include "procedures/ProcedureInstaller.h"
#include "procedures/SharedConnection.h"
#include "reports/Launcher.h"
#include "reports/education/ElementLines.h"
#include "reports/lc101/InformationFiles.h"
#include "reports/education/PhysicalFinancialAnnex.h"
#include "reports/lc101/TFrmAnexo21.h"

namespace velmar::cli {

using reports::CatalogueBox;
using reports::Catalogue;

const char* const kContextOptionsUsage =
    "  --month M         mês de referência 1-12 (sem ele, o mês que a janela principal pré-seleciona)\n"
    "  --entity CÓDIGO   entidade (EMPRESA de TABEMPRESA)\n"
    "  --group G         grupo de vínculo; --code C  código de vínculo\n"
    "  --obs TEXTO       observação desta emissão (sem ela, a de RO_OBS do anexo e mês)\n"
    "  --today AAAA-MM-DD  data de hoje para as linhas de data\n"
    "  --yes             responde Sim às confirmações (relatório anual fora de dezembro)\n"
    "  --reload          refaz a partir da base de dados o arquivo de informações (Anexos 06 e 24)\n"
    "  --answer OPÇÃO=Sim|Não  resposta à pergunta do relatório (ImpZeradas, ImpRemanejamento); padrão Não\n"
    "  --calculo elemento|centro|digitado  tipo de cálculo dos anexos 08 e 09 do FUNDEF (padrão digitado)\n"
    "  --recalcular      anexos 09(a) e 09(b): \"Recalcular\" o mês antes de \"Exibir\" (pergunta se o mês\n"
    "                    já tem linhas; --yes responde Sim)\n";

namespace {

// Binding group and code are at most three characters each, as the boxes take them.
constexpr int kBindingWidth = 3;

// Only Unicode control characters count; `allowed` lists the ones let through, so --obs passes
// "\n\r\t" and accepts text over several lines.
bool hasControlCharacter(const QString& text, const QString& allowed = {})
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && !allowed.contains(c))
            return true;
    return false;
}

}  // namespace

// Takes the context options out of args wherever they appear and keeps the rest in order; for
// example, ["LC101/04","--month","3","--pdf","a.pdf"] sets month 3 and leaves
// ["LC101/04","--pdf","a.pdf"]. On the first bad option it prints why and returns false, with args
// untouched.
bool takeContextOptions(QStringList& args, ContextOptions& o, QTextStream& err)
{
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Consumes the next argument by advancing i, so a value that looks like an option is still
        // taken as the value: "--obs --yes" sets the observation to "--yes".
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                err << "falta o valor de " << a << "\n";
                return false;
            }
            into = args[++i];
            return true;
        };
        QString v;
        if (a == "--month") {
            if (!value(v)) return false;
            bool ok = false;
            // Kept as 1 to 12 here; the session constructor turns it into a zero-based month.
            o.month = v.toInt(&ok);
            if (!ok || o.month < 1 || o.month > 12) {
                err << "mês inválido: " << v << "\n";
                return false;
            }
        } else if (a == "--entity") {
            if (!value(o.entity)) return false;
            static const QRegularExpression entityCode(QStringLiteral("^\\d{1,4}$"));
            // Only the check trims; o.entity keeps any spaces until typedInteger reads it, and
            // "0012" passes as four digits.
            if (!entityCode.match(o.entity.trimmed()).hasMatch()) {
                err << "entidade inválida: " << o.entity << " (código de 1 a 4 dígitos, como na lista de entidades)\n";
                return false;
            }
        } else if (a == "--group" || a == "--code") {
            QString& into = a == "--group" ? o.group : o.code;
            if (!value(into)) return false;
            if (into.size() > kBindingWidth || hasControlCharacter(into)) {
                err << (a == "--group" ? "grupo" : "código") << " de vínculo inválido: " << into << " (até "
                    << kBindingWidth << " caracteres)\n";
                return false;
            }
        } else if (a == "--obs") {
            if (!value(v)) return false;
            if (hasControlCharacter(v, QStringLiteral("\n\r\t"))) {
                err << "--obs: a observação contém caracteres de controle\n";
                return false;
            }
            o.obs = v;
        } else if (a == "--today") {
            if (!value(v)) return false;
            o.today = QDate::fromString(v, Qt::ISODate);
            if (!o.today.isValid()) {
                err << "data inválida: " << v << "\n";
                return false;
            }
        } else if (a == "--yes") {
            o.yes = true;
        } else if (a == "--calculo") {
            if (!value(v)) return false;
            if (v != "elemento" && v != "centro" && v != "digitado") {
                err << "--calculo espera elemento, centro ou digitado: " << v << "\n";
                return false;
            }
            o.calculo = v;
        } else if (a == "--reload") {
            o.reload = true;
        } else if (a == "--recalcular") {
            o.recalcular = true;
        } else if (a == "--answer") {
            if (!value(v)) return false;
            // Splits at the first '=': "ImpZeradas=Sim" gives name ImpZeradas and answer Sim,
            // while "X=Sim=1" keeps "Sim=1" as the answer and is rejected.
            const QString name = v.section('=', 0, 0), answer = v.section('=', 1);
            if (name.isEmpty() || (answer != "Sim" && answer != QString::fromUtf8("Não"))) {
                err << "--answer espera OPÇÃO=Sim ou OPÇÃO=Não: " << v << "\n";
                return false;
            }
            o.answers.insert(name, answer);
        } else {
            // Unknown options and positional arguments stay in args for the command to parse.
            rest << a;
        }
    }
    args = rest;
    return true;
}

int CliMessages::show(const Message& message)
{
    last_ = message;
    ConsoleMessages::Policy policy = ConsoleMessages::Policy::Default;
    // The report's own row question is answered only by its --answer option, No when it is absent,
    // so --yes never answers it; every other confirmation is Yes under --yes and the console
    // default otherwise.
    if (!rowText_.isEmpty() && message.text == rowText_)
        policy = options_.answers.value(rowOption_) == "Sim" ? ConsoleMessages::Policy::Yes : ConsoleMessages::Policy::No;
    else if (options_.yes)
        policy = ConsoleMessages::Policy::Yes;
    if (!options_.calculo.isEmpty() && message.title == QString::fromUtf8(reports::kCalculationChoiceTitle)) {
        // The button --calculo names, taken as the preselected one.
        Message chosen = message;
        // No break, so the last button whose text, without '&', starts with the --calculo value
        // becomes the default.
        for (int i = 0; i < message.customButtons.size(); ++i)
            if (QString(message.customButtons[i]).remove('&').startsWith(options_.calculo, Qt::CaseInsensitive))
                chosen.defaultButton = i;
        return ConsoleMessages(policy).show(chosen);
    }
    return ConsoleMessages(policy).show(message);
}

namespace {

// The entity as the entity list would select it: its EMPRESA and NOME.
void selectEntity(Tdm& dm, WorkingContext& context, const QString& code)
{
    const std::int64_t empresa = typedInteger(code);
    bool found = false;
    dm.inTransaction([&](db::Transaction& tr) {
        db::Statement st(tr, "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ?");
        st.bind(0, empresa);
        st.execute();
        if (st.next()) {
            found = true;
            context.VarEntidade = QString::number(st.integer("EMPRESA"));
            context.VarEntidadeNome = st.text("NOME");
        }
    });
    // An unknown code throws, so the session is never built for an entity that is not in
    // TABEMPRESA.
    if (!found) throw std::runtime_error(QString("Entidade %1 não cadastrada em TABEMPRESA.").arg(code).toStdString());
}

}  // namespace

ReportSession::ReportSession(const ContextOptions& options, QTextStream& err)
    : options_(options), err_(err), dm_(std::make_unique<Tdm>()), messages_(options_)
{
    // Set before anything reads the date, so the month preselection and the reports' date lines
    // use --today.
    if (options_.today.isValid()) Clock::setToday(options_.today);
    dm_->openConnection();
    if (options_.install) {
        // As the desktop at start: install or refresh the procedures the reports call.
        err_.flush();
        ConsoleMessages installerMessages;
        procedures::DataModuleConnection shared(*dm_);
        procedures::ProcedureInstaller(shared, installerMessages).run();
    }
    observations_ = std::make_unique<Observations>(dm_->Conexao());

    const ClientRecord client = dm_->clientRecord();
    // The year is the first four characters of mexer; toInt gives 0 when they are not digits.
    context_.mexer = client.mexer.left(4);
    context_.VarAno = context_.mexer.toInt();
    context_.VarMeses = monthNames();
    context_.sqlMode = options_.sqlMode;
    // --month 3 becomes index 2; without it, the month comes from today's date and the exercise
    // year, which must already be set.
    context_.setMonth(options_.month > 0 ? options_.month - 1 : preselectedMonth(Clock::today(), context_.VarAno));

    if (!options_.entity.isEmpty()) selectEntity(*dm_, context_, options_.entity);
    context_.edVingrupo = options_.group;
    context_.edVinCodigo = options_.code;
    // Leaving the binding boxes: the names beside them, or the notice that nothing matches
    // (the report then filters by the text and finds nothing, as on the desktop).
    const BindingLookup group = lookUpGroup(dm_->Conexao(), options_.group);
    if (group.found) context_.LGRUPO = group.nome;
    else if (!group.empty) messages_.notice("Atenção", group.message);
    const BindingLookup code = lookUpCode(dm_->Conexao(), options_.group, options_.code);
    if (code.found) context_.LCODIGO = code.nome;
    else if (!code.empty) messages_.notice("Atenção", code.message);
}

ReportSession::~ReportSession() = default;

void ReportSession::selectInstruction(const CatalogueBox& box)
{
    // The selector item that shows the box's page, as the user would have picked it.
    const QStringList itens = Catalogue::selectorItems(context_.VarAno);
    int chosen = 0;
    for (int i = 0; i < itens.size(); ++i)
        if (Catalogue::pageOfInstruction(context_.VarAno, i) == box.page) chosen = i;
    context_.instruction = itens.value(chosen);
}

// Every hook does nothing, and observations are always accepted, so only the launcher's
// availability check decides the result.
bool ReportSession::available(const CatalogueBox& box)
{
    reports::LauncherHooks hooks;
    hooks.observationOk = [](const QString&, const QString&) { return true; };
    hooks.output = [](const reports::PrintDestination&, const reports::ReportForm&) { return reports::ReportSink(); };
    hooks.councillors = [](const reports::CouncillorsInput&) {};
    hooks.xmlEntry = [](const reports::XmlEntryInput&) {};
    hooks.showModal = [](reports::ReportForm&, reports::ReportEnvironment&) {};
    return reports::Launcher(*dm_, context_, messages_, hooks).isAvailable(box);
}

bool ReportSession::run(const CatalogueBox& box, reports::ReportSink output,
                        std::function<void(const QStringList&)> sqlLines)
{
    selectInstruction(box);
    messages_.setRowQuestion(box.question.text, box.question.option);
    // The lambda reads sqlMode on each statement, so the trace follows the context's current mode.
    SqlTrace trace([this] { return context_.sqlMode; }, std::move(sqlLines));
    // Only `velmar-cli sql` turns SQL mode on, and it prints every statement of the run,
    // from reports without an SQL window too.
    trace.setListsUntraced(true);
    bool ran = false;

    reports::LauncherHooks hooks;
    hooks.observationOk = [&](const QString& ins, const QString& annex) {
        // With --obs, the given text replaces the stored observation; returning true proceeds as
        // the print button would.
        return OBS_OK(*observations_, {ins, annex, context_.VarAno, context_.month()}, [&](Observations& o) {
            if (options_.obs) o.setOBS(*options_.obs);
            return true;   // "Imprimir/Visualizar"
        });
    };
    hooks.observations = observations_.get();
    hooks.sqlTrace = &trace;
    hooks.configReport = [&] { return reports::ConfigReport(dm_->Conexao(), context_, configIniPath(dm_->locations())); };
    // A run that ends without printing (the report said why) counts as not generated.
    bool printed = false;
    hooks.output = [&](const reports::PrintDestination&, const reports::ReportForm&) {
        // printed is set even when `output` is empty, as for the sql command, so reaching the
        // print step is what counts as a generated report.
        return reports::ReportSink([&](const engine::Document& document, const engine::Layout& layout) {
            printed = true;
            if (output) output(document, layout);
        });
    };
    hooks.showAndGenerate = [&](reports::ReportForm&, const std::function<void()>& generate) {
        generate();
        // Read after generate returns, so a report that stopped without printing leaves run
        // returning false.
        ran = printed;
    };
    // Annexes 09(a) and 09(b): the window's "Exibir", or "Recalcular" then "Exibir".
    hooks.showModal = [&](reports::ReportForm& form, reports::ReportEnvironment& env) {
        auto* annex = dynamic_cast<reports::PhysicalFinancialAnnex*>(&form);
        // When Recalcular returns false, Exibir is not pressed and ran stays false.
        if (annex && options_.recalcular && !annex->Recalcular(env)) return;
        form.SpeedButton1Click(env);
        ran = printed;
    };
    // Anexo 21: what the screen's "Imprimir" prints, from the file of the exercise.
    hooks.authoriser = [&] { reports::ConfigOrdenador(dm_->Conexao(), context_, configIniPath(dm_->locations())); };
    hooks.councillors = [&](const reports::CouncillorsInput& input) {
        reports::TFrmAnexo21 form;
        form.Tag = input.Tag;
        reports::ReportEnvironment env{*dm_, context_, messages_, output};
        form.SpeedButton1Click(env);
        // The councillors path counts as run whether or not anything was printed.
        ran = true;
    };
    // The information files' entry step never shows the screen here: the No path (a missing
    // month is built), even when --yes answered Yes; --reload builds the rows again first.
    hooks.xmlEntry = [&](const reports::XmlEntryInput& input) {
        reports::InformationFiles files(*dm_);
        files.setState(input);
        // --reload rebuilds the rows from the database; otherwise the existing file is opened.
        // Either way it is closed before the launcher goes on.
        if (options_.reload) files.CarregarDados();
        else files.AbrirXML();
        files.FecharXML();
    };
    reports::Launcher(*dm_, context_, messages_, hooks).click(box);
    return ran;
}

QString failureText(std::exception_ptr error)
{
    // A cancelled statement is the interrupt, not a fault of the database: the caller says so.
    if (interruptSignal() != 0) return cancelledFailureText();
    const ErrorPresentation p = ErrorHandler::presentationOf(error);
    QString text = displayText(p.text);
    try {
        // Rethrown only to add the FatalError detail under "Motivo"; any other exception keeps the
        // plain text.
        std::rethrow_exception(error);
    } catch (const FatalError& e) {
        if (!e.detail().isEmpty()) text += "\nMotivo: " + displayText(e.detail());
    } catch (...) {
    }
    // A non-empty title goes in front in brackets, giving "[title] text".
    return p.title.isEmpty() ? text : "[" + p.title + "] " + text;
}

const CatalogueBox* boxById(const QString& id, QTextStream& err)
{
    // Returns null for an unknown id after printing the hint; callers must check for null before
    // using the box.
    const CatalogueBox* box = Catalogue::standard().byId(id);
    if (!box) err << "relatório inexistente: " << id << " (veja velmar-cli list)\n";
    return box;
}

}  // namespace velmar::cli
