/*
 * Builds an in-memory work ledger from CONDIA and adds to it the closing entries. `load` copies
 * the database rows up to the month's last day, leaving out kind 35, and resets the batch and
 * running number. `CALCULO` then adds the monthly transfers in batches 0, 700 and 701. `REVERSO`
 * drops kinds 34 and 36 from the copy and adds the year-end closing in batches 800 onward. The
 * amounts these steps post come from database sums, filtered by `b1_` or `b2_`, and every added
 * row passes through `append`, which stamps it with the current batch and the next running number.
 * `balances` then adds up the ledger copy itself.
 */
#include "reports/lc101/WorkLedger.h"

#include <algorithm>
#include <tuple>

#include "data/WorkingContext.h"

namespace velmar::reports {

namespace {

// Batch names of the closing.
const QString kPatrimonial = QStringLiteral("SISTEMA PATRIMONIAL");
// Each name becomes the `titco` of a batch header row written by `header`.
const QString kEconomico = QStringLiteral("SISTEMA ECONOMICO");
const QString kOrcamentario = QStringLiteral("SISTEMA ORCAMENTARIO");
const QString kFinanceiro = QStringLiteral("SISTEMA FINANCEIRO");

// Entry kinds: opening, monthly transfer, year-end closing.
constexpr qint64 kOpening = 1;
// `load` skips this kind, so the only kind-35 rows in the ledger are the ones `CALCULO` adds.
constexpr qint64 kTransfer = 35;
// `REVERSO` erases loaded rows of kinds 34 and 36 before it adds its own rows of kind 36.
constexpr qint64 kClosing = 36;

// What the year-end sums leave out: the closing entries themselves.
const QString kWithoutClosing = QStringLiteral(" AND IE NOT IN (34, 35, 36)");

// A null or non-money value counts as zero, so a SUM over no rows, which is NULL, gives zero.
Currency money(const engine::Value& v) { return engine::toCurrency(v).value_or(Currency()); }

// Unlike `money`, a null stays empty, so a side that was never posted is not confused with a zero
// amount.
std::optional<Currency> optionalMoney(const engine::Value& v) { return engine::toCurrency(v); }

// An integer is taken as it is; any other value that converts to money is scaled to no decimals;
// anything else is empty.
std::optional<qint64> optionalInteger(const engine::Value& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto c = engine::toCurrency(v)) return c->toScaled(0);
    return std::nullopt;
}

// A null becomes an empty string instead of the text form of a null value.
QString text(const engine::Value& v) { return engine::isNull(v) ? QString() : engine::toText(v); }

// A field of a row by name, null when the query has no such column.
engine::Value field(const engine::DataSource& rows, int row, const QString& name)
{
    const int f = rows.fieldIndex(name);
    return f < 0 ? engine::Value() : rows.value(row, f);
}

// Two decimals, in the plain form used by `describe` and by the budget result text.
QString amountText(Currency v) { return v.toPlain(2); }

// A budget type and entity of the commitment split; a missing one is a value of its own, as
// GROUP BY keeps NULL apart.
using SplitKey = std::tuple<bool, QString, bool, qint64>;

// The null flags come first, so a null entity, keyed (…, true, 0), stays apart from entity 0,
// keyed (…, false, 0).
SplitKey splitKey(const engine::Value& tipoorc, const engine::Value& empresa)
{
    const std::optional<qint64> e = optionalInteger(empresa);
    return {engine::isNull(tipoorc), text(tipoorc), !e.has_value(), e.value_or(0)};
}

}  // namespace

QString LedgerRow::describe() const
{
    auto opt = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    QString s;
    if (balco.isEmpty()) {
        s = "[" + titco + "]";
    } else {
        // The debit side is shown when it is present and either there is no credit or the debit is
        // non-zero; for example, debit 0 with credit 5 prints "C 5.00".
        const bool isDebit = debit.has_value() && (!credi.has_value() || !debit->isZero());
        s = balco + (isDebit ? " D " : " C ") + amountText(isDebit ? *debit : credi.value_or(Currency()));
        s += " h" + opt(histo);
    }
    // Each empty optional prints as "-".
    s += " k" + opt(ie) + " b" + opt(imp) + " s" + opt(seq);
    if (!tipo.isEmpty()) s += " t" + tipo;
    if (!discri.isEmpty()) s += " \"" + discri + "\"";
    return s;
}

AccountSums& AccountSums::operator+=(const AccountSums& o)
{
    d1 += o.d1;
    c1 += o.c1;
    d2 += o.d2;
    c2 += o.c2;
    return *this;
}

// An account with no rows gives four zero sums.
AccountSums LedgerBalances::exact(const QString& balco) const
{
    const auto it = byAccount_.find(balco);
    return it == byAccount_.end() ? AccountSums{} : it->second;
}

AccountSums LedgerBalances::startingWith(const QString& prefix) const
{
    AccountSums out;
    // The map is sorted, so every key with the prefix follows `lower_bound` without a gap; for
    // example, "1611" adds up 161101 and 161102 and stops at the first key that does not start
    // with "1611".
    for (auto it = byAccount_.lower_bound(prefix); it != byAccount_.end() && it->first.startsWith(prefix); ++it)
        out += it->second;
    return out;
}

// `b1_` is built for the table name CONDIA and `b2_` for alias A, which is the form the joined
// queries of `splitCommitments` need.
WorkLedger::WorkLedger(Query query, const WorkingContext& context, int exerciseYear)
    : query_(std::move(query)), b1_(RETORNA_FILTRO(FilterRule{}, "CONDIA", context)),
      b2_(RETORNA_FILTRO(FilterRule{}, "A", context)), exerciseYear_(exerciseYear)
{
}

void WorkLedger::load(const QDate& lastDay)
{
    // Rows of kind 35 would stand beside the transfers `CALCULO` adds with that same kind.
    SqlFragment sql{"SELECT * FROM CONDIA WHERE DATAE <= ? AND IE <> 35", {lastDay}};
    sql += b1_;
    sql.sql += " ORDER BY BALCO";
    const engine::DataSource& r = query_(sql);
    rows_.clear();
    rows_.reserve(static_cast<size_t>(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i) {
        LedgerRow row;
        row.balco = text(field(r, i, "BALCO"));
        const engine::Value d = field(r, i, "DATAE");
        // A DATAE that is not a date leaves `datae` invalid, and `balances` skips such a row.
        if (const auto* date = std::get_if<QDate>(&d)) row.datae = *date;
        row.debit = optionalMoney(field(r, i, "DEBIT"));
        row.credi = optionalMoney(field(r, i, "CREDI"));
        row.ie = optionalInteger(field(r, i, "IE"));
        row.histo = optionalInteger(field(r, i, "HISTO"));
        row.titco = text(field(r, i, "TITCO"));
        row.discri = text(field(r, i, "DISCRI"));
        row.tipo = text(field(r, i, "TIPO"));
        row.imp = optionalInteger(field(r, i, "IMP"));
        row.seq = optionalInteger(field(r, i, "SEQ"));
        row.SEQUENCIA = optionalInteger(field(r, i, "SEQUENCIA")).value_or(0);
        row.vingrupo = text(field(r, i, "VINGRUPO"));
        row.vincodigo = text(field(r, i, "VINCODIGO"));
        row.empresa = field(r, i, "EMPRESA");
        row.saldo = field(r, i, "SALDO");
        row.automa = field(r, i, "AUTOMA");
        row.tipoFinal = field(r, i, "TIPO_FINAL");
        rows_.push_back(std::move(row));
    }
    // The running number and batch start again, and `rows_` was already cleared, so any rows added
    // earlier are gone.
    nextSeq_ = 1;
    batch_ = 0;
}

std::pair<Currency, Currency> WorkLedger::sums(const SqlFragment& condition)
{
    // The condition's parameters come first and `b1_`'s are appended after them, matching the
    // order of the placeholders.
    SqlFragment sql{"SELECT SUM(DEBIT) AS DEBITOS, SUM(CREDI) AS CREDITOS FROM CONDIA WHERE " + condition.sql,
                    condition.params};
    sql += b1_;
    const engine::DataSource& r = query_(sql);
    // With no result row, both sums are zero.
    if (r.rowCount() == 0) return {};
    return {money(r.value(0, 0)), money(r.value(0, 1))};
}

Currency WorkLedger::creditBalance(const QString& balco, const QDate& lastDay)
{
    // `kWithoutClosing` keeps kinds 34, 35 and 36 out of these database sums.
    const auto [d, c] = sums({"BALCO = ? AND DATAE <= ?" + kWithoutClosing, {balco, lastDay}});
    return c - d;
}

LedgerRow& WorkLedger::append(LedgerRow row)
{
    // Every added row gets the current batch and the next running number; SEQUENCIA is 0 for added
    // rows.
    row.added = true;
    row.imp = batch_;
    row.seq = nextSeq_++;
    row.SEQUENCIA = 0;
    rows_.push_back(std::move(row));
    // The reference is good only until the next push; callers fill `discri` or `tipo` right away.
    return rows_.back();
}

void WorkLedger::header(const QString& system, qint64 ie, const QDate& data)
{
    LedgerRow row;
    row.ie = ie;
    row.datae = data;
    // A header has no account, so `balances` never counts it.
    row.titco = system;
    append(std::move(row));
}

LedgerRow& WorkLedger::entry(const QString& conta, std::optional<qint64> histo, const QDate& data, Currency valor,
                             qint64 ie, Side side)
{
    LedgerRow row;
    row.balco = conta;
    row.datae = data;
    row.histo = histo;
    row.ie = ie;
    (side == Side::Debit ? row.debit : row.credi) = valor;
    return append(std::move(row));
}

void WorkLedger::salva_condia(const QString& conta, std::optional<qint64> histo, const QDate& data, Currency valor,
                              qint64 ie, Side side)
{
    entry(conta, histo, data, valor, ie, side);
}

std::vector<LedgerRow> WorkLedger::added() const
{
    std::vector<LedgerRow> out;
    std::copy_if(rows_.begin(), rows_.end(), std::back_inserter(out), [](const LedgerRow& r) { return r.added; });
    return out;
}

void WorkLedger::CALCULO(const QDate& lastDay)
{
    constexpr auto D = Side::Debit;
    constexpr auto C = Side::Credit;
    // J is 1 January of the exercise, the date the opening entries carry.
    const QDate J(exerciseYear_, 1, 1);
    const QDate& E = lastDay;

    // 1. The opening balances of the patrimonial result accounts.
    const QString opening = QStringLiteral("BALCO = ? AND IE IN (1, 2, 3) AND DATAE = ?");
    const auto [d351, c351] = sums({opening, {QStringLiteral("351101"), J}});
    const auto [d361, c361] = sums({opening, {QStringLiteral("361101"), J}});
    // O351 is 351101's debit balance and O361 is 361101's credit balance at the opening.
    Currency O351 = d351 - c351;
    Currency O361 = c361 - d361;

    // 2. The opening offset, by the smaller of the two (its entries in batch 0).
    auto offset = [&](Currency v, const QStringList& accounts, const QList<Side>& sides) {
        for (int i = 0; i < accounts.size(); ++i) salva_condia(accounts[i], 466, J, v, kOpening, sides[i]);
    };
    // The smaller balance is offset and then zeroed, but the larger keeps its value. For example,
    // O351 = 100 and O361 = 40 post 40 on four lines, leave O361 at 0 and leave O351 at 100. A
    // non-positive smaller balance posts nothing but is still zeroed.
    if (O361 < O351) {
        if (O361 > Currency()) offset(O361, {"351101", "391101", "361101", "391101"}, {C, D, D, C});
        O361 = Currency();
    } else {
        if (O351 > Currency()) offset(O351, {"361101", "391101", "351101", "391101"}, {D, C, C, D});
        O351 = Currency();
    }

    // 3. The economic result up to the end of the month.
    const auto [d491, c491] = sums({"BALCO = ? AND DATAE <= ?", {QStringLiteral("491101"), E}});
    // Unlike `creditBalance`, no entry kind is filtered out of this sum.
    const Currency R491 = d491 - c491;
    // A zero result counts as positive, so both P and N are zero.
    const bool positive = !R491.isNegative();
    const Currency P = positive ? R491 : Currency();
    const Currency N = positive ? Currency() : -R491;

    // 4. Batch 700: the result into the patrimonial accounts.
    auto add = [&](const char* conta, qint64 histo, Currency v, Side side) {
        salva_condia(QString::fromLatin1(conta), histo, E, v, kTransfer, side);
    };
    batch_ = 700;
    header(kPatrimonial, kTransfer, E);
    const Currency zero;
    if (O361 > zero && N != zero) {
        add("391101", 466, N, D);
        add("361101", 468, N, C);
    }
    // With N equal to O351, neither branch posts. For example, O351 = 100 and N = 30 post 391101 D
    // 30 and 351101 C 30.
    if (O351 != zero && N != zero) {
        if (N < O351) {
            add("391101", 496, N, D);
            add("351101", 467, N, C);
        } else if (N > O351) {
            add("391101", 465, O351, D);
            add("391101", 466, N - O351, D);
            add("351101", 467, O351, C);
            add("361101", 482, N - O351, C);
        }
    }
    if (O361 > zero && P != zero) {
        if (P < O361) {
            add("391101", 484, P, C);
            add("361101", 494, P, D);
        } else if (P > O361) {
            add("391101", 493, O361, C);
            add("361101", 495, O361, D);
            add("391101", 484, P - O361, C);
            add("351101", 482, P - O361, D);
        }
    }
    // Here the whole of P moves, with no comparison to O351.
    if (O351 != zero && P != zero) {
        add("391101", 484, P, C);
        add("351101", 482, P, D);
    }
    // When neither opening balance is left, the result moves as it is: P through 351101, N through
    // 361101.
    if (O351 + O361 == zero) {
        if (P != zero) {
            add("391101", 484, P, C);
            add("351101", 482, P, D);
        }
        if (N != zero) {
            add("391101", 466, N, D);
            add("361101", 468, N, C);
        }
    }

    // 5. Batch 701: the economic result account closed.
    batch_ = 701;
    header(kEconomico, kTransfer, E);
    // A zero R491 takes this branch and posts two zero-value entries.
    if (positive) {
        add("491101", 492, R491, C);
        add("451101", 491, R491, D);
    } else {
        add("491101", 469, -R491, D);
        add("461101", 470, -R491, C);
    }
}

void WorkLedger::REVERSO(const QDate& lastDay)
{
    constexpr auto D = Side::Debit;
    constexpr auto C = Side::Credit;
    const QDate& E = lastDay;

    // 1. The closing entries of the database give way to the ones added here.
    std::erase_if(rows_, [](const LedgerRow& r) { return r.ie == 34 || r.ie == 36; });

    // 2.
    const Currency R163 = creditBalance("163101", E);
    // The sign is flipped, so R153 is 153101's debit balance, while R163 is 163101's credit
    // balance.
    const Currency R153 = -creditBalance("153101", E);

    // 3-5. Batch 800: the budget accounts closed, one entry per account.
    batch_ = 800;
    header(kOrcamentario, kClosing, E);
    auto perAccount = [&](const QString& patterns) -> const engine::DataSource& {
        SqlFragment sql{"SELECT BALCO, SUM(DEBIT) AS DEBITOS, SUM(CREDI) AS CREDITOS FROM CONDIA WHERE (" + patterns
                            + ") AND DATAE <= ?" + kWithoutClosing,
                        {E}};
        sql += b1_;
        sql.sql += " GROUP BY BALCO ORDER BY BALCO";
        return query_(sql);
    };
    const engine::DataSource& credits = perAccount("BALCO LIKE '1611%' OR BALCO LIKE '1621%'");
    for (int i = 0; i < credits.rowCount(); ++i) {
        // Each 1611 or 1621 account with a positive credit balance is closed by a debit of that
        // balance; the others are skipped.
        const Currency v = money(credits.value(i, 2)) - money(credits.value(i, 1));
        if (v > Currency()) salva_condia(text(credits.value(i, 0)), 471, E, v, kClosing, D);
    }
    const engine::DataSource& debits = perAccount("BALCO LIKE '1511%' OR BALCO LIKE '1521%'");
    for (int i = 0; i < debits.rowCount(); ++i) {
        const Currency v = money(debits.value(i, 1)) - money(debits.value(i, 2));
        if (v > Currency()) salva_condia(text(debits.value(i, 0)), 471, E, v, kClosing, C);
    }
    // 6.
    if (debits.rowCount() > 0) {
        salva_condia("163101", 472, E, R163, kClosing, D);
        salva_condia("153101", 473, E, R163, kClosing, C);
    }
    // 7. The budget result: a deficit or a surplus.
    const QString report = "Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a saber: "
                           "Receita Arrec:" + amountText(R153) + " Despesa Realizd:" + amountText(R163);
    // Equal values take the deficit branch with zero. For example, R163 = 500 and R153 = 420 post
    // 142101 C 80 and 153101 D 80.
    if (R163 >= R153) {
        entry("142101", std::nullopt, E, R163 - R153, kClosing, C).discri =
            report + "  Deficit Verif:" + amountText(R163 - R153);
        salva_condia("153101", 477, E, R163 - R153, kClosing, D);
    } else {
        entry("132101", std::nullopt, E, R153 - R163, kClosing, D).discri =
            report + "  Superav Verif:" + amountText(R153 - R163);
        salva_condia("153101", 476, E, R153 - R163, kClosing, C);
    }

    // 8. Batch 801: the commitments not paid, split by budget type and entity.
    const Currency R325 = creditBalance("325101", E);
    // Batch 801 exists only for a non-zero 325101. The unconditional increment after it makes the
    // financial batch 803 in that case and 802 otherwise.
    if (!R325.isZero()) {
        ++batch_;
        header(kPatrimonial, kClosing, E);
        salva_condia("325101", std::nullopt, E, R325, kClosing, D);
        splitCommitments(E);
    }
    ++batch_;

    // 9. The financial system: 242101 into 241101.
    const Currency R242 = creditBalance("242101", E);
    if (!R242.isZero()) {
        ++batch_;
        header(kFinanceiro, kClosing, E);
        entry("242101", std::nullopt, E, R242, kClosing, D).discri = "Saldo desta conta transferido para conta 241101";
        entry("241101", std::nullopt, E, R242, kClosing, C).discri = "Saldo Transferido da conta 242101";
    }
}

void WorkLedger::splitCommitments(const QDate& lastDay)
{
    struct Pass {
        const char* category;
        const char* account;
        const char* discri;
    };
    // Each pass selects commitments by category and credits its own account with the amount still
    // unpaid.
    static const Pass passes[] = {
        {"B.CATEC NOT LIKE '3.1%'", "321102", "Parte transf. da conta 325101"},
        {"B.CATEC LIKE '3.1%' AND B.CATEC NOT LIKE '3.1.90.13%'", "321104", "Parte transf. da conta 325101"},
        {"B.CATEC LIKE '3.1.90.13%'", "321105", "Empenhada no exercício"},
    };
    struct Group {
        engine::Value tipoorc;
        Currency committed, paid;
    };
    for (const Pass& pass : passes) {
        auto amounts = [&](const QString& amount, const QString& from, const QString& date) -> const engine::DataSource& {
            SqlFragment sql{"SELECT B.TIPOORC, C.EMPRESA, SUM(A." + amount + ") AS VALOR FROM " + from
                                + " A INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
                                  " INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO"
                                  " WHERE A." + date + " <= ? AND B.EXTRA = 'N' AND " + QString::fromLatin1(pass.category),
                            {lastDay}};
            sql += b2_;
            sql.sql += " GROUP BY B.TIPOORC, C.EMPRESA ORDER BY 1, 2";
            return query_(sql);
        };
        // Committed groups in their order, then the paid ones merged in or appended.
        std::vector<SplitKey> order;
        std::map<SplitKey, Group> groups;
        auto merge = [&](const engine::DataSource& r, bool paid) {
            for (int i = 0; i < r.rowCount(); ++i) {
                const SplitKey key = splitKey(r.value(i, 0), r.value(i, 1));
                // The first row's TIPOORC is kept as it is, so a null becomes an empty `tipo`.
                auto [it, isNew] = groups.try_emplace(key, Group{r.value(i, 0), {}, {}});
                if (isNew) order.push_back(key);
                (paid ? it->second.paid : it->second.committed) += money(r.value(i, 2));
            }
        };
        merge(amounts("VADEM", "DESPES", "DATAE"), false);
        merge(amounts("VAPAG", "VIEWVAPAG", "DTPAG"), true);
        for (const SplitKey& key : order) {
            const Group& g = groups.at(key);
            // For example, 1000.00 committed and 250.00 paid credit 750.00; a group that rounds to
            // zero posts nothing.
            const Currency v = (g.committed - g.paid).rounded(2);
            if (v.isZero()) continue;
            LedgerRow& row = entry(QString::fromLatin1(pass.account), std::nullopt, lastDay, v, kClosing, Side::Credit);
            row.tipo = text(g.tipoorc);
            row.discri = QString::fromUtf8(pass.discri);
        }
    }
}

LedgerBalances WorkLedger::balances(const QDate& start, const QDate& end) const
{
    std::map<QString, AccountSums> byAccount;
    for (const LedgerRow& r : rows_) {
        // Headers, rows without a valid date and rows after `end` are left out.
        if (r.balco.isEmpty() || !r.datae.isValid() || r.datae > end) continue;
        AccountSums& s = byAccount[r.balco];
        const Currency d = r.debit.value_or(Currency());
        const Currency c = r.credi.value_or(Currency());
        // For example, with `start` on 1 March, a row dated 15 February goes to d1/c1 and one
        // dated 10 March to d2/c2.
        if (r.datae < start) {
            s.d1 += d;
            s.c1 += c;
        } else {
            s.d2 += d;
            s.c2 += c;
        }
    }
    return LedgerBalances(std::move(byAccount));
}

}  // namespace velmar::reports
