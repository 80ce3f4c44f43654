/*
 * Shows a dialog for the page set-up and builds the edited PageSetup from it. The constructor
 * fills a read-only paper label, an orientation choice and four margin boxes from the given page;
 * page() copies that page and replaces only the orientation and the margins, so the paper size
 * passes through unchanged. page() reads the widgets whatever the dialog's result was.
 */
#include "engine/widgets/DesignerPageSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>

namespace velmar::engine {

DesignerPageSetup::DesignerPageSetup(const PageSetup& page, QWidget* parent)
    : QDialog(parent), page_(page)
{
    setWindowTitle("Configurar Página");
    auto* form = new QFormLayout(this);
    // The Brazilian locale writes the paper sizes with a decimal comma, so a width of 210 shows as
    // "210,0".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Letter paper gets a fixed label; any other paper shows its own width and height to one
    // decimal.
    const QString paper = page.isLetter()
        ? QStringLiteral("Carta (215,9 × 279,4 mm)")
        : QStringLiteral("%1 × %2 mm").arg(br.toString(page.paperWidth, 'f', 1), br.toString(page.paperHeight, 'f', 1));
    form->addRow("Papel", new QLabel(paper, this));
    orientationBox = new QComboBox(this);
    orientationBox->addItems({"Retrato", "Paisagem"});
    // Index 0 is portrait and 1 landscape; page() reads the index back with the same mapping.
    orientationBox->setCurrentIndex(page.orientation == Orientation::Landscape ? 1 : 0);
    form->addRow("Orientação", orientationBox);
    // Each margin box allows 0 to 100 mm in steps of 0.5 with two decimals, and is added as a form
    // row in call order.
    auto margin = [&](const QString& label, double value) {
        auto* box = new QDoubleSpinBox(this);
        box->setRange(0, 100);
        box->setDecimals(2);
        box->setSingleStep(0.5);
        box->setSuffix(" mm");
        box->setValue(value);
        form->addRow(label, box);
        return box;
    };
    leftBox = margin("Margem esquerda", page.margins.left);
    topBox = margin("Margem superior", page.margins.top);
    rightBox = margin("Margem direita", page.margins.right);
    bottomBox = margin("Margem inferior", page.margins.bottom);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

PageSetup DesignerPageSetup::page() const
{
    // Starts from the page the dialog was opened with, so the paper size and every field not
    // edited here are kept.
    PageSetup page = page_;
    page.orientation = orientationBox->currentIndex() == 1 ? Orientation::Landscape : Orientation::Portrait;
    // The four boxes go to Margins in the order left, top, right, bottom.
    page.margins = Margins{leftBox->value(), topBox->value(), rightBox->value(), bottomBox->value()};
    return page;
}

}  // namespace velmar::engine
