#include "engine/Fonts.h"

#include <iterator>
#include <mutex>
#include <vector>

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QtDebug>

namespace velmar::engine {

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/liberation2";

// The reference device: a 1200 dpi image that is never painted on.
const QImage& referenceDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return image;
}

constexpr double kMmPerDot = 25.4 / kReferenceDpi;

}  // namespace

int numberCharIndex(QChar c)
{
    for (int i = 0; i < kNumberCharCount; ++i)
        if (c.unicode() == kNumberChars[i]) return i;
    return -1;
}

bool isNumberText(QStringView text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (numberCharIndex(c) < 0) return false;
    return true;
}

// Shaping adds up the advances of the glyphs; without kerning (or ligatures) between two of
// these characters the width of any text made of them is the sum of their single widths, and
// each of its glyphs stands where the advances before it end.
bool numbersLaidOutSingly(const QFontMetricsF& metrics, std::array<qreal, kNumberCharCount>& advances)
{
    for (int i = 0; i < kNumberCharCount; ++i) advances[i] = metrics.horizontalAdvance(QString(QChar(kNumberChars[i])));
    QString pair(2, QChar());
    for (int i = 0; i < kNumberCharCount; ++i)
        for (int j = 0; j < kNumberCharCount; ++j) {
            pair[0] = QChar(kNumberChars[i]);
            pair[1] = QChar(kNumberChars[j]);
            if (metrics.horizontalAdvance(pair) != advances[i] + advances[j]) return false;
        }
    return true;
}

void ensureFonts(const QString& family)
{
    // Each family's files are read when a font of it is first made: a report printed in
    // Liberation Sans alone does not load the serif and monospaced files at start.
    static std::mutex mutex;
    static QSet<QString> registered;
    const std::lock_guard lock(mutex);
    if (registered.contains(family)) return;
    registered.insert(family);
    const QDir dir(QString::fromLatin1(kFontDir));
    QString prefix = family;
    prefix.remove(u' ');
    const QStringList files = dir.entryList({prefix + "*.ttf"}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
            qWarning("velmar: fonte não carregada: %s", qPrintable(dir.filePath(file)));
    if (files.isEmpty())
        qWarning("velmar: fonte %s não encontrada em %s (pacote fonts-liberation2)", qPrintable(family), kFontDir);
}

QString resolveFamily(const QString& family)
{
    static const QStringList installed = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
    static const QList<QPair<QString, QString>> aliases = {
        {"Arial", "Liberation Sans"}, {"Helvetica", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"}, {"Verdana", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Courier", "Liberation Mono"}};
    const QString name = family.trimmed();
    for (const QString& f : installed)
        if (name.compare(f, Qt::CaseInsensitive) == 0) return f;
    for (const auto& [alias, target] : aliases)
        if (name.compare(alias, Qt::CaseInsensitive) == 0) return target;
    return QString::fromLatin1(kFallbackFamily);
}

QFont makeFont(const FontSpec& style)
{
    const QString family = resolveFamily(style.family);
    ensureFonts(family);
    QFont font(family);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setKerning(true);
    return font;
}

FontMetricsMm::FontMetricsMm(const FontSpec& style)
    : metrics_(std::make_unique<QFontMetricsF>(makeFont(style), &referenceDevice()))
{
    ascent_ = metrics_->ascent() * kMmPerDot;
    descent_ = metrics_->descent() * kMmPerDot;
    lineSpacing_ = metrics_->lineSpacing() * kMmPerDot;
    space_ = metrics_->horizontalAdvance(QStringLiteral(" ")) * kMmPerDot;
}

bool FontMetricsMm::sumsNumbers() const
{
    if (sumsNumbers_ == 0) sumsNumbers_ = numbersLaidOutSingly(*metrics_, numberChars_) ? 1 : -1;
    return sumsNumbers_ > 0;
}

double FontMetricsMm::measure(QStringView text) const
{
    return metrics_->horizontalAdvance(text.toString()) * kMmPerDot;
}

double FontMetricsMm::advance(const QString& text) const
{
    if (auto it = cache_.constFind(text); it != cache_.cend()) return *it;
    if (!text.isEmpty() && text.size() <= 64 && sumsNumbers()) {
        double sum = 0;
        bool number = true;
        for (QChar c : text) {
            const int i = numberCharIndex(c);
            if (i < 0) {
                number = false;
                break;
            }
            sum += numberChars_[i];
        }
        if (number) return sum * kMmPerDot;
    }
    constexpr qsizetype kCacheLimit = 200000;   // bounded: memos of a long report are mostly unique
    if (cache_.size() >= kCacheLimit) cache_.clear();
    const double width = metrics_->horizontalAdvance(text) * kMmPerDot;
    cache_.insert(text, width);
    return width;
}

namespace {

// Where a text may be broken: the starts of its grapheme clusters after the first, and its
// end, as offsets.
std::vector<qsizetype> breakOffsets(QStringView text)
{
    std::vector<qsizetype> offsets;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) offsets.push_back(at);
    if (offsets.empty() || offsets.back() != text.size()) offsets.push_back(text.size());
    return offsets;
}

}  // namespace

QStringList wrapText(const QString& text, const FontMetricsMm& metrics, double width, bool wrap)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList paragraphs = text.contains(u'\n') || text.contains(u'\r') ? text.split(lineBreak) : QStringList{text};
    if (!wrap) return paragraphs;
    QStringList lines;
    constexpr double kTolerance = 1e-6;
    const double space = metrics.spaceAdvance();
    const double limit = width + kTolerance;
    for (const QString& paragraph : paragraphs) {
        QString line;
        double lineWidth = 0;
        bool empty = true;
        for (const QStringView word : QStringView(paragraph).split(u' ')) {
            const QString w = word.toString();
            double wordWidth = metrics.advance(w);
            if (!empty && lineWidth + space + wordWidth <= limit) {
                line += u' ';
                line += w;
                lineWidth += space + wordWidth;
                continue;
            }
            if (!empty) lines << line;
            line = w;
            lineWidth = wordWidth;
            empty = false;
            if (lineWidth <= limit) continue;
            // A word wider than the whole line is broken into pieces, each the longest run
            // of whole characters that fits (at least one). The piece is found by doubling
            // and then halving its length, so only pieces near a line's length are measured.
            const std::vector<qsizetype> ends = breakOffsets(word);
            qsizetype start = 0;   // offset of the rest of the word
            size_t first = 0;      // index in `ends` of the rest's first character's end
            const size_t last = ends.size() - 1;
            while (first < last) {
                auto fits = [&](size_t i) { return metrics.measure(word.mid(start, ends[i] - start)) <= limit; };
                size_t good = first, bad = last + 1, step = 1;   // the first character always goes
                while (good + step <= last) {
                    if (!fits(good + step)) {
                        bad = good + step;
                        break;
                    }
                    good += step;
                    step *= 2;
                }
                while (bad - good > 1) {
                    const size_t mid = good + (bad - good) / 2;
                    (fits(mid) ? good : bad) = mid;
                }
                if (good == last) break;   // the rest fits on one line
                lines << word.mid(start, ends[good] - start).toString();
                start = ends[good];
                first = good + 1;
            }
            line = word.mid(start).toString();
            lineWidth = metrics.measure(line);
        }
        lines << line;
    }
    return lines;
}

}  // namespace velmar::engine
