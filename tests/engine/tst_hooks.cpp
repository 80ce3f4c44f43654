// What report classes plug in by name (field texts, calculated values, visibility, a callback
// before a band) and the layout features around them: page sums, stretched shading, pictures,
// bands that may not grow, and the errors for names the layout or the data lack.

#include <QtTest>

#include <QBuffer>

#include "EngineTestSupport.h"
#include "core/Format.h"

using namespace velmar::engine;
using namespace enginetest;
using velmar::Currency;

// Declared before the JSON fixtures: moc does not follow every raw string literal.
class TestHooks : public QObject {
    Q_OBJECT
private slots:
    void handlersByName();
    void pageSumsAndStretchedShading();
    void picturesAndBandsThatDoNotGrow();
    void namesTheLayoutOrDataLack_data();
    void namesTheLayoutOrDataLack();

private:
    QTemporaryDir dir_;
};

namespace {

// Payments with a type, number and sub-number; a detail line per payment, a shading
// rectangle behind summary lines (rows without CONTA), and a summary with a ratio and a label
// filled by a running sum the report keeps itself.
const char* const kPayments = R"({"format": "velmar-layout", "version": 1, "name": "pagamentos",
  "page": {"width": 100, "height": 100, "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
  "bands": [
    {"kind": "detail", "name": "linha", "height": 5, "items": [
      {"type": "rect", "name": "grifa", "x": 0, "y": 0, "width": 80, "height": 5, "penWidth": 0, "fill": "#dddddd"},
      {"type": "field", "name": "empenho", "x": 0, "y": 0, "width": 30, "height": 5, "field": "NEMPG"},
      {"type": "field", "name": "conta", "x": 30, "y": 0, "width": 20, "height": 5, "field": "CONTA"},
      {"type": "field", "name": "valor", "x": 50, "y": 0, "width": 30, "height": 5, "field": "VALOR", "format": "#,0.00;-#,0.00", "align": "right"}]},
    {"kind": "summary", "name": "resumo", "height": 10, "items": [
      {"type": "variable", "name": "total", "x": 50, "y": 0, "width": 30, "height": 5, "calc": "sum", "field": "VALOR", "format": "#,0.00;-#,0.00", "align": "right"},
      {"type": "variable", "name": "percentual", "x": 0, "y": 0, "width": 20, "height": 5, "calc": "code", "format": "#,0.00"},
      {"type": "text", "name": "PPOR", "x": 0, "y": 5, "width": 40, "height": 5, "text": "PPOR"},
      {"type": "text", "name": "escondido", "x": 40, "y": 5, "width": 40, "height": 5, "text": "não sai"}]}
  ]})";

const char* const kPageSums = R"({"format": "velmar-layout", "version": 1, "name": "paginas",
  "page": {"width": 100, "height": 100, "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
  "bands": [
    {"kind": "detail", "height": 5, "items": [
      {"type": "line", "name": "regua", "x": 25, "y": 0, "width": 0, "height": 5, "stretch": true},
      {"type": "field", "name": "n", "x": 0, "y": 0, "width": 20, "height": 5, "field": "N"},
      {"type": "memo", "name": "m", "x": 30, "y": 0, "width": 50, "height": 5, "field": "M"}]},
    {"kind": "pageFooter", "height": 10, "items": [
      {"type": "variable", "name": "somaPagina", "x": 0, "y": 0, "width": 40, "height": 5, "calc": "sum", "field": "V", "format": "#,0.00"},
      {"type": "variable", "name": "linhasPagina", "x": 40, "y": 0, "width": 40, "height": 5, "calc": "count", "format": "0 \"linhas\""}]}
  ]})";

}  // namespace

void TestHooks::handlersByName()
{
    auto data = csv("TPEM;NEMPG:int;NUMSUB:int;CONTA;VALOR:money\n"
                    "OR;15;0;;300,00\nOR;15;1;001-2;100,00\nRP;9;0;003-1;200,00\nOR;20;0;;-50,00\n");
    Hooks hooks;
    // Anexo 17's commitment text: type - number, with /sub when there is one.
    hooks.fieldText("empenho", [](const HookContext& ctx, const Value& value, const QString&) {
        const qint64 sub = std::get<std::int64_t>(ctx.field("NUMSUB"));
        return ctx.text("TPEM") + " - " + toText(value) + (sub > 0 ? "/" + QString::number(sub) : QString());
    });
    hooks.visible("grifa", [](const HookContext& ctx) { return ctx.text("CONTA").isEmpty(); });
    Currency ordinary;
    hooks.beforeBand("linha", [&](const HookContext& ctx) {
        if (ctx.text("TPEM") == "OR") ordinary += ctx.currency("VALOR");
    });
    hooks.beforeBand("resumo", [&](const HookContext& ctx) {
        ctx.setText("PPOR", "Orçamentário: " + velmar::formatMoney(ordinary));
        ctx.setVisible("escondido", false);
    });
    hooks.variableValue("percentual", [](const HookContext& ctx) -> Value {
        const Currency total = *toCurrency(ctx.variable("total"));
        return Currency::fromUnits(50).mul(100).div(total);   // 50 of the total, in percent
    });
    hooks.visible("linha", [](const HookContext& ctx) { return ctx.row() != 3; });   // the last row is left out
    const Document doc = layOut(readLayout(kPayments, "pagamentos"), DataSources(data.get()), hooks);

    QCOMPARE(pageSummary(doc), QString("p1: OR - 15 300,00 OR - 15/1 001-2 100,00 RP - 9 003-1 200,00 "
                                       "9,09 550,00 Orçamentário: 350,00"));
    // Shading only behind the line without account; the sum counts the hidden row too.
    const QString dump = doc.dump();
    QCOMPARE(dump.count("linha/grifa rect"), 1);
    QVERIFY(dump.contains("linha/grifa rect 10.00,10.00 80.00x5.00 fill=#dddddd"));
    QVERIFY(!dump.contains("não sai"));
}

void TestHooks::pageSumsAndStretchedShading()
{
    // 70 mm of body: rows of 5 mm, the third with a three-line memo (the rule beside it
    // stretches with the row).
    QString rows = "N;M;V:money\n";
    for (int i = 1; i <= 20; ++i) rows += QString("r%1;%2;%3,00\n").arg(i).arg(i == 3 ? "\"a\nb\nc\"" : "").arg(i);
    auto data = csv(rows);
    const Document doc = layOut(readLayout(kPageSums, "paginas"), DataSources(data.get()));
    const QList<DumpLine> lines = parseDump(doc.dump());

    QStringList footers;
    double tallest = 0;
    for (const DumpLine& l : lines) {
        if (l.item == "somaPagina" || l.item == "linhasPagina") footers << QString("p%1 %2").arg(l.page).arg(l.text);
        if (l.item == "regua") tallest = std::max(tallest, l.h);
    }
    // The memo row takes 3 lines (> 5 mm), so page 1 holds rows 1..12 only when the lines fit;
    // whatever the split, each page footer sums exactly the rows on its page.
    QList<int> pageOfRow(21, 0);
    for (const DumpLine& l : lines)
        if (l.item == "n") pageOfRow[l.text.mid(1).toInt()] = l.page;
    QStringList expected;
    for (int p = 1; p <= doc.pageCount(); ++p) {
        int sum = 0, count = 0;
        for (int r = 1; r <= 20; ++r)
            if (pageOfRow[r] == p) sum += r, ++count;
        QVERIFY(count > 0);
        expected << QString("p%1 %2,00").arg(p).arg(sum) << QString("p%1 %2 linhas").arg(p).arg(count);
    }
    QCOMPARE(footers, expected);
    QVERIFY(doc.pageCount() == 2);
    QVERIFY2(tallest > 9, qPrintable(QString("rule %1 mm").arg(tallest)));   // stretched with the memo row
}

void TestHooks::picturesAndBandsThatDoNotGrow()
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = dir_.filePath("brasao.png");
    QVERIFY(picture.save(file));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    Layout layout = readLayout(smallLayout(QString(R"({"kind": "summary", "height": 10, "canGrow": false, "items": [
        {"type": "image", "name": "arquivo", "x": 0, "y": 0, "width": 20, "height": 20, "source": "%1"},
        {"type": "image", "name": "embutida", "x": 30, "y": 0, "width": 20, "height": 20, "data": "%2", "keepAspect": false},
        {"type": "memo", "name": "obs", "x": 55, "y": 0, "width": 25, "height": 5, "text": "um\ndois\ntres\nquatro"}]})")
                                                   .arg(file, QString::fromLatin1(png.toBase64()))), "figuras");
    auto data = csv("N\n");
    const Document doc = layOut(layout, DataSources(data.get()));
    const QString dump = doc.dump();
    QVERIFY2(dump.contains("summary/arquivo image 10.00,20.00 20.00x10.00"), qPrintable(dump));   // 2:1, kept
    QVERIFY2(dump.contains("summary/embutida image 40.00,20.00 20.00x20.00"), qPrintable(dump));  // stretched
    QCOMPARE(doc.images.size(), size_t(2));
    QCOMPARE(doc.images[1].size(), QSize(40, 20));
    // The band keeps its 10 mm: the memo lines below it are cut off.
    QVERIFY(dump.contains("\"um\"") && dump.contains("\"dois\""));
    QVERIFY(!dump.contains("\"quatro\""));

    // Written and read back, the picture held in the layout stays the same bytes.
    const Layout again = readLayout(writeLayout(layout), "again");
    QCOMPARE(again.findItem("embutida")->imageData, png);
}

void TestHooks::namesTheLayoutOrDataLack_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("hookName");
    QTest::addColumn<QString>("message");
    QTest::newRow("field missing from the data")
        << detailBand(R"({"type": "field", "name": "valor", "x": 30, "y": 0, "width": 20, "height": 5, "field": "VALOR"})")
        << QString() << "Campo \"VALOR\" do item \"valor\"";
    QTest::newRow("handler for an item the layout lacks")
        << detailBand() << "nome2" << "Tratador registrado para \"nome2\"";
    QTest::newRow("sub-report without its data source")
        << QString(R"({"kind": "summary", "height": 5, "items": [{"type": "subreport", "name": "contas", "x": 0, "y": 0,
            "width": 80, "height": 5, "dataSource": "QCONTA", "bands": []}]})")
        << QString() << "Fonte de dados \"QCONTA\" do sub-relatório \"contas\"";
    QTest::newRow("picture file missing")
        << QString(R"({"kind": "summary", "height": 5, "items": [{"type": "image", "name": "logo", "x": 0, "y": 0,
            "width": 10, "height": 5, "source": "/nao/existe/logo.png"}]})")
        << QString() << "/nao/existe/logo.png";
}

void TestHooks::namesTheLayoutOrDataLack()
{
    QFETCH(QString, bands);
    QFETCH(QString, hookName);
    QFETCH(QString, message);
    auto data = csv(numberedRows(2));
    Hooks hooks;
    if (!hookName.isEmpty()) hooks.fieldText(hookName, [](const HookContext&, const Value&, const QString& t) { return t; });
    try {
        layOut(readLayout(smallLayout(bands), "teste"), DataSources(data.get()), hooks);
        QFAIL("the run accepted a name it cannot resolve");
    } catch (const EngineError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

QTEST_MAIN(TestHooks)
#include "tst_hooks.moc"
