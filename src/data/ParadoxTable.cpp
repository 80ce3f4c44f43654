/*
 * Reads a block-based table file into memory. The header gives the record size, block size, field
 * list and field names. The data blocks form a chain starting at firstBlock, and each holds
 * fixed-size records that are decoded field by field into FieldValues. Every read goes through
 * Bytes, which turns data that is too short into ParadoxError, and Decoder converts alpha fields
 * from the table's code page with iconv. column and requireColumn then find a field's position by
 * name.
 */
#include "data/ParadoxTable.h"

#include <cstring>
#include <memory>

#include <iconv.h>

#include <QDir>
#include <QFile>

namespace velmar {

namespace {

// Field kinds of the field list.
enum : quint8 {
    kAlpha = 0x01,
    kDate = 0x02,
    kShort = 0x03,
    kLong = 0x04,
    kCurrency = 0x05,
    kNumber = 0x06,
    kLogical = 0x09,
    kAutoInc = 0x16,
};

QString fileText(const QString& path) { return QDir::toNativeSeparators(path); }

// Holds references to the buffer and the path, so it must not outlive them; in parse both are
// parameters that live for the whole call.
class Bytes {
public:
    Bytes(const QByteArray& data, const QString& path) : data_(data), path_(path) {}

    const uchar* at(qint64 offset, qint64 length) const
    {
        // A read that would end past the data throws instead of reading. For example, u16 at the
        // last byte needs two bytes and fails.
        if (offset < 0 || length < 0 || offset + length > data_.size())
            throw ParadoxError(QStringLiteral("O arquivo %1 está incompleto ou não é uma tabela da folha de pagamento.")
                                   .arg(fileText(path_)));
        return reinterpret_cast<const uchar*>(data_.constData()) + offset;
    }
    quint8 u8(qint64 offset) const { return *at(offset, 1); }
    // The header is little-endian.
    quint16 u16(qint64 offset) const
    {
        const uchar* p = at(offset, 2);
        // For example, bytes 0x34 0x12 give 0x1234.
        return quint16(p[0] | (p[1] << 8));
    }
    quint32 u32(qint64 offset) const
    {
        const uchar* p = at(offset, 4);
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }
    qint64 size() const { return data_.size(); }

private:
    const QByteArray& data_;
    const QString& path_;
};

// Alpha fields in the table's code page, to Unicode.
class Decoder {
public:
    Decoder(const QString& codePage, const QString& path)
    {
        // An unknown code-page name makes iconv_open fail, which is reported as a table this
        // system cannot convert.
        cd_ = iconv_open("UTF-8", codePage.toLatin1().constData());
        if (cd_ == iconv_t(-1))
            throw ParadoxError(QStringLiteral("A tabela %1 usa a página de código %2, que este sistema não converte.")
                                   .arg(fileText(path), codePage));
    }
    ~Decoder() { iconv_close(cd_); }
    // Not copyable, so the iconv handle is closed exactly once.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    QString decode(const uchar* p, int width) const
    {
        int n = 0;
        while (n < width && p[n] != 0) ++n;
        if (n == 0) return {};
        // Resets the conversion state left by the previous field.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes per input byte, enough for any character one byte can yield in UTF-8.
        QByteArray out(n * 4, '\0');
        char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
        size_t inLeft = size_t(n);
        char* o = out.data();
        size_t outLeft = size_t(out.size());
        while (inLeft > 0) {
            // On success the whole rest is converted. On failure one byte is stepped over and
            // conversion resumes after it.
            if (iconv(cd_, &in, &inLeft, &o, &outLeft) != size_t(-1)) break;
            // A byte the code page does not define: skipped.
            ++in;
            --inLeft;
        }
        // Drops the unused tail of the buffer.
        out.truncate(out.size() - int(outLeft));
        return QString::fromUtf8(out);
    }

private:
    iconv_t cd_;
};

// Numbers are big-endian with the sign bit flipped; all zero bytes is an empty value.
bool allZero(const uchar* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

quint64 bigEndian(const uchar* p, int n)
{
    quint64 v = 0;
    // For example, bytes 0x01 0x02 give 0x0102.
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// For example, with n = 2, bytes 0x80 0x05 give 0x8005 ^ 0x8000 = 5. Bytes 0x7F 0xFB give 0xFFFB,
// whose top bit is set, so the result is 0xFFFB - 0x10000 = -5.
FieldValue integerValue(const uchar* p, int n)
{
    if (allZero(p, n)) return {};
    const quint64 bit = quint64(1) << (8 * n - 1);
    const quint64 raw = bigEndian(p, n) ^ bit;
    // Back to a signed value of n bytes.
    const qint64 v = (raw & bit) ? qint64(raw) - qint64(bit << 1) : qint64(raw);
    return FieldValue(v);
}

FieldValue doubleValue(const uchar* p)
{
    if (allZero(p, 8)) return {};
    quint64 raw = bigEndian(p, 8);
    // A set top bit marks a positive value, whose bit is flipped back; otherwise every bit is
    // inverted. For example, stored 0xBFF0000000000000 gives 1.0, and stored 0x400FFFFFFFFFFFFF
    // gives 0xBFF0000000000000, which is -1.0.
    raw = (raw & (quint64(1) << 63)) ? raw ^ (quint64(1) << 63) : ~raw;
    double d;
    std::memcpy(&d, &raw, sizeof d);
    return FieldValue(d);
}

FieldValue dateValue(const uchar* p)
{
    // For example, day 1 gives 1 January of year 1 and day 32 gives 1 February.
    const FieldValue days = integerValue(p, 4);
    if (days.isNull()) return {};
    // Day 1 is 1 January of the year 1.
    return FieldValue(QDate(1, 1, 1).addDays(*days.get<std::int64_t>() - 1));
}

// One entry of the field list: its kind code and its width in bytes.
struct Field {
    quint8 type;
    int width;
};

}  // namespace

ParadoxTable ParadoxTable::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ParadoxError(QStringLiteral("Não foi possível abrir a tabela %1.").arg(fileText(path)));
    // The whole file is read at once; parse then works on memory only.
    return parse(f.readAll(), path);
}

ParadoxTable ParadoxTable::parse(const QByteArray& data, const QString& path)
{
    const Bytes b(data, path);
    const auto notATable = [&] {
        return ParadoxError(QStringLiteral("O arquivo %1 não é uma tabela da folha de pagamento.").arg(fileText(path)));
    };

    const int recordSize = b.u16(0x00);
    const int headerSize = b.u16(0x02);
    const quint8 fileType = b.u8(0x04);
    const int blockSize = b.u8(0x05) * 1024;
    const quint16 firstBlock = b.u16(0x0E);
    const int fieldCount = qint16(b.u16(0x21));
    const quint8 version = b.u8(0x39);
    // Data tables only (indexed or not), levels 3.0 to 7.
    if ((fileType != 0 && fileType != 2) || version < 3 || version > 12 || recordSize <= 0 || blockSize <= 0
        || fieldCount <= 0 || headerSize <= 0 || headerSize > b.size())
        throw notATable();
    const bool extended = version >= 5;   // 4.0 and later: the extended header
    // The key of an encrypted table: in the extended header from 4.0 on, else in the first.
    if (b.u32(extended ? 0x5C : 0x25) != 0)
        throw ParadoxError(
            QStringLiteral("A tabela %1 está protegida por senha e não pode ser lida.").arg(fileText(path)));

    ParadoxTable t;
    t.path_ = path;
    // For example, 850 gives "CP850". A zero or a non-extended header falls back to "CP1252".
    const int codePage = extended ? b.u16(0x6A) : 0;
    t.codePage_ = codePage > 0 ? QStringLiteral("CP%1").arg(codePage) : QStringLiteral("CP1252");

    // The field list, then the table name and the field names.
    qint64 pos = extended ? 0x78 : 0x58;
    std::vector<Field> fields;
    int width = 0;
    for (int i = 0; i < fieldCount; ++i) {
        fields.push_back({b.u8(pos), b.u8(pos + 1)});
        width += fields.back().width;
        pos += 2;
    }
    // The widths must add up to the record size. For example, fields of 10, 4 and 8 bytes need a
    // recordSize of 22.
    if (width != recordSize) throw notATable();
    pos += 4 + 4 * qint64(fieldCount);           // pointers kept by the writing program
    pos += version >= 12 ? 261 : 79;             // the table name
    for (int i = 0; i < fieldCount; ++i) {
        const uchar* p = b.at(pos, 1);
        qint64 n = 0;
        while (b.at(pos + n, 1)[0] != 0) ++n;
        t.columns_ << QString::fromLatin1(reinterpret_cast<const char*>(p), int(n));
        pos += n + 1;
    }

    const Decoder decoder(t.codePage_, path);
    // A partial block at the end of the data is not counted.
    const int blocks = int((b.size() - headerSize) / blockSize);
    // Indexed by block number, 1 to blocks; reaching a block a second time means the chain loops.
    std::vector<bool> seen(std::size_t(blocks) + 1, false);
    for (quint16 block = firstBlock; block != 0;) {
        if (block > blocks) b.at(b.size(), 1);   // a block past the end: cut short
        if (seen[block]) throw notATable();
        seen[block] = true;
        // Block numbers start at 1, directly after the header.
        const qint64 start = headerSize + qint64(block - 1) * blockSize;
        const quint16 next = b.u16(start);
        const int lastOffset = qint16(b.u16(start + 4));
        // A negative last offset means an empty block. For example, with recordSize 50, lastOffset
        // 100 gives 3 records.
        const int records = lastOffset < 0 ? 0 : lastOffset / recordSize + 1;
        // The records start six bytes into the block and must all fit within it.
        if (6 + qint64(records) * recordSize > blockSize) throw notATable();
        for (int r = 0; r < records; ++r) {
            const qint64 at = start + 6 + qint64(r) * recordSize;
            std::vector<FieldValue> row(fields.size());
            qint64 off = at;
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const Field& fd = fields[c];
                const uchar* p = b.at(off, fd.width);
                // A field whose width does not match its kind stays null, as does any kind not
                // listed.
                switch (fd.type) {
                case kAlpha: {
                    const QString s = decoder.decode(p, fd.width);
                    if (!s.isEmpty()) row[c] = s;
                    break;
                }
                case kShort:
                    if (fd.width == 2) row[c] = integerValue(p, 2);
                    break;
                case kLong:
                case kAutoInc:
                    if (fd.width == 4) row[c] = integerValue(p, 4);
                    break;
                case kNumber:
                case kCurrency:
                    if (fd.width == 8) row[c] = doubleValue(p);
                    break;
                case kDate:
                    if (fd.width == 4) row[c] = dateValue(p);
                    break;
                case kLogical:
                    // A zero byte is null. Otherwise the low seven bits decide, so 0x80 gives
                    // false and 0x81 gives true.
                    if (p[0] != 0) row[c] = (p[0] & 0x7F) != 0;
                    break;
                default:
                    break;   // skipped by its width
                }
                // Advances by the width for every field, skipped ones included, so the later
                // fields stay aligned.
                off += fd.width;
            }
            t.rows_.push_back(std::move(row));
        }
        // A next block of 0 ends the chain.
        block = next;
    }
    return t;
}

int ParadoxTable::column(const QString& name) const
{
    // The first name that matches without regard to case wins; -1 when none does.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int ParadoxTable::requireColumn(const QString& name) const
{
    const int c = column(name);
    if (c < 0)
        throw ParadoxError(
            QStringLiteral("A tabela %1 não tem a coluna %2.").arg(QDir::toNativeSeparators(path_), name));
    return c;
}

}  // namespace velmar
