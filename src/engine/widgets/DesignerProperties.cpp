/*
 * Builds the property panel of the designer and turns each edit in it into one undoable change of
 * the selected items or of the current band. build() creates every editor once in its own form row
 * and wires its signal to apply(), applyBand() or a dialog helper. refresh() hides all rows, shows
 * those that fit the primary item's type (or the band rows when no item is found) and loads their
 * values, with loading_ set so that setting the widgets sends no edits back. apply() skips a
 * change every selected item already has, which also absorbs repeated signals for one user action.
 */
#include "engine/widgets/DesignerProperties.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "engine/Fonts.h"

namespace velmar::engine {

namespace {

// Spin box for a length in millimetres with two decimals and steps of 0.5 mm; each caller sets its
// own range.
QDoubleSpinBox* millimetres(double min, double max, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);   // one change when the number is complete
    return box;
}

QComboBox* choices(const QStringList& labels, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems(labels);
    return box;
}

// Editable choice list whose typed text is not added as a new entry; the handlers read currentText
// instead.
QComboBox* editableChoices(const QStringList& labels, QWidget* parent)
{
    auto* box = choices(labels, parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Shows a colour as its upper-case hex name with a 14×14 swatch; with none set the button reads
// "nenhum" over a transparent swatch.
void setColourButton(QPushButton* button, QRgb colour, bool none)
{
    button->setText(none ? QStringLiteral("nenhum") : QColor::fromRgba(colour).name().toUpper());
    QPixmap swatch(14, 14);
    swatch.fill(none ? Qt::transparent : QColor::fromRgba(colour));
    button->setIcon(QIcon(swatch));
}

// Commits the text box when it loses the focus.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> onFocusOut) : QObject(parent), onFocusOut_(std::move(onFocusOut)) {}
    // Returns false so the focus-out still reaches the watched widget; the filter is owned by the
    // parent it is given.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) onFocusOut_();
        return false;
    }

private:
    std::function<void()> onFocusOut_;
};

// Display formats offered in the format box, the first entry empty; any other pattern can be typed
// in, as the box is editable.
const QStringList kFormats = {QString(), QStringLiteral("#,0.00;-#,0.00"), QStringLiteral("#,0.00"),
                              QStringLiteral("#,0.00%;-#,0.00%"), QStringLiteral("00000"),
                              QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd 'de' MMMM 'de' yyyy")};

}  // namespace

// refresh() runs on a selection change and on every model change (edit, undo, redo), so the panel
// follows the layout as it is.
DesignerProperties::DesignerProperties(DesignerScene& scene, QWidget* parent)
    : QWidget(parent), scene_(scene)
{
    build();
    connect(&scene_, &DesignerScene::selectionChanged, this, &DesignerProperties::refresh);
    connect(&scene_.model(), &DesignerModel::changed, this, &DesignerProperties::refresh);
    refresh();
}

void DesignerProperties::build()
{
    auto* outer = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    outer->addWidget(title_);
    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    outer->addLayout(form_);
    outer->addStretch();

    // Tab moves the focus on instead of typing a tab; the box is four lines high plus padding. Its
    // text is committed on focus-out rather than per keystroke, so a typed text becomes one undo
    // step.
    textEdit = new QPlainTextEdit(this);
    textEdit->setTabChangesFocus(true);
    textEdit->setFixedHeight(fontMetrics().lineSpacing() * 4 + 10);
    textEdit->installEventFilter(new FocusOutFilter(textEdit, [this] { commitText(); }));
    // The field list starts empty; refresh() fills it from the fields the layout already uses.
    fieldBox = editableChoices({}, this);
    // The handlers and refresh() convert between the index and Calc by a plain cast, so the
    // entries must keep the enum's order; the same holds for the system, alignment and vertical
    // boxes.
    calcBox = choices({"Soma", "Contagem", "Valor do relatório"}, this);
    systemBox = choices({"Número da página", "Total de páginas", "Página N de M", "Data", "Hora", "Data e hora"}, this);
    fontBox = editableChoices({"Liberation Sans", "Liberation Serif", "Liberation Mono", "Arial", "Times New Roman", "Courier New"}, this);
    // Font size in points from 4 to 72; with keyboard tracking off a typed size emits one change.
    sizeBox = new QDoubleSpinBox(this);
    sizeBox->setRange(4, 72);
    sizeBox->setDecimals(1);
    sizeBox->setSingleStep(0.5);
    sizeBox->setSuffix(" pt");
    sizeBox->setKeyboardTracking(false);
    // The three style boxes share one row widget; refresh() shows or hides that row through
    // boldBox's parent.
    auto* style = new QWidget(this);
    auto* styleRow = new QHBoxLayout(style);
    styleRow->setContentsMargins(0, 0, 0, 0);
    boldBox = new QCheckBox("Negrito", style);
    italicBox = new QCheckBox("Itálico", style);
    underlineBox = new QCheckBox("Sublinhado", style);
    styleRow->addWidget(boldBox);
    styleRow->addWidget(italicBox);
    styleRow->addWidget(underlineBox);
    alignBox = choices({"Esquerda", "Centro", "Direita"}, this);
    vertical = choices({"Topo", "Meio", "Base"}, this);
    formatBox = editableChoices(kFormats, this);
    blankWhenZeroBox = new QCheckBox("Em branco quando zero", this);
    wordWrapBox = new QCheckBox("Quebra linhas na largura", this);
    growBox = new QCheckBox("Cresce com o texto", this);
    visibleBox = new QCheckBox("Visível", this);
    // Position boxes allow -500 to 1000 mm; width and height also allow negative values, as a line
    // may run left or up from its origin.
    x = millimetres(-500, 1000, this);
    y = millimetres(-500, 1000, this);
    widthBox = millimetres(-1000, 1000, this);
    heightBox = millimetres(-1000, 1000, this);
    penWidthBox = millimetres(0, 10, this);
    penWidthBox->setSingleStep(0.1);
    colourButton = new QPushButton(this);
    fillButton = new QPushButton(this);
    followBandBox = new QCheckBox("Acompanha a altura da banda", this);
    imageButton = new QPushButton("Carregar imagem...", this);
    keepAspectBox = new QCheckBox("Mantém a proporção", this);
    dataSourceEdit = new QLineEdit(this);

    // Band editors sit in rows of their own, shown by refresh() only when no item is found but a
    // current band is.
    bandHeightBox = millimetres(0, 1000, this);
    bandVisibleBox = new QCheckBox("Visível", this);
    bandGrowBox = new QCheckBox("Cresce com o conteúdo", this);

    // Rows are shown and hidden by widget in refresh(), so the item height and the band height can
    // both carry the label "Altura" without clashing.
    form_->addRow("Texto", textEdit);
    form_->addRow("Campo", fieldBox);
    form_->addRow("Cálculo", calcBox);
    form_->addRow("Valor", systemBox);
    form_->addRow("Fonte", fontBox);
    form_->addRow("Tamanho", sizeBox);
    form_->addRow("", style);
    form_->addRow("Alinhamento", alignBox);
    form_->addRow("Vertical", vertical);
    form_->addRow("Formato", formatBox);
    form_->addRow("", blankWhenZeroBox);
    form_->addRow("", wordWrapBox);
    form_->addRow("", growBox);
    form_->addRow("Espessura", penWidthBox);
    form_->addRow("Cor", colourButton);
    form_->addRow("Preenchimento", fillButton);
    form_->addRow("", followBandBox);
    form_->addRow("Imagem", imageButton);
    form_->addRow("", keepAspectBox);
    form_->addRow("Fonte de dados", dataSourceEdit);
    form_->addRow("", visibleBox);
    form_->addRow("X", x);
    form_->addRow("Y", y);
    form_->addRow("Largura", widthBox);
    form_->addRow("Altura", heightBox);
    form_->addRow("Altura", bandHeightBox);
    form_->addRow("", bandVisibleBox);
    form_->addRow("", bandGrowBox);

    // Edits: each one step of the selected items.
    auto onCombo = [this](QComboBox* box, auto handler) {
        connect(box, &QComboBox::activated, this, handler);
        if (box->isEditable()) connect(box->lineEdit(), &QLineEdit::editingFinished, this, handler);
    };
    onCombo(fieldBox, [this] {
        const QString v = fieldBox->currentText().trimmed();
        apply("Campo", [v](const Item& i) { return i.field == v; }, [v](Item& i) { i.field = v; });
    });
    onCombo(calcBox, [this] {
        const Calc v = Calc(calcBox->currentIndex());
        apply("Cálculo", [v](const Item& i) { return i.calc == v; }, [v](Item& i) { i.calc = v; });
    });
    onCombo(systemBox, [this] {
        const SystemValue v = SystemValue(systemBox->currentIndex());
        apply("Valor do sistema", [v](const Item& i) { return i.system == v; }, [v](Item& i) { i.system = v; });
    });
    onCombo(fontBox, [this] {
        const QString v = fontBox->currentText().trimmed();
        // An empty font name is ignored rather than stored.
        if (v.isEmpty()) return;
        apply("Fonte", [v](const Item& i) { return i.font.family == v; }, [v](Item& i) { i.font.family = v; });
    });
    // Spin boxes and check boxes also emit when refresh() sets them, hence the loading_ test here
    // as well as in apply().
    connect(sizeBox, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (loading_) return;
        // qFuzzyCompare counts sizes equal within relative precision, so a size read back from the
        // item does not make a new step.
        apply("Tamanho da fonte", [v](const Item& i) { return qFuzzyCompare(i.font.size, v); }, [v](Item& i) { i.font.size = v; });
    });
    // Binds a check box to a bool member of Item through a pointer to member, so one connection
    // shape serves every flag.
    auto onCheck = [this](QCheckBox* box, const QString& text, bool Item::*member) {
        connect(box, &QCheckBox::toggled, this, [this, text, member](bool v) {
            if (loading_) return;
            apply(text, [=](const Item& i) { return i.*member == v; }, [=](Item& i) { i.*member = v; });
        });
    };
    // The same binding for a bool member of the item's FontSpec.
    auto onFontCheck = [this](QCheckBox* box, const QString& text, bool FontSpec::*member) {
        connect(box, &QCheckBox::toggled, this, [this, text, member](bool v) {
            if (loading_) return;
            apply(text, [=](const Item& i) { return i.font.*member == v; }, [=](Item& i) { i.font.*member = v; });
        });
    };
    onFontCheck(boldBox, "Negrito", &FontSpec::bold);
    onFontCheck(italicBox, "Itálico", &FontSpec::italic);
    onFontCheck(underlineBox, "Sublinhado", &FontSpec::underline);
    onCheck(blankWhenZeroBox, "Em branco quando zero", &Item::blankWhenZero);
    onCheck(wordWrapBox, "Quebra de linhas", &Item::wordWrap);
    onCheck(growBox, "Cresce com o texto", &Item::canGrow);
    onCheck(visibleBox, "Visibilidade", &Item::visible);
    onCheck(followBandBox, "Acompanha a banda", &Item::stretch);
    onCheck(keepAspectBox, "Proporção da imagem", &Item::keepAspect);
    onCombo(alignBox, [this] {
        const HAlign v = HAlign(alignBox->currentIndex());
        apply("Alinhamento", [v](const Item& i) { return i.align == v; }, [v](Item& i) { i.align = v; });
    });
    onCombo(vertical, [this] {
        const VAlign v = VAlign(vertical->currentIndex());
        apply("Alinhamento vertical", [v](const Item& i) { return i.valign == v; }, [v](Item& i) { i.valign = v; });
    });
    onCombo(formatBox, [this] {
        const QString v = formatBox->currentText().trimmed();
        apply("Formato", [v](const Item& i) { return i.format == v; }, [v](Item& i) { i.format = v; });
    });
    auto onMillimetres = [this](QDoubleSpinBox* box, const QString& text, double Item::*member) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, text, member](double v) {
            if (loading_) return;
            // Lengths differing by less than 0.005 mm count as equal, below the boxes' two
            // decimals: an item at 10.004 mm shown as 10.00 is left unchanged when the box reports
            // 10.00.
            apply(text, [=](const Item& i) { return std::abs(i.*member - v) < 0.005; }, [=](Item& i) { i.*member = v; });
        });
    };
    // X and Y share the name "Posição" for their undo steps.
    onMillimetres(x, "Posição", &Item::x);
    onMillimetres(y, "Posição", &Item::y);
    onMillimetres(widthBox, "Largura", &Item::width);
    onMillimetres(heightBox, "Altura", &Item::height);
    onMillimetres(penWidthBox, "Espessura", &Item::penWidth);
    connect(colourButton, &QPushButton::clicked, this, [this] { chooseColour(false); });
    connect(fillButton, &QPushButton::clicked, this, [this] { chooseColour(true); });
    connect(imageButton, &QPushButton::clicked, this, &DesignerProperties::loadPicture);
    connect(dataSourceEdit, &QLineEdit::editingFinished, this, [this] {
        const QString v = dataSourceEdit->text().trimmed();
        // An empty source is ignored and the item keeps its own.
        if (v.isEmpty()) return;
        apply("Fonte de dados", [v](const Item& i) { return i.dataSource == v; }, [v](Item& i) {
            // The layout pass reads the item's source, the template file its band list's.
            i.dataSource = v;
            i.subReport.get().dataSource = v;
        });
    });

    connect(bandHeightBox, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // Band edits go straight to the model with no check for an unchanged value.
        if (!loading_) applyBand("Altura da banda", [v](Band& b) { b.height = v; });
    });
    connect(bandVisibleBox, &QCheckBox::toggled, this, [this](bool v) {
        if (!loading_) applyBand("Visibilidade da banda", [v](Band& b) { b.visible = v; });
    });
    connect(bandGrowBox, &QCheckBox::toggled, this, [this](bool v) {
        if (!loading_) applyBand("Crescimento da banda", [v](Band& b) { b.canGrow = v; });
    });
}

void DesignerProperties::apply(const QString& text, const std::function<bool(const Item&)>& has,
                               const std::function<void(Item&)>& set)
{
    // Nothing is done when every found item already has the value; names the model cannot find do
    // not count against that. With an empty selection the loop leaves all true, so no step is
    // made. Example: three items selected, one at size 10 and two at 12; choosing 12 makes one
    // step that sets all three.
    if (loading_) return;
    DesignerModel& model = scene_.model();
    bool all = true;
    for (const QString& name : scene_.selection())
        if (ItemPlace place = model.find(name); place && !has(place.item())) all = false;
    if (all) return;
    model.editItems(scene_.selection(), text, set);
}

void DesignerProperties::applyBand(const QString& text, const std::function<void(Band&)>& set)
{
    // Edits the scene's current band, the same one refresh() looked up for the band rows.
    scene_.model().editBand(scene_.currentBand(), text, set);
}

void DesignerProperties::commitText()
{
    // A hidden panel is a closing window: nothing is typed there any more.
    if (loading_ || !isVisible() || scene_.selection().isEmpty()) return;
    // The whole plain text replaces the items' text; when it is unchanged apply() makes no step.
    const QString v = textEdit->toPlainText();
    apply("Texto", [v](const Item& i) { return i.text == v; }, [v](Item& i) { i.text = v; });
}

void DesignerProperties::focusText()
{
    // Only when the text row is shown, that is for text, memo and system items.
    if (textEdit->isVisible()) {
        textEdit->setFocus();
        textEdit->selectAll();
    }
}

void DesignerProperties::chooseColour(bool fill)
{
    // The dialog starts from the primary item's colour; the chosen one goes to every selected
    // item.
    const ItemPlace place = scene_.model().find(scene_.primary());
    if (!place) return;
    const QRgb current = fill ? place.item().fill : place.item().color;
    // A fully transparent colour, such as no fill, opens the dialog on white instead.
    const QColor chosen = QColorDialog::getColor(qAlpha(current) ? QColor::fromRgba(current) : QColor(Qt::white), this,
                                                 fill ? "Preenchimento" : "Cor");
    // Cancel gives an invalid colour and no change.
    if (!chosen.isValid()) return;
    const QRgb v = chosen.rgba();
    if (fill) apply("Preenchimento", [v](const Item& i) { return i.fill == v; }, [v](Item& i) { i.fill = v; });
    else apply("Cor", [v](const Item& i) { return i.color == v; }, [v](Item& i) { i.color = v; });
}

void DesignerProperties::loadPicture()
{
    const QString path = QFileDialog::getOpenFileName(this, "Imagem", QString(), "Imagens (*.png *.jpg *.jpeg *.bmp)");
    // A cancelled dialog or a file that cannot be opened leaves the item unchanged.
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    // The picture goes into the layout itself: the template directory is shared by
    // workstations that do not have this file.
    const QByteArray data = file.readAll();
    // Bytes Qt cannot decode as an image are refused.
    if (QImage::fromData(data).isNull()) return;
    apply("Imagem", [data](const Item& i) { return i.imageData == data; }, [data](Item& i) {
        i.imageData = data;
        // The source path is cleared so the item holds only the embedded bytes.
        i.imageSource.clear();
    });
}

void DesignerProperties::showRows(const QList<QWidget*>& widgets, bool visible)
{
    // setRowVisible hides the row's label together with its widget.
    for (QWidget* w : widgets) form_->setRowVisible(w, visible);
}

void DesignerProperties::refresh()
{
    loading_ = true;
    DesignerModel& model = scene_.model();
    // Only the primary item is shown; edits still apply to the whole selection.
    const ItemPlace place = model.find(scene_.primary());
    const QList<QWidget*> itemRows = {textEdit, fieldBox, calcBox, systemBox, fontBox, sizeBox, boldBox->parentWidget(), alignBox,
                                      vertical, formatBox, blankWhenZeroBox, wordWrapBox, growBox, penWidthBox, colourButton, fillButton,
                                      followBandBox, imageButton, keepAspectBox, dataSourceEdit, visibleBox, x, y, widthBox, heightBox};
    const QList<QWidget*> bandRows = {bandHeightBox, bandVisibleBox, bandGrowBox};
    // Every row is hidden first, then only those that fit the shown item or band are made visible
    // again.
    showRows(itemRows, false);
    showRows(bandRows, false);

    if (place) {
        const Item& item = place.item();
        const int count = int(scene_.selection().size());
        // With three items selected the title reads "<name> (<kind>) e mais 2 itens"; with one it
        // names the item's band instead.
        title_->setText(count > 1 ? QStringLiteral("%1 (%2) e mais %3 itens").arg(item.name, DesignerModel::kindLabel(item.type)).arg(count - 1)
                                  : QStringLiteral("%1 (%2) — banda %3").arg(item.name, DesignerModel::kindLabel(item.type), place.band->name));
        const bool textual = item.isTextual();
        // A variable gets the field box unless its calculation is Code; formats and
        // blank-when-zero apply to field, variable and system items.
        const bool hasField = item.type == ItemType::Field || item.type == ItemType::Memo
                              || (item.type == ItemType::Variable && item.calc != Calc::Code);
        const bool numeric = item.type == ItemType::Field || item.type == ItemType::Variable || item.type == ItemType::System;
        showRows({textEdit}, item.type == ItemType::Text || item.type == ItemType::Memo || item.type == ItemType::System);
        showRows({fieldBox}, hasField);
        showRows({calcBox}, item.type == ItemType::Variable);
        showRows({systemBox}, item.type == ItemType::System);
        showRows({fontBox, sizeBox, boldBox->parentWidget(), vertical}, textual);
        showRows({alignBox}, textual || item.type == ItemType::Image);
        showRows({formatBox, blankWhenZeroBox}, numeric);
        showRows({wordWrapBox}, item.type == ItemType::Text || item.type == ItemType::Field);
        showRows({growBox}, item.type == ItemType::Text || item.type == ItemType::Field || item.type == ItemType::Memo);
        showRows({penWidthBox, followBandBox}, item.type == ItemType::Line || item.type == ItemType::Rect);
        showRows({colourButton}, textual || item.type == ItemType::Line || item.type == ItemType::Rect);
        showRows({fillButton}, item.type == ItemType::Rect);
        showRows({imageButton, keepAspectBox}, item.type == ItemType::Image);
        showRows({dataSourceEdit}, item.type == ItemType::SubReport);
        showRows({visibleBox, x, y, widthBox, heightBox}, true);

        // Text being typed is not overwritten while the box has focus, so a refresh caused by
        // another edit does not lose it.
        if (!textEdit->hasFocus()) textEdit->setPlainText(item.text);
        // The fields the layout prints, for picking one.
        QSet<QString> seen;
        QStringList fields;
        // The list is rebuilt each time from the distinct non-empty fields of the bands visited
        // from the layout body, then sorted.
        forEachBand(model.layout().body, [&](const Band& band, const BandList&) {
            for (const Item& i : band.items)
                if (!i.field.isEmpty() && !seen.contains(i.field)) {
                    seen.insert(i.field);
                    fields << i.field;
                }
        });
        fields.sort();
        fieldBox->clear();
        fieldBox->addItems(fields);
        // setEditText after addItems shows the item's own field even when it is not in the list.
        fieldBox->setEditText(item.field);
        calcBox->setCurrentIndex(int(item.calc));
        systemBox->setCurrentIndex(int(item.system));
        fontBox->setEditText(item.font.family);
        sizeBox->setValue(item.font.size);
        boldBox->setChecked(item.font.bold);
        italicBox->setChecked(item.font.italic);
        underlineBox->setChecked(item.font.underline);
        alignBox->setCurrentIndex(int(item.align));
        vertical->setCurrentIndex(int(item.valign));
        formatBox->setEditText(item.format);
        blankWhenZeroBox->setChecked(item.blankWhenZero);
        wordWrapBox->setChecked(item.wordWrap);
        growBox->setChecked(item.canGrow);
        visibleBox->setChecked(item.visible);
        x->setValue(item.x);
        y->setValue(item.y);
        widthBox->setValue(item.width);
        heightBox->setValue(item.height);
        penWidthBox->setValue(item.penWidth);
        setColourButton(colourButton, item.color, false);
        // The fill shows as none when its alpha is zero; the text colour button never shows none.
        setColourButton(fillButton, item.fill, qAlpha(item.fill) == 0);
        followBandBox->setChecked(item.stretch);
        keepAspectBox->setChecked(item.keepAspect);
        dataSourceEdit->setText(item.dataSource);
        // Resolved family, for a name the program prints with another font.
        fontBox->setToolTip(QStringLiteral("Impresso com %1").arg(resolveFamily(item.font.family)));
    } else if (Band* band = model.band(scene_.currentBand())) {
        // With no item found, the current band is shown with its kind and only the band rows.
        title_->setText(QStringLiteral("Banda %1 (%2)").arg(band->name, bandKindLabel(band->kind)));
        showRows(bandRows, true);
        bandHeightBox->setValue(band->height);
        bandVisibleBox->setChecked(band->visible);
        bandGrowBox->setChecked(band->canGrow);
    } else {
        // With neither item nor band, every row stays hidden and the title is cleared.
        title_->setText(QString());
    }
    // Cleared only after every widget is set, so none of the signals above made an edit.
    loading_ = false;
}

}  // namespace velmar::engine
