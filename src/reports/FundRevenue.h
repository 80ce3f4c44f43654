#pragma once
// FUNDEB (earlier FUNDEF) revenue of the month and of the year up to it: one line per
// revenue code starting "1724", summed over every allocation of the code (a code held by two
// allocations prints once and counts once), ordered by code; then the income from investing
// the fund's money on a line of its own; optionally, above them, the bank accounts that
// received the fund's revenue up to the end of the month.
//
// Sources: `QREMPENHOS` (the code lines, the main source), `Query1` (the income line) and
// `QCONTA` (the accounts, for the header's sub-report), each with `CODRE`, `NOMRE`, `MES`,
// `ANO` and the calculated `PERCE` = MES / ANO x 100 (four decimals); on a zero year sum the
// member decides between 0 and blank. Every date is a bound parameter.
//
// The summary's code variables: `ppLabel14` = the code lines' month total / year total x 100,
// `TOTMES`, `TOTANO` = code lines plus income, `TOTPERCE` = TOTMES / TOTANO x 100, written
// "#,0.00", and "0,00" for a ratio over a zero total.

#include <optional>

#include "reports/FamilyCommon.h"

namespace velmar::reports {

struct FundRevenueMember {
    const char* form;
    const char* title;               // title panel
    AnnexVariants variants;
    bool allocatedCodesOnly;         // only codes some allocation carries; false: every code of RECTAB
    const char* incomeName;          // the income line's NOMRE
    const char* incomeCondition;     // which allocations' revenue is income, over RECDIS (fixed text)
    bool accountList;                // QCONTA in the header
    bool blankRatioOnZeroYear;       // PERCE blank (true) or 0 on a zero year sum
};

class FundRevenueForm : public FamilyForm<FundRevenueMember> {
public:
    using FamilyForm::FamilyForm;

protected:
    void generate(AnnexRun& run) override;
};

// The income from investing the fund's money, over RECDIS (alias D).
inline constexpr const char* kFundInvestmentIncome = "D.CODRE STARTING WITH '1325.01.02'";

// The pieces the consolidated statement of the year shares. Without `period` the sums cover
// the whole exercise and `MES` is left out.
SqlFragment fundCodeLines(bool allocatedCodesOnly, const std::optional<Period>& period);
SqlFragment fundIncomeLine(const QString& name, const QString& condition, const std::optional<Period>& period);
// The accounts that received revenue of codes "1724…" or "1325.01.02…" (up to `period.fim`).
SqlFragment fundAccounts(const std::optional<Period>& period);

// The sum of a money column over every row (nulls count 0).
Currency columnTotal(const engine::DataSource& rows, const QString& field);

// 100 x part / whole with four decimals; nothing for a zero (or missing) whole.
std::optional<Currency> percentOf(const Currency& part, const Currency& whole);

}  // namespace velmar::reports
