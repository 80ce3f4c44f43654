// The binding lookup dialog, offscreen: the tree, "&Ok" enabled only with a code node, the
// check box reloading, and the confirmation; then the main window's binding boxes with their
// exits, keys and lookup, and its settings button.

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/KlavFixture.h"
#include "errors/ErrorHandler.h"
#include "config/PrintSettings.h"
#include "common/ScriptedMessages.h"
#include "shell/FrmPrincipalRO.h"
#include "shell/TFrmPesquisaVinculo.h"
#include "shell/TfrmConfig.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

std::vector<Binding> rows(bool onlyUsed)
{
    std::vector<Binding> all{{"01", "001", "LIVRES", "RECURSOS ORDINÁRIOS"},
                             {"01", "002", "VINCULADOS", "RECURSOS ORDINÁRIOS"},
                             {"02", "001", "SUS", "SAÚDE"},
                             {"O'B", "%1", "CÓDIGO PCT", "ASPAS"}};
    if (onlyUsed) all.erase(all.begin() + 1);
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

// Runs `action` on the next modal dialog, once it is up.
void onModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(w);
        }
    });
    poll->start();
}

// Picks the code node with `text` in the lookup and confirms it with "&Ok".
void confirmCode(QWidget* modal, const QString& text)
{
    auto* d = qobject_cast<TFrmPesquisaVinculo*>(modal);
    QVERIFY(d);
    const QList<QTreeWidgetItem*> found = d->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    d->TreeView1->setCurrentItem(found.front());
    d->btnOk->click();
}

// Types into a box of the active window and leaves it with `key`.
void typeAndLeave(QLineEdit* box, const QString& text, Qt::Key key = Qt::Key_Return)
{
    // The offscreen platform does not give the window back its activation after a dialog.
    box->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, key);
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
        QVERIFY(!d->chosen());

        // A click on a group selects its first code.
        click(tree, tree->topLevelItem(1));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(0));
        QVERIFY(d->btnOk->isEnabled());
        QCOMPARE(d->chosen()->vincodigonome, QString("SUS"));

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
        const Binding v = *d->chosen();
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
        QCOMPARE(d->chosen()->vincodigonome, QString("VINCULADOS"));
    }

    void mainWindowBindingBoxes()
    {
        KlavFixture db;
        db.insert("CADCLI", "CODCLI, MEXER", {"1, '2024'"});
        db.insert("VINGRUPO", "VINGRUPO, VINGRUPONOME", {"'01', 'RECURSOS ORDINÁRIOS'", "'02', 'SAÚDE'"});
        db.insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME",
                  {"'01', '001', 'LIVRES'", "'02', '001', 'SUS'", "'02', '002', 'PAB'"});
        db.insert("DESDIS", "FICHA, VINGRUPO, VINCODIGO", {"1, '01', '001'", "2, '02', '001'"});
        db.writeHome();
        db.detach();

        ScriptedMessages messages;
        ErrorHandler handler(messages);
        ErrorHandler::install(&handler);
        Tdm dm(ProgramLocations{db.home(), QString()});
        dm.openConnection();
        TFrmPrincipalRO w(dm, messages, "maria");
        w.show();

        // A prefix that matches: the group's name; Enter moves on to the code box.
        typeAndLeave(w.edVingrupo, "0");
        QCOMPARE(w.LGRUPO->text(), QString("RECURSOS ORDINÁRIOS"));
        QCOMPARE(w.context().LGRUPO, QString("RECURSOS ORDINÁRIOS"));
        QCOMPARE(w.context().edVingrupo, QString("0"));
        QVERIFY(w.edVinCodigo->hasFocus());
        QTest::keyClick(w.edVinCodigo, Qt::Key_Up);
        QVERIFY(w.edVingrupo->hasFocus());

        // A code that matches nothing: the notice, then the lookup, whose confirmation fills
        // both boxes and both names.
        onModal([](QWidget* m) { confirmCode(m, "02 001   SUS"); });
        typeAndLeave(w.edVinCodigo, "%", Qt::Key_Down);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().title, QString("Atenção"));
        QCOMPARE(messages.last().text,
                 QString("Não existem vinculos iniciando com grupo \"0\" and subgrupo iniciando com \"%\""));
        QCOMPARE(w.edVingrupo->text() + "|" + w.edVinCodigo->text(), QString("02|001"));
        QCOMPARE(w.LGRUPO->text() + "|" + w.LCODIGO->text(), QString("SAÚDE|SUS"));
        QCOMPARE(w.context().edVinCodigo + "|" + w.context().LCODIGO, QString("001|SUS"));
        // (The offscreen platform does not activate the window again after the dialog.)
        QTRY_COMPARE(w.focusWidget(), w.edVingrupo);

        // A quote typed is just a character; nothing matches, the name goes, the text stays.
        onModal([](QWidget* m) { qobject_cast<TFrmPesquisaVinculo*>(m)->btnCancela->click(); });
        typeAndLeave(w.edVingrupo, "'");
        QCOMPARE(messages.last().text, QString("Não existem vinculos iniciando com '"));
        QCOMPARE(w.LGRUPO->text(), QString());
        QCOMPARE(w.edVingrupo->text(), QString("'"));
        QVERIFY(installedErrorSink() == &handler);

        // The lookup button; the unused binding 02/002 appears only without the check box.
        onModal([](QWidget* m) {
            auto* d = qobject_cast<TFrmPesquisaVinculo*>(m);
            QVERIFY(d->TreeView1->findItems("02 002   PAB", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
            d->CheckBox1->click();
            confirmCode(m, "02 002   PAB");
        });
        w.btnconsultaPre->click();
        QCOMPARE(w.edVingrupo->text() + "|" + w.edVinCodigo->text() + "|" + w.LCODIGO->text(), QString("02|002|PAB"));

        // The settings button opens the dialog on the installation's CONFIG.INI.
        onModal([](QWidget* m) {
            auto* d = qobject_cast<TfrmConfig*>(m);
            QVERIFY(d);
            d->cbCopias->setCurrentIndex(1);
            d->btnSalvar->click();
        });
        w.btnConfig->click();
        QCOMPARE(PrintSettings::load(configIniPath(dm.locations())).copies, 2);
        ErrorHandler::install(nullptr);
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
