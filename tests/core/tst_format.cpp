/*
 * Checks formatNumber, which renders a value through a pattern of 0 and # digits, a grouping
 * comma, a decimal point, percent and quoted text, in up to three sections for positive, negative
 * and zero values. The same patterns are fed exact Currency amounts, 64-bit integers and doubles.
 * The expected strings group thousands with a dot and mark decimals with a comma. Halves round
 * away from zero, and a value that rounds to zero counts as zero when the section and sign are
 * chosen.
 */
#include <QtTest>

#include <clocale>

#include "core/Format.h"

using velmar::Currency;
using velmar::formatNumber;

class TestFormat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The machine's locale must not change the separators.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Money arrives as Currency and is printed exactly.
    void currency_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Sections split by semicolons serve positive, negative and, when present, zero values. A
        // negative section writes its own sign text, and without one a minus is prefixed, as in
        // the one-section and empty-negative-section rows.
        const QString money = "#,0.00;-#,0.00";
        QTest::newRow("money thousands") << money << "1234567.89" << "1.234.567,89";
        QTest::newRow("money negative") << money << "-1234567.89" << "-1.234.567,89";
        QTest::newRow("money zero") << money << "0" << "0,00";
        QTest::newRow("money below a thousand") << money << "999.99" << "999,99";
        QTest::newRow("money exactly a thousand") << money << "1000" << "1.000,00";
        QTest::newRow("money largest NUMERIC(15,2)") << money << "9999999999999.99" << "9.999.999.999.999,99";
        QTest::newRow("half cent rounds away from zero") << money << "2.345" << "2,35";
        QTest::newRow("negative half cent") << money << "-2.345" << "-2,35";
        // 999999.995 rounds up at the third decimal, and the carry ripples through every nine to
        // 1000000.00, which also gains a group.
        QTest::newRow("carry through every digit") << money << "999999.995" << "1.000.000,00";
        QTest::newRow("tiny negative is zero, not -0,00") << money << "-0.004" << "0,00";
        QTest::newRow("one section negative") << "#,0.00" << "-0.01" << "-0,01";
        QTest::newRow("negative section with its own text") << "#,#0.00; -#,#0.00" << "-1234.5" << " -1.234,50";
        QTest::newRow("negative section without sign") << "#,0.00;(#,0.00)" << "-1234.5" << "(1.234,50)";
        QTest::newRow("zero section") << "#,0.00;-#,0.00;zero" << "0.001" << "zero";
        // -0.004 rounds to zero at two places, so the zero section is chosen and its double quotes
        // are stripped.
        QTest::newRow("zero section, negative rounding to zero") << "#,0.00;-#,0.00;\"nada\"" << "-0.004" << "nada";
        QTest::newRow("empty negative section uses the positive") << "#,0.00;;-" << "-3" << "-3,00";
        // The percent sign is printed as text; the value is not multiplied by 100.
        QTest::newRow("percent is already a percentage") << "#,0.00%;-#,0.00%" << "12.5" << "12,50%";
        QTest::newRow("negative percent") << "#,0.00%;-#,0.00%" << "-1234.567" << "-1.234,57%";
        QTest::newRow("optional decimals none") << "#,0.##" << "1234" << "1.234";
        QTest::newRow("optional decimals one") << "#,0.##" << "1234.5" << "1.234,5";
        QTest::newRow("optional decimals rounded") << "#,0.##" << "0.999" << "1";
        QTest::newRow("optional decimals zero") << "#,0.##;-#,0.##" << "0" << "0";
        QTest::newRow("no grouping") << "0.00;-0.00" << "-1234567.8" << "-1234567,80";
        // With no digit before the point, no integer zero is printed: 0.5 gives ,50.
        QTest::newRow("only decimals") << ".00" << "0.5" << ",50";
        QTest::newRow("quoted prefix") << "'R$ '#,0.00" << "-10" << "-R$ 10,00";
        // A semicolon inside double quotes is literal text and does not start a new section.
        QTest::newRow("literal semicolon in quotes") << "\"a;b\"0" << "7" << "a;b7";
        QTest::newRow("four decimals kept exactly") << "0.0000" << "-0.0001" << "-0,0001";
        QTest::newRow("more decimals than held") << "0.000000" << "1.2345" << "1,234500";
        QTest::newRow("empty pattern") << "" << "-1234.5" << "-1234,5";
    }
    void currency()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const auto c = Currency::parse(value);
        QVERIFY2(c.has_value(), qPrintable(value));
        QCOMPARE(formatNumber(pattern, *c), expected);
    }

    // Counters and codes: integers with mandatory and optional digits.
    void integer_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entity code") << "#00" << 7LL << "07";
        QTest::newRow("entity code, three digits") << "#00" << 123LL << "123";
        QTest::newRow("five zeros") << "00000" << 42LL << "00042";
        QTest::newRow("running number") << "#####" << 12LL << "12";
        // With only # digits, zero prints as an empty string.
        QTest::newRow("running number zero is blank") << "#####" << 0LL << "";
        QTest::newRow("longer than the pattern") << "#####" << 1234567LL << "1234567";
        QTest::newRow("grouped") << "#,0" << 1234567LL << "1.234.567";
        QTest::newRow("negative grouped") << "#,0" << -1000LL << "-1.000";
        // The magnitude of the minimum, 9223372036854775808, is one more than the largest int64,
        // yet every digit must appear.
        QTest::newRow("int64 minimum") << "#,0" << std::numeric_limits<qlonglong>::min() << "-9.223.372.036.854.775.808";
        QTest::newRow("integer with decimals") << "#,0.00" << 5LL << "5,00";
    }
    void integer()
    {
        QFETCH(QString, pattern);
        QFETCH(qlonglong, value);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(pattern, std::int64_t(value)), expected);
    }

    // Floating values (percentages worked out in double) round as written in decimal.
    void floating_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2.345 is not 2.3449999") << "#,0.00" << 2.345 << "2,35";
        QTest::newRow("1.005 rounds up") << "#,0.00" << 1.005 << "1,01";
        QTest::newRow("negative half") << "#,0.00;-#,0.00" << -0.125 << "-0,13";
        QTest::newRow("sum of tenths") << "#,0.00" << (0.1 + 0.2) << "0,30";
        // 200.0 / 3.0 is 66.666…, which rounds to 66,67 and takes the % from the pattern.
        QTest::newRow("ratio") << "#,0.00%;-#,0.00%" << (200.0 / 3.0) << "66,67%";
        QTest::newRow("large") << "#,0.00" << 1234567.8900000001 << "1.234.567,89";
        QTest::newRow("small to zero") << "#,0.00;-#,0.00" << -0.0049 << "0,00";
        QTest::newRow("negative zero") << "0.00" << -0.0 << "0,00";
        QTest::newRow("optional decimals") << "#,0.##" << 0.5 << "0,5";
        // 1.5e18 must print as its full integer digits, not in exponent form.
        QTest::newRow("exponent") << "#,0" << 1.5e18 << "1.500.000.000.000.000.000";
        QTest::newRow("tiny") << "0.00" << 1e-12 << "0,00";
        // NaN has no digits and is printed as NAN.
        QTest::newRow("not a number") << "0.00" << std::nan("") << "NAN";
    }
    void floating()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(pattern, value), expected);
    }

    void overloads()
    {
        QCOMPARE(formatNumber("#00", 3), QString("03"));
        // formatMoney renders -1 at scale -2 with the same separators: -0,01.
        QCOMPARE(velmar::formatMoney(Currency::fromScaled(-1, -2)), QString("-0,01"));
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
