#pragma once
// The print settings dialog: page "Impressão" (preview, copies, expense authoriser) and page
// "TC-02" (account order of the bank-accounts annex). It reads CONFIG.INI when shown;
// "Salvar" writes the four keys (keeping the file's other keys) and closes, "Cancelar" closes
// without writing.

#include <QDialog>

#include "config/PrintSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velmar {

class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfig(const QString& iniPath, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QCheckBox* chkVisualizar = nullptr;
    QComboBox* cbCopias = nullptr;
    QCheckBox* chkOrdenador = nullptr;
    QButtonGroup* rgOrdem = nullptr;   // ids 0, 1, 2 as TC02ORDEM
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // Puts the file's settings (or their defaults) into the controls, on the first page.
    void loadSettings();
    // The settings as the controls show them.
    PrintSettings settings() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();
    QString iniPath_;
    PrintSettings loaded_;   // as read from the file
};

}  // namespace velmar
