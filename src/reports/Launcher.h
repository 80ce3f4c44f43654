#pragma once
// The launcher: what a click on a catalogue box does. It runs the box's checks from left to
// right (month, annual question, typed-in data, observation) and then its action; for a
// report, the standard sequence:
//
//   1. create the report form (by name, from the registry)
//   2. load the user's layout template, when the box names one (CarregaLayout)
//   3. Tag := month number
//   4. apply the print settings (ConfigReport)
//   5. the box's own question, if any (ImpZeradas, ImpRemanejamento)
//   6-7. show the form with its progress window and run its generate action
//   8. close and release the form -- also when a step failed
//
// Errors are not caught here: they end the click and reach the caller's guard. The parts
// that need windows (progress window, modal form, typed-in data screens, councillors'
// screen, preview) are hooks the desktop supplies; a box whose form or screen this version
// does not have ends with a notice saying so.

#include <functional>

#include <QString>
#include <QStringList>

#include "reports/Catalogue.h"
#include "reports/ReportForm.h"

namespace velmar {

namespace db {
class Database;
}
class Tdm;
class Messages;
class Observations;
class SqlTrace;
struct WorkingContext;

namespace reports {

// Where the print settings send a report run: the screen preview or the printer, with the
// copies the printer is given.
struct PrintDestination {
    bool preview = true;   // output device "Screen"; false: "Printer"
    int copies = 1;
};

// Reads CONFIG.INI and prepares a report run: the output and copies to give the report,
// the expense authoriser of the unit typed in the binding-group box (GetOrdenador; the three
// fields emptied when the settings do not ask for it) and VarTC02Ordem. A group text that is
// not a number raises ConversionError, so the report is not launched.
PrintDestination ConfigReport(db::Database& database, WorkingContext& context, const QString& iniPath);
// ConfigReport's authoriser step alone (IMPORDENADOR, GetOrdenador), for the councillors'
// screen, whose print keeps the preview.
void ConfigOrdenador(db::Database& database, WorkingContext& context, const QString& iniPath);

// What the entry step hands the LC101 information-files screen (frmDigitacaoXML): it opens
// the annex's file (AbrirXML), then is shown modally when `edit`, else closes it again
// (FecharXML) unseen.
struct XmlEntryInput {
    QString Anexo;   // "06" or "24"
    int Ano = 0;     // VarAno
    int Mes = 0;
    QString VinGrupo;
    QString VinCodigo;
    bool edit = false;
};

// What the 08/09 choice hands the IN14 typed-values screen (frmDigitacaoIN14), which opens
// the annex (AbrirXML) and is shown modally.
struct In14EntryInput {
    QString Anexo;   // "8" or "9"
    int Ano = 0;     // VarAno
    int Mes = 0;
};

// What the councillors' screen (TFrmVereador) is given; it is shown modally with its print
// button visible. With no month chosen, Tag is 0 and MesDescr empty.
struct CouncillorsInput {
    int Tag = 0;
    QString MesDescr;
    QString LGRUPO;
    QString ENTIDADE;
    QString ENTIDADENOME;
    QString VarOrdenaDespesaNome;
    QString VarOrdenaDespesaCargo;
    QString VarOrdenaDespesaCPF;
};

struct LauncherHooks {
    // OBS_OK(instruction key, annex key) for the month of the context: true when the user
    // left the observation editor with "Imprimir/Visualizar".
    std::function<bool(const QString& instruction, const QString& annex)> observationOk;
    // The observation row observationOk leaves selected, handed to the report it confirmed.
    const Observations* observations = nullptr;
    // SQL mode: where a report puts the statements it ran.
    SqlTrace* sqlTrace = nullptr;
    // ConfigReport: reads the print settings, fills the expense authoriser and VarTC02Ordem
    // of the context, and says where the report goes.
    std::function<PrintDestination()> configReport;
    // Where the form's report goes, for the device and copies of ConfigReport (preview,
    // printer, PDF file).
    std::function<ReportSink(const PrintDestination& destination, const ReportForm& form)> output;
    // CarregaLayout(form, template file name). By default the template directory of KLAV.INI.
    std::function<void(ReportForm& form, const QString& fileName)> loadLayout;
    // M: drops the month list open after its message.
    std::function<void()> openMonthList;
    // Steps 6-7: shows the form with its progress window, runs `generate`, takes the window
    // down. Without it `generate` simply runs (command line, tests).
    std::function<void(ReportForm& form, const std::function<void()>& generate)> showAndGenerate;
    // The progress bar of that window, handed to the run; none by default.
    ProgressHook progress;
    // Modal kind: shows the form modally; the user generates from it.
    std::function<void(ReportForm& form, ReportEnvironment& env)> showModal;
    // The screens, each absent until this version has it.
    std::function<void(const XmlEntryInput&)> xmlEntry;
    std::function<void(const In14EntryInput&)> in14Entry;
    std::function<void(const CouncillorsInput&)> councillors;
    // Run before the councillors' screen opens: the expense authoriser of the unit now in the
    // binding-group box (ConfigOrdenador), so its print does not sign with an older one.
    std::function<void()> authoriser;
};

// The notice of a box this version cannot run.
QString unavailableText();

class Launcher {
public:
    Launcher(Tdm& dm, WorkingContext& context, Messages& messages, LauncherHooks hooks = {});

    LauncherHooks& hooks() { return hooks_; }

    // The screens whose hooks are set, by their catalogue names.
    QStringList screens() const;
    // Whether a click on the box can do what the box says in the current exercise.
    bool isAvailable(const CatalogueBox& box) const;

    // A click on the box. Failures propagate.
    void click(const CatalogueBox& box);

    // MES_OK: true when a month is chosen; otherwise the message "Escolha o Mês Referente !"
    // and, with `openList`, the month list drops open.
    bool MES_OK(bool openList = true);

private:
    bool passesChecks(const CatalogueBox& box, const ExerciseYear& ex);
    bool passes(const Check& v, const ExerciseYear& ex);
    void run(const CatalogueBox& box, const ExerciseYear& ex);
    void runModal(const CatalogueBox& box, const ExerciseYear& ex);
    void choose0809();
    void openCouncillors();
    ReportEnvironment environment(const CatalogueBox& box, const ReportForm& form,
                                const PrintDestination& destination);

    Tdm& dm_;
    WorkingContext& context_;
    Messages& messages_;
    LauncherHooks hooks_;
};

}  // namespace reports
}  // namespace velmar
