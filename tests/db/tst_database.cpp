// Attachments, transactions, statements and errors against real embedded databases.
#include <QTest>

#include "TestDatabase.h"

using namespace velmar;
using namespace velmar::db;
using velmar::db::test::TestDatabase;

namespace {

// Counts in a fresh transaction of its own, so it sees only rows already committed, never the
// uncommitted changes of another open transaction. The transaction is never committed; its
// destructor rolls it back on return.
std::int64_t count(Database& db, const QString& table)
{
    Transaction tr(db);
    Statement st(tr, QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
    st.execute();
    // COUNT(*) always yields one row; throwing keeps a missing row from reading as zero.
    if (!st.next())
        throw std::logic_error("COUNT(*) gave no row");
    return st.integer(QStringLiteral("N"));
}

}  // namespace

// Every slot builds its own TestDatabase or temporary directory, so no test sees another's tables
// or attachments.
class TstDatabase : public QObject {
    Q_OBJECT

private slots:
    void attachAndDetach();
    void missingDatabaseFile();
    void errorsCarryFirebirdCodes_data();
    void errorsCarryFirebirdCodes();
    void destructorRollsBack();
    void nowaitFailsAtOnceOnLockedRow();
    void snapshotAndReadCommitted();
    void readOnlyRefusesWrites();
    void preparedStatementReused();
    void columnsByName();
    void procedureReturningValues();
    void misuseIsReported();
    void detachWithOpenObjects();
};

void TstDatabase::attachAndDetach()
{
    TestDatabase t;
    QVERIFY(t.db.isAttached());
    // TestDatabase::run commits each statement, so the row is durable before the detach.
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    t.run(QStringLiteral("INSERT INTO T VALUES (1)"));
    t.db.detach();
    QVERIFY(!t.db.isAttached());

    // Again through attach(): dialect 3, WIN1252 by default, the connection in UTF8.
    t.db.attach(t.params());
    Transaction tr(t.db);
    // MON$DATABASE gives the dialect, RDB$DATABASE the default character set of the file, and
    // MON$ATTACHMENTS joined to RDB$CHARACTER_SETS the character set of this very connection.
    Statement st(tr, QStringLiteral("SELECT MON$SQL_DIALECT AS DIALECT, "
                                    "(SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE) AS DB_CHARSET, "
                                    "(SELECT C.RDB$CHARACTER_SET_NAME FROM MON$ATTACHMENTS A JOIN RDB$CHARACTER_SETS C "
                                    " ON C.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID "
                                    " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION) AS CONNECTION_CHARSET "
                                    "FROM MON$DATABASE"));
    st.execute();
    QVERIFY(st.next());
    QCOMPARE(st.integer(QStringLiteral("DIALECT")), 3);
    // Character set names come back as fixed-width text padded with spaces, hence trimmed().
    QCOMPARE(st.text(QStringLiteral("DB_CHARSET")).trimmed(), QStringLiteral("WIN1252"));
    QCOMPARE(st.text(QStringLiteral("CONNECTION_CHARSET")).trimmed(), QStringLiteral("UTF8"));
    st.close();
    tr.commit();
    // Counted after the reattach, the row committed before the detach is still there.
    QCOMPARE(count(t.db, QStringLiteral("T")), 1);
}

void TstDatabase::missingDatabaseFile()
{
    QTemporaryDir dir;
    Database db;
    ConnectionParams p;
    // Inside a fresh temporary directory this name cannot already exist.
    p.database = dir.filePath(QStringLiteral("nao-existe.fdb"));
    p.user = QStringLiteral("SYSDBA");
    try {
        db.attach(p);
        QFAIL("attached to a missing file");
    } catch (const DbError& e) {
        QCOMPARE(e.gdsCode(), 335544344L);   // I/O error during "open" operation
        // The error text carries the full path that was asked for.
        QVERIFY2(e.text().contains(p.database), qPrintable(e.text()));
    }
    // A failed attach leaves the Database detached, not half attached.
    QVERIFY(!db.isAttached());
}

void TstDatabase::errorsCarryFirebirdCodes_data()
{
    QTest::addColumn<QString>("sql");
    // firstCode must lead the status vector; specificCode only has to appear somewhere in it and
    // may equal the first.
    QTest::addColumn<long>("firstCode");
    QTest::addColumn<long>("specificCode");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("textPart");
    // Firebird leads with a general code and names the cause further down the status vector.
    QTest::newRow("table unknown") << "SELECT * FROM NAO_EXISTE" << 335544569L << 335544580L << "42S02"
                                   << "NAO_EXISTE";
    QTest::newRow("column unknown") << "SELECT NADA FROM T" << 335544569L << 335544578L << "42S22" << "NADA";
    // Unique and not-null violations lead with their own code, so both code columns hold the same
    // number.
    QTest::newRow("unique key") << "INSERT INTO T (ID, NOME) VALUES (1, 'outro')" << 335544665L << 335544665L
                                << "23000" << "PK_T";
    QTest::newRow("not null") << "INSERT INTO T (ID, NOME) VALUES (NULL, 'x')" << 335544347L << 335544347L
                              << "23000" << "ID";
    // A misspelled keyword also leads with the general code, and the message quotes the offending
    // token.
    QTest::newRow("syntax") << "SELEC 1 FROM T" << 335544569L << 335544634L << "42000" << "SELEC";
}

void TstDatabase::errorsCarryFirebirdCodes()
{
    QFETCH(QString, sql);
    QFETCH(long, firstCode);
    QFETCH(long, specificCode);
    QFETCH(QString, sqlState);
    QFETCH(QString, textPart);

    TestDatabase t;
    // The key constraint is named PK_T so that the unique-key row can find that name in the
    // message, and the seed row with ID 1 is what that row's insert collides with.
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL CONSTRAINT PK_T PRIMARY KEY, NOME VARCHAR(10))"));
    t.run(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'um')"));
    Transaction tr(t.db);
    try {
        tr.execute(sql);
        QFAIL("no error");
    } catch (const DbError& e) {
        QCOMPARE(e.gdsCode(), firstCode);
        // gdsCode() is the head of codes, the status vector in order.
        QCOMPARE(e.codes.front(), firstCode);
        QVERIFY(e.hasCode(specificCode));
        QCOMPARE(e.sqlState(), sqlState);
        QVERIFY2(e.text().contains(textPart), qPrintable(e.text()));
        // what() carries the same text as text().
        QCOMPARE(QString::fromStdString(e.what()), e.text());
    }
    // The transaction survives a failed statement.
    QVERIFY(tr.isActive());
    // ID 2 avoids the seeded key 1, so the count afterwards is the seed plus this row.
    tr.execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (2, 'dois')"));
    tr.commit();
    QCOMPARE(count(t.db, QStringLiteral("T")), 2);
}

void TstDatabase::destructorRollsBack()
{
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    {
        // Leaving this block without a commit undoes the insert, so count finds nothing.
        Transaction tr(t.db);
        tr.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    }
    QCOMPARE(count(t.db, QStringLiteral("T")), 0);
    {
        Transaction tr(t.db);
        tr.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
        tr.commit();
        // After a commit the object is inactive but can be started again.
        QVERIFY(!tr.isActive());
        tr.start();   // same options again
        tr.execute(QStringLiteral("INSERT INTO T VALUES (2)"));
        // Only the second insert is undone; the first was committed, so one row remains.
        tr.rollback();
    }
    QCOMPARE(count(t.db, QStringLiteral("T")), 1);
}

void TstDatabase::nowaitFailsAtOnceOnLockedRow()
{
    // Two attachments of one process to the same file, as the installer meets the program.
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER, V VARCHAR(10))"));
    t.run(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
    // A second Database on the same file stands for another program holding its own attachment.
    Database other;
    other.attach(t.params());

    Transaction holder(t.db);
    // This update locks row 1 until the holder ends.
    holder.execute(QStringLiteral("UPDATE T SET V = 'b' WHERE ID = 1"));
    // With installer() options, the conflicting update below fails at once instead of waiting.
    Transaction installer(other, TransactionOptions::installer());
    try {
        // A wait transaction would block here until the holder ends.
        installer.execute(QStringLiteral("UPDATE T SET V = 'c' WHERE ID = 1"));
        QFAIL("updated a row locked by another transaction");
    } catch (const DbError& e) {
        QCOMPARE(e.gdsCode(), 335544336L);   // deadlock
        QVERIFY(e.hasCode(335544451L));       // update conflicts with concurrent update
    }
    // After the failed update the installer transaction is still usable; once the holder rolls
    // back, the same transaction can update the row.
    holder.rollback();
    installer.execute(QStringLiteral("UPDATE T SET V = 'c' WHERE ID = 1"));
    installer.commit();
}

void TstDatabase::snapshotAndReadCommitted()
{
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    Database other;
    other.attach(t.params());

    // Snapshot fixes its view when it starts. The default options behave as read committed and see
    // commits made later by others.
    TransactionOptions snapshotOptions;
    snapshotOptions.isolation = TransactionOptions::Isolation::Snapshot;
    Transaction snapshot(t.db, snapshotOptions);
    Transaction readCommitted(t.db);
    // value(0) is read by position, and std::get throws std::bad_variant_access if the count did
    // not come back as std::int64_t.
    auto rows = [](Transaction& tr) {
        Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM T"));
        st.execute();
        st.next();
        return std::get<std::int64_t>(st.value(0));
    };
    QCOMPARE(rows(snapshot), 0);
    QCOMPARE(rows(readCommitted), 0);
    {
        // The writer uses the other attachment and commits before either reader looks again.
        Transaction writer(other);
        writer.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
        writer.commit();
    }
    // Both readers started before the insert: snapshot still counts 0, while read committed now
    // counts 1.
    QCOMPARE(rows(snapshot), 0);
    QCOMPARE(rows(readCommitted), 1);
}

void TstDatabase::readOnlyRefusesWrites()
{
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    TransactionOptions options;
    options.readOnly = true;
    Transaction tr(t.db, options);
    // count uses its own transaction, so the read-only one has done nothing yet when the insert is
    // tried.
    QCOMPARE(count(t.db, QStringLiteral("T")), 0);
    try {
        tr.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
        QFAIL("wrote in a read-only transaction");
    } catch (const DbError& e) {
        QCOMPARE(e.gdsCode(), 335544361L);   // attempted update during read-only transaction
    }
}

void TstDatabase::preparedStatementReused()
{
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(30), VALOR NUMERIC(15,2))"));
    Transaction tr(t.db);
    // The statement is prepared once and executed 2000 times with new bindings.
    Statement insert(tr, QStringLiteral("INSERT INTO T (ID, NOME, VALOR) VALUES (?, ?, ?)"));
    QCOMPARE(insert.parameterCount(), 3);
    Currency expectedSum;
    for (int i = 1; i <= 2000; ++i) {
        // fromRaw holds four decimal places, so raw 1234567 is 123.4567 and NUMERIC(15,2) stores
        // 123.46. expectedSum adds the rounded value so that it matches what SUM returns.
        const Currency value = Currency::fromRaw(std::int64_t(i) * 1234567);   // 123.4567 -> 123.46 ...
        expectedSum += value.rounded(2);
        insert.bind(0, i);
        insert.bind(1, QStringLiteral("Credor %1").arg(i));
        insert.bind(2, value);
        insert.execute();
        QCOMPARE(insert.affectedRows(), 1);
    }
    // Bindings stay readable after execute and hold the last loop's values; describe quotes the
    // string as SQL would.
    QCOMPARE(insert.boundValues().size(), std::size_t(3));
    QCOMPARE(describe(insert.boundValues()[1]), QStringLiteral("'Credor 2000'"));

    Statement update(tr, QStringLiteral("UPDATE T SET VALOR = VALOR + ? WHERE ID <= ?"));
    // bindAll fills the parameters in order. Adding 1.00 to each of IDs 1 to 10 adds 10 to the
    // expected sum.
    update.bindAll({Currency::fromUnits(1), std::int64_t(10)});
    update.execute();
    QCOMPARE(update.affectedRows(), 10);
    expectedSum += Currency::fromUnits(10);

    // A SELECT executed again with new values starts a fresh cursor.
    Statement select(tr, QStringLiteral("SELECT COUNT(*) AS N, SUM(VALOR) AS TOTAL FROM T WHERE ID <= ?"));
    // ID <= 2000 covers every row.
    select.bind(0, 2000);
    select.execute();
    QVERIFY(select.next());
    QCOMPARE(select.integer(QStringLiteral("N")), 2000);
    QCOMPARE(select.currency(QStringLiteral("TOTAL")), expectedSum);
    // Rebinding and executing again restarts the cursor. The aggregate gives one row, so a second
    // next() is false.
    select.bind(0, 5);
    select.execute();
    QVERIFY(select.next());
    QCOMPARE(select.integer(QStringLiteral("N")), 5);
    QVERIFY(!select.next());
}

void TstDatabase::columnsByName()
{
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10))"));
    t.run(QStringLiteral("INSERT INTO T VALUES (7, 'sete')"));
    Transaction tr(t.db);
    // Unquoted aliases are kept upper case and a quoted one keeps its case. NOME is both column 1,
    // aliased, and column 4, plain.
    Statement st(tr, QStringLiteral("SELECT ID, NOME AS Apelido, 'x' AS \"Citado\", ID * 2 AS id2, NOME FROM T"));
    QCOMPARE(st.columns().size(), std::size_t(5));
    QCOMPARE(st.columns()[0].name, QStringLiteral("ID"));
    // relation names the source table of a plain column.
    QCOMPARE(st.columns()[0].relation, QStringLiteral("T"));
    QCOMPARE(st.columns()[1].name, QStringLiteral("APELIDO"));
    QCOMPARE(st.columns()[2].name, QStringLiteral("Citado"));
    st.execute();
    QVERIFY(st.next());
    // Lookup by name ignores case: id, apelido and even citado find their columns.
    QCOMPARE(st.integer(QStringLiteral("id")), 7);
    QCOMPARE(st.text(QStringLiteral("apelido")), QStringLiteral("sete"));
    QCOMPARE(st.text(QStringLiteral("CITADO")), QStringLiteral("x"));
    QCOMPARE(st.text(QStringLiteral("citado")), QStringLiteral("x"));
    QCOMPARE(st.integer(QStringLiteral("Id2")), 14);
    // The plain NOME is found by its own name at index 4. An unknown name gives -1 here, while
    // reading it throws std::out_of_range.
    QCOMPARE(st.columnIndex(QStringLiteral("nome")), 4);
    QCOMPARE(st.columnIndex(QStringLiteral("falta")), -1);
    QVERIFY(!st.hasColumn(QStringLiteral("falta")));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, st.text(QStringLiteral("falta")));
    // A value that cannot become the asked type is an error, not a silent zero.
    QVERIFY_THROWS_EXCEPTION(DbError, st.date(QStringLiteral("ID")));
}

void TstDatabase::procedureReturningValues()
{
    TestDatabase t;
    Transaction tr(t.db);
    tr.execute(QStringLiteral(
        "CREATE PROCEDURE DOBRA (V NUMERIC(15,2), NOME VARCHAR(20)) RETURNS (DOBRO NUMERIC(15,2), SAUDACAO VARCHAR(40)) "
        "AS BEGIN DOBRO = V * 2; SAUDACAO = 'Olá, ' || NOME; END"));
    // The procedure is committed before the statement that calls it is prepared in the restarted
    // transaction.
    tr.commit();
    tr.start();
    Statement st(tr, QStringLiteral("EXECUTE PROCEDURE DOBRA(?, ?)"));
    st.bindAll({Currency::fromRaw(6172839450), QStringLiteral("João")});
    st.execute();
    QVERIFY(st.next());
    // 617283.9450 enters NUMERIC(15,2) as 617283.95
    QCOMPARE(st.currency(QStringLiteral("dobro")), Currency::fromRaw(12345679000));
    QCOMPARE(st.text(QStringLiteral("SAUDACAO")), QStringLiteral("Olá, João"));
    // An executable procedure gives a single row.
    QVERIFY(!st.next());

    // INSERT ... RETURNING gives its row the same way.
    tr.execute(QStringLiteral("CREATE TABLE T (ID INTEGER GENERATED BY DEFAULT AS IDENTITY, NOME VARCHAR(10))"));
    tr.commit();
    tr.start();
    Statement insert(tr, QStringLiteral("INSERT INTO T (NOME) VALUES (?) RETURNING ID"));
    // The identity column starts at 1 and counts up, so the loop expects 1 and then 2.
    for (int expected : {1, 2}) {
        insert.bind(0, "x");
        insert.execute();
        QVERIFY(insert.next());
        QCOMPARE(insert.integer(QStringLiteral("ID")), expected);
    }
}

void TstDatabase::misuseIsReported()
{
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    Transaction tr(t.db);
    Statement st(tr, QStringLiteral("INSERT INTO T VALUES (?)"));
    QVERIFY_THROWS_EXCEPTION(DbError, st.execute());              // parameter without value
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, st.bind(1, 5));   // no second parameter
    // bindAll with too few values is a DbError, unlike bind at a bad index, which throws
    // std::out_of_range.
    QVERIFY_THROWS_EXCEPTION(DbError, st.bindAll({}));
    Statement select(tr, QStringLiteral("SELECT ID FROM T"));
    QVERIFY_THROWS_EXCEPTION(DbError, select.value(0));            // no row yet
    // st stays prepared across this commit, and the next execute must refuse to run without an
    // active transaction.
    tr.commit();
    st.bind(0, 1);
    QVERIFY_THROWS_EXCEPTION(DbError, st.execute());              // transaction ended
    tr.start();
    st.execute();                                                 // and works once restarted
    // COMMIT sent as statement text is refused with a DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, Statement(tr, QStringLiteral("COMMIT")).execute());
    tr.commit();
    // One row: the first execute lacked a value and the one after the commit was refused, so only
    // the execute after the restart inserted.
    QCOMPARE(count(t.db, QStringLiteral("T")), 1);
}

void TstDatabase::detachWithOpenObjects()
{
    // Detaching rolls back what is still open; the objects left behind refuse to work
    // instead of touching a closed attachment.
    TestDatabase t;
    t.run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    // Held in unique_ptr so they can outlive the detach and be destroyed afterwards, the statement
    // before its transaction.
    auto tr = std::make_unique<Transaction>(t.db);
    auto st = std::make_unique<Statement>(*tr, QStringLiteral("SELECT ID FROM T"));
    tr->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    st->execute();
    // Detaching with both still open rolls back the insert and abandons the executed cursor.
    t.db.detach();
    QVERIFY(!tr->isActive());
    QVERIFY_THROWS_EXCEPTION(DbError, st->execute());
    QVERIFY_THROWS_EXCEPTION(DbError, tr->start());
    st.reset();
    tr.reset();
    t.db.attach(t.params());
    // After the reattach, the insert that was never committed is gone.
    QCOMPARE(count(t.db, QStringLiteral("T")), 0);
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
