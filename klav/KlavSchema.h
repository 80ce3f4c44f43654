#pragma once
// The schema of the accounting database stand-in, compiled into the program as the resource
// :/klav/schema/ (klav.qrc): tables, indexes, views, string functions, the accounting
// procedures and the line tables the accounting system ships with.

#include <vector>

#include <QByteArray>
#include <QString>

#include "db/Db.h"

namespace velmar::klav {

struct SchemaScript {
    QString name;   // file name, e.g. "01_tables.sql"
    QString text;
};

// The schema scripts in loading order.
std::vector<SchemaScript> schemaScripts();

// SHA-1 of the scripts' names and texts, in hex: it changes whenever the schema does.
QByteArray schemaDigest();

// Loads the schema into an attached database that holds none of it yet. Each script runs in
// one transaction, committed at its end (DDL takes effect at commit, and a script uses
// only what earlier scripts created). Stops at the first failing statement with
// db::ScriptError; the scripts committed before it stay.
void loadSchema(db::Database& database);

// Recomputes the selectivity of every index of the schema. The indexes are created on empty
// tables; after a bulk load the optimizer needs real figures to keep to the key indexes.
void refreshIndexStatistics(db::Database& database);

// Creates the database file `params.database` (default character set WIN1252) owned by
// `params.user`, and loads the schema. The database is left attached.
void createDatabase(db::Database& database, const db::ConnectionParams& params);

}  // namespace velmar::klav
