// Anexo XI A: the FUNDEB revenue of the whole exercise, one line per revenue code (summed
// over its allocations, so the sub-total counts each code once), the income from investing
// the fund's money, the accounts that received them, and forecast against collection for the
// fund's three sources. No date limits the sums: the month of reference shows only in the
// header and the place line.

#include "db/Db.h"
#include "reports/FamilyCommon.h"
#include "reports/FundRevenue.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

struct Source {
    const char* seq;
    const char* name;
    const char* prefix;
};

const Source kSources[] = {
    {"1", "Receita do FUNDEB", "1724.01"},
    {"2", "Complementação do FUNDEB", "1724.02"},
    {"3", "Rend. Aplicações Financeiras FUNDEF", "1325.01.02"},
};

// Forecast (the allocations' TOTOR) and collection of each source, summed apart: joining the
// allocations to their postings would repeat an allocation's forecast once per posting.
SqlFragment comparison()
{
    SqlFragment sql;
    for (const Source& s : kSources) {
        if (!sql.isEmpty()) sql.sql += QStringLiteral(" UNION ALL ");
        sql.sql += QStringLiteral(
            "SELECT CAST(? AS VARCHAR(1)) AS SEQ, CAST(? AS VARCHAR(60)) AS NOMRE, "
            "CAST((SELECT SUM(D.TOTOR) FROM RECDIS D WHERE D.CODRE STARTING WITH ?) AS NUMERIC(15,2)) AS PREVISAO, "
            "CAST((SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
            "WHERE D.CODRE STARTING WITH ?) AS NUMERIC(15,2)) AS ANO FROM RDB$DATABASE");
        sql.params.insert(sql.params.end(), {QString::fromLatin1(s.seq), QString::fromUtf8(s.name),
                                             QString::fromLatin1(s.prefix), QString::fromLatin1(s.prefix)});
    }
    sql.sql += QStringLiteral(" ORDER BY 1");
    return sql;
}

class TFrmEnsino11A : public AnnexForm {
public:
    TFrmEnsino11A() : AnnexForm(QStringLiteral("TFrmEnsino11A"), QStringLiteral("  VELMAR ENSINO - ANEXO XI A"),
                                in14Variants(HeaderRule::EntityClient)) {}

protected:
    void generate(AnnexRun& run) override
    {
        // The SQL window shows the code lines, the income line and the accounts.
        SqlDataSource& lines = run.query(fundCodeLines(true, std::nullopt));
        SqlDataSource& income = run.query(fundIncomeLine(QStringLiteral("Rend. Aplicações Financeiras FUNDEF"),
                                                         QString::fromLatin1(kFundInvestmentIncome), std::nullopt));
        run.addSource(QStringLiteral("QCONTA"), run.query(fundAccounts(std::nullopt)));
        run.addSource(QStringLiteral("QREMPENHOS"), lines);
        run.addSource(QStringLiteral("Query1"), income);

        const SqlFragment sql = comparison();
        db::Statement statement(run.transaction(), sql.sql);
        statement.bindAll(sql.params);
        statement.execute();
        comparison_ = std::make_unique<SqlDataSource>(
            statement, CalculatedFields{{QStringLiteral("PERCENTUAL")}, [](CalcRow& row) {
                                            const std::optional<Currency> ratio = percentOf(
                                                row.currency(QStringLiteral("ANO")), row.currency(QStringLiteral("PREVISAO")));
                                            row.set(QStringLiteral("PERCENTUAL"), ratio.value_or(Currency()));
                                        }});
        statement.close();
        run.addSource(QStringLiteral("QryComparativo"), *comparison_);

        const QString total = engine::formatValue(columnTotal(lines, QStringLiteral("ANO")) + columnTotal(income, QStringLiteral("ANO")),
                                                  QStringLiteral("#,0.00"));
        run.hooks.variableValue(QStringLiteral("TOTANO"), [total](const engine::HookContext&) { return engine::Value(total); });
        // Everything stands in the summary: the main list has no rows of its own.
        run.setMain(std::make_unique<engine::MemoryDataSource>());
    }

private:
    std::unique_ptr<SqlDataSource> comparison_;
};

ReportRegistration registration{QStringLiteral("TFrmEnsino11A"), make<TFrmEnsino11A>};

}  // namespace

}  // namespace velmar::reports
