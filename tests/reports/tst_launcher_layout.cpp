// CarregaLayout: the template directory of KLAV.INI made with its parents, the form's
// template file set whether or not it exists, our file loaded, a file that is not ours left
// alone with a notice, and one of ours that cannot be read stopping the launch.

#include <QtTest>

#include <QTemporaryDir>

#include "common/ScriptedMessages.h"
#include "engine/EngineError.h"
#include "engine/Templates.h"
#include "reports/CarregaLayout.h"
#include "reports/ReportForm.h"

using namespace velmar;
using namespace velmar::reports;

namespace {

// Starts with a layout named 'interno', so tests can tell whether a template replaced it.
class FormDeTeste : public ReportForm {
public:
    FormDeTeste() { layout_.name = "interno"; }
    QString PnTitulo() const override { return "   VELMAR Teste"; }
    engine::Layout& relatorio() override { return layout_; }
    void SpeedButton1Click(ReportEnvironment&) override {}

private:
    engine::Layout layout_;
};

// Writes the bytes as given, with no text encoding step.
void escreve(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

}  // namespace

class TestCarregaLayout : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp_;
    // Writes a KLAV.INI naming baseDados as the data path. It returns locations pointing at the
    // temporary directory where that file lies.
    ProgramLocations onde(const QString& baseDados)
    {
        escreve(tmp_.filePath("KLAV.INI"), "[KLAV]\nAno=2013\nCaminho_Base_Dados=" + baseDados.toUtf8() + "\n");
        return ProgramLocations{tmp_.path() + "/", QString()};
    }

private slots:
    void directoryMadeWithItsParents();
    void directoryThatCannotBeMade();
    void noFileKeepsTheBuiltInLayout();
    void ourFileReplacesTheLayout();
    void foreignFileIsLeftAlone();
    void unreadableFileOfOursStops();
};

void TestCarregaLayout::directoryMadeWithItsParents()
{
    const QString base = tmp_.filePath("klav/dados/");
    const QString dir = templateDirectory(onde(base));
    // The template directory is the data path plus 'RTM/', created with every missing parent.
    QCOMPARE(dir, base + "RTM/");
    QVERIFY(QFileInfo(dir).isDir());
    QCOMPARE(templateDirectory(onde(base)), dir);   // existing: fine
}

void TestCarregaLayout::directoryThatCannotBeMade()
{
    // A plain file where a directory is needed makes directory creation fail.
    escreve(tmp_.filePath("arquivo"), "x");
    const QString base = tmp_.filePath("arquivo/dados/");
    try {
        templateDirectory(onde(base));
        QFAIL("no error");
    } catch (const std::runtime_error& e) {
        // The error text ends with the full directory that could not be made.
        QCOMPARE(QString::fromUtf8(e.what()), "Não é possível criar o diretório: " + base + "RTM/");
    }
}

void TestCarregaLayout::noFileKeepsTheBuiltInLayout()
{
    ScriptedMessages msgs;
    FormDeTeste form;
    CarregaLayout(form, "VELMAR_05.RTM", msgs, tmp_.path());
    QCOMPARE(form.templateFile, tmp_.filePath("VELMAR_05.RTM"));   // set although absent
    QCOMPARE(form.relatorio().name, QString("interno"));
    // saveAsTemplate stays off when nothing was loaded.
    QVERIFY(!form.saveAsTemplate);
    QVERIFY(msgs.shown().isEmpty());
}

void TestCarregaLayout::ourFileReplacesTheLayout()
{
    engine::Layout salvo = engine::builtinLayout("sample");
    salvo.name = "do usuário";
    engine::saveTemplateFile(salvo, tmp_.filePath("VELMAR_E1.RTM"));
    ScriptedMessages msgs;
    FormDeTeste form;
    CarregaLayout(form, "VELMAR_E1.RTM", msgs, tmp_.path());
    QCOMPARE(form.relatorio().name, QString("do usuário"));
    // Loading one of our files turns saveAsTemplate on.
    QVERIFY(form.saveAsTemplate);
    QVERIFY(msgs.shown().isEmpty());
}

void TestCarregaLayout::foreignFileIsLeftAlone()
{
    // The explicit size keeps the embedded zero bytes in the array.
    const QByteArray antigo("TPF0\x0bTppReport\x00\x01\x02 layout de outro programa", 40);
    escreve(tmp_.filePath("VELMAR_08.RTM"), antigo);
    ScriptedMessages msgs;
    FormDeTeste form;
    CarregaLayout(form, "VELMAR_08.RTM", msgs, tmp_.path());
    QCOMPARE(form.relatorio().name, QString("interno"));
    QVERIFY(!form.saveAsTemplate);   // saving from the editor must not overwrite it
    // Exactly one notice, which names the file.
    QCOMPARE(msgs.shown().size(), 1);
    QCOMPARE(msgs.last().title, QString("Atenção"));
    QVERIFY(msgs.last().text.contains("VELMAR_08.RTM"));
    QFile f(tmp_.filePath("VELMAR_08.RTM"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file on disk is unchanged, byte for byte.
    QCOMPARE(f.readAll(), antigo);
}

void TestCarregaLayout::unreadableFileOfOursStops()
{
    // Our format's header cut off inside an array, so the file counts as ours but cannot be
    // parsed.
    escreve(tmp_.filePath("VELMAR_S12.RTM"), "{\"format\": \"velmar-layout\", \"version\": 1, \"page\": [trunc");
    ScriptedMessages msgs;
    FormDeTeste form;
    QVERIFY_THROWS_EXCEPTION(engine::TemplateError, CarregaLayout(form, "VELMAR_S12.RTM", msgs, tmp_.path()));
    // The throw leaves the built-in layout in place.
    QCOMPARE(form.relatorio().name, QString("interno"));
}

QTEST_GUILESS_MAIN(TestCarregaLayout)
#include "tst_launcher_layout.moc"
