// The pop-up menus with the layout commands: the fixed form and file of each menu (by
// exercise where the menu says so), "Restaurar Layout Inicial" with and without a file,
// "Alterar Layout do Relatório" on a form that exists and on one that does not yet, a
// template of ours that cannot be read, and a file that is not ours.

#include <QtTest>

#include <QTemporaryDir>

#include "common/ScriptedMessages.h"
#include "engine/EngineError.h"
#include "engine/LayoutPass.h"
#include "engine/SampleData.h"
#include "engine/TemplateFormat.h"
#include "engine/Templates.h"
#include "reports/CarregaLayout.h"
#include "reports/Catalogue.h"
#include "reports/Launcher.h"
#include "reports/LayoutMenus.h"
#include "reports/ReportRegistry.h"

using namespace velmar;
using namespace velmar::reports;

namespace {

// A report form over the sample layout; counts the forms alive.
class FormDeTeste : public ReportForm {
public:
    // Raised in the constructor and lowered in the destructor. Tests use it to check that each
    // form built by the commands has been destroyed.
    static inline int vivos = 0;
    FormDeTeste() : layout_(engine::builtinLayout("sample")) { ++vivos; }
    ~FormDeTeste() override { --vivos; }
    QString PnTitulo() const override { return "   VELMAR Teste"; }
    engine::Layout& relatorio() override { return layout_; }
    void SpeedButton1Click(ReportEnvironment&) override {}

private:
    engine::Layout layout_;
};

// Registers the test form under 'TFrmTesteLayout' so changeLayout can build it by name.
const ReportRegistration record{"TFrmTesteLayout", [] { return std::make_unique<FormDeTeste>(); }};

void escreve(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray le(const QString& path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A template of an older program kept under the same name.
const QByteArray kAlheio = "LAYOUT ANTIGO\r\nversao=7\r\n";
// Begins like our format's header but stops after the 'name' key. It is recognised as ours and
// then fails to parse.
const QByteArray kNossoIlegivel = "{\n  \"format\": \"velmar-layout\",\n  \"version\": 1,\n  \"name\": ";

// Where an item first prints, on the sample rows.
QPointF impressoEm(const engine::Layout& layout, const QString& item)
{
    // Lays out the layout over 40 sample rows plus an 'elementos' source. It then scans pages in
    // order for the first primitive whose source item matches, and returns (-1, -1) when none
    // does.
    auto rows = engine::sampleCommitments(40);
    auto elements = engine::sampleElements(*rows);
    engine::DataSources sources(rows.get());
    sources.add("elementos", elements.get());
    const engine::Document doc = engine::layOut(layout, sources);
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const engine::Primitive& p : doc.primitives(page))
            if (doc.sources[p.source].item == item) return QPointF(p.x, p.y);
    return QPointF(-1, -1);
}

}  // namespace

class TestLayoutMenus : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp_;
    QString dir() const { return tmp_.path(); }
    QString arquivo(const QString& nome) const { return QDir(tmp_.path()).filePath(nome); }
    // Hands the commands a function, so the directory is looked up at each call.
    std::function<QString()> noDiretorio() const { return [this] { return dir(); }; }

private slots:
    void init()
    {
        // tmp_ lives for the whole test class, so files left by one test are removed before the
        // next.
        for (const QString& f : QDir(dir()).entryList(QDir::Files)) QFile::remove(arquivo(f));
    }

    void menusActOnTheirFormAndFile_data();
    void menusActOnTheirFormAndFile();
    void everyMenuOfTheCatalogueExists();
    void restaurar_data();
    void restaurar();
    void restaurarOnPopE2FollowsTheYear();
    void alterarWithoutTheFormSaysItIsNotAvailable();
    void alterarEditsTheFormAndTheNextRunPrintsTheSavedLayout();
    void unreadableTemplateStopsAlterarAndRestaurarRemovesIt();
    void savingOverAFileThatIsNotOurs_data();
    void savingOverAFileThatIsNotOurs();
};

void TestLayoutMenus::menusActOnTheirFormAndFile_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("mexer");
    QTest::addColumn<int>("varAno");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("pop1") << "pop1" << 2013 << 2013 << "TFrmAnexo05" << "VELMAR_05.RTM";
    QTest::newRow("PopE1") << "PopE1" << 2004 << 2004 << "TFrmEnsino1" << "VELMAR_E1.RTM";
    QTest::newRow("PopE2 2005") << "PopE2" << 2005 << 2005 << "TFrmEnsino2_2005" << "VELMAR_E2.RTM";
    QTest::newRow("PopE2 2006") << "PopE2" << 2006 << 2006 << "TFrmEnsino2_2006" << "VELMAR_E2_2006.RTM";
    // For PopE3 the form follows VarAno, not mexer: VarAno 2006 gives the 2005 form, 2007 the 2007
    // form, both with the same file.
    QTest::newRow("PopE3 by VarAno 2006") << "PopE3" << 2007 << 2006 << "TFrmEnsino3_2005" << "VELMAR_E3.RTM";
    QTest::newRow("PopE3 by VarAno 2007") << "PopE3" << 2006 << 2007 << "TFrmEnsino3_2007" << "VELMAR_E3.RTM";
    // Up to 2005 the boxes of Anexos 08 and 09 print the 2005 forms, after it the 2006 forms
    // with their own files: the menus edit what the boxes print.
    QTest::newRow("PopE8 2005") << "PopE8" << 2005 << 2005 << "TFrmEnsino8_2005" << "VELMAR_E8.RTM";
    QTest::newRow("PopE8 2006") << "PopE8" << 2006 << 2006 << "TFrmEnsino8_2006" << "VELMAR_E8_2006.RTM";
    QTest::newRow("PopE8 2024") << "PopE8" << 2024 << 2024 << "TFrmEnsino8_2006" << "VELMAR_E8_2006.RTM";
    QTest::newRow("PopE9 2005") << "PopE9" << 2005 << 2005 << "TFrmEnsino9_2005" << "VELMAR_E9.RTM";
    QTest::newRow("PopE9 2010") << "PopE9" << 2010 << 2010 << "TFrmEnsino9_2006" << "VELMAR_E9_2006.RTM";
    QTest::newRow("PopE11") << "PopE11" << 2010 << 2010 << "TFrmEnsino11_2005" << "VELMAR_E11.RTM";
    QTest::newRow("PopS13, also of Anexo 13A") << "PopS13" << 2008 << 2008 << "TFrmSaude13_2005" << "VELMAR_S13.RTM";
    QTest::newRow("PopS16") << "PopS16" << 2008 << 2008 << "TFrmSaude16_2005" << "VELMAR_S16.RTM";
}

void TestLayoutMenus::menusActOnTheirFormAndFile()
{
    QFETCH(QString, menu);
    QFETCH(int, mexer);
    QFETCH(int, varAno);
    QFETCH(QString, formulario);
    QFETCH(QString, arquivo);
    const LayoutMenu* m = layoutMenu(menu);
    QVERIFY(m);
    // mexer and VarAno are passed separately so each menu can follow the year it uses.
    const ExerciseYear ex{mexer, varAno};
    QCOMPARE(m->formName.forYear(ex), formulario);
    QCOMPARE(m->fileName.forYear(ex), arquivo);
    // There are 17 menus in all.
    QCOMPARE(int(layoutMenus().size()), 17);
    QCOMPARE(changeLayoutText(), "Alterar Layout do Relatório");
    QCOMPARE(restoreLayoutText(), "Restaurar Layout Inicial");
}

void TestLayoutMenus::everyMenuOfTheCatalogueExists()
{
    QSet<QString> usados;
    for (const CatalogueBox& box : Catalogue::standard().boxes()) {
        // Boxes without a menu are skipped.
        if (box.menu.isEmpty()) continue;
        QVERIFY2(layoutMenu(box.menu), qPrintable(box.id + ": " + box.menu));
        usados << box.menu;
    }
    // The reverse check: no menu is left that no box uses.
    for (const LayoutMenu& menu : layoutMenus()) QVERIFY2(usados.contains(menu.nome), qPrintable(menu.nome));
    // The menu of "Anexo 13A" edits the template of "Anexo 13".
    QCOMPARE(Catalogue::standard().byId("IN14-SAUDE/13A")->menu, "PopS13");
}

void TestLayoutMenus::restaurar_data()
{
    QTest::addColumn<QByteArray>("conteudo");   // empty: no file
    QTest::addColumn<int>("resposta");          // -1: no question expected
    QTest::addColumn<bool>("excluido");
    QTest::addColumn<QStringList>("mensagens");
    const QString question = "Todas alterações efetuadas no layout serão desfeitas!\r Deseja realmente restaurar o layout inicial ?";
    const QByteArray nosso = engine::writeLayout(engine::builtinLayout("sample"));
    QTest::newRow("no file: nothing at all") << QByteArray() << -1 << false << QStringList();
    QTest::newRow("Yes") << nosso << int(StandardButton::Yes) << true << QStringList{question, "layout inicial restaurado !"};
    QTest::newRow("No") << nosso << int(StandardButton::No) << false << QStringList{question};
    QTest::newRow("ours, unreadable, Yes") << kNossoIlegivel << int(StandardButton::Yes) << true
                                           << QStringList{question, "layout inicial restaurado !"};
    // 'alheio' marks the row for the foreign-file branch below; it is not a message text.
    QTest::newRow("not ours: left alone") << kAlheio << -1 << false << QStringList{"alheio"};
}

void TestLayoutMenus::restaurar()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, resposta);
    QFETCH(bool, excluido);
    QFETCH(QStringList, mensagens);
    const QString path = arquivo("VELMAR_05.RTM");
    if (!conteudo.isEmpty()) escreve(path, conteudo);
    ScriptedMessages messages;
    // Only rows that expect a question queue an answer.
    if (resposta >= 0) messages.answer(StandardButton(resposta));
    // No form is needed, nor an editor.
    LayoutCommands comandos(messages, {}, noDiretorio());
    comandos.restoreInitialLayout(*layoutMenu("pop1"), ExerciseYear::of(2013));

    // The file remains only when it existed and was not deleted.
    QCOMPARE(QFileInfo::exists(path), !conteudo.isEmpty() && !excluido);
    QCOMPARE(messages.shown().size(), mensagens.size());
    QVERIFY(messages.problems().isEmpty());
    // A foreign file gets one notice naming its path and keeps its bytes; no question is asked.
    if (mensagens.value(0) == "alheio") {
        QCOMPARE(messages.last().text, foreignTemplateKeptNotice(path));
        QVERIFY(messages.last().text.contains(path));
        QCOMPARE(le(path), conteudo);
        return;
    }
    for (int i = 0; i < mensagens.size(); ++i) {
        const ScriptedMessages::Shown& shown = messages.shown()[i];
        QCOMPARE(shown.title, "ATENÇÃO");
        QCOMPARE(shown.text, mensagens[i]);
        // The question has the Question icon with Sim/Não. The confirmation that follows has the
        // Information icon.
        if (i == 0) {
            QCOMPARE(shown.icon, MessageIcon::Question);
            QCOMPARE(shown.buttons, (QStringList{"Sim", "Não"}));
        } else {
            QCOMPARE(shown.icon, MessageIcon::Information);
        }
    }
}

void TestLayoutMenus::restaurarOnPopE2FollowsTheYear()
{
    const QByteArray nosso = engine::writeLayout(engine::builtinLayout("sample"));
    escreve(arquivo("VELMAR_E2.RTM"), nosso);
    escreve(arquivo("VELMAR_E2_2006.RTM"), nosso);
    ScriptedMessages messages;
    // Two Yes answers, one for each restore below.
    messages.answer(StandardButton::Yes).answer(StandardButton::Yes);
    LayoutCommands comandos(messages, {}, noDiretorio());
    // Exercise 2006 picks VELMAR_E2_2006.RTM and leaves VELMAR_E2.RTM; exercise 2005 then picks
    // the latter.
    comandos.restoreInitialLayout(*layoutMenu("PopE2"), ExerciseYear::of(2006));
    QVERIFY(!QFileInfo::exists(arquivo("VELMAR_E2_2006.RTM")));
    QVERIFY(QFileInfo::exists(arquivo("VELMAR_E2.RTM")));
    comandos.restoreInitialLayout(*layoutMenu("PopE2"), ExerciseYear::of(2005));
    QVERIFY(!QFileInfo::exists(arquivo("VELMAR_E2.RTM")));
    // A question and a confirmation for each of the two restores.
    QCOMPARE(messages.shown().size(), 4);
}

void TestLayoutMenus::alterarWithoutTheFormSaysItIsNotAvailable()
{
    ScriptedMessages messages;
    int abertos = 0;
    LayoutCommands comandos(messages, [&](ReportForm&) { ++abertos; }, noDiretorio());
    // An unregistered form name shows the notice before any file or editor is touched.
    comandos.changeLayout("TFrmNaoExiste", "VELMAR_05.RTM");
    QCOMPARE(abertos, 0);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().text, unavailableText());
    QVERIFY(!QFileInfo::exists(arquivo("VELMAR_05.RTM")));
}

void TestLayoutMenus::alterarEditsTheFormAndTheNextRunPrintsTheSavedLayout()
{
    // The templates that no menu reaches (Anexo 08's) are edited through the same path.
    const QString path = arquivo("VELMAR_08.RTM");
    ScriptedMessages messages;
    QList<double> tituloAoAbrir;
    LayoutCommands comandos(messages, [&](ReportForm& form) {
        // Inside the editor the form already points at the file and has saveAsTemplate on. It is
        // also the only live test form.
        QCOMPARE(form.templateFile, path);
        QVERIFY(form.saveAsTemplate);   // on also before the first save
        QCOMPARE(FormDeTeste::vivos, 1);
        engine::Item* title = form.relatorio().findItem("titulo");
        tituloAoAbrir << title->x;
        // Moves the title by 10 and saves. The second opening then reads x as 10, showing it
        // opened the saved file.
        title->x += 10;   // what the designer does to the report's layout
        QVERIFY(saveTemplate(form.relatorio(), form.templateFile, messages));
    }, noDiretorio());
    comandos.changeLayout("TFrmTesteLayout", "VELMAR_08.RTM");
    // The form is destroyed when the command ends.
    QCOMPARE(FormDeTeste::vivos, 0);
    QVERIFY(QFileInfo::exists(path));
    comandos.changeLayout("TFrmTesteLayout", "VELMAR_08.RTM");   // opens on the saved layout
    QCOMPARE(tituloAoAbrir, (QList<double>{0, 10}));
    QVERIFY(messages.shown().isEmpty());

    // The next run of the report loads the template and prints the title moved.
    FormDeTeste form;
    CarregaLayout(form, "VELMAR_08.RTM", messages, dir());
    QVERIFY(form.saveAsTemplate);
    // The printed x reflects the moved title, compared within 0.01.
    QVERIFY(qAbs(impressoEm(form.relatorio(), "titulo").x() - (6.35 + 20)) < 0.01);

    // An error in the editor ends the command and still releases the form.
    LayoutCommands falha(messages, [](ReportForm&) { throw engine::EngineError("falhou"); }, noDiretorio());
    QVERIFY_THROWS_EXCEPTION(engine::EngineError, falha.changeLayout("TFrmTesteLayout", "VELMAR_08.RTM"));
    QCOMPARE(FormDeTeste::vivos, 1);   // only the one above
}

void TestLayoutMenus::unreadableTemplateStopsAlterarAndRestaurarRemovesIt()
{
    const QString path = arquivo("VELMAR_05.RTM");
    escreve(path, kNossoIlegivel);
    ScriptedMessages messages;
    int abertos = 0;
    LayoutCommands comandos(messages, [&](ReportForm&) { ++abertos; }, noDiretorio());
    try {
        comandos.changeLayout("TFrmTesteLayout", "VELMAR_05.RTM");
        QFAIL("no error");
    } catch (const engine::TemplateError& e) {
        // The error message names the file's path.
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
    QCOMPARE(abertos, 0);
    QCOMPARE(FormDeTeste::vivos, 0);
    QCOMPARE(le(path), kNossoIlegivel);   // never overwritten silently

    // After Yes, restoring deletes even our unreadable file. changeLayout then reaches the editor.
    messages.answer(StandardButton::Yes);
    comandos.restoreInitialLayout(*layoutMenu("pop1"), ExerciseYear::of(2013));
    QVERIFY(!QFileInfo::exists(path));
    comandos.changeLayout("TFrmTesteLayout", "VELMAR_05.RTM");
    QCOMPARE(abertos, 1);
}

void TestLayoutMenus::savingOverAFileThatIsNotOurs_data()
{
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<int>("resposta");   // -1: no question expected
    QTest::addColumn<bool>("gravado");
    // A foreign file asks before being replaced, with 'Não' as default. Ours, or no file at all,
    // is written without asking.
    QTest::newRow("not ours, No") << kAlheio << int(StandardButton::No) << false;
    QTest::newRow("not ours, Yes") << kAlheio << int(StandardButton::Yes) << true;
    QTest::newRow("ours") << engine::writeLayout(engine::builtinLayout("sample")) << -1 << true;
    QTest::newRow("no file") << QByteArray() << -1 << true;
}

void TestLayoutMenus::savingOverAFileThatIsNotOurs()
{
    QFETCH(QByteArray, antes);
    QFETCH(int, resposta);
    QFETCH(bool, gravado);
    const QString path = arquivo("VELMAR_S13.RTM");
    if (!antes.isEmpty()) escreve(path, antes);
    ScriptedMessages messages;
    if (resposta >= 0) messages.answer(StandardButton(resposta));
    engine::Layout layout = engine::builtinLayout("sample");
    // The sample title moved down by 2 reads back as 20.5 after a save.
    layout.findItem("titulo")->y += 2;
    QCOMPARE(saveTemplate(layout, path, messages), gravado);
    QCOMPARE(messages.shown().size(), resposta >= 0 ? 1 : 0);
    if (resposta >= 0) {
        QCOMPARE(messages.last().title, "ATENÇÃO");
        QCOMPARE(messages.last().text, replaceForeignTemplateQuestion(path));
        QCOMPARE(messages.last().defaultButton, "Não");
    }
    if (gravado) QCOMPARE(engine::readTemplateFile(path).layout.findItem("titulo")->y, 20.5);
    else QCOMPARE(le(path), antes);
}

QTEST_MAIN(TestLayoutMenus)
#include "tst_layoutmenus.moc"
