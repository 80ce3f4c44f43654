#include "data/XmlDocumentStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QtGlobal>

#include "table/DataError.h"
#include "table/DataPacket.h"
#include "core/Text.h"
#include "config/IniFile.h"
#include "table/MemTable.h"

namespace velmar {

namespace {

const QString kImportedPrefix = QStringLiteral("_IMPORTADO_");

// How many numbered names a take-over tries before giving up on renaming.
constexpr int kMaxImportedNames = 1000;

// The directory part of a path ("" when there is none), with its separator; both "/" and
// "\" separate, as paths come from Windows configuration files too.
QString directoryOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString fileNameOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

}  // namespace

QString XmlDocumentStore::key(const QString& path) { return asciiUpper(fileNameOf(path)); }

QString XmlDocumentStore::importedName(const QString& directory, const QString& fileName)
{
    const QString dir = directory.isEmpty() || directory.endsWith(u'/') ? directory : directory + u'/';
    QString candidate = kImportedPrefix + fileName;
    for (int n = 2; QFileInfo::exists(dir + candidate) && n <= kMaxImportedNames; ++n)
        candidate = kImportedPrefix + QString::number(n) + u'_' + fileName;
    return candidate;
}

bool XmlDocumentStore::XML_DB_EXISTE(const QString& path)
{
    importFile(path);
    return find(key(path), nullptr);
}

bool XmlDocumentStore::LOAD_XML_DB(MemTable& table, const QString& path)
{
    importFile(path);
    const QString name = key(path);
    QByteArray bytes;
    if (!find(name, &bytes)) return false;
    // The document brings its own structure. It is read completely before the table is
    // touched, so a document that cannot be read leaves the table as it was.
    MemTable check(table.name());
    check.loadFromBytes(bytes, name);
    table.reset();
    table.loadFromBytes(bytes, name);
    return true;
}

void XmlDocumentStore::SAVE_XML_DB(MemTable& table, const QString& path)
{
    table.checkBrowseMode();
    if (table.totalRowCount() == 0) return;
    write(key(path), table.toBytes());
    const QString dir = directoryOf(path);
    if (dir.isEmpty()) return;
    const QString file = findFileIgnoringCase(dir, fileNameOf(path));
    if (QFileInfo(file).isFile()) renameImported(file);
}

QByteArray XmlDocumentStore::document(const QString& path)
{
    QByteArray bytes;
    find(key(path), &bytes);
    return bytes;
}

void XmlDocumentStore::importFile(const QString& path)
{
    const QString dir = directoryOf(path);
    if (dir.isEmpty()) return;
    // The accounting system writes Windows names: the file is matched without regard to case.
    const QString filePath = findFileIgnoringCase(dir, fileNameOf(path));
    const QByteArray name = QFile::encodeName(filePath);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return;   // no file: nothing to take over
    if (S_ISLNK(st.st_mode)) return refuse(filePath, QStringLiteral("é um link simbólico"));
    if (!S_ISREG(st.st_mode)) return refuse(filePath, QStringLiteral("não é um arquivo comum"));
    // Opened without following a link put there meanwhile, and without waiting on a FIFO.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw DataError::fileUnreadable(filePath, QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(filePath, QStringLiteral("não é um arquivo comum"));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw DataError::fileUnreadable(filePath, file.errorString());
    file.close();
    // Read before anything is replaced: a file that is not a whole data packet would
    // otherwise overwrite the good stored copy.
    try {
        const DataPacket::Content content = DataPacket::parse(bytes, filePath);
        if (content.fields.empty()) return refuse(filePath, QStringLiteral("não tem campos"));
    } catch (const DataError& e) {
        return refuse(filePath, e.message());
    }
    write(key(path), bytes);
    renameImported(filePath);
}

QString XmlDocumentStore::refusedFileText(const QString& filePath, const QString& problem)
{
    return QString("O arquivo \"%1\" não foi importado para o banco de dados: %2.\r"
                   "O documento guardado no banco de dados não foi alterado e o arquivo ficou como estava; "
                   "corrija-o ou remova-o.").arg(filePath, problem);
}

void XmlDocumentStore::refuse(const QString& filePath, const QString& problem)
{
    // Told once per file and content: every report of an entity looks for the file again.
    static std::mutex mutex;
    static std::set<QString> told;
    QFileInfo info(filePath);
    const QString seen = QStringLiteral("%1|%2|%3").arg(info.absoluteFilePath()).arg(info.size())
                             .arg(info.lastModified().toMSecsSinceEpoch());
    {
        std::lock_guard lock(mutex);
        if (!told.insert(seen).second) return;
    }
    const QString text = refusedFileText(filePath, problem);
    if (notice_) notice_(text);
    else qWarning("%s", qUtf8Printable(text));
}

void XmlDocumentStore::write(const QString& key, const QByteArray& bytes)
{
    db::Transaction tr(database_);
    tr.execute(QStringLiteral("UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?) "
                              "MATCHING (NOMEARQUIVO)"),
               {key, bytes});
    tr.commit();   // the transaction rolls back on its way out when anything above failed
}

void XmlDocumentStore::renameImported(const QString& filePath)
{
    const QFileInfo info(filePath);
    const QString dir = info.absolutePath() + u'/';
    // QFile::rename never replaces an existing file; a name taken meanwhile by another
    // workstation just moves on to the next number.
    for (int attempt = 0; attempt < kMaxImportedNames; ++attempt) {
        const QString target = dir + importedName(dir, info.fileName());
        if (QFile::rename(filePath, target)) return;
        if (!QFileInfo::exists(target)) break;
    }
    // The document is in the store; the file stays and is taken over again next time.
    qWarning("não foi possível renomear %s", qUtf8Printable(filePath));
}

bool XmlDocumentStore::find(const QString& key, QByteArray* bytes)
{
    bool found = false;
    db::Transaction tr(database_);
    db::Statement st(tr, QStringLiteral("select * from XMLFORFILES where NOMEARQUIVO = ?"));
    st.bind(0, key);
    st.execute();
    if (st.next() && !st.text(QStringLiteral("NOMEARQUIVO")).isEmpty()) {
        found = true;
        if (bytes) *bytes = st.bytes(QStringLiteral("ARQUIVO"));
    }
    st.close();
    tr.commit();
    return found;
}

}  // namespace velmar
