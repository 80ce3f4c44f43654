#pragma once
// The LC101 information-files screen, "Informações (VELMAR)": a read-only grid over the
// file of annex "06" (the month's rows) or "24" (every row), with "Carregar Dados", which
// builds the shown rows again from the accounting database, and "Fechar". It lives for the
// whole run; the launcher's entry step sets its state, opens the file and shows it or not:
//
//   TfrmDigitacaoXML tela(dm, parent);
//   tela.files().setState(input);
//   tela.files().AbrirXML();
//   if (input.edit) tela.exec(); else tela.files().FecharXML();
//
// The file logic is reports::InformationFiles; the screen only shows it.

#include <QDialog>

#include "reports/lc101/InformationFiles.h"

class QLabel;
class QPushButton;
class QTableView;

namespace velmar {

class MemTableModel;
class Tdm;

class TfrmDigitacaoXML : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDigitacaoXML(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmDigitacaoXML() override;

    reports::InformationFiles& files() { return files_; }
    QTableView* grid() const { return GridXML; }

    // "Carregar Dados": the shown rows built again; a failure leaves them and the file as
    // they were and reaches the error presentation.
    void CarregarDadosClick();

    QLabel* pnTitulo = nullptr;
    QTableView* GridXML = nullptr;
    QPushButton* btnCarregar = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    reports::InformationFiles files_;
    MemTableModel* model_ = nullptr;
};

}  // namespace velmar
