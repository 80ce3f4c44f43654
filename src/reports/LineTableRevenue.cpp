/*
 * Builds the revenue report in memory: it reads the annex's lines from the member's table in ORDEM
 * order, sums each line's revenue for the month and up to it with two queries, derives PERCE, and
 * accumulates both totals. After the loop it registers the PERCETOTAL variable and sets the rows
 * as the report's main source. Progress is reported after every line.
 */
#include "reports/LineTableRevenue.h"

#include "data/WorkingContext.h"
#include "reports/FamilyCommon.h"

namespace velmar::reports {

namespace {

// The sum of one line's revenue: `monthOperator` "=" for the month, "<=" up to it.
Currency collected(AnnexRun& run, const QString& condition, const QString& monthOperator, bool entityRestricted)
{
    // The month of RECEIT.DTLAN is compared with the bound month: for month 3, "=" sums March only
    // and "<=" sums January to March.
    SqlFragment sql{QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                   "WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) ")
                        + monthOperator + QStringLiteral(" ? AND (") + condition + QStringLiteral(")"),
                    {std::int64_t(run.month())}};
    if (entityRestricted) sql += entityCondition(run.context(), QStringLiteral("RECDIS"));
    const SqlDataSource& rows = run.query(sql);
    // SUM over no matching rows yields null, which becomes a zero Currency.
    return engine::toCurrency(rows.value(0, 0)).value_or(Currency());
}

}  // namespace

void LineTableRevenueForm::generate(AnnexRun& run)
{
    const SqlDataSource& lines = run.query(
        {QStringLiteral("SELECT ORDEM, NOME, FILTRO FROM ") + member().table + QStringLiteral(" WHERE ANEXO = ? ORDER BY ORDEM"),
         {QString::fromUtf8(member().annex)}});

    auto rows = std::make_unique<engine::MemoryDataSource>(
        QStringList{QStringLiteral("ORDEM"), QStringLiteral("NOMRE"), QStringLiteral("MES"), QStringLiteral("ANO"),
                    QStringLiteral("PERCE")});
    Currency totalMes, totalAno;
    for (int i = 0; i < lines.rowCount(); ++i) {
        // A null or blank FILTRO skips both queries, so the line prints zeros and a blank PERCE.
        const QString condition = engine::isNull(lines.value(i, 2)) ? QString() : engine::toText(lines.value(i, 2)).trimmed();
        Currency mes, ano;
        if (!condition.isEmpty()) {
            mes = collected(run, condition, QStringLiteral("="), member().entityRestricted);
            ano = collected(run, condition, QStringLiteral("<="), member().entityRestricted);
        }
        engine::Value perce;
        // For MES 250 and ANO 1000 this gives 250 x 100 / 1000 = 25.0000; a zero ANO leaves PERCE
        // a null value.
        if (!ano.isZero()) perce = mes.mul(Currency::fromUnits(100)).div(ano).rounded(4);
        totalMes += mes;
        totalAno += ano;
        rows->addRow({lines.value(i, 0), lines.value(i, 1), mes, ano, perce});
        run.progress(lines.rowCount(), i + 1);
    }
    // The ratio is taken over the totals, not averaged from the lines: totals 300 and 1200 give 25
    // formatted with "#,0.00". The text is captured by value into the hook.
    const QString ratio = totalAno.isZero()
                              ? QString()
                              : engine::formatValue(totalMes.mul(Currency::fromUnits(100)).div(totalAno),
                                                    QStringLiteral("#,0.00"));
    run.hooks.variableValue(QStringLiteral("PERCETOTAL"), [ratio](const engine::HookContext&) { return engine::Value(ratio); });
    run.setMain(std::move(rows));
}

}  // namespace velmar::reports
