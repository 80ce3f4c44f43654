// FUNDEF expense annexes 08 and 09 of 2005 rendered by velmar-cli on hand-made commitments,
// the lines read back from the PDF in their columns (name, then committed, liquidated and paid
// in the month and up to it).
//
// Allocations: 1 "FM" budgetary; 2 "FO" budgetary; 3 "FO" extra-budgetary of unit 02.01
// "Fundo Municipal de Educação".
// Commitments (key, allocation, category, date, type, amount):
//    1  1 3.1.90.11.01 10/03 OR 1000  liquidated 15/03 1000, paid 20/03 400
//    2  1 3.1.90.11.10 12/03 OR  200  "13º Salário", not the gross salary
//    3  1 3            05/02 OR   30  "OUTRAS" (up to March only)
//    4  1 3.3.90.36    20/03 OR  400  outside the fixed lines: an extra line
//    5  1 3.1.90.11.01 01/03 RD 5000  reserve: never committed
//    6  1 3.1.90.11.01 02/03 OR  700  belongs to reserve 5: not committed
//    7  1 3.1.90.11.01 15/03 OR   50  an original beside the reserve: committed
//    8  1 3.1.90.13.01 25/03 OR   80  liquidated 05/04
//    9  2 4.4.90.52.01 03/03 OR  300  equipment
//   10  2 4.6.71.52.00 04/03 OR   20  equipment, whatever the digits between
//   11  3 3.3.90.30.01 06/03 OR   60  extra line named after the unit
//   12  2 3.3.90.30    07/03 OR   15  extra line named after the category
//   13  1 3.1.90.11.01 10/04 OR 9000  April
// Anexo 08, March: gross salary 1000 + 50 = 1050 (liquidated 1000, paid 400), 13º 200,
// Encargos 80, OUTRAS 30 up to March, the extra line 400; committed 1730 in the month, 1760
// up to it. Cost-centre line "3.1.90.11.10 OR 3.1.90.11.01" in March: 1000 + 50 + 200 = 1250;
// were the condition not enclosed, the reserve (5000, 700) and April (9000) would join it.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "common/KlavFixture.h"
#include "data/DataModule.h"
#include "data/In14TypedValues.h"

using namespace velmar;
using namespace velmar::test;

namespace {

const QList<double> kColumns{0, 86.7, 116.7, 146.7, 176.7, 206.7, 236.7, 266.7};
const QRegularExpression kMoney("^-?[\\d.]+,\\d\\d$");

// The printed lines with an amount, "NOME | EMPMES | EMPANO | LIQMES | LIQANO | PAGMES | PAGANO".
QStringList amountLines(const QString& pdf)
{
    QStringList out;
    for (const QStringList& cells : pdfColumns(pdf, kColumns))
        for (int c = 1; c < cells.size(); ++c)
            if (kMoney.match(cells[c]).hasMatch()) {
                out << cells.join(" | ");
                break;
            }
    return out;
}

}  // namespace

class TestEnsinoFundef : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QString render(const QString& name, const QStringList& args)
    {
        return renderPdf(db_->home(), QStringList{"render", "--today", "2005-04-02"} + args, out_.filePath(name + ".pdf"));
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2005);
        insertTestClient(*db_);
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'SECRETARIA DE EDUCAÇÃO'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, EXTRA, TIPO, CODLO",
                    {"1, 1, 'N', 'FM', '01.01'", "2, 1, 'N', 'FO', '01.01'", "3, 1, 'S', 'FO', '02.01'"});
        db_->insert("TABCATEC", "CATEC, NOME",
                    {"'3.3.90.36', 'Outros Serviços de Terceiros - Pessoa Física'", "'3.3.90.30', 'Material de Consumo'"});
        db_->insert("TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, NOME", {"'01', '002', '001', '02.01', 'Fundo Municipal de Educação'"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CATEC, VADEM",
                    {"1, NULL, 1, '2005-03-10', 'OR', 1, '3.1.90.11.01', 1000", "2, NULL, 2, '2005-03-12', 'OR', 1, '3.1.90.11.10', 200",
                     "3, NULL, 3, '2005-02-05', 'OR', 1, '3', 30", "4, NULL, 4, '2005-03-20', 'OR', 1, '3.3.90.36', 400",
                     "5, NULL, 5, '2005-03-01', 'RD', 1, '3.1.90.11.01', 5000", "6, 5, 6, '2005-03-02', 'OR', 1, '3.1.90.11.01', 700",
                     "7, NULL, 7, '2005-03-15', 'OR', 1, '3.1.90.11.01', 50", "8, NULL, 8, '2005-03-25', 'OR', 1, '3.1.90.13.01', 80",
                     "9, NULL, 9, '2005-03-03', 'OR', 2, '4.4.90.52.01', 300", "10, NULL, 10, '2005-03-04', 'OR', 2, '4.6.71.52.00', 20",
                     "11, NULL, 11, '2005-03-06', 'OR', 3, '3.3.90.30.01', 60", "12, NULL, 12, '2005-03-07', 'OR', 2, '3.3.90.30', 15",
                     "13, NULL, 13, '2005-04-10', 'OR', 1, '3.1.90.11.01', 9000"});
        db_->insert("LIQUIDACAO", "PKLIQ, PKEMP, NUMSUB, DATAE, VALOR", {"1, 1, 0, '2005-03-15', 1000", "2, 8, 0, '2005-04-05', 80"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP", {"1, '2005-03-20', '2005-03-20', 'S'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, NUMSUB, VALOR", {"1, 1, 1, 0, 400"});
        db_->execute("DELETE FROM ROE1 WHERE ANEXO = '8'");
        db_->insert("ROE1", "ANEXO, ORDEM, NOME, FILTRO, GRUPO",
                    {"'8', 1, 'Pessoal do Magistério', 'DESPES.CATEC = ''3.1.90.11.10'' OR DESPES.CATEC = ''3.1.90.11.01''', 1"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    void lines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("08 elements, March: 13º apart, RD and its own out, the original in")
            << QStringList{"IN14-ENSINO/08", "--month", "3", "--calculo", "elemento"}
            << QStringList{"Salário ou Vencimento Bruto | 1.050,00 | 1.050,00 | 1.000,00 | 1.000,00 | 400,00 | 400,00",
                           QString::fromUtf8("13º Salário | 200,00 | 200,00 |  |  |  | "),
                           "Encargos Patronais | 80,00 | 80,00 |  |  |  | ",
                           "OUTRAS |  | 30,00 |  |  |  | ",
                           QString::fromUtf8("Outros Serviços de Terceiros - Pessoa Física | 400,00 | 400,00 |  |  |  | "),
                           "TOTAL | 1.730,00 | 1.760,00 | 1.000,00 | 1.000,00 | 400,00 | 400,00"};
        QTest::newRow("08 elements, April: committed in March, liquidated in April")
            << QStringList{"IN14-ENSINO/08", "--month", "4", "--calculo", "elemento"}
            << QStringList{"Salário ou Vencimento Bruto | 9.000,00 | 10.050,00 |  | 1.000,00 |  | 400,00",
                           QString::fromUtf8("13º Salário |  | 200,00 |  |  |  | "),
                           "Encargos Patronais |  | 80,00 | 80,00 | 80,00 |  | ",
                           "OUTRAS |  | 30,00 |  |  |  | ",
                           QString::fromUtf8("Outros Serviços de Terceiros - Pessoa Física |  | 400,00 |  |  |  | "),
                           "TOTAL | 9.000,00 | 10.760,00 | 80,00 | 1.080,00 |  | 400,00"};
        QTest::newRow("09 elements: 4.x.xx.52 as equipment, extra lines by category then allocation")
            << QStringList{"IN14-ENSINO/09", "--month", "3", "--calculo", "elemento"}
            << QStringList{QString::fromUtf8("Aquisição de Equipamentos | 320,00 | 320,00 |  |  |  | "),
                           "Material de Consumo | 15,00 | 15,00 |  |  |  | ",
                           QString::fromUtf8("Fundo Municipal de Educação | 60,00 | 60,00 |  |  |  | "),
                           "TOTAL | 395,00 | 395,00 |  |  |  | "};
        QTest::newRow("08 cost centre: a stored A OR B stays within its parentheses")
            << QStringList{"IN14-ENSINO/08", "--month", "3", "--calculo", "centro"}
            << QStringList{QString::fromUtf8("Pessoal do Magistério | 1.250,00 | 1.250,00 | 1.000,00 | 1.000,00 | 400,00 | 400,00"),
                           "TOTAL | 1.250,00 | 1.250,00 | 1.000,00 | 1.000,00 | 400,00 | 400,00"};
    }

    void lines()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, linhas);
        const QString pdf = render(QTest::currentDataTag(), args);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(amountLines(pdf), linhas);
        QVERIFY(runProgram("pdfinfo", {pdf}).contains("792 x 612 pts"));   // landscape
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(args[0].endsWith("08") ? "ANEXO VIII" : "ANEXO IX"));
        QVERIFY(text.contains("PREFEITURA MUNICIPAL DE TESTE"));
    }

    void extraLineValuesAreBound()
    {
        QString out;
        QVERIFY(velmarCliSucceeds(db_->home(), {"sql", "IN14-ENSINO/08", "--month", "3", "--calculo", "elemento"}, &out));
        QVERIFY(out.contains("DESDIS.FICHA = ? AND DESPES.CATEC = ?"));
        QVERIFY(out.contains("'3.3.90.36'"));   // the parameter's value, listed
        QVERIFY(!out.contains("03/01/2005") && !out.contains("03/31/2005"));
    }

    // Typed values print as typed; without any for the annex and month, a notice and no report.
    void typedLines()
    {
        const ProgramLocations where{db_->home(), {}};
        int status = -1;
        QString err;
        velmarCli(db_->home(), {"render", "IN14-ENSINO/09", "--month", "1", "--pdf", out_.filePath("nada.pdf")}, &status, &err);
        QCOMPARE(status, 1);
        QVERIFY2(err.contains("Nenhum valor foi digitado para o Anexo 09 no mês 1."), qPrintable(err));
        QVERIFY(!QFile::exists(out_.filePath("nada.pdf")));
        {
            Tdm dm(where);
            dm.openConnection();
            In14TypedValues valores(PrivateTableFile::ofExercise(privatefile::In14Values, where));
            valores.open(dm, "9", "2005", "1");   // the shipped lines of annex 9
            valores.table.edit();
            valores.table.setValue("EMPMES", *Currency::parse("123.45"));
            valores.table.setValue("PAGMES", *Currency::parse("3.21"));
            valores.table.post();
            valores.close();
        }
        const QString pdf = render("digitado", {"IN14-ENSINO/09", "--month", "1"});
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(amountLines(pdf), QStringList({QString::fromUtf8("Pessoal Técnico-Administrativo | 123,45 | 123,45 |  |  | 3,21 | 3,21"),
                                               "TOTAL | 123,45 | 123,45 |  |  | 3,21 | 3,21"}));
        velmarCli(db_->home(), {"render", "IN14-ENSINO/08", "--month", "1", "--calculo", "digitado", "--pdf", out_.filePath("oito.pdf")},
                  &status, &err);
        QCOMPARE(status, 1);
        QVERIFY2(err.contains("Nenhum valor foi digitado para o Anexo 08 no mês 1."), qPrintable(err));
    }
};

QTEST_MAIN(TestEnsinoFundef)
#include "tst_ensino_fundef.moc"
