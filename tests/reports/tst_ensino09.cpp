// Annexes 09(a) and 09(b) on a hand-made exercise of 2004: the lines Recalcular builds, the
// month files it writes, Exibir's accumulation, totals and ratios read back from the PDF, and
// the file left as it was when the user says No or a run fails midway.
//
// The commitments (DESPES) of the exercise, with the line each one feeds in March:
//   FM allocation 1: #10 05/03 100,00 and #11 31/03 200,00 (originals, PKEMPA null) -> 3.1
//                    #16 12/03 5,00 (PKEMPA -> #10, not a reserve)                 -> 3.1
//                    #12 01/04 999,00 (April), #13 29/02 50,00 (February)          -> none
//                    #14 10/03 1000,00 RD and #15 11/03 30,00 (PKEMPA -> #14)      -> none
//                    3.1 = 100 + 200 + 5 = 305,00
//   FO allocation 2 (budgetary), in March: 4.4.90.51.10 400 -> a); 4.4.90.51.1 7 (near miss)
//                    -> its own line "Obras Quase"; 4.4.90.52.01 60 -> d) and, being outside
//                    the covered list, its own line "Equipamentos"; 3.1.90.11.01 11 -> f);
//                    3.3.90.16 16 -> l); 3.3.90.18 18 -> m); 3.3.90.32 32 -> n);
//                    3.3.90.30 30 -> its own line "Material de Consumo"
//   FO allocation 3 (extra-budgetary, unit "FUNDO DE TESTE"): 3.3.90.30 3 -> line named
//                    after the unit
//   EF allocation 4: 3.3.90.30 1000 -> none
// Payments (09(b), by payment date), order 1 paid 20/03: #10 80, #13 50, #14 (RD) 10 ->
// 3.1 = 140,00; #20 400 -> a); #30 3 -> FUNDO DE TESTE. Order 2 paid 02/04 (#11 200) and
// order 3 not completed (#10 1000) count nowhere in March.
// FUNDEF revenue: 1724 1000,00 and 1325/FU 500,00 in March, 1724 2000,00 in February; a 1325
// revenue of another type and a 1112 revenue count nowhere: A = 1500,00, B = 3500,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "../common/ScriptedMessages.h"
#include "common/KlavFixture.h"
#include "core/Dates.h"
#include "core/Format.h"
#include "data/DataModule.h"
#include "data/WorkingContext.h"
#include "reports/ReportRegistry.h"
#include "reports/education/PhysicalFinancialAnnex.h"

using namespace velmar;
using namespace velmar::test;
namespace r = velmar::reports::results;

namespace {

// Especificação, quantity, in the month, up to the month, % (mm from the left margin).
const QList<double> kColumns{0, 100, 120, 152, 184, 203.2};

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty one compare equal.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One typed row of a results file: month, group, line, caption, the month's amount as text and a
// quantity that defaults to 0.
struct Typed {
    int mes, grupo, linha;
    QString nome;
    // Text handed to Currency::parse, such as "9.99" or "10".
    QString empmes;
    int quant = 0;
};

}  // namespace

// One database, built once in initTestCase, serves every test; initTestCase also fills
// recalculated_ and extraLines_, which recalculated() only reads.
class TestEnsino09 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;
    QMap<QString, QMap<QString, QString>> recalculated_;   // box -> caption -> EMPMES of March
    QMap<QString, QStringList> extraLines_;                // box -> captions after "o)OUTRAS"

    // The results files sit in the directory of the database file; the trailing slash lets a file
    // name be appended directly.
    QString dataDir() const { return QFileInfo(db_->databasePath()).absolutePath() + "/"; }

    // Builds a new table that holds only these rows and saves it under the name, so earlier months
    // typed in the file do not survive unless listed.
    void writeFile(const QString& name, const QList<Typed>& rows)
    {
        MemTable t;
        reports::defineResultsFields(t);
        for (const Typed& row : rows)
            t.appendRecord({{r::Mes, row.mes}, {r::Grupo, row.grupo}, {r::Linha, row.linha}, {r::Nome, row.nome},
                            {r::EmpMes, *Currency::parse(row.empmes)}, {r::Quant, row.quant}});
        t.saveToFile(dataDir() + name);
    }

    // "GRUPO LINHA | NOME | EMPMES | EMPANO" of a month, in index order.
    QStringList monthRows(const QString& name, int month)
    {
        MemTable t;
        reports::defineResultsFields(t);
        t.loadFromFile(dataDir() + name);
        QStringList out;
        // Keeps the rows of one month in index order; a row reads like "1 0 | a)DOCENTES
        // HABILITADOS | 30,00 | 60,00", amount of the month and then of the year.
        for (const RowRef& row : t.view([month](const RowRef& x) { return x.integer(r::Mes) == month; }, r::Indice))
            out << QString("%1 %2 | %3 | %4 | %5")
                       .arg(row.integer(r::Grupo))
                       .arg(row.integer(r::Linha))
                       .arg(row.text(r::Nome), formatMoney(row.currency(r::EmpMes)), formatMoney(row.currency(r::EmpAno)));
        return out;
    }

    // Runs the CLI render with a --pdf target and returns the PDF path on exit status 0, otherwise
    // an empty string; without a status pointer, a failure also logs the CLI's output and error
    // text.
    QString render(const QString& name, const QStringList& args, int* status = nullptr)
    {
        const QString pdf = out_.filePath(name + ".pdf");
        int s = -1;
        QString err;
        const QString out = velmarCli(db_->home(), QStringList{"render"} + args + QStringList{"--pdf", pdf}, &s, &err);
        if (status) *status = s;
        else if (s != 0) qWarning().noquote() << out << err;
        return s == 0 ? pdf : QString();
    }

private slots:
    // The fixture is written and detached before the procedures are installed and before any CLI
    // run opens the database.
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2004);
        // Supplies the heading, the city of the place line and the two signers that
        // exibirThreeMonths finds in the PDF.
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2004', 'PREFEITURA DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita', 'Bruno Contador', "
                     "'Contador'"});
        // Unit 0201 is the CODLO of allocation 3, so its name becomes the caption of that
        // allocation's extra line.
        db_->insert("TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, NOME", {"'01', '02', '01', '0201', 'FUNDO DE TESTE'"});
        // Names for uncovered categories; "4.4.90.51.1" differs from the covered 4.4.90.51.10 by
        // its last digit alone and must not be taken as it.
        db_->insert("TABCATEC", "CATEC, NOME",
                    {"'3.3.90.30', 'Material de Consumo'", "'4.4.90.51.1', 'Obras Quase'",
                     "'4.4.90.52.01', 'Equipamentos'"});
        db_->insert("DESDIS", "FICHA, TIPO, EXTRA, CODLO",
                    {"1, 'FM', 'N', NULL", "2, 'FO', 'N', NULL", "3, 'FO', 'S', '0201'", "4, 'EF', 'N', NULL"});
        db_->insert("DESPES", "PKEMP, PKEMPA, FICHA, DATAE, TPEM, CATEC, VADEM",
                    {"10, NULL, 1, '2004-03-05', 'OR', '3.1.90.11', 100.00",
                     "11, NULL, 1, '2004-03-31', 'OR', '3.1.90.11', 200.00",
                     "12, NULL, 1, '2004-04-01', 'OR', '3.1.90.11', 999.00",
                     "13, NULL, 1, '2004-02-29', 'OR', '3.1.90.11', 50.00",
                     "14, NULL, 1, '2004-03-10', 'RD', '3.1.90.11', 1000.00",
                     "15, 14, 1, '2004-03-11', 'OR', '3.1.90.11', 30.00",
                     "16, 10, 1, '2004-03-12', 'OR', '3.1.90.11', 5.00",
                     "20, NULL, 2, '2004-03-02', 'OR', '4.4.90.51.10', 400.00",
                     "21, NULL, 2, '2004-03-02', 'OR', '4.4.90.51.1', 7.00",
                     "22, NULL, 2, '2004-03-02', 'OR', '4.4.90.52.01', 60.00",
                     "23, NULL, 2, '2004-03-02', 'OR', '3.1.90.11.01', 11.00",
                     "24, NULL, 2, '2004-03-02', 'OR', '3.3.90.16', 16.00",
                     "25, NULL, 2, '2004-03-02', 'OR', '3.3.90.18', 18.00",
                     "26, NULL, 2, '2004-03-02', 'OR', '3.3.90.32', 32.00",
                     "27, NULL, 2, '2004-03-02', 'OR', '3.3.90.30', 30.00",
                     "30, NULL, 3, '2004-03-02', 'OR', '3.3.90.30', 3.00",
                     "40, NULL, 4, '2004-03-02', 'OR', '3.3.90.30', 1000.00"});
        // Order 1 is completed and paid in March, order 2 is paid in April, and order 3 is not
        // completed ('N'), so only order 1 counts for March.
        db_->insert("ORDPAG", "ORDPG, DTPAG, COMP",
                    {"1, '2004-03-20', 'S'", "2, '2004-04-02', 'S'", "3, '2004-03-21', 'N'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR",
                    {"1, 1, 10, 80.00", "2, 1, 13, 50.00", "3, 1, 14, 10.00", "4, 2, 11, 200.00", "5, 3, 10, 1000.00",
                     "6, 1, 20, 400.00", "7, 1, 30, 3.00"});
        db_->insert("RECDIS", "FICHA, CODRE, TIPO",
                    {"1, '17240100', NULL", "2, '13250000', 'FU'", "3, '13250000', 'XX'", "4, '11120000', NULL"});
        // March: 1000 from code 1724 plus 500 from 1325 of type FU gives A = 1500; February's 2000
        // gives B = 3500; the 77 of type XX and the 9 of code 1112 count nowhere.
        db_->insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC",
                    {"1, 1, '2004-03-10', 1000.00", "2, 2, '2004-03-15', 500.00", "3, 3, '2004-03-15', 77.00",
                     "4, 1, '2004-02-10', 2000.00", "5, 4, '2004-03-01', 9.00"});
        db_->writeHome();
        db_->detach();
        // An empty string means the procedures were installed; anything else is the message shown
        // on failure.
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        // Recalcular of March on a month with typed rows, answered Yes: the lines built.
        for (const QString& box : {QString("ENSINO/09A"), QString("ENSINO/09B")}) {
            const QString file = box.endsWith("A") ? "ROX9.XML" : "ROX9B.XML";
            // A typed March row is placed first so that recalculated() can check Recalcular
            // discarded it.
            writeFile(file, {{3, 1, 3, "PROFESSOR DIGITADO", "9.99", 4}});
            // --yes answers the question Yes; the slash in the box name is replaced so it can be
            // used as a file name.
            QVERIFY(!render(QString(box).replace("/", "-") + "-recalcular", {box, "--month", "3", "--recalcular", "--yes"}).isEmpty());
            MemTable t;
            reports::defineResultsFields(t);
            t.loadFromFile(dataDir() + file);
            bool afterOutras = false;
            // Groups 1 to 3 hold the captions; group 4 holds the totals A) to H), which are left
            // out here.
            for (const RowRef& row : t.view([](const RowRef& x) { return x.integer(r::Mes) == 3 && x.integer(r::Grupo) < 4; },
                                            r::Indice)) {
                // A caption may repeat only if it starts with two blanks, as the extra lines do; a
                // repeated one overwrites the earlier amount in the map.
                QVERIFY2(!recalculated_[box].contains(row.text(r::Nome)) || row.text(r::Nome).startsWith("  "),
                         qPrintable(row.text(r::Nome)));
                recalculated_[box][row.text(r::Nome)] = formatMoney(row.currency(r::EmpMes));
                if (afterOutras) extraLines_[box] << row.text(r::Nome);
                // The flag is raised after "o)OUTRAS" itself is recorded, so every later row, but
                // not "o)OUTRAS", goes to extraLines_.
                afterOutras = afterOutras || row.text(r::Nome) == "o)OUTRAS";
            }
        }
    }

    // Each row names a caption and the March amount Recalcular must have written for it in 09(a)
    // or 09(b).
    void recalculated_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("amount");
        const QString a = "ENSINO/09A", b = "ENSINO/09B";
        // 100 + 200 + 5 = 305: #12 is in April, #13 in February, and the RD #14 is left out
        // together with #15, which hangs from it.
        QTest::newRow("a: FM, originals and a RD beside them") << a << "3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS" << "305,00";
        QTest::newRow("a: a typed line") << a << "a)DOCENTES HABILITADOS" << "0,00";
        QTest::newRow("a: 4._.__.51.10") << a << "a)ESCOLAS CONSTRUÍDAS/CONCLUÍDAS" << "400,00";
        QTest::newRow("a: 4._.__.51.11 none") << a << "b)ESCOLAS AMPLIADAS" << "0,00";
        QTest::newRow("a: 4._.__.52%") << a << "d)UNIDADES DE EQUIP. ADQUIRIDOS" << "60,00";
        QTest::newRow("a: 3.1.90.11%") << a << "f)PESSOAS TEC/ADM DO ENS. FUND. CAPACITADOS" << "11,00";
        QTest::newRow("a: 3.3.90.16%") << a << "l)ESTUDOS OU PESQUISAS REALIZADAS" << "16,00";
        QTest::newRow("a: 3.3.90.18%") << a << "m)BOLSAS DE ESTUDO A ALUNOS" << "18,00";
        QTest::newRow("a: 3.3.90.32%") << a << "n)MÓDULO DE MAT. DID./ESC. ADQUIRIDO/DISTR" << "32,00";
        // Only allocation 2's 30: the 1000 of the EF allocation 4 under the same category counts
        // nowhere.
        QTest::newRow("a: uncovered, category's name") << a << "  Material de Consumo" << "30,00";
        QTest::newRow("a: uncovered, unit's name") << a << "  FUNDO DE TESTE" << "3,00";
        QTest::newRow("a: near miss 4.4.90.51.1") << a << "  Obras Quase" << "7,00";
        // The 60 of 4.4.90.52.01 appears twice, in d) and again on its own line.
        QTest::newRow("a: 52 is not in the covered list") << a << "  Equipamentos" << "60,00";
        // Order 1 pays 80 + 50 + 10 = 140, which includes #13, committed in February, and the RD
        // #14.
        QTest::newRow("b: FM by payment date, no RD exclusion") << b << "3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS" << "140,00";
        QTest::newRow("b: 4._.__.51.10 paid") << b << "a)ESCOLAS CONSTRUÍDAS/CONCLUÍDAS" << "400,00";
        QTest::newRow("b: unpaid") << b << "d)UNIDADES DE EQUIP. ADQUIRIDOS" << "0,00";
        QTest::newRow("b: unit's name, paid") << b << "  FUNDO DE TESTE" << "3,00";
        QTest::newRow("b: category's name, unpaid") << b << "  Material de Consumo" << "0,00";
    }

    void recalculated()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, amount);
        // On a miss, the message lists every caption Recalcular wrote for the box.
        QVERIFY2(recalculated_[box].contains(caption), qPrintable(recalculated_[box].keys().join("\n")));
        QCOMPARE(recalculated_[box].value(caption), amount);
        // The typed row is gone; 27 lines and the four extra lines in category, allocation order.
        QVERIFY(!recalculated_[box].contains("PROFESSOR DIGITADO"));
        // 27 fixed lines plus the four extra lines.
        QCOMPARE(recalculated_[box].size(), 27 + 4);
        QCOMPARE(extraLines_[box], (QStringList{"  Material de Consumo", "  FUNDO DE TESTE", "  Obras Quase", "  Equipamentos"}));
    }

    // "Não" to the question: nothing printed, the file unchanged to the byte.
    void noKeepsTypedRows()
    {
        // Without --yes the question is not answered Yes: the run ends with status 1, prints
        // nothing and leaves both the March and the February rows in the file.
        writeFile("ROX9.XML", {{3, 1, 3, "PROFESSOR DIGITADO", "9.99", 4}, {2, 1, 0, "FEVEREIRO", "1.00"}});
        const QByteArray before = bytesOf(dataDir() + "ROX9.XML");
        int status = -1;
        QVERIFY(render("nao", {"ENSINO/09A", "--month", "3", "--recalcular"}, &status).isEmpty());
        QCOMPARE(status, 1);
        QCOMPARE(bytesOf(dataDir() + "ROX9.XML"), before);
    }

    // Exibir of March over typed January to March: accumulation by caption, totals, ratios.
    //   a)DOCENTES HABILITADOS 10 + 20 + 30 -> 60, 30/60 = 50,00 %
    //   b)DOCENTES LEIGOS (January 5) renamed in March "b)LEIGOS RENOMEADO" 3 -> 3
    //   "  Material de Consumo" January 100, twice in March (4 and 6): the first 104, the other 6
    //   C = 33, D = 15 + 20 + 33 = 68, G = 10, H = 100 + 10 = 110; A = 1500, B = 3500
    void exibirThreeMonths()
    {
        // Ratios are month over year: 30/60 = 50,00; subtotal 33/63 = 52,38; 4/104 = 3,85; 10/110
        // = 9,09; total 43/173 = 24,86.
        writeFile("ROX9.XML", {{1, 1, 0, "a)DOCENTES HABILITADOS", "10"},
                               {1, 1, 0, "b)DOCENTES LEIGOS", "5"},
                               {1, 3, 0, "  Material de Consumo", "100"},
                               {2, 1, 0, "a)DOCENTES HABILITADOS", "20"},
                               {3, 1, 0, "3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS", "0"},
                               {3, 1, 0, "a)DOCENTES HABILITADOS", "30", 12},
                               {3, 1, 0, "b)LEIGOS RENOMEADO", "3"},
                               {3, 3, 0, "  Material de Consumo", "4"},
                               {3, 3, 0, "  Material de Consumo", "6"}});
        // Without --recalcular this is Exibir, and it keeps the typed rows.
        const QString pdf = render("tres-meses", {"ENSINO/09A", "--month", "3"});
        QVERIFY(!pdf.isEmpty());
        const QList<QStringList> lines = pdfColumns(pdf, kColumns);
        QStringList body;
        bool inBody = false;
        // The start is tested before the stop and the row is appended last, so the "3.1" line is
        // kept and the "7. TOTALIZA" line is not.
        for (const QStringList& cells : lines) {
            if (cells[0].startsWith("3.1 PROFISSIONAIS")) inBody = true;
            if (cells[0].startsWith("7. TOTALIZA")) inBody = false;
            if (inBody) body << cells.join(" | ");
        }
        // The "3.1" heading prints no amounts even though a 0 was typed for it, and only the first
        // March "Material de Consumo" takes January's 100.
        QCOMPARE(body.join("\n"), QStringList({"3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS |  |  |  | ",
                                               "a)DOCENTES HABILITADOS | 12,00 | 30,00 | 60,00 | 50,00",
                                               "b)LEIGOS RENOMEADO |  | 3,00 | 3,00 | 100,00",
                                               "SUBTOTAL |  | 33,00 | 63,00 | 52,38",
                                               "Material de Consumo |  | 4,00 | 104,00 | 3,85",
                                               "Material de Consumo |  | 6,00 | 6,00 | 100,00",
                                               "SUBTOTAL |  | 10,00 | 110,00 | 9,09",
                                               "TOTAL |  | 43,00 | 173,00 | 24,86"})
                                      .join("\n"));
        // The patterns are regular expressions, hence the escaped dots and parentheses; \s+
        // accepts any spacing. The ratios print as percentages: C/A = 33/1500 gives 2,20, G/A =
        // 10/1500 gives 0,67, D/B = 68/3500 gives 1,94 and H/B = 110/3500 gives 3,14.
        const QString text = pdfText(pdf);
        for (const QString& pattern :
             {"ANEXO IX\\.A", "DEMONSTRATIVO DE RESULTADOS FÍSICOS-FINANCEIROS GERAIS", "PREFEITURA DE TESTE", "Março/2004",
              "5\\.1\\s+EMPENHADO", "EMPENHADAS COM RECURSOS DO FUNDEF", "A\\) TOTAL DA RECEITA DO FUNDEF NO MÊS\\s+1\\.500,00",
              "B\\) TOTAL DA RECEITA DO FUNDEF ACUMULADA NO ANO\\s+3\\.500,00",
              "D\\) DESPESAS TOTAIS COM REMUNERAÇÃO DO MAGISTÉRIO NO ANO\\s+68,00",
              "H\\) DESPESAS TOTAIS COM OUTRAS AÇÕES DO ENS\\. FUND\\. NO ANO\\s+110,00", "C/A = 2,20", "E/A = 0,00",
              "G/A = 0,67", "D/B = 1,94", "F/B = 0,00", "H/B = 3,14", "VILA TESTE, 31 de março de 2004",
              "Ana Prefeita\\s+Bruno Contador"})
            QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(pattern));
        // The month written back: its lines with what they accumulated, then the totals.
        QCOMPARE(monthRows("ROX9.XML", 3).join("\n"),
                 QStringList({"1 0 | 3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS | 0,00 | 0,00",
                              "1 0 | a)DOCENTES HABILITADOS | 30,00 | 60,00", "1 0 | b)LEIGOS RENOMEADO | 3,00 | 3,00",
                              "3 0 |   Material de Consumo | 4,00 | 104,00", "3 0 |   Material de Consumo | 6,00 | 6,00",
                              "4 1 | A) TOTAL DA RECEITA DO FUNDEF NO MÊS | 0,00 | 1.500,00",
                              "4 2 | B) TOTAL DA RECEITA DO FUNDEF ACUMULADA NO ANO | 0,00 | 3.500,00",
                              "4 3 | C) DESPESAS TOTAIS COM REMUNERAÇÃO DO MAGISTÉRIO NO MÊS | 0,00 | 33,00",
                              "4 4 | D) DESPESAS TOTAIS COM REMUNERAÇÃO DO MAGISTÉRIO NO ANO | 0,00 | 68,00",
                              "4 5 | E) DESPESAS TOTAIS COM CAPAC.DE PROFESSORES LEIGOS NO MÊS | 0,00 | 0,00",
                              "4 6 | F) DESPESAS TOTAIS COM CAPAC.DE PROFESSORES LEIGOS NO ANO | 0,00 | 0,00",
                              "4 7 | G) DESPESAS TOTAIS COM OUTRAS AÇÕES DO ENS. FUND. NO MÊS  | 0,00 | 10,00",
                              "4 8 | H) DESPESAS TOTAIS COM OUTRAS AÇÕES DO ENS. FUND. NO ANO | 0,00 | 110,00"})
                     .join("\n"));
        // Writing March back leaves January's three typed rows in place.
        QCOMPARE(monthRows("ROX9.XML", 1).size(), 3);
    }

    // A month never computed (May, no commitments, no revenue in the month): computed first;
    // the ratios over A keep their layout texts, those over B (3500) print.
    void zeroRevenue()
    {
        // An empty 09(b) file makes May a month never computed, so Exibir computes it before
        // printing.
        writeFile("ROX9B.XML", {});
        const QString pdf = render("maio", {"ENSINO/09B", "--month", "5"});
        QVERIFY(!pdf.isEmpty());
        const QString text = pdfText(pdf);
        for (const QString& s : {"C/a =", "E/a =", "g/a =", "D/B = 0,00", "F/B = 0,00", "H/B = 0,00", "ANEXO IX.B",
                                 "5 . DESPESA PAGA - R$ 1,00", "PAGAS COM RECURSOS DO FUNDEF"})
            QVERIFY2(text.contains(s), qPrintable(s));
        // 09(b) prints paid amounts, so the 09(a) word for committed must be absent.
        QVERIFY(!text.contains("EMPENHADO"));
        // 39 rows for May: the same 27 + 4 lines as Recalcular writes, plus the eight totals A) to
        // H).
        QCOMPARE(monthRows("ROX9B.XML", 5).size(), 27 + 4 + 8);
    }

    // A run that fails midway (here the progress bar, after ten lines) writes nothing.
    void errorMidwayKeepsTheFile_data()
    {
        QTest::addColumn<bool>("recalcular");
        QTest::addColumn<int>("month");
        // Month 3 has the typed row, so Recalcular replaces it; month 6 has no rows, so Exibir
        // must compute it first.
        QTest::newRow("Recalcular over typed rows") << true << 3;
        QTest::newRow("Exibir of a month never computed") << false << 6;
    }

    void errorMidwayKeepsTheFile()
    {
        QFETCH(bool, recalcular);
        QFETCH(int, month);
        // A known file content lets any partial write be detected byte for byte.
        writeFile("ROX9.XML", {{3, 1, 3, "PROFESSOR DIGITADO", "9.99", 4}});
        const QByteArray before = bytesOf(dataDir() + "ROX9.XML");
        // The annex is run in process on the fixture's home instead of through the CLI, so that
        // the progress callback can throw into it.
        Tdm dm(ProgramLocations{db_->home(), {}});
        dm.openConnection();
        WorkingContext ctx;
        ctx.mexer = "2004";
        ctx.VarAno = 2004;
        ctx.VarMeses = monthNames();
        // setMonth gets month minus one, while Tag below gets the month itself.
        ctx.setMonth(month - 1);
        ScriptedMessages messages;
        // Yes is scripted for the question Recalcular asks before replacing typed rows.
        messages.answer(StandardButton::Yes);
        // Created from the registry by form name; the QVERIFY below fails if it is not a
        // PhysicalFinancialAnnex.
        std::unique_ptr<reports::ReportForm> form = reports::ReportRegistry::instance().create("TFrmEnsino9a");
        auto* annex = dynamic_cast<reports::PhysicalFinancialAnnex*>(form.get());
        QVERIFY(annex);
        annex->Tag = month;
        bool printed = false;
        // The print callback only records that printing was reached.
        reports::ReportEnvironment env{dm, ctx, messages, [&](const engine::Document&, const engine::Layout&) { printed = true; }};
        // Throws when progress reaches position 10, that is, midway through building the lines.
        env.progress = [](int, int position) {
            if (position == 10) throw std::runtime_error("falha no meio");
        };
        // void(...) gives both arms of the conditional the void type that SpeedButton1Click must
        // have for this to compile.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, recalcular ? void(annex->Recalcular(env)) : annex->SpeedButton1Click(env));
        QVERIFY(!printed);
        // The exception must leave the file exactly as it was written above.
        QCOMPARE(bytesOf(dataDir() + "ROX9.XML"), before);
    }
};

QTEST_GUILESS_MAIN(TestEnsino09)
#include "tst_ensino09.moc"
