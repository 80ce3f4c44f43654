/*
 * Checks the date helpers: month lengths under the Gregorian leap rules, zero padding, Portuguese
 * month names and list items, and four text forms of a QDate. The default Qt locale is forced to
 * English, so any Portuguese text must come from the helpers' own tables rather than from the
 * locale. An invalid QDate or an out-of-range month gives an empty string from the text helpers,
 * while lastDayOfMonth throws instead.
 */
#include <QtTest>

#include "core/Dates.h"

using namespace velmar;

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Names come from fixed tables whatever the machine says.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void lastDay_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("last");
        QTest::newRow("january") << 1 << 2024 << 31;
        QTest::newRow("february leap") << 2 << 2024 << 29;
        QTest::newRow("february common") << 2 << 2023 << 28;
        // 1900 is divisible by 4 and by 100 but not by 400, so it is a common year; 2000 is
        // divisible by 400 and is leap.
        QTest::newRow("february century") << 2 << 1900 << 28;
        QTest::newRow("february 400") << 2 << 2000 << 29;
        QTest::newRow("april") << 4 << 2016 << 30;
        QTest::newRow("december") << 12 << 2016 << 31;
    }
    void lastDay()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, last);
        QCOMPARE(lastDayOfMonth(month, year), last);
    }

    void ultimoDiaRejectsBadMonth()
    {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, lastDayOfMonth(0, 2024));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, lastDayOfMonth(13, 2024));
    }

    void zeros()
    {
        QCOMPARE(zeroPadded("7", 2), QString("07"));
        QCOMPARE(zeroPadded("12", 2), QString("12"));
        // Padding only lengthens: a text already longer than the width comes back whole, and an
        // empty text becomes all zeros.
        QCOMPARE(zeroPadded("123", 2), QString("123"));
        QCOMPARE(zeroPadded("", 3), QString("000"));
    }

    void monthNames()
    {
        QCOMPARE(velmar::monthNames().size(), 12);
        QCOMPARE(velmar::monthNames().at(0), QString("Janeiro"));
        QCOMPARE(velmar::monthNames().at(2), QString("Março"));
        QCOMPARE(velmar::monthNames().at(11), QString("Dezembro"));
        // monthNames is indexed from 0, while lowerCaseMonthName and monthListItem take months 1
        // to 12.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(lowerCaseMonthName(m), velmar::monthNames().at(m - 1).toLower());
        QCOMPARE(lowerCaseMonthName(0), QString());
        // The month list: two digits, " - ", the name.
        QCOMPARE(monthListItem(3), QString("03 - Março"));
        QCOMPARE(monthListItem(12), QString("12 - Dezembro"));
        QCOMPARE(monthListItem(13), QString());
    }

    void texts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("extenso");
        QTest::addColumn<QString>("longa");
        QTest::addColumn<QString>("curta");
        QTest::addColumn<QString>("sql");
        QTest::newRow("sunday in march") << QDate(2024, 3, 31) << "31 de março de 2024"
                                         << "domingo, 31 de março de 2024" << "31/03/2024" << "31.03.2024";
        // The written form pads the day to two digits (01 de abril), while the long form with the
        // weekday does not (1 de abril); the short form uses slashes and the SQL form dots.
        QTest::newRow("first of the month") << QDate(2024, 4, 1) << "01 de abril de 2024"
                                            << "segunda-feira, 1 de abril de 2024" << "01/04/2024" << "01.04.2024";
        QTest::newRow("saturday") << QDate(2016, 12, 31) << "31 de dezembro de 2016"
                                  << "sábado, 31 de dezembro de 2016" << "31/12/2016" << "31.12.2016";
        QTest::newRow("tuesday") << QDate(2007, 1, 2) << "02 de janeiro de 2007"
                                 << "terça-feira, 2 de janeiro de 2007" << "02/01/2007" << "02.01.2007";
        QTest::newRow("invalid") << QDate() << "" << "" << "" << "";
    }
    void texts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, extenso);
        QFETCH(QString, longa);
        QFETCH(QString, curta);
        QFETCH(QString, sql);
        QCOMPARE(writtenDate(date), extenso);
        QCOMPARE(longDate(date), longa);
        QCOMPARE(shortDate(date), curta);
        QCOMPARE(dataSql(date), sql);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
