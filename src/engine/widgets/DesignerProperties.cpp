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

QComboBox* editableChoices(const QStringList& labels, QWidget* parent)
{
    auto* box = choices(labels, parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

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
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) onFocusOut_();
        return false;
    }

private:
    std::function<void()> onFocusOut_;
};

const QStringList kFormats = {QString(), QStringLiteral("#,0.00;-#,0.00"), QStringLiteral("#,0.00"),
                              QStringLiteral("#,0.00%;-#,0.00%"), QStringLiteral("00000"),
                              QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd 'de' MMMM 'de' yyyy")};

}  // namespace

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

    texto = new QPlainTextEdit(this);
    texto->setTabChangesFocus(true);
    texto->setFixedHeight(fontMetrics().lineSpacing() * 4 + 10);
    texto->installEventFilter(new FocusOutFilter(texto, [this] { commitText(); }));
    campo = editableChoices({}, this);
    calculo = choices({"Soma", "Contagem", "Valor do relatório"}, this);
    sistema = choices({"Número da página", "Total de páginas", "Página N de M", "Data", "Hora", "Data e hora"}, this);
    fonte = editableChoices({"Liberation Sans", "Liberation Serif", "Liberation Mono", "Arial", "Times New Roman", "Courier New"}, this);
    tamanho = new QDoubleSpinBox(this);
    tamanho->setRange(4, 72);
    tamanho->setDecimals(1);
    tamanho->setSingleStep(0.5);
    tamanho->setSuffix(" pt");
    tamanho->setKeyboardTracking(false);
    auto* style = new QWidget(this);
    auto* styleRow = new QHBoxLayout(style);
    styleRow->setContentsMargins(0, 0, 0, 0);
    negrito = new QCheckBox("Negrito", style);
    italico = new QCheckBox("Itálico", style);
    sublinhado = new QCheckBox("Sublinhado", style);
    styleRow->addWidget(negrito);
    styleRow->addWidget(italico);
    styleRow->addWidget(sublinhado);
    alinhamento = choices({"Esquerda", "Centro", "Direita"}, this);
    vertical = choices({"Topo", "Meio", "Base"}, this);
    formato = editableChoices(kFormats, this);
    brancoSeZero = new QCheckBox("Em branco quando zero", this);
    quebraLinhas = new QCheckBox("Quebra linhas na largura", this);
    cresce = new QCheckBox("Cresce com o texto", this);
    visivel = new QCheckBox("Visível", this);
    x = millimetres(-500, 1000, this);
    y = millimetres(-500, 1000, this);
    largura = millimetres(-1000, 1000, this);
    altura = millimetres(-1000, 1000, this);
    espessura = millimetres(0, 10, this);
    espessura->setSingleStep(0.1);
    cor = new QPushButton(this);
    preenchimento = new QPushButton(this);
    acompanhaBanda = new QCheckBox("Acompanha a altura da banda", this);
    imagem = new QPushButton("Carregar imagem...", this);
    proporcao = new QCheckBox("Mantém a proporção", this);
    fonteDeDados = new QLineEdit(this);

    alturaBanda = millimetres(0, 1000, this);
    bandaVisivel = new QCheckBox("Visível", this);
    bandaCresce = new QCheckBox("Cresce com o conteúdo", this);

    form_->addRow("Texto", texto);
    form_->addRow("Campo", campo);
    form_->addRow("Cálculo", calculo);
    form_->addRow("Valor", sistema);
    form_->addRow("Fonte", fonte);
    form_->addRow("Tamanho", tamanho);
    form_->addRow("", style);
    form_->addRow("Alinhamento", alinhamento);
    form_->addRow("Vertical", vertical);
    form_->addRow("Formato", formato);
    form_->addRow("", brancoSeZero);
    form_->addRow("", quebraLinhas);
    form_->addRow("", cresce);
    form_->addRow("Espessura", espessura);
    form_->addRow("Cor", cor);
    form_->addRow("Preenchimento", preenchimento);
    form_->addRow("", acompanhaBanda);
    form_->addRow("Imagem", imagem);
    form_->addRow("", proporcao);
    form_->addRow("Fonte de dados", fonteDeDados);
    form_->addRow("", visivel);
    form_->addRow("X", x);
    form_->addRow("Y", y);
    form_->addRow("Largura", largura);
    form_->addRow("Altura", altura);
    form_->addRow("Altura", alturaBanda);
    form_->addRow("", bandaVisivel);
    form_->addRow("", bandaCresce);

    // Edits: each one step of the selected items.
    auto onCombo = [this](QComboBox* box, auto handler) {
        connect(box, &QComboBox::activated, this, handler);
        if (box->isEditable()) connect(box->lineEdit(), &QLineEdit::editingFinished, this, handler);
    };
    onCombo(campo, [this] {
        const QString v = campo->currentText().trimmed();
        apply("Campo", [v](const Item& i) { return i.field == v; }, [v](Item& i) { i.field = v; });
    });
    onCombo(calculo, [this] {
        const Calc v = Calc(calculo->currentIndex());
        apply("Cálculo", [v](const Item& i) { return i.calc == v; }, [v](Item& i) { i.calc = v; });
    });
    onCombo(sistema, [this] {
        const SystemValue v = SystemValue(sistema->currentIndex());
        apply("Valor do sistema", [v](const Item& i) { return i.system == v; }, [v](Item& i) { i.system = v; });
    });
    onCombo(fonte, [this] {
        const QString v = fonte->currentText().trimmed();
        if (v.isEmpty()) return;
        apply("Fonte", [v](const Item& i) { return i.font.family == v; }, [v](Item& i) { i.font.family = v; });
    });
    connect(tamanho, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (loading_) return;
        apply("Tamanho da fonte", [v](const Item& i) { return qFuzzyCompare(i.font.size, v); }, [v](Item& i) { i.font.size = v; });
    });
    auto onCheck = [this](QCheckBox* box, const QString& text, bool Item::*member) {
        connect(box, &QCheckBox::toggled, this, [this, text, member](bool v) {
            if (loading_) return;
            apply(text, [=](const Item& i) { return i.*member == v; }, [=](Item& i) { i.*member = v; });
        });
    };
    auto onFontCheck = [this](QCheckBox* box, const QString& text, bool FontSpec::*member) {
        connect(box, &QCheckBox::toggled, this, [this, text, member](bool v) {
            if (loading_) return;
            apply(text, [=](const Item& i) { return i.font.*member == v; }, [=](Item& i) { i.font.*member = v; });
        });
    };
    onFontCheck(negrito, "Negrito", &FontSpec::bold);
    onFontCheck(italico, "Itálico", &FontSpec::italic);
    onFontCheck(sublinhado, "Sublinhado", &FontSpec::underline);
    onCheck(brancoSeZero, "Em branco quando zero", &Item::blankWhenZero);
    onCheck(quebraLinhas, "Quebra de linhas", &Item::wordWrap);
    onCheck(cresce, "Cresce com o texto", &Item::canGrow);
    onCheck(visivel, "Visibilidade", &Item::visible);
    onCheck(acompanhaBanda, "Acompanha a banda", &Item::stretch);
    onCheck(proporcao, "Proporção da imagem", &Item::keepAspect);
    onCombo(alinhamento, [this] {
        const HAlign v = HAlign(alinhamento->currentIndex());
        apply("Alinhamento", [v](const Item& i) { return i.align == v; }, [v](Item& i) { i.align = v; });
    });
    onCombo(vertical, [this] {
        const VAlign v = VAlign(vertical->currentIndex());
        apply("Alinhamento vertical", [v](const Item& i) { return i.valign == v; }, [v](Item& i) { i.valign = v; });
    });
    onCombo(formato, [this] {
        const QString v = formato->currentText().trimmed();
        apply("Formato", [v](const Item& i) { return i.format == v; }, [v](Item& i) { i.format = v; });
    });
    auto onMillimetres = [this](QDoubleSpinBox* box, const QString& text, double Item::*member) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, text, member](double v) {
            if (loading_) return;
            apply(text, [=](const Item& i) { return std::abs(i.*member - v) < 0.005; }, [=](Item& i) { i.*member = v; });
        });
    };
    onMillimetres(x, "Posição", &Item::x);
    onMillimetres(y, "Posição", &Item::y);
    onMillimetres(largura, "Largura", &Item::width);
    onMillimetres(altura, "Altura", &Item::height);
    onMillimetres(espessura, "Espessura", &Item::penWidth);
    connect(cor, &QPushButton::clicked, this, [this] { chooseColour(false); });
    connect(preenchimento, &QPushButton::clicked, this, [this] { chooseColour(true); });
    connect(imagem, &QPushButton::clicked, this, &DesignerProperties::loadPicture);
    connect(fonteDeDados, &QLineEdit::editingFinished, this, [this] {
        const QString v = fonteDeDados->text().trimmed();
        if (v.isEmpty()) return;
        apply("Fonte de dados", [v](const Item& i) { return i.dataSource == v; }, [v](Item& i) {
            // The layout pass reads the item's source, the template file its band list's.
            i.dataSource = v;
            i.subReport.get().dataSource = v;
        });
    });

    connect(alturaBanda, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!loading_) applyBand("Altura da banda", [v](Band& b) { b.height = v; });
    });
    connect(bandaVisivel, &QCheckBox::toggled, this, [this](bool v) {
        if (!loading_) applyBand("Visibilidade da banda", [v](Band& b) { b.visible = v; });
    });
    connect(bandaCresce, &QCheckBox::toggled, this, [this](bool v) {
        if (!loading_) applyBand("Crescimento da banda", [v](Band& b) { b.canGrow = v; });
    });
}

void DesignerProperties::apply(const QString& text, const std::function<bool(const Item&)>& has,
                               const std::function<void(Item&)>& set)
{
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
    scene_.model().editBand(scene_.currentBand(), text, set);
}

void DesignerProperties::commitText()
{
    // A hidden panel is a closing window: nothing is typed there any more.
    if (loading_ || !isVisible() || scene_.selection().isEmpty()) return;
    const QString v = texto->toPlainText();
    apply("Texto", [v](const Item& i) { return i.text == v; }, [v](Item& i) { i.text = v; });
}

void DesignerProperties::focusText()
{
    if (texto->isVisible()) {
        texto->setFocus();
        texto->selectAll();
    }
}

void DesignerProperties::chooseColour(bool fill)
{
    const ItemPlace place = scene_.model().find(scene_.primary());
    if (!place) return;
    const QRgb current = fill ? place.item().fill : place.item().color;
    const QColor chosen = QColorDialog::getColor(qAlpha(current) ? QColor::fromRgba(current) : QColor(Qt::white), this,
                                                 fill ? "Preenchimento" : "Cor");
    if (!chosen.isValid()) return;
    const QRgb v = chosen.rgba();
    if (fill) apply("Preenchimento", [v](const Item& i) { return i.fill == v; }, [v](Item& i) { i.fill = v; });
    else apply("Cor", [v](const Item& i) { return i.color == v; }, [v](Item& i) { i.color = v; });
}

void DesignerProperties::loadPicture()
{
    const QString path = QFileDialog::getOpenFileName(this, "Imagem", QString(), "Imagens (*.png *.jpg *.jpeg *.bmp)");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    // The picture goes into the layout itself: the template directory is shared by
    // workstations that do not have this file.
    const QByteArray data = file.readAll();
    if (QImage::fromData(data).isNull()) return;
    apply("Imagem", [data](const Item& i) { return i.imageData == data; }, [data](Item& i) {
        i.imageData = data;
        i.imageSource.clear();
    });
}

void DesignerProperties::showRows(const QList<QWidget*>& widgets, bool visible)
{
    for (QWidget* w : widgets) form_->setRowVisible(w, visible);
}

void DesignerProperties::refresh()
{
    loading_ = true;
    DesignerModel& model = scene_.model();
    const ItemPlace place = model.find(scene_.primary());
    const QList<QWidget*> itemRows = {texto, campo, calculo, sistema, fonte, tamanho, negrito->parentWidget(), alinhamento,
                                      vertical, formato, brancoSeZero, quebraLinhas, cresce, espessura, cor, preenchimento,
                                      acompanhaBanda, imagem, proporcao, fonteDeDados, visivel, x, y, largura, altura};
    const QList<QWidget*> bandRows = {alturaBanda, bandaVisivel, bandaCresce};
    showRows(itemRows, false);
    showRows(bandRows, false);

    if (place) {
        const Item& item = place.item();
        const int count = int(scene_.selection().size());
        title_->setText(count > 1 ? QStringLiteral("%1 (%2) e mais %3 itens").arg(item.name, DesignerModel::kindLabel(item.type)).arg(count - 1)
                                  : QStringLiteral("%1 (%2) — banda %3").arg(item.name, DesignerModel::kindLabel(item.type), place.band->name));
        const bool textual = item.isTextual();
        const bool hasField = item.type == ItemType::Field || item.type == ItemType::Memo
                              || (item.type == ItemType::Variable && item.calc != Calc::Code);
        const bool numeric = item.type == ItemType::Field || item.type == ItemType::Variable || item.type == ItemType::System;
        showRows({texto}, item.type == ItemType::Text || item.type == ItemType::Memo || item.type == ItemType::System);
        showRows({campo}, hasField);
        showRows({calculo}, item.type == ItemType::Variable);
        showRows({sistema}, item.type == ItemType::System);
        showRows({fonte, tamanho, negrito->parentWidget(), vertical}, textual);
        showRows({alinhamento}, textual || item.type == ItemType::Image);
        showRows({formato, brancoSeZero}, numeric);
        showRows({quebraLinhas}, item.type == ItemType::Text || item.type == ItemType::Field);
        showRows({cresce}, item.type == ItemType::Text || item.type == ItemType::Field || item.type == ItemType::Memo);
        showRows({espessura, acompanhaBanda}, item.type == ItemType::Line || item.type == ItemType::Rect);
        showRows({cor}, textual || item.type == ItemType::Line || item.type == ItemType::Rect);
        showRows({preenchimento}, item.type == ItemType::Rect);
        showRows({imagem, proporcao}, item.type == ItemType::Image);
        showRows({fonteDeDados}, item.type == ItemType::SubReport);
        showRows({visivel, x, y, largura, altura}, true);

        if (!texto->hasFocus()) texto->setPlainText(item.text);
        // The fields the layout prints, for picking one.
        QSet<QString> seen;
        QStringList fields;
        forEachBand(model.layout().body, [&](const Band& band, const BandList&) {
            for (const Item& i : band.items)
                if (!i.field.isEmpty() && !seen.contains(i.field)) {
                    seen.insert(i.field);
                    fields << i.field;
                }
        });
        fields.sort();
        campo->clear();
        campo->addItems(fields);
        campo->setEditText(item.field);
        calculo->setCurrentIndex(int(item.calc));
        sistema->setCurrentIndex(int(item.system));
        fonte->setEditText(item.font.family);
        tamanho->setValue(item.font.size);
        negrito->setChecked(item.font.bold);
        italico->setChecked(item.font.italic);
        sublinhado->setChecked(item.font.underline);
        alinhamento->setCurrentIndex(int(item.align));
        vertical->setCurrentIndex(int(item.valign));
        formato->setEditText(item.format);
        brancoSeZero->setChecked(item.blankWhenZero);
        quebraLinhas->setChecked(item.wordWrap);
        cresce->setChecked(item.canGrow);
        visivel->setChecked(item.visible);
        x->setValue(item.x);
        y->setValue(item.y);
        largura->setValue(item.width);
        altura->setValue(item.height);
        espessura->setValue(item.penWidth);
        setColourButton(cor, item.color, false);
        setColourButton(preenchimento, item.fill, qAlpha(item.fill) == 0);
        acompanhaBanda->setChecked(item.stretch);
        proporcao->setChecked(item.keepAspect);
        fonteDeDados->setText(item.dataSource);
        // Resolved family, for a name the program prints with another font.
        fonte->setToolTip(QStringLiteral("Impresso com %1").arg(resolveFamily(item.font.family)));
    } else if (Band* band = model.band(scene_.currentBand())) {
        title_->setText(QStringLiteral("Banda %1 (%2)").arg(band->name, bandKindLabel(band->kind)));
        showRows(bandRows, true);
        alturaBanda->setValue(band->height);
        bandaVisivel->setChecked(band->visible);
        bandaCresce->setChecked(band->canGrow);
    } else {
        title_->setText(QString());
    }
    loading_ = false;
}

}  // namespace velmar::engine
