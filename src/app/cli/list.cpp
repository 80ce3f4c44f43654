// velmar-cli list [--year Y]: the report catalogue, one line per box, tab-separated:
// page, identifier, caption, report form for the exercise, "disponível" or "indisponível".
// Without --year the exercise is the current year.

#include <QDate>

#include "app/cli/CliCommand.h"
#include "reports/Catalogue.h"

namespace {

using namespace velmar::reports;

int runList(const QStringList& args, QTextStream& out, QTextStream& err)
{
    int ano = QDate::currentDate().year();
    if (!args.isEmpty()) {
        bool ok = false;
        if (args.size() == 2 && args[0] == "--year") ano = args[1].toInt(&ok);
        if (!ok || ano < 1900 || ano > 9999) {
            err << "uso: velmar-cli list [--year ANO]\n";
            return 2;
        }
    }
    const ExerciseYear ex = ExerciseYear::of(ano);
    for (const CatalogueBox& c : Catalogue::standard().boxes()) {
        const QString form = c.formFor(ex);
        out << c.page << '\t' << c.id << '\t' << c.caption << '\t' << (form.isEmpty() ? "-" : form) << '\t'
            << (Catalogue::isAvailable(c, ex) ? "disponível" : "indisponível") << '\n';
    }
    return 0;
}

velmar::cli::CliCommandRegistration reg{"list", "lista o catálogo de relatórios", runList};

}  // namespace
