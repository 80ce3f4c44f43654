// The screen preview, offscreen: it opens maximised at the page width, pages back and forth,
// zooms, and prints and saves the same pages as the other outputs.

#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>

#include "EngineTestSupport.h"
#include "common/XlsxSheet.h"
#include "engine/PdfOutput.h"
#include "engine/widgets/PreviewDialog.h"

using namespace velmar::engine;
using namespace enginetest;

// Each slot builds its own dialog over a freshly laid-out document. Only the temporary directory
// is shared, and every test writes under its own file names.
class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void opensMaximisedAtPageWidth();
    void navigatesAndZooms();
    void printsAndSavesTheSamePages();

private:
    // Thirty numbered rows go into the small layout with a detail band. The tests rely on this
    // giving exactly three pages, with row r13 on the second.
    std::shared_ptr<const Document> threePages();
    QTemporaryDir dir_;
};

std::shared_ptr<const Document> TestPreview::threePages()
{
    auto data = csv(numberedRows(30));
    return std::make_shared<const Document>(layOut(readLayout(smallLayout(detailBand()), "teste"), DataSources(data.get())));
}

// Counts pages by running the external pdfinfo tool and reading its "Pages:" line. It returns -1
// when nothing matches, for instance when the tool is missing or the file was not written, so the
// caller's comparison fails instead of passing.
static int pdfPages(const QString& pdf)
{
    QProcess process;
    process.start("pdfinfo", {pdf});
    process.waitForFinished();
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(process.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void TestPreview::opensMaximisedAtPageWidth()
{
    PreviewDialog dialog(threePages(), "Anexo de teste", 2);
    dialog.show();
    // Waiting for exposure lets the maximised geometry settle before the viewport is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.windowState() & Qt::WindowMaximized);
    QCOMPARE(dialog.windowTitle(), QString("Anexo de teste"));
    QCOMPARE(dialog.zoomMode(), PreviewDialog::ZoomMode::PageWidth);
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(dialog.copies(), 2);

    // The page fills the width of the view, less its grey margin.
    auto* scroll = dialog.findChild<QScrollArea*>();
    QVERIFY(scroll);
    const int viewport = scroll->viewport()->width();
    // Accepts a page between 85% and 100% of the viewport: a 1000 px viewport allows 851 to 1000
    // px.
    QVERIFY2(dialog.pageImageSize().width() <= viewport && dialog.pageImageSize().width() > viewport * 0.85,
             qPrintable(QString("page %1 px, view %2 px").arg(dialog.pageImageSize().width()).arg(viewport)));
    auto* label = qobject_cast<QLabel*>(scroll->widget());
    QCOMPARE(label->pixmap().size(), dialog.pageImageSize());
}

void TestPreview::navigatesAndZooms()
{
    PreviewDialog dialog(threePages(), "Anexo de teste");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* pageBox = dialog.findChild<QSpinBox*>();
    QCOMPARE(pageBox->maximum(), 3);

    // Three changes are expected: PageDown (1 to 2), lastPage (2 to 3) and setValue (3 to 1).
    // nextPage on the last page changes nothing, so it must emit nothing.
    QSignalSpy changed(&dialog, &PreviewDialog::pageChanged);
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    QCOMPARE(dialog.currentPage(), 2);
    QCOMPARE(pageBox->value(), 2);
    dialog.lastPage();
    dialog.nextPage();   // stays on the last page
    QCOMPARE(dialog.currentPage(), 3);
    pageBox->setValue(1);
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(changed.count(), 3);

    const QSize atWidth = dialog.pageImageSize();
    dialog.setZoom(1.0);
    const QSize real = dialog.pageImageSize();
    // At 96 logical dpi, 100 / 25.4 * 96 = 377.95, so 378 px.
    QCOMPARE(real.width(), qRound(100 / 25.4 * dialog.logicalDpiX()));   // 100 mm paper at its real size
    dialog.zoomIn();
    QVERIFY(dialog.pageImageSize().width() > real.width());
    QCOMPARE(dialog.findChild<QComboBox*>()->currentText(), QString("125%"));
    dialog.zoomToWholePage();
    QVERIFY(dialog.pageImageSize().height() <= dialog.findChild<QScrollArea*>()->viewport()->height());
    dialog.zoomToPageWidth();
    // Returning to page-width mode gives back the size measured before the zoom changes.
    QCOMPARE(dialog.pageImageSize(), atWidth);
}

void TestPreview::printsAndSavesTheSamePages()
{
    const auto doc = threePages();
    PreviewDialog dialog(doc, "Anexo de teste");
    const QString saved = dir_.filePath("preview.pdf");
    // The dialog is never shown in this test; saving and printing are exercised without a window.
    dialog.saveAsPdfTo(saved);
    QCOMPARE(pdfPages(saved), 3);
    // The toolbar's spreadsheet export writes the same lines as a workbook.
    const auto actions = dialog.findChildren<QAction*>();
    QVERIFY(std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->text() == "Exportar para planilha"; }));
    const QString workbook = dir_.filePath("preview.xlsx");
    dialog.saveAsSpreadsheetTo(workbook);
    const velmar::test::XlsxSheet sheet = velmar::test::XlsxSheet::read(workbook);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QVERIFY(sheet.find("r13"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("printed.pdf"));
    // Two copies of three pages are expected as six pages in the PDF.
    printer.setCopyCount(2);
    dialog.printTo(printer);
    QCOMPARE(pdfPages(dir_.filePath("printed.pdf")), 6);

    dialog.setPage(2);
    QPrinter current(QPrinter::HighResolution);
    current.setOutputFormat(QPrinter::PdfFormat);
    current.setOutputFileName(dir_.filePath("current.pdf"));
    // CurrentPage limits printing to page 2, set above; the text check below confirms that page
    // carries row r13.
    current.setPrintRange(QPrinter::CurrentPage);
    dialog.printTo(current);
    QCOMPARE(pdfPages(dir_.filePath("current.pdf")), 1);
    QProcess text;
    // The "-" argument makes pdftotext write the text to standard output.
    text.start("pdftotext", {dir_.filePath("current.pdf"), "-"});
    text.waitForFinished();
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains("r13"));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
