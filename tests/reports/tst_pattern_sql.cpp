// The pattern against a stand-in database: the filter builder's conditions run as bound
// SQL (a quote, a "%" or a "_" typed in a box matches itself; the entity is an integer),
// result sets keep money exact and fill calculated fields, and a run's one transaction
// is committed when the run ends and rolled back when it fails.

#include <QtTest>

#include "common/KlavFixture.h"
#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "common/ScriptedMessages.h"
#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/SqlDataSource.h"
#include "reports/SqlFilter.h"

using namespace velmar;
using namespace velmar::reports;
using velmar::test::KlavFixture;

// Each test works on the one fixture database that initTestCase fills, and runCommitsAtTheEnd also
// writes to it and detaches it. The filter rows are table-driven: each row's typed entity, group
// and code go into RETORNA_FILTRO. The test then compares the fragment's SQL text and runs it,
// with its bound parameters, against a self-join of RECDIS. The money test reads a bound Currency
// back through SqlDataSource with two calculated columns. The run test opens its own Tdm
// connection over the fixture's files and drives a report form twice. The metatype declaration is
// what lets FilterStyle be a QTest data column.
Q_DECLARE_METATYPE(velmar::reports::FilterStyle)

namespace {

// A report whose own part stores a row, then fails when asked to.
class FormQueGrava : public AnnexForm {
public:
    // When set, generate throws after its INSERT, so that row can only vanish if the run's
    // transaction is rolled back.
    bool falha = false;
    FormQueGrava() : AnnexForm("TFrmAnexo04", "   VELMAR Teste", AnnexVariants{}) {}

protected:
    void generate(AnnexRun& run) override
    {
        // INS '99' marks this test's rows, and the month is bound so the two runs leave
        // distinguishable rows.
        run.execute({"INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('99', ?, 2024, ?, 'gravado')",
                     {QString("T"), std::int64_t(run.month())}});
        if (falha) throw std::runtime_error("falha no relatório");
        // The main source is built from column names only, enough for the run to render one page.
        run.setMain(std::make_unique<engine::MemoryDataSource>(
            QStringList{"codre", "nomre", "PREVISTOATU", "NOMES", "ATEMES", "PARAMAIS", "PARAMENOS"}));
    }
};

}  // namespace

class TestPatternSql : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase; every slot queries or writes this same database.
    std::unique_ptr<KlavFixture> db_;

    // ORDER BY 1 fixes the order of FICHA so the list compares stably, and the fragment's
    // parameters are bound rather than spliced into the text.
    QStringList fichas(const SqlFragment& filter, const QString& base)
    {
        QStringList out;
        for (const QString& row : db_->rows(base + filter.sql + " ORDER BY 1", filter.params)) out << row;
        return out;
    }

private slots:
    void initTestCase();
    void filter_data();
    void filter();
    void entityThatIsNotANumber();
    void exactMoneyAndCalculatedFields();
    void runCommitsAtTheEnd();
};

void TestPatternSql::initTestCase()
{
    db_ = std::make_unique<KlavFixture>();
    // Row 4's '%' group, row 5's quoted group and '_' code, and row 6's '013'/'110' are there so
    // any wildcard or quote reading of the typed text would match extra rows.
    db_->insert("RECDIS", "FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO",
                {"1, '1112.02.00.00', 1, '001', '100'", "2, '1112.02.00.00', 1, '001', '200'",
                 "3, '1112.02.00.00', 2, '002', '100'", "4, '1112.02.00.00', 2, '0%2', '100'",
                 "5, '1112.02.00.00', 3, '0''3', '1_0'", "6, '1112.02.00.00', 3, '013', '110'"});
}

void TestPatternSql::filter_data()
{
    QTest::addColumn<QString>("entityTable");
    QTest::addColumn<FilterStyle>("style");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("fichas");

    const auto W = FilterStyle::Where;
    const auto A = FilterStyle::And;
    QTest::newRow("nada") << "RECDIS" << W << "" << "" << "" << "" << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("entidade") << "RECDIS" << W << "1" << "" << "" << " WHERE RECDIS.EMPRESA = ? " << QStringList{"1", "2"};
    // "02" matches EMPRESA 2 (rows 3 and 4), so the entity is compared as a number, not as text.
    QTest::newRow("entidade com zero") << "RECDIS" << W << "02" << "" << "" << " WHERE RECDIS.EMPRESA = ? " << QStringList{"3", "4"};
    QTest::newRow("grupo por prefixo") << "RECDIS" << W << "" << "00" << "" << " WHERE R.VINGRUPO STARTING WITH ? "
                                       << QStringList{"1", "2", "3"};
    QTest::newRow("grupo com %") << "RECDIS" << W << "" << "0%" << "" << " WHERE R.VINGRUPO STARTING WITH ? " << QStringList{"4"};
    QTest::newRow("grupo com aspa") << "RECDIS" << W << "" << "0'" << "" << " WHERE R.VINGRUPO STARTING WITH ? " << QStringList{"5"};
    // The box is trimmed: " 001 " becomes the prefix 001, rows 1 and 2.
    QTest::newRow("grupo aparado") << "RECDIS" << W << "" << " 001 " << "" << " WHERE R.VINGRUPO STARTING WITH ? " << QStringList{"1", "2"};
    QTest::newRow("código com _") << "RECDIS" << W << "" << "" << "1_" << " WHERE R.VINCODIGO STARTING WITH ? " << QStringList{"5"};
    // Entity 1 gives rows 1 and 2, group 001 keeps both, and code prefix "2" keeps only 200, row
    // 2.
    QTest::newRow("os três") << "RECDIS" << W << "1" << "001" << "2"
                             << " WHERE RECDIS.EMPRESA = ?  AND R.VINGRUPO STARTING WITH ?  AND R.VINCODIGO STARTING WITH ? "
                             << QStringList{"2"};
    // In And style the fragment starts with AND, so its base query already carries a WHERE.
    QTest::newRow("estilo AND") << "RECDIS" << A << "2" << "002" << ""
                                << " AND RECDIS.EMPRESA = ?  AND R.VINGRUPO STARTING WITH ? " << QStringList{"3"};
    // With no entity table the entity "1" is dropped, and group prefix "0" matches all six rows.
    QTest::newRow("sem condição de entidade") << "" << W << "1" << "0" << "" << " WHERE R.VINGRUPO STARTING WITH ? "
                                              << QStringList{"1", "2", "3", "4", "5", "6"};
}

void TestPatternSql::filter()
{
    QFETCH(QString, entityTable);
    QFETCH(FilterStyle, style);
    QFETCH(QString, entidade);
    QFETCH(QString, grupo);
    QFETCH(QString, codigo);
    QFETCH(QString, sql);
    QFETCH(QStringList, fichas);

    WorkingContext ctx;
    ctx.VarEntidade = entidade;
    ctx.edVingrupo = grupo;
    ctx.edVinCodigo = codigo;
    // The entity condition names the report's table, the binding conditions the alias.
    const SqlFragment f = RETORNA_FILTRO({entityTable, style}, "R", ctx);
    QCOMPARE(f.sql, sql);
    const QString base = style == FilterStyle::Where
                             ? "SELECT R.FICHA FROM RECDIS R INNER JOIN RECDIS ON RECDIS.FICHA = R.FICHA"
                             : "SELECT R.FICHA FROM RECDIS R INNER JOIN RECDIS ON RECDIS.FICHA = R.FICHA WHERE R.FICHA > 0";
    QCOMPARE(this->fichas(f, base), fichas);
}

void TestPatternSql::entityThatIsNotANumber()
{
    WorkingContext ctx;
    ctx.VarEntidade = "1'";
    // The quote makes "1'" no integer, and the call throws before any SQL is built.
    QVERIFY_THROWS_EXCEPTION(ConversionError, RETORNA_FILTRO({"RECDIS", FilterStyle::Where}, "RECDIS", ctx));
}

void TestPatternSql::exactMoneyAndCalculatedFields()
{
    db::Transaction tr(db_->database());
    db::Statement st(tr,
        "SELECT CAST(? AS NUMERIC(15,2)) AS VALOR, CAST(NULL AS NUMERIC(15,2)) AS NADA, 'texto' AS NOME "
        "FROM RDB$DATABASE");
    // 9876543210987.65 is stored as raw 98765432109876500 (four decimal places), so no digit is
    // lost to floating point.
    st.bind(0, Currency::parse("9876543210987.65").value());
    st.execute();
    // The calculated names follow the three selected columns, giving DOBRO index 3, VAZIO index 4
    // and five fields in all.
    const SqlDataSource source(st, {{"DOBRO", "VAZIO"}, [](CalcRow& row) {
        row.set("DOBRO", row.currency("VALOR") + row.currency("VALOR"));
        row.set("VAZIO", row.text("NADA").isEmpty() ? QString("sim") : QString("não"));
    }});
    // The values are read only after the commit, so the source must keep its rows beyond the
    // transaction.
    tr.commit();
    QCOMPARE(source.rowCount(), 1);
    QCOMPARE(source.fieldCount(), 5);
    QCOMPARE(source.fieldName(4), QString("VAZIO"));
    // "valor" is lower case against the column VALOR, so the lookup ignores case.
    QCOMPARE(std::get<Currency>(source.value(0, source.fieldIndex("valor"))).raw(), std::int64_t(98765432109876500));
    QCOMPARE(std::get<Currency>(source.value(0, 3)).toPlain(2), QString("19753086421975.30"));
    QVERIFY(engine::isNull(source.value(0, 1)));
    // NADA is NULL, its text is empty, and so VAZIO is "sim".
    QCOMPARE(std::get<QString>(source.value(0, 4)), QString("sim"));
}

void TestPatternSql::runCommitsAtTheEnd()
{
    db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID", {"1, '2024', 'PREFEITURA', 'Cidade'"});
    db_->writeHome();
    // Detaching frees the database so Tdm can open its own connection from the written home.
    db_->detach();
    Tdm dm(ProgramLocations{db_->home(), QString()});
    dm.openConnection();
    WorkingContext ctx;
    ScriptedMessages messages;
    int pages = 0;
    // The output callback records the page count instead of printing.
    ReportEnvironment env{dm, ctx, messages, [&](const engine::Document& d, const engine::Layout&) { pages = d.pageCount(); }};

    FormQueGrava form;
    form.Tag = 5;
    form.SpeedButton1Click(env);
    QCOMPARE(pages, 1);
    form.falha = true;
    form.Tag = 6;
    // The INSERT for month 6 has already run when generate throws.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, form.SpeedButton1Click(env));
    // The connection is closed before the fixture reads RO_OBS back.
    dm.closeConnection();
    // Month 5 stayed, month 6 was rolled back with the failed run.
    QCOMPARE(db_->rows("SELECT MES, OBS FROM RO_OBS WHERE INS = '99'"), QStringList{"5 | gravado"});
}

QTEST_MAIN(TestPatternSql)
#include "tst_pattern_sql.moc"
