// The payroll table reader over tables written by the test-only generator (pxlib): every
// field kind the reader decodes and the ones it skips, empty values, code pages, a chain of
// several data blocks, names in any case, and the files it refuses.

#include <QtTest>

#include <QTemporaryDir>

#include "common/PayrollFixture.h"
#include "data/ParadoxTable.h"

using namespace velmar;
using namespace velmar::test;

// One temporary directory serves every slot; n_ numbers the tables so that each call to table()
// writes a new file, T1.DB, then T2.DB and so on.
class TestParadoxTable : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int n_ = 0;

    // A table from a description; its path.
    QString table(const QByteArray& description)
    {
        const QString path = dir_.filePath(QString("T%1.DB").arg(++n_));
        const QString error = writePayrollTable(path, description);
        if (!error.isEmpty()) qWarning().noquote() << error;
        // On a generator error the warning is printed and an empty path is returned, which each
        // caller rejects with QVERIFY.
        return error.isEmpty() ? path : QString();
    }

private slots:
    void initTestCase()
    {
        // Without the generator no table can be written, so the whole class is skipped rather than
        // failing.
        if (!hasPayrollGenerator()) QSKIP("velmar-pxfixture não foi compilado (instale pxlib-dev)");
    }

    void everyKind()
    {
        // The description gives a code page, the fields as NAME:TYPE with a width for alpha
        // fields, and tab-separated rows; "\\x" reaches the generator as the literal characters
        // backslash and x.
        const QString path = table("codepage 1252\n"
                                   "fields NOME:A:20 QTD:S LONGO:I VALOR:N MOEDA:C DATA:D ATIVO:L CHAVE:+ HORA:T FIM:A:5\n"
                                   "row GR\\xC1FICO\t-3\t70000\t1234.56\t-0.5\t731671\tT\t7\t3600000\tok\n"
                                   "row \t\t\t\t\t\tF\t\t\t\n");
        QVERIFY(!path.isEmpty());
        const ParadoxTable t = ParadoxTable::read(path);
        QCOMPARE(t.columns(), (QStringList{"NOME", "QTD", "LONGO", "VALOR", "MOEDA", "DATA", "ATIVO", "CHAVE", "HORA", "FIM"}));
        // The second row leaves every value empty except ATIVO, which is given as F.
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.value(0, 0), FieldValue("GRÁFICO"));
        QCOMPARE(t.value(0, 1), FieldValue(-3));
        QCOMPARE(t.value(0, 2), FieldValue(70000));
        QCOMPARE(t.value(0, 3), FieldValue(1234.56));
        QCOMPARE(t.value(0, 4), FieldValue(-0.5));
        QCOMPARE(t.value(0, 5), FieldValue(QDate(2004, 3, 31)));   // day 731671 from 1 January of the year 1
        QCOMPARE(t.value(0, 6), FieldValue(true));
        QCOMPARE(t.value(0, 7), FieldValue(7));
        QVERIFY(t.value(0, 8).isNull());                          // a time: skipped by its width
        QCOMPARE(t.value(0, 9), FieldValue("ok"));                // so the next field is in place
        // Every column of the empty row except the logical one and the skipped time reads as null.
        for (int c : {0, 1, 2, 3, 4, 5, 7, 9}) QVERIFY2(t.value(1, c).isNull(), qPrintable(t.columns()[c]));
        // A logical given as F reads as false, not as null.
        QCOMPARE(t.value(1, 6), FieldValue(false));
    }

    void codePages_data()
    {
        QTest::addColumn<QByteArray>("codepage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // "CAPACITAÇÃO ÉTICA" in each code page, worked out from the code page tables.
        QTest::newRow("CP1252") << QByteArray("codepage 1252\n") << QByteArray("CAPACITA\\xC7\\xC3O \\xC9TICA")
                                << QString("CAPACITAÇÃO ÉTICA");
        QTest::newRow("CP850") << QByteArray("codepage 850\n") << QByteArray("CAPACITA\\x80\\xC7O \\x90TICA")
                               << QString("CAPACITAÇÃO ÉTICA");
        // With no code page line the bytes match the CP1252 row and must decode the same way.
        QTest::newRow("none: CP1252") << QByteArray() << QByteArray("CAPACITA\\xC7\\xC3O \\xC9TICA")
                                      << QString("CAPACITAÇÃO ÉTICA");
    }

    void codePages()
    {
        QFETCH(QByteArray, codepage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString path = table(codepage + "fields DESCCARGO:A:30\nrow " + bytes + "\n");
        QVERIFY(!path.isEmpty());
        const ParadoxTable t = ParadoxTable::read(path);
        QCOMPARE(t.value(0, 0), FieldValue(expected));
    }

    // 2 KB blocks hold 40 records of 50 bytes: 150 records in four blocks, in record order.
    void severalBlocks()
    {
        // Each record is 40 alpha bytes, 2 for the short and 8 for the number, 50 in all, which
        // gives the 40 records per block stated above.
        QByteArray d = "fields DESCCARGO:A:40 QTDFUNC:S VALORMES:N\n";
        for (int i = 1; i <= 150; ++i) d += "row CARGO " + QByteArray::number(i) + "\t" + QByteArray::number(i) + "\t1\n";
        const QString path = table(d);
        QVERIFY(!path.isEmpty());
        const ParadoxTable t = ParadoxTable::read(path);
        QCOMPARE(t.rowCount(), 150);
        // Rows must come back in the order they were written across the block chain: row i holds
        // "CARGO i+1".
        for (int i = 0; i < 150; ++i) QCOMPARE(t.value(i, 0), FieldValue(QString("CARGO %1").arg(i + 1)));
    }

    void columnsInAnyCase()
    {
        const QString path = table("fields DescCargo:A:10 qtdfunc:S\nrow X\t1\n");
        QVERIFY(!path.isEmpty());
        const ParadoxTable t = ParadoxTable::read(path);
        // Lookups use upper-case names and still find columns declared as "DescCargo" and
        // "qtdfunc"; column() gives -1 for a missing name, while requireColumn() throws.
        QCOMPARE(t.column("DESCCARGO"), 0);
        QCOMPARE(t.requireColumn("QTDFUNC"), 1);
        QCOMPARE(t.column("VALORMES"), -1);
        try {
            t.requireColumn("VALORMES");
            QFAIL("a missing column was accepted");
        } catch (const ParadoxError& e) {
            // The error must name both the missing column and the table file.
            QVERIFY2(e.message().contains("VALORMES") && e.message().contains(QFileInfo(path).fileName()),
                     qPrintable(e.message()));
        }
    }

    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("words");
        // Each kind pairs the case with words its ParadoxError message must contain.
        QTest::newRow("encrypted") << "encrypted" << "senha";
        QTest::newRow("not a table") << "garbage" << "não é uma tabela";
        QTest::newRow("cut short") << "cut" << "incompleto";
        QTest::newRow("missing") << "missing" << "Não foi possível abrir";
    }

    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, words);
        // For "missing" this path is never written, so reading it must fail to open.
        QString path = dir_.filePath("R_" + kind + ".DB");
        if (kind == "encrypted") {
            // For "encrypted" the generator writes a table protected by a password, and its own
            // path replaces the default.
            path = table("password segredo\nfields DESCCARGO:A:10\nrow X\n");
        } else if (kind == "garbage") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 4096 bytes of 'x' stand in for a file that is no table at all.
            f.write(QByteArray(4096, 'x'));
        } else if (kind == "cut") {
            QByteArray d = "fields DESCCARGO:A:40\n";
            // 100 records of 40 bytes fill several blocks; writing all but the last 1500 bytes to
            // the new path leaves a table cut short.
            for (int i = 0; i < 100; ++i) d += "row CARGO\n";
            const QString whole = table(d);
            QFile f(whole);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QFile g(path);
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(bytes.left(bytes.size() - 1500));
        }
        QVERIFY(!path.isEmpty());
        try {
            ParadoxTable::read(path);
            QFAIL("the file was read");
        } catch (const ParadoxError& e) {
            QVERIFY2(e.message().contains(words), qPrintable(e.message()));
            // Every refusal must also name the file it refused.
            QVERIFY2(e.message().contains(QFileInfo(path).fileName()), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestParadoxTable)
#include "tst_paradoxtable.moc"
