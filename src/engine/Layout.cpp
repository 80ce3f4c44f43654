/*
 * Implements the layout model's helpers: the page-order list of a band list's bands, name searches
 * that go through every band and sub-report, and by-name edits of item text and visibility that
 * throw EngineError for unknown names. SubReportBox gives Item value semantics by deep-copying its
 * band list.
 */
#include "engine/Layout.h"

#include <cmath>

#include "engine/EngineError.h"

namespace velmar::engine {

bool PageSetup::isLetter() const
{
    // Compares the portrait paper size with 215.9 × 279.4 mm to within 0.05 mm, so orientation
    // plays no part.
    return std::abs(paperWidth - 215.9) < 0.05 && std::abs(paperHeight - 279.4) < 0.05;
}

// Deep copy: the copy owns its own BandList, and an empty box copies as empty.
SubReportBox::SubReportBox(const SubReportBox& other)
    : list_(other.list_ ? std::make_unique<BandList>(*other.list_) : nullptr) {}

SubReportBox& SubReportBox::operator=(const SubReportBox& other)
{
    if (this != &other) list_ = other.list_ ? std::make_unique<BandList>(*other.list_) : nullptr;
    return *this;
}

SubReportBox::~SubReportBox() = default;

BandList& SubReportBox::get()
{
    // Creates an empty band list on first use, so a caller can fill a sub-report that had none.
    if (!list_) list_ = std::make_unique<BandList>();
    return *list_;
}

bool Item::isTextual() const
{
    switch (type) {
    case ItemType::Text: case ItemType::Field: case ItemType::Variable:
    case ItemType::System: case ItemType::Memo:
        return true;
    default:
        return false;
    }
}

namespace {
// One template serves const and non-const lists alike; group footers are walked in reverse so the
// innermost group's footer comes first.
template <typename Self, typename BandPtr>
std::vector<BandPtr> bandsOf(Self& list)
{
    std::vector<BandPtr> out;
    auto add = [&](auto& band) { if (band) out.push_back(&*band); };
    add(list.title);
    add(list.pageHeader);
    add(list.columnHeader);
    for (auto& g : list.groups) add(g.header);
    add(list.detail);
    for (auto it = list.groups.rbegin(); it != list.groups.rend(); ++it) add(it->footer);
    add(list.summary);
    add(list.pageFooter);
    return out;
}

template <typename L, typename ItemPtr>
ItemPtr findItemIn(L& layout, const QString& name)
{
    ItemPtr found = nullptr;
    // forEachBand visits every band to the end; the !found test keeps the first match in
    // depth-first order, so a duplicated name resolves to its first occurrence.
    forEachBand(layout.body, [&](auto& band, auto&) {
        for (auto& item : band.items)
            if (!found && item.name == name) found = &item;
    });
    return found;
}

template <typename L, typename BandPtr>
BandPtr findBandIn(L& layout, const QString& name)
{
    BandPtr found = nullptr;
    forEachBand(layout.body, [&](auto& band, auto&) {
        if (!found && band.name == name) found = &band;
    });
    return found;
}
}  // namespace

std::vector<Band*> BandList::bands() { return bandsOf<BandList, Band*>(*this); }
std::vector<const Band*> BandList::bands() const { return bandsOf<const BandList, const Band*>(*this); }

Item* Layout::findItem(const QString& name) { return findItemIn<Layout, Item*>(*this, name); }
const Item* Layout::findItem(const QString& name) const { return findItemIn<const Layout, const Item*>(*this, name); }
Band* Layout::findBand(const QString& name) { return findBandIn<Layout, Band*>(*this, name); }
const Band* Layout::findBand(const QString& name) const { return findBandIn<const Layout, const Band*>(*this, name); }

void Layout::setText(const QString& item, const QString& text)
{
    Item* it = findItem(item);
    if (!it) throw EngineError(QString("Item inexistente no layout \"%1\": %2").arg(name, item));
    it->text = text;
}

void Layout::setVisible(const QString& itemOrBand, bool visible)
{
    // Items are looked up before bands, so when an item and a band share a name the item is the
    // one changed.
    if (Item* it = findItem(itemOrBand)) {
        it->visible = visible;
        return;
    }
    if (Band* band = findBand(itemOrBand)) {
        band->visible = visible;
        return;
    }
    throw EngineError(QString("Item ou banda inexistente no layout \"%1\": %2").arg(name, itemOrBand));
}

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return QStringLiteral("title");
    case BandKind::PageHeader: return QStringLiteral("pageHeader");
    case BandKind::ColumnHeader: return QStringLiteral("columnHeader");
    case BandKind::GroupHeader: return QStringLiteral("groupHeader");
    case BandKind::Detail: return QStringLiteral("detail");
    case BandKind::GroupFooter: return QStringLiteral("groupFooter");
    case BandKind::Summary: return QStringLiteral("summary");
    case BandKind::PageFooter: return QStringLiteral("pageFooter");
    }
    // Reached only for a value outside the enumerators, giving an empty string.
    return {};
}

}  // namespace velmar::engine
