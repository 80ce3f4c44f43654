#pragma once
// Inner workings of the demo exercise (DemoExercise.h). The exercise is planned in memory
// (dotations, commitments, liquidations, payment orders, bank movements) and written table
// by table; numbers that follow the calendar (commitments, orders, requisitions) are given
// after sorting by date. Amounts are whole cents.

#include <map>
#include <vector>

#include <QDate>
#include <QString>

#include "DemoCatalog.h"
#include "DemoExercise.h"
#include "DemoLedger.h"
#include "DemoRandom.h"
#include "DemoTables.h"

namespace velmar::klav::demo {

struct Dotation {
    int ficha = 0;
    int entity = 0;
    const Action* action = nullptr;   // nullptr: extra-budgetary
    QString catec;                    // element, empty for extra-budgetary
    Spend spend = Spend::Service;
    QString group, code, tipo, inci, credito, balco, tipoorc;
    QString poder, orgao, unidade, codlo, funcao, subfuncao, programa, projativ, cfpro;
    bool extra = false;
    std::int64_t dotac = 0;
    std::int64_t altdo = 0;
    std::int64_t planned = 0;         // what the year executes on it
};

struct Commitment {
    int root = -1;                    // index of the original, -1 for an original
    QDate date;
    int dotation = 0;
    int creditor = 0;                 // CODIF
    QString tpem, tipo, catec, catecAnt, cfproAnt;
    QString proc, licit, numlic, numlicmod, contrato, produ, incorpa;
    std::int64_t value = 0;           // signed: annulments are negative
    std::int64_t annulled = 0;        // on an original: total of its annulments (positive)
    int parcels = 0;                  // SUBEM
    int reserve = 0;                  // RESERVA key, 0 = none
    QDate due;
    bool previousYear = false;
    bool processed = false;           // restos a pagar processados
    int nempg = 0;
    int pkemp = 0;
};

struct Liquidation {
    int commitment = 0;
    int parcel = 0;
    QDate date;
    std::int64_t value = 0;
    QString document;
};

struct OrderItem {
    int commitment = 0;
    int parcel = 0;
    std::int64_t value = 0;
};

struct Cheque {
    QString account;
    std::int64_t value = 0;
    QString number;
};

enum class Allocation { Full, Missing, Partial };

struct Order {
    QDate issued;
    QDate paid;                      // invalid: not paid yet (COMP = 'N')
    int entity = 0;
    QString text;
    std::vector<OrderItem> items;
    std::vector<Cheque> cheques;
    Allocation allocation = Allocation::Full;
    int number = 0;
};

struct CashMove {
    QDate date;
    QString account;
    std::int64_t amount = 0;         // + money in, - money out
    int transfer = 0;
    int order = 0;
    QString text;
};

struct Advance {
    int commitment = 0;
    QDate paid;
};

class DemoBuilder {
public:
    DemoBuilder(db::Database& database, const DemoOptions& options);
    DemoSummary run();

private:
    // Reference data and budget (DemoBuilder.cpp).
    void writeReferenceTables();
    void writeCharts();
    void writeCreditors();
    void planDotations();
    void planDecrees();
    void writeDotations();
    void writeRevenue();

    // Expense execution (DemoExpense.cpp).
    void planCommitments();
    int addCommitment(Commitment c);
    // A row pointing to `root` (annulment when negative, reinforcement when positive).
    int addDependent(int root, const QDate& date, std::int64_t value, const QString& text);
    void planReserveCommitments();
    void planPersonnel(int dotation);
    void planPurchases(int dotation);
    void planExtraBudgetary();
    void planReserves();
    void planPreviousYear();
    void numberCommitments();
    QString expenseCourt(const Commitment& c) const;
    void writeCommitments();
    void writeAdvances();

    // Payments (DemoPayments.cpp).
    void planPayment(int commitment, int parcel, const QDate& date, std::int64_t value, const QString& account);
    void groupPayrollOrders();
    void planPendingOrders();
    void markUnallocatedOrders();
    void writeOrders();
    QString payingAccount(const QString& group, const QString& code) const;
    QString previousYearAccount(const Commitment& c, DemoRandom& r) const;

    // Bank accounts and transfers (DemoTreasury.cpp).
    void planTransfers();
    void writeTreasury();

    // Warehouse, agreements, contracts and the small tables (DemoStock.cpp).
    void writeAgreements();
    void writeStock();
    void writeDocuments();

    // Helpers.
    QDate day(int month, int day) const;
    QDate clampToYear(const QDate& d) const;
    const BankAccount& account(const QString& conta) const;
    QString bankLedgerCourt(const QString& conta) const;
    QString liabilityCourt(const Commitment& c) const;
    QString liabilityOld(const Commitment& c) const;
    Posting posting(const QDate& date, int kind, int history, int entity, const QString& group,
                    const QString& code, const QString& text) const;
    std::int64_t reais(std::int64_t thousands) const { return thousands * 1000 * 100 * options_.scale; }
    int creditorFor(Spend spend, DemoRandom& r) const;

    db::Database& database_;
    DemoOptions options_;
    DemoTables tables_;
    DemoLedger ledger_;
    DemoSummary summary_;
    int year_;

    std::vector<Dotation> dotations_;
    std::map<QString, int> previousYearDotation_;   // group/code + kind -> dotation index
    struct Change {
        int decree = 0;
        int dotation = 0;
        std::int64_t value = 0;
        int kind = 0;
    };
    struct Decree {
        int number = 0;
        QDate date;
        int law = 0;
        QDate lawDate;
        QString history;
    };
    std::vector<Decree> decrees_;
    std::vector<Change> changes_;

    std::vector<Commitment> commitments_;
    std::vector<int> commitmentOrder_;              // indices in PKEMP order
    std::vector<Liquidation> liquidations_;
    std::vector<Order> orders_;
    std::map<QString, int> payrollOrders_;          // binding, month, creditor -> order
    struct Pending {
        int commitment = 0;
        std::int64_t value = 0;
        QDate liquidated;
    };
    std::vector<Pending> pendingOrders_;
    std::vector<CashMove> cash_;
    std::vector<Advance> advances_;
    struct ReserveRow {
        int key = 0;
        int dotation = 0;
        QDate date;
        std::int64_t value = 0;
    };
    std::vector<ReserveRow> reserves_;
    struct Contract {
        QString code;
        QDate signedOn;
        int creditor = 0;
        QString object;
        std::int64_t value = 0;
        QString licit, numlic;
    };
    std::vector<Contract> contracts_;
    struct Transfer {
        int number = 0;
        QDate date;
        QString from, to;
        std::int64_t value = 0;
        QString text;
    };
    std::vector<Transfer> transfers_;

    // Creditors: CODIF ranges.
    int payrollCreditor_ = 0, socialSecurityCreditor_ = 0, bankCreditor_ = 0, charityCreditor_ = 0;
    int firstCompany_ = 0, companies_ = 0, firstPerson_ = 0, persons_ = 0;
    std::map<QString, int> chequeCounter_;
    std::map<QString, int> licitations_;            // modality -> last number
};

}  // namespace velmar::klav::demo
