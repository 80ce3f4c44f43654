#pragma once
// The property panel of the designer: what the first selected item is and prints (text,
// data field, calculation, font, alignment, display format, blank when zero, growth,
// visibility, position and size in millimetres, rule and fill, picture, sub-report source),
// or, with no item selected, the current band (height, visibility, growth). A change applies
// to every selected item as one undoable step.

#include <functional>

#include <QWidget>

#include "engine/widgets/DesignerScene.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmar::engine {

class DesignerProperties : public QWidget {
    Q_OBJECT
public:
    DesignerProperties(DesignerScene& scene, QWidget* parent = nullptr);

    // Reads the selection again (after a change of the layout or of the selection).
    void refresh();
    // Puts the cursor in the text box, for a double click on an item.
    void focusText();

    // The editors, by what they edit (tests reach them by these names as well).
    QPlainTextEdit* textEdit = nullptr;
    QComboBox* fieldBox = nullptr;
    QComboBox* calcBox = nullptr;
    QComboBox* systemBox = nullptr;
    QComboBox* fontBox = nullptr;
    QDoubleSpinBox* sizeBox = nullptr;
    QCheckBox* boldBox = nullptr;
    QCheckBox* italicBox = nullptr;
    QCheckBox* underlineBox = nullptr;
    QComboBox* alignBox = nullptr;
    QComboBox* vertical = nullptr;
    QComboBox* formatBox = nullptr;
    QCheckBox* blankWhenZeroBox = nullptr;
    QCheckBox* wordWrapBox = nullptr;
    QCheckBox* growBox = nullptr;
    QCheckBox* visibleBox = nullptr;
    QDoubleSpinBox* x = nullptr;
    QDoubleSpinBox* y = nullptr;
    QDoubleSpinBox* widthBox = nullptr;
    QDoubleSpinBox* heightBox = nullptr;
    QDoubleSpinBox* penWidthBox = nullptr;
    QPushButton* colourButton = nullptr;
    QPushButton* fillButton = nullptr;
    QCheckBox* followBandBox = nullptr;
    QPushButton* imageButton = nullptr;
    QCheckBox* keepAspectBox = nullptr;
    QLineEdit* dataSourceEdit = nullptr;

    QDoubleSpinBox* bandHeightBox = nullptr;
    QCheckBox* bandVisibleBox = nullptr;
    QCheckBox* bandGrowBox = nullptr;

private:
    // One property change of the selected items; skipped when they all have it already.
    void apply(const QString& text, const std::function<bool(const Item&)>& has, const std::function<void(Item&)>& set);
    void applyBand(const QString& text, const std::function<void(Band&)>& set);
    void build();
    void showRows(const QList<QWidget*>& widgets, bool visible);
    void commitText();
    void chooseColour(bool fill);
    void loadPicture();

    DesignerScene& scene_;
    QFormLayout* form_ = nullptr;
    QLabel* title_ = nullptr;
    bool loading_ = false;
};

}  // namespace velmar::engine
