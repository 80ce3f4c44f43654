#pragma once
// The IN14 typed-values screen, "Digitação de Valores": a grid over one annex, year and month
// of the typed expense lines of annexes 08 and 09 (In14TypedValues) where the user types the
// month's committed, liquidated and paid amounts. Rows are neither added nor deleted here.
// Closing the screen accumulates the month, carries it into the later months and writes the
// file; "Iniciar/Reiniciar Mês" rebuilds the month after a confirmation.
//
//   TfrmDigitacaoIN14 tela(PrivateTableFile::ofExercise(privatefile::In14Values), dm, messages, parent);
//   if (guard([&] { tela.AbrirXML("9", "2005", "3"); })) tela.exec();

#include <QDialog>

#include "data/In14TypedValues.h"

class QLabel;
class QPushButton;
class QTableView;

namespace velmar {

class Messages;
class MemTableModel;
class Tdm;

class TfrmDigitacaoIN14 : public QDialog {
    Q_OBJECT
public:
    TfrmDigitacaoIN14(PrivateTableFile file, Tdm& dm, Messages& messages, QWidget* parent = nullptr);
    ~TfrmDigitacaoIN14() override;

    In14TypedValues& valores() { return values_; }
    QTableView* grid() const;

    // Loads the file and shows the month of the annex (filled when empty); writes nothing.
    void AbrirXML(const QString& anexo, const QString& ano, const QString& mes);

    QLabel* pnTitulo = nullptr;
    QPushButton* btnFechar = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnReiniciar = nullptr;

    void btnImportarClick();
    void btnReiniciarClick();

    // Every way of closing (Fechar, Esc, the window's button) saves the month first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void commitEditor();

    Tdm& dm_;
    Messages& messages_;
    In14TypedValues values_;
    MemTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    bool opened_ = false;
};

}  // namespace velmar
