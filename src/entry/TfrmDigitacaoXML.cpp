/*
 * Runs the information-files dialog: a read-only grid over the table of `files_`, shown through a
 * `MemTableModel` whose column list is empty. The model is given that empty list again after each
 * show and each reload, so it picks up the table's current fields. "Carregar Dados" rebuilds the
 * rows through `files_`. Every close ends in `done`, which calls `FecharXML`.
 */
#include "entry/TfrmDigitacaoXML.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Guard.h"
#include "entry/MemTableModel.h"

namespace velmar {

namespace {

const QColor kOddRecord(239, 239, 230);
const QColor kEvenRecord(247, 247, 239);
const QColor kSelected(247, 222, 156);

// Light tints alternating by record number (the first record is odd), the selected or
// focused cell in a third one, text in black.
class TintedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const bool selected = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // Row 0, the first record, gets `kOddRecord`. Focused or selected cells get `kSelected`,
        // and the state flags are then cleared so the base painter adds no highlight of its own.
        painter->fillRect(o.rect, selected ? kSelected : (index.row() % 2 == 0 ? kOddRecord : kEvenRecord));
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.backgroundBrush = Qt::NoBrush;
        o.palette.setColor(QPalette::Text, Qt::black);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

}  // namespace

TfrmDigitacaoXML::TfrmDigitacaoXML(Tdm& dm, QWidget* parent) : QDialog(parent), files_(dm)
{
    setObjectName("frmDigitacaoXML");
    setWindowTitle(QStringLiteral("Informações (VELMAR)"));
    auto* layout = new QVBoxLayout(this);
    pnTitulo = new QLabel(QStringLiteral("   Informações (VELMAR)"), this);
    pnTitulo->setObjectName("pnTitulo");
    QFont bold = pnTitulo->font();
    bold.setBold(true);
    pnTitulo->setFont(bold);
    layout->addWidget(pnTitulo);

    // An empty column list stands for every field of the table, as the comment in `showEvent`
    // describes.
    model_ = new MemTableModel(files_.table(), {}, this);
    model_->setReadOnly(true);
    GridXML = new QTableView(this);
    GridXML->setObjectName("GridXML");
    GridXML->setModel(model_);
    GridXML->setItemDelegate(new TintedRows(GridXML));
    GridXML->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridXML->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Row height is one text line plus 4 pixels.
    GridXML->verticalHeader()->setDefaultSectionSize(GridXML->fontMetrics().height() + 4);
    layout->addWidget(GridXML, 1);

    auto* bar = new QHBoxLayout;
    btnCarregar = new QPushButton(QStringLiteral("Carregar Dados"), this);
    btnCarregar->setObjectName("btnCarregar");
    btnCarregar->setAutoDefault(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName("btnFechar");
    btnFechar->setAutoDefault(false);
    bar->addWidget(btnCarregar);
    bar->addStretch();
    bar->addWidget(btnFechar);
    layout->addLayout(bar);
    resize(900, 500);

    connect(btnCarregar, &QPushButton::clicked, this, guarded([this] { CarregarDadosClick(); }));
    // Rejecting runs `done`, so the table is closed on this path too.
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
}

TfrmDigitacaoXML::~TfrmDigitacaoXML() = default;

void TfrmDigitacaoXML::CarregarDadosClick()
{
    files_.CarregarDados();
    // Reapplied after the reload so the columns match the rebuilt table. If `CarregarDados`
    // throws, this is skipped.
    model_->setColumns({});
}

void TfrmDigitacaoXML::showEvent(QShowEvent* event)
{
    // Every field of the annex's table, its names as titles; the grid takes the focus.
    model_->setColumns({});
    QDialog::showEvent(event);
    GridXML->setFocus();
}

void TfrmDigitacaoXML::done(int result)
{
    // Closing posts a pending change and closes the table.
    files_.FecharXML();
    QDialog::done(result);
}

}  // namespace velmar
