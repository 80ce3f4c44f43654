#pragma once
// The fixed reference data of the demo exercise: the municipality, its entities, bindings,
// bank accounts, budget classification, actions, revenue sources, charts of accounts and the
// names of creditors and products. Amounts are in reais at scale 1.

#include <vector>

namespace velmar::klav::demo {

struct Municipality {
    const char* name;              // CADCLI.CLNT1 (up to 35 characters)
    const char* city;
    const char* uf;
    const char* cnpj;
    const char* leftTitle;         // PRE / PREN
    const char* leftName;
    const char* centreTitle;       // CON / CONN
    const char* centreName;
};
extern const Municipality kMunicipality;

struct Entity {
    int code;
    const char* name;
    const char* cnpj;
    const char* authoriser;
    const char* authoriserTitle;
    const char* authoriserCpf;
};
const std::vector<Entity>& entities();

// A binding group is the entity code on three digits.
struct Binding {
    const char* group;
    const char* code;
    const char* name;
    const char* kind;   // VINCODIGO.TIPO: R, RP, CV
};
const std::vector<Binding>& bindings();
int entityOfGroup(const char* group);

struct Bank { const char* code; const char* name; };
const std::vector<Bank>& banks();

struct BankAccount {
    const char* conta;
    const char* bank;
    const char* agency;
    const char* name;
    const char* group;
    const char* code;
    const char* kind;      // DESCON.TIPO or nullptr
    const char* source;    // DESCON.RECUR
    const char* ledger;    // BALCO_KLAV (3111xx movement, 3112xx linked)
    int openingThousands;  // balance carried from the previous exercise
    bool pays;             // pays the commitments of its binding
};
const std::vector<BankAccount>& bankAccounts();

struct Named { const char* code; const char* name; };
const std::vector<Named>& powers();        // TABPODER
struct Organ { const char* poder; const char* orgao; const char* name; };
const std::vector<Organ>& organs();
struct Unit { const char* poder; const char* orgao; const char* unidade; const char* name; int entity; };
const std::vector<Unit>& units();
const std::vector<Named>& functions();
const std::vector<Named>& subfunctions();
const std::vector<Named>& programs();
const std::vector<Named>& projectsActivities();

// How an element is spent.
enum class Spend { Payroll, Employer, Temporary, Material, Service, PerDiem, Equipment, Works, Debt, Subsidy, Contingency };
struct Element { const char* catec; const char* name; Spend spend; };
const std::vector<Element>& elements();
const Element& element(const char* catec);
const std::vector<Named>& subElements();   // sub-elements of TABCATEC
// The sub-elements a commitment on `catec` may carry (empty: the element itself).
std::vector<const char*> subElementsOf(const char* catec);

struct ActionElement { const char* catec; int thousands; };
struct Action {
    const char* orgao;
    const char* unidade;
    const char* funcao;
    const char* subfuncao;
    const char* programa;
    const char* projativ;
    const char* group;
    const char* code;
    const char* tipo;     // DESDIS.TIPO or nullptr
    const char* inci;     // DESDIS.INCI or nullptr
    std::vector<ActionElement> elements;
};
const std::vector<Action>& actions();

// Revenue classification: every level of every code the demo collects.
const std::vector<Named>& revenueClasses();

enum class Season { Flat, Early, Property, Late, December, Sparse };
struct RevenueSource {
    const char* code;
    int entity;
    const char* group;
    const char* vcode;
    const char* account;
    int thousands;          // yearly collection
    int postingsPerMonth;
    Season season;
    bool fundebDeduction;   // 20 % withheld for FUNDEB
    const char* tipo;       // RECDIS.TIPO
};
const std::vector<RevenueSource>& revenueSources();

struct LedgerAccount { const char* balco; const char* title; char nature; };
const std::vector<LedgerAccount>& oldChart();        // CONPLA, besides the bank accounts
struct CourtAccount { const char* balco; const char* title; const char* isf; char system; char kind; char nature; };
const std::vector<CourtAccount>& courtChart();       // CONPLA_TCE

const std::vector<const char*>& companyNames();
const std::vector<const char*>& personNames();
struct Product { const char* name; const char* unit; int priceCents; };
const std::vector<Product>& products();
const std::vector<const char*>& streets();
const std::vector<const char*>& schools();

}  // namespace velmar::klav::demo
