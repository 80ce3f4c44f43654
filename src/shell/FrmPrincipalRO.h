#pragma once
// The main window: banner, filter panel, the report catalogue notebook and the status bar.
// It owns the working context that every report reads.

#include <functional>

#include <QMainWindow>

#include "data/DataModule.h"
#include "core/Messages.h"
#include "data/WorkingContext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTimer;

namespace velmar {

struct BindingLookup;

class TFrmPrincipalRO : public QMainWindow {
    Q_OBJECT
public:
    // The six catalogue pages, in notebook order.
    static const QStringList& pages();

    TFrmPrincipalRO(Tdm& dm, Messages& messages, const QString& userName, QWidget* parent = nullptr);

    // Creation step 6: runs the procedure installer. Set before initialise().
    void setInstaller(std::function<void()> installer) { installer_ = std::move(installer); }

    // The creation steps (caption, user, date format, connection, installer, month names,
    // client record). A failing step goes to the error handler and ends the sequence there.
    void initialise();
    // Shows the window maximised and runs the showing steps (month preselection, entity and
    // instruction lists, payment-allocation check). False when the user chose to end the
    // program at the allocation question.
    bool prepareToShow();

    WorkingContext& context() { return context_; }
    const WorkingContext& context() const { return context_; }

    // The notebook page with this name ("LC101", ... "GERENCIAIS"), for the catalogue.
    QWidget* page(const QString& nome) const;
    void showPage(const QString& nome);
    QString currentPageName() const;

    // Panel texts of the status bar (0 exercise, 1 clock, 2 user).
    QString panelText(int index) const;

    // Widgets the filters, the catalogue and the tests work with.
    QComboBox* ComboBox2 = nullptr;
    QComboBox* cbMesRef = nullptr;
    QComboBox* cbent = nullptr;
    QLineEdit* edVingrupo = nullptr;
    QLineEdit* edVinCodigo = nullptr;
    QLabel* LGRUPO = nullptr;
    QLabel* LCODIGO = nullptr;
    QLabel* lblSql = nullptr;
    QPushButton* btnConfig = nullptr;
    QPushButton* btnconsultaPre = nullptr;

    // Change of month (cbMesRef): exercise read again, period dates of the month.
    void setMonth(int index);
    // Entity change (cbent).
    void cbentChange(int index);
    // F10.
    void toggleSqlMode();
    // Group and code exits (focus leaving the box, Enter): the name of the first binding that
    // begins with the box's text; when none does, the notice, then the binding lookup.
    void edVingrupoExit();
    void edVinCodigoExit();
    // The binding lookup (btnconsultaPre): a confirmed code fills both boxes and names.
    void openBindingSearch();
    // The print settings dialog (btnConfig).
    void openSettings();
    // The payment orders whose cheques and allocation rows disagree (no allocation rows
    // counts as zero allocated).
    int ordersWithoutApportionment();

    // Updates the clock panel now (the timer does it every second).
    void updateClock();

signals:
    void contextChanged();

private:
    void buildWindow();
    QWidget* buildBanner();
    QWidget* buildFilters();
    void fillEntities();
    void fillInstructions();
    bool checkApportionment();
    void showLookup(QLabel* label, QString& nome, const BindingLookup& output);
    void quitButton();

    Tdm& dm_;
    Messages& messages_;
    QString userName_;
    std::function<void()> installer_;
    WorkingContext context_;

    QStackedWidget* book_ = nullptr;
    QLabel* panel_[3] = {nullptr, nullptr, nullptr};
    QTimer* clock_ = nullptr;
};

}  // namespace velmar
