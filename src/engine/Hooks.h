#pragma once
// What a report class plugs into a run, by item or band name: the text of a field, the
// value of a calculated variable, whether an item or band prints, and a callback before a
// band prints (for the running sums that some reports keep themselves).

#include <functional>

#include <QHash>
#include <QString>

#include "core/Currency.h"
#include "engine/Value.h"

namespace velmar::engine {

class LayoutPass;

// The state a handler sees: the row being printed, the variables, and the running layout.
class HookContext {
public:
    // A field of the current row of the band list being printed (its data source);
    // throws EngineError for an unknown field.
    Value field(const QString& name) const;
    QString text(const QString& field) const { return toText(this->field(field)); }
    // Money of a field; 0 for null.
    Currency currency(const QString& field) const;
    // The current value of a calculated variable (by item name); throws for an unknown one.
    Value variable(const QString& name) const;
    // Row number in the data source (0-based), -1 when there is none.
    int row() const;
    const QString& band() const { return band_; }
    const QString& item() const { return item_; }

    // Changes an item of the running layout (its text or visibility) from now on.
    void setText(const QString& item, const QString& text) const;
    void setVisible(const QString& itemOrBand, bool visible) const;

private:
    friend class LayoutPass;
    HookContext(LayoutPass& pass, int scope, QString band, QString item)
        : pass_(pass), scope_(scope), band_(std::move(band)), item_(std::move(item)) {}
    LayoutPass& pass_;
    int scope_;
    QString band_;
    QString item_;
};

// value: the field's value; text: its formatted text. Returns the text to print.
using FieldTextHook = std::function<QString(const HookContext&, const Value& value, const QString& text)>;
using VariableHook = std::function<Value(const HookContext&)>;
using VisibleHook = std::function<bool(const HookContext&)>;
using BeforeBandHook = std::function<void(const HookContext&)>;

class Hooks {
public:
    // Per-field text handler of a Field or Memo item (also of a Variable: its printed text).
    Hooks& fieldText(const QString& item, FieldTextHook hook) { fieldText_.insert(item, std::move(hook)); return *this; }
    // The value of a calculated variable item ("code" variables get theirs only here;
    // a sum's handler replaces the sum as printed).
    Hooks& variableValue(const QString& item, VariableHook hook) { variable_.insert(item, std::move(hook)); return *this; }
    // Whether an item or a band prints this time.
    Hooks& visible(const QString& itemOrBand, VisibleHook hook) { visible_.insert(itemOrBand, std::move(hook)); return *this; }
    // Called before each printing of a band, before its items are evaluated.
    Hooks& beforeBand(const QString& band, BeforeBandHook hook) { beforeBand_.insert(band, std::move(hook)); return *this; }

    const FieldTextHook* fieldText(const QString& item) const { return find(fieldText_, item); }
    const VariableHook* variableValue(const QString& item) const { return find(variable_, item); }
    const VisibleHook* visible(const QString& name) const { return find(visible_, name); }
    const BeforeBandHook* beforeBand(const QString& band) const { return find(beforeBand_, band); }

    // Every name a handler is registered for, with what it must name ("item", "band" or
    // "item or band"), so a run can refuse handlers for names its layout lacks.
    QList<QPair<QString, QString>> names() const;

private:
    template <typename Map>
    static const typename Map::mapped_type* find(const Map& map, const QString& key)
    {
        auto it = map.constFind(key);
        return it == map.cend() ? nullptr : &it.value();
    }
    QHash<QString, FieldTextHook> fieldText_;
    QHash<QString, VariableHook> variable_;
    QHash<QString, VisibleHook> visible_;
    QHash<QString, BeforeBandHook> beforeBand_;
};

}  // namespace velmar::engine
