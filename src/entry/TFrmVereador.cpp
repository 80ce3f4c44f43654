/*
 * Runs the councillors' subsidies dialog: a grid shows `data_.CdsVereador` through a
 * `MemTableModel`, and a local delegate paints the rows and builds masked line editors. The dialog
 * switches between browse mode (read-only, sortable by clicking a column title,
 * Incluir/Alterar/Excluir enabled) and editing mode (cells editable, Confirmar enabled, Fechar
 * relabelled Cancelar); `editing_` records which mode is on. The grid's current row and the table
 * cursor are kept in step in both directions: in browse mode a row change moves the table cursor,
 * and after each table operation `followCursor` moves the grid to the cursor. Before any action
 * that reads the table, the cell being typed is pushed into it through
 * `CouncillorsGrid::commitEditor`.
 */
#include "entry/TFrmVereador.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Guard.h"
#include "core/Messages.h"
#include "entry/MemTableModel.h"

namespace velmar {

namespace c = councillor;

namespace {

// Used for grid rows 0, 2, 4…, which hold record numbers 1, 3, 5…, hence "odd".
const QColor kOddRow(234, 244, 234);
const QColor kSelected(255, 204, 102);

// Input masks of the typed fields: they guide typing ("0" permits a digit without requiring
// one, so "1" fits the four-digit entity code); the normaliser decides what is stored.
QString maskOf(const QString& field)
{
    // After the ';' comes the character shown in positions not yet typed. Fields with no mask get
    // an empty string, which leaves their editor as free text.
    if (field == c::Entidade) return QStringLiteral("0000;_");
    if (field == c::Movimento) return QStringLiteral(">00/00/0000;_");
    if (field == c::Referencia) return QStringLiteral("00/00/0000;_");
    if (field == c::Cpf) return QStringLiteral("00000000000;_");
    return {};
}

// Black text on light green for odd record numbers, the window colour for even ones, orange
// under the selection; the masked editors.
class CouncillorsDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the model because the editors it builds need each column's field name
    // and the table's field definitions.
    CouncillorsDelegate(const MemTableModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // A focused cell counts as selected, so the current cell gets the orange fill even when
        // nothing is selected.
        const bool selected = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // Example: row 0 (record 1) gets light green, row 1 (record 2) gets the palette's Base
        // colour.
        painter->fillRect(o.rect, selected ? kSelected : (index.row() % 2 == 0 ? kOddRow : o.palette.color(QPalette::Base)));
        // The selection and focus flags and the background brush are cleared so the base painter
        // draws only the text over this fill and not its own highlight.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.backgroundBrush = Qt::NoBrush;
        o.palette.setColor(QPalette::Text, Qt::black);
        QStyledItemDelegate::paint(painter, o, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Maps the view column to a field through the model's column list, so that list's order
        // must match the grid; the hidden column 1 still has its entry.
        const QString field = model_.columns().at(index.column()).field;
        auto* editor = new QLineEdit(parent);
        editor->setInputMask(maskOf(field));
        // Fields that are not text get only the mask; text fields are also capped at the field's
        // declared size.
        if (!model_.table().field(field).isText()) return editor;
        editor->setMaxLength(model_.table().field(field).size);
        Q_UNUSED(option);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The editor starts from the formatted display text, so the mask is applied to what the
        // user sees.
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text = static_cast<QLineEdit*>(editor)->text();
        // A mask left blank shows only its separators: nothing was typed.
        if (QString(text).remove('/').trimmed().isEmpty()) text.clear();
        model->setData(index, text, Qt::EditRole);
    }

private:
    const MemTableModel& model_;
};

}  // namespace

// The grid, able to hand over the cell being typed before an action reads the table.
class CouncillorsGrid : public QTableView {
public:
    using QTableView::QTableView;
    // Does nothing unless a cell editor is open. `commitData` writes through the delegate's
    // `setModelData`, and `NoHint` closes the editor without moving to another cell.
    void commitEditor()
    {
        if (state() != EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// Builds the widgets top to bottom and ends in browse mode, which needs the model, the grid and
// every button to exist already.
TFrmVereador::TFrmVereador(PrivateTableFile file, Messages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), data_(std::move(file), messages)
{
    setObjectName("TFrmVereador");
    setWindowTitle(QStringLiteral("Cadastro de Subsídios a Vereadores"));
    auto* layout = new QVBoxLayout(this);
    pnTitulo = new QLabel(QStringLiteral("  Cadastro de Subsídios a Vereadores"), this);
    QFont bold = pnTitulo->font();
    bold.setBold(true);
    pnTitulo->setFont(bold);
    layout->addWidget(pnTitulo);

    // Turning off auto-default keeps Enter typed in the grid from pressing one of these buttons.
    auto button = [this](const char* name, const QString& text, QHBoxLayout* bar) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    auto* top = new QHBoxLayout;
    btnIncluir = button("btnIncluir", "&Incluir", top);
    BtnAlterar = button("BtnAlterar", "&Alterar", top);
    BtnExcluir = button("BtnExcluir", "&Excluir", top);
    BtnDuplicarReg = button("BtnDuplicarReg", "&Duplicar Registro", top);
    BtnImprimir = button("BtnImprimir", "&Imprimir", top);
    BtnImprimir->setVisible(false);   // the launcher shows it
    top->addStretch();
    layout->addLayout(top);

    model_ = new MemTableModel(data_.CdsVereador,
                               {{c::Entidade, QStringLiteral("Entidade VELMAR")},
                                {c::Movimento, QStringLiteral("Último dia do Mês de Movimento"), false, false, Qt::AlignCenter},
                                {c::Referencia, QStringLiteral("Último dia do Mês de Referência")},
                                {c::Nome, QStringLiteral("Nome do Vereador")},
                                {c::Cpf, QStringLiteral("CPF Vereador")},
                                {c::Mensal, QStringLiteral("Subsídio Mensal")},
                                {c::Extraordinario, QStringLiteral("Subsídio Extraordinário")},
                                {c::Total, QStringLiteral("Total de Subsídios"), true}},
                               this);
    grid_ = new CouncillorsGrid(this);
    grid_->setObjectName("DBGrid1");
    grid_->setModel(model_);
    grid_->setItemDelegate(new CouncillorsDelegate(*model_, grid_));
    grid_->setColumnHidden(1, true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting is refused while editing so the record being edited stays in place. Afterwards the
    // grid is moved back to the table cursor's row so the same record stays current.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, guarded([this](int column) {
                if (editing_) return;
                model_->sort(column);
                followCursor();
            }));
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this](const QModelIndex& current) {
                // Converts the grid row through `visibleRow` before moving the table cursor. The
                // move is skipped in editing mode so the edited record stays current.
                if (current.isValid() && !editing_) data_.CdsVereador.moveToRow(data_.CdsVereador.visibleRow(current.row()));
            }));
    connect(model_, &MemTableModel::errorOccurred, this,
            [](const DataError& e) { handleError(std::make_exception_ptr(e)); });
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnconfirmar = button("btnconfirmar", "&Confirmar", bottom);
    btnFechar = button("btnFechar", "Fecha&r", bottom);
    layout->addLayout(bottom);

    connect(btnIncluir, &QPushButton::clicked, this, guarded([this] { btnIncluirClick(); }));
    connect(BtnAlterar, &QPushButton::clicked, this, guarded([this] { BtnAlterarClick(); }));
    connect(BtnExcluir, &QPushButton::clicked, this, guarded([this] { BtnExcluirClick(); }));
    connect(BtnDuplicarReg, &QPushButton::clicked, this, guarded([this] { BtnDuplicarRegClick(); }));
    connect(BtnImprimir, &QPushButton::clicked, this, guarded([this] { BtnImprimirClick(); }));
    connect(btnconfirmar, &QPushButton::clicked, this, guarded([this] { btnconfirmarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, guarded([this] { btnFecharClick(); }));
    resize(900, 480);
    browseMode();
}

TFrmVereador::~TFrmVereador() = default;

QTableView* TFrmVereador::grid() const { return grid_; }

void TFrmVereador::FormShow()
{
    // If the load throws, browse mode is not re-entered and the exception goes to the caller.
    data_.FormShow();
    browseMode();
}

void TFrmVereador::followCursor()
{
    const int row = model_->cursorRow();
    // Keeps the current column; with no current index the column is -1 and `qMax` turns it into 0.
    // A negative cursor row leaves the grid unchanged.
    if (row >= 0) grid_->setCurrentIndex(model_->index(row, qMax(0, grid_->currentIndex().column())));
}

void TFrmVereador::browseMode()
{
    // Clearing the flag first lets the `followCursor` call at the end, and later row changes, move
    // the table cursor again.
    editing_ = false;
    model_->setReadOnly(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    btnIncluir->setEnabled(true);
    BtnAlterar->setEnabled(true);
    BtnExcluir->setEnabled(true);
    btnconfirmar->setEnabled(false);
    btnFechar->setText(QStringLiteral("Fecha&r"));
    followCursor();
}

void TFrmVereador::editingMode()
{
    editing_ = true;
    model_->setReadOnly(false);
    // `AllEditTriggers` opens an editor on any click or keystroke, and the fixed header blocks
    // sorting and resizing while rows are being typed.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    btnIncluir->setEnabled(false);
    BtnAlterar->setEnabled(false);
    BtnExcluir->setEnabled(false);
    btnconfirmar->setEnabled(true);
    btnFechar->setText(QStringLiteral("Cancela&r"));
    followCursor();
    grid_->setFocus();
}

void TFrmVereador::btnIncluirClick()
{
    // The new row becomes the table cursor. After switching modes, the grid goes to its first
    // column so typing starts at Entidade.
    data_.CdsVereador.append();
    editingMode();
    grid_->setCurrentIndex(model_->index(model_->cursorRow(), 0));
}

void TFrmVereador::BtnAlterarClick()
{
    // An empty table is refused with a warning, before `edit()` is called.
    if (data_.CdsVereador.isEmpty()) {
        messages_.notice(QStringLiteral("Atenção"), QStringLiteral("Não existem registros para Alterar!"),
                         MessageIcon::Warning);
        return;
    }
    data_.CdsVereador.edit();
    editingMode();
}

void TFrmVereador::BtnExcluirClick()
{
    // The grid is moved only when `remove()` reports a deletion.
    if (data_.remove()) followCursor();
}

void TFrmVereador::BtnDuplicarRegClick()
{
    // The typed cell must reach the table first, or the copy would miss the last value entered.
    grid_->commitEditor();
    data_.duplicate();
    followCursor();
}

void TFrmVereador::BtnImprimirClick()
{
    grid_->commitEditor();
    // The table leaves any insert or edit before printing. Nothing prints when `imprimir` has not
    // been set.
    data_.CdsVereador.checkBrowseMode();
    if (imprimir) imprimir(data_.CdsVereador);
}

void TFrmVereador::btnconfirmarClick()
{
    // An unreadable amount stops here, with the grid still in editing mode.
    grid_->commitEditor();
    data_.confirm();
    browseMode();
}

void TFrmVereador::btnFecharClick()
{
    // In browse mode this button is Fechar and closes the dialog with `accept()`.
    if (!editing_) {
        accept();
        return;
    }
    // Reopening drops the edit in progress and whatever was posted but never saved.
    data_.CdsVereador.cancel();
    data_.FormShow();
    browseMode();
}

}  // namespace velmar
