// velmar-cli render: generates reports of the catalogue as a desktop user would, to PDF
// files. One report (ID as `velmar-cli list` prints it) to --pdf, to a spreadsheet with
// --xlsx and/or as the text listing of its laid-out pages to --dump, or every available
// report of a notebook page to --out, one file each: the monthly submission in one command.

#include <sys/resource.h>

#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "app/cli/CliCommand.h"
#include "app/cli/ReportSession.h"
#include "core/WorkTimer.h"
#include "core/OutputFile.h"
#include "engine/EngineError.h"
#include "engine/PdfOutput.h"
#include "engine/XlsxOutput.h"
#include "reports/Launcher.h"

namespace {

using namespace velmar;
using namespace velmar::cli;
using reports::CatalogueBox;
using reports::Catalogue;

// Printed together with the context options' usage on every argument error.
const char* const kUsage =
    "uso: velmar-cli render ID [opções] [--pdf ARQUIVO] [--xlsx ARQUIVO] [--dump ARQUIVO|-]\n"
    "     velmar-cli render --page PÁGINA [opções] --out DIRETÓRIO\n"
    "  ID como em velmar-cli list (LC101/04); PÁGINA: LC101, EMENDA29, ENSINO, IN14-SAUDE,\n"
    "  IN14-ENSINO, GERENCIAIS. Relatórios anuais fora de dezembro só com --yes.\n"
    "  --pdf grava o relatório em PDF; --xlsx grava-o como planilha (.xlsx: valores como\n"
    "  números exatos, datas como datas); --dump grava a listagem de texto das páginas\n"
    "  (página, banda, item, posição, texto; - para a saída padrão). Podem ser combinados.\n"
    "  --timings escreve na saída de erros o tempo de CPU da conexão, do banco, do relatório\n"
    "  em memória, do layout e da saída, e o pico de memória (para o benchmark).\n"
    "  --page gera cada relatório disponível da página em DIRETÓRIO, uma linha por\n"
    "  relatório e um resumo; termina com código 1 quando algum relatório falhou.\n";

// Writes the text listing of the pages to `file`, replacing it only when complete.
void writeDump(const engine::Document& document, const QString& file)
{
    writeOutputFile(file, document.dump().toUtf8());
}

// File names of one report; empty means not asked for, and a dump of "-" means standard output.
struct Outputs {
    QString pdf, xlsx, dump;
    bool timings = false;
    // Whether any output file was asked for; `--timings` alone does not count.
    bool any() const { return !pdf.isEmpty() || !xlsx.isEmpty() || !dump.isEmpty(); }
};

// Writes the pages to the PDF and the spreadsheet and/or their listing (dump "-": `out`),
// when named, and remembers how many there were.
reports::ReportSink outputTo(const Outputs& files, QTextStream& out, const QString& title, int& pages)
{
    // File names are copied, but `out` and `pages` are captured by reference, so the caller's
    // `pages` has to outlive the run that calls the sink.
    return [pdf = files.pdf, xlsx = files.xlsx, dump = files.dump, &out, title, &pages](const engine::Document& document,
                                                                                       const engine::Layout&) {
        // Time spent writing is charged to the Output part of the timer, shown as "saida" by
        // writeTimings.
        const WorkTimer::Span span(WorkPart::Output);
        // PDF, then spreadsheet, then listing: if one writer throws, the later outputs are not
        // written and `pages` stays at its old value.
        if (!pdf.isEmpty()) engine::writePdf(document, pdf, title);
        if (!xlsx.isEmpty()) engine::writeXlsx(document, xlsx, title);
        if (dump == "-") out << document.dump();
        else if (!dump.isEmpty()) writeDump(document, dump);
        // Set only after every requested output was written.
        pages = document.pageCount();
    };
}

// A box is annual when any of its checks is one of the three annual kinds; renderPage uses this to
// skip such boxes outside December.
bool isAnnual(const CatalogueBox& box)
{
    for (const auto& v : box.checks)
        if (v.kind == reports::Check::Kind::Annual || v.kind == reports::Check::Kind::AnnualYes
            || v.kind == reports::Check::Kind::AnnualCalculate)
            return true;
    return false;
}

// Accepts either a page's name or its identifier, ignoring case, and returns the page's name;
// empty when nothing matches.
QString pageNamed(const QString& text)
{
    for (const QString& p : Catalogue::pages())
        if (p.compare(text, Qt::CaseInsensitive) == 0 || Catalogue::pageOfId(p).compare(text, Qt::CaseInsensitive) == 0)
            return p;
    return {};
}

// The split of a run's CPU time, for the benchmark: one line of name=value pairs.
struct ConnectTime {
    // Timer readings taken right after the session is built, so the connection's share can be
    // split off from the report's.
    double other = 0, database = 0;
    long long rows = 0;
};

void writeTimings(QTextStream& err, ConnectTime connect)
{
    // Peak resident memory of the whole process, printed as pico_kb.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](double v) { return QString::number(v, 'f', 3); };
    // Database and other CPU time since the connection: the totals minus the snapshot, so "banco"
    // and "memoria" leave the connection's part out.
    const double database = WorkTimer::seconds(WorkPart::Database) - connect.database;
    const double other = WorkTimer::seconds(WorkPart::Other) - connect.other;
    // "conexao" is the snapshot itself, "total" the whole process CPU time, and "linhas" the rows
    // read after connecting.
    err << "tempos: conexao=" << s(connect.other + connect.database) << " banco=" << s(database) << " memoria=" << s(other)
        << " layout=" << s(WorkTimer::seconds(WorkPart::Layout)) << " saida=" << s(WorkTimer::seconds(WorkPart::Output))
        << " total=" << s(processCpuSeconds()) << " linhas=" << WorkTimer::rows() - connect.rows << " pico_kb=" << usage.ru_maxrss << "\n";
}

int renderOne(const QString& id, const Outputs& files, const ContextOptions& options, QTextStream& out, QTextStream& err)
{
    // boxById prints its own message; an unknown ID is a usage error with status 2.
    const CatalogueBox* box = boxById(id, err);
    if (!box) return 2;
    // Started before the session so the time of connecting and installing is measured and can be
    // subtracted.
    if (files.timings) WorkTimer::start();
    // Connects, may install procedures and builds the context; a failure here propagates to
    // runRender's handler.
    ReportSession session(options, err);
    const ConnectTime connect{WorkTimer::seconds(WorkPart::Other), WorkTimer::seconds(WorkPart::Database), WorkTimer::rows()};
    if (!session.available(*box)) {
        err << reports::unavailableText() << "\n";
        return 1;
    }
    int pages = 0;
    // False when one of the launcher's checks stopped the report; the sink then was not called and
    // nothing was written.
    if (!session.run(*box, outputTo(files, out, box->caption, pages))) {
        err << "Relatório não gerado.\n";
        return 1;
    }
    // Timings are printed only for a report that was generated.
    if (files.timings) writeTimings(err, connect);
    // With the listing on standard output, the summary goes to the error output.
    QTextStream& summary = files.dump == "-" ? err : out;
    if (!files.pdf.isEmpty()) summary << pages << " página(s) gravada(s) em " << files.pdf << "\n";
    if (!files.xlsx.isEmpty()) summary << "planilha gravada em " << files.xlsx << "\n";
    if (!files.dump.isEmpty() && files.dump != "-") summary << pages << " página(s) listada(s) em " << files.dump << "\n";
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
    // One session, so one connection and one context, serves every report of the page.
    ReportSession session(options, err);
    std::vector<const CatalogueBox*> boxes;
    // Only boxes of kind Run are kept; other boxes on the page appear in neither the progress
    // lines nor the summary.
    for (const CatalogueBox* box : Catalogue::standard().onPage(pagina))
        if (box->kind == reports::BoxKind::Run) boxes.push_back(box);
    int written = 0, failed = 0, unavailable = 0, skipped = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const CatalogueBox* box = boxes[i];
        // Progress prefix, 1-based: the third of twelve boxes starts "[3/12] " followed by its ID
        // and caption.
        const QString line = QString("[%1/%2] ").arg(i + 1).arg(boxes.size()) + box->id + "\t" + box->caption + "\t";
        if (!session.available(*box)) {
            out << line << "indisponível nesta versão\n";
            ++unavailable;
        } else if (isAnnual(*box) && session.context().month() != 12 && !options.yes) {
            out << line << "anual: não gerado fora de dezembro (use --yes)\n";
            ++skipped;
        } else {
            // The ID's slash becomes an underscore, so "LC101/04" is written as "LC101_04.pdf" in
            // the directory.
            const QString file = QDir(dir).filePath(QString(box->id).replace('/', '_') + ".pdf");
            int pages = 0;
            QElapsedTimer clock;
            clock.start();
            try {
                // Only a PDF is requested for each report; no spreadsheet, listing or timings.
                if (session.run(*box, outputTo({file, {}, {}}, out, box->caption, pages))) {
                    // Elapsed milliseconds shown as seconds with two decimals: 1530 ms prints
                    // "1.53 s".
                    out << line << pages << " página(s)\t" << QString::number(clock.elapsed() / 1000.0, 'f', 2) << " s\t" << file
                        << "\n";
                    ++written;
                } else {
                    out << line << "FALHA: não gerado\n";
                    ++failed;
                }
            } catch (...) {
                out << line << "FALHA: " << failureText(std::current_exception()) << "\n";
                ++failed;
            }
        }
        // Flushed per report so progress appears while the page is still running.
        out.flush();
    }
    out << "Resumo: " << written << " gravado(s), " << failed << " com falha, " << unavailable << " indisponível(is)";
    if (skipped) out << ", " << skipped << " anual(is) não gerado(s)";
    out << "\n";
    // Status 1 only when some report failed; unavailable and skipped reports do not count.
    return failed ? 1 : 0;
}

int runRender(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // A copy, because takeContextOptions removes the options it consumes from the list.
    QStringList args = arguments;
    ContextOptions options;
    if (!takeContextOptions(args, options, err)) {
        err << kUsage << kContextOptionsUsage;
        return 2;
    }
    Outputs files;
    QString page, dir, id;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Points at the field filled by an option that takes a value; null for anything else.
        QString* into = a == "--pdf"    ? &files.pdf
                        : a == "--xlsx" ? &files.xlsx
                        : a == "--dump" ? &files.dump
                        : a == "--page" ? &page
                        : a == "--out"  ? &dir
                                        : nullptr;
        if (a == "--timings") {
            files.timings = true;
        } else if (into && i + 1 < args.size()) {
            *into = args[++i];
        } else if (!into && !a.startsWith("--") && id.isEmpty()) {
            // The first argument that is not an option is the ID; a second one, an unknown option,
            // or a value option at the end of the list falls to the error below.
            id = a;
        } else {
            err << "argumento inválido: " << a << "\n" << kUsage << kContextOptionsUsage;
            return 2;
        }
    }
    // Exactly one of two modes: an ID with at least one output and neither `--page` nor `--out`,
    // or a page and a directory with no ID and no output files.
    const bool one = !id.isEmpty() && files.any() && page.isEmpty() && dir.isEmpty();
    const bool many = id.isEmpty() && !files.any() && !page.isEmpty() && !dir.isEmpty();
    if (!one && !many) {
        err << kUsage << kContextOptionsUsage;
        return 2;
    }
    try {
        return one ? renderOne(id, files, options, out, err) : renderPage(page, dir, options, out, err);
    } catch (...) {
        // Flushed so whatever was already printed comes before the error message.
        out.flush();
        err << failureText(std::current_exception()) << "\n";
        return 1;
    }
}

velmar::cli::CliCommandRegistration reg{"render", "gera relatórios do catálogo em PDF, em planilha (--xlsx) ou em listagem de texto (--dump)",
                                        runRender};

}  // namespace
