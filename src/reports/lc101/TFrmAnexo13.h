#pragma once
// Anexo TC-13, "INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO": every product of the warehouse with
// stock from 1 January to the end of the month, its quantity, unit, description, average
// unit price and stock value, with the total stock value. Rows from the installed procedure
// SPX_RO_IN13_TC13 (or its entity variant); the binding-group box fills its destination.

#include "reports/AnnexForm.h"

namespace velmar::reports {

class TFrmAnexo13 : public AnnexForm {
public:
    TFrmAnexo13();

protected:
    void gera(AnnexRun& run) override;
};

}  // namespace velmar::reports
