#pragma once
// A stand-in accounting database per test: the schema is loaded once per test program into a
// template file, and every StandInDatabase attaches a copy of it in a directory of its own.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KlavSchema.h"
#include "db/Db.h"

namespace velmar::test {

class StandInDatabase {
    QTemporaryDir dir_;   // first: outlives the attachment

    static QString templatePath()
    {
        static QTemporaryDir dir;
        static const QString path = [] {
            db::ConnectionParams p;
            p.database = dir.filePath(QStringLiteral("modelo.fdb"));
            p.user = QStringLiteral("SYSDBA");
            db::Database database;
            klav::createDatabase(database, p);
            database.detach();
            return p.database;
        }();
        return path;
    }

public:
    StandInDatabase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(QFile::copy(templatePath(), path()));
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        db.attach(params());
    }

    QString path() const { return dir_.filePath(QStringLiteral("klav.fdb")); }
    // A directory beside the database, for the files of a test (the data directory).
    QString dir() const { return dir_.path() + u'/'; }
    db::ConnectionParams params() const
    {
        db::ConnectionParams p;
        p.database = path();
        p.user = QStringLiteral("SYSDBA");
        return p;
    }

    // Runs one statement in its own committed transaction.
    void run(const QString& sql, const std::vector<db::Value>& values = {})
    {
        db::Transaction tr(db);
        tr.execute(sql, values);
        tr.commit();
    }
    // The first column of the first row as text; "<none>" when there is no row.
    QString scalar(const QString& sql, const std::vector<db::Value>& values = {})
    {
        db::Transaction tr(db);
        db::Statement st(tr, sql);
        st.bindAll(values);
        st.execute();
        const QString v = st.next() ? st.text(st.columns().front().name) : QStringLiteral("<none>");
        st.close();
        tr.commit();
        return v;
    }

    db::Database db;
};

}  // namespace velmar::test
