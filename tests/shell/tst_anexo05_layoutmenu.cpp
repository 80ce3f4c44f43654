// The pop-up menu `pop1` of the box "Anexo 05" on the real report: "Alterar Layout do
// Relatório" opens the designer (offscreen) on TFrmAnexo05, the title moved there and saved
// lands in "VELMAR_05.RTM" and prints moved in the next command-line run; "Restaurar Layout
// Inicial" keeps the file on No and brings the built-in layout back on Yes; an older
// program's file at that name is announced, and replaced only when the user says so.
//
// One budget record (dotation 1000, no movement) is all the runs need.

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>

#include "common/KlavFixture.h"
#include "common/ScriptedMessages.h"
#include "data/DataModule.h"
#include "engine/widgets/DesignerScene.h"
#include "engine/widgets/DesignerView.h"
#include "engine/widgets/DesignerWindow.h"
#include "errors/ErrorHandler.h"
#include "reports/LayoutMenus.h"
#include "reports/AnnexPdfSupport.h"
#include "shell/CatalogueView.h"
#include "shell/FrmPrincipalRO.h"
#include "shell/LayoutMenuBinding.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

const QByteArray kAlheio = "object ppReport1: TppReport\r\n  Units = utMillimeters\r\nend\r\n";

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestAnexo05LayoutMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    std::unique_ptr<Tdm> dm_;
    std::unique_ptr<ScriptedMessages> messages_;
    std::unique_ptr<ErrorHandler> handler_;
    std::unique_ptr<TFrmPrincipalRO> mainWindow_;
    std::unique_ptr<CatalogueView> view_;
    // What the designer showed when it opened: the title's x.
    QList<double> opened_;

    QString modelo() const { return db_->home() + "RTM/VELMAR_05.RTM"; }

    QMenu* pop1() { return view_->findChild<LayoutMenuBinding*>()->menu("pop1"); }

    // "Alterar Layout do Relatório": in the designer, the title goes `steps` millimetres to
    // the right with the arrow key, then the designer saves and closes.
    void alterar(int steps)
    {
        QTimer::singleShot(0, this, [this, steps] {
            engine::DesignerWindow* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<engine::DesignerWindow*>(w); d && d->isVisible()) window = d;
            if (!window) return;
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->windowTitle(), "layot");
            opened_ << window->model().layout().findItem("titulo")->x;
            window->view().setFocus();
            window->scene().setSelection({"titulo"});
            for (int i = 0; i < steps; ++i) QTest::keyClick(&window->view(), Qt::Key_Right);
            window->saveAction->trigger();
            window->reject();
        });
        pop1()->actions().at(0)->trigger();
    }

    void restaurarLayout() { pop1()->actions().at(2)->trigger(); }

    // Where the next command-line run prints the title ("x,y" in mm), or why it failed.
    QString titleInNextRun()
    {
        int status = -1;
        QString err;
        const QString dump = velmar::test::velmarCli(db_->home(), {"render", "LC101/05", "--month", "3", "--dump", "-"},
                                                     &status, &err);
        if (status != 0) return "falhou: " + err;
        const QRegularExpression re("cabecalho/titulo text ([\\d.]+,[\\d.]+) ");
        const auto m = re.match(dump);
        return m.hasMatch() ? m.captured(1) : "sem título";
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
                              "CFPRO, EXTRA, DOTAC",
                    {"1, 1, '01', '001', '001', '01.01', '01', '031', '0001', '2001', '3.1.90.11', '01031000120013190110', "
                     "'N', 1000.00"});
        db_->writeHome();
        db_->detach();
        dm_ = std::make_unique<Tdm>(ProgramLocations{db_->home(), QString()});
        messages_ = std::make_unique<ScriptedMessages>();
        handler_ = std::make_unique<ErrorHandler>(*messages_);
        ErrorHandler::install(handler_.get());
        mainWindow_ = std::make_unique<TFrmPrincipalRO>(*dm_, *messages_, "teste");
        mainWindow_->context().mexer = "2024";
        mainWindow_->context().VarAno = 2024;
        view_ = std::make_unique<CatalogueView>(*mainWindow_, *dm_, *messages_);
        view_->readExercise = [] { return QString("2024"); };
        view_->draw();
        QCOMPARE(view_->box("LC101/05")->property("menu").toString(), QString("pop1"));
        QCOMPARE(pop1()->actions().size(), 3);
        QCOMPARE(pop1()->actions().at(0)->text(), reports::changeLayoutText());
        QVERIFY(pop1()->actions().at(1)->isSeparator());
        QCOMPARE(pop1()->actions().at(2)->text(), reports::restoreLayoutText());
    }

    void cleanupTestCase()
    {
        view_.reset();
        mainWindow_.reset();
        ErrorHandler::install(nullptr);
    }

    void init()
    {
        messages_->clear();
        opened_.clear();
    }

    void cleanup() { QVERIFY2(messages_->problems().isEmpty(), qPrintable(messages_->problems().join("\n"))); }

    // Moved and saved in the designer, printed moved; edited again from the saved layout.
    void designerSavesAndTheNextRunPrintsIt()
    {
        QCOMPARE(titleInNextRun(), "6.35,24.85");
        alterar(10);
        QVERIFY(QFileInfo::exists(modelo()));
        QCOMPARE(titleInNextRun(), "16.35,24.85");
        alterar(5);
        QCOMPARE(opened_, (QList<double>{0, 10}));
        QCOMPARE(titleInNextRun(), "21.35,24.85");
        QCOMPARE(messages_->shown().size(), 0);
    }

    void restaurar_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("No: the saved layout stays") << int(StandardButton::No) << "21.35,24.85";
        QTest::newRow("Yes: the built-in layout is back") << int(StandardButton::Yes) << "6.35,24.85";
    }

    void restaurar()
    {
        QFETCH(int, resposta);
        QFETCH(QString, titulo);
        QVERIFY(QFileInfo::exists(modelo()));
        messages_->answer(StandardButton(resposta));
        restaurarLayout();
        QCOMPARE(messages_->shown().first().text, reports::restoreLayoutQuestion());
        QCOMPARE(QFileInfo::exists(modelo()), resposta == int(StandardButton::No));
        if (resposta == int(StandardButton::Yes)) QCOMPARE(messages_->last().text, reports::layoutRestoredNotice());
        QCOMPARE(titleInNextRun(), titulo);
    }

    // An older program's "VELMAR_05.RTM": announced when the designer opens on the built-in
    // layout; saving over it asks, No leaves it byte for byte, Yes replaces it.
    void foreignFile()
    {
        QFile f(modelo());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kAlheio);
        f.close();

        messages_->answer(StandardButton::No).answerChoice(1);   // do not replace; discard the change
        alterar(3);
        QCOMPARE(opened_, QList<double>{0});
        QCOMPARE(messages_->shown().size(), 3);
        QVERIFY(messages_->shown()[0].text.contains(QDir::toNativeSeparators(modelo())));
        QCOMPARE(messages_->shown()[1].text, reports::replaceForeignTemplateQuestion(modelo()));
        QCOMPARE(messages_->shown()[1].defaultButton, "Não");
        QCOMPARE(messages_->shown()[2].text, engine::designerLeaveQuestion());
        QCOMPARE(readAll(modelo()), kAlheio);
        QCOMPARE(titleInNextRun(), "6.35,24.85");

        messages_->clear();
        messages_->answer(StandardButton::Yes);
        alterar(3);
        QCOMPARE(messages_->shown().size(), 2);
        QVERIFY(readAll(modelo()).startsWith("{"));
        QCOMPARE(titleInNextRun(), "9.35,24.85");
    }
};

QTEST_MAIN(TestAnexo05LayoutMenu)
#include "tst_anexo05_layoutmenu.moc"
