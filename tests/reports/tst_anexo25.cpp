// Anexo 25 (works not incorporable into assets) rendered by velmar-cli on hand-made
// commitments: the whole page against its reviewed listing (expected/), the object texts, the
// selections and the exact binding read back from the PDF.
//
// Dotations: 1 4.4.90.51 "04.122.0001.1001" entity 1; 2 4.4.90.51 "15.451.0002.1002" entity 2;
// 3 4.4.90.52 (equipment). Commitments (number, type, dotation, INCORPA, binding, VADEM, ANULA):
//    9 OR 1 N  003-01   50    0   no object
//   10 OR 1 N  001-01 1000  100   "Reforma da escola (Rua A, 100)"            -> 900
//   10 OR 1 N  001-01 -100    0   its annulment (negative: not listed)
//   11 ES 1 -  001-02  500 NULL   "Pintura do posto (Centro) e muro"          -> 500
//   12 GL 2 N  002-01  300    0   "Limpeza de terreno sem local"               -> 300
//   13 OR 1 N  001-01  200    0   "Calçada) ruim (Bairro Novo"                 -> 200
//   14 OR 1 N  001-01  400  400   fully annulled: absent
//   15 OR 1 S  001-01  700    0   incorporable: absent
//   16 AD 1 N  001-01   80    0   advance: absent
//   17 OR 3 N  001-01   90    0   equipment: absent
// All: 50 + 900 + 500 + 300 + 200 = 1.950,00 in commitment order; entity 1 1.650,00;
// binding group 001 (exactly) 1.600,00; group 00 matches nothing exactly: 0,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

// Classification, description, location, value.
const QList<double> kColumns{0, 45, 150, 236, 266.7};
const QString kMoney = "^-?[\\d.]+,\\d\\d$";

const QString kSemObjeto = "04.122.0001.1001 |  |  | 50,00";
const QString kEscola = "04.122.0001.1001 | Reforma da escola | Rua A, 100 | 900,00";
const QString kPosto = "04.122.0001.1001 | Pintura do posto | Centro | 500,00";
const QString kTerreno = "15.451.0002.1002 |  |  | 300,00";
const QString kCalcada = "04.122.0001.1001 | Calçada) ruim |  | 200,00";

QString total(const QString& valor) { return " |  | TOTAL GERAL | " + valor; }

}  // namespace

class TestAnexo25 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QStringList listing(const QString& nome, const QStringList& opcoes)
    {
        const QStringList args{"render", "LC101/25", "--month", "12", "--today", "2025-01-10"};
        const QString pdf = renderPdf(db_->home(), args + opcoes, out_.filePath(nome + ".pdf"));
        return linesWhere(pdfColumns(pdf, kColumns), 3, kMoney);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'FUNDO DE OBRAS'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, CATEC, CFPRO, EXTRA",
                    {"1, 1, '4.4.90.51.00', '04.122.0001.1001', 'N'", "2, 2, '4.4.90.51', '15.451.0002.1002', 'N'",
                     "3, 1, '4.4.90.52', '04.122.0001.2001', 'N'"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, TPEM, FICHA, INCORPA, VINGRUPO, VINCODIGO, VADEM, ANULA, PRODU",
                    {"1, NULL, 10, 'OR', 1, 'N', '001', '01', 1000, 100, 'Reforma da escola (Rua A, 100)'",
                     "2, 1, 10, 'OR', 1, 'N', '001', '01', -100, 0, 'Reforma da escola (Rua A, 100)'",
                     "3, NULL, 11, 'ES', 1, NULL, '001', '02', 500, NULL, 'Pintura do posto (Centro) e muro'",
                     "4, NULL, 12, 'GL', 2, 'N', '002', '01', 300, 0, 'Limpeza de terreno sem local'",
                     "5, NULL, 13, 'OR', 1, 'N', '001', '01', 200, 0, 'Calçada) ruim (Bairro Novo'",
                     "6, NULL, 14, 'OR', 1, 'N', '001', '01', 400, 400, 'Obra anulada (Rua B)'",
                     "7, NULL, 15, 'OR', 1, 'S', '001', '01', 700, 0, 'Prédio novo (Rua C)'",
                     "8, NULL, 16, 'AD', 1, 'N', '001', '01', 80, 0, 'Adiantamento (Rua D)'",
                     "9, NULL, 17, 'OR', 3, 'N', '001', '01', 90, 0, 'Equipamento (Rua E)'",
                     "10, NULL, 9, 'OR', 1, 'N', '003', '01', 50, 0, NULL"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    // December, the whole page: rows in commitment order, "TOTAL GERAL", the centre block at
    // the right, no authoriser block.
    void decemberPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/25", "--month", "12", "--today", "2025-01-10"});
        VERIFY_DUMP("anexo25_dezembro", dump);
    }

    void selections_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("all: annulled, incorporable, advance, equipment absent; ANULA null listed")
            << QStringList{} << QStringList{kSemObjeto, kEscola, kPosto, kTerreno, kCalcada, total("1.950,00")};
        QTest::newRow("entity 1") << QStringList{"--entity", "1"}
                                  << QStringList{kSemObjeto, kEscola, kPosto, kCalcada, total("1.650,00")};
        QTest::newRow("binding group 001 exactly") << QStringList{"--group", "001"}
                                                   << QStringList{kEscola, kPosto, kCalcada, total("1.600,00")};
        QTest::newRow("binding group 00 is no prefix") << QStringList{"--group", "00"} << QStringList{total("0,00")};
        QTest::newRow("binding code 02 exactly") << QStringList{"--group", "001", "--code", "02"}
                                                 << QStringList{kPosto, total("500,00")};
    }

    void selections()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QCOMPARE(listing(QTest::currentDataTag(), opcoes), linhas);
    }

    // The object text split into description and location, one commitment each.
    void objectTexts_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::newRow("description (location)") << kEscola;
        QTest::newRow("text after ')' not printed") << kPosto;
        QTest::newRow("no parentheses") << kTerreno;
        QTest::newRow("')' before '('") << kCalcada;
        QTest::newRow("no object") << kSemObjeto;
    }

    void objectTexts()
    {
        QFETCH(QString, linha);
        static const QStringList all = listing("objetos", {});
        QVERIFY2(all.contains(linha), qPrintable(all.join('\n')));
    }

    void boundParameters()
    {
        QString out;
        const QStringList args{"sql", "LC101/25", "--month", "12", "--entity", "1", "--group", "0'1", "--code", "02"};
        QVERIFY(velmarCliSucceeds(db_->home(), args, &out));
        for (const char* s : {"B.EMPRESA = ?", "A.VINGRUPO = ?", "A.VINCODIGO = ?", "COALESCE(A.ANULA, 0)",
                              "Parâmetro 1: 1", "Parâmetro 2: '0''1'", "Parâmetro 3: '02'"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo25)
#include "tst_anexo25.moc"
