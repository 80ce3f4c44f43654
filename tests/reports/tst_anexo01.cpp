// Anexo 01 before 2013 (the trial balance over the work ledger) on a hand-made ledger of 2012,
// rendered by velmar-cli: the March page against its reviewed listing (expected/), the lines
// read back from the PDF for the other months and selections, and the progress a run reports.
//
// Chart: synthetic rows of CONPLA 100000, 110000, 111100, 200000 (credit), 220000 (credit),
// 300000, 310000, 311100, 400000, 450000, 490000; conpla_klav 111101 and 491101 (entity 1),
// 311101 named "Banco Movimento" by entity 1 and "Banco da Câmara" by entity 2, 311102
// (entity 2), 311103 (entity 1). Entries of 2012 (debit nature everywhere):
//   111101  1 Jan D 1000 (opening)          10 Mar D 200
//   311101  1 Feb D 500 (ent. 1), 15 Feb C 800 (ent. 2)    5 Mar D 100 (ent. 2)
//   311102                                  20 Mar C 50
//   311103  1 Feb D 10 and C 10
//   491101                                  15 Mar D 300
// March (1-31 March): R491 = 300 -> P = 300, no opening: 391101 C 300, 351101 D 300,
// 491101 C 300, 451101 D 300 on 31 March. Lines (prev. D/C, month D/C, current D/C):
//   1     all blank (one digit stays)        11, 1111, 111101   1000 | | 200 | | 1200 |
//   2     all blank                          22 removed (nothing)
//   31, 3111   -300 | | 100 | 50 | -250 |    311101 -300 | | 100 | | -200 |   (once, "Banco Movimento")
//   311102      | | | 50 | -50 |            311103 removed (all zero)
//   45    | | 300 | | 300 |  (451101 is not in CONDIA: only its synthetic row shows it)
//   49, 491101  | | 300 | 300 | |
// System totals, two-character lines left out:
//   1: 2000 | 0 | 400 | 0 | 2400 | 0    2: zeros    3: -600 | 0 | 200 | 100 | -500 | 0
//   4: 0 | 0 | 300 | 300 | 0 | 0
// January (2-31 January): the entry of 1 January is the previous balance: 111101 1000 | | | | 1000 |.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"
#include "common/ScriptedMessages.h"
#include "data/DataModule.h"
#include "data/WorkingContext.h"
#include "reports/ReportRegistry.h"

using namespace velmar;
using namespace velmar::test;

namespace {

// Code, name, previous D/C, month D/C, current D/C (mm from the left margin).
const QList<double> kColumns{0, 14, 77.2, 98.2, 119.2, 140.2, 161.2, 182.2, 203.2};

void fillChart(KlavFixture& db)
{
    db.insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
              {"1, '2012', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
               "'Bruno Contador', 'Contador'"});
    db.insert("VINGRUPO", "VINGRUPO, VINGRUPONOME", {"'001', 'RECURSOS PRÓPRIOS'"});
}

}  // namespace

class TestAnexo01 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QList<QStringList> printed(const QString& nome, const QStringList& options)
    {
        const QString pdf = out_.filePath(nome + ".pdf");
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), QStringList{"render", "LC101/01", "--today", "2012-04-02", "--pdf", pdf}
                                                        + options,
                                      &status, &err);
        if (status != 0) {
            qWarning() << out << err;
            return {};
        }
        return pdfColumns(pdf, kColumns);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2012);
        fillChart(*db_);
        db_->insert("CONPLA", "BALCO, TITCO, D_C",
                    {"'100000', 'SISTEMA ORÇAMENTÁRIO', 'D'", "'110000', 'DESPESA FIXADA', 'D'",
                     "'111100', 'DESPESA ORÇAMENTÁRIA FIXADA', 'D'", "'200000', 'SISTEMA FINANCEIRO', 'C'",
                     "'220000', 'RESULTADO FINANCEIRO', 'C'", "'300000', 'SISTEMA PATRIMONIAL', 'D'",
                     "'310000', 'ATIVO FINANCEIRO', 'D'", "'311100', 'BANCOS CONTA MOVIMENTO', 'D'",
                     "'400000', 'SISTEMA DE RESULTADO', 'D'", "'450000', 'RESULTADO ECONÔMICO', 'D'",
                     "'490000', 'VARIAÇÕES PASSIVAS', 'D'"});
        db_->insert("CONPLA_KLAV", "BALCO, EMPRESA, TITCO, D_C",
                    {"'111101', 1, 'Despesa Fixada', 'D'", "'311101', 1, 'Banco Movimento', 'D'",
                     "'311101', 2, 'Banco da Câmara', 'D'", "'311102', 2, 'Banco Vinculado', 'D'",
                     "'311103', 1, 'Conta Zerada', 'D'", "'491101', 1, 'Despesas e Variações Passivas', 'D'"});
        db_->insert("CONDIA", "SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO, EMPRESA",
                    {"1, '111101', '2012-01-01', 1000, 0, 1, '001', '100', 1",
                     "2, '111101', '2012-03-10', 200, 0, 5, '001', '100', 1",
                     "3, '311101', '2012-02-01', 500, 0, 5, '001', '100', 1",
                     "4, '311101', '2012-02-15', 0, 800, 5, '001', '100', 2",
                     "5, '311101', '2012-03-05', 100, 0, 5, '001', '100', 2",
                     "6, '311102', '2012-03-20', 0, 50, 5, '001', '100', 2",
                     "7, '311103', '2012-02-01', 10, 10, 5, '001', '100', 1",
                     "8, '491101', '2012-03-15', 300, 0, 5, '001', '100', 1"});
        db_->writeHome();
        db_->detach();   // velmar-cli opens the database (and installs its procedures) itself
    }

    // March, the whole listing: header with the month as listed, the lines and totals above.
    void marchPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/01", "--month", "3", "--today", "2012-04-02"});
        VERIFY_DUMP("anexo01_marco_2012", dump);
    }

    void lines_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("March") << QStringList{"--month", "3"}
                               << QStringList{"1 | SISTEMA ORÇAMENTÁRIO |  |  |  |  |  | ",
                                              "11 | DESPESA FIXADA | 1.000,00 |  | 200,00 |  | 1.200,00 | ",
                                              "1111 | DESPESA ORÇAMENTÁRIA FIXADA | 1.000,00 |  | 200,00 |  | 1.200,00 | ",
                                              "111101 | Despesa Fixada | 1.000,00 |  | 200,00 |  | 1.200,00 | ",
                                              " | TOTAL DO SISTEMA | 2.000,00 | 0,00 | 400,00 | 0,00 | 2.400,00 | 0,00",
                                              "2 | SISTEMA FINANCEIRO |  |  |  |  |  | ",
                                              " | TOTAL DO SISTEMA | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
                                              "3 | SISTEMA PATRIMONIAL |  |  |  |  |  | ",
                                              "31 | ATIVO FINANCEIRO | -300,00 |  | 100,00 | 50,00 | -250,00 | ",
                                              "3111 | BANCOS CONTA MOVIMENTO | -300,00 |  | 100,00 | 50,00 | -250,00 | ",
                                              "311101 | Banco Movimento | -300,00 |  | 100,00 |  | -200,00 | ",
                                              "311102 | Banco Vinculado |  |  |  | 50,00 | -50,00 | ",
                                              " | TOTAL DO SISTEMA | -600,00 | 0,00 | 200,00 | 100,00 | -500,00 | 0,00",
                                              "4 | SISTEMA DE RESULTADO |  |  |  |  |  | ",
                                              "45 | RESULTADO ECONÔMICO |  |  | 300,00 |  | 300,00 | ",
                                              "49 | VARIAÇÕES PASSIVAS |  |  | 300,00 | 300,00 |  | ",
                                              "491101 | Despesas e Variações Passivas |  |  | 300,00 | 300,00 |  | ",
                                              " | TOTAL DO SISTEMA | 0,00 | 0,00 | 300,00 | 300,00 | 0,00 | 0,00"};
        // January starts on the 2nd: the opening entry is the previous balance. R491 = 0: the
        // economic transfer is of zero, so the result rows stay out.
        QTest::newRow("January") << QStringList{"--month", "1"}
                                 << QStringList{"1 | SISTEMA ORÇAMENTÁRIO |  |  |  |  |  | ",
                                                "11 | DESPESA FIXADA | 1.000,00 |  |  |  | 1.000,00 | ",
                                                "1111 | DESPESA ORÇAMENTÁRIA FIXADA | 1.000,00 |  |  |  | 1.000,00 | ",
                                                "111101 | Despesa Fixada | 1.000,00 |  |  |  | 1.000,00 | ",
                                                " | TOTAL DO SISTEMA | 2.000,00 | 0,00 | 0,00 | 0,00 | 2.000,00 | 0,00",
                                                "2 | SISTEMA FINANCEIRO |  |  |  |  |  | ",
                                                " | TOTAL DO SISTEMA | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
                                                "3 | SISTEMA PATRIMONIAL |  |  |  |  |  | ",
                                                " | TOTAL DO SISTEMA | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
                                                "4 | SISTEMA DE RESULTADO |  |  |  |  |  | ",
                                                " | TOTAL DO SISTEMA | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00"};
    }

    void lines()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        const QList<QStringList> lines = printed(QTest::currentDataTag(), options);
        QVERIFY(!lines.isEmpty());
        QStringList all;
        for (const QStringList& cells : lines)
            if (QRegularExpression("^\\d+$").match(cells[0]).hasMatch() || cells[1] == "TOTAL DO SISTEMA")
                all << cells.join(" | ");
        QCOMPARE(all.join("\n"), expected.join("\n"));
    }

    // Header, portrait Letter, the month as listed, no new file in the installation.
    void pageAndFiles()
    {
        const QStringList before = QDir(db_->home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QString pdf = out_.filePath("cabecalho.pdf");
        int status = -1;
        QString err;
        velmarCli(db_->home(), {"render", "LC101/01", "--month", "12", "--pdf", pdf, "--group", "001"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(err));
        const QString text = pdfText(pdf);
        for (const char* s : {"ANEXO TC-01", "12 - Dezembro", "RECURSOS PRÓPRIOS", "Saldos Anteriores", "Movimento",
                              "Saldos Atuais", "Devedores", "Credores", "VILA TESTE, 31 de dezembro de 2012",
                              "Ana Prefeita", "Bruno Contador"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        QVERIFY(!text.contains("PREFEITURA MUNICIPAL DE TESTE"));   // the binding group's name instead
        QVERIFY(runProgram("pdfinfo", {pdf}).contains("612 x 792 pts (letter)"));
        QCOMPARE(QDir(db_->home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // The bar a run moves: the number of account rows as its maximum, each row's number as it
    // is worked out, then the maximum. Three accounts with entries, no synthetic row.
    void progress()
    {
        KlavFixture db(2012);
        fillChart(db);
        db.insert("CONPLA_KLAV", "BALCO, EMPRESA, TITCO, D_C",
                  {"'111101', 1, 'Um', 'D'", "'211101', 1, 'Dois', 'C'", "'311101', 1, 'Três', 'D'"});
        db.insert("CONDIA", "SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, IE, EMPRESA",
                  {"1, '111101', '2012-03-01', 1, 0, 5, 1", "2, '211101', '2012-03-01', 0, 1, 5, 1",
                   "3, '311101', '2012-03-01', 1, 0, 5, 1"});
        db.writeHome();
        db.detach();
        Tdm dm(ProgramLocations{db.home(), QString()});
        dm.openConnection();
        WorkingContext ctx;
        ctx.mexer = "2012";
        ctx.VarAno = 2012;
        ctx.setMonth(2);
        ScriptedMessages messages;
        int pages = 0;
        reports::ReportEnvironment env{dm, ctx, messages, [&](const engine::Document& d, const engine::Layout&) {
                                           pages = d.pageCount();
                                       }};
        QStringList positions;
        env.progress = [&](int maximum, int position) { positions << QString("%1/%2").arg(position).arg(maximum); };
        auto form = reports::ReportRegistry::instance().create("TFrmAnexo01");
        QVERIFY(form);
        form->Tag = 3;
        form->SpeedButton1Click(env);
        QCOMPARE(pages, 1);
        QCOMPARE(positions, (QStringList{"0/3", "1/3", "2/3", "3/3", "3/3"}));
    }
};

QTEST_MAIN(TestAnexo01)
#include "tst_anexo01.moc"
