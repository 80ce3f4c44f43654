#pragma once
// Fonts and text measurement. Layouts name families the project installs itself (the
// Liberation fonts, metric-compatible with Arial, Times New Roman and Courier New); any other
// family resolves to Liberation Sans, never to whatever the machine happens to have. Text is
// measured against a fixed 1200 dpi reference, never the screen, so a report paginates the
// same on every machine and every output.

#include <array>
#include <iterator>
#include <memory>

#include <QHash>

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "engine/Layout.h"

namespace velmar::engine {

inline constexpr int kReferenceDpi = 1200;
inline constexpr char kFallbackFamily[] = "Liberation Sans";

// Registers the Liberation font files of one installed family ("Liberation Sans") with the
// application, once; needs a QGuiApplication.
void ensureFonts(const QString& family);
// The installed family a layout's family name stands for: "Arial" -> "Liberation Sans",
// "Times New Roman" -> "Liberation Serif", "Courier New" -> "Liberation Mono"; unknown
// families -> "Liberation Sans".
QString resolveFamily(const QString& family);
// The QFont for a font of a layout (point size; resolved family; no hinting, no fallback to
// other families), for measuring and painting alike.
QFont makeFont(const FontSpec& style);

// The characters of amounts, quantities, percentages and dates.
inline constexpr char16_t kNumberChars[] = u"0123456789.,-%/";
inline constexpr int kNumberCharCount = int(std::size(kNumberChars)) - 1;
// Where a character stands in kNumberChars, or -1.
int numberCharIndex(QChar c);
// Whether a text is made only of number characters (and is not empty).
bool isNumberText(QStringView text);
// Fills `advances` with the advances of the number characters in a font and tells whether
// the font kerns (or joins) none of their pairs: then any text made of them is laid out as
// its characters one after the other, each at its own advance.
bool numbersLaidOutSingly(const QFontMetricsF& metrics, std::array<qreal, kNumberCharCount>& advances);

// Metrics of one font at the reference resolution, in millimetres.
class FontMetricsMm {
public:
    explicit FontMetricsMm(const FontSpec& style);
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double height() const { return ascent_ + descent_; }
    double lineSpacing() const { return lineSpacing_; }
    // Width of a text. Results are kept: reports measure the same names, dates and words
    // over and over, and shaping text is the costly part of a layout. Amounts and other
    // texts made only of digits and number punctuation are summed from the widths of their
    // characters when the font has no kerning between them (the shaped width is that same
    // sum), so every distinct amount costs no shaping.
    double advance(const QString& text) const;
    // Width of a text, shaped now and not kept (pieces of a long word being broken).
    double measure(QStringView text) const;
    double spaceAdvance() const { return space_; }

private:
    bool sumsNumbers() const;

    std::unique_ptr<QFontMetricsF> metrics_;
    mutable QHash<QString, double> cache_;
    // Widths of the number characters, and whether the font kerns none of their pairs
    // (0 unknown, 1 sums, -1 shapes).
    mutable std::array<qreal, kNumberCharCount> numberChars_{};
    mutable int sumsNumbers_ = 0;
    double space_ = 0;
    double ascent_ = 0, descent_ = 0, lineSpacing_ = 0;
};

// Splits text into lines no wider than `width` mm: at line breaks ("\n", "\r\n" or "\r"),
// then at spaces when wrap is on; a word longer than the width is broken between characters
// (never between a letter and its combining accents), each piece as long as fits. A line's
// width is taken as the sum of its words and spaces, so each word is measured once; breaking
// a long word costs time in proportion to its length.
QStringList wrapText(const QString& text, const FontMetricsMm& metrics, double width, bool wrap);

}  // namespace velmar::engine
