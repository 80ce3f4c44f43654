// CONFIG.INI print settings: defaults, upper-case comparison, the rewrite that keeps what it
// does not know.

#include <QtTest>

#include "config/IniWriter.h"
#include "config/PrintSettings.h"

using namespace velmar;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // The path appears in the failure message when the file cannot be opened.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // "<missing>" makes a comparison fail visibly instead of matching an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every value differs from the load defaults, so each replaced key is visible in the rewritten
// text.
const IniValues kQuatro{{"IMPVISUALIZAR", "NAO"}, {"IMPCOPIAS", "3"}, {"IMPORDENADOR", "SIM"}, {"TC02ORDEM", "1"}};

}  // namespace

class TestPrintSettings : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    QString ini() const { return tmp_.filePath("CONFIG.INI"); }

private slots:
    void init() { QFile::remove(ini()); }

    void load_data()
    {
        QTest::addColumn<QByteArray>("file");   // "<none>": no file at all
        QTest::addColumn<PrintSettings>("expected");
        // A missing file and a file without the section give the same defaults.
        QTest::newRow("no file") << QByteArray("<none>") << PrintSettings{true, 1, true, 0};
        QTest::newRow("no section") << QByteArray("[OUTRA]\nIMPCOPIAS=4\n") << PrintSettings{true, 1, true, 0};
        // Section and key names match regardless of case, and "sim" or "Sim" counts as yes.
        QTest::newRow("lower-case sim, any key case")
            << QByteArray("[velmar]\nimpvisualizar=sim\nImpCopias=3\nIMPORDENADOR=Sim\ntc02ordem=2\n")
            << PrintSettings{true, 3, true, 2};
        // CRLF lines parse; "S" is not taken as yes, so IMPORDENADOR reads false.
        QTest::newRow("NAO and other texts") << QByteArray("[VELMAR]\r\nIMPVISUALIZAR=NAO\r\nIMPORDENADOR=S\r\n")
                                             << PrintSettings{false, 1, false, 0};
        // A non-numeric or empty count falls back to the default instead of to zero.
        QTest::newRow("numbers that are not") << QByteArray("[VELMAR]\nIMPCOPIAS=dois\nTC02ORDEM=\n")
                                              << PrintSettings{true, 1, true, 0};
    }
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(PrintSettings, expected);
        if (file != "<none>") writeFile(ini(), file);
        const PrintSettings s = PrintSettings::load(ini());
        QCOMPARE(s.preview, expected.preview);
        QCOMPARE(s.copies, expected.copies);
        QCOMPARE(s.authoriser, expected.authoriser);
        QCOMPARE(s.tc02Order, expected.tc02Order);
    }

    // Only the four keys change; everything else stays byte for byte.
    void rewrite_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // From empty input, the section is written with LF and the keys in kQuatro's order.
        QTest::newRow("new file") << QByteArray()
                                  << QByteArray("[VELMAR]\nIMPVISUALIZAR=NAO\nIMPCOPIAS=3\nIMPORDENADOR=SIM\nTC02ORDEM=1\n");
        // Only the [velmar] keys change: names become upper case, spaces around "=" go, and the
        // header keeps its case. IMPCOPIAS under [Conta] stays 9.
        QTest::newRow("keys replaced in place, unknown kept, CRLF kept")
            << QByteArray("; configuração local\r\n[Conta]\r\nIMPCOPIAS=9\r\n\r\n[velmar]\r\nimpcopias = 1\r\n"
                          "OUTRA=x\r\nTC02ORDEM=0\r\nImpVisualizar=SIM\r\nImpOrdenador=NAO\r\n")
            << QByteArray("; configuração local\r\n[Conta]\r\nIMPCOPIAS=9\r\n\r\n[velmar]\r\nIMPCOPIAS=3\r\n"
                          "OUTRA=x\r\nTC02ORDEM=1\r\nIMPVISUALIZAR=NAO\r\nIMPORDENADOR=SIM\r\n");
        // Absent keys go after the section's last key, before the blank line. A final line without
        // a newline gains one.
        QTest::newRow("missing keys after the section's last key")
            << QByteArray("[VELMAR]\nIMPCOPIAS=2\n\n[DEPOIS]\nA=1")
            << QByteArray("[VELMAR]\nIMPCOPIAS=3\nIMPVISUALIZAR=NAO\nIMPORDENADOR=SIM\nTC02ORDEM=1\n\n[DEPOIS]\nA=1\n");
        // A missing section is appended after a blank line.
        QTest::newRow("section added at the end")
            << QByteArray("[BANCO]\nSENHA_ARQUIVO=conta.ini\n")
            << QByteArray("[BANCO]\nSENHA_ARQUIVO=conta.ini\n\n[VELMAR]\nIMPVISUALIZAR=NAO\nIMPCOPIAS=3\n"
                          "IMPORDENADOR=SIM\nTC02ORDEM=1\n");
        // A commented-out key is not a key, and only the first IMPCOPIAS is replaced; the
        // duplicate keeps 5.
        QTest::newRow("first occurrence only, comments untouched")
            << QByteArray("[VELMAR]\n;IMPCOPIAS=7\nIMPCOPIAS=1\nIMPCOPIAS=5\nIMPVISUALIZAR=S\nIMPORDENADOR=S\nTC02ORDEM=2\n")
            << QByteArray("[VELMAR]\n;IMPCOPIAS=7\nIMPCOPIAS=3\nIMPCOPIAS=5\nIMPVISUALIZAR=NAO\nIMPORDENADOR=SIM\n"
                          "TC02ORDEM=1\n");
    }
    void rewrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(updateIniText(before, "VELMAR", kQuatro), after);
    }

    void roundTripKeepsUnknownKeys()
    {
        writeFile(ini(), "[CONEXAO]\r\nPORTA=3050\r\n[VELMAR]\r\nIMPCOPIAS=3\r\nNOVA_CHAVE=abc\r\n");
        PrintSettings s = PrintSettings::load(ini());
        // Keys absent from the section take their defaults; PORTA and NOVA_CHAVE do not affect the
        // result.
        QCOMPARE(s, (PrintSettings{true, 3, true, 0}));
        s.save(ini());   // saving without changes writes the same values again
        QCOMPARE(PrintSettings::load(ini()), s);
        s = {false, 5, false, 2};
        s.save(ini());
        QCOMPARE(PrintSettings::load(ini()), s);
        const QByteArray text = readFile(ini());
        // The other section, the header order and the CRLF line ends survive two saves.
        QVERIFY(text.startsWith("[CONEXAO]\r\nPORTA=3050\r\n[VELMAR]\r\n"));
        QVERIFY(text.contains("NOVA_CHAVE=abc\r\n"));
        QVERIFY(text.contains("IMPVISUALIZAR=NAO\r\n"));
        // Saving leaves no temporary or backup file beside CONFIG.INI.
        QCOMPARE(QDir(tmp_.path()).entryList(QDir::Files), QStringList{"CONFIG.INI"});   // no file left behind
    }
};

QTEST_GUILESS_MAIN(TestPrintSettings)
#include "tst_printsettings.moc"
