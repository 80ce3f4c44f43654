/*
 * Builds the two dialogs of the physical-financial annexes on top of PhysicalFinancialAnnex. The
 * annex window wires its three buttons to the annex's Recalcular and SpeedButton1Click, routes the
 * environment's progress callback into its bar, and creates the month file when it is missing. Its
 * Digitar button reloads that file, computes the month first when it has no lines, and opens the
 * typing screen. The typing screen copies the month's lines into an in-memory table, shows them
 * through MemTableModel in a grid that adds rows from the keyboard, can import from a payroll
 * table, and writes the rows back to the file whenever it closes.
 */
#include "entry/PhysicalFinancialScreens.h"

#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "config/Diretorio.h"
#include "config/IniFile.h"
#include "config/IniWriter.h"
#include "config/PrintSettings.h"
#include "core/Guard.h"
#include "core/Messages.h"
#include "data/DataModule.h"
#include "data/ParadoxTable.h"
#include "data/WorkingContext.h"
#include "entry/MemTableModel.h"
#include "errors/ErrorHandler.h"

namespace velmar {

namespace r = reports::results;

namespace {

// The section and key of CONFIG.INI under which the last payroll folder is remembered.
const QString kIniSection = QStringLiteral("VELMAR");
const QString kPayrollFolderKey = QStringLiteral("PASTAFOLHA");

QLabel* titlePanel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName("PnTitulo");
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Rows in two light tints by record number, the current cell highlighted, text in black.
class TintDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The current cell gets its own colour; other rows alternate by their 1-based number, so row 0
    // (record 1) takes the first tint and row 1 the second.
    static QColor tint(int row, bool current)
    {
        if (current) return QColor(247, 222, 156);
        return (row + 1) % 2 == 1 ? QColor(239, 239, 230) : QColor(247, 247, 239);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
        // A cell counts as current when it is selected or when it is the view's current index, so
        // the highlight follows the keyboard cursor even without a selection.
        const bool current = (o.state & QStyle::State_Selected) || (view && view->currentIndex() == index);
        painter->fillRect(o.rect, tint(index.row(), current));
        // The selection and focus states and the background brush are cleared so the base painter
        // does not draw over the tint, and the text stays black on every colour.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.backgroundBrush = Qt::NoBrush;
        o.palette.setColor(QPalette::Text, Qt::black);
        o.palette.setColor(QPalette::HighlightedText, Qt::black);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

// Down on the last row adds a row, Insert inserts one, as the grids of the accounting system do.
class TypingGrid : public QTableView {
public:
    TypingGrid(MemTable& rows, QWidget* parent) : QTableView(parent), rows_(rows) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool lastRow = currentIndex().row() == model()->rowCount() - 1;
        // Down on the last row or in an empty grid (there the current row is -1, like rowCount -
        // 1), or Insert anywhere, settles any pending edit and adds a row; the grid then moves to
        // the table's cursor row and keeps the current column, or column 0 when there was none.
        if ((event->key() == Qt::Key_Down && (lastRow || model()->rowCount() == 0)) || event->key() == Qt::Key_Insert) {
            guard([&] {
                rows_.checkBrowseMode();
                if (event->key() == Qt::Key_Insert) rows_.insert();
                else rows_.append();
            });
            const int row = rows_.visibleCurrentRow();
            setCurrentIndex(model()->index(row, std::max(currentIndex().column(), 0)));
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    MemTable& rows_;
};

}  // namespace

// ---- Typing screen

PhysicalFinancialTyping::PhysicalFinancialTyping(reports::PhysicalFinancialAnnex& annex, PrivateTableFile file,
                                                 int year, QString configIni, Messages& messages, QWidget* parent)
    : QDialog(parent), annex_(annex), file_(std::move(file)), year_(year), configIni_(std::move(configIni)),
      messages_(messages)
{
    const reports::ResultsVariant& v = annex.variant();
    // The object name follows the variant: the 09(a) form gets one name and any other variant gets
    // the other.
    setObjectName(v.form == reports::resultsVariant09a().form ? "TfrmEnsino9aDigitacao" : "TfrmEnsino9BDigitacao");
    setWindowTitle("VELMAR");

    // The annex's Tag holds the month; new rows default to it, Grupo accepts values from 1 to 3,
    // and Linha defaults to 0.
    const int month = annex.Tag;
    reports::defineResultsFields(rows_);
    rows_.setName(v.file);
    rows_.adjustField(r::Grupo, [](FieldDef& f) { f.setRange(1, 3); });
    rows_.adjustField(r::Mes, [month](FieldDef& f) { f.setDefault(month); });
    rows_.adjustField(r::Linha, [](FieldDef& f) { f.setDefault(0); });
    // The whole file is loaded into a scratch table and only this month's lines are copied into
    // rows_, which are the rows that done() writes back for the month.
    MemTable stored;
    reports::defineResultsFields(stored);
    file_.loadInto(stored);
    reports::copyMonthLines(stored, month, rows_);
    // The rows are ordered by the Indice index, and the cursor starts on the first one.
    rows_.setIndex(r::Indice);
    rows_.first();

    auto* layout = new QVBoxLayout(this);
    pnTitulo = titlePanel(v.typingTitle, this);
    layout->addWidget(pnTitulo);
    // Of the four columns, only the amount column takes its title from the variant; the others use
    // the field titles.
    model_ = new MemTableModel(rows_,
                               {{r::Grupo, {}}, {r::Nome, {}}, {r::Quant, {}}, {r::EmpMes, v.amountTitle}}, this);
    grid_ = new TypingGrid(rows_, this);
    grid_->setObjectName("DBGrid1");
    grid_->setModel(model_);
    grid_->setItemDelegate(new TintDelegate(grid_));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setColumnWidth(1, 380);
    // Errors from edits inside the model go to the common error handler instead of the view.
    connect(model_, &MemTableModel::errorOccurred, this,
            [](const DataError& e) { handleError(std::make_exception_ptr(e)); });
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    btnImportar = button("btnImportar", "Importar do QIR", this);
    bottom->addWidget(btnImportar);
    bottom->addStretch();
    btnFechar = button("btnFechar", "&Fechar", this);
    bottom->addWidget(btnFechar);
    layout->addLayout(bottom);
    connect(btnFechar, &QPushButton::clicked, this, guarded([this] { btnFecharClick(); }));
    connect(btnImportar, &QPushButton::clicked, this, guarded([this] { btnImportarClick(); }));
    resize(720, 480);
}

PhysicalFinancialTyping::~PhysicalFinancialTyping() = default;

QString PhysicalFinancialTyping::payrollFolder() const
{
    const QString saved = IniFile::load(configIni_).value(kIniSection, kPayrollFolderKey);
    // The saved folder is used only while it still exists; otherwise the directory of the month
    // file is used.
    if (!saved.isEmpty() && QDir(saved).exists()) return saved;
    return file_.directory();
}

void PhysicalFinancialTyping::btnFecharClick()
{
    // checkBrowseMode runs before accept, so a pending edit that fails to post throws and the
    // dialog stays open.
    rows_.checkBrowseMode();
    accept();
}

void PhysicalFinancialTyping::done(int result)
{
    // written_ limits the write to one successful run, whether done is reached through Fechar or
    // through a reject such as Escape or closing the window; after a failed write, the next close
    // tries again.
    if (!written_) {
        // A pending edit is posted; the month's rows replace those of the file.
        const bool ok = guard([this] {
            rows_.checkBrowseMode();
            reports::writeMonthRows(file_, annex_.Tag, {&rows_}, true);
        });
        if (!ok) return;   // the screen stays open, nothing lost
        written_ = true;
    }
    QDialog::done(result);
}

void PhysicalFinancialTyping::btnImportarClick()
{
    const int month = annex_.Tag;
    if (!messages_.ask(QString::fromUtf8("Atenção"),
                       "Deseja importar os cargos do arquivo gerado pela folha de pagamento?"))
        return;
    const QString start = payrollFolder();
    // When choosePayrollFile is set it replaces the dialog; the default dialog accepts only an
    // existing file that matches the name filter in any letter case.
    const QString path = choosePayrollFile ? choosePayrollFile(start) : [&] {
        QFileDialog dialog(this, QStringLiteral("Tabela da folha de pagamento"), start);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter("C_ANEXO9.DB ([Cc]_[Aa][Nn][Ee][Xx][Oo]9.[Dd][Bb])");
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }();
    if (path.isEmpty()) return;
    // The chosen folder is saved before the import, so it is remembered even when the import fails
    // or finds nothing.
    writeIniKeys(configIni_, kIniSection, {{kPayrollFolderKey, QFileInfo(path).absolutePath()}});

    // The grid's pending edit goes into the rows before they change.
    rows_.checkBrowseMode();
    int imported = 0;
    try {
        // Only ParadoxError is caught here and shown as a warning; other exceptions propagate out
        // of this method.
        imported = annex_.importPayroll(rows_, path, file_, year_);
    } catch (const ParadoxError& e) {
        messages_.notice(QString::fromUtf8("Atenção"), e.message(), MessageIcon::Warning);
        return;
    }
    // A count of zero gets a warning; otherwise the cursor returns to the first row and success is
    // reported, and each message ends with the month number.
    if (imported == 0) {
        messages_.notice(QString::fromUtf8("Atenção"),
                         QString::fromUtf8("Nenhum cargo foi encontrado para o mês! Verifique se o arquivo da folha "
                                           "foi gerado para esse mês!")
                             + QString::number(month));
        return;
    }
    rows_.first();
    messages_.notice(QString::fromUtf8("Atenção"),
                     QString::fromUtf8("Importação efetuada com sucesso!") + QString::number(month));
}

// ---- Annex window

PhysicalFinancialWindow::PhysicalFinancialWindow(reports::PhysicalFinancialAnnex& annex,
                                                 const reports::ReportEnvironment& env, QWidget* parent)
    : QDialog(parent), annex_(annex), env_(env)
{
    setObjectName(annex.variant().form);
    setWindowTitle("VELMAR");
    auto* layout = new QVBoxLayout(this);
    PnTitulo = titlePanel(annex.PnTitulo(), this);
    layout->addWidget(PnTitulo);
    auto* buttons = new QHBoxLayout;
    btnRecalcular = button("btnRecalcular", "Recalcular", this);
    btnExibir = button("btnExibir", "Exibir", this);
    btnDigitar = button("btnDigitar", "Digitar", this);
    buttons->addWidget(btnRecalcular);
    buttons->addWidget(btnExibir);
    buttons->addWidget(btnDigitar);
    layout->addLayout(buttons);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(420);

    // Only this window's copy of the environment gets the callback, which is why the annex actions
    // are given env_. The maximum is at least 1 and the position is clamped into range, so (0, 5)
    // gives maximum 1 and value 1; repaint paints the bar at once instead of waiting for the event
    // loop.
    env_.progress = [this](int maximum, int position) {
        ProgressBar1->setMaximum(std::max(maximum, 1));
        ProgressBar1->setValue(std::clamp(position, 0, ProgressBar1->maximum()));
        ProgressBar1->repaint();
    };
    connect(btnRecalcular, &QPushButton::clicked, this, guarded([this] { btnRecalcularClick(); }));
    connect(btnExibir, &QPushButton::clicked, this, guarded([this] { btnExibirClick(); }));
    connect(btnDigitar, &QPushButton::clicked, this, guarded([this] { btnDigitarClick(); }));

    // The month file exists, empty, from the first time the window shows.
    const PrivateTableFile file = annex_.monthFile(env_.dm);
    if (!file.exists()) {
        // The empty table gets the results fields, so the new file has the structure that later
        // loads expect.
        MemTable empty(file.fileName());
        reports::defineResultsFields(empty);
        file.save(empty);
    }
}

PhysicalFinancialWindow::~PhysicalFinancialWindow() = default;

void PhysicalFinancialWindow::btnRecalcularClick()
{
    // The results are shown only when Recalcular reports success.
    if (annex_.Recalcular(env_)) annex_.SpeedButton1Click(env_);
}

void PhysicalFinancialWindow::btnExibirClick() { annex_.SpeedButton1Click(env_); }

void PhysicalFinancialWindow::btnDigitarClick()
{
    // The file is reloaded on each click, so the check sees what the typing screen last wrote.
    const PrivateTableFile file = annex_.monthFile(env_.dm);
    MemTable table;
    reports::defineResultsFields(table);
    file.loadInto(table);
    // A month never computed is computed first, so there are lines to type into.
    if (!reports::hasMonthLines(table, annex_.Tag) && !annex_.Recalcular(env_)) return;
    // The screen gets the exercise year and the CONFIG.INI path of the data module's locations;
    // when showTyping is set, it replaces the modal exec.
    PhysicalFinancialTyping screen(annex_, file, env_.context.VarAno, configIniPath(env_.dm.locations()), env_.messages,
                                   this);
    if (showTyping) showTyping(screen);
    else screen.exec();
}

}  // namespace velmar
