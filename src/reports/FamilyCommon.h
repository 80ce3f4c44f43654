#pragma once
// Small pieces the report families share (EMENDA29 lists, line-table revenue, execution with
// payment lines, payment lists, restos a pagar paid and inscribed): the entity condition of a
// table, the commitment number as the annexes print it, and the variants of the IN14-era
// health and education forms.

#include <vector>

#include <QString>

#include "reports/AnnexForm.h"

namespace velmar::reports {

// " AND <table>.EMPRESA = ?" with the selected entity as an integer; empty without an entity.
// No binding condition. An entity code that is not a number raises ConversionError.
SqlFragment entityCondition(const WorkingContext& context, const QString& table);

// The calculated field "EMPENHO": `NEMPG`, followed by "/" and `NUMSUB` when the sub-number is
// not 0 (a null sub-number counts as 0).
CalculatedFields commitmentNumber();

// The variants of the monthly IN14 forms: first to last day of the month, the given unit
// line, month name "/" year, CITY, last day of the month, entity-aware signatures with the
// expense authoriser, SQL window after printing.
AnnexVariants in14Variants(HeaderRule header);

// The form of a family: one class per family, one object per member row. A member row
// names at least `form` (the registered name, also its layout's) and `title` (the title
// panel), and `variants` unless the family fixes them itself.
template <class Member>
class FamilyForm : public AnnexForm {
public:
    explicit FamilyForm(const Member& member) : FamilyForm(member, member.variants) {}

protected:
    FamilyForm(const Member& member, const AnnexVariants& variants)
        : AnnexForm(member.form, member.title, variants), member_(member)
    {
    }
    const Member& member() const { return member_; }

private:
    const Member& member_;
};

// A layout item that prints only in the exercises `first` to `last` (inclusive): a heading
// that an exercise drops or renames (two items at one place, each printing in its years).
struct ShownInYears {
    const char* item;
    int first = 0;
    int last = 9999;
};

// Hides, in the run's exercise, the items whose years leave it out.
void showByYear(AnnexRun& run, const std::vector<ShownInYears>& items);

}  // namespace velmar::reports
