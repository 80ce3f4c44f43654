// Anexo 05 with the user's template "VELMAR_05.RTM" in the template directory, on the command
// line as the box runs it: the built-in layout written out, changed and printed; a template
// without the items the pattern fills by name still prints; a template naming a field the
// report does not supply stops naming the field and the file; a file at that name that is not
// ours leaves the built-in layout and the file as they were.
//
// One budget record: F1, dotation 1000, a commitment of 400 in March (available 600).

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "common/KlavFixture.h"
#include "engine/Templates.h"
#include "reports/ReportResources.h"

using namespace velmar;
using namespace velmar::test;

namespace {

const QString kTitulo = QStringLiteral("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Removes the named items from every band of the layout.
void withoutItems(engine::Layout& layout, const QStringList& names)
{
    engine::forEachBand(layout.body, [&](engine::Band& band, engine::BandList&) {
        std::erase_if(band.items, [&](const engine::Item& item) { return names.contains(item.name); });
    });
}

}  // namespace

class TestAnexo05Template : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QString modelo() const { return db_->home() + "RTM/VELMAR_05.RTM"; }

    // The listing of a March run; "" with the failure in `err`.
    QString listing(int* status, QString* err)
    {
        return velmarCli(db_->home(), {"render", "LC101/05", "--month", "3", "--today", "2024-04-02", "--dump", "-"},
                         status, err);
    }

private slots:
    void initTestCase()
    {
        reports::ensureReportResources();
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
                              "CFPRO, EXTRA, VINGRUPO, VINCODIGO, DOTAC",
                    {"1, 1, '01', '001', '001', '01.01', '01', '031', '0001', '2001', '3.1.90.11', '01031000120013190110', "
                     "'N', '001', '100', 1000.00"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, VINGRUPO, VINCODIGO, VADEM",
                    {"1, 1, '2024-03-05', 'OR', 1, '001', '100', 400.00"});
        db_->writeHome();
        db_->detach();
        configuraOrdenador(db_->home(), false);
        QVERIFY(QDir().mkpath(db_->home() + "RTM"));
    }

    void cleanup() { QFile::remove(modelo()); }

    // The built-in layout written out by the command line, its title changed in the file,
    // prints changed; without the file the built-in title is back.
    void commandLineRoundTrip()
    {
        int status = -1;
        QString err;
        velmarCli(db_->home(), {"render-layout", "--builtin", "TFrmAnexo05", "--sample", "--save-layout", modelo()}, &status, &err);
        // The sample rows are not a budget list: the layout is written, then the run stops.
        QCOMPARE(status, 1);
        QVERIFY2(err.contains("não existe na fonte de dados"), qPrintable(err));
        QByteArray bytes = readAll(modelo());
        QVERIFY(bytes.startsWith("{\n  \"format\": \"velmar-layout\""));
        QCOMPARE(bytes.count(kTitulo.toUtf8()), 1);
        bytes.replace(kTitulo.toUtf8(), QByteArrayLiteral("EVOLUÇÃO DO ORÇAMENTO DE TESTE"));
        QVERIFY(writeAll(modelo(), bytes));

        QString dump = listing(&status, &err);
        QVERIFY2(status == 0, qPrintable(err));
        QVERIFY(dump.contains("cabecalho/titulo text 6.35,24.85 266.70x5.00 \"EVOLUÇÃO DO ORÇAMENTO DE TESTE\""));
        QVERIFY(!dump.contains(kTitulo));
        QVERIFY(dump.contains("resumo/g_SaldoDisponivel text"));
        QVERIFY(dump.contains("\"600,00\""));

        QVERIFY(QFile::remove(modelo()));
        dump = listing(&status, &err);
        QVERIFY2(status == 0, qPrintable(err));
        QVERIFY(dump.contains("cabecalho/titulo text 6.35,24.85 266.70x5.00 \"" + kTitulo + "\""));
    }

    // Items the pattern fills by name may be gone from a user's template: the rest prints.
    void templateWithoutPatternItems_data()
    {
        QTest::addColumn<QStringList>("itens");
        QTest::newRow("MesRef") << QStringList{"MesRef"};
        QTest::newRow("Nome") << QStringList{"Nome"};
        QTest::newRow("cidade and the memo") << QStringList{"cidade", "ppDBMemo1"};
        QTest::newRow("signatures") << QStringList{"nome1", "cargo1", "nome2", "cargo2", "pplbLinhaOrdenador",
                                                   "pplbNomeOrdenador", "pplbCargoOrdenador"};
    }

    void templateWithoutPatternItems()
    {
        QFETCH(QStringList, itens);
        engine::Layout layout = engine::builtinLayout("TFrmAnexo05");
        withoutItems(layout, itens);
        for (const QString& item : itens) QVERIFY(!layout.findItem(item));
        engine::saveTemplateFile(layout, modelo());
        int status = -1;
        QString err;
        const QString dump = listing(&status, &err);
        QVERIFY2(status == 0, qPrintable(err));
        for (const QString& item : itens) QVERIFY2(!dump.contains("/" + item + " "), qPrintable(item));
        QVERIFY(dump.contains("resumo/g_SaldoDisponivel text"));
        QVERIFY(dump.contains("\"600,00\""));
        // What is left of the pattern is still filled.
        if (!itens.contains("MesRef")) QVERIFY(dump.contains("cabecalho/MesRef text") && dump.contains("\"Março/2024\""));
        if (!itens.contains("nome2")) QVERIFY(dump.contains("resumo/nome2 text") && dump.contains("\"Ana Prefeita\""));
    }

    // A template naming a field the report does not supply stops the run; the message names
    // the field, the item and the template file.
    void unknownFieldNamesTheFile()
    {
        engine::Layout layout = engine::builtinLayout("TFrmAnexo05");
        layout.findItem("dotac")->field = "DOTACAO_INICIAL";
        engine::saveTemplateFile(layout, modelo());
        int status = -1;
        QString err;
        const QString dump = listing(&status, &err);
        QCOMPARE(status, 1);
        QVERIFY(dump.isEmpty());
        QVERIFY2(err.contains("Campo \"DOTACAO_INICIAL\" do item \"dotac\" não existe na fonte de dados"), qPrintable(err));
        QVERIFY2(err.contains(QDir::toNativeSeparators(modelo())), qPrintable(err));
    }

    // An older program's template at that name: the built-in layout prints, the notice names
    // the file, and the file is left byte for byte.
    void foreignFileLeftAlone()
    {
        const QByteArray alheio = "object ppReport1: TppReport\r\n  Units = utMillimeters\r\nend\r\n";
        QVERIFY(writeAll(modelo(), alheio));
        int status = -1;
        QString err;
        const QString dump = listing(&status, &err);
        QVERIFY2(status == 0, qPrintable(err));
        QVERIFY(dump.contains("cabecalho/titulo text 6.35,24.85 266.70x5.00 \"" + kTitulo + "\""));
        QVERIFY2(err.contains(QDir::toNativeSeparators(modelo())) && err.contains("não é um layout deste programa"),
                 qPrintable(err));
        QCOMPARE(readAll(modelo()), alheio);
    }
};

QTEST_MAIN(TestAnexo05Template)
#include "tst_anexo05_template.moc"
