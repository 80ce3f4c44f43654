/*
 * Inserts demo rows through a single transaction that the constructor opens. declare() prepares a
 * parameterised INSERT for a table and records its column count. add() checks both, binds and runs
 * the insert, and commits after every commitEvery_ rows. finish() drops the statements, makes the
 * last commit and releases the transaction.
 */
#include "DemoTables.h"

#include <stdexcept>

namespace velmar::klav::demo {

DemoTables::DemoTables(db::Database& database, int commitEvery)
    : database_(database)
    , transaction_(std::make_unique<db::Transaction>(database))
    , commitEvery_(commitEvery)
{
}

DemoTables::~DemoTables() = default;

void DemoTables::declare(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Declaring a table again replaces its statement and width.
    inserts_[table] = std::make_unique<db::Statement>(*transaction_, sql);
    widths_[table] = int(columns.size());
}

void DemoTables::add(const QString& table, const std::vector<db::Value>& values)
{
    auto it = inserts_.find(table);
    if (it == inserts_.end()) throw std::logic_error("table not declared: " + table.toStdString());
    if (int(values.size()) != widths_[table])
        throw std::logic_error("wrong number of values for " + table.toStdString());
    try {
        it->second->bindAll(values);
        it->second->execute();
    } catch (const db::DbError& e) {
        QStringList shown;
        for (const db::Value& v : values) shown << db::describe(v);
        // Rethrows with the same codes, appending the table name and each value as db::describe
        // renders it.
        throw db::DbError(e.gdsCode(), e.text() + QStringLiteral("\nINSERT INTO %1: %2").arg(table, shown.join(u", ")),
                          e.sqlState(), e.codes);
    }
    ++rows_;
    // pending_ counts rows since the last commit; with the default of 20000, the 20000th add()
    // triggers a commit.
    if (++pending_ >= commitEvery_) commit();
}

void DemoTables::execute(const QString& sql, const std::vector<db::Value>& params)
{
    transaction_->execute(sql, params);
}

void DemoTables::commit()
{
    transaction_->commit();
    // start() reopens the transaction so that later add() and execute() calls run inside one.
    transaction_->start();
    pending_ = 0;
}

}  // namespace velmar::klav::demo

namespace velmar::klav::demo {

void DemoTables::finish()
{
    inserts_.clear();
    transaction_->commit();
    transaction_.reset();
}

}  // namespace velmar::klav::demo
