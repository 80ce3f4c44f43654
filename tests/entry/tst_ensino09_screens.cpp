// The windows of annexes 09(a) and 09(b), offscreen with scripted answers: the annex window
// (file created on show, Exibir, Recalcular answered No, Digitar computing a new month first
// with its progress) and the typing screen (titles, tints, new rows, the payroll import on
// tables written by the test-only generator).

#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "../common/ScriptedMessages.h"
#include "common/KlavFixture.h"
#include "common/PayrollFixture.h"
#include "config/IniFile.h"
#include "core/Dates.h"
#include "core/Format.h"
#include "data/DataModule.h"
#include "data/WorkingContext.h"
#include "entry/PhysicalFinancialScreens.h"
#include "table/DataError.h"

using namespace velmar;
using namespace velmar::test;
namespace r = velmar::reports::results;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows of March as the screen holds them: "GRUPO LINHA | NOME | QUANT | EMPMES".
QStringList rowsOf(const MemTable& t, int month = 3)
{
    QStringList out;
    for (const RowRef& row : t.view([month](const RowRef& x) { return x.integer(r::Mes) == month; }, r::Indice))
        out << QString("%1 %2 | %3 | %4 | %5")
                   .arg(row.integer(r::Grupo))
                   .arg(row.integer(r::Linha))
                   .arg(row.text(r::Nome))
                   .arg(row.integer(r::Quant))
                   .arg(formatMoney(row.currency(r::EmpMes)));
    return out;
}

const QByteArray kPayrollFields = "fields DESCCARGO:A:40 QTDFUNC:N VALORMES:N MESANO:A:8\n";

}  // namespace

class TestEnsino09Screens : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int n_ = 0;

    QString dataDir() const { return dir_.path() + "/dados/"; }
    QString configIni() const { return dir_.filePath("CONFIG.INI"); }

    // The month file with March's typed rows (the staff line "3.1" second in file order),
    // a February row and a March total.
    void writeMonthFile()
    {
        MemTable t;
        reports::defineResultsFields(t);
        t.appendRecord({{r::Mes, 3}, {r::Grupo, 1}, {r::Linha, 0}, {r::Nome, "a)DOCENTES HABILITADOS"}, {r::EmpMes, Currency::fromUnits(10)}});
        t.appendRecord({{r::Mes, 3}, {r::Grupo, 1}, {r::Linha, 0}, {r::Nome, "3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS"}, {r::EmpMes, Currency::fromUnits(500)}});
        t.appendRecord({{r::Mes, 3}, {r::Grupo, 1}, {r::Linha, 3}, {r::Nome, "CARGO ANTIGO"}, {r::EmpMes, Currency::fromUnits(7)}});
        t.appendRecord({{r::Mes, 3}, {r::Grupo, 3}, {r::Linha, 0}, {r::Nome, "o)OUTRAS"}, {r::EmpMes, Currency::fromUnits(2)}});
        t.appendRecord({{r::Mes, 2}, {r::Grupo, 1}, {r::Linha, 0}, {r::Nome, "FEVEREIRO"}, {r::EmpMes, Currency::fromUnits(1)}});
        t.appendRecord({{r::Mes, 3}, {r::Grupo, 4}, {r::Linha, 1}, {r::Nome, "A) TOTAL DA RECEITA DO FUNDEF NO MÊS"}, {r::EmpAno, Currency::fromUnits(99)}});
        QDir().mkpath(dataDir());
        t.saveToFile(dataDir() + "ROX9.XML");
    }

    QString payroll(const QByteArray& description)
    {
        const QString folder = dir_.filePath(QString("folha%1").arg(++n_));
        QDir().mkpath(folder);
        const QString path = folder + "/c_anexo9.db";
        const QString error = writePayrollTable(path, description);
        return error.isEmpty() ? path : (qWarning().noquote() << error, QString());
    }

private slots:
    void initTestCase()
    {
        if (!hasPayrollGenerator()) QSKIP("velmar-pxfixture não foi compilado (instale pxlib-dev)");
    }

    // The typing screen: titles, columns, rows of the month below the totals, new rows.
    void typingScreen_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amountTitle");
        QTest::newRow("09(a)") << false << "  Digitação Manual - ANEXO 09.A (DESPESA EMPENHADA)" << "EMPMES";
        QTest::newRow("09(b)") << true << "  Digitação Manual - ANEXO 09.B (DESPESA PAGA)" << "PAGOMES";
    }

    void typingScreen()
    {
        QFETCH(bool, paid);
        QFETCH(QString, title);
        QFETCH(QString, amountTitle);
        writeMonthFile();
        reports::PhysicalFinancialAnnex annex(paid ? reports::resultsVariant09b() : reports::resultsVariant09a());
        annex.Tag = 3;
        ScriptedMessages messages;
        PhysicalFinancialTyping screen(annex, PrivateTableFile(dataDir(), "ROX9.XML"), 2004, configIni(), messages);
        QCOMPARE(screen.pnTitulo->text(), title);
        QCOMPARE(screen.objectName(), QString(paid ? "TfrmEnsino9BDigitacao" : "TfrmEnsino9aDigitacao"));
        QAbstractItemModel* model = screen.grid()->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"GRUPO", "NOME", "QUANT", amountTitle}));
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(0, 1).data().toString(), QString("a)DOCENTES HABILITADOS"));
        QCOMPARE(screen.btnFechar->text(), QString("&Fechar"));
        QCOMPARE(screen.btnImportar->text(), QString("Importar do QIR"));

        // A new row: the month and LINHA 0; a group outside 1-3 is refused.
        MemTable& rows = screen.rows();
        rows.append();
        QCOMPARE(rows.integer(r::Mes), 3);
        QCOMPARE(rows.integer(r::Linha), 0);
        QVERIFY_THROWS_EXCEPTION(DataError, rows.setValue(r::Grupo, 4));
        rows.setValue(r::Grupo, 2);
        rows.setValue(r::Nome, "NOVA LINHA");
        // "&Fechar" posts it and writes the month; the total of March and February stay.
        screen.btnFechar->click();
        MemTable file;
        reports::defineResultsFields(file);
        file.loadFromFile(dataDir() + "ROX9.XML");
        QCOMPARE(rowsOf(file), (QStringList{"1 0 | a)DOCENTES HABILITADOS | 0 | 10,00",
                                            "1 0 | 3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS | 0 | 500,00",
                                            "1 3 | CARGO ANTIGO | 0 | 7,00", "2 0 | NOVA LINHA | 0 | 0,00",
                                            "3 0 | o)OUTRAS | 0 | 2,00", "4 1 | A) TOTAL DA RECEITA DO FUNDEF NO MÊS | 0 | 0,00"}));
        QCOMPARE(rowsOf(file, 2).size(), 1);
    }

    // Rows in two tints by record number, the current cell highlighted.
    void tints()
    {
        writeMonthFile();
        reports::PhysicalFinancialAnnex annex(reports::resultsVariant09a());
        annex.Tag = 3;
        ScriptedMessages messages;
        PhysicalFinancialTyping screen(annex, PrivateTableFile(dataDir(), "ROX9.XML"), 2004, configIni(), messages);
        screen.resize(700, 300);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTableView* grid = screen.grid();
        grid->setCurrentIndex(grid->model()->index(2, 1));
        const QImage image = grid->viewport()->grab().toImage();
        const auto colourAt = [&](int row, int column) {
            const QRect rect = grid->visualRect(grid->model()->index(row, column));
            return image.pixelColor(rect.right() - 4, rect.center().y());
        };
        QCOMPARE(colourAt(0, 2), QColor(239, 239, 230));   // record 1: odd
        QCOMPARE(colourAt(1, 2), QColor(247, 247, 239));   // record 2: even
        QCOMPARE(colourAt(2, 1), QColor(247, 222, 156));   // the current cell
        screen.reject();
    }

    // "Importar do QIR" on the payroll tables, March 2004.
    void import_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QStringList>("staff");     // group 1 of March afterwards
        QTest::addColumn<QString>("message");
        const QString success = "Importação efetuada com sucesso!3";
        const QStringList untouched{"1 0 | a)DOCENTES HABILITADOS | 0 | 10,00",
                                    "1 0 | 3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS | 0 | 500,00",
                                    "1 3 | CARGO ANTIGO | 0 | 7,00"};
        const QString line31 = "1 0 | 3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS | 0 | 0,00";
        // Order: DESCCARGO descending with case and accents folded (ZELADOR, PROFESSOR, ORGAO,
        // ADMINISTRADOR); equal folded texts by the exact text, descending ("professor" before
        // "PROFESSOR"); equal texts in record order (the two "Zelador"). MESANO with a trailing
        // blank counts; April and March of 2003 do not. QTDFUNC 2.5 -> 3, empty -> 0;
        // VALORMES 0.125 -> 0,13.
        QTest::newRow("month, order, cents")
            << (kPayrollFields + "row ADMINISTRADOR\t1\t100\t03/2004\n"
                                 "row \\xD3RG\\xC3O X\t2.5\t0.125\t03/2004 \n"
                                 "row PROFESSOR\t10\t1234.5\t03/2004\n"
                                 "row Zelador\t1\t1\t03/2004\n"
                                 "row professor\t\t\t03/2004\n"
                                 "row Zelador\t1\t2\t03/2004\n"
                                 "row ABRIL\t1\t1\t04/2004\n"
                                 "row OUTRO ANO\t1\t1\t03/2003\n")
            << QStringList{line31, "1 3 | Zelador | 1 | 1,00", "1 4 | Zelador | 1 | 2,00", "1 5 | professor | 0 | 0,00",
                           "1 6 | PROFESSOR | 10 | 1.234,50", "1 7 | ÓRGÃO X | 3 | 0,13", "1 8 | ADMINISTRADOR | 1 | 100,00"}
            << success;
        QTest::newRow("CP850") << ("codepage 850\n" + kPayrollFields + "row CAPACITA\\x80\\xC7O\t1\t5\t03/2004\n")
                               << QStringList{line31, "1 3 | CAPACITAÇÃO | 1 | 5,00"} << success;
        QTest::newRow("CP1252") << ("codepage 1252\n" + kPayrollFields + "row CAPACITA\\xC7\\xC3O\t1\t5\t03/2004\n")
                                << QStringList{line31, "1 3 | CAPACITAÇÃO | 1 | 5,00"} << success;
        QByteArray many = kPayrollFields;
        QStringList manyStaff{line31};
        for (int i = 1; i <= 90; ++i) many += QString("row CARGO %1\t1\t1\t03/2004\n").arg(100 + i, 3).toUtf8();
        for (int i = 90; i >= 1; --i) manyStaff << QString("1 %1 | CARGO %2 | 1 | 1,00").arg(93 - i).arg(100 + i);
        QTest::newRow("several data blocks") << many << manyStaff << success;
        QTest::newRow("no rows of the month") << (kPayrollFields + "row ABRIL\t1\t1\t04/2004\n") << untouched
                                              << "Nenhum cargo foi encontrado para o mês! Verifique se o arquivo da folha "
                                                 "foi gerado para esse mês!3";
        QTest::newRow("missing column") << QByteArray("fields DESCCARGO:A:40 QTDFUNC:N MESANO:A:8\nrow X\t1\t03/2004\n")
                                        << untouched << "VALORMES";
    }

    void import()
    {
        QFETCH(QByteArray, description);
        QFETCH(QStringList, staff);
        QFETCH(QString, message);
        writeMonthFile();
        const QByteArray before = bytesOf(dataDir() + "ROX9.XML");
        const QString path = payroll(description);
        QVERIFY(!path.isEmpty());
        reports::PhysicalFinancialAnnex annex(reports::resultsVariant09a());
        annex.Tag = 3;
        ScriptedMessages messages;
        messages.answer(StandardButton::Yes);
        PhysicalFinancialTyping screen(annex, PrivateTableFile(dataDir(), "ROX9.XML"), 2004, configIni(), messages);
        QString startedIn;
        screen.choosePayrollFile = [&](const QString& start) {
            startedIn = start;
            return path;
        };
        // An edit in the grid not yet posted: kept through the import.
        MemTable& rows = screen.rows();
        QVERIFY(rows.locate({r::Nome}, {FieldValue("o)OUTRAS")}));
        rows.edit();
        rows.setValue(r::Quant, 9);
        screen.btnImportarClick();
        QVERIFY2(messages.last().text.contains(message), qPrintable(messages.last().text));
        QCOMPARE(messages.shown().first().text,
                 QString("Deseja importar os cargos do arquivo gerado pela folha de pagamento?"));
        QStringList group1;
        for (const QString& row : rowsOf(rows))
            if (row.startsWith("1 ")) group1 << row;
        QCOMPARE(group1, staff);
        QVERIFY(rowsOf(rows).contains("3 0 | o)OUTRAS | 9 | 2,00"));
        MemTable file;
        reports::defineResultsFields(file);
        file.loadFromFile(dataDir() + "ROX9.XML");
        if (message.startsWith("Importação")) {
            // Written before saying so: the file holds what the screen shows, and the total.
            QStringList fileRows = rowsOf(file);
            QCOMPARE(fileRows.takeLast(), QString("4 1 | A) TOTAL DA RECEITA DO FUNDEF NO MÊS | 0 | 0,00"));
            QCOMPARE(fileRows, rowsOf(rows));
            QCOMPARE(rowsOf(file, 2).size(), 1);
            QCOMPARE(IniFile::load(configIni()).value("VELMAR", "PASTAFOLHA"), QFileInfo(path).absolutePath());
        } else {
            QCOMPARE(bytesOf(dataDir() + "ROX9.XML"), before);
        }
        QVERIFY(!startedIn.isEmpty());
        screen.reject();
    }

    // The file dialog starts in the last payroll folder; without one, in the data directory.
    void payrollFolder()
    {
        writeMonthFile();
        QFile::remove(configIni());
        reports::PhysicalFinancialAnnex annex(reports::resultsVariant09a());
        annex.Tag = 3;
        ScriptedMessages messages;
        PhysicalFinancialTyping screen(annex, PrivateTableFile(dataDir(), "ROX9.XML"), 2004, configIni(), messages);
        QCOMPARE(QDir(screen.payrollFolder()), QDir(dataDir()));
        QFile ini(configIni());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(("[VELMAR]\nPASTAFOLHA=" + dir_.path() + "\n").toUtf8());
        ini.close();
        QCOMPARE(screen.payrollFolder(), dir_.path());
        screen.reject();
    }

    // Import with no month file: created, with the payroll lines.
    void importCreatesTheFile()
    {
        QFile::remove(dataDir() + "ROX9.XML");
        const QString path = payroll(kPayrollFields + "row PROFESSOR\t2\t300\t03/2004\n");
        reports::PhysicalFinancialAnnex annex(reports::resultsVariant09a());
        annex.Tag = 3;
        ScriptedMessages messages;
        messages.answer(StandardButton::Yes);
        PhysicalFinancialTyping screen(annex, PrivateTableFile(dataDir(), "ROX9.XML"), 2004, configIni(), messages);
        screen.choosePayrollFile = [&](const QString&) { return path; };
        screen.btnImportarClick();
        MemTable file;
        reports::defineResultsFields(file);
        file.loadFromFile(dataDir() + "ROX9.XML");
        QCOMPARE(rowsOf(file), QStringList{"1 3 | PROFESSOR | 2 | 300,00"});
        screen.reject();
    }

    // The annex window on a small exercise: one FM commitment of March, one FO commitment of
    // an uncovered category.
    void annexWindow()
    {
        KlavFixture db(2004);
        db.insert("CADCLI", "CODCLI, MEXER, CLNT1, CID", {"1, '2004', 'PREFEITURA DE TESTE', 'Vila Teste'"});
        db.insert("DESDIS", "FICHA, TIPO, EXTRA", {"1, 'FM', 'N'", "2, 'FO', 'N'"});
        db.insert("DESPES", "PKEMP, FICHA, DATAE, TPEM, CATEC, VADEM",
                  {"10, 1, '2004-03-05', 'OR', '3.1.90.11', 100.00", "20, 2, '2004-03-05', 'OR', '3.3.90.30', 5.00"});
        db.writeHome();
        db.detach();
        Tdm dm(ProgramLocations{db.home(), {}});
        dm.openConnection();
        WorkingContext ctx;
        ctx.mexer = "2004";
        ctx.VarAno = 2004;
        ctx.VarMeses = monthNames();
        ctx.setMonth(2);
        ScriptedMessages messages;
        int printed = 0;
        reports::ReportEnvironment env{dm, ctx, messages, [&](const engine::Document&, const engine::Layout&) { ++printed; }};
        reports::PhysicalFinancialAnnex annex(reports::resultsVariant09b());
        annex.Tag = 3;
        const QString file = QFileInfo(db.databasePath()).absolutePath() + "/ROX9B.XML";
        QVERIFY(!QFile::exists(file));
        PhysicalFinancialWindow window(annex, env);
        QVERIFY(QFile::exists(file));   // created, empty, when the window shows
        QCOMPARE(window.PnTitulo->text(), QString("  VELMAR - ENSINO ANEXO 09.B (DESPESA PAGA)"));
        QCOMPARE(window.objectName(), QString("TFrmEnsino9B"));

        // Digitar on a month never computed: Recalcular first (no question), then the screen.
        int typed = 0;
        window.showTyping = [&](PhysicalFinancialTyping& screen) {
            ++typed;
            QCOMPARE(screen.rows().recordCount(), 27 + 1);
            // The progress of Recalcular: 27 lines and one uncovered category.
            QCOMPARE(window.ProgressBar1->maximum(), 28);
            QCOMPARE(window.ProgressBar1->value(), 28);
        };
        window.btnDigitar->click();
        QCOMPARE(typed, 1);
        QCOMPARE(printed, 0);
        QVERIFY(messages.shown().isEmpty());

        // Recalcular, answered No: nothing printed, the file as it was.
        const QByteArray before = bytesOf(file);
        messages.answer(StandardButton::No);
        window.btnRecalcular->click();
        QCOMPARE(messages.last().title, QString("Os dados digitados manualmente desse mês serão perdidos!"));
        QCOMPARE(messages.last().text, QString("Deseja realmente recalcular o mês 3"));
        QCOMPARE(messages.last().defaultButton, messages.last().buttons.value(1));
        QCOMPARE(printed, 0);
        QCOMPARE(bytesOf(file), before);

        // Exibir prints and writes the totals; the bar is reset.
        window.btnExibir->click();
        QCOMPARE(printed, 1);
        QCOMPARE(window.ProgressBar1->value(), 0);
        MemTable t;
        reports::defineResultsFields(t);
        t.loadFromFile(file);
        QCOMPARE(t.view([](const RowRef& x) { return x.integer(r::Grupo) == 4; }).count(), 8);
    }
};

QTEST_MAIN(TestEnsino09Screens)
#include "tst_ensino09_screens.moc"
