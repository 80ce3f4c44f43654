// Finished pages are kept packed and, past a memory budget, in a temporary file. Read back
// (held, all spilled, or spilled from the second page on), every primitive is the one placed,
// field for field and in placing order; those waiting for a value known after the last page
// are filled in where they were placed.

#include <QtTest>

#include "EngineTestSupport.h"
#include "engine/SampleData.h"
#include "engine/Templates.h"

using namespace velmar::engine;
using namespace enginetest;

using Pages = std::vector<std::vector<Primitive>>;
Q_DECLARE_METATYPE(Pages)

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void pagesReadBackAsPlaced_data();
    void pagesReadBackAsPlaced();
};

namespace {

QString described(const Primitive& p)
{
    auto n = [](double v) { return QString::number(v, 'g', 9); };
    return QString("kind=%1 align=%2 font=%3 source=%4 image=%5 late=%6 split=%7 box=%8,%9,%10,%11 textX=%12 "
                   "baseline=%13 pen=%14 color=%15 fill=%16 text=\"%17\"")
        .arg(int(p.kind)).arg(int(p.align)).arg(p.font).arg(p.source).arg(p.image).arg(p.late).arg(p.splittable)
        .arg(n(p.x), n(p.y), n(p.w), n(p.h), n(p.textX), n(p.baseline), n(p.penWidth))
        .arg(p.color, 8, 16, QChar('0')).arg(p.fill, 8, 16, QChar('0')).arg(p.text);
}

QStringList described(const std::vector<Primitive>& page)
{
    QStringList out;
    for (const Primitive& p : page) out << described(p);
    return out;
}

Pages pagesOf(const Document& doc)
{
    Pages pages;
    for (int p = 0; p < doc.pageCount(); ++p) pages.push_back(doc.primitives(p));
    return pages;
}

Primitive placed(PrimitiveKind kind, float x, float y, float w, float h)
{
    Primitive p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    return p;
}

Primitive text(const QString& s, float x, float y)
{
    Primitive p = placed(PrimitiveKind::Text, x, y, 40.25f, 4.5f);
    p.text = s;
    p.textX = x + 1.0f / 3;
    p.baseline = y + 3.3f;
    return p;
}

// Every kind with every field away from its default, texts in and beyond one byte per
// character, indexes that take several bytes; late values between the others.
Pages everyKind()
{
    Pages pages(3);
    Primitive a = text(QString::fromUtf8("AÇÃO ÿ"), 10, 20);
    a.align = HAlign::Right;
    a.font = 300;
    a.source = 70000;
    pages[0].push_back(a);
    Primitive late = text("?", 150, 5);
    late.late = 129;
    late.align = HAlign::Center;
    pages[0].push_back(late);
    Primitive wide = text(QString::fromUtf8("€ – Ω 𝄞 e\u0301"), -1.5f, 1e-3f);
    wide.color = 0x80ff0000;
    pages[0].push_back(wide);
    pages[0].push_back(text(QString(), 0, 0));
    Primitive line = placed(PrimitiveKind::Line, 10, 30, 180, 0);
    line.penWidth = 0.35f;
    line.splittable = true;
    line.source = 5;
    pages[1].push_back(line);
    Primitive rect = line;
    rect.kind = PrimitiveKind::Rect;
    rect.h = 250.125f;
    rect.fill = 0xffe0e0e0;
    rect.color = 0xff102030;
    pages[1].push_back(rect);
    Primitive image = placed(PrimitiveKind::Image, 5, 6, 30, 15);
    image.image = 2;
    pages[1].push_back(image);
    pages[1].push_back(late);
    pages[2].push_back(late);   // a page holding only a late value
    return pages;
}

Pages sampleReport()
{
    auto rows = sampleCommitments(300);
    auto elements = sampleElements(*rows);
    DataSources sources(rows.get());
    sources.add("elementos", elements.get());
    return pagesOf(layOut(builtinLayout("sample"), sources));
}

// Two landscape pages with "Página N de M" filled after the last page.
Pages pageNofM()
{
    QString rows = "NOME;VALOR:money\n";
    for (int i = 1; i <= 70; ++i) rows += QString("CONTA %1;%2,01\n").arg(i).arg(i * 1000);
    const QByteArray layout = smallLayout(detailBand(), {},
                                          R"({"type": "system", "name": "hdr", "x": 0, "y": 0, "width": 80, "height": 5, "value": "pageNofM"})");
    auto data = csv(rows.replace("NOME", "N"));
    return pagesOf(layOut(readLayout(layout, "teste"), DataSources(data.get())));
}

}  // namespace

void TestDocument::pagesReadBackAsPlaced_data()
{
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<int>("spillFrom");   // the first page that goes to the file; -1: none
    const QList<QPair<QByteArray, Pages>> sets = {
        {"every kind", everyKind()}, {"sample report", sampleReport()}, {"page N of M", pageNofM()}};
    for (const auto& [name, pages] : sets) {
        QVERIFY(pages.size() >= 2);
        QTest::newRow(name + ", held") << pages << -1;
        QTest::newRow(name + ", all spilled") << pages << 0;
        QTest::newRow(name + ", spilled from the second page") << pages << 1;
    }
}

void TestDocument::pagesReadBackAsPlaced()
{
    QFETCH(Pages, pages);
    QFETCH(int, spillFrom);
    Document doc;
    for (int p = 0; p < int(pages.size()); ++p) {
        if (p == spillFrom) doc.setSpillBudget(0);
        doc.addPage(pages[size_t(p)]);
    }
    QCOMPARE(doc.spilled(), spillFrom >= 0);
    QCOMPARE(doc.pageCount(), int(pages.size()));
    for (int p = 0; p < doc.pageCount(); ++p) QCOMPARE(described(doc.primitives(p)), described(pages[size_t(p)]));

    // Late values are filled in place, on their own page, once each; the rest stay as placed.
    int filled = 0;
    doc.fillLate([&](Primitive& prim, int page) {
        prim.text = QString("p%1").arg(page + 1);
        prim.late = 0;
        ++filled;
    });
    int expected = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        std::vector<Primitive> want = pages[size_t(p)];
        for (Primitive& prim : want)
            if (prim.late) {
                prim.text = QString("p%1").arg(p + 1);
                prim.late = 0;
                ++expected;
            }
        QCOMPARE(described(doc.primitives(p)), described(want));
    }
    QCOMPARE(filled, expected);
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
