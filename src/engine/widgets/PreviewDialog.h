#pragma once
// The screen preview of a laid-out report: opens maximised and zoomed to the page width, with
// page navigation, zoom, printing (with the copy count), saving as PDF and exporting to a
// spreadsheet. It paints the same pages the printer and the PDF file get.

#include <memory>

#include <QDialog>

#include "engine/Document.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace velmar::engine {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Factor };

    // title: the window title and the default PDF file name; copies: the copy count the print
    // dialog starts with (the print settings').
    PreviewDialog(std::shared_ptr<const Document> doc, const QString& title, int copies = 1, QWidget* parent = nullptr);

    int pageCount() const { return doc_->pageCount(); }
    int currentPage() const { return page_; }   // 1-based
    ZoomMode zoomMode() const { return mode_; }
    double zoom() const { return zoom_; }        // 1.0: the paper's real size on the screen
    QSize pageImageSize() const;
    int copies() const { return copies_; }

public slots:
    void setPage(int page);
    void firstPage() { setPage(1); }
    void previousPage() { setPage(page_ - 1); }
    void nextPage() { setPage(page_ + 1); }
    void lastPage() { setPage(pageCount()); }
    void zoomToPageWidth();
    void zoomToWholePage();
    void setZoom(double factor);
    void zoomIn() { setZoom(zoom_ * 1.25); }
    void zoomOut() { setZoom(zoom_ / 1.25); }
    // Asks for the printer (copies preset), then prints. False when cancelled or failed.
    bool print();
    // Asks for a file name, then writes the PDF. False when cancelled or failed.
    bool saveAsPdf();
    // Asks for a file name, then writes the .xlsx workbook. False when cancelled or failed.
    bool saveAsSpreadsheet();

public:
    // Without dialogs: what print() and saveAsPdf() do once the choice is made.
    void printTo(QPrinter& printer);
    void saveAsPdfTo(const QString& path);
    void saveAsSpreadsheetTo(const QString& path);

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void updateControls();
    bool saveAs(const QString& caption, const QString& suffix, const QString& filter,
                void (PreviewDialog::*write)(const QString&));
    double screenDotsPerMm() const;

    std::shared_ptr<const Document> doc_;
    QString title_;
    int copies_;
    int page_ = 1;
    ZoomMode mode_ = ZoomMode::PageWidth;
    double zoom_ = 1.0;
    QScrollArea* scroll_ = nullptr;
    QLabel* image_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

// Shows the preview modally, maximised; returns when the user closes it.
void showPreview(std::shared_ptr<const Document> doc, const QString& title, int copies = 1, QWidget* parent = nullptr);

}  // namespace velmar::engine
