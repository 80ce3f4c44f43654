// Payments of the demo exercise: payment orders with their items, cheques and allocation
// rows, the cash they take out of the bank accounts and their ledger entries.

#include <algorithm>
#include <numeric>

#include "DemoBuilder.h"

namespace velmar::klav::demo {

namespace {

// Converts the UTF-8 strings of the bank-account table for comparison with QString values.
QString q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QString DemoBuilder::payingAccount(const QString& group, const QString& code) const
{
    // The first account marked as paying that matches group and code is used; otherwise the fixed
    // account below.
    for (const BankAccount& a : bankAccounts())
        if (a.pays && group == q(a.group) && code == q(a.code)) return q(a.conta);
    return QStringLiteral("11201-5");
}

QString DemoBuilder::previousYearAccount(const Commitment& c, DemoRandom& r) const
{
    const Dotation& d = dotations_[size_t(c.dotation)];
    // The draw comes before the type tests, so each call consumes one number from r whatever the
    // type; linked is true 600 times in a thousand.
    const bool linked = r.chance(600);
    if (c.tipo == u"EI" || c.tipo == u"EF") return linked ? QStringLiteral("11231-7") : QStringLiteral("11230-9");
    if (c.tipo == u"FM") return linked ? QStringLiteral("11241-4") : QStringLiteral("11240-6");
    if (c.tipo == u"FO") return linked ? QStringLiteral("11241-4") : QStringLiteral("11245-7");
    if (c.tipo == u"SD" && d.group == u"003" && d.code == u"001" && linked) return QStringLiteral("11251-1");
    return payingAccount(d.group, d.code);
}

void DemoBuilder::planPayment(int commitment, int parcel, const QDate& date, std::int64_t value, const QString& account)
{
    if (value == 0) return;
    const Commitment& c = commitments_[size_t(commitment)];
    Order o;
    o.paid = date;
    // Issued 0 to 3 days before payment, by the commitment index modulo 4, never before 2 January:
    // commitment 7 paid on 10 March is issued on 7 March.
    o.issued = std::max(date.addDays(-(commitment % 4)), QDate(year_, 1, 2));
    // A payment on 1 January would otherwise be issued after it was paid.
    if (o.issued > o.paid) o.issued = o.paid;
    o.entity = dotations_[size_t(c.dotation)].entity;
    o.items.push_back({commitment, parcel, value});
    // A single cheque for the whole value; its number is assigned in writeOrders.
    o.cheques.push_back({account, value, {}});
    orders_.push_back(o);
}

void DemoBuilder::groupPayrollOrders()
{
    // A payroll order pays every payroll parcel of its binding and month: its cheques add up
    // to the items; the larger ones are paid in two batches.
    for (const auto& [key, index] : payrollOrders_) {
        Order& o = orders_[size_t(index)];
        std::int64_t total = 0;
        for (const OrderItem& i : o.items) total += i.value;
        // The account of the first cheque is kept and the cheques are rebuilt to add up to the
        // items.
        const QString account = o.cheques.front().account;
        o.cheques.clear();
        if (o.items.size() >= 2 && account == u"11201-5") {
            // With a total of 1001 cents, the cheques are 600 and 401; the remainder of the
            // division goes to the second, so the sum stays exact.
            const std::int64_t first = total * 6 / 10;
            o.cheques.push_back({account, first, {}});
            o.cheques.push_back({account, total - first, {}});
        } else {
            o.cheques.push_back({account, total, {}});
        }
    }
}

void DemoBuilder::planPendingOrders()
{
    // Orders issued in the last days of December and not yet paid.
    for (const Pending& p : pendingOrders_) {
        Order o;
        // Two days after liquidation, capped at 31 December. With no payment date, writeOrders
        // writes COMP "N" and neither cheques nor ledger entries.
        o.issued = std::min(p.liquidated.addDays(2), QDate(year_, 12, 31));
        o.entity = dotations_[size_t(commitments_[size_t(p.commitment)].dotation)].entity;
        o.items.push_back({p.commitment, 0, p.value});
        orders_.push_back(o);
    }
}

void DemoBuilder::markUnallocatedOrders()
{
    // A stream of its own, so these draws do not shift the numbers of other parts.
    DemoRandom r = DemoRandom::stream(options_.seed, "allocation");
    std::vector<int> single, payroll;
    for (size_t i = 0; i < orders_.size(); ++i) {
        const Order& o = orders_[i];
        if (!o.paid.isValid()) continue;
        // Orders with two or more items are the candidates for a partial allocation.
        if (o.items.size() >= 2) {
            payroll.push_back(int(i));
            continue;
        }
        const Commitment& c = commitments_[size_t(o.items.front().commitment)];
        if (!c.previousYear && c.tpem == u"OR" && !dotations_[size_t(c.dotation)].extra) single.push_back(int(i));
    }
    auto take = [&](std::vector<int>& from, int count, Allocation kind) {
        // A picked order is removed from the list, so it cannot be picked twice; the loop stops
        // early when the list runs out.
        for (int k = 0; k < count && !from.empty(); ++k) {
            const size_t at = size_t(r.between(0, std::int64_t(from.size()) - 1));
            orders_[size_t(from[at])].allocation = kind;
            from.erase(from.begin() + std::ptrdiff_t(at));
        }
    };
    // The counts grow with the scale: scale 2 marks 6 orders Missing and 4 Partial.
    take(single, 3 * options_.scale, Allocation::Missing);
    take(payroll, 2 * options_.scale, Allocation::Partial);

    // Payments annulled a few days later and made again (returned transfer).
    for (int k = 0; k < 2 * options_.scale && !single.empty(); ++k) {
        const size_t at = size_t(r.between(0, std::int64_t(single.size()) - 1));
        // A copy, because the push_back calls below may reallocate orders_. The order leaves the
        // list even when the date test skips it.
        const Order original = orders_[size_t(single[at])];
        single.erase(single.begin() + std::ptrdiff_t(at));
        // Keeps the reversal and the redo, 2 and 5 days later, inside the year: a payment on 20
        // December gives 22 and 25 December.
        if (original.paid > QDate(year_, 12, 20)) continue;
        Order back = original;
        back.issued = back.paid = original.paid.addDays(2);
        back.text = QStringLiteral("Estorno de pagamento - crédito devolvido pelo banco");
        // With items and cheques negated, writeOrders puts the cash back, and the ledger calls
        // post with the accounts exchanged.
        for (OrderItem& i : back.items) i.value = -i.value;
        for (Cheque& c : back.cheques) c.value = -c.value;
        orders_.push_back(back);
        Order again = original;
        again.issued = again.paid = original.paid.addDays(5);
        again.text = QStringLiteral("Pagamento refeito após estorno");
        orders_.push_back(again);
    }
}

void DemoBuilder::writeOrders()
{
    std::vector<int> order(orders_.size());
    std::iota(order.begin(), order.end(), 0);
    // Numbers follow the issue date; stable_sort keeps insertion order among orders of the same
    // date, so a given seed numbers them the same way every time.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return orders_[size_t(a)].issued < orders_[size_t(b)].issued; });
    for (size_t n = 0; n < order.size(); ++n) orders_[size_t(order[n])].number = int(n) + 1;

    tables_.declare("ORDPAG", {"ORDPG", "DATA", "DTPAG", "COMP", "VALOR", "EMPRESA", "HISTORICO"});
    tables_.declare("ORDPAGEMP", {"PKOPE", "ORDPG", "PKEMP", "NUMSUB", "VALOR"});
    tables_.declare("CHEQORD", {"PKCHEQ", "ORDPG", "CONTA", "CONTAD", "CHEQN", "DATA", "VALOR"});
    tables_.declare("RATEIO_PAGAMENTO", {"PKRATEIO", "ORDPG", "PKEMP", "NEMPG", "NUMSUB", "CONTA", "CONTAD", "CHEQN", "DTLAN", "VALOR"});
    // These keys run across all orders rather than restarting per order.
    int itemKey = 0, chequeKey = 0, allocationKey = 0;
    for (int index : order) {
        Order& o = orders_[size_t(index)];
        std::int64_t total = 0;
        for (const OrderItem& i : o.items) total += i.value;
        // A default text is built from the first item's commitment; a previous-year commitment
        // shows the year before.
        const Commitment& first = commitments_[size_t(o.items.front().commitment)];
        if (o.text.isEmpty())
            o.text = QStringLiteral("Pagamento do empenho %1/%2 - %3")
                         .arg(first.nempg).arg(first.previousYear ? year_ - 1 : year_).arg(first.produ.left(60));
        tables_.add("ORDPAG", {number(o.number), date(o.issued), date(o.paid), text(o.paid.isValid() ? "S" : "N"),
                               money(total), number(o.entity), text(o.text.left(100))});
        for (const OrderItem& i : o.items)
            tables_.add("ORDPAGEMP", {number(++itemKey), number(o.number), number(commitments_[size_t(i.commitment)].pkemp),
                                      number(i.parcel), money(i.value)});
        if (!o.paid.isValid()) continue;

        for (Cheque& c : o.cheques) {
            // Each account has its own counter, started at 850000 on first use, so the first
            // cheque of every account is 850001.
            int& counter = chequeCounter_[c.account];
            if (counter == 0) counter = 850000;
            c.number = QString::number(++counter);
            tables_.add("CHEQORD", {number(++chequeKey), number(o.number), text(c.account), number(1), text(c.number),
                                    date(o.paid), money(c.value)});
            // The cheque takes its value out of the bank account; a reversal's negative cheque
            // puts it back.
            cash_.push_back({o.paid, c.account, -c.value, 0, o.number,
                             QStringLiteral("Ordem de pagamento %1 - cheque %2").arg(o.number).arg(c.number)});
        }

        // Allocation: the items in order take the cheques in order.
        size_t cheque = 0;
        std::int64_t chequeLeft = o.cheques.front().value;
        for (size_t k = 0; k < o.items.size(); ++k) {
            const OrderItem& item = o.items[k];
            const Commitment& c = commitments_[size_t(item.commitment)];
            const Dotation& d = dotations_[size_t(c.dotation)];
            // Missing writes no allocation rows; Partial leaves out only the last item. Ledger
            // entries are posted in both cases.
            const bool skip = o.allocation == Allocation::Missing || (o.allocation == Allocation::Partial && k + 1 == o.items.size());
            std::int64_t left = item.value;
            while (left != 0) {
                // The next cheque is taken only when the current one is used up.
                if (chequeLeft == 0 && cheque + 1 < o.cheques.size()) chequeLeft = o.cheques[++cheque].value;
                // The last cheque absorbs whatever remains; min and max serve positive and
                // negative values. Items 700 and 300 on cheques 600 and 400 give 600 from the
                // first and 100 from the second, then 300 from the second.
                const std::int64_t part = (cheque + 1 == o.cheques.size()) ? left
                                          : (left > 0 ? std::min(left, chequeLeft) : std::max(left, chequeLeft));
                const Cheque& ch = o.cheques[cheque];
                if (!skip)
                    tables_.add("RATEIO_PAGAMENTO", {number(++allocationKey), number(o.number), number(c.pkemp), number(c.nempg),
                                                     number(item.parcel), text(ch.account), number(1), text(ch.number),
                                                     date(o.paid), money(part)});
                // Each part is posted on its own, so one item spread over two cheques makes two
                // entries in each ledger.
                const Posting p = posting(o.paid, 7, 301, d.entity, d.group, d.code,
                                          QStringLiteral("Pagamento do empenho %1 - ordem %2").arg(c.nempg).arg(o.number));
                ledger_.old(p, liabilityOld(c), account(ch.account).ledger, part);
                if (c.tpem == u"AD" && !c.previousYear) ledger_.old(p, "313101", "391101", part);
                ledger_.court(p, liabilityCourt(c), bankLedgerCourt(ch.account), part);
                if (!c.previousYear && !d.extra) ledger_.court(p, "622130300", "622130400", part);
                left -= part;
                chequeLeft -= part;
            }
        }
        // Orders marked Missing or Partial are reported in the summary.
        if (o.allocation != Allocation::Full) summary_.ordersWithoutAllocation.push_back(o.number);
    }
    std::sort(summary_.ordersWithoutAllocation.begin(), summary_.ordersWithoutAllocation.end());
}

}  // namespace velmar::klav::demo
