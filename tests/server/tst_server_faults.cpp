// Two workstations on one server database: the link of the data module dropped in the middle
// of a report (its attachment deleted by another connection), and two workstations saving
// the observation of the same annex and month.
//
// Run by tests/server/test_server_faults.sh, which starts the server on loopback, creates the
// demo exercise and hands the installation over in VELMAR_TEST_SERVER_HOME (KLAV.INI with
// Servidor = localhost, the account file).

#include <QtTest>

#include <chrono>
#include <future>
#include <thread>

#include "common/ScriptedMessages.h"
#include "core/Guard.h"
#include "data/DataModule.h"
#include "data/Observations.h"
#include "db/Db.h"
#include "errors/ErrorHandler.h"

using namespace velmar;

namespace {

std::int64_t integerOf(db::Database& database, const QString& sql, const std::vector<db::Value>& params = {})
{
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    st.bindAll(params);
    st.execute();
    const std::int64_t value = st.next() ? st.integer(st.columns().front().name) : -1;
    st.close();
    tr.commit();
    return value;
}

std::int64_t attachmentId(db::Database& database)
{
    return integerOf(database, "SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
}

// What the other connection does: DELETE FROM MON$ATTACHMENTS for one attachment.
void dropAttachment(db::Database& other, std::int64_t id)
{
    db::Transaction tr(other);
    tr.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {id});
    tr.commit();
}

// The report's queries through the data module: the header's client record, then the
// expense lines, each row read. `midway` runs after the first row.
struct ReportRun {
    QString municipality;
    QStringList lines;
};

ReportRun runReport(Tdm& dm, const std::function<void()>& midway = {})
{
    ReportRun run;
    run.municipality = dm.clientRecord().clnt1;
    dm.inTransaction([&](db::Transaction& tr) {
        db::Statement st(tr, "SELECT FICHA, COUNT(*) AS N, SUM(VADEM) AS TOTAL FROM DESPES GROUP BY FICHA ORDER BY FICHA");
        st.execute();
        while (st.next()) {
            run.lines << QString::number(st.integer("FICHA")) + " " + QString::number(st.integer("N")) + " " +
                             st.currency("TOTAL").toPlain();
            if (run.lines.size() == 1 && midway) midway();
        }
    });
    return run;
}

QStringList observationRows(db::Database& database, const ObservationKey& key)
{
    db::Transaction tr(database);
    db::Statement st(tr, "SELECT OBS FROM RO_OBS WHERE INS = ? AND ANEXO = ? AND ANO = ? AND MES = ?");
    st.bindAll({key.ins, key.annex, std::int64_t(key.ano), std::int64_t(key.month)});
    QStringList rows;
    for (st.execute(); st.next();) rows << st.text("OBS");
    st.close();
    tr.commit();
    return rows;
}

void deleteObservation(db::Database& database, const ObservationKey& key)
{
    db::Transaction tr(database);
    tr.execute("DELETE FROM RO_OBS WHERE INS = ? AND ANEXO = ? AND ANO = ? AND MES = ?",
               {key.ins, key.annex, std::int64_t(key.ano), std::int64_t(key.month)});
    tr.commit();
}

const QString kStoreRow = QStringLiteral(
    "UPDATE OR INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES (?, ?, ?, ?, ?) MATCHING (INS, ANEXO, ANO, MES)");

}  // namespace

class TestServerFaults : public QObject {
    Q_OBJECT

private:
    db::ConnectionParams params_;   // the data module's, through the server
    int year_ = 0;

    // Another workstation: a connection of its own to the same database.
    std::unique_ptr<db::Database> workstation()
    {
        auto database = std::make_unique<db::Database>();
        database->attach(params_);
        return database;
    }

private slots:
    void initTestCase()
    {
        const QByteArray home = qgetenv("VELMAR_TEST_SERVER_HOME");
        if (home.isEmpty()) QSKIP("needs the server of tests/server/test_server_faults.sh (VELMAR_TEST_SERVER_HOME)");
        qputenv("VELMAR_HOME", home);
        Tdm dm;
        dm.openConnection();
        params_ = dm.Conexao().params();
        QVERIFY2(params_.database.startsWith("localhost:"), qPrintable(params_.database));
        year_ = dm.clientRecord().ano();
        QVERIFY(year_ > 2000);
    }

    // The attachment of the data module is deleted by another connection while a report
    // reads its lines: the connection-lost message with the server's text, the data module
    // connects again, and the next report runs whole on the new attachment.
    void droppedLinkMidReport()
    {
        ScriptedMessages messages;
        ErrorHandler handler(messages);
        Tdm dm;
        handler.setReconnect([&dm] { dm.reopenConnection(); });
        ErrorHandler::install(&handler);
        auto uninstall = qScopeGuard([] { ErrorHandler::install(nullptr); });

        dm.openConnection();
        const ReportRun expected = runReport(dm);
        QVERIFY(expected.lines.size() > 1);
        const std::int64_t before = attachmentId(dm.Conexao());
        auto other = workstation();

        std::vector<long> codes;
        const bool ran = guard([&] {
            try {
                runReport(dm, [&] { dropAttachment(*other, before); });
            } catch (const db::DbError& e) {
                codes = e.codes;
                throw;
            }
        });
        QVERIFY2(!ran, "the report went on after its attachment was deleted");
        qInfo() << "codes of the dropped link:" << codes;
        QVERIFY(linkLost(codes));

        QCOMPARE(messages.shown().size(), 1);
        const QString text = messages.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")), qPrintable(text));
        // The server's own words follow.
        QVERIFY2(text.size() > QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!").size(), qPrintable(text));
        QCOMPARE(messages.last().title, QStringLiteral("Atenção"));

        // Connected again, on a new attachment; the next report runs whole.
        QVERIFY(dm.isConnected());
        QVERIFY(attachmentId(dm.Conexao()) != before);
        ReportRun again;
        QVERIFY(guard([&] { again = runReport(dm); }));
        QCOMPARE(again.municipality, expected.municipality);
        QCOMPARE(again.lines, expected.lines);
        QCOMPARE(messages.shown().size(), 1);
    }

    // A lost link that the user meets at the next click rather than mid-query (the old
    // attachment was deleted while the program sat idle) is presented the same way.
    void droppedLinkWhileIdle()
    {
        ScriptedMessages messages;
        ErrorHandler handler(messages);
        Tdm dm;
        handler.setReconnect([&dm] { dm.reopenConnection(); });
        ErrorHandler::install(&handler);
        auto uninstall = qScopeGuard([] { ErrorHandler::install(nullptr); });

        dm.openConnection();
        const std::int64_t before = attachmentId(dm.Conexao());
        dropAttachment(*workstation(), before);

        QVERIFY(!guard([&] { runReport(dm); }));
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.last().text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")),
                 qPrintable(messages.last().text));
        QVERIFY(attachmentId(dm.Conexao()) != before);
        QVERIFY(guard([&] { runReport(dm); }));
    }

    // Two workstations open the same annex and month (no row yet) and both save: one row,
    // the text of the later save, no error on either.
    void bothSaveTheNewObservation_data()
    {
        QTest::addColumn<bool>("firstSavesFirst");
        QTest::newRow("A then B") << true;
        QTest::newRow("B then A") << false;
    }
    void bothSaveTheNewObservation()
    {
        QFETCH(bool, firstSavesFirst);
        const ObservationKey key{"13", "13", year_, firstSavesFirst ? 7 : 8};
        auto a = workstation();
        auto b = workstation();
        deleteObservation(*a, key);

        Observations onA(*a), onB(*b);
        onA.open(key);
        onB.open(key);
        QVERIFY(onA.isNew() && onB.isNew());
        onA.setOBS("Observação gravada na estação A.");
        onB.setOBS("Observação gravada na estação B,\ncom duas linhas.");
        Observations& first = firstSavesFirst ? onA : onB;
        Observations& last = firstSavesFirst ? onB : onA;
        first.save();
        last.save();

        QVERIFY(!onA.isPending() && !onB.isPending());
        QCOMPARE(observationRows(*a, key), QStringList{last.OBS()});
        // What the next launch of that annex and month shows, on either workstation.
        Observations later(*b);
        later.open(key);
        QVERIFY(!later.isNew());
        QCOMPARE(later.OBS(), last.OBS());
    }

    // One workstation's transaction storing the row is still open when the other saves:
    // the save waits for it, then stores its own text over the committed one (or inserts it
    // when the first rolled back). One row, never a duplicate, no error.
    void saveWhileAnotherTransactionIsOpen_data()
    {
        QTest::addColumn<bool>("firstCommits");
        QTest::newRow("the first commits") << true;
        QTest::newRow("the first rolls back") << false;
    }
    void saveWhileAnotherTransactionIsOpen()
    {
        QFETCH(bool, firstCommits);
        const ObservationKey key{"13", "13", year_, firstCommits ? 9 : 10};
        auto a = workstation();
        auto b = workstation();
        auto watcher = workstation();
        deleteObservation(*a, key);

        Observations onB(*b);
        onB.open(key);
        onB.setOBS("Texto da estação B");
        const std::int64_t idB = attachmentId(*b);

        std::future<void> saving;   // ends after `open`, which it may wait for
        db::Transaction open(*a);
        open.execute(kStoreRow, {key.ins, key.annex, std::int64_t(key.ano), std::int64_t(key.month),
                                 QStringLiteral("Texto da estação A")});

        // B's save on a thread of its own (each connection is used by one thread at a time).
        saving = std::async(std::launch::async, [&] { onB.save(); });
        // Until B's statement is running on the server, waiting for A's transaction.
        bool waiting = false;
        for (int i = 0; i < 300 && !waiting; ++i) {
            QVERIFY2(saving.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready,
                     "the save did not wait for the open transaction");
            waiting = integerOf(*watcher,
                                "SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? AND MON$STATE = 1",
                                {idB}) > 0;
            if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        QVERIFY2(waiting, "the save of B never reached the server");
        if (firstCommits) open.commit();
        else open.rollback();

        QVERIFY_THROWS_NO_EXCEPTION(saving.get());
        QVERIFY(!onB.isPending());
        QCOMPARE(observationRows(*a, key), QStringList{"Texto da estação B"});
    }
};

QTEST_GUILESS_MAIN(TestServerFaults)
#include "tst_server_faults.moc"
