// Anexo 05 (budget evolution and execution) rendered by velmar-cli on hand-made budget records
// whose figures are worked out by hand below: each record's three lines read back from the
// PDF, the unit, organ and general totals, the whole page against its reviewed listing
// (expected/), the entity and binding filters with their bound parameters, and money columns
// wide enough for a large city's totals.
//
// Budget records of 2024 (March report unless said otherwise):
//   organ 01001 (PODER LEGISLATIVO / CÂMARA MUNICIPAL)
//     unit 01.01
//       F1  no movement                  dotation 1000
//       F2  changes                      dotation 2000; Feb +500 -100, Mar +300 -50, Apr +999 (later)
//       F3  reserve-type commitment      dotation 3000; RD 400 in March annulled by 100 in March,
//                                        an ordinary commitment of 200 in February
//     unit 01.02
//       F4  reserve, commitment on it    dotation 4000; reserves 1000 (Feb) and 500 (Mar),
//                                        commitment of 300 in March made on a reserve
//       F5  execution                    dotation 5000, binding 002; commitment 1000 (Jan),
//                                        annulment -150 in March with no commitment annulled
//                                        (PKEMPA null) while F3's RD exists; liquidated 600 (Feb),
//                                        200 (Mar), 50 (Apr); paid 500 (Feb), 100 (Mar), 40 (Apr),
//                                        77 in March on an order not yet paid
//   organ 02001 (PODER EXECUTIVO / PREFEITURA), entity 2
//     unit 02.01
//       F6  extra-budgetary              dotation 777 with a commitment and a payment: never listed
//       F7  January                      dotation 7000; Jan +700, Mar +70; commitment 500 in March
//
// Per record, March (line 1: dotation, change in the month, up to the month, updated,
// committed in the month, up to the month, available, reserved in the month, up to the month,
// to pay; line 2: liquidated month/up to, annulled month/up to, to pay liquidated; line 3: paid
// month/up to, to pay not liquidated):
//   F1 1000 0 0 1000 0 0 1000 0 0 0 / 0 0 0 0 0 / 0 0 0
//   F2 2000 250 650 2650 0 0 2650 0 0 0 / 0 0 0 0 0 / 0 0 0
//   F3 3000 0 0 3000 0 200 2500 300 300 200 / 0 0 0 0 0 / 0 0 200
//      (the RD and its annulment are reserved 400 - 100, neither committed nor annulled)
//   F4 4000 0 0 4000 300 300 2500 200 1200 300 / 0 0 0 0 0 / 0 0 300
//      (reserved: 500 - 300 in the month, 1500 - 300 up to it)
//   F5 5000 0 0 5000 0 1000 4150 0 0 250 / 200 800 -150 -150 200 / 100 600 50
//      (available 5000 + 150 - 1000; to pay 1000 - 600 - 150, of which 800 - 600 liquidated)
//   F7 7000 70 770 7770 500 500 7270 0 0 500 / 0 0 0 0 0 / 0 0 500
//   January, F7: 7000 700 700 7700 0 0 7700 0 0 0 / 0 0 0 0 0 / 0 0 0
// Totals, March:
//   unit 01.01  6000 250 650 6650 0 200 6150 300 300 200 / 0 0 0 0 0 / 0 0 200
//   unit 01.02  9000 0 0 9000 300 1300 6650 200 1200 550 / 200 800 -150 -150 200 / 100 600 350
//   organ 01001     15000 250 650 15650 300 1500 12800 500 1500 750 / 200 800 -150 -150 200 / 100 600 550
//   organ 02001 = unit 02.01 = F7
//   general         22000 320 1420 23420 800 2000 20070 500 1500 1250 / 200 800 -150 -150 200 / 100 600 1050

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"
#include "data/SignatureRecords.h"
#include "data/XmlDocumentStore.h"

using namespace velmar;
using namespace velmar::test;

namespace {

// Classification, then the ten money columns (mm from the left margin).
const QList<double> kColumns{0, 42.7, 65.1, 87.5, 109.9, 132.3, 154.7, 177.1, 199.5, 221.9, 244.3, 266.7};

// The eleven cells of a printed line from the classification text and the amounts of its
// money columns, given from the first money column ("" where nothing prints).
QString linha(const QString& classificacao, const QStringList& valores)
{
    QStringList cells{classificacao};
    for (int c = 0; c < 10; ++c) cells << valores.value(c);
    return cells.join(" | ");
}

// The three lines of a record as they print: line 1 fills every column, line 2 the
// liquidated, annulled and liquidated-to-pay columns, line 3 the paid ones and the rest to pay.
QStringList registro(const QString& classificacao, const QString& ficha, const QStringList& l1,
                     const QStringList& l2, const QStringList& l3)
{
    return {linha(classificacao, l1),
            linha(ficha, {"", "", "", "", l2[0], l2[1], "", l2[2], l2[3], l2[4]}),
            linha("", {"", "", "", "", l3[0], l3[1], "", "", "", l3[2]})};
}

// The three lines after the line at `at` (a record's first line or a total's label line).
QStringList tresLinhas(const QList<QStringList>& lines, qsizetype at)
{
    QStringList out;
    for (qsizetype i = at; i < at + 3 && i < lines.size(); ++i) out << lines[i].join(" | ");
    return out;
}

const QStringList kZeros3{"0,00", "0,00", "0,00"};
const QStringList kZeros5{"0,00", "0,00", "0,00", "0,00", "0,00"};

}  // namespace

class TestAnexo05 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;
    QMap<QString, QList<QStringList>> printed_;

    // Renders with the options; the PDF's path, or "" with the failure logged.
    QString render(const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = out_.filePath(nome + ".pdf");
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), QStringList{"render", "LC101/05", "--today", "2024-04-02", "--pdf", pdf}
                                                       + opcoes, &status, &err);
        if (status != 0) {
            qWarning().noquote() << out << err;
            return {};
        }
        return pdf;
    }

    // The printed lines of one run, rendered once per set of options.
    const QList<QStringList>& lines(const QStringList& opcoes)
    {
        const QString key = opcoes.join(' ');
        if (!printed_.contains(key)) {
            const QString pdf = render(QString("r%1").arg(printed_.size()), opcoes);
            printed_[key] = pdf.isEmpty() ? QList<QStringList>() : pdfColumns(pdf, kColumns);
        }
        return printed_[key];
    }

    static qsizetype indexWhere(const QList<QStringList>& lines, const QString& first, qsizetype from = 0)
    {
        for (qsizetype i = from; i < lines.size(); ++i)
            if (lines[i].value(0) == first) return i;
        return -1;
    }

    // The three lines of the record whose number prints as `ficha`.
    static QStringList recordLines(const QList<QStringList>& lines, const QString& ficha)
    {
        const qsizetype at = indexWhere(lines, ficha);
        return at < 1 ? QStringList{"(sem ficha " + ficha + ")"} : tresLinhas(lines, at - 1);
    }

    // The sums under every label `rotulo`, in page order: the three lines after a group
    // footer's label line, or from the label's own line for "TOTAL GERAL".
    static QList<QStringList> totals(const QList<QStringList>& lines, const QString& rotulo)
    {
        QList<QStringList> out;
        for (qsizetype at = indexWhere(lines, rotulo); at >= 0; at = indexWhere(lines, rotulo, at + 1)) {
            QStringList sums = tresLinhas(lines, rotulo == "TOTAL GERAL" ? at : at + 1);
            if (rotulo == "TOTAL GERAL") sums[0].replace(0, rotulo.size(), QString());
            out << sums;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'CÂMARA DE VILA TESTE'", "2, 'PREFEITURA DE VILA TESTE'"});
        db_->insert("VINGRUPO", "VINGRUPO, VINGRUPONOME", {"'001', 'RECURSOS ORDINÁRIOS'", "'002', 'RECURSOS VINCULADOS'"});
        db_->insert("TABPODER", "PODER, NOME", {"'01', 'PODER LEGISLATIVO'", "'02', 'PODER EXECUTIVO'"});
        db_->insert("TABORGAO", "PODER, ORGAO, NOME", {"'01', '001', 'CÂMARA MUNICIPAL'", "'02', '001', 'PREFEITURA'"});
        db_->insert("TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, NOME",
                    {"'01', '001', '001', '01.01', 'SECRETARIA DA CÂMARA'",
                     "'01', '001', '002', '01.02', 'ESCOLA DO LEGISLATIVO'",
                     "'02', '001', '001', '02.01', 'GABINETE DO PREFEITO'"});
        const QString camara = "1, '01', '001', '001', '01.01'";
        const QString escola = "1, '01', '001', '002', '01.02'";
        const QString gabinete = "2, '02', '001', '001', '02.01'";
        db_->insert("DESDIS", "EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
                              "CFPRO, EXTRA, VINGRUPO, VINCODIGO, DOTAC",
                    {camara + ", 1, '01', '031', '0001', '2001', '3.1.90.11', '01031000120013190110', 'N', '001', '100', 1000.00",
                     camara + ", 2, '01', '031', '0001', '2001', '3.3.90.30', '01031000120013390300', 'N', '001', '100', 2000.00",
                     camara + ", 3, '01', '031', '0001', '2001', '3.3.90.39', '01031000120013390390', 'N', '001', '100', 3000.00",
                     escola + ", 4, '01', '128', '0002', '2002', '3.3.90.30', '01128000220023390300', 'N', '001', '100', 4000.00",
                     escola + ", 5, '01', '128', '0002', '2002', '4.4.90.52', '01128000220024490520', 'N', '002', '200', 5000.00",
                     gabinete + ", 6, '04', '122', '0003', '2003', '3.3.90.39', '04122000320033390390', 'S', '001', '100', 777.00",
                     gabinete + ", 7, '04', '122', '0003', '2003', '3.1.90.11', '04122000320033190110', 'N', '001', '100', 7000.00"});
        db_->insert("DESALD", "PKALD, FICHA, DTLAN, VALOR",
                    {"1, 2, '2024-02-10', 500.00", "2, 2, '2024-02-20', -100.00", "3, 2, '2024-03-05', 300.00",
                     "4, 2, '2024-03-25', -50.00", "5, 2, '2024-04-02', 999.00", "6, 7, '2024-01-15', 700.00",
                     "7, 7, '2024-03-15', 70.00"});
        db_->insert("RESERVA", "PKRES, FICHA, DATA, VALOR", {"1, 4, '2024-02-01', 1000.00", "2, 4, '2024-03-01', 500.00"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, VINGRUPO, VINCODIGO, VADEM, RESERVA",
                    {"31, NULL, 31, '2024-03-04', 'RD', 3, '001', '100', 400.00, NULL",
                     "32, 31, 32, '2024-03-20', 'OR', 3, '001', '100', -100.00, NULL",
                     "33, NULL, 33, '2024-02-12', 'OR', 3, '001', '100', 200.00, NULL",
                     "41, NULL, 41, '2024-03-08', 'OR', 4, '001', '100', 300.00, 1",
                     "51, NULL, 51, '2024-01-10', 'OR', 5, '002', '200', 1000.00, NULL",
                     "52, NULL, 52, '2024-03-12', 'OR', 5, '002', '200', -150.00, NULL",
                     "61, NULL, 61, '2024-03-05', 'OR', 6, '001', '100', 999.00, NULL",
                     "71, NULL, 71, '2024-03-18', 'OR', 7, '001', '100', 500.00, NULL"});
        db_->insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR",
                    {"1, 51, '2024-02-15', 600.00", "2, 51, '2024-03-15', 200.00", "3, 51, '2024-04-15', 50.00",
                     "4, 61, '2024-03-06', 999.00"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP, VALOR",
                    {"1, '2024-02-20', '2024-02-20', 'S', 500.00", "2, '2024-03-20', '2024-03-20', 'S', 100.00",
                     "3, '2024-03-21', '2024-03-21', 'N', 77.00", "4, '2024-04-20', '2024-04-20', 'S', 40.00",
                     "5, '2024-03-07', '2024-03-07', 'S', 999.00"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR",
                    {"1, 1, 51, 500.00", "2, 2, 51, 100.00", "3, 3, 51, 77.00", "4, 4, 51, 40.00", "5, 5, 61, 999.00"});
        XmlDocumentStore store(db_->database());
        EntitySignatures camaraSigns;
        camaraSigns.empresa = 1;
        camaraSigns.esquerda = {true, "Eva Esquerda", "Diretora Administrativa", "", 0};
        camaraSigns.centro = {true, "Caio Centro", "Contador da Câmara", "", 0};
        camaraSigns.direita = {true, "Dora Direita", "Presidente da Câmara", "", 0};
        writeSignatures(store, QString(), {camaraSigns});
        db_->writeHome();
        db_->detach();
        configuraOrdenador(db_->home(), false);
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), {"install"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
    }

    void budgetRecord_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("esperado");
        const QString c1 = "01 031 0001 2001 3.1.90.11", c2 = "01 031 0001 2001 3.3.90.30",
                      c3 = "01 031 0001 2001 3.3.90.39", c4 = "01 128 0002 2002 3.3.90.30",
                      c5 = "01 128 0002 2002 4.4.90.52", c7 = "04 122 0003 2003 3.1.90.11";
        QTest::newRow("no movement: zeros, the dotation available")
            << "3" << registro(c1, "00001", {"1.000,00", "0,00", "0,00", "1.000,00", "0,00", "0,00", "1.000,00", "0,00", "0,00", "0,00"},
                               kZeros5, kZeros3);
        QTest::newRow("changes before and in the month")
            << "3" << registro(c2, "00002", {"2.000,00", "250,00", "650,00", "2.650,00", "0,00", "0,00", "2.650,00", "0,00", "0,00", "0,00"},
                               kZeros5, kZeros3);
        QTest::newRow("January: up to the month is the month")
            << "1" << registro(c7, "00007", {"7.000,00", "700,00", "700,00", "7.700,00", "0,00", "0,00", "7.700,00", "0,00", "0,00", "0,00"},
                               kZeros5, kZeros3);
        QTest::newRow("March after January")
            << "3" << registro(c7, "00007", {"7.000,00", "70,00", "770,00", "7.770,00", "500,00", "500,00", "7.270,00", "0,00", "0,00", "500,00"},
                               kZeros5, {"0,00", "0,00", "500,00"});
        QTest::newRow("reserve-type commitment and its annulment: reserved only")
            << "3" << registro(c3, "00003", {"3.000,00", "0,00", "0,00", "3.000,00", "0,00", "200,00", "2.500,00", "300,00", "300,00", "200,00"},
                               kZeros5, {"0,00", "0,00", "200,00"});
        QTest::newRow("reserve with a commitment made on it")
            << "3" << registro(c4, "00004", {"4.000,00", "0,00", "0,00", "4.000,00", "300,00", "300,00", "2.500,00", "200,00", "1.200,00", "300,00"},
                               kZeros5, {"0,00", "0,00", "300,00"});
        QTest::newRow("annulment without PKEMPA beside an RD; liquidation and payment")
            << "3" << registro(c5, "00005", {"5.000,00", "0,00", "0,00", "5.000,00", "0,00", "1.000,00", "4.150,00", "0,00", "0,00", "250,00"},
                               {"200,00", "800,00", "-150,00", "-150,00", "200,00"}, {"100,00", "600,00", "50,00"});
    }

    void budgetRecord()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, esperado);
        const QList<QStringList>& impresso = lines({"--month", mes});
        QVERIFY(!impresso.isEmpty());
        const QString ficha = esperado[1].section(" | ", 0, 0);
        QCOMPARE(recordLines(impresso, ficha).join("\n"), esperado.join("\n"));
    }

    // Units, organs and the whole report, in the order of the unit codes; the extra-budgetary
    // record is nowhere, nor in any sum.
    void totalsByHand()
    {
        const QList<QStringList>& impresso = lines({"--month", "3"});
        QVERIFY(!impresso.isEmpty());
        QStringList fichas;
        for (const QStringList& cells : impresso)
            if (QRegularExpression("^\\d{5}$").match(cells.value(0)).hasMatch()) fichas << cells.value(0);
        QCOMPARE(fichas, (QStringList{"00001", "00002", "00003", "00004", "00005", "00007"}));

        const QStringList f7 = registro("", "", {"7.000,00", "70,00", "770,00", "7.770,00", "500,00", "500,00", "7.270,00", "0,00", "0,00", "500,00"},
                                        kZeros5, {"0,00", "0,00", "500,00"});
        const QList<QStringList> unidades{
            registro("", "", {"6.000,00", "250,00", "650,00", "6.650,00", "0,00", "200,00", "6.150,00", "300,00", "300,00", "200,00"},
                     kZeros5, {"0,00", "0,00", "200,00"}),
            registro("", "", {"9.000,00", "0,00", "0,00", "9.000,00", "300,00", "1.300,00", "6.650,00", "200,00", "1.200,00", "550,00"},
                     {"200,00", "800,00", "-150,00", "-150,00", "200,00"}, {"100,00", "600,00", "350,00"}),
            f7};
        const QList<QStringList> orgaos{
            registro("", "", {"15.000,00", "250,00", "650,00", "15.650,00", "300,00", "1.500,00", "12.800,00", "500,00", "1.500,00", "750,00"},
                     {"200,00", "800,00", "-150,00", "-150,00", "200,00"}, {"100,00", "600,00", "550,00"}),
            f7};
        const QList<QStringList> geral{
            registro("", "", {"22.000,00", "320,00", "1.420,00", "23.420,00", "800,00", "2.000,00", "20.070,00", "500,00", "1.500,00", "1.250,00"},
                     {"200,00", "800,00", "-150,00", "-150,00", "200,00"}, {"100,00", "600,00", "1.050,00"})};
        QCOMPARE(totals(impresso, "TOTAIS DA UNIDADE"), unidades);
        QCOMPARE(totals(impresso, "TOTAIS ORGÃO"), orgaos);
        QCOMPARE(totals(impresso, "TOTAL GERAL"), geral);
    }

    // The whole report, page for page: header, unit headers and the column headings, three
    // lines per record, group footers with their names and codes, the headings repeated over
    // "TOTAL GERAL", place line on 31 March, the client's signatures.
    void wholeReport()
    {
        VERIFY_DUMP("anexo05_marco", cliDump(db_->home(), {"render", "LC101/05", "--month", "3", "--today", "2024-04-02"}));
    }

    void filters_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("fichas");
        QTest::addColumn<QString>("geralLinha1");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("entity 2") << QStringList{"--entity", "2"} << QStringList{"00007"}
                                  << linha("", {"7.000,00", "70,00", "770,00", "7.770,00", "500,00", "500,00", "7.270,00", "0,00", "0,00", "500,00"})
                                  << QStringList{"PREFEITURA DE VILA TESTE"};
        // The entity's own signature record signs all three blocks.
        QTest::newRow("entity 1") << QStringList{"--entity", "1"} << QStringList{"00001", "00002", "00003", "00004", "00005"}
                                  << linha("", {"15.000,00", "250,00", "650,00", "15.650,00", "300,00", "1.500,00", "12.800,00", "500,00", "1.500,00", "750,00"})
                                  << QStringList{"CÂMARA DE VILA TESTE", "Eva Esquerda", "Caio Centro", "Dora Direita",
                                                 "Presidente da Câmara"};
        // The binding of the record lists it; that of the commitment counts them.
        QTest::newRow("binding group 002") << QStringList{"--group", "002"} << QStringList{"00005"}
                                           << linha("", {"5.000,00", "0,00", "0,00", "5.000,00", "0,00", "1.000,00", "4.150,00", "0,00", "0,00", "250,00"})
                                           << QStringList{"RECURSOS VINCULADOS", "Ana Prefeita", "Bruno Contador"};
        QTest::newRow("binding code 1") << QStringList{"--code", "1"} << QStringList{"00001", "00002", "00003", "00004", "00007"}
                                        << linha("", {"17.000,00", "320,00", "1.420,00", "18.420,00", "800,00", "1.000,00", "15.920,00", "500,00", "1.500,00", "1.000,00"})
                                        << QStringList{"PREFEITURA MUNICIPAL DE TESTE"};
    }

    void filters()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, fichas);
        QFETCH(QString, geralLinha1);
        QFETCH(QStringList, textos);
        const QString pdf = render(QTest::currentDataTag(), QStringList{"--month", "3"} + opcoes);
        QVERIFY(!pdf.isEmpty());
        const QList<QStringList> impresso = pdfColumns(pdf, kColumns);
        QStringList achadas;
        for (const QStringList& cells : impresso)
            if (QRegularExpression("^\\d{5}$").match(cells.value(0)).hasMatch()) achadas << cells.value(0);
        QCOMPARE(achadas, fichas);
        const QList<QStringList> geral = totals(impresso, "TOTAL GERAL");
        QCOMPARE(geral.size(), 1);
        QCOMPARE(geral[0][0], geralLinha1);
        const QString text = pdfText(pdf);
        for (const QString& s : textos) QVERIFY2(text.contains(s), qPrintable(s));
    }

    // The user's values reach the database bound: the entity as an integer, the month as
    // an integer, the binding by prefix. The changes of the appropriation meet DESDIS only
    // when a filter applies.
    void boundParameters()
    {
        int status = -1;
        QString err;
        QString out = velmarCli(db_->home(), {"sql", "LC101/05", "--month", "3"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY(!out.contains("INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA"));
        QCOMPARE(out.count("\nSQL: "), 17);
        QVERIFY2(out.contains("from desald  where VALOR>0  and extract(month from dtlan)< ? group by desald.ficha"), qPrintable(out));
        QVERIFY(out.contains("order by A.codlo, A.cfpro, A.catec, A.ficha"));

        out = velmarCli(db_->home(), {"sql", "LC101/05", "--month", "3", "--entity", "1", "--group", "0'2"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QCOMPARE(out.count("INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA  AND DESDIS.EMPRESA = ?  AND DESDIS.VINGRUPO STARTING WITH ?  where"), 4);
        QVERIFY2(out.contains("SuplePosAnt from desald  INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA  AND DESDIS.EMPRESA = ? "
                              " AND DESDIS.VINGRUPO STARTING WITH ?  where VALOR>0  and extract(month from dtlan)< ? group by"
                              " desald.ficha order by desald.ficha \nParâmetro 1: 1\nParâmetro 2: '0''2'\nParâmetro 3: 3\n"),
                 qPrintable(out));
        QVERIFY(out.contains("AND DESPES.VINGRUPO STARTING WITH ?"));
        QVERIFY(out.contains("AND VIEWVAPAG.VINGRUPO STARTING WITH ?"));
        QVERIFY(out.contains("where A.extra = 'N'   AND DESDIS.EMPRESA = ?  AND A.VINGRUPO STARTING WITH ?  order by"));
        // The annulments keep a row that annuls no commitment.
        QVERIFY(out.contains("(A.PKEMPA IS NULL OR A.PKEMPA NOT IN (SELECT PKEMP FROM DESPES B WHERE TPEM='RD'))"));
        QVERIFY(!out.contains("'0'2"));
    }

    // A large city's totals print whole inside their columns, the widest amount included.
    void wideMoneyColumns()
    {
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"3, 'CAPITAL'"});
        db_->insert("DESDIS", "EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
                              "CFPRO, EXTRA, VINGRUPO, VINCODIGO, DOTAC",
                    {"3, '03', '001', '001', '03.01', 8, '04', '122', '0003', '2003', '3.1.90.11', "
                     "'04122000320033190110', 'N', '001', '100', 9999999999.99"});
        db_->insert("DESALD", "PKALD, FICHA, DTLAN, VALOR", {"8, 8, '2024-03-01', -1999999999.99"});
        db_->detach();
        const QString pdf = render("capital", {"--month", "3", "--entity", "3"});
        QVERIFY(!pdf.isEmpty());
        const QList<QStringList> geral = totals(pdfColumns(pdf, kColumns), "TOTAL GERAL");
        QCOMPARE(geral.size(), 1);
        QCOMPARE(geral[0][0], linha("", {"9.999.999.999,99", "-1.999.999.999,99", "-1.999.999.999,99", "8.000.000.000,00", "0,00",
                                         "0,00", "8.000.000.000,00", "0,00", "0,00", "0,00"}));
        // Every amount of the totals starts right of its column's left rule.
        static const QRegularExpression wordRe(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">(-?[\d.]+,\d\d)</word>)re");
        const double mm = 72.0 / 25.4;
        int largos = 0;
        for (auto m = wordRe.globalMatch(runProgram("pdftotext", {"-bbox", pdf, "-"})); m.hasNext();) {
            const auto w = m.next();
            if (w.captured(3).size() < 16) continue;
            ++largos;
            const double x0 = w.captured(1).toDouble() / mm - 6.35, x1 = w.captured(2).toDouble() / mm - 6.35;
            double left = 0;
            for (double e : kColumns)
                if (e <= x1 - 0.01) left = e;
            QVERIFY2(x0 > left + 0.1, qPrintable(QString("%1 em %2..%3 mm").arg(w.captured(3)).arg(x0).arg(x1)));
        }
        QVERIFY(largos >= 4);
    }
};

QTEST_MAIN(TestAnexo05)
#include "tst_anexo05.moc"
