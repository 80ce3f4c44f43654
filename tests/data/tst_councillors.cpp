// The councillors' subsidies: the value normaliser of each kind, and the three actions that
// rewrite "VEREADOR_RO.XML" (Confirm, Delete, Duplicate) read back from the file itself.

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "../common/ScriptedMessages.h"
#include "data/Councillors.h"
#include "errors/ErrorHandler.h"
#include "table/DataError.h"

using namespace velmar;
namespace c = councillor;

// QtTest runs these private slots in declaration order, and each slot named with _data fills the
// rows that the slot of the same name then runs once per row.
class TestCouncillors : public QObject {
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void names_data();
    void names();
    void amounts_data();
    void amounts();
    void unreadableAmount();

    void confirm_data();
    void confirm();
    void conversionErrorLeavesTheFile();
    void deleteKeepsTheOtherRows();
    void deleteWithoutRows();
    void duplicateSavesNormalised();
    void binaryFileIsLeftAlone();
    void firstUseWritesNothing();
};

namespace {

// The six values a user types, in the order type() writes them to Entidade, Referencia, Nome, Cpf,
// Mensal and Extraordinario; the saved file holds eight columns, so the one at index 1 and the
// total are never typed here.
struct Typed {
    QString entidade, referencia, nome, cpf, mensal, extra;
};

class Fixture {
public:
    // dir and messages are declared before data, so they are built first and data can take the
    // directory path and the message sink; reordering the three fields would pass data members
    // that are not yet constructed.
    Fixture() : data(PrivateTableFile(dir.path() + "/", privatefile::Councillors), messages) {}
    QString path() const { return dir.path() + "/" + privatefile::Councillors; }

    void type(const Typed& t)
    {
        // Appends a row and sets its text without posting it, so the row stays as typed until
        // confirm(), duplicate() or post() is called.
        MemTable& v = data.CdsVereador;
        v.append();
        v.setText(c::Entidade, t.entidade);
        v.setText(c::Referencia, t.referencia);
        v.setText(c::Nome, t.nome);
        v.setText(c::Cpf, t.cpf);
        v.setText(c::Mensal, t.mensal);
        v.setText(c::Extraordinario, t.extra);
    }

    // A file as an earlier save left it: every field given.
    void writeFile(const QList<QStringList>& rows)
    {
        // A separate MemTable with the councillor fields writes the rows as given, without going
        // through CouncillorsData and its normalisers, so the file reads like an earlier save.
        MemTable t;
        defineCouncillorFields(t);
        for (const QStringList& r : rows) {
            t.append();
            // Fields are set by index 0 to 7; r.value(i) yields an empty string when a row has
            // fewer than eight entries.
            for (int i = 0; i < 8; ++i) t.setText(t.field(i).name, r.value(i));
            t.post();
        }
        t.saveToFile(path());
    }

    // The rows of the file, as a fresh screen would open it.
    QList<QStringList> fileRows()
    {
        ScriptedMessages m;
        // A second CouncillorsData with its own ScriptedMessages reads the file, so messages from
        // reading it back never mix into the fixture's own list.
        CouncillorsData again(PrivateTableFile(dir.path() + "/", privatefile::Councillors), m);
        again.FormShow();
        QList<QStringList> out;
        MemTable& t = again.CdsVereador;
        for (t.first(); !t.eof(); t.next()) {
            QStringList r;
            // Collects all eight columns by index, including column 1 and the total, which type()
            // never sets.
            for (int i = 0; i < 8; ++i) r << t.text(t.field(i).name);
            out << r;
        }
        return out;
    }

    QByteArray bytes() const
    {
        QFile f(path());
        // An absent or unopenable file reads as an empty QByteArray, which lets the tests compare
        // bytes before and after an action.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    ScriptedMessages messages;
    CouncillorsData data;
};

}  // namespace

void TestCouncillors::codes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The "I" normaliser keeps only digits: separators are dropped, a letter ends the text
    // ("12A34" gives "12"), an empty or separator-only text gives "0", a leading letter gives "",
    // and leading zeros stay.
    QTest::newRow("CPF with dots and dash") << "123.456.789-01" << "12345678901";
    QTest::newRow("parentheses and spaces") << "(69) 3222 1111" << "6932221111";
    QTest::newRow("slash and comma") << "12/3,4" << "1234";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("only separators") << ".-/ " << "0";
    QTest::newRow("letter inside") << "12A34" << "12";
    QTest::newRow("letter first") << "A123" << "";
    QTest::newRow("leading zeros kept") << "0007" << "0007";
}

void TestCouncillors::codes()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(NormalizaTexto("I", typed), stored);
}

void TestCouncillors::names_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("accented word") << "Ação" << "Acao";
    // The "C" normaliser writes "&" as "e", turns "\" into "/", maps each accented letter to its
    // plain one and each listed symbol to a space.
    QTest::newRow("ampersand") << "Silva & Filhos" << "Silva e Filhos";
    QTest::newRow("backslash") << "A\\B" << "A/B";
    QTest::newRow("symbols to spaces") << "a^b`c~d¦e§f¨g´h·ißjþk–l€m" << "a b c d e f g h i j k l m";
    QTest::newRow("a group") << "ªàáâãä" << "aaaaaa";
    QTest::newRow("o group") << "°ºòóôõö" << "ooooooo";
    QTest::newRow("capital A") << "ÀÁÂÃÄ" << "AAAAA";
    QTest::newRow("cedilla") << "Çç" << "Cc";
    QTest::newRow("e") << "ÈÉÊËèéêë" << "EEEEeeee";
    QTest::newRow("i") << "ÌÍÎÏìíîï" << "IIIIiiii";
    QTest::newRow("n") << "Ññ" << "Nn";
    QTest::newRow("capital O") << "ÒÓÔÕÖ" << "OOOOO";
    QTest::newRow("u") << "ÙÚÛÜùúûü" << "UUUUuuuu";
    // Spaces behave as if each pair were replaced once by a single space: 2 become 1, 3 become 2
    // (one pair plus one left) and 4 become 2.
    QTest::newRow("four spaces become two") << "JOSE    SILVA" << "JOSE  SILVA";
    QTest::newRow("three spaces become two") << "JOSE   SILVA" << "JOSE  SILVA";
    // The en dash becomes a space, giving three spaces between the words, which then come down to
    // two.
    QTest::newRow("dash between words, then halved") << "Maria – José" << "Maria  Jose";
    QTest::newRow("other characters kept") << "D'Ávila-Neto 2º" << "D'Avila-Neto 2o";
}

void TestCouncillors::names()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(NormalizaTexto("C", typed), stored);
}

void TestCouncillors::amounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The "V" normaliser accepts a comma or a point as the decimal separator and always writes two
    // decimals with a point; a third decimal is cut, not rounded, so 1500.567 gives 1500.56.
    QTest::newRow("whole") << "1500" << "1500.00";
    QTest::newRow("comma, one decimal") << "1500,5" << "1500.50";
    QTest::newRow("point, three decimals cut") << "1500.567" << "1500.56";
    QTest::newRow("negative") << "-3,1" << "-3.10";
    QTest::newRow("blank") << "" << "0.00";
    QTest::newRow("spaces") << "   " << "0.00";
    QTest::newRow("separator last") << "12," << "12.00";
}

void TestCouncillors::amounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(NormalizaTexto("V", typed), stored);
}

void TestCouncillors::unreadableAmount()
{
    // Letters in an amount and a text with both a point and a comma throw ConversionError instead
    // of yielding a value.
    QVERIFY_THROWS_EXCEPTION(ConversionError, NormalizaTexto("V", "12x"));
    QVERIFY_THROWS_EXCEPTION(ConversionError, typedAmount("1.500,00"));
    // Unlike the "V" normaliser, which cuts 1500.567 to 1500.56, typedAmount rounds the third
    // decimal.
    QCOMPARE(typedAmount("1.005").toPlain(2), QString("1.01"));   // "1,005" rounded half away from zero
}

void TestCouncillors::confirm_data()
{
    QTest::addColumn<QString>("mensal");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("stored");   // subMensal, subExtraordinario, subTotal
    // The total is Mensal plus Extraordinario, each rounded to cents first: "0,005" gives 0.01,
    // "0,004" gives 0.00, total 0.01; an empty extraordinary amount is stored as 0.00.
    QTest::newRow("extraordinary empty") << "1500" << "" << QStringList{"1500.00", "0.00", "1500.00"};
    QTest::newRow("point and comma decimals") << "1500.5" << "200,25" << QStringList{"1500.50", "200.25", "1700.75"};
    QTest::newRow("rounded to cents") << "0,005" << "0,004" << QStringList{"0.01", "0.00", "0.01"};
    QTest::newRow("negative") << "-3,1" << "1" << QStringList{"-3.10", "1.00", "-2.10"};
}

void TestCouncillors::confirm()
{
    QFETCH(QString, mensal);
    QFETCH(QString, extra);
    QFETCH(QStringList, stored);
    Fixture f;
    f.data.FormShow();
    // Entidade "0.12" loses its point and becomes "012"; the two spaces in the name come down to
    // one.
    f.type({"0.12", "31/03/2024", "Ação  Gonçalves", "123.456.789-01", mensal, extra});
    f.data.confirm();

    QCOMPARE(f.messages.last().text, QString("Arquivo Salvo com Sucesso!"));
    // A successful confirm reports with the Information icon, while delete uses the same text with
    // Warning.
    QCOMPARE(f.messages.last().icon, MessageIcon::Information);
    const QList<QStringList> rows = f.fileRows();
    QCOMPARE(rows.size(), 1);
    // Column 1 is not typed and reads back empty; Referencia is at index 2.
    QCOMPARE(rows[0].mid(0, 5), (QStringList{"012", "", "31/03/2024", "Acao Goncalves", "12345678901"}));
    QCOMPARE(rows[0].mid(5), stored);
    // The raw file must hold the amount in the subMensal attribute exactly as the table reads it
    // back.
    QVERIFY(f.bytes().contains(QByteArray("subMensal=\"") + stored[0].toUtf8() + "\""));
    QVERIFY(f.bytes().startsWith("<?xml"));
    // The table on screen shows what was saved.
    QCOMPARE(f.data.CdsVereador.text(c::Total), stored[2]);
}

void TestCouncillors::conversionErrorLeavesTheFile()
{
    Fixture f;
    // The file holds ANA before the failed confirm, so an unchanged file shows that nothing was
    // rewritten.
    f.writeFile({{"1", "31/01/2024", "31/01/2024", "ANA", "1", "10.00", "0.00", "10.00"}});
    const QByteArray before = f.bytes();
    f.data.FormShow();
    // "1.500,00" has both separators, so the amount cannot be read and confirm throws before the
    // file is touched or any message is shown.
    f.type({"2", "29/02/2024", "BIA", "2", "1.500,00", ""});
    QVERIFY_THROWS_EXCEPTION(ConversionError, f.data.confirm());
    QCOMPARE(f.bytes(), before);
    QVERIFY(f.messages.shown().isEmpty());
}

void TestCouncillors::deleteKeepsTheOtherRows()
{
    Fixture f;
    const QStringList ana{"1", "31/01/2024", "31/01/2024", "ANA", "111", "10.00", "2.50", "12.50"};
    const QStringList bia{"2", "29/02/2024", "29/02/2024", "BIA", "222", "20.00", "0.00", "20.00"};
    // CID's two dates differ, so a read-back that mixed up columns 1 and 2 would show up.
    const QStringList cid{"3", "31/03/2024", "31/03/2023", "CID", "333", "30.00", "1.00", "31.00"};
    f.writeFile({ana, bia, cid});
    f.data.FormShow();
    // FormShow leaves the cursor on the first row; next() moves it to BIA, the row remove()
    // deletes.
    f.data.CdsVereador.next();
    QVERIFY(f.data.remove());
    QCOMPARE(f.fileRows(), (QList<QStringList>{ana, cid}));
    QCOMPARE(f.messages.last().text, QString("Arquivo Salvo com Sucesso!"));
    QCOMPARE(f.messages.last().icon, MessageIcon::Warning);
}

void TestCouncillors::deleteWithoutRows()
{
    Fixture f;
    f.data.FormShow();
    // With no rows, remove() returns false, warns and creates no file.
    QVERIFY(!f.data.remove());
    QCOMPARE(f.messages.last().text, QString("Não existem registros para Excluir!"));
    QCOMPARE(f.messages.last().icon, MessageIcon::Warning);
    QVERIFY(!QFile::exists(f.path()));
}

void TestCouncillors::duplicateSavesNormalised()
{
    Fixture f;
    f.data.FormShow();
    f.type({"1", "31/03/2024", "José", "1", "1500", ""});
    // duplicate() saves without showing any message; the file then holds the typed row and its
    // copy, both normalised.
    QVERIFY(f.data.duplicate());
    QVERIFY(f.messages.shown().isEmpty());
    const QStringList row{"1", "", "31/03/2024", "Jose", "1", "1500.00", "0.00", "1500.00"};
    QCOMPARE(f.fileRows(), (QList<QStringList>{row, row}));
    QVERIFY(f.bytes().startsWith("<?xml"));

    // An amount that cannot be read stops it: nothing written.
    const QByteArray before = f.bytes();
    // This appends a new row with an amount that cannot be read; duplicate throws and the two
    // saved rows stay byte for byte.
    f.type({"2", "31/03/2024", "Rui", "2", "1.500,00", ""});
    QVERIFY_THROWS_EXCEPTION(ConversionError, f.data.duplicate());
    QCOMPARE(f.bytes(), before);
}

void TestCouncillors::binaryFileIsLeftAlone()
{
    Fixture f;
    // The length of 17 is passed explicitly because the bytes contain zeros, at which a plain C
    // string would end.
    const QByteArray binary("\x96\x19\xE0\xBD\x01\x00\x00\x00subMensal", 17);
    {
        QFile out(f.path());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(binary);
    }
    try {
        // Opening the screen on this file must throw DataError of kind BinaryFile that names the
        // file, and the file must keep its bytes.
        f.data.FormShow();
        QFAIL("a binary file was opened");
    } catch (const DataError& e) {
        QCOMPARE(e.kind(), DataError::Kind::BinaryFile);
        QVERIFY(e.message().contains(privatefile::Councillors));
    }
    QCOMPARE(f.bytes(), binary);
}

void TestCouncillors::firstUseWritesNothing()
{
    Fixture f;
    // With no file, FormShow opens an empty table; posting a row does not save, so the directory
    // still holds no file at all.
    f.data.FormShow();
    QVERIFY(f.data.CdsVereador.isEmpty());
    f.type({"1", "31/03/2024", "ANA", "1", "1", ""});
    f.data.CdsVereador.post();
    QVERIFY(!QFile::exists(f.path()));
    QVERIFY(QDir(f.dir.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestCouncillors)
#include "tst_councillors.moc"
