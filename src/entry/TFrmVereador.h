#pragma once
// The councillors' subsidies screen, "Cadastro de Subsídios a Vereadores": a grid over the
// table `CdsVereador` with its buttons Incluir, Alterar, Excluir, Duplicar Registro, Imprimir,
// Confirmar and Fechar/Cancelar. In browse mode the grid is read-only and a click on a column
// title sorts by it; Incluir and Alterar switch to editing mode, which Confirmar (saving) or
// Cancelar (reopening the file) ends.
//
//   TFrmVereador tela(PrivateTableFile::ofExercise(privatefile::Councillors), messages, parent);
//   tela.imprimir = [&](MemTable& rows) { ...run Anexo 21 over rows... };
//   tela.BtnImprimir->setVisible(true);
//   if (guard([&] { tela.FormShow(); })) tela.exec();   // a file it cannot read: not shown

#include <functional>

#include <QDialog>

#include "data/Councillors.h"

class QPushButton;
class QTableView;
class QLabel;

namespace velmar {

class MemTableModel;
class CouncillorsGrid;

class TFrmVereador : public QDialog {
    Q_OBJECT
public:
    TFrmVereador(PrivateTableFile file, Messages& messages, QWidget* parent = nullptr);
    ~TFrmVereador() override;

    CouncillorsData& dados() { return data_; }
    QTableView* grid() const;

    // Loads the file (DataError when it cannot be read) and shows browse mode.
    void FormShow();
    bool isEditingMode() const { return editing_; }

    // Prints the rows, in their current order (the launcher's report run).
    std::function<void(MemTable& rows)> imprimir;

    QLabel* pnTitulo = nullptr;
    QPushButton* btnIncluir = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnDuplicarReg = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* btnconfirmar = nullptr;
    QPushButton* btnFechar = nullptr;

    void btnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnDuplicarRegClick();
    void BtnImprimirClick();
    void btnconfirmarClick();
    void btnFecharClick();

private:
    void browseMode();
    void editingMode();
    void followCursor();

    Messages& messages_;
    CouncillorsData data_;
    MemTableModel* model_ = nullptr;
    CouncillorsGrid* grid_ = nullptr;
    bool editing_ = false;
};

}  // namespace velmar
