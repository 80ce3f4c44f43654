#include "reports/PaymentExecution.h"

namespace velmar::reports {

void PaymentExecutionForm::generate(AnnexRun& run)
{
    const Period& p = run.period();
    const QString source = QString::fromUtf8(member().procedure) + QStringLiteral("(?, ?)");

    const SqlDataSource& total = run.query(
        {QStringLiteral("SELECT SUM(PAGOMES) AS PAGOMES FROM ") + source + QStringLiteral(" WHERE DTPAG IS NOT NULL"),
         {p.inicio, p.fim}});
    const QString pago = engine::formatValue(engine::toCurrency(total.value(0, 0)).value_or(Currency()),
                                             QStringLiteral("#,0.00;-#,0.00"));
    run.hooks.variableValue(QStringLiteral("LtotalPago"), [pago](const engine::HookContext&) { return engine::Value(pago); });

    run.setMain(run.query({QStringLiteral("SELECT * FROM ") + source, {p.inicio, p.fim}}));
    run.hooks.visible(QStringLiteral("grifa"),
                      [](const engine::HookContext& row) { return row.text(QStringLiteral("CONTA")).trimmed().isEmpty(); });
}

}  // namespace velmar::reports
