// Files written for the user: only over a regular file or a new name, and replaced only by a
// complete file; a full disk, a size limit or a kill before the rename leave the old file.

#include <QtTest>

#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/OutputFile.h"

using namespace velmar;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs `body` in a child process and returns how it ended: its exit status, or -signal.
int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
            status = 98;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The other entries of a directory than `keep` (temporary files left behind).
QStringList leftovers(const QString& dir, const QString& keep)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(keep);
    return names;
}

}  // namespace

class TestOutputFile : public QObject {
    Q_OBJECT

private slots:
    // Whatever is not a regular file is refused by name and left as it was.
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("FIFO") << "fifo" << "um FIFO";
        QTest::newRow("directory") << "dir" << "um diretório";
        QTest::newRow("link to a file") << "link" << "um link simbólico";
        QTest::newRow("dangling link") << "dangling" << "um link simbólico";
        QTest::newRow("socket") << "socket" << "um socket";
        QTest::newRow("character device") << "device" << "um dispositivo";
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString target = dir.filePath("saida.pdf");
        const QByteArray name = QFile::encodeName(target);
        writePlain(dir.filePath("alvo"), "conteúdo do alvo");
        int socketFd = -1;
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == "dir") {
            QVERIFY(QDir().mkdir(target));
        } else if (kind == "link") {
            QVERIFY(QFile::link(dir.filePath("alvo"), target));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(dir.filePath("nenhum"), target));
        } else if (kind == "socket") {
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr {};
            addr.sun_family = AF_UNIX;
            if (size_t(name.size()) >= sizeof addr.sun_path) QSKIP("temporary path too long for a socket");
            std::strcpy(addr.sun_path, name.constData());
            QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        } else if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
            QSKIP("creating a device node needs privileges");
        }
        struct stat before {};
        QCOMPARE(::lstat(name.constData(), &before), 0);

        try {
            writeOutputFile(target, "novo");
            QFAIL("written over something that is not a regular file");
        } catch (const OutputFileError& e) {
            QVERIFY2(e.message().contains(target) && e.message().contains(said), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(OutputFileError, checkOutputTarget(target));

        struct stat after {};
        QCOMPARE(::lstat(name.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(readFile(dir.filePath("alvo")), QByteArray("conteúdo do alvo"));
        QCOMPARE(leftovers(dir.path(), "saida.pdf"), QStringList{"alvo"});
        if (socketFd >= 0) ::close(socketFd);
    }

    void replacesARegularFileAndCreatesANewOne()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath("velho.txt");
        writePlain(existing, "antigo");
        QVERIFY(QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner));
        writeOutputFile(existing, "novo");
        QCOMPARE(readFile(existing), QByteArray("novo"));
        // The replaced file keeps its permissions.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(existing).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        writeOutputFile(dir.filePath("novo.txt"), "");
        QCOMPARE(readFile(dir.filePath("novo.txt")), QByteArray());
        QCOMPARE(leftovers(dir.path(), "velho.txt"), QStringList{"novo.txt"});
    }

    // Written whole, or streamed in pieces of every size (small ones gathered, large ones
    // passed through): the file holds exactly what was written.
    void streamedWriteIsComplete()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("relatorio.pdf");
        writePlain(target, "antigo");
        QByteArray expected;
        writeOutputStream(target, [&](QIODevice& device) {
            for (int size : {1, 7, 1000, 300000, 5, 262144, 262143, 2}) {
                const QByteArray piece(size, char('a' + expected.size() % 26));
                QCOMPARE(device.write(piece), qint64(size));
                expected += piece;
            }
        });
        QCOMPARE(readFile(target), expected);
        QCOMPARE(leftovers(dir.path(), "relatorio.pdf"), QStringList());
    }

    // A write that fails part-way (a file size limit stands in for a full disk) reports the
    // error and leaves the old file whole, with no temporary file beside it.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("whole") << false;
        QTest::newRow("streamed") << true;
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(bool, streamed);
        QTemporaryDir dir;
        const QString target = dir.filePath("layout.json");
        writePlain(target, "layout antigo");
        const int status = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit {4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                if (streamed)
                    writeOutputStream(target, [](QIODevice& device) {
                        for (int i = 0; i < 100; ++i) device.write(QByteArray(1000, 'x'));
                    });
                else
                    writeOutputFile(target, QByteArray(100000, 'x'));
            } catch (const OutputFileError& e) {
                return e.message().contains(target) && e.message().contains("ficou como estava") ? 1 : 2;
            }
            return 0;
        });
        QCOMPARE(status, 1);
        QCOMPARE(readFile(target), QByteArray("layout antigo"));
        QCOMPARE(leftovers(dir.path(), "layout.json"), QStringList());
    }

    // Killed between the write and the rename: the old file is intact; the temporary file
    // is the only trace, and an interrupt handler removes it.
    void killedBeforeTheRenameKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("saida.pdf");
        writePlain(target, "pdf antigo");
        const int status = inChild([&] {
            writeOutputFileWith(target, [](const QString& temporary) {
                QFile f(temporary);
                if (f.open(QIODevice::WriteOnly)) f.write("meio pdf");
                f.close();
                ::raise(SIGKILL);
            });
            return 0;
        });
        QCOMPARE(status, -SIGKILL);
        QCOMPARE(readFile(target), QByteArray("pdf antigo"));
        QCOMPARE(leftovers(dir.path(), "saida.pdf").size(), 1);

        const int cleaned = inChild([&] {
            writeOutputFileWith(target, [](const QString&) {
                removePendingOutputFiles();
                ::_exit(7);
            });
            return 0;
        });
        QCOMPARE(cleaned, 7);
        QCOMPARE(readFile(target), QByteArray("pdf antigo"));
        QCOMPARE(leftovers(dir.path(), "saida.pdf").size(), 1);   // only the killed run's
    }
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
