#include "engine/Document.h"

namespace velmar::engine {

namespace {
QString mm(double v)
{
    return QString::number(v, 'f', 2);
}
QString quoted(const QString& text)
{
    QString out = text;
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return '"' + out + '"';
}
}  // namespace

QString Document::dump() const
{
    QString out;
    out += QString("document %1 pages %2x%3 mm\n").arg(pageCount()).arg(mm(page.width()), mm(page.height()));
    for (int p = 0; p < pageCount(); ++p) {
        out += QString("page %1\n").arg(p + 1);
        for (const Primitive& prim : pages[p].primitives) {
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
    for (const Primitive& prim : pages.at(pageNumber - 1).primitives)
        if (prim.kind == PrimitiveKind::Text) out << prim.text;
    return out;
}

}  // namespace velmar::engine
