#pragma once
// The windows of the physical-financial annexes 09(a) and 09(b): the annex window
// (`TFrmEnsino9a`/`TFrmEnsino9B`: "Recalcular", "Exibir", "Digitar" and the progress bar) and
// its typing screen (`TfrmEnsino9aDigitacao`/`TfrmEnsino9BDigitacao`: a grid of the month's
// lines with "&Fechar" and "Importar do QIR"). They only ask, show progress and call the
// annex's own actions (PhysicalFinancialAnnex), which do the work.
//
//   PhysicalFinancialWindow janela(annex, env, parent);   // creates the month file when missing
//   janela.exec();

#include <functional>

#include <QDialog>

#include "reports/ReportForm.h"
#include "reports/education/PhysicalFinancialAnnex.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace velmar {

class MemTableModel;

class PhysicalFinancialTyping : public QDialog {
    Q_OBJECT
public:
    // The rows of `annex.Tag` below the totals, from `file`; `configIni`: CONFIG.INI, which
    // keeps the last payroll folder.
    PhysicalFinancialTyping(reports::PhysicalFinancialAnnex& annex, PrivateTableFile file, int year, QString configIni,
                            Messages& messages, QWidget* parent = nullptr);
    ~PhysicalFinancialTyping() override;

    MemTable& rows() { return rows_; }
    QTableView* grid() const { return grid_; }

    // Where the payroll table is picked: the starting folder in, the chosen file out ("" when
    // cancelled). By default a file dialog that accepts "C_ANEXO9.DB" in any case.
    std::function<QString(const QString& startFolder)> choosePayrollFile;
    // The folder the file dialog starts in: the last payroll folder of CONFIG.INI, else the
    // data directory of the exercise.
    QString payrollFolder() const;

    QLabel* pnTitulo = nullptr;
    QPushButton* btnFechar = nullptr;
    QPushButton* btnImportar = nullptr;

    // "&Fechar": posts a pending edit and closes; the rows are written to the month file.
    void btnFecharClick();
    // "Importar do QIR".
    void btnImportarClick();

    // Closing in any way writes the month's rows back to the file.
    void done(int result) override;

private:
    reports::PhysicalFinancialAnnex& annex_;
    PrivateTableFile file_;
    int year_;
    QString configIni_;
    Messages& messages_;
    MemTable rows_;
    MemTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    bool written_ = false;
};

class PhysicalFinancialWindow : public QDialog {
    Q_OBJECT
public:
    // `env`: what the annex's runs reach (its progress goes to this window's bar).
    PhysicalFinancialWindow(reports::PhysicalFinancialAnnex& annex, const reports::ReportEnvironment& env,
                            QWidget* parent = nullptr);
    ~PhysicalFinancialWindow() override;

    QLabel* PnTitulo = nullptr;
    QPushButton* btnRecalcular = nullptr;
    QPushButton* btnExibir = nullptr;
    QPushButton* btnDigitar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Shows the typing screen modally; by default exec(). Tests replace it.
    std::function<void(PhysicalFinancialTyping& screen)> showTyping;

    void btnRecalcularClick();
    void btnExibirClick();
    void btnDigitarClick();

private:
    reports::PhysicalFinancialAnnex& annex_;
    reports::ReportEnvironment env_;
};

}  // namespace velmar
