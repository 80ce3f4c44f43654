#pragma once
// A field of an in-memory table: name, kind, width, and the rules a value must meet
// (required, read-only, range), with its default on insert and its display format.
//
//   table.addField(FieldDef::string("NOME", 70).setRequired());
//   table.addField(FieldDef::currency("EMPMES").setDisplayFormat("#,0.00;-#,0.00"));
//   table.addField(FieldDef::smallInt("MES").setRange(1, 12));

#include <optional>

#include <QString>

#include "table/FieldValue.h"

namespace velmar {

enum class FieldType {
    SmallInt,   // 16-bit whole number
    Integer,    // 32-bit whole number
    LargeInt,   // 64-bit whole number
    String,     // text of at most `size` characters
    Memo,       // text of any length
    Date,
    DateTime,   // wall-clock date and time, no time zone
    Boolean,
    Float,      // double
    Currency,   // exact money, four decimals
    Bcd,        // exact decimal of `size` digits with `decimals` decimals (at most four)
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;            // String: width in characters; Bcd: precision in digits
    int decimals = 0;        // Bcd
    bool wide = false;       // String and Memo: written as wide text in the file form
    bool required = false;   // must not be empty at post
    bool readOnly = false;   // code cannot assign it; loading a file still fills it
    FieldValue defaultValue; // given to a new row by append and insert
    QString displayFormat;   // "#,0.00;-#,0.00" for numbers, "dd/mm/yyyy" for dates, "S;N" for booleans
    QString label;           // title for grids when none is given there
    FieldValue minValue;     // numbers: the allowed range, null when open
    FieldValue maxValue;

    static FieldDef smallInt(const QString& name) { return make(name, FieldType::SmallInt); }
    static FieldDef integer(const QString& name) { return make(name, FieldType::Integer); }
    static FieldDef largeInt(const QString& name) { return make(name, FieldType::LargeInt); }
    static FieldDef string(const QString& name, int width) { return make(name, FieldType::String, width); }
    static FieldDef memo(const QString& name) { return make(name, FieldType::Memo); }
    static FieldDef date(const QString& name) { return make(name, FieldType::Date); }
    static FieldDef dateTime(const QString& name) { return make(name, FieldType::DateTime); }
    static FieldDef boolean(const QString& name) { return make(name, FieldType::Boolean); }
    static FieldDef floating(const QString& name) { return make(name, FieldType::Float); }
    static FieldDef currency(const QString& name) { return make(name, FieldType::Currency); }
    static FieldDef bcd(const QString& name, int precision, int decimals)
    {
        FieldDef f = make(name, FieldType::Bcd, precision);
        f.decimals = decimals;
        return f;
    }

    FieldDef& setRequired(bool on = true) { required = on; return *this; }
    FieldDef& setReadOnly(bool on = true) { readOnly = on; return *this; }
    FieldDef& setDefault(const FieldValue& v) { defaultValue = v; return *this; }
    FieldDef& setDisplayFormat(const QString& f) { displayFormat = f; return *this; }
    FieldDef& setLabel(const QString& l) { label = l; return *this; }
    FieldDef& setWide(bool on = true) { wide = on; return *this; }
    FieldDef& setRange(const FieldValue& min, const FieldValue& max) { minValue = min; maxValue = max; return *this; }

    bool isNumeric() const;
    bool isText() const { return type == FieldType::String || type == FieldType::Memo; }
    QString title() const { return label.isEmpty() ? name : label; }

    // The value converted to this field's kind and checked against its width and range.
    // Text is parsed as typed by a user (see fromText). `dataset` names the table in errors.
    // Throws DataError (InvalidNumber, InvalidDate, InvalidValue, OutOfRange, TextTooLong).
    FieldValue coerce(const FieldValue& value, const QString& dataset = {}) const;
    // Text typed by a user: numbers with "," or "." as decimal separator (money also with
    // "." thousands), dates "dd/mm/yyyy" or "yyyy-mm-dd", booleans "True"/"False",
    // "S"/"N", "Sim"/"Não", "1"/"0". Empty text is null.
    FieldValue fromText(const QString& text, const QString& dataset = {}) const;
    // The value as users see it: through the display format when there is one, otherwise
    // numbers with "," as decimal separator, dates "dd/MM/yyyy".
    QString displayText(const FieldValue& value) const;
    // Orders two values of this field (nulls first); text by Portuguese collation.
    int compare(const FieldValue& a, const FieldValue& b, bool caseInsensitive = false) const;

private:
    static FieldDef make(const QString& name, FieldType type, int size = 0)
    {
        FieldDef f;
        f.name = name;
        f.type = type;
        f.size = size;
        return f;
    }
};

// The kind's name in messages ("texto", "inteiro", "moeda" ...).
QString fieldTypeDescription(FieldType type);
// Whether values of kind `stored` can be kept in a field of kind `expected` (whole numbers
// of any width, exact decimals of either form, text of either form).
bool compatibleFieldTypes(FieldType expected, FieldType stored);

// Value of any numeric field as money (floats rounded to four decimals); null is zero.
Currency asCurrency(const FieldValue& value);

}  // namespace velmar
