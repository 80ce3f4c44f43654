/*
 * Builds the rows of the two ledger tables and the monthly balances of the second. The constructor
 * declares the CONDIA and CONDIA_TCE columns. old and court each append a debit row, then a credit
 * row, numbered by their own running sequence. court also adds each side's amount into moves_
 * under (unit, account, month), and writeMonthlyBalances turns that map into CONPLA_TCE_MES rows.
 * It therefore has to run after the last court posting, since later postings never reach the
 * balances.
 */
#include "DemoLedger.h"

#include <set>

#include "DemoCatalog.h"

namespace velmar::klav::demo {

DemoLedger::DemoLedger(DemoTables& tables) : tables_(tables)
{
    tables_.declare(QStringLiteral("CONDIA"),
                    {"SEQUENCIA", "BALCO", "DATAE", "DEBIT", "CREDI", "IE", "HISTO", "DISCRI", "IMP", "SEQ",
                     "VINGRUPO", "VINCODIGO", "EMPRESA", "AUTOMA"});
    tables_.declare(QStringLiteral("CONDIA_TCE"),
                    {"SEQUENCIA", "UG", "BALCO", "DATAE", "DEBIT", "CREDI", "IE", "ISF", "VINGRUPO", "VINCODIGO",
                     "DISCRI"});
}

void DemoLedger::old(const Posting& p, const QString& debit, const QString& credit, std::int64_t cents)
{
    if (cents == 0) return;
    // A negative amount posts its absolute value with the accounts exchanged: old(p, "A", "B",
    // -500) debits B and credits A with 500.
    const bool swap = cents < 0;
    const std::int64_t amount = swap ? -cents : cents;
    const QString& d = swap ? credit : debit;
    const QString& c = swap ? debit : credit;
    // The month of the date fills the IMP column.
    const int batch = p.date.month();
    for (int side = 0; side < 2; ++side) {
        // Each side takes its own number, so a pair uses two consecutive values, such as 7 and 8,
        // in both SEQUENCIA and SEQ.
        ++oldSequence_;
        tables_.add(QStringLiteral("CONDIA"),
                    {number(oldSequence_), text(side == 0 ? d : c), date(p.date), money(side == 0 ? amount : 0),
                     money(side == 0 ? 0 : amount), number(p.kind), number(p.history), text(p.text.left(180)),
                     number(batch), number(oldSequence_), p.group.isEmpty() ? null() : text(p.group),
                     p.code.isEmpty() ? null() : text(p.code), number(p.entity), text("S")});
    }
}

void DemoLedger::court(const Posting& p, const QString& debit, const QString& credit, std::int64_t cents,
                       const char* isf)
{
    if (cents == 0) return;
    const bool swap = cents < 0;
    const std::int64_t amount = swap ? -cents : cents;
    const QString& d = swap ? credit : debit;
    const QString& c = swap ? debit : credit;
    // Kinds 0 to 2 dated 1 January go to month 0, which becomes the opening balance rather than
    // January's movement; kind 3 on the same date counts as month 1.
    const int month = (p.kind <= 2 && p.date.month() == 1 && p.date.day() == 1) ? 0 : p.date.month();
    for (int side = 0; side < 2; ++side) {
        ++courtSequence_;
        const QString& account = side == 0 ? d : c;
        tables_.add(QStringLiteral("CONDIA_TCE"),
                    {number(courtSequence_), number(p.entity), text(account), date(p.date),
                     money(side == 0 ? amount : 0), money(side == 0 ? 0 : amount), number(p.kind), text(isf),
                     p.group.isEmpty() ? null() : text(p.group), p.code.isEmpty() ? null() : text(p.code),
                     text(p.text.left(180))});
        // The key uses the account after the swap, so the move matches the row just written.
        Move& m = moves_[{p.entity, account, month}];
        (side == 0 ? m.debit : m.credit) += amount;
    }
}

void DemoLedger::writeMonthlyBalances()
{
    struct Row {
        std::int64_t initial = 0, debit = 0, credit = 0, final = 0;
    };
    // Synthetic accounts of the chart, for the roll-up.
    std::set<QString> synthetic;
    for (const CourtAccount& a : courtChart())
        if (a.kind == 'S') synthetic.insert(QString::fromLatin1(a.balco));
    // Candidates are the code's prefixes of lengths 1, 2, 3, 5 and 7, padded with zeros to nine
    // characters, kept only when they are synthetic in the chart. For "622130300" they are
    // "600000000", "620000000", "622000000" and "622130000"; the seven-character prefix pads back
    // to the code itself and is dropped.
    auto ancestors = [&](const QString& code) {
        std::vector<QString> out;
        for (int len : {1, 2, 3, 5, 7}) {
            const QString candidate = code.left(len).leftJustified(9, u'0');
            if (candidate != code && synthetic.count(candidate)) out.push_back(candidate);
        }
        return out;
    };

    // Analytic accounts per unit: opening, then month by month.
    std::set<std::pair<int, QString>> accounts;
    for (const auto& [key, move] : moves_) accounts.insert({std::get<0>(key), std::get<1>(key)});
    std::map<std::tuple<int, QString, int>, Row> rows;
    for (const auto& [unit, account] : accounts) {
        std::int64_t balance = 0;
        // The opening balance is the net of month 0, debit minus credit.
        if (auto it = moves_.find({unit, account, 0}); it != moves_.end())
            balance = it->second.debit - it->second.credit;
        for (int month = 1; month <= 12; ++month) {
            Row row;
            row.initial = balance;
            if (auto it = moves_.find({unit, account, month}); it != moves_.end()) {
                row.debit = it->second.debit;
                row.credit = it->second.credit;
            }
            row.final = row.initial + row.debit - row.credit;
            // Each month's final balance becomes the next month's initial one.
            balance = row.final;
            // Months with nothing to show produce no row, so an account appears only from its
            // first movement or balance.
            if (row.initial == 0 && row.debit == 0 && row.credit == 0 && row.final == 0) continue;
            std::vector<QString> targets = ancestors(account);
            targets.push_back(account);
            for (const QString& target : targets)
                for (int u : {unit, 0}) {
                    Row& r = rows[{u, target, month}];
                    r.initial += row.initial;
                    r.debit += row.debit;
                    r.credit += row.credit;
                    r.final += row.final;
                }
        }
    }
    tables_.declare(QStringLiteral("CONPLA_TCE_MES"),
                    {"UG", "BALCO", "MES", "SALDO_INICIAL", "DEBIT", "CREDI", "SALDO_FINAL"});
    // The map is ordered by unit, account and month; the month is written with two digits, so 3
    // becomes "03".
    for (const auto& [key, r] : rows)
        tables_.add(QStringLiteral("CONPLA_TCE_MES"),
                    {number(std::get<0>(key)), text(std::get<1>(key)),
                     text(QString::number(std::get<2>(key)).rightJustified(2, u'0')), money(r.initial),
                     money(r.debit), money(r.credit), money(r.final)});
}

}  // namespace velmar::klav::demo
