// The connection set-up on real embedded database files, and `velmar-cli check`.

#include <QtTest>

#include "data/Connection.h"
#include "config/DatabaseAccount.h"
#include "config/Diretorio.h"
#include "core/FatalError.h"
#include "db/Db.h"

using namespace velmar;

namespace {

// A distinctive password that the command-line cases search for in all output to show it is never
// printed.
const char* const kPassword = "senha-de-teste-7788";

// Creates missing parent directories, then writes the bytes, replacing any earlier content.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

// An exercise database with the client record, owned by the program's account (as the
// accounting system's databases grant it their tables), detached again.
void createExerciseDatabase(const QString& path, const QString& year)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    db::ConnectionParams p;
    p.database = path;
    // The database is created as BRQKLAV8 so that account owns the tables; no password is set for
    // the embedded file.
    p.user = "BRQKLAV8";
    db::Database database;
    database.create(p);
    {
        db::Transaction ddl(database);
        ddl.execute("CREATE TABLE CADCLI (MEXER CHAR(4), CLNT1 VARCHAR(60))");
        ddl.commit();
    }
    db::Transaction tr(database);
    tr.execute("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (?, ?)", {year, QString("Prefeitura Municipal de Ariquemes")});
    tr.commit();
    // Detaching releases the file, so later connections and the child processes can open it.
    database.detach();
}

// status stays -1 when the child times out or crashes, and out and err are then empty.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

}  // namespace

// One temporary tree serves every case: initTestCase builds two exercise databases and the account
// file, and init resets KLAV.INI to Ano=2024 before each case.
class TestConfigConnection : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    QString base_;            // Caminho_Base_Dados, with its trailing "/"
    ProgramLocations where_;
    DatabaseAccount account_;

    // Every KLAV.INI here points Caminho_Base_Dados at base_; extra adds keys such as Ano after
    // it.
    void writeKlavIni(const QString& extra)
    {
        writeFile(where_.programDir + "KLAV.INI", ("[KLAV]\nCaminho_Base_Dados=" + base_ + "\n" + extra).toUtf8());
    }

    // Runs the command-line program with the account and FIREBIRD variables removed and
    // VELMAR_HOME and XDG_CONFIG_HOME pointed at the test tree, so it sees the same locations as
    // where_.
    CliRun cli(const QStringList& args, const QStringList& env = {})
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"VELMAR_DB_USER", "VELMAR_DB_PASSWORD", "VELMAR_DB_ROLE", "VELMAR_DB_CHARSET", "FIREBIRD"})
            e.remove(v);
        e.insert("VELMAR_HOME", where_.programDir);
        e.insert("XDG_CONFIG_HOME", tmp_.filePath("xdg"));
        // Each "NAME=value" is split at its first "=", so a value may contain "=".
        for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        p.setProcessEnvironment(e);
        p.start(VELMAR_CLI, args);
        CliRun r;
        // After 120 seconds the child is killed and the result keeps status -1.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        for (const char* v : {"VELMAR_DB_USER", "VELMAR_DB_PASSWORD", "VELMAR_DB_ROLE", "VELMAR_DB_CHARSET"})
            qunsetenv(v);
        base_ = tmp_.filePath("dados") + "/";
        where_.programDir = tmp_.filePath("programa") + "/";
        where_.userDir = tmp_.filePath("xdg") + "/Norvik/KLAV_8/";
        QDir().mkpath(where_.programDir);
        account_ = DatabaseAccount::historical();
        account_.password = kPassword;
        DatabaseAccount::write(where_.programDir, account_);
        // KLAV2007.FDB under a year-less ARQ directory serves the case with no Ano.
        createExerciseDatabase(base_ + "ARQ2024/KLAV2024.FDB", "2024");
        createExerciseDatabase(base_ + "ARQ/KLAV2007.FDB", "2007");
    }

    void init() { writeKlavIni("Ano=2024\n"); }

    void testaConexao()
    {
        QString reason;
        // On success the reason is left empty; on failure it names the missing file. With a local
        // base, "B" and "D" give the same directory, but RTM holds no database.
        QVERIFY(TestaConexao("KLAV2024.FDB", "D", account_, where_, &reason));
        QVERIFY(reason.isEmpty());
        QVERIFY(!TestaConexao("KLAV2025.FDB", "D", account_, where_, &reason));
        QVERIFY2(reason.contains("KLAV2025.FDB"), qPrintable(reason));
        QVERIFY(TestaConexao("KLAV2024.FDB", "B", account_, where_));
        // The template directory is no database location.
        QVERIFY(!TestaConexao("KLAV2024.FDB", "RTM", account_, where_));
    }

    void connects()
    {
        db::Database database;
        // The database path comes from KLAV.INI's Ano=2024, and role and charset come from the
        // historical account; CURRENT_USER confirms the login.
        openConnection(database, where_);
        QVERIFY(database.isAttached());
        QCOMPARE(database.params().database, base_ + "ARQ2024/KLAV2024.FDB");
        QCOMPARE(database.params().role, QString("RoleName"));
        QCOMPARE(database.params().charset, QString("UTF8"));
        db::Transaction tr(database, db::TransactionOptions::sharedConnection());
        db::Statement st(tr, "SELECT MEXER, CURRENT_USER AS QUEM FROM CADCLI");
        st.execute();
        QVERIFY(st.next());
        QCOMPARE(st.text("MEXER"), QString("2024"));
        QCOMPARE(st.text("QUEM"), QString("BRQKLAV8"));
    }

    // Without `Ano` the file name takes 2007 while the directory takes an empty year.
    void yearAbsent()
    {
        writeKlavIni("");
        db::Database database;
        openConnection(database, where_);
        QCOMPARE(database.params().database, base_ + "ARQ/KLAV2007.FDB");
    }

    void databaseNotFound()
    {
        writeKlavIni("Ano=2025\n");
        try {
            // prepareConnection rejects a missing exercise file with a fixed text and a non-empty
            // detail.
            prepareConnection(where_);
            QFAIL("no error");
        } catch (const FatalError& e) {
            QCOMPARE(e.title(), QString("Erro na Base de Dados"));
            QCOMPARE(e.text(), QString("Base de Dados do sistema não encontrada KLAV2025.FDB!!! O Sistema será finalizado."));
            QVERIFY(!e.detail().isEmpty());
        }
    }

    void checkCommand()
    {
        // RTM is removed first so the output must report it as missing and check must not create
        // it.
        QDir(base_ + "RTM").removeRecursively();
        const CliRun ok = cli({"check"});
        QVERIFY2(ok.status == 0, qPrintable(ok.out + ok.err));
        const QStringList lines = ok.out.split('\n');
        QVERIFY(lines.contains("Base de dados (B): " + base_ + "ARQ2024/"));
        QVERIFY(lines.contains("Dados do exercício (D): " + base_ + "ARQ2024/"));
        QVERIFY(lines.contains("Modelos de relatório (RTM): " + base_ + "RTM/ (ainda não existe)"));
        QVERIFY(lines.contains("Banco de dados: " + base_ + "ARQ2024/KLAV2024.FDB"));
        QVERIFY(lines.contains("conexão OK"));
        QVERIFY(lines.contains("Exercício: 2024"));
        QVERIFY(!(ok.out + ok.err).contains(kPassword));
        QVERIFY(!QFileInfo::exists(base_ + "RTM"));   // looking creates nothing

        // A missing exercise gives exit status 1, the message on standard error, and no "conexão
        // OK".
        writeKlavIni("Ano=2025\n");
        const CliRun missing = cli({"check"});
        QCOMPARE(missing.status, 1);
        QVERIFY(!missing.out.contains("conexão OK"));
        QVERIFY2(missing.err.contains("Base de Dados do sistema não encontrada KLAV2025.FDB!!!"), qPrintable(missing.err));

        // A wrong password in the environment changes nothing for an embedded file, but a
        // user without a password is no account at all.
        writeKlavIni("Ano=2024\n");
        const QString accountFile = where_.programDir + "VELMAR_CONTA.INI";
        // The account file is set aside, then restored before the asserts, so a failed assert
        // cannot leave later cases without it.
        QVERIFY(QFile::rename(accountFile, accountFile + ".guardado"));
        const CliRun noAccount = cli({"check"}, {"VELMAR_DB_USER=ALGUEM"});
        QVERIFY(QFile::rename(accountFile + ".guardado", accountFile));
        QCOMPARE(noAccount.status, 1);
        QVERIFY2(noAccount.err.contains(accountFile), qPrintable(noAccount.err));
    }

    // Without the embedded engine a local file cannot be opened: the missing-library message.
    void engineMissing()
    {
        QTemporaryDir conf;
        // Allowing only the Remote provider leaves no embedded engine, so opening a local file
        // must end with the missing-library message and status 1.
        writeFile(conf.filePath("firebird.conf"), "Providers = Remote\n");
        const CliRun r = cli({"check"}, {"FIREBIRD=" + conf.path()});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
                                "encontrado (libfbclient.so.2) !!!"),
                 qPrintable(r.err));
        QVERIFY(r.err.contains("O Sistema será finalizado."));
    }

    void accountCommand()
    {
        QTemporaryDir home;
        // The account command shows the user but never the password.
        const CliRun shown = cli({"account"});
        QCOMPARE(shown.status, 0);
        QVERIFY(shown.out.contains("BRQKLAV8"));
        QVERIFY(!(shown.out + shown.err).contains(kPassword));

        // Writing refuses to replace an account unless told to.
        const CliRun refused = cli({"account", "--write"});
        QCOMPARE(refused.status, 1);
        QCOMPARE(DatabaseAccount::load(where_.programDir).password, QString(kPassword));
    }
};

QTEST_GUILESS_MAIN(TestConfigConnection)
#include "tst_config_connection.moc"
