/*
 * Runs the IN14 typed-values dialog: a grid over `values_.table` where the month's three amounts
 * are typed. `AbrirXML` loads one annex, year and month and sets `opened_`. Every close path ends
 * in `done`, which first pushes the typed cell into the table and then, once only, closes
 * `values_`. "Iniciar/Reiniciar Mês" asks before calling `restart`.
 */
#include "entry/TfrmDigitacaoIN14.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QAbstractItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Guard.h"
#include "core/Messages.h"
#include "entry/MemTableModel.h"

namespace velmar {

TfrmDigitacaoIN14::TfrmDigitacaoIN14(PrivateTableFile file, Tdm& dm, Messages& messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages), values_(std::move(file))
{
    setObjectName("frmDigitacaoIN14");
    setWindowTitle(QStringLiteral("Digitação de Valores"));
    auto* layout = new QVBoxLayout(this);
    pnTitulo = new QLabel(QStringLiteral("  Digitação de Valores (Instrução Normativa 14/2005 - VELMAR)"), this);
    QFont bold = pnTitulo->font();
    bold.setBold(true);
    pnTitulo->setFont(bold);
    layout->addWidget(pnTitulo);

    // Item and Especificação come first, so column 2 is the first amount column (Empenhado), where
    // the cursor is placed after opening or restarting.
    model_ = new MemTableModel(values_.table,
                               {{in14::Item, QStringLiteral("Item"), true, true},
                                {in14::Especificacao, QStringLiteral("Especificação"), true, true},
                                {QStringLiteral("EMPMES"), QStringLiteral("Empenhado")},
                                {QStringLiteral("LIQMES"), QStringLiteral("Liquidado")},
                                {QStringLiteral("PAGMES"), QStringLiteral("Pago")}},
                               this);
    grid_ = new QTableView(this);
    grid_->setObjectName("DBGrid1");
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Only column 1 (Especificação) stretches to take the spare width.
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The lines come from the line table or the month before: no title sorting, no insertion.
    grid_->setSortingEnabled(false);
    connect(model_, &MemTableModel::errorOccurred, this,
            [](const DataError& e) { handleError(std::make_exception_ptr(e)); });
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    auto button = [this, bottom](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    btnReiniciar = button("btnReiniciar", QStringLiteral("Iniciar/Reiniciar Mês"));
    btnImportar = button("btnImportar", QStringLiteral("Importação"));
    bottom->addStretch();
    btnFechar = button("btnFechar", QStringLiteral("Fechar"));
    layout->addLayout(bottom);

    // `close()` makes the dialog reject, which runs `done`, so Fechar saves like Esc and the
    // window's close button do.
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnImportar, &QPushButton::clicked, this, guarded([this] { btnImportarClick(); }));
    connect(btnReiniciar, &QPushButton::clicked, this, guarded([this] { btnReiniciarClick(); }));
    resize(760, 480);
}

TfrmDigitacaoIN14::~TfrmDigitacaoIN14() = default;

QTableView* TfrmDigitacaoIN14::grid() const { return grid_; }

void TfrmDigitacaoIN14::AbrirXML(const QString& anexo, const QString& ano, const QString& mes)
{
    // If `open` throws, `opened_` stays false and `done` will not try to close a file that was
    // never opened.
    values_.open(dm_, anexo, ano, mes);
    opened_ = true;
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 2));
}

void TfrmDigitacaoIN14::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    grid_->setFocus();
}

void TfrmDigitacaoIN14::commitEditor()
{
    // The cell being typed reaches the table before it is read.
    const QModelIndex current = grid_->currentIndex();
    // With no editor open, `indexWidget` returns null and nothing is written. The editor stays
    // open; only its text reaches the model.
    if (QWidget* editor = grid_->indexWidget(current)) grid_->itemDelegateForIndex(current)->setModelData(editor, model_, current);
}

void TfrmDigitacaoIN14::btnImportarClick()
{
    messages_.notice(QStringLiteral("Atenção"), QStringLiteral("Em desenvolvimento"));
}

void TfrmDigitacaoIN14::btnReiniciarClick()
{
    // A "no" answer leaves the month untouched.
    if (!messages_.ask(QStringLiteral("Deseja realmente recalcular o mês?"),
                       QStringLiteral("Os dados digitados manualmente desse mês serão perdidos!")))
        return;
    values_.restart(dm_);
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 2));
}

void TfrmDigitacaoIN14::done(int result)
{
    // Runs before `close()` so the last cell typed is included in what is saved.
    commitEditor();
    if (opened_) {
        // Cleared before closing so a second `done` does not close again. `guard` catches a
        // failure, so the dialog still closes.
        opened_ = false;
        guard([this] { values_.close(); });
    }
    QDialog::done(result);
}

}  // namespace velmar
