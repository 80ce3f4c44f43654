// The LC101 information files "ROIN13TC06.XML" and "ROIN13TC24.XML": what they take from the
// database, how they are built and rebuilt, and what a failure leaves behind. In-process, on a
// hand-made ledger:
//
// Commitments (March 2024 unless said; allocation 1 budgetary, 2 extra-budgetary):
//   10  OR  Convite            120.00  original, no PKEMPA, while reserves exist   -> kept, CV
//   11  RD  Convite             50.00  a reserve                                   -> out
//   12  OR  Convite             50.00  PKEMPA 11, annuls the reserve              -> out
//   13  OR  Convite              0.00  value 0                                     -> out
//   14  OR  DISPENSA ART. 24    30.00  exactly that text                           -> out
//   15  OR  Dispensa Art. 24    31.00  another spelling: a longer dispensa        -> kept, DL
//   16  OR  Convite             40.00  extra-budgetary allocation                  -> out
//   17  OR  Convite             60.00  April                                       -> out
//   18  OR  pregão eletrônico   -5.00  PKEMPA 10, a reinforcement's annulment      -> kept, PR
//   19  OR  Tomada de Preços   300.00  process and object longer than the fields   -> kept, cut
// Kept, by date, number and key: 10 (01/03), 19 (05/03), 15 (10/03), 18 (20/03).
//
// Court ledger, permanent accounts (kind 0-2 opening, 3-32 movement):
//   123110101 Máquinas            opening D 1000, kind 10 D 200, kind 32 C 50 -> 1000 | 200 | 50 | 1150
//   123110201 Veículos            kind 10 D 80 only (no opening)              ->    0 |  80 |  0 |   80
//   122110101 + a 60-letter title opening D 450, kind 10 D 60                 ->  450 |  60 |  0 |  510, one row
//   113110101 Estoque (ISF 'F')   opening D 999                                -> not a permanent account

#include <QtTest>

#include <QFile>

#include "AnnexFixture.h"
#include "common/KlavFixture.h"
#include "data/DataModule.h"
#include "data/PrivateTables.h"
#include "reports/lc101/InformationFiles.h"
#include "table/DataError.h"

using namespace velmar;
using namespace velmar::reports;
using namespace velmar::test;

namespace {

const QString kLongTitle = QStringLiteral("Ações da Companhia de Águas, Esgotos e Saneamento de Rondônia");

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows of a table as "field=value" lists of the chosen fields, in the table's order.
QStringList rowsOf(const MemTable& table, const QStringList& fields)
{
    QStringList out;
    for (const RowRef& r : table.currentView()) {
        QStringList cells;
        for (const QString& f : fields) cells << r.text(f);
        out << cells.join(" | ");
    }
    return out;
}

}  // namespace

class TestInformationFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    std::unique_ptr<Tdm> dm_;

    QString path06() const { return db_->home() + "ARQ2024/" + privatefile::Contracts06; }
    QString path24() const { return db_->home() + "ARQ2024/" + privatefile::Securities24; }

    // A file of annex "06" with one hand-made row per month given.
    void writeMonths06(const QList<int>& months, const QString& processo)
    {
        MemTable t;
        defineContracts06(t);
        for (int mes : months) t.appendRecord({{"ANO", 2024}, {"MES", mes}, {"PROCESSO", processo}});
        t.saveToFile(path06());
    }

    std::unique_ptr<InformationFiles> files(const QString& anexo, Tdm* dm = nullptr)
    {
        auto f = std::make_unique<InformationFiles>(dm ? *dm : *dm_);
        f->Anexo = anexo;
        f->Ano = 2024;
        f->Mes = 3;
        return f;
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        db_->insert("DESDIS", "FICHA, EXTRA", {"1, 'N'", "2, 'S'"});
        db_->insert("DESFOR", "CODIF, NOME", {"7, 'Construtora Alfa Ltda'"});
        db_->insert("CONTRATOS", "CODIGO, DTASSI", {"'C-19', '2024-02-20'"});
        const QString longProcess = "PROC-0019-2024-XYZ";
        const QString longObject = QString("Pavimentação ").repeated(20);   // 260 letters
        db_->insert("DESPES",
                    "PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, LICIT, PROC, NUMLICMOD, CONTRATO, PRODU, "
                    "VINGRUPO, VINCODIGO",
                    {"10, NULL, 1, 1, 7, '2024-03-01', 'OR', 120, 'Convite', 'P10', 'CV 1/24', NULL, 'Cadeiras', '001', '01'",
                     "11, NULL, 2, 1, 7, '2024-03-02', 'RD', 50, 'Convite', 'P11', NULL, NULL, 'Reserva', '001', '01'",
                     "12, 11, 3, 1, 7, '2024-03-03', 'OR', 50, 'Convite', 'P12', NULL, NULL, 'Anula', '001', '01'",
                     "13, NULL, 4, 1, 7, '2024-03-04', 'OR', 0, 'Convite', 'P13', NULL, NULL, 'Zero', '001', '01'",
                     "14, NULL, 5, 1, 7, '2024-03-05', 'OR', 30, 'DISPENSA ART. 24', 'P14', NULL, NULL, 'D24', '001', '01'",
                     "15, NULL, 6, 1, 7, '2024-03-10', 'OR', 31, 'Dispensa Art. 24', 'P15', 'DL 2/24', NULL, 'Café', '002', '01'",
                     "16, NULL, 7, 2, 7, '2024-03-06', 'OR', 40, 'Convite', 'P16', NULL, NULL, 'Extra', '001', '01'",
                     "17, NULL, 8, 1, 7, '2024-04-01', 'OR', 60, 'Convite', 'P17', NULL, NULL, 'Abril', '001', '01'",
                     "18, 10, 9, 1, 7, '2024-03-20', 'OR', -5, 'pregão eletrônico', 'P18', 'PR 3/24', NULL, 'Ajuste', '001', '01'",
                     QString("19, NULL, 10, 1, 7, '2024-03-05', 'OR', 300, 'Tomada de Preços', '%1', 'TP 4/24', 'C-19', "
                             "'%2', '001', '02'").arg(longProcess, longObject)});
        db_->insert("CONPLA_TCE", "BALCO, TITCO, IDENTIFICADOR_SUP_FINAN",
                    {"'123110101', 'Máquinas', 'P'", "'123110201', 'Veículos', 'P'",
                     QString("'122110101', '%1', 'P'").arg(kLongTitle), "'113110101', 'Estoque', 'F'"});
        db_->insert("CONDIA_TCE", "SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO",
                    {"1, 1, '123110101', 1000, 0, 0, '001', '01'", "2, 1, '123110101', 200, 0, 10, '001', '01'",
                     "3, 1, '123110101', 0, 50, 32, '001', '01'", "4, 1, '123110201', 80, 0, 10, '001', '01'",
                     "5, 1, '122110101', 450, 0, 1, '001', '01'", "6, 1, '122110101', 60, 0, 10, '001', '01'",
                     "7, 1, '113110101', 999, 0, 0, '001', '01'", "8, 1, '123110101', 0, 7, 35, '001', '01'"});
        db_->writeHome();
        db_->detach();
        dm_ = std::make_unique<Tdm>(ProgramLocations{db_->home(), {}});
        dm_->openConnection();
    }

    void init()
    {
        QFile::remove(path06());
        QFile::remove(path24());
    }

    void modalityCodes_data()
    {
        QTest::addColumn<QString>("licit");
        QTest::addColumn<QString>("code");
        QTest::newRow("both: the earlier test wins") << "PREGÃO e DISPENSA" << "DL";
        QTest::newRow("lower case with accents") << "pregão presencial" << "PR";
        QTest::newRow("convite") << "Carta Convite" << "CV";
        QTest::newRow("tomada") << "tomada de preços" << "TP";
        QTest::newRow("concorrência") << "Concorrência Pública" << "CC";
        QTest::newRow("inexigibilidade") << "Inexigibilidade" << "IL";
        QTest::newRow("pregao without the tilde") << "Pregao" << "OU";
        QTest::newRow("empty") << "" << "OU";
    }

    void modalityCodes()
    {
        QFETCH(QString, licit);
        QFETCH(QString, code);
        QCOMPARE(modalityCode(licit), code);
    }

    // A missing file is created and the month built: the kept commitments in a fixed order,
    // texts cut to the fields' widths, the contract only where there is one.
    void monthBuiltFromCommitments()
    {
        auto f = files("06");
        f->AbrirXML();
        QVERIFY(QFile::exists(path06()));
        QCOMPARE(rowsOf(f->table(), {"PROCESSO", "LICIT_MODALIDADE", "LICIT_NUMERO", "LICIT_DATA", "CONTR_NUMERO",
                                    "CONTR_DATA_ORIGINAL", "ADJUDICATARIO", "VALOR", "VINGRUPO"}),
                 (QStringList{"P10 | CV | CV 1/24 | 01/03/2024 |  |  | Construtora Alfa Ltda | 120.00 | 001",
                              "PROC-0019-20 | TP | TP 4/24 | 05/03/2024 | C-19 | 20/02/2024 | Construtora Alfa Ltda | 300.00 | 001",
                              "P18 | PR | PR 3/24 | 20/03/2024 |  |  | Construtora Alfa Ltda | -5.00 | 001",
                              "P15 | DL | DL 2/24 | 10/03/2024 |  |  | Construtora Alfa Ltda | 31.00 | 002"}));
        MemTable saved;
        defineContracts06(saved);
        saved.loadFromFile(path06());
        QCOMPARE(saved.totalRowCount(), 4);
        // The file keeps the order of the database's rows: date, number, key.
        QCOMPARE(rowsOf(saved, {"PROCESSO"}), (QStringList{"P10", "PROC-0019-20", "P15", "P18"}));
        const auto objeto = saved.find({"PROCESSO"}, {"PROC-0019-20"});
        QVERIFY(objeto);
        QCOMPARE(objeto->text("OBJETO"), QString("Pavimentação ").repeated(20).left(200));
        for (const RowRef& r : saved.allRows()) QCOMPARE(r.integer("ANO") * 100 + r.integer("MES"), 202403);
    }

    // "Carregar Dados" in March: March is rebuilt, the other months stay, and a month another
    // workstation wrote after the screen opened survives too.
    void reloadKeepsOtherMonths()
    {
        writeMonths06({2, 3, 3}, "MANUAL");
        auto f = files("06");
        f->AbrirXML();
        QCOMPARE(rowsOf(f->table(), {"PROCESSO"}), (QStringList{"MANUAL", "MANUAL"}));   // as saved, not rebuilt
        {
            MemTable other;
            defineContracts06(other);
            other.loadFromFile(path06());
            other.appendRecord({{"ANO", 2024}, {"MES", 5}, {"PROCESSO", "OUTRA"}});
            other.saveToFile(path06());
        }
        f->CarregarDados();
        QCOMPARE(f->table().recordCount(), 4);
        MemTable saved;
        defineContracts06(saved);
        saved.loadFromFile(path06());
        QStringList months;
        for (const RowRef& r : saved.allRows()) months << r.text("MES") + ":" + r.text("PROCESSO").left(3);
        QCOMPARE(months, (QStringList{"2:MAN", "5:OUT", "3:P10", "3:PRO", "3:P15", "3:P18"}));
    }

    // A failing database read leaves the file byte for byte as it was.
    void failedReloadLeavesTheFile()
    {
        writeMonths06({3}, "MANUAL");
        const QByteArray before = bytesOf(path06());
        auto f = files("06");
        f->AbrirXML();
        Tdm closed(ProgramLocations{db_->home(), {}});   // never connected
        auto broken = files("06", &closed);
        QVERIFY_THROWS_EXCEPTION(std::exception, broken->CarregarDados());
        QCOMPARE(bytesOf(path06()), before);
        // Nor is a missing month written when it cannot be read.
        broken->Mes = 4;
        QVERIFY_THROWS_EXCEPTION(std::exception, broken->AbrirXML());
        MemTable saved;
        defineContracts06(saved);
        saved.loadFromFile(path06());
        QCOMPARE(saved.totalRowCount(), 1);
    }

    // A file in the older binary form: the message names it and says how to have it rebuilt;
    // the file is left alone.
    void binaryFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::newRow("06") << "06";
        QTest::newRow("24") << "24";
    }

    void binaryFileIsLeftAlone()
    {
        QFETCH(QString, anexo);
        const QString path = anexo == "06" ? path06() : path24();
        const QByteArray binary("\x96\x19\xE0\xBD\x01\x00\x00\x00\x18\x00\x00\x00", 12);
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(binary);
        }
        auto f = files(anexo);
        try {
            f->AbrirXML();
            QFAIL("a binary file was read");
        } catch (const DataError& e) {
            QCOMPARE(e.kind(), DataError::Kind::BinaryFile);
            QVERIFY2(e.message().contains(QFileInfo(path).fileName()), qPrintable(e.message()));
            QVERIFY2(e.message().contains("Renomeie ou remova"), qPrintable(e.message()));
        }
        QCOMPARE(bytesOf(path), binary);
    }

    // Anexo 24's file: opening rows, movements matched to them, an account that only moved,
    // and the long title matched as stored (one row, not two).
    void securitiesBuiltFromLedger()
    {
        auto f = files("24");
        f->AbrirXML();
        const QString share = ("122110101 - " + kLongTitle).left(50);
        QCOMPARE(rowsOf(f->table(), {"NMEMPRESA", "QTACOES", "VLNOMINAL", "VLSALDOANTERIOR", "VLINSCRICAO", "VLBAIXA",
                                    "VLSALDOATUAL"}),
                 (QStringList{share + " | 1 | 60.00 | 450.00 | 60.00 | 0.00 | 510.00",
                              "123110101 - Máquinas | 1 | 200.00 | 1000.00 | 200.00 | 50.00 | 1150.00",
                              "123110201 - Veículos | 1 | 80.00 | 0.00 | 80.00 | 0.00 | 80.00"}));
        QCOMPARE(f->table().currentView().sum("VLSALDOATUAL").toPlain(), QString("1740.00"));
    }

    // The file once built is printed as saved: opening it again does not read the ledger.
    void securitiesBuiltOnce()
    {
        MemTable t;
        defineSecurities24(t);
        t.appendRecord({{"NMEMPRESA", "MANUAL"}, {"QTACOES", 3}});
        t.saveToFile(path24());
        auto f = files("24");
        f->AbrirXML();
        QCOMPARE(rowsOf(f->table(), {"NMEMPRESA"}), QStringList{"MANUAL"});
        f->CarregarDados();
        QCOMPARE(f->table().recordCount(), 3);
        QVERIFY(!f->table().find({"NMEMPRESA"}, {"MANUAL"}));
    }
};

QTEST_GUILESS_MAIN(TestInformationFiles)
#include "tst_information_files.moc"
