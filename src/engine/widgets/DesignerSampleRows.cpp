/*
 * Builds in-memory data sources so a layout can be previewed with rows. The constructor walks the
 * report's band list and, recursively, each sub-report's. For each data source name it collects
 * the fields read by group keys and items, with a kind guessed from each item's format or sum. It
 * then fills one MemoryDataSource per name with generated rows, and group-key columns step every
 * few rows. The object owns the sources that sources_ points to, so the DataSources are usable
 * only while it lives.
 */
#include "engine/widgets/DesignerSampleRows.h"

#include <functional>
#include <map>

#include <QRegularExpression>

#include "core/Clock.h"

namespace velmar::engine {

namespace {

enum class Kind { Text, Money, Integer, Date };

bool looksNumeric(const QString& format)
{
    // Any 0 or # digit placeholder makes a format numeric. noteItem tests this before the date
    // test, so "0.00" never counts as a date.
    return format.contains('0') || format.contains('#');
}

bool looksLikeDate(const QString& format)
{
    return format.contains("dd") || format.contains("yyyy") || format.contains("MM");
}

// The fields one band list reads, in the order met, with the kind of value they get.
class FieldKinds {
public:
    void note(const QString& field, Kind kind)
    {
        if (field.isEmpty()) return;
        // Names are compared upper-cased, so "valor" and "VALOR" become one column; order_ keeps
        // the spelling met first.
        const QString key = field.toUpper();
        auto it = kinds_.find(key);
        if (it == kinds_.end()) {
            order_ << field;
            kinds_.emplace(key, kind);
        } else if (it->second == Kind::Text) {
            it->second = kind;   // a field printed once as text and once as money is money
        }
    }
    void noteItem(const Item& item)
    {
        Kind kind = Kind::Text;
        // A summing variable is money whatever its format. A format made only of zeros ("000") is
        // an integer, other numeric formats ("#,##0.00") are money, date-like formats are dates,
        // and the rest is text.
        if (item.type == ItemType::Variable && item.calc == Calc::Sum) kind = Kind::Money;
        else if (looksNumeric(item.format)) kind = item.format.contains(QRegularExpression("^0+$")) ? Kind::Integer : Kind::Money;
        else if (looksLikeDate(item.format)) kind = Kind::Date;
        note(item.field, kind);
    }
    const QStringList& fields() const { return order_; }
    // at() throws for a field never noted; callers only ask about names taken from fields().
    Kind kind(const QString& field) const { return kinds_.at(field.toUpper()); }

private:
    QStringList order_;
    std::map<QString, Kind> kinds_;
};

Value sampleValue(const QString& field, Kind kind, int row)
{
    switch (kind) {
    // Scaled amount with 2 decimals that cycles every 7 rows. Row 0 gives 123456 (1234.56), and
    // row 8 gives 123456*2 + 8008 = 254920 (2549.20).
    case Kind::Money: return Currency::fromScaled(std::int64_t(123456) * (row % 7 + 1) + row * 1001, 2);
    case Kind::Integer: return std::int64_t(row + 1);
    // Dates run from 1 January of the current year, three days apart per row.
    case Kind::Date: return QDate(Clock::today().year(), 1, 1).addDays(row * 3);
    case Kind::Text: break;
    }
    // Text fields read as the field name and a 1-based row number, e.g. "CREDOR 3" for row 2.
    return QStringLiteral("%1 %2").arg(field).arg(row + 1);
}

}  // namespace

DesignerSampleRows::DesignerSampleRows(const Layout& layout, int rows)
{
    // Each band list (the report's, then every sub-report's) gets a source of its own name.
    std::map<QString, FieldKinds> lists;
    std::map<QString, QStringList> groupKeys;
    std::function<void(const BandList&)> visit = [&](const BandList& list) {
        // operator[] creates the entry, so a list whose items read no field still gets a source,
        // with no columns. Sub-reports naming the same source share one entry.
        FieldKinds& kinds = lists[list.dataSource];
        for (const Group& group : list.groups)
            for (const QString& key : group.keys) {
                kinds.note(key, Kind::Text);
                groupKeys[list.dataSource] << key.toUpper();
            }
        for (const Band* band : list.bands())
            for (const Item& item : band->items) {
                if (item.type == ItemType::SubReport && item.subReport) {
                    // Copy, so that a sub-report without its own source name can take the item's
                    // without changing the layout.
                    BandList sub = *item.subReport;
                    if (sub.dataSource.isEmpty()) sub.dataSource = item.dataSource;
                    visit(sub);
                } else if (!item.field.isEmpty()) {
                    kinds.noteItem(item);
                }
            }
    };
    visit(layout.body);

    for (const auto& [name, kinds] : lists) {
        auto source = std::make_unique<MemoryDataSource>(kinds.fields());
        const QStringList& keys = groupKeys[name];
        for (int r = 0; r < rows; ++r) {
            std::vector<Value> row;
            for (const QString& field : kinds.fields()) {
                // A field's position among the group keys is its level, and level 0 is the first,
                // outermost group. With 2 keys, level 0 changes every 8 rows and level 1 every 4.
                // Row 9 gets "K 02" and "K 03". Two-digit padding keeps text order equal to
                // numeric order up to 99.
                const int level = int(keys.indexOf(field.toUpper()));
                if (level >= 0) {
                    // Outer groups change more slowly than inner ones; values keep the
                    // rows sorted as the layer expects.
                    const int span = 4 * int(keys.size() - level);
                    row.push_back(QStringLiteral("%1 %2").arg(field).arg(r / span + 1, 2, 10, QChar('0')));
                } else {
                    row.push_back(sampleValue(field, kinds.kind(field), r));
                }
            }
            source->addRow(std::move(row));
        }
        // The unnamed list is the report's own source. The raw pointer stays valid because owned_
        // keeps the object.
        if (name.isEmpty()) sources_.setMain(source.get());
        else sources_.add(name, source.get());
        owned_.push_back(std::move(source));
    }
}

Document layOutWithSampleRows(const Layout& layout, int rows)
{
    // sample must outlive layOut, since the sources it passes point into it.
    DesignerSampleRows sample(layout, rows);
    RenderOptions options;
    options.now = Clock::now();
    return layOut(layout, sample.sources(), {}, options);
}

}  // namespace velmar::engine
