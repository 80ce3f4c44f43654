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
    const Exercicio ex = Exercicio::of(ano);
    for (const CaixaDoCatalogo& c : Catalogo::padrao().caixas()) {
        const QString form = c.formularioPara(ex);
        out << c.pagina << '\t' << c.id << '\t' << c.legenda << '\t' << (form.isEmpty() ? "-" : form) << '\t'
            << (Catalogo::disponivel(c, ex) ? "disponível" : "indisponível") << '\n';
    }
    return 0;
}

velmar::cli::CliCommandRegistration reg{"list", "lista o catálogo de relatórios", runList};

}  // namespace
