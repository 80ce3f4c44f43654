#pragma once
// One value of an in-memory table: null, whole number, text, date, date and time,
// boolean, floating number or exact money. A field converts what it is given to its own
// kind (see FieldDef); this type only holds and compares.

#include <concepts>
#include <cstdint>
#include <optional>
#include <variant>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/Currency.h"

namespace velmar {

class FieldValue {
public:
    using Storage = std::variant<std::monostate, std::int64_t, QString, QDate, QDateTime, bool, double, Currency>;

    FieldValue() = default;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FieldValue(T v) : v_(static_cast<std::int64_t>(v)) {}
    FieldValue(bool v) : v_(v) {}
    FieldValue(double v) : v_(v) {}
    FieldValue(Currency v) : v_(v) {}
    FieldValue(const QString& v) : v_(v) {}
    FieldValue(const char* v) : v_(QString::fromUtf8(v)) {}
    // A null date or date-time is a null value.
    FieldValue(const QDate& v) { if (v.isValid()) v_ = v; }
    FieldValue(const QDateTime& v) { if (v.isValid()) v_ = v; }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    template <class T> bool holds() const { return std::holds_alternative<T>(v_); }
    template <class T> const T* get() const { return std::get_if<T>(&v_); }

    // Locale-neutral text: numbers with "." and no grouping (money with its exact
    // decimals, at least two), dates "dd/MM/yyyy", date-times "dd/MM/yyyy hh:mm:ss",
    // booleans "True"/"False", null as empty text.
    QString toText() const;

    bool operator==(const FieldValue& o) const = default;

private:
    Storage v_;
};

// Exact decimal text ("-12.5", "3", "1.5E-3") to money with no double involved; nullopt
// when the text is not such a number or has non-zero digits beyond the fourth decimal.
std::optional<Currency> parseExactDecimal(const QString& text);
// Money as the shortest exact text with "." as decimal point ("1500.5", "-0.0001", "7").
QString exactDecimalText(Currency value);

}  // namespace velmar
