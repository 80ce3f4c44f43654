// The IN14 typed-values screen, offscreen, over a stand-in database whose line table has two
// lines for annex 9 and one for annex 8: months filled from the line table or the month
// before, amounts typed in the grid, the file read back after each close.
//
// Line table: annex 9 -> 1 "Pessoal" (group 1), 2 "Transporte" (group 2); annex 8 -> 1
// "Magistério" (group 1).

#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "../common/ScriptedMessages.h"
#include "common/KlavFixture.h"
#include "data/DataModule.h"
#include "data/In14TypedValues.h"
#include "entry/TfrmDigitacaoIN14.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

// Column of the grid for each typed amount.
enum Column { Empenhado = 2, Liquidado = 3, Pago = 4 };

// The file's rows of an annex and month: "ITEM ESPECIFICACAO | EMPANT EMPMES EMPANO | LIQ... | PAG...".
QStringList fileMonth(const PrivateTableFile& file, const QString& anexo, const QString& mes)
{
    MemTable t;
    defineIn14Fields(t);
    // A file that cannot be loaded gives this single row, which no expected list matches, so a
    // missing file is told apart from a month with no rows (the empty list March expects below).
    if (!file.loadInto(t)) return {"(sem arquivo)"};
    QStringList out;
    for (const RowRef& r : in14Month(t, anexo, "2005", mes)) {
        QString line = r.text(in14::Item) + " " + r.text(in14::Especificacao);
        // Each kind adds its previous, month and year amounts; "250.00 100.00 350.00" reads as 250
        // carried in, 100 typed, 350 for the year.
        for (const QString& kind : in14::Kinds)
            line += " | " + r.currency(kind + "ANT").toPlain() + " " + r.currency(kind + "MES").toPlain() + " "
                    + r.currency(kind + "ANO").toPlain();
        out << line;
    }
    return out;
}

}  // namespace

// The fixture database and data module live for the whole run, while each test gets its own
// directory and so starts with no typed-values file.
class TestDigitacaoIN14 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    std::unique_ptr<Tdm> dm_;
    std::unique_ptr<QTemporaryDir> dir_;
    // Shared by every test: answers queued with answer() are used up by later questions, and
    // last() is the most recent message shown.
    ScriptedMessages messages_;

    // Builds a new handle on the current test's directory at each call, so the file follows dir_
    // after init() replaces it.
    PrivateTableFile file() const { return PrivateTableFile(dir_->path() + "/", privatefile::In14Values); }

    // Opens the screen on a month, types amounts in the rows given and closes it.
    void session(const QString& anexo, const QString& mes, const QList<std::tuple<int, Column, QString>>& typed = {})
    {
        TfrmDigitacaoIN14 tela(file(), *dm_, messages_);
        tela.AbrirXML(anexo, "2005", mes);
        tela.show();
        QCOMPARE(tela.pnTitulo->text(), QString("  Digitação de Valores (Instrução Normativa 14/2005 - VELMAR)"));
        // setData must return true; text with a decimal comma such as "12,5" ends up as 12.50 in
        // the file.
        for (const auto& [row, column, text] : typed)
            QVERIFY(tela.grid()->model()->setData(tela.grid()->model()->index(row, column), text));
        // Closing is what writes the month; the file is read only after this.
        tela.btnFechar->click();
        QVERIFY(!tela.isVisible());
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2005);
        // Clears the annex 8 and 9 lines so that only the three rows below make up the line table.
        db_->execute("DELETE FROM ROE1 WHERE ANEXO IN ('8', '9')");
        // Transporte is inserted before Pessoal, yet the grid lists Pessoal first, so rows follow
        // ORDEM rather than insertion order.
        db_->insert("ROE1", "ANEXO, ORDEM, NOME, FILTRO, GRUPO",
                    {"'9', 2, 'Transporte', 'DESDIS.TIPO = ''FO''', 2", "'9', 1, 'Pessoal', 'DESDIS.TIPO = ''FO''', 1",
                     "'8', 1, 'Magistério', 'DESDIS.TIPO = ''FM''', 1"});
        db_->writeHome();
        db_->detach();
        dm_ = std::make_unique<Tdm>(ProgramLocations{db_->home(), {}});
        dm_->openConnection();
    }

    // Runs before each test, so files written by one test never reach the next.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void januaryFromTheLineTable()
    {
        TfrmDigitacaoIN14 tela(file(), *dm_, messages_);
        tela.AbrirXML("9", "2005", "1");
        QAbstractItemModel* grid = tela.grid()->model();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->index(0, 1).data().toString(), QString("Pessoal"));
        QCOMPARE(grid->index(1, 1).data().toString(), QString("Transporte"));
        // Only the three month amounts are typed.
        QVERIFY(!(grid->flags(grid->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(grid->flags(grid->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(grid->flags(grid->index(0, Pago)) & Qt::ItemIsEditable);
        QVERIFY(!file().exists());   // opening writes nothing
        // Import is not implemented and only shows a message.
        tela.btnImportar->click();
        QCOMPARE(messages_.last().text, QString("Em desenvolvimento"));
        tela.show();
        tela.btnFechar->click();
        // With no previous month, every amount starts at zero.
        QCOMPARE(fileMonth(file(), "9", "1"),
                 QStringList({"1 Pessoal | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00",
                              "2 Transporte | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00"}));
    }

    void februaryCarriesJanuary()
    {
        // February's previous amount is January's year total, and its year total is previous plus
        // month: 250 + 100 = 350 for Pessoal, while Transporte's 12.50 paid carries with 0.00
        // typed.
        session("9", "1", {{0, Empenhado, "250"}, {1, Pago, "12,5"}});
        session("9", "2", {{0, Empenhado, "100"}});
        QCOMPARE(fileMonth(file(), "9", "2"),
                 QStringList({"1 Pessoal | 250.00 100.00 350.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00",
                              "2 Transporte | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 12.50 0.00 12.50"}));
    }

    void marchWithoutFebruaryStaysEmpty()
    {
        // February is never saved, so March has nothing to carry over.
        session("9", "1", {{0, Empenhado, "250"}});
        TfrmDigitacaoIN14 tela(file(), *dm_, messages_);
        tela.AbrirXML("9", "2005", "3");
        // With no previous month in the file and not being January, the grid is left empty.
        QCOMPARE(tela.grid()->model()->rowCount(), 0);
        tela.show();
        tela.btnFechar->click();
        QCOMPARE(fileMonth(file(), "9", "3"), QStringList());
        QCOMPARE(fileMonth(file(), "9", "1").size(), 2);
    }

    void correctionFlowsIntoLaterMonths()
    {
        session("9", "1", {{0, Empenhado, "250"}, {0, Liquidado, "40"}});
        session("9", "2", {{0, Empenhado, "100"}, {0, Liquidado, "5"}});
        session("9", "3", {{0, Empenhado, "1"}});
        // Only January is reopened, yet February and March change: February 300 + 100 = 400, March
        // 400 + 1 = 401; the liquidated 40 + 5 = 45 carries into March with 0 typed.
        session("9", "1", {{0, Empenhado, "300"}});   // January corrected
        QCOMPARE(fileMonth(file(), "9", "2").first(), QString("1 Pessoal | 300.00 100.00 400.00 | 40.00 5.00 45.00 | 0.00 0.00 0.00"));
        QCOMPARE(fileMonth(file(), "9", "3").first(), QString("1 Pessoal | 400.00 1.00 401.00 | 45.00 0.00 45.00 | 0.00 0.00 0.00"));
    }

    void restartTouchesOnlyItsAnnexAndMonth()
    {
        session("8", "1", {{0, Empenhado, "70"}});
        session("9", "1", {{0, Empenhado, "250"}});
        session("9", "2", {{0, Empenhado, "100"}});
        const QStringList january8 = fileMonth(file(), "8", "1"), january9 = fileMonth(file(), "9", "1");
        {
            TfrmDigitacaoIN14 tela(file(), *dm_, messages_);
            tela.AbrirXML("9", "2005", "2");
            tela.show();
            // The answer is queued before the click that asks the question.
            messages_.answer(StandardButton::No);
            tela.btnReiniciar->click();
            QCOMPARE(messages_.last().title, QString("Deseja realmente recalcular o mês?"));
            QCOMPARE(messages_.last().text, QString("Os dados digitados manualmente desse mês serão perdidos!"));
            QCOMPARE(messages_.last().defaultButton, QString("Não"));
            // Answering No leaves the saved month as it was.
            QCOMPARE(fileMonth(file(), "9", "2").first(), QString("1 Pessoal | 250.00 100.00 350.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00"));
            messages_.answer(StandardButton::Yes);
            tela.btnReiniciar->click();
            // Written at once, the typed amount gone, the previous month's carried in.
            QCOMPARE(fileMonth(file(), "9", "2").first(), QString("1 Pessoal | 250.00 0.00 250.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00"));
            QCOMPARE(tela.grid()->model()->rowCount(), 2);
            tela.btnFechar->click();
        }
        QCOMPARE(fileMonth(file(), "8", "1"), january8);
        QCOMPARE(fileMonth(file(), "9", "1"), january9);
        // Both queued answers were used, so no question was skipped.
        QCOMPARE(messages_.pendingAnswers(), 0);
    }

    void anotherWritersRowsSurvive()
    {
        TfrmDigitacaoIN14 tela(file(), *dm_, messages_);
        tela.AbrirXML("9", "2005", "1");
        tela.show();
        // Typed, but not written until this screen closes.
        QVERIFY(tela.grid()->model()->setData(tela.grid()->model()->index(1, Liquidado), "9"));
        {
            // Another workstation types annex 8 meanwhile and closes first.
            In14TypedValues outro(file());
            outro.open(*dm_, "8", "2005", "1");
            outro.table.edit();
            outro.table.setValue("EMPMES", Currency::fromUnits(70));
            outro.table.post();
            outro.close();
        }
        // Closing after the other writer saves this screen's annex 9 changes while keeping the
        // annex 8 row written meanwhile, as the two checks below show.
        tela.btnFechar->click();
        QCOMPARE(fileMonth(file(), "8", "1"), QStringList({"1 Magistério | 0.00 70.00 70.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00"}));
        QCOMPARE(fileMonth(file(), "9", "1").last(), QString("2 Transporte | 0.00 0.00 0.00 | 0.00 9.00 9.00 | 0.00 0.00 0.00"));
    }
};

QTEST_MAIN(TestDigitacaoIN14)
#include "tst_digitacaoin14.moc"
