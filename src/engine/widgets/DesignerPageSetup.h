#pragma once
// The page set-up of the designer: Letter paper portrait or landscape, and the four margins.

#include <QDialog>

#include "engine/Layout.h"

class QComboBox;
class QDoubleSpinBox;

namespace velmar::engine {

class DesignerPageSetup : public QDialog {
    Q_OBJECT
public:
    DesignerPageSetup(const PageSetup& page, QWidget* parent = nullptr);

    PageSetup page() const;

    QComboBox* orientationBox = nullptr;
    QDoubleSpinBox* leftBox = nullptr;
    QDoubleSpinBox* topBox = nullptr;
    QDoubleSpinBox* rightBox = nullptr;
    QDoubleSpinBox* bottomBox = nullptr;

private:
    PageSetup page_;
};

}  // namespace velmar::engine
