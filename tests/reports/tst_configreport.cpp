// ConfigReport: the print settings a report run gets, with the expense authoriser of the unit
// typed in the binding-group box bound as an integer.

#include <QtTest>

#include "common/KlavFixture.h"
#include "data/WorkingContext.h"
#include "errors/ErrorHandler.h"
#include "reports/Launcher.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

// Writes the bytes over whatever the path held; a failed open records a failure naming the path
// and returns from this helper only.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

}  // namespace

class TestConfigReport : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    QString ini() const { return tmp_.filePath("CONFIG.INI"); }

private slots:
    // Runs before each data row, so no row reads the settings of the previous one.
    void init() { QFile::remove(ini()); }

    // ConfigReport: output, copies, order and the authoriser of the unit typed in the
    // binding-group box, which reaches SQL as an integer.
    void configReport_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("nome");   // "<conversion>": ConversionError
        QTest::newRow("defaults, unit 2") << QByteArray() << "2" << "JOÃO ORDENADOR";
        QTest::newRow("leading zero and blanks") << QByteArray() << " 02" << "JOÃO ORDENADOR";
        // An empty box and a unit with no TABEMPRESA row both leave name, cargo and CPF empty,
        // overwriting the seeded "anterior".
        QTest::newRow("empty box") << QByteArray() << "" << "";
        QTest::newRow("unit without row") << QByteArray() << "7" << "";
        QTest::newRow("authoriser not asked") << QByteArray("[VELMAR]\nIMPORDENADOR=NAO\n") << "2" << "";
        // Text that does not convert to an integer must throw ConversionError instead of reaching
        // the SQL as text.
        QTest::newRow("not a number") << QByteArray() << "2 OR 1=1" << "<conversion>";
        QTest::newRow("quote") << QByteArray() << "2'" << "<conversion>";
    }
    void configReport()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, grupo);
        QFETCH(QString, nome);
        // The row's own bytes come first, then the keys every row checks: order 2, four copies and
        // no preview.
        writeFile(ini(), file + "[VELMAR]\nTC02ORDEM=2\nIMPCOPIAS=4\nIMPVISUALIZAR=nao\n");
        KlavFixture k;
        k.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA) VALUES "
              "(2, 'FUNDO', 'JOÃO ORDENADOR', 'Secretário', '111.222.333-44')");
        WorkingContext ctx;
        ctx.edVingrupo = grupo;
        // Seeded so that rows expecting an empty name prove the field is cleared rather than left
        // as it was.
        ctx.VarOrdenaDespesaNome = "anterior";
        try {
            const reports::PrintDestination out = reports::ConfigReport(k.database(), ctx, ini());
            QCOMPARE(out.preview, false);
            QCOMPARE(out.copies, 4);
            QCOMPARE(ctx.VarTC02Ordem, 2);
            QCOMPARE(ctx.VarOrdenaDespesaNome, nome);
            QCOMPARE(ctx.VarOrdenaDespesaCargo, nome.isEmpty() ? QString() : QString("Secretário"));
            QCOMPARE(ctx.VarOrdenaDespesaCPF, nome.isEmpty() ? QString() : QString("111.222.333-44"));
        } catch (const ConversionError& e) {
            QCOMPARE(QString("<conversion>"), nome);
            QVERIFY(e.text().contains(grupo));
        }
    }
};

QTEST_GUILESS_MAIN(TestConfigReport)
#include "tst_configreport.moc"
