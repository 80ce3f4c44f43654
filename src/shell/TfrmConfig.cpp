/*
 * Edits the print settings stored in the ini file at iniPath_. Each show reloads the file into the
 * controls and keeps the loaded values. Salvar builds a PrintSettings from the controls, writes it
 * and accepts; Cancelar rejects without writing. The copies combo stores each count as item data,
 * and the order radios carry ids 0 to 2, which are the stored tc02Order.
 */
#include "shell/TfrmConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Dates.h"
#include "errors/ErrorHandler.h"
#include "shell/DialogHelpers.h"

namespace velmar {

namespace {

// The count goes through zeroPadded with width 2, then " Cópia" is appended for one and " Cópias"
// for any other count.
QString copiesText(int n) { return zeroPadded(QString::number(n), 2) + (n == 1 ? " Cópia" : " Cópias"); }

}  // namespace

TfrmConfig::TfrmConfig(const QString& iniPath, QWidget* parent) : QDialog(parent), iniPath_(iniPath)
{
    setObjectName("frmConfig");
    setWindowTitle("Configurações");
    setFixedSize(460, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titlePanel("  Configurações", this));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    auto* printingPage = new QWidget(PageControl1);
    auto* page1 = new QVBoxLayout(printingPage);
    chkVisualizar = new QCheckBox("Visualizar em vídeo antes de imprimir?", printingPage);
    chkVisualizar->setObjectName("chkVisualizar");
    page1->addWidget(chkVisualizar);
    auto* copies = new QHBoxLayout;
    copies->addWidget(new QLabel("Número de cópias a imprimir", printingPage));
    cbCopias = new QComboBox(printingPage);
    cbCopias->setObjectName("cbCopias");
    copies->addWidget(cbCopias);
    copies->addStretch(1);
    page1->addLayout(copies);
    chkOrdenador = new QCheckBox("Imprimir o nome do Ordenador da Despesa da U.G.?", printingPage);
    chkOrdenador->setObjectName("chkOrdenador");
    page1->addWidget(chkOrdenador);
    page1->addStretch(1);
    PageControl1->addTab(printingPage, "Impressão");

    auto* tc02 = new QWidget(PageControl1);
    auto* page2 = new QVBoxLayout(tc02);
    auto* box = new QGroupBox("Ordem das contas ", tc02);
    box->setObjectName("rgOrdem");
    auto* radios = new QVBoxLayout(box);
    // Owned by the dialog rather than the group box; each button's id is its position in the list,
    // which is the value saved.
    rgOrdem = new QButtonGroup(this);
    const QStringList orders{"Grupo e Código Patrimonial", "Grupo e Número da Conta", "Grupo, Banco e Número da Conta"};
    for (int i = 0; i < orders.size(); ++i) {
        auto* radio = new QRadioButton(orders[i], box);
        rgOrdem->addButton(radio, i);
        radios->addWidget(radio);
    }
    page2->addWidget(box);
    page2->addStretch(1);
    PageControl1->addTab(tc02, "TC-02");
    layout->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSalvar = new QPushButton("Salvar", this);
    btnSalvar->setObjectName("btnSalvar");
    btnCancelar = new QPushButton("Cancelar", this);
    btnCancelar->setObjectName("btnCancelar");
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnCancelar);
    layout->addLayout(buttons);

    connect(btnSalvar, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Reloaded on every show, so an edit that was cancelled is gone the next time.
    guard([this] { loadSettings(); });
}

void TfrmConfig::loadSettings()
{
    const PrintSettings s = PrintSettings::load(iniPath_);
    // Kept so that settings() can fall back to the stored order when no radio is checked.
    loaded_ = s;
    PageControl1->setCurrentIndex(0);
    chkVisualizar->setChecked(s.preview);
    // Five counts to choose from; a larger count stored by hand gets an item of its own, so
    // saving without a change keeps it.
    cbCopias->clear();
    for (int n = 1; n <= 5; ++n) cbCopias->addItem(copiesText(n), n);
    if (s.copies > 5) cbCopias->addItem(copiesText(s.copies), s.copies);
    // Counts below 2, including 0 and negatives, pick the first item, so saving unchanged writes
    // 1; copies 3 finds item 2 by its data, and copies 8 finds the extra item added above.
    cbCopias->setCurrentIndex(s.copies < 2 ? 0 : cbCopias->findData(s.copies));
    chkOrdenador->setChecked(s.authoriser);
    // An order outside 0..2 selects no item.
    rgOrdem->setExclusive(false);
    for (QAbstractButton* b : rgOrdem->buttons()) b->setChecked(rgOrdem->id(b) == s.tc02Order);
    rgOrdem->setExclusive(true);
}

PrintSettings TfrmConfig::settings() const
{
    PrintSettings s;
    s.preview = chkVisualizar->isChecked();
    // Always one of the item counts, since loadSettings always leaves an item selected.
    s.copies = cbCopias->currentData().toInt();
    s.authoriser = chkOrdenador->isChecked();
    // With no item selected (an order outside 0..2 in the file) the stored order stays.
    s.tc02Order = rgOrdem->checkedId() >= 0 ? rgOrdem->checkedId() : loaded_.tc02Order;
    return s;
}

void TfrmConfig::save()
{
    settings().save(iniPath_);
    // accept runs only after the write returns, so a failing save goes to the error handler and
    // the dialog stays open.
    accept();
}

}  // namespace velmar
