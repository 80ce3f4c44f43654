#pragma once
// A stand-in accounting database for one test.
//
// The schema of klav/ is loaded once into a template database, kept in the build directory
// under a name that changes with the schema (several test processes may ask for it at the
// same time: the first builds it under a lock, the others wait and reuse it). Every fixture
// copies the template into a temporary directory laid out as an installation:
//
//   home()/ARQ<year>/KLAV<year>.FDB
//
// so that writeHome() is all a test needs to point the program (VELMAR_HOME=home()) at it.
// The directory is removed when the fixture goes.
//
//   #include "common/KlavFixture.h"
//   KlavFixture db;
//   db.insert("DESDIS", "FICHA, EXTRA, TIPO", {"1, 'N', 'EF'", "2, 'S', NULL"});
//   db.insert("DESPES", "PKEMP, FICHA, DATAE, TPEM, VADEM", {"10, 1, '2024-03-05', 'OR', 150.00"});
//   QCOMPARE(db.rows("SELECT FICHA, SUM(VADEM) FROM DESPES GROUP BY 1"), QStringList{"1 | 150.00"});
//
// Rows are written with literal SQL (test data only, never user input). Every call commits.
// Constructors and methods throw std::exception on failure; wrap them in QVERIFY_THROWS_NO_EXCEPTION
// or let Qt Test report the exception.

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "DemoExercise.h"
#include "db/Db.h"

namespace velmar::test {

class KlavFixture {
public:
    enum class Contents {
        Schema,   // the schema and the line tables the accounting system ships, no data
        Demo,     // the demo exercise of the year with the default options (klav/README.md)
    };

    explicit KlavFixture(int year = 2024) : KlavFixture(Contents::Schema, year) {}
    // With Contents::Demo the exercise is generated once per test program and copied.
    explicit KlavFixture(Contents contents, int year = 2024);
    ~KlavFixture();
    KlavFixture(const KlavFixture&) = delete;
    KlavFixture& operator=(const KlavFixture&) = delete;

    int year() const { return year_; }
    QString home() const;           // ends with "/"
    QString databasePath() const;   // home() + "ARQ<year>/KLAV<year>.FDB"
    // Embedded connection with the program's account (the database's owner).
    db::ConnectionParams params() const;

    // The fixture's own attachment, opened on first use. Detach before another process
    // (velmar-cli) opens the file: an embedded database serves one process at a time.
    db::Database& database();
    void detach();

    // One statement in a transaction of its own, committed.
    void execute(const QString& sql, const std::vector<db::Value>& params = {});
    // INSERT INTO table (columns) VALUES (v) for each v of `values`, in one transaction.
    void insert(const QString& table, const QString& columns, const QStringList& values);
    // The rows of a query, each as the text of its columns joined by " | ": NULL, dates as
    // yyyy-mm-dd, numbers as stored (NUMERIC with its own decimals), text as is.
    QStringList rows(const QString& sql, const std::vector<db::Value>& params = {});

    // Writes KLAV.INI, CONFIG.INI and the account file of home() for this database.
    void writeHome();
    // Fills the (empty) database with the demo exercise of `options` (its year is this one's).
    klav::DemoSummary fillDemo(klav::DemoOptions options = {});

    // The template database, built when missing.
    static QString templatePath();
    // The demo exercise of `year`, generated once per test program.
    static QString demoTemplatePath(int year);

private:
    int year_;
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> database_;
};

// The text a value shows in KlavFixture::rows().
QString cellText(const db::Value& value, int scale = 2);

}  // namespace velmar::test
