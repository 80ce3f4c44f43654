/*
 * Builds the database each test works on by copying a prepared template into the fixture's own
 * temporary directory, then attaching to the copy on demand. The schema template is built once per
 * schema digest in the build directory. Processes share it through a lock file and a rename that
 * publishes it only when it is complete. Demo templates are made once per year in each process, by
 * copying the schema template and filling in the demo exercise. The helpers run each call in its
 * own committed transaction, and rows() renders cells through cellText().
 */
#include "KlavFixture.h"

#include <map>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include "DemoHome.h"
#include "KlavSchema.h"
#include "config/DatabaseAccount.h"

namespace velmar::test {

namespace {

// Failures surface as exceptions so that a half-built fixture aborts the test instead of returning
// an unusable object.
[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

db::ConnectionParams ownerParams(const QString& path)
{
    // Every path, template or copy, gets the same account, so the owner of the template is also
    // the owner of every copy.
    const DatabaseAccount account = DatabaseAccount::historical();
    db::ConnectionParams p;
    p.database = path;
    p.user = account.user;
    p.password = account.password;
    return p;
}

// Test databases need no protection against power loss: without forced writes every commit
// of the suite skips its flush to disk. gfix is a Firebird tool; without it nothing changes.
void disableForcedWrites(const QString& path)
{
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    // The tool is looked up on PATH; when it is absent, the database keeps forced writes and works
    // just as well, only slower.
    if (gfix.isEmpty()) return;
    QProcess p;
    p.start(gfix, {QStringLiteral("-write"), QStringLiteral("async"), path, QStringLiteral("-user"),
                   DatabaseAccount::historical().user});
    // This waits at most 60 seconds.
    p.waitForFinished(60000);
}

}  // namespace

// The alternatives are tried in order, and a type none of them matches gives an empty string. For
// Currency the scale is clamped to 0..4: a scale of 6 prints 4 decimals, and -1 prints none. Byte
// arrays are read as UTF-8 text.
QString cellText(const db::Value& value, int scale)
{
    if (std::holds_alternative<std::monostate>(value)) return QStringLiteral("NULL");
    if (const auto* s = std::get_if<QString>(&value)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return QString::number(*i);
    if (const auto* c = std::get_if<Currency>(&value)) return c->toPlain(std::clamp(scale, 0, 4));
    if (const auto* d = std::get_if<QDate>(&value)) return d->toString(Qt::ISODate);
    if (const auto* t = std::get_if<QDateTime>(&value)) return t->toString(Qt::ISODate);
    if (const auto* f = std::get_if<double>(&value)) return QString::number(*f);
    if (const auto* b = std::get_if<QByteArray>(&value)) return QString::fromUtf8(*b);
    return {};
}

QString KlavFixture::templatePath()
{
    // The first 16 characters of the schema digest name the directory, so changing the schema
    // makes a fresh template instead of reusing a stale one.
    const QString dir = QStringLiteral(VELMAR_BINARY_DIR "/tests/klav-template/") + QString::fromLatin1(klav::schemaDigest().left(16));
    const QString path = dir + QStringLiteral("/KLAV.FDB");
    // This fast path takes no lock, because the file only ever appears under this name complete
    // (see the rename below).
    if (QFileInfo::exists(path)) return path;
    if (!QDir().mkpath(dir)) fail(QStringLiteral("cannot create %1").arg(dir));

    QLockFile lock(dir + QStringLiteral("/build.lock"));
    // A stale time of 0 keeps a waiting process from breaking the lock of a build that simply runs
    // long.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(15 * 60 * 1000)) fail(QStringLiteral("timed out waiting for the template database lock in %1").arg(dir));
    // Checked again under the lock: another process may have finished the build while this one
    // waited.
    if (QFileInfo::exists(path)) return path;   // built by another process meanwhile

    // The build happens under a ".partial" name, so exists() above never sees a half-written file.
    // A leftover from an interrupted build is removed first.
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        db::Database database;
        klav::createDatabase(database, ownerParams(partial));
        // The file is closed before gfix touches it and before the rename.
        database.detach();
    }
    disableForcedWrites(partial);
    if (!QFile::rename(partial, path)) fail(QStringLiteral("cannot rename %1").arg(partial));
    return path;
}

QString KlavFixture::demoTemplatePath(int year)
{
    // Both statics live as long as the test program. The map caches one built file per year, so a
    // second request for the same year returns at once.
    static QTemporaryDir dir;
    static std::map<int, QString> built;
    auto it = built.find(year);
    if (it != built.end()) return it->second;
    if (!dir.isValid()) fail(QStringLiteral("cannot create a temporary directory"));
    const QString path = dir.filePath(QStringLiteral("DEMO%1.FDB").arg(year));
    if (!QFile::copy(templatePath(), path)) fail(QStringLiteral("cannot copy the template database to %1").arg(path));
    // The copy is made owner-writable so it can be attached and filled, whatever permissions the
    // source file had.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        db::Database database;
        database.attach(ownerParams(path));
        klav::DemoOptions options;
        options.year = year;
        klav::fillDemoExercise(database, options);
        database.detach();
    }
    // The year is recorded only after a successful fill; a throw above leaves no cache entry.
    built[year] = path;
    return path;
}

KlavFixture::KlavFixture(Contents contents, int year) : year_(year)
{
    // dir_ is created with the object; if it could not be made, nothing else here can work.
    if (!dir_.isValid()) fail(QStringLiteral("cannot create a temporary directory"));
    const QString target = databasePath();
    // QFile::copy does not create directories, so the ARQ<year> folder is made first.
    QDir().mkpath(QFileInfo(target).path());
    // With Demo and year 2024, DEMO2024.FDB is copied to home()/ARQ2024/KLAV2024.FDB.
    const QString source = contents == Contents::Demo ? demoTemplatePath(year) : templatePath();
    if (!QFile::copy(source, target)) fail(QStringLiteral("cannot copy the template database to %1").arg(target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The body runs before the members are destroyed, so the attachment is closed before dir_ removes
// the file.
KlavFixture::~KlavFixture() { detach(); }

QString KlavFixture::home() const { return dir_.path() + u'/'; }

QString KlavFixture::databasePath() const
{
    // Both %1 markers take the year: 2024 gives "ARQ2024/KLAV2024.FDB".
    return home() + QStringLiteral("ARQ%1/KLAV%1.FDB").arg(year_);
}

db::ConnectionParams KlavFixture::params() const { return ownerParams(databasePath()); }

db::Database& KlavFixture::database()
{
    // The attachment is created lazily and reattached after detach(), so tests can hand the file
    // to another process and then keep using the fixture.
    if (!database_) database_ = std::make_unique<db::Database>();
    if (!database_->isAttached()) database_->attach(params());
    return *database_;
}

void KlavFixture::detach()
{
    if (database_ && database_->isAttached()) database_->detach();
}

void KlavFixture::execute(const QString& sql, const std::vector<db::Value>& params)
{
    db::Transaction tr(database());
    tr.execute(sql, params);
    tr.commit();
}

void KlavFixture::insert(const QString& table, const QString& columns, const QStringList& values)
{
    db::Transaction tr(database());
    for (const QString& v : values)
        tr.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, v));
    tr.commit();
}

QStringList KlavFixture::rows(const QString& sql, const std::vector<db::Value>& params)
{
    QStringList out;
    db::Transaction tr(database());
    {
        // The statement sits in its own block so it is destroyed before the transaction commits.
        db::Statement st(tr, sql);
        if (!params.empty()) st.bindAll(params);
        st.execute();
        const std::vector<db::Column>& columns = st.columns();
        while (st.next()) {
            QStringList cells;
            // The column's scale is negated to get its decimal count: a NUMERIC column with scale
            // -2 prints 150 as "150.00".
            for (int i = 0; i < int(columns.size()); ++i) cells << cellText(st.value(i), -columns[size_t(i)].scale);
            out << cells.join(QStringLiteral(" | "));
        }
    }
    tr.commit();
    return out;
}

void KlavFixture::writeHome()
{
    klav::prepareDemoHome(home(), year_);
}

klav::DemoSummary KlavFixture::fillDemo(klav::DemoOptions options)
{
    // Any year set in the caller's options is overwritten, so the exercise always matches this
    // fixture's database path.
    options.year = year_;
    return klav::fillDemoExercise(database(), options);
}

}  // namespace velmar::test
