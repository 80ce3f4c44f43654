/*
 * Shows a laid-out Document one page at a time as an image in a scroll area, with a tool bar to
 * print, save as PDF or a spreadsheet, move between pages and zoom. The shared state is the page
 * shown (page_) and the zoom (zoom_ together with mode_). Each page or zoom change redraws the
 * page through render, then updateControls sets the page box and zoom box to match. In page-width
 * and whole-page modes the zoom is worked out again from the viewport on each resize, so the fit
 * follows the window.
 */
#include "engine/widgets/PreviewDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/EngineError.h"
#include "engine/PagePainter.h"
#include "engine/PdfOutput.h"
#include "engine/XlsxOutput.h"
#include "engine/widgets/PrinterOutput.h"

namespace velmar::engine {

namespace {
// This grey border is the label's margin on every side, which is why the fit calculations subtract
// it twice.
constexpr int kPageMargin = 12;   // pixels of grey around the page
const char* const kPageWidth = "Largura da página";
const char* const kWholePage = "Página inteira";
}  // namespace

PreviewDialog::PreviewDialog(std::shared_ptr<const Document> doc, const QString& title, int copies, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)), title_(title), copies_(std::max(1, copies))
{
    setWindowTitle(title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto action = [&](const QString& text, QStyle::StandardPixmap icon, const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(style()->standardIcon(icon), text);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action("Imprimir", QStyle::SP_DialogYesButton, QKeySequence::Print, [this] { print(); });
    action("Salvar PDF", QStyle::SP_DialogSaveButton, QKeySequence::Save, [this] { saveAsPdf(); });
    action("Exportar para planilha", QStyle::SP_FileDialogDetailedView, {}, [this] { saveAsSpreadsheet(); });
    bar->addSeparator();
    action({}, QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { firstPage(); })->setToolTip("Primeira página");
    action({}, QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp), [this] { previousPage(); })->setToolTip("Página anterior");
    pageBox_ = new QSpinBox(bar);
    // The range never drops below 1, even for a document with no pages, which then reads "de 0".
    pageBox_->setRange(1, std::max(1, pageCount()));
    pageBox_->setAccelerated(true);
    bar->addWidget(pageBox_);
    pageTotal_ = new QLabel(QString(" de %1 ").arg(pageCount()), bar);
    bar->addWidget(pageTotal_);
    // updateControls sets this box with its signals blocked, so setting it there does not loop
    // back into setPage.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { setPage(page); });
    action({}, QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown), [this] { nextPage(); })->setToolTip("Próxima página");
    action({}, QStyle::SP_MediaSkipForward, QKeySequence(Qt::CTRL | Qt::Key_End), [this] { lastPage(); })->setToolTip("Última página");
    bar->addSeparator();
    action({}, QStyle::SP_ArrowDown, QKeySequence::ZoomOut, [this] { zoomOut(); })->setToolTip("Diminuir");
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->addItems({kPageWidth, kWholePage, "50%", "75%", "100%", "150%", "200%"});
    zoomBox_->setMinimumContentsLength(16);
    bar->addWidget(zoomBox_);
    connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& text) {
        if (text == kPageWidth) return zoomToPageWidth();
        if (text == kWholePage) return zoomToWholePage();
        bool ok = false;
        // Accepts a comma as decimal point and an optional percent sign: "12,5 %" becomes 12.5, a
        // factor of 0.125, which setZoom then raises to its 0.1 floor.
        const double percent = QString(text).remove('%').trimmed().replace(',', '.').toDouble(&ok);
        if (ok && percent > 0) setZoom(percent / 100);
        else updateControls();
    });
    action({}, QStyle::SP_ArrowUp, QKeySequence::ZoomIn, [this] { zoomIn(); })->setToolTip("Aumentar");
    bar->addSeparator();
    action("Fechar", QStyle::SP_DialogCloseButton, {}, [this] { accept(); });

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    image_ = new QLabel;
    image_->setMargin(kPageMargin);
    image_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(image_);
    scroll_->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    updateControls();
}

double PreviewDialog::screenDotsPerMm() const
{
    // The screen's logical DPI is turned into dots per millimetre: 96 dpi gives about 3.78.
    return logicalDpiX() / 25.4;
}

QSize PreviewDialog::pageImageSize() const
{
    const double k = screenDotsPerMm() * zoom_;
    // Page sizes are in millimetres. A 210 mm wide page at 96 dpi and zoom 1 gives 210 × 3.78 ≈
    // 794 pixels, and each side is kept at least 1 pixel.
    return QSize(std::max(1, qRound(doc_->page.width() * k)), std::max(1, qRound(doc_->page.height() * k)));
}

void PreviewDialog::setPage(int page)
{
    page = std::clamp(page, 1, std::max(1, pageCount()));
    // The page is not redrawn when it is already shown and an image exists; the first call still
    // draws.
    if (page == page_ && !image_->pixmap().isNull()) return;
    page_ = page;
    render();
    // A new page starts at its top.
    scroll_->verticalScrollBar()->setValue(0);
    updateControls();
    emit pageChanged(page_);
}

void PreviewDialog::zoomToPageWidth()
{
    mode_ = ZoomMode::PageWidth;
    // The width of a vertical scroll bar is kept free in advance, for a page taller than the view.
    // With a 1000-pixel viewport and a 17-pixel bar, 959 / (210 × 3.78) ≈ 1.21.
    const int available = scroll_->viewport()->width() - 2 * kPageMargin - scroll_->verticalScrollBar()->sizeHint().width();
    zoom_ = std::max(0.05, available / (doc_->page.width() * screenDotsPerMm()));
    render();
    updateControls();
}

void PreviewDialog::zoomToWholePage()
{
    mode_ = ZoomMode::WholePage;
    const QSize viewport = scroll_->viewport()->size() - QSize(2 * kPageMargin, 2 * kPageMargin);
    // The smaller of the two ratios lets the whole page fit both ways. Both fit modes stop at
    // 0.05, which is below the 0.1 floor of a typed zoom.
    zoom_ = std::max(0.05, std::min(viewport.width() / (doc_->page.width() * screenDotsPerMm()),
                                    viewport.height() / (doc_->page.height() * screenDotsPerMm())));
    render();
    updateControls();
}

void PreviewDialog::setZoom(double factor)
{
    mode_ = ZoomMode::Factor;
    zoom_ = std::clamp(factor, 0.1, 8.0);
    render();
    updateControls();
}

void PreviewDialog::render()
{
    // With no pages there is nothing to draw, and the label keeps whatever it showed before.
    if (pageCount() == 0) return;
    const QSize size = pageImageSize();
    QImage image(size, QImage::Format_RGB32);
    const double dotsPerMm = screenDotsPerMm() * zoom_;
    // The image's resolution is set to the zoomed screen density, so its logical DPI matches the
    // zoom: 3.78 dots per mm at zoom 2 gives 7559 dots per metre.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    // paintPage takes a zero-based page index, while page_ counts from 1.
    paintPage(painter, *doc_, page_ - 1);
    painter.end();
    image_->setPixmap(QPixmap::fromImage(image));
    // The label is not resized with the scroll area, so it must be resized here to the new image.
    image_->adjustSize();
}

void PreviewDialog::updateControls()
{
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page_);
    switch (mode_) {
    case ZoomMode::PageWidth: zoomBox_->setEditText(kPageWidth); break;
    case ZoomMode::WholePage: zoomBox_->setEditText(kWholePage); break;
    // A free zoom is shown rounded to whole percent, so 1.2084 reads "121%".
    case ZoomMode::Factor: zoomBox_->setEditText(QString("%1%").arg(qRound(zoom_ * 100))); break;
    }
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only the fit modes react to a resize; a fixed factor keeps the page size and leaves
    // scrolling to the scroll area.
    if (mode_ == ZoomMode::PageWidth) zoomToPageWidth();
    else if (mode_ == ZoomMode::WholePage) zoomToWholePage();
}

void PreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The page-width fit needs the viewport's real width, which is known only once the dialog is
    // shown.
    if (mode_ == ZoomMode::PageWidth) zoomToPageWidth();
    else render();
}

bool PreviewDialog::print()
{
    // The dialog starts with the document's copy count and the full page range, and also offers
    // printing just the page on screen.
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(copies_);
    printer.setFromTo(1, pageCount());
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Imprimir");
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    try {
        printTo(printer);
        return true;
    } catch (const EngineError& e) {
        QMessageBox::critical(this, "Atenção", e.message());
        // A cancelled dialog or an engine error returns false; the error is shown to the user.
        return false;
    }
}

void PreviewDialog::printTo(QPrinter& printer)
{
    int from = 0, to = 0;
    // The current page prints page_ alone, and a range prints the pages chosen in the dialog;
    // otherwise 0 and 0 are passed.
    if (printer.printRange() == QPrinter::CurrentPage) from = to = page_;
    else if (printer.printRange() == QPrinter::PageRange) from = printer.fromPage(), to = printer.toPage();
    printDocument(*doc_, printer, printer.copyCount(), from, to);
}

bool PreviewDialog::saveAs(const QString& caption, const QString& suffix, const QString& filter,
                           void (PreviewDialog::*write)(const QString&))
{
    // The suggested file is the title plus the suffix in the home folder; cancelling returns an
    // empty path and nothing is written.
    QString path = QFileDialog::getSaveFileName(this, caption, QDir::home().filePath(title_ + suffix), filter);
    if (path.isEmpty()) return false;
    // The suffix is compared without regard to case: "Relatorio.PDF" is kept as it is, while
    // "Relatorio" becomes "Relatorio.pdf".
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    try {
        (this->*write)(path);
        return true;
    } catch (const EngineError& e) {
        QMessageBox::critical(this, "Atenção", e.message());
        return false;
    }
}

bool PreviewDialog::saveAsPdf()
{
    return saveAs("Salvar como PDF", ".pdf", "Arquivos PDF (*.pdf)", &PreviewDialog::saveAsPdfTo);
}

bool PreviewDialog::saveAsSpreadsheet()
{
    return saveAs("Exportar para planilha", ".xlsx", "Planilhas (*.xlsx)", &PreviewDialog::saveAsSpreadsheetTo);
}

void PreviewDialog::saveAsPdfTo(const QString& path)
{
    writePdf(*doc_, path, title_);
}

void PreviewDialog::saveAsSpreadsheetTo(const QString& path)
{
    writeXlsx(*doc_, path, title_);
}

void showPreview(std::shared_ptr<const Document> doc, const QString& title, int copies, QWidget* parent)
{
    PreviewDialog dialog(std::move(doc), title, copies, parent);
    // Modal: returns once the preview is closed.
    dialog.exec();
}

}  // namespace velmar::engine
