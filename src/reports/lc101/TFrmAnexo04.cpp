// Anexo TC-04, "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA": for every level of the
// revenue classification, the updated forecast against the collection of the month and up
// to the month, with the excess or the shortfall. Its built-in layout is TFrmAnexo04.json
// beside this file.

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/DataSource.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo04";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::January;
    v.filter = FilterRule{"RECDIS", FilterStyle::Where};
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = true;
    return v;
}

// One call of a revenue procedure over the period, joined to RECDIS only when a filter applies.
SqlFragment call(const QString& procedure, const Period& period, const SqlFragment& filter)
{
    QString columns;
    for (int k = 1; k <= 7; ++k) columns += QString("A.N%1, A.NOME%1, ").arg(k);
    SqlFragment sql;
    sql.sql = "SELECT " + columns + "A.ORCADA_ATUAL, A.MES, A.ATUAL FROM " + procedure + "(?, ?) A ";
    sql.params = {period.inicio, period.fim};
    if (!filter.isEmpty()) {
        sql.sql += " INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA ";
        sql += filter;
    }
    return sql;
}

class TFrmAnexo04 : public AnnexForm {
public:
    TFrmAnexo04() : AnnexForm(kForm, "   VELMAR Anexo 4", annexVariants()) {}

    // One line of `qrContas`.
    struct Account {
        engine::Value codre;   // text, or null when the procedure gave the level no code
        QString nomre;
        Currency updatedForecast, inMonth, toMonth;
    };

    // The lines of one procedure's rows: per level 1..7 the sums of the rows grouped by the
    // level's code and name, leaving out levels without a name; with `withoutCode9`, codes
    // that begin with 9 (deductions inside the revenue) are dropped.
    static std::vector<Account> levels(const engine::DataSource& rows, bool withoutCode9);
    // Whether a line counts in the totals: the first level of the revenue ("x000.00.00.00")
    // or of the deductions ("91000.00.00").
    static bool isFirstLevel(const QString& codre);

protected:
    void generate(AnnexRun& run) override;
};

// A null code is a group of its own, as GROUP BY keeps it.
using Key = std::tuple<bool, QString, QString>;

Key keyOf(const TFrmAnexo04::Account& c)
{
    return {engine::isNull(c.codre), engine::isNull(c.codre) ? QString() : engine::toText(c.codre), c.nomre};
}

std::vector<TFrmAnexo04::Account> TFrmAnexo04::levels(const engine::DataSource& rows, bool withoutCode9)
{
    const int forecast = rows.fieldIndex("ORCADA_ATUAL");
    const int month = rows.fieldIndex("MES");
    const int collected = rows.fieldIndex("ATUAL");
    auto money = [&](int row, int field) { return engine::toCurrency(rows.value(row, field)).value_or(Currency()); };
    std::vector<Account> out;
    for (int k = 1; k <= 7; ++k) {
        const int code = rows.fieldIndex(QString("N%1").arg(k));
        const int nome = rows.fieldIndex(QString("NOME%1").arg(k));
        std::map<Key, Account> groups;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const engine::Value n = rows.value(r, nome);
            if (engine::isNull(n)) continue;   // HAVING NOMEk IS NOT NULL
            const engine::Value c = rows.value(r, code);
            if (withoutCode9 && (engine::isNull(c) || engine::toText(c).startsWith('9'))) continue;
            Account line{c, engine::toText(n), {}, {}, {}};
            Account& g = groups.try_emplace(keyOf(line), line).first->second;
            g.updatedForecast += money(r, forecast);
            g.inMonth += money(r, month);
            g.toMonth += money(r, collected);
        }
        for (auto& [key, account] : groups) out.push_back(std::move(account));
    }
    return out;
}

bool TFrmAnexo04::isFirstLevel(const QString& codre)
{
    return codre.mid(1, 12) == QLatin1String("000.00.00.00") || codre.left(11) == QLatin1String("91000.00.00");
}

void TFrmAnexo04::generate(AnnexRun& run)
{
    const SqlFragment filter = run.filter("RECDIS");
    const SqlDataSource& revenue = run.query(call("RECEITA_NIVEL", run.period(), filter));
    const SqlDataSource& deductions = run.query(call("RECEITA_NIVEL_DEDUCOES", run.period(), filter));

    std::vector<Account> accounts = levels(revenue, true);
    for (Account& c : levels(deductions, false)) accounts.push_back(std::move(c));
    // As the union of the levels: identical lines once, then in the order of the codes.
    auto order = [](const Account& a, const Account& b) {
        return std::tuple(keyOf(a), a.updatedForecast, a.inMonth, a.toMonth)
               < std::tuple(keyOf(b), b.updatedForecast, b.inMonth, b.toMonth);
    };
    auto same = [](const Account& a, const Account& b) {
        return keyOf(a) == keyOf(b) && a.updatedForecast == b.updatedForecast && a.inMonth == b.inMonth && a.toMonth == b.toMonth;
    };
    std::sort(accounts.begin(), accounts.end(), order);
    accounts.erase(std::unique(accounts.begin(), accounts.end(), same), accounts.end());

    auto qrContas = std::make_unique<engine::MemoryDataSource>(
        QStringList{"codre", "nomre", "PREVISTOATU", "NOMES", "ATEMES", "PARAMAIS", "PARAMENOS"});
    Currency totalForecast, totalInMonth, totalToMonth;
    for (const Account& c : accounts) {
        const Currency d = c.updatedForecast - c.toMonth;
        const Currency excess = d.isNegative() ? -d : Currency();
        const Currency shortfall = d.isNegative() ? Currency() : d;
        qrContas->addRow({c.codre, c.nomre, c.updatedForecast, c.inMonth, c.toMonth, excess, shortfall});
        if (!engine::isNull(c.codre) && isFirstLevel(engine::toText(c.codre))) {
            totalForecast += c.updatedForecast;
            totalInMonth += c.inMonth;
            totalToMonth += c.toMonth;
        }
    }
    run.setMain(std::move(qrContas));
    auto total = [](Currency value) { return [value](const engine::HookContext&) { return engine::Value(value); }; };
    run.hooks.variableValue("totalPrevisto", total(totalForecast))
        .variableValue("totalNoMes", total(totalInMonth))
        .variableValue("totalAteMes", total(totalToMonth))
        .variableValue("totalDiferenca", total(totalForecast - totalToMonth));
}

ReportRegistration registration{kForm, make<TFrmAnexo04>};

}  // namespace

}  // namespace velmar::reports
