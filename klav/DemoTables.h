#pragma once
// Inserting the demo rows: one prepared INSERT per table, reused for every row, inside a
// transaction that is committed every so many rows.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QString>

#include "db/Db.h"

namespace velmar::klav::demo {

// Money in the demo is counted in whole cents.
inline db::Value money(std::int64_t cents) { return Currency::fromRaw(cents * 100); }
inline db::Value text(const QString& s) { return s; }
inline db::Value text(const char* s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(); }
inline db::Value number(std::int64_t n) { return n; }
inline db::Value date(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }
inline db::Value null() { return {}; }

class DemoTables {
public:
    explicit DemoTables(db::Database& database, int commitEvery = 20000);
    ~DemoTables();

    // Declares the columns of `table`; then add() takes one value per column, in order.
    void declare(const QString& table, const QStringList& columns);
    void add(const QString& table, const std::vector<db::Value>& values);

    // Runs any statement in the same transaction (updates after the inserts).
    void execute(const QString& sql, const std::vector<db::Value>& params = {});
    void commit();
    // Commits and releases the statements and the transaction; no row can be added after.
    void finish();

    long long rows() const { return rows_; }
    db::Transaction& transaction() { return *transaction_; }

private:
    db::Database& database_;
    std::unique_ptr<db::Transaction> transaction_;
    std::map<QString, std::unique_ptr<db::Statement>> inserts_;
    std::map<QString, int> widths_;
    int commitEvery_;
    int pending_ = 0;
    long long rows_ = 0;
};

}  // namespace velmar::klav::demo
