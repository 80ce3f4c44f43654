#pragma once
// Whole numbers in text typed by a user (a binding-group box, an entity code). Text that is
// not a whole number raises ConversionError, which the error presentation shows as an
// invalid number or date.

#include <cstdint>

#include <QString>

namespace velmar {

// The number in `text` (blanks around it allowed); ConversionError otherwise, with the text
// "'<text>' is not a valid integer value".
std::int64_t typedInteger(const QString& text);

}  // namespace velmar
