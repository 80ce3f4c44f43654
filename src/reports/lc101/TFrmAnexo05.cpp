// Anexo TC-05, "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA": every expenditure budget
// record of the ordinary budget with its initial appropriation, the changes in the month and
// up to the month, the updated appropriation, the reserved, committed, annulled, liquidated
// and paid amounts in the month and up to the month, the available balance and what is still
// to be paid, with totals per budget unit, per body and overall. Its built-in layout is
// TFrmAnexo05.json beside this file.
//
// Sixteen lookup queries, one per measure, run first; the main list `qrContas` then takes
// their values by FICHA and works out the rest as calculated fields of its rows, so a user's
// template that leaves out a column still prints: nothing depends on an item of the layout.
// Every amount is exact (Currency); a measure a record has no row for counts as zero and
// prints "0,00".

#include <vector>

#include <QHash>

#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo05";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::Monthly;   // the SQL selects by the month number; no dates
    v.filter = FilterRule{"DESDIS", FilterStyle::And};
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = true;
    return v;
}

// The values of one lookup by FICHA.
using Lookup = QHash<QString, Currency>;

QString fichaKey(const engine::Value& ficha) { return engine::isNull(ficha) ? QString() : engine::toText(ficha); }

Currency moneyAt(const engine::DataSource& rows, int row, int field)
{
    return engine::toCurrency(rows.value(row, field)).value_or(Currency());
}

// FICHA -> `column` (minus `less` when given) of every row of `rows`.
Lookup lookupOf(const engine::DataSource& rows, const QString& column, const QString& less = {})
{
    const int ficha = rows.fieldIndex("FICHA");
    const int value = rows.fieldIndex(column);
    const int minus = less.isEmpty() ? -1 : rows.fieldIndex(less);
    Lookup out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Currency v = moneyAt(rows, r, value);
        if (minus >= 0) v -= moneyAt(rows, r, minus);
        out.insert(fichaKey(rows.value(r, ficha)), v);
    }
    return out;
}

// A statement with the month bound where `?M` stands (once or twice) and the filter's
// parameters where `?F` stands, in the order they appear.
SqlFragment withMonth(QString text, std::int64_t month, const SqlFragment& filter)
{
    SqlFragment out;
    int from = 0;
    for (;;) {
        const int m = text.indexOf("?M", from);
        const int f = text.indexOf("?F", from);
        if (m < 0 && f < 0) break;
        const bool isMonth = m >= 0 && (f < 0 || m < f);
        const int at = isMonth ? m : f;
        out.sql += text.mid(from, at - from);
        if (isMonth) {
            out.sql += QStringLiteral("?");
            out.params.push_back(month);
        } else {
            out += filter;
        }
        from = at + 2;
    }
    out.sql += text.mid(from);
    return out;
}

// The commitments of the ordinary lines (not of reserve type nor annulments of one).
const QString kNotReserve = QStringLiteral(
    " AND NOT TPEM='RD' AND  ((PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD')) or (pkempa is null )) ");
// Reserve-type commitments and their annulments.
const QString kReserve = QStringLiteral(" AND (A.TPEM='RD' OR  A.PKEMPA IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD')) ");
// Annulments outside reserves; a row annulling no commitment (PKEMPA null) is one of them.
const QString kNotReserveAnnulment = QStringLiteral(
    " AND A.TPEM <> 'RD' AND (A.PKEMPA IS NULL OR A.PKEMPA NOT IN (SELECT PKEMP FROM DESPES B WHERE TPEM='RD')) ");

class TFrmAnexo05 : public AnnexForm {
public:
    TFrmAnexo05() : AnnexForm(kForm, "  VELMAR - Anexo 05", annexVariants()) {}

protected:
    void generate(AnnexRun& run) override;
};

void TFrmAnexo05::generate(AnnexRun& run)
{
    const std::int64_t month = run.month();
    auto query = [&](const QString& text, const SqlFragment& filter) -> SqlDataSource& {
        return run.query(withMonth(text, month, filter));
    };
    const SqlFragment onDesdis = run.filter("DESDIS");
    const SqlFragment onDespes = run.filter("DESPES");
    const SqlFragment onPayments = run.filter("VIEWVAPAG");
    const SqlFragment onA = run.filter("A");

    // The appropriation changes meet DESDIS only to filter: with no filter there is no join.
    const SqlFragment changesJoin = onDesdis.isEmpty()
        ? SqlFragment{}
        : SqlFragment{" INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA ", {}};
    SqlFragment joinFilter = changesJoin;
    joinFilter += onDesdis;
    auto changes = [&](const QString& alias, const QString& condition) {
        return "select desald.ficha, sum(valor) as " + alias + " from desald ?F where " + condition
               + " ?M group by desald.ficha order by desald.ficha ";
    };
    auto commitments = [&](const QString& alias, const QString& op) {
        return "select despes.ficha, sum(vadem) as " + alias
               + " from despes inner join desdis on desdis.ficha = despes.ficha where despes.vadem>0 and "
                 "extract(month from datae)" + op + " ?M ?F" + kNotReserve + " group by despes.ficha";
    };
    auto payments = [&](const QString& alias, const QString& op) {
        return "select VIEWVAPAG.ficha, sum(VIEWVAPAG.VAPAG) as " + alias
               + " from VIEWVAPAG INNER JOIN DESDIS ON DESDIS.FICHA = VIEWVAPAG.FICHA WHERE  "
                 "extract(month from VIEWVAPAG.DTPAG) " + op + " ?M  ?F  AND DESDIS.EXTRA = 'N' group by VIEWVAPAG.ficha";
    };
    auto liquidations = [&](const QString& alias, const QString& op) {
        return "select DESPES.ficha, sum(A.VADEM) as " + alias
               + " from VIEWLIQ A INNER JOIN DESPES ON (DESPES.PKEMP = A.PKEMP)INNER JOIN DESDIS ON "
                 "(DESDIS.FICHA = DESPES.FICHA) WHERE  extract(month from A.DATAE) " + op
               + " ?M  ?F  AND DESDIS.EXTRA = 'N' group by DESPES.ficha";
    };
    auto reserveCommitments = [&](const QString& alias, const QString& op) {
        return "select A.ficha, sum(A.VADEM) as " + alias
               + " from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE  extract(month from A.DATAE) " + op
               + " ?M  ?F" + kReserve + "  AND DESDIS.EXTRA = 'N' group by A.ficha";
    };
    auto reserves = [&](const QString& reserved, const QString& committed, const QString& op) {
        return "select A.ficha, coalesce((select sum(R.VALOR) from RESERVA R where R.FICHA = A.FICHA and "
               "extract(month from R.DATA) " + op + " ?M), 0) as " + reserved
               + ", coalesce((select sum(E.VADEM) from DESPES E where E.FICHA = A.FICHA and "
                 "extract(month from E.DATAE) " + op + " ?M and E.RESERVA is not null), 0) as " + committed
               + " from DESDIS A inner join desdis on desdis.ficha = A.ficha where  A.EXTRA = 'N' ?F";
    };
    auto annulments = [&](const QString& alias, const QString& op) {
        return "select A.ficha, sum(A.VADEM) as " + alias
               + " from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE A.VADEM<0 AND  "
                 "extract(month from A.DATAE) " + op + " ?M  ?F" + kNotReserveAnnulment
               + " AND DESDIS.EXTRA = 'N' group by A.ficha";
    };

    struct LookupQuery {
        QString field;            // the lookup field of qrContas
        QString sql;
        const SqlFragment& filter;
        QString value, less;      // the column it reads (minus `less`)
    };
    const std::vector<LookupQuery> queries{
        {"SuplePosAnt", changes("SuplePosAnt", "VALOR>0  and extract(month from dtlan)<"), joinFilter, "SuplePosAnt", {}},
        {"SupleNegAnt", changes("SupleNegAnt", "VALOR<0  and extract(month from dtlan)<"), joinFilter, "SupleNegAnt", {}},
        {"SuplePosMes", changes("SuplePosMes", "VALOR>0  and  extract(month from dtlan)="), joinFilter, "SuplePosMes", {}},
        {"SupleNegMes", changes("SupleNegMes", "VALOR<0  and  extract(month from dtlan)="), joinFilter, "SupleNegMes", {}},
        {"EmpMes", commitments("EmpMes", "="), onDespes, "EmpMes", {}},
        {"EmpAcu", commitments("EmpAcu", "<="), onDespes, "EmpAcu", {}},
        {"PAGOMES", payments("PAGOMes", "="), onPayments, "PAGOMes", {}},
        {"PAGOACU", payments("PAGOACU", "<="), onPayments, "PAGOACU", {}},
        {"LIQMES", liquidations("LIQMes", "="), onDesdis, "LIQMes", {}},
        {"LIQACU", liquidations("LIQACU", "<="), onDesdis, "LIQACU", {}},
        {"RESERVAEMPMES", reserveCommitments("RESERVAEMPMes", "="), onA, "RESERVAEMPMes", {}},
        {"RESERVAEMPANO", reserveCommitments("RESERVAEMPANO", "<="), onA, "RESERVAEMPANO", {}},
        // Reserves net of the commitments made on them.
        {"RESERVALIQMES", reserves("RESERVAMES", "EMPENHADORESMES", "="), onA, "RESERVAMES", "EMPENHADORESMES"},
        {"RESERVALIQANO", reserves("RESERVAANO", "EMPENHADORESANO", "<="), onA, "RESERVAANO", "EMPENHADORESANO"},
        {"ANUMES", annulments("ANUMes", "="), onA, "ANUMes", {}},
        {"ANUACU", annulments("ANUANO", "<="), onA, "ANUANO", {}},
    };
    // In this order, each to the SQL trace as it runs.
    QHash<QString, Lookup> lookups;
    QStringList lookupFields;
    for (const LookupQuery& q : queries) {
        lookups.insert(q.field, lookupOf(query(q.sql, q.filter), q.value, q.less));
        lookupFields << q.field;
    }

    static const QStringList kCalculated{"Suplementacao", "SuplementacaoAcu", "DotacaoAtu", "SaldoDisponivel",
                                         "RestosPagar", "RESMES", "RESACU", "apagarliq", "apagarNliq"};
    CalculatedFields fields;
    fields.names = lookupFields + kCalculated;
    fields.calculate = [lookups = std::move(lookups)](CalcRow& row) {
        const QString ficha = fichaKey(row.value("FICHA"));
        auto get = [&](const QString& name) {
            const Currency v = lookups.value(name).value(ficha);   // no row: zero
            row.set(name, v);
            return v;
        };
        const Currency posAnt = get("SuplePosAnt"), negAnt = get("SupleNegAnt");
        const Currency posMes = get("SuplePosMes"), negMes = get("SupleNegMes");
        get("EmpMes");
        const Currency empAcu = get("EmpAcu");
        get("LIQMES");
        const Currency liqAcu = get("LIQACU");
        get("PAGOMES");
        const Currency pagoAcu = get("PAGOACU");
        get("ANUMES");
        const Currency anuAcu = get("ANUACU");
        const Currency resLiqMes = get("RESERVALIQMES"), resLiqAno = get("RESERVALIQANO");
        const Currency resEmpMes = get("RESERVAEMPMES"), resEmpAno = get("RESERVAEMPANO");

        const Currency suplementacao = posMes + negMes;
        const Currency suplementacaoAcu = posAnt + negAnt + posMes + negMes;
        const Currency dotacaoAtu = row.currency("DOTAC") + suplementacaoAcu;
        const Currency resMes = resLiqMes + resEmpMes;
        const Currency resAcu = resLiqAno + resEmpAno;
        // Annulments are negative: subtracting them gives the amount back.
        const Currency saldo = dotacaoAtu - anuAcu - resAcu - empAcu;
        const Currency restos = empAcu - pagoAcu + anuAcu;
        const Currency aPagarLiq = liqAcu - pagoAcu;
        row.set("Suplementacao", suplementacao);
        row.set("SuplementacaoAcu", suplementacaoAcu);
        row.set("DotacaoAtu", dotacaoAtu);
        row.set("SaldoDisponivel", saldo);
        row.set("RestosPagar", restos);
        row.set("RESMES", resMes);
        row.set("RESACU", resAcu);
        row.set("apagarliq", aPagarLiq);
        row.set("apagarNliq", restos - aPagarLiq);
    };

    // Equal unit, program and nature keep the order of the record numbers.
    const SqlFragment contas = withMonth(
        "select A.codlo, A.poder, A.npoder, A.poder||A.orgao orgao, A.norgao, A.nunidade, A.funcao, A.nfuncao, "
        "A.projativ, A.nprojativ,      A.ficha, A.cfpro, A.nacao, A.subfuncao, A.nsubfuncao, A.programa, "
        "A.nprograma, A.catec, A.dotac from viewdesdis A inner join desdis on desdis.ficha = A.ficha "
        "where A.extra = 'N'  ?F order by A.codlo, A.cfpro, A.catec, A.ficha",
        month, onA);
    run.setMain(run.query(contas, fields));
}

ReportRegistration registration{kForm, make<TFrmAnexo05>};

}  // namespace

}  // namespace velmar::reports
