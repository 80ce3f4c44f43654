#pragma once
// Reports checked on the whole laid-out page: the text listing of a run (Document::dump: page,
// band, item, kind, position and text of everything placed) is compared with a reviewed file,
// tests/reports/expected/<name>.txt.
//
//   const QString dump = cliDump(db.home(), {"render", "LC101/13", "--month", "3", "--today", "2024-04-02"});
//   VERIFY_DUMP("anexo13_todos", dump);
//
// On a difference the check fails with a unified diff and leaves the new listing beside the
// reviewed one as <name>.txt.new. With VELMAR_ACCEPT_DUMPS=1 in the environment it writes the
// reviewed file instead and passes: read the new file (git diff) before committing it. The
// listing holds no paths and no clock time; runs fix "today" (--today, Clock) so that dates
// printed from it stay put.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "AnnexPdfSupport.h"

namespace velmar::test {

inline QString expectedDumpPath(const QString& name)
{
    return QStringLiteral(VELMAR_SOURCE_DIR "/tests/reports/expected/") + name + QStringLiteral(".txt");
}

inline bool writeDumpFile(const QString& path, const QString& dump)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dump.toUtf8()) == dump.toUtf8().size();
}

// A unified diff of two listings; without a diff program, the first line that differs.
inline QString unifiedDiff(const QString& expectedFile, const QString& actualFile)
{
    QProcess p;
    p.start("diff", {"-u", "--label", "esperado " + QFileInfo(expectedFile).fileName(), "--label",
                     "obtido " + QFileInfo(actualFile).fileName(), expectedFile, actualFile});
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 1)
        return QString::fromUtf8(p.readAllStandardOutput());
    auto lines = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n') : QStringList();
    };
    const QStringList a = lines(expectedFile), b = lines(actualFile);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QString("linha %1\n- %2\n+ %3\n").arg(i + 1).arg(a.value(i), b.value(i));
    return {};
}

// "" when `dump` equals the reviewed listing `name` (or VELMAR_ACCEPT_DUMPS=1 wrote it);
// otherwise why not, with the diff, and the new listing left in <name>.txt.new.
inline QString dumpDifference(const QString& name, const QString& dump)
{
    const QString expected = expectedDumpPath(name);
    const QString fresh = expected + ".new";
    if (dump.isEmpty()) return "listagem vazia para " + name;
    if (qEnvironmentVariable("VELMAR_ACCEPT_DUMPS") == "1") {
        QFile::remove(fresh);
        return writeDumpFile(expected, dump) ? QString() : "não foi possível gravar " + expected;
    }
    QFile f(expected);
    const bool exists = f.open(QIODevice::ReadOnly);
    if (exists && QString::fromUtf8(f.readAll()) == dump) {
        QFile::remove(fresh);
        return {};
    }
    if (!writeDumpFile(fresh, dump)) return "não foi possível gravar " + fresh;
    if (!exists)
        return "sem listagem revisada " + expected + "; a obtida está em " + fresh
             + " (revise-a e renomeie-a, ou rode com VELMAR_ACCEPT_DUMPS=1)";
    return "a listagem difere de " + expected + " (a obtida está em " + fresh + "):\n" + unifiedDiff(expected, fresh);
}

// The listing of one report that velmar-cli renders on the fixture's home: `renderArgs` are
// "render", the report and its options, without --pdf or --dump. "" with the failure logged.
inline QString cliDump(const QString& home, const QStringList& renderArgs)
{
    int status = -1;
    QString err;
    const QString dump = velmarCli(home, renderArgs + QStringList{"--dump", "-"}, &status, &err);
    if (status != 0) {
        qWarning().noquote() << dump << err;
        return {};
    }
    return dump;
}

}  // namespace velmar::test

#define VERIFY_DUMP(name, dump)                                                   \
    do {                                                                          \
        const QString dumpFailure_ = velmar::test::dumpDifference((name), (dump)); \
        QVERIFY2(dumpFailure_.isEmpty(), qPrintable(dumpFailure_));               \
    } while (false)
