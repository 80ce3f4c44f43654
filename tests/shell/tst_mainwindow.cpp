// The main window started offscreen on a stand-in exercise, with scripted answers.

#include <QtTest>

#include <QComboBox>
#include <QLabel>

#include "common/KlavFixture.h"
#include "core/Clock.h"
#include "core/Version.h"
#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "common/ScriptedMessages.h"
#include "shell/FrmPrincipalRO.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

// The installation home comes from the fixture, and the second location is left empty.
ProgramLocations locations(const KlavFixture& db) { return ProgramLocations{db.home(), QString()}; }

// One client on the 2024 exercise, plus entities 1, 5 and 120 for the entity selector.
void insereCliente(KlavFixture& db)
{
    db.insert("CADCLI", "CODCLI, MEXER, CLNT1, CID", {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vilhena'"});
    db.insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA MUNICIPAL'", "5, 'FUNDO MUNICIPAL DE SAÚDE'",
                                               "120, 'CÂMARA MUNICIPAL'"});
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Every test runs on 15 March 2024; cleanup clears the fixed date so later code gets the real
    // clock again.
    void init() { Clock::setToday(QDate(2024, 3, 15)); }
    void cleanup() { Clock::set(std::nullopt); }

    void startsOnTheExercise()
    {
        KlavFixture db;
        insereCliente(db);
        db.writeHome();
        db.detach();

        ScriptedMessages messages;
        ErrorHandler handler(messages);
        ErrorHandler::install(&handler);
        Tdm dm(locations(db));
        TFrmPrincipalRO w(dm, messages, "maria");
        w.initialise();
        QVERIFY(w.prepareToShow());
        // Uninstalled before the handler on this stack goes out of scope.
        ErrorHandler::install(nullptr);

        QCOMPARE(w.windowTitle(), QString("VELMAR - Versão ") + VELMAR_VERSION_TEXT);
        QCOMPARE(w.panelText(0), QString("Exercício: 2024"));
        QCOMPARE(w.panelText(2), QString("Usuário: maria"));
        QVERIFY(w.panelText(1).startsWith("sexta-feira, 15 de março de 2024 - 12:00:00"));
        // 15 March: February is preselected, with its leap-year end.
        QCOMPARE(w.cbMesRef->currentIndex(), 1);
        QCOMPARE(w.context().VarDataInicial, QDate(2024, 2, 1));
        QCOMPARE(w.context().VarDataFinal, QDate(2024, 2, 29));
        QCOMPARE(w.context().VarMeses.value(2), QString("Março"));
        // An empty first item, then the three entities, with the code padded to two digits ("05")
        // while 120 stays as it is.
        QCOMPARE(w.cbent->count(), 4);
        QCOMPARE(w.cbent->itemText(0), QString());
        QCOMPARE(w.cbent->itemText(2), QString("05 - FUNDO MUNICIPAL DE SAÚDE"));
        QCOMPARE(w.cbent->itemText(3), QString("120 - CÂMARA MUNICIPAL"));
        QCOMPARE(w.ComboBox2->itemText(0), QString("Inst. Normativa 013/2004"));
        QCOMPARE(w.currentPageName(), QString("LC101"));
        QVERIFY(messages.shown().isEmpty());

        // Entity change and F10.
        w.cbentChange(2);
        // Index 2 chooses entity 5 with its name; index 0, the empty item, clears the entity.
        QCOMPARE(w.context().VarEntidade, QString("5"));
        QCOMPARE(w.context().VarEntidadeNome, QString("FUNDO MUNICIPAL DE SAÚDE"));
        w.cbentChange(0);
        QVERIFY(w.context().VarEntidade.isEmpty());
        QVERIFY(!w.context().sqlMode);
        w.toggleSqlMode();
        QVERIFY(w.context().sqlMode);
        QCOMPARE(w.lblSql->property("Tag").toInt(), 1);
    }

    // An order with cheques and no allocation rows is one the check must count; one whose
    // allocation matches is not; a non-completed order is not looked at.
    void allocationQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("continue") << true;
        QTest::newRow("end the program") << false;
    }
    void allocationQuestion()
    {
        QFETCH(bool, answer);
        KlavFixture db;
        insereCliente(db);
        // Orders 1 to 3 are completed and 4 is not; 1's allocation matches its cheque (100.00), 2
        // has no allocation rows and 3's allocation (69.99) falls short of 70.00.
        db.insert("ORDPAG", "ORDPG, COMP", {"1, 'S'", "2, 'S'", "3, 'S'", "4, 'N'"});
        db.insert("CHEQORD", "PKCHEQ, ORDPG, VALOR",
                  {"1, 1, 100.00", "2, 2, 50.00", "3, 3, 70.00", "4, 4, 10.00"});
        db.insert("RATEIO_PAGAMENTO", "PKRATEIO, ORDPG, VALOR", {"1, 1, 100.00", "2, 3, 69.99"});
        db.writeHome();
        db.detach();

        ScriptedMessages messages;
        // The scripted answer to the one question that prepareToShow asks.
        messages.answer(answer ? StandardButton::Yes : StandardButton::No);
        Tdm dm(locations(db));
        TFrmPrincipalRO w(dm, messages, "maria");
        w.initialise();
        // From those rows, orders 2 and 3 are counted, which gives 2.
        QCOMPARE(w.ordersWithoutApportionment(), 2);
        // Yes lets the window continue and No ends the program, so the result equals the answer.
        QCOMPARE(w.prepareToShow(), answer);
        QCOMPARE(messages.shown().size(), 1);
        const ScriptedMessages::Shown& m = messages.shown().first();
        QCOMPARE(m.title, QString(">>> Atenção <<<"));
        QVERIFY(m.text.startsWith("Existem 2 ordens de pagamento sem rateio!\r"));
        // The question defaults to "Não".
        QCOMPARE(m.defaultButton, QString("Não"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
