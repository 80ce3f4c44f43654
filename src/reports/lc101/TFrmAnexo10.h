#pragma once
// Anexos 10A and 10B, the commitments of the exercise still unpaid on 31 December and
// carried over (restos a pagar) by budget unit: 10A the liquidated amounts ("PROCESSADOS"),
// with the bank account of the binding that covers each amount in the last year of a
// municipal term; 10B the unliquidated ones ("NÃO PROCESSADOS"). One form, two annex
// letters: the letter reaches the installed procedure SPX_RO_IN13_TC10 (or its entity
// variant), and each letter has its own layout (texts and bank columns).

#include "reports/AnnexForm.h"

namespace velmar::reports {

class TFrmAnexo10 : public AnnexForm {
public:
    // `anexo`: 'A' or 'B'.
    explicit TFrmAnexo10(QChar anexo);

    QChar anexo() const { return anexo_; }

protected:
    void gera(AnnexRun& run) override;

private:
    QChar anexo_;
};

}  // namespace velmar::reports
