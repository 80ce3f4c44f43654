// Its built-in layout is TFrmAnexo21.json beside this file.

#include "reports/lc101/TFrmAnexo21.h"

#include "data/Councillors.h"
#include "data/DataModule.h"
#include "reports/MemTableSource.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace c = councillor;

namespace {

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::None;
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::TodayLong;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = true;
    // With no month chosen, run.month() is not positive and generate keeps every councillor row.
    v.acceptsNoMonth = true;
    return v;
}

// An amount as Confirm reads it, so a row posted but not yet confirmed prints its true value;
// a saved text ("1500.00") gives its cents exactly.
engine::VariableHook amountOf(const QString& field)
{
    return [field](const engine::HookContext& ctx) -> engine::Value { return typedAmount(ctx.text(field)); };
}

}  // namespace

TFrmAnexo21::TFrmAnexo21() : AnnexForm(kForm, "  Anexo 21 - Subsídios dos Vereadores", annexVariants())
{
    defineCouncillorFields(file_);
}

TFrmAnexo21::~TFrmAnexo21() = default;

void TFrmAnexo21::generate(AnnexRun& run)
{
    // A table set in table_ is printed as is; otherwise the exercise's councillors file is loaded
    // into file_, whose fields the constructor defined.
    const MemTable* table = table_;
    if (!table) {
        PrivateTableFile::ofExercise(privatefile::Councillors, run.dm().locations()).loadInto(file_);
        table = &file_;
    }
    // printed_ is reset and takes the source table's structure on every run.
    printed_.reset();
    printed_.copyStructureFrom(*table);
    const int month = run.month();
    for (const RowRef& row : table->currentView()) {
        // With a month, a row without Referencia or with another month is skipped; month 0 keeps
        // all rows.
        if (month > 0 && (row.isNull(c::Referencia) || row.date(c::Referencia).month() != month)) continue;
        FieldAssignments values;
        // Only the first dataFieldCount() fields are copied, by name.
        for (int i = 0; i < table->dataFieldCount(); ++i) values.push_back({table->field(i).name, row.value(i)});
        printed_.appendRecord(values);
    }
    run.setMain(std::make_unique<MemTableSource>(printed_));
    // The three variables read the current row's text through typedAmount.
    run.hooks.variableValue("VarMensal", amountOf(c::Mensal))
        .variableValue("VarExtraordinario", amountOf(c::Extraordinario))
        .variableValue("VarTotal", amountOf(c::Total));
}

namespace {
ReportRegistration registration{TFrmAnexo21::kForm, make<TFrmAnexo21>};
}  // namespace

}  // namespace velmar::reports
