#pragma once
// The demo exercise: a deterministic, realistic year of a small municipality in the
// accounting database stand-in (see README.md for what it holds). The same options give the
// same database; --scale multiplies the volumes (and the cost) linearly.

#include <cstdint>
#include <vector>

#include "db/Db.h"

namespace velmar::klav {

struct DemoOptions {
    int year = 2024;
    int scale = 1;
    std::uint64_t seed = 1;
};

struct DemoSummary {
    long long rows = 0;              // rows inserted
    int commitments = 0;             // DESPES rows
    int paymentOrders = 0;
    int ledgerEntries = 0;           // CONDIA rows
    // Paid orders whose allocation rows were deliberately left missing or incomplete.
    std::vector<int> ordersWithoutAllocation;
};

// Fills a database that holds the schema (loadSchema) and no data.
DemoSummary fillDemoExercise(db::Database& database, const DemoOptions& options);

}  // namespace velmar::klav
