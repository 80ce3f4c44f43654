// An in-memory table printed through the report layer: the rows its cursor shows (filter and
// order as set on the table), each field with its kind, money exact to the cent at any size,
// the table's number formats on items without their own, blank zeros.

#include <QtTest>

#include "core/Currency.h"
#include "table/MemTable.h"
#include "engine/EngineTestSupport.h"
#include "reports/MemTableSource.h"

using namespace velmar;
using namespace velmar::engine;
using velmar::reports::MemTableSource;

class TestMemTableSource : public QObject {
    Q_OBJECT
private slots:
    void valuesKeepTheirKind();
    void printsTheCursorView_data();
    void printsTheCursorView();
};

namespace {

Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// Subsidies of March and one of April; CARLOS's amount has more digits than a double holds
// to the cent, DORA's is zero and BETO's count too.
void fill(MemTable& t)
{
    t.addField(FieldDef::string("NOME", 20));
    t.addField(FieldDef::smallInt("MES"));
    t.addField(FieldDef::integer("QTD"));
    t.addField(FieldDef::currency("VALOR").setDisplayFormat("R$ #,0.00;-R$ #,0.00"));
    t.addField(FieldDef::date("DATA"));
    t.addField(FieldDef::boolean("ATIVO").setDisplayFormat("S;N"));
    t.addCalculatedField(FieldDef::string("ROTULO", 30),
                         [](const RowRef& r) { return FieldValue(r.text("NOME") + "/" + r.text("MES")); });
    t.addIndex({.name = "PORNOME", .fields = {"NOME"}});
    t.addIndex({.name = "PORVALOR", .fields = {"VALOR"}, .descending = true});
    t.appendRecord({{"NOME", "CARLOS"}, {"MES", 3}, {"QTD", 2}, {"VALOR", money("98765432109876.54")},
                    {"DATA", QDate(2024, 3, 15)}, {"ATIVO", true}});
    t.appendRecord({{"NOME", "ANA"}, {"MES", 3}, {"QTD", 5}, {"VALOR", money("0.10")}, {"DATA", QDate(2024, 3, 1)},
                    {"ATIVO", false}});
    t.appendRecord({{"NOME", "ZECA"}, {"MES", 4}, {"QTD", 1}, {"VALOR", money("1234567.89")}, {"DATA", QDate(2024, 4, 2)},
                    {"ATIVO", true}});
    t.appendRecord({{"NOME", "BETO"}, {"MES", 3}, {"QTD", 0}, {"VALOR", money("0.20")}, {"DATA", QDate(2024, 3, 31)},
                    {"ATIVO", true}});
    t.appendRecord({{"NOME", "DORA"}, {"MES", 3}, {"QTD", 1}, {"VALOR", money("0")}});
}

// A line per row: name, count (blank when zero), amount by the field's format (blank when
// zero), the same amount with a format of its own, date, flag, label; then the sum and count.
const char* const kLayout = R"({"format": "velmar-layout", "version": 1, "name": "teste",
  "page": {"width": 200, "height": 100, "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
  "font": {"family": "Liberation Sans", "size": 8},
  "bands": [
    {"kind": "detail", "name": "linha", "height": 5, "items": [
      {"type": "field", "name": "nome", "x": 0, "y": 0, "width": 20, "height": 5, "field": "NOME"},
      {"type": "field", "name": "qtd", "x": 20, "y": 0, "width": 5, "height": 5, "field": "QTD", "blankWhenZero": true},
      {"type": "field", "name": "valor", "x": 25, "y": 0, "width": 45, "height": 5, "field": "valor", "blankWhenZero": true},
      {"type": "field", "name": "bruto", "x": 70, "y": 0, "width": 40, "height": 5, "field": "VALOR", "format": "0.0000"},
      {"type": "field", "name": "data", "x": 110, "y": 0, "width": 15, "height": 5, "field": "DATA", "format": "dd/MM"},
      {"type": "field", "name": "ativo", "x": 125, "y": 0, "width": 5, "height": 5, "field": "ATIVO"},
      {"type": "field", "name": "rotulo", "x": 130, "y": 0, "width": 40, "height": 5, "field": "ROTULO"}]},
    {"kind": "summary", "name": "resumo", "height": 5, "items": [
      {"type": "variable", "name": "total", "x": 25, "y": 0, "width": 45, "height": 5, "calc": "sum", "field": "VALOR"},
      {"type": "variable", "name": "linhas", "x": 110, "y": 0, "width": 10, "height": 5, "calc": "count"}]}
  ]})";

// The texts of each printed line, top to bottom, "|" between items (an item printing nothing
// is not there).
QStringList printedLines(const Document& doc)
{
    QMap<double, QStringList> lines;
    for (const enginetest::DumpLine& l : enginetest::parseDump(doc.dump()))
        if (l.kind == "text") lines[l.page * 1000 + l.y] << l.item + "=" + l.text;
    QStringList out;
    for (const QStringList& items : lines) out << items.join('|');
    return out;
}

}  // namespace

void TestMemTableSource::valuesKeepTheirKind()
{
    MemTable t("CdsTeste");
    fill(t);
    MemTableSource source(t);
    QCOMPARE(source.rowCount(), 5);
    QCOMPARE(source.fieldCount(), 7);
    QCOMPARE(source.fieldName(6), QString("ROTULO"));
    QCOMPARE(source.fieldIndex("valor"), 3);
    QCOMPARE(source.fieldIndex("NADA"), -1);
    QCOMPARE(source.value(0, 3), Value(money("98765432109876.54")));
    QCOMPARE(source.value(0, 2), Value(std::int64_t(2)));
    QCOMPARE(source.value(0, 4), Value(QDate(2024, 3, 15)));
    QCOMPARE(source.value(0, 5), Value(QString("S")));
    QCOMPARE(source.value(1, 5), Value(QString("N")));
    QCOMPARE(source.value(0, 6), Value(QString("CARLOS/3")));
    QVERIFY(isNull(source.value(4, 4)));
    source.setPosition(1);
    QCOMPARE(source.current("NOME"), Value(QString("ANA")));
    QCOMPARE(source.currentRow().currency("VALOR"), money("0.10"));
    source.setPosition(5);
    QVERIFY(!source.currentRow().isValid());
}

void TestMemTableSource::printsTheCursorView_data()
{
    QTest::addColumn<bool>("soMarco");
    QTest::addColumn<QString>("indice");
    QTest::addColumn<QStringList>("linhas");
    const QString ana = "nome=ANA|qtd=5|valor=R$ 0,10|bruto=0,1000|data=01/03|ativo=N|rotulo=ANA/3";
    const QString beto = "nome=BETO|valor=R$ 0,20|bruto=0,2000|data=31/03|ativo=S|rotulo=BETO/3";
    const QString carlos =
        "nome=CARLOS|qtd=2|valor=R$ 98.765.432.109.876,54|bruto=98765432109876,5400|data=15/03|ativo=S|rotulo=CARLOS/3";
    const QString dora = "nome=DORA|qtd=1|bruto=0,0000|rotulo=DORA/3";
    const QString zeca = "nome=ZECA|qtd=1|valor=R$ 1.234.567,89|bruto=1234567,8900|data=02/04|ativo=S|rotulo=ZECA/4";
    // 0,10 + 0,20 + 98.765.432.109.876,54 (+ 1.234.567,89 for April)
    QTest::newRow("March by name") << true << "PORNOME"
                                   << QStringList{ana, beto, carlos, dora, "total=R$ 98.765.432.109.876,84|linhas=4"};
    QTest::newRow("March by amount, descending") << true << "PORVALOR"
                                                 << QStringList{carlos, beto, ana, dora, "total=R$ 98.765.432.109.876,84|linhas=4"};
    QTest::newRow("every row as added") << false << ""
                                        << QStringList{carlos, ana, zeca, beto, dora, "total=R$ 98.765.433.344.444,73|linhas=5"};
}

void TestMemTableSource::printsTheCursorView()
{
    QFETCH(bool, soMarco);
    QFETCH(QString, indice);
    QFETCH(QStringList, linhas);
    MemTable t("CdsTeste");
    MemTableSource source(t);   // made first: the source reads the table as it is when printed
    fill(t);
    if (soMarco) t.setFilter([](const RowRef& r) { return r.integer("MES") == 3; });
    t.setIndex(indice);
    Layout layout = readLayout(kLayout, "teste");
    source.applyDisplayFormats(layout.body);
    QCOMPARE(layout.findItem("valor")->format, QString("R$ #,0.00;-R$ #,0.00"));
    QCOMPARE(layout.findItem("total")->format, QString("R$ #,0.00;-R$ #,0.00"));
    QCOMPARE(layout.findItem("bruto")->format, QString("0.0000"));   // its own
    QVERIFY(layout.findItem("qtd")->format.isEmpty());               // the field has none
    const Document doc = layOut(layout, DataSources(&source));
    QCOMPARE(printedLines(doc).join('\n'), linhas.join('\n'));
}

QTEST_MAIN(TestMemTableSource)
#include "tst_memtablesource.moc"
