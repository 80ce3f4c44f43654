/*
 * Checks two functions that turn an exercise year into working dates and labels. preselectedMonth
 * picks a month index for a given day and exercise. That index is then applied with setMonth on a
 * WorkingContext, and the test checks the first and last dates it yields. instructionsOfExercise
 * lists the normative instructions for a year.
 */
#include <QtTest>

#include "data/WorkingContext.h"

using velmar::WorkingContext;

class TestWorkingContext : public QObject {
    Q_OBJECT
private slots:
    // Month preselection and the period dates it leads to.
    void preselection_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("exercise");
        QTest::addColumn<int>("index");
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QDate>("final");
        // Within the exercise's own year the previous month is chosen, so March gives index 1,
        // February. Its end follows the leap year: the 29th in 2024, the 28th in 2023.
        QTest::newRow("15 March, same year") << QDate(2024, 3, 15) << 2024 << 1 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("non-leap February") << QDate(2023, 3, 15) << 2023 << 1 << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        // January is not pushed into the prior year: index 0 keeps January, with the period
        // starting on the 2nd.
        QTest::newRow("January stays January") << QDate(2024, 1, 20) << 2024 << 0 << QDate(2024, 1, 2) << QDate(2024, 1, 31);
        QTest::newRow("December of same year") << QDate(2024, 12, 31) << 2024 << 10 << QDate(2024, 11, 1) << QDate(2024, 11, 30);
        // A past exercise preselects its last month, index 11.
        QTest::newRow("earlier exercise") << QDate(2026, 6, 1) << 2024 << 11 << QDate(2024, 12, 1) << QDate(2024, 12, 31);
        // An exercise after today's year gives -1: null dates and hasMonth false.
        QTest::newRow("later exercise") << QDate(2024, 6, 1) << 2025 << -1 << QDate() << QDate();
    }
    void preselection()
    {
        QFETCH(QDate, today);
        QFETCH(int, exercise);
        QFETCH(int, index);
        QFETCH(QDate, inicial);
        QFETCH(QDate, final);
        QCOMPARE(velmar::preselectedMonth(today, exercise), index);
        WorkingContext ctx;
        // setMonth takes only the index, so the year of the dates can come only from mexer, set
        // first.
        ctx.mexer = QString::number(exercise);
        ctx.setMonth(index);
        QCOMPARE(ctx.VarDataInicial, inicial);
        QCOMPARE(ctx.VarDataFinal, final);
        QCOMPARE(ctx.hasMonth(), index >= 0);
    }

    void instructions_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("health");
        // Years up to 2005 share one health instruction, 2006 has its own, and 2007 and every
        // later year shown use the 2007 one.
        QTest::newRow("2004") << 2004 << "Inst. Normativa 014/2005 - Saúde";
        QTest::newRow("2005") << 2005 << "Inst. Normativa 014/2005 - Saúde";
        QTest::newRow("2006") << 2006 << "Inst. Normativa 017/2005 - Saúde";
        QTest::newRow("2007") << 2007 << "Inst. Normativa 022/2007 - Saúde";
        QTest::newRow("2024") << 2024 << "Inst. Normativa 022/2007 - Saúde";
    }
    void instructions()
    {
        QFETCH(int, year);
        QFETCH(QString, health);
        const QStringList items = velmar::instructionsOfExercise(year);
        // QStringList::value returns an empty string past the end, so a short list fails the
        // comparison instead of crashing.
        QCOMPARE(items.value(0), QString("Inst. Normativa 013/2004"));
        QCOMPARE(items.value(1), health);
    }
};

QTEST_APPLESS_MAIN(TestWorkingContext)
#include "tst_workingcontext.moc"
