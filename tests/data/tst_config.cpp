// KLAV.INI, the directory rules and the database account file.

#include <QtTest>

#include <sys/stat.h>

#include "data/Connection.h"
#include "config/DatabaseAccount.h"
#include "config/Diretorio.h"
#include "core/FatalError.h"
#include "config/IniFile.h"
#include "config/KlavIni.h"

using namespace velmar;

namespace {

// Creates any missing parent directory first, so cases can write into a user directory that does
// not exist yet.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

// Keeps only the permission bits; 07777 strips the file-type bits. Returns 0 when stat fails, so a
// missing file never equals 0600.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

// tmp_ lives for the whole run. where_ is rebuilt in init, so the cases that clear or redirect
// userDir affect nothing after them.
class TestConfig : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    // Holds the program and configuration directories handed to every function under test.
    ProgramLocations where_;

private slots:
    // Clears the account variables so the caller's environment cannot override the account files
    // these cases write.
    void initTestCase()
    {
        for (const char* v : {"VELMAR_DB_USER", "VELMAR_DB_PASSWORD", "VELMAR_DB_ROLE", "VELMAR_DB_CHARSET"})
            qunsetenv(v);
    }

    // Only the program directory is created. The configuration directory is left missing, so the
    // cases can tell whether a per-user copy was made.
    void init()
    {
        QVERIFY(tmp_.isValid());
        // A fresh program directory and configuration directory for every case.
        const QString base = tmp_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "-" +
                                           QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QDir().mkpath(base + "/programa");
        where_.programDir = base + "/programa/";
        where_.userDir = base + "/config/Norvik/KLAV_8/";
    }

    // The three directories and the database file the connection opens.
    void directories_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("dados");
        QTest::addColumn<QString>("modelos");
        QTest::addColumn<QString>("database");

        // This server block gives no SO_Servidor, so each row can add one or leave it out.
        const QByteArray server = "[KLAV]\nAno=2016\nServidor=srv\nCaminho_Base_Dados=/dados/\n"
                                  "Diretorio_Servidor=/mnt/srv/\n";
        // With SO_Servidor=LINUX the base is "Servidor:" + Caminho_Base_Dados + "ARQ2016/", while
        // dados and RTM sit under Diretorio_Servidor.
        QTest::newRow("server on linux") << server + "SO_Servidor=LINUX\n" << "srv:/dados/ARQ2016/"
                                         << "/mnt/srv/ARQ2016/" << "/mnt/srv/RTM/" << "srv:/dados/ARQ2016/KLAV2016.FDB";
        // With no SO_Servidor the separator after ARQ2016 is a backslash, matching the WINDOWS
        // default seen in rawValues.
        QTest::newRow("server system absent: backslash") << server << "srv:/dados/ARQ2016\\" << "/mnt/srv/ARQ2016/"
                                                          << "/mnt/srv/RTM/" << "srv:/dados/ARQ2016\\KLAV2016.FDB";
        // The value must be exactly LINUX; "linux" gets the Windows backslash even though key
        // names ignore case.
        QTest::newRow("server system only exact LINUX") << server + "SO_Servidor=linux\n" << "srv:/dados/ARQ2016\\"
                                                         << "/mnt/srv/ARQ2016/" << "/mnt/srv/RTM/"
                                                         << "srv:/dados/ARQ2016\\KLAV2016.FDB";
        QTest::newRow("windows server") << QByteArray("[KLAV]\nAno=2016\nServidor=10.0.0.1\nSO_Servidor=WINDOWS\n"
                                           "Caminho_Base_Dados=C:\\dados\\\nDiretorio_Servidor=/mnt/klav/\n")
                                        << "10.0.0.1:C:\\dados\\ARQ2016\\" << "/mnt/klav/ARQ2016/" << "/mnt/klav/RTM/"
                                        << "10.0.0.1:C:\\dados\\ARQ2016\\KLAV2016.FDB";
        // Without Servidor, base and dados both come from Caminho_Base_Dados, and
        // Diretorio_Servidor=/x/ plays no part.
        QTest::newRow("local file") << QByteArray("[KLAV]\nAno=2016\nCaminho_Base_Dados=/dados/\nDiretorio_Servidor=/x/\n")
                                    << "/dados/ARQ2016/" << "/dados/ARQ2016/" << "/dados/RTM/"
                                    << "/dados/ARQ2016/KLAV2016.FDB";
        // Local paths are built with "/"; a Windows base path keeps its own backslashes.
        QTest::newRow("local windows base path") << QByteArray("[KLAV]\nAno=2016\nCaminho_Base_Dados=C:\\dados\\\n")
                                                 << "C:\\dados\\ARQ2016/" << "C:\\dados\\ARQ2016/" << "C:\\dados\\RTM/"
                                                 << "C:\\dados\\ARQ2016/KLAV2016.FDB";
        // With no Ano the directory becomes plain "ARQ/", while the file name still gets 2007.
        QTest::newRow("year absent: 2007 only in the file name")
            << QByteArray("[KLAV]\nCaminho_Base_Dados=/dados/\n") << "/dados/ARQ/" << "/dados/ARQ/" << "/dados/RTM/"
            << "/dados/ARQ/KLAV2007.FDB";
        // Section and key names match in any case; only the SO_Servidor value is compared exactly.
        QTest::newRow("names in any case") << QByteArray("[klav]\nANO=2020\nservidor=db\nso_SERVIDOR=LINUX\n"
                                                         "CAMINHO_base_DADOS=/fb/\ndiretorio_servidor=/s/\n")
                                           << "db:/fb/ARQ2020/" << "/s/ARQ2020/" << "/s/RTM/" << "db:/fb/ARQ2020/KLAV2020.FDB";
        // Covers a BOM-less file with CRLF endings, leading blanks and tabs, spaces around "=",
        // and comment lines starting with ";" or "#".
        QTest::newRow("windows file: CRLF, indents, comments")
            << QByteArray("; configuração\r\n[KLAV]\r\n  Ano = 2016\r\n\tCaminho_Base_Dados=/dados/\r\n# fim\r\n")
            << "/dados/ARQ2016/" << "/dados/ARQ2016/" << "/dados/RTM/" << "/dados/ARQ2016/KLAV2016.FDB";
        QTest::newRow("first occurrence wins") << QByteArray("[KLAV]\nAno=2016\nAno=2017\nCaminho_Base_Dados=/d/\n")
                                               << "/d/ARQ2016/" << "/d/ARQ2016/" << "/d/RTM/" << "/d/ARQ2016/KLAV2016.FDB";
        QTest::newRow("keys of another section ignored")
            << QByteArray("[OUTRA]\nAno=1999\n[KLAV]\nCaminho_Base_Dados=/d/\nAno=2016\n")
            << "/d/ARQ2016/" << "/d/ARQ2016/" << "/d/RTM/" << "/d/ARQ2016/KLAV2016.FDB";
        // Without a KLAV.INI every path is relative, and the file name again falls back to 2007.
        QTest::newRow("no KLAV.INI") << QByteArray() << "ARQ/" << "ARQ/" << "RTM/" << "ARQ/KLAV2007.FDB";
    }
    // Diretorio must agree with planConnection, and the lower-case "d" shows the letter is taken
    // in any case.
    void directories()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, base);
        QFETCH(QString, dados);
        QFETCH(QString, modelos);
        QFETCH(QString, database);
        if (!ini.isEmpty()) writeFile(where_.programDir + "KLAV.INI", ini);
        const PlannedConnection plan = planConnection(where_);
        QCOMPARE(plan.ini.found, !ini.isEmpty());
        QCOMPARE(plan.directories.base, base);
        QCOMPARE(plan.directories.dataDir, dados);
        QCOMPARE(plan.directories.templates, modelos);
        QCOMPARE(plan.database, database);
        QCOMPARE(Diretorio("B", where_), base);
        QCOMPARE(Diretorio("d", where_), dados);
    }

    // Notepad's "Unicode" and "UTF-8 with BOM": read by their byte-order mark; a file that
    // says UTF-16 but is cut in the middle of a character is not taken for an empty one.
    void byteOrderMarks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        const QString text = QStringLiteral("[KLAV]\r\nAno=2016\r\nCaminho_Base_Dados=C:\\Município\\\r\n");
        // Reuses the QString's UTF-16 code units as raw bytes for the little-endian row, while the
        // big-endian row is built byte by byte, high byte first.
        QByteArray le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QByteArray be;
        for (const QChar c : text) be += char(c.unicode() >> 8), be += char(c.unicode() & 0xFF);
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") + le << true;
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") + be << true;
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << true;
        // Dropping the last byte leaves an odd length, so the data cannot be whole UTF-16 text;
        // reading it must throw rather than yield an empty file.
        QTest::newRow("UTF-16 cut short") << QByteArray("\xFF\xFE") + le.left(le.size() - 1) << false;
    }
    // Readable rows must decode the accented path exactly, and a damaged one must raise a
    // runtime_error naming KLAV.INI.
    void byteOrderMarks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        writeFile(where_.programDir + "KLAV.INI", bytes);
        if (!readable) {
            try {
                readKlavIni(where_);
                QFAIL("a damaged file was read");
            } catch (const std::runtime_error& e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains("KLAV.INI"), e.what());
            }
            return;
        }
        const KlavIni k = readKlavIni(where_);
        QCOMPARE(k.ano, QString("2016"));
        QCOMPARE(k.serverBasePath, QString("C:\\Município\\"));
    }

    // An account file others can read is used, with a warning that says how to fix it.
    void worldReadableAccountIsWarnedAbout()
    {
        const QString path = DatabaseAccount::filePath(where_.programDir);
        writeFile(path, "[CONTA]\nUSUARIO=U\nSENHA=S\n");
        // With owner-only permissions the warning is an empty string.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(DatabaseAccount::load(where_.programDir).permissionWarning, QString());
        // Group and other read bits do not stop loading, since the user still comes back as "U",
        // but the warning names the file and the chmod 600 remedy.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
        const DatabaseAccount a = DatabaseAccount::load(where_.programDir);
        QCOMPARE(a.user, QString("U"));
        QVERIFY2(a.permissionWarning.contains("chmod 600") && a.permissionWarning.contains(path),
                 qPrintable(a.permissionWarning));
    }

    void rawValues()
    {
        // Windows-1252 bytes, as a Windows editor saves the file; the name in lower case.
        writeFile(where_.programDir + "klav.ini",
                  "[Klav]\r\nCaminho_Base_Dados=C:\\Contabilidade\\Munic\xEDpio\\\r\nDLL=\r\n"
                  "Diretorio_Servidor=\\\\servidor\\klav\\\r\n");
        // The file is found under its lower-case name in a "[Klav]" section, and k.path keeps the
        // name as it is on disk.
        const KlavIni k = readKlavIni(where_);
        QVERIFY(k.found);
        QCOMPARE(QFileInfo(k.path).fileName(), QString("klav.ini"));
        // Byte 0xED, invalid as UTF-8, comes back as "í", so the file was read as Windows-1252.
        QCOMPARE(k.serverBasePath, QString("C:\\Contabilidade\\Município\\"));
        QCOMPARE(k.sharedBaseDir, QString("\\\\servidor\\klav\\"));
        QCOMPARE(k.dll, QString("FBCLIENT.DLL"));   // empty counts as absent
        // Absent keys take their defaults: SO_Servidor WINDOWS, TERMINAL_SERVICES N, and a
        // connection year of 2007 when Ano is missing.
        QCOMPARE(k.serverOs, QString("WINDOWS"));
        QCOMPARE(k.terminalServices, QString("N"));
        QVERIFY(!k.yearGiven);
        QCOMPARE(k.connectionYear(), QString("2007"));

        // This overwrites the same klav.ini, so the earlier values no longer apply.
        writeFile(where_.programDir + "klav.ini", "[KLAV]\nDLL=fbclient.so\nAno=\n");
        const KlavIni k2 = readKlavIni(where_);
        QCOMPARE(k2.dll, QString("fbclient.so"));
        QVERIFY(k2.yearGiven);   // present but empty: the connection does not fall back to 2007
        QCOMPARE(k2.connectionYear(), QString());
    }

    // When both names exist, KLAV.INI is read (Ano 2), and a lookup by the mixed-case "Klav.Ini"
    // also resolves to it.
    void exactNameFirst()
    {
        writeFile(where_.programDir + "klav.ini", "[KLAV]\nAno=1\n");
        writeFile(where_.programDir + "KLAV.INI", "[KLAV]\nAno=2\n");
        QCOMPARE(readKlavIni(where_).ano, QString("2"));
        QCOMPARE(findFileIgnoringCase(where_.programDir, "Klav.Ini"), where_.programDir + "KLAV.INI");
    }

    void unreadableFileIsNamed()
    {
        // A directory by that name cannot be read as a file, not even by root.
        QDir().mkpath(where_.programDir + "KLAV.INI");
        // The error must name the file, not just report a failure.
        try {
            readKlavIni(where_);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("KLAV.INI"));
        }
    }

    // TERMINAL_SERVICES of the program directory's file decides where KLAV.INI is read.
    void caminhoIni_data()
    {
        QTest::addColumn<QString>("terminalServices");
        QTest::addColumn<bool>("configDirKnown");
        QTest::addColumn<bool>("perUser");
        // Only an exact upper-case S after trimming blanks selects the per-user copy; the key
        // matches in any case, but "s" and "SIM" do not.
        QTest::newRow("S") << "TERMINAL_SERVICES=S\n" << true << true;
        QTest::newRow("S with blanks") << "TERMINAL_SERVICES=  S \n" << true << true;
        QTest::newRow("key in lower case") << "terminal_services=S\n" << true << true;
        QTest::newRow("lower-case s") << "TERMINAL_SERVICES=s\n" << true << false;
        QTest::newRow("N") << "TERMINAL_SERVICES=N\n" << true << false;
        QTest::newRow("SIM") << "TERMINAL_SERVICES=SIM\n" << true << false;
        QTest::newRow("absent") << "" << true << false;
        // With no configuration directory known, S still resolves to the program directory.
        QTest::newRow("S without a configuration directory") << "TERMINAL_SERVICES=S\n" << false << false;
    }
    void caminhoIni()
    {
        QFETCH(QString, terminalServices);
        QFETCH(bool, configDirKnown);
        QFETCH(bool, perUser);
        // An empty userDir stands for a system with no configuration directory.
        if (!configDirKnown) where_.userDir.clear();
        writeFile(where_.programDir + "KLAV.INI", ("[KLAV]\nAno=2016\n" + terminalServices).toUtf8());
        QCOMPARE(CaminhoIni("KLAV.INI", where_), perUser ? where_.userDir : where_.programDir);
        // CaminhoIni copies the file into the user directory as a side effect, so the copy exists
        // exactly when the per-user path was chosen.
        if (configDirKnown) QCOMPARE(QFileInfo::exists(where_.userDir + "KLAV.INI"), perUser);
    }

    void perUserCopyMadeOnceAndKept()
    {
        writeFile(where_.programDir + "KLAV.INI", "[KLAV]\nTERMINAL_SERVICES=S\nAno=2016\nCaminho_Base_Dados=/d/\n");
        // The first Diretorio call makes the per-user copy from the program's file.
        QCOMPARE(Diretorio("B", where_), QString("/d/ARQ2016/"));
        QVERIFY(QFileInfo::exists(where_.userDir + "KLAV.INI"));
        // Later edits of the program's file are not seen by this user...
        writeFile(where_.programDir + "KLAV.INI", "[KLAV]\nTERMINAL_SERVICES=S\nAno=2017\nCaminho_Base_Dados=/d/\n");
        QCOMPARE(Diretorio("B", where_), QString("/d/ARQ2016/"));
        // ...and the user's own edits are kept.
        writeFile(where_.userDir + "KLAV.INI", "[KLAV]\nAno=2030\nCaminho_Base_Dados=/u/\n");
        QCOMPARE(Diretorio("B", where_), QString("/u/ARQ2030/"));
        // Apart from KLAV.INI no file, not even a hidden one, is left in the user directory.
        QCOMPARE(QDir(where_.userDir).entryList(QDir::Files | QDir::Hidden), QStringList{"KLAV.INI"});
    }

    void perUserCopyImpossible()
    {
        writeFile(where_.programDir + "KLAV.INI", "[KLAV]\nTERMINAL_SERVICES=S\n");
        // The configuration directory is a file: the copy cannot be made.
        const QString blocker = QFileInfo(where_.programDir).dir().absolutePath() + "/bloqueio";
        // A plain file where a directory is needed makes the copy impossible; CaminhoIni then
        // falls back to the program directory without throwing.
        writeFile(blocker, "x");
        where_.userDir = blocker + "/Norvik/KLAV_8/";
        QCOMPARE(CaminhoIni("KLAV.INI", where_), where_.programDir);
    }

    void templateDirectory()
    {
        const QString base = QFileInfo(where_.programDir).dir().absolutePath() + "/dados/";
        QDir().mkpath(base);
        writeFile(where_.programDir + "KLAV.INI", ("[KLAV]\nAno=2016\nCaminho_Base_Dados=" + base + "\n").toUtf8());
        QVERIFY(!QFileInfo::exists(base + "RTM"));
        // RTM is created on demand when first asked for, and the letters are accepted in lower
        // case.
        QCOMPARE(Diretorio("rtm", where_), base + "RTM/");
        QVERIFY(QFileInfo(base + "RTM").isDir());
        QCOMPARE(Diretorio("RTM", where_), base + "RTM/");   // existing: fine

        // Only one level is created.
        const QString deep = base + "falta/";
        // Here the base path's own directory "falta/" is missing, and creating RTM must fail with
        // this exact message instead of building both levels.
        writeFile(where_.programDir + "KLAV.INI", ("[KLAV]\nCaminho_Base_Dados=" + deep + "\n").toUtf8());
        try {
            Diretorio("RTM", where_);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), "Não é possível criar o diretório: " + deep + "RTM/");
        }
        QVERIFY(!QFileInfo::exists(deep));
        // An unknown letter is a programming error, raised as invalid_argument rather than
        // runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Diretorio("X", where_));
    }

    // VELMAR_HOME replaces the program directory and gains a trailing "/", and XDG_CONFIG_HOME +
    // "/Norvik/KLAV_8/" becomes the user directory.
    void locationsFromEnvironment()
    {
        const QString home = QFileInfo(where_.programDir).dir().absolutePath() + "/casa";
        qputenv("VELMAR_HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/xdg").toUtf8());
        const ProgramLocations w = ProgramLocations::current();
        QCOMPARE(w.programDir, home + "/");
        QCOMPARE(w.userDir, home + "/xdg/Norvik/KLAV_8/");
        qunsetenv("VELMAR_HOME");
        // Without VELMAR_HOME the program directory is the executable's own directory plus "/".
        QCOMPARE(ProgramLocations::current().programDir, QCoreApplication::applicationDirPath() + "/");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The password holds ";" and "=" to show such characters survive the write and load round trip
    // unchanged.
    void accountFile()
    {
        DatabaseAccount a;
        a.user = "USUARIO1";
        a.password = "s3nha;com=sinais";
        a.role = "PAPEL1";
        a.charset = "WIN1252";
        DatabaseAccount::write(where_.programDir, a);
        const QString path = where_.programDir + "VELMAR_CONTA.INI";
        // The file is written with mode 0600, and no other file, hidden or not, is left beside it.
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(QDir(where_.programDir).entryList(QDir::Files | QDir::Hidden), QStringList{"VELMAR_CONTA.INI"});
        const DatabaseAccount b = DatabaseAccount::load(where_.programDir);
        QCOMPARE(b.user, a.user);
        QCOMPARE(b.password, a.password);
        QCOMPARE(b.role, a.role);
        QCOMPARE(b.charset, a.charset);
        // source describes where the account came from and must never hold the password.
        QVERIFY(!b.source.contains(a.password));

        // Replacing a file that others could read leaves one only its owner reads.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        // Writing over a file with other-read permission still ends at 0600; the historical
        // account loads back with its fixed user, role and UTF8 charset.
        DatabaseAccount::write(where_.programDir, DatabaseAccount::historical());
        QCOMPARE(modeOf(path), mode_t(0600));
        const DatabaseAccount h = DatabaseAccount::load(where_.programDir);
        QCOMPARE(h.user, QString("BRQKLAV8"));
        QCOMPARE(h.role, QString("RoleName"));
        QCOMPARE(h.charset, QString("UTF8"));
        QCOMPARE(h.password, DatabaseAccount::historical().password);
    }

    void accountFromEnvironment()
    {
        // File name and section in lower case are still found.
        writeFile(where_.programDir + "velmar_conta.ini", "[conta]\nusuario=ARQUIVO\nsenha=x\npapel=P\n");
        qputenv("VELMAR_DB_USER", "AMBIENTE");
        qputenv("VELMAR_DB_ROLE", "");
        qputenv("VELMAR_DB_CHARSET", "WIN1252");
        // VELMAR_DB_USER and VELMAR_DB_CHARSET override the file, the password still comes from
        // the file, and a set-but-empty VELMAR_DB_ROLE clears the file's role.
        DatabaseAccount a = DatabaseAccount::load(where_.programDir);
        QCOMPARE(a.user, QString("AMBIENTE"));
        QCOMPARE(a.password, QString("x"));
        QCOMPARE(a.role, QString());   // set but empty: no role
        QCOMPARE(a.charset, QString("WIN1252"));
        qunsetenv("VELMAR_DB_ROLE");
        qunsetenv("VELMAR_DB_CHARSET");

        // Without any file, the environment alone is enough.
        QFile::remove(where_.programDir + "velmar_conta.ini");
        qputenv("VELMAR_DB_PASSWORD", "segredo");
        a = DatabaseAccount::load(where_.programDir);
        QCOMPARE(a.user, QString("AMBIENTE"));
        QCOMPARE(a.password, QString("segredo"));
        QCOMPARE(a.role, QString());
        qunsetenv("VELMAR_DB_USER");
        qunsetenv("VELMAR_DB_PASSWORD");
    }

    // The fresh program directory has no account file, so load throws a FatalError whose text
    // gives the expected path.
    void accountMissingOrIncomplete()
    {
        try {
            DatabaseAccount::load(where_.programDir);
            QFAIL("no error");
        } catch (const FatalError& e) {
            QCOMPARE(e.title(), QString("Erro na Base de Dados"));
            QVERIFY2(e.text().contains(where_.programDir + "VELMAR_CONTA.INI"), qPrintable(e.text()));
        }
        // An empty SENHA counts as an incomplete account, not as an empty password.
        writeFile(where_.programDir + "VELMAR_CONTA.INI", "[CONTA]\nUSUARIO=U\nSENHA=\n");
        try {
            DatabaseAccount::load(where_.programDir);
            QFAIL("no error");
        } catch (const FatalError& e) {
            QVERIFY(e.text().contains("incompleto"));
            QVERIFY(e.text().contains("VELMAR_CONTA.INI"));
        }
    }

    // An empty charset becomes UTF8 in the connection parameters, and the dialect is always 3
    // here.
    void connectionParameters()
    {
        DatabaseAccount a = DatabaseAccount::historical();
        a.charset.clear();
        const db::ConnectionParams p = connectionParams("srv:/d/ARQ2016/KLAV2016.FDB", a);
        QCOMPARE(p.database, QString("srv:/d/ARQ2016/KLAV2016.FDB"));
        QCOMPARE(p.user, QString("BRQKLAV8"));
        QCOMPARE(p.role, QString("RoleName"));
        QCOMPARE(p.charset, QString("UTF8"));
        QCOMPARE(p.dialect, 3);
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
