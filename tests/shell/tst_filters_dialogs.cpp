// The observation editor, the print settings dialog and the SQL window, offscreen.

#include <QtTest>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/KlavFixture.h"
#include "errors/ErrorHandler.h"
#include "config/IniFile.h"
#include "common/ScriptedMessages.h"
#include "shell/TFRMOBS.h"
#include "shell/TFrmSql.h"
#include "shell/TfrmConfig.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

// The same key is used for every OBS_OK call, so the text saved in one call is what the next call
// loads.
const ObservationKey kChave{"13", "05", 2024, 6};

// Runs `action` on the modal dialog once it is up.
void onModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        action(w);
    });
}

// Returns the first push button whose text matches exactly, including any '&', or nullptr when
// none does.
QPushButton* button(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Truncates the file before writing; a failed open stops only this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

class TestFiltersDialogs : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ErrorHandler::install(nullptr); }

    // Typed text prints without "Salvar"; a failed "Salvar" is presented and stays pending;
    // "Salvar" then "Imprimir/Visualizar" stores it for the next launch.
    void observationEditor()
    {
        KlavFixture k;
        ScriptedMessages messages;
        ErrorHandler handler(messages);
        ErrorHandler::install(&handler);
        Observations obs(k.database());

        onModal([](QWidget* w) {
            QCOMPARE(w->findChild<QLabel*>("painelTitulo")->text(), QString("  Observação do relatório no mês."));
            w->findChild<QPlainTextEdit*>("DBMemo1")->setPlainText("Texto do mês");
            button(w, "Imprimir/Visualizar")->click();
        });
        // Imprimir/Visualizar without Salvar returns true and hands over the typed text, but the
        // zero row count shows nothing was stored.
        QVERIFY(OBS_OK(obs, kChave, nullptr));
        QCOMPARE(obs.OBS(), QString("Texto do mês"));
        QCOMPARE(k.rows("SELECT COUNT(*) FROM RO_OBS"), QStringList{"0"});

        // The trigger makes every insert or update on RO_OBS raise the exception, so the next
        // Salvar fails inside the database.
        k.execute("CREATE EXCEPTION E_RECUSA 'gravação recusada'");
        k.execute("CREATE TRIGGER RO_OBS_RECUSA FOR RO_OBS BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION E_RECUSA; END");
        onModal([&](QWidget* w) {
            w->findChild<QPlainTextEdit*>("DBMemo1")->setPlainText("Nova observação");
            button(w, "Salvar")->click();
            // The error was presented; the dialog is still open with the text pending.
            QCOMPARE(messages.shown().size(), 1);
            QVERIFY2(messages.last().text.contains("gravação recusada"), qPrintable(messages.last().text));
            QVERIFY(w->isVisible());
            QVERIFY(obs.isPending());
            // Dropping the trigger lets the second Salvar store the pending text.
            k.execute("DROP TRIGGER RO_OBS_RECUSA");
            button(w, "Salvar")->click();
            QVERIFY(!obs.isPending());
            button(w, "Imprimir/Visualizar")->click();
        });
        QVERIFY(OBS_OK(obs, kChave, nullptr));

        onModal([](QWidget* w) {
            QCOMPARE(w->findChild<QPlainTextEdit*>("DBMemo1")->toPlainText(), QString("Nova observação"));
            button(w, "Cancela")->click();
        });
        // Cancela and closing the window both make OBS_OK return false.
        QVERIFY(!OBS_OK(obs, kChave, nullptr));
        onModal([](QWidget* w) { w->close(); });
        QVERIFY(!OBS_OK(obs, kChave, nullptr));
    }

    void settingsDialog()
    {
        QTemporaryDir tmp;
        const QString ini = tmp.filePath("CONFIG.INI");
        writeFile(ini, "[CONTA]\nX=1\n[VELMAR]\nIMPCOPIAS=3\nIMPVISUALIZAR=sim\nIMPORDENADOR=NAO\nTC02ORDEM=2\n");
        TfrmConfig d(ini);
        d.PageControl1->setCurrentIndex(1);
        d.show();
        // Showing the dialog returns it to the first tab, whatever tab was current before.
        QCOMPARE(d.PageControl1->currentIndex(), 0);
        QCOMPARE(d.PageControl1->tabText(0), QString("Impressão"));
        QCOMPARE(d.PageControl1->tabText(1), QString("TC-02"));
        QVERIFY(d.chkVisualizar->isChecked());
        // IMPCOPIAS=3 selects "03 Cópias", IMPVISUALIZAR=sim checks the preview and
        // IMPORDENADOR=NAO clears the sort box.
        QCOMPARE(d.cbCopias->currentText(), QString("03 Cópias"));
        QCOMPARE(d.cbCopias->itemText(0), QString("01 Cópia"));
        QCOMPARE(d.cbCopias->count(), 5);
        QVERIFY(!d.chkOrdenador->isChecked());
        QCOMPARE(d.rgOrdem->checkedId(), 2);
        QCOMPARE(d.rgOrdem->checkedButton()->text(), QString("Grupo, Banco e Número da Conta"));

        // Cancelar writes nothing; Salvar writes the four keys and keeps the rest.
        d.chkVisualizar->setChecked(false);
        d.btnCancelar->click();
        QCOMPARE(PrintSettings::load(ini).preview, true);
        // Reopened after Cancelar, so the unchecked preview has to be set again before saving.
        d.show();
        d.chkVisualizar->setChecked(false);
        d.cbCopias->setCurrentIndex(4);
        d.chkOrdenador->setChecked(true);
        d.rgOrdem->button(0)->click();
        d.btnSalvar->click();
        QVERIFY(!d.isVisible());
        // Index 4 saves 5 copies, and the first order button saves order 0.
        QCOMPARE(PrintSettings::load(ini), (PrintSettings{false, 5, true, 0}));
        // Keys of other sections survive the save.
        QCOMPARE(IniFile::load(ini).value("CONTA", "X"), QString("1"));
    }

    // No CONFIG.INI: the defaults; a count above five keeps its value when saved unchanged.
    void settingsDialogDefaultsAndLargeCount()
    {
        QTemporaryDir tmp;
        const QString ini = tmp.filePath("CONFIG.INI");
        TfrmConfig d(ini);
        d.show();
        QVERIFY(d.chkVisualizar->isChecked());
        QCOMPARE(d.cbCopias->currentIndex(), 0);
        QVERIFY(d.chkOrdenador->isChecked());
        QCOMPARE(d.rgOrdem->checkedId(), 0);
        d.close();

        // A count of 8 lies beyond the five list items, yet it is shown as "08 Cópias" and saved
        // back as 8 when left unchanged.
        writeFile(ini, "[VELMAR]\nIMPCOPIAS=8\n");
        d.show();
        QCOMPARE(d.cbCopias->currentText(), QString("08 Cópias"));
        d.btnSalvar->click();
        QCOMPARE(PrintSettings::load(ini).copies, 8);
    }

    void sqlWindow()
    {
        TFrmSql w({"", " ", "SQL: ", "SELECT 1", "Parâmetro 1: 'O''B'", " "});
        QCOMPARE(w.objectName(), QString("FrmSql"));
        QCOMPARE(w.findChild<QLabel*>("painelTitulo")->text(), QString("   COMANDOS SQL DO ANEXO."));
        // The lines are joined with "\n", with empty and blank lines kept as they are.
        QCOMPARE(w.Memo1->toPlainText(), QString("\n \nSQL: \nSELECT 1\nParâmetro 1: 'O''B'\n "));
        QCOMPARE(w.btnCancela->text(), QString("Cancela&r"));
        w.show();
        w.btnCancela->click();
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestFiltersDialogs)
#include "tst_filters_dialogs.moc"
