// Running isql scripts against a real database.
#include <QTest>

#include "TestDatabase.h"
#include "db/ScriptRunner.h"

using namespace velmar;
using namespace velmar::db;
using velmar::db::test::TestDatabase;

namespace {

// Reads column NOME of table T in ID order through a new transaction. The tests call it after
// their own transaction has ended, so it shows only the rows that outlived that transaction.
QStringList names(Database& db)
{
    Transaction tr(db);
    Statement st(tr, QStringLiteral("SELECT NOME FROM T ORDER BY ID"));
    st.execute();
    QStringList got;
    while (st.next())
        got << st.text(QStringLiteral("NOME"));
    return got;
}

}  // namespace

class TstScriptRunner : public QObject {
    Q_OBJECT

private slots:
    void runsDdlThenUsesIt();
    void stopsAtFirstFailure();
    void commitAndRollbackStatements();
};

void TstScriptRunner::runsDdlThenUsesIt()
{
    // Each object is used by the statements right after the one creating it.
    const QString script = QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "SET NAMES UTF8;\n"
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n"
        "INSERT INTO T VALUES (1, 'Março; o mês');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE INSERE (ID INTEGER, NOME VARCHAR(20)) AS\n"
        "BEGIN\n"
        "  INSERT INTO T VALUES (:ID, :NOME); -- dentro do corpo\n"
        "END^\n"
        "SET TERM ; ^\n"
        "EXECUTE PROCEDURE INSERE(2, 'São João');\n"
        "CREATE VIEW V AS SELECT COUNT(*) AS N FROM T;\n"
        "SELECT N FROM V");
    TestDatabase t;
    Transaction tr(t.db, TransactionOptions::installer());
    ScriptRunner runner(tr);
    QStringList seen;
    // The callback gets each statement's index in the split script and the source line where that
    // statement starts.
    runner.onStatement = [&](int index, const ScriptStatement& s) { seen << QStringLiteral("%1:%2").arg(index).arg(s.line); };
    QCOMPARE(runner.run(script), 6);
    QCOMPARE(seen, QStringList({"2:3", "3:4", "4:6", "5:11", "6:12", "7:13"}));
    // run() leaves the caller's transaction active even though it commits along the way.
    QVERIFY(tr.isActive());
    tr.rollback();   // the runner committed its work already
    // The semicolon inside 'Março; o mês' did not split the INSERT.
    QCOMPARE(names(t.db), QStringList({"Março; o mês", "São João"}));
}

void TstScriptRunner::stopsAtFirstFailure()
{
    const QString script = QStringLiteral(
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n"
        "INSERT INTO T VALUES (1, 'um');\n"
        "INSERT INTO T VALUES (2, 'dois');\n"
        "\n"
        "INSERT INTO T VALUES (1, 'repetido');\n"
        "INSERT INTO T VALUES (3, 'depois da falha');\n"
        "CREATE TABLE U (ID INTEGER);\n");
    TestDatabase t;
    Transaction tr(t.db, TransactionOptions::installer());
    ScriptRunner runner(tr);
    try {
        runner.run(script);
        QFAIL("the script ran through a failing statement");
    } catch (const ScriptError& e) {
        QCOMPARE(e.index(), 3);
        QCOMPARE(e.statement().line, 5);
        QCOMPARE(e.statement().text, QStringLiteral("INSERT INTO T VALUES (1, 'repetido')"));
        QCOMPARE(e.gdsCode(), 335544665L);   // unique key violation
        QVERIFY(e.text().contains(QLatin1String("PRIMARY or UNIQUE KEY")));
        const QString message = QString::fromStdString(e.what());
        QVERIFY2(message.contains(QLatin1String("comando 4")) && message.contains(QLatin1String("linha 5"))
                     && message.contains(QLatin1String("'repetido'")),
                 qPrintable(message));
    }
    tr.rollback();
    // Before the failure: applied. From it on: not run.
    QCOMPARE(names(t.db), QStringList({"um", "dois"}));
    Transaction check(t.db);
    // Only the last statement would have created U, so its absence shows that nothing after the
    // failure ran.
    QVERIFY_THROWS_EXCEPTION(DbError, check.execute(QStringLiteral("SELECT * FROM U")));
}

void TstScriptRunner::commitAndRollbackStatements()
{
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))"));
    Transaction tr(t.db);
    ScriptRunner runner(tr);
    // COMMIT WORK keeps row 1 and ROLLBACK drops row 2; row 3 has no COMMIT after it in the
    // script.
    runner.run(QStringLiteral("INSERT INTO T VALUES (1, 'fica');\nCOMMIT WORK;\n"
                              "INSERT INTO T VALUES (2, 'desfeito');\nROLLBACK;\n"
                              "INSERT INTO T VALUES (3, 'fim')"));
    // names() runs while tr is still in scope yet sees 'fim', so run() leaves the final INSERT
    // committed.
    QCOMPARE(names(t.db), QStringList({"fica", "fim"}));
}

QTEST_GUILESS_MAIN(TstScriptRunner)
#include "tst_scriptrunner.moc"
