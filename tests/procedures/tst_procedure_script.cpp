// The joined procedure script: its installed order, and the parameter and result types the
// procedures have once installed (read back from the database catalogue).

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// The complete installed order; the script holds the procedures written so far, in it.
const QStringList kInstalledOrder{
    "ROE", "ROS", "SPX_RO_IN13_TC08", "SPX_RO_IN13_TC10", "SPX_RO_IN13_TC13", "SPX_RO_IN13_TC13_ENT",
    "SPX_RO_IN13_TC18", "SPX_RO_IN13_TC18_ENT", "SPX_RO_IN13_TC22", "SPX_RO_IN13_TC23_ENT",
    "SPX_RO_IN13_TC23", "SPX_RO_IN13_TC38_ENT", "SPX_RO_IN13_TC38", "SPX_RO_IN14_TC06",
    "SPX_RO_IN14_TC11", "SPX_RO_IN14_TC16", "SPX_RO_IN22_TC03", "SPX_RO_IN22_TC08A",
    "SPX_RO_IN22_TC09A", "SPX_RO_IN22_TC11C", "SPX_RO_GER_ANALISE_APLICACAO",
    "SPX_RO_GER_ANALISE_ORGAO", "SPX_RO_GER_ANALISE_FUNCAO", "SPX_RO_GER_ANALISE_PROGRAMA",
    "SPX_RO_IN13_TC08_ENT", "SPX_RO_IN13_TC10_ENT"};

// "IN name type" / "OUT name type" from the catalogue.
const char* const kParameters = R"(
SELECT TRIM(PP.RDB$PARAMETER_NAME) AS NAME, PP.RDB$PARAMETER_TYPE AS DIRECTION,
       F.RDB$FIELD_TYPE AS FTYPE, F.RDB$FIELD_SUB_TYPE AS SUBTYPE, F.RDB$FIELD_PRECISION AS PREC,
       F.RDB$FIELD_SCALE AS SCALE, F.RDB$CHARACTER_LENGTH AS CHARS
  FROM RDB$PROCEDURE_PARAMETERS PP
  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = PP.RDB$FIELD_SOURCE
 WHERE PP.RDB$PROCEDURE_NAME = ?
 ORDER BY PP.RDB$PARAMETER_TYPE, PP.RDB$PARAMETER_NUMBER)";

// Renders one catalogue row as a type name, so that the rows can be compared with the signatures
// written in the expected lists.
QString typeName(const db::Statement& row)
{
    const auto type = row.integer("FTYPE");
    const auto scale = row.integer("SCALE");
    // An integer storage type with a nonzero scale or subtype is shown as NUMERIC; the catalogue
    // scale is negative, so PREC 15 and SCALE -2 give NUMERIC(15,2), and a subtype with scale 0
    // gives NUMERIC(p,0).
    if ((type == 7 || type == 8 || type == 16) && (scale != 0 || row.integer("SUBTYPE") != 0))
        return QStringLiteral("NUMERIC(%1,%2)").arg(row.integer("PREC")).arg(-scale);
    switch (type) {
    case 7: return "SMALLINT";
    case 8: return "INTEGER";
    case 16: return "BIGINT";
    case 12: return "DATE";
    case 27: return "DOUBLE PRECISION";
    // CHARS is the character length, not the byte length, so a VARCHAR(50) reads as 50 whatever
    // its character set.
    case 14: return QStringLiteral("CHAR(%1)").arg(row.integer("CHARS"));
    case 37: return QStringLiteral("VARCHAR(%1)").arg(row.integer("CHARS"));
    }
    // Any code not mapped above falls through to "type N", so the comparison fails and shows the
    // raw number.
    return QStringLiteral("type %1").arg(type);
}

QStringList tc08Out()
{
    return {"OUT OUT_RESPONSAVEL VARCHAR(50)", "OUT OUT_PROCESSO VARCHAR(20)", "OUT OUT_DTRESPONSABILIDADE DATE",
            "OUT OUT_NTRESPONSABILIDADE VARCHAR(50)", "OUT OUT_CONCEDIDO DOUBLE PRECISION",
            "OUT OUT_PRESTADO DOUBLE PRECISION", "OUT OUT_INSCRITO DOUBLE PRECISION",
            "OUT OUT_DTRESSARCIMENTO DATE", "OUT OUT_NTRESSARCIMENTO VARCHAR(30)"};
}

QStringList tc10Out()
{
    return {"OUT OUT_CNPJ VARCHAR(18)", "OUT OUT_FORNECEDOR VARCHAR(50)", "OUT OUT_PROCESSO VARCHAR(20)",
            "OUT OUT_EMPENHO VARCHAR(20)", "OUT OUT_FONTERECURSO VARCHAR(40)", "OUT OUT_UNIDADE VARCHAR(70)",
            "OUT OUT_VLINSCRITO NUMERIC(15,2)", "OUT OUT_BANCO VARCHAR(3)", "OUT OUT_AGENCIA VARCHAR(6)",
            "OUT OUT_CONTA VARCHAR(12)"};
}

QStringList tc13Out()
{
    return {"OUT OUT_CODIGO VARCHAR(11)", "OUT OUT_DESCRICAO VARCHAR(255)", "OUT OUT_UNIDMEDIDA VARCHAR(5)",
            "OUT OUT_QTSALDOATUAL DOUBLE PRECISION", "OUT OUT_VLUNITARIO DOUBLE PRECISION",
            "OUT OUT_VLSALDOATUAL DOUBLE PRECISION"};
}

// The carried-over columns of education; FUNDEB and health name the source before the
// functional classification, and health allows 70 characters for the unit.
QStringList carriedOverOut(bool sourceFirst, int unitWidth)
{
    const QString source = "OUT OUT_FONTERECURSO VARCHAR(40)";
    const QString functional = "OUT OUT_FUNCIONAL VARCHAR(21)";
    // sourceFirst swaps the sixth and seventh entries: carriedOverOut(true, 70) puts
    // OUT_FONTERECURSO before OUT_FUNCIONAL and makes the unit VARCHAR(70).
    return {"OUT OUT_CNPJ VARCHAR(18)", "OUT OUT_FORNECEDOR VARCHAR(50)", "OUT OUT_PROCESSO VARCHAR(20)",
            "OUT OUT_EMPENHO VARCHAR(20)", "OUT OUT_DATA DATE", sourceFirst ? source : functional,
            sourceFirst ? functional : source, QStringLiteral("OUT OUT_UNIDADE VARCHAR(%1)").arg(unitWidth),
            "OUT OUT_VLINSCRITO NUMERIC(15,2)", "OUT OUT_BANCO VARCHAR(3)", "OUT OUT_AGENCIA VARCHAR(6)",
            "OUT OUT_CONTA VARCHAR(12)"};
}

// The amounts and payment columns of the education and health execution procedures.
QStringList executionOut()
{
    QStringList out;
    for (const char* amount : {"EMPMES", "EMPANO", "LIQMES", "LIQANO", "PAGOMES", "PAGOANO"})
        out << QStringLiteral("OUT %1 NUMERIC(14,2)").arg(amount);
    // Yields eight entries: the six NUMERIC(14,2) amounts in month/year pairs, then CONTA and
    // DTPAG.
    return out + QStringList{"OUT CONTA VARCHAR(16)", "OUT DTPAG DATE"};
}

}  // namespace

// Checks the shape of the joined procedure script and compares each installed procedure's
// parameters, as read back from the catalogue, against hand-written signatures.
class TestProcedureScript : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The database is built and the procedures installed once for every test function; types
        // reads this single installation's catalogue.
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
    }

    // One CREATE OR ALTER PROCEDURE per procedure, between the two SET TERM lines, in the
    // installed order.
    void scriptForm()
    {
        const QString script = procedures::procedureScript();
        QVERIFY(script.startsWith("SET TERM ^ ;\n"));
        // The last procedure's END ^ must come right before the closing SET TERM, so nothing may
        // trail it.
        QVERIFY(script.trimmed().endsWith("END ^\n\nSET TERM ; ^"));
        const QStringList names = procedures::procedureNames(script);
        // Each procedure must produce exactly one CREATE OR ALTER and one END ^ terminator; a body
        // containing an extra "END ^\n" would break the count.
        QCOMPARE(script.count("CREATE OR ALTER PROCEDURE "), names.size());
        QCOMPARE(script.count("END ^\n"), names.size());
        for (const QString& name : {"SPX_RO_IN13_TC08", "SPX_RO_IN13_TC08_ENT", "SPX_RO_IN13_TC10",
                                    "SPX_RO_IN13_TC10_ENT", "SPX_RO_IN13_TC13", "SPX_RO_IN13_TC13_ENT"})
            QVERIFY2(names.contains(name), qPrintable(name));
        // indexOf gives -1 for a name missing from kInstalledOrder, which never exceeds the
        // starting -1, so unknown names fail, and a repeated name fails because equal indexes are
        // not greater. ROE (0) then ROS (1) passes; SPX_RO_IN13_TC10_ENT (25) before
        // SPX_RO_IN13_TC08 (2) fails.
        qsizetype last = -1;
        for (const QString& name : names) {
            const qsizetype at = kInstalledOrder.indexOf(name);
            QVERIFY2(at > last, qPrintable(name + " is out of the installed order"));
            last = at;
        }
    }

    void types_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("expected");

        const QStringList tc08In{"IN IN_VINGRUPO VARCHAR(3)", "IN IN_VINCODIGO VARCHAR(3)", "IN IN_DTFINAL DATE"};
        const QStringList tc10In{"IN IN_ANEXO VARCHAR(1)", "IN IN_VINGRUPO VARCHAR(3)", "IN IN_VINCODIGO VARCHAR(3)"};
        const QStringList tc13In{"IN IN_DESTINO VARCHAR(9)", "IN IN_DTINICIAL DATE", "IN IN_DTFINAL DATE"};
        // The entity variants take IN_ENTIDADE ahead of the same inputs and return the same
        // outputs as their plain procedure.
        const QStringList entity{"IN IN_ENTIDADE INTEGER"};
        QTest::newRow("TC08") << "SPX_RO_IN13_TC08" << tc08In + tc08Out();
        QTest::newRow("TC08_ENT") << "SPX_RO_IN13_TC08_ENT" << entity + tc08In + tc08Out();
        QTest::newRow("TC10") << "SPX_RO_IN13_TC10" << tc10In + tc10Out();
        QTest::newRow("TC10_ENT") << "SPX_RO_IN13_TC10_ENT" << entity + tc10In + tc10Out();
        QTest::newRow("TC13") << "SPX_RO_IN13_TC13" << tc13In + tc13Out();
        QTest::newRow("TC13_ENT") << "SPX_RO_IN13_TC13_ENT" << entity + tc13In + tc13Out();
        const QStringList period{"IN INICIO DATE", "IN FIM DATE"};
        // The output columns that the four IN22 execution procedures share ahead of the execution
        // amounts; TC11C below has its own shape.
        const QStringList in22Key{"OUT PROJATIV VARCHAR(4)", "OUT PROJATIVNOME VARCHAR(120)", "OUT CATEC VARCHAR(12)"};
        QTest::newRow("ROE") << "ROE"
            << QStringList{"IN TIPO VARCHAR(2)", "IN SUBFUNCAO VARCHAR(4)"} + period
                   + QStringList{"OUT PROGRAMA VARCHAR(4)", "OUT PROJATIV VARCHAR(4)", "OUT CATEC VARCHAR(12)"} + executionOut();
        QTest::newRow("ROS") << "ROS" << period + QStringList{"OUT CFPRO VARCHAR(21)", "OUT CATEC VARCHAR(12)"} + executionOut();
        QTest::newRow("IN22 TC03") << "SPX_RO_IN22_TC03" << period + in22Key + executionOut();
        QTest::newRow("IN22 TC08A") << "SPX_RO_IN22_TC08A" << period + in22Key + executionOut();
        QTest::newRow("IN22 TC09A") << "SPX_RO_IN22_TC09A" << period + in22Key + executionOut();
        QTest::newRow("IN22 TC11C") << "SPX_RO_IN22_TC11C"
            << QStringList{"IN IN_SECAO SMALLINT", "OUT OUT_SEQUENCIA SMALLINT", "OUT OUT_DESCRICAO VARCHAR(80)",
                           "OUT OUT_VALOR NUMERIC(14,2)"};
        const QStringList binding{"IN IN_VINGRUPO VARCHAR(3)", "IN IN_VINCODIGO VARCHAR(3)"};
        // TC06 keeps the functional classification before the source, with a 60-character unit;
        // TC11 swaps them, and TC16 also widens the unit to 70.
        QTest::newRow("IN14 TC06") << "SPX_RO_IN14_TC06" << binding + carriedOverOut(false, 60);
        QTest::newRow("IN14 TC11") << "SPX_RO_IN14_TC11" << binding + carriedOverOut(true, 60);
        QTest::newRow("IN14 TC16") << "SPX_RO_IN14_TC16" << binding + carriedOverOut(true, 70);
    }

    void types()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, expected);
        // The transaction only reads the catalogue and ends with this scope, so rows do not depend
        // on other test functions.
        db::Transaction transaction(fresh_->database);
        db::Statement statement(transaction, kParameters);
        statement.bind(0, procedure);
        QStringList got;
        // Rows come ordered by parameter type, then number, so inputs precede outputs in
        // declaration order, which is the order the expected lists are written in; a DIRECTION of
        // 0 reads as IN and any other value as OUT.
        for (statement.execute(); statement.next();)
            got << QStringLiteral("%1 %2 %3").arg(statement.integer("DIRECTION") == 0 ? "IN" : "OUT",
                                                 statement.text("NAME"), typeName(statement));
        // A mismatch in a name, a type, the order or the count fails the row.
        QCOMPARE(got, expected);
    }

private:
    // Owned by the test object and kept for every data row, so types queries the same installed
    // procedures that scriptForm produced.
    std::unique_ptr<test::FreshDatabase> fresh_;
};

// Runs the tests with a QCoreApplication and no GUI; the moc include is needed because the
// Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestProcedureScript)
#include "tst_procedure_script.moc"
