// The document store: key rule, take-over of files from the data directory (renamed only
// after the write is committed, never over an existing name), save and load.

#include <QtTest>

#include <sys/stat.h>

#include "table/DataError.h"
#include "table/MemTable.h"
#include "data/XmlDocumentStore.h"
#include "common/KlavFixture.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

// The data directory of the fixture's exercise, where the database file lives too.
QString dataDir(const KlavFixture& k) { return QFileInfo(k.databasePath()).absolutePath() + u'/'; }

const QString kDoc = QStringLiteral("ASSINATURA_RELATORIO.XML");

// The smallest whole data packet: one field, one row.
const QByteArray kPacket = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/></FIELDS><PARAMS/>"
                           "</METADATA><ROWDATA><ROW COD_EMPRESA=\"1\"/></ROWDATA></DATAPACKET>";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray stored(KlavFixture& k, const QString& key)
{
    db::Transaction tr(k.database());
    db::Statement st(tr, "SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?");
    st.bind(0, key);
    st.execute();
    const QByteArray b = st.next() ? st.bytes("ARQUIVO") : QByteArray("<none>");
    st.close();
    tr.commit();
    return b;
}

void store(KlavFixture& k, const QString& key, const QByteArray& bytes)
{
    k.execute("UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?) MATCHING (NOMEARQUIVO)", {key, bytes});
}

// Every write to the table fails, as a rejected update of the accounting database would.
void refuseWrites(KlavFixture& k)
{
    k.execute("CREATE EXCEPTION E_RECUSA 'gravação recusada'");
    k.execute("CREATE TRIGGER XMLFORFILES_RECUSA FOR XMLFORFILES BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION E_RECUSA; END");
}

void fillTable(MemTable& t)
{
    t.addField(FieldDef::string("COD_EMPRESA", 6));
    t.addField(FieldDef::string("NOME", 200));
    t.addField(FieldDef::boolean("FAZ"));
    t.addField(FieldDef::currency("VALOR"));
    t.appendRecord({{"COD_EMPRESA", "1"}, {"NOME", "JOSÉ D'ÁVILA & \"FILHOS\""}, {"FAZ", true},
                    {"VALOR", Currency::fromRaw(123456789)}});
    t.appendRecord({{"COD_EMPRESA", "2"}, {"NOME", "MARIA DAS GRAÇAS"}, {"FAZ", false}});
}

}  // namespace

class TestStore : public QObject {
    Q_OBJECT

private slots:
    void key_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("directory ignored") << "/dados/ARQ2024/assinatura_relatorio.xml" << kDoc;
        QTest::newRow("windows path") << "C:\\dados\\ARQ2024\\Assinatura_Relatorio.Xml" << kDoc;
        QTest::newRow("only a to z change") << "/d/açaí_x.xml" << "AçAí_X.XML";
    }
    void key()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QCOMPARE(XmlDocumentStore::key(path), key);
    }

    // A file of the data directory is taken over once: stored, then renamed out of the way.
    void takeOver_data()
    {
        QTest::addColumn<QString>("fileName");      // as on disk
        QTest::addColumn<QString>("askedAs");       // file name in the path the caller passes
        QTest::addColumn<QByteArray>("before");     // stored before ("" = no row)
        QTest::addColumn<bool>("importedTaken");    // "_IMPORTADO_" + name exists already
        QTest::addColumn<QString>("renamedTo");
        QTest::newRow("file only") << kDoc << kDoc << QByteArray() << false << "_IMPORTADO_" + kDoc;
        QTest::newRow("name in another case") << "Assinatura_Relatorio.xml" << "assinatura_relatorio.XML"
                                              << QByteArray() << false << "_IMPORTADO_Assinatura_Relatorio.xml";
        QTest::newRow("file beside a stored row") << kDoc << kDoc << QByteArray("<antigo/>") << false
                                                  << "_IMPORTADO_" + kDoc;
        QTest::newRow("imported name taken") << kDoc << kDoc << QByteArray() << true << "_IMPORTADO_2_" + kDoc;
    }
    void takeOver()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, askedAs);
        QFETCH(QByteArray, before);
        QFETCH(bool, importedTaken);
        QFETCH(QString, renamedTo);

        KlavFixture k;
        const QByteArray content = kPacket;
        writeFile(dataDir(k) + fileName, content);
        if (importedTaken) writeFile(dataDir(k) + "_IMPORTADO_" + fileName, "older import");
        if (!before.isEmpty()) store(k, kDoc, before);

        XmlDocumentStore st(k.database());
        QVERIFY(st.XML_DB_EXISTE(dataDir(k) + askedAs));
        QCOMPARE(stored(k, kDoc), content);
        QVERIFY(!QFileInfo::exists(dataDir(k) + fileName));
        QCOMPARE(readFile(dataDir(k) + renamedTo), content);
        if (importedTaken) QCOMPARE(readFile(dataDir(k) + "_IMPORTADO_" + fileName), QByteArray("older import"));

        // Taken over once only: a document changed since is not replaced by the old file.
        store(k, kDoc, "<novo/>");
        QVERIFY(st.XML_DB_EXISTE(dataDir(k) + askedAs));
        QCOMPARE(stored(k, kDoc), QByteArray("<novo/>"));
    }

    // A write the database refuses reaches the caller, and the file keeps its name so the
    // document is not lost.
    void failedWriteKeepsTheFile()
    {
        KlavFixture k;
        store(k, kDoc, "<antigo/>");
        refuseWrites(k);
        writeFile(dataDir(k) + kDoc, kPacket);
        XmlDocumentStore st(k.database());
        MemTable t;
        fillTable(t);

        QVERIFY_THROWS_EXCEPTION(db::DbError, st.XML_DB_EXISTE(dataDir(k) + kDoc));
        QVERIFY_THROWS_EXCEPTION(db::DbError, st.LOAD_XML_DB(t, dataDir(k) + kDoc));
        QVERIFY_THROWS_EXCEPTION(db::DbError, st.SAVE_XML_DB(t, dataDir(k) + kDoc));
        QCOMPARE(readFile(dataDir(k) + kDoc), kPacket);
        QCOMPARE(QDir(dataDir(k)).entryList({"_IMPORTADO_*"}, QDir::Files), QStringList());
        QCOMPARE(stored(k, kDoc), QByteArray("<antigo/>"));
        QCOMPARE(t.totalRowCount(), 2);
    }

    // A file that does not read as a data packet, or that is not a regular file of the data
    // directory, is not taken over: the stored document stays, the file keeps its name and
    // content, and the notice says so.
    void hostileFileIsNotTakenOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << "file" << QByteArray();
        QTest::newRow("truncated") << "file" << kPacket.left(kPacket.size() / 2);
        QTest::newRow("not a packet") << "file" << QByteArray("<arquivo/>");
        QTest::newRow("no fields") << "file" << QByteArray("<DATAPACKET Version=\"2.0\"/>");
        QTest::newRow("DTD") << "file"
                             << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY x SYSTEM "
                                           "\"file:///etc/passwd\">]>") + kPacket.mid(kPacket.indexOf("<DATAPACKET"));
        QTest::newRow("binary") << "file" << QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00", 8);
        QTest::newRow("link to a packet") << "symlink" << kPacket;
        QTest::newRow("link to a directory") << "dirlink" << QByteArray();
        QTest::newRow("FIFO") << "fifo" << QByteArray();
    }
    void hostileFileIsNotTakenOver()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        KlavFixture k;
        store(k, kDoc, kPacket);
        const QString path = dataDir(k) + kDoc;
        QTemporaryDir outside;
        if (kind == "file") {
            writeFile(path, content);
        } else if (kind == "symlink") {
            writeFile(outside.filePath("segredo.xml"), content);
            QVERIFY(QFile::link(outside.filePath("segredo.xml"), path));
        } else if (kind == "dirlink") {
            QVERIFY(QFile::link(outside.path(), path));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const QFileInfo before(path);

        XmlDocumentStore st(k.database());
        QStringList notices;
        st.setNotice([&](const QString& text) { notices << text; });
        QVERIFY(st.XML_DB_EXISTE(path));
        MemTable t;
        QVERIFY(st.LOAD_XML_DB(t, path));
        QCOMPARE(t.totalRowCount(), 1);

        QCOMPARE(stored(k, kDoc), kPacket);
        QCOMPARE(QDir(dataDir(k)).entryList({"_IMPORTADO_*"}, QDir::Files | QDir::System), QStringList());
        QVERIFY(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
        if (kind == "file") QCOMPARE(readFile(path), content);
        // Told once, not at every look-up, and truthfully: nothing was stored.
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices[0].contains("não foi importado") && notices[0].contains("não foi alterado"),
                 qPrintable(notices[0]));
    }

    void saveAndLoad()
    {
        KlavFixture k;
        XmlDocumentStore st(k.database());
        MemTable t("origem");
        fillTable(t);
        writeFile(dataDir(k) + kDoc, "<arquivo/>");
        st.SAVE_XML_DB(t, dataDir(k) + kDoc);
        // The table's rows are the document now; the older file is set aside.
        QVERIFY(!QFileInfo::exists(dataDir(k) + kDoc));
        QCOMPARE(readFile(dataDir(k) + "_IMPORTADO_" + kDoc), QByteArray("<arquivo/>"));

        // Loading brings the stored structure and rows, replacing what the table held.
        MemTable back("destino");
        back.addField(FieldDef::integer("OUTRO"));
        back.appendRecord({{"OUTRO", 7}});
        QVERIFY(st.LOAD_XML_DB(back, dataDir(k) + kDoc));
        QCOMPARE(back.fieldNames(), t.fieldNames());
        QCOMPARE(back.field("NOME").size, 200);
        QCOMPARE(back.totalRowCount(), 2);
        back.first();
        QCOMPARE(back.text("NOME"), QString("JOSÉ D'ÁVILA & \"FILHOS\""));
        QCOMPARE(back.currency("VALOR"), Currency::fromRaw(123456789));
        QCOMPARE(back.boolean("FAZ"), true);
        back.next();
        QCOMPARE(back.text("NOME"), QString("MARIA DAS GRAÇAS"));
        QVERIFY(back.isNull("VALOR"));
    }

    void emptyTableIsNotStored()
    {
        KlavFixture k;
        XmlDocumentStore st(k.database());
        MemTable t;
        t.addField(FieldDef::string("COD_EMPRESA", 6));
        t.append();   // a new row with nothing typed is no row
        writeFile(dataDir(k) + kDoc, "<arquivo/>");
        st.SAVE_XML_DB(t, dataDir(k) + kDoc);
        QCOMPARE(stored(k, kDoc), QByteArray("<none>"));
        QCOMPARE(readFile(dataDir(k) + kDoc), QByteArray("<arquivo/>"));
    }

    void loadWithoutDocumentLeavesTheTable()
    {
        KlavFixture k;
        XmlDocumentStore st(k.database());
        MemTable t;
        fillTable(t);
        QVERIFY(!st.XML_DB_EXISTE(dataDir(k) + kDoc));
        QVERIFY(!st.LOAD_XML_DB(t, dataDir(k) + kDoc));
        QCOMPARE(t.totalRowCount(), 2);
        QCOMPARE(t.fieldCount(), 4);
    }

    void unreadableDocumentNamesItAndLeavesTheTable()
    {
        KlavFixture k;
        XmlDocumentStore st(k.database());
        store(k, kDoc, "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        MemTable t;
        fillTable(t);
        try {
            st.LOAD_XML_DB(t, dataDir(k) + kDoc);
            QFAIL("no error");
        } catch (const DataError& e) {
            QCOMPARE(e.kind(), DataError::Kind::FileUnreadable);
            QVERIFY2(e.message().contains(kDoc), qPrintable(e.message()));
        }
        QCOMPARE(t.totalRowCount(), 2);
        QCOMPARE(t.fieldCount(), 4);
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
