#pragma once
// The binding lookup: the bindings as a tree of groups and their codes, loaded when the
// dialog is shown and again at every click of the check box. "&Ok" (also a double click or
// Enter on a code) confirms the selected code; it is enabled only while a code node is
// selected, so a confirmation always returns the binding the user chose.

#include <functional>
#include <optional>
#include <vector>

#include <QDialog>

#include "data/BindingFilter.h"
#include "core/Messages.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmar {

class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    // Rows in group and code order; the argument is the state of the check box.
    using Carregador = std::function<std::vector<Binding>(bool onlyUsed)>;

    TFrmPesquisaVinculo(Carregador loader, Messages& messages, QWidget* parent = nullptr);
    ~TFrmPesquisaVinculo() override;

    QTreeWidget* TreeView1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancela = nullptr;

    // Loads the tree (errors go to the error handler).
    void CARREGA();
    // The binding of the selected code node; nullopt when none is selected.
    std::optional<Binding> chosen() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PEGA();
    void onItemClicked(QTreeWidgetItem* item);
    const Binding* bindingOf(const QTreeWidgetItem* item) const;

    Carregador loader_;
    Messages& messages_;
    std::vector<Binding> rows_;
    bool loading_ = false;
};

}  // namespace velmar
