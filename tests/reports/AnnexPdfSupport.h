#pragma once
// Support for the annex tests that read a report back from its PDF: running velmar-cli on a
// fixture's home, the text of a PDF, and its printed lines cut into the report's columns.

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velmar::test {

// Runs a program to its end; its standard output, with its exit code and standard error.
inline QString runProgram(const QString& program, const QStringList& args, int* status = nullptr,
                          QString* err = nullptr, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(300000)) return "(" + program + " não terminou)";
    if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// velmar-cli with VELMAR_HOME = `home` (the fixture must be detached first).
inline QString velmarCli(const QString& home, const QStringList& args, int* status, QString* err = nullptr)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMAR_HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return runProgram(VELMAR_CLI, args, status, err, env);
}

// velmar-cli on `home` that must succeed: false with the failure logged; `out` receives its
// standard output.
inline bool velmarCliSucceeds(const QString& home, const QStringList& args, QString* out = nullptr)
{
    int status = -1;
    QString err;
    const QString text = velmarCli(home, args, &status, &err);
    if (out) *out = text;
    if (status != 0) qWarning().noquote() << text << err;
    return status == 0;
}

// Renders a report to `pdf` (`renderArgs`: "render", the report and its options): the PDF's
// path, or "" with the failure logged.
inline QString renderPdf(const QString& home, const QStringList& renderArgs, const QString& pdf)
{
    return velmarCliSucceeds(home, renderArgs + QStringList{"--pdf", pdf}) ? pdf : QString();
}

// Installs the program's procedures on `home` as a start would: "" or why it failed.
inline QString installProceduresOn(const QString& home)
{
    int status = -1;
    QString err;
    const QString out = velmarCli(home, {"install"}, &status, &err);
    return status == 0 ? QString() : out + err;
}

// Rewrites the print settings of `home` with or without the expense authoriser. With it, the
// binding group typed selects the authoriser's unit, and must then be a unit code.
inline void configuraOrdenador(const QString& home, bool imprime)
{
    QFile f(home + "CONFIG.INI");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(QByteArray("[VELMAR]\nIMPVISUALIZAR=SIM\nIMPCOPIAS=1\nIMPORDENADOR=") + (imprime ? "SIM" : "NAO")
            + "\nTC02ORDEM=0\n");
}

inline QString pdfText(const QString& pdf) { return runProgram("pdftotext", {"-layout", pdf, "-"}); }

// Every printed line of every page, top to bottom, as the texts of its columns: `edges` are
// the column boundaries in millimetres from the left margin (n + 1 edges for n columns); a
// word belongs to the column that holds its centre; words of one column are joined by a
// space, an empty column is "". Lines that print nothing inside the columns are left out.
inline QList<QStringList> pdfColumns(const QString& pdf, const QList<double>& edges, double margin = 6.35)
{
    static const QRegularExpression wordRe(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    const double mm = 72.0 / 25.4;
    QList<QStringList> out;
    const QStringList pages = runProgram("pdftotext", {"-bbox", pdf, "-"}).split("<page ");
    for (const QString& page : pages) {
        QMap<int, QStringList> lines;
        for (auto m = wordRe.globalMatch(page); m.hasNext();) {
            const auto w = m.next();
            const double centre = (w.captured(1).toDouble() + w.captured(3).toDouble()) / 2 / mm - margin;
            int column = -1;
            for (int c = 0; c + 1 < edges.size(); ++c)
                if (centre >= edges[c] && centre < edges[c + 1]) column = c;
            if (column < 0) continue;
            QStringList& cells = lines[qRound(w.captured(2).toDouble())];
            if (cells.isEmpty())
                for (int c = 0; c + 1 < edges.size(); ++c) cells << QString();
            QString word = w.captured(4);
            word.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            cells[column] += (cells[column].isEmpty() ? "" : " ") + word;
        }
        for (const QStringList& cells : lines) out << cells;
    }
    return out;
}

// The lines whose column `column` matches `pattern`, each joined with " | ".
inline QStringList linesWhere(const QList<QStringList>& lines, int column, const QString& pattern)
{
    const QRegularExpression re(pattern);
    QStringList out;
    for (const QStringList& cells : lines)
        if (re.match(cells.value(column)).hasMatch()) out << cells.join(" | ");
    return out;
}

}  // namespace velmar::test
