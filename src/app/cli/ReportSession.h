#pragma once
// What `render` and `sql` share: the options that set the working context, the context the
// main window would build from them, and one report run through the launcher with the
// command line's answers to its questions.

#include <functional>
#include <memory>
#include <optional>

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "core/Messages.h"
#include "data/WorkingContext.h"
#include "reports/Catalogue.h"
#include "reports/ReportForm.h"

namespace velmar {
class Tdm;
class Observations;
class SqlTrace;
}

namespace velmar::cli {

struct ContextOptions {
    int month = 0;                    // 0: the month the main window would preselect
    QString entity, group, code;
    std::optional<QString> obs;       // replaces the RO_OBS text of this run (not stored)
    QDate today;                      // fixes the clock
    bool yes = false;                 // Yes to the launcher's confirmations (annual reports)
    QMap<QString, QString> answers;   // row questions: "ImpZeradas" -> "Sim"/"Não"
    bool sqlMode = false;
    QString calculo;                  // FUNDEF annexes 08/09: "elemento", "centro" or "digitado"
    bool reload = false;              // "Carregar Dados" of the information file before the report
    bool recalcular = false;          // interactive annexes: "Recalcular" before "Exibir"
    // Install or refresh the procedures first, as the desktop does at start; commands that
    // only look (sql) leave the database as it is.
    bool install = true;
};

// Takes the context options out of `args` (what is left stays); false with a message in
// `err` for a malformed one.
bool takeContextOptions(QStringList& args, ContextOptions& options, QTextStream& err);
extern const char* const kContextOptionsUsage;

// Messages of a run on the command line: printed to stderr; a Yes/No question takes Yes
// with --yes, the row question of the box its answer (default "Não"), every other box its
// preselected button.
class CliMessages : public Messages {
public:
    CliMessages(const ContextOptions& options) : options_(options) {}
    void setRowQuestion(const QString& text, const QString& option) { rowText_ = text; rowOption_ = option; }
    int show(const Message& message) override;
    // The last box shown, for the report's failure line.
    const Message& last() const { return last_; }

private:
    const ContextOptions& options_;
    QString rowText_, rowOption_;
    Message last_;
};

class ReportSession {
public:
    // Connects, installs or refreshes the procedures as the desktop does at start (unless the
    // options say not to), and builds the working context. Errors propagate.
    ReportSession(const ContextOptions& options, QTextStream& err);
    ~ReportSession();

    const WorkingContext& context() const { return context_; }
    Tdm& dm() { return *dm_; }

    // Runs one box through the launcher's checks and sequence; `output` receives the pages.
    // `sqlLines` (when set) receives the SQL trace. False when a check stopped it.
    bool run(const reports::CatalogueBox& box, reports::ReportSink output,
             std::function<void(const QStringList&)> sqlLines = {});
    // Whether the launcher can run the box in this version.
    bool available(const reports::CatalogueBox& box);

private:
    void selectInstruction(const reports::CatalogueBox& box);

    ContextOptions options_;
    QTextStream& err_;
    std::unique_ptr<Tdm> dm_;
    WorkingContext context_;
    CliMessages messages_;
    std::unique_ptr<Observations> observations_;
};

// Portuguese text of any failure, as the desktop would show it.
QString failureText(std::exception_ptr error);

// The box of an identifier as `velmar-cli list` prints it; null with a message otherwise.
const reports::CatalogueBox* boxById(const QString& id, QTextStream& err);

}  // namespace velmar::cli
