/*
 * Keeps the laid-out pages compact. addPage packs each primitive not waiting for a late value
 * through Packer into the page's byte array, holds late ones whole with their placing index, and
 * appends the packed bytes to a temporary file shared by all pages once the in-memory budget is
 * passed. primitives() reads a page back from memory or the file and Unpacker rebuilds it, merging
 * the held primitives in at their indexes. fillLate edits the held primitives in place, so later
 * calls to primitives(), dump and texts see the filled values.
 */
#include "engine/Document.h"

#include <algorithm>
#include <cstring>

#include <QTemporaryFile>

#include "engine/EngineError.h"

namespace velmar::engine {

namespace {

// A packed primitive: one byte of flags, then only what its kind uses. Counts and indexes are
// written as variable-length unsigned integers, coordinates as the floats they are.
enum PackFlag : std::uint8_t {
    // The low two bits hold the kind, enough for the four PrimitiveKind values; bits 2 and 3 hold
    // the alignment.
    KindMask = 0x03,
    AlignShift = 2,
    AlignMask = 0x0c,
    Splittable = 0x10,
    OneByteText = 0x20,   // every character below U+0100: one byte each
    Black = 0x40,         // opaque black, the colour of nearly everything: not written
    Late = 0x80,
};

class Packer {
public:
    explicit Packer(QByteArray& out) : out_(out) {}
    void byte(std::uint8_t b) { out_.append(char(b)); }
    // Seven bits per byte, lowest group first, high bit set while more follow: 300 (0x12C) is
    // written as 0xAC, 0x02.
    void number(std::uint32_t v)
    {
        while (v >= 0x80) {
            byte(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        byte(std::uint8_t(v));
    }
    template <typename T>
    void raw(T v)
    {
        // Copies the value's bytes in the machine's byte order, which Unpacker::raw reads back the
        // same way.
        out_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }

    void primitive(const Primitive& p)
    {
        const bool oneByte = p.kind == PrimitiveKind::Text
                             && std::all_of(p.text.cbegin(), p.text.cend(), [](QChar c) { return c.unicode() < 0x100; });
        const bool black = p.color == 0xff000000;
        // Everything written after this flag byte must keep the same order and conditions as
        // Unpacker::primitive, which reads it back field by field.
        byte(std::uint8_t(std::uint8_t(p.kind) | std::uint8_t(p.align) << AlignShift | (p.splittable ? Splittable : 0)
                          | (oneByte ? OneByteText : 0) | (black ? Black : 0) | (p.late ? Late : 0)));
        number(std::uint32_t(p.source));
        if (p.late) number(std::uint32_t(p.late));
        raw(p.x);
        raw(p.y);
        raw(p.w);
        raw(p.h);
        // When Black is set the colour is left out and the unpacked Primitive keeps its default
        // opaque black.
        if (!black) raw(p.color);
        switch (p.kind) {
        case PrimitiveKind::Text:
            number(p.font);
            raw(p.textX);
            raw(p.baseline);
            number(std::uint32_t(p.text.size()));
            if (oneByte)
                for (QChar c : p.text) byte(std::uint8_t(c.unicode()));
            else
                out_.append(reinterpret_cast<const char*>(p.text.constData()), p.text.size() * qsizetype(sizeof(QChar)));
            break;
        case PrimitiveKind::Rect:
            raw(p.fill);
            // A rectangle writes its fill, then the pen width it shares with a line.
            [[fallthrough]];
        case PrimitiveKind::Line:
            raw(p.penWidth);
            break;
        case PrimitiveKind::Image:
            number(std::uint32_t(p.image));
            break;
        }
    }

private:
    QByteArray& out_;
};

class Unpacker {
public:
    Unpacker(const char* at, const char* end) : at_(at), end_(end) {}
    std::uint8_t byte()
    {
        need(1);
        return std::uint8_t(*at_++);
    }
    std::uint32_t number()
    {
        std::uint32_t v = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = byte();
            v |= std::uint32_t(b & 0x7f) << shift;
            // Stops after the fifth byte (shift 28), so damaged data cannot keep shifting past 32
            // bits.
            if (!(b & 0x80) || shift > 28) return v;
        }
    }
    template <typename T>
    T raw()
    {
        need(sizeof(T));
        T v;
        std::memcpy(&v, at_, sizeof v);
        at_ += sizeof v;
        return v;
    }

    Primitive primitive()
    {
        Primitive p;
        const std::uint8_t flags = byte();
        p.kind = PrimitiveKind(flags & KindMask);
        p.align = HAlign((flags & AlignMask) >> AlignShift);
        p.splittable = flags & Splittable;
        p.source = std::int32_t(number());
        if (flags & Late) p.late = std::int32_t(number());
        p.x = raw<float>();
        p.y = raw<float>();
        p.w = raw<float>();
        p.h = raw<float>();
        if (!(flags & Black)) p.color = raw<QRgb>();
        switch (p.kind) {
        case PrimitiveKind::Text: {
            p.font = std::uint16_t(number());
            p.textX = raw<float>();
            p.baseline = raw<float>();
            const qsizetype length = number();
            if (flags & OneByteText) {
                need(length);
                // Latin-1 maps each byte back to the character below U+0100 it came from.
                p.text = QString::fromLatin1(at_, length);
                at_ += length;
            } else {
                const qsizetype bytes = length * qsizetype(sizeof(QChar));
                need(bytes);
                p.text = QString(length, Qt::Uninitialized);
                std::memcpy(p.text.data(), at_, size_t(bytes));
                at_ += bytes;
            }
            break;
        }
        case PrimitiveKind::Rect:
            p.fill = raw<QRgb>();
            [[fallthrough]];
        case PrimitiveKind::Line:
            p.penWidth = raw<float>();
            break;
        case PrimitiveKind::Image:
            p.image = std::int32_t(number());
            break;
        }
        return p;
    }

private:
    void need(qsizetype bytes) const
    {
        // Throws on a page shorter than its fields claim instead of reading past its end.
        if (end_ - at_ < bytes) throw EngineError("Página do relatório danificada no arquivo temporário");
    }
    const char* at_;
    const char* end_;
};

// Two decimals, for example 12.5 becomes "12.50".
QString mm(double v)
{
    return QString::number(v, 'f', 2);
}
QString quoted(const QString& text)
{
    QString out = text;
    // Backslashes are doubled first so the backslashes added for quotes and newlines are not
    // doubled again.
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return '"' + out + '"';
}
}  // namespace

void Document::addPage(const std::vector<Primitive>& primitives)
{
    StoredPage& page = pages_.emplace_back();
    // A page is about as large as the one before it.
    if (pages_.size() > 1) page.packed.reserve(pages_[pages_.size() - 2].size);
    Packer packer(page.packed);
    // `i` is the placing order; a held primitive keeps it so primitives() can put it back in the
    // same place.
    for (int i = 0; i < int(primitives.size()); ++i) {
        if (primitives[i].late) {
            page.held.emplace_back(i, primitives[i]);
        } else {
            packer.primitive(primitives[i]);
            ++page.count;
        }
    }
    page.size = page.packed.size();
    // Only pages kept in memory count against the budget: with the default 16 MiB, 100 bytes left
    // and a 200-byte page, the page is spilled and heldBytes_ does not grow.
    if (heldBytes_ + page.size <= spillBudget_) {
        // Releases capacity reserved beyond what the page used.
        page.packed.squeeze();
        heldBytes_ += page.size;
        return;
    }
    if (!spill_) {
        // The temporary file is made on the first spill only and stays open so pages can be read
        // back from it.
        spill_ = std::make_shared<QTemporaryFile>();
        if (!spill_->open()) throw EngineError("Não foi possível criar o arquivo temporário das páginas do relatório: " + spill_->errorString());
    }
    // Pages are appended at the file's end; an offset of 0 or more marks a spilled page.
    page.offset = spill_->size();
    if (!spill_->seek(page.offset) || spill_->write(page.packed) != page.size)
        throw EngineError("Não foi possível gravar o arquivo temporário das páginas do relatório: " + spill_->errorString());
    // The bytes now live in the file, so the memory is released.
    page.packed = QByteArray();
}

std::vector<Primitive> Document::primitives(int pageIndex) const
{
    const StoredPage& page = pages_.at(size_t(pageIndex));
    QByteArray read;
    const QByteArray* packed = &page.packed;
    // An offset of -1 means the page never left memory.
    if (page.offset >= 0) {
        if (!spill_->seek(page.offset) || (read = spill_->read(page.size)).size() != page.size)
            throw EngineError("Não foi possível ler o arquivo temporário das páginas do relatório: " + spill_->errorString());
        packed = &read;
    }
    std::vector<Primitive> out;
    out.reserve(size_t(page.count) + page.held.size());
    Unpacker unpacker(packed->constData(), packed->constData() + packed->size());
    auto held = page.held.cbegin();
    // Held entries are in rising index order, as addPage pushed them, so one pass fills each slot
    // from the held list or from the next packed primitive.
    for (int i = 0; i < page.count + int(page.held.size()); ++i) {
        if (held != page.held.cend() && held->first == i) out.push_back((held++)->second);
        else out.push_back(unpacker.primitive());
    }
    return out;
}

void Document::fillLate(const std::function<void(Primitive&, int)>& fill)
{
    for (int i = 0; i < pageCount(); ++i)
        for (auto& [index, primitive] : pages_[size_t(i)].held) fill(primitive, i);
}

QString Document::dump() const
{
    QString out;
    out += QString("document %1 pages %2x%3 mm\n").arg(pageCount()).arg(mm(page.width()), mm(page.height()));
    for (int p = 0; p < pageCount(); ++p) {
        out += QString("page %1\n").arg(p + 1);
        for (const Primitive& prim : primitives(p)) {
            const PrimitiveSource& src = sources[prim.source];
            QString line = QString("  %1/%2 ").arg(src.band, src.item);
            switch (prim.kind) {
            case PrimitiveKind::Text:
                line += QString("text %1,%2 %3x%4 %5").arg(mm(prim.x), mm(prim.y), mm(prim.w), mm(prim.h), quoted(prim.text));
                break;
            case PrimitiveKind::Line:
                line += QString("line %1,%2 %3,%4").arg(mm(prim.x), mm(prim.y), mm(prim.x + prim.w), mm(prim.y + prim.h));
                break;
            case PrimitiveKind::Rect:
                line += QString("rect %1,%2 %3x%4").arg(mm(prim.x), mm(prim.y), mm(prim.w), mm(prim.h));
                // Six hex digits without the alpha byte: 0xffcccccc prints as "#cccccc".
                if (prim.fill) line += QString(" fill=#%1").arg(prim.fill & 0xffffff, 6, 16, QChar('0'));
                break;
            case PrimitiveKind::Image:
                line += QString("image %1,%2 %3x%4").arg(mm(prim.x), mm(prim.y), mm(prim.w), mm(prim.h));
                break;
            }
            out += line + '\n';
        }
    }
    return out;
}

QStringList Document::texts(int pageNumber) const
{
    QStringList out;
    // Pages are 1-based here and 0-based in primitives().
    for (const Primitive& prim : primitives(pageNumber - 1))
        if (prim.kind == PrimitiveKind::Text) out << prim.text;
    return out;
}

}  // namespace velmar::engine
