/*
 * Builds the EMENDA29 list forms: every member gets the same fixed variants except its unit line,
 * and generating a run executes the member's statement with two calculated fields added to each
 * row.
 */
#include "reports/Emenda29List.h"


namespace velmar::reports {

AnnexVariants emenda29Variants(HeaderRule header)
{
    AnnexVariants v;
    v.period = PeriodRule::January;
    v.header = header;
    v.placeDate = PlaceDateRule::TodayLong;
    v.signatures = SignatureRule::ClientOnly;
    v.rightBlock = false;
    v.sqlTrace = false;
    return v;
}

Emenda29ListForm::Emenda29ListForm(const Emenda29Member& member)
    : FamilyForm(member, emenda29Variants(member.header))
{
}

void Emenda29ListForm::generate(AnnexRun& run)
{
    const CalculatedFields number = commitmentNumber();
    const CalculatedFields fields{
        {QStringLiteral("EMPENHO"), QStringLiteral("ORD")}, [number](CalcRow& row) {
            number.calculate(row);
            const QString ordem = row.has(QStringLiteral("ORDPG")) ? row.text(QStringLiteral("ORDPG")) : QString();
            row.set(QStringLiteral("ORD"), ordem.isEmpty() ? QString() : ordem.rightJustified(5, QLatin1Char('0')));
        }};
    run.setMain(run.query(member().statement(run), fields));
}

}  // namespace velmar::reports
