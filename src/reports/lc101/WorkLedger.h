#pragma once
// The work ledger of the trial balance before 2013: the ledger entries of CONDIA up to the
// end of the month, to which the report adds the entries the accounting system's closing
// would post -- every month the patrimonial and economic transfers (CALCULO), in December the
// year-end closing (REVERSO). The added entries live here only: nothing is written to the
// database, and no file holds the ledger between the steps.
//
// The sums the transfers start from are read from CONDIA in the database; the balances of
// the report are read from the ledger, through `balances`, which adds the ledger up once per
// account and period part so that an account's balances cost a look-up, not a pass over the
// ledger.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "core/Currency.h"
#include "engine/DataSource.h"
#include "reports/SqlFilter.h"

namespace velmar {
struct WorkingContext;
}

namespace velmar::reports {

// One row of the work ledger, with the columns of CONDIA: an entry read from the database, an
// added entry or a batch header (no account; it never reaches a balance).
struct LedgerRow {
    QString balco;
    QDate datae;
    std::optional<Currency> debit;   // an added entry fills one side and leaves the other empty
    std::optional<Currency> credi;
    std::optional<qint64> ie;
    std::optional<qint64> histo;
    QString titco;
    QString discri;
    QString tipo;
    std::optional<qint64> imp;
    std::optional<qint64> seq;
    qint64 SEQUENCIA = 0;
    QString vingrupo;
    QString vincodigo;
    engine::Value empresa;
    engine::Value saldo;       // carried along unchanged
    engine::Value automa;
    engine::Value tipoFinal;
    bool added = false;        // added by this run

    // "balco D|C amount h<histo> k<ie> b<imp> s<seq>" (a header: "[titco] k<ie> b<imp> s<seq>"),
    // with the type and description when present: how messages and tests show a row.
    QString describe() const;
};

// The debits and credits of one account key before the month (D1, C1) and within it (D2, C2).
struct AccountSums {
    Currency d1, c1, d2, c2;
    AccountSums& operator+=(const AccountSums& o);
};

// The ledger added up per account for one period: the sums of an account or of every account
// that begins with a prefix.
class LedgerBalances {
public:
    explicit LedgerBalances(std::map<QString, AccountSums> byAccount) : byAccount_(std::move(byAccount)) {}
    AccountSums exact(const QString& balco) const;
    AccountSums startingWith(const QString& prefix) const;

private:
    std::map<QString, AccountSums> byAccount_;
};

class WorkLedger {
public:
    // Runs a query (in the report's transaction) and gives its rows.
    using Query = std::function<const engine::DataSource&(const SqlFragment&)>;
    enum class Side { Debit, Credit };

    // `exerciseYear`: `mexer` of the client record; the binding group and code of the context
    // restrict the ledger copy and every sum.
    WorkLedger(Query query, const WorkingContext& context, int exerciseYear);

    // The entries of CONDIA dated up to `lastDay` except kind 35, in account order; the running
    // number starts again at 1.
    void load(const QDate& lastDay);
    // The monthly transfers, with the last day of the month.
    void CALCULO(const QDate& lastDay);
    // The year-end closing (December), with 31 December.
    void REVERSO(const QDate& lastDay);
    // Appends one added entry in the current batch.
    void salva_condia(const QString& conta, std::optional<qint64> histo, const QDate& data, Currency valor, qint64 ie,
                      Side side);

    const std::vector<LedgerRow>& rows() const { return rows_; }
    // The added rows, in the order they were added.
    std::vector<LedgerRow> added() const;
    // The ledger added up per account: D1/C1 before `start`, D2/C2 from `start` to `end`.
    LedgerBalances balances(const QDate& start, const QDate& end) const;

private:
    // SUM(DEBIT), SUM(CREDI) of CONDIA in the database for the condition, restricted by the
    // binding (0 for none).
    std::pair<Currency, Currency> sums(const SqlFragment& condition);
    // SUM(credi) - SUM(debit) of an account up to `lastDay`, year-end kinds out.
    Currency creditBalance(const QString& balco, const QDate& lastDay);
    LedgerRow& append(LedgerRow row);
    void header(const QString& system, qint64 ie, const QDate& data);
    LedgerRow& entry(const QString& conta, std::optional<qint64> histo, const QDate& data, Currency valor, qint64 ie,
                     Side side);
    void splitCommitments(const QDate& lastDay);

    Query query_;
    SqlFragment b1_;   // binding condition on CONDIA
    SqlFragment b2_;   // the same on alias A
    int exerciseYear_;
    std::vector<LedgerRow> rows_;
    qint64 batch_ = 0;
    qint64 nextSeq_ = 1;
};

}  // namespace velmar::reports
