// The information-files screen, offscreen, on a hand-made ledger: the grid shows every field
// of the file under its name, read-only, with the focus; "Carregar Dados" builds the rows
// again from the database; closing closes the table.
//
// Ledger: 123110101 Máquinas opening D 1000 (binding 001/01). The file holds one typed row
// "MANUAL" that "Carregar Dados" replaces by the ledger's.

#include <QtTest>

#include <QPushButton>
#include <QTableView>

#include "common/KlavFixture.h"
#include "data/DataModule.h"
#include "entry/TfrmDigitacaoXML.h"

using namespace velmar;
using namespace velmar::test;

class TestDigitacaoXml : public QObject {
    Q_OBJECT
private slots:
    void showsAndReloads();
};

void TestDigitacaoXml::showsAndReloads()
{
    KlavFixture db;
    db.insert("CONPLA_TCE", "BALCO, TITCO, IDENTIFICADOR_SUP_FINAN", {"'123110101', 'Máquinas', 'P'"});
    db.insert("CONDIA_TCE", "SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO",
              {"1, 1, '123110101', 1000, 0, 0, '001', '01'"});
    db.writeHome();
    db.detach();
    const QString path = db.home() + "ARQ2024/ROIN13TC24.XML";
    {
        MemTable t;
        reports::defineSecurities24(t);
        t.appendRecord({{"NMEMPRESA", "MANUAL"}, {"QTACOES", 1}});
        t.saveToFile(path);
    }
    Tdm dm(ProgramLocations{db.home(), {}});
    dm.openConnection();

    TfrmDigitacaoXML tela(dm);
    tela.files().Anexo = "24";
    tela.files().Ano = 2024;
    tela.files().Mes = 12;
    tela.files().AbrirXML();
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    QTableView* grid = tela.grid();
    QCOMPARE(grid->model()->columnCount(), 10);
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QString("NMEMPRESA"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 3).data().toString(), QString("MANUAL"));
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable));
    QCOMPARE(QApplication::focusWidget(), grid);

    tela.btnCarregar->click();
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 3).data().toString(), QString("123110101 - Máquinas"));

    tela.btnFechar->click();
    QVERIFY(!tela.isVisible());
    QVERIFY(!tela.files().isOpen());
    MemTable saved;
    reports::defineSecurities24(saved);
    saved.loadFromFile(path);
    QCOMPARE(saved.totalRowCount(), 1);
    QCOMPARE(saved.allRows().front().text("NMEMPRESA"), QString("123110101 - Máquinas"));
}

QTEST_MAIN(TestDigitacaoXml)
#include "tst_digitacaoxml.moc"
