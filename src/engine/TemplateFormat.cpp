/*
 * Converts report layouts between their in-memory form and a JSON file format, and loads reusable
 * layout fragments. LayoutWriter walks a Layout top-down into a JsonWriter and leaves out values
 * that equal the reader's defaults. LayoutReader parses the text, checks each object's keys,
 * types, ranges and references, and builds the Layout, throwing TemplateError with a dotted path
 * to the offending part. Both sides map enum values to file names through the same NameTables.
 * Fragments go through the same reader, are cached per name, and are copied into a band by
 * insertFragment, which moves or stretches their items to the requested width.
 */
#include "engine/TemplateFormat.h"

#include <cmath>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "engine/EngineError.h"
#include "engine/EngineResources.h"
#include "engine/JsonWriter.h"

namespace velmar::engine {

namespace {

// Names of enum values in the file, both ways.
template <typename E>
using NameTable = std::initializer_list<std::pair<const char*, E>>;

// Lookups scan these tables linearly and stop at the first match. A value missing from a table is
// written as an empty name, which enumValue then refuses as unknown when the file is read back.
const NameTable<ItemType> kItemTypes = {
    {"text", ItemType::Text}, {"field", ItemType::Field}, {"variable", ItemType::Variable},
    {"system", ItemType::System}, {"memo", ItemType::Memo}, {"line", ItemType::Line},
    {"rect", ItemType::Rect}, {"image", ItemType::Image}, {"subreport", ItemType::SubReport}};
const NameTable<BandKind> kBandKinds = {
    {"title", BandKind::Title}, {"pageHeader", BandKind::PageHeader},
    {"columnHeader", BandKind::ColumnHeader}, {"detail", BandKind::Detail},
    {"summary", BandKind::Summary}, {"pageFooter", BandKind::PageFooter}};
const NameTable<HAlign> kHAligns = {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
const NameTable<VAlign> kVAligns = {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}};
const NameTable<Calc> kCalcs = {{"sum", Calc::Sum}, {"count", Calc::Count}, {"code", Calc::Code}};
const NameTable<Reset> kResets = {{"report", Reset::Report}, {"page", Reset::Page}, {"group", Reset::Group}};
const NameTable<SystemValue> kSystemValues = {
    {"pageNumber", SystemValue::PageNumber}, {"pageCount", SystemValue::PageCount},
    {"pageNofM", SystemValue::PageNofM}, {"date", SystemValue::Date},
    {"time", SystemValue::Time}, {"dateTime", SystemValue::DateTime}};
const NameTable<Orientation> kOrientations = {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}};
const NameTable<Fragment::Anchor> kAnchors = {
    {"left", Fragment::Anchor::Left}, {"right", Fragment::Anchor::Right},
    {"center", Fragment::Anchor::Center}, {"stretch", Fragment::Anchor::Stretch}};

// Returns the first name mapped to value, or an empty string when none is.
template <typename E>
QString nameOf(const NameTable<E>& table, E value)
{
    for (const auto& [name, v] : table)
        if (v == value) return QString::fromLatin1(name);
    return {};
}

// Opaque colors are written as #rrggbb and others as #aarrggbb, and color() accepts both back.
// Example: 0xFF336699 becomes "#336699" and 0x80336699 becomes "#80336699".
QString colorName(QRgb rgb)
{
    return QColor::fromRgba(rgb).name(qAlpha(rgb) == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// ---------------------------------------------------------------------------------------
// Writing

class LayoutWriter {
public:
    // The layout is held by reference and must outlive the writer.
    explicit LayoutWriter(const Layout& layout) : layout_(layout) {}

    QByteArray write()
    {
        w_.beginObject();
        // "format" has to be the first key written: hasLayoutSignature recognises a layout file
        // only when this key opens the top-level object.
        w_.field("format", kLayoutSignature);
        w_.field("version", kLayoutFormatVersion);
        w_.field("name", layout_.name);
        writePage(layout_.page);
        w_.key("font");
        // The default font is written whole, with no base. The reader rebuilds it from FontSpec{},
        // and item fonts are later written as differences from it.
        writeFont(layout_.defaultFont, nullptr);
        writeBandList(layout_.body);
        w_.endObject();
        return w_.result();
    }

private:
    void writePage(const PageSetup& page)
    {
        w_.key("page");
        w_.beginObject(true);
        // Letter paper is written by name only, and any other paper as width and height. readPage
        // refuses a file that has both forms.
        if (page.isLetter()) {
            w_.field("paper", "letter");
        } else {
            w_.field("width", page.paperWidth);
            w_.field("height", page.paperHeight);
        }
        w_.field("orientation", nameOf(kOrientations, page.orientation));
        w_.key("margins");
        w_.beginObject(true);
        w_.field("left", page.margins.left);
        w_.field("top", page.margins.top);
        w_.field("right", page.margins.right);
        w_.field("bottom", page.margins.bottom);
        w_.endObject();
        w_.endObject();
    }

    // The whole font, or only what differs from `base`.
    void writeFont(const FontSpec& font, const FontSpec* base)
    {
        // With a base, an unchanged attribute is omitted. readFont fills it back from the same
        // base, the layout default, so the round trip restores it.
        w_.beginObject(true);
        if (!base || font.family != base->family) w_.field("family", font.family);
        if (!base || font.size != base->size) w_.field("size", font.size);
        if (!base || font.bold != base->bold) w_.field("bold", font.bold);
        if (!base || font.italic != base->italic) w_.field("italic", font.italic);
        if (!base || font.underline != base->underline) w_.field("underline", font.underline);
        w_.endObject();
    }

    void writeBandList(const BandList& list)
    {
        // An empty data source is left out. The reader's default for a missing "dataSource" is
        // also empty.
        if (!list.dataSource.isEmpty()) w_.field("dataSource", list.dataSource);
        w_.key("bands");
        w_.beginArray();
        // Every band goes into one "bands" array tagged by its kind, in this fixed order. Absent
        // bands are skipped.
        for (const auto* band : {&list.title, &list.pageHeader, &list.columnHeader, &list.detail,
                                 &list.summary, &list.pageFooter})
            if (*band) writeBand(**band, true);
        w_.endArray();
        // "groups" is written only when there are any. A missing "groups" reads back as an empty
        // list.
        if (list.groups.empty()) return;
        w_.key("groups");
        w_.beginArray();
        for (const Group& g : list.groups) {
            w_.beginObject();
            w_.field("name", g.name);
            w_.key("keys");
            w_.beginArray(true);
            for (const QString& k : g.keys) w_.value(k);
            w_.endArray();
            w_.field("keepTogether", g.keepTogether);
            w_.field("reprintHeader", g.reprintHeader);
            // Group header and footer are written without "kind". The reader takes their kind from
            // the key they sit under.
            if (g.header) {
                w_.key("header");
                writeBand(*g.header, false);
            }
            if (g.footer) {
                w_.key("footer");
                writeBand(*g.footer, false);
            }
            w_.endObject();
        }
        w_.endArray();
    }

    // withKind is true only for bands in the "bands" array. That matches the key set readBand
    // allows for each case.
    void writeBand(const Band& band, bool withKind)
    {
        w_.beginObject();
        if (withKind) w_.field("kind", bandKindName(band.kind));
        w_.field("name", band.name);
        w_.field("height", band.height);
        // visible and canGrow are written only when false, because readBand defaults both to true.
        if (!band.visible) w_.field("visible", false);
        if (!band.canGrow) w_.field("canGrow", false);
        w_.key("items");
        w_.beginArray();
        for (const Item& item : band.items) writeItem(item);
        w_.endArray();
        w_.endObject();
    }

    // Type, name and geometry are always written. The other keys depend on the type and stay
    // within what readItem allows for that type, since the reader refuses any other key.
    void writeItem(const Item& it)
    {
        // These per-type defaults decide whether color and canGrow differ enough to be written.
        const Item defaults = defaultItem(it.type);
        w_.beginObject();
        w_.field("type", nameOf(kItemTypes, it.type));
        w_.field("name", it.name);
        w_.field("x", it.x);
        w_.field("y", it.y);
        w_.field("width", it.width);
        w_.field("height", it.height);
        if (!it.visible) w_.field("visible", false);
        switch (it.type) {
        case ItemType::Text:
            w_.field("text", it.text);
            writeTextOptions(it, defaults, false);
            break;
        case ItemType::Field:
            w_.field("field", it.field);
            writeTextOptions(it, defaults, true);
            break;
        case ItemType::Memo:
            // A memo holds either a field or a fixed text. Writing only one of them keeps within
            // the reader's rule that the two never appear together.
            if (!it.field.isEmpty()) w_.field("field", it.field);
            else w_.field("text", it.text);
            writeTextOptions(it, defaults, true);
            break;
        case ItemType::Variable:
            // Code variables carry neither field nor reset. On reading, their reset falls back to
            // defaultReset for the band kind.
            w_.field("calc", nameOf(kCalcs, it.calc));
            if (it.calc != Calc::Code && !it.field.isEmpty()) w_.field("field", it.field);
            if (it.calc != Calc::Code) {
                w_.field("reset", nameOf(kResets, it.reset));
                if (it.reset == Reset::Group) w_.field("group", it.resetGroup);
            }
            writeTextOptions(it, defaults, true);
            break;
        case ItemType::System:
            w_.field("value", nameOf(kSystemValues, it.system));
            if (!it.text.isEmpty()) w_.field("text", it.text);
            writeTextOptions(it, defaults, true);
            break;
        case ItemType::Line:
            w_.field("penWidth", it.penWidth);
            if (it.color != defaults.color) w_.field("color", colorName(it.color));
            if (it.stretch) w_.field("stretch", true);
            break;
        case ItemType::Rect:
            w_.field("penWidth", it.penWidth);
            if (it.color != defaults.color) w_.field("color", colorName(it.color));
            // A fill of 0 means no fill and is left out. The reader defaults fill to 0.
            if (it.fill) w_.field("fill", colorName(it.fill));
            if (it.stretch) w_.field("stretch", true);
            break;
        case ItemType::Image:
            if (!it.imageSource.isEmpty()) w_.field("source", it.imageSource);
            // Embedded image bytes are written as Base64 text. readItem decodes it and refuses a
            // result that is empty.
            if (!it.imageData.isEmpty()) w_.field("data", QString::fromLatin1(it.imageData.toBase64()));
            if (!it.keepAspect) w_.field("keepAspect", false);
            if (it.align != HAlign::Left) w_.field("align", nameOf(kHAligns, it.align));
            break;
        case ItemType::SubReport:
            // The subreport's band list is written into the item's own object, so its dataSource,
            // bands and groups sit beside the item's keys. readItem allows exactly those three for
            // a subreport.
            if (it.subReport) writeBandList(*it.subReport);
            break;
        }
        w_.endObject();
    }

    void writeTextOptions(const Item& it, const Item& defaults, bool withFormat)
    {
        // format and blankWhenZero are written only when withFormat is set. Plain text items pass
        // false, because they have no value to format.
        if (withFormat && !it.format.isEmpty()) w_.field("format", it.format);
        if (withFormat && it.blankWhenZero) w_.field("blankWhenZero", true);
        if (it.align != HAlign::Left) w_.field("align", nameOf(kHAligns, it.align));
        if (it.valign != VAlign::Top) w_.field("valign", nameOf(kVAligns, it.valign));
        if (it.type != ItemType::Memo && it.wordWrap) w_.field("wordWrap", true);
        if (it.canGrow != defaults.canGrow) w_.field("canGrow", it.canGrow);
        // Item fonts are written as differences from the layout default. readItem starts each item
        // from defaultFont_ and applies them.
        if (it.font != layout_.defaultFont) {
            w_.key("font");
            writeFont(it.font, &layout_.defaultFont);
        }
        if (it.color != defaults.color) w_.field("color", colorName(it.color));
    }

    // Only memos grow by default. This must match the canGrow default in readItem, or a canGrow
    // value would be lost or added when the file is reloaded.
    static Item defaultItem(ItemType type)
    {
        Item item;
        item.type = type;
        item.canGrow = type == ItemType::Memo;
        return item;
    }

    const Layout& layout_;
    JsonWriter w_;
};

// ---------------------------------------------------------------------------------------
// Reading

class LayoutReader {
public:
    // source names the file or resource in every TemplateError. One reader reads one document,
    // because itemCount_, subReportDepth_ and defaultFont_ accumulate across the read.
    explicit LayoutReader(QString source) : source_(std::move(source)) {}

    // Limits far beyond any real report, so that a damaged or hostile file is refused with
    // a message instead of taking the program's memory and time.
    static constexpr double kMaxNumber = 10000;       // mm (or points for a font size)
    // The paper limit is stricter than kMaxNumber. readPage checks it after number() has already
    // accepted the value.
    static constexpr double kMaxPaper = 2000;         // mm, each side of the paper
    // Counts the items of the whole layout, subreports included. Items brought in through
    // "include" are not counted.
    static constexpr int kMaxItems = 20000;           // items of the whole layout
    // The maximum nesting of subreports inside subreports.
    static constexpr int kMaxSubReportDepth = 8;

    // defaultFont_ must be set before the band list is read, because every item copies it as its
    // starting font.
    Layout readLayout(const QByteArray& content)
    {
        const QJsonObject root = parse(content);
        // Only built-in layouts derive from a base (they are expanded before they get here);
        // a template file is always whole.
        if (root.contains("base"))
            fail("um arquivo de layout é sempre completo: \"base\" só vale entre os layouts internos do programa");
        // Any key outside this list is refused, so a misspelt key is reported instead of being
        // silently ignored.
        checkKeys(root, {"format", "version", "name", "page", "font", "dataSource", "bands", "groups"});
        checkSignature(root, kLayoutSignature);
        Layout layout;
        layout.name = string(root, "name", {});
        if (root.contains("page")) layout.page = readPage(object(root, "page"));
        if (root.contains("font")) {
            Scope s(*this, "font");
            layout.defaultFont = readFont(object(root, "font"), FontSpec{});
        }
        defaultFont_ = layout.defaultFont;
        // Only the main body may have page header and footer bands. The body width between the
        // margins becomes the default width of included fragments.
        readBandList(root, layout.body, layout.page.bodyWidth(), QString(), true);
        // Runs after the whole tree is read, so names are checked across every band of the layout
        // at once.
        validateNames(layout);
        return layout;
    }

    // A fragment's items take their font from the fragment's own "font", not from the layout that
    // includes it, because builtinFragment reads each fragment with a fresh reader.
    Fragment readFragment(const QByteArray& content)
    {
        const QJsonObject root = parse(content);
        checkKeys(root, {"format", "version", "name", "width", "height", "font", "items"});
        checkSignature(root, kFragmentSignature);
        Fragment fragment;
        fragment.name = string(root, "name", {});
        fragment.width = number(root, "width", 0);
        fragment.height = number(root, "height", 0);
        if (root.contains("font")) {
            Scope s(*this, "font");
            defaultFont_ = readFont(object(root, "font"), FontSpec{});
        }
        const QJsonArray items = array(root, "items");
        for (int i = 0; i < items.size(); ++i) {
            Scope s(*this, QString("items[%1]").arg(i));
            const QJsonObject obj = asObject(items[i]);
            // anchors and items are filled in step, one entry each per item. insertFragment relies
            // on the two lists having the same indices.
            fragment.anchors.push_back(enumValue(obj, "anchor", kAnchors, Fragment::Anchor::Left));
            // Items are read as if in a detail band, so their variables reset per report by
            // default. inFragment allows "anchor" and forbids subreports.
            fragment.items.push_back(readItem(obj, BandKind::Detail, {}, true));
        }
        return fragment;
    }

private:
    // fail builds its message from path_ before throwing, so the message shows every Scope active
    // at the point of failure. Each destructor then pops its segment as the stack unwinds.
    struct Scope {
        Scope(LayoutReader& r, const QString& part) : reader(r) { reader.path_.push_back(part); }
        ~Scope() { reader.path_.pop_back(); }
        LayoutReader& reader;
    };

    // Example: a text given as font size in the second item of the first band reports
    // "bands[0].items[1].font.size: número esperado".
    [[noreturn]] void fail(const QString& problem) const
    {
        throw TemplateError(source_, path_.isEmpty() ? problem : path_.join('.') + ": " + problem);
    }

    QJsonObject parse(const QByteArray& content)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
        // The offset is the byte position in content where parsing stopped.
        if (error.error != QJsonParseError::NoError)
            fail(QString("JSON inválido na posição %1 (%2)").arg(error.offset).arg(error.errorString()));
        if (!doc.isObject()) fail("o conteúdo não é um objeto JSON");
        return doc.object();
    }

    void checkSignature(const QJsonObject& root, const char* signature)
    {
        // The format name tells a layout from a fragment: a fragment file is refused by
        // readLayout, and a layout file by readFragment.
        if (root.value("format").toString() != QLatin1String(signature))
            fail(QString("assinatura \"%1\" ausente").arg(QLatin1String(signature)));
        const QJsonValue version = root.value("version");
        if (!version.isDouble()) fail("versão do formato ausente");
        // Only the exact format version is read. Both older and newer files are refused, with both
        // numbers in the message.
        if (version.toInt() != kLayoutFormatVersion)
            fail(QString("versão %1 do formato não suportada (esta versão do programa lê a versão %2)")
                     .arg(version.toInt()).arg(kLayoutFormatVersion));
    }

    // Checks only that each key present is in allowed. Missing keys, order and values are left to
    // the reads that follow.
    void checkKeys(const QJsonObject& obj, std::initializer_list<const char*> allowed)
    {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](const char* k) { return it.key() == QLatin1String(k); });
            if (!known) fail(QString("chave desconhecida \"%1\"").arg(it.key()));
        }
    }

    QJsonObject asObject(const QJsonValue& v)
    {
        if (!v.isObject()) fail("objeto esperado");
        return v.toObject();
    }
    // An absent key yields an undefined value, which fails as "objeto esperado". Callers check
    // contains first where the object is optional.
    QJsonObject object(const QJsonObject& obj, const char* key)
    {
        Scope s(*this, key);
        return asObject(obj.value(key));
    }
    QJsonArray array(const QJsonObject& obj, const char* key)
    {
        // An absent list reads as empty, so a band without "items" simply has no items.
        if (!obj.contains(key)) return {};
        Scope s(*this, key);
        if (!obj.value(key).isArray()) fail("lista esperada");
        return obj.value(key).toArray();
    }
    double number(const QJsonObject& obj, const char* key, double def)
    {
        if (!obj.contains(key)) return def;
        Scope s(*this, key);
        // isDouble holds for any JSON number, integers included. A quoted number such as "12" is
        // refused.
        if (!obj.value(key).isDouble()) fail("número esperado");
        const double value = obj.value(key).toDouble();
        // Every number of a layout is a length or a size in millimetres or points.
        if (!std::isfinite(value) || std::fabs(value) > kMaxNumber)
            fail(QString("número fora do intervalo aceito (até %1)").arg(kMaxNumber));
        return value;
    }
    bool boolean(const QJsonObject& obj, const char* key, bool def)
    {
        if (!obj.contains(key)) return def;
        Scope s(*this, key);
        if (!obj.value(key).isBool()) fail("true ou false esperado");
        return obj.value(key).toBool();
    }
    QString string(const QJsonObject& obj, const char* key, const QString& def)
    {
        if (!obj.contains(key)) return def;
        Scope s(*this, key);
        if (!obj.value(key).isString()) fail("texto esperado");
        return obj.value(key).toString();
    }
    QString requiredString(const QJsonObject& obj, const char* key)
    {
        // An absent key and a key of the wrong type are reported differently: "ausente" at the
        // object's path, "texto esperado" under the key.
        if (!obj.contains(key)) fail(QString("\"%1\" ausente").arg(QLatin1String(key)));
        return string(obj, key, {});
    }
    // Names are case-sensitive, so "Left" does not match "left". An unknown name is reported under
    // the key's path, and fail never returns, so nothing follows the loop.
    template <typename E>
    E enumValue(const QJsonObject& obj, const char* key, const NameTable<E>& table, E def)
    {
        if (!obj.contains(key)) return def;
        const QString text = string(obj, key, {});
        for (const auto& [name, v] : table)
            if (text == QLatin1String(name)) return v;
        Scope s(*this, key);
        fail(QString("valor desconhecido \"%1\"").arg(text));
    }
    // Only #-prefixed forms are accepted, so a name such as "red", which QColor would parse, is
    // refused. def is returned unchanged when the key is absent.
    QRgb color(const QJsonObject& obj, const char* key, QRgb def)
    {
        if (!obj.contains(key)) return def;
        const QString text = string(obj, key, {});
        const QColor c = QColor::fromString(text);
        if (!c.isValid() || !text.startsWith('#')) {
            Scope s(*this, key);
            fail(QString("cor inválida \"%1\" (use #rrggbb)").arg(text));
        }
        return c.rgba();
    }

    PageSetup readPage(const QJsonObject& obj)
    {
        Scope s(*this, "page");
        checkKeys(obj, {"paper", "width", "height", "orientation", "margins"});
        PageSetup page;
        // The default paper depends on the keys present. With "width" and no "paper" the size is
        // custom. Otherwise it is letter, so "height" alone then fails as letter with a size.
        const QString paper = string(obj, "paper", obj.contains("width") ? QString() : QString("letter"));
        if (paper == "letter") {
            if (obj.contains("width") || obj.contains("height")) fail("\"paper\" e \"width\"/\"height\" juntos");
        } else if (paper.isEmpty()) {
            page.paperWidth = number(obj, "width", 0);
            page.paperHeight = number(obj, "height", 0);
            if (page.paperWidth <= 0 || page.paperHeight <= 0) fail("tamanho de papel inválido");
            if (page.paperWidth > kMaxPaper || page.paperHeight > kMaxPaper)
                fail(QString("tamanho de papel acima de %1 mm").arg(kMaxPaper));
        } else {
            fail(QString("papel desconhecido \"%1\"").arg(paper));
        }
        page.orientation = enumValue(obj, "orientation", kOrientations, Orientation::Portrait);
        if (obj.contains("margins")) {
            const QJsonObject m = object(obj, "margins");
            Scope sm(*this, "margins");
            checkKeys(m, {"left", "top", "right", "bottom"});
            // Margins missing from a "margins" object default to 6.35 each. Without a "margins"
            // object, PageSetup's own margins stand.
            page.margins = {number(m, "left", 6.35), number(m, "top", 6.35),
                            number(m, "right", 6.35), number(m, "bottom", 6.35)};
        }
        // Checked last, when size, orientation and margins are final. A page whose margins leave
        // no body width or height is refused.
        if (page.bodyWidth() <= 0 || page.height() - page.margins.top - page.margins.bottom <= 0)
            fail("margens maiores que a página");
        return page;
    }

    // Every attribute falls back to base, so a partial font object changes only what it names.
    FontSpec readFont(const QJsonObject& obj, const FontSpec& base)
    {
        checkKeys(obj, {"family", "size", "bold", "italic", "underline"});
        FontSpec f = base;
        f.family = string(obj, "family", base.family);
        f.size = number(obj, "size", base.size);
        // number() has already capped the size at kMaxNumber, so only the lower bound is checked
        // here.
        if (f.size <= 0) fail("tamanho de fonte inválido");
        f.bold = boolean(obj, "bold", base.bold);
        f.italic = boolean(obj, "italic", base.italic);
        f.underline = boolean(obj, "underline", base.underline);
        return f;
    }

    // main is false for subreports, which may not have page bands. owner is the subreport item's
    // name, or empty for the main body, and width is the default for included fragments.
    void readBandList(const QJsonObject& obj, BandList& list, double width, const QString& owner, bool main)
    {
        list.dataSource = string(obj, "dataSource", {});
        const QJsonArray bands = array(obj, "bands");
        for (int i = 0; i < bands.size(); ++i) {
            Scope s(*this, QString("bands[%1]").arg(i));
            const QJsonObject b = asObject(bands[i]);
            const BandKind kind = [&] {
                const QString text = requiredString(b, "kind");
                for (const auto& [name, v] : kBandKinds)
                    if (text == QLatin1String(name)) return v;
                fail(QString("tipo de banda desconhecido \"%1\"").arg(text));
            }();
            if (!main && (kind == BandKind::PageHeader || kind == BandKind::PageFooter))
                fail("sub-relatório não tem cabeçalho nem rodapé de página");
            std::optional<Band>* slot = nullptr;
            switch (kind) {
            case BandKind::Title: slot = &list.title; break;
            case BandKind::PageHeader: slot = &list.pageHeader; break;
            case BandKind::ColumnHeader: slot = &list.columnHeader; break;
            case BandKind::Detail: slot = &list.detail; break;
            case BandKind::Summary: slot = &list.summary; break;
            case BandKind::PageFooter: slot = &list.pageFooter; break;
            default: break;
            }
            // Each band kind may appear at most once per band list.
            if (*slot) fail(QString("banda \"%1\" repetida").arg(bandKindName(kind)));
            // Default names of subreport bands are prefixed with the owning item's name, so bands
            // of different subreports do not clash in validateNames.
            const QString defaultName = owner.isEmpty() ? bandKindName(kind) : owner + "." + bandKindName(kind);
            *slot = readBand(b, kind, defaultName, width, {}, true);
        }
        const QJsonArray groups = array(obj, "groups");
        for (int i = 0; i < groups.size(); ++i) {
            Scope s(*this, QString("groups[%1]").arg(i));
            const QJsonObject g = asObject(groups[i]);
            checkKeys(g, {"name", "keys", "keepTogether", "reprintHeader", "header", "footer"});
            Group group;
            group.name = requiredString(g, "name");
            // Group names are unique within one band list. Two subreports may still reuse a name.
            for (const auto& other : list.groups)
                if (other.name == group.name) fail(QString("grupo \"%1\" repetido").arg(group.name));
            const QJsonArray keys = array(g, "keys");
            for (const QJsonValue& k : keys) {
                // Each key must be a non-empty field name, and a group needs at least one key.
                if (!k.isString() || k.toString().isEmpty()) fail("\"keys\" deve ser uma lista de nomes de campo");
                group.keys << k.toString();
            }
            if (group.keys.isEmpty()) fail("grupo sem campo de quebra (\"keys\")");
            group.keepTogether = boolean(g, "keepTogether", false);
            group.reprintHeader = boolean(g, "reprintHeader", false);
            if (g.contains("header")) {
                Scope sh(*this, "header");
                // The group name is passed down so that variables in this band reset with this
                // group unless they say otherwise.
                group.header = readBand(asObject(g.value("header")), BandKind::GroupHeader,
                                        group.name + "Header", width, group.name, false);
            }
            if (g.contains("footer")) {
                Scope sf(*this, "footer");
                group.footer = readBand(asObject(g.value("footer")), BandKind::GroupFooter,
                                        group.name + "Footer", width, group.name, false);
            }
            list.groups.push_back(std::move(group));
        }
        // A variable that resets with a group must name a group of its own band list.
        for (Band* band : list.bands())
            for (const Item& item : band->items)
                if (item.type == ItemType::Variable && item.reset == Reset::Group
                    && std::none_of(list.groups.begin(), list.groups.end(),
                                    [&](const Group& g) { return g.name == item.resetGroup; }))
                    fail(QString("variável \"%1\" reinicia no grupo inexistente \"%2\"").arg(item.name, item.resetGroup));
    }

    Band readBand(const QJsonObject& obj, BandKind kind, const QString& defaultName, double width,
                  const QString& group, bool withKind)
    {
        // Group bands get the same keys minus "kind". Their kind comes from the key they sit
        // under.
        if (withKind) checkKeys(obj, {"kind", "name", "height", "visible", "canGrow", "items"});
        else checkKeys(obj, {"name", "height", "visible", "canGrow", "items"});
        Band band;
        band.kind = kind;
        band.name = string(obj, "name", defaultName);
        band.height = number(obj, "height", 0);
        if (band.height < 0) fail("altura negativa");
        band.visible = boolean(obj, "visible", true);
        band.canGrow = boolean(obj, "canGrow", true);
        const QJsonArray items = array(obj, "items");
        for (int i = 0; i < items.size(); ++i) {
            Scope s(*this, QString("items[%1]").arg(i));
            const QJsonObject io = asObject(items[i]);
            // An entry with "include" is a fragment reference, not an item. Its items are copied
            // into this band and do not count toward kMaxItems.
            if (io.contains("include")) {
                includeFragment(io, band, width);
                continue;
            }
            if (++itemCount_ > kMaxItems) fail(QString("mais de %1 itens no layout").arg(kMaxItems));
            Item item = readItem(io, kind, group, false);
            if (item.type == ItemType::SubReport) {
                Scope ss(*this, item.name.isEmpty() ? QString("subreport") : item.name);
                // subReportDepth_ counts nesting along the current path. It drops back after each
                // nested list, so sibling subreports share the same depth.
                if (++subReportDepth_ > kMaxSubReportDepth)
                    fail(QString("sub-relatórios aninhados em mais de %1 níveis").arg(kMaxSubReportDepth));
                // A subreport's fragments default to the width of the subreport item, not to the
                // body width.
                readBandList(io, item.subReport.get(), item.width, item.name, false);
                --subReportDepth_;
            }
            band.items.push_back(std::move(item));
        }
        return band;
    }

    // Width defaults to the band list's width, so a fragment without "width" spans the whole body
    // or subreport.
    void includeFragment(const QJsonObject& obj, Band& band, double width)
    {
        checkKeys(obj, {"include", "x", "y", "width"});
        const QString name = string(obj, "include", {});
        const Fragment* fragment = nullptr;
        try {
            fragment = &builtinFragment(name);
        } catch (const EngineError& e) {
            // Re-thrown as TemplateError, so an unknown fragment name carries this file's name and
            // the path of the include.
            fail(e.message());
        }
        insertFragment(band, *fragment, number(obj, "x", 0), number(obj, "y", 0), number(obj, "width", width));
    }

    // The allowed keys are built per type, so a key belonging to another type, such as "penWidth"
    // on a text, is refused by name. Every field is then read with its default whether the type
    // uses it or not, and the switch at the end checks what each type requires.
    Item readItem(const QJsonObject& obj, BandKind kind, const QString& group, bool inFragment)
    {
        Item it;
        // The type is read first because it decides the allowed keys. A missing "type" is refused
        // rather than taking the Text default.
        it.type = enumValue(obj, "type", kItemTypes, ItemType::Text);
        if (!obj.contains("type")) fail("\"type\" ausente");
        std::initializer_list<const char*> common = {"type", "name", "x", "y", "width", "height", "visible"};
        std::vector<const char*> allowed(common);
        if (inFragment) allowed.push_back("anchor");
        auto allow = [&](std::initializer_list<const char*> keys) { allowed.insert(allowed.end(), keys); };
        const std::initializer_list<const char*> textual = {"format", "blankWhenZero", "align", "valign",
                                                            "wordWrap", "canGrow", "font", "color"};
        switch (it.type) {
        case ItemType::Text: allow({"text"}); allow(textual); break;
        case ItemType::Field: allow({"field"}); allow(textual); break;
        case ItemType::Memo: allow({"text", "field"}); allow(textual); break;
        case ItemType::Variable: allow({"calc", "field", "reset", "group"}); allow(textual); break;
        case ItemType::System: allow({"value", "text"}); allow(textual); break;
        case ItemType::Line: allow({"penWidth", "color", "stretch"}); break;
        case ItemType::Rect: allow({"penWidth", "color", "fill", "stretch"}); break;
        case ItemType::Image: allow({"source", "data", "keepAspect", "align"}); break;
        case ItemType::SubReport: allow({"dataSource", "bands", "groups"}); break;
        }
        for (auto k = obj.begin(); k != obj.end(); ++k)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k.key() == QLatin1String(a); }))
                fail(QString("chave \"%1\" não se aplica a um item \"%2\"").arg(k.key(), nameOf(kItemTypes, it.type)));

        it.name = string(obj, "name", {});
        it.x = number(obj, "x", 0);
        it.y = number(obj, "y", 0);
        it.width = number(obj, "width", 0);
        it.height = number(obj, "height", 0);
        if (it.width < 0 || it.height < 0) fail("largura ou altura negativa");
        it.visible = boolean(obj, "visible", true);
        it.text = string(obj, "text", {});
        it.field = string(obj, "field", {});
        it.format = string(obj, "format", {});
        it.blankWhenZero = boolean(obj, "blankWhenZero", false);
        it.align = enumValue(obj, "align", kHAligns, HAlign::Left);
        it.valign = enumValue(obj, "valign", kVAligns, VAlign::Top);
        it.wordWrap = boolean(obj, "wordWrap", false);
        // Memos grow unless told otherwise, and every other type does not.
        // LayoutWriter::defaultItem must agree with this.
        it.canGrow = boolean(obj, "canGrow", it.type == ItemType::Memo);
        it.font = defaultFont_;
        if (obj.contains("font")) {
            Scope s(*this, "font");
            it.font = readFont(object(obj, "font"), defaultFont_);
        }
        // The default is the Item's own initial color, the same one the writer compares against.
        it.color = color(obj, "color", it.color);
        it.penWidth = number(obj, "penWidth", it.penWidth);
        it.fill = color(obj, "fill", 0);
        it.stretch = boolean(obj, "stretch", false);
        it.imageSource = string(obj, "source", {});
        if (obj.contains("data")) {
            // The text must decode to at least one byte; otherwise the item is refused.
            it.imageData = QByteArray::fromBase64(string(obj, "data", {}).toLatin1());
            if (it.imageData.isEmpty()) fail("imagem vazia em \"data\"");
        }
        it.keepAspect = boolean(obj, "keepAspect", true);

        switch (it.type) {
        case ItemType::Field:
            if (it.field.isEmpty()) fail("item de campo sem \"field\"");
            break;
        case ItemType::Memo:
            if (obj.contains("text") && obj.contains("field")) fail("memo com \"text\" e \"field\" juntos");
            break;
        case ItemType::Variable:
            // A sum needs a field; count and code may have none.
            it.calc = enumValue(obj, "calc", kCalcs, Calc::Sum);
            if (it.calc == Calc::Sum && it.field.isEmpty()) fail("soma sem \"field\"");
            // The reset defaults by band kind through defaultReset.
            it.reset = enumValue(obj, "reset", kResets, defaultReset(kind));
            // resetGroup defaults to the enclosing group only when the reset is by group. Outside
            // a group band that name is empty, so a detail variable with "reset": "group" and no
            // "group" is refused.
            it.resetGroup = string(obj, "group", it.reset == Reset::Group ? group : QString());
            if (it.reset == Reset::Group && it.resetGroup.isEmpty()) fail("variável reiniciada por grupo sem \"group\"");
            break;
        case ItemType::System:
            // A system item must say which value it shows. It never takes the page-number
            // fallback.
            if (!obj.contains("value")) fail("\"value\" ausente");
            it.system = enumValue(obj, "value", kSystemValues, SystemValue::PageNumber);
            break;
        case ItemType::Image:
            if (it.imageSource.isEmpty() && it.imageData.isEmpty()) fail("imagem sem \"source\" nem \"data\"");
            break;
        case ItemType::SubReport:
            // Fragments cannot hold subreports.
            if (inFragment) fail("fragmento não pode conter sub-relatório");
            it.dataSource = string(obj, "dataSource", {});
            if (it.dataSource.isEmpty()) fail("sub-relatório sem \"dataSource\"");
            break;
        default:
            break;
        }
        return it;
    }

    // Variables in group bands reset with their group, those in page bands per page, and all
    // others per report.
    static Reset defaultReset(BandKind kind)
    {
        switch (kind) {
        case BandKind::GroupHeader: case BandKind::GroupFooter: return Reset::Group;
        case BandKind::PageHeader: case BandKind::PageFooter: return Reset::Page;
        default: return Reset::Report;
        }
    }

    // Names are how report code reaches items and bands: every one unique, none empty
    // (unnamed items get the first free "<type><n>").
    void validateNames(Layout& layout)
    {
        // Two passes. The first collects every explicit name and refuses duplicates, and only then
        // are unnamed items named, so a generated name never takes a name given explicitly further
        // on in the layout.
        std::set<QString> items, bands;
        forEachBand(layout.body, [&](Band& band, BandList&) {
            if (!bands.insert(band.name).second) fail(QString("banda \"%1\" repetida").arg(band.name));
            for (Item& item : band.items)
                if (!item.name.isEmpty() && !items.insert(item.name).second)
                    fail(QString("item \"%1\" repetido (os nomes dos itens são únicos no layout)").arg(item.name));
        });
        std::map<QString, int> counters;
        forEachBand(layout.body, [&](Band& band, BandList&) {
            for (Item& item : band.items) {
                if (!item.name.isEmpty()) continue;
                const QString base = nameOf(kItemTypes, item.type);
                QString candidate;
                // Counters are kept per type across the whole layout. Example: with an explicit
                // "text1", the first unnamed text item skips that name and becomes "text2".
                do candidate = base + QString::number(++counters[base]);
                while (items.count(candidate));
                item.name = candidate;
                items.insert(candidate);
            }
        });
    }

    QString source_;
    QStringList path_;
    // Counted across the whole read, so the limit covers subreports too.
    int itemCount_ = 0;
    int subReportDepth_ = 0;
    // The starting font of every item read from here on.
    FontSpec defaultFont_;
};

}  // namespace

// A quick test on at most the first 4096 bytes, after dropping a UTF-8 byte order mark. It is true
// only when "format" is the first key of the top-level object and its value is the layout
// signature, with any whitespace between those tokens. A file whose "format" comes later is not
// recognised here, though readLayout would read it.
bool hasLayoutSignature(const QByteArray& content)
{
    static const QRegularExpression signature(
        QStringLiteral("^\\s*\\{\\s*\"format\"\\s*:\\s*\"%1\"").arg(QLatin1String(kLayoutSignature)));
    QByteArray head = content.left(4096);
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    return signature.match(QString::fromUtf8(head)).hasMatch();
}

QByteArray writeLayout(const Layout& layout)
{
    return LayoutWriter(layout).write();
}

// A new reader per call, so the counters and default font start fresh for each document.
Layout readLayout(const QByteArray& content, const QString& source)
{
    return LayoutReader(source).readLayout(content);
}

Fragment readFragment(const QByteArray& content, const QString& source)
{
    return LayoutReader(source).readFragment(content);
}

// Each fragment is read once per name and kept for the life of the program. The returned reference
// stays valid because std::map never moves its elements on insertion, and the mutex serialises
// lookup and first read across threads. A failed read throws before emplace, so nothing is cached
// and a later call tries again.
const Fragment& builtinFragment(const QString& name)
{
    static std::mutex mutex;
    static std::map<QString, Fragment> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    ensureEngineResources();
    const QString path = QStringLiteral(":/layouts/fragments/%1.json").arg(name);
    QFile file(path);
    // Unknown names throw EngineError. includeFragment turns it into a TemplateError for the
    // including file.
    if (!file.open(QIODevice::ReadOnly)) throw EngineError(QString("Fragmento de layout inexistente: %1").arg(name));
    return cache.emplace(name, readFragment(file.readAll(), path)).first->second;
}

// extra is how much wider the target is than the fragment. Example: a fragment 100 wide placed at
// width 160 gives extra 60. A right-anchored item at x 80 moves to 140, a centered one moves 30,
// and a stretched one grows by 60. Every item then shifts by (x, y). A narrower width gives a
// negative extra and moves or shrinks items the other way.
void insertFragment(Band& band, const Fragment& fragment, double x, double y, double width)
{
    const double extra = width - fragment.width;
    for (size_t i = 0; i < fragment.items.size(); ++i) {
        Item item = fragment.items[i];
        switch (fragment.anchors[i]) {
        case Fragment::Anchor::Left: break;
        case Fragment::Anchor::Right: item.x += extra; break;
        case Fragment::Anchor::Center: item.x += extra / 2; break;
        case Fragment::Anchor::Stretch: item.width += extra; break;
        }
        item.x += x;
        item.y += y;
        band.items.push_back(std::move(item));
    }
    // The band grows to hold the fragment below y but never shrinks.
    band.height = std::max(band.height, y + fragment.height);
}

}  // namespace velmar::engine
