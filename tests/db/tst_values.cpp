// Values through a real database: what is bound comes back exactly, in both directions.
#include <QTest>

#include "TestDatabase.h"

using namespace velmar;
using namespace velmar::db;
using velmar::db::test::TestDatabase;

// Lets Value be a QTest data column.
Q_DECLARE_METATYPE(velmar::db::Value)

class TstValues : public QObject {
    Q_OBJECT

    // One database for all cases (WIN1252, as the accounting database); each case makes its
    // own table.
    std::unique_ptr<TestDatabase> t_;
    // Counts the tables made so far, so each new one gets a distinct name.
    int tables_ = 0;
    // Makes a table named T1, T2 and so on with the given column list, so cases that share one
    // database never see each other's rows. The third call, for example, runs CREATE TABLE T3
    // (...).
    QString newTable(const QString& columns)
    {
        const QString name = QStringLiteral("T%1").arg(++tables_);
        t_->run(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns));
        return name;
    }

private slots:
    // One WIN1252 database serves the whole class and is created before the first case.
    void initTestCase() { t_ = std::make_unique<TestDatabase>(QStringLiteral("WIN1252")); }
    // Drops the database object after the last case.
    void cleanupTestCase() { t_.reset(); }
    void money_data();
    void money();
    void moneyParameterFollowsLayoutChanges();
    void accentedText();
    void textLongerThanColumn();
    void blobs();
    void nulls();
    void dates_data();
    void dates();
    void typeMapping_data();
    void typeMapping();
    void describe_data();
    void describe();
};

void TstValues::money_data()
{
    QTest::addColumn<QString>("columnType");
    QTest::addColumn<Value>("bound");
    QTest::addColumn<Currency>("expected");
    QTest::addColumn<QString>("stored");   // as Firebird itself writes the stored value

    // A raw Currency counts ten-thousandths: raw 12345678900 is 1234567.89 and raw -100 is -0.01.
    auto money = [](std::int64_t raw) { return Currency::fromRaw(raw); };
    const QString n152 = QStringLiteral("NUMERIC(15,2)");
    QTest::newRow("15,2 1234567.89") << n152 << Value(money(12345678900)) << money(12345678900) << "1234567.89";
    QTest::newRow("15,2 -0.01") << n152 << Value(money(-100)) << money(-100) << "-0.01";
    // The largest NUMERIC(15,2) value, all 15 digits, comes back unchanged.
    QTest::newRow("15,2 largest") << n152 << Value(money(99999999999999900)) << money(99999999999999900)
                                  << "9999999999999.99";
    QTest::newRow("15,2 zero") << n152 << Value(Currency()) << Currency() << "0.00";
    // Raw 23450 is 2.345. Rounded to two decimals, half up, it becomes 2.35, which reads back as
    // raw 23500.
    QTest::newRow("15,2 half up") << n152 << Value(money(23450)) << money(23500) << "2.35";
    // Raw -50 is -0.005. The half rounds away from zero to -0.01, not up to 0.00.
    QTest::newRow("15,2 half away from zero") << n152 << Value(money(-50)) << money(-100) << "-0.01";
    // 1.2349 lies below the half between 1.23 and 1.24, so it is stored as 1.23.
    QTest::newRow("15,2 below half") << n152 << Value(money(12349)) << money(12300) << "1.23";
    // Text bound to a NUMERIC column is read as the exact decimal it spells.
    QTest::newRow("15,2 text") << n152 << Value(QStringLiteral("1234567.89")) << money(12345678900) << "1234567.89";
    QTest::newRow("15,2 text largest") << n152 << Value(QStringLiteral("9999999999999.99"))
                                       << money(99999999999999900) << "9999999999999.99";
    // The whole number -42 is stored as -42.00, which is raw -420000.
    QTest::newRow("15,2 integer") << n152 << Value(std::int64_t(-42)) << money(-420000) << "-42.00";
    const QString n184 = QStringLiteral("NUMERIC(18,4)");
    // NUMERIC(18,4) keeps all four decimals of Currency, so 18 digits fit and the smallest step,
    // -0.0001, survives.
    QTest::newRow("18,4 four decimals") << n184 << Value(money(123456789012345678)) << money(123456789012345678)
                                        << "12345678901234.5678";
    QTest::newRow("18,4 -0.0001") << n184 << Value(money(-1)) << money(-1) << "-0.0001";
    const QString dbl = QStringLiteral("DOUBLE PRECISION");
    // DOUBLE PRECISION returns these money values as they were bound, even though the server's own
    // text for them shows more digits.
    QTest::newRow("double 1234567.89") << dbl << Value(money(12345678900)) << money(12345678900) << "1234567.890000000";
    QTest::newRow("double -0.01") << dbl << Value(money(-100)) << money(-100) << "-0.01000000000000000";
}

void TstValues::money()
{
    QFETCH(QString, columnType);
    QFETCH(Value, bound);
    QFETCH(Currency, expected);
    QFETCH(QString, stored);

    // Each data row gets a fresh table with one column of the tested type.
    const QString m = newTable(QStringLiteral("V %1").arg(columnType));
    t_->run(QStringLiteral("INSERT INTO %1 (V) VALUES (?)").arg(m), {bound});

    Transaction tr(t_->db);
    // The cast makes the server produce the text, so STORED shows what was really stored rather
    // than what the client reads back.
    Statement st(tr, QStringLiteral("SELECT V, CAST(V AS VARCHAR(40)) AS STORED FROM %1").arg(m));
    st.execute();
    QVERIFY(st.next());
    QCOMPARE(st.currency(QStringLiteral("V")), expected);
    // Only NUMERIC columns must come back as Currency; for DOUBLE it is enough that currency()
    // yields the value.
    if (columnType.startsWith(QLatin1String("NUMERIC")))
        QVERIFY(std::holds_alternative<Currency>(st.value(0)));
    QCOMPARE(st.text(QStringLiteral("STORED")), stored);
    QVERIFY(!st.next());

    // The same value as a parameter of a query finds the row.
    Statement find(tr, QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE V = ?").arg(m));
    // Binding the expected money as a WHERE parameter and finding exactly one row checks the
    // parameter path as well as the read path.
    find.bind(0, expected);
    find.execute();
    QVERIFY(find.next());
    QCOMPARE(find.integer(QStringLiteral("N")), 1);
}

void TstValues::moneyParameterFollowsLayoutChanges()
{
    // One prepared INSERT receives the parameter as money, text, null, whole number and
    // double in turn; each row keeps its exact value.
    const QString m = newTable(QStringLiteral("ID INTEGER, V NUMERIC(15,2)"));
    // Six values of five kinds go to the same parameter in turn, so one prepared statement must
    // accept money, text, null, whole number and double.
    const std::vector<Value> values = {Value(Currency::fromRaw(12345678900)), Value(QStringLiteral("-0.01")),
                                       Value(), Value(std::int64_t(7)), Value(2.5),
                                       Value(Currency::fromRaw(99999999999999900))};
    Transaction tr(t_->db);
    Statement insert(tr, QStringLiteral("INSERT INTO %1 (ID, V) VALUES (?, ?)").arg(m));
    for (int i = 0; i < int(values.size()); ++i) {
        // ID i keeps the rows in binding order for the read below.
        insert.bind(0, i);
        insert.bind(1, values[i]);
        insert.execute();
    }
    Statement st(tr, QStringLiteral("SELECT V FROM %1 ORDER BY ID").arg(m));
    st.execute();
    QStringList got;
    while (st.next())
        got << db::describe(st.value(0));
    // describe() prints money with two decimals, so 7 reads 7.00 and 2.5 reads 2.50, and the null
    // row prints NULL.
    QCOMPARE(got, QStringList({"1234567.89", "-0.01", "NULL", "7.00", "2.50", "9999999999999.99"}));
}

void TstValues::accentedText()
{
    // A WIN1252 database read and written through the UTF8 connection.
    const QString t = newTable(QStringLiteral("ID INTEGER, V VARCHAR(20), C CHAR(10), B BLOB SUB_TYPE TEXT"));
    const QStringList texts = {QStringLiteral("Março"), QStringLiteral("São João"), QStringLiteral("ÇÃO")};
    {
        Transaction tr(t_->db);
        Statement insert(tr, QStringLiteral("INSERT INTO %1 (ID, V, C, B) VALUES (?, ?, ?, ?)").arg(t));
        for (int i = 0; i < texts.size(); ++i) {
            // bindAll binds by position: the ID, then the same text to the VARCHAR, the CHAR and
            // the text blob.
            insert.bindAll({std::int64_t(i), texts[i], texts[i], texts[i]});
            insert.execute();
        }
        // Committed so that the new transaction below reads the rows.
        tr.commit();
    }
    Transaction tr(t_->db);
    // OCTET_LENGTH: stored one byte per letter, i.e. really as WIN1252 and not as UTF-8 bytes.
    Statement st(tr, QStringLiteral("SELECT V, c, B, OCTET_LENGTH(V) AS BYTES, OCTET_LENGTH(B) AS BLOB_BYTES "
                                    "FROM %1 ORDER BY ID").arg(t));
    st.execute();
    for (const QString& text : texts) {
        QVERIFY(st.next());
        QCOMPARE(st.text(QStringLiteral("V")), text);
        // CHAR(10) pads on the right with blanks, so Março comes back followed by five blanks.
        QCOMPARE(st.text(QStringLiteral("C")), text.leftJustified(10));   // CHAR keeps its blanks
        QCOMPARE(st.text(QStringLiteral("B")), text);
        // One byte per character: São João has 8 characters and takes 8 bytes.
        QCOMPARE(st.integer(QStringLiteral("BYTES")), text.size());
        QCOMPARE(st.integer(QStringLiteral("BLOB_BYTES")), text.size());
    }
    QVERIFY(!st.next());

    // Accented text as a parameter of a query.
    Statement find(tr, QStringLiteral("SELECT ID FROM %1 WHERE V = ? AND C = ?").arg(t));
    // The same accented text is bound to the VARCHAR and to the CHAR column; the CHAR comparison
    // matches even though the parameter is not padded to 10.
    find.bindAll({QStringLiteral("São João"), QStringLiteral("São João")});
    find.execute();
    QVERIFY(find.next());
    // São João is the second row, ID 1.
    QCOMPARE(find.integer(QStringLiteral("ID")), 1);
}

void TstValues::textLongerThanColumn()
{
    const QString t = newTable(QStringLiteral("V VARCHAR(5), W VARCHAR(2000)"));
    Transaction tr(t_->db);
    Statement insert(tr, QStringLiteral("INSERT INTO %1 (V, W) VALUES (?, ?)").arg(t));
    // A short text first, then one that needs a larger message: the statement grows it.
    const QString longText = QString(1500, QChar(u'ã'));
    insert.bindAll({QStringLiteral("ab"), QStringLiteral("x")});
    insert.execute();
    insert.bindAll({QStringLiteral("cd"), longText});
    insert.execute();
    // abcdef has six characters, one more than VARCHAR(5) holds.
    insert.bindAll({QStringLiteral("abcdef"), QStringLiteral("y")});
    try {
        insert.execute();
        QFAIL("a text longer than VARCHAR(5) was accepted");
    } catch (const DbError& e) {
        // The first code is the general one; hasCode checks that the specific truncation code is
        // also present.
        QCOMPARE(e.gdsCode(), 335544321L);   // arithmetic exception ... string truncation
        QVERIFY(e.hasCode(335544914L));       // string right truncation
    }
    // The failed row is absent: ordering by V gives only ab and cd.
    Statement st(tr, QStringLiteral("SELECT V, W FROM %1 ORDER BY V").arg(t));
    st.execute();
    QVERIFY(st.next());
    QCOMPARE(st.text(QStringLiteral("W")), QStringLiteral("x"));
    QVERIFY(st.next());
    QCOMPARE(st.text(QStringLiteral("W")), longText);
    QVERIFY(!st.next());
}

void TstValues::blobs()
{
    const QString b = newTable(QStringLiteral("ID INTEGER, T BLOB SUB_TYPE TEXT, R BLOB"));
    // Larger than one blob segment, with accents across segment boundaries.
    QString text;
    // Lines are added until the text has at least 100000 characters, and every line carries
    // accents and an em dash.
    for (int i = 0; text.size() < 100000; ++i)
        text += QStringLiteral("Linha %1: exercício de março, São João — ação\n").arg(i);
    QByteArray bytes;
    // 70000 bytes cycle through every value from 0 to 255, zero bytes included.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i % 256));

    Transaction tr(t_->db);
    const QString insert = QStringLiteral("INSERT INTO %1 (ID, T, R) VALUES (?, ?, ?)").arg(b);
    tr.execute(insert, {std::int64_t(1), text, bytes});
    // An empty string and an empty byte array are bound here, as opposed to the nulls of row 3.
    tr.execute(insert, {std::int64_t(2), QString(""), QByteArray()});
    tr.execute(insert, {std::int64_t(3), Value(), Value()});
    Statement st(tr, QStringLiteral("SELECT T, R FROM %1 ORDER BY ID").arg(b));
    st.execute();
    QVERIFY(st.next());
    QCOMPARE(st.text(QStringLiteral("T")), text);
    QCOMPARE(st.bytes(QStringLiteral("R")), bytes);
    // A plain BLOB reads back as bytes, not as text.
    QVERIFY(std::holds_alternative<QByteArray>(st.value(QStringLiteral("R"))));
    QVERIFY(st.next());
    // The empty text stays empty and is not turned into NULL.
    QVERIFY(!st.isNull(QStringLiteral("T")));
    QCOMPARE(st.text(QStringLiteral("T")), QString());
    QVERIFY(st.next());
    QVERIFY(st.isNull(QStringLiteral("T")));
    QVERIFY(st.isNull(QStringLiteral("R")));
}

void TstValues::nulls()
{
    const QString n = newTable(QStringLiteral("S VARCHAR(10), I INTEGER, M NUMERIC(15,2), D DATE, TS TIMESTAMP, "
                                              "F DOUBLE PRECISION, B BLOB SUB_TYPE TEXT"));
    t_->run(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?)").arg(n),
            {Value(), Value(), Value(), QDate(), QDateTime(), Value(), Value()});
    Transaction tr(t_->db);
    // ALL_NULL counts, on the server, the rows whose seven columns are all NULL, so the nulls are
    // checked there as well as through isNull.
    Statement st(tr, QStringLiteral("SELECT N.*, (SELECT COUNT(*) FROM %1 WHERE S IS NULL AND I IS NULL AND "
                                    "M IS NULL AND D IS NULL AND TS IS NULL AND F IS NULL AND B IS NULL) AS ALL_NULL "
                                    "FROM %1 N").arg(n));
    st.execute();
    QVERIFY(st.next());
    QCOMPARE(st.integer(QStringLiteral("ALL_NULL")), 1);
    for (const char* name : {"S", "I", "M", "D", "TS", "F", "B"})
        QVERIFY2(st.isNull(QString::fromLatin1(name)), name);
    // On NULL the typed getters return empty or zero defaults: empty text, 0, zero money, invalid
    // dates and 0.0.
    QCOMPARE(st.text(QStringLiteral("S")), QString());
    QCOMPARE(st.integer(QStringLiteral("I")), 0);
    QCOMPARE(st.currency(QStringLiteral("M")), Currency());
    QVERIFY(!st.date(QStringLiteral("D")).isValid());
    QVERIFY(!st.timestamp(QStringLiteral("TS")).isValid());
    QCOMPARE(st.number(QStringLiteral("F")), 0.0);
}

void TstValues::dates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    // The 999 milliseconds must survive the round trip through TIMESTAMP.
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QTime(23, 59, 59, 999);
    QTest::newRow("Firebird day zero") << QDate(1858, 11, 17) << QTime(0, 0);
    QTest::newRow("1900") << QDate(1900, 1, 1) << QTime(12, 0, 0, 1);
    QTest::newRow("far future") << QDate(2099, 12, 31) << QTime(8, 30);
}

void TstValues::dates()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    const QString d = newTable(QStringLiteral("D DATE, TS TIMESTAMP, DT TIMESTAMP"));
    // A QDate bound to the TIMESTAMP column DT stores midnight of that day.
    t_->run(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(d), {date, QDateTime(date, time), date});
    Transaction tr(t_->db);
    // The server computes YMD, so a day shifted by the conversion fails even if reading it back
    // would shift it home again. For example, 2024-02-29 gives 20240229.
    Statement st(tr, QStringLiteral("SELECT D, TS, DT, EXTRACT(YEAR FROM D) * 10000 + EXTRACT(MONTH FROM D) * 100 "
                                    "+ EXTRACT(DAY FROM D) AS YMD FROM %1 WHERE D = ?").arg(d));
    // The same date used as a WHERE parameter must also match the stored row.
    st.bind(0, date);
    st.execute();
    QVERIFY(st.next());
    QCOMPARE(st.date(QStringLiteral("D")), date);
    QCOMPARE(st.integer(QStringLiteral("YMD")), date.year() * 10000 + date.month() * 100 + date.day());
    QCOMPARE(st.timestamp(QStringLiteral("TS")), QDateTime(date, time));
    QCOMPARE(st.timestamp(QStringLiteral("DT")), QDateTime(date, QTime(0, 0)));
    // date() on a TIMESTAMP column returns its day.
    QCOMPARE(st.date(QStringLiteral("TS")), date);
}

void TstValues::typeMapping_data()
{
    // What each column type gives back, and how a value of another kind is converted on the way in.
    QTest::addColumn<QString>("columnType");
    QTest::addColumn<Value>("bound");
    QTest::addColumn<Value>("expected");
    auto money = [](std::int64_t raw) { return Value(Currency::fromRaw(raw)); };
    QTest::newRow("smallint") << "SMALLINT" << Value(std::int64_t(-5)) << Value(std::int64_t(-5));
    QTest::newRow("bigint largest") << "BIGINT" << Value(std::int64_t(9223372036854775807LL))
                                    << Value(std::int64_t(9223372036854775807LL));
    QTest::newRow("integer from text") << "INTEGER" << Value(QStringLiteral("42")) << Value(std::int64_t(42));
    // Raw 123500 is 12.35; rounded to one decimal it becomes 12.4, which is raw 124000.
    QTest::newRow("numeric in smallint") << "NUMERIC(4,1)" << money(123500) << money(124000);
    // Raw 12345 is 1.2345; rounded to three decimals it becomes 1.235, which is raw 12350.
    QTest::newRow("numeric in integer") << "NUMERIC(9,3)" << money(12345) << money(12350);
    QTest::newRow("decimal from text") << "DECIMAL(18,2)" << Value(QStringLiteral("-0.01")) << money(-100);
    // NUMERIC(18,6) has more decimals than Currency, yet the 0.0001 step still comes back as raw
    // -1.
    QTest::newRow("numeric(18,6) keeps four decimals") << "NUMERIC(18,6)" << money(-1) << money(-1);
    QTest::newRow("float") << "FLOAT" << Value(0.5) << Value(0.5);
    QTest::newRow("double from integer") << "DOUBLE PRECISION" << Value(std::int64_t(3)) << Value(3.0);
    // A BOOLEAN bound as 1 reads back as the whole number 1.
    QTest::newRow("boolean") << "BOOLEAN" << Value(std::int64_t(1)) << Value(std::int64_t(1));
    // TIME is not mapped to a time kind: text goes in and text comes back.
    QTest::newRow("time") << "TIME" << Value(QStringLiteral("14:05:09")) << Value(QStringLiteral("14:05:09"));
    QTest::newRow("date from text") << "DATE" << Value(QStringLiteral("2024-03-31")) << Value(QDate(2024, 3, 31));
    // A QDate in a TIMESTAMP column reads back as that day at midnight.
    QTest::newRow("timestamp from date") << "TIMESTAMP" << Value(QDate(2024, 3, 31))
                                         << Value(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    // Raw 12345000 is 1234.5, written into the text column with two decimals.
    QTest::newRow("varchar from money") << "VARCHAR(12)" << money(12345000) << Value(QStringLiteral("1234.50"));
    QTest::newRow("varchar from integer") << "VARCHAR(12)" << Value(std::int64_t(7)) << Value(QStringLiteral("7"));
    // Byte values 0, 1 and 255 pass through an OCTETS column unchanged, zero byte included.
    QTest::newRow("octets") << "CHAR(3) CHARACTER SET OCTETS" << Value(QByteArray("\0\1\xff", 3))
                            << Value(QByteArray("\0\1\xff", 3));
}

void TstValues::typeMapping()
{
    QFETCH(QString, columnType);
    QFETCH(Value, bound);
    QFETCH(Value, expected);
    const QString t = newTable(QStringLiteral("V %1").arg(columnType));
    t_->run(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(t), {bound});
    Transaction tr(t_->db);
    Statement st(tr, QStringLiteral("SELECT V FROM %1").arg(t));
    st.execute();
    QVERIFY(st.next());
    const Value got = st.value(0);
    // The variant's alternative is compared first, so 7 as text and 7 as a number are never taken
    // as equal.
    QCOMPARE(got.index(), expected.index());
    // describe() gives a readable failure message before the strict equality check that follows.
    QCOMPARE(db::describe(got), db::describe(expected));
    QVERIFY(got == expected);
}

void TstValues::describe_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << Value() << "NULL";
    // Text is quoted, with the inner quote doubled as in SQL.
    QTest::newRow("text with quote") << Value(QStringLiteral("D'Ávila")) << "'D''Ávila'";
    QTest::newRow("integer") << Value(std::int64_t(-12)) << "-12";
    QTest::newRow("money") << Value(Currency::fromRaw(12345678900)) << "1234567.89";
    // Money shows at least two decimals: -3 becomes -3.00, while 1234567.89 stays 1234567.89.
    QTest::newRow("money whole") << Value(Currency::fromUnits(-3)) << "-3.00";
    // Up to four decimals appear when the value needs them: raw 1234 is 0.1234.
    QTest::newRow("money four decimals") << Value(Currency::fromRaw(1234)) << "0.1234";
    // Dates are quoted as day.month.year.
    QTest::newRow("date") << Value(QDate(2024, 3, 1)) << "'01.03.2024'";
    // An invalid date is described as NULL, matching how it is bound.
    QTest::newRow("invalid date") << Value(QDate()) << "NULL";
    QTest::newRow("timestamp") << Value(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9))) << "'01.03.2024 14:05:09'";
    QTest::newRow("double") << Value(0.1) << "0.1";
    // Bytes are shown only as their count.
    QTest::newRow("bytes") << Value(QByteArray(3, 'x')) << "<3 bytes>";
}

void TstValues::describe()
{
    QFETCH(Value, value);
    QFETCH(QString, text);
    QCOMPARE(db::describe(value), text);
}

QTEST_GUILESS_MAIN(TstValues)
#include "tst_values.moc"
