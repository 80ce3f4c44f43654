/*
 * Reads the SQL schema scripts compiled into the program's Qt resources, hashes them, and runs
 * them against an attached database. schemaScripts is the one source for the other functions:
 * schemaDigest and loadSchema each call it, so each reads the resources again in the same
 * name-sorted order. createDatabase creates the file and then calls loadSchema.
 * refreshIndexStatistics stands apart and is meant to run after rows have been loaded.
 */
#include "KlavSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "db/ScriptRunner.h"
#include "db/ScriptSplitter.h"

// Q_INIT_RESOURCE must be expanded outside any namespace, so it sits in this file-level helper
// that schemaScripts calls from inside velmar::klav.
static void initKlavResource() { Q_INIT_RESOURCE(klav); }

namespace velmar::klav {

std::vector<SchemaScript> schemaScripts()
{
    initKlavResource();
    QDir dir(QStringLiteral(":/klav/schema"));
    std::vector<SchemaScript> scripts;
    // QDir::Name sorts by file name, so a numeric prefix such as "01_" sets the loading order;
    // only plain files matching *.sql are taken.
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("schema script missing from the resources: " + name.toStdString());
        scripts.push_back({name, QString::fromUtf8(file.readAll())});
    }
    // An empty list is an error, so neither the digest nor the load goes ahead with nothing.
    if (scripts.empty()) throw std::runtime_error("no schema scripts in the resources");
    return scripts;
}

QByteArray schemaDigest()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const SchemaScript& s : schemaScripts()) {
        hash.addData(s.name.toUtf8());
        // The zero byte marks where the name ends: without it, name "a" with text "bc" and name
        // "ab" with text "c" would hash the same.
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(s.text.toUtf8());
    }
    return hash.result().toHex();
}

void loadSchema(db::Database& database)
{
    for (const SchemaScript& script : schemaScripts()) {
        const std::vector<db::ScriptStatement> statements = db::splitScript(script.text);
        db::Transaction tr(database);
        for (int i = 0; i < int(statements.size()); ++i) {
            const db::ScriptStatement& st = statements[size_t(i)];
            try {
                switch (st.kind) {
                case db::ScriptStatement::Kind::Sql: tr.execute(st.text); break;
                // A COMMIT or ROLLBACK inside a script ends the current work and opens a new
                // transaction on the same object, so the statements after it still have one;
                // client settings are ignored here.
                case db::ScriptStatement::Kind::Commit: tr.commit(); tr.start(); break;
                case db::ScriptStatement::Kind::Rollback: tr.rollback(); tr.start(); break;
                case db::ScriptStatement::Kind::ClientSetting: break;
                }
            } catch (const db::DbError& e) {
                // i is the position in the split statement list, not a line of the file; the
                // script name tells which file failed, and the scripts committed before it stay.
                throw db::ScriptError(i, st, e, QStringLiteral("Script: ") + script.name);
            }
        }
        tr.commit();
    }
}

void refreshIndexStatistics(db::Database& database)
{
    db::Transaction tr(database);
    std::vector<QString> names;
    {
        // Only user indexes, with the system flag NULL or 0; TRIM drops the padding of the CHAR
        // name column. The statement is closed by its scope before any SET STATISTICS runs.
        db::Statement list(tr, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS NAME FROM RDB$INDICES "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$INDEX_NAME"));
        for (list.execute(); list.next();) names.push_back(list.text(QStringLiteral("NAME")));
    }
    // The quotes keep each name exactly as stored, case included.
    for (const QString& name : names) tr.execute(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name));
    tr.commit();
}

void createDatabase(db::Database& database, const db::ConnectionParams& params)
{
    // If loadSchema throws, the created file stays on disk; klav-demo removes it in its failure
    // path.
    database.create(params, QStringLiteral("WIN1252"));
    loadSchema(database);
}

}  // namespace velmar::klav
