// The signature document: entity code normalisation, the legacy document written by the
// accounting system (taken over from the data directory), reload at every call.

#include <QtTest>

#include "DemoSignatures.h"
#include "data/SignatureRecords.h"
#include "errors/ErrorHandler.h"
#include "common/KlavFixture.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

// The data directory of the fixture's exercise, where the database file lives too.
QString dataDir(const KlavFixture& k) { return QFileInfo(k.databasePath()).absolutePath() + u'/'; }

// VELMAR_SOURCE_DIR is joined to the literal at compile time, so the fixture is found from the
// source tree wherever the test runs.
const QString kFixture = QStringLiteral(VELMAR_SOURCE_DIR "/tests/data/fixtures/ASSINATURA_RELATORIO.XML");

// The left, centre and right signatures, each as a name followed by its role.
QStringList sixNames(MemTable& t)
{
    QStringList out;
    for (const char* f : {"NOME_ESQUERDA", "CARGO_ESQUERDA", "NOME_CENTRO", "CARGO_CENTRO", "NOME_DIREITA", "CARGO_DIREITA"})
        out << t.text(f);
    return out;
}

}  // namespace

class TestSignature : public QObject {
    Q_OBJECT

private slots:
    void normalisation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("normalised");
        // Leading zeros are dropped: "0001" and "00012" give "1" and "12".
        QTest::newRow("01") << "01" << "1";
        QTest::newRow("0001") << "0001" << "1";
        QTest::newRow("1") << "1" << "1";
        QTest::newRow("two digits") << "12" << "12";
        QTest::newRow("longer than four") << "00012" << "12";
        // A ConversionError is recorded as "<conversion>", so failing codes are compared in the
        // same column as valid ones.
        QTest::newRow("not a number") << "A1" << "<conversion>";
        QTest::newRow("quote") << "1'" << "<conversion>";
    }
    void normalisation()
    {
        QFETCH(QString, code);
        QFETCH(QString, normalised);
        QString got;
        try {
            got = normaliseCompanyCode(code);
        } catch (const ConversionError&) {
            got = "<conversion>";
        }
        QCOMPARE(got, normalised);
    }

    // The document as the accounting system writes it (ISO-8859-1, change log, absent
    // values), found as a file of the data directory.
    void legacyDocument_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("six");
        const QString maria = "MARIA DAS GRAÇAS LEÃO";
        QTest::newRow("01") << "01" << QStringList{"JOSÉ ANTÔNIO DA CONCEIÇÃO", "Prefeito Municipal", maria,
                                                   "Contadora - CRC/RO nº 1234", "", ""};
        QTest::newRow("0002") << "0002" << QStringList{"ANA LÚCIA GONÇALVES", "Secretária Municipal de Saúde", maria,
                                                       "Contadora - CRC/RO nº 1234", "JOÃO BATISTA D'ÁVILA",
                                                       "Tesoureiro & Ordenador \"Substituto\""};
        QTest::newRow("3") << "3" << QStringList{"", "", maria, "Contadora", "", ""};
        // An entity with no row in the document gives six empty texts.
        QTest::newRow("no row") << "9" << QStringList{"", "", "", "", "", ""};
    }
    void legacyDocument()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, six);
        KlavFixture k;
        // The copy sits in the data directory under the document's name, where VerificaAssinatura
        // looks for it.
        QVERIFY(QFile::copy(kFixture, dataDir(k) + kSignaturesDocument));
        XmlDocumentStore store(k.database());
        SignatureRecords a(store);
        a.VerificaAssinatura(code, dataDir(k));
        QCOMPARE(sixNames(a.CdsAssinatura()), six);
        // After the call, a file named with the "_IMPORTADO_" prefix must exist in the data
        // directory.
        QVERIFY(QFileInfo::exists(dataDir(k) + "_IMPORTADO_" + kSignaturesDocument));
        // The loaded table keeps all 16 signature fields, not just the six compared.
        QCOMPARE(a.CdsAssinatura().fieldCount(), 16);
    }

    // The filter compares the text without leading zeros: a document that wrote "01"
    // matches no entity.
    void codeStoredWithLeadingZeroMatchesNothing()
    {
        KlavFixture k;
        XmlDocumentStore store(k.database());
        MemTable doc;
        defineSignatureFields(doc);
        // The row is stored with code "01" exactly as given.
        doc.appendRecord({{"COD_EMPRESA", "01"}, {"NOME_ESQUERDA", "FULANO"}});
        store.SAVE_XML_DB(doc, dataDir(k) + kSignaturesDocument);

        SignatureRecords a(store);
        a.VerificaAssinatura("01", dataDir(k));
        // The row exists (totalRowCount is 1) but the filter hides it, so the visible table is
        // empty and reading a field gives an empty text.
        QVERIFY(a.CdsAssinatura().isEmpty());
        QCOMPARE(a.CdsAssinatura().text("NOME_ESQUERDA"), QString());
        QCOMPARE(a.CdsAssinatura().totalRowCount(), 1);
    }

    void withoutDocumentTheTableIsEmptyAndNothingIsStored()
    {
        KlavFixture k;
        XmlDocumentStore store(k.database());
        SignatureRecords a(store);
        a.VerificaAssinatura("1", dataDir(k));
        // With no document the table is still open with its 16 fields and no rows, and nothing is
        // written to XMLFORFILES.
        QVERIFY(a.isOpen());
        QCOMPARE(a.CdsAssinatura().fieldNames(),
                 (QStringList{"COD_EMPRESA", "FAZ_ESQUERDA", "NOME_ESQUERDA", "CARGO_ESQUERDA", "CPF_ESQUERDA",
                              "FAZ_CENTRO", "NOME_CENTRO", "CARGO_CENTRO", "CPF_CENTRO", "FAZ_DIREITA",
                              "NOME_DIREITA", "CARGO_DIREITA", "CPF_DIREITA", "TIPO_ESQUERDA", "TIPO_CENTRO",
                              "TIPO_DIREITA"}));
        QVERIFY(a.CdsAssinatura().isEmpty());
        QCOMPARE(k.rows("SELECT COUNT(*) FROM XMLFORFILES").value(0), QString("0"));
        // A code that is not a number throws even when there is no document.
        QVERIFY_THROWS_EXCEPTION(ConversionError, a.VerificaAssinatura("x", dataDir(k)));
    }

    // A signature changed in the accounts module is seen by the next report; the demo
    // document has one row per entity.
    void reloadedAtEveryCallAndDemoDocument()
    {
        KlavFixture k;
        // Client 1 supplies the mayor and the accountant; entity 2 also has an authorising officer
        // in TABEMPRESA, and entity 1 does not.
        k.execute("INSERT INTO CADCLI (CODCLI, MEXER, PRE, PREN, CON, CONN) VALUES "
              "(1, '2024', 'Prefeito', 'PEDRO ÁLVARES', 'Contador', 'CLÁUDIA SILVA')");
        k.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
        k.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA) VALUES "
              "(2, 'FUNDO DE SAÚDE', 'JOÃO ORDENADOR', 'Secretário', '111.222.333-44')");
        writeDemoSignatures(k.database());

        XmlDocumentStore store(k.database());
        SignatureRecords a(store);
        a.VerificaAssinatura("2", dataDir(k));
        // For entity 2 the left signature comes from the officer in TABEMPRESA, with its CPF; for
        // entity 1 ("01" normalised to 1) it comes from the mayor in CADCLI, and the centre is the
        // accountant for both.
        QCOMPARE(sixNames(a.CdsAssinatura()),
                 (QStringList{"JOÃO ORDENADOR", "Secretário", "CLÁUDIA SILVA", "Contador", "", ""}));
        QCOMPARE(a.CdsAssinatura().text("CPF_ESQUERDA"), QString("111.222.333-44"));
        a.VerificaAssinatura("01", dataDir(k));
        QCOMPARE(sixNames(a.CdsAssinatura()),
                 (QStringList{"PEDRO ÁLVARES", "Prefeito", "CLÁUDIA SILVA", "Contador", "", ""}));

        EntitySignatures nova;
        nova.empresa = 1;
        nova.esquerda = {true, "NOVO PREFEITO", "Prefeito", {}, 1};
        // After a document holding only entity 1 is written, the next call shows the new name and
        // one row in total, so each call reads the document again.
        writeSignatures(store, {}, {nova});
        a.VerificaAssinatura("1", dataDir(k));
        QCOMPARE(a.CdsAssinatura().text("NOME_ESQUERDA"), QString("NOVO PREFEITO"));
        QCOMPARE(a.CdsAssinatura().totalRowCount(), 1);
    }

    // The demo exercise's document gives every entity its signatures.
    void demoExerciseDocument()
    {
        KlavFixture k(KlavFixture::Contents::Demo);
        const QStringList entities = k.rows("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA");
        // The demo database must have more than one entity for the loop to check each of them.
        QVERIFY(entities.size() > 1);
        XmlDocumentStore store(k.database());
        SignatureRecords a(store);
        for (const QString& code : entities) {
            a.VerificaAssinatura(code, dataDir(k));
            // Each entity sees exactly one row, with its left and centre names filled in.
            QCOMPARE(a.CdsAssinatura().recordCount(), 1);
            QVERIFY2(!a.CdsAssinatura().text("NOME_ESQUERDA").isEmpty(), qPrintable(code));
            QVERIFY2(!a.CdsAssinatura().text("NOME_CENTRO").isEmpty(), qPrintable(code));
        }
    }
};

QTEST_GUILESS_MAIN(TestSignature)
#include "tst_signature.moc"
