// Anexo TC-01 before 2013, "B A L A N C E T E": the monthly trial balance of the general
// ledger. For every account of the chart, the balance before the month, the month's debits
// and credits and the balance at its end, with a total per accounting system (the first digit
// of the code). The balances come from the work ledger (WorkLedger.h): the ledger entries
// with the closing transfers of the month, and of the year in December. Its built-in layout
// is TFrmAnexo01.json beside this file.

#include <algorithm>
#include <map>
#include <tuple>

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/WorkLedger.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo01";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::January;
    v.header = HeaderRule::ClientGroup;
    v.monthLine = MonthLineRule::AsListed;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::ClientOnly;
    v.rightBlock = true;
    return v;
}

// An account of the list: its code, name and nature.
struct Account {
    QString balco;
    QString nome;
    engine::Value d_c;
};

// How an account row selects its ledger rows, and the code it prints.
struct AccountKey {
    QString printed;
    QString match;
    bool prefix = false;
};

AccountKey keyOf(const QString& balco)
{
    if (balco.mid(4, 2) != QLatin1String("00")) return {balco, balco, false};
    QString printed = balco;
    while (printed.endsWith('0')) printed.chop(1);
    if (printed.isEmpty()) return {balco, balco, false};
    if (printed.size() == 1) return {printed, printed + "00000", false};
    return {printed, printed, true};
}

// Nature "D" is debit; anything else, or none, credit.
bool isDebitNature(const engine::Value& d_c) { return !engine::isNull(d_c) && engine::toText(d_c) == "D"; }

class TFrmAnexo01 : public AnnexForm {
public:
    TFrmAnexo01() : AnnexForm(kForm, "  VELMAR Anexo 01", annexVariants()) {}

    // The accounts of the list, each code once, ordered by first digit, nature and code. An
    // account with entries takes its name and nature from the chart copy of the lowest entity
    // that posted on it; a synthetic account ("xxxx00") of the chart alone from the chart.
    static std::vector<Account> accountList(AnnexRun& run);

protected:
    void generate(AnnexRun& run) override;
};

std::vector<Account> TFrmAnexo01::accountList(AnnexRun& run)
{
    std::map<QString, Account> byCode;
    const SqlDataSource& posted = run.query(
        {"SELECT DISTINCT C.BALCO, K.EMPRESA, K.TITCO, K.D_C FROM CONDIA C"
         " INNER JOIN CONPLA_KLAV K ON K.BALCO = C.BALCO AND K.EMPRESA = C.EMPRESA"
         " WHERE C.BALCO IS NOT NULL ORDER BY C.BALCO, K.EMPRESA",
         {}});
    for (int i = 0; i < posted.rowCount(); ++i) {
        const QString balco = engine::toText(posted.value(i, 0));
        byCode.try_emplace(balco, Account{balco, engine::toText(posted.value(i, 2)), posted.value(i, 3)});
    }
    const SqlDataSource& synthetic =
        run.query({"SELECT BALCO, TITCO, D_C FROM CONPLA WHERE SUBSTRING(BALCO FROM 5 FOR 2) = '00'", {}});
    for (int i = 0; i < synthetic.rowCount(); ++i) {
        const QString balco = engine::toText(synthetic.value(i, 0));
        byCode.try_emplace(balco, Account{balco, engine::toText(synthetic.value(i, 1)), synthetic.value(i, 2)});
    }
    std::vector<Account> out;
    for (auto& [code, account] : byCode) out.push_back(std::move(account));
    // As ORDER BY puts them: a missing nature first.
    auto order = [](const Account& a) {
        const bool hasNature = !engine::isNull(a.d_c);
        return std::tuple(a.balco.left(1), hasNature, hasNature ? engine::toText(a.d_c) : QString(), a.balco);
    };
    std::stable_sort(out.begin(), out.end(), [&](const Account& a, const Account& b) { return order(a) < order(b); });
    return out;
}

void TFrmAnexo01::generate(AnnexRun& run)
{
    const QDate& S = run.period().inicio;
    const QDate& E = run.period().fim;

    // 1. The work ledger with the transfers of the month, and of the year in December.
    WorkLedger ledger([&run](const SqlFragment& q) -> const engine::DataSource& { return run.query(q); },
                      run.context(), run.client().ano());
    ledger.load(E);
    ledger.CALCULO(E);
    if (run.month() == 12) ledger.REVERSO(E);
    const LedgerBalances balances = ledger.balances(S, E);

    // 2-4. One line per account with a balance or a movement; one-digit accounts always print.
    const std::vector<Account> accounts = accountList(run);
    auto qrAnalitico = std::make_unique<engine::MemoryDataSource>(
        QStringList{"ORDEM", "BALCO", "NOME_CONTA", "D_C", "DEVANT", "CREANT", "DEVMOV", "CREMOV", "DEVSAL", "CRESAL",
                    "GRUPO",
                    // the amounts again for the system totals, 0 on the lines the totals leave out
                    "TOT_DEVANT", "TOT_CREANT", "TOT_DEVMOV", "TOT_CREMOV", "TOT_DEVSAL", "TOT_CRESAL"});
    const int total = static_cast<int>(accounts.size());
    run.progress(total, 0);
    for (int i = 0; i < total; ++i) {
        run.progress(total, i + 1);
        const Account& a = accounts[static_cast<size_t>(i)];
        const AccountKey key = keyOf(a.balco);
        const AccountSums s = key.prefix ? balances.startingWith(key.match) : balances.exact(key.match);
        Currency devant, creant, devsal, cresal;
        if (isDebitNature(a.d_c)) {
            devant = s.d1 - s.c1;
            devsal = devant + s.d2 - s.c2;
        } else {
            creant = s.c1 - s.d1;
            cresal = creant + s.c2 - s.d2;
        }
        const std::vector<Currency> amounts{devant, creant, s.d2, s.c2, devsal, cresal};
        const bool allZero = std::all_of(amounts.begin(), amounts.end(), [](Currency c) { return c.isZero(); });
        if (allZero && key.printed.size() >= 2) continue;
        std::vector<engine::Value> row{a.balco.left(1), key.printed, a.nome, a.d_c};
        for (Currency c : amounts) row.emplace_back(c);
        row.emplace_back(QString());
        const bool counts = key.printed.size() != 2;
        for (Currency c : amounts) row.emplace_back(counts ? c : Currency());
        qrAnalitico->addRow(std::move(row));
    }
    run.progress(total, total);
    run.setMain(std::move(qrAnalitico));
}

ReportRegistration registration{kForm, make<TFrmAnexo01>};

}  // namespace

}  // namespace velmar::reports
