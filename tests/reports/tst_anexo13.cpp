// Anexo 13 (stock inventory) rendered by velmar-cli on hand-made stock movements: the whole
// page of every destination against its reviewed listing (expected/), the other selections
// read back from the PDF. The procedures are installed on the fixture first.
//
// Movements of 2024 (quantity in/out, value in/out, destination, entity), March report
// (1 January to 31 March):
//   CAFÉ         KG  in 5 worth 0 (donation)          001 1  -> 5, unit 0 and value 0: blank
//   CANETA AZUL  UN  in 100 worth 150, out 40 (60)    001 1  -> 60, unit 1,50, value 150 - 60 = 90,00
//                    in 50 worth 100 in April                -> outside the window
//   PAPEL A4     CX  in 10 worth 250, out 2,5 (62,50) 002 2  -> 7,5, unit 25,00, value 187,50
//   TONER        UN  out 3 worth 75, no entry          001 1  -> -3, unit 25,00, value -75,00
//   ÁGUA MINERAL GL  in 20 in December 2023                  -> absent
// Totals: all 90 + 187,50 - 75 = 202,50; destination 001 90 - 75 = 15,00; entity 2 187,50.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

// Quantity, unit, description, unit price, stock value (mm from the left margin).
const QList<double> kColumns{0, 22, 38, 150, 176.6, 203.2};
const QString kLinha = "^-?[\\d.]+(,\\d+)?$";   // a detail line has its quantity

}  // namespace

class TestAnexo13 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    // Renders March 2024 with the extra options; the PDF's path, or "" with the failure logged.
    QString render(const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = out_.filePath(nome + ".pdf");
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(),
                                      QStringList{"render", "LC101/13", "--month", "3", "--yes", "--today", "2024-04-02",
                                                  "--pdf", pdf} + opcoes, &status, &err);
        if (status != 0) {
            qWarning() << out << err;
            return {};
        }
        return pdf;
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'SECRETARIA DE EDUCAÇÃO'"});
        db_->insert("CADEST", "CADPRO, DISC1, UNID1",
                    {"'001', 'CANETA AZUL', 'UN'", "'002', 'PAPEL A4', 'CX'", "'003', 'TONER', 'UN'",
                     "'004', 'CAFÉ', 'KG'", "'005', 'ÁGUA MINERAL', 'GL'"});
        db_->insert("REQUI", "REQUI, DATAE, DTPAG",
                    {"1, '2024-01-10', NULL", "2, '2024-02-15', NULL", "3, '2024-03-05', NULL", "4, '2024-04-10', NULL",
                     "5, '2023-12-20', NULL"});
        db_->insert("ICADREQ", "PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA",
                    {"1, 1, '001', 100, 0, 150.00, 0, '001', 1", "2, 2, '001', 0, 40, 0, 60.00, '001', 1",
                     "3, 4, '001', 50, 0, 100.00, 0, '001', 1", "4, 1, '002', 10, 0, 250.00, 0, '002', 2",
                     "5, 3, '002', 0, 2.5, 0, 62.50, '002', 2", "6, 2, '003', 0, 3, 0, 75.00, '001', 1",
                     "7, 1, '004', 5, 0, 0, 0, '001', 1", "8, 5, '005', 20, 0, 40.00, 0, '001', 1"});
        db_->writeHome();
        db_->detach();
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), {"install"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
    }

    // Every destination, the whole page: the four products in description order with their
    // blank zero unit price and value, the total 202,50, header, place and date, signatures.
    void inventoryPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/13", "--month", "3", "--yes", "--today", "2024-04-02"});
        VERIFY_DUMP("anexo13_todos_destinos", dump);
    }

    void inventory_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("nome");
        const QString cafe = "5 | KG | CAFÉ |  | ";
        const QString caneta = "60 | UN | CANETA AZUL | 1,50 | 90,00";
        const QString papel = "7,5 | CX | PAPEL A4 | 25,00 | 187,50";
        const QString toner = "-3 | UN | TONER | 25,00 | -75,00";
        QTest::newRow("destination typed") << QStringList{"--group", "001"}
                                           << QStringList{cafe, caneta, toner, " |  |  |  | 15,00"} << "";
        QTest::newRow("entity") << QStringList{"--entity", "2"} << QStringList{papel, " |  |  |  | 187,50"}
                                << "SECRETARIA DE EDUCAÇÃO";
        QTest::newRow("empty inventory") << QStringList{"--group", "999"} << QStringList{" |  |  |  | 0,00"} << "";
    }

    void inventory()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QFETCH(QString, nome);
        const QString pdf = render(QTest::currentDataTag(), opcoes);
        QVERIFY(!pdf.isEmpty());
        const QList<QStringList> impresso = pdfColumns(pdf, kColumns);
        // Detail lines by their quantity, the total by its value alone under the stock value.
        static const QRegularExpression dinheiro("^-?[\\d.]+,\\d\\d$");
        QStringList achadas = linesWhere(impresso, 0, kLinha);
        for (const QStringList& cells : impresso)
            if (cells.mid(0, 4).join("").isEmpty() && dinheiro.match(cells[4]).hasMatch()) achadas << cells.join(" | ");
        QCOMPARE(achadas.join("\n"), linhas.join("\n"));

        // Header, headings, place and date and both signatures print also with no product.
        const QString text = pdfText(pdf);
        for (const char* s : {"ESTADO DE RONDÔNIA", "TRIBUNAL DE CONTAS", "ANEXO TC-13", "Página 1 de 1",
                              "INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO", "Março/2024", "Quantidade", "Unidade",
                              "Contagem", "ESPECIFICAÇÃO", "PREÇO MÉDIO (R$)", "UNITÁRIO", "GLOBAL", "Vila Teste",
                              "2 de abril de 2024"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        // Without an entity the client record signs: the mayor in the middle, the accountant at the right.
        if (!opcoes.contains("--entity"))
            QVERIFY(QRegularExpression("Ana Prefeita\\s+Bruno Contador\\s+Prefeita Municipal\\s+Contador").match(text).hasMatch());
        if (!nome.isEmpty()) QVERIFY2(text.contains(nome), qPrintable(nome));
        // Left and centre blocks only: no expense authoriser.
        QCOMPARE(text.count("__________________________________"), 2);
        QVERIFY(!text.contains("Ordenador"));
        QVERIFY(!text.contains(QString::fromUtf8("ÁGUA")));
        const QString info = runProgram("pdfinfo", {pdf});
        QVERIFY2(info.contains("612 x 792 pts (letter)"), qPrintable(info));   // portrait
    }

    // The call reaches the database with bound values, the destination as typed (a quote too).
    void boundParameters()
    {
        configuraOrdenador(db_->home(), false);
        int status = -1;
        QString err;
        QString out = velmarCli(db_->home(), {"sql", "LC101/13", "--month", "3", "--yes", "--entity", "1", "--group", "A'B"},
                                &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY2(out.contains("SELECT * FROM SPX_RO_IN13_TC13_ENT(?, ?, ?, ?) ORDER BY OUT_DESCRICAO"), qPrintable(out));
        for (const char* s : {"Parâmetro 1: 1", "Parâmetro 2: 'A''B'", "Parâmetro 3: '01.01.2024'",
                              "Parâmetro 4: '31.03.2024'", "Modelo:   VELMAR - Anexo 13 (Anual)"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo13)
#include "tst_anexo13.moc"
