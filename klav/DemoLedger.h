#pragma once
// The demo's two ledgers: CONDIA (chart before 2013, per entity) and CONDIA_TCE (court
// chart, per management unit). Every event is posted as a pair of rows of equal amount,
// one debit and one credit, so each ledger balances in total, per date and per entity.
// The court ledger's monthly balances (CONPLA_TCE_MES) are computed from its postings.

#include <map>
#include <tuple>

#include <QDate>
#include <QString>

#include "DemoTables.h"

namespace velmar::klav::demo {

// What a pair of rows says about its event.
struct Posting {
    QDate date;
    int kind = 0;        // IE
    int history = 0;     // HISTO (chart before 2013)
    int entity = 0;      // EMPRESA / UG
    QString group;       // binding
    QString code;
    QString text;        // DISCRI
};

class DemoLedger {
public:
    explicit DemoLedger(DemoTables& tables);

    // Debits `debit` and credits `credit` with `cents` in the chart before 2013; a negative
    // amount swaps the two accounts, zero posts nothing.
    void old(const Posting& p, const QString& debit, const QString& credit, std::int64_t cents);
    // The same in the court chart. `isf` fills CONDIA_TCE.ISF when given.
    void court(const Posting& p, const QString& debit, const QString& credit, std::int64_t cents,
               const char* isf = nullptr);

    // Writes CONPLA_TCE_MES: per unit, account and month, analytic accounts and their
    // synthetic ancestors, and unit 0 with the sum of the units.
    void writeMonthlyBalances();

    int oldEntries() const { return oldSequence_; }

private:
    struct Move {
        std::int64_t debit = 0;
        std::int64_t credit = 0;
    };

    DemoTables& tables_;
    int oldSequence_ = 0;
    int courtSequence_ = 0;
    // (unit, account, month); month 0 holds the opening entries (kinds 0, 1 and 2).
    std::map<std::tuple<int, QString, int>, Move> moves_;
};

}  // namespace velmar::klav::demo
