// velmar-cli sql: runs a report of the catalogue with SQL mode on and prints what the SQL
// window would show: its statements, each followed by the values of its parameters. No
// output is written, and the procedures are not installed (velmar-cli install does that).

#include "app/cli/CliCommand.h"
#include "app/cli/ReportSession.h"
#include "reports/Launcher.h"

namespace {

using namespace velmar;
using namespace velmar::cli;

const char* const kUsage =
    "uso: velmar-cli sql ID [opções] [--script]\n  ID como em velmar-cli list (LC101/04)\n"
    "  --script escreve os comandos com os valores dos parâmetros no lugar de cada ?, cada um\n"
    "  terminado por ; (para isql, no benchmark).\n";

// A statement with each ? outside quotes, identifiers and comments replaced by the literal
// of its value, as the SQL window shows it.
QString withLiterals(const QString& sql, const QStringList& literals)
{
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            text += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
        } else if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            text += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
        } else if (c == u'/' && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + 2;
            text += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
        } else if (c == u'?' && next < literals.size()) {
            text += literals[next++];
        } else {
            text += c;
        }
    }
    return text;
}

// The statements of the SQL window's lines (each "SQL: " heading, a blank line, the text and
// its "Parâmetro N: value" lines), with their values in place.
QStringList scriptOf(const QStringList& lines)
{
    static const QString kParameter = QStringLiteral("Parâmetro ");
    QStringList statements;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i] != QLatin1String("SQL: ")) continue;
        const QString sql = lines[i + 2];
        QStringList literals;
        for (i += 3; i < lines.size() && lines[i].startsWith(kParameter); ++i)
            literals << lines[i].mid(lines[i].indexOf(QLatin1String(": ")) + 2);
        statements << withLiterals(sql.trimmed(), literals);
    }
    return statements;
}

int runSql(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    ContextOptions options;
    options.sqlMode = true;
    const bool script = args.removeAll(QStringLiteral("--script")) > 0;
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
                                     [&](const QStringList& lines) {
                                         if (!script) out << lines.join('\n') << "\n";
                                         else
                                             for (const QString& statement : scriptOf(lines)) out << statement << ";\n";
                                     });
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
