// The private table files of the exercise's data directory: found whatever the case of their
// name on disk, saved over the file found, read back exactly, and a damaged file reported by
// its name and left as it was.

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "table/DataError.h"
#include "table/MemTable.h"
#include "data/PrivateTables.h"

using namespace velmar;

class TestPrivateTables : public QObject {
    Q_OBJECT
private slots:
    void fileOfTheExercise_data();
    void fileOfTheExercise();
};

namespace {

// Dereferences the parsed value, so it is only used with literal amounts that parse.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

void defineFields(MemTable& t)
{
    t.addField(FieldDef::string("NOME", 80));
    t.addField(FieldDef::date("REFERENCIA"));
    t.addField(FieldDef::currency("VALOR"));
}

QStringList rowsOf(MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.text("NOME") + " | " + t.text("REFERENCIA") + " | " + t.text("VALOR");
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

void TestPrivateTables::fileOfTheExercise_data()
{
    QTest::addColumn<QString>("name");       // the file the program asks for
    // Given a file name, the row writes that file under exactly that case before the lookup, to
    // test a case-insensitive search.
    QTest::addColumn<QString>("onDisk");     // the file in the data directory ("" none)
    QTest::addColumn<bool>("damaged");
    QTest::newRow("first use") << privatefile::Councillors << "" << false;
    QTest::newRow("same name") << privatefile::Results09a << "ROX9.XML" << false;
    QTest::newRow("lower case, from Windows") << privatefile::Results09b << "rox9b.xml" << false;
    QTest::newRow("mixed case") << privatefile::In14Values << "RoIn14.Xml" << false;
    QTest::newRow("damaged") << privatefile::Contracts06 << "ROIN13TC06.XML" << true;
    QTest::newRow("damaged, lower case") << privatefile::Securities24 << "roin13tc24.xml" << true;
}

void TestPrivateTables::fileOfTheExercise()
{
    QFETCH(QString, name);
    QFETCH(QString, onDisk);
    QFETCH(bool, damaged);
    // The data directory is "D" of KLAV.INI: Caminho_Base_Dados + "ARQ" + year.
    QTemporaryDir home;
    // programDir ends with "/" so that "KLAV.INI" can be appended directly.
    const ProgramLocations where{home.filePath("programa/"), QString()};
    QVERIFY(QDir().mkpath(where.programDir) && QDir().mkpath(home.filePath("dados/ARQ2024")));
    QFile ini(where.programDir + "KLAV.INI");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // With Ano=2024 and Caminho_Base_Dados ".../dados/", the data directory is
    // ".../dados/ARQ2024/".
    ini.write(("[KLAV]\nAno=2024\nCaminho_Base_Dados=" + home.filePath("dados/") + "\n").toUtf8());
    ini.close();
    const QString dataDir = home.filePath("dados/ARQ2024/");

    // What another run left in the directory.
    const QByteArray damagedBytes = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>";
    if (!onDisk.isEmpty()) {
        QFile f(dataDir + onDisk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (damaged) {
            f.write(damagedBytes);
        } else {
            // The file opened above is closed empty and then written in full by MemTable under the
            // on-disk name.
            f.close();
            MemTable before;
            defineFields(before);
            before.appendRecord({{"NOME", "GRAVADO ANTES"}, {"VALOR", money("1.00")}});
            before.saveToFile(dataDir + onDisk);
        }
    }

    const PrivateTableFile file = PrivateTableFile::ofExercise(name, where);
    QCOMPARE(file.directory(), dataDir);
    // When a file is found, its path keeps the case it has on disk; otherwise the requested name
    // is used.
    const QString expectedPath = dataDir + (onDisk.isEmpty() ? name : onDisk);
    QCOMPARE(file.path(), expectedPath);
    QCOMPARE(file.exists(), !onDisk.isEmpty());

    MemTable table("CdsTeste");
    defineFields(table);
    // A row in memory before loading shows what a load leaves behind: a damaged file must keep it
    // and report FileUnreadable with the path, and a missing file keeps it with loadInto()
    // returning false.
    table.appendRecord({{"NOME", "EM MEMÓRIA"}});
    if (damaged) {
        try {
            file.loadInto(table);
            QFAIL("a damaged file was read");
        } catch (const DataError& e) {
            QCOMPARE(int(e.kind()), int(DataError::Kind::FileUnreadable));
            QCOMPARE(e.file(), expectedPath);
            QVERIFY2(e.message().contains(expectedPath), qPrintable(e.message()));
        }
        QCOMPARE(rowsOf(table), QStringList{"EM MEMÓRIA |  | "});
        QCOMPARE(readAll(expectedPath), damagedBytes);
        return;
    }
    QCOMPARE(file.loadInto(table), !onDisk.isEmpty());
    // A found file replaces the in-memory row with its own.
    QCOMPARE(rowsOf(table), onDisk.isEmpty() ? QStringList{"EM MEMÓRIA |  | "} : QStringList{"GRAVADO ANTES |  | 1.00"});

    // Saved over the file found (no second file beside it) and read back exactly.
    table.clear();
    table.appendRecord({{"NOME", "JOSÉ DA SILVA"}, {"REFERENCIA", QDate(2024, 3, 31)}, {"VALOR", money("1234567.89")}});
    table.appendRecord({{"NOME", "MARIA"}, {"REFERENCIA", QDate(2024, 2, 29)}, {"VALOR", money("0.10")}});
    file.save(table);
    // After saving, the directory holds only the file found (or the new one), so the save did not
    // create a second name beside it.
    QCOMPARE(QDir(dataDir).entryList(QDir::Files), QStringList{QFileInfo(expectedPath).fileName()});
    MemTable back;
    QVERIFY(PrivateTableFile::ofExercise(name, where).loadInto(back));
    QCOMPARE(rowsOf(back), (QStringList{"JOSÉ DA SILVA | 31/03/2024 | 1234567.89", "MARIA | 29/02/2024 | 0.10"}));
    // 1234567.89 + 0.10 = 1234567.99, checked as Currency so the sum shows no float error.
    QCOMPARE(back.sum("VALOR"), money("1234567.99"));
}

QTEST_MAIN(TestPrivateTables)
#include "tst_privatetables.moc"
