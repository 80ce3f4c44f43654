/*
 * Turns a layout, its data sources and the report's handlers into a Document of placed primitives.
 * run first resolves every item once: fonts, field indices, variables, images and handlers go into
 * per-item and per-band-list plans keyed by addresses inside the pass's own copy of the layout. It
 * then walks the main list's rows, laying out each band into a BandImage and handing it to
 * PagePlacer. PagePlacer calls back through PageSource for page headers, footers, per-page sums
 * and values known only once placed. Sub-reports are walked inside the band that holds them, with
 * a stack of scopes telling handlers whose row they see.
 */
#include "engine/LayoutPass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include <sys/stat.h>

#include <QFile>
#include <QImage>

#include "engine/BandImage.h"
#include "engine/EngineError.h"
#include "engine/EngineResources.h"
#include "engine/Fonts.h"
#include "engine/PagePlacer.h"

namespace velmar::engine {

namespace {
// Tolerance used in the millimetre comparisons below.
constexpr double kEps = kLayoutEpsilon;
}  // namespace

// ---------------------------------------------------------------------------------------

class LayoutPass : public PageSource {
public:
    // layout_ is a copy: handlers that change texts or visibility through HookContext change this
    // copy, never the caller's layout. sources_ and hooks_ are references and must outlive the
    // pass.
    LayoutPass(const Layout& layout, const DataSources& sources, const Hooks& hooks, const RenderOptions& options)
        : layout_(layout), sources_(sources), hooks_(hooks), options_(options) {}

    Document run();

    // For HookContext.
    Value field(int scope, const QString& name) const;
    Value variable(const QString& name) const;
    int row(int scope) const;
    void setText(const QString& item, const QString& text) { layout_.setText(item, text); }
    void setVisible(const QString& name, bool visible) { layout_.setVisible(name, visible); }

private:
    // Indices resolved for one item into doc_.fonts (and metrics_), doc_.sources, variables_ and
    // doc_.images, -1 when unused; the handler pointers point into hooks_.
    struct ItemPlan {
        int field = -1;
        int font = 0;
        int source = 0;
        int variable = -1;
        int image = -1;
        const FieldTextHook* textHook = nullptr;
        const VariableHook* variableHook = nullptr;
        const VisibleHook* visibleHook = nullptr;
    };
    // perPage holds only for page-reset variables of the main body; in a sub-report such a
    // variable accumulates like a report-level one.
    struct Variable {
        const Item* item = nullptr;
        int field = -1;
        Value value;
        bool perPage = false;
        int groupLevel = -1;   // Reset::Group: the level within its band list
    };
    struct ListPlan {
        DataSource* source = nullptr;
        std::vector<std::vector<int>> groupKeys;   // per level: field indices
        std::vector<int> variables;                // sums and counts fed by each row
    };
    // One entry per band list being walked. Scope 0 is the body, and each running sub-report
    // pushes one, so a handler's field and row calls read the list it belongs to.
    struct Scope {
        const BandList* list;
        ListPlan* plan;
    };
    // A value printed before it is known. A primitive's late field holds its 1-based index here,
    // and 0 means its text is final.
    struct LateValue {
        enum Kind { PageNumber, PageCount, PageNofM, PageVariable } kind;
        QString pattern;
        int variable = -1;
        const Item* item = nullptr;
    };

    void prepareList(const BandList& list, DataSource* source, const QString& owner);
    void prepareItem(const Item& item, const Band& band, const BandList& list, ListPlan& plan);
    int fontIndex(const FontSpec& style);
    int sourceIndex(const Band* band, const Item* item, bool inSubReport = false);
    int imageIndex(const Item& item);
    void checkHookNames() const;

    void walk(int scope, BandSink& sink, bool main);
    int firstBreak(const ListPlan& plan, int previous, int current) const;
    void resetVariables(const ListPlan& plan, int groupLevel);   // -1: the whole list
    std::vector<std::pair<int, Value>> accumulate(const ListPlan& plan, int row);

    std::optional<BandImage> layoutBand(const Band* band, int scope);
    BandImage runSubReport(const Item& item);
    static QString fitText(const QString& text, const FontMetricsMm& metrics, double width);
    void emitText(BandImage& img, const Item& item, const ItemPlan& plan, const QStringList& lines,
                  double top, double height, int late);
    QString itemText(const Item& item, const ItemPlan& plan, int scope, int& late, bool& numeric);

    void realign(Primitive& p) const;

    // PageSource
    std::vector<BandImage> topOfPage(bool firstPage) override;
    std::optional<BandImage> pageFooter() override;
    double pageFooterReserve() const override { return layout_.body.pageFooter ? layout_.body.pageFooter->height : 0; }
    void resetPageVariables() override;
    void addToPage(const std::vector<std::pair<int, Value>>& adds) override;
    bool resolveOnPlacement(Primitive& p) const override;
    void resolveAfterLastPage(Primitive& p, int page, int pageCount) const override;

private:
    Layout layout_;
    const DataSources& sources_;
    const Hooks& hooks_;
    RenderOptions options_;
    Document doc_;
    std::vector<std::unique_ptr<FontMetricsMm>> metrics_;
    std::unordered_map<const Item*, ItemPlan> plans_;
    std::unordered_map<const BandList*, ListPlan> listPlans_;
    std::vector<Variable> variables_;
    QHash<QString, int> variableByName_;
    std::vector<LateValue> late_;
    std::vector<Scope> scopes_;
    QHash<QString, int> imageBySource_;
};

// Each HookContext call forwards to the pass with the scope the context was created for.
Value HookContext::field(const QString& name) const { return pass_.field(scope_, name); }
Currency HookContext::currency(const QString& name) const { return toCurrency(field(name)).value_or(Currency()); }
Value HookContext::variable(const QString& name) const { return pass_.variable(name); }
int HookContext::row() const { return pass_.row(scope_); }
void HookContext::setText(const QString& item, const QString& text) const { pass_.setText(item, text); }
void HookContext::setVisible(const QString& name, bool visible) const { pass_.setVisible(name, visible); }

QList<QPair<QString, QString>> Hooks::names() const
{
    QList<QPair<QString, QString>> out;
    // Field-text and variable handlers must name items; visibility handlers accept an item or a
    // band; before-band handlers must name bands.
    for (auto it = fieldText_.cbegin(); it != fieldText_.cend(); ++it) out.append({it.key(), "item"});
    for (auto it = variable_.cbegin(); it != variable_.cend(); ++it) out.append({it.key(), "item"});
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it) out.append({it.key(), "item or band"});
    for (auto it = beforeBand_.cbegin(); it != beforeBand_.cend(); ++it) out.append({it.key(), "band"});
    return out;
}

// Reads the current row of the scope's source; a list without a data source cannot answer.
Value LayoutPass::field(int scope, const QString& name) const
{
    const DataSource* source = scopes_.at(scope).plan->source;
    if (!source) throw EngineError(QString("Campo \"%1\" pedido sem fonte de dados").arg(name));
    return source->current(name);
}

Value LayoutPass::variable(const QString& name) const
{
    auto it = variableByName_.constFind(name);
    if (it == variableByName_.cend()) throw EngineError(QString("Variável inexistente no layout: %1").arg(name));
    return variables_[*it].value;
}

// The position set by walk, which is -1 before the first row.
int LayoutPass::row(int scope) const
{
    const DataSource* source = scopes_.at(scope).plan->source;
    return source ? source->position() : -1;
}

// ---------------------------------------------------------------------------------------
// Preparation: resolve every name once, so the row loop only indexes.

int LayoutPass::fontIndex(const FontSpec& style)
{
    // Equal font specs share one entry, found by linear search; metrics_ grows in step with
    // doc_.fonts so one index serves both.
    for (size_t i = 0; i < doc_.fonts.size(); ++i)
        if (doc_.fonts[i] == style) return int(i);
    doc_.fonts.push_back(style);
    metrics_.push_back(std::make_unique<FontMetricsMm>(style));
    return int(doc_.fonts.size() - 1);
}

int LayoutPass::sourceIndex(const Band* band, const Item* item, bool inSubReport)
{
    // Each call appends a new entry, even for a band and item already recorded.
    PrimitiveSource source;
    source.inSubReport = inSubReport;
    if (band) source.band = band->name, source.bandKind = band->kind;
    if (item) source.item = item->name, source.itemType = item->type, source.system = item->system, source.format = item->format;
    doc_.sources.push_back(std::move(source));
    return int(doc_.sources.size() - 1);
}

namespace {

// Something other than a regular file stands at `path` (a missing file is not special).
bool isSpecialFile(const QString& path)
{
    struct stat st {};
    // A path stat cannot read gives false, leaving the missing-file error to QImage below.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

int LayoutPass::imageIndex(const Item& item)
{
    // Embedded pictures are keyed by item name, files and resources by path, so each distinct file
    // is decoded once and its index shared.
    const QString key = item.imageData.isEmpty() ? item.imageSource : QString("data:") + item.name;
    if (auto it = imageBySource_.constFind(key); it != imageBySource_.cend()) return *it;
    ensureEngineResources();
    QImage image;
    if (!item.imageData.isEmpty()) {
        image = QImage::fromData(item.imageData);
        if (image.isNull()) throw EngineError(QString("Imagem inválida no item \"%1\"").arg(item.name));
    } else {
        // A file of the machine must be a regular one: a FIFO or a device at that name would
        // block or never end.
        if (!item.imageSource.startsWith(u':') && isSpecialFile(item.imageSource))
            throw EngineError(QString("Imagem \"%1\" do item \"%2\" não é um arquivo comum").arg(item.imageSource, item.name));
        image = QImage(item.imageSource);
        if (image.isNull())
            throw EngineError(QString("Imagem \"%1\" do item \"%2\" não encontrada ou ilegível").arg(item.imageSource, item.name));
    }
    doc_.images.push_back(image);
    imageBySource_.insert(key, int(doc_.images.size() - 1));
    return int(doc_.images.size() - 1);
}

void LayoutPass::prepareList(const BandList& list, DataSource* source, const QString& owner)
{
    // Plans are keyed by the list's address; run and runSubReport later fetch them with at(),
    // which throws for a list not prepared here.
    ListPlan& plan = listPlans_[&list];
    plan.source = source;
    for (const Group& g : list.groups) {
        std::vector<int> keys;
        for (const QString& k : g.keys) {
            // A group key on a list without a data source therefore throws as well.
            const int index = source ? source->fieldIndex(k) : -1;
            if (index < 0)
                throw EngineError(QString("Campo de quebra \"%1\" do grupo \"%2\" não existe na fonte de dados%3")
                                      .arg(k, g.name, owner.isEmpty() ? QString() : " de " + owner));
            keys.push_back(index);
        }
        plan.groupKeys.push_back(std::move(keys));
    }
    // Items are prepared band by band in page order; sub-reports recurse from prepareItem.
    for (const Band* band : list.bands())
        for (const Item& item : band->items) prepareItem(item, *band, list, plan);
}

void LayoutPass::prepareItem(const Item& item, const Band& band, const BandList& list, ListPlan& listPlan)
{
    ItemPlan plan;
    // The primitive source records whether the item sits in a sub-report, that is in any list
    // other than the body.
    plan.source = sourceIndex(&band, &item, &list != &layout_.body);
    DataSource* source = listPlan.source;
    auto resolveField = [&](const QString& name) {
        const int index = source ? source->fieldIndex(name) : -1;
        if (index < 0)
            throw EngineError(QString("Campo \"%1\" do item \"%2\" não existe na fonte de dados").arg(name, item.name));
        return index;
    };
    if (item.isTextual()) plan.font = fontIndex(item.font);
    // A Memo without a field keeps field -1 and prints its own text.
    if ((item.type == ItemType::Field || item.type == ItemType::Memo) && !item.field.isEmpty())
        plan.field = resolveField(item.field);
    if (item.type == ItemType::Variable) {
        Variable v;
        v.item = &item;
        // A Count without a field counts every row; Code variables never read a field.
        if (item.calc != Calc::Code && !item.field.isEmpty()) v.field = resolveField(item.field);
        v.perPage = item.reset == Reset::Page && &list == &layout_.body;
        // When several groups share the name the last one wins; with no match the level stays -1,
        // and only the list-wide reset at the start of walk zeroes it.
        if (item.reset == Reset::Group)
            for (size_t l = 0; l < list.groups.size(); ++l)
                if (list.groups[l].name == item.resetGroup) v.groupLevel = int(l);
        plan.variable = int(variables_.size());
        variableByName_.insert(item.name, plan.variable);
        // Only sums and counts are fed rows and reset; a Code variable's value comes from its
        // handler alone.
        if (item.calc != Calc::Code) listPlan.variables.push_back(plan.variable);
        variables_.push_back(std::move(v));
    }
    if (item.type == ItemType::Image) plan.image = imageIndex(item);
    plan.textHook = hooks_.fieldText(item.name);
    plan.variableHook = hooks_.variableValue(item.name);
    plan.visibleHook = hooks_.visible(item.name);
    // layoutBand later finds each item's plan by its address in layout_ with at().
    plans_[&item] = plan;
    if (item.type == ItemType::SubReport && item.subReport) {
        // A sub-report's source must be supplied by name; its bands are prepared with that source,
        // and errors name it.
        DataSource* sub = sources_.find(item.dataSource);
        if (!sub)
            throw EngineError(QString("Fonte de dados \"%1\" do sub-relatório \"%2\" não informada").arg(item.dataSource, item.name));
        prepareList(*item.subReport, sub, QString("\"%1\"").arg(item.dataSource));
    }
}

void LayoutPass::checkHookNames() const
{
    // A handler for a name absent from the layout, sub-reports included, stops the run before any
    // page is made.
    for (const auto& [name, what] : hooks_.names()) {
        const bool isItem = layout_.findItem(name) != nullptr;
        const bool isBand = layout_.findBand(name) != nullptr;
        const bool ok = what == "item" ? isItem : what == "band" ? isBand : (isItem || isBand);
        if (!ok)
            throw EngineError(QString("Tratador registrado para \"%1\", que não existe no layout \"%2\"").arg(name, layout_.name));
    }
}

// ---------------------------------------------------------------------------------------
// Variables

void LayoutPass::resetVariables(const ListPlan& plan, int groupLevel)
{
    // groupLevel -1 zeroes every sum and count of the list; a level zeroes only those reset by
    // that group.
    for (int slot : plan.variables)
        if (groupLevel < 0 || variables_[slot].groupLevel == groupLevel) variables_[slot].value = std::int64_t(0);
}

// Count adds 1 for a row whose field is not null, or for any row when it has no field; Sum adds
// the field's value. Page-reset sums are returned instead of applied, and walk attaches them to
// the detail band's image.
std::vector<std::pair<int, Value>> LayoutPass::accumulate(const ListPlan& plan, int row)
{
    std::vector<std::pair<int, Value>> pageAdds;
    for (int slot : plan.variables) {
        Variable& v = variables_[slot];
        Value add;
        if (v.item->calc == Calc::Count) {
            if (v.field < 0 || !isNull(plan.source->value(row, v.field))) add = std::int64_t(1);
        } else {
            add = plan.source->value(row, v.field);
        }
        if (v.perPage) pageAdds.emplace_back(slot, std::move(add));
        else v.value = addValues(v.value, add);
    }
    return pageAdds;
}

void LayoutPass::resetPageVariables()
{
    // Only page-reset variables of the main body are zeroed here.
    for (Variable& v : variables_)
        if (v.perPage) v.value = std::int64_t(0);
}

void LayoutPass::addToPage(const std::vector<std::pair<int, Value>>& adds)
{
    for (const auto& [slot, value] : adds) variables_[slot].value = addValues(variables_[slot].value, value);
}

// ---------------------------------------------------------------------------------------
// Walking the rows of a band list

int LayoutPass::firstBreak(const ListPlan& plan, int previous, int current) const
{
    // Returns the outermost level whose key fields differ between the two rows, or the group count
    // when none does. Example: with groups region and city, rows 4 and 5 share a region but differ
    // in city, giving 1, so only the city group closes and reopens.
    for (size_t level = 0; level < plan.groupKeys.size(); ++level)
        for (int field : plan.groupKeys[level])
            if (!sameValue(plan.source->value(previous, field), plan.source->value(current, field))) return int(level);
    return int(plan.groupKeys.size());
}

void LayoutPass::walk(int scope, BandSink& sink, bool main)
{
    const BandList& list = *scopes_[scope].list;
    ListPlan& plan = *scopes_[scope].plan;
    DataSource* source = plan.source;
    const int groups = int(list.groups.size());
    const int rows = source ? source->rowCount() : 0;
    // Position -1 until the first row, so bands laid out before it read no row.
    if (source) source->setPosition(-1);
    resetVariables(plan, -1);
    // The main list's title and column header come from topOfPage instead, once per page.
    if (!main) {
        if (auto img = layoutBand(list.title ? &*list.title : nullptr, scope)) sink.band(std::move(*img));
        if (auto img = layoutBand(list.columnHeader ? &*list.columnHeader : nullptr, scope)) sink.columnHeader(std::move(*img));
    }
    auto open = [&](int level) {
        // Sums reset by this group are zeroed before its header is laid out, so the group's footer
        // shows its own total.
        resetVariables(plan, level);
        const Group& g = list.groups[level];
        sink.openGroup(level, g, layoutBand(g.header ? &*g.header : nullptr, scope));
    };
    auto close = [&](int level) {
        const Group& g = list.groups[level];
        sink.closeGroup(level, g, layoutBand(g.footer ? &*g.footer : nullptr, scope));
    };
    for (int r = 0; r < rows; ++r) {
        // The first row opens every group; later rows close and reopen from the first level that
        // changed.
        const int level = r == 0 ? 0 : firstBreak(plan, r - 1, r);
        if (r > 0 && level < groups) {
            source->setPosition(r - 1);   // footers show the last row of their group
            // Inner groups close before outer ones.
            for (int l = groups - 1; l >= level; --l) close(l);
        }
        source->setPosition(r);
        // Outer headers come before inner ones, all laid out on the new row.
        for (int l = level; l < groups; ++l) open(l);
        // Report and group sums take in the row before the detail band is laid out, so the detail
        // shows totals that include it.
        auto pageAdds = accumulate(plan, r);
        if (auto img = layoutBand(list.detail ? &*list.detail : nullptr, scope)) {
            img->pageAdds = std::move(pageAdds);
            sink.band(std::move(*img));
        } else if (!pageAdds.empty()) {
            // With no detail band to carry them, page sums are added at once.
            addToPage(pageAdds);
        }
    }
    // An empty source opens no groups, so it closes none; the summary still prints.
    if (rows > 0)
        for (int l = groups - 1; l >= 0; --l) close(l);
    if (auto img = layoutBand(list.summary ? &*list.summary : nullptr, scope)) sink.band(std::move(*img));
    sink.end();
}

BandImage LayoutPass::runSubReport(const Item& item)
{
    const BandList& list = *item.subReport;
    // Each run starts the sub-report's rows from -1 and its sums from zero, once per printing of
    // the band that holds it.
    scopes_.push_back({&list, &listPlans_.at(&list)});
    StripSink strip;
    walk(int(scopes_.size() - 1), strip, false);
    // Popped after the walk, so the parent's handlers read the parent's row again.
    scopes_.pop_back();
    return std::move(strip.strip);
}

std::vector<BandImage> LayoutPass::topOfPage(bool firstPage)
{
    std::vector<BandImage> out;
    const BandList& body = layout_.body;
    // Page header, then the title on the first page only, then the column header, all in scope 0.
    for (const auto* band : {&body.pageHeader, firstPage ? &body.title : nullptr, &body.columnHeader})
        if (band && *band)
            if (auto img = layoutBand(&**band, 0)) out.push_back(std::move(*img));
    return out;
}

std::optional<BandImage> LayoutPass::pageFooter()
{
    return layoutBand(layout_.body.pageFooter ? &*layout_.body.pageFooter : nullptr, 0);
}

// ---------------------------------------------------------------------------------------
// Laying out one band

QString LayoutPass::itemText(const Item& item, const ItemPlan& plan, int scope, int& late, bool& numeric)
{
    // late becomes the 1-based index of a LateValue pushed for this item. numeric tells whether
    // the value is a number, whatever a text handler later makes of it.
    late = 0;
    numeric = false;
    const DataSource* source = scopes_[scope].plan->source;
    Value value;
    bool hasValue = false;
    switch (item.type) {
    case ItemType::Text:
        return item.text;
    case ItemType::Memo:
        if (plan.field < 0) return item.text;
        [[fallthrough]];
    case ItemType::Field: {
        const int row = source->position();
        // A position outside the rows, such as -1, leaves the value empty; it is still formatted
        // and passed to the handler.
        if (row >= 0 && row < source->rowCount()) value = source->value(row, plan.field);
        hasValue = true;
        break;
    }
    case ItemType::Variable: {
        const Variable& v = variables_[plan.variable];
        // A variable handler replaces the computed value and is asked each time the item is laid
        // out.
        if (plan.variableHook) {
            value = (*plan.variableHook)(HookContext(*this, scope, {}, item.name));
        } else if (v.perPage) {
            // A page sum is not known until its band is placed, so the item gets a placeholder
            // that resolveOnPlacement fills.
            late_.push_back({LateValue::PageVariable, {}, plan.variable, &item});
            late = int(late_.size());
            return {};
        } else {
            value = v.value;
        }
        hasValue = true;
        break;
    }
    case ItemType::System: {
        // An empty item text falls back to the default pattern.
        auto pattern = [&](const char* fallback) { return item.text.isEmpty() ? QString::fromUtf8(fallback) : item.text; };
        switch (item.system) {
        case SystemValue::PageNumber:
            late_.push_back({LateValue::PageNumber, pattern("%1")});
            break;
        case SystemValue::PageCount:
            late_.push_back({LateValue::PageCount, pattern("%1")});
            break;
        case SystemValue::PageNofM:
            late_.push_back({LateValue::PageNofM, pattern("Página %1 de %2")});
            break;
        case SystemValue::Date:
        case SystemValue::Time:
        case SystemValue::DateTime: {
            const QString format = !item.format.isEmpty() ? item.format
                : item.system == SystemValue::Date ? QStringLiteral("dd/MM/yyyy")
                : item.system == SystemValue::Time ? QStringLiteral("hh:mm")
                : QStringLiteral("dd/MM/yyyy hh:mm");
            // Dates and times are final now, taken from options_.now, so every page shows the same
            // instant.
            const QString text = formatValue(options_.now, format);
            // A text holding %1 receives the formatted date; otherwise the date alone prints.
            return item.text.contains("%1") ? item.text.arg(text) : text;
        }
        }
        // Page numbers wait for the last page; late indexes the entry just pushed, counting from
        // 1.
        late = int(late_.size());
        return {};
    }
    default:
        return {};
    }
    numeric = isNumeric(value);
    QString text = hasValue ? formatValue(value, item.format, item.blankWhenZero) : QString();
    // The handler gets the raw value and the formatted text, and what it returns is printed as is.
    if (plan.textHook) text = (*plan.textHook)(HookContext(*this, scope, {}, item.name), value, text);
    return text;
}

QString LayoutPass::fitText(const QString& text, const FontMetricsMm& metrics, double width)
{
    // Binary search over prefix lengths, keeping the invariant below. Example: if 7 characters fit
    // and 8 do not, lo and hi close in on 7 and 8 and the first 7 are kept. When not even one
    // character fits, the result is empty.
    if (metrics.advance(text) <= width + kEps) return text;
    qsizetype lo = 0, hi = text.size();   // text.left(lo) fits, text.left(hi) does not
    while (hi - lo > 1) {
        const qsizetype mid = (lo + hi) / 2;
        (metrics.advance(text.left(mid)) <= width + kEps ? lo : hi) = mid;
    }
    return text.left(lo);
}

void LayoutPass::emitText(BandImage& img, const Item& item, const ItemPlan& plan, const QStringList& lines,
                          double top, double height, int late)
{
    const FontMetricsMm& m = *metrics_[plan.font];
    const int n = int(lines.size());
    // Height of the text block: one full line plus one line spacing for each further line.
    // Example: 3 lines, spacing 3.5, height 3.2 give 10.2; in a 12 mm item aligned Middle the
    // offset is 0.9.
    const double block = (n - 1) * m.lineSpacing() + m.height();
    double offset = 0;
    if (item.valign == VAlign::Middle) offset = (height - block) / 2;
    else if (item.valign == VAlign::Bottom) offset = height - block;
    // Text taller than its item starts at the top and runs past the bottom, never above the item.
    offset = std::max(0.0, offset);
    for (int i = 0; i < n; ++i) {
        // Late primitives keep their empty line, since their text is filled in after placement.
        if (lines[i].isEmpty() && !late) continue;
        Primitive p;
        p.kind = PrimitiveKind::Text;
        p.align = item.align;
        p.font = std::uint16_t(plan.font);
        p.source = plan.source;
        p.late = late;
        p.color = item.color;
        p.text = lines[i];
        p.x = float(item.x);
        p.w = float(item.width);
        const double lineTop = top + offset + i * m.lineSpacing();
        // A single line takes the whole item box, its vertical alignment carried by the baseline;
        // several lines each get a box one line spacing high.
        if (n == 1) {
            p.y = float(top);
            p.h = float(height);
        } else {
            p.y = float(lineTop);
            p.h = float(m.lineSpacing());
        }
        p.baseline = float(lineTop + m.ascent());
        realign(p);
        // Each text line records in keeps the same vertical span as its box.
        img.keeps.emplace_back(n == 1 ? top : lineTop, n == 1 ? top + height : lineTop + m.lineSpacing());
        img.prims.push_back(std::move(p));
    }
}

void LayoutPass::realign(Primitive& p) const
{
    // textX is where the text starts for its alignment, and right-aligned text wider than its box
    // starts left of x. Example: box 30 mm at x 10 with text 20 mm wide, centred, gives 15.
    const double advance = metrics_[p.font]->advance(p.text);
    switch (p.align) {
    case HAlign::Left: p.textX = p.x; break;
    case HAlign::Center: p.textX = float(p.x + (p.w - advance) / 2); break;
    case HAlign::Right: p.textX = float(p.x + p.w - advance); break;
    }
}

std::optional<BandImage> LayoutPass::layoutBand(const Band* bandPtr, int scope)
{
    if (!bandPtr) return std::nullopt;
    const Band& band = *bandPtr;
    // The before-band handler runs first, even for a band that then stays hidden. It can hide the
    // band itself through setVisible, since band points into layout_.
    if (auto hook = hooks_.beforeBand(band.name)) (*hook)(HookContext(*this, scope, band.name, {}));
    if (!band.visible) return std::nullopt;
    if (auto hook = hooks_.visible(band.name); hook && !(*hook)(HookContext(*this, scope, band.name, {})))
        return std::nullopt;

    struct Laid {
        const Item* item;
        const ItemPlan* plan;
        bool visible = false;
        bool stretcher = false;
        double shift = 0;
        double growth = 0;
        QStringList lines;
        int late = 0;
        std::optional<BandImage> strip;
    };
    const size_t count = band.items.size();
    std::vector<Laid> laid(count);
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) {
        order[i] = i;
        laid[i].item = &band.items[i];
        laid[i].plan = &plans_.at(&band.items[i]);
    }
    // Items are handled by top edge, ties in layout order, which the growing queue below relies
    // on.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return band.items[a].y < band.items[b].y; });

    double designBottom = 0, finalBottom = 0;
    // Growing items laid out so far, lowest bottom edge first. Items come in order of their
    // top edge, so once a growing item ends above one item it ends above every later one:
    // it leaves the queue for good and its move joins `pushed`.
    using Pending = std::pair<double, double>;   // bottom edge, how far it pushes what is below
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> growing;
    std::optional<double> pushed;
    for (size_t k = 0; k < count; ++k) {
        Laid& l = laid[order[k]];
        const Item& item = *l.item;
        // Moved down (or up) by the growing items that end above this one.
        while (!growing.empty() && growing.top().first <= item.y + kEps) {
            // The largest push of any finished grower applies to this item and every later one.
            pushed = pushed ? std::max(*pushed, growing.top().second) : growing.top().second;
            growing.pop();
        }
        // Example: a memo at y 10, 5 high, that needs 13 mm grows by 8. Items whose top is at 15
        // or further down move 8; an item at y 12 beside it stays put.
        if (pushed) l.shift = *pushed;

        l.visible = item.visible;
        if (l.visible && l.plan->visibleHook)
            l.visible = (*l.plan->visibleHook)(HookContext(*this, scope, band.name, item.name));
        if (l.visible) {
            if (item.isTextual()) {
                bool numeric = false;
                const QString text = itemText(item, *l.plan, scope, l.late, numeric);
                if (l.late) {
                    // A late item gets one empty line so that emitText still makes its primitive.
                    l.lines = QStringList{QString()};
                } else {
                    const FontMetricsMm& m = *metrics_[l.plan->font];
                    l.lines = wrapText(text, m, item.width, item.wraps());
                    // A text that does not wrap stops at the item's right edge, as a cut
                    // label would; a number is never cut, a wrong amount being worse than
                    // one that overflows its column.
                    if (!item.wraps() && !numeric)
                        for (QString& line : l.lines) line = fitText(line, m, item.width);
                    const double need = (l.lines.size() - 1) * metrics_[l.plan->font]->lineSpacing()
                                        + metrics_[l.plan->font]->height();
                    if (item.grows() && band.canGrow) {
                        l.stretcher = true;
                        // A growing text never shrinks its item below the designed height.
                        l.growth = std::max(0.0, need - item.height);
                    } else if (item.grows()) {
                        // A band that may not grow keeps the lines that fit in it.
                        const qsizetype fit = std::max<qsizetype>(
                            1, qsizetype(std::floor((band.height - item.y - m.height()) / m.lineSpacing() + kEps)) + 1);
                        // fit counts the lines whose bottom stays within the band, at least one.
                        // Example: band 20, item at y 5, font height 3.2 and spacing 3.6 give
                        // floor(11.8 / 3.6) + 1 = 4 lines, the last ending at 19.
                        if (l.lines.size() > fit) l.lines.resize(fit);
                    }
                }
            } else if (item.type == ItemType::SubReport && item.subReport) {
                l.strip = runSubReport(item);
                l.stretcher = true;
                // A sub-report's growth may be negative: a strip shorter than its item pulls what
                // is below upward.
                l.growth = l.strip->height - item.height;
            }
        }
        // A grower pushes by its own shift plus its growth, so pushes chain: an item shifted 8
        // that grows 2 pushes what is below it by 10.
        if (l.stretcher) growing.emplace(item.y + item.height, l.shift + l.growth);
        designBottom = std::max(designBottom, item.y + item.height);
        // Hidden items still count at their shifted design size, so hiding an item does not shrink
        // its band.
        finalBottom = std::max(finalBottom, item.y + l.shift + item.height + (l.visible ? l.growth : 0));
    }
    const double delta = count ? finalBottom - designBottom : 0;
    // Example: designed bottom 18, final bottom 26 and band height 20 give 28; a band that may not
    // grow keeps 20.
    const double height = band.canGrow ? std::max(0.0, band.height + delta) : band.height;

    BandImage img;
    img.height = height;
    // Primitives are emitted in the layout's item order, not the top-edge order used above.
    for (size_t i = 0; i < count; ++i) {
        const Laid& l = laid[i];
        if (!l.visible) continue;
        const Item& item = *l.item;
        const double top = item.y + l.shift;
        switch (item.type) {
        case ItemType::Text: case ItemType::Field: case ItemType::Variable:
        case ItemType::System: case ItemType::Memo:
            emitText(img, item, *l.plan, l.lines, top, item.height + l.growth, l.late);
            // A band holding a growing text of several lines, or a sub-report, is marked
            // breakable.
            if (l.lines.size() > 1 && item.grows()) img.breakable = true;
            break;
        case ItemType::Line: case ItemType::Rect: {
            Primitive p;
            p.kind = item.type == ItemType::Line ? PrimitiveKind::Line : PrimitiveKind::Rect;
            p.source = l.plan->source;
            p.x = float(item.x);
            p.y = float(top);
            p.w = float(item.width);
            // A stretching line or box keeps its designed gap to the band's bottom. Example: band
            // 20, item at y 2 and 16 high, band grown to 30 with no shift gives 30 − 2 − 2 = 26.
            p.h = float(item.stretch ? height - (band.height - item.y - item.height) - top : item.height);
            p.penWidth = float(item.penWidth);
            p.color = item.color;
            p.fill = item.fill;
            // Stretching items are splittable and record no keep; the others record their span.
            p.splittable = item.stretch;
            if (!item.stretch) img.keeps.emplace_back(top, top + item.height);
            img.prims.push_back(std::move(p));
            break;
        }
        case ItemType::Image: {
            const QImage& picture = doc_.images[l.plan->image];
            double w = item.width, h = item.height, x = item.x;
            if (item.keepAspect && picture.width() > 0 && picture.height() > 0) {
                // Largest size that fits the box with the picture's proportions. Example: box 40 ×
                // 20 and picture 400 × 100 give scale 0.1, drawn 40 × 10 at the box's top;
                // alignment moves it only sideways.
                const double scale = std::min(item.width / picture.width(), item.height / picture.height());
                w = picture.width() * scale;
                h = picture.height() * scale;
                if (item.align == HAlign::Center) x += (item.width - w) / 2;
                else if (item.align == HAlign::Right) x += item.width - w;
            }
            Primitive p;
            p.kind = PrimitiveKind::Image;
            p.source = l.plan->source;
            p.image = l.plan->image;
            p.x = float(x);
            p.y = float(top);
            p.w = float(w);
            p.h = float(h);
            img.keeps.emplace_back(top, top + h);
            img.prims.push_back(std::move(p));
            break;
        }
        case ItemType::SubReport:
            if (l.strip) {
                // The strip's primitives join this band at the sub-report item's position.
                img.append(*l.strip, item.x, top);
                img.breakable = true;
            }
            break;
        }
    }
    if (!band.canGrow) {
        // A band that may not grow keeps its height: what grew past it is cut off.
        std::erase_if(img.prims, [&](const Primitive& p) { return p.y >= height - kEps; });
        // Keeps that start at or below the height go with them.
        std::erase_if(img.keeps, [&](const auto& k) { return k.first >= height - kEps; });
    }
    return img;
}

// ---------------------------------------------------------------------------------------
// Late values

bool LayoutPass::resolveOnPlacement(Primitive& p) const
{
    // Only page sums are resolved here, from their value when the band is placed; page numbers
    // return false and wait for resolveAfterLastPage.
    const LateValue& value = late_[p.late - 1];
    if (value.kind != LateValue::PageVariable) return false;
    p.text = formatValue(variables_[value.variable].value, value.item->format, value.item->blankWhenZero);
    realign(p);
    p.late = 0;
    return true;
}

void LayoutPass::resolveAfterLastPage(Primitive& p, int page, int pageCount) const
{
    const LateValue& value = late_[p.late - 1];
    switch (value.kind) {
    // page counts from 0 and the pattern gets it from 1. Example: index 2 of 5 pages with the
    // default PageNofM pattern gives "Página 3 de 5".
    case LateValue::PageNumber: p.text = value.pattern.arg(page + 1); break;
    case LateValue::PageCount: p.text = value.pattern.arg(pageCount); break;
    case LateValue::PageNofM: p.text = value.pattern.arg(page + 1).arg(pageCount); break;
    case LateValue::PageVariable: break;
    }
    // The filled text has a new width, so its start is aligned again.
    realign(p);
    p.late = 0;
}

Document LayoutPass::run()
{
    doc_.page = layout_.page;
    // Entry 0 of the sources, with neither band nor item, is the default source of every ItemPlan.
    sourceIndex(nullptr, nullptr);
    const BandList& body = layout_.body;
    DataSource* main = sources_.find(body.dataSource);
    // A layout that names no source may run without data, and its list then has no rows.
    if (!main && !body.dataSource.isEmpty())
        throw EngineError(QString("Fonte de dados \"%1\" do layout \"%2\" não informada").arg(body.dataSource, layout_.name));
    prepareList(body, main, {});
    checkHookNames();
    // Scope 0, the body, is the one topOfPage and pageFooter lay out in.
    scopes_.push_back({&body, &listPlans_.at(&body)});
    PagePlacer placer(*this, doc_);
    // walk feeds bands to the placer, which calls back into this pass through PageSource; finish
    // is called once every band has been fed.
    walk(0, placer, true);
    placer.finish();
    return std::move(doc_);
}

Document layOut(const Layout& layout, const DataSources& sources, const Hooks& hooks, const RenderOptions& options)
{
    // Each call builds a fresh pass, so nothing is kept between runs.
    return LayoutPass(layout, sources, hooks, options).run();
}

}  // namespace velmar::engine
