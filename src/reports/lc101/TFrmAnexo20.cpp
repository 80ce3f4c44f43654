// Anexo TC-20, "QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL": for every organ with a
// personnel dotation (economic category 3.1.90 or ledger account 3236), the expense committed
// and paid in the month and up to the month, with the totals. The organ list and the four
// per-organ figures are read apart and joined here on (PODER, ORGAO); an organ without a figure
// prints it blank. Its built-in layout is TFrmAnexo20.json beside this file.

#include <map>
#include <utility>

#include "engine/DataSource.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/MonthlyExpense.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo20";

const QString kPersonnel = " and (DESDIS.CATEC LIKE '3.1.90%' OR DESDIS.BALCO LIKE '3236%') ";
// Commitments of type RD and those that belong to one stay out of the committed figures; an
// original (no PKEMPA) belongs to none.
const QString kWithoutRd = " AND NOT DESPES.TPEM='RD' AND (DESPES.PKEMPA IS NULL OR DESPES.PKEMPA NOT IN "
                           "(SELECT RD.PKEMP FROM DESPES RD WHERE RD.TPEM='RD')) ";
const QString kByOrgan = " group by desdis.poder,desdis.orgao ";

using OrganKey = std::pair<QString, QString>;
using Figures = std::map<OrganKey, engine::Value>;

// The figure of each organ a statement returns (columns PODER, ORGAO, figure).
Figures byOrgan(const engine::DataSource& rows)
{
    Figures out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out[{engine::toText(rows.value(r, 0)), engine::toText(rows.value(r, 1))}] = rows.value(r, 2);
    return out;
}

engine::Value lookup(const Figures& figures, const OrganKey& key)
{
    const auto it = figures.find(key);
    return it == figures.end() ? engine::Value() : it->second;
}

class TFrmAnexo20 : public AnnexForm {
public:
    TFrmAnexo20() : AnnexForm(kForm, "  VELMAR Anexo 20", monthlyExpenseVariants(FilterStyle::And)) {}

protected:
    void generate(AnnexRun& run) override
    {
        const Period& p = run.period();
        auto statement = [&](const QString& comment, const QString& sql, std::vector<db::Value> params,
                             const QString& alias, const QString& tail) {
            SqlFragment f{"/* " + comment + " */  " + sql, std::move(params)};
            f += run.filter(alias);
            f.sql += tail;
            return byOrgan(run.query(f));
        };
        const Figures empenhado = statement(
            "VALOR EMPENHADO",
            "select desdis.poder,desdis.orgao, sum(despes.vadem) as Empenhado from despes inner join desdis on "
            "despes.ficha=desdis.ficha where despes.datae>= ? and despes.datae<= ? " + kWithoutRd + kPersonnel,
            {p.inicio, p.fim}, "DESPES", kByOrgan);
        const Figures empenhadoAcu = statement(
            "VALOR EMPENHADO ACUMULADO",
            "select desdis.poder,desdis.orgao, sum(despes.vadem) as EmpenhadoAcu from despes inner join desdis on "
            "despes.ficha=desdis.ficha where despes.datae<= ? " + kWithoutRd + kPersonnel,
            {p.fim}, "DESPES", kByOrgan);
        const Figures pago = statement(
            "VALOR PAGO",
            "select desdis.poder,desdis.orgao, sum(viewvapag.vapag) as Pago from viewvapag inner join desdis on "
            "viewvapag.ficha=desdis.ficha where viewvapag.dtpag>= ? and viewvapag.dtpag<= ? " + kPersonnel,
            {p.inicio, p.fim}, "VIEWVAPAG", kByOrgan);
        const Figures pagoAcu = statement(
            "VALOR PAGO ACUMULADO",
            "select desdis.poder,desdis.orgao, sum(viewvapag.vapag) as PagoAcu from viewvapag inner join desdis on "
            "viewvapag.ficha=desdis.ficha where viewvapag.dtpag<= ? " + kPersonnel,
            {p.fim}, "VIEWVAPAG", kByOrgan);

        SqlFragment main{"/* SQL PRINCIPAL */  select distinct desdis.poder,desdis.orgao, taborgao.nome as nouni  "
                         "from desdis inner join taborgao on taborgao.orgao=desdis.orgao and  "
                         "taborgao.poder=desdis.poder where (DESDIS.CATEC LIKE '3.1.90%' OR DESDIS.BALCO LIKE '3236%') ",
                         {}};
        main += run.filter("DESDIS");
        main.sql += " order by desdis.poder,desdis.orgao ";
        const SqlDataSource& organs = run.query(main);

        auto qrAnalitico = std::make_unique<engine::MemoryDataSource>(
            QStringList{"PODER", "ORGAO", "nouni", "Empenhado", "EmpenhadoAcu", "TotPago", "PagoAcu", "TotPagoAcu"});
        for (int r = 0; r < organs.rowCount(); ++r) {
            const engine::Value poder = organs.value(r, 0), orgao = organs.value(r, 1);
            const OrganKey key{engine::toText(poder), engine::toText(orgao)};
            const engine::Value acumulado = lookup(pagoAcu, key);
            qrAnalitico->addRow({poder, orgao, organs.value(r, 2), lookup(empenhado, key), lookup(empenhadoAcu, key),
                                 lookup(pago, key), acumulado, acumulado});
        }
        run.setMain(std::move(qrAnalitico));
        // The organ code: power and organ side by side (01 and 002 print 01002).
        run.hooks.fieldText("Poder", [](const engine::HookContext& c, const engine::Value&, const QString& text) {
            return text + c.text("ORGAO");
        });
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo20>};

}  // namespace

}  // namespace velmar::reports
