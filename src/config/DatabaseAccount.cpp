/*
 * Reads the database account from the program directory's account file, lets environment variables
 * override its keys, and writes that file back. load parses the file through IniFile, warns once
 * per process when group or others have any permission on it, applies the VELMAR_DB_* variables on
 * top, and throws FatalError when the user or password is still empty. write builds the same
 * [CONTA] text in a temporary file made by mkstemp and renames it over the target, so the target
 * holds either its old content or the whole new one.
 */
#include "config/DatabaseAccount.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <utility>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/FatalError.h"
#include "config/IniFile.h"

namespace velmar {

namespace {

// Shared by load and write, so a written file reads back under the same section.
const QString kSection = QStringLiteral("CONTA");
const QString kTitle = QStringLiteral("Erro na Base de Dados");

// The environment variable's value when it is set and not empty.
std::optional<QString> fromEnvironment(const char* name)
{
    // qEnvironmentVariable gives "" both for an unset and for an empty variable, so both mean no
    // override here; the role, which needs the difference, uses qEnvironmentVariableIsSet instead.
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty()) return std::nullopt;
    return v;
}

QString osError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

}  // namespace

QString DatabaseAccount::filePath(const QString& programDir)
{
    // findFileIgnoringCase returns the exact-case path when nothing matches, so load and write
    // still get a path when the file is missing.
    return findFileIgnoringCase(programDir, fileName);
}

DatabaseAccount DatabaseAccount::load(const QString& programDir)
{
    const QString path = filePath(programDir);
    IniFile ini;
    try {
        // A missing file yields an IniFile whose exists() is false; only a present but unreadable
        // or badly encoded file throws, and only that case becomes a FatalError here.
        ini = IniFile::load(path);
    } catch (const std::runtime_error& e) {
        throw FatalError(kTitle, QString::fromUtf8(e.what()) + "\r\rO Sistema será finalizado.");
    }

    DatabaseAccount account;
    // USUARIO and PAPEL are trimmed but SENHA is not, so blanks at either end of the password stay
    // part of it.
    account.user = ini.value(kSection, "USUARIO").trimmed();
    account.password = ini.value(kSection, "SENHA");
    account.role = ini.value(kSection, "PAPEL").trimmed();
    const QString charset = ini.value(kSection, "CHARSET").trimmed();
    if (!charset.isEmpty()) account.charset = charset;
    account.source = QDir::toNativeSeparators(path);
    // The permission check runs only for a file that exists; an account taken wholly from the
    // environment carries no warning.
    if (ini.exists()) {
        account.permissionWarning = permissionWarningFor(path);
        // Told once per run, on the console and in the log; the desktop's check shows it too.
        static bool told = false;
        // std::exchange sets told and returns its old value, so only the first warning of the
        // process is logged; later loads still return it in the account.
        if (!account.permissionWarning.isEmpty() && !std::exchange(told, true))
            qWarning("%s", qUtf8Printable(account.permissionWarning));
    }

    bool fromEnv = false;
    if (auto v = fromEnvironment("VELMAR_DB_USER")) { account.user = *v; fromEnv = true; }
    if (auto v = fromEnvironment("VELMAR_DB_PASSWORD")) { account.password = *v; fromEnv = true; }
    // An empty VELMAR_DB_ROLE means "no role".
    if (qEnvironmentVariableIsSet("VELMAR_DB_ROLE")) { account.role = qEnvironmentVariable("VELMAR_DB_ROLE"); fromEnv = true; }
    if (auto v = fromEnvironment("VELMAR_DB_CHARSET")) account.charset = *v;
    // For example, an existing file plus VELMAR_DB_USER gives "<path> e variáveis de ambiente";
    // VELMAR_DB_CHARSET alone does not change source.
    if (fromEnv) account.source = ini.exists() ? account.source + " e variáveis de ambiente" : "variáveis de ambiente";

    // Checked after the overrides, so a file without SENHA is accepted when VELMAR_DB_PASSWORD
    // supplies one.
    if (account.user.isEmpty() || account.password.isEmpty()) {
        if (!ini.exists())
            throw FatalError(kTitle,
                "Arquivo da conta do banco de dados não encontrado: " + QDir::toNativeSeparators(path) +
                "\r\rCrie-o com as chaves USUARIO, SENHA e PAPEL na seção [CONTA], legível apenas pelo "
                "dono, ou defina as variáveis de ambiente VELMAR_DB_USER e VELMAR_DB_PASSWORD."
                "\r\rO Sistema será finalizado.");
        throw FatalError(kTitle,
            "O arquivo da conta do banco de dados está incompleto: " + QDir::toNativeSeparators(path) +
            "\r\rEle precisa das chaves USUARIO e SENHA na seção [CONTA].\r\rO Sistema será finalizado.");
    }
    return account;
}

QString DatabaseAccount::permissionWarningFor(const QString& path)
{
    struct stat st {};
    // Any group or other bit gives a warning, and a failing stat gives none: mode 0640 shows
    // "640", while 0600 returns an empty string.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || (st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return {};
    return QString("Atenção: o arquivo da conta do banco de dados %1 pode ser lido por outros usuários deste "
                   "computador (permissões %2). Para corrigir: chmod 600 %1")
        .arg(QDir::toNativeSeparators(path))
        .arg(QString::number(st.st_mode & 0777, 8));
}

DatabaseAccount DatabaseAccount::historical()
{
    // User, password and role are fixed values; charset keeps its default and source stays empty.
    DatabaseAccount a;
    a.user = QStringLiteral("BRQKLAV8");
    a.password = QStringLiteral("pelu");
    a.role = QStringLiteral("RoleName");
    return a;
}

void DatabaseAccount::write(const QString& programDir, const DatabaseAccount& account)
{
    const QString target = filePath(programDir);
    auto fail = [&](const QString& why) {
        throw std::runtime_error(("Não foi possível gravar o arquivo " + QDir::toNativeSeparators(target) + ": " + why)
                                     .toStdString());
    };
    // A line break would end the key's line and start another in the written INI, so such values
    // are refused before any file is created.
    for (const QString& v : {account.user, account.password, account.role, account.charset})
        if (v.contains(u'\n') || v.contains(u'\r')) fail(QStringLiteral("valor com quebra de linha"));

    const QByteArray text = ("[" + kSection + "]\n"
                             "USUARIO=" + account.user + "\n"
                             "SENHA=" + account.password + "\n"
                             "PAPEL=" + account.role + "\n"
                             "CHARSET=" + account.charset + "\n").toUtf8();

    // mkstemp creates the file readable and writable by its owner only.
    QByteArray tmpl = QFile::encodeName(QDir(programDir).filePath(".VELMAR_CONTA-XXXXXX"));
    // mkstemp rewrites the XXXXXX in tmpl in place, so tmpl then names the created file; it lies
    // in programDir beside the target, so the rename stays on one file system.
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) fail(osError(errno));
    const QString tmpPath = QFile::decodeName(tmpl);
    qsizetype done = 0;
    while (done < text.size()) {
        // write may take only part of the buffer, so the loop resumes at done; EINTR retries,
        // while 0 or another error removes the temporary file and throws.
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = errno;
            ::close(fd);
            QFile::remove(tmpPath);
            fail(osError(e));
        }
        done += n;
    }
    // fsync puts the bytes on disk before the rename makes them visible under the target name.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        QFile::remove(tmpPath);
        fail(osError(e));
    }
    ::close(fd);
    // rename replaces an existing target in one step; on failure only the temporary file is
    // removed and the target is left as it was.
    if (::rename(tmpl.constData(), QFile::encodeName(target).constData()) != 0) {
        const int e = errno;
        QFile::remove(tmpPath);
        fail(osError(e));
    }
}

}  // namespace velmar
