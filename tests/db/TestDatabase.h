#pragma once
// A fresh Firebird database file (embedded engine) in a temporary directory, per test.

#include <QTemporaryDir>
#include <QTest>

#include "db/Db.h"

namespace velmar::db::test {

class TestDatabase {
    QTemporaryDir dir_;   // first: outlives the attachment

public:
    explicit TestDatabase(const QString& defaultCharset = QStringLiteral("WIN1252"))
    {
        QVERIFY2(dir_.isValid(), "no temporary directory");
        db.create(params(), defaultCharset);
    }

    QString path() const { return dir_.filePath(QStringLiteral("test.fdb")); }
    // The embedded engine takes the user name as given and checks no password.
    ConnectionParams params() const
    {
        ConnectionParams p;
        p.database = path();
        p.user = QStringLiteral("SYSDBA");
        return p;
    }

    // Runs DDL and DML in their own committed transaction.
    void run(const QString& sql, const std::vector<Value>& values = {})
    {
        Transaction tr(db);
        tr.execute(sql, values);
        tr.commit();
    }

    Database db;
};

}  // namespace velmar::db::test
