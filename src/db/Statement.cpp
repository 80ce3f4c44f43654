/*
 * Wraps a Firebird statement prepared in a transaction and turns its output rows into Values. A
 * Statement is prepared in the constructor, then all its parameters are bound, then it is
 * executed. After that next() steps through rows and the getters read the current row. The Impl
 * registers itself in its database's and transaction's statement sets. Through abandonStatement,
 * closeStatementCursor and forgetTransaction those owners can free it, close its cursor or detach
 * it. Blob columns are read into a per-row cache during next(), while the transaction is still
 * known, and the other columns are decoded from the row buffer on each read.
 */
#include <cstring>
#include <optional>

#include <QHash>

#include "core/WorkTimer.h"
#include "db/Charset.h"
#include "db/FbInternal.h"
#include "db/MessageField.h"
#include "db/ParameterMessage.h"
#include "db/ValueText.h"

namespace velmar::db {

using namespace Firebird;
using fb::MessageField;

struct Statement::Impl {
    Database::Impl* db;
    Transaction::Impl* tr;
    QString sql;
    IStatement* statement = nullptr;
    // Chooses how execute() runs the statement and what isDdl() and isSelect() report.
    unsigned type = 0;   // isc_info_sql_stmt_*

    std::optional<fb::ParameterMessage> parameters;
    std::vector<Value> values;
    // Parallel to values. execute() refuses to run while any entry is false, and values stay bound
    // across executions.
    std::vector<bool> bound;

    IMessageMetadata* rowMeta = nullptr;
    std::vector<MessageField> fields;
    std::vector<Column> columns;
    QHash<QString, int> byName;           // upper-case alias -> first column with it
    std::vector<unsigned char> row;
    std::vector<Value> blobs;             // current row's blob columns, read on fetch
    IResultSet* cursor = nullptr;
    // Set when execute() has already written the single output row into row. The next call to
    // next() hands it out without fetching.
    bool singletonPending = false;        // EXECUTE PROCEDURE / RETURNING row not yet walked
    bool hasRow = false;

    ThrowStatusWrapper* status() { return &db->status; }
    void requireDatabase() const
    {
        if (!db)
            throw DbError(0, QStringLiteral("Não há conexão com o banco de dados."));
    }
    void closeCursor();
    void release();
    void readBlobs();
    Value decode(int column) const;
    int indexOf(const QString& name) const;
    int requireColumn(const QString& name) const;
};

void Statement::Impl::closeCursor()
{
    // Both flags are cleared even without a cursor, so a pending singleton row is dropped too.
    hasRow = false;
    singletonPending = false;
    if (!cursor)
        return;
    try {
        cursor->close(status());
    } catch (const FbException&) {
        cursor->release();   // the transaction that owned it is already gone
    }
    // Cleared on both paths, so the handle is never closed twice.
    cursor = nullptr;
}

void Statement::Impl::release()
{
    // With db null the handle is only forgotten. A second call does nothing harmful, since db and
    // tr are null and rowMeta is already cleared after the first.
    if (db) {
        closeCursor();
        if (statement) {
            try {
                statement->free(status());
            } catch (const FbException&) {
                statement->release();
            }
        }
        db->statements.erase(this);
    }
    statement = nullptr;
    if (tr)
        tr->statements.erase(this);
    parameters.reset();
    if (rowMeta)
        rowMeta->release();
    rowMeta = nullptr;
    db = nullptr;
    tr = nullptr;
}

void abandonStatement(Statement::Impl* s) { s->release(); }

void closeStatementCursor(Statement::Impl* s) { s->closeCursor(); }

// Later execute() calls throw because tr is null. The prepared handle stays with the database.
void forgetTransaction(Statement::Impl* s)
{
    s->closeCursor();
    s->tr = nullptr;
}

Statement::Statement(Transaction& tr, const QString& sql) : d_(std::make_unique<Impl>())
{
    const WorkTimer::Span span(WorkPart::Database);
    Transaction::Impl& t = tr.impl();
    // tr and db are set before the checks so that release() can unregister this Impl if preparing
    // fails. A check that throws before prepare() has registered nothing yet.
    d_->tr = &t;
    d_->db = t.db;
    d_->sql = sql;
    d_->requireDatabase();
    Database::Impl& db = *d_->db;
    IAttachment* attachment = db.requireAttachment();
    ITransaction* transaction = t.requireActive();

    auto prepare = [&] {
        // The SQL goes to the server in the connection's character set and dialect.
        const QByteArray text = charset::encode(db.charsetId, sql);
        d_->statement = attachment->prepare(d_->status(), transaction, static_cast<unsigned>(text.size()),
                                            text.constData(), static_cast<unsigned>(db.params.dialect),
                                            IStatement::PREPARE_PREFETCH_METADATA);
        // Registered straight after preparing, so any later failure in the lambda is undone by
        // release() freeing this handle.
        db.statements.insert(d_.get());
        t.statements.insert(d_.get());
        d_->type = d_->statement->getType(d_->status());

        IMessageMetadata* in = d_->statement->getInputMetadata(d_->status());
        // The input metadata is released whether building the parameter message succeeds or
        // throws.
        try {
            d_->parameters.emplace(d_->status(), in, db.charsetId);
        } catch (...) {
            in->release();
            throw;
        }
        in->release();
        // Every parameter starts unbound, and count() comes from the statement's description.
        d_->values.assign(d_->parameters->count(), Value());
        d_->bound.assign(d_->parameters->count(), false);

        d_->rowMeta = d_->statement->getOutputMetadata(d_->status());
        d_->fields = fb::describeFields(d_->status(), d_->rowMeta);
        d_->row.assign(d_->rowMeta->getMessageLength(d_->status()), 0);
        // One slot per column, though only blob columns use theirs, so readBlobs() and decode()
        // can index by column.
        d_->blobs.assign(d_->fields.size(), Value());
        d_->columns.reserve(d_->fields.size());
        for (unsigned i = 0; i < d_->fields.size(); ++i) {
            const MessageField& f = d_->fields[i];
            Column c;
            c.name = QString::fromUtf8(d_->rowMeta->getAlias(d_->status(), i));
            c.relation = QString::fromUtf8(d_->rowMeta->getRelation(d_->status(), i));
            c.sqlType = static_cast<int>(f.type);
            c.scale = f.scale;
            c.length = static_cast<int>(f.length);
            c.nullable = d_->rowMeta->isNullable(d_->status(), i);
            d_->columns.push_back(std::move(c));
        }
        // Backwards, so that the first of two columns with the same name wins.
        for (int i = static_cast<int>(d_->columns.size()) - 1; i >= 0; --i)
            d_->byName.insert(d_->columns[i].name.toUpper(), i);
    };
    try {
        fb::guarded(prepare);
    } catch (...) {
        d_->release();
        throw;
    }
}

Statement::~Statement() { d_->release(); }

const QString& Statement::sql() const { return d_->sql; }

int Statement::parameterCount() const { return static_cast<int>(d_->values.size()); }

void Statement::bind(int index, const Value& value)
{
    // An index outside the parameters is a programming error (out_of_range). A count mismatch in
    // bindAll() is reported as a DbError instead.
    if (index < 0 || index >= parameterCount())
        throw std::out_of_range("parameter index " + std::to_string(index) + " out of range");
    d_->values[index] = value;
    d_->bound[index] = true;
}

void Statement::bindAll(const std::vector<Value>& values)
{
    if (static_cast<int>(values.size()) != parameterCount())
        throw DbError(0, QStringLiteral("O comando tem %1 parâmetros, mas recebeu %2 valores.")
                             .arg(parameterCount()).arg(values.size()));
    for (int i = 0; i < parameterCount(); ++i)
        bind(i, values[i]);
}

const std::vector<Value>& Statement::boundValues() const { return d_->values; }

void Statement::execute()
{
    const WorkTimer::Span span(WorkPart::Database);
    d_->requireDatabase();
    if (!d_->tr)
        throw DbError(0, QStringLiteral("A transação do comando não existe mais."));
    ITransaction* transaction = d_->tr->requireActive();
    // Starting, committing or rolling back through SQL would bypass the Transaction object, so
    // such statements are refused.
    if (d_->type == isc_info_sql_stmt_start_trans || d_->type == isc_info_sql_stmt_commit
        || d_->type == isc_info_sql_stmt_rollback)
        throw DbError(0, QStringLiteral("Use a transação para iniciar, confirmar ou desfazer."));
    for (std::size_t i = 0; i < d_->bound.size(); ++i) {
        if (!d_->bound[i])
            throw DbError(0, QStringLiteral("O parâmetro %1 do comando não recebeu valor.").arg(i + 1));
    }
    // Any previous result is closed before running again, which also drops an unread singleton
    // row.
    d_->closeCursor();

    fb::guarded([&] {
        IAttachment* attachment = d_->db->requireAttachment();
        IMessageMetadata* inMeta = nullptr;
        unsigned char* inBuffer = nullptr;
        // Without parameters, null metadata and buffer are passed to Firebird.
        if (d_->parameters->count() > 0) {
            d_->parameters->fill(d_->status(), d_->values, attachment, transaction);
            inMeta = d_->parameters->metadata();
            inBuffer = d_->parameters->buffer();
        }
        if (isSelect()) {
            d_->cursor = d_->statement->openCursor(d_->status(), transaction, inMeta, inBuffer, d_->rowMeta, 0);
        } else if (!d_->fields.empty()) {
            d_->statement->execute(d_->status(), transaction, inMeta, inBuffer, d_->rowMeta, d_->row.data());
            d_->singletonPending = true;
        } else {
            d_->statement->execute(d_->status(), transaction, inMeta, inBuffer, nullptr, nullptr);
        }
    });
}

bool Statement::next()
{
    const WorkTimer::Span span(WorkPart::Database);
    d_->hasRow = false;
    if (d_->cursor) {
        const int result = fb::guarded([&] { return d_->cursor->fetchNext(d_->status(), d_->row.data()); });
        // At the end of the data the cursor is closed, so every later next() returns false without
        // touching the server.
        if (result != IStatus::RESULT_OK) {
            d_->closeCursor();
            return false;
        }
    } else if (d_->singletonPending) {
        d_->singletonPending = false;
    } else {
        return false;
    }
    // Blobs are read before hasRow is set, so a failed blob read leaves no current row.
    d_->readBlobs();
    d_->hasRow = true;
    WorkTimer::countRow();
    return true;
}

void Statement::close() { d_->closeCursor(); }

long long Statement::affectedRows() const
{
    // A released statement reports 0 instead of calling the server.
    if (!d_->db || !d_->statement)
        return 0;
    return static_cast<long long>(fb::guarded([&] { return d_->statement->getAffectedRecords(d_->status()); }));
}

bool Statement::isDdl() const { return d_->type == isc_info_sql_stmt_ddl; }

bool Statement::isSelect() const
{
    return d_->type == isc_info_sql_stmt_select || d_->type == isc_info_sql_stmt_select_for_upd;
}

const std::vector<Column>& Statement::columns() const { return d_->columns; }

int Statement::Impl::indexOf(const QString& name) const
{
    // Callers mostly write names in upper case already: try that before folding.
    auto it = byName.constFind(name);
    if (it == byName.cend())
        it = byName.constFind(name.toUpper());
    return it == byName.cend() ? -1 : it.value();
}

int Statement::Impl::requireColumn(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range("no column " + name.toStdString() + " in the result");
    return i;
}

int Statement::columnIndex(const QString& name) const { return d_->indexOf(name); }

void Statement::Impl::readBlobs()
{
    // Each non-null blob column is read in full through the statement's transaction, so the
    // transaction must still be active when next() runs.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const MessageField& f = fields[i];
        if (f.type != SQL_BLOB)
            continue;
        ISC_SHORT null;
        std::memcpy(&null, row.data() + f.nullOffset, sizeof null);
        if (null) {
            blobs[i] = Value();
            continue;
        }
        ISC_QUAD id;
        // The blob id is copied out with memcpy, because its place in the row buffer need not be
        // aligned for ISC_QUAD.
        std::memcpy(&id, row.data() + f.offset, sizeof id);
        const QByteArray bytes = fb::guarded([&] {
            return fb::readBlob(status(), db->requireAttachment(), tr->requireActive(), id);
        });
        // Sub-type 1 is text and is decoded in the column's character set. Any other sub-type
        // stays raw bytes.
        if (f.subType == 1)
            blobs[i] = charset::decode(f.charset, bytes.constData(), bytes.size());
        else
            blobs[i] = bytes;
    }
}

namespace {

template <class T>
T get(const unsigned char* at)
{
    // memcpy reads a value at any offset in the byte buffer without alignment or aliasing
    // problems.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

Value exactNumber(std::int64_t n, int scale)
{
    // A NUMERIC or DECIMAL arrives as a scaled integer: 12345 with scale -2 goes to
    // Currency::fromScaled(12345, -2). Scale 0 stays a plain integer.
    if (scale < 0)
        return Currency::fromScaled(n, scale);
    return n;
}

QString fixedText(const MessageField& f, const char* data)
{
    QString text = charset::decode(f.charset, data, f.length);
    // Multi-byte sets pad CHAR(n) to n * bytes-per-character; keep only the n characters.
    const int width = static_cast<int>(f.length) / charset::maxBytesPerChar(f.charset);
    // For CHAR(3) in a four-byte-per-character set, f.length is 12. The decoded text "abc" plus
    // nine blanks is cut to 12 / 4 = 3 characters, giving "abc".
    if (text.size() > width)
        text.truncate(width);
    return text;
}

}  // namespace

Value Statement::Impl::decode(int column) const
{
    const MessageField& f = fields[column];
    const unsigned char* base = row.data();
    // A non-zero null indicator means SQL NULL, and the data bytes are then ignored.
    if (get<ISC_SHORT>(base + f.nullOffset))
        return Value();
    const unsigned char* at = base + f.offset;
    const char* chars = reinterpret_cast<const char*>(at);
    switch (f.type) {
    case SQL_VARYING: {
        // A VARCHAR is a two-byte length followed by that many bytes. OCTETS columns stay raw
        // bytes, and other columns are decoded in their own character set.
        const auto length = get<ISC_USHORT>(at);
        if (f.charset == charset::kOctets)
            return QByteArray(chars + sizeof(ISC_USHORT), length);
        return charset::decode(f.charset, chars + sizeof(ISC_USHORT), length);
    }
    case SQL_TEXT:
        if (f.charset == charset::kOctets)
            return QByteArray(chars, f.length);
        return fixedText(f, chars);
    case SQL_SHORT: return exactNumber(get<ISC_SHORT>(at), f.scale);
    case SQL_LONG: return exactNumber(get<ISC_LONG>(at), f.scale);
    case SQL_INT64: return exactNumber(get<ISC_INT64>(at), f.scale);
    case SQL_FLOAT: return static_cast<double>(get<float>(at));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return get<double>(at);
    case SQL_TYPE_DATE: return fb::fromIscDate(get<ISC_DATE>(at));
    case SQL_TIMESTAMP: {
        const auto stamp = get<ISC_TIMESTAMP>(at);
        return QDateTime(fb::fromIscDate(stamp.timestamp_date), fb::fromIscTime(stamp.timestamp_time));
    }
    // TIME columns come back as "HH:mm:ss" text, not as a time value.
    case SQL_TYPE_TIME: return fb::fromIscTime(get<ISC_TIME>(at)).toString(QStringLiteral("HH:mm:ss"));
    case SQL_BOOLEAN: return std::int64_t(get<FB_BOOLEAN>(at) ? 1 : 0);
    // Blobs come from the cache readBlobs() filled during next(), so no server call happens here.
    case SQL_BLOB: return blobs[column];
    default: return Value();   // arrays and the like are not read
    }
}

Value Statement::value(int column) const
{
    // Values can only be read after next() has returned true and before the result is closed or
    // run again.
    if (!d_->hasRow)
        throw DbError(0, QStringLiteral("Não há linha corrente no resultado."));
    if (column < 0 || column >= static_cast<int>(d_->fields.size()))
        throw std::out_of_range("column index " + std::to_string(column) + " out of range");
    return d_->decode(column);
}

Value Statement::value(const QString& name) const { return value(d_->requireColumn(name)); }

bool Statement::isNull(const QString& name) const { return db::isNull(value(name)); }

namespace {

[[noreturn]] void wrongType(const QString& name, const char* wanted)
{
    throw DbError(0, QStringLiteral("A coluna %1 não pode ser lida como %2.").arg(name, QLatin1String(wanted)));
}

}  // namespace

QString Statement::text(const QString& name) const
{
    const int i = d_->requireColumn(name);
    const Value v = value(i);
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (db::isNull(v))
        return {};
    if (const auto* c = std::get_if<Currency>(&v))
        return c->toPlain(std::min(-d_->fields[i].scale, Currency::kScale));
    if (const auto* d = std::get_if<QDate>(&v))
        return d->toString(QStringLiteral("dd.MM.yyyy"));
    if (const auto* t = std::get_if<QDateTime>(&v))
        return timestampText(*t, QStringLiteral("dd.MM.yyyy"));
    // Byte columns are taken as UTF-8 text.
    if (const auto* b = std::get_if<QByteArray>(&v))
        return QString::fromUtf8(*b);
    return describe(v);   // whole and floating numbers
}

std::int64_t Statement::integer(const QString& name) const
{
    const Value v = value(name);
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return *n;
    // The typed getters return 0 or an empty value for NULL, so isNull() is the way to tell NULL
    // from a stored zero.
    if (db::isNull(v))
        return 0;
    if (const auto* c = std::get_if<Currency>(&v))
        return c->toScaled(0);
    if (const auto* s = std::get_if<QString>(&v)) {
        bool ok = false;
        // Text columns are accepted when their trimmed content is an integer, so " 42 " gives 42.
        // Anything else falls through to the type error.
        const qlonglong n = s->trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    wrongType(name, "inteiro");
}

Currency Statement::currency(const QString& name) const
{
    const Value v = value(name);
    if (const auto* c = std::get_if<Currency>(&v))
        return *c;
    if (db::isNull(v))
        return {};
    // A whole number is taken as units of money through fromUnits.
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return Currency::fromUnits(*n);
    if (const auto* d = std::get_if<double>(&v))
        return Currency::fromDouble(*d);
    if (const auto* s = std::get_if<QString>(&v)) {
        if (auto parsed = Currency::parse(s->trimmed()))
            return *parsed;
    }
    wrongType(name, "valor");
}

QDate Statement::date(const QString& name) const
{
    const Value v = value(name);
    if (const auto* d = std::get_if<QDate>(&v))
        return *d;
    if (db::isNull(v))
        return {};
    if (const auto* t = std::get_if<QDateTime>(&v))
        return t->date();
    wrongType(name, "data");
}

QDateTime Statement::timestamp(const QString& name) const
{
    const Value v = value(name);
    if (const auto* t = std::get_if<QDateTime>(&v))
        return *t;
    if (db::isNull(v))
        return {};
    // A DATE is read as that day at midnight.
    if (const auto* d = std::get_if<QDate>(&v))
        return QDateTime(*d, QTime(0, 0));
    wrongType(name, "data e hora");
}

double Statement::number(const QString& name) const
{
    const Value v = value(name);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (db::isNull(v))
        return 0;
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*n);
    if (const auto* c = std::get_if<Currency>(&v))
        return c->toDouble();
    wrongType(name, "número");
}

QByteArray Statement::bytes(const QString& name) const
{
    const Value v = value(name);
    if (const auto* b = std::get_if<QByteArray>(&v))
        return *b;
    if (db::isNull(v))
        return {};
    // Text is handed back as its UTF-8 bytes.
    if (const auto* s = std::get_if<QString>(&v))
        return s->toUtf8();
    wrongType(name, "bytes");
}

}  // namespace velmar::db
