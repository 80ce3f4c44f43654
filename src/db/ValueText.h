#pragma once
// Private to src/db: how a Value reads as text.

#include "db/Db.h"

namespace velmar::db {

// Money as plain text with '.' decimals: two decimals, or up to four when they matter
// ("1234.50", "0.1234").
QString moneyText(Currency money);
QString timestampText(const QDateTime& stamp, const QString& dateFormat);

}  // namespace velmar::db
