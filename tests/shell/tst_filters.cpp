// The binding lookup dialog, offscreen: the tree, "&Ok" enabled only with a code node, the
// check box reloading, and the confirmation.

#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "data/ScriptedMessages.h"
#include "shell/TFrmPesquisaVinculo.h"

using namespace velmar;

namespace {

std::vector<Vinculo> rows(bool somenteUsados)
{
    std::vector<Vinculo> all{{"01", "001", "LIVRES", "RECURSOS ORDINÁRIOS"},
                             {"01", "002", "VINCULADOS", "RECURSOS ORDINÁRIOS"},
                             {"02", "001", "SUS", "SAÚDE"},
                             {"O'B", "%1", "CÓDIGO PCT", "ASPAS"}};
    if (somenteUsados) all.erase(all.begin() + 1);
    return all;
}

void click(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Press and release, then the double click, as a mouse delivers them.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TestFilters : public QObject {
    Q_OBJECT

    ScriptedMessages messages_;
    QList<bool> loads_;

    std::unique_ptr<TFrmPesquisaVinculo> dialog()
    {
        loads_.clear();
        messages_.clear();
        auto d = std::make_unique<TFrmPesquisaVinculo>(
            [this](bool s) {
                loads_ << s;
                return rows(s);
            },
            messages_);
        d->show();
        return d;
    }

private slots:
    void treeAndOkButton()
    {
        auto d = dialog();
        QTreeWidget* tree = d->TreeView1;
        QCOMPARE(loads_, QList<bool>{true});
        QCOMPARE(d->findChild<QLabel*>("painelTitulo")->text(), QString("  Pesquisa de Vínculos"));
        QVERIFY(d->CheckBox1->isChecked());
        QCOMPARE(d->CheckBox1->text(), QString("Mostrar somente Vinculos com ficha ou conta"));
        QCOMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("01   RECURSOS ORDINÁRIOS"));
        QVERIFY(tree->topLevelItem(0)->font(0).bold());
        QCOMPARE(tree->topLevelItem(2)->child(0)->text(0), QString("O'B %1   CÓDIGO PCT"));
        QVERIFY(tree->topLevelItem(2)->isExpanded());

        // Nothing chosen yet: "&Ok" is off, and Enter does not confirm.
        QVERIFY(!d->btnOk->isEnabled());
        QVERIFY(d->btnOk->isDefault());
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QVERIFY(!d->escolhido());

        // A click on a group selects its first code.
        click(tree, tree->topLevelItem(1));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(0));
        QVERIFY(d->btnOk->isEnabled());
        QCOMPARE(d->escolhido()->vincodigonome, QString("SUS"));

        // The keyboard onto a group node leaves nothing to confirm.
        tree->setCurrentItem(tree->topLevelItem(2));
        QVERIFY(!d->btnOk->isEnabled());
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(d->isVisible());

        // Clearing the selection asks for a choice.
        tree->clearSelection();
        QCOMPARE(messages_.shown().size(), 1);
        QCOMPARE(messages_.last().text, QString("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        QCOMPARE(messages_.last().title, QString("Atenção"));

        // Enter on a code confirms it.
        tree->setCurrentItem(tree->topLevelItem(2)->child(0));
        QVERIFY(d->btnOk->isEnabled());
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const Vinculo v = *d->escolhido();
        QCOMPARE(v.vingrupo + "|" + v.vincodigo + "|" + v.vingruponome + "|" + v.vincodigonome,
                 QString("O'B|%1|ASPAS|CÓDIGO PCT"));
    }

    void checkBoxReloadsEveryBinding()
    {
        auto d = dialog();
        d->TreeView1->setCurrentItem(d->TreeView1->topLevelItem(0)->child(0));
        QVERIFY(d->btnOk->isEnabled());
        d->CheckBox1->click();
        QCOMPARE(loads_, (QList<bool>{true, false}));
        QCOMPARE(d->TreeView1->topLevelItem(0)->childCount(), 2);
        QVERIFY(!d->btnOk->isEnabled());   // the reload dropped the selection
        QVERIFY(messages_.shown().isEmpty());

        // Double click on a code confirms; on a group it does not.
        QTreeWidgetItem* code = d->TreeView1->topLevelItem(0)->child(1);
        doubleClick(d->TreeView1, d->TreeView1->topLevelItem(1));
        QVERIFY(d->isVisible());
        doubleClick(d->TreeView1, code);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(d->escolhido()->vincodigonome, QString("VINCULADOS"));
    }

    void cancelConfirmsNothing()
    {
        auto d = dialog();
        d->TreeView1->setCurrentItem(d->TreeView1->topLevelItem(0)->child(0));
        d->btnCancela->click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestFilters)
#include "tst_filters.moc"
