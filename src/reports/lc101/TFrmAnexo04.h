#pragma once
// Anexo TC-04, "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA": for every level of the
// revenue classification, the updated forecast against the collection of the month and up
// to the month, with the excess or the shortfall.

#include <vector>

#include "engine/DataSource.h"
#include "reports/AnnexForm.h"

namespace velmar::reports {

class TFrmAnexo04 : public AnnexForm {
public:
    TFrmAnexo04();

    // One line of `qrContas`.
    struct Conta {
        engine::Value codre;   // text, or null when the procedure gave the level no code
        QString nomre;
        Currency previstoAtu, noMes, ateMes;
    };

    // The lines of one procedure's rows: per level 1..7 the sums of the rows grouped by the
    // level's code and name, leaving out levels without a name; with `semCodigo9`, codes
    // that begin with 9 (deductions inside the revenue) are dropped.
    static std::vector<Conta> niveis(const engine::DataSource& rows, bool semCodigo9);
    // Whether a line counts in the totals: the first level of the revenue ("x000.00.00.00")
    // or of the deductions ("91000.00.00").
    static bool primeiroNivel(const QString& codre);

protected:
    void gera(AnnexRun& run) override;
};

}  // namespace velmar::reports
