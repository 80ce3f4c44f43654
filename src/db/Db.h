#pragma once
// Thin access layer over the Firebird 3 OO API. This header is the contract the rest of the
// program codes against; the OO API itself stays inside src/db.
//
//   velmar::db::ConnectionParams params;
//   params.database = "/dados/ARQ2024/KLAV2024.FDB";   // or "servidor:/dados/ARQ2024/KLAV2024.FDB"
//   params.user = user;
//   params.password = password;
//   velmar::db::Database db;
//   db.attach(params);
//   velmar::db::Transaction tr(db, velmar::db::TransactionOptions::sharedConnection());
//   velmar::db::Statement st(tr, "SELECT FICHA, VADEM FROM DESPES WHERE EMPRESA = ?");
//   st.bind(0, 2);
//   for (st.execute(); st.next();) use(st.integer("FICHA"), st.currency("VADEM"));
//   tr.commit();
//
// A Database and the objects made from it are used by one thread at a time. Failures are
// DbError; unknown column names and parameter positions are std::out_of_range.

#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/Currency.h"

namespace velmar::db {

// A database failure: the Firebird error code (the gds code, e.g. 335544344) and the
// server's full text, for the error presentation to classify.
class DbError : public std::runtime_error {
public:
    // gdsCode 0 marks a failure found by this layer itself (misuse, unsupported conversion).
    DbError(long gdsCode, const QString& text, const QString& sqlState = {}, std::vector<long> allCodes = {});
    long gdsCode() const { return gdsCode_; }
    const QString& text() const { return text_; }
    const QString& sqlState() const { return sqlState_; }
    // Every gds code of the status vector, first one first. The first code is often a generic
    // one (335544569 "Dynamic SQL Error"); the specific cause (335544580 "Table unknown") follows.
    std::vector<long> codes;
    bool hasCode(long code) const;

private:
    long gdsCode_;
    QString text_;
    QString sqlState_;
};

struct ConnectionParams {
    QString database;           // local path (embedded engine) or host:path (server)
    QString user;
    QString password;           // never logged or shown
    QString role;
    QString charset = "UTF8";   // connection character set
    int dialect = 3;
};

// A typed value for parameters and columns. Text blobs are read as text;
// NUMERIC/DECIMAL columns with a scale arrive as Currency.
using Value = std::variant<std::monostate, QString, std::int64_t, Currency, QDate, QDateTime, double, QByteArray>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }
// Text for traces and the SQL window: dates as 'DD.MM.YYYY', money with '.' decimals, null as NULL.
QString describe(const Value& v);

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Attaching again first detaches (rolling back open transactions).
    void attach(const ConnectionParams& params);
    // Creates a new database file (dialect 3) with the given default character set and leaves
    // it attached.
    void create(const ConnectionParams& params, const QString& defaultCharset = "WIN1252", int pageSize = 8192);
    // Rolls back the transactions still open on this attachment, then detaches.
    void detach();
    bool isAttached() const;
    const ConnectionParams& params() const;

    // Implementation access for Transaction and Statement.
    struct Impl;
    Impl& impl();

private:
    std::unique_ptr<Impl> d_;
};

struct TransactionOptions {
    enum class Isolation { ReadCommitted, Snapshot };
    Isolation isolation = Isolation::ReadCommitted;
    bool recVersion = true;
    bool wait = true;
    bool readOnly = false;

    // read committed + rec_version + wait: the shared connection of the data module.
    static TransactionOptions sharedConnection() { return {}; }
    // read committed + rec_version + nowait: the procedure installer.
    static TransactionOptions installer() { TransactionOptions o; o.wait = false; return o; }
};

// Starts at construction. Statements prepared on it keep working after commit() + start().
class Transaction {
public:
    Transaction(Database& db, const TransactionOptions& options = TransactionOptions::sharedConnection());
    ~Transaction();   // rolls back when still active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void commitRetaining();
    void rollback();
    // Starts a new transaction with the same options after commit() or rollback().
    void start();
    bool isActive() const;
    const TransactionOptions& options() const;
    // Runs a statement without result set (DDL, DML) with optional parameters. It is prepared
    // on every call: use a Statement to run one statement many times.
    void execute(const QString& sql, const std::vector<Value>& params = {});

    Database& database();
    struct Impl;
    Impl& impl();

private:
    std::unique_ptr<Impl> d_;
};

struct Column {
    QString name;        // alias as the statement names it, upper case unless quoted
    QString relation;    // table the column comes from, when any
    int sqlType = 0;     // Firebird SQL type code (SQL_VARYING, SQL_INT64, ...)
    int scale = 0;
    int length = 0;
    bool nullable = true;
};

// A prepared statement with '?' parameters (numbered from 0). After execute(), next() walks
// the rows of a SELECT (or the single row of EXECUTE PROCEDURE ... / INSERT ... RETURNING).
// Columns are found by name without regard to case. A statement is prepared once: bind new
// values and execute() again as often as needed. Every parameter needs a value (bindNull for
// NULL) before the first execute(); later executions reuse the values not bound again.
// A Statement may outlive its Transaction or Database; it then refuses to execute. Ending the
// transaction (commit, rollback) closes the statement's open result.
class Statement {
public:
    Statement(Transaction& tr, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const;
    int parameterCount() const;
    void bind(int index, const Value& value);
    void bind(int index, const QString& text) { bind(index, Value(text)); }
    void bind(int index, const char* text) { bind(index, Value(QString::fromUtf8(text))); }
    void bind(int index, int number) { bind(index, Value(std::int64_t(number))); }
    void bind(int index, std::int64_t number) { bind(index, Value(number)); }
    void bind(int index, Currency money) { bind(index, Value(money)); }
    void bind(int index, const QDate& date) { bind(index, Value(date)); }
    void bindNull(int index) { bind(index, Value()); }
    void bindAll(const std::vector<Value>& values);
    const std::vector<Value>& boundValues() const;

    void execute();
    bool next();
    void close();
    // Rows changed by the last INSERT, UPDATE or DELETE.
    long long affectedRows() const;
    // DDL (CREATE, ALTER, DROP ...): Firebird applies it only when its transaction commits.
    bool isDdl() const;
    bool isSelect() const;

    const std::vector<Column>& columns() const;
    int columnIndex(const QString& name) const;   // -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Current row. The by-name getters throw std::out_of_range (not DbError) for unknown names,
    // and DbError (code 0) for a value that cannot become the asked type.
    // Types: NUMERIC/DECIMAL -> Currency (exact); SMALLINT/INTEGER/BIGINT -> int64;
    // CHAR/VARCHAR and text BLOB -> QString (CHAR keeps its trailing blanks); binary BLOB and
    // CHARACTER SET OCTETS -> QByteArray; DATE -> QDate; TIMESTAMP -> QDateTime (local time);
    // TIME -> QString "HH:mm:ss"; FLOAT/DOUBLE -> double; BOOLEAN -> int64 0/1.
    Value value(int column) const;
    Value value(const QString& name) const;
    bool isNull(const QString& name) const;
    QString text(const QString& name) const;          // "" for null
    std::int64_t integer(const QString& name) const;  // 0 for null
    Currency currency(const QString& name) const;     // 0 for null
    QDate date(const QString& name) const;            // invalid for null
    double number(const QString& name) const;         // 0 for null
    QDateTime timestamp(const QString& name) const;   // invalid for null
    QByteArray bytes(const QString& name) const;      // empty for null

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace velmar::db
