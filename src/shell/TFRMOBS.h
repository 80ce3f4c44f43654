#pragma once
// The observation editor: the selected RO_OBS row's text in a memo. "Imprimir/Visualizar"
// confirms (the report prints the text, saved or not), "Cancela" or closing the window
// cancels, "Salvar" stores the text and keeps the dialog open. A failed "Salvar" goes to the
// error handler and the text stays pending, to be saved again or printed in this run.

#include <QDialog>

#include "data/Observations.h"

class QPlainTextEdit;
class QPushButton;

namespace velmar {

class TFRMOBS : public QDialog {
    Q_OBJECT
public:
    explicit TFRMOBS(Observations& qrobs, QWidget* parent = nullptr);

    QPlainTextEdit* DBMemo1 = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnCancela = nullptr;
    QPushButton* btnSalvar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Observations& qrobs_;
};

// The desktop's OBS_OK: selects the row and shows the editor modally; true when the user
// confirmed with "Imprimir/Visualizar".
bool OBS_OK(Observations& qrobs, const ObservationKey& key, QWidget* parent);

}  // namespace velmar
