// Anexo 02 (bank accounts) rendered by velmar-cli on hand-made bank accounts and cash-ledger
// rows: March's whole page against its reviewed listing (expected/), the answers, the orders
// and the selections read back from the PDF.
//
// Bank account details (account, detail, ledger account, description, bank, entity, binding):
//   5000-1/1 311101 Movimento         104 CAIXA   1 001-01
//   2000-9/1 311102 FPM               001 BRASIL  1 001-02
//   3000-7/1 311103 Sem banco         999 (none)  2 003-01
//   1000-2/1 312101 Educação          001 BRASIL  1 002-01
//   1000-2/2 312102 Educação parada   001 BRASIL  1 002-01   (no cash-ledger row: balance 0)
//   4000-5/1 111101 Caixa             001 BRASIL  1          (not a bank ledger account)
// Group 311100 is in the chart; 312100 is not (empty group name).
// Cash ledger (money in CREDI, out DEBIT):
//   5000-1: 01.01 +1000, 31.01 -200, 01.03 +50, 31.03 -25, 01.04 +999   -> March 825,00
//   2000-9: 29.02 +300 -> 300,00      3000-7: 02.01 +75,25 -> 75,25
//   1000-2/1: 15.03 +500, 16.03 -500,50 -> -0,50      4000-5: +1000 (not listed)
// March: group 311100 825 + 300 + 75,25 = 1.200,25; 312100 -0,50 (and 0,00 with "Sim");
// grand total 1.199,75. January: 5000-1 800,00 and 3000-7 75,25 -> 875,25.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

// Running number, bank account, ledger account, description and bank, balance.
const QList<double> kColumns{0, 14, 40, 60, 168, 203.2};

const QString kMovimento = "5000-1 | 311101 | Movimento - CAIXA ECONÔMICA | 825,00";
const QString kFpm = "2000-9 | 311102 | FPM - BANCO DO BRASIL | 300,00";
const QString kSemBanco = "3000-7 | 311103 | Sem banco - | 75,25";
const QString kEducacao = "1000-2 | 312101 | Educação - BANCO DO BRASIL | -0,50";
const QString kParada = "1000-2 | 312102 | Educação parada - BANCO DO BRASIL | 0,00";
const QString kGrupo311 = "311100 | BANCOS CONTA MOVIMENTO";
const QString kGrupo312 = "312100 | ";

// A detail line with its running number.
QString line(int number, const QString& rest)
{
    return QString::number(number) + " | " + rest;
}

QString total(const QString& caption, const QString& value) { return " |  |  | " + caption + " | " + value; }

}  // namespace

class TestAnexo02 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    void setOrder(int code)
    {
        QFile f(db_->home() + "CONFIG.INI");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString("[VELMAR]\nIMPVISUALIZAR=SIM\nIMPCOPIAS=1\nIMPORDENADOR=NAO\nTC02ORDEM=%1\n").arg(code).toUtf8());
    }

    QStringList listing(const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = renderPdf(db_->home(), QStringList{"render", "LC101/02", "--today", "2024-04-02"} + opcoes,
                                      out_.filePath(nome + ".pdf"));
        static const QRegularExpression money("^-?[\\d.]+,\\d\\d$"), group("^\\d{6}$");
        QStringList got;
        for (const QStringList& cells : pdfColumns(pdf, kColumns))
            if (group.match(cells.value(0)).hasMatch())   // a group header: code and name
                got << cells.value(0) + " | " + cells.mid(1).join(" ").simplified();
            else if (money.match(cells.value(4)).hasMatch())
                got << cells.join(" | ");
        return got;
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'FUNDO DE SAÚDE'"});
        db_->insert("CONPLA", "BALCO, TITCO", {"'311100', 'BANCOS CONTA MOVIMENTO'", "'111100', 'CAIXA'"});
        db_->insert("BANCOS", "BANCO, NOME", {"'001', 'BANCO DO BRASIL'", "'104', 'CAIXA ECONÔMICA'"});
        db_->insert("DESCON", "CONTA, BANCO, EMPRESA",
                    {"'5000-1', '104', 1", "'2000-9', '001', 1", "'3000-7', '999', 2", "'1000-2', '001', 1",
                     "'4000-5', '001', 1"});
        db_->insert("DESCON_DETALHE", "CONTA, CONTAD, BALCO_KLAV, DESCRICAO, VINGRUPO, VINCODIGO",
                    {"'5000-1', 1, '311101', 'Movimento', '001', '01'", "'2000-9', 1, '311102', 'FPM', '001', '02'",
                     "'3000-7', 1, '311103', 'Sem banco', '003', '01'", "'1000-2', 1, '312101', 'Educação', '002', '01'",
                     "'1000-2', 2, '312102', 'Educação parada', '002', '01'", "'4000-5', 1, '111101', 'Caixa', '001', '01'"});
        db_->insert("ORDCAI", "PKCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI",
                    {"1, '5000-1', 1, '2024-01-01', 0, 1000", "2, '5000-1', 1, '2024-01-31', 200, 0",
                     "3, '5000-1', 1, '2024-03-01', 0, 50", "4, '5000-1', 1, '2024-03-31', 25, 0",
                     "5, '5000-1', 1, '2024-04-01', 0, 999", "6, '2000-9', 1, '2024-02-29', 0, 300",
                     "7, '3000-7', 1, '2024-01-02', 0, 75.25", "8, '1000-2', 1, '2024-03-15', 0, 500",
                     "9, '1000-2', 1, '2024-03-16', 500.50, 0", "10, '4000-5', 1, '2024-02-01', 0, 1000"});
        db_->writeHome();
        db_->detach();
    }

    void init() { setOrder(0); }

    // March, "Não", order 0: the whole page with its groups, totals and "Saldo em 31/03/2024".
    void marchPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/02", "--today", "2024-04-02", "--month", "3"});
        VERIFY_DUMP("anexo02_marco", dump);
    }

    // "Sim" lists the account without movement at 0,00, "Não" (also the default) leaves it out;
    // the missing bank prints " - " and nothing; the group missing from the chart has no name.
    void answers_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QStringList nao{kGrupo311, line(1, kMovimento), line(2, kFpm), line(3, kSemBanco), total("Total Banco", "1.200,25"),
                              kGrupo312, line(4, kEducacao), total("Total Banco", "-0,50"), total("Total Geral", "1.199,75")};
        QTest::newRow("Não by default") << QStringList{"--month", "3"} << nao;
        QTest::newRow("Não") << QStringList{"--month", "3", "--answer", QString::fromUtf8("ImpZeradas=Não")} << nao;
        QTest::newRow("Sim") << QStringList{"--month", "3", "--answer", "ImpZeradas=Sim"}
                             << QStringList{kGrupo311, line(1, kMovimento), line(2, kFpm), line(3, kSemBanco),
                                            total("Total Banco", "1.200,25"), kGrupo312, line(4, kEducacao),
                                            line(5, kParada), total("Total Banco", "-0,50"), total("Total Geral", "1.199,75")};
        QTest::newRow("January: the ledger up to 31 January")
            << QStringList{"--month", "1"}
            << QStringList{kGrupo311, line(1, "5000-1 | 311101 | Movimento - CAIXA ECONÔMICA | 800,00"), line(2, kSemBanco),
                           total("Total Banco", "875,25"), total("Total Geral", "875,25")};
        QTest::newRow("entity 2") << QStringList{"--month", "3", "--entity", "2"}
                                  << QStringList{kGrupo311, line(1, kSemBanco), total("Total Banco", "75,25"),
                                                 total("Total Geral", "75,25")};
        QTest::newRow("binding 002") << QStringList{"--month", "3", "--group", "002", "--answer", "ImpZeradas=Sim"}
                                     << QStringList{kGrupo312, line(1, kEducacao), line(2, kParada),
                                                    total("Total Banco", "-0,50"), total("Total Geral", "-0,50")};
    }

    void answers()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QCOMPARE(listing(QTest::currentDataTag(), opcoes), linhas);
    }

    // The ordering code of the print settings: 0 ledger account, 1 bank account, 2 bank and
    // bank account, any other code as 0; every order is completed up to the detail number.
    void orders_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("contas");
        const QStringList byLedger{"5000-1", "2000-9", "3000-7", "1000-2", "1000-2"};
        QTest::newRow("0 ledger account") << 0 << byLedger;
        QTest::newRow("1 bank account") << 1 << QStringList{"2000-9", "3000-7", "5000-1", "1000-2", "1000-2"};
        QTest::newRow("2 bank, bank account") << 2 << QStringList{"2000-9", "5000-1", "3000-7", "1000-2", "1000-2"};
        QTest::newRow("3 group only, then ledger account") << 3 << byLedger;
    }

    void orders()
    {
        QFETCH(int, codigo);
        QFETCH(QStringList, contas);
        setOrder(codigo);
        QStringList got, ledger;
        for (const QString& l : listing(QTest::currentDataTag(), {"--month", "3", "--answer", "ImpZeradas=Sim"})) {
            const QStringList cells = l.split(" | ");
            if (cells.value(1).contains('-')) {
                got << cells.value(1);
                ledger << cells.value(2);
            }
        }
        QCOMPARE(got, contas);
        // The two details of one bank account keep their ledger order.
        QCOMPARE(ledger.mid(3), (QStringList{"312101", "312102"}));
    }

    void boundParameters()
    {
        QString out;
        const QStringList args{"sql", "LC101/02", "--month", "3", "--entity", "1", "--group", "0'2"};
        QVERIFY(velmarCliSucceeds(db_->home(), args, &out));
        for (const char* s : {"DESCON.EMPRESA = ?", "DD.VINGRUPO STARTING WITH ?", "EXTRACT(MONTH FROM ORDCAI.DTLAN) <= ?",
                              "'0''2'", "Parâmetro 1: 3"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo02)
#include "tst_anexo02.moc"
