/*
 * Builds JSON text into one byte buffer as calls arrive, with a stack of open containers choosing
 * separators and indentation. key sets a flag so the next value follows it on the same line
 * without a comma. Block levels put each member on its own line, two spaces per open level. Inline
 * levels, and anything nested in one, join members with ", ".
 */
#include "engine/JsonWriter.h"

#include <cmath>

#include <QLocale>

namespace velmar::engine {

void JsonWriter::newline()
{
    out_ += '\n';
    out_ += QByteArray(int(stack_.size()) * 2, ' ');
}

void JsonWriter::beforeValue()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& level = stack_.back();
    // count is tested before it is raised, so only the first member goes without a comma.
    if (level.count++ > 0) out_ += level.isInline ? ", " : ",";
    if (!level.isInline) newline();
}

void JsonWriter::key(const char* name)
{
    beforeValue();
    out_ += quote(QString::fromUtf8(name));
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::beginObject(bool inlineObject)
{
    const bool parentInline = !stack_.empty() && stack_.back().isInline;
    beforeValue();
    out_ += '{';
    stack_.push_back({true, inlineObject || parentInline});
}

void JsonWriter::close(char bracket)
{
    const Level level = stack_.back();
    stack_.pop_back();
    // An empty block container closes on the same line, as "[]"; otherwise the bracket goes on its
    // own line at the parent's indent, the level being popped already.
    if (!level.isInline && level.count > 0) newline();
    out_ += bracket;
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray(bool inlineArray)
{
    const bool parentInline = !stack_.empty() && stack_.back().isInline;
    beforeValue();
    out_ += '[';
    stack_.push_back({false, inlineArray || parentInline});
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::value(const QString& text)
{
    beforeValue();
    out_ += quote(text);
}

void JsonWriter::value(double number)
{
    beforeValue();
    // Millimetres to the micrometre: arithmetic noise such as 163.20000000000002 is not written.
    const double rounded = std::round(number * 1e6) / 1e6;
    // A value that rounds to zero, such as -1e-9, is written as 0, never -0.
    out_ += QByteArray::number(rounded == 0 ? 0.0 : rounded, 'g', QLocale::FloatingPointShortest);
}

void JsonWriter::value(bool flag)
{
    beforeValue();
    out_ += flag ? "true" : "false";
}

QByteArray JsonWriter::quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (u < 0x20) out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QChar('0'));
            else out += c;
        }
    }
    out += '"';
    return out.toUtf8();
}

}  // namespace velmar::engine
