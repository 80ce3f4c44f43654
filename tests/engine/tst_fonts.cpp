// Text measurement and line breaking: words wider than their box are broken into the longest
// pieces that fit, never between a letter and its accents, exactly as a character-by-character
// search would break them; amounts measured from their characters' widths equal their shaped
// width.

#include <QtTest>

#include "engine/Fonts.h"

using namespace velmar::engine;

namespace {

const QString kAcute = QString(QChar(0x0301));   // combining acute accent

// The plain rule the breaking must keep: from the start of the rest, the longest run of
// characters (at least one) whose shaped width fits.
QStringList breakOneByOne(const QString& word, const FontMetricsMm& m, double width)
{
    QStringList lines;
    QString rest = word;
    while (rest.size() > 1 && m.measure(rest) > width + 1e-6) {
        qsizetype fit = 1;
        while (fit < rest.size() && m.measure(rest.left(fit + 1)) <= width + 1e-6) ++fit;
        lines << rest.left(fit);
        rest = rest.mid(fit);
    }
    lines << rest;
    return lines;
}

FontSpec font(const QString& family, double size, bool bold = false)
{
    FontSpec f;
    f.family = family;
    f.size = size;
    f.bold = bold;
    return f;
}

}  // namespace

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    // Widths are given as the width of a sample text in the test's font (8 pt Sans), so the
    // cases stay exact whatever the font's metrics; a factor scales the sample's width.
    void breaksLongWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("exact fit") << "ABCDEFGH" << "ABCD" << 1.0 << QStringList{"ABCD", "EFGH"};
        QTest::newRow("one character short of the fit") << "ABCDEFGH" << "ABCD" << 0.999 << QStringList{"ABC", "DEF", "GH"};
        QTest::newRow("fits whole") << "ABCDEFGH" << "ABCDEFGH" << 1.0 << QStringList{"ABCDEFGH"};
        QTest::newRow("box narrower than a character") << "MMM" << "M" << 0.5 << QStringList{"M", "M", "M"};
        QTest::newRow("one character wider than the box") << "W" << "W" << 0.1 << QStringList{"W"};
        QTest::newRow("words before the long one") << "ab ABCDEFGHIJ" << "ABCD" << 1.0
                                                   << QStringList{"ab", "ABCD", "EFGH", "IJ"};
        QTest::newRow("rest joins the next word") << "ABCDEF g" << "ABCD" << 1.0 << QStringList{"ABCD", "EF g"};
        const QString e = "e" + kAcute;
        QTest::newRow("combining accents stay with their letter")
            << e + e + e + e + e << e + e << 1.0 << QStringList{e + e, e + e, e};
        QTest::newRow("accent wider than what is left") << e + e + e << "e" << 1.2 << QStringList{e, e, e};
    }

    void breaksLongWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, sample);
        QFETCH(double, factor);
        QFETCH(QStringList, lines);
        const FontMetricsMm m(font("Arial", 8));
        QCOMPARE(wrapText(text, m, m.measure(sample) * factor, true), lines);
    }

    // Long unbroken texts of varied characters, several widths and fonts: the same pieces as
    // the one-by-one search.
    void longWordsAsOneByOne_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("width");
        QTest::newRow("sans, narrow") << "Arial" << 7.0;
        QTest::newRow("sans, wide") << "Arial" << 93.5;
        QTest::newRow("serif") << "Times New Roman" << 41.3;
        QTest::newRow("mono") << "Courier New" << 25.0;
    }

    void longWordsAsOneByOne()
    {
        QFETCH(QString, family);
        QFETCH(double, width);
        QString word;
        const QString pieces[] = {"Ação", "WAVE", "iiil", "Tô", "1.234,56", "fi", "Ω", "AVAT"};
        for (int i = 0; word.size() < 1500; ++i) word += pieces[(i * 7) % 8];
        const FontMetricsMm m(font(family, 9, family == "Arial"));
        QCOMPARE(wrapText(word, m, width, true), breakOneByOne(word, m, width));
    }

    // Texts of digits and number punctuation are summed from their characters' widths: the
    // sum must be the shaped width in every font the layouts use.
    void amountsMeasureAsShaped_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::newRow("sans") << "Arial" << false;
        QTest::newRow("sans bold") << "Arial" << true;
        QTest::newRow("serif") << "Times New Roman" << false;
        QTest::newRow("mono") << "Courier New" << false;
    }

    void amountsMeasureAsShaped()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        const FontMetricsMm m(font(family, 8, bold));
        const QStringList texts = {"0,00", "1.234.567,89", "-98.765,43", "100,00%", "31/12/2024", "7", "1/1",
                                   "11.111,11", "-0,01"};
        for (const QString& t : texts) QCOMPARE(m.advance(t), m.measure(t));
        // Text with other characters is shaped, not summed.
        QCOMPARE(m.advance("R$ 1.234,56"), m.measure(u"R$ 1.234,56"));
        QCOMPARE(m.advance("AV 10"), m.measure(u"AV 10"));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
