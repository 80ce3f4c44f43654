#pragma once
// The "Package Information" window shown with the "design" argument: an empty tree of the
// program's packages; Esc closes it.

#include <QDialog>

namespace velmar {

class PackageInformation : public QDialog {
public:
    explicit PackageInformation(QWidget* parent = nullptr);
};

}  // namespace velmar
