// velmar-cli install: runs the procedure installer as the desktop does at start, printing
// the messages the desktop would show. Exit status 0 when the procedures are up to date or
// were installed, 1 when the script failed or the installer could not run.

#include <exception>

#include <QFile>

#include "app/cli/CliCommand.h"
#include "errors/ConsoleMessages.h"
#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "core/FatalError.h"
#include "db/Db.h"
#include "procedures/ProcedureInstaller.h"
#include "procedures/ProcedureScript.h"

namespace {

using namespace velmar;
using velmar::procedures::ProcedureInstaller;

// First each "\r\n" and then any lone "\r" becomes "\n", so a CRLF pair gives one break.
QString lines(QString text) { return text.replace("\r\n", "\n").replace(u'\r', u'\n'); }

int runInstall(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // `--script` counts only as the sole argument; with anything else beside it the usage is
    // printed.
    const bool showScript = args == QStringList{"--script"};
    if (!args.isEmpty() && !showScript) {
        err << "uso: velmar-cli install [--script]\n"
               "  instala ou atualiza as procedures no banco de dados do exercício\n"
               "  --script  mostra o script das procedures, sem instalar\n";
        return 2;
    }
    try {
        if (showScript) {
            // Prints the script and returns without opening any connection.
            out << procedures::procedureScript();
            return 0;
        }
        // The data module's connection is opened first; the installer then works through the
        // shared wrapper built on it.
        Tdm dm;
        dm.openConnection();
        procedures::DataModuleConnection shared(dm);

        // `out` is flushed before stdout is written through a second device, so earlier text
        // cannot appear after the installer's messages.
        out.flush();
        QFile console;
        console.open(stdout, QIODevice::WriteOnly);
        // The installer's message boxes are printed to stdout under the default policy instead of
        // being shown in windows.
        ConsoleMessages messages(ConsoleMessages::Policy::Default, &console);
        const ProcedureInstaller::Outcome outcome = ProcedureInstaller(shared, messages).run();
        // Flushed before `out` writes again, keeping the installer's lines ahead of the final one.
        console.flush();
        if (outcome == ProcedureInstaller::Outcome::UpToDate)
            out << "As procedures já estão atualizadas (" << ProcedureInstaller::releaseDate << ").\n";
        // Up to date or installed give 0; only a failed script gives 1.
        return outcome == ProcedureInstaller::Outcome::Failed ? 1 : 0;
    } catch (const FatalError& e) {
        err << lines(e.text()) << "\n";
        if (!e.detail().isEmpty()) err << "Motivo: " << lines(e.detail()) << "\n";
    } catch (const db::DbError& e) {
        // Shows what the desktop's error handler would have presented, with its title, when it
        // would show one at all; the raw database text follows.
        const ErrorPresentation shown = ErrorHandler::presentationOf(std::current_exception());
        if (shown.shown) err << "[" << shown.title << "] " << lines(shown.text) << "\n";
        err << "Falha no banco de dados: " << e.text() << "\n";
    } catch (const std::exception& e) {
        err << "Falha: " << QString::fromUtf8(e.what()) << "\n";
    }
    return 1;
}

velmar::cli::CliCommandRegistration reg{"install", "instala ou atualiza as procedures no banco de dados", runInstall};

}  // namespace
