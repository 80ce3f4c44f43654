// Bank accounts of the demo exercise: opening balances, the transfers that keep each account
// able to pay its cheques, the cash ledger (ORDCAI) and the final balances (DESCON).

#include <algorithm>
#include <numeric>

#include "DemoBuilder.h"

namespace velmar::klav::demo {

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

constexpr std::int64_t kThousandReais = 100000;   // cents

// Rounds up to a multiple of a positive step: 250001 with step 100000 gives 300000, while 300000
// stays as it is.
std::int64_t roundUp(std::int64_t value, std::int64_t step) { return (value + step - 1) / step * step; }

}  // namespace

// Adds the opening balances to cash_, then replays the year day by day over the moves already in
// cash_, where negative amounts are payments. It records in transfers_ the sweeps and top-ups that
// keep each paying account covered. The transfers are not put into cash_ here; writeTreasury()
// does that, so it must run after this.
void DemoBuilder::planTransfers()
{
    // Opening balances.
    for (const BankAccount& a : bankAccounts())
        if (a.openingThousands > 0)
            cash_.push_back({QDate(year_, 1, 1), q(a.conta), reais(a.openingThousands), 0, 0,
                             QStringLiteral("Saldo do exercício anterior")});

    // Where an account is funded from: the collection accounts sweep into the movement
    // account; FUNDEB 40 % and the FUNDEB carry-over account draw on the FUNDEB account;
    // every other paying account draws on the movement account.
    const QString movement = QStringLiteral("11201-5");
    const QString fundeb = QStringLiteral("11240-6");
    const std::vector<QString> sweeping = {QStringLiteral("11202-3"), QStringLiteral("58210-7")};
    std::map<QString, QString> source;
    for (const BankAccount& a : bankAccounts()) {
        const QString conta = q(a.conta);
        if (conta == movement || std::find(sweeping.begin(), sweeping.end(), conta) != sweeping.end()) continue;
        source[conta] = (conta == u"11245-7" || conta == u"11241-4") ? fundeb : movement;
    }
    // The amount each sweeping account keeps after its daily sweep.
    const std::int64_t keep = reais(50);

    // byDay lists cash_ indices per date. monthOut totals each account's payments per month, which
    // is the base of the monthly top-up.
    std::map<QDate, std::vector<size_t>> byDay;
    std::map<std::pair<QString, int>, std::int64_t> monthOut;
    for (size_t i = 0; i < cash_.size(); ++i) {
        byDay[cash_[i].date].push_back(i);
        if (cash_[i].amount < 0) monthOut[{cash_[i].account, cash_[i].date.month()}] += -cash_[i].amount;
    }
    std::map<QString, std::int64_t> balance;
    std::map<std::pair<QString, int>, bool> funded;
    int number = 0;
    // Non-positive values record nothing. Transfers are numbered from 1 in the order made and move
    // the simulated balances at once.
    auto transfer = [&](const QDate& when, const QString& from, const QString& to, std::int64_t value, const QString& text) {
        if (value <= 0) return;
        transfers_.push_back({++number, when, from, to, value, text});
        balance[from] -= value;
        balance[to] += value;
    };
    // The history text follows the receiving account's entity first (2, 3, 4), then its code or
    // account number, with a generic text for the rest.
    auto describe = [&](const QString& to) {
        const BankAccount& a = account(to);
        if (entityOfGroup(a.group) == 2) return QStringLiteral("Repasse financeiro à Câmara Municipal - duodécimo");
        if (entityOfGroup(a.group) == 3) return QStringLiteral("Repasse de recursos próprios ao Fundo Municipal de Saúde");
        if (entityOfGroup(a.group) == 4) return QStringLiteral("Repasse de recursos próprios ao Fundo de Assistência Social");
        if (q(a.code) == u"002") return QStringLiteral("Transferência de recursos próprios para a conta da Educação - MDE");
        if (q(a.code) == u"004" || q(a.conta) == u"11241-4") return QStringLiteral("Transferência entre contas do FUNDEB");
        return QStringLiteral("Transferência para cobertura de pagamentos");
    };

    for (QDate d(year_, 1, 1); d.year() == year_; d = d.addDays(1)) {
        const auto it = byDay.find(d);
        std::map<QString, std::int64_t> out;
        if (it != byDay.end())
            for (size_t i : it->second) {
                // Receipts count before any transfer of the day, while payments are only gathered
                // into out and taken off after funding.
                if (cash_[i].amount > 0) balance[cash_[i].account] += cash_[i].amount;
                else out[cash_[i].account] += -cash_[i].amount;
            }
        // A sweeping account passes on everything above keep once the day's own payments are set
        // aside. If balance minus out exceeds keep by 500 cents, 500 cents move to the movement
        // account.
        for (const QString& s : sweeping)
            if (balance[s] - out[s] > keep)
                transfer(d, s, movement, balance[s] - out[s] - keep, QStringLiteral("Transferência da arrecadação para a conta movimento"));
        // A fixed complement goes from the movement account to FUNDEB on 15 April and 15 October.
        if ((d.month() == 4 || d.month() == 10) && d.day() == 15)
            transfer(d, movement, fundeb, reais(30), QStringLiteral("Complementação de recursos próprios ao FUNDEB"));
        // First the accounts that draw on FUNDEB, then FUNDEB and the others on the movement account.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [conta, need] : out) {
                auto src = source.find(conta);
                if (src == source.end()) continue;
                // Pass 0 serves the accounts funded by FUNDEB and pass 1 the rest, so FUNDEB's own
                // need in pass 1 is judged after it has paid out to those accounts.
                if ((src->second == fundeb) != (pass == 0)) continue;
                std::int64_t wanted = need;
                // On an account's first paying day of a month, it asks for 102 percent of that
                // month's payments: 1000000 cents of payments ask for 1020000.
                if (!funded[{conta, d.month()}]) {
                    funded[{conta, d.month()}] = true;
                    wanted = std::max(wanted, monthOut[{conta, d.month()}] * 102 / 100);
                }
                if (balance[conta] < wanted) {
                    // The shortfall is rounded up to steps of 1000 reais times scale. Wanting
                    // 1020000 cents with 300000 on hand gives a gap of 720000, which is
                    // transferred as 800000 at scale 1.
                    const std::int64_t gap = roundUp(wanted - balance[conta], kThousandReais * options_.scale);
                    // When FUNDEB cannot cover the gap plus its own payments that day, the
                    // movement account first tops it up by the missing amount, rounded up to 1000
                    // reais.
                    if (src->second == fundeb && balance[fundeb] < gap + out[fundeb])
                        transfer(d, movement, fundeb, roundUp(gap + out[fundeb] - balance[fundeb], kThousandReais),
                                 QStringLiteral("Transferência de recursos próprios para a conta do FUNDEB"));
                    transfer(d, src->second, conta, gap, describe(conta));
                }
            }
        // The day's payments leave the balances only after all funding, so the next day starts
        // from the net position.
        for (const auto& [conta, value] : out) balance[conta] -= value;
    }
}

// Writes TRANSFERENCIA with two cash moves and ledger postings per transfer, then the cash ledger
// ORDCAI in date order with running balances. Next come DESCON with each account's final balance
// and opening postings, the other opening balances and the year's non-budget patrimonial postings.
// It needs planTransfers() to have filled transfers_.
void DemoBuilder::writeTreasury()
{
    tables_.declare("TRANSFERENCIA", {"NTRANSF", "DATA", "CONTAORIGEM", "CONTADESTINO", "VALOR", "HISTORICO"});
    for (const Transfer& t : transfers_) {
        tables_.add("TRANSFERENCIA", {number(t.number), date(t.date), text(t.from), text(t.to), money(t.value), text(t.text)});
        // Each transfer adds a payment on the source and a receipt on the destination, both
        // carrying the transfer number.
        cash_.push_back({t.date, t.from, -t.value, t.number, 0, t.text});
        cash_.push_back({t.date, t.to, t.value, t.number, 0, t.text});
        const BankAccount& from = account(t.from);
        const BankAccount& to = account(t.to);
        const int fromEntity = entityOfGroup(from.group);
        const int toEntity = entityOfGroup(to.group);
        const QString text = QStringLiteral("%1 - transferência %2").arg(t.text).arg(t.number);
        // Within one entity, a single posting moves between the two accounts' ledger accounts in
        // both ledgers. Across entities, the giving and the receiving entity each get their own
        // posting through fixed counterpart accounts.
        if (fromEntity == toEntity) {
            const Posting p = posting(t.date, 8, 401, toEntity, q(to.group), q(to.code), text);
            ledger_.old(p, q(to.ledger), q(from.ledger), t.value);
            ledger_.court(p, bankLedgerCourt(t.to), bankLedgerCourt(t.from), t.value);
        } else {
            const Posting given = posting(t.date, 8, 402, fromEntity, q(from.group), q(from.code), text);
            ledger_.old(given, "242101", q(from.ledger), t.value);
            ledger_.court(given, "351110101", bankLedgerCourt(t.from), t.value);
            const Posting received = posting(t.date, 8, 403, toEntity, q(to.group), q(to.code), text);
            ledger_.old(received, q(to.ledger), "242101", t.value);
            ledger_.court(received, bankLedgerCourt(t.to), "451110101", t.value);
        }
    }

    // Cash ledger in date order.
    std::vector<size_t> order(cash_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Moves of equal date keep the order in which they were added to cash_.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cash_[a].date < cash_[b].date; });
    tables_.declare("ORDCAI", {"PKCAI", "CONTA", "CONTAD", "DTLAN", "DEBIT", "CREDI", "NTRANSF", "ORDPG", "HISTORICO"});
    std::map<QString, std::int64_t> balance;
    int key = 0;
    for (size_t i : order) {
        const CashMove& m = cash_[i];
        // Running balance per account; its final value becomes DESCON.SALDO.
        balance[m.account] += m.amount;
        // Payments, which are negative amounts, go to DEBIT and receipts to CREDI. The history is
        // cut to 100 characters.
        tables_.add("ORDCAI", {number(++key), text(m.account), number(1), date(m.date), money(m.amount < 0 ? -m.amount : 0),
                               money(m.amount > 0 ? m.amount : 0), m.transfer ? number(m.transfer) : null(),
                               m.order ? number(m.order) : null(), text(m.text.left(100))});
    }

    tables_.declare("DESCON", {"CONTA", "BANCO", "AGENCIA", "NOME", "EMPRESA", "VINGRUPO", "VINCODIGO", "TIPO", "RECUR",
                               "BALCO", "SALDOINICIAL", "SALDO"});
    for (const BankAccount& a : bankAccounts()) {
        const std::int64_t opening = reais(a.openingThousands);
        const int entity = entityOfGroup(a.group);
        // An account with no move gets balance 0 from the map default. A positive opening balance
        // is included in the sum because planTransfers() added it to cash_.
        tables_.add("DESCON", {text(a.conta), text(a.bank), text(a.agency), text(a.name), number(entity), text(a.group),
                               text(a.code), text(a.kind), text(a.source), text(a.ledger), money(opening),
                               money(balance[q(a.conta)])});
        // Opening balance in both ledgers.
        const Posting p = posting(QDate(year_, 1, 1), 1, 1, entity, q(a.group), q(a.code),
                                  QStringLiteral("Saldo do exercício anterior - conta %1").arg(a.conta));
        ledger_.old(p, q(a.ledger), "361101", opening);
        // The court posting copies p with its second member set to 0.
        ledger_.court(Posting{p.date, 0, 1, entity, p.group, p.code, p.text}, bankLedgerCourt(q(a.conta)), "237110101", opening);
    }

    // Opening balances of the other assets, per entity that holds them.
    struct Opening { int entity; const char* old; const char* court; int thousands; bool credit; const char* text; };
    const std::vector<Opening> openings = {
        {1, "313201", "121110101", 3800, false, "Dívida ativa tributária"},
        {1, "341101", "123110101", 5200, false, "Máquinas, aparelhos e equipamentos"},
        {1, "341101", "123110201", 4100, false, "Veículos"},
        {1, "341101", "123110301", 900, false, "Móveis e utensílios"},
        {1, "342101", "123210101", 12600, false, "Edificações"},
        {1, "342101", "123210201", 2300, false, "Terrenos"},
        {1, "341101", "123810101", 2700, true, "Depreciação acumulada"},
        {1, "341101", "122110101", 450, false, "Ações da companhia de saneamento"},
        {2, "341101", "123110301", 380, false, "Móveis e utensílios"},
        {2, "341101", "123110401", 160, false, "Equipamentos de processamento de dados"},
        {3, "341101", "123110101", 1900, false, "Máquinas, aparelhos e equipamentos"},
        {3, "341101", "123110201", 1300, false, "Veículos"},
        {3, "342101", "123210101", 3400, false, "Edificações"},
        {4, "341101", "123110301", 140, false, "Móveis e utensílios"},
    };
    for (const Opening& o : openings) {
        // The group code is the entity number padded to three digits: 3 becomes 003.
        const QString group = QString::number(o.entity).rightJustified(3, u'0');
        const Posting p = posting(QDate(year_, 1, 1), 1, 1, o.entity, group, QStringLiteral("001"),
                                  QStringLiteral("Saldo do exercício anterior - %1").arg(q(o.text)));
        const std::int64_t value = reais(o.thousands);
        // Credit openings swap sides and pass "P" to the court ledger.
        if (o.credit) {
            ledger_.old(p, "361101", q(o.old), value);
            ledger_.court(p, "231110101", q(o.court), value, "P");
        } else {
            ledger_.old(p, q(o.old), "361101", value);
            ledger_.court(p, q(o.court), "231110101", value);
        }
    }
    // The deficit carried from earlier years, balanced against the patrimonial result.
    const Posting deficit = posting(QDate(year_, 1, 1), 1, 1, 1, QStringLiteral("001"), QStringLiteral("001"),
                                    QStringLiteral("Passivo real a descoberto de exercícios anteriores"));
    // Only the old ledger receives the carried deficit.
    ledger_.old(deficit, "351101", "391101", reais(420));

    // Movements of the permanent assets outside the budget: monthly depreciation, a donated
    // vehicle, a write-off of scrapped equipment and the year's new tax debts.
    for (int m = 1; m <= 12; ++m)
        for (int entity : {1, 3}) {
            const QString group = QString::number(entity).rightJustified(3, u'0');
            // Depreciation for entities 1 and 3 falls on the last day of each month, in the court
            // ledger only.
            const Posting p = posting(day(m, QDate(year_, m, 1).daysInMonth()), 32, 32, entity, group, QStringLiteral("001"),
                                      QStringLiteral("Depreciação mensal dos bens móveis - %1/%2").arg(m, 2, 10, QChar(u'0')).arg(year_));
            ledger_.court(p, "333910101", "123810101", reais(entity == 1 ? 45 : 18));
        }
    const Posting donation = posting(day(5, 17), 10, 10, 3, QStringLiteral("003"), QStringLiteral("001"),
                                     QStringLiteral("Doação de ambulância pelo Governo do Estado"));
    ledger_.court(donation, "123110201", "455110101", reais(280));
    // Shares of the sanitation company donated by the State: the share account, whose
    // title with its code is longer than a typed-in file's 50 characters, moves as well.
    const Posting shares = posting(day(7, 21), 10, 10, 1, QStringLiteral("001"), QStringLiteral("001"),
                                   QStringLiteral("Ações da companhia de saneamento recebidas em doação do Estado"));
    ledger_.court(shares, "122110101", "455110101", reais(60));
    const Posting scrap = posting(day(9, 30), 32, 32, 1, QStringLiteral("001"), QStringLiteral("001"),
                                  QStringLiteral("Baixa de equipamentos inservíveis - leilão"));
    ledger_.court(scrap, "363110101", "123110101", reais(95));
    const Posting newDebts = posting(day(12, 31), 10, 10, 1, QStringLiteral("001"), QStringLiteral("001"),
                                     QStringLiteral("Inscrição em dívida ativa dos tributos vencidos no exercício"));
    ledger_.court(newDebts, "121110101", "411110101", reais(640));
    // New tax debts are the only movement in this group posted to both ledgers.
    ledger_.old(newDebts, "313201", "461101", reais(640));
    // A closing entry already posted by the accounting system.
    const Posting closing = posting(day(12, 31), 35, 35, 1, QStringLiteral("001"), QStringLiteral("001"),
                                    QStringLiteral("Apuração do resultado patrimonial"));
    // The closing entry goes to the old ledger only, with the carried deficit's two accounts in
    // swapped positions.
    ledger_.old(closing, "391101", "351101", reais(120));
}

}  // namespace velmar::klav::demo
