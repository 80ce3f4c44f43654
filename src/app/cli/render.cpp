// velmar-cli render: generates reports of the catalogue as a desktop user would, to PDF
// files. One report (ID as `velmar-cli list` prints it) to --pdf and/or as the text listing
// of its laid-out pages to --dump, or every available report of a notebook page to --out,
// one file each: the monthly submission in one command.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

#include "app/cli/CliCommand.h"
#include "app/cli/ReportSession.h"
#include "engine/EngineError.h"
#include "engine/PdfOutput.h"
#include "reports/Launcher.h"

namespace {

using namespace velmar;
using namespace velmar::cli;
using reports::CatalogueBox;
using reports::Catalogue;

const char* const kUsage =
    "uso: velmar-cli render ID [opções] [--pdf ARQUIVO] [--dump ARQUIVO|-]\n"
    "     velmar-cli render --page PÁGINA [opções] --out DIRETÓRIO\n"
    "  ID como em velmar-cli list (LC101/04); PÁGINA: LC101, EMENDA29, ENSINO, IN14-SAUDE,\n"
    "  IN14-ENSINO, GERENCIAIS. Relatórios anuais fora de dezembro só com --yes.\n"
    "  --dump grava a listagem de texto das páginas (página, banda, item, posição, texto;\n"
    "  - para a saída padrão), com ou sem --pdf; não se aplica a --page.\n";

// Writes the text listing of the pages to `file`, replacing it only when complete.
void writeDump(const engine::Document& document, const QString& file)
{
    const QByteArray bytes = document.dump().toUtf8();
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw engine::EngineError(QString("Não foi possível criar o arquivo \"%1\": %2").arg(file, f.errorString()));
}

// Writes the pages to `pdf` and/or their listing to `dump` ("-": `out`), when named, and
// remembers how many there were.
reports::ReportSink outputTo(const QString& pdf, const QString& dump, QTextStream& out, const QString& title, int& pages)
{
    return [pdf, dump, &out, title, &pages](const engine::Document& document, const engine::Layout&) {
        if (!pdf.isEmpty()) engine::writePdf(document, pdf, title);
        if (dump == "-") out << document.dump();
        else if (!dump.isEmpty()) writeDump(document, dump);
        pages = document.pageCount();
    };
}

bool isAnnual(const CatalogueBox& box)
{
    for (const auto& v : box.checks)
        if (v.kind == reports::Check::Kind::Annual || v.kind == reports::Check::Kind::AnnualYes
            || v.kind == reports::Check::Kind::AnnualCalculate)
            return true;
    return false;
}

QString pageNamed(const QString& text)
{
    for (const QString& p : Catalogue::pages())
        if (p.compare(text, Qt::CaseInsensitive) == 0 || Catalogue::pageOfId(p).compare(text, Qt::CaseInsensitive) == 0)
            return p;
    return {};
}

int renderOne(const QString& id, const QString& pdf, const QString& dump, const ContextOptions& options, QTextStream& out,
              QTextStream& err)
{
    const CatalogueBox* box = boxById(id, err);
    if (!box) return 2;
    ReportSession session(options, err);
    if (!session.available(*box)) {
        err << reports::unavailableText() << "\n";
        return 1;
    }
    int pages = 0;
    if (!session.run(*box, outputTo(pdf, dump, out, box->caption, pages))) {
        err << "Relatório não gerado.\n";
        return 1;
    }
    // With the listing on standard output, the summary goes to the error output.
    QTextStream& summary = dump == "-" ? err : out;
    if (!pdf.isEmpty()) summary << pages << " página(s) gravada(s) em " << pdf << "\n";
    if (!dump.isEmpty() && dump != "-") summary << pages << " página(s) listada(s) em " << dump << "\n";
    return 0;
}

int renderPage(const QString& page, const QString& dir, const ContextOptions& options, QTextStream& out, QTextStream& err)
{
    const QString pagina = pageNamed(page);
    if (pagina.isEmpty()) {
        err << "página inexistente: " << page << "\n";
        return 2;
    }
    if (!QDir().mkpath(dir)) {
        err << "Não é possível criar o diretório: " << dir << "\n";
        return 1;
    }
    ReportSession session(options, err);
    int status = 0;
    for (const CatalogueBox* box : Catalogue::standard().onPage(pagina)) {
        if (box->kind != reports::BoxKind::Run || !session.available(*box)) continue;
        const QString line = box->id + "\t" + box->caption + "\t";
        if (isAnnual(*box) && session.context().month() != 12 && !options.yes) {
            out << line << "anual: não gerado fora de dezembro (use --yes)\n";
            out.flush();
            continue;
        }
        const QString file = QDir(dir).filePath(QString(box->id).replace('/', '_') + ".pdf");
        int pages = 0;
        QElapsedTimer clock;
        clock.start();
        try {
            if (session.run(*box, outputTo(file, {}, out, box->caption, pages))) {
                out << line << pages << " página(s)\t" << QString::number(clock.elapsed() / 1000.0, 'f', 2) << " s\t"
                    << file << "\n";
            } else {
                out << line << "não gerado\n";
                status = 1;
            }
        } catch (...) {
            out << line << "ERRO: " << failureText(std::current_exception()) << "\n";
            status = 1;
        }
        out.flush();
    }
    return status;
}

int runRender(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    ContextOptions options;
    if (!takeContextOptions(args, options, err)) {
        err << kUsage << kContextOptionsUsage;
        return 2;
    }
    QString pdf, dump, page, dir, id;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString* into = a == "--pdf"    ? &pdf
                        : a == "--dump" ? &dump
                        : a == "--page" ? &page
                        : a == "--out"  ? &dir
                                        : nullptr;
        if (into && i + 1 < args.size()) {
            *into = args[++i];
        } else if (!into && !a.startsWith("--") && id.isEmpty()) {
            id = a;
        } else {
            err << "argumento inválido: " << a << "\n" << kUsage << kContextOptionsUsage;
            return 2;
        }
    }
    const bool one = !id.isEmpty() && (!pdf.isEmpty() || !dump.isEmpty()) && page.isEmpty() && dir.isEmpty();
    const bool many = id.isEmpty() && pdf.isEmpty() && dump.isEmpty() && !page.isEmpty() && !dir.isEmpty();
    if (!one && !many) {
        err << kUsage << kContextOptionsUsage;
        return 2;
    }
    try {
        return one ? renderOne(id, pdf, dump, options, out, err) : renderPage(page, dir, options, out, err);
    } catch (...) {
        out.flush();
        err << failureText(std::current_exception()) << "\n";
        return 1;
    }
}

velmar::cli::CliCommandRegistration reg{"render", "gera relatórios do catálogo em PDF ou em listagem de texto (--dump)",
                                        runRender};

}  // namespace
