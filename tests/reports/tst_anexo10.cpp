// Anexos 10A and 10B (restos a pagar) rendered by velmar-cli on hand-made commitments, read
// back from the PDF. The same commitments are written into an exercise of 2016 (the last
// year of a municipal term: 10A spreads its amounts over the binding's bank accounts) and of
// 2024 (no spreading: the bank columns stay empty). The procedures are installed first.
//
//   commitment     unit   creditor binding committed liquidated paid  10A (liq-paid) 10B (com-liq)
//   101 (F1, e.1)  02.01  ALFA     001/01  120       120        0     120            0
//   102 (F1, e.1)  02.01  BETA     001/01  100       40         10    30             60
//   103 (F2, e.2)  01.01  BETA     002/01  50        50         0     50             0
//   104 (F1) "RD"  02.01  ALFA     001/01  30        30         0     never listed
//   105 (F2, e.2)  01.01  ALFA     002/01  80        0          0     0              80
//
// Bank accounts of 001/01 (entity 1): C1 balance 100, C2 balance 30; none of 002/01. In 2016
// 101 takes C1 whole (100, "*") and 20 of C2 ("*"); 102 takes the 10 left on C2 ("*") and its
// other 20 no account covers ("*", no bank); 103 has no account (50, unmarked).
// 10A total 200,00 (150,00 for entity 1); 10B total 140,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

const QList<double> kColunas10A{0, 28, 96, 116, 140, 188, 212, 224, 240, 266.7};
const QList<double> kColunas10B{0, 32, 118, 143, 170, 238, 266.7};

void escreveExercicio(KlavFixture& db)
{
    const QString ano = QString::number(db.year());
    auto data = [&](const char* mesDia) { return "'" + ano + "-" + mesDia + "'"; };
    db.insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
              {"1, '" + ano + "', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
               "'Bruno Contador', 'Contador'"});
    db.insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'CÂMARA DE VILA TESTE'"});
    db.insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO",
              {"1, 1, '02', '002', '001', 'N', '161101'", "2, 2, '01', '001', '001', 'N', '161101'"});
    db.insert("TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, NOME",
              {"'02', '002', '001', '02.01', 'SECRETARIA DE OBRAS'", "'01', '001', '001', '01.01', 'CÂMARA MUNICIPAL'"});
    db.insert("DESFOR", "CODIF, NOME, INSMF",
              {"10, 'ALFA LTDA', '11.111.111/0001-11'", "20, 'BETA SA', '22.222.222/0001-22'"});
    db.insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME",
              {"'001', '01', 'RECURSOS PRÓPRIOS'", "'002', '01', 'DUODÉCIMO'"});
    db.insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC",
              {"1, 101, " + data("03-01") + ", 'OR', 1, 10, '001', '01', 120, 'P-101'",
               "2, 102, " + data("03-02") + ", 'OR', 1, 20, '001', '01', 100, 'P-102'",
               "3, 103, " + data("03-03") + ", 'OR', 2, 20, '002', '01', 50, 'P-103'",
               "4, 104, " + data("03-04") + ", 'RD', 1, 10, '001', '01', 30, 'P-104'",
               "5, 105, " + data("03-05") + ", 'OR', 2, 10, '002', '01', 80, 'P-105'"});
    db.insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR",
              {"1, 1, " + data("04-01") + ", 120", "2, 2, " + data("04-01") + ", 40", "3, 3, " + data("04-01") + ", 50",
               "4, 4, " + data("04-01") + ", 30"});
    db.insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP, VALOR", {"1, " + data("05-01") + ", " + data("05-01") + ", 'S', 10"});
    db.insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR", {"1, 1, 2, 10"});
    db.insert("DESCON", "CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO",
              {"'C1', '001', '1234-5', 1, '001', '01', 100", "'C2', '104', '0001', 1, '001', '01', 30"});
    db.writeHome();
    db.detach();
}

// The printed table: unit lines as their text, detail lines as "cell | cell ...", sorted
// inside each unit (two lines of one split commitment have the same sort key), and the total.
QStringList table(const QString& pdf, const QList<double>& columns)
{
    const int valor = 5;
    QStringList out, unidade;
    auto fechaUnidade = [&] {
        unidade.sort();
        out += unidade;
        unidade.clear();
    };
    static const QRegularExpression group("^\\d\\d\\.\\d\\d");
    static const QRegularExpression dinheiro("^-?[\\d.]+,\\d\\d$");
    for (const QStringList& cells : pdfColumns(pdf, columns)) {
        if (group.match(cells[0]).hasMatch() && cells[valor].isEmpty()) {
            fechaUnidade();
            QStringList partes = cells;
            partes.removeAll(QString());
            out << partes.join(" ");
        } else if (cells[1].startsWith("TOTAL")) {
            fechaUnidade();
            out << cells[1] + " | " + cells[valor];
        } else if (dinheiro.match(cells[valor]).hasMatch()) {
            unidade << cells.join(" | ");
        }
    }
    fechaUnidade();
    return out;
}

}  // namespace

class TestAnexo10 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> fim2016_;
    std::unique_ptr<KlavFixture> ano2024_;
    QTemporaryDir out_;

    QString render(KlavFixture& db, const QString& id, const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = out_.filePath(nome + ".pdf");
        int status = -1;
        QString err;
        const QString out = velmarCli(db.home(), QStringList{"render", id, "--yes", "--pdf", pdf} + opcoes, &status, &err);
        if (status != 0) {
            qWarning() << out << err;
            return {};
        }
        return pdf;
    }

private slots:
    void initTestCase()
    {
        fim2016_ = std::make_unique<KlavFixture>(2016);
        ano2024_ = std::make_unique<KlavFixture>(2024);
        for (KlavFixture* db : {fim2016_.get(), ano2024_.get()}) {
            escreveExercicio(*db);
            int status = -1;
            QString err;
            const QString out = velmarCli(db->home(), {"install"}, &status, &err);
            QVERIFY2(status == 0, qPrintable(out + err));
        }
    }

    // 10A of 2024, the whole page: no spreading, so every commitment has one line with its
    // liquidated and unpaid amount and empty bank columns (103 50,00 under the Câmara; 101
    // 120,00 and 102 30,00 under Obras), total 200,00, the note on the bank columns.
    void processedPage()
    {
        const QString dump = cliDump(ano2024_->home(), {"render", "LC101/10A", "--yes", "--month", "3", "--today", "2024-04-02"});
        VERIFY_DUMP("anexo10a_2024", dump);
    }

    void rows_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QString camara = "01.01 - CÂMARA MUNICIPAL", obras = "02.01 - SECRETARIA DE OBRAS";
        const QString alfa = "11.111.111/0001-11 | ALFA LTDA", beta = "22.222.222/0001-22 | BETA SA";
        const QString proprios = "RECURSOS PRÓPRIOS";
        QTest::newRow("10A 2016 spread over accounts")
            << 2016 << "LC101/10A" << QStringList{"--month", "12"}
            << QStringList{camara, beta + " | P-103 | 103/2016-OR | DUODÉCIMO | 50,00 |  |  | ",
                           obras, alfa + " | P-101 | 101/2016-OR* | " + proprios + " | 100,00 | 001 | 1234-5 | C1",
                           alfa + " | P-101 | 101/2016-OR* | " + proprios + " | 20,00 | 104 | 0001 | C2",
                           beta + " | P-102 | 102/2016-OR* | " + proprios + " | 10,00 | 104 | 0001 | C2",
                           beta + " | P-102 | 102/2016-OR* | " + proprios + " | 20,00 |  |  | ",
                           "TOTAL PROCESSADO INSCRITO | 200,00"};
        QTest::newRow("10A 2016 entity")
            << 2016 << "LC101/10A" << QStringList{"--month", "12", "--entity", "1"}
            << QStringList{obras, alfa + " | P-101 | 101/2016-OR* | " + proprios + " | 100,00 | 001 | 1234-5 | C1",
                           alfa + " | P-101 | 101/2016-OR* | " + proprios + " | 20,00 | 104 | 0001 | C2",
                           beta + " | P-102 | 102/2016-OR* | " + proprios + " | 10,00 | 104 | 0001 | C2",
                           beta + " | P-102 | 102/2016-OR* | " + proprios + " | 20,00 |  |  | ",
                           "TOTAL PROCESSADO INSCRITO | 150,00"};
        QTest::newRow("10B 2016")
            << 2016 << "LC101/10B" << QStringList{"--month", "12"}
            << QStringList{camara, alfa + " | P-105 | 105/2016-OR | DUODÉCIMO | 80,00",
                           obras, beta + " | P-102 | 102/2016-OR | " + proprios + " | 60,00",
                           "TOTAL NÃO PROCESSADO INSCRITO | 140,00"};
        QTest::newRow("10B 2024 entity")
            << 2024 << "LC101/10B" << QStringList{"--month", "3", "--entity", "2"}
            << QStringList{camara, alfa + " | P-105 | 105/2024-OR | DUODÉCIMO | 80,00",
                           "TOTAL NÃO PROCESSADO INSCRITO | 80,00"};
        QTest::newRow("10B nothing carried over")
            << 2024 << "LC101/10B" << QStringList{"--month", "3", "--group", "009"}
            << QStringList{"TOTAL NÃO PROCESSADO INSCRITO | 0,00"};
    }

    void rows()
    {
        QFETCH(int, ano);
        QFETCH(QString, id);
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        KlavFixture& db = ano == 2016 ? *fim2016_ : *ano2024_;
        const QString pdf = render(db, id, QTest::currentDataTag(), opcoes);
        QVERIFY(!pdf.isEmpty());
        const bool a = id.endsWith('A');
        QCOMPARE(table(pdf, a ? kColunas10A : kColunas10B).join("\n"), linhas.join("\n"));

        const QString text = pdfText(pdf);
        const QString nota = QString::fromUtf8("Obs. As colunas referentes a Vinculação Financeira de Recursos, somente "
                                               "deverão ser preenchidas no último exercício de mandato do titular do poder.");
        QCOMPARE(text.simplified().contains(nota), a);
        QCOMPARE(text.contains(QString::fromUtf8("Vinculação Financeira de Recursos")), a);
        for (const char* s : {"ESTADO DE RONDÔNIA", "TRIBUNAL DE CONTAS", "I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS",
                              "C.N.P.J./C.P.F.", "Fornecedor", "Processo", "Empenho", "Fonte", "Recurso", "R$"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        // Without an entity the client names the unit and signs: left the mayor, on the right the accountant.
        if (!opcoes.contains("--entity") && !opcoes.contains("--group")) {
            QVERIFY(text.contains("PREFEITURA MUNICIPAL DE TESTE"));
            QVERIFY(QRegularExpression("Ana Prefeita\\s+Bruno Contador").match(text).hasMatch());
        }
        const QStringList proprios =
            a ? QStringList{"ANEXO 10A", "RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS EM 31/12", "Valor Processado", "Banco",
                            "Agência", "Conta Corrente"}
              : QStringList{"ANEXO 10B", "RELAÇÃO DOS RESTOS A PAGAR NÃO PROCESSADOS EM 31/12", "Valor Não Processado"};
        for (const QString& s : proprios) QVERIFY2(text.contains(s), qPrintable(s));
        // The month only changes the month line and the date of the place line.
        const QString month = opcoes.at(1) == "12" ? "Dezembro" : QString::fromUtf8("Março");
        const QString dia = opcoes.at(1) == "12" ? "31 de dezembro de " : QString::fromUtf8("31 de março de ");
        QVERIFY(text.contains(month + "/" + QString::number(ano)));
        QVERIFY(text.contains("VILA TESTE, " + dia + QString::number(ano)));
        QCOMPARE(text.count("__________________________________"), 2);
        QVERIFY2(runProgram("pdfinfo", {pdf}).contains("792 x 612 pts (letter)"), "landscape");
    }

    // The annex letter, the entity and the binding reach the procedure as bound values.
    void boundParameters()
    {
        int status = -1;
        QString err;
        const QString out = velmarCli(fim2016_->home(),
                                      {"sql", "LC101/10B", "--month", "12", "--entity", "2", "--group", "002", "--code", "01"},
                                      &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY2(out.contains("SELECT * FROM SPX_RO_IN13_TC10_ENT(?, ?, ?, ?) ORDER BY OUT_UNIDADE, OUT_FORNECEDOR, "
                              "OUT_EMPENHO"), qPrintable(out));
        for (const char* s : {"Parâmetro 1: 2", "Parâmetro 2: 'B'", "Parâmetro 3: '002'", "Parâmetro 4: '01'",
                              "Modelo:   VELMAR - Anexo 10B (Anual)"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo10)
#include "tst_anexo10.moc"
