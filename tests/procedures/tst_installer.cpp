// The procedure installer on real stand-in databases: fresh, already refreshed by this
// release, refreshed by an older one or by an earlier build of this one, incomplete, and with
// an accounting procedure missing.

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

// The procedures the compiled script creates, in its order.
QStringList scripted() { return procedures::procedureNames(procedures::procedureScript()); }

bool carriesMarker(const QString& name)
{
    return name.startsWith("SPX_RO_IN13") || name.startsWith("SPX_RO_IN14") || name.startsWith("SPX_RO_IN22");
}

QStringList markedKinds(const QStringList& names)
{
    QStringList list;
    for (const QString& name : names)
        if (carriesMarker(name))
            list << name;
    return list;
}

// The procedures this release adds to a set that was complete without them.
const QStringList kAddedSince{"ROE", "ROS", "SPX_RO_IN14_TC06", "SPX_RO_IN14_TC11", "SPX_RO_IN14_TC16",
                              "SPX_RO_IN22_TC03", "SPX_RO_IN22_TC08A", "SPX_RO_IN22_TC09A",
                              "SPX_RO_IN22_TC11C"};
// The later annexes of the IN13 set, the last of them among them.
const QStringList kLaterAnnexes{"SPX_RO_IN13_TC18", "SPX_RO_IN13_TC18_ENT", "SPX_RO_IN13_TC22", "SPX_RO_IN13_TC23_ENT",
                                "SPX_RO_IN13_TC23", "SPX_RO_IN13_TC38_ENT", "SPX_RO_IN13_TC38"};
// The last procedure of the complete set; looked for only once the script creates it.
const QString kLast = "SPX_RO_IN13_TC38_ENT";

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

// A database on which an earlier build left `names`, its marked kinds with `marker`.
QString earlierBuild(const QStringList& names, const QString& marker)
{
    QString script = "CREATE EXCEPTION ERRO '';\n";
    for (const QString& name : names)
        script += placeholder(name);
    return script + markScript(markedKinds(names), marker);
}

QStringList without(QStringList names, const QStringList& gone)
{
    for (const QString& name : gone)
        names.removeAll(name);
    return names;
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

        const QStringList all = scripted();
        const QString marker = ProcedureInstaller::marker();
        const QString lastMarked = markedKinds(all).constLast();
        QTest::newRow("fresh database") << QString();
        QTest::newRow("older release") << earlierBuild(all, oldMarker());
        QTest::newRow("marked by a build without the procedures added since")
            << earlierBuild(without(all, kAddedSince), marker);
        QTest::newRow("marked by a build without the later annexes")
            << earlierBuild(without(all, kLaterAnnexes + kAddedSince), marker);
        QTest::newRow("marked, but an unmarked kind missing") << earlierBuild(without(all, {"ROS"}), marker);
        QTest::newRow("marked, but one procedure missing") << earlierBuild(without(all, {lastMarked}), marker);
        QTest::newRow("marked, but one procedure without the marker")
            << earlierBuild(all, marker) + "COMMENT ON PROCEDURE " + lastMarked + " IS NULL;\n";
    }

    // The script runs once; the next start finds everything in place and does nothing.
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
        // Every procedure of the script is there in its real form; the marked kinds carry the
        // marker of this release, the others none.
        QStringList expected;
        for (const QString& name : scripted())
            expected << name + "|" + (carriesMarker(name) ? ProcedureInstaller::marker() : QString());
        expected.sort();
        QCOMPARE(descriptions(scripted()), expected);
        QCOMPARE(outputCount("SPX_RO_IN13_TC08"), 9);
        QCOMPARE(outputCount("SPX_RO_IN13_TC10_ENT"), 10);
        QCOMPARE(outputCount("ROE"), 11);

        ScriptedMessages next;
        QCOMPARE(ProcedureInstaller(*shared_, next).run(), ProcedureInstaller::Outcome::UpToDate);
        QVERIFY(next.shown().isEmpty());
        QCOMPARE(shared_->disconnects, 1);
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
        QString setup = earlierBuild(scripted(), ProcedureInstaller::marker());
        if (erroMissing)
            setup.remove("CREATE EXCEPTION ERRO '';\n");
        test::runScript(shared_->database_, setup);

        ScriptedMessages messages;
        QCOMPARE(ProcedureInstaller(*shared_, messages).run(), ProcedureInstaller::Outcome::UpToDate);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(shared_->disconnects, 0);
        QCOMPARE(shared_->connects, 0);
        QCOMPARE(outputCount("SPX_RO_IN13_TC08"), 1);   // still the earlier definition
        QCOMPARE(test::rows(shared_->database_, "SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO'",
                            {"RDB$EXCEPTION_NAME"}).size(), 1);
    }

    // The last procedure of the complete set counts only once this build's script creates it:
    // before, a database without it is complete.
    void lastProcedureOnceScripted()
    {
        const QStringList all = scripted();
        test::runScript(shared_->database_, earlierBuild(without(all, {kLast}), ProcedureInstaller::marker()));
        ScriptedMessages messages;
        QCOMPARE(ProcedureInstaller(*shared_, messages).run(),
                 all.contains(kLast) ? ProcedureInstaller::Outcome::Installed : ProcedureInstaller::Outcome::UpToDate);
        QCOMPARE(messages.shown().size(), all.contains(kLast) ? 1 : 0);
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

            QCOMPARE(descriptions(markedKinds(scripted())), QStringList{"SPX_RO_IN13_TC08|"});   // before it in the order: kept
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
    // "NAME|description" of those of `names` that exist, sorted.
    QStringList descriptions(const QStringList& names)
    {
        QStringList list;
        for (const QString& row : test::rows(shared_->database_,
                 "SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME, RDB$DESCRIPTION AS DESCRIPTION FROM RDB$PROCEDURES",
                 {"NAME", "DESCRIPTION"}))
            if (names.contains(row.section('|', 0, 0)))
                list << row;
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
