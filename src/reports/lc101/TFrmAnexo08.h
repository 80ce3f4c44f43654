#pragma once
// Anexo TC-08, "ROL DE RESPONSÁVEIS POR DESVIOS, ALCANCES E PAGAMENTOS INDEVIDOS": the
// advances and per-diems whose accounts were still open at the end of the month, with the
// amount to be accounted for and the last reimbursement measure, and the grand total.
// Rows from the installed procedure SPX_RO_IN13_TC08 (or its entity variant), which first
// brings outdated accountability totals up to date: that adjustment is written in the run's
// transaction and committed with it.

#include "reports/AnnexForm.h"

namespace velmar::reports {

class TFrmAnexo08 : public AnnexForm {
public:
    TFrmAnexo08();

protected:
    void gera(AnnexRun& run) override;
};

}  // namespace velmar::reports
