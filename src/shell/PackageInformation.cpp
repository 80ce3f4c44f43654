/*
 * Builds a dialog holding only an empty tree view, sized 420 by 320 and deleted when closed.
 */
#include "shell/PackageInformation.h"

#include <QTreeView>
#include <QVBoxLayout>

namespace velmar {

PackageInformation::PackageInformation(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Package Information");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QTreeView(this));
    resize(420, 320);
}

}  // namespace velmar
