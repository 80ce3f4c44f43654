/*
 * Builds the observation editor over an Observations row: the memo starts with the row's text and
 * writes each edit back at once, so confirming prints the current text whether saved or not. The
 * OBS_OK here supplies this modal editor to the OBS_OK overload that selects the row.
 */
#include "shell/TFRMOBS.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "errors/ErrorHandler.h"
#include "shell/DialogHelpers.h"

namespace velmar {

TFRMOBS::TFRMOBS(Observations& qrobs, QWidget* parent) : QDialog(parent), qrobs_(qrobs)
{
    setObjectName("FRMOBS");
    setWindowTitle("Observação");
    setFixedSize(600, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titlePanel("  Observação do relatório no mês.", this));

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName("DBMemo1");
    // Filled before the textChanged connection below, so loading the text does not write it back
    // to the row.
    DBMemo1->setPlainText(qrobs_.OBS());
    layout->addWidget(DBMemo1, 1);

    auto* buttons = new QHBoxLayout;
    btnImprimir = new QPushButton("Imprimir/Visualizar", this);
    btnImprimir->setObjectName("btnImprimir");
    btnCancela = new QPushButton("Cancela", this);
    btnCancela->setObjectName("btnCancela");
    btnSalvar = new QPushButton("Salvar", this);
    btnSalvar->setObjectName("btnSalvar");
    buttons->addWidget(btnImprimir);
    buttons->addWidget(btnCancela);
    buttons->addStretch(1);
    buttons->addWidget(btnSalvar);
    layout->addLayout(buttons);

    // The memo is bound to the row: every change is the row's text at once.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this,
            guarded([this] { qrobs_.setOBS(DBMemo1->toPlainText()); }));
    connect(btnImprimir, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Saving leaves the dialog open; a failure goes to the guarded handler and the text stays in
    // the row.
    connect(btnSalvar, &QPushButton::clicked, this, guarded([this] { qrobs_.save(); }));
}

void TFRMOBS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

bool OBS_OK(Observations& qrobs, const ObservationKey& key, QWidget* parent)
{
    // The lambda gets the row the other overload selected for the key and reports whether the user
    // confirmed.
    return OBS_OK(qrobs, key, [parent](Observations& row) {
        TFRMOBS editor(row, parent);
        return editor.exec() == QDialog::Accepted;
    });
}

}  // namespace velmar
