/*
 * Checks that Currency holds exact decimal amounts. Values built by fromScaled, fromUnits,
 * fromDouble or parse print through toPlain with a dot and fixed places. Sums and divisions keep
 * exact digits, rounding follows the chosen rule, and parse takes Brazilian grouping while
 * rejecting English style and malformed text.
 */
#include <QtTest>

#include "core/Currency.h"

using velmar::Currency;

class TestCurrency : public QObject {
    Q_OBJECT
private slots:
    void fromScaled_data()
    {
        QTest::addColumn<qlonglong>("scaled");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("plain");
        // The scale is a power of ten: 123456789 with scale -2 is 1234567.89.
        QTest::newRow("two decimals") << 123456789LL << -2 << "1234567.89";
        QTest::newRow("minus one cent") << -1LL << -2 << "-0.01";
        QTest::newRow("largest NUMERIC(15,2)") << 999999999999999LL << -2 << "9999999999999.99";
        QTest::newRow("integer") << 42LL << 0 << "42.00";
        // 1234565 at scale -6 is 1.234565; to two places the next digit, 4, keeps it at 1.23.
        QTest::newRow("six decimals rounded") << 1234565LL << -6 << "1.23";
    }
    void fromScaled()
    {
        QFETCH(qlonglong, scaled);
        QFETCH(int, scale);
        QFETCH(QString, plain);
        QCOMPARE(Currency::fromScaled(scaled, scale).toPlain(2), plain);
    }

    void arithmetic()
    {
        // A single comma or a single dot is taken as the decimal separator, so both texts parse as
        // tenths.
        const Currency a = *Currency::parse("0,10");
        const Currency b = *Currency::parse("0.20");
        QCOMPARE((a + b).toPlain(), QString("0.30"));   // no binary fraction error
        QCOMPARE(Currency::fromUnits(10).div(3).toPlain(4), QString("3.3333"));
        QCOMPARE(Currency::fromUnits(-10).div(3).toPlain(4), QString("-3.3333"));
        QCOMPARE(Currency::fromUnits(2).div(Currency::fromUnits(3)).toPlain(4), QString("0.6667"));
        // A lone dot before three digits is still decimal, and default rounding sends halves away
        // from zero (1.005 to 1.01, -1.005 to -1.01); HalfEven sends 2.5 to 2.
        QCOMPARE((*Currency::parse("1.005")).rounded(2).toPlain(), QString("1.01"));
        QCOMPARE((*Currency::parse("-1.005")).rounded(2).toPlain(), QString("-1.01"));
        QCOMPARE((*Currency::parse("2.5")).rounded(0, velmar::Rounding::HalfEven).toPlain(0), QString("2"));
        QCOMPARE(Currency::fromDouble(1234567.8900000001).toPlain(), QString("1234567.89"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Currency::fromUnits(1).div(Currency()));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");   // empty: rejected
        QTest::newRow("brazilian") << "1.234.567,89" << "1234567.89";
        QTest::newRow("plain dot") << "1234.5" << "1234.50";
        QTest::newRow("plain comma") << "-0,01" << "-0.01";
        // Several dots with three-digit groups are thousands separators, unlike the single dot of
        // 1234.5.
        QTest::newRow("thousands only") << "1.234.567" << "1234567.00";
        QTest::newRow("english") << "1,234.56" << "";
        QTest::newRow("letters") << "12a" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("bad group") << "1.23.456,00" << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        const auto v = Currency::parse(text);
        if (plain.isEmpty()) QVERIFY(!v);
        else { QVERIFY(v); QCOMPARE(v->toPlain(), plain); }
    }
};

QTEST_APPLESS_MAIN(TestCurrency)
#include "tst_currency.moc"
