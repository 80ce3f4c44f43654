/*
 * Expands a derived layout's JSON into a whole layout. expandObject looks up the named built-in
 * layout and follows its "base" chain recursively. Each level's differences are applied by
 * DiffApplier to its expanded base, so the deepest base comes first. DiffApplier replaces whole
 * top-level keys, then removes items, changes bands, changes items and adds items. Bands are found
 * by reader-style names and items by name, across all bands, groups and nested sub-reports. Errors
 * are TemplateErrors naming the file and the entry, e.g. "addItems[1]".
 */
#include "engine/DerivedLayouts.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "engine/EngineError.h"

namespace velmar::engine {

namespace {

// Far beyond any family; stops a runaway chain before the cycle check would.
constexpr int kMaxBaseDepth = 8;

// Keys a derived layout may have besides the signature: the ones that replace the base's
// whole value, and the lists of differences.
const QStringList kReplacedKeys = {"page", "font", "dataSource"};
const QStringList kDiffKeys = {"changeBands", "changeItems", "addItems", "removeItems"};
// Keys of an added item that place it and are not part of the item.
const QStringList kPlacementKeys = {"band", "after", "before"};

QJsonObject parseObject(const LayoutSourceFile& file)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.content, &error);
    // The message carries the parser's byte offset and its error text.
    if (error.error != QJsonParseError::NoError)
        throw TemplateError(file.path, QString("JSON inválido na posição %1 (%2)").arg(error.offset).arg(error.errorString()));
    if (!doc.isObject()) throw TemplateError(file.path, "o conteúdo não é um objeto JSON");
    return doc.object();
}

// Applies one derived file's differences to the JSON of its expanded base.
class DiffApplier {
public:
    DiffApplier(QJsonObject layout, QString path) : layout_(std::move(layout)), path_(std::move(path)) {}

    QJsonObject apply(const QJsonObject& diff)
    {
        for (auto it = diff.begin(); it != diff.end(); ++it) {
            const QString key = it.key();
            // Any key that is not recognised fails before any difference is applied.
            if (key == "format" || key == "version" || key == "base") continue;
            if (kReplacedKeys.contains(key)) {
                layout_[key] = it.value();
            } else if (!kDiffKeys.contains(key)) {
                fail({}, QString("chave desconhecida \"%1\" num layout derivado").arg(key));
            }
        }
        // Removals first, so that an item can be removed and added again elsewhere; additions
        // last, in their order, so that one may be placed after another.
        forEntry(diff, "removeItems", [&](const QJsonValue& v, const QString& where) {
            // removeItems entries are plain item names, not objects.
            if (!v.isString() || v.toString().isEmpty()) fail(where, "nome de item esperado");
            removeItem(v.toString(), where);
        });
        forEntry(diff, "changeBands", [&](const QJsonValue& v, const QString& where) {
            changeBand(entryObject(v, where), where);
        });
        forEntry(diff, "changeItems", [&](const QJsonValue& v, const QString& where) {
            changeItem(entryObject(v, where), where);
        });
        forEntry(diff, "addItems", [&](const QJsonValue& v, const QString& where) {
            addItem(entryObject(v, where), where);
        });
        return layout_;
    }

private:
    using BandVisitor = std::function<void(const QString& bandName, QJsonObject& band)>;

    [[noreturn]] void fail(const QString& where, const QString& problem) const
    {
        // A where such as "removeItems[2]" prefixes the problem; with an empty where the problem
        // stands alone.
        throw TemplateError(path_, where.isEmpty() ? problem : where + ": " + problem);
    }

    void forEntry(const QJsonObject& diff, const char* key,
                  const std::function<void(const QJsonValue&, const QString&)>& f)
    {
        if (!diff.contains(key)) return;
        // A present key whose value is not a list fails, with the key as its place.
        if (!diff.value(key).isArray()) fail(key, "lista esperada");
        const QJsonArray entries = diff.value(key).toArray();
        for (int i = 0; i < entries.size(); ++i) f(entries[i], QString("%1[%2]").arg(key).arg(i));
    }

    QJsonObject entryObject(const QJsonValue& v, const QString& where) const
    {
        if (!v.isObject()) fail(where, "objeto esperado");
        return v.toObject();
    }

    static QString requiredName(const QJsonObject& entry, const char* key)
    {
        // A missing or non-string value gives an empty name, which callers reject.
        return entry.value(key).toString();
    }

    // Every band of the layout, sub-reports and groups included, under the name report code
    // reaches it by (the defaults of the reader: the kind; in a group, group name + Header or
    // Footer; in a sub-report, its name + "." + kind). The visitor may change the band; the
    // change is written back.
    void visitBands(const BandVisitor& f) { visitBandList(layout_, QString(), f); }

    void visitBandList(QJsonObject& list, const QString& owner, const BandVisitor& f)
    {
        // JSON values are copies, so each edited band and group is written back into its array,
        // and the array into the list. Otherwise the changes would be lost.
        QJsonArray bands = list.value("bands").toArray();
        for (int i = 0; i < bands.size(); ++i) {
            QJsonObject band = bands[i].toObject();
            const QString kind = band.value("kind").toString();
            // An explicit "name" wins. Otherwise, a band of kind Detail inside sub-report Items is
            // called "Items.Detail".
            visitBand(band, band.value("name").toString(owner.isEmpty() ? kind : owner + "." + kind), f);
            bands[i] = band;
        }
        // "bands" is written back only when it was present, so a list without bands gains no empty
        // key.
        if (list.contains("bands")) list["bands"] = bands;
        if (!list.contains("groups")) return;
        QJsonArray groups = list.value("groups").toArray();
        for (int i = 0; i < groups.size(); ++i) {
            QJsonObject group = groups[i].toObject();
            const QString groupName = group.value("name").toString();
            for (const char* part : {"header", "footer"}) {
                if (!group.contains(part)) continue;
                QJsonObject band = group.value(part).toObject();
                const QString suffix = QLatin1String(part) == QLatin1String("header") ? "Header" : "Footer";
                // A header of group G without its own name is called "GHeader"; owner is not
                // prefixed here.
                visitBand(band, band.value("name").toString(groupName + suffix), f);
                group[part] = band;
            }
            groups[i] = group;
        }
        list["groups"] = groups;
    }

    void visitBand(QJsonObject& band, const QString& name, const BandVisitor& f)
    {
        // The visitor runs before the band's items are read, so sub-reports it edits are walked as
        // edited.
        f(name, band);
        QJsonArray items = band.value("items").toArray();
        bool changed = false;
        for (int j = 0; j < items.size(); ++j) {
            QJsonObject item = items[j].toObject();
            if (item.value("type").toString() != "subreport") continue;
            visitBandList(item, item.value("name").toString(), f);
            items[j] = item;
            changed = true;
        }
        if (changed) band["items"] = items;
    }

    static int indexOfItem(const QJsonArray& items, const QString& name)
    {
        // The first item whose name matches exactly, case-sensitive.
        for (int j = 0; j < items.size(); ++j)
            if (items[j].toObject().value("name").toString() == name) return j;
        return -1;
    }

    void removeItem(const QString& name, const QString& where)
    {
        int found = 0;
        // Removes the first item of that name in every band visited, so one entry can remove it
        // from several bands.
        visitBands([&](const QString&, QJsonObject& band) {
            QJsonArray items = band.value("items").toArray();
            const int j = indexOfItem(items, name);
            if (j < 0) return;
            items.removeAt(j);
            band["items"] = items;
            ++found;
        });
        if (!found) fail(where, QString("item inexistente \"%1\" na base").arg(name));
    }

    void changeItem(const QJsonObject& entry, const QString& where)
    {
        const QString name = requiredName(entry, "name");
        if (name.isEmpty()) fail(where, "\"name\" do item ausente");
        int found = 0;
        visitBands([&](const QString&, QJsonObject& band) {
            QJsonArray items = band.value("items").toArray();
            const int j = indexOfItem(items, name);
            if (j < 0) return;
            QJsonObject item = items[j].toObject();
            // A property set to null goes back to its default.
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                // The entry's "name" is written back unchanged along with the other properties.
                if (it.value().isNull()) item.remove(it.key());
                else item[it.key()] = it.value();
            }
            items[j] = item;
            band["items"] = items;
            ++found;
        });
        if (!found) fail(where, QString("item inexistente \"%1\" na base").arg(name));
    }

    void changeBand(const QJsonObject& entry, const QString& where)
    {
        const QString name = requiredName(entry, "name");
        if (name.isEmpty()) fail(where, "\"name\" da banda ausente");
        // items and kind are refused before any band is touched.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() == "items" || it.key() == "kind")
                fail(where, QString("\"%1\" não se muda numa banda; os itens mudam em changeItems, addItems e removeItems").arg(it.key()));
        int found = 0;
        visitBands([&](const QString& bandName, QJsonObject& band) {
            // Every band with this name is changed. "name" is skipped so the band keeps its own.
            if (bandName != name) return;
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                if (it.key() == "name") continue;
                if (it.value().isNull()) band.remove(it.key());
                else band[it.key()] = it.value();
            }
            ++found;
        });
        if (!found) fail(where, QString("banda inexistente \"%1\" na base").arg(name));
    }

    void addItem(QJsonObject entry, const QString& where)
    {
        const QString bandName = entry.value("band").toString();
        const QString after = entry.value("after").toString();
        const QString before = entry.value("before").toString();
        // Exactly one placement key: "band" together with "after" fails, and so does none.
        if (int(!bandName.isEmpty()) + int(!after.isEmpty()) + int(!before.isEmpty()) != 1)
            fail(where, "um item acrescentado diz onde fica: \"band\" (no fim da banda), \"after\" ou \"before\" (um item)");
        // Placement keys are removed so that they are not stored in the item.
        for (const QString& key : kPlacementKeys) entry.remove(key);
        int found = 0;
        visitBands([&](const QString& name, QJsonObject& band) {
            // Only the first match is used, in visiting order: the list's bands with their
            // sub-reports depth-first, then groups.
            if (found) return;
            QJsonArray items = band.value("items").toArray();
            int at = -1;
            if (!bandName.isEmpty()) {
                if (name == bandName) at = int(items.size());
            } else {
                const int j = indexOfItem(items, after.isEmpty() ? before : after);
                // "before" inserts at the found index; "after" inserts one past it.
                if (j >= 0) at = after.isEmpty() ? j : j + 1;
            }
            if (at < 0) return;
            items.insert(at, entry);
            band["items"] = items;
            ++found;
        });
        if (!found) {
            // fail does not return, so the item message is reached only for "after" or "before".
            if (!bandName.isEmpty()) fail(where, QString("banda inexistente \"%1\" na base").arg(bandName));
            fail(where, QString("item inexistente \"%1\" na base").arg(after.isEmpty() ? before : after));
        }
    }

    QJsonObject layout_;
    QString path_;
};

QJsonObject expandObject(const QString& name, const LayoutSourceLookup& lookup, QStringList& chain)
{
    const std::optional<LayoutSourceFile> file = lookup(name);
    if (!file) throw EngineError(QString("Layout interno inexistente: %1").arg(name));
    // chain holds the names expanded so far, for the cycle and depth checks.
    chain << name;
    const QJsonObject object = parseObject(*file);
    // A layout without "base" ends the recursion and is returned whole.
    if (!object.contains("base")) return object;
    const QJsonValue baseValue = object.value("base");
    const QString base = baseValue.toString();
    // Only a built-in layout's name: never a path.
    if (!baseValue.isString() || base.isEmpty() || base.contains('/') || base.contains('\\') || base.contains(':')
        || base.startsWith('.'))
        throw TemplateError(file->path, "\"base\" deve ser o nome de um layout interno");
    // Example: A based on B based on A fails with "A → B → A".
    if (chain.contains(base))
        throw TemplateError(file->path, QString("bases em ciclo: %1 → %2").arg(chain.join(" → "), base));
    // Fails when more than 8 names are already in the chain, counting this one.
    if (chain.size() > kMaxBaseDepth)
        throw TemplateError(file->path, QString("mais de %1 bases encadeadas").arg(kMaxBaseDepth));
    // Checked here so that the message names the derived file, not the base.
    if (!lookup(base)) throw TemplateError(file->path, QString("base inexistente \"%1\" (não é um layout interno)").arg(base));
    QJsonObject whole = expandObject(base, lookup, chain);
    // The result carries no "name" from its base. apply copies only the replaced keys and the
    // difference lists.
    whole.remove("name");
    return DiffApplier(std::move(whole), file->path).apply(object);
}

}  // namespace

QString baseOfLayout(const LayoutSourceFile& file)
{
    // Empty when there is no string "base". Invalid JSON throws TemplateError.
    return parseObject(file).value("base").toString();
}

QByteArray expandDerivedLayout(const QString& name, const LayoutSourceLookup& lookup)
{
    const std::optional<LayoutSourceFile> file = lookup(name);
    if (!file) throw EngineError(QString("Layout interno inexistente: %1").arg(name));
    // A whole layout goes to the reader as it is, so its messages keep their places.
    if (!file->content.contains("\"base\"")) return file->content;
    QStringList chain;
    return QJsonDocument(expandObject(name, lookup, chain)).toJson(QJsonDocument::Compact);
}

}  // namespace velmar::engine
