/*
 * Reads and writes the XML data-packet form of a MemTable. On reading, decodePacket turns the raw
 * bytes into text using the byte-order mark or the declared encoding. parse then walks the
 * elements, builds field definitions from FIELD elements and rows from ROW attributes, and folds
 * change-log entries into the row before them. write emits the same layout: attributeNames gives
 * each field an XML-safe attribute, kindName gives its type, and valueText formats each value in
 * the form parseValue reads back. Every failure is raised as a DataError that names the file.
 */
#include "table/DataPacket.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "table/DataError.h"
#include "table/MemTable.h"

namespace velmar {

namespace {

// Row states of a packet that still carries its change log.
constexpr int kRowDeleted = 2;
// parse tests these states as bit flags. A RowState of 10 holds both bits, and it is dropped as
// deleted because the deleted test comes first.
constexpr int kRowModified = 8;

// ---------------------------------------------------------------- text decoding

// Windows-1252 bytes 0x80..0x9F; the rest of the code page is ISO-8859-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte becomes exactly one UTF-16 unit, so the output length equals the input length, every
// position gets written, and this decoding never fails.
QString decodeCp1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

// The decoder is taken by value, so the error state it reports belongs to this call only. Any
// invalid sequence gives nullopt, so callers can fall back or fail instead of keeping replacement
// characters.
std::optional<QString> decodeStrict(QStringDecoder decoder, const QByteArray& bytes)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// The encoding named in the XML declaration, lower case; empty when none is declared.
QString declaredEncoding(const QByteArray& bytes)
{
    // Only a declaration at the very first byte counts. decodePacket has already removed any
    // byte-order mark and leading whitespace. For example, <?xml version="1.0"
    // encoding="ISO-8859-1"?> gives "iso-8859-1".
    if (!bytes.startsWith("<?xml")) return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0) return {};
    static const QRegularExpression enc(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    // Reading the bytes as Latin-1 keeps one character per byte whatever the real encoding is,
    // which is enough to match the ASCII text of the declaration.
    const QRegularExpressionMatch m = enc.match(QString::fromLatin1(bytes.left(end)));
    return m.hasMatch() ? m.captured(1).trimmed().toLower() : QString();
}

QString decodePacket(const QByteArray& raw, const QString& origin)
{
    // A UTF-16 byte-order mark decides the byte order. The two mark bytes are dropped and the rest
    // must decode without error. Text that does not start with '<' is taken as the older binary
    // form.
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        const auto text = decodeStrict(QStringDecoder(raw.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                                                 : QStringConverter::Utf16BE),
                                       raw.mid(2));
        if (!text) throw DataError::fileUnreadable(origin, QStringLiteral("texto UTF-16 inválido"));
        if (!text->trimmed().startsWith(u'<')) throw DataError::binaryFile(origin);
        return *text;
    }
    // A UTF-8 byte-order mark forces UTF-8 below, whatever the declaration says.
    const bool bom = raw.startsWith("\xEF\xBB\xBF");
    QByteArray bytes = bom ? raw.mid(3) : raw;
    // Leading ASCII whitespace is skipped. A file of nothing but whitespace is reported as empty,
    // and one whose first other byte is not '<' is reported as binary.
    qsizetype start = 0;
    while (start < bytes.size() && QChar::isSpace(static_cast<unsigned char>(bytes[start]))) ++start;
    if (start == bytes.size()) throw DataError::fileUnreadable(origin, QStringLiteral("o arquivo está vazio"));
    if (bytes[start] != '<') throw DataError::binaryFile(origin);
    // The whitespace is removed so that declaredEncoding finds "<?xml" at position 0.
    bytes.remove(0, start);

    const QString encoding = bom ? QStringLiteral("utf-8") : declaredEncoding(bytes);
    static const QSet<QString> utf8 = {"utf-8", "utf8"};
    // Windows programs that say Latin-1 or ASCII write the Windows code page.
    static const QSet<QString> cp1252 = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1",
                                         "windows-1252", "cp1252", "win1252", "us-ascii", "ascii"};
    if (encoding.isEmpty()) {
        // The accounting system declares no encoding and writes its texts in the Windows
        // code page; a packet that is valid UTF-8 is taken as such.
        if (auto text = decodeStrict(QStringDecoder(QStringConverter::Utf8), bytes)) return *text;
        // This fallback cannot fail, so an undeclared packet always decodes.
        return decodeCp1252(bytes);
    }
    // A declared UTF-8 that does not decode is an error, unlike the undeclared case, which falls
    // back to the code page.
    if (utf8.contains(encoding)) {
        if (auto text = decodeStrict(QStringDecoder(QStringConverter::Utf8), bytes)) return *text;
        throw DataError::fileUnreadable(origin, QStringLiteral("o texto não está na codificação UTF-8 declarada"));
    }
    if (cp1252.contains(encoding)) return decodeCp1252(bytes);
    // Any other name is handed to Qt's decoder. A name it does not know is an error, and so is
    // text that the named encoding rejects.
    QStringDecoder other(encoding.toLatin1().constData());
    if (!other.isValid())
        throw DataError::fileUnreadable(origin, QStringLiteral("codificação \"%1\" desconhecida").arg(encoding));
    if (auto text = decodeStrict(std::move(other), bytes)) return *text;
    throw DataError::fileUnreadable(origin, QStringLiteral("o texto não está na codificação \"%1\" declarada").arg(encoding));
}

// ---------------------------------------------------------------- field kinds

struct KindName {
    const char* fieldtype;
    const char* subtype;   // nullptr: none
};

// Used by write and mirrored by fieldFromElement. Currency becomes "r8" with SUBTYPE "Money",
// which fieldFromElement maps back to Currency. The return after the switch covers values outside
// the enum.
KindName kindName(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::SmallInt: return {"i2", nullptr};
    case FieldType::Integer: return {"i4", nullptr};
    case FieldType::LargeInt: return {"i8", nullptr};
    case FieldType::String: return {f.wide ? "string.uni" : "string", nullptr};
    case FieldType::Memo: return {"bin.hex", f.wide ? "WideText" : "Text"};
    case FieldType::Date: return {"date", nullptr};
    case FieldType::DateTime: return {"dateTime", nullptr};
    case FieldType::Boolean: return {"boolean", nullptr};
    case FieldType::Float: return {"r8", nullptr};
    case FieldType::Currency: return {"r8", "Money"};
    case FieldType::Bcd: return {"fixed", nullptr};
    }
    return {"string", nullptr};
}

// Only a case-insensitive "true" counts. A missing attribute yields an empty value and so false.
bool isTrue(QStringView v) { return v.compare(u"true", Qt::CaseInsensitive) == 0; }

// The field a FIELD element describes; nullopt for a kind this program does not keep.
std::optional<FieldDef> fieldFromElement(const QXmlStreamAttributes& a)
{
    const QString type = a.value(QLatin1String("fieldtype")).toString();
    const QString subtype = a.value(QLatin1String("SUBTYPE")).toString();
    FieldDef f;
    // "fieldname" takes precedence because write adds it only when the field's own name could not
    // serve as the attribute name.
    f.name = a.hasAttribute(QLatin1String("fieldname")) ? a.value(QLatin1String("fieldname")).toString() : a.value(QLatin1String("attrname")).toString();
    // A missing WIDTH or DECIMALS gives 0, since toInt fails to 0.
    f.size = a.value(QLatin1String("WIDTH")).toInt();
    f.decimals = a.value(QLatin1String("DECIMALS")).toInt();
    f.required = isTrue(a.value(QLatin1String("required")));
    f.readOnly = isTrue(a.value(QLatin1String("readonly")));
    // Unsigned kinds move up to the next wider signed type, so "ui2", which holds up to 65535,
    // becomes Integer and not SmallInt. These kinds keep no width or decimals.
    static const QHash<QString, FieldType> simple = {
        {"i1", FieldType::SmallInt}, {"ui1", FieldType::SmallInt}, {"i2", FieldType::SmallInt},
        {"ui2", FieldType::Integer}, {"i4", FieldType::Integer},   {"ui4", FieldType::LargeInt},
        {"i8", FieldType::LargeInt}, {"boolean", FieldType::Boolean}, {"date", FieldType::Date},
        {"dateTime", FieldType::DateTime}, {"SQLdateTime", FieldType::DateTime}, {"r4", FieldType::Float},
    };
    if (simple.contains(type)) {
        f.type = simple.value(type);
        f.size = f.decimals = 0;
    } else if (type == u"string" || type == u"string.uni") {
        f.type = FieldType::String;
        f.wide = type == u"string.uni";
        f.decimals = 0;
    } else if (type == u"r8") {
        f.type = subtype == u"Money" ? FieldType::Currency : FieldType::Float;
        f.size = f.decimals = 0;
    } else if (type == u"fixed" || type == u"fixedFMT") {
        f.type = FieldType::Bcd;
    } else if (type == u"bin.hex" && (subtype == u"Text" || subtype == u"WideText")) {
        f.type = FieldType::Memo;
        f.wide = subtype == u"WideText";
        f.size = f.decimals = 0;
    } else {
        return std::nullopt;
    }
    return f;
}

// Attribute names are XML names; a field whose name is not one is written under a made-up
// attribute name with its own name in "fieldname".
QStringList attributeNames(const MemTable& t)
{
    // Only ASCII letters, digits, '_', '.' and '-' are accepted, starting with a letter or '_'.
    static const QRegularExpression xmlName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    QStringList names;
    for (int i = 0; i < t.dataFieldCount(); ++i) {
        const QString n = t.field(i).name;
        // The name is used as it stands when it matches, is not "RowState" (which a ROW uses for
        // its state) and is not taken yet. The check is case-sensitive.
        if (xmlName.match(n).hasMatch() && n != u"RowState" && !names.contains(n)) {
            names << n;
            continue;
        }
        QString base = n;
        // Other characters become '_', and a leading digit gets a '_' in front: "VALOR R$" becomes
        // "VALOR_R_", and "1A" becomes "_1A". If the result is taken, "_1A1", "_1A2" and so on are
        // tried.
        base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        if (base.isEmpty() || !(base[0].isLetter() || base[0] == u'_')) base.prepend(u'_');
        QString candidate = base;
        for (int k = 1; names.contains(candidate) || candidate == u"RowState"; ++k) candidate = base + QString::number(k);
        names << candidate;
    }
    return names;
}

}  // namespace

// ---------------------------------------------------------------- values

QString DataPacket::valueText(const FieldDef& field, const FieldValue& value)
{
    // write never calls this with a null value, because it leaves null attributes out. The empty
    // text matches parseValue, which reads empty text as null for text fields.
    if (value.isNull()) return {};
    // Booleans are written as "TRUE" and "FALSE", which parseValue accepts in any case.
    if (auto b = value.get<bool>()) return *b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // A date is written as "20240331", with no separators.
    if (auto d = value.get<QDate>()) return d->toString(QStringLiteral("yyyyMMdd"));
    // A date-time is written as "20240331T14:05:00000", with milliseconds straight after the
    // seconds, the form the pattern in parseValue splits apart.
    if (auto dt = value.get<QDateTime>()) return dt->toString(QStringLiteral("yyyyMMdd'T'hh:mm:sszzz"));
    // Currency is written by exactDecimalText, and parseValue reads it back with
    // parseExactDecimal, not through double.
    if (auto c = value.get<Currency>()) return exactDecimalText(*c);
    return value.toText();
}

FieldValue DataPacket::parseValue(const FieldDef& field, const QString& text)
{
    // The error carries no dataset, because parse catches it and rethrows it as fileUnreadable
    // with the row number.
    auto bad = [&] {
        return DataError::invalidValue({}, field.name, QStringLiteral("\"%1\" não é um valor de %2")
                                                           .arg(text, fieldTypeDescription(field.type)));
    };
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        // Empty text is read as null, so an attribute present but empty loads the same as one that
        // is absent.
        return text.isEmpty() ? FieldValue() : FieldValue(text);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        if (!ok) throw bad();
        FieldDef plain = field;
        plain.minValue = plain.maxValue = FieldValue();
        // A copy with no minimum or maximum is used, so coerce gets no range to apply to a stored
        // value.
        return plain.coerce(FieldValue(v));
    }
    case FieldType::Boolean:
        if (text.compare(u"TRUE", Qt::CaseInsensitive) == 0) return true;
        if (text.compare(u"FALSE", Qt::CaseInsensitive) == 0) return false;
        throw bad();
    case FieldType::Float: {
        bool ok = false;
        // The C locale makes '.' the decimal separator whatever the user's locale. Infinity and
        // NaN are rejected.
        const double d = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(d)) throw bad();
        return d;
    }
    case FieldType::Currency:
    case FieldType::Bcd: {
        const std::optional<Currency> c = parseExactDecimal(text);
        if (!c) throw bad();
        return *c;
    }
    case FieldType::Date: {
        // The packet form "20240331" is tried first, then ISO "2024-03-31".
        QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (!d.isValid()) d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid()) throw bad();
        return d;
    }
    case FieldType::DateTime: {
        // "20240331T14:05:00000": seconds followed directly by milliseconds.
        static const QRegularExpression form(
            QStringLiteral("^(\\d{8})(?:T(\\d{1,2}):(\\d{2})(?::(\\d{2})(\\d{0,3}))?)?$"));
        // A date alone gives midnight. The milliseconds are padded on the right, so "5" becomes
        // "500" and means 500 ms. Hours take one or two digits.
        const QRegularExpressionMatch m = form.match(text.trimmed());
        if (m.hasMatch()) {
            const QDate d = QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
            const QString ms = m.captured(5);
            const QTime t = m.captured(2).isEmpty()
                                ? QTime(0, 0)
                                : QTime(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                                        ms.isEmpty() ? 0 : (ms + QString(3 - ms.size(), u'0')).toInt());
            if (d.isValid() && t.isValid()) return QDateTime(d, t, Qt::UTC);
        }
        // As a fallback, ISO with milliseconds such as "2024-03-31T14:05:00.123" is accepted. Its
        // date and time fields are kept as written and tagged UTC, without conversion.
        const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        if (iso.isValid()) return QDateTime(iso.date(), iso.time(), Qt::UTC);
        throw bad();
    }
    }
    // Reached only for a type value outside the enum.
    throw bad();
}

// ---------------------------------------------------------------- reading

// A packet is four levels deep; anything far deeper is not one of ours.
constexpr std::size_t kMaxDepth = 64;

// Decodes the bytes, then makes one pass over the XML with a stack of open element names. FIELD
// counts only directly under DATAPACKET/METADATA/FIELDS, and ROW only under DATAPACKET/ROWDATA.
// Elements anywhere else, PARAMS among them, are pushed and popped without effect. After the pass
// it checks for reader errors, a closed root and a field list, and then fills in missing text
// widths.
DataPacket::Content DataPacket::parse(const QByteArray& bytes, const QString& origin)
{
    const QString text = decodePacket(bytes, origin);
    auto unreadable = [&](const QString& why) { return DataError::fileUnreadable(origin, why); };

    QXmlStreamReader xml(text);
    Content content;
    QHash<QString, int> byAttribute;
    // Upper-case copies are stored, so "Nome" and "NOME" count as the same field.
    QSet<QString> fieldNames;   // names are told apart without regard to case
    std::vector<QString> path;   // open elements
    // Whether the open elements are exactly `names` (the parent of a new element).
    auto openAre = [&path](std::initializer_list<const char16_t*> names) {
        if (path.size() != names.size()) return false;
        std::size_t i = 0;
        for (const char16_t* n : names)
            if (path[i++] != QStringView(n)) return false;
        return true;
    };
    bool sawFields = false;
    bool sawEnd = false;
    int rowNumber = 0;

    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A DTD could define entities (even ones that read other files): refused whole.
            throw unreadable(QStringLiteral("o arquivo declara um DTD, o que não é aceito"));
        case QXmlStreamReader::EntityReference:
            throw unreadable(QStringLiteral("o arquivo usa a entidade \"%1\", o que não é aceito").arg(xml.name()));
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            // The depth check comes before the push, so at most 64 elements are ever open.
            if (path.size() >= kMaxDepth)
                throw unreadable(QStringLiteral("elementos aninhados em mais de %1 níveis (linha %2, coluna %3)")
                                     .arg(kMaxDepth).arg(xml.lineNumber()).arg(xml.columnNumber()));
            const bool atTop = path.empty();
            const bool inFields = openAre({u"DATAPACKET", u"METADATA", u"FIELDS"});
            const bool inMetadata = openAre({u"DATAPACKET", u"METADATA"});
            const bool inRowData = openAre({u"DATAPACKET", u"ROWDATA"});
            path.push_back(name);
            if (atTop) {
                // A root other than DATAPACKET is rejected at once, before anything else is read.
                if (name != u"DATAPACKET")
                    throw unreadable(QStringLiteral("não é um pacote de dados (o elemento principal é \"%1\")").arg(name));
            } else if (inFields && name == u"FIELD") {
                const QXmlStreamAttributes a = xml.attributes();
                // The attribute name is the key that ROW attributes use, so it is required even
                // when "fieldname" gives the field another name.
                const QString attr = a.value(QLatin1String("attrname")).toString();
                if (attr.isEmpty()) throw unreadable(QStringLiteral("um campo sem nome na lista de campos"));
                const std::optional<FieldDef> f = fieldFromElement(a);
                if (!f)
                    throw unreadable(QStringLiteral("o campo \"%1\" é do tipo \"%2\", que este sistema não lê")
                                         .arg(attr, a.value(QLatin1String("fieldtype")).toString()));
                // Attribute names must be unique exactly, and field names regardless of case.
                if (byAttribute.contains(attr) || fieldNames.contains(f->name.toUpper()))
                    throw unreadable(QStringLiteral("o campo \"%1\" aparece duas vezes").arg(f->name));
                fieldNames.insert(f->name.toUpper());
                // The map gives each attribute the index its field will have in content.fields.
                byAttribute.insert(attr, int(content.fields.size()));
                content.fields.push_back(*f);
            } else if (inMetadata && name == u"FIELDS") {
                // The flag is set when FIELDS opens, so a ROW inside ROWDATA that comes before it
                // is rejected.
                sawFields = true;
            } else if (inRowData && name == u"ROW") {
                // Every ROW is counted, deleted ones and change-log entries too, so the number in
                // an error is the row's position in the file.
                ++rowNumber;
                if (!sawFields) throw unreadable(QStringLiteral("registros antes da lista de campos"));
                const QXmlStreamAttributes a = xml.attributes();
                const int state = a.value(QLatin1String("RowState")).toInt();
                // break only leaves the switch. The element is already on the stack, so its end
                // tag still pops it.
                if (state & kRowDeleted) break;
                // Fields with no attribute on the row stay null.
                std::vector<FieldValue> values(content.fields.size());
                std::vector<bool> present(content.fields.size(), false);
                for (const QXmlStreamAttribute& attr : a) {
                    // RowState and attributes that match no field are skipped.
                    const int j = byAttribute.value(attr.name().toString(), -1);
                    if (j < 0) continue;   // RowState and attributes of no field
                    try {
                        values[std::size_t(j)] = parseValue(content.fields[std::size_t(j)], attr.value().toString());
                    } catch (const DataError& e) {
                        // For example, "registro 3: Valor inválido para o campo ...". Only the
                        // message is kept, and the kind becomes FileUnreadable.
                        throw unreadable(QStringLiteral("registro %1: %2").arg(rowNumber).arg(e.message()));
                    }
                    present[std::size_t(j)] = true;
                }
                // A modified entry with no earlier row is kept as a row of its own. For example,
                // row A followed by a ROW with RowState 8 and VALOR="10" changes only A's VALOR to
                // 10.
                if ((state & kRowModified) && !content.rows.empty()) {
                    // A change-log entry: the changed values of the row just before it.
                    for (std::size_t j = 0; j < values.size(); ++j)
                        if (present[j]) content.rows.back()[j] = values[j];
                } else {
                    content.rows.push_back(std::move(values));
                }
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // Closing the root empties the stack, which marks the packet as complete.
            path.pop_back();
            if (path.empty()) sawEnd = true;
            break;
        // Text, comments and processing instructions carry nothing the packet uses.
        default:
            break;
        }
    }
    // Reader errors are checked only after the loop, since readNext ends the loop on its first
    // error.
    if (xml.hasError())
        throw unreadable(QStringLiteral("XML inválido na linha %1, coluna %2 (%3)")
                             .arg(xml.lineNumber())
                             .arg(xml.columnNumber())
                             .arg(xml.errorString()));
    if (!sawEnd) throw unreadable(QStringLiteral("o pacote de dados está incompleto"));
    if (!sawFields) throw unreadable(QStringLiteral("o pacote de dados não tem a lista de campos"));

    // A text field written without its width gets the width of its longest value.
    for (std::size_t j = 0; j < content.fields.size(); ++j) {
        FieldDef& f = content.fields[j];
        // Fields that are not text, or that already have a width, are left as they are.
        if (f.type != FieldType::String || f.size > 0) continue;
        // The width is at least 1. Values "AB" and "ABCDE" give 5, and a field with no values
        // gives 1.
        f.size = 1;
        for (const auto& row : content.rows)
            if (auto s = row[j].get<QString>()) f.size = std::max(f.size, int(s->size()));
    }
    return content;
}

// ---------------------------------------------------------------- writing

QByteArray DataPacket::write(const MemTable& table)
{
    // Produces the layout that parse reads: a DATAPACKET at Version 2.0, METADATA with FIELDS and
    // an empty PARAMS, and ROWDATA with one empty ROW element per row.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    // The attribute names are indexed in parallel with the data fields, for both the field list
    // and the rows.
    const QStringList attrs = attributeNames(table);
    for (int i = 0; i < table.dataFieldCount(); ++i) {
        const FieldDef& f = table.field(i);
        const KindName kind = kindName(f);
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), attrs[i]);
        // "fieldname" is written only when the attribute name differs, so parse can restore the
        // original name.
        if (attrs[i] != f.name) w.writeAttribute(QStringLiteral("fieldname"), f.name);
        w.writeAttribute(QStringLiteral("fieldtype"), QString::fromLatin1(kind.fieldtype));
        if (f.required) w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
        if (f.readOnly) w.writeAttribute(QStringLiteral("readonly"), QStringLiteral("true"));
        if (kind.subtype) w.writeAttribute(QStringLiteral("SUBTYPE"), QString::fromLatin1(kind.subtype));
        // DECIMALS is written only for Bcd, and WIDTH only for String and Bcd, the two kinds whose
        // size fieldFromElement keeps.
        if (f.type == FieldType::Bcd) w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.decimals));
        if (f.type == FieldType::String || f.type == FieldType::Bcd)
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.size));
    }
    w.writeEndElement();   // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();   // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    // No row is written with a RowState, so parse loads each one as a plain row.
    for (const RowRef& row : table.allRows()) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int i = 0; i < table.dataFieldCount(); ++i) {
            const FieldValue v = row.value(i);
            // Null values are left out, so they read back as null.
            if (!v.isNull()) w.writeAttribute(attrs[i], valueText(table.field(i), v));
        }
    }
    w.writeEndElement();   // ROWDATA
    w.writeEndElement();   // DATAPACKET
    w.writeEndDocument();
    // The writer's error state is checked once at the end and reported as invalidUsage under the
    // table's name.
    if (w.hasError())
        throw DataError::invalidUsage(table.name(), QStringLiteral("um texto da tabela não pôde ser escrito em XML"));
    return out;
}

}  // namespace velmar
