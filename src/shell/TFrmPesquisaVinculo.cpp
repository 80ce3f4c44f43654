/*
 * Builds the binding lookup dialog. CARREGA asks the loader for rows filtered by the check box,
 * keeps them in rows_ and rebuilds the tree with one bold node per group and a child per code that
 * stores its row index. Selection changes go through PEGA, which enables Ok only when chosen()
 * finds a code node; clicking a group moves the selection to its first code. loading_ silences
 * PEGA while the tree is rebuilt.
 */
#include "shell/TFrmPesquisaVinculo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "errors/ErrorHandler.h"
#include "shell/DialogHelpers.h"

namespace velmar {

namespace {
// Code nodes carry the position of their row; group nodes carry none.
constexpr int kLinha = Qt::UserRole;
}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(Carregador loader, Messages& messages, QWidget* parent)
    : QDialog(parent), loader_(std::move(loader)), messages_(messages)
{
    setObjectName("FrmPesquisaVinculo");
    setWindowTitle("Pesquisa de Vínculos");
    setFixedSize(560, 480);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titlePanel("  Pesquisa de Vínculos", this));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setFont(QFont("Monospace"));
    layout->addWidget(TreeView1, 1);

    CheckBox1 = new QCheckBox("Mostrar somente Vinculos com ficha ou conta", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    layout->addWidget(CheckBox1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton("&Ok", this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    btnCancela = new QPushButton("&Cancela", this);
    btnCancela->setObjectName("btnCancela");
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancela);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        // Ok checks the selection again rather than relying on its enabled state.
        if (chosen()) accept();
    });
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CARREGA(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, guarded([this](QTreeWidgetItem* item) { onItemClicked(item); }));
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, guarded([this] { PEGA(); }));
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double click on a group node does not confirm.
        if (bindingOf(item)) accept();
    });
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo()
{
    // The tree outlives this part of the object; its last signals must not reach it.
    TreeView1->disconnect(this);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    CARREGA();
}

void TFrmPesquisaVinculo::CARREGA()
{
    guard([this] {
        // Rows are fetched before the tree is touched, so a failing loader leaves the old tree and
        // rows in place.
        std::vector<Binding> rows = loader_ ? loader_(CheckBox1->isChecked()) : std::vector<Binding>{};
        // Clearing the tree fires itemSelectionChanged; the flag keeps PEGA from reacting, and
        // from showing its notice, during the rebuild.
        loading_ = true;
        TreeView1->clear();
        rows_ = std::move(rows);
        QFont bold = TreeView1->font();
        bold.setBold(true);
        std::size_t rowIndex = 0;
        for (const BindingGroup& grupo : bindingTree(rows_)) {
            auto* node = new QTreeWidgetItem(TreeView1, {grupo.text});
            node->setFont(0, bold);
            for (const Binding& v : grupo.codes) {
                auto* child = new QTreeWidgetItem(node, {v.codeText()});
                // The running count is stored as the row index, so it matches rows_ as long as
                // bindingTree yields the codes in rows_ order.
                child->setData(0, kLinha, qulonglong(rowIndex++));
            }
        }
        TreeView1->expandAll();
        loading_ = false;
        btnOk->setEnabled(false);
    });
    // Reset again outside guard, so a throw inside the rebuild cannot leave PEGA silenced.
    loading_ = false;
}

const Binding* TFrmPesquisaVinculo::bindingOf(const QTreeWidgetItem* item) const
{
    if (!item || !item->parent()) return nullptr;
    const qulonglong rowIndex = item->data(0, kLinha).toULongLong();
    // An index past the end of rows_ gives null instead of reading out of range.
    return rowIndex < rows_.size() ? &rows_[rowIndex] : nullptr;
}

std::optional<Binding> TFrmPesquisaVinculo::chosen() const
{
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    if (const Binding* v = bindingOf(selected.front())) return *v;
    return std::nullopt;
}

void TFrmPesquisaVinculo::onItemClicked(QTreeWidgetItem* item)
{
    // Selecting the first code makes PEGA enable Ok; a group without codes stays selected as
    // clicked.
    if (item && !item->parent() && item->childCount() > 0) TreeView1->setCurrentItem(item->child(0));
}

void TFrmPesquisaVinculo::PEGA()
{
    if (loading_) return;
    btnOk->setEnabled(chosen().has_value());
    // An empty selection brings the notice and returns the focus to the tree.
    if (TreeView1->selectedItems().isEmpty()) {
        messages_.notice("Atenção", "Clique duas vezes sobre o grupo e escolha o vínculo!");
        TreeView1->setFocus();
    }
}

}  // namespace velmar
