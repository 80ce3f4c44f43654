// velmar-cli sql: runs a report of the catalogue with SQL mode on and prints what the SQL
// window would show: its statements, each followed by the values of its parameters. No
// output is written, and the procedures are not installed (velmar-cli install does that).

#include "app/cli/CliCommand.h"
#include "app/cli/ReportSession.h"
#include "reports/Launcher.h"

namespace {

using namespace velmar;
using namespace velmar::cli;

const char* const kUsage = "uso: velmar-cli sql ID [opções]\n  ID como em velmar-cli list (LC101/04)\n";

int runSql(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    ContextOptions options;
    options.sqlMode = true;
    options.install = false;   // looking at the SQL changes nothing in the database
    if (!takeContextOptions(args, options, err) || args.size() != 1 || args[0].startsWith("--")) {
        err << kUsage << kContextOptionsUsage;
        return 2;
    }
    try {
        const reports::CatalogueBox* box = boxById(args[0], err);
        if (!box) return 2;
        ReportSession session(options, err);
        if (!session.available(*box)) {
            err << reports::unavailableText() << "\n";
            return 1;
        }
        const bool ran = session.run(*box, [](const engine::Document&, const engine::Layout&) {},
                                     [&](const QStringList& lines) { out << lines.join('\n') << "\n"; });
        if (!ran) {
            err << "Relatório não gerado.\n";
            return 1;
        }
        return 0;
    } catch (...) {
        out.flush();
        err << failureText(std::current_exception()) << "\n";
        return 1;
    }
}

velmar::cli::CliCommandRegistration reg{"sql", "mostra o SQL que um relatório executa, com os parâmetros", runSql};

}  // namespace
