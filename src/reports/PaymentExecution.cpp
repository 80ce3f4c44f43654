/*
 * Builds the expense-execution report from a procedure called with the period. An optional SUM
 * query fills one summary label, then the full result becomes the main source. A row hook decides
 * which rows show the highlight shape, and the member's monthTotal picks the label, if any.
 */
#include "reports/PaymentExecution.h"

namespace velmar::reports {

namespace {

// PAGOMES of the group rows (no `CONTA`): each group once, whatever its payment rows repeat.
Currency groupRowsPaid(const engine::DataSource& rows)
{
    const int conta = rows.fieldIndex(QStringLiteral("CONTA"));
    const int pagomes = rows.fieldIndex(QStringLiteral("PAGOMES"));
    Currency total;
    // A group row is one whose CONTA is blank after trimming; a null PAGOMES adds zero rather than
    // breaking the sum.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (engine::toText(rows.value(r, conta)).trimmed().isEmpty())
            total += engine::toCurrency(rows.value(r, pagomes)).value_or(Currency());
    return total;
}

void setText(AnnexRun& run, const QString& item, const QString& text)
{
    run.hooks.variableValue(item, [text](const engine::HookContext&) { return engine::Value(text); });
}

}  // namespace

void PaymentExecutionForm::generate(AnnexRun& run)
{
    const Period& p = run.period();
    const QString arguments = member().arguments ? QString::fromUtf8(member().arguments) + QStringLiteral(", ") : QString();
    // With procedure ROE and arguments "'EI', NULL" this gives ROE('EI', NULL, ?, ?); without
    // arguments it gives ROE(?, ?). The period always binds to the last two placeholders.
    const QString source = QString::fromUtf8(member().procedure) + QStringLiteral("(") + arguments + QStringLiteral("?, ?)");

    if (member().monthTotal == MonthPaidTotal::PaymentRows) {
        const SqlDataSource& total = run.query(
            {QStringLiteral("SELECT SUM(PAGOMES) AS PAGOMES FROM ") + source + QStringLiteral(" WHERE DTPAG IS NOT NULL"),
             {p.inicio, p.fim}});
        // When no row has a DTPAG the SUM is null, and value_or makes the label print zero instead
        // of blank.
        setText(run, QStringLiteral("LtotalPago"),
                engine::formatValue(engine::toCurrency(total.value(0, 0)).value_or(Currency()),
                                    QStringLiteral("#,0.00;-#,0.00")));
    }

    SqlDataSource& rows = run.query({QStringLiteral("SELECT * FROM ") + source, {p.inicio, p.fim}});
    // The main rows are a separate query from the total, so the group rows never reach
    // SUM(PAGOMES).
    run.setMain(rows);
    if (member().monthTotal == MonthPaidTotal::GroupRows)
        setText(run, QStringLiteral("lbltotalpagomes"),
                engine::formatValue(groupRowsPaid(rows), QStringLiteral("#,##0.00")));
    // The shape grifa shows only on group rows, using the same blank-CONTA test as groupRowsPaid.
    run.hooks.visible(QStringLiteral("grifa"),
                      [](const engine::HookContext& row) { return row.text(QStringLiteral("CONTA")).trimmed().isEmpty(); });
}

}  // namespace velmar::reports
