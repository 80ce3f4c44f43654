// Errors raised by a real Firebird database (embedded engine) reach the user with the
// messages of the error presentation: the server's own wording is what the extractions of
// table and column names work on.

#include <QtTest>

#include "errors/ErrorHandler.h"
#include "common/ScriptedMessages.h"
#include "db/TestDatabase.h"

using namespace velmar;
using velmar::db::test::TestDatabase;

namespace {

// The error `action` raises, as the handler receives it.
template <class F>
std::exception_ptr errorOf(F action) {
    try {
        action();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// The same database error as the installer's connection would raise it.
std::exception_ptr asScriptError(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::DbError& error) {
        return std::make_exception_ptr(CodedDatabaseError(error));
    } catch (...) {
        return e;
    }
}

const QString kStructureTitle = QStringLiteral("ERRO DE ESTRUTURA");

}  // namespace

class TestErrorFirebird : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> base_;

    std::exception_ptr select(const QString& sql) {
        return errorOf([&] {
            db::Transaction tr(base_->db);
            db::Statement st(tr, sql);
            st.execute();
            st.next();
        });
    }

private slots:
    void init() {
        base_ = std::make_unique<TestDatabase>();
        base_->run("CREATE TABLE CADCLI (ID INTEGER NOT NULL PRIMARY KEY, MEXER VARCHAR(4))");
        base_->run("INSERT INTO CADCLI (ID, MEXER) VALUES (1, '2024')");
    }
    void cleanup() { base_.reset(); }

    void missingTable();
    void missingColumn();
    void uniqueViolation();
    void lockConflict();
    void codeOutsideTheInstallerTable();
    void droppedLinkReconnects();
};

void TestErrorFirebird::missingTable() {
    const std::exception_ptr e = select("SELECT * FROM XPTO");
    QVERIFY(e);
    const ErrorPresentation p = ErrorHandler::presentationOf(e);
    QCOMPARE(p.title, kStructureTitle);
    QVERIFY2(p.text.startsWith("A Tabela \"XPTO\" não foi encontrada no banco de dados !! \r"), qPrintable(p.text));
    QVERIFY(!p.reconnect);
}

void TestErrorFirebird::missingColumn() {
    const ErrorPresentation qualified = ErrorHandler::presentationOf(select("SELECT C.NOME FROM CADCLI C"));
    QCOMPARE(qualified.title, kStructureTitle);
    QVERIFY2(qualified.text.startsWith("O Campo \"C.NOME\" não foi encontrado na tabela !! \r"),
             qPrintable(qualified.text));

    const ErrorPresentation bare = ErrorHandler::presentationOf(select("SELECT NOME FROM CADCLI"));
    QVERIFY2(bare.text.startsWith("O Campo \"NOME\" não foi encontrado na tabela !! \r"), qPrintable(bare.text));
}

void TestErrorFirebird::uniqueViolation() {
    const std::exception_ptr e = errorOf([&] { base_->run("INSERT INTO CADCLI (ID, MEXER) VALUES (1, '2025')"); });
    QVERIFY(e);
    // On the shared connection: the general message with the server's text.
    const ErrorPresentation shared = ErrorHandler::presentationOf(e);
    QVERIFY2(shared.text.startsWith("O seguinte erro ocorreu...\rErro:violation of PRIMARY or UNIQUE KEY"),
             qPrintable(shared.text));
    QVERIFY(shared.text.contains("CADCLI"));

    // On the installer's connection the code decides.
    QCOMPARE(ErrorHandler::presentationOf(asScriptError(e)).text,
             QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
}

void TestErrorFirebird::lockConflict() {
    // A row changed by a transaction still open, changed again by one that does not wait
    // (the installer's kind of transaction).
    db::Transaction first(base_->db);
    first.execute("UPDATE CADCLI SET MEXER = '2025' WHERE ID = 1");
    const std::exception_ptr e = errorOf([&] {
        db::Transaction second(base_->db, db::TransactionOptions::installer());
        second.execute("UPDATE CADCLI SET MEXER = '2026' WHERE ID = 1");
    });
    first.rollback();
    QVERIFY(e);

    const ErrorPresentation shared = ErrorHandler::presentationOf(e);
    QVERIFY2(shared.text.startsWith("O seguinte erro ocorreu...\rErro:"), qPrintable(shared.text));
    QVERIFY2(asciiUpper(shared.text).contains("UPDATE CONFLICTS WITH CONCURRENT UPDATE"), qPrintable(shared.text));
    QVERIFY(!shared.reconnect);

    // The server names the conflict after a generic first code; the installer's table knows it.
    QCOMPARE(ErrorHandler::presentationOf(asScriptError(e)).text,
             QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar "
                            "sendo atualizado por outro Usuário"));
}

void TestErrorFirebird::codeOutsideTheInstallerTable() {
    // None of the codes of a table-unknown error is in the table: the error is still shown.
    const std::exception_ptr e = select("SELECT * FROM XPTO");
    const ErrorPresentation p = ErrorHandler::presentationOf(asScriptError(e));
    QVERIFY(p.shown);
    QVERIFY2(p.text.startsWith("O seguinte erro ocorreu...\rErro:"), qPrintable(p.text));
    QVERIFY(p.text.contains("XPTO"));
}

void TestErrorFirebird::droppedLinkReconnects() {
    // A server that does not answer (nothing listens on port 1 of this machine).
    const std::exception_ptr e = errorOf([] {
        db::ConnectionParams params;
        params.database = QStringLiteral("127.0.0.1/1:/dados/KLAV2024.FDB");
        params.user = QStringLiteral("SYSDBA");
        db::Database unreachable;
        unreachable.attach(params);
    });
    QVERIFY(e);

    ScriptedMessages messages;
    ErrorHandler handler(messages);
    int reconnects = 0;
    handler.setReconnect([&] { ++reconnects; });
    handler.handle(e);
    QCOMPARE(reconnects, 1);
    QVERIFY2(messages.last().text.startsWith("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"),
             qPrintable(messages.last().text));
}

QTEST_GUILESS_MAIN(TestErrorFirebird)
#include "tst_errorfirebird.moc"
