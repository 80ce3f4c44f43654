#pragma once
// Anexo TC-21, "QUADRO DEMONSTRATIVO DOS SUBSÍDIOS DOS VEREADORES": the councillors' subsidies
// typed in the screen TFrmVereador, printed from its table (or, without one, from
// "VEREADOR_RO.XML" of the exercise), in the table's current order. With a month (Tag
// 1..12) only the rows whose reference date falls in that month of any year print; with Tag 0
// every row prints under "EXERCICIO DE " + year.
//
//   TFrmAnexo21 form;
//   form.Tag = 3;
//   form.setCdsVereador(dados.CdsVereador);   // the screen's rows, posted ones included
//   form.SpeedButton1Click(env);

#include <memory>

#include "reports/AnnexForm.h"
#include "table/MemTable.h"

namespace velmar::reports {

class TFrmAnexo21 : public AnnexForm {
public:
    static constexpr auto kForm = "TFrmAnexo21";
    TFrmAnexo21();
    ~TFrmAnexo21() override;

    // The table to print; it must outlive the run. Without it the run reads the file.
    void setCdsVereador(const MemTable& table) { table_ = &table; }

protected:
    void generate(AnnexRun& run) override;

private:
    const MemTable* table_ = nullptr;
    MemTable file_;       // the file's rows, when no table was given
    MemTable printed_;    // the rows of the month, in the table's order
};

}  // namespace velmar::reports
