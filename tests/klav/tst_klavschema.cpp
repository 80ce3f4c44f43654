// The accounting database stand-in: the objects the program reads, the string functions and
// the accounting procedures on small hand-made data whose results are worked out by hand.

#include <QtTest>

#include "common/KlavFixture.h"

using velmar::test::KlavFixture;
namespace db = velmar::db;

// Registered so Value can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(db::Value)

namespace {

// Short builders for data rows: text from UTF-8, and an int widened to std::int64_t; kNull,
// default-constructed, is the SQL NULL the rows below expect to print as "NULL".
db::Value v(const char* s) { return QString::fromUtf8(s); }
db::Value v(int n) { return std::int64_t(n); }
const db::Value kNull{};

// One family of commitments with its liquidations and payments, the basis of the
// procedure tests:
//   commitment 1 (OR, ficha 1): 1000.00 on 10 Feb; reinforced by 200.00 (row 2) on 1 Mar,
//     annulled by 150.00 (row 3) on 30 Jun and by 50.00 (row 4) in January of the next year;
//   commitment 5 (RD, ficha 2): 300.00 on 5 May; commitment 6 dated in the next year;
//   commitment 7: a carried-over commitment of the previous year on ficha 1.
//   Liquidations of 1: 600.00 (10 Mar), 400.00 (10 Apr), -100.00 (20 Apr), 100.00 (2 Jan next
//     year); of the reinforcement 2: 50.00 (1 May).
//   Payments: order 1 paid 20 Mar (500.00 to 1), order 2 paid 1 May (300.00 to 1, 50.00 to 2),
//     order 3 not paid (100.00 to 1), order 4 paid 10 May (-100.00 to 1, an annulment),
//     order 5 paid 3 Jan next year (80.00 to 1).
void insertCommitmentFamily(KlavFixture& db)
{
    // Dotation 3 belongs to entity 2 and has no commitments, so it shows in DESPESA_NIVEL with
    // zeros only.
    db.insert("DESDIS", "FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO", {"1, 1, 'N', '001', '002'", "2, 1, 'N', '001', '001'", "3, 2, 'N', '002', '001'"});
    // Rows 2 to 4 point to commitment 1 through PKEMPA: one reinforcement and two annulments, the
    // last one in 2025.
    db.insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM",
              {"1, NULL, 15, '2024-02-10', 'OR', 1, 7, '001', '002', 1000.00",
               "2, 1, 15, '2024-03-01', 'OR', 1, 7, '001', '002', 200.00",
               "3, 1, 15, '2024-06-30', 'OR', 1, 7, '001', '002', -150.00",
               "4, 1, 15, '2025-01-10', 'OR', 1, 7, '001', '002', -50.00",
               "5, NULL, 40, '2024-05-05', 'RD', 2, 9, '001', '001', 300.00",
               "6, NULL, 1, '2025-01-05', 'OR', 2, 9, '001', '001', 10.00",
               "7, NULL, 1203, '2023-11-01', 'OR', 1, 3, '001', '002', 70.00"});
    // Liquidation 4 belongs to the reinforcement, row 2, not to commitment 1 itself.
    db.insert("LIQUIDACAO", "PKLIQ, PKEMP, NUMSUB, DATAE, VALOR",
              {"1, 1, 0, '2024-03-10', 600.00", "2, 1, 0, '2024-04-10', 400.00", "3, 1, 0, '2024-04-20', -100.00",
               "4, 2, 0, '2024-05-01', 50.00", "5, 1, 0, '2025-01-02', 100.00"});
    // Order 3 has COMP 'N' and no payment date; order 5 is paid in 2025.
    db.insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP",
              {"1, '2024-03-19', '2024-03-20', 'S'", "2, '2024-04-30', '2024-05-01', 'S'", "3, '2024-12-30', NULL, 'N'",
               "4, '2024-05-10', '2024-05-10', 'S'", "5, '2025-01-02', '2025-01-03', 'S'"});
    // Items pair orders with commitments; order 2 pays both commitment 1 and the reinforcement 2.
    db.insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, NUMSUB, VALOR",
              {"1, 1, 1, 0, 500.00", "2, 2, 1, 0, 300.00", "3, 3, 1, 0, 100.00", "4, 4, 1, 0, -100.00",
               "5, 5, 1, 0, 80.00", "6, 2, 2, 0, 50.00"});
}

}  // namespace

// Every test builds its own fixture, so the rows one test inserts never reach another.
class TstKlavSchema : public QObject {
    Q_OBJECT

private slots:
    void objectsTheProgramReads_data();
    void objectsTheProgramReads();
    void noErrorException();
    void substr_data();
    void substr();
    void strlen_data();
    void strlen();
    void situationWithAnnulments_data();
    void situationWithAnnulments();
    void situation();
    void expenseLevels_data();
    void expenseLevels();
    void revenueLevels();
    void deductionLevels();
    void revenueProceduresUnite();
    void paymentsOfAWindow();
    void paymentAndLiquidationViews();
};

void TstKlavSchema::objectsTheProgramReads_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("columns");
    // Each entry is an object with the columns the program selects from it; procedures come with
    // their arguments, and lower-case names are unquoted identifiers, so SQL matches them
    // regardless of case.
    const QList<QPair<const char*, const char*>> inventory = {
        {"CADCLI", "MEXER, CLNT1, CID, PRE, PREN, CON, CONN"},
        {"TABEMPRESA", "EMPRESA, NOME, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA"},
        {"TABORGAO", "PODER, ORGAO, NOME"},
        {"TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, NOME"},
        {"TABFUNCAO", "FUNCAO, NOME"},
        {"TABSUBFUNCAO", "SUBFUNCAO, NOME"},
        {"TABPROGRAMA", "PROGRAMA, NOME"},
        {"TABPROJATIV", "PROJATIV, NOME"},
        {"TABCATEC", "CATEC, NOME"},
        {"VINGRUPO", "VINGRUPO, VINGRUPONOME"},
        {"VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, EMPRESA"},
        {"CONPLA", "BALCO, TITCO, D_C"},
        {"conpla_klav", "balco, titco, d_c, empresa"},
        {"CONDIA", "BALCO, DATAE, DEBIT, CREDI, IE, HISTO, TITCO, DISCRI, TIPO, IMP, SEQ, SEQUENCIA, VINGRUPO, VINCODIGO, "
                   "EMPRESA, SALDO, AUTOMA, TIPO_FINAL"},
        {"CONPLA_TCE", "BALCO, TITCO, IDENTIFICADOR_SUP_FINAN, GRUPO, TIPO, D_C"},
        {"CONPLA_TCE_MES", "UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL"},
        {"CONDIA_TCE", "BALCO, UG, DEBIT, CREDI, VINGRUPO, VINCODIGO, IE, ISF"},
        {"RECTAB", "CODRE, NOMRE"},
        {"RECDIS", "FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO, TIPO, EXTRA, TOTOR"},
        {"RECEIT", "FICHA, DTLAN, VAREC, CONTA"},
        {"DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, CFPRO, "
                   "EXTRA, BALCO, TIPO, TIPOORC, INCI, CREDITO, VINGRUPO, VINCODIGO, DOTAC, ALTDO"},
        {"DESALD", "DECRETO, FICHA, DTLAN, VALOR, IE"},
        {"CADDECRETO", "DECRETO, DTLAN, LEI, DTLEI, HISTORICO"},
        {"PARAMORC", "LEI, DTLEI"},
        {"RESERVA", "FICHA, VALOR, DATA"},
        {"DESPES", "PKEMP, PKEMPA, NEMPG, SUBEM, DATAE, VENCI, TPEM, TIPO, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, "
                   "CATEC_ANT, CFPRO_ANT, VADEM, ANULA, PROC, LICIT, NUMLIC, NUMLICMOD, CONTRATO, PRODU, INCORPA, RESERVA"},
        {"DESPESAD", "PKEMP, TOTALPRESTACAO, dtprestacao, DTNATUREZA, NATUREZA"},
        {"DESPESADDOC", "PKEMP, TOTAL, DATA"},
        {"DESFOR", "CODIF, NOME, INSMF"},
        {"ORDPAG", "ORDPG, COMP"},
        {"CHEQORD", "ORDPG, CONTA, VALOR"},
        {"ORDCAI", "CONTA, CONTAD, CREDI, DEBIT, DTLAN, NTRANSF"},
        {"RATEIO_PAGAMENTO", "PKEMP, NEMPG, NUMSUB, ORDPG, CONTA, CONTAD, CHEQN, DTLAN, VALOR"},
        {"DESCON", "CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, TIPO, RECUR, BALCO, SALDO, SALDOINICIAL"},
        {"DESCON_DETALHE", "CONTA, CONTAD, BALCO_KLAV, DESCRICAO, VINGRUPO, VINCODIGO"},
        {"BANCOS", "BANCO, NOME"},
        {"TRANSFERENCIA", "NTRANSF, CONTAORIGEM, CONTADESTINO"},
        {"CADCONV", "VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA, NOME, NUMERO"},
        {"CONTRATOS", "CODIGO, DTASSI"},
        {"CADEST", "CADPRO, DISC1, UNID1"},
        {"ICADREQ", "REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA"},
        {"REQUI", "REQUI, DATAE, DTPAG"},
        {"ROE1", "ANEXO, ORDEM, NOME, FILTRO, GRUPO"},
        {"ROS1", "ANEXO, ORDEM, NOME, FILTRO"},
        {"CONFIG_KLAV", "*"},
        {"RO_OBS", "INS, ANEXO, ANO, MES, OBS"},
        {"XMLFORFILES", "NOMEARQUIVO, ARQUIVO"},
        {"VIEWVAPAG", "FICHA, VAPAG, DTPAG, VINGRUPO, VINCODIGO, PKEMP, NEMPG, NUMSUB, ORDPG"},
        {"VIEWLIQ", "PKEMP, NUMSUB, VADEM, DATAE"},
        {"viewdesdis", "codlo, poder, npoder, orgao, norgao, nunidade, funcao, nfuncao, projativ, nprojativ, ficha, cfpro, "
                       "nacao, subfuncao, nsubfuncao, programa, nprograma, catec, dotac, extra, VINGRUPO, VINCODIGO, EMPRESA"},
        {"CALCULA_SITUACAO_COM_ANULACAO('31.12.2024')",
         "FICHA, PKEMP, CODIF, VINGRUPO, VINCODIGO, TPEM, VADEM, VADEMANULA, VALIQ, VALIQANULA, VAPAG, VAPAGANULA"},
        {"CALCULA_SITUACAO('31.12.2024')", "FICHA, VADEM, DATAE, TPEM"},
        {"DESPESA_NIVEL('01.03.2024', '31.03.2024')", "FICHA, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOMES, PAGOATUAL"},
        {"RECEITA_NIVEL('01.03.2024', '31.03.2024')",
         "N1, N2, N3, N4, N5, N6, N7, NOME1, NOME2, NOME3, NOME4, NOME5, NOME6, NOME7, ORCADA_ATUAL, MES, ATUAL, FICHA"},
        {"RECEITA_NIVEL_DEDUCOES('01.03.2024', '31.03.2024')",
         "N1, N2, N3, N4, N5, N6, N7, NOME1, NOME2, NOME3, NOME4, NOME5, NOME6, NOME7, ORCADA_ATUAL, MES, ATUAL, FICHA"},
        {"VIEWVAPAG_ORDPG('01.03.2024', '31.03.2024')", "DTPAG, NEMPG, NUMSUB, PKEMP, ORDPG, VAPAG"},
    };
    // The object text, arguments included, is also the row tag.
    for (const auto& [object, columns] : inventory)
        QTest::newRow(object) << QString::fromLatin1(object) << QString::fromLatin1(columns);
}

void TstKlavSchema::objectsTheProgramReads()
{
    QFETCH(QString, object);
    QFETCH(QString, columns);
    KlavFixture db;
    // Prepares and runs: a missing object or column is a database error.
    QVERIFY(db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns, object)).isEmpty());
}

void TstKlavSchema::noErrorException()
{
    KlavFixture db;
    // No database exception named ERRO is defined.
    QCOMPARE(db.rows("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO'"), QStringList{"0"});
}

// Positions are 1-based and inclusive: "10.301.0012.2031" from 13 to 16 gives "2031". The brackets
// show an empty result as "[]", while a NULL argument turns the whole concatenation into NULL.
void TstKlavSchema::substr_data()
{
    QTest::addColumn<db::Value>("text");
    QTest::addColumn<db::Value>("first");
    QTest::addColumn<db::Value>("last");
    QTest::addColumn<QString>("expected");
    QTest::newRow("project of a functional code") << v("10.301.0012.2031") << v(13) << v(16) << "[2031]";
    QTest::newRow("one character") << v("abc") << v(1) << v(1) << "[a]";
    QTest::newRow("whole text") << v("abc") << v(1) << v(3) << "[abc]";
    QTest::newRow("last beyond the end") << v("abc") << v(2) << v(9) << "[bc]";
    QTest::newRow("last before first") << v("abc") << v(3) << v(2) << "[]";
    QTest::newRow("first zero") << v("abc") << v(0) << v(2) << "[]";
    QTest::newRow("first negative") << v("abc") << v(-1) << v(2) << "[]";
    QTest::newRow("first beyond the end") << v("abc") << v(4) << v(5) << "[]";
    QTest::newRow("empty text") << v("") << v(1) << v(1) << "[]";
    QTest::newRow("accented characters count once") << v("Saúde") << v(2) << v(3) << "[aú]";
    QTest::newRow("null text") << kNull << v(1) << v(2) << "NULL";
    QTest::newRow("null first") << v("abc") << kNull << v(2) << "NULL";
    QTest::newRow("null last") << v("abc") << v(1) << kNull << "NULL";
}

void TstKlavSchema::substr()
{
    QFETCH(db::Value, text);
    QFETCH(db::Value, first);
    QFETCH(db::Value, last);
    QFETCH(QString, expected);
    KlavFixture db;
    // The casts give the parameters the types the function takes.
    const QStringList got = db.rows(
        "SELECT '[' || SUBSTR(CAST(? AS VARCHAR(100)), CAST(? AS INTEGER), CAST(? AS INTEGER)) || ']' FROM RDB$DATABASE",
        {text, first, last});
    QCOMPARE(got, QStringList{expected});
}

// Length counts characters: "Saúde" is 5 although its UTF-8 form takes 6 bytes.
void TstKlavSchema::strlen_data()
{
    QTest::addColumn<db::Value>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << v("") << "0";
    QTest::newRow("plain") << v("FUNDEB") << "6";
    QTest::newRow("characters, not bytes") << v("Saúde") << "5";
    QTest::newRow("trailing blanks count") << v("ab  ") << "4";
    QTest::newRow("null") << kNull << "NULL";
}

void TstKlavSchema::strlen()
{
    QFETCH(db::Value, text);
    QFETCH(QString, expected);
    KlavFixture db;
    QCOMPARE(db.rows("SELECT STRLEN(CAST(? AS VARCHAR(100))) FROM RDB$DATABASE", {text}), QStringList{expected});
}

// Year end for commitment 1: VADEM 1200 = 1000 + 200; VADEMANULA -150, the 2025 annulment
// excluded; VALIQ 1050 = 600 + 400 + 50; VALIQANULA -100; VAPAG 850 = 500 + 300 + 50, order 3
// unpaid and order 5 in 2025; VAPAGANULA -100 from order 4. Commitment 6, dated 2025, does not
// appear; commitment 7 from 2023 does.
void TstKlavSchema::situationWithAnnulments_data()
{
    QTest::addColumn<db::Value>("date");
    QTest::addColumn<QStringList>("expected");
    // FICHA | PKEMP | CODIF | VINGRUPO | VINCODIGO | TPEM | VADEM | VADEMANULA | VALIQ | VALIQANULA | VAPAG | VAPAGANULA
    const QStringList yearEnd = {
        "1 | 1 | 7 | 001 | 002 | OR | 1200.00 | -150.00 | 1050.00 | -100.00 | 850.00 | -100.00",
        "2 | 5 | 9 | 001 | 001 | RD | 300.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00",
        "1 | 7 | 3 | 001 | 002 | OR | 70.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00",
    };
    // The same date given as text in two orders and as a DATE value must give the same result.
    QTest::newRow("'DD.MM.YYYY'") << v("31.12.2024") << yearEnd;
    QTest::newRow("'yyyy.mm.dd'") << v("2024.12.31") << yearEnd;
    QTest::newRow("DATE") << db::Value(QDate(2024, 12, 31)) << yearEnd;
    // Mid-April: the reinforcement counts, the June annulment and the 20 April liquidation
    // annulment do not; the order of 1 May is not paid yet; commitment 5 does not exist yet.
    QTest::newRow("15 April") << v("15.04.2024")
                              << QStringList{"1 | 1 | 7 | 001 | 002 | OR | 1200.00 | 0.00 | 1000.00 | 0.00 | 500.00 | 0.00",
                                             "1 | 7 | 3 | 001 | 002 | OR | 70.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00"};
    // A date before every row gives an empty result.
    QTest::newRow("before everything") << v("31.12.2022") << QStringList{};
}

// Each data row gets a fresh fixture with the commitment family.
void TstKlavSchema::situationWithAnnulments()
{
    QFETCH(db::Value, date);
    QFETCH(QStringList, expected);
    KlavFixture db;
    insertCommitmentFamily(db);
    QCOMPARE(db.rows("SELECT FICHA, PKEMP, CODIF, VINGRUPO, VINCODIGO, TPEM, VADEM, VADEMANULA, VALIQ, VALIQANULA, "
                     "VAPAG, VAPAGANULA FROM CALCULA_SITUACAO_COM_ANULACAO(?) ORDER BY PKEMP",
                     {date}),
             expected);
}

// Unlike the previous procedure, rows are not gathered per commitment; the 2025 rows 4 and 6 are
// left out and the 2023 row 7 is kept.
void TstKlavSchema::situation()
{
    KlavFixture db;
    insertCommitmentFamily(db);
    // Every row, with its own date, type and signed amount.
    QCOMPARE(db.rows("SELECT PKEMP, PKEMPA, FICHA, DATAE, TPEM, VADEM FROM CALCULA_SITUACAO('31.12.2024') ORDER BY PKEMP"),
             (QStringList{"1 | NULL | 1 | 2024-02-10 | OR | 1000.00", "2 | 1 | 1 | 2024-03-01 | OR | 200.00",
                          "3 | 1 | 1 | 2024-06-30 | OR | -150.00", "5 | NULL | 2 | 2024-05-05 | RD | 300.00",
                          "7 | NULL | 1 | 2023-11-01 | OR | 70.00"}));
}

// MES columns cover the window, ATUAL ones run from the start of the year to its end. March:
// EMPMES 200 is the reinforcement of 1 March, EMPATUAL 1200 = 1000 + 200, LIQ 600, PAGO 500.
void TstKlavSchema::expenseLevels_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("expected");
    // FICHA | EMPMES | EMPATUAL | LIQMES | LIQATUAL | PAGOMES | PAGOATUAL
    QTest::newRow("March") << "01.03.2024" << "31.03.2024"
                           << QStringList{"1 | 200.00 | 1200.00 | 600.00 | 600.00 | 500.00 | 500.00",
                                          "2 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00",
                                          "3 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00"};
    // The whole year: annulments count negative, the reinforcement's liquidation and payment
    // belong to its dotation, the previous year's commitment and the next year's rows do not.
    QTest::newRow("year") << "2024.01.02" << "2024.12.31"
                          << QStringList{"1 | 1050.00 | 1050.00 | 950.00 | 950.00 | 750.00 | 750.00",
                                         "2 | 300.00 | 300.00 | 0.00 | 0.00 | 0.00 | 0.00",
                                         "3 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00"};
    // May: EMPMES 0; EMPATUAL 1200, the June annulment still ahead; LIQMES 50 from the
    // reinforcement; PAGOMES 250 = 300 + 50 - 100; the year-to-date columns equal the yearly
    // figures 950 and 750.
    QTest::newRow("May, accumulated from January") << "01.05.2024" << "31.05.2024"
                                                   << QStringList{"1 | 0.00 | 1200.00 | 50.00 | 950.00 | 250.00 | 750.00",
                                                                  "2 | 300.00 | 300.00 | 0.00 | 0.00 | 0.00 | 0.00",
                                                                  "3 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00"};
}

// Dotations come out in FICHA order, including those without movement.
void TstKlavSchema::expenseLevels()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, expected);
    KlavFixture db;
    insertCommitmentFamily(db);
    QCOMPARE(db.rows("SELECT FICHA, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOMES, PAGOATUAL FROM DESPESA_NIVEL(?, ?) ORDER BY FICHA",
                     {start, end}),
             expected);
}

namespace {

// Revenue classes and collections for the revenue procedures: IPTU (five levels), FPM (six
// levels, its fifth level unnamed), the FPM deduction for FUNDEB, a contribution coded on
// three levels and an extra-budgetary receipt.
void insertRevenue(KlavFixture& db)
{
    // No class has code '1721.01.00.00', which leaves FPM's fifth level without a name; the
    // deduction classes use a shorter code form.
    db.insert("RECTAB", "CODRE, NOMRE",
              {"'1000.00.00.00', 'RECEITAS CORRENTES'", "'1100.00.00.00', 'RECEITA TRIBUTÁRIA'", "'1110.00.00.00', 'IMPOSTOS'",
               "'1112.00.00.00', 'IMPOSTOS SOBRE O PATRIMÔNIO'", "'1112.02.00.00', 'IPTU'", "'1700.00.00.00', 'TRANSFERÊNCIAS'",
               "'1720.00.00.00', 'INTERGOVERNAMENTAIS'", "'1721.00.00.00', 'DA UNIÃO'", "'1721.01.02.00', 'FPM'",
               "'1200.00.00.00', 'CONTRIBUIÇÕES'", "'1230.00.00.00', 'COSIP'", "'9721.01.02.00', 'DEDUÇÃO FUNDEB FPM'",
               "'91000.00.00', 'DEDUÇÕES DA RECEITA'", "'91721.01.02', 'DEDUÇÃO DO FPM'"});
    // Dotation 5 is EXTRA 'S' and does not appear in the revenue results; dotation 1's updated
    // forecast is TOTOR + ALTOR = 1100.
    db.insert("RECDIS", "FICHA, CODRE, EMPRESA, EXTRA, TOTOR, ALTOR",
              {"1, '1112.02.00.00', 1, 'N', 1000.00, 100.00", "2, '1721.01.02.00', 1, 'N', 5000.00, 0",
               "3, '9721.01.02.00', 1, 'N', -1000.00, 0", "4, '1230.00.00.00', 1, 'N', 300.00, 0",
               "5, '1112.02.00.00', 1, 'S', 50.00, 0"});
    // Collection 6 falls in 2023 and 7 is on the extra-budgetary dotation; neither counts below.
    db.insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC",
              {"1, 1, '2024-02-10', 100.00", "2, 1, '2024-03-05', 200.00", "3, 1, '2024-04-01', 50.00",
               "4, 2, '2024-03-10', 2000.00", "5, 3, '2024-03-10', -400.00", "6, 1, '2023-12-20', 999.00",
               "7, 5, '2024-03-05', 70.00"});
}

}  // namespace

// Dotation 1: MES 200 from 5 March, ATUAL 300 = 100 + 200, with the April and 2023 collections
// left out. Level codes are derived from the revenue code even with no class behind them, which
// gives a NULL name (dotation 2's fifth level, dotation 3's first).
void TstKlavSchema::revenueLevels()
{
    KlavFixture db;
    insertRevenue(db);
    // FICHA | N1 … N7 | NOME1 | NOME5 | updated forecast | March | January to March
    QCOMPARE(db.rows("SELECT FICHA, N1, N2, N3, N4, N5, N6, N7, NOME1, NOME5, ORCADA_ATUAL, MES, ATUAL "
                     "FROM RECEITA_NIVEL('01.03.2024', '31.03.2024') ORDER BY FICHA"),
             (QStringList{
                 "1 | 1000.00.00.00 | 1100.00.00.00 | 1110.00.00.00 | 1112.00.00.00 | 1112.02.00.00 | NULL | NULL | "
                 "RECEITAS CORRENTES | IPTU | 1100.00 | 200.00 | 300.00",
                 "2 | 1000.00.00.00 | 1700.00.00.00 | 1720.00.00.00 | 1721.00.00.00 | 1721.01.00.00 | 1721.01.02.00 | NULL | "
                 "RECEITAS CORRENTES | NULL | 5000.00 | 2000.00 | 2000.00",
                 "3 | 9000.00.00.00 | 9700.00.00.00 | 9720.00.00.00 | 9721.00.00.00 | 9721.01.00.00 | 9721.01.02.00 | NULL | "
                 "NULL | NULL | -1000.00 | -400.00 | -400.00",
                 "4 | 1000.00.00.00 | 1200.00.00.00 | 1230.00.00.00 | NULL | NULL | NULL | NULL | "
                 "RECEITAS CORRENTES | NULL | 300.00 | 0.00 | 0.00"}));
    // The sixth level of dotation 2 is FPM itself.
    QCOMPARE(db.rows("SELECT NOME6 FROM RECEITA_NIVEL('01.03.2024', '31.03.2024') WHERE FICHA = 2"), QStringList{"FPM"});
}

// Only dotation 3, shown in the deduction code form; its second level has no class and so a NULL
// name.
void TstKlavSchema::deductionLevels()
{
    KlavFixture db;
    insertRevenue(db);
    QCOMPARE(db.rows("SELECT FICHA, N1, N2, N3, N4, N5, N6, N7, NOME1, NOME2, NOME6, ORCADA_ATUAL, MES, ATUAL "
                     "FROM RECEITA_NIVEL_DEDUCOES('2024.03.01', '2024.03.31')"),
             QStringList{"3 | 91000.00.00 | 91700.00.00 | 91720.00.00 | 91721.00.00 | 91721.01.00 | 91721.01.02 | NULL | "
                         "DEDUÇÕES DA RECEITA | NULL | DEDUÇÃO DO FPM | -1000.00 | -400.00 | -400.00"});
}

void TstKlavSchema::revenueProceduresUnite()
{
    KlavFixture db;
    insertRevenue(db);
    // The two procedures' result columns have the same types, so the revenue annex can unite
    // them; the first level of revenue and of deductions is what its totals add up.
    QCOMPARE(db.rows("SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, P.RDB$PARAMETER_NAME "
                     "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                     "WHERE P.RDB$PROCEDURE_NAME = 'RECEITA_NIVEL' AND P.RDB$PARAMETER_TYPE = 1 ORDER BY P.RDB$PARAMETER_NUMBER"),
             db.rows("SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, P.RDB$PARAMETER_NAME "
                     "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                     "WHERE P.RDB$PROCEDURE_NAME = 'RECEITA_NIVEL_DEDUCOES' AND P.RDB$PARAMETER_TYPE = 1 "
                     "ORDER BY P.RDB$PARAMETER_NUMBER"));
    // Groups by first level; HAVING drops the unnamed '9000.00.00.00' level of RECEITA_NIVEL. For
    // '1000.00.00.00': forecast 1100 + 5000 + 300 = 6400, March 200 + 2000 + 0 = 2200, to date 300
    // + 2000 + 0 = 2300.
    const QString level1 = "SELECT N1 AS CODRE, NOME1 AS NOMRE, SUM(ORCADA_ATUAL) AS PREVISTO, SUM(MES) AS NOMES, "
                           "SUM(ATUAL) AS ATEMES FROM %1('01.03.2024', '31.03.2024') A GROUP BY N1, NOME1 HAVING NOME1 IS NOT NULL";
    // UNION drops duplicate rows, and ORDER BY 1 sorts the codes as text, so '1000…' comes before
    // '91000…'.
    QCOMPARE(db.rows(QStringLiteral("SELECT * FROM (%1) WHERE CODRE NOT LIKE '9%' UNION SELECT * FROM (%2) ORDER BY 1")
                         .arg(level1.arg("RECEITA_NIVEL"), level1.arg("RECEITA_NIVEL_DEDUCOES"))),
             (QStringList{"1000.00.00.00 | RECEITAS CORRENTES | 6400.00 | 2200.00 | 2300.00",
                          "91000.00.00 | DEDUÇÕES DA RECEITA | -1000.00 | -400.00 | -400.00"}));
}

// Orders 1, 2 and 4 are paid inside the window; order 2 gives one row per commitment it pays.
void TstKlavSchema::paymentsOfAWindow()
{
    KlavFixture db;
    insertCommitmentFamily(db);
    // Paid orders only, dated inside the window; a payment annulment is a negative row.
    QCOMPARE(db.rows("SELECT DTPAG, NEMPG, NUMSUB, PKEMP, ORDPG, VAPAG FROM VIEWVAPAG_ORDPG('01.03.2024', '31.05.2024')"),
             (QStringList{"2024-03-20 | 15 | 0 | 1 | 1 | 500.00", "2024-05-01 | 15 | 0 | 1 | 2 | 300.00",
                          "2024-05-01 | 15 | 0 | 2 | 2 | 50.00", "2024-05-10 | 15 | 0 | 1 | 4 | -100.00"}));
    // Order 1 is dated 19 March but paid on the 20th; the empty result shows the window applies to
    // the payment date.
    QCOMPARE(db.rows("SELECT COUNT(*) FROM VIEWVAPAG_ORDPG(?, ?)", {QDate(2024, 1, 1), QDate(2024, 3, 19)}), QStringList{"0"});
}

// 830 = 500 + 300 + 50 - 100 + 80: the unpaid order 3 is left out and the 2025 order 5 is kept;
// the reinforcement shares commitment 1's dotation and binding, so one group remains.
void TstKlavSchema::paymentAndLiquidationViews()
{
    KlavFixture db;
    insertCommitmentFamily(db);
    // Payments carry the dotation and binding of the commitment paid.
    QCOMPARE(db.rows("SELECT FICHA, VINGRUPO, VINCODIGO, SUM(VAPAG) FROM VIEWVAPAG GROUP BY 1, 2, 3"),
             QStringList{"1 | 001 | 002 | 830.00"});
    // Before 1 May only the three liquidations of commitment 1 remain, the annulment as a negative
    // row.
    QCOMPARE(db.rows("SELECT PKEMP, NUMSUB, DATAE, VADEM FROM VIEWLIQ WHERE DATAE < '2024-05-01' ORDER BY DATAE"),
             (QStringList{"1 | 0 | 2024-03-10 | 600.00", "1 | 0 | 2024-04-10 | 400.00", "1 | 0 | 2024-04-20 | -100.00"}));
}

QTEST_GUILESS_MAIN(TstKlavSchema)
#include "tst_klavschema.moc"
