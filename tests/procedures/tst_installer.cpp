// The procedure installer on real stand-in databases: fresh, already refreshed by this
// release, refreshed by an older one, incomplete, and with an accounting procedure missing.

#include <QtTest>

#include "ProcedureTestSupport.h"
#include "errors/ErrorHandler.h"
#include "common/ScriptedMessages.h"
#include "procedures/ProcedureInstaller.h"
#include "procedures/ScriptConnectionError.h"

using namespace velmar;
using procedures::ProcedureInstaller;

namespace {

// The shared connection of the data module, counting how often the installer closes and
// opens it.
class CountingConnection : public procedures::SharedConnection {
public:
    db::Database& database() override { return database_; }
    void disconnect() override
    {
        ++disconnects;
        database_.detach();
    }
    void connect() override
    {
        ++connects;
        database_.attach(params);
    }

    db::ConnectionParams params;
    db::Database database_;
    int disconnects = 0;
    int connects = 0;
};

// The SPX_RO_IN13 procedures of an earlier build, which lacked the later annexes.
const QStringList kEarlier{"SPX_RO_IN13_TC08", "SPX_RO_IN13_TC08_ENT", "SPX_RO_IN13_TC10",
                           "SPX_RO_IN13_TC10_ENT", "SPX_RO_IN13_TC13", "SPX_RO_IN13_TC13_ENT"};
// The last procedure of the complete set.
const QString kLast = "SPX_RO_IN13_TC38_ENT";

// The SPX_RO_IN13 procedures of the script this build carries.
QStringList scriptProcedures()
{
    static const QRegularExpression create("^CREATE OR ALTER PROCEDURE (SPX_RO_IN13\\w*)",
                                           QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = create.globalMatch(procedures::procedureScript()); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

QString oldMarker() { return QStringLiteral("Última Atualização: 10.05.2015"); }

// A stand-in of an earlier definition: the script must replace it.
QString placeholder(const QString& name)
{
    return QStringLiteral("SET TERM ^ ;\nCREATE OR ALTER PROCEDURE %1 RETURNS (X INTEGER) AS BEGIN X = 1; SUSPEND; END ^\nSET TERM ; ^\n")
        .arg(name);
}

QString markScript(const QStringList& names, const QString& marker)
{
    QString script;
    for (const QString& name : names)
        script += QStringLiteral("COMMENT ON PROCEDURE %1 IS '%2';\n").arg(name, marker);
    return script;
}

}  // namespace

class TestInstaller : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        klav_ = std::make_unique<test::KlavFixture>();
        shared_ = std::make_unique<CountingConnection>();
        shared_->params = klav_->params();
        shared_->database_.attach(shared_->params);
    }

    void cleanup()
    {
        shared_.reset();
        klav_.reset();
    }

    void installs_data()
    {
        QTest::addColumn<QString>("setup");

        const QStringList all = scriptProcedures();
        QVERIFY(all.contains(kLast));
        QStringList others = all;
        others.removeAll(kLast);
        QString placeholders, earlierPlaceholders;
        for (const QString& name : all)
            placeholders += placeholder(name);
        for (const QString& name : kEarlier)
            earlierPlaceholders += placeholder(name);

        QTest::newRow("fresh database") << QString();
        QTest::newRow("older release") << "CREATE EXCEPTION ERRO '';\n" + placeholders + markScript(all, oldMarker());
        QTest::newRow("marked by a build without the later annexes")
            << "CREATE EXCEPTION ERRO '';\n" + earlierPlaceholders + markScript(kEarlier, ProcedureInstaller::marker());
        QString withoutLast;
        for (const QString& name : others)
            withoutLast += placeholder(name);
        QTest::newRow("marked, but the last procedure missing")
            << "CREATE EXCEPTION ERRO '';\n" + withoutLast + markScript(others, ProcedureInstaller::marker());
        QTest::newRow("marked, but not the last procedure")
            << "CREATE EXCEPTION ERRO '';\n" + placeholders + markScript(others, ProcedureInstaller::marker());
    }

    void installs()
    {
        QFETCH(QString, setup);
        if (!setup.isEmpty())
            test::runScript(shared_->database_, setup);

        ScriptedMessages messages;
        QCOMPARE(ProcedureInstaller(*shared_, messages).run(), ProcedureInstaller::Outcome::Installed);

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().title, QString("VELMAR"));
        QCOMPARE(messages.last().text, QString("Atualização das Procedures Realizada com Sucesso!\rData das Procedures: 23.11.2016"));
        QCOMPARE(messages.last().icon, MessageIcon::Information);
        QCOMPARE(messages.last().buttons, QStringList{"OK"});

        QCOMPARE(shared_->disconnects, 1);
        QCOMPARE(shared_->connects, 1);
        QVERIFY(shared_->database_.isAttached());

        QCOMPARE(test::rows(shared_->database_, "SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO'",
                            {"RDB$EXCEPTION_NAME"}).size(), 1);
        // Every procedure of the script is there in its real form, and every SPX_RO_IN13 one
        // carries the marker of this release.
        QStringList expected;
        for (const QString& name : scriptProcedures())
            expected << name + "|" + ProcedureInstaller::marker();
        expected.sort();
        QCOMPARE(markers(), expected);
        QCOMPARE(outputCount("SPX_RO_IN13_TC08"), 9);
        QCOMPARE(outputCount("SPX_RO_IN13_TC10_ENT"), 10);
    }

    void upToDate_data()
    {
        QTest::addColumn<bool>("erroMissing");
        QTest::newRow("refreshed by this release") << false;
        QTest::newRow("refreshed, exception dropped since") << true;
    }

    // Nothing but the checks: the shared connection stays open, no message, the definitions
    // in the database stay as they are; only a missing ERRO is created.
    void upToDate()
    {
        QFETCH(bool, erroMissing);
        const QStringList all = scriptProcedures();
        QString setup = erroMissing ? QString() : QStringLiteral("CREATE EXCEPTION ERRO '';\n");
        for (const QString& name : all)
            setup += placeholder(name);
        test::runScript(shared_->database_, setup + markScript(all, ProcedureInstaller::marker()));

        ScriptedMessages messages;
        QCOMPARE(ProcedureInstaller(*shared_, messages).run(), ProcedureInstaller::Outcome::UpToDate);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(shared_->disconnects, 0);
        QCOMPARE(shared_->connects, 0);
        QCOMPARE(outputCount("SPX_RO_IN13_TC08"), 1);   // still the earlier definition
        QCOMPARE(test::rows(shared_->database_, "SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO'",
                            {"RDB$EXCEPTION_NAME"}).size(), 1);
    }

    // The script stops at the procedure that needs the missing one: the error is shown, the
    // procedures created before it stay, none carries the marker, the shared connection is
    // open again; the next start tries again.
    void accountingProcedureMissing()
    {
        test::runScript(shared_->database_, "DROP PROCEDURE CALCULA_SITUACAO_COM_ANULACAO;");

        for (int start = 1; start <= 2; ++start) {
            ScriptedMessages messages;
            QCOMPARE(ProcedureInstaller(*shared_, messages).run(), ProcedureInstaller::Outcome::Failed);
            QCOMPARE(messages.shown().size(), 1);
            const QString text = messages.last().text;
            QVERIFY2(text.startsWith("O seguinte erro ocorreu:unsuccessful metadata update"), qPrintable(text));
            QVERIFY2(text.contains("SPX_RO_IN13_TC10") && text.contains("CALCULA_SITUACAO_COM_ANULACAO"), qPrintable(text));
            QCOMPARE(shared_->disconnects, start);
            QCOMPARE(shared_->connects, start);
            QVERIFY(shared_->database_.isAttached());

            QCOMPARE(markers(), QStringList{"SPX_RO_IN13_TC08|"});   // before it in the order: kept
            QCOMPARE(outputCount("SPX_RO_IN13_TC08"), 9);
        }
    }

    // An error of the installer's own connection reaches the caller as such, before anything
    // is checked or closed.
    void scriptConnectionFails()
    {
        shared_ = std::make_unique<CountingConnection>();   // never opened: no database to name
        ScriptedMessages messages;
        QVERIFY_THROWS_EXCEPTION(ScriptConnectionError, ProcedureInstaller(*shared_, messages).run());
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(shared_->disconnects, 0);
    }

private:
    // "NAME|description" of every SPX_RO_IN13 procedure, sorted.
    QStringList markers()
    {
        QStringList list = test::rows(shared_->database_,
                          "SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME, RDB$DESCRIPTION AS DESCRIPTION FROM RDB$PROCEDURES "
                          "WHERE RDB$PROCEDURE_NAME STARTING WITH 'SPX_RO_IN13'",
                          {"NAME", "DESCRIPTION"});
        list.sort();
        return list;
    }

    int outputCount(const QString& procedure)
    {
        return int(test::rows(shared_->database_,
                              "SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS "
                              "WHERE RDB$PROCEDURE_NAME = ? AND RDB$PARAMETER_TYPE = 1",
                              {"RDB$PARAMETER_NAME"}, {procedure})
                       .size());
    }

    std::unique_ptr<test::KlavFixture> klav_;
    std::unique_ptr<CountingConnection> shared_;
};

QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"
