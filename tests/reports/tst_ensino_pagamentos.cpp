// The payment lists of the page ENSINO (Anexos 02 to 05) and its expense lines (Anexos 07
// and 08) rendered by velmar-cli for March 2004 on hand-made payments; each PDF line read
// back with its blanks collapsed.
//
// Allocations (budgetary flag, type, project, ledger account): 1 N EF 2001; 2 N FM 2002;
// 3 S EF 2009; 4 N (none) 2003; 5 S restos 2005 321101.
// Commitments (number, allocation, type, process, binding): 11 1 EF P-11; 12 2 FM P-12;
// 13 3 EF P-13; 14 4 - P-14 binding 01/001, the agreement CV-01; 15 5 EI P-15; 16 5 EF P-16;
// 17 5 FM P-17.
// Accounts: 0000-1 FA, 1111-1 FA, 2222-2 EA.
// Paid orders (date, commitment/sub-number, amount, cheques by key):
//   1 05/03 11   100  2222-2, 1111-1 (first: 1111-1, the lowest account)
//   2 06/03 12   200  no cheque
//   3 07/03 13   300  (extra-budgetary)
//   4 08/03 14   400  1111-1
//   5 09/03 15    50  2222-2, 0000-1 (first: 0000-1, FA, though 2222-2 has the lower key)
//   6 10/03 16/2  60  2222-2 (EA)
//   7 11/03 17    70  1111-1 (FA, but FM)
// Anexo 02: orders 1, 2 and 4, whatever their type: 700,00. Anexo 03: order 5. Anexo 04:
// order 6. Anexo 05: order 4 only, the one binding registered as an agreement.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestEnsinoPagamentos : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2004);
        insertTestClient(*db_);
        db_->insert("DESDIS", "FICHA, EMPRESA, EXTRA, TIPO, PROGRAMA, PROJATIV, BALCO",
                    {"1, 1, 'N', 'EF', '0001', '2001', '333903'", "2, 1, 'N', 'FM', '0001', '2002', '333903'",
                     "3, 1, 'S', 'EF', '0001', '2009', '411200'", "4, 1, 'N', NULL, '0002', '2003', '333903'",
                     "5, 1, 'S', 'EF', '0003', '2005', '321101'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC, PROC, VINGRUPO, VINCODIGO, VADEM",
                    {"1, 11, '2004-02-01', 'OR', 'EF', 1, 1, '3.3.90.30', 'P-11', '02', '002', 100",
                     "2, 12, '2004-02-01', 'OR', 'FM', 2, 1, '3.1.90.11', 'P-12', '02', '002', 200",
                     "3, 13, '2004-02-01', 'OR', 'EF', 3, 1, '3.3.90.39', 'P-13', '02', '002', 300",
                     "4, 14, '2004-02-01', 'OR', NULL, 4, 1, '4.4.90.51', 'P-14', '01', '001', 400",
                     "5, 15, '2003-05-01', 'OR', 'EI', 5, 1, '3.3.90.30', 'P-15', '02', '002', 50",
                     "6, 16, '2003-05-01', 'OR', 'EF', 5, 1, '3.3.90.30', 'P-16', '02', '002', 60",
                     "7, 17, '2003-05-01', 'OR', 'FM', 5, 1, '3.3.90.30', 'P-17', '02', '002', 70"});
        db_->insert("DESCON", "CONTA, NOME, TIPO", {"'0000-1', 'FUNDEF A', 'FA'", "'1111-1', 'FUNDEF B', 'FA'", "'2222-2', 'ENSINO', 'EA'"});
        db_->insert("CADCONV", "CODCONV, NUMERO, NOME, VINGRUPO, VINCODIGO", {"1, 'CV-01', 'CONVÊNIO ESCOLAS', '01', '001'"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP",
                    {"1, '2004-03-05', '2004-03-05', 'S'", "2, '2004-03-06', '2004-03-06', 'S'", "3, '2004-03-07', '2004-03-07', 'S'",
                     "4, '2004-03-08', '2004-03-08', 'S'", "5, '2004-03-09', '2004-03-09', 'S'", "6, '2004-03-10', '2004-03-10', 'S'",
                     "7, '2004-03-11', '2004-03-11', 'S'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, NUMSUB, VALOR",
                    {"1, 1, 1, 0, 100", "2, 2, 2, 0, 200", "3, 3, 3, 0, 300", "4, 4, 4, 0, 400", "5, 5, 5, 0, 50", "6, 6, 6, 2, 60",
                     "7, 7, 7, 0, 70"});
        db_->insert("CHEQORD", "PKCHEQ, ORDPG, CONTA, CHEQN",
                    {"1, 1, '2222-2', '1'", "2, 1, '1111-1', '2'", "3, 4, '1111-1', '3'", "4, 5, '2222-2', '4'",
                     "5, 5, '0000-1', '5'", "6, 6, '2222-2', '6'", "7, 7, '1111-1', '7'"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    void lists_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("02: every budgetary payment, whatever its type")
            << "ENSINO/02"
            << QStringList{"1 2001 3.3.90.30 1111-1 05/03/2004 100,00 100,00 100,00", "2 2002 3.1.90.11 06/03/2004 200,00 200,00 200,00",
                           "4 2003 4.4.90.51 1111-1 08/03/2004 400,00 400,00 400,00", "TOTAL PAGO 700,00"};
        QTest::newRow("03: judged by the first cheque's account, FA")
            << "ENSINO/03" << QStringList{"5 P-15 2005 15 0000-1 50,00 09/03/2004", "TOTAL PAGO 50,00"};
        QTest::newRow("04: the first cheque's account EA")
            << "ENSINO/04" << QStringList{"6 P-16 2005 16/2 2222-2 60,00 10/03/2004", "TOTAL PAGO 60,00"};
        QTest::newRow("05: only bindings registered as agreements")
            << "ENSINO/05" << QStringList{"P-14 CV-01 2003 14 08/03/2004 400,00", "TOTAL PAGO 400,00"};
    }

    void lists()
    {
        QFETCH(QString, anexo);
        QFETCH(QStringList, linhas);
        const QString pdf = renderPdf(db_->home(), {"render", anexo, "--month", "3", "--today", "2004-04-02"},
                                      out_.filePath(QString(anexo).replace('/', '_') + ".pdf"));
        QVERIFY(!pdf.isEmpty());
        QStringList printed;
        for (QString line : pdfText(pdf).split('\n')) {
            line = line.simplified();
            if (line.contains(QRegularExpression("\\d,\\d\\d( |$)"))) printed << line;
        }
        QCOMPARE(printed, linhas);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("PREFEITURA MUNICIPAL DE TESTE"));
        QVERIFY(text.contains("Vila Teste, 31 de março de 2004", Qt::CaseInsensitive));
    }

    // The page in one command: Anexos 02 to 08.
    void wholePage()
    {
        QString out;
        QVERIFY(velmarCliSucceeds(db_->home(), {"render", "--page", "ENSINO", "--month", "3", "--out", out_.filePath("pagina")}, &out));
        for (const char* id : {"ENSINO/02", "ENSINO/03", "ENSINO/04", "ENSINO/05", "ENSINO/06", "ENSINO/07", "ENSINO/08"})
            QVERIFY2(QFile::exists(out_.filePath("pagina/" + QString(id).replace('/', '_') + ".pdf")), id);
        const QString anexo07 = pdfText(out_.filePath("pagina/ENSINO_07.pdf"));
        QVERIFY(anexo07.contains("ANEXO VII") && anexo07.contains(QString::fromUtf8("I. ESPECIFICAÇÃO DAS REALIZADAS")));
        QVERIFY(runProgram("pdfinfo", {out_.filePath("pagina/ENSINO_07.pdf")}).contains("612 x 792 pts"));   // portrait
    }
};

QTEST_MAIN(TestEnsinoPagamentos)
#include "tst_ensino_pagamentos.moc"
