/*
 * Gives Qt an XDG_RUNTIME_DIR when the environment has none, preferring a fixed per-user directory
 * in the temporary directory and falling back to a fresh random one.
 */
#include "core/RuntimeDirectory.h"

#include <cstdlib>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmar {

namespace {
constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                        | QFile::WriteUser | QFile::ExeUser;

bool isPrivate(const QString& dir)
{
    const QFileInfo info(dir);
    // A symbolic link, another owner or any permission beyond kPrivate (exactly mode 0700) rejects
    // the directory.
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid() && info.permissions() == kPrivate;
}
}  // namespace

void ensureRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    QString dir = QDir::tempPath() + "/velmar-runtime-" + QString::number(::getuid());
    // Permissions are set only on a directory this call created; one already there is kept only if
    // isPrivate accepts it.
    if (QDir().mkdir(dir)) QFile::setPermissions(dir, kPrivate);
    if (!isPrivate(dir)) {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + "/velmar-runtime-XXXXXX");
        // When mkdtemp fails the variable stays unset.
        if (!::mkdtemp(pattern.data())) return;
        dir = QFile::decodeName(pattern);
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

}  // namespace velmar
