/*
 * Holds the designer's editing operations on a layout that it references rather than owns, with an
 * undo stack built from whole-layout snapshots. Every edit goes through change: it copies the
 * layout, applies the edit in place, pushes a LayoutSnapshotCommand holding both states and emits
 * changed. Undo and redo restore a full snapshot through restore. Items and bands are looked up by
 * name on each use, never kept across edits, because moves between bands, deletions and restores
 * change the containers. saved_ is the snapshot taken at construction or at the last markSaved,
 * which discardChanges returns to.
 */
#include "engine/widgets/DesignerModel.h"

#include <algorithm>
#include <cmath>

#include <QUndoCommand>

namespace velmar::engine {

// One step of the undo stack: the whole layout before and after it.
class LayoutSnapshotCommand : public QUndoCommand {
public:
    LayoutSnapshotCommand(DesignerModel& model, const QString& text, Layout before, Layout after, QString mergeKey)
        : QUndoCommand(text), model_(model), before_(std::move(before)), after_(std::move(after)),
          mergeKey_(std::move(mergeKey))
    {
    }

    void undo() override { model_.restore(before_); }
    // QUndoStack::push calls redo at once. Because change has already applied the edit, that first
    // call only sets the flag, and later redos restore after_.
    void redo() override
    {
        // The edit is already in the layout when the step is pushed.
        if (pushed_) model_.restore(after_);
        pushed_ = true;
    }
    // Commands with a merge key share id 1, so the stack offers each one to the previous command
    // for merging. An id of -1 never merges.
    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        // Only this command class returns id 1, so the cast holds for every merge the stack
        // offers.
        auto* next = static_cast<const LayoutSnapshotCommand*>(other);
        if (next->mergeKey_ != mergeKey_) return false;
        // The older command keeps its before_ and takes the newer after_. A drag pushed as many
        // moves under one key is therefore undone in a single step.
        after_ = next->after_;
        return true;
    }

private:
    DesignerModel& model_;
    Layout before_;
    Layout after_;
    QString mergeKey_;
    bool pushed_ = false;
};

DesignerModel::DesignerModel(Layout& layout, QObject* parent)
    : QObject(parent), layout_(layout), saved_(layout)
{
    // Beyond 500 steps the oldest ones are dropped and can no longer be undone.
    undo_.setUndoLimit(500);
}

void DesignerModel::markSaved()
{
    saved_ = layout_;
    // Marks the current stack index as clean, matching the snapshot just taken.
    undo_.setClean();
}

void DesignerModel::discardChanges()
{
    // The history is emptied before the layout returns to the saved snapshot, so no undo step
    // refers to the discarded edits.
    undo_.clear();
    restore(saved_);
}

void DesignerModel::restore(const Layout& state)
{
    // Replaces the whole layout. Bands and items taken before this must be looked up again by
    // name.
    layout_ = state;
    emit changed();
}

void DesignerModel::change(const QString& text, const std::function<void(Layout&)>& edit, const QString& mergeKey)
{
    Layout before = layout_;
    // The edit works on layout_ itself, so the layout already holds the change when the command is
    // pushed. The after-state is copied into the command at that point.
    edit(layout_);
    undo_.push(new LayoutSnapshotCommand(*this, text, std::move(before), layout_, mergeKey));
    emit changed();
}

ItemPlace DesignerModel::find(const QString& itemName)
{
    // Returns the first item with that name in the body's bands, or an empty ItemPlace when there
    // is none.
    for (Band* band : layout_.body.bands())
        for (size_t i = 0; i < band->items.size(); ++i)
            if (band->items[i].name == itemName) return {band, int(i)};
    return {};
}

Band* DesignerModel::band(const QString& name)
{
    for (Band* band : layout_.body.bands())
        if (band->name == name) return band;
    return nullptr;
}

QString DesignerModel::bandOf(const QString& itemName)
{
    const ItemPlace place = find(itemName);
    return place ? place.band->name : QString();
}

// Tries prefix1, prefix2 and so on. With "text1" and "text2" in use, "text3" is returned.
QString DesignerModel::uniqueName(const QString& prefix) const
{
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!layout_.findItem(name)) return name;
    }
}

void DesignerModel::moveItems(const QStringList& names, double dx, double dy, const QString& mergeKey)
{
    // An empty list or a zero move pushes no undo step.
    if (names.isEmpty() || (dx == 0 && dy == 0)) return;
    // Names that are not found are skipped. A shared mergeKey lets a run of moves merge into one
    // undo step.
    change(tr("Mover"), [&](Layout&) {
        for (const QString& name : names)
            if (ItemPlace place = find(name)) {
                place.item().x += dx;
                place.item().y += dy;
            }
    }, mergeKey);
}

// Every placement is applied inside one change, so the whole batch is a single undo step. A
// missing item or band skips only that placement.
void DesignerModel::placeItems(const std::vector<Placement>& placements)
{
    if (placements.empty()) return;
    change(tr("Mover"), [&](Layout&) {
        for (const Placement& p : placements) {
            ItemPlace place = find(p.item);
            Band* target = band(p.band);
            if (!place || !target) continue;
            if (place.band != target) {
                Item item = std::move(place.item());
                // The item is moved out of its old band and erased there before it is appended to
                // the target band. It is then found again, because its band and index have
                // changed.
                place.band->items.erase(place.band->items.begin() + place.index);
                target->items.push_back(std::move(item));
                place = find(p.item);
            }
            // The new position is written after any move, so it is taken in the target band.
            place.item().x = p.at.x();
            place.item().y = p.at.y();
        }
    });
}

void DesignerModel::setGeometry(const QString& name, const QRectF& rect)
{
    // Checking first means an unknown name pushes no empty undo step.
    if (!find(name)) return;
    change(tr("Redimensionar"), [&](Layout&) {
        Item& item = find(name).item();
        item.x = rect.x();
        item.y = rect.y();
        item.width = rect.width();
        item.height = rect.height();
    });
}

QString DesignerModel::kindLabel(ItemType type)
{
    switch (type) {
    case ItemType::Text: return tr("Texto");
    case ItemType::Field: return tr("Campo");
    case ItemType::Variable: return tr("Variável");
    case ItemType::System: return tr("Sistema");
    case ItemType::Memo: return tr("Memo");
    case ItemType::Line: return tr("Linha");
    case ItemType::Rect: return tr("Retângulo");
    case ItemType::Image: return tr("Imagem");
    case ItemType::SubReport: return tr("Sub-relatório");
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

namespace {

// The prefix of the names the template reader gives unnamed items, so both agree.
QString namePrefix(ItemType type)
{
    switch (type) {
    case ItemType::Text: return QStringLiteral("text");
    case ItemType::Field: return QStringLiteral("field");
    case ItemType::Variable: return QStringLiteral("variable");
    case ItemType::System: return QStringLiteral("system");
    case ItemType::Memo: return QStringLiteral("memo");
    case ItemType::Line: return QStringLiteral("line");
    case ItemType::Rect: return QStringLiteral("rect");
    case ItemType::Image: return QStringLiteral("image");
    case ItemType::SubReport: return QStringLiteral("subreport");
    }
    return QStringLiteral("item");
}

// A new item prints something at once: a text reads its kind, a field and a sub-report
// name placeholders the user replaces, a variable counts rows (a sum needs a field).
Item newItem(ItemType type, const FontSpec& font)
{
    // Every kind starts at 30 by 4.5 with the layout's default font, and the switch then overrides
    // per kind. A line gets height 0, and a memo can grow.
    Item item;
    item.type = type;
    item.font = font;
    item.width = 30;
    item.height = 4.5;
    switch (type) {
    case ItemType::Text: item.text = DesignerModel::kindLabel(type); break;
    case ItemType::Field: item.field = QStringLiteral("CAMPO"); break;
    case ItemType::Variable: item.calc = Calc::Count; item.align = HAlign::Right; break;
    case ItemType::System: item.system = SystemValue::PageNofM; item.width = 40; break;
    case ItemType::Memo:
        item.text = DesignerModel::kindLabel(type);
        item.width = 60;
        item.height = 10;
        item.canGrow = true;
        break;
    case ItemType::Line: item.width = 50; item.height = 0; break;
    case ItemType::Rect: item.width = 40; item.height = 10; break;
    case ItemType::Image:
        item.imageSource = QStringLiteral(":/engine/logo.png");
        item.width = 20;
        item.height = 20;
        break;
    case ItemType::SubReport: {
        item.width = 100;
        item.height = 10;
        // The layout pass reads the item's source, the template file its band list's.
        item.dataSource = QStringLiteral("DADOS");
        // The same placeholder source is set both on the item and on its nested layout.
        item.subReport.get().dataSource = item.dataSource;
        Band detail;
        detail.kind = BandKind::Detail;
        detail.height = 4.5;
        item.subReport.get().detail = std::move(detail);
        break;
    }
    }
    return item;
}

}  // namespace

QString DesignerModel::addItem(ItemType type, const QString& bandName, QPointF at)
{
    // An unknown band yields an empty name and adds nothing.
    if (!band(bandName)) return {};
    Item item = newItem(type, layout_.defaultFont);
    // The name is generated before the item joins the layout, from the same prefixes the template
    // reader uses.
    item.name = uniqueName(namePrefix(type));
    item.x = at.x();
    item.y = at.y();
    if (type == ItemType::SubReport) {
        // Its bands need names of their own, unique in the layout like every band name.
        for (Band* b : item.subReport->bands()) b->name = item.name + '.' + bandKindName(b->kind);
    }
    // The name is copied before the item is moved into its band inside the change.
    const QString name = item.name;
    change(tr("Incluir %1").arg(kindLabel(type)), [&](Layout&) { band(bandName)->items.push_back(std::move(item)); });
    return name;
}

void DesignerModel::deleteItems(const QStringList& names)
{
    if (names.isEmpty()) return;
    change(tr("Excluir"), [&](Layout&) {
        // Each name is looked up after the previous erase, so shifted indices never point at the
        // wrong item.
        for (const QString& name : names)
            if (ItemPlace place = find(name)) place.band->items.erase(place.band->items.begin() + place.index);
    });
}

void DesignerModel::align(const QStringList& names, AlignMode mode)
{
    // The first name is the reference and stays put. Fewer than two names, or an unknown
    // reference, do nothing.
    if (names.size() < 2 || !find(names.first())) return;
    // The reference is copied, so its values stay fixed while the others change.
    const Item ref = find(names.first()).item();
    change(tr("Alinhar"), [&](Layout&) {
        for (const QString& name : names.mid(1)) {
            ItemPlace place = find(name);
            if (!place) continue;
            Item& item = place.item();
            switch (mode) {
            case AlignMode::Left: item.x = ref.x; break;
            // The item is centred on the reference: with a reference at x=10 and width 40, an item
            // of width 20 moves to x=20.
            case AlignMode::HCenter: item.x = ref.x + (ref.width - item.width) / 2; break;
            case AlignMode::Right: item.x = ref.x + ref.width - item.width; break;
            case AlignMode::Top: item.y = ref.y; break;
            case AlignMode::VCenter: item.y = ref.y + (ref.height - item.height) / 2; break;
            case AlignMode::Bottom: item.y = ref.y + ref.height - item.height; break;
            case AlignMode::SameWidth: item.width = ref.width; break;
            case AlignMode::SameHeight: item.height = ref.height; break;
            }
        }
    });
}

void DesignerModel::distribute(const QStringList& names, Qt::Orientation orientation)
{
    std::vector<Item*> items;
    for (const QString& name : names)
        if (ItemPlace place = find(name)) items.push_back(&place.item());
    // Fewer than three found items leave nothing to spread, and no undo step is pushed.
    if (items.size() < 3) return;
    const bool across = orientation == Qt::Horizontal;
    auto start = [across](const Item* i) { return across ? i->x : i->y; };
    auto size = [across](const Item* i) { return across ? i->width : i->height; };
    std::vector<std::pair<QString, double>> placed;   // name -> new start
    std::stable_sort(items.begin(), items.end(), [&](const Item* a, const Item* b) { return start(a) < start(b); });
    double total = 0;
    for (const Item* i : items) total += size(i);
    const double first = start(items.front());
    const double last = start(items.back()) + size(items.back());
    // The first and last items keep their places, and the rest get equal gaps. Starts at 0, 30 and
    // 90, each of size 10, give a gap of (100-0-30)/2 = 35 and new starts 0, 45 and 90.
    const double gap = (last - first - total) / double(items.size() - 1);
    double at = first;
    for (const Item* i : items) {
        placed.emplace_back(i->name, at);
        at += size(i) + gap;
    }
    // The new positions were computed by name before the change and are applied by name inside it,
    // within one undo step.
    change(tr("Distribuir"), [&](Layout&) {
        for (const auto& [name, pos] : placed) {
            Item& item = find(name).item();
            (across ? item.x : item.y) = pos;
        }
    });
}

void DesignerModel::editItems(const QStringList& names, const QString& text, const std::function<void(Item&)>& edit)
{
    if (names.isEmpty()) return;
    change(text, [&](Layout&) {
        for (const QString& name : names)
            if (ItemPlace place = find(name)) edit(place.item());
    });
}

void DesignerModel::editBand(const QString& bandName, const QString& text, const std::function<void(Band&)>& edit)
{
    if (!band(bandName)) return;
    // The band is looked up again inside the change rather than kept from the check above.
    change(text, [&](Layout&) { edit(*band(bandName)); });
}

void DesignerModel::setPage(const PageSetup& page)
{
    // An unchanged page setup pushes no undo step.
    if (page == layout_.page) return;
    change(tr("Configurar página"), [&](Layout& layout) { layout.page = page; });
}

namespace {
// Gives the address of the optional slot for a fixed band kind. Because the return type follows
// list, the pointer is const for a const list.
template <typename List>
auto slotOf(List& list, BandKind kind) -> decltype(&list.title)
{
    switch (kind) {
    case BandKind::Title: return &list.title;
    case BandKind::PageHeader: return &list.pageHeader;
    case BandKind::ColumnHeader: return &list.columnHeader;
    case BandKind::Detail: return &list.detail;
    case BandKind::Summary: return &list.summary;
    case BandKind::PageFooter: return &list.pageFooter;
    default: return nullptr;   // group bands come with their group
    }
}
}  // namespace

bool DesignerModel::hasBand(BandKind kind) const
{
    const auto* slot = slotOf(layout_.body, kind);
    // A group band kind has no slot and reports false.
    return slot && slot->has_value();
}

void DesignerModel::setBandPresent(BandKind kind, bool present)
{
    std::optional<Band>* slot = slotOf(layout_.body, kind);
    // Group kinds, and a band already present or absent as asked, push no undo step.
    if (!slot || slot->has_value() == present) return;
    change(present ? tr("Incluir banda") : tr("Excluir banda"), [&](Layout& layout) {
        std::optional<Band>* s = slotOf(layout.body, kind);
        if (!present) {
            // Removing a band drops its items with it. Undo brings them back from the snapshot.
            s->reset();
            return;
        }
        Band band;
        band.kind = kind;
        // A new band is named after its kind, has height 10 and starts with no items.
        band.name = bandKindName(kind);
        band.height = 10;
        *s = std::move(band);
    });
}

}  // namespace velmar::engine
