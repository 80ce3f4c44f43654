/*
 * Builds the fund revenue report. It produces three statements: revenue code lines under '1724',
 * one income line for a member-given condition, and the bank accounts that received such revenue.
 * The first two carry month and year-to-date sums over RECEIT joined to RECDIS. generate runs them
 * in a fixed order and adds a PERCE ratio to each row. It then feeds the layout variables with
 * subtotals, grand totals and their ratios, computed from the fetched rows.
 */
#include "reports/FundRevenue.h"

#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

// fundAccounts lists an account when any of its allocations has a revenue code starting with this
// prefix or with '1724'.
const char* const kIncomePrefix = "1325.01.02";

// "R.DTLAN BETWEEN ? AND ?" or "R.DTLAN <= ?" with its dates; nothing without a period.
SqlFragment within(const std::optional<Period>& period, bool monthOnly)
{
    // Without a period no date condition is added, so the sum spans every entry. With monthOnly
    // the period's own range applies; otherwise everything up to its end is counted, which gives
    // the year-to-date sum.
    if (!period) return {};
    if (monthOnly) return {QStringLiteral(" AND R.DTLAN BETWEEN ? AND ?"), {period->inicio, period->fim}};
    return {QStringLiteral(" AND R.DTLAN <= ?"), {period->fim}};
}

// SUM(R.VAREC) of the allocations that `condition` (over D, RECDIS) selects.
SqlFragment revenueSum(const QString& condition, const std::optional<Period>& period, bool monthOnly,
                       const QString& alias)
{
    SqlFragment sql{QStringLiteral("(SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE ")
                    + condition};
    sql += within(period, monthOnly);
    // The alias is the column name the rows carry, MES or ANO, which PERCE and the totals read
    // back.
    sql.sql += QStringLiteral(") AS ") + alias;
    return sql;
}

QString ratioText(const Currency& part, const Currency& whole)
{
    // A zero whole prints as 0.00 instead of leaving the text empty.
    const std::optional<Currency> ratio = percentOf(part, whole);
    return engine::formatValue(ratio.value_or(Currency()), QStringLiteral("#,0.00"));
}

}  // namespace

Currency columnTotal(const engine::DataSource& rows, const QString& field)
{
    Currency total;
    const int column = rows.fieldIndex(field);
    // Values that do not convert to currency count as zero.
    for (int i = 0; i < rows.rowCount(); ++i) total += engine::toCurrency(rows.value(i, column)).value_or(Currency());
    return total;
}

std::optional<Currency> percentOf(const Currency& part, const Currency& whole)
{
    if (whole.isZero()) return std::nullopt;
    // part times 100 divided by whole, rounded to four places: MES 250 of ANO 1000 gives 25.0000.
    // A zero whole yields no value instead of dividing.
    return part.mul(Currency::fromUnits(100)).div(whole).rounded(4);
}

SqlFragment fundCodeLines(bool allocatedCodesOnly, const std::optional<Period>& period)
{
    const QString sameCode = QStringLiteral("D.CODRE = T.CODRE");
    SqlFragment sql{QStringLiteral("SELECT T.CODRE, T.NOMRE, ")};
    if (period) {
        sql += revenueSum(sameCode, period, true, QStringLiteral("MES"));
        sql.sql += QStringLiteral(", ");
    }
    sql += revenueSum(sameCode, period, false, QStringLiteral("ANO"));
    sql.sql += QStringLiteral(" FROM RECTAB T WHERE T.CODRE STARTING WITH '1724'");
    // With allocatedCodesOnly, a code stays only if at least one RECDIS row allocates to it.
    if (allocatedCodesOnly) sql.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM RECDIS A WHERE A.CODRE = T.CODRE)");
    sql.sql += QStringLiteral(" ORDER BY T.CODRE");
    return sql;
}

SqlFragment fundIncomeLine(const QString& name, const QString& condition, const std::optional<Period>& period)
{
    // One row from RDB$DATABASE with a fixed code, and the member's name bound as a parameter.
    // This lets the income line be a separate source beside the code lines.
    SqlFragment sql{QStringLiteral("SELECT CAST('1325.00.00.00' AS VARCHAR(13)) AS CODRE, CAST(? AS VARCHAR(60)) AS NOMRE, "),
                    {name}};
    if (period) {
        sql += revenueSum(condition, period, true, QStringLiteral("MES"));
        sql.sql += QStringLiteral(", ");
    }
    sql += revenueSum(condition, period, false, QStringLiteral("ANO"));
    sql.sql += QStringLiteral(" FROM RDB$DATABASE");
    return sql;
}

SqlFragment fundAccounts(const std::optional<Period>& period)
{
    SqlFragment sql{QStringLiteral(
        "SELECT K.BANCO, K.AGENCIA, K.CONTA, K.RECUR, C.TITCO FROM DESCON K LEFT JOIN CONPLA C ON C.BALCO = K.BALCO "
        "WHERE EXISTS (SELECT 1 FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE R.CONTA = K.CONTA "
        "AND (D.CODRE STARTING WITH '1724' OR D.CODRE STARTING WITH '")
                    + QString::fromLatin1(kIncomePrefix) + QStringLiteral("')")};
    sql += within(period, false);
    sql.sql += QStringLiteral(") ORDER BY K.BANCO, K.AGENCIA, K.CONTA");
    return sql;
}

void FundRevenueForm::generate(AnnexRun& run)
{
    const std::optional<Period> period = run.period();
    const bool blank = member().blankRatioOnZeroYear;
    const CalculatedFields perce{{QStringLiteral("PERCE")}, [blank](CalcRow& row) {
                                     const std::optional<Currency> ratio =
                                         percentOf(row.currency(QStringLiteral("MES")), row.currency(QStringLiteral("ANO")));
                                     // With a zero year sum, a member with blankRatioOnZeroYear
                                     // leaves PERCE unset; any other member prints 0.
                                     if (ratio) row.set(QStringLiteral("PERCE"), *ratio);
                                     else if (!blank) row.set(QStringLiteral("PERCE"), Currency());
                                 }};
    // The order of the SQL window: the code lines, the income line, the accounts.
    SqlDataSource& lines = run.query(fundCodeLines(member().allocatedCodesOnly, period), perce);
    SqlDataSource& income = run.query(
        fundIncomeLine(QString::fromUtf8(member().incomeName), QString::fromUtf8(member().incomeCondition), period), perce);
    run.setMain(lines);
    run.addSource(QStringLiteral("Query1"), income);
    if (member().accountList) run.addSource(QStringLiteral("QCONTA"), run.query(fundAccounts(period)));

    // Subtotals cover the code lines only, and totals add the income line. So ppLabel14 is the
    // code lines' ratio and TOTPERCE the ratio of everything.
    const Currency subMes = columnTotal(lines, QStringLiteral("MES")), subAno = columnTotal(lines, QStringLiteral("ANO"));
    const Currency totMes = subMes + columnTotal(income, QStringLiteral("MES"));
    const Currency totAno = subAno + columnTotal(income, QStringLiteral("ANO"));
    // Each hook returns the text computed here once, whatever row or context it is asked for.
    const auto text = [](QString value) { return [value](const engine::HookContext&) { return engine::Value(value); }; };
    run.hooks.variableValue(QStringLiteral("ppLabel14"), text(ratioText(subMes, subAno)));
    run.hooks.variableValue(QStringLiteral("TOTMES"), text(engine::formatValue(totMes, QStringLiteral("#,0.00"))));
    run.hooks.variableValue(QStringLiteral("TOTANO"), text(engine::formatValue(totAno, QStringLiteral("#,0.00"))));
    run.hooks.variableValue(QStringLiteral("TOTPERCE"), text(ratioText(totMes, totAno)));
}

}  // namespace velmar::reports
