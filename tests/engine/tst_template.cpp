// Layout template files: a saved layout reads back to the same layout and the same pages;
// fragments are placed to fit the page; a foreign file at a template's name is left alone
// with one notice per run; a damaged file of ours fails with its name in the message; a
// built-in layout written as a base and its differences expands to the whole layout.

#include <map>
#include <optional>

#include <QtTest>

#include "EngineTestSupport.h"
#include "engine/DerivedLayouts.h"
#include "engine/SampleData.h"
#include "engine/Templates.h"

using namespace velmar::engine;
using namespace enginetest;

// Collects every notice text so the tests can count the notices and check that they name the file.
class RecordingNotices : public NoticeSink {
public:
    QStringList texts;
    void notice(const QString& text) override { texts << text; }
};

// Declared before the JSON fixtures: moc does not follow every raw string literal.
class TestTemplate : public QObject {
    Q_OBJECT
private slots:
    void roundTripGivesTheSameLayoutAndPages();
    void fragmentsFitThePageAndAreSavedExpanded();
    void foreignFileIsLeftAloneWithOneNotice_data();
    void foreignFileIsLeftAloneWithOneNotice();
    void damagedFileOfOursNamesTheFile_data();
    void damagedFileOfOursNamesTheFile();
    void missingFileUsesTheBuiltInLayout();
    void derivedLayoutExpandsToTheWholeLayout_data();
    void derivedLayoutExpandsToTheWholeLayout();
    void derivedLayoutErrorNamesTheLayout_data();
    void derivedLayoutErrorNamesTheLayout();

private:
    // One temporary directory serves all slots. Each test writes under its own file names, except
    // the damaged-file rows, which all rewrite the same file.
    QTemporaryDir dir_;
};

namespace {

// Lays out a layout over 120 sample commitments plus their elements, registered under the name
// "elementos". The fixed clock keeps any printed date and time equal between two renders, so their
// dumps can be compared.
Document renderSample(const Layout& layout)
{
    auto commitments = sampleCommitments(120);
    auto elements = sampleElements(*commitments);
    DataSources sources(commitments.get());
    sources.add("elementos", elements.get());
    RenderOptions options;
    options.now = QDateTime(QDate(2024, 3, 31), QTime(10, 0));
    return layOut(layout, sources, {}, options);
}

// Returns an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

}  // namespace

void TestTemplate::roundTripGivesTheSameLayoutAndPages()
{
    // Makes three edits beyond the built-in: landscape, a text with embedded quotes that the
    // writer must escape, and a hidden item.
    Layout layout = builtinLayout("sample");
    layout.page.orientation = Orientation::Landscape;
    layout.setText("Nome", "PREFEITURA MUNICIPAL DE TESTE \"SUL\"");
    layout.setVisible("pplbLinhaOrdenador", false);
    const QString path = dir_.filePath("VELMAR_05.RTM");
    saveTemplateFile(layout, path);

    const TemplateLoad load = readTemplateFile(path);
    QCOMPARE(int(load.status), int(TemplateLoad::Status::Loaded));
    // Writing the loaded layout must give the file's exact bytes, so a save followed by a load and
    // another save changes nothing.
    QCOMPARE(writeLayout(load.layout), readAll(path));   // stable: writing again changes nothing
    // The loaded layout must also render the same pages as the layout that was saved.
    QCOMPARE(renderSample(load.layout).dump(), renderSample(layout).dump());

    // Keys keep their written order, signature first, so files diff line by line.
    const QByteArray head = readAll(path).left(80);
    // Only the first 80 bytes are checked: format and version must come first, in the order
    // written.
    QVERIFY2(head.startsWith("{\n  \"format\": \"velmar-layout\",\n  \"version\": 1,"), head.constData());
    QVERIFY(QDir(dir_.path()).entryList(QDir::Files).contains("VELMAR_05.RTM"));
    // The directory holds only the template, so any temporary file used while saving is gone.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files).size(), 1);   // no temporary file left behind
}

void TestTemplate::fragmentsFitThePageAndAreSavedExpanded()
{
    // Pulls the "signatures" fragment in at (0, 2) inside a 10 mm summary band on landscape
    // Letter. Reading expands it into items placed for that page width.
    const QByteArray json = R"({"format": "velmar-layout", "version": 1, "name": "f",
        "page": {"paper": "letter", "orientation": "landscape"},
        "bands": [{"kind": "summary", "height": 10, "items": [{"include": "signatures", "x": 0, "y": 2}]}]})";
    const Layout layout = readLayout(json, "f.json");
    const double width = layout.page.bodyWidth();   // 266.7 mm in landscape
    const Item* authoriser = layout.findItem("pplbNomeOrdenador");
    QCOMPARE(authoriser->x + authoriser->width, width);                                 // anchored right
    QCOMPARE(layout.findItem("nome2")->x, 0.0);                                         // anchored left
    const Item* centro = layout.findItem("nome1");
    // Centred: for a 65 mm item on the 266.7 mm body, x is 133.35 - 32.5 = 100.85.
    QCOMPARE(centro->x + centro->width / 2, width / 2);                                 // centred
    QCOMPARE(centro->width, 65.0);
    const Item* cidade = layout.findItem("cidade");
    QCOMPARE(cidade->width, width);                                                     // stretched
    QCOMPARE(centro->y, 22.0);
    // The band was written 10 mm high; reading grows it so the placed fragment fits.
    QVERIFY(layout.body.summary->height >= 32);                                         // the band holds it

    const QByteArray saved = writeLayout(layout);
    // Saving writes the expanded items, not the include, so a saved file no longer depends on the
    // fragment. Reading that file and writing it again gives the same bytes.
    QVERIFY(!saved.contains("\"include\""));
    QVERIFY(saved.contains("Nome do Ordenador da UG"));
    QCOMPARE(writeLayout(readLayout(saved, "saved")), saved);
}

// Four kinds of content that are not this program's layout format, an empty file among them. Each
// must load as Foreign, not as a damaged file.
void TestTemplate::foreignFileIsLeftAloneWithOneNotice_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("binary template of the older program") << QByteArray("TPF0\x0bTppReport\x07ppReport1\x00\x01\x02", 24);
    QTest::newRow("text template of the older program") << QByteArray("object ppReport1: TppReport\r\n  AutoStop = False\r\nend\r\n");
    QTest::newRow("JSON of another program") << QByteArray(R"({"report": {"name": "x"}, "format": "other"})");
    QTest::newRow("empty file") << QByteArray();
}

void TestTemplate::foreignFileIsLeftAloneWithOneNotice()
{
    QFETCH(QByteArray, content);
    // Each row gets its own file, named from the data tag with spaces turned into underscores:
    // "empty file" gives VELMAR_Eempty_file.RTM.
    const QString path = dir_.filePath(QString("VELMAR_E%1.RTM").arg(QTest::currentDataTag()).replace(' ', '_'));
    writeFile(path, content);

    QCOMPARE(int(readTemplateFile(path).status), int(TemplateLoad::Status::Foreign));
    RecordingNotices notices;
    const Layout first = layoutForReport("sample", path, &notices);
    // Two loads of the same path share one sink: both fall back to the built-in layout, yet only
    // one notice is recorded.
    const Layout second = layoutForReport("sample", path, &notices);
    QCOMPARE(first.name, QString("sample"));
    QCOMPARE(writeLayout(second), writeLayout(builtinLayout("sample")));
    QCOMPARE(notices.texts.size(), 1);   // once per run
    // The notice shows the path with the platform's native separators.
    QVERIFY2(notices.texts[0].contains(QDir::toNativeSeparators(path)), qPrintable(notices.texts[0]));
    QCOMPARE(readAll(path), content);    // neither rewritten nor deleted
}

void TestTemplate::damagedFileOfOursNamesTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    // Every row starts from the built-in sample as written and changes one spot. A replacement
    // whose text is not found leaves the bytes as they were, which the test body checks for.
    const QByteArray valid = writeLayout(builtinLayout("sample"));
    QTest::newRow("truncated") << valid.left(valid.size() / 2) << "JSON inválido";
    QTest::newRow("newer version")
        << QByteArray(valid).replace("\"version\": 1", "\"version\": 7") << "versão 7 do formato não suportada";
    QTest::newRow("unknown key")
        << QByteArray(valid).replace("\"blankWhenZero\": true", "\"blankWhenZero\": true, \"magic\": 1") << "chave \"magic\"";
    QTest::newRow("unknown item type")
        << QByteArray(valid).replace("\"type\": \"memo\"", "\"type\": \"chart\"") << "valor desconhecido \"chart\"";
    QTest::newRow("duplicate item name")
        << QByteArray(valid).replace("\"name\": \"DATA\"", "\"name\": \"EMPENHO\"") << "item \"EMPENHO\" repetido";
    QTest::newRow("group without keys")
        << QByteArray(valid).replace("\"keys\": [\"UNIDADE\"]", "\"keys\": []") << "sem campo de quebra";
    QTest::newRow("template file naming a base")
        << QByteArray(valid).replace("\"version\": 1,", "\"version\": 1, \"base\": \"sample\",")
        << "\"base\" só vale entre os layouts internos";
    QByteArray noField = valid;
    // The search starts at "totalGeral", so the first "field": "VALOR", after it is the one
    // removed, not an earlier one. sizeof less one drops the literal's terminating zero.
    const qsizetype at = noField.indexOf("\"field\": \"VALOR\",", noField.indexOf("\"totalGeral\""));
    noField.remove(at, qsizetype(sizeof("\"field\": \"VALOR\",") - 1));
    QTest::newRow("sum without field") << noField << "soma sem \"field\"";
    QTest::newRow("bad colour")
        << QByteArray(valid).replace("\"fill\": \"#dddddd\"", "\"fill\": \"cinza\"") << "cor inválida";
    // Sizes no report has: refused with the place, before any page is laid out.
    QTest::newRow("paper a kilometre wide")
        << QByteArray(valid).replace("\"paper\": \"letter\"", "\"width\": 1000000, \"height\": 279.4")
        << "page.width: número fora do intervalo";
    // Unlike the row above, 3000 mm is within the general number range and reaches the 2000 mm
    // paper-size limit instead.
    QTest::newRow("paper of 3 metres")
        << QByteArray(valid).replace("\"paper\": \"letter\"", "\"width\": 3000, \"height\": 279.4")
        << "tamanho de papel acima de 2000 mm";
    // The replaced text depends on the writer's exact indentation. If it ever differs, this row
    // equals the valid file and the guard in the test body fails it.
    QTest::newRow("item at 1e308")
        << QByteArray(valid).replace("\"name\": \"DATA\",\n          \"x\": 18,", "\"name\": \"DATA\", \"x\": 1e308,")
        << "número fora do intervalo";
    {
        // More items than a layout may hold, all in one band.
        QByteArray many = valid;
        // Points just after the first "items": [ in the file. Each inserted item ends with a
        // comma, so the band's original items follow and the JSON stays valid.
        const qsizetype items = many.indexOf("\"items\": [") + qsizetype(sizeof("\"items\": [") - 1);
        QByteArray extra;
        // The 20001 added items, plus those already in the layout, pass the 20000-item limit.
        for (int i = 0; i < 20001; ++i)
            extra += "{\"type\": \"line\", \"name\": \"l" + QByteArray::number(i) + "\", \"width\": 1},";
        many.insert(items, extra);
        QTest::newRow("20001 items") << many << "mais de 20000 itens";
    }
}

void TestTemplate::damagedFileOfOursNamesTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    // Guards against a fixture whose replacement matched nothing and left the valid file
    // unchanged.
    QVERIFY2(content != writeLayout(builtinLayout("sample")), "the fixture did not change the file");
    const QString path = dir_.filePath("VELMAR_S13.RTM");
    writeFile(path, content);
    RecordingNotices notices;
    try {
        // A damaged file of ours must throw TemplateError rather than fall back. No notice is
        // given, the file stays as written, and the message holds both path and problem.
        layoutForReport("sample", path, &notices);
        QFAIL("a damaged template was accepted");
    } catch (const TemplateError& e) {
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
    }
    QVERIFY(notices.texts.isEmpty());
    QCOMPARE(readAll(path), content);   // left as it was
}

void TestTemplate::missingFileUsesTheBuiltInLayout()
{
    RecordingNotices notices;
    // No file exists at this path, so the built-in layout is used without any notice; an unknown
    // built-in name throws EngineError.
    const Layout layout = layoutForReport("sample", dir_.filePath("VELMAR_08.RTM"), &notices);
    QCOMPARE(layout.name, QString("sample"));
    QVERIFY(notices.texts.isEmpty());
    QVERIFY(builtinLayoutNames().contains("sample"));
    QVERIFY_THROWS_EXCEPTION(EngineError, builtinLayout("no-such-layout"));
}

namespace {

// A family of built-in layouts as files in memory: the bases are looked up here only.
const std::map<QString, QByteArray>& derivedFixtures()
{
    // Built once. "base" is a whole layout with a page header, a detail band and a sub-report with
    // its own detail band. Every other entry names a base and lists only its differences, and the
    // later entries each break one rule for the error tests.
    static const std::map<QString, QByteArray> files = {
        {"base", R"({"format": "velmar-layout", "version": 1,
            "font": {"size": 7},
            "bands": [
              {"kind": "pageHeader", "name": "cabecalho", "height": 10, "items": [
                {"type": "text", "name": "anexo", "x": 150, "y": 0, "width": 50, "height": 4, "text": "ANEXO III", "align": "right"},
                {"type": "text", "name": "titulo", "x": 0, "y": 5, "width": 200, "height": 4, "text": "RESTOS PAGOS", "font": {"bold": true}}]},
              {"kind": "detail", "name": "detalhe", "height": 4, "items": [
                {"type": "field", "name": "valor", "x": 150, "y": 0, "width": 50, "height": 4, "field": "VALOR", "align": "right"},
                {"type": "subreport", "name": "elementos", "x": 0, "y": 4, "width": 200, "height": 4, "dataSource": "elementos",
                 "bands": [{"kind": "detail", "height": 4, "items": [
                   {"type": "field", "name": "elemento", "x": 0, "y": 0, "width": 100, "height": 4, "field": "ELEMENTO"}]}]}]}]})"},
        {"changed", R"({"format": "velmar-layout", "version": 1, "base": "base",
            "changeItems": [{"name": "anexo", "text": "ANEXO IV"}, {"name": "valor", "align": null, "format": "#,0.00"}]})"},
        {"added", R"({"format": "velmar-layout", "version": 1, "base": "base",
            "addItems": [{"after": "anexo", "type": "text", "name": "subtitulo", "x": 0, "y": 9, "width": 200, "height": 4, "text": "FUNDEB"},
                         {"before": "anexo", "type": "line", "name": "regua", "x": 0, "y": 0, "width": 200, "height": 0, "penWidth": 0.2},
                         {"band": "elementos.detail", "type": "field", "name": "nomeElemento", "x": 100, "y": 0, "width": 100, "height": 4, "field": "NOME"}]})"},
        {"removed", R"({"format": "velmar-layout", "version": 1, "base": "base",
            "removeItems": ["titulo", "elemento"]})"},
        {"bandChanged", R"({"format": "velmar-layout", "version": 1, "base": "base",
            "font": {"size": 9}, "changeBands": [{"name": "detalhe", "height": 6}, {"name": "elementos.detail", "height": 5}]})"},
        {"middle", R"({"format": "velmar-layout", "version": 1, "base": "base",
            "changeItems": [{"name": "titulo", "text": "RESTOS PAGOS DO FUNDEB"}]})"},
        {"leaf", R"({"format": "velmar-layout", "version": 1, "base": "middle",
            "changeItems": [{"name": "anexo", "text": "ANEXO X-A"}], "removeItems": ["elementos"]})"},
        {"removesUnknown", R"({"format": "velmar-layout", "version": 1, "base": "base", "removeItems": ["fantasma"]})"},
        {"changesUnknown", R"({"format": "velmar-layout", "version": 1, "base": "base", "changeItems": [{"name": "fantasma", "x": 1}]})"},
        {"addsAfterUnknown", R"({"format": "velmar-layout", "version": 1, "base": "base",
            "addItems": [{"after": "fantasma", "type": "text", "name": "t"}]})"},
        {"addsNowhere", R"({"format": "velmar-layout", "version": 1, "base": "base", "addItems": [{"type": "text", "name": "t"}]})"},
        {"addsTwice", R"({"format": "velmar-layout", "version": 1, "base": "base",
            "addItems": [{"band": "detalhe", "type": "text", "name": "anexo"}]})"},
        {"changesUnknownBand", R"({"format": "velmar-layout", "version": 1, "base": "base", "changeBands": [{"name": "rodape", "height": 3}]})"},
        {"unknownBase", R"({"format": "velmar-layout", "version": 1, "base": "nada"})"},
        {"pathBase", R"({"format": "velmar-layout", "version": 1, "base": "../health/base"})"},
        {"cycleA", R"({"format": "velmar-layout", "version": 1, "base": "cycleB"})"},
        {"cycleB", R"({"format": "velmar-layout", "version": 1, "base": "cycleA"})"},
        {"unknownKey", R"({"format": "velmar-layout", "version": 1, "base": "base", "mudar": []})"},
        {"wholeAndDerived", R"({"format": "velmar-layout", "version": 1, "base": "base", "bands": []})"},
    };
    return files;
}

// The lookup given to expandDerivedLayout. Unknown names give nullopt, which the expected errors
// report as a missing base; known ones carry a pseudo-path under :/fixture/, which is what error
// messages name.
std::optional<LayoutSourceFile> fixtureFile(const QString& name)
{
    const auto& files = derivedFixtures();
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return LayoutSourceFile{":/fixture/" + name + ".json", it->second};
}

// The base with one edit: the expected whole layout of a derived fixture.
QByteArray baseWith(std::initializer_list<std::pair<const char*, const char*>> edits)
{
    // Builds the expected text by literal find and replace on the base. qFatal stops the run when
    // an edit's text is absent, so a stale expectation cannot pass as the unchanged base.
    QByteArray whole = derivedFixtures().at("base");
    for (const auto& [from, to] : edits) {
        if (!whole.contains(from)) qFatal("fixture edit not found: %s", from);
        whole.replace(from, to);
    }
    return whole;
}

}  // namespace

void TestTemplate::derivedLayoutExpandsToTheWholeLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("whole");
    QTest::newRow("whole layout as it is") << "base" << derivedFixtures().at("base");
    // An align of null drops the property, so the expected text loses "align": "right" after VALOR
    // and gains the format instead.
    QTest::newRow("changed properties, one back to its default")
        << "changed"
        << baseWith({{"\"ANEXO III\"", "\"ANEXO IV\""},
                     {"\"field\": \"VALOR\", \"align\": \"right\"", "\"field\": \"VALOR\", \"format\": \"#,0.00\""}});
    // before and after place items beside a named item, and the dotted band name elementos.detail
    // appends to the sub-report's detail band.
    QTest::newRow("added after, before and at the end of a sub-report's band")
        << "added"
        << baseWith({{"{\"type\": \"text\", \"name\": \"anexo\"",
                      "{\"type\": \"line\", \"name\": \"regua\", \"x\": 0, \"y\": 0, \"width\": 200, \"height\": 0, \"penWidth\": 0.2},"
                      "{\"type\": \"text\", \"name\": \"anexo\""},
                     {"\"text\": \"ANEXO III\", \"align\": \"right\"},", "\"text\": \"ANEXO III\", \"align\": \"right\"},"
                      "{\"type\": \"text\", \"name\": \"subtitulo\", \"x\": 0, \"y\": 9, \"width\": 200, \"height\": 4, \"text\": \"FUNDEB\"},\n"},
                     {"\"field\": \"ELEMENTO\"}", "\"field\": \"ELEMENTO\"},"
                      "{\"type\": \"field\", \"name\": \"nomeElemento\", \"x\": 100, \"y\": 0, \"width\": 100, \"height\": 4, \"field\": \"NOME\"}"}});
    // Each removed text includes its neighbouring comma or line break, so what remains is still
    // valid JSON.
    QTest::newRow("removed, in the page header and in a sub-report")
        << "removed"
        << baseWith({{",\n                {\"type\": \"text\", \"name\": \"titulo\", \"x\": 0, \"y\": 5, \"width\": 200, \"height\": 4, \"text\": \"RESTOS PAGOS\", \"font\": {\"bold\": true}}", ""},
                     {"\n                   {\"type\": \"field\", \"name\": \"elemento\", \"x\": 0, \"y\": 0, \"width\": 100, \"height\": 4, \"field\": \"ELEMENTO\"}", ""}});
    // The third pattern matches only the sub-report's band, since the outer detail band has a name
    // between its kind and its height.
    QTest::newRow("bands and the layout's font changed")
        << "bandChanged"
        << baseWith({{"\"size\": 7", "\"size\": 9"},
                     {"\"name\": \"detalhe\", \"height\": 4", "\"name\": \"detalhe\", \"height\": 6"},
                     {"{\"kind\": \"detail\", \"height\": 4", "{\"kind\": \"detail\", \"height\": 5"}});
    // leaf is based on middle, which is itself based on base: both text changes apply, and leaf
    // also removes the whole sub-report.
    QTest::newRow("base of a base")
        << "leaf"
        << baseWith({{"\"ANEXO III\"", "\"ANEXO X-A\""},
                     {"\"RESTOS PAGOS\"", "\"RESTOS PAGOS DO FUNDEB\""},
                     {R"(,
                {"type": "subreport", "name": "elementos", "x": 0, "y": 4, "width": 200, "height": 4, "dataSource": "elementos",
                 "bands": [{"kind": "detail", "height": 4, "items": [
                   {"type": "field", "name": "elemento", "x": 0, "y": 0, "width": 100, "height": 4, "field": "ELEMENTO"}]}]})", ""}});
}

void TestTemplate::derivedLayoutExpandsToTheWholeLayout()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, whole);
    // Both sides go through readLayout and writeLayout, so spacing in the fixtures does not
    // matter. Comparing as QString makes a failure print readable text.
    const Layout expected = readLayout(whole, "expected");
    const Layout expanded = readLayout(expandDerivedLayout(name, fixtureFile), name);
    QCOMPARE(QString::fromUtf8(writeLayout(expanded)), QString::fromUtf8(writeLayout(expected)));
}

void TestTemplate::derivedLayoutErrorNamesTheLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");      // the file the message names
    QTest::addColumn<QString>("problem");
    QTest::newRow("removed item the base lacks") << "removesUnknown" << "removesUnknown" << "removeItems[0]: item inexistente \"fantasma\"";
    QTest::newRow("changed item the base lacks") << "changesUnknown" << "changesUnknown" << "changeItems[0]: item inexistente \"fantasma\"";
    QTest::newRow("added after an item the base lacks") << "addsAfterUnknown" << "addsAfterUnknown" << "item inexistente \"fantasma\"";
    QTest::newRow("added without a place") << "addsNowhere" << "addsNowhere" << "diz onde fica";
    QTest::newRow("added under a name the base has") << "addsTwice" << "addsTwice" << "item \"anexo\" repetido";
    QTest::newRow("changed band the base lacks") << "changesUnknownBand" << "changesUnknownBand" << "banda inexistente \"rodape\"";
    QTest::newRow("unknown base") << "unknownBase" << "unknownBase" << "base inexistente \"nada\"";
    QTest::newRow("base given as a path") << "pathBase" << "pathBase" << "nome de um layout interno";
    // The cycle is reported against cycleB's file, the second in the chain, while the message
    // lists the whole chain from cycleA.
    QTest::newRow("cycle of bases") << "cycleA" << "cycleB" << "bases em ciclo: cycleA → cycleB → cycleA";
    QTest::newRow("unknown key") << "unknownKey" << "unknownKey" << "chave desconhecida \"mudar\"";
    // A derived layout cannot also carry whole bands: "bands" beside "base" is an unknown key.
    QTest::newRow("whole bands beside a base") << "wholeAndDerived" << "wholeAndDerived" << "chave desconhecida \"bands\"";
}

void TestTemplate::derivedLayoutErrorNamesTheLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, problem);
    try {
        // Reading is inside the try as well, so an error from either expansion or reading passes
        // the test.
        readLayout(expandDerivedLayout(name, fixtureFile), ":/fixture/" + name + ".json");
        QFAIL("the layout was expanded");
    } catch (const TemplateError& e) {
        // file() and problem() are checked separately: the file is the fixture's pseudo-path, and
        // the problem is part of the text.
        QVERIFY2(e.file() == ":/fixture/" + file + ".json", qPrintable(e.message()));
        QVERIFY2(e.problem().contains(problem), qPrintable(e.message()));
    }
}

QTEST_MAIN(TestTemplate)
#include "tst_template.moc"
