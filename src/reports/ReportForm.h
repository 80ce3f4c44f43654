#pragma once
// A report form: what the launcher creates for one run, hands the month and the print
// settings, and asks to generate. Every report of the catalogue is a subclass (through the
// shared annex pattern), registered by its form name (`TFrmAnexo04`, `TFrmAnexo13`, ...).
// Nothing here uses widgets: the desktop shows the progress window around a run and the
// command line does without.

#include <functional>
#include <memory>

#include <QMap>
#include <QString>

#include "engine/Document.h"
#include "engine/Layout.h"

namespace velmar {

class Tdm;
class Messages;
class Observations;
class SqlTrace;
struct WorkingContext;

namespace reports {

// Where a generated report goes: the screen preview, the printer (with the copy count of
// the print settings) or a PDF file. The launcher (desktop) or the command line supplies it.
using ReportSink = std::function<void(const engine::Document& document, const engine::Layout& layout)>;

// The progress bar of the window a run shows: its maximum and position.
using ProgressHook = std::function<void(int maximum, int position)>;

// What a run reaches outside its form.
struct ReportEnvironment {
    Tdm& dm;
    WorkingContext& context;
    Messages& messages;
    ReportSink output;
    // The observation row the launcher selected (OBS_OK), whose text prints under the totals;
    // null when the report has no observation.
    const Observations* observations = nullptr;
    // SQL mode: the statements of the run go here after printing; null for none.
    SqlTrace* sqlTrace = nullptr;
    // The progress bar; none by default.
    ProgressHook progress = {};
};

class ReportForm {
public:
    virtual ~ReportForm() = default;

    // Month of reference, 1..12, set by the launcher before the generate action.
    int Tag = 0;
    // Answers of the row questions (`ImpZeradas`, `ImpRemanejamento`): "Sim" or "Não".
    QMap<QString, QString> options;

    // The title panel text, e.g. "   VELMAR Anexo 4".
    virtual QString PnTitulo() const = 0;
    // The report object: the layout this run prints with. The launcher may replace it with
    // the user's template (CarregaLayout) before generating.
    virtual engine::Layout& relatorio() = 0;
    // The user's template file for this run ("" when none applies); set by CarregaLayout.
    QString templateFile;
    bool saveAsTemplate = false;

    // The generate action: period, SQL, header, signatures, then the output.
    virtual void SpeedButton1Click(ReportEnvironment& env) = 0;
};

}  // namespace reports
}  // namespace velmar
