#include "engine/Fonts.h"

#include <mutex>

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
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

void ensureFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QDir dir(QString::fromLatin1(kFontDir));
        const QStringList files = dir.entryList({"Liberation*.ttf"}, QDir::Files, QDir::Name);
        for (const QString& file : files)
            if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
                qWarning("velmar: fonte não carregada: %s", qPrintable(dir.filePath(file)));
        if (files.isEmpty())
            qWarning("velmar: fontes Liberation não encontradas em %s (pacote fonts-liberation2)", kFontDir);
    });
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
    ensureFonts();
    QFont font(resolveFamily(style.family));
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

double FontMetricsMm::advance(const QString& text) const
{
    if (auto it = cache_.constFind(text); it != cache_.cend()) return *it;
    constexpr qsizetype kCacheLimit = 200000;   // bounded: memos of a long report are mostly unique
    if (cache_.size() >= kCacheLimit) cache_.clear();
    const double width = metrics_->horizontalAdvance(text) * kMmPerDot;
    cache_.insert(text, width);
    return width;
}

QStringList wrapText(const QString& text, const FontMetricsMm& metrics, double width, bool wrap)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList paragraphs = text.contains(u'\n') || text.contains(u'\r') ? text.split(lineBreak) : QStringList{text};
    if (!wrap) return paragraphs;
    QStringList lines;
    constexpr double kTolerance = 1e-6;
    const double space = metrics.spaceAdvance();
    for (const QString& paragraph : paragraphs) {
        QString line;
        double lineWidth = 0;
        bool empty = true;
        for (const QStringView word : QStringView(paragraph).split(u' ')) {
            const QString w = word.toString();
            double wordWidth = metrics.advance(w);
            if (!empty && lineWidth + space + wordWidth <= width + kTolerance) {
                line += u' ';
                line += w;
                lineWidth += space + wordWidth;
                continue;
            }
            if (!empty) lines << line;
            line = w;
            lineWidth = wordWidth;
            empty = false;
            // A word wider than the whole line is broken between characters.
            while (lineWidth > width + kTolerance && line.size() > 1) {
                qsizetype fit = 1;
                while (fit < line.size() && metrics.advance(line.left(fit + 1)) <= width + kTolerance) ++fit;
                lines << line.left(fit);
                line = line.mid(fit);
                lineWidth = metrics.advance(line);
            }
        }
        lines << line;
    }
    return lines;
}

}  // namespace velmar::engine
