// "Quadro Simplificado para Análise da Aplicação de Recursos (Educação e Saúde)": month by
// month from January, own revenue with its deductions and the FUNDEB revenue against what
// was paid in education and health, and four percentages per month. Under the totals the
// four percentages of the whole period, worked out from its sums (never the mean of the
// months). Built-in layout: TFrmGerAnaliseAplicacao.json beside this file.

#include <memory>

#include "reports/ReportRegistry.h"
#include "reports/management/ManagementTables.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmGerAnaliseAplicacao";

// The figures the percentages are made of, for one month or summed over the period.
struct Application {
    Currency proprio, fundeb, educacao, saude, fundeb60, fundeb40;

    static Application of(const CalcRow& row)
    {
        return {row.currency("VLRECEITAPROPRIO"),
                row.currency("VLRECEITAFUNDEB"),
                row.currency("VLDESPESAEF") + row.currency("VLDESPESAEI") + row.currency("VLRESTOSPAGARED")
                    + row.currency("VLRECEITADEDUCAO"),
                row.currency("VLRESTOSPAGARSD") + row.currency("VLDESPESASD"),
                row.currency("VLDESPESAFM"),
                row.currency("VLDESPESAFO")};
    }

    Application& operator+=(const Application& o)
    {
        proprio += o.proprio;
        fundeb += o.fundeb;
        educacao += o.educacao;
        saude += o.saude;
        fundeb60 += o.fundeb60;
        fundeb40 += o.fundeb40;
        return *this;
    }

    // `part` as a percentage of `whole`; 0 when there is no whole.
    static Currency percent(Currency part, Currency whole)
    {
        return whole == Currency() ? Currency() : part.mul(100).div(whole);
    }
    Currency ensino() const { return percent(educacao, proprio); }
    Currency saudePc() const { return percent(saude, proprio); }
    Currency fundeb60Pc() const { return percent(fundeb60, fundeb); }
    Currency fundeb40Pc() const { return percent(fundeb40, fundeb); }
};

class TFrmGerAnaliseAplicacao : public AnnexForm {
public:
    TFrmGerAnaliseAplicacao() : AnnexForm(kForm, "  Gerencial - Análise de Aplicação", managementVariants()) {}

protected:
    void generate(AnnexRun& run) override
    {
        // Every row is calculated once, as it is read, so the period's sums gather on the way.
        auto total = std::make_shared<Application>();
        const CalculatedFields percentages{
            {"PCPROPRIOED", "PCPROPRIOSD", "PCFUNDEB60", "PCFUNDEB40"}, [total](CalcRow& row) {
                const Application month = Application::of(row);
                *total += month;
                row.set("PCPROPRIOED", month.ensino());
                row.set("PCPROPRIOSD", month.saudePc());
                row.set("PCFUNDEB60", month.fundeb60Pc());
                row.set("PCFUNDEB40", month.fundeb40Pc());
            }};
        run.setMain(run.query(managementQuery(run, "SPX_RO_GER_ANALISE_APLICACAO", "MES"), percentages));

        const auto label = [&](const char* item, Currency (Application::*pc)() const) {
            run.hooks.variableValue(item, [total, pc](const engine::HookContext&) { return engine::Value(((*total).*pc)()); });
        };
        label("ppLblPcProprioED", &Application::ensino);
        label("ppLblPcFundeb60", &Application::fundeb60Pc);
        label("ppLblPcFundeb40", &Application::fundeb40Pc);
        label("ppLblPcProprioSD", &Application::saudePc);
    }
};

ReportRegistration registration{kForm, make<TFrmGerAnaliseAplicacao>};

}  // namespace

}  // namespace velmar::reports
