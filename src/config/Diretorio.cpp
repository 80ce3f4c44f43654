/*
 * Locates the program directory and KLAV.INI, and derives the exercise's base, data and template
 * directories from it. ProgramLocations::current gives the program and per-user directories, and
 * CaminhoIni picks which of them holds KLAV.INI, copying it to the per-user one when
 * TERMINAL_SERVICES is "S". readKlavIni loads the file from there, and computeDirectories builds
 * the paths that Diretorio returns, reading KLAV.INI again on each call.
 */
#include "config/Diretorio.h"

#include <cerrno>
#include <stdexcept>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "config/IniFile.h"

namespace velmar {

namespace {

QString withSlash(const QString& dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

QString executableDir()
{
    // Without a QCoreApplication the executable's directory is taken from the /proc/self/exe link.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// Copies `source` to `target` without ever overwriting an existing target: the copy is
// written beside the target and renamed into place only when the name is still free.
bool copyWithoutOverwrite(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // The temporary file sits in the target's directory so the hard link stays on one file system;
    // QTemporaryFile deletes its own name on scope exit, leaving only the linked one.
    QTemporaryFile tmp(QFileInfo(target).absolutePath() + QStringLiteral("/.copia-XXXXXX"));
    if (!tmp.open()) return false;
    const QByteArray data = in.readAll();
    if (tmp.write(data) != data.size() || !tmp.flush()) return false;
    tmp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // A hard link fails when the target exists, so a concurrent copy is never replaced.
    if (::link(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // EEXIST counts as success: another run made the copy first, and CaminhoIni then uses that
    // copy.
    return errno == EEXIST;
}

}  // namespace

ProgramLocations ProgramLocations::current()
{
    ProgramLocations where;
    const QString home = qEnvironmentVariable("VELMAR_HOME");
    where.programDir = withSlash(QDir::cleanPath(QDir(home.isEmpty() ? executableDir() : home).absolutePath()));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) where.userDir = withSlash(config) + QStringLiteral("Norvik/KLAV_8/");
    return where;
}

QString programDirectory() { return ProgramLocations::current().programDir; }

QString CaminhoIni(const QString& fileName, const ProgramLocations& where)
{
    const QString programDir = where.programDir;
    const QString programFile = findFileIgnoringCase(programDir, fileName);
    const IniFile ini = IniFile::load(programFile);
    // Only "S" after trimming, in that case, selects the per-user copy; a missing key counts as
    // "N".
    if (ini.value("KLAV", "TERMINAL_SERVICES", "N").trimmed() != u"S") return programDir;
    // Without a configuration directory there is no per-user copy to use.
    if (where.userDir.isEmpty()) return programDir;

    const QString userDir = where.userDir;
    if (!QFileInfo::exists(findFileIgnoringCase(userDir, fileName))) {
        // A failure to create the directory or to copy the file falls back to the program's
        // directory instead of throwing.
        if (!QDir().mkpath(userDir)) return programDir;
        if (!copyWithoutOverwrite(programFile, userDir + fileName)) return programDir;
    }
    // Looked up again because the copy may have come from a concurrent run, possibly with a name
    // in another case.
    return QFileInfo::exists(findFileIgnoringCase(userDir, fileName)) ? userDir : programDir;
}

KlavIni readKlavIni(const ProgramLocations& where)
{
    return KlavIni::read(CaminhoIni(KlavIni::fileName, where));
}

Directories computeDirectories(const KlavIni& ini)
{
    const QString arq = QStringLiteral("ARQ") + ini.ano;
    Directories d;
    if (ini.hasServer()) {
        // Server "SRV", serverBasePath "/dados/" and ano "X" give "SRV:/dados/ARQX/" for LINUX and
        // "SRV:/dados/ARQX\" for any other serverOs.
        const QString serverSeparator = ini.serverOs == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
        d.base = ini.server + u':' + ini.serverBasePath + arq + serverSeparator;
        // With a server, the data and template directories come from the shared base directory as
        // seen locally, not from the server's path.
        d.dataDir = ini.sharedBaseDir + arq + u'/';
        d.templates = ini.sharedBaseDir + QStringLiteral("RTM/");
    } else {
        d.base = ini.serverBasePath + arq + u'/';
        // Without a server the base and data directories are the same local path.
        d.dataDir = d.base;
        d.templates = ini.serverBasePath + QStringLiteral("RTM/");
    }
    return d;
}

QString Diretorio(const QString& code, const ProgramLocations& where)
{
    const QString c = code.toUpper();
    if (c != u"B" && c != u"D" && c != u"RTM")
        throw std::invalid_argument(("código de diretório desconhecido: " + code).toStdString());
    const Directories d = computeDirectories(readKlavIni(where));
    if (c == u"B") return d.base;
    if (c == u"D") return d.dataDir;
    // Only RTM is checked and created, and mkdir makes one level, so a missing parent makes this
    // throw.
    if (!QFileInfo(d.templates).isDir() && !QDir().mkdir(d.templates))
        throw std::runtime_error(("Não é possível criar o diretório: " + d.templates).toStdString());
    return d.templates;
}

}  // namespace velmar
