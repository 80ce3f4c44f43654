/*
 * Shows a list of text lines, joined by newlines, in a read-only, unwrapped monospace memo with
 * one button that rejects the dialog. display builds the window on the stack, runs it modally and
 * discards it when exec returns.
 */
#include "shell/TFrmSql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/DialogHelpers.h"

namespace velmar {

TFrmSql::TFrmSql(const QStringList& lines, QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmSql");
    setWindowTitle("SQL");
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titlePanel("   COMANDOS SQL DO ANEXO.", this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    // Without wrapping each line stays one line, and long statements scroll sideways.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(QFont("Monospace"));
    Memo1->setPlainText(lines.join(u'\n'));
    layout->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancela = new QPushButton("Cancela&r", this);
    btnCancela->setObjectName("btnCancela");
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnCancela);
    layout->addLayout(buttons);
}

void TFrmSql::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base class has shown the dialog at its final size.
    centreOnScreen(this);
}

void TFrmSql::display(const QStringList& lines, QWidget* parent)
{
    TFrmSql window(lines, parent);
    window.exec();
}

}  // namespace velmar
