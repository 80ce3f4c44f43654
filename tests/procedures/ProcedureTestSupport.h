#pragma once
// Support for the procedure tests: a fresh stand-in database with the program's procedures,
// hand-made rows written as small isql-style scripts, and rows read back as text.

#include <memory>

#include <QString>
#include <QStringList>

#include "common/KlavFixture.h"
#include "db/Db.h"
#include "db/ScriptRunner.h"
#include "procedures/ProcedureScript.h"

namespace velmar::test {

// A fresh stand-in database (a KlavFixture) and an attachment of the test's own to it.
struct FreshDatabase {
    KlavFixture klav;
    db::Database database;

    FreshDatabase() { database.attach(klav.params()); }
    ~FreshDatabase() { database.detach(); }
};

// Runs `script` (statements ending with ";") in one transaction and commits it.
inline void runScript(db::Database& database, const QString& script)
{
    db::Transaction transaction(database);
    db::ScriptRunner(transaction).run(script);
    transaction.commit();
}

// Creates the exception ERRO and the procedures of the program's script, as the installer does.
inline void installProcedures(db::Database& database)
{
    runScript(database, QStringLiteral("CREATE EXCEPTION ERRO '';"));
    runScript(database, procedures::procedureScript());
}

// A fresh stand-in database with the program's procedures and the rows of `rows`; `standIn`
// runs first, in place of objects of the accounting database a test replaces.
inline std::unique_ptr<FreshDatabase> exerciseWith(const QString& rows, const QString& standIn = {})
{
    auto fresh = std::make_unique<FreshDatabase>();
    if (!standIn.isEmpty())
        runScript(fresh->database, standIn);
    installProcedures(fresh->database);
    runScript(fresh->database, rows);
    return fresh;
}

// One value of a result column as the tests compare it: "" for NULL, dates as yyyy-MM-dd,
// numbers with two decimals (DOUBLE PRECISION rounded to cents).
inline QString cell(const db::Statement& row, const QString& column)
{
    const db::Value v = row.value(column);
    if (db::isNull(v))
        return {};
    if (const auto* d = std::get_if<QDate>(&v))
        return d->toString(Qt::ISODate);
    if (const auto* c = std::get_if<Currency>(&v))
        return c->toPlain(2);
    if (const auto* x = std::get_if<double>(&v))
        return Currency::fromDouble(*x).toPlain(2);
    return row.text(column);
}

// Every row of `sql` as the listed columns joined with "|".
inline QStringList rows(db::Database& database, const QString& sql, const QStringList& columns,
                        const std::vector<db::Value>& params = {})
{
    db::Transaction transaction(database);
    db::Statement statement(transaction, sql);
    statement.bindAll(params);
    QStringList result;
    for (statement.execute(); statement.next();) {
        QStringList cells;
        for (const QString& column : columns)
            cells << cell(statement, column);
        result << cells.join(QLatin1Char('|'));
    }
    statement.close();
    transaction.rollback();
    return result;
}

// An argument as the tests pass it: a null QString is SQL NULL, any other text itself.
inline db::Value textOrNull(const QString& text) { return text.isNull() ? db::Value() : db::Value(text); }

// The rows of "SELECT * FROM <procedure>(?, ...)" over `arguments`; with an entity (not
// negative) of its variant <procedure>_ENT, the entity code first.
inline QStringList procedureRows(db::Database& database, const QString& procedure, int entity,
                                 std::vector<db::Value> arguments, const QStringList& columns)
{
    QString name = procedure;
    if (entity >= 0) {
        name += QStringLiteral("_ENT");
        arguments.insert(arguments.begin(), db::Value(std::int64_t(entity)));
    }
    QStringList marks;
    for (std::size_t i = 0; i < arguments.size(); ++i) marks << QStringLiteral("?");
    return rows(database, "SELECT * FROM " + name + "(" + marks.join(", ") + ")", columns, arguments);
}

}  // namespace velmar::test
