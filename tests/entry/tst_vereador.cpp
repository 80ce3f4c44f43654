// The councillors' screen, offscreen: a row included and typed through the grid's editors,
// confirmed, and found again by a screen opened afterwards; the buttons of each mode.

#include <QtTest>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "../common/ScriptedMessages.h"
#include "entry/TFrmVereador.h"

using namespace velmar;

class TestVereador : public QObject {
    Q_OBJECT
private slots:
    void includeTypeConfirmReopen();
};

namespace {

// Opens the cell's editor on row 0, types from the start of the editor, then moves the current
// cell so the text is handed on. ASCII characters go in as key clicks, so any input mask checks
// them one key at a time. Other characters are inserted directly, since QTest::keyClick takes a
// plain char. Column 7 is the last of the eight columns, so leaving it moves back to column 0
// instead of past the end.
void typeCell(QTableView* grid, int column, const QString& text)
{
    const QModelIndex index = grid->model()->index(0, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    QVERIFY2(editor, qPrintable(QString("no editor in column %1").arg(column)));
    editor->setCursorPosition(0);
    for (const QChar ch : text) {
        if (ch.unicode() < 128) QTest::keyClick(editor, char(ch.unicode()));
        else editor->insert(ch);   // what a keyboard with accents gives
    }
    // Leaving the cell hands its text to the table.
    grid->setCurrentIndex(grid->model()->index(index.row(), column == 7 ? 0 : column + 1));
}

// Reads the display text of every column of one row, left to right, so a whole row can be compared
// at once. Hidden columns are read too, which is why column 1 shows as an empty string.
QStringList rowShown(QTableView* grid, int row)
{
    QStringList out;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        out << grid->model()->index(row, column).data().toString();
    return out;
}

}  // namespace

void TestVereador::includeTypeConfirmReopen()
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    const PrivateTableFile file(dir.path() + "/", privatefile::Councillors);
    {
        TFrmVereador tela(file, messages);
        tela.FormShow();
        tela.show();
        QCOMPARE(tela.grid()->model()->rowCount(), 0);
        QVERIFY(!tela.btnconfirmar->isEnabled());
        QCOMPARE(tela.btnFechar->text(), QString("Fecha&r"));
        QVERIFY(tela.grid()->isColumnHidden(1));

        tela.btnIncluir->click();
        QVERIFY(tela.isEditingMode());
        QVERIFY(tela.btnconfirmar->isEnabled());
        QVERIFY(!tela.btnIncluir->isEnabled() && !tela.BtnAlterar->isEnabled() && !tela.BtnExcluir->isEnabled());
        QCOMPARE(tela.btnFechar->text(), QString("Cancela&r"));
        QVERIFY(!tela.grid()->horizontalHeader()->sectionsClickable());

        typeCell(tela.grid(), 0, "1");             // one digit fits the four-digit mask
        // Typed as digits only; after reopening it reads 31/03/2024.
        typeCell(tela.grid(), 2, "31032024");
        // The accented letters come back without accents after reopening, as "Acao Civica".
        typeCell(tela.grid(), 3, "Ação Cívica");
        typeCell(tela.grid(), 4, "12345678901");
        // After reopening, this value reads 1500.00 in column 5, 0.00 in column 6 and 1500.00 in
        // column 7.
        typeCell(tela.grid(), 5, "1500");
        QVERIFY(!(tela.grid()->model()->flags(tela.grid()->model()->index(0, 7)) & Qt::ItemIsEditable));
        tela.btnconfirmar->click();

        QCOMPARE(messages.last().text, QString("Arquivo Salvo com Sucesso!"));
        QVERIFY(!tela.isEditingMode());
        QVERIFY(tela.grid()->horizontalHeader()->sectionsClickable());
        QCOMPARE(tela.btnFechar->text(), QString("Fecha&r"));
    }
    // The same messages object is shared, so messages.last() keeps returning the newest message
    // from any screen.
    TFrmVereador again(file, messages);
    again.FormShow();
    QCOMPARE(again.grid()->model()->rowCount(), 1);
    QCOMPARE(rowShown(again.grid(), 0),
             (QStringList{"1", "", "31/03/2024", "Acao Civica", "12345678901", "1500.00", "0.00", "1500.00"}));

    // Alter with no row is refused with a warning.
    QTemporaryDir empty;
    // A fresh empty directory gives this screen a table with no rows.
    TFrmVereador vazia(PrivateTableFile(empty.path() + "/", privatefile::Councillors), messages);
    vazia.FormShow();
    vazia.BtnAlterar->click();
    QCOMPARE(messages.last().text, QString("Não existem registros para Alterar!"));
    QCOMPARE(messages.last().icon, MessageIcon::Warning);
    QVERIFY(!vazia.isEditingMode());
}

QTEST_MAIN(TestVereador)
#include "tst_vereador.moc"
