// The work ledger of the trial balance before 2013 on small hand-made ledgers of 2012: the
// entries the monthly transfers and the year-end closing add, in order, with their side,
// amount, history, kind, batch and running number, worked out by hand beside each case; what
// the ledger keeps of the database; and the balances it gives per account and prefix.
//
// Rows are written "account D|C amount h<history> k<kind> b<batch> s<running number>", a
// batch header "[system] k<kind> b<batch> s<running number>" (LedgerRow::describe).

#include <QtTest>

#include "common/KlavFixture.h"
#include "data/WorkingContext.h"
#include "reports/SqlDataSource.h"
#include "reports/lc101/WorkLedger.h"

using namespace velmar;
using namespace velmar::reports;
using velmar::test::KlavFixture;

namespace {

// A CONDIA row: account, date, debit, credit, kind, binding group.
struct Entry {
    QString balco;
    QString date;
    QString debit;
    QString credi;
    int ie;
    QString group = "001";
};

}  // namespace

Q_DECLARE_METATYPE(QList<Entry>)

class TestWorkLedger : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

    void replaceLedger(const QList<Entry>& entries)
    {
        db_->execute("DELETE FROM CONDIA");
        QStringList rows;
        int sequencia = 1;
        for (const Entry& e : entries)
            rows << QString("%1, '%2', '%3', %4, %5, %6, 5, '%7', '100', 1")
                        .arg(sequencia++)
                        .arg(e.balco, e.date, e.debit, e.credi)
                        .arg(e.ie)
                        .arg(e.group);
        if (!rows.isEmpty())
            db_->insert("CONDIA", "SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, IE, HISTO, VINGRUPO, VINCODIGO, EMPRESA", rows);
    }

    // Builds the ledger of a month of 2012 (the closing too in December) in one transaction.
    struct Run {
        std::vector<LedgerRow> added;
        int kept = 0;   // rows of the database left in the ledger
        std::optional<LedgerBalances> balances;
    };
    Run build(int month, const QString& group = {}, const QDate& start = {})
    {
        db::Transaction tr(db_->database());
        std::vector<std::unique_ptr<SqlDataSource>> sources;
        WorkLedger::Query query = [&](const SqlFragment& q) -> const engine::DataSource& {
            db::Statement statement(tr, q.sql);
            statement.bindAll(q.params);
            statement.execute();
            sources.push_back(std::make_unique<SqlDataSource>(statement));
            return *sources.back();
        };
        WorkingContext ctx;
        ctx.edVingrupo = group;
        WorkLedger ledger(query, ctx, 2012);
        const QDate E(2012, month, QDate(2012, month, 1).daysInMonth());
        ledger.load(E);
        ledger.CALCULO(E);
        if (month == 12) ledger.REVERSO(E);
        Run run;
        run.added = ledger.added();
        run.kept = static_cast<int>(std::count_if(ledger.rows().begin(), ledger.rows().end(),
                                                  [](const LedgerRow& r) { return !r.added; }));
        if (start.isValid()) run.balances = ledger.balances(start, E);
        return run;
    }

    static QStringList described(const std::vector<LedgerRow>& rows, int fromKind = 0)
    {
        QStringList out;
        for (const LedgerRow& r : rows)
            if (r.ie.value_or(0) >= fromKind) out << r.describe();
        return out;
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2012);
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, EMPRESA", {"'001', '100', 1", "'002', '100', 2"});
    }

    // CALCULO in November: the opening offset (batch 0), the result into the patrimonial
    // accounts (batch 700) and the economic result closed (batch 701); nothing of the year-end.
    void transfers_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("kept");
        const QString patrimonial = "[SISTEMA PATRIMONIAL] k35 b700 s%1";
        const QString economico = "[SISTEMA ECONOMICO] k35 b701 s%1";

        // O351 = 500 (the kind-4 and 2 January rows are not the opening), O361 = 200: the
        // offset by 200, then O361 = 0. R491 = 300 + 50 (kind 35 counts here; December's row
        // not) -> P = 350: 4d only.
        QTest::newRow("O361 < O351")
            << QList<Entry>{{"351101", "2012-01-01", "500", "0", 1},  {"351101", "2012-01-01", "999", "0", 4},
                            {"351101", "2012-01-02", "888", "0", 1},  {"361101", "2012-01-01", "0", "200", 1},
                            {"491101", "2012-05-10", "300", "0", 5},  {"491101", "2012-03-01", "50", "0", 35},
                            {"491101", "2012-12-05", "1000", "0", 5}}
            << QString()
            << QStringList{"351101 C 200.00 h466 k1 b0 s1", "391101 D 200.00 h466 k1 b0 s2", "361101 D 200.00 h466 k1 b0 s3",
                           "391101 C 200.00 h466 k1 b0 s4", patrimonial.arg(5), "391101 C 350.00 h484 k35 b700 s6",
                           "351101 D 350.00 h482 k35 b700 s7", economico.arg(8), "491101 C 350.00 h492 k35 b701 s9",
                           "451101 D 350.00 h491 k35 b701 s10"}
            << 5;   // the kind-35 row and December's stay in the database

        // O351 = O361 = 400: the offset uses O351, which becomes 0. R491 = -150 -> N = 150: 4a.
        QTest::newRow("O351 = O361 > 0")
            << QList<Entry>{{"351101", "2012-01-01", "400", "0", 1}, {"361101", "2012-01-01", "0", "400", 2},
                            {"491101", "2012-06-01", "0", "150", 5}}
            << QString()
            << QStringList{"361101 D 400.00 h466 k1 b0 s1", "391101 C 400.00 h466 k1 b0 s2", "351101 C 400.00 h466 k1 b0 s3",
                           "391101 D 400.00 h466 k1 b0 s4", patrimonial.arg(5), "391101 D 150.00 h466 k35 b700 s6",
                           "361101 C 150.00 h468 k35 b700 s7", economico.arg(8), "491101 D 150.00 h469 k35 b701 s9",
                           "461101 C 150.00 h470 k35 b701 s10"}
            << 3;

        // O351 = 300, O361 = 0 (no offset); R491 = -300 -> N = O351: 4b adds nothing.
        QTest::newRow("N = O351")
            << QList<Entry>{{"351101", "2012-01-01", "300", "0", 3}, {"491101", "2012-04-01", "0", "300", 5}}
            << QString()
            << QStringList{patrimonial.arg(1), economico.arg(2), "491101 D 300.00 h469 k35 b701 s3",
                           "461101 C 300.00 h470 k35 b701 s4"}
            << 2;

        // O351 = 500, N = 120 < O351.
        QTest::newRow("N < O351")
            << QList<Entry>{{"351101", "2012-01-01", "500", "0", 1}, {"491101", "2012-04-01", "0", "120", 5}}
            << QString()
            << QStringList{patrimonial.arg(1), "391101 D 120.00 h496 k35 b700 s2", "351101 C 120.00 h467 k35 b700 s3",
                           economico.arg(4), "491101 D 120.00 h469 k35 b701 s5", "461101 C 120.00 h470 k35 b701 s6"}
            << 2;

        // O351 = 100, N = 180 > O351: 100 and the 80 beyond it.
        QTest::newRow("N > O351")
            << QList<Entry>{{"351101", "2012-01-01", "100", "0", 1}, {"491101", "2012-04-01", "0", "180", 5}}
            << QString()
            << QStringList{patrimonial.arg(1), "391101 D 100.00 h465 k35 b700 s2", "391101 D 80.00 h466 k35 b700 s3",
                           "351101 C 100.00 h467 k35 b700 s4", "361101 C 80.00 h482 k35 b700 s5", economico.arg(6),
                           "491101 D 180.00 h469 k35 b701 s7", "461101 C 180.00 h470 k35 b701 s8"}
            << 2;

        // O351 = 0, O361 = 250 (no offset: O351 is not positive); R491 = 250 -> P = O361: 4c adds nothing.
        QTest::newRow("P = O361")
            << QList<Entry>{{"361101", "2012-01-01", "0", "250", 2}, {"491101", "2012-04-01", "250", "0", 5}}
            << QString()
            << QStringList{patrimonial.arg(1), economico.arg(2), "491101 C 250.00 h492 k35 b701 s3",
                           "451101 D 250.00 h491 k35 b701 s4"}
            << 2;

        // O361 = 300, P = 260 < O361.
        QTest::newRow("P < O361")
            << QList<Entry>{{"361101", "2012-01-01", "0", "300", 2}, {"491101", "2012-04-01", "260", "0", 5}}
            << QString()
            << QStringList{patrimonial.arg(1), "391101 C 260.00 h484 k35 b700 s2", "361101 D 260.00 h494 k35 b700 s3",
                           economico.arg(4), "491101 C 260.00 h492 k35 b701 s5", "451101 D 260.00 h491 k35 b701 s6"}
            << 2;

        // No opening: 4e with P, then with N.
        QTest::newRow("O351 + O361 = 0, P")
            << QList<Entry>{{"491101", "2012-04-01", "75.50", "0", 5}} << QString()
            << QStringList{patrimonial.arg(1), "391101 C 75.50 h484 k35 b700 s2", "351101 D 75.50 h482 k35 b700 s3",
                           economico.arg(4), "491101 C 75.50 h492 k35 b701 s5", "451101 D 75.50 h491 k35 b701 s6"}
            << 1;
        QTest::newRow("O351 + O361 = 0, N")
            << QList<Entry>{{"491101", "2012-04-01", "0", "75.50", 5}} << QString()
            << QStringList{patrimonial.arg(1), "391101 D 75.50 h466 k35 b700 s2", "361101 C 75.50 h468 k35 b700 s3",
                           economico.arg(4), "491101 D 75.50 h469 k35 b701 s5", "461101 C 75.50 h470 k35 b701 s6"}
            << 1;

        // Group 002 typed: group 001's 351101 opening and 491101 entry count nowhere, in the
        // ledger copy or the sums. O351 = 0, O361 = 200, R491 = 300 -> P > O361: 4c.
        QTest::newRow("binding group")
            << QList<Entry>{{"351101", "2012-01-01", "500", "0", 1, "001"}, {"361101", "2012-01-01", "0", "200", 1, "002"},
                            {"491101", "2012-04-01", "300", "0", 5, "002"}, {"491101", "2012-04-01", "1000", "0", 5, "001"}}
            << "002"
            << QStringList{patrimonial.arg(1), "391101 C 200.00 h493 k35 b700 s2", "361101 D 200.00 h495 k35 b700 s3",
                           "391101 C 100.00 h484 k35 b700 s4", "351101 D 100.00 h482 k35 b700 s5", economico.arg(6),
                           "491101 C 300.00 h492 k35 b701 s7", "451101 D 300.00 h491 k35 b701 s8"}
            << 2;
    }

    void transfers()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(QString, group);
        QFETCH(QStringList, expected);
        QFETCH(int, kept);
        replaceLedger(entries);
        const Run run = build(11, group);
        QCOMPARE(described(run.added).join("\n"), expected.join("\n"));
        QCOMPARE(run.kept, kept);
    }

    // REVERSO in December, after the monthly transfers (whose rows come first; only the
    // closing's kind-36 rows are compared).
    void closing_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("kept");

        // 161101: credits 1000 - debits 400 = 600; 162101: 50; 151101: debits 800 - credits 300
        // = 500. R153 = 900 - 100 = 800, R163 = 700 (the kind-34 credit of 5000 counts nowhere
        // and leaves the ledger, as does the kind-36 row). Surplus 100. R325 = 0: the batch
        // goes 800 -> 801, and the financial system takes 802 with R242 = 2000 - 500 = 1500.
        // The transfers took s1-s4 (two headers, 491101 and 451101 for R491 = 0).
        const QString surplus = "\"Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a "
                                "saber: Receita Arrec:800.00 Despesa Realizd:700.00  Superav Verif:100.00\"";
        QTest::newRow("surplus, R325 zero")
            << QList<Entry>{{"161101", "2012-02-01", "0", "1000", 5},   {"161101", "2012-03-01", "400", "0", 5},
                            {"162101", "2012-02-01", "0", "50", 5},     {"151101", "2012-02-01", "800", "0", 5},
                            {"151101", "2012-03-01", "0", "300", 5},    {"153101", "2012-03-01", "900", "0", 5},
                            {"153101", "2012-04-01", "0", "100", 5},    {"163101", "2012-03-01", "0", "700", 5},
                            {"163101", "2012-12-31", "0", "5000", 34},  {"163101", "2012-12-31", "9", "0", 36},
                            {"242101", "2012-05-01", "0", "2000", 5},   {"242101", "2012-06-01", "500", "0", 5}}
            << QStringList{"[SISTEMA ORCAMENTARIO] k36 b800 s5",
                           "161101 D 600.00 h471 k36 b800 s6",
                           "162101 D 50.00 h471 k36 b800 s7",
                           "151101 C 500.00 h471 k36 b800 s8",
                           "163101 D 700.00 h472 k36 b800 s9",
                           "153101 C 700.00 h473 k36 b800 s10",
                           "132101 D 100.00 h- k36 b800 s11 " + surplus,
                           "153101 C 100.00 h476 k36 b800 s12",
                           "[SISTEMA FINANCEIRO] k36 b802 s13",
                           "242101 D 1500.00 h- k36 b802 s14 \"Saldo desta conta transferido para conta 241101\"",
                           "241101 C 1500.00 h- k36 b802 s15 \"Saldo Transferido da conta 242101\""}
            << 10;

        // R163 = 700 >= R153 = 0: a deficit. R325 = 1000 - 200 = 800 split in three passes over
        // the commitments (fixture in closingCommitments): pass 1 (not 3.1) -> no budget type
        // 90 - 30 = 60, (O, entity 1) 500 - 200 = 300, (O, 2) 250, (S, 1) paid 60 with its
        // commitment dated 2013, so -60; pass 2 (3.1 but not 3.1.90.13): 400 - 400 = 0, no
        // row; pass 3 (3.1.90.13): 120 - 20 = 100. R242 = 300 in batch 803.
        const QString deficit = "\"Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a "
                                "saber: Receita Arrec:0.00 Despesa Realizd:700.00  Deficit Verif:700.00\"";
        QTest::newRow("deficit, R325 split")
            << QList<Entry>{{"163101", "2012-03-01", "0", "700", 5}, {"325101", "2012-03-01", "0", "1000", 5},
                            {"325101", "2012-04-01", "200", "0", 5}, {"242101", "2012-05-01", "0", "300", 5}}
            << QStringList{"[SISTEMA ORCAMENTARIO] k36 b800 s5",
                           "142101 C 700.00 h- k36 b800 s6 " + deficit,
                           "153101 D 700.00 h477 k36 b800 s7",
                           "[SISTEMA PATRIMONIAL] k36 b801 s8",
                           "325101 D 800.00 h- k36 b801 s9",
                           "321102 C 60.00 h- k36 b801 s10 \"Parte transf. da conta 325101\"",
                           "321102 C 300.00 h- k36 b801 s11 tO \"Parte transf. da conta 325101\"",
                           "321102 C 250.00 h- k36 b801 s12 tO \"Parte transf. da conta 325101\"",
                           "321102 C -60.00 h- k36 b801 s13 tS \"Parte transf. da conta 325101\"",
                           "321105 C 100.00 h- k36 b801 s14 tO \"Empenhada no exercício\"",
                           "[SISTEMA FINANCEIRO] k36 b803 s15",
                           "242101 D 300.00 h- k36 b803 s16 \"Saldo desta conta transferido para conta 241101\"",
                           "241101 C 300.00 h- k36 b803 s17 \"Saldo Transferido da conta 242101\""}
            << 4;
    }

    void closing()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(QStringList, expected);
        QFETCH(int, kept);
        closingCommitments();
        replaceLedger(entries);
        const Run run = build(12);
        QCOMPARE(described(run.added, 36).join("\n"), expected.join("\n"));
        QCOMPARE(run.kept, kept);
        // November adds no closing rows and keeps the kind-34 and kind-36 rows.
        const Run november = build(11);
        QVERIFY(described(november.added, 36).isEmpty());
    }

    // Balances from the ledger: before the month, within it, per account and per prefix, with
    // the added entries in.
    void balances()
    {
        replaceLedger({{"111101", "2012-01-01", "100", "0", 1},
                       {"111101", "2012-02-10", "40", "0", 5},
                       {"111101", "2012-03-05", "7.25", "2.50", 5},
                       {"111102", "2012-03-31", "0", "10", 5},
                       {"112101", "2012-03-01", "1", "0", 5},
                       {"491101", "2012-03-10", "0", "80", 5}});
        const Run run = build(3, {}, QDate(2012, 3, 1));
        QVERIFY(run.balances);
        auto text = [](const AccountSums& s) {
            return QStringList{s.d1.toPlain(), s.c1.toPlain(), s.d2.toPlain(), s.c2.toPlain()}.join(" ");
        };
        QCOMPARE(text(run.balances->exact("111101")), QString("140.00 0.00 7.25 2.50"));
        QCOMPARE(text(run.balances->startingWith("1111")), QString("140.00 0.00 7.25 12.50"));
        QCOMPARE(text(run.balances->startingWith("11")), QString("140.00 0.00 8.25 12.50"));
        QCOMPARE(text(run.balances->exact("111100")), QString("0.00 0.00 0.00 0.00"));
        // R491 = -80: the transfer of 31 March closes 491101 and credits 461101.
        QCOMPARE(text(run.balances->exact("491101")), QString("0.00 0.00 80.00 80.00"));
        QCOMPARE(text(run.balances->exact("461101")), QString("0.00 0.00 0.00 80.00"));
    }

private:
    void closingCommitments()
    {
        static bool done = false;
        if (done) return;
        done = true;
        db_->insert("DESDIS", "FICHA, CATEC, TIPOORC, EXTRA",
                    {"1, '3.3.90.30', 'O', 'N'", "2, '3.1.90.11', 'O', 'N'", "3, '3.1.90.13', 'O', 'N'",
                     "4, '3.3.90.39', 'S', 'N'", "5, '3.3.90.30', 'O', 'S'", "6, '3.3.90.30', NULL, 'N'"});
        db_->insert("DESPES", "PKEMP, FICHA, VINGRUPO, VINCODIGO, DATAE, VADEM",
                    {"1, 1, '001', '100', '2012-03-01', 500", "2, 1, '002', '100', '2012-03-01', 250",
                     "3, 2, '001', '100', '2012-03-01', 400", "4, 3, '001', '100', '2012-03-01', 120",
                     "5, 5, '001', '100', '2012-03-01', 999", "6, 1, '001', '100', '2013-01-05', 77",
                     "7, 4, '001', '100', '2013-01-10', 60", "8, 6, '001', '100', '2012-03-01', 90"});
        db_->insert("ORDPAG", "ORDPG, DTPAG, COMP", {"1, '2012-04-01', 'S'", "2, '2012-12-20', 'S'", "3, '2012-04-01', 'N'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR",
                    {"1, 1, 1, 200", "2, 1, 3, 400", "3, 1, 4, 20", "4, 2, 7, 60", "5, 1, 8, 30", "6, 3, 2, 250"});
    }
};

QTEST_MAIN(TestWorkLedger)
#include "tst_workledger.moc"
