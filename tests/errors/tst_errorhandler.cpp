// The application-wide handler: which kind an exception is presented as, the reconnect
// after a dropped link, the guard around slots and steps, and errors raised while an error
// is being presented.

#include <QtTest>

#include <stdexcept>

#include "errors/ErrorHandler.h"
#include "common/ScriptedMessages.h"

using namespace velmar;

// Both types are registered so QTest data columns and QFETCH can carry them; the rows below hold
// thrown objects as std::exception_ptr.
Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(velmar::MessageIcon)

namespace {

// Shared by the rows and tests that simulate a network failure, whose expected texts are this text
// with a prefix in front of it.
const QString kNetwork = QStringLiteral("Unable to complete network request to host \"srv\".");

// Something with a signal carrying arguments, as a button's clicked(bool) does.
class Emitter : public QObject {
    Q_OBJECT
signals:
    // Carries two arguments so the guarded slots connected to it can take fewer, one or none.
    void changed(int index, const QString& text);
};

// Messages that raise an error of their own while showing, the way a nested event loop or
// a failing box would.
class MessagesThatFail : public ScriptedMessages {
public:
    // Optional hook run after the base class has recorded the message, so the message counts as
    // shown even when the hook throws.
    std::function<void()> whileShowing;
    // Records the message, then runs the hook; if the hook throws, the exception leaves show()
    // before the base result is returned and reaches the handler that called it.
    int show(const Message& m) override {
        const int r = ScriptedMessages::show(m);
        if (whileShowing)
            whileShowing();
        return r;
    }
};

}  // namespace

// Each test builds its own ScriptedMessages and ErrorHandler on the stack; the tests that install
// one globally rely on cleanup to remove it.
class TestErrorHandler : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function; the installed pointer refers to a local of the finished
    // test, so it is reset before the next test can reach it through guard().
    void cleanup() { ErrorHandler::install(nullptr); }

    void presentsByOrigin_data();
    void presentsByOrigin();
    void reconnectsOnlyAfterDroppedLink();
    void errorWhileReconnectingIsNotPresented();
    void fatalErrorEndsTheProgram();
    void errorWhilePresentingIsNotPresented();
    void guardSkipsTheRestAndTheLoopGoesOn();
    void withoutHandlerTheErrorIsLogged();
};

// Each row pairs a thrown object with the exact text and icon expected; the title, the single OK
// button and the absence of a program end are checked once for all rows in presentsByOrigin.
void TestErrorHandler::presentsByOrigin_data() {
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MessageIcon>("icon");

    // The same error is wrapped for the installer's connection, where its code picks a fixed
    // sentence that is put in front of the original text.
    const db::DbError network(335544721, kNetwork);
    QTest::newRow("installer connection: by code")
        << std::make_exception_ptr(CodedDatabaseError(network))
        << "O servidor de rede selecionado no SetupServer não foi encontrado " + kNetwork << MessageIcon::Information;
    // A code with no entry falls back to the generic "O seguinte erro ocorreu...\rErro:" prefix
    // followed by the error's own text.
    QTest::newRow("installer connection: code outside the table")
        << std::make_exception_ptr(CodedDatabaseError(db::DbError(335544345, "lock conflict")))
        << QStringLiteral("O seguinte erro ocorreu...\rErro:lock conflict") << MessageIcon::Information;
    // The fourth argument lists several codes; the expected text is the table's sentence alone,
    // with none of the error's own text appended.
    QTest::newRow("installer connection: the first code the table knows")
        << std::make_exception_ptr(CodedDatabaseError(db::DbError(
               335544336, "deadlock\n-update conflicts with concurrent update", {}, {335544336, 335544451, 335544878})))
        << QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                          "atualizado por outro Usuário")
        << MessageIcon::Information;
    // Not wrapped, so the error comes from the shared connection, where an unrecognised text gives
    // the generic prefix.
    QTest::newRow("shared connection: by text")
        << std::make_exception_ptr(db::DbError(335544665, "violation of PRIMARY or UNIQUE KEY"))
        << QStringLiteral("O seguinte erro ocorreu...\rErro:violation of PRIMARY or UNIQUE KEY")
        << MessageIcon::Information;
    // A dropped link says so by its codes, in words the "unable to complete" test misses.
    QTest::newRow("shared connection: attachment ended")
        << std::make_exception_ptr(db::DbError(335544856, "connection shutdown"))
        << QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown") << MessageIcon::Information;
    // The network code comes first here, yet the whole two-line text follows the
    // connection-failure prefix.
    QTest::newRow("shared connection: link gone, code not the first")
        << std::make_exception_ptr(db::DbError(335544721, "Unable to complete network request to host \"x\".\n"
                                                          "-Error writing data to the connection.",
                                               {}, {335544721, 335544727}))
        << QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"x\".\n"
                          "-Error writing data to the connection.")
        << MessageIcon::Information;
    // Its primary code is the one the reconnect and guard tests use for an error that is not a
    // dropped link, so the primary code alone does not make this row a connection failure.
    QTest::newRow("shared connection: read error")
        << std::make_exception_ptr(db::DbError(335544569, "Error reading data from the connection.", {},
                                               {335544569, 335544726}))
        << QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Error reading data from the connection.")
        << MessageIcon::Information;
    // Uses the second code of the previous row; on the installer's connection the table's own
    // sentence replaces the connection-failure text.
    QTest::newRow("installer connection: read error keeps its own message")
        << std::make_exception_ptr(CodedDatabaseError(db::DbError(335544726, "Error reading data from the connection.")))
        << QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede") << MessageIcon::Information;
    // The only row with the Warning icon; the table name passed to DataError does not appear in
    // the text.
    QTest::newRow("in-memory table: by its kind")
        << std::make_exception_ptr(DataError(DataError::Kind::KeyViolation, "Chave repetida", "CdsVereador"))
        << QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!") << MessageIcon::Warning;
    // The conversion message is appended after "Ocorreu:" with no separator.
    QTest::newRow("conversion")
        << std::make_exception_ptr(ConversionError("'1a' não é um número inteiro válido"))
        << QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                          "permitida! O seguinte Erro Ocorreu:'1a' não é um número inteiro válido")
        << MessageIcon::Information;
    // Any other std::exception presents its what() text after the generic prefix.
    QTest::newRow("any other exception")
        << std::make_exception_ptr(std::runtime_error("Não é possível criar o diretório: /x/RTM/"))
        << QStringLiteral("O seguinte erro ocorreu...\rErro:Não é possível criar o diretório: /x/RTM/")
        << MessageIcon::Information;
    // A thrown int has no text, so "Erro desconhecido." takes the place of the message.
    QTest::newRow("not an exception class") << std::make_exception_ptr(42)
                                            << QStringLiteral("O seguinte erro ocorreu...\rErro:Erro desconhecido.")
                                            << MessageIcon::Information;
}

// Runs once per row of presentsByOrigin_data with a fresh handler, so exactly one message must
// have been shown.
void TestErrorHandler::presentsByOrigin() {
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, message);
    QFETCH(MessageIcon, icon);
    ScriptedMessages messages;
    ErrorHandler handler(messages);
    // Counts end-program calls; no row is fatal, so the count must stay zero.
    int ends = 0;
    handler.setEndProgram([&] { ++ends; });
    handler.handle(error);
    QCOMPARE(ends, 0);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Atenção"));
    QCOMPARE(messages.last().icon, icon);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().buttons, QStringList{"OK"});
}

// The reconnect callback counts calls; only errors from the shared connection that mark a dropped
// link may raise the count.
void TestErrorHandler::reconnectsOnlyAfterDroppedLink() {
    ScriptedMessages messages;
    ErrorHandler handler(messages);
    int reconnects = 0;
    handler.setReconnect([&] { ++reconnects; });

    // A shared-connection error that is not a dropped link: presented, but no reconnect.
    handler.handle(std::make_exception_ptr(db::DbError(335544569, "Dynamic SQL Error")));
    QCOMPARE(reconnects, 0);
    // The network error both reconnects once and is still shown with the connection-failure
    // prefix.
    handler.handle(std::make_exception_ptr(db::DbError(335544721, kNetwork)));
    QCOMPARE(reconnects, 1);
    QCOMPARE(messages.last().text, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + kNetwork);
    // A second dropped link reconnects again; each dropped link reconnects once.
    handler.handle(std::make_exception_ptr(db::DbError(335544856, "connection shutdown")));
    QCOMPARE(reconnects, 2);
    // On the installer's connection the code decides: no reconnect of the shared one.
    handler.handle(std::make_exception_ptr(CodedDatabaseError(db::DbError(335544721, kNetwork))));
    QCOMPARE(reconnects, 2);
}

// The reconnect itself fails with another dropped-link error; presenting that one would reconnect
// again, so it must be logged instead.
void TestErrorHandler::errorWhileReconnectingIsNotPresented() {
    ScriptedMessages messages;
    ErrorHandler handler(messages);
    // Throws from inside the reconnect, which the handler runs while it is handling the first
    // error.
    handler.setReconnect([] { throw db::DbError(335544721, kNetwork); });

    // Must be set before handle(); QtTest fails the test if the matching warning is never emitted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inside the error presentation"));
    handler.handle(std::make_exception_ptr(db::DbError(335544721, kNetwork)));
    // Only the first error's box is shown; the reconnect's error goes to the log.
    QCOMPARE(messages.shown().size(), 1);

    // The handler is ready for the next error.
    handler.handle(std::make_exception_ptr(std::runtime_error("depois")));
    // The failed reconnect left no handling state behind, so the next error is shown normally.
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.last().text, QStringLiteral("O seguinte erro ocorreu...\rErro:depois"));
}

// A FatalError carries its own title and text, is shown with the Error icon and calls the
// end-program callback.
void TestErrorHandler::fatalErrorEndsTheProgram() {
    ScriptedMessages messages;
    ErrorHandler handler(messages);
    int ends = 0;
    handler.setEndProgram([&] { ++ends; });
    // Built once and thrown twice: directly, and from inside the reconnect below.
    const FatalError unreachable(QStringLiteral("Erro na Base de Dados"),
                                 QStringLiteral("Base de Dados do sistema não encontrada KLAV2024.FDB!!! O Sistema "
                                                "será finalizado."));

    handler.handle(std::make_exception_ptr(unreachable));
    QCOMPARE(ends, 1);
    QCOMPARE(messages.last().title, QStringLiteral("Erro na Base de Dados"));
    QCOMPARE(messages.last().icon, MessageIcon::Error);
    QCOMPARE(messages.last().text, unreachable.text());

    // The reconnect after a dropped link runs the connection steps again; when the database
    // stays unreachable they end the program with their own message.
    handler.setReconnect([&] { throw unreachable; });
    // Produces the connection-failure box first (index 1), then the fatal box (index 2), after the
    // first fatal box at index 0.
    handler.handle(std::make_exception_ptr(db::DbError(335544721, kNetwork)));
    QCOMPARE(ends, 2);
    QCOMPARE(messages.shown().size(), 3);
    QCOMPARE(messages.shown()[1].text, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + kNetwork);
    QCOMPARE(messages.shown()[2].title, QStringLiteral("Erro na Base de Dados"));
}

// Two ways an error can arise while a box is on screen; in both it is logged, not shown, and the
// handler recovers afterwards.
void TestErrorHandler::errorWhilePresentingIsNotPresented() {
    MessagesThatFail messages;
    ErrorHandler handler(messages);
    // guard() reports to the installed handler, so the nested failure reaches this handler while
    // it is presenting.
    ErrorHandler::install(&handler);

    // A slot run by the box's event loop fails while the first error is on screen.
    messages.whileShowing = [] { guard([] { throw std::runtime_error("aninhado"); }); };
    // The warning names the nested error's text; the regular expression requires "aninhado" after
    // the phrase.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("while another error.*aninhado"));
    handler.handle(std::make_exception_ptr(std::runtime_error("primeiro")));
    QCOMPARE(messages.shown().size(), 1);
    // The one box shown is the first error's, not the nested one's.
    QVERIFY(messages.last().text.endsWith("primeiro"));

    // The box itself fails.
    messages.whileShowing = [] { throw std::runtime_error("caixa"); };
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inside the error presentation.*caixa"));
    handler.handle(std::make_exception_ptr(std::runtime_error("segundo")));
    QCOMPARE(messages.shown().size(), 2);

    // With the hook cleared, a third error must be shown normally, proving neither failure left
    // the handler stuck.
    messages.whileShowing = nullptr;
    handler.handle(std::make_exception_ptr(std::runtime_error("terceiro")));
    QCOMPARE(messages.shown().size(), 3);
}

// guard() runs a callable, presents any exception through the installed handler and returns
// whether the callable finished.
void TestErrorHandler::guardSkipsTheRestAndTheLoopGoesOn() {
    ScriptedMessages messages;
    ErrorHandler handler(messages);
    ErrorHandler::install(&handler);

    QStringList steps;
    // The statement after the throw never runs, and guard returns false once the error has been
    // presented.
    const bool completed = guard([&] {
        steps << "5";
        throw db::DbError(335544569, "Dynamic SQL Error\n-Table unknown\n-CADCLI");
        steps << "6";
    });
    QVERIFY(!completed);
    QCOMPARE(steps, QStringList{"5"});
    // This error is presented under a title of its own rather than the usual "Atenção".
    QCOMPARE(messages.last().title, QStringLiteral("ERRO DE ESTRUTURA"));
    // A callable that finishes makes guard return true.
    QVERIFY(guard([&] { steps << "ok"; }));

    // Connected slots: surplus signal arguments are dropped, and every emission runs even
    // after one failed.
    Emitter emitter;
    QList<int> seen;
    // The wrapped lambda takes only the int; the test relies on the wrapper accepting the signal's
    // (int, QString) call and passing on the leading argument alone.
    QObject::connect(&emitter, &Emitter::changed, &emitter, guarded([&](int index) {
                         seen << index;
                         if (index == 1)
                             throw std::runtime_error("mês inválido");
                     }));
    int noArgumentCalls = 0;
    // A wrapper with no parameters is also accepted by the two-argument signal.
    QObject::connect(&emitter, &Emitter::changed, &emitter, guarded([&] { ++noArgumentCalls; }));
    // Index 1 throws inside the first slot; the emissions before and after it must still reach
    // both slots.
    for (int i = 0; i < 3; ++i)
        emit emitter.changed(i, "x");
    // All three indexes reached the first slot, and the slot with no arguments ran three times,
    // including after the failure.
    QCOMPARE(seen, (QList<int>{0, 1, 2}));
    QCOMPARE(noArgumentCalls, 3);
    // Two boxes: the one from the guard() above and the one for index 1.
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.last().text, QStringLiteral("O seguinte erro ocorreu...\rErro:mês inválido"));

    // A timer slot inside the running event loop.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, guarded([] { throw std::runtime_error("relógio"); }));
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    // The exception from the timer slot was presented and did not leave the event loop.
    QCOMPARE(messages.shown().size(), 3);
}

// cleanup left no handler installed, so guard() can only log the error; it still reports failure.
void TestErrorHandler::withoutHandlerTheErrorIsLogged() {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("without a handler.*perdido"));
    QVERIFY(!guard([] { throw std::runtime_error("perdido"); }));
}

QTEST_GUILESS_MAIN(TestErrorHandler)
#include "tst_errorhandler.moc"
