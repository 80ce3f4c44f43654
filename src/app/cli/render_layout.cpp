// velmar-cli render-layout: lays out a layout template over CSV data (or the built-in sample
// data) and writes the pages to PDF and/or a text dump, without windows.

#include <memory>
#include <vector>

#include <QDateTime>
#include <QFile>

#include "app/cli/CliCommand.h"
#include "app/cli/ReportSession.h"
#include "engine/CsvDataSource.h"
#include "core/OutputFile.h"
#include "engine/EngineError.h"
#include "engine/LayoutPass.h"
#include "engine/PdfOutput.h"
#include "engine/XlsxOutput.h"
#include "engine/SampleData.h"
#include "engine/TemplateFormat.h"
#include "engine/Templates.h"

namespace {

using namespace velmar::engine;

// Ends with "Layouts internos: "; runRenderLayout appends the built-in layout names after it.
const char* const kUsage =
    "uso: velmar-cli render-layout (LAYOUT.json | --builtin NOME) (DADOS.csv | --sample [LINHAS])\n"
    "         [--source NOME=ARQUIVO.csv]... [--set ITEM=TEXTO]... [--landscape | --portrait]\n"
    "         [--date dd/MM/yyyy] [--pdf SAIDA.pdf] [--xlsx SAIDA.xlsx] [--dump SAIDA.txt|-]\n"
    "         [--save-layout ARQUIVO.json|-]\n"
    "  --save-layout grava o layout completo (- : saída padrão); sem dados, nada é desenhado.\n"
    "  Com --builtin e um LAYOUT.json juntos, vale a regra dos relatórios: o arquivo substitui o\n"
    "  layout interno quando é deste programa; um arquivo alheio é ignorado com um aviso.\n"
    "  Layouts internos: ";

// Sends the notices of layout loading to the error output, each prefixed with "aviso:".
class StderrNotices : public NoticeSink {
public:
    explicit StderrNotices(QTextStream& err) : err_(err) {}
    void notice(const QString& text) override { err_ << "aviso: " << text << "\n"; }

private:
    QTextStream& err_;
};

// Empty strings mean "not given"; sampleRows is used when `--sample` has no count, and an unset
// orientation keeps the layout's own.
struct Options {
    QString layoutFile, builtin, dataFile, pdf, xlsx, dump, saveLayout;
    bool sample = false;
    int sampleRows = 200;
    std::optional<Orientation> orientation;
    QDate date;
    // Extra named CSV sources and item texts, kept in the order they appeared on the command line.
    std::vector<std::pair<QString, QString>> sources, texts;
};

// Parses NAME=VALUE.
bool splitPair(const QString& text, std::vector<std::pair<QString, QString>>& into)
{
    // Splits at the first '=', so the value may contain more: "A=B=C" gives name "A" and value
    // "B=C"; a missing '=' or an empty name is rejected.
    const qsizetype eq = text.indexOf('=');
    if (eq <= 0) return false;
    into.emplace_back(text.left(eq), text.mid(eq + 1));
    return true;
}

std::optional<Options> parse(const QStringList& args, QTextStream& err)
{
    Options o;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Consumes the following argument as the value, naming the option when the list ends
        // first.
        auto next = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) {
                err << "falta o valor de " << a << "\n";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--builtin") {
            auto v = next(); if (!v) return std::nullopt; o.builtin = *v;
        } else if (a == "--sample") {
            o.sample = true;
            // The count is taken only when the next argument is not an option and reads as a
            // non-negative integer; "--sample 50" sets 50, while "--sample dados.csv" leaves the
            // file as a positional argument.
            if (i + 1 < args.size() && !args[i + 1].startsWith("--")) {
                bool ok = false;
                const int n = args[i + 1].toInt(&ok);
                if (ok && n >= 0) { o.sampleRows = n; ++i; }
            }
        } else if (a == "--source" || a == "--set") {
            auto v = next(); if (!v) return std::nullopt;
            if (!splitPair(*v, a == "--source" ? o.sources : o.texts)) {
                err << a << " espera NOME=VALOR: " << *v << "\n";
                return std::nullopt;
            }
        } else if (a == "--landscape") {
            o.orientation = Orientation::Landscape;
        } else if (a == "--portrait") {
            o.orientation = Orientation::Portrait;
        } else if (a == "--date") {
            auto v = next(); if (!v) return std::nullopt;
            // Only the exact day/month/year form is accepted.
            o.date = QDate::fromString(*v, "dd/MM/yyyy");
            if (!o.date.isValid()) { err << "data inválida: " << *v << "\n"; return std::nullopt; }
        } else if (a == "--pdf") {
            auto v = next(); if (!v) return std::nullopt; o.pdf = *v;
        } else if (a == "--xlsx") {
            auto v = next(); if (!v) return std::nullopt; o.xlsx = *v;
        } else if (a == "--dump") {
            auto v = next(); if (!v) return std::nullopt; o.dump = *v;
        } else if (a == "--save-layout") {
            auto v = next(); if (!v) return std::nullopt; o.saveLayout = *v;
        } else if (a.startsWith("--")) {
            err << "opção desconhecida: " << a << "\n";
            return std::nullopt;
        } else {
            positional << a;
        }
    }
    // The layout file first (optional with --builtin), then the CSV file (absent with --sample,
    // and when only --save-layout is asked).
    const bool onlySave = o.pdf.isEmpty() && o.xlsx.isEmpty() && o.dump.isEmpty();
    // A single positional argument ending in ".csv" is taken as data even when only the layout is
    // saved.
    const bool dataOnly = positional.size() == 1 && positional.first().endsWith(".csv", Qt::CaseInsensitive);
    // How many positional slots are kept for data at the end: "--builtin X dados.csv --pdf a.pdf"
    // reserves one, so dados.csv is the data; "layout.json --save-layout -" reserves none, so it
    // is the layout.
    const int dataArgs = o.sample || (onlySave && !dataOnly) ? 0 : 1;
    // The layout file is taken first only when there are more positional arguments than data
    // slots.
    if (positional.size() > dataArgs) o.layoutFile = positional.takeFirst();
    if (!positional.isEmpty()) o.dataFile = positional.takeFirst();
    // A third positional argument, or a second one beyond the data slots, is an error.
    if (!positional.isEmpty()) { err << "argumento a mais: " << positional.first() << "\n"; return std::nullopt; }
    if (o.layoutFile.isEmpty() && o.builtin.isEmpty()) { err << "informe o layout\n"; return std::nullopt; }
    // Saving the layout alone lays nothing out and needs no data.
    const bool laysOut = !o.pdf.isEmpty() || !o.xlsx.isEmpty() || !o.dump.isEmpty();
    // A CSV file and `--sample` exclude each other.
    if (!o.dataFile.isEmpty() && o.sample) { err << "informe os dados: um arquivo CSV ou --sample\n"; return std::nullopt; }
    if (laysOut && o.dataFile.isEmpty() && !o.sample) { err << "informe os dados: um arquivo CSV ou --sample\n"; return std::nullopt; }
    // Something has to be written: a laid-out output or the layout itself.
    if (!laysOut && o.saveLayout.isEmpty()) {
        err << "nada a gravar: use --pdf, --xlsx, --dump ou --save-layout\n";
        return std::nullopt;
    }
    return o;
}

Layout loadLayout(const Options& o, QTextStream& err)
{
    StderrNotices notices(err);
    // With a built-in name, layoutForReport chooses between the file, when given, and the internal
    // layout, reporting its choice as notices.
    if (!o.builtin.isEmpty()) return layoutForReport(o.builtin, o.layoutFile, &notices);
    // Without a built-in name there is no fallback: a missing or foreign file stops the run with
    // an EngineError.
    TemplateLoad load = readTemplateFile(o.layoutFile);
    switch (load.status) {
    case TemplateLoad::Status::Loaded: return std::move(load.layout);
    case TemplateLoad::Status::Missing: throw EngineError(QString("Arquivo de layout inexistente: %1").arg(o.layoutFile));
    case TemplateLoad::Status::Foreign: throw EngineError(foreignTemplateNotice(o.layoutFile));
    }
    return {};
}

int runRenderLayout(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Parse errors are already on `err`; only the usage is added here.
    const auto options = parse(args, err);
    if (!options) {
        err << kUsage << builtinLayoutNames().join(", ") << "\n";
        return 2;
    }
    const Options& o = *options;
    try {
        Layout layout = loadLayout(o, err);
        // The orientation and `--set` texts are applied before saving, so the saved layout carries
        // them.
        if (o.orientation) layout.page.orientation = *o.orientation;
        for (const auto& [item, text] : o.texts) layout.setText(item, text);
        // The layout is saved before any data is read, so a later failure still leaves the saved
        // file.
        if (o.saveLayout == "-") out << QString::fromUtf8(writeLayout(layout));
        else if (!o.saveLayout.isEmpty()) saveTemplateFile(layout, o.saveLayout);
        // Without data (--save-layout alone) nothing is laid out; with data the layout is laid
        // out even when only saved, so a layout that cannot print over them still fails.
        if (!o.sample && o.dataFile.isEmpty()) return 0;
        // `owned` keeps every data source alive until layout ends; `sources` only holds pointers
        // into it.
        std::vector<std::unique_ptr<MemoryDataSource>> owned;
        DataSources sources;
        if (o.sample) {
            // The element sample is built from the commitment sample, which stays the main source;
            // the elements go under "elementos".
            owned.push_back(sampleCommitments(o.sampleRows));
            owned.push_back(sampleElements(*owned.back()));
            sources.setMain(owned[0].get());
            sources.add("elementos", owned[1].get());
        } else {
            owned.push_back(readCsvFile(o.dataFile));
            sources.setMain(owned.back().get());
        }
        // Extra sources are registered under their `--source` names after the main one.
        for (const auto& [name, file] : o.sources) {
            owned.push_back(readCsvFile(file));
            sources.add(name, owned.back().get());
        }

        RenderOptions render;
        // `--date` fixes the report clock at noon of that day; without it the render default is
        // kept.
        if (o.date.isValid()) render.now = QDateTime(o.date, QTime(12, 0));
        const Document doc = layOut(layout, sources, {}, render);
        // The listing is written before the PDF and the spreadsheet; "-" sends it to standard
        // output.
        if (!o.dump.isEmpty()) {
            if (o.dump == "-") {
                out << doc.dump();
            } else {
                velmar::writeOutputFile(o.dump, doc.dump().toUtf8());
            }
        }
        if (!o.pdf.isEmpty()) {
            writePdf(doc, o.pdf, layout.name);
            out << doc.pageCount() << " página(s) gravada(s) em " << o.pdf << "\n";
        }
        if (!o.xlsx.isEmpty()) {
            writeXlsx(doc, o.xlsx, layout.name);
            out << "planilha gravada em " << o.xlsx << "\n";
        }
        return 0;
    } catch (const EngineError& e) {
        // An engine error prints just its message, with status 1.
        err << e.message() << "\n";
        return 1;
    } catch (...) {
        // Whatever else the data or the files raise (an amount out of range, a file that
        // cannot be written): the message the desktop would show, and a failed run.
        out.flush();
        err << velmar::cli::failureText(std::current_exception()) << "\n";
        return 1;
    }
}

velmar::cli::CliCommandRegistration registration{
    "render-layout", "desenha um layout sobre dados CSV (ou de amostra) em PDF ou planilha", runRenderLayout};

}  // namespace
