#pragma once
// How the IN13 annexes (08, 10A/10B, 13, 18, 22/23, 38) read their installed procedures: "SELECT * FROM
// <procedure>(?, ...)", or with an entity selected its single-entity variant
// "<procedure>_ENT" with the entity code as an integer first argument. Every argument is a
// bound parameter (texts as typed, dates as DATE values), so a quote typed in a box is data.

#include <vector>

#include <QString>
#include <QStringList>

#include "db/Db.h"
#include "reports/SqlDataSource.h"
#include "reports/SqlFilter.h"

namespace velmar {
struct WorkingContext;
}

namespace velmar::reports {

// `suffix` follows the call (" ORDER BY ..."). An entity code that is not a number
// raises ConversionError.
SqlFragment in13Call(const QString& procedure, const WorkingContext& context,
                        std::vector<db::Value> arguments, const QString& suffix = {});
// The procedure call alone, "<procedure>[_ENT](?, ...)", for a statement that reads it as a table.
SqlFragment in13Source(const QString& procedure, const WorkingContext& context, std::vector<db::Value> arguments);

// The procedures return money as DOUBLE PRECISION; this handler turns those columns into
// Currency (rounded to four decimals) as the rows are read, so the report's sums are exact.
CalculatedFields exactMoney(const QStringList& columns);

}  // namespace velmar::reports
