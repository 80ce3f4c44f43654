/*
 * Prepares the home directory of a demo installation and returns it together with the path its
 * database should take. The directory is made absolute, given a trailing slash and created. The
 * KlavIni file is rewritten on every call with the year and the directory as database path; the
 * config and database-account files are written only when absent. The KlavIni file is then read
 * back through computeDirectories, so the base and templates folders come from the same rules the
 * program uses.
 */
#include "DemoHome.h"

#include <stdexcept>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "config/DatabaseAccount.h"
#include "config/Diretorio.h"
#include "config/IniFile.h"
#include "config/KlavIni.h"

namespace velmar::klav {

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any earlier
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path).toStdString());
}

void makeDirectory(const QString& path)
{
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("Não é possível criar o diretório: %1").arg(path).toStdString());
}

}  // namespace

DemoHome prepareDemoHome(const QString& directory, int year)
{
    DemoHome home;
    home.directory = QDir(directory).absolutePath();
    // Later paths are built by plain concatenation, so the slash must be there.
    if (!home.directory.endsWith(u'/')) home.directory += u'/';
    makeDirectory(home.directory);

    const QString klavIni = QStringLiteral("[KLAV]\r\nAno=%1\r\nServidor=\r\nCaminho_Base_Dados=%2\r\nTERMINAL_SERVICES=N\r\n")
                                .arg(year).arg(home.directory);
    writeFile(home.directory + KlavIni::fileName, klavIni.toUtf8());

    const QString config = findFileIgnoringCase(home.directory, QStringLiteral("CONFIG.INI"));
    if (!QFileInfo::exists(config))
        writeFile(home.directory + QStringLiteral("CONFIG.INI"),
                  "[VELMAR]\r\nIMPVISUALIZAR=SIM\r\nIMPCOPIAS=1\r\nIMPORDENADOR=SIM\r\nTC02ORDEM=0\r\n");
    if (!QFileInfo::exists(DatabaseAccount::filePath(home.directory)))
        DatabaseAccount::write(home.directory, DatabaseAccount::historical());

    // The database goes where the program will look for it.
    const Directories dirs = computeDirectories(KlavIni::read(home.directory));
    makeDirectory(dirs.base);
    makeDirectory(dirs.templates);
    // With year 2024 this is the base folder plus "KLAV2024.FDB".
    home.database = dirs.base + QStringLiteral("KLAV%1.FDB").arg(year);
    return home;
}

}  // namespace velmar::klav
