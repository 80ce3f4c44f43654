// The file form of the in-memory tables: the XML data packet, read and written.

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include "table/DataError.h"
#include "table/MemTable.h"

using namespace velmar;

namespace {

// Same helper as the shared fixture: only literals that parse are passed, since the optional
// result is dereferenced directly.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, so a comparison with it fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY inside a void helper returns only from the helper, and the failure is still recorded
    // for the running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One row with a NOME field of the given bytes, behind the given XML declaration.
QByteArray namePacket(const QByteArray& declaration, const QByteArray& name)
{
    // The declaration may be empty; the NOME field is 40 wide and the single row carries RowState
    // 4, an inserted row.
    return declaration +
           "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"40\"/>"
           "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW RowState=\"4\" NOME=\"" +
           name + "\"/></ROWDATA></DATAPACKET>";
}

// The sixteen field names in the order the signature fixture defines them, compared by position
// below.
const char* const kSignatureFields[] = {"COD_EMPRESA",  "FAZ_ESQUERDA", "NOME_ESQUERDA", "CARGO_ESQUERDA",
                                        "CPF_ESQUERDA", "FAZ_CENTRO",   "NOME_CENTRO",   "CARGO_CENTRO",
                                        "CPF_CENTRO",   "FAZ_DIREITA",  "NOME_DIREITA",  "CARGO_DIREITA",
                                        "CPF_DIREITA",  "TIPO_ESQUERDA", "TIPO_CENTRO",  "TIPO_DIREITA"};

}  // namespace

class TestMemTablePacket : public QObject {
    Q_OBJECT

private slots:
    void packetText()
    {
        MemTable t("T");
        t.addField(FieldDef::string("COD", 6).setRequired());
        t.addField(FieldDef::string("NOME", 40));
        t.addField(FieldDef::smallInt("QTD"));
        t.addField(FieldDef::largeInt("TOTAL"));
        t.addField(FieldDef::currency("VALOR"));
        t.addField(FieldDef::floating("TAXA"));
        t.addField(FieldDef::bcd("SALDO", 15, 2));
        t.addField(FieldDef::date("DATA"));
        t.addField(FieldDef::dateTime("HORA"));
        t.addField(FieldDef::boolean("ATIVO"));
        t.addField(FieldDef::memo("OBS"));
        // The calculated DOBRO field must not appear in the packet; only stored fields are
        // written.
        t.addCalculatedField(FieldDef::integer("DOBRO"), [](const RowRef& r) { return FieldValue(r.integer("QTD") * 2); });
        t.appendRecord({{"COD", "1"},
                        {"NOME", "Ação \"A\" & <B>"},
                        {"QTD", 3},
                        {"TOTAL", 9000000000LL},
                        {"VALOR", money("1500.5")},
                        {"TAXA", 0.25},
                        {"SALDO", money("1234.5")},
                        {"DATA", QDate(2024, 3, 31)},
                        {"HORA", QDateTime(QDate(2024, 3, 31), QTime(14, 5, 0, 7))},
                        {"ATIVO", true},
                        {"OBS", "linha 1\nlinha 2"}});
        // Null fields are left out of the ROW element entirely, so this row carries only COD and
        // ATIVO.
        t.appendRecord({{"COD", "2"}, {"ATIVO", false}});

        // The expected bytes pin the mapping from field kinds to fieldtype names: currency is r8
        // with a Money subtype, bcd is fixed with decimals and width, and memo is bin.hex with a
        // Text subtype. They also pin the escaping of quotes, ampersands, angle brackets and
        // newlines, the TRUE/FALSE booleans, the compact date forms and the closing line break.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"COD\" fieldtype=\"string\" required=\"true\" WIDTH=\"6\"/>"
            "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"40\"/>"
            "<FIELD attrname=\"QTD\" fieldtype=\"i2\"/>"
            "<FIELD attrname=\"TOTAL\" fieldtype=\"i8\"/>"
            "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
            "<FIELD attrname=\"TAXA\" fieldtype=\"r8\"/>"
            "<FIELD attrname=\"SALDO\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
            "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
            "<FIELD attrname=\"HORA\" fieldtype=\"dateTime\"/>"
            "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"
            "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA>"
            "<ROW COD=\"1\" NOME=\"A\xC3\xA7\xC3\xA3o &quot;A&quot; &amp; &lt;B&gt;\" QTD=\"3\" TOTAL=\"9000000000\" "
            "VALOR=\"1500.5\" TAXA=\"0.25\" SALDO=\"1234.5\" DATA=\"20240331\" HORA=\"20240331T14:05:00007\" "
            "ATIVO=\"TRUE\" OBS=\"linha 1&#10;linha 2\"/>"
            "<ROW COD=\"2\" ATIVO=\"FALSE\"/>"
            "</ROWDATA></DATAPACKET>\n";
        // The comparison is byte for byte, so the order of attributes and fields is part of the
        // format.
        QCOMPARE(t.toBytes(), expected);
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ROIN14.XML");
        MemTable t("CdsIn14");
        t.addField(FieldDef::string("ANEXO", 3).setRequired());
        t.addField(FieldDef::string("ESPECIFICACAO", 60).setWide());
        t.addField(FieldDef::smallInt("ITEM").setReadOnly());
        t.addField(FieldDef::integer("GRUPO"));
        t.addField(FieldDef::largeInt("GRANDE"));
        t.addField(FieldDef::currency("EMPMES"));
        t.addField(FieldDef::bcd("VALOR", 18, 4));
        t.addField(FieldDef::floating("PERCE"));
        t.addField(FieldDef::date("LICIT_DATA"));
        t.addField(FieldDef::dateTime("MOMENTO"));
        t.addField(FieldDef::boolean("FAZ"));
        t.addField(FieldDef::memo("OBS"));
        // Each kind is pushed to an extreme (the smallest int, the largest int64, four currency
        // decimals, a third as a double, milliseconds, CR LF and tabs in the memo) to show that
        // nothing is lost.
        const FieldAssignments full = {
            {"ANEXO", "9"},
            {"ESPECIFICACAO", "Manutenção & Educação: \"Ensino\" <Fundamental> à noite ‘€’"},
            {"GRUPO", -2147483647 - 1},
            {"GRANDE", std::numeric_limits<std::int64_t>::max()},
            {"EMPMES", money("12345678901.2345")},
            {"VALOR", money("-0.0001")},
            {"PERCE", 1.0 / 3},
            {"LICIT_DATA", QDate(1999, 12, 31)},
            {"MOMENTO", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))},
            {"FAZ", false},
            {"OBS", "primeira linha\r\nsegunda\tcom tab e 'aspas'\n"},
        };
        t.appendRecord(full);
        t.appendRecord({{"ANEXO", "8"}});   // everything else null
        t.saveToFile(path);
        // The wide field is stored as UTF-8, so its accented text appears as UTF-8 bytes in the
        // file.
        QVERIFY(readAll(path).contains(QStringLiteral("Manutenção").toUtf8()));

        // A table with no fields of its own takes its whole definition from the file.
        MemTable back;
        back.loadFromFile(path);
        // The loop checks each definition attribute, size, decimals, width flag, required and
        // read-only among them, and then every value of both rows.
        QCOMPARE(back.dataFieldCount(), t.dataFieldCount());
        for (int i = 0; i < t.dataFieldCount(); ++i) {
            const FieldDef &a = t.field(i), &b = back.field(i);
            QCOMPARE(b.name, a.name);
            QCOMPARE(int(b.type), int(a.type));
            QCOMPARE(b.size, a.size);
            QCOMPARE(b.decimals, a.decimals);
            QCOMPARE(b.wide, a.wide);
            QCOMPARE(b.required, a.required);
            QCOMPARE(b.readOnly, a.readOnly);
        }
        QCOMPARE(back.totalRowCount(), 2);
        const std::vector<RowRef> before = t.allRows(), after = back.allRows();
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < t.dataFieldCount(); ++i)
                QVERIFY2(after[r].value(i) == before[r].value(i), qPrintable(t.field(i).name));
        // text gives the plain value, with a dot and all four decimals and no grouping.
        QCOMPARE(after[0].text("EMPMES"), QString("12345678901.2345"));

        // Bytes, as the document store keeps them, read the same.
        MemTable fromBytes;
        // The second argument names the packet in error messages when no file path exists.
        fromBytes.loadFromBytes(back.toBytes(), "ROIN14.XML");
        // full[1] is the ESPECIFICACAO assignment, the text with the most characters to escape.
        QCOMPARE(fromBytes.find({"ANEXO"}, {"9"})->value("ESPECIFICACAO"), full[1].second);
    }

    void legacySignatureDocument()
    {
        const QString path = QStringLiteral(VELMAR_SOURCE_DIR "/tests/data/fixtures/ASSINATURA_RELATORIO.XML");
        const QByteArray original = readAll(path);
        QVERIFY(original.contains("GRA\xC7" "AS"));   // the fixture is in ISO-8859-1

        MemTable cds("CdsAssinatura");
        cds.loadFromFile(path);
        // Loading leaves the fixture file exactly as it was.
        QCOMPARE(readAll(path), original);
        QCOMPARE(cds.dataFieldCount(), 16);
        for (int i = 0; i < 16; ++i) QCOMPARE(cds.field(i).name, QString(kSignatureFields[i]));
        QCOMPARE(cds.field("COD_EMPRESA").size, 6);
        QCOMPARE(cds.field("CPF_CENTRO").size, 20);
        QCOMPARE(cds.field("NOME_ESQUERDA").size, 200);
        QCOMPARE(cds.field("FAZ_CENTRO").type, FieldType::Boolean);
        QCOMPARE(cds.field("TIPO_DIREITA").type, FieldType::Integer);
        QCOMPARE(cds.totalRowCount(), 3);

        // As the signature lookup selects an entity: its code as text without leading zeros.
        cds.setFilter([](const RowRef& r) { return r.text("COD_EMPRESA") == "2"; });
        QCOMPARE(cds.recordCount(), 1);
        cds.first();
        QCOMPARE(cds.text("NOME_ESQUERDA"), QString("ANA LÚCIA GONÇALVES"));
        QCOMPARE(cds.text("CARGO_ESQUERDA"), QString("Secretária Municipal de Saúde"));
        QCOMPARE(cds.text("NOME_DIREITA"), QString("JOÃO BATISTA D'ÁVILA"));
        QCOMPARE(cds.text("CARGO_DIREITA"), QString("Tesoureiro & Ordenador \"Substituto\""));
        QCOMPARE(cds.boolean("FAZ_DIREITA"), true);
        QCOMPARE(cds.integer("TIPO_DIREITA"), 3);

        cds.setFilter([](const RowRef& r) { return r.text("COD_EMPRESA") == "3"; });
        cds.first();
        QCOMPARE(cds.boolean("FAZ_ESQUERDA"), false);
        // An attribute absent from a row loads as null.
        QVERIFY(cds.isNull("NOME_ESQUERDA"));   // absent in the packet
        QCOMPARE(cds.text("CARGO_CENTRO"), QString("Contadora"));

        cds.setFilter([](const RowRef& r) { return r.text("COD_EMPRESA") == "01"; });
        QVERIFY(cds.isEmpty());
        // Reading from an empty view gives an empty text rather than an error.
        QVERIFY(cds.text("NOME_ESQUERDA").isEmpty());
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QString>("name");

        // The declared encoding decides how the bytes are read; ISO-8859-1 is read with
        // Windows-1252 meanings, as the expected dash in the next row shows.
        QTest::newRow("Windows-1252 declared")
            << namePacket("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "\x93Jo\xE3o\x94 \x80") << "“João” €";
        QTest::newRow("ISO-8859-1 declared, read as its Windows superset")
            << namePacket("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>", "Concei\xE7\xE3o \x96 x")
            << "Conceição – x";
        // With no declaration, both single-byte Windows text and UTF-8 text are accepted, as these
        // two rows show.
        QTest::newRow("none declared, Windows bytes")
            << namePacket("<?xml version=\"1.0\" standalone=\"yes\"?>", "Sa\xFA" "de") << "Saúde";
        QTest::newRow("none declared, UTF-8 text")
            << namePacket("<?xml version=\"1.0\" standalone=\"yes\"?>", "Sa\xC3\xBA" "de") << "Saúde";
        QTest::newRow("UTF-8 with byte order mark")
            << QByteArray("\xEF\xBB\xBF") + namePacket("<?xml version=\"1.0\"?>", "Sa\xC3\xBA" "de") << "Saúde";
        // The UTF-16 row is built by re-encoding the whole UTF-8 packet as UTF-16LE and putting
        // the FF FE byte order mark in front.
        QStringEncoder utf16(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 with byte order mark")
            << QByteArray("\xFF\xFE") +
                   QByteArray(utf16(QString::fromUtf8(namePacket("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "Sa\xC3\xBA" "de"))))
            << "Saúde";
        // Blank characters before the root element are skipped, and numeric character references
        // are expanded.
        QTest::newRow("leading blanks, character reference")
            << QByteArray(" \r\n\t") + namePacket("", "A&#231;&#227;o") << "Ação";
    }

    void encodings()
    {
        QFETCH(QByteArray, packet);
        QFETCH(QString, name);
        MemTable t;
        t.loadFromBytes(packet, "X.XML");
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.text("NOME"), name);
    }

    void rejectedFiles_data()
    {
        using K = DataError::Kind;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("why");

        // good is a valid packet; cutting its last 30 bytes leaves unbalanced XML.
        const QByteArray good = namePacket("<?xml version=\"1.0\"?>", "x");
        // The size is given explicitly because the bytes contain zeros that would otherwise end
        // the literal.
        QTest::newRow("older binary form") << QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\xDE\x00\x00\x00", 12)
                                           << int(K::BinaryFile) << "binário";
        QTest::newRow("binary form after a byte order mark") << QByteArray("\xEF\xBB\xBF\x96\x19\xE0\xBD")
                                                             << int(K::BinaryFile) << "binário";
        QTest::newRow("empty") << QByteArray() << int(K::FileUnreadable) << "vazio";
        QTest::newRow("cut short") << good.left(good.size() - 30) << int(K::FileUnreadable) << "XML inválido";
        QTest::newRow("not a data packet") << QByteArray("<html><body/></html>") << int(K::FileUnreadable)
                                           << "não é um pacote de dados";
        QTest::newRow("no field list") << QByteArray("<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>")
                                       << int(K::FileUnreadable) << "lista de campos";
        // A document type declaration is refused as soon as it appears, whatever its entities
        // would expand to.
        QTest::newRow("entities defined in a DTD")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>") +
                   namePacket("", "&b;")
            << int(K::FileUnreadable) << "DTD";
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") +
                   namePacket("", "&x;")
            << int(K::FileUnreadable) << "DTD";
        // Deep nesting: refused at a fixed depth, in time linear in the file.
        QTest::newRow("100k nested elements")
            << QByteArray("<DATAPACKET Version=\"2.0\">") + QByteArray("<a>").repeated(100000)
                   + QByteArray("</a>").repeated(100000) + "</DATAPACKET>"
            << int(K::FileUnreadable) << "aninhados";
        QTest::newRow("nesting inside the field list")
            << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>") + QByteArray("<x>").repeated(500)
            << int(K::FileUnreadable) << "aninhados";
        // Without a DTD, an entity reference that was never declared is plain invalid XML.
        QTest::newRow("undeclared entity") << namePacket("", "&x;") << int(K::FileUnreadable) << "XML inválido";
        QTest::newRow("field kind not kept")
            << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"nested\"/>"
                          "</FIELDS></METADATA><ROWDATA/></DATAPACKET>")
            << int(K::FileUnreadable) << "\"nested\"";
        QTest::newRow("value of the wrong kind")
            << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
                          "</FIELDS></METADATA><ROWDATA><ROW N=\"1\"/><ROW N=\"dez\"/></ROWDATA></DATAPACKET>")
            << int(K::FileUnreadable) << "registro 2";
        QTest::newRow("unknown encoding") << namePacket("<?xml version=\"1.0\" encoding=\"x-klingon\"?>", "x")
                                          << int(K::FileUnreadable) << "x-klingon";
        QTest::newRow("UTF-8 declared, other bytes") << namePacket("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "S\xFA")
                                                     << int(K::FileUnreadable) << "UTF-8";
    }

    void rejectedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath("VEREADOR_RO.XML");
        writeAll(path, bytes);
        MemTable t("CdsVereador");
        t.addField(FieldDef::string("NOME", 10));
        // The table is filled before the load so that the test can show a failed load leaves it
        // unchanged.
        t.appendRecord({{"NOME", "antes"}});

        try {
            t.loadFromFile(path);
            QFAIL("the file was read");
        } catch (const DataError& e) {
            QCOMPARE(int(e.kind()), kind);
            // The message names the file and the reason, and the error's file() returns the path.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            QVERIFY2(e.message().contains(why), qPrintable(e.message()));
            QCOMPARE(e.file(), path);
        }
        // A failed load neither changes the file nor leaves any other file in the directory.
        QCOMPARE(readAll(path), bytes);   // left untouched
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"VEREADOR_RO.XML"});
        QCOMPARE(t.dataFieldCount(), 1);   // and the table as it was
        // The table keeps its old field and row, so the packet is applied only once it has been
        // read completely.
        QCOMPARE(t.text("NOME"), QString("antes"));

        // A packet from the database is named by the document's name.
        try {
            // From bytes, the document name stands in for the path in the message.
            t.loadFromBytes(bytes, "ASSINATURA_RELATORIO.XML");
            QFAIL("the packet was read");
        } catch (const DataError& e) {
            QVERIFY(e.message().contains("ASSINATURA_RELATORIO.XML"));
        }
    }

    void missingFile()
    {
        MemTable t;
        try {
            t.loadFromFile("/nao/existe/ROX9.XML");
            QFAIL("no error");
        } catch (const DataError& e) {
            // A missing file is its own kind, apart from files that exist but cannot be read.
            QCOMPARE(e.kind(), DataError::Kind::FileNotFound);
            QVERIFY(e.message().contains("/nao/existe/ROX9.XML"));
        }
    }

    void loadIntoDefinedFields()
    {
        const QByteArray packet =
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"MES\" fieldtype=\"i2\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"90\"/>"
            "<FIELD attrname=\"EXTRA\" fieldtype=\"string\" WIDTH=\"5\"/>"
            "<FIELD attrname=\"EMPMES\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW MES=\"3\" NOME=\"x\" EXTRA=\"e\" EMPMES=\"10.25\"/>"
            "</ROWDATA></DATAPACKET>";
        // The predefined fields differ from the packet on purpose: MES is integer against i2, NOME
        // is 70 against 90 and EMPMES is currency against fixed.
        auto defined = [] {
            auto t = std::make_unique<MemTable>("ROX9");
            t->addField(FieldDef::integer("MES").setRequired());
            t->addField(FieldDef::string("NOME", 70));
            t->addField(FieldDef::currency("EMPMES").setDisplayFormat("#,0.00;-#,0.00"));
            t->addCalculatedField(FieldDef::currency("DOBRO"), [](const RowRef& r) { return FieldValue(r.currency("EMPMES").mul(2)); });
            return t;
        };

        // Compatible kinds are taken in; the fields keep their rules, extra ones follow.
        auto t = defined();
        t->loadFromBytes(packet, "ROX9.XML");
        // Defined stored fields keep their order, fields found only in the packet follow them, and
        // calculated fields come last.
        QCOMPARE(t->fieldNames(), (QStringList{"MES", "NOME", "EMPMES", "EXTRA", "DOBRO"}));
        QCOMPARE(t->field("MES").type, FieldType::Integer);
        // A compatible kind keeps the defined type and rules, while the width is taken from the
        // packet.
        QVERIFY(t->field("MES").required);
        QCOMPARE(t->field("NOME").size, 90);
        QCOMPARE(t->displayText("EMPMES"), QString("10,25"));
        // The loaded 10.25 feeds the calculated field at once: 10.25 × 2 = 20.5.
        QCOMPARE(t->currency("DOBRO"), money("20.5"));
        QCOMPARE(t->text("EXTRA"), QString("e"));

        auto failsWith = [&](FieldDef extra, DataError::Kind kind, const QString& field) {
            auto table = defined();
            // The extra field is defined with no counterpart of its own kind in the packet.
            table->addField(extra);
            try {
                table->loadFromBytes(packet, "ROX9.XML");
                QFAIL("no error");
            } catch (const DataError& e) {
                QCOMPARE(e.kind(), kind);
                QCOMPARE(e.field(), field);
                QCOMPARE(e.dataset(), QString("ROX9"));
            }
            // After the failure the table still holds its four defined stored fields, so EXTRA was
            // not appended either.
            QCOMPARE(table->dataFieldCount(), 4);
        };
        failsWith(FieldDef::smallInt("QUANT"), DataError::Kind::MissingField, "QUANT");
        // "Extra" matches EXTRA despite the case, but a date cannot take the packet's string
        // field.
        failsWith(FieldDef::date("Extra"), DataError::Kind::FieldTypeChanged, "Extra");
    }

    void changeLog()
    {
        // Rows inserted (4), an original (1) with its modification (8), a deletion (2).
        MemTable t;
        // The modification row carries only V, so b keeps C from its original and takes V 20; the
        // deleted c is dropped, and d, which has no RowState, stays with a null V.
        t.loadFromBytes("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                        "<FIELD attrname=\"C\" fieldtype=\"string\" WIDTH=\"3\"/><FIELD attrname=\"V\" fieldtype=\"i4\"/>"
                        "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 4 3 1 8 4 0 2\"/></METADATA><ROWDATA>"
                        "<ROW RowState=\"4\" C=\"a\" V=\"1\"/><ROW RowState=\"1\" C=\"b\" V=\"2\"/>"
                        "<ROW RowState=\"8\" V=\"20\"/><ROW RowState=\"2\" C=\"c\" V=\"3\"/><ROW C=\"d\"/>"
                        "</ROWDATA></DATAPACKET>",
                        "X.XML");
        QStringList rows;
        for (const RowRef& r : t.allRows()) rows << r.text("C") + "=" + r.text("V");
        // Only the rows that result from applying the log are listed, so the deleted row and the
        // separate modification row do not appear.
        QCOMPARE(rows, (QStringList{"a=1", "b=20", "d="}));
    }

    void atomicSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ROX9.XML");
        // An existing file is replaced, not appended to.
        writeAll(path, "conteúdo anterior");
        MemTable t;
        t.addField(FieldDef::string("NOME", 10));
        t.append();
        // The row is still being appended when saveToFile is called; the save posts it and leaves
        // the table in Browse.
        t.setValue("NOME", "novo");   // a pending row is posted by the save
        t.saveToFile(path);
        QCOMPARE(t.state(), MemTable::State::Browse);
        // Only the target file remains in the directory after the save.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ROX9.XML"});   // no temporary left
        MemTable back;
        back.loadFromFile(path);
        QCOMPARE(back.text("NOME"), QString("novo"));

        const QString nowhere = dir.filePath("falta/ROX9.XML");
        try {
            // The parent directory does not exist, so the save fails with FileUnwritable, names
            // the path and creates nothing there.
            t.saveToFile(nowhere);
            QFAIL("no error");
        } catch (const DataError& e) {
            QCOMPARE(e.kind(), DataError::Kind::FileUnwritable);
            QVERIFY(e.message().contains(nowhere));
        }
        QVERIFY(!QFile::exists(nowhere));
    }
};

// QTEST_MAIN provides the application object and runs every slot of the class in order.
QTEST_MAIN(TestMemTablePacket)
#include "tst_memtable_packet.moc"
