// The spreadsheet form of a laid-out report, read back from the file: the sample layout over
// hand-made rows (two units, amounts with cents, a negative one, dates in both input forms)
// becomes one row per printed line with the detail band's columns; amounts are numbers whose
// stored decimal is the printed value to the cent, with "#,##0.00"; dates are dates; codes
// with leading zeros stay texts; headings appear once; landscape and Letter in the print
// settings. An amount beyond what the file keeps exactly fails instead of being rounded.

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "common/XlsxSheet.h"
#include "engine/XlsxOutput.h"

using velmar::test::XlsxCell;
using velmar::test::XlsxSheet;

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    return path;
}

// Runs render-layout on the sample layout; its exit status, output in `out`.
int renderSample(const QStringList& args, QString& out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(VELMAR_CLI, QStringList{"render-layout", "--builtin", "sample"} + args);
    if (!p.waitForFinished(120000)) return -1;
    out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList texts(const std::vector<XlsxCell>& cells)
{
    QStringList out;
    for (const XlsxCell& c : cells) out << QString("%1:%2").arg(QChar('A' + c.column)).arg(c.text);
    return out;
}

}  // namespace

class TestXlsxOutput : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void printedAmounts_data();
    void printedAmounts();
    void sampleReport();
    void amountBeyondExactDigits();
};

void TestXlsxOutput::printedAmounts_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("thousands") << "1.234.567,89" << "1234567.89";
    QTest::newRow("negative") << "-0,05" << "-0.05";
    QTest::newRow("no grouping") << "1234,5" << "1234.5";
    QTest::newRow("integer") << "7" << "7";
    QTest::newRow("percent") << "12,34%" << "12.34";
    QTest::newRow("code with dots") << "1112.02.00.00" << "";
    QTest::newRow("bad grouping") << "12.34,00" << "";
    QTest::newRow("date") << "15/03/2024" << "";
    QTest::newRow("text") << "TOTAIS" << "";
}

void TestXlsxOutput::printedAmounts()
{
    QFETCH(QString, printed);
    QFETCH(QString, decimal);
    QCOMPARE(velmar::engine::printedAmount(printed), decimal);
}

void TestXlsxOutput::sampleReport()
{
    const QString data = write(dir_, "d.csv",
                               "UNIDADE,NOMEUNIDADE,EMPENHO:int,DATA:date,CREDOR,HISTORICO,VALOR:money\n"
                               "01,SAÚDE,12,15/03/2024,Fornecedor A,Compra de material,1234567.89\n"
                               "01,SAÚDE,13,2024-03-20,Fornecedor B,Serviço,-0.05\n"
                               "02,OBRAS,14,31/03/2024,Fornecedor C,Grande,999999999999.99\n");
    const QString elements = write(dir_, "e.csv", "ELEMENTO,VALOR:money\n3.3.90.30,0.10\n3.3.90.39,0.20\n");
    const QString xlsx = dir_.filePath("amostra.xlsx");
    QString out;
    QCOMPARE(renderSample({data, "--source", "elementos=" + elements, "--landscape", "--xlsx", xlsx}, out), 0);
    QVERIFY2(out.contains("planilha gravada em " + xlsx), qPrintable(out));
    const XlsxSheet sheet = XlsxSheet::read(xlsx);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));

    // Column headings once, bold, in the detail band's columns.
    const XlsxCell* heading = sheet.find("Empenho");
    QVERIFY(heading);
    QVERIFY(heading->bold);
    QCOMPARE(texts(sheet.row(heading->row)), (QStringList{"A:Empenho", "B:Data", "C:Credor", "D:Histórico", "E:Valor (R$)"}));
    QCOMPARE(std::count_if(sheet.cells.begin(), sheet.cells.end(), [](const XlsxCell& c) { return c.text == "Empenho"; }), 1);

    // A detail row: the zero-padded code a text, the date a date (15/03/2024 is day 45366),
    // the amount the printed value.
    const XlsxCell* first = sheet.find("00012");
    QVERIFY(first);
    QVERIFY(!first->number);
    const auto row = sheet.row(first->row);
    QCOMPARE(texts(row), (QStringList{"A:00012", "B:45366", "C:Fornecedor A", "D:Compra de material", "E:1234567.89"}));
    QVERIFY(row[1].number);
    QCOMPARE(row[1].format, "dd/mm/yyyy");
    QVERIFY(row[4].number);
    QCOMPARE(row[4].format, "#,##0.00");
    QCOMPARE(texts(sheet.row(sheet.find("00013")->row)).last(), "E:-0.05");

    // Group and report totals, exact to the cent; the sub-report's 0,10 + 0,20 is 0,3.
    const XlsxCell* total = sheet.find("TOTAL GERAL");
    QVERIFY(total);
    QCOMPARE(texts(sheet.row(total->row)), (QStringList{"D:TOTAL GERAL", "E:1000001234567.83"}));
    QVERIFY(sheet.row(total->row)[1].bold);
    QCOMPARE(std::count_if(sheet.cells.begin(), sheet.cells.end(),
                           [](const XlsxCell& c) { return c.number && c.text == "1234567.84"; }),
             1);
    QVERIFY(std::any_of(sheet.cells.begin(), sheet.cells.end(), [](const XlsxCell& c) { return c.number && c.text == "0.3"; }));

    // Headings, no page number; landscape Letter print settings.
    QVERIFY(sheet.find(QString::fromUtf8("RELAÇÃO DE EMPENHOS POR UNIDADE ORÇAMENTÁRIA")));
    QVERIFY(std::none_of(sheet.cells.begin(), sheet.cells.end(), [](const XlsxCell& c) { return c.text.startsWith("Página"); }));
    QVERIFY2(sheet.sheetXml.contains("orientation=\"landscape\"") && sheet.sheetXml.contains("paperSize=\"1\""),
             qPrintable(sheet.sheetXml.right(400)));

    QCOMPARE(renderSample({data, "--source", "elementos=" + elements, "--portrait", "--xlsx", xlsx}, out), 0);
    QVERIFY(!XlsxSheet::read(xlsx).sheetXml.contains("landscape"));
}

void TestXlsxOutput::amountBeyondExactDigits()
{
    // 16 significant digits cannot be written exactly: the run fails, no file is left.
    const QString data = write(dir_, "grande.csv",
                               "UNIDADE,NOMEUNIDADE,EMPENHO:int,DATA:date,CREDOR,HISTORICO,VALOR:money\n"
                               "01,SAÚDE,1,15/03/2024,A,B,12345678901234.56\n");
    const QString elements = write(dir_, "vazio.csv", "ELEMENTO,VALOR:money\n");
    const QString xlsx = dir_.filePath("grande.xlsx");
    QString out;
    QCOMPARE(renderSample({data, "--source", "elementos=" + elements, "--xlsx", xlsx}, out), 1);
    QVERIFY2(out.contains("12.345.678.901.234,56"), qPrintable(out));
    QVERIFY(!QFileInfo::exists(xlsx));
    QCOMPARE(QDir(dir_.path()).entryList({"*.xlsx"}, QDir::Files | QDir::Hidden), QStringList{"amostra.xlsx"});
}

QTEST_MAIN(TestXlsxOutput)
#include "tst_xlsxoutput.moc"
