// Commitments of the demo exercise: what each dotation spends, when it is liquidated and paid,
// the advances and their accounts, the reserves and the restos a pagar of the previous year.

#include <algorithm>
#include <cstring>
#include <numeric>

#include "DemoBuilder.h"

namespace velmar::klav::demo {

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Lowercases only the first character, so a catalogue name can continue a sentence. An empty
// string is returned unchanged.
QString lowerFirst(QString s)
{
    if (!s.isEmpty()) s[0] = s[0].toLower();
    return s;
}

// `total` split in `n` parts of random weight; the parts add up to it exactly.
std::vector<std::int64_t> split(std::int64_t total, int n, DemoRandom& r)
{
    // There is always at least one weight, so an n of zero or less yields a single part that holds
    // the whole total.
    std::vector<std::int64_t> weights(size_t(std::max(n, 1)));
    for (auto& w : weights) w = r.between(1, 10);
    const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t(0));
    std::vector<std::int64_t> parts;
    std::int64_t left = total;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Each part except the last is its share rounded down, and the last part takes whatever is
        // left, so rounding never loses a cent. For example, 1000 with weights 2, 5 and 3 gives
        // 200, 500 and then 300. A small total can round some parts to zero.
        const std::int64_t part = i + 1 == weights.size() ? left : total * weights[i] / sum;
        parts.push_back(part);
        left -= part;
    }
    return parts;
}

QString unitName(const QString& orgao, const QString& unidade)
{
    // Linear search over the units table. An unknown orgao and unidade pair gives an empty name.
    for (const Unit& u : units())
        if (orgao == q(u.orgao) && unidade == q(u.unidade)) return q(u.name);
    return {};
}

const char* modalityAbbreviation(const QString& licit)
{
    // The electronic form must be tested before the plain one, because every "Pregão Eletrônico"
    // also starts with "Pregão". Anything not listed, such as the Dispensa texts, falls through to
    // DL.
    if (licit.startsWith(u"Pregão Eletrônico")) return "PE";
    if (licit.startsWith(u"Pregão")) return "PP";
    if (licit.startsWith(u"Convite")) return "CV";
    if (licit.startsWith(u"Tomada")) return "TP";
    if (licit.startsWith(u"Concorrência")) return "CC";
    if (licit.startsWith(u"Inexigibilidade")) return "IL";
    return "DL";
}

const std::vector<const char*>& equipmentItems()
{
    // Built once on the first call and shared by every later call.
    static const std::vector<const char*> v = {
        "computadores e impressoras", "aparelhos de ar-condicionado", "mobiliário escolar", "veículo utilitário",
        "equipamentos odontológicos", "roçadeiras e motosserras", "refrigeradores e freezers", "bebedouros industriais",
    };
    return v;
}

}  // namespace

void DemoBuilder::planCommitments()
{
    // Reserve commitments are planned first because they lower the plan of service dotations
    // before planPurchases splits what remains.
    planReserveCommitments();
    for (size_t i = 0; i < dotations_.size(); ++i) {
        const Dotation& d = dotations_[i];
        // Extra-budgetary dotations are handled by planExtraBudgetary, and dotations with nothing
        // planned get no commitment. Contingency dotations never get one.
        if (d.extra || d.planned <= 0) continue;
        switch (d.spend) {
        case Spend::Payroll:
        case Spend::Employer:
        case Spend::Temporary: planPersonnel(int(i)); break;
        case Spend::Contingency: break;
        default: planPurchases(int(i)); break;
        }
    }
    planExtraBudgetary();
    planPreviousYear();
    // planReserves scans the commitments made above, so it must come after personnel and
    // purchases. The steps after it work on the orders and commitments planned so far.
    planReserves();
    groupPayrollOrders();
    planPendingOrders();
    markUnallocatedOrders();
}

int DemoBuilder::addCommitment(Commitment c)
{
    // The returned index is the commitment's position in commitments_. Dependents, liquidations,
    // orders and advances all refer to it by that index.
    commitments_.push_back(std::move(c));
    return int(commitments_.size()) - 1;
}

int DemoBuilder::addDependent(int root, const QDate& date, std::int64_t value, const QString& text)
{
    // A dependent starts as a copy of its root, so it keeps the root's dotation, creditor, types
    // and classification. It then gets its own date, value and text.
    Commitment d = commitments_[size_t(root)];
    d.root = root;
    d.date = date;
    d.value = value;
    // Cleared so that a dependent never repeats the root's annulled total or reserve key.
    d.annulled = 0;
    d.reserve = 0;
    d.produ = text;
    // A negative value is an annulment and is added to the root's annulled total. For example, a
    // root of 10,000 with a dependent of -4,000 ends with 4,000 annulled.
    if (value < 0) commitments_[size_t(root)].annulled += -value;
    return addCommitment(d);
}

void DemoBuilder::planReserveCommitments()
{
    // Dotation reserves (commitments of type RD): made early in the year, part of them
    // annulled in November, never liquidated.
    DemoRandom r = DemoRandom::stream(options_.seed, "reserve-commitments");
    // Only service dotations inside the budget with a positive plan can be chosen. The same
    // dotation may be drawn more than once.
    std::vector<int> candidates;
    for (size_t i = 0; i < dotations_.size(); ++i)
        if (!dotations_[i].extra && dotations_[i].spend == Spend::Service && dotations_[i].planned > 0)
            candidates.push_back(int(i));
    // There are four draws per scale unit. With no candidates, the loop does nothing.
    for (int k = 0; k < 4 * options_.scale && !candidates.empty(); ++k) {
        const int di = candidates[size_t(r.between(0, std::int64_t(candidates.size()) - 1))];
        Dotation& d = dotations_[size_t(di)];
        // Amounts are in cents. The cap lies between 30,000 and 90,000 whole units and is never
        // more than an eighth of the plan.
        const std::int64_t value = std::min(d.planned / 8, std::int64_t(r.between(30000, 90000)) * 100);
        if (value <= 0) continue;
        // Only the 60% that stays reserved is taken from the plan. The other 40% is annulled on 10
        // November below. For a value of 5,000,000, the plan drops by 3,000,000 and the annulment
        // is -2,000,000.
        d.planned -= value * 6 / 10;
        Commitment c;
        c.date = day(int(r.between(2, 4)), int(r.between(1, 28)));
        c.dotation = di;
        c.creditor = creditorFor(Spend::Service, r);
        c.tpem = QStringLiteral("RD");
        c.tipo = d.tipo;
        c.catec = d.catec;
        c.value = value;
        c.produ = QStringLiteral("Reserva de dotação para contratação de serviços - %1").arg(unitName(d.orgao, d.unidade));
        const int root = addCommitment(c);
        addDependent(root, day(11, 10), -(value * 4 / 10), QStringLiteral("Anulação parcial da reserva de dotação"));
    }
}

void DemoBuilder::planPersonnel(int di)
{
    // The seed is offset by the dotation index, so each dotation draws from its own stream.
    DemoRandom r = DemoRandom::stream(options_.seed + 7919ULL * std::uint64_t(di), "personnel");
    Dotation& d = dotations_[size_t(di)];
    const QString unit = unitName(d.orgao, d.unidade);
    // This is a local copy. The vacation bonus is taken out of it, while the dotation's own plan
    // is left as it was.
    std::int64_t planned = d.planned;

    Commitment base;
    base.dotation = di;
    base.creditor = creditorFor(d.spend, r);
    base.tipo = d.tipo;
    base.tpem = QStringLiteral("ES");

    // Vacation bonus paid in July, apart from the monthly payroll.
    if (d.spend == Spend::Payroll) {
        Commitment v = base;
        v.tpem = QStringLiteral("OR");
        v.catec = QStringLiteral("3.1.90.11.11");
        // The bonus is three percent of the plan. It is liquidated on 10 July and paid on 12 July
        // under its own commitment, outside the monthly orders.
        v.value = planned * 3 / 100;
        v.date = day(7, 5);
        v.produ = QStringLiteral("Férias - abono constitucional dos servidores - %1").arg(unit);
        planned -= v.value;
        const int c = addCommitment(v);
        liquidations_.push_back({c, 0, day(7, 10), v.value, QStringLiteral("FOLHA 07/%1").arg(year_)});
        planPayment(c, 0, day(7, 12), v.value, payingAccount(d.group, d.code));
    }

    Commitment c = base;
    c.date = day(1, 2);
    c.parcels = 12;
    switch (d.spend) {
    case Spend::Payroll:
        c.catec = QStringLiteral("3.1.90.11.01");
        c.produ = QStringLiteral("Folha de pagamento dos servidores - %1 - exercício %2").arg(unit).arg(year_);
        break;
    case Spend::Temporary:
        c.catec = QStringLiteral("3.1.90.04");
        c.produ = QStringLiteral("Folha de pagamento dos contratados por tempo determinado - %1").arg(unit);
        break;
    default:
        c.catec = QStringLiteral("3.1.90.13");
        c.produ = QStringLiteral("Contribuição patronal ao INSS - %1 - exercício %2").arg(unit).arg(year_);
        break;
    }
    // The estimate made in January, reinforced in August when short, the unused part
    // annulled in December: the net committed is what the year spent.
    const std::int64_t estimate = r.vary(planned, 960, 1060);
    c.value = estimate;
    const int root = addCommitment(c);
    std::int64_t committed = estimate;
    if (estimate < planned) {
        // The reinforcement goes past the plan by a further varied amount, so the December
        // annulment has something to take back. For example, with a plan of 1,000,000 and an
        // estimate of 980,000, more is 20,000 plus that extra.
        const std::int64_t more = planned - estimate + r.vary(planned, 0, 20);
        addDependent(root, day(8, 15), more, QStringLiteral("Reforço do empenho estimativo"));
        committed += more;
    }
    // After this step the net committed equals the plan, whether the estimate came in high or was
    // reinforced.
    if (committed > planned)
        addDependent(root, day(12, 20), -(committed - planned), QStringLiteral("Anulação do saldo não utilizado"));

    // Monthly parcels: the payroll pays the 13th salary with December's.
    std::vector<std::int64_t> parcels(12);
    std::int64_t left = planned;
    // Payroll divides by 13 so that December, which takes the remainder, receives about two
    // months. For example, a plan of 1,300,000 gives about 100,000 in each of eleven months and
    // about 200,000 in December.
    const std::int64_t monthly = d.spend == Spend::Payroll ? planned / 13 : planned / 12;
    for (int m = 0; m < 11; ++m) {
        parcels[size_t(m)] = r.vary(monthly, 985, 1015);
        left -= parcels[size_t(m)];
    }
    // December takes the remainder, which keeps the twelve parcels summing exactly to the plan.
    parcels[11] = left;
    for (int m = 1; m <= 12; ++m) {
        const std::int64_t value = parcels[size_t(m - 1)];
        const bool employer = d.spend == Spend::Employer;
        // December is liquidated on the 18th, ahead of its payment date.
        const QDate liq = m == 12 ? day(12, 18) : day(m, employer ? 28 : 25);
        liquidations_.push_back({root, m, liq, value, QStringLiteral("FOLHA %1/%2").arg(m, 2, 10, QChar(u'0')).arg(year_)});
        // Employer contributions are paid on the 20th of the next month: December's is carried over.
        if (employer && m == 12) continue;
        // Parcels that are not employer contributions are paid on the 28th, or on the 20th in
        // December. Employer parcels are paid on the 20th of the following month, which is why
        // December was skipped above.
        const QDate pay = employer ? day(m + 1, 20) : (m == 12 ? day(12, 20) : day(m, 28));
        // The key is the paying group and code, the month and the creditor. Parcels of different
        // dotations that share all four are paid by the same order.
        const QString key = QStringLiteral("%1%2-%3-%4").arg(d.group, d.code).arg(m).arg(base.creditor);
        auto it = payrollOrders_.find(key);
        int order;
        if (it == payrollOrders_.end()) {
            Order o;
            // The order is issued two days before it is paid.
            o.issued = pay.addDays(-2);
            o.paid = pay;
            o.entity = d.entity;
            o.text = employer ? QStringLiteral("Recolhimento da contribuição patronal - competência %1/%2").arg(m, 2, 10, QChar(u'0')).arg(year_)
                              : QStringLiteral("Pagamento da folha de pagamento - competência %1/%2").arg(m, 2, 10, QChar(u'0')).arg(year_);
            o.cheques.push_back({payingAccount(d.group, d.code), 0, {}});
            orders_.push_back(o);
            order = int(orders_.size()) - 1;
            payrollOrders_[key] = order;
        } else {
            order = it->second;
        }
        // Each parcel becomes an item of the order, identified by its root commitment and parcel
        // number.
        orders_[size_t(order)].items.push_back({root, m, value});
    }
}

void DemoBuilder::planPurchases(int di)
{
    // Same seed offset as personnel but a different stream name, so the two draw independent
    // numbers.
    DemoRandom r = DemoRandom::stream(options_.seed + 7919ULL * std::uint64_t(di), "purchases");
    const Dotation& d = dotations_[size_t(di)];
    const QString unit = unitName(d.orgao, d.unidade);
    const QString account = payingAccount(d.group, d.code);
    const QDate yearEnd(year_, 12, 31);

    std::int64_t average = 0;
    switch (d.spend) {
    case Spend::Material: average = 900000; break;
    case Spend::Service: average = 1400000; break;
    case Spend::PerDiem: average = 150000; break;
    case Spend::Equipment: average = 1500000; break;
    case Spend::Works: average = 18000000; break;
    case Spend::Subsidy: average = 1200000; break;
    // Any other spend, such as debt, uses the plan itself as the average, which gives a single
    // commitment.
    default: average = d.planned; break;   // debt: one estimated commitment
    }
    // There is always at least one commitment. For example, a material plan of 4,500,000 gives
    // five.
    const int count = int(std::max<std::int64_t>(1, d.planned / average));
    const std::vector<std::int64_t> values = split(d.planned, count, r);
    std::vector<int> days;
    for (int i = 0; i < count; ++i)
        days.push_back(int(d.spend == Spend::Works ? r.between(32, 240) : d.spend == Spend::Debt ? 2 : r.between(2, 355)));
    // Sorting the days means a dotation's commitments are created in date order.
    std::sort(days.begin(), days.end());

    for (int i = 0; i < count; ++i) {
        Commitment c;
        c.dotation = di;
        c.tipo = d.tipo;
        c.date = clampToYear(QDate(year_, 1, 1).addDays(days[size_t(i)] - 1));
        c.value = values[size_t(i)];
        c.creditor = creditorFor(d.spend, r);
        // A part that split rounded down to zero is skipped, so no commitment has a zero value.
        // The creditor draw above still happens for it.
        if (c.value <= 0) continue;

        // Type of commitment.
        int parcels = 0;
        switch (d.spend) {
        case Spend::PerDiem: c.tpem = QStringLiteral("AD"); break;
        case Spend::Material:
            if (r.chance(50)) c.tpem = QStringLiteral("AD");
            else if (r.chance(80)) { c.tpem = QStringLiteral("GL"); parcels = int(r.between(3, 6)); }
            else c.tpem = QStringLiteral("OR");
            break;
        case Spend::Service:
            // Parcels cover the months left in the year, counting the current one. For example, a
            // commitment in April gets nine.
            if (r.chance(400)) { c.tpem = QStringLiteral("GL"); parcels = std::clamp(12 - c.date.month() + 1, 1, 12); }
            else if (r.chance(80)) { c.tpem = QStringLiteral("ES"); parcels = std::clamp(12 - c.date.month() + 1, 1, 12); }
            else c.tpem = QStringLiteral("OR");
            break;
        case Spend::Works: c.tpem = QStringLiteral("GL"); parcels = int(r.between(2, 6)); break;
        case Spend::Debt: c.tpem = QStringLiteral("ES"); parcels = 12; break;
        default: c.tpem = QStringLiteral("OR"); break;
        }
        // Advances always go to a person, replacing the creditor drawn above.
        if (c.tpem == u"AD") c.creditor = firstPerson_ + int(r.between(0, persons_ - 1));
        c.parcels = parcels;

        // Classification and object.
        const std::vector<const char*> subs = subElementsOf(d.catec.toUtf8().constData());
        // A sub-element is drawn when the element has any. Its name is looked up for the
        // description, with the element's own name as the fallback.
        c.catec = subs.empty() ? d.catec : q(r.pick(subs));
        QString subName;
        for (const Named& n : subElements()) if (c.catec == q(n.code)) subName = q(n.name);
        if (subName.isEmpty()) subName = q(element(d.catec.toUtf8().constData()).name);
        switch (d.spend) {
        case Spend::PerDiem:
            c.produ = QStringLiteral("Diárias para viagem a Porto Velho/RO - %1").arg(
                r.chance(500) ? QStringLiteral("participação em capacitação") : QStringLiteral("tratar de assuntos do município"));
            break;
        case Spend::Material:
            c.produ = c.tpem == u"AD" ? QStringLiteral("Suprimento de fundos para despesas de pronto pagamento - %1").arg(unit)
                                      : QStringLiteral("Aquisição de %1 para %2").arg(lowerFirst(subName), unit);
            break;
        case Spend::Service:
            c.produ = QStringLiteral("Contratação de serviços: %1 - %2").arg(lowerFirst(subName), unit);
            break;
        case Spend::Equipment:
            c.produ = QStringLiteral("Aquisição de %1 para %2").arg(q(r.pick(equipmentItems())), unit);
            break;
        case Spend::Works: {
            // Works in funcao 12 become a school renovation. The others are paving or a square,
            // depending on the action.
            const bool school = d.funcao == u"12";
            const QString what = school ? QStringLiteral("Reforma e ampliação da %1").arg(q(r.pick(schools())))
                                        : (d.projativ == u"1030" ? QStringLiteral("Pavimentação asfáltica e drenagem pluvial")
                                                                 : QStringLiteral("Construção de praça pública com equipamentos de lazer"));
            c.produ = QStringLiteral("%1 (%2, %3)").arg(what, q(r.pick(streets())), q(kMunicipality.city));
            c.incorpa = r.chance(400) ? QStringLiteral("N") : QStringLiteral("S");
            break;
        }
        case Spend::Subsidy:
            if (d.catec == u"3.3.50.43") {
                c.creditor = charityCreditor_;
                c.produ = QStringLiteral("Subvenção social para manutenção das atividades da APAE");
            } else {
                c.creditor = firstPerson_ + int(r.between(0, persons_ - 1));
                c.produ = QStringLiteral("Auxílio financeiro eventual a família em situação de vulnerabilidade");
            }
            break;
        case Spend::Debt:
            c.produ = QStringLiteral("Parcelamento de dívida contratual com o Banco do Brasil - %1").arg(lowerFirst(subName));
            break;
        default: break;
        }

        // Bidding and contract.
        const bool bid = c.tpem != u"AD" && (d.spend == Spend::Material || d.spend == Spend::Service ||
                                             d.spend == Spend::Equipment || d.spend == Spend::Works);
        if (bid) {
            const std::int64_t reaisValue = c.value / 100;
            // The modality follows the value in whole units: below 17,600, below 176,000, or above
            // that. At the top band, works have their own pair of modalities.
            if ((d.catec == u"3.3.90.39" || d.catec == u"3.3.90.36") && r.chance(50)) c.licit = QStringLiteral("Inexigibilidade");
            else if (reaisValue < 17600) c.licit = r.chance(300) ? QStringLiteral("Dispensa Art. 24") : QStringLiteral("Dispensa");
            else if (reaisValue < 176000)
                c.licit = r.chance(600) ? QStringLiteral("Pregão Eletrônico") : r.chance(600) ? QStringLiteral("Convite") : QStringLiteral("Pregão Presencial");
            else if (d.spend == Spend::Works)
                c.licit = r.chance(600) ? QStringLiteral("Tomada de Preços") : QStringLiteral("Concorrência");
            else
                c.licit = r.chance(700) ? QStringLiteral("Pregão Eletrônico") : QStringLiteral("Tomada de Preços");
            // Bidding numbers run per modality and fit the seven characters the annexes print.
            const int n = (licitations_[QString::fromLatin1(modalityAbbreviation(c.licit))]++) % 9999 + 1;
            c.numlic = QStringLiteral("%1/%2").arg(n, 3, 10, QChar(u'0')).arg(year_ % 100, 2, 10, QChar(u'0'));
            c.numlicmod = QStringLiteral("%1 %2").arg(QString::fromLatin1(modalityAbbreviation(c.licit)), c.numlic);
            // Every global commitment gets a contract, and so does any other of at least 5,000,000
            // cents. The contract code counts contracts in order, as in 001/2024, and the contract
            // is signed one to ten days before the commitment.
            if (c.tpem == u"GL" || c.value >= 5000000) {
                Contract k;
                k.code = QStringLiteral("%1/%2").arg(int(contracts_.size()) + 1, 3, 10, QChar(u'0')).arg(year_);
                k.signedOn = c.date.addDays(-r.between(1, 10));
                k.creditor = c.creditor;
                k.object = c.produ.left(200);
                k.value = c.value;
                k.licit = c.licit;
                k.numlic = c.numlic;
                contracts_.push_back(k);
                c.contrato = k.code;
            }
        }

        const int ci = addCommitment(c);
        // The reference is taken after the push. The due date is set only on the stored
        // commitment, not on the local copy c.
        Commitment& cm = commitments_[size_t(ci)];
        cm.due = cm.date.addDays(30);

        // Execution.
        if (c.tpem == u"AD") {
            // Advances are liquidated on the commitment date and paid within two days, never after
            // the year end. Each one is remembered for writeAdvances.
            const QDate pay = std::min(c.date.addDays(r.between(0, 2)), yearEnd);
            liquidations_.push_back({ci, 0, c.date, c.value, QStringLiteral("ADIANT %1").arg(ci)});
            planPayment(ci, 0, pay, c.value, account);
            advances_.push_back({ci, pay});
            continue;
        }
        if (parcels == 0) {
            const QDate liq = c.date.addDays(r.between(0, 20));
            const bool late = c.date > day(11, 20);
            // A commitment stays unliquidated when its liquidation would fall after the year end,
            // or by chance. The chance is larger for commitments dated after 20 November, and only
            // those may then be annulled on 28 December.
            if (liq > yearEnd || (late && r.chance(350)) || r.chance(20)) {
                // Not liquidated: some late commitments are annulled at the turn of the year.
                if (late && r.chance(400))
                    addDependent(ci, day(12, 28), -c.value, QStringLiteral("Anulação de empenho não liquidado no exercício"));
                continue;
            }
            std::int64_t liquidated = c.value;
            if (r.chance(50)) {
                // Between 10% and 50% is annulled. For example, a value of 100,000 with a draw of
                // 250 annuls 25,000 and liquidates 75,000.
                const std::int64_t annul = c.value * r.between(100, 500) / 1000;
                liquidated -= annul;
                addDependent(ci, std::min(liq.addDays(r.between(1, 10)), day(12, 30)), -annul,
                             QStringLiteral("Anulação parcial do empenho - saldo não utilizado"));
            }
            const QString document = QStringLiteral("NF %1").arg(r.between(1000, 99999));
            if (r.chance(15)) {
                // Liquidation annulled (wrong invoice) and the commitment cancelled.
                liquidations_.push_back({ci, 0, liq, liquidated, document});
                const QDate back = std::min(liq.addDays(3), yearEnd);
                liquidations_.push_back({ci, 0, back, -liquidated, document});
                addDependent(ci, back, -liquidated, QStringLiteral("Anulação do empenho - documento fiscal cancelado"));
                continue;
            }
            liquidations_.push_back({ci, 0, liq, liquidated, document});
            const QDate pay = liq.addDays(r.between(0, 25));
            // Liquidated but not paid by the year end. Some December liquidations are kept as
            // pending orders.
            if (pay > yearEnd || r.chance(30)) {
                if (liq.month() == 12 && r.chance(300)) pendingOrders_.push_back({ci, liquidated, liq});
                continue;
            }
            planPayment(ci, 0, pay, liquidated, account);
            continue;
        }
        // Global and estimated commitments: parcels liquidated and paid as they fall due.
        const std::vector<std::int64_t> parts = split(c.value, parcels, r);
        std::int64_t unexecuted = 0;
        for (int j = 1; j <= parcels; ++j) {
            // Debt parcels fall on the 15th of each month, and global works every 35 days from the
            // commitment. The others fall about monthly, 10 to 25 days into each 30-day step.
            const QDate due = d.spend == Spend::Debt ? day(j, 15)
                              : c.tpem == u"GL" && d.spend == Spend::Works ? c.date.addDays(35 * j)
                                                                           : c.date.addDays(30 * (j - 1) + r.between(10, 25));
            // A parcel falling after the year end is neither liquidated nor paid. The total of
            // such parcels may be annulled on 27 December.
            if (due > yearEnd) {
                unexecuted += parts[size_t(j - 1)];
                continue;
            }
            liquidations_.push_back({ci, j, due, parts[size_t(j - 1)],
                                     QStringLiteral("%1 %2").arg(d.spend == Spend::Works ? "MEDIÇÃO" : "NF").arg(r.between(100, 9999))});
            const QDate pay = due.addDays(r.between(0, 15));
            // A parcel liquidated late in December can be left unpaid when its payment date passes
            // the year end.
            if (pay > yearEnd) continue;
            planPayment(ci, j, pay, parts[size_t(j - 1)], account);
        }
        commitments_[size_t(ci)].parcels = parcels;
        if (unexecuted > 0 && r.chance(500))
            addDependent(ci, day(12, 27), -unexecuted, QStringLiteral("Anulação das parcelas não executadas no exercício"));
    }
}

void DemoBuilder::planExtraBudgetary()
{
    // Employer social security withheld outside the budget: one commitment a month.
    DemoRandom r = DemoRandom::stream(options_.seed, "extra-budgetary");
    for (size_t i = 0; i < dotations_.size(); ++i) {
        const Dotation& d = dotations_[i];
        // Only extra-budgetary dotations with this balco code produce commitments. Each gets
        // twelve, each liquidated on the 5th and paid on the 20th of its month.
        if (!d.extra || d.balco != u"323601") continue;
        for (int m = 1; m <= 12; ++m) {
            Commitment c;
            c.dotation = int(i);
            c.date = day(m, 5);
            c.tpem = QStringLiteral("OR");
            c.tipo = d.tipo;
            c.catec = QStringLiteral("3.1.90.13");
            c.creditor = socialSecurityCreditor_;
            // Each month's value varies around a twelfth of the plan, so the year's sum is only
            // close to the plan.
            c.value = r.vary(d.planned / 12, 950, 1050);
            c.produ = QStringLiteral("Contribuição patronal ao INSS - competência %1/%2 - %3")
                          .arg(m, 2, 10, QChar(u'0')).arg(year_).arg(unitName(d.orgao, d.unidade));
            const int ci = addCommitment(c);
            liquidations_.push_back({ci, 0, c.date, c.value, QStringLiteral("GPS %1/%2").arg(m, 2, 10, QChar(u'0')).arg(year_)});
            planPayment(ci, 0, day(m, 20), c.value, payingAccount(d.group, d.code));
        }
    }
}

void DemoBuilder::planPreviousYear()
{
    DemoRandom r = DemoRandom::stream(options_.seed, "restos-a-pagar");
    // Each plan gives a group and code, and an optional tipo, where null matches any action. It
    // also gives a count per scale unit and an average value in thousands.
    struct Plan { const char* group; const char* code; const char* tipo; int count; int averageThousands; };
    const std::vector<Plan> plans = {
        {"001", "001", nullptr, 30, 6}, {"001", "002", "EF", 8, 8}, {"001", "002", "EI", 4, 6},
        {"001", "003", "FM", 6, 12}, {"001", "004", "FO", 6, 7}, {"003", "001", "SD", 12, 5},
        {"003", "002", "SD", 5, 6}, {"002", "001", "LG", 3, 4}, {"004", "001", "AS", 3, 4},
        {"001", "008", nullptr, 1, 90},
    };
    const QDate yearEnd(year_, 12, 31);
    for (const Plan& p : plans) {
        std::vector<const Action*> matching;
        for (const Action& a : actions())
            if (std::strcmp(a.group, p.group) == 0 && std::strcmp(a.code, p.code) == 0 &&
                (!p.tipo || (a.tipo && std::strcmp(a.tipo, p.tipo) == 0)))
                matching.push_back(&a);
        // A plan with no matching action adds nothing.
        if (matching.empty()) continue;
        for (int k = 0; k < p.count * options_.scale; ++k) {
            const Action& a = *r.pick(matching);
            std::vector<const char*> spendable;
            for (const ActionElement& e : a.elements) {
                const Spend s = element(e.catec).spend;
                // Personnel elements are left out. When an action has only those, its first
                // element is used.
                if (s != Spend::Payroll && s != Spend::Temporary && s != Spend::Employer) spendable.push_back(e.catec);
            }
            const char* catec = spendable.empty() ? a.elements.front().catec : r.pick(spendable);
            Commitment c;
            c.previousYear = true;
            c.processed = r.chance(600);
            // The dotation is the previous-year one for the group and code, chosen separately for
            // processed (P) and unprocessed (N) commitments.
            c.dotation = previousYearDotation_[q(p.group) + q(p.code) + (c.processed ? "P" : "N")];
            c.date = QDate(year_ - 1, int(r.between(6, 12)), int(r.between(1, 28)));
            c.tpem = element(catec).spend == Spend::Works ? QStringLiteral("GL") : QStringLiteral("OR");
            c.tipo = q(a.tipo);
            c.catec = c.catecAnt = q(catec);
            c.cfproAnt = q(a.funcao) + "." + q(a.subfuncao) + "." + q(a.programa) + "." + q(a.projativ);
            c.creditor = creditorFor(element(catec).spend, r);
            // Amounts are in cents: the average times 100,000, scaled by a factor between 0.3 and
            // 1.7. For example, an average of 6 gives 180,000 to 1,020,000.
            c.value = std::int64_t(p.averageThousands) * 100000 * r.between(300, 1700) / 1000;
            c.due = c.date.addDays(30);
            c.produ = QStringLiteral("%1 - %2").arg(q(element(catec).name), unitName(q(a.orgao), q(a.unidade)));
            if (element(catec).spend == Spend::Works)
                c.produ = QStringLiteral("Pavimentação de vias urbanas (%1, %2)").arg(q(r.pick(streets())), q(kMunicipality.city));
            const int ci = addCommitment(c);
            const QString account = previousYearAccount(c, r);
            // Processed commitments were liquidated in the year before, at the latest on 30
            // December, and may be paid between January and July. Unprocessed ones may be
            // liquidated from February to June and then paid, or otherwise may be cancelled on 29
            // March.
            if (c.processed) {
                liquidations_.push_back({ci, 0, std::min(c.date.addDays(r.between(5, 25)), QDate(year_ - 1, 12, 30)), c.value,
                                         QStringLiteral("NF %1").arg(r.between(1000, 99999))});
                if (r.chance(880)) planPayment(ci, 0, day(int(r.between(1, 7)), int(r.between(8, 28))), c.value, account);
            } else if (r.chance(700)) {
                const QDate liq = day(int(r.between(2, 6)), int(r.between(1, 28)));
                liquidations_.push_back({ci, 0, liq, c.value, QStringLiteral("NF %1").arg(r.between(1000, 99999))});
                if (r.chance(900)) planPayment(ci, 0, std::min(liq.addDays(r.between(5, 20)), yearEnd), c.value, account);
            } else if (r.chance(500)) {
                addDependent(ci, day(3, 29), -c.value, QStringLiteral("Cancelamento de restos a pagar não processados"));
            }
        }
    }
}

void DemoBuilder::planReserves()
{
    // Appropriation reserves made before a bidding; the commitments that follow consume them.
    DemoRandom r = DemoRandom::stream(options_.seed, "reserves");
    // Candidates are grouped by dotation in creation order. Only current-year roots count, without
    // advances or dotation reserves, and only for service, equipment and material.
    std::map<int, std::vector<int>> byDotation;
    for (size_t i = 0; i < commitments_.size(); ++i) {
        const Commitment& c = commitments_[i];
        if (c.root >= 0 || c.previousYear || c.tpem == u"AD" || c.tpem == u"RD") continue;
        const Spend s = dotations_[size_t(c.dotation)].spend;
        if (s == Spend::Service || s == Spend::Equipment || s == Spend::Material) byDotation[c.dotation].push_back(int(i));
    }
    std::vector<int> keys;
    // A dotation needs at least two candidates before it can receive a reserve.
    for (const auto& [dotation, list] : byDotation) if (list.size() >= 2) keys.push_back(dotation);
    for (int k = 0; k < 10 * options_.scale && !keys.empty(); ++k) {
        const int dotation = keys[size_t(r.between(0, std::int64_t(keys.size()) - 1))];
        const std::vector<int>& list = byDotation[dotation];
        const size_t first = size_t(r.between(0, std::int64_t(list.size()) - 1));
        std::int64_t sum = 0;
        std::vector<int> taken;
        // Starting at a random position, the loop takes up to three later commitments that are not
        // yet in a reserve. A draw that finds none is skipped, so fewer than 10 × scale reserves
        // can result.
        for (size_t j = first; j < list.size() && taken.size() < 3; ++j)
            if (commitments_[size_t(list[j])].reserve == 0) taken.push_back(list[j]);
        if (taken.empty()) continue;
        ReserveRow row;
        // Keys start at 1, because a reserve of 0 marks a commitment without one.
        row.key = int(reserves_.size()) + 1;
        row.dotation = dotation;
        // The reserve is dated 3 to 20 days before the first commitment taken, but never outside
        // the year.
        row.date = clampToYear(commitments_[size_t(taken.front())].date.addDays(-r.between(3, 20)));
        for (int ci : taken) {
            commitments_[size_t(ci)].reserve = row.key;
            sum += commitments_[size_t(ci)].value;
        }
        // The reserve holds 100% to 115% of the commitments' sum. For example, 200,000 with a draw
        // of 1100 gives 220,000.
        row.value = sum * r.between(1000, 1150) / 1000;
        reserves_.push_back(row);
    }
}

void DemoBuilder::numberCommitments()
{
    // Only indices are sorted, so the positions in commitments_ that roots, liquidations and
    // orders use stay valid. The sort is stable, so commitments with the same date keep their
    // creation order.
    std::vector<int> order(commitments_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Commitment& x = commitments_[size_t(a)];
        const Commitment& y = commitments_[size_t(b)];
        return x.date < y.date;
    });
    int pkemp = 0, current = 0, previous = 0;
    for (int i : order) {
        Commitment& c = commitments_[size_t(i)];
        c.pkemp = ++pkemp;
        // A dependent takes its root's number and process, which are correct only when its root
        // comes earlier in this order.
        if (c.root >= 0) {
            c.nempg = commitments_[size_t(c.root)].nempg;
            c.proc = commitments_[size_t(c.root)].proc;
        } else if (c.previousYear) {
            // Previous-year numbers start at 1203 and step by three, with processes from 801.
            // Current-year numbers run 1, 2, 3 and so on, with processes from 1001.
            c.nempg = 1200 + 3 * ++previous;
            c.proc = QStringLiteral("%1/%2").arg(800 + previous).arg(year_ - 1);
        } else {
            c.nempg = ++current;
            c.proc = QStringLiteral("%1/%2").arg(1000 + current).arg(year_);
        }
    }
    // writeCommitments and expenseCourt use the order and numbers set here, so this function must
    // run before them.
    commitmentOrder_ = order;
}

QString DemoBuilder::expenseCourt(const Commitment& c) const
{
    const Dotation& d = dotations_[size_t(c.dotation)];
    // Previous-year commitments use their old element, and extra-budgetary ones use a fixed
    // element.
    const QString e = c.previousYear ? c.catecAnt : d.extra ? QStringLiteral("3.1.90.13") : d.catec;
    // Prefixes are tested in order and the first match wins. Anything that matches none gets the
    // last code.
    if (e.startsWith(u"3.1.90.11") || e.startsWith(u"3.1.90.04")) return QStringLiteral("311110101");
    if (e.startsWith(u"3.1.90.13")) return QStringLiteral("312110101");
    if (e.startsWith(u"3.3.90.14")) return QStringLiteral("333110101");
    if (e.startsWith(u"3.3.90.30") || e.startsWith(u"3.3.90.32")) return QStringLiteral("332110101");
    if (e.startsWith(u"3.2.90.21")) return QStringLiteral("341110101");
    if (e.startsWith(u"4.6.90.71")) return QStringLiteral("222110101");
    if (e.startsWith(u"3.3.50") || e.startsWith(u"3.3.90.48")) return QStringLiteral("352110101");
    if (e.startsWith(u"4.4.90.52")) {
        static const char* assets[] = {"123110101", "123110201", "123110301", "123110401"};
        // This account rotates with the commitment number pkemp, so it is settled only after
        // numberCommitments.
        return QString::fromLatin1(assets[c.pkemp % 4]);
    }
    // Works not incorporated into assets (incorpa "N") get a separate account.
    if (e.startsWith(u"4.4.90.51")) return c.incorpa == u"N" ? QStringLiteral("333310101") : QStringLiteral("123210301");
    return QStringLiteral("333310101");
}

void DemoBuilder::writeCommitments()
{
    tables_.declare("RESERVA", {"PKRES", "FICHA", "DATA", "VALOR", "HISTORICO"});
    for (const ReserveRow& r : reserves_)
        tables_.add("RESERVA", {number(r.key), number(dotations_[size_t(r.dotation)].ficha), date(r.date), money(r.value),
                                text(QStringLiteral("Reserva de dotação para processo licitatório"))});

    tables_.declare("DESPES", {"PKEMP", "PKEMPA", "NEMPG", "SUBEM", "DATAE", "VENCI", "TPEM", "TIPO", "FICHA", "CODIF",
                               "VINGRUPO", "VINCODIGO", "CATEC", "CATEC_ANT", "CFPRO_ANT", "VADEM", "ANULA", "PROC",
                               "LICIT", "NUMLIC", "NUMLICMOD", "CONTRATO", "PRODU", "INCORPA", "RESERVA"});
    // Empty strings are written as NULL rather than as empty text.
    auto nullable = [](const QString& s) { return s.isEmpty() ? null() : text(s); };
    for (int i : commitmentOrder_) {
        const Commitment& c = commitments_[size_t(i)];
        const Dotation& d = dotations_[size_t(c.dotation)];
        tables_.add("DESPES", {number(c.pkemp), c.root >= 0 ? number(commitments_[size_t(c.root)].pkemp) : null(),
                               number(c.nempg), number(c.parcels), date(c.date), date(c.due), text(c.tpem), nullable(c.tipo),
                               number(d.ficha), number(c.creditor), text(d.group), text(d.code), nullable(c.catec),
                               nullable(c.catecAnt), nullable(c.cfproAnt), money(c.value), money(c.annulled),
                               text(c.proc), nullable(c.licit), nullable(c.numlic), nullable(c.numlicmod),
                               nullable(c.contrato), nullable(c.produ), nullable(c.incorpa),
                               c.reserve ? number(c.reserve) : null()});
        // Ledger: the commitment (restos a pagar enter with the opening balances).
        const Commitment& root = c.root >= 0 ? commitments_[size_t(c.root)] : c;
        // Previous-year roots are entered on 1 January as inscriptions, and their dependents as
        // cancellations. None of them gets the current-year postings below.
        if (root.previousYear) {
            if (c.root < 0) {
                const Posting p = posting(QDate(year_, 1, 1), 2, 2, d.entity, d.group, d.code,
                                          QStringLiteral("Inscrição de restos a pagar - empenho %1/%2").arg(c.nempg).arg(year_ - 1));
                ledger_.old(p, "361101", liabilityOld(c), c.value);
                if (c.processed) ledger_.court(p, "237110101", "213110101", c.value);
            } else {
                const Posting p = posting(c.date, 5, 202, d.entity, d.group, d.code,
                                          QStringLiteral("Cancelamento de restos a pagar - empenho %1/%2").arg(c.nempg).arg(year_ - 1));
                ledger_.old(p, liabilityOld(root), "391101", -c.value);
            }
            continue;
        }
        // A negative value is posted as an annulment with its own operation code. The text uses
        // the root's object, cut to 120 characters.
        const Posting p = posting(c.date, 5, c.value < 0 ? 202 : 201, d.entity, d.group, d.code,
                                  QStringLiteral("%1 do empenho %2 - %3").arg(c.value < 0 ? "Anulação" : "Emissão").arg(c.nempg)
                                      .arg(commitments_[size_t(c.root >= 0 ? c.root : i)].produ.left(120)));
        if (d.extra) {
            ledger_.old(p, "491101", "323601", c.value);
            continue;
        }
        ledger_.old(p, "161101", "163101", c.value);
        // Dotation reserves (RD) skip this pair of postings but still get the other two.
        if (c.tpem != u"RD") ledger_.old(p, "491101", "325101", c.value);
        ledger_.court(p, "622110000", "622130100", c.value);
    }

    tables_.declare("LIQUIDACAO", {"PKLIQ", "PKEMP", "NUMSUB", "DATAE", "VALOR", "DOCUMENTO", "HISTORICO"});
    std::vector<int> order(liquidations_.size());
    std::iota(order.begin(), order.end(), 0);
    // Liquidations get keys 1, 2, 3 in date order, and ties keep their creation order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return liquidations_[size_t(a)].date < liquidations_[size_t(b)].date; });
    int key = 0;
    for (int i : order) {
        const Liquidation& l = liquidations_[size_t(i)];
        const Commitment& c = commitments_[size_t(l.commitment)];
        const Dotation& d = dotations_[size_t(c.dotation)];
        tables_.add("LIQUIDACAO", {number(++key), number(c.pkemp), number(l.parcel), date(l.date), money(l.value),
                                   text(l.document), text(QStringLiteral("Liquidação do empenho %1").arg(c.nempg))});
        // Liquidations dated in the year before, such as processed restos, are written to the
        // table but not posted to this year's ledger.
        if (l.date.year() != year_) continue;
        const Posting p = posting(l.date, 6, 250, d.entity, d.group, d.code,
                                  QStringLiteral("Liquidação do empenho %1 - %2").arg(c.nempg).arg(l.document));
        ledger_.court(p, expenseCourt(c), liabilityCourt(c), l.value);
        // This second posting is made only for current-year commitments inside the budget.
        if (!c.previousYear && !d.extra) ledger_.court(p, "622130100", "622130300", l.value);
    }
}

void DemoBuilder::writeAdvances()
{
    DemoRandom r = DemoRandom::stream(options_.seed, "advances");
    tables_.declare("DESPESAD", {"PKEMP", "TOTALPRESTACAO", "DTLIMITE", "DTPRESTACAO", "DTNATUREZA", "NATUREZA"});
    tables_.declare("DESPESADDOC", {"PKDOC", "PKEMP", "DATA", "DOCUMENTO", "EMITENTE", "TOTAL"});
    static const char* measures[] = {"Notificação ao responsável", "Tomada de contas especial",
                                     "Desconto em folha de pagamento", "Inscrição em responsabilidade"};
    const QDate yearEnd(year_, 12, 31);
    int documentKey = 0;
    for (const Advance& a : advances_) {
        const Commitment& c = commitments_[size_t(a.commitment)];
        const Dotation& d = dotations_[size_t(c.dotation)];
        const QDate deadline = a.paid.addDays(30);
        // Accounts are due 30 days after payment. They count as rendered only when the deadline
        // plus ten days falls within the year and the draw allows.
        const bool rendered = deadline.addDays(10) <= yearEnd && r.chance(820);
        // An unrendered advance is documented for 0% to 70% of its value.
        const std::int64_t documented = rendered ? c.value : c.value * r.between(0, 700) / 1000;
        std::vector<std::pair<QDate, std::int64_t>> docs;
        if (documented > 0) {
            const int n = int(r.between(1, 3));
            const std::vector<std::int64_t> parts = split(documented, n, r);
            for (int k = 0; k < n; ++k)
                docs.push_back({std::min(a.paid.addDays(r.between(1, 28)), yearEnd), parts[size_t(k)]});
            // Sorting by date makes the last document the latest one. A rendered advance is fully
            // documented, and its value is positive, so it always has documents here.
            std::sort(docs.begin(), docs.end());
        }
        QDate renderedOn;
        if (rendered) renderedOn = std::min(docs.back().first.addDays(r.between(1, 8)), yearEnd);
        std::int64_t stored = documented;
        bool storedNull = documented == 0;
        // The stored total is sometimes stale, below the documents' sum but never under zero, or
        // sometimes NULL. It is also NULL when nothing is documented.
        if (r.chance(100)) stored = std::max<std::int64_t>(0, documented - r.between(1000, 30000));   // stale
        else if (r.chance(100)) storedNull = true;
        QDate measureOn;
        QString measure;
        // Measures apply only to unrendered advances whose deadline falls before the year end.
        // They are taken 5 to 40 days after the deadline.
        if (!rendered && deadline < yearEnd && r.chance(700)) {
            measureOn = deadline.addDays(r.between(5, 40));
            measure = QString::fromUtf8(measures[r.between(0, 3)]);
        }
        tables_.add("DESPESAD", {number(c.pkemp), storedNull ? null() : money(stored), date(deadline), date(renderedOn),
                                 date(measureOn), measure.isEmpty() ? null() : text(measure)});
        for (const auto& [when, value] : docs) {
            // The emitter is mapped back to a name index with a modulo, so it stays within the
            // list of company names.
            const int emitter = firstCompany_ + int(r.between(0, companies_ - 1));
            tables_.add("DESPESADDOC", {number(++documentKey), number(c.pkemp), date(when),
                                       text(QStringLiteral("NF %1").arg(r.between(100, 99999))),
                                       text(q(companyNames()[size_t((emitter - firstCompany_) % int(companyNames().size()))]).left(50)),
                                       money(value)});
        }
        // Only rendered advances post the clearing of the advance, dated on the rendering day.
        if (rendered) {
            const Posting p = posting(renderedOn, 7, 312, d.entity, d.group, d.code,
                                      QStringLiteral("Prestação de contas do adiantamento - empenho %1").arg(c.nempg));
            ledger_.old(p, "391101", "313101", c.value);
        }
    }
}

}  // namespace velmar::klav::demo
