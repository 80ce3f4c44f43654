// The message interface: what the scripted version records and answers, the console
// version used by the command line, and the message box of the desktop.

#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QPushButton>

#include "errors/ConsoleMessages.h"
#include "common/ScriptedMessages.h"
#include "shell/MessageBoxMessages.h"

using namespace velmar;

// Qt Test runs each private slot as one test; a slot ending in _data fills the table of rows that
// its namesake then runs once per row.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void scriptedRecordsAndAnswersInOrder();
    void scriptedReportsAScriptThatDoesNotFit();
    void consolePrintsAndAnswersFromItsPolicy_data();
    void consolePrintsAndAnswersFromItsPolicy();
    void messageBoxShowsTitleIconButtonsAndDefault();
    void messageBoxCustomButtons();
};

void TestMessages::scriptedRecordsAndAnswersInOrder() {
    ScriptedMessages m;
    // The builders chain, so the four answers queue in the written order; the notice below takes
    // none of them, which leaves them to the two asks and the two chooses.
    m.answer(StandardButton::Yes).answer(StandardButton::No).answerChoice(1).answerClose();

    m.notice("Atenção", "Escolha o Mês Referente !");   // needs no answer
    QVERIFY(m.ask("Sair?", "Sair do VELMAR?"));
    // The final true preselects Yes, as the recorded default of entry 2 shows, yet the queued No
    // still decides the result.
    QVERIFY(!m.ask("CONFIRMAÇÃO", "Deseja imprimir contas com saldo zerado?", MessageIcon::Question, true));
    // answerChoice(1) makes choose return index 1, the second label; the next queued answerClose
    // makes the following choose return -1.
    QCOMPARE(m.choose("Escolha o Anexo!", "Qual o Anexo ?", {"Anexo 0&8", "Anexo 0&9", "&Cancelar"}), 1);
    QCOMPARE(m.choose("Escolha o Anexo!", "Qual o Anexo ?", {"Anexo 0&8", "Anexo 0&9", "&Cancelar"}), -1);

    // One entry is recorded per call, including the notice, so four queued answers give five
    // entries.
    QCOMPARE(m.shown().size(), 5);
    const auto& notice = m.shown()[0];
    QCOMPARE(notice.title, QStringLiteral("Atenção"));
    QCOMPARE(notice.icon, MessageIcon::Information);
    // A notice records a single OK button and answers it without using the queue.
    QCOMPARE(notice.buttons, QStringList{"OK"});
    QCOMPARE(notice.answer, QStringLiteral("OK"));

    const auto& exit = m.shown()[1];
    QCOMPARE(exit.icon, MessageIcon::Question);
    // Yes and No are recorded by their Portuguese labels, which are also what the console prints.
    QCOMPARE(exit.buttons, (QStringList{"Sim", "Não"}));
    QCOMPARE(exit.defaultButton, QStringLiteral("Não"));   // No preselected unless told otherwise
    QCOMPARE(exit.answer, QStringLiteral("Sim"));
    QCOMPARE(m.shown()[2].defaultButton, QStringLiteral("Sim"));
    QCOMPARE(m.shown()[2].answer, QStringLiteral("Não"));
    QCOMPARE(m.shown()[3].buttons, (QStringList{"Anexo 0&8", "Anexo 0&9", "&Cancelar"}));
    QCOMPARE(m.shown()[3].answer, QStringLiteral("Anexo 0&9"));
    // Closing without a button is recorded as an empty answer.
    QCOMPARE(m.shown()[4].answer, QString());
    QCOMPARE(m.pendingAnswers(), 0);
    QVERIFY(m.problems().isEmpty());
}

void TestMessages::scriptedReportsAScriptThatDoesNotFit() {
    ScriptedMessages m;
    // With the queue empty, ask falls back to the preselected button and logs the mismatch as a
    // problem instead of throwing.
    QVERIFY(!m.ask("Sair?", "Sair do VELMAR?"));   // no answer queued: the preselected No
    QCOMPARE(m.problems().size(), 1);
    m.answer(StandardButton::Cancel);
    // A queued button that the question does not offer is consumed, the default is used again and
    // a second problem is logged.
    QVERIFY(!m.ask("Sair?", "Sair do VELMAR?"));   // Cancel is not offered
    QCOMPARE(m.problems().size(), 2);
    QVERIFY(m.problems()[1].contains("not offered"));
}

// Under Default the console answers with the preselected button; Yes and No override the
// preselection in either direction.
void TestMessages::consolePrintsAndAnswersFromItsPolicy_data() {
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("yesIsDefault");
    QTest::addColumn<bool>("answer");
    QTest::newRow("default: No preselected") << int(ConsoleMessages::Policy::Default) << false << false;
    QTest::newRow("default: Yes preselected") << int(ConsoleMessages::Policy::Default) << true << true;
    QTest::newRow("--yes") << int(ConsoleMessages::Policy::Yes) << false << true;
    QTest::newRow("--no") << int(ConsoleMessages::Policy::No) << true << false;
}

void TestMessages::consolePrintsAndAnswersFromItsPolicy() {
    QFETCH(int, policy);
    QFETCH(bool, yesIsDefault);
    QFETCH(bool, answer);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The policy travels through the data table as an int and is cast back to the enum here.
    ConsoleMessages m(ConsoleMessages::Policy(policy), &out);

    // ask turns each \r of the text into a line break, then prints the choices and the answer on
    // an indented line of its own.
    QCOMPARE(m.ask(">>> Atenção <<<", "Existem 2 ordens de pagamento sem rateio!\rDeseja continuar?",
                   MessageIcon::Question, yesIsDefault),
             answer);
    m.notice("Atenção", "Atualização das Procedures Realizada com Sucesso!\rData das Procedures: 23.11.2016");
    // Each message is printed as "[title] text", so the ask line and the notice line follow one
    // another in the buffer.
    QCOMPARE(QString::fromUtf8(out.data()),
             QStringLiteral("[>>> Atenção <<<] Existem 2 ordens de pagamento sem rateio!\nDeseja continuar?\n"
                            "  (Sim / Não) -> %1\n"
                            "[Atenção] Atualização das Procedures Realizada com Sucesso!\nData das Procedures: "
                            "23.11.2016\n")
                 .arg(answer ? "Sim" : "Não"));
}

// Once the modal box is up: inspects it, then presses `press` (by label) or Escape. The box
// is always closed, so a failed check cannot leave the test waiting.
static void whenBoxShows(std::function<void(QMessageBox*)> inspect, const QString& press) {
    // QMessageBox::exec blocks, so the inspection is queued beforehand: the timer fires inside the
    // box's own event loop and checks every 10 ms for the active modal widget.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Polling stops before the inspection, so a failed check cannot make the timer handle the
        // same box again; deleteLater frees the parentless timer.
        poll->stop();
        poll->deleteLater();
        inspect(box);
        // Labels are compared exactly, mnemonic ampersands included, so "Anexo 0&9" must be passed
        // as written on the button.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press)
                return b->click();
        // An empty or unknown label falls through to Escape, which hands the answer to the box's
        // escape button.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll->start(10);
}

void TestMessages::messageBoxShowsTitleIconButtonsAndDefault() {
    MessageBoxMessages m;
    QStringList labels;
    // labels is captured by reference and filled inside the modal loop, before ask returns; it is
    // checked only after that.
    whenBoxShows(
        [&](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Sair?"));
            // The \r passed to ask shows as \n in the box text, the same conversion the console
            // makes.
            QCOMPARE(box->text(), QStringLiteral("Sair do\nVELMAR?"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            for (QAbstractButton* b : box->buttons())
                labels << b->text();
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("Não"));
        },
        "Sim");
    QVERIFY(m.ask("Sair?", "Sair do\rVELMAR?"));
    QVERIFY(labels.contains("Sim") && labels.contains("Não"));

    whenBoxShows([](QMessageBox*) {}, QString());   // Escape means No
    // Even with Yes preselected, Escape answers No.
    QVERIFY(!m.ask("Sair?", "Sair do VELMAR?", MessageIcon::Question, true));

    whenBoxShows(
        [](QMessageBox* box) {
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->buttons().size(), 1);
        },
        "OK");
    // A notice with a Warning icon gets exactly one button, OK, which the helper presses to
    // return.
    m.notice("Atenção", "Não foi possível inserir este Registro. Violação de Chave!!", MessageIcon::Warning);
}

void TestMessages::messageBoxCustomButtons() {
    MessageBoxMessages m;
    whenBoxShows(
        [](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Escolha o Anexo!"));
            // The first custom label is the preselected button; clicking the second makes choose
            // return its index, 1.
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("Anexo 0&8"));
        },
        "Anexo 0&9");
    QCOMPARE(m.choose("Escolha o Anexo!", "Qual o Anexo ?", {"Anexo 0&8", "Anexo 0&9", "&Cancelar"}), 1);
}

// QTEST_MAIN creates the QApplication that the message boxes need.
QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
