/*
 * Generates a complete demo budget exercise into a database: fillDemoExercise checks the options
 * and hands them to a DemoBuilder, whose run() calls its steps in a fixed order. Planning steps
 * build in-memory lists (dotations_, decrees_, changes_, creditor numbers) that later writing
 * steps turn into table rows through tables_, which declares each table's columns and then takes
 * rows in that column order. Money movements are also posted twice through ledger_, once with
 * ledger_.old and once with ledger_.court, using account codes chosen by the helpers here. Random
 * figures come from DemoRandom streams opened from options.seed and a name for each step.
 */
#include "DemoBuilder.h"

#include "KlavSchema.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmar::klav {

DemoSummary fillDemoExercise(db::Database& database, const DemoOptions& options)
{
    // Options are checked before any builder is made, so a bad scale or year throws
    // std::invalid_argument before any step runs.
    if (options.scale < 1) throw std::invalid_argument("scale must be 1 or more");
    if (options.year < 2001 || options.year > 2099) throw std::invalid_argument("year out of range");
    demo::DemoBuilder builder(database, options);
    return builder.run();
}

}  // namespace velmar::klav

namespace velmar::klav::demo {

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Check digits of CNPJ and CPF, so the demo's tax numbers look real.
int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights)
{
    // Weighted sum modulo 11: a remainder of 0 or 1 gives digit 0, and any other remainder r gives
    // 11 - r, so a remainder of 5 gives 6. weights needs at least as many entries as digits, and
    // each caller passes exactly as many.
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i) sum += digits[i] * weights[i];
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

QString cnpj(std::uint64_t base)
{
    std::vector<int> d;
    // Only the last eight decimal digits of base are used, zero-padded, then 0001 is appended,
    // giving twelve digits; base 4392118 becomes 043921180001.
    QString s = QString::number(base % 100000000).rightJustified(8, u'0') + QStringLiteral("0001");
    for (QChar c : s) d.push_back(c.digitValue());
    // The second check digit is computed over the first one too, so these two calls must stay in
    // this order, and the second weight list is one longer.
    d.push_back(checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    QString all;
    for (int x : d) all += QString::number(x);
    // The fourteen digits are shown in groups of 2.3.3/4-2.
    return QStringLiteral("%1.%2.%3/%4-%5").arg(all.mid(0, 2), all.mid(2, 3), all.mid(5, 3), all.mid(8, 4), all.mid(12, 2));
}

QString cpf(std::uint64_t base)
{
    std::vector<int> d;
    // Nine zero-padded digits from the low part of base; the two check digits follow in the same
    // chained order as for cnpj, and the result reads as 3.3.3-2.
    const QString s = QString::number(base % 1000000000).rightJustified(9, u'0');
    for (QChar c : s) d.push_back(c.digitValue());
    d.push_back(checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    QString all;
    for (int x : d) all += QString::number(x);
    return QStringLiteral("%1.%2.%3-%4").arg(all.mid(0, 3), all.mid(3, 3), all.mid(6, 3), all.mid(9, 2));
}

// Number of levels a revenue or deduction code has (see RECEITA_NIVEIS).
int revenueLevel(const QString& code)
{
    // Eleven-character codes: the level is the highest of positions 1 to 4 holding a nonzero
    // character, set to 5 when the pair at 6 is not 00 and to 6 when the pair at 9 is not 00;
    // position 0 is never looked at.
    if (code.size() == 11) {
        int n = 0;
        for (int pos : {1, 2, 3, 4}) if (code[pos] != u'0') n = std::max(n, pos);
        if (code.mid(6, 2) != u"00") n = 5;
        if (code.mid(9, 2) != u"00") n = 6;
        return n;
    }
    // Other codes: the level is one past the last nonzero position among 0 to 3, then 5, 6 or 7 by
    // the pairs at 5, 8 and 11, later checks overwriting earlier ones. Tracing 1112.50.00.00: all
    // four leading digits are nonzero, giving 4; the pair at 5 is 50, giving 5; the pairs at 8 and
    // 11 are 00, so 5 stays.
    int n = 0;
    for (int pos : {0, 1, 2, 3}) if (code[pos] != u'0') n = pos + 1;
    if (code.mid(5, 2) != u"00") n = 5;
    if (code.mid(8, 2) != u"00") n = 6;
    if (code.mid(11, 2) != u"00") n = 7;
    return n;
}

// Share of the year collected in each month.
std::vector<int> seasonWeights(Season season, DemoRandom& r)
{
    // Each case returns twelve weights, January first; only their ratios matter, since
    // writeRevenue divides by their sum, and a month weighted zero gets no postings at all.
    switch (season) {
    case Season::Flat: {
        std::vector<int> w(12);
        // Each month draws its own weight, so the Flat shape differs from source to source and
        // uses up draws from the caller's stream.
        for (int& x : w) x = int(r.between(90, 110));
        return w;
    }
    case Season::Early: return {300, 300, 250, 150, 60, 50, 50, 50, 50, 50, 50, 50};
    case Season::Property: return {50, 200, 250, 200, 150, 100, 60, 50, 40, 40, 30, 30};
    case Season::Late: return {0, 0, 0, 0, 0, 0, 50, 100, 200, 200, 200, 250};
    case Season::December: return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100};
    case Season::Sparse: {
        std::vector<int> w(12, 0);
        // The four draws land on month indexes no lower than 1, so January gets nothing; a month
        // drawn twice adds both amounts, leaving fewer than four busy months.
        for (int i = 0; i < 4; ++i) w[size_t(r.between(1, 11))] += int(r.between(50, 150));
        return w;
    }
    }
    // Reached only for a value outside the listed cases; equal weights then spread the year
    // evenly.
    return std::vector<int>(12, 1);
}

// The court ledger's revenue account for a revenue code.
QString revenueCourtAccount(const QString& code)
{
    // Prefixes are tried in this order and the first match wins; a code matching none of them gets
    // the last account.
    if (code.startsWith(u"111")) return QStringLiteral("411110101");
    if (code.startsWith(u"112")) return QStringLiteral("412110101");
    if (code.startsWith(u"12")) return QStringLiteral("421110101");
    if (code.startsWith(u"13")) return QStringLiteral("441110101");
    if (code.startsWith(u"1721")) return QStringLiteral("452110101");
    if (code.startsWith(u"1722")) return QStringLiteral("452210101");
    if (code.startsWith(u"1724")) return QStringLiteral("452410101");
    if (code.startsWith(u"176") || code.startsWith(u"247")) return QStringLiteral("452510101");
    if (code.startsWith(u"1931")) return QStringLiteral("121110101");
    return QStringLiteral("443110101");
}

}  // namespace

// ledger_ is built over tables_, which works only because members initialise in declaration order,
// so tables_ must be declared before ledger_.
DemoBuilder::DemoBuilder(db::Database& database, const DemoOptions& options)
    : database_(database)
    , options_(options)
    , tables_(database)
    , ledger_(tables_)
    , year_(options.year)
{
}

DemoSummary DemoBuilder::run()
{
    // The order matters: writeCreditors sets the numbers creditorFor returns, planDecrees looks up
    // and extends the dotations planDotations made, and writeDotations numbers each dotation by
    // its final place in dotations_, so it has to follow both planning steps.
    writeReferenceTables();
    writeCharts();
    writeCreditors();
    planDotations();
    planDecrees();
    writeDotations();
    writeRevenue();
    planCommitments();
    numberCommitments();
    writeCommitments();
    writeAdvances();
    writeOrders();
    planTransfers();
    writeTreasury();
    writeAgreements();
    writeStock();
    writeDocuments();
    // Balances, finishing and index statistics come after every writing step, and the summary
    // reads its counts only once all of them have run.
    ledger_.writeMonthlyBalances();
    tables_.finish();
    refreshIndexStatistics(database_);
    summary_.rows = tables_.rows();
    summary_.commitments = int(commitments_.size());
    summary_.paymentOrders = int(orders_.size());
    summary_.ledgerEntries = ledger_.oldEntries();
    return summary_;
}

QDate DemoBuilder::day(int month, int d) const
{
    // The day is clamped to the month's length and to at least 1: day(2, 31) in a non-leap year
    // gives 28 February, and day(4, 0) gives 1 April.
    const QDate first(year_, month, 1);
    return QDate(year_, month, std::clamp(d, 1, first.daysInMonth()));
}

QDate DemoBuilder::clampToYear(const QDate& d) const
{
    // The lower bound is 2 January, not 1 January, the date of the opening postings in
    // writeDotations and writeRevenue; writeRevenue keeps its January postings off the 1st in the
    // same way.
    if (d < QDate(year_, 1, 2)) return QDate(year_, 1, 2);
    if (d > QDate(year_, 12, 31)) return QDate(year_, 12, 31);
    return d;
}

const BankAccount& DemoBuilder::account(const QString& conta) const
{
    // Linear search over the bank account list on every call; an account number not in the list
    // throws std::logic_error.
    for (const BankAccount& a : bankAccounts())
        if (conta == q(a.conta)) return a;
    throw std::logic_error("unknown bank account " + conta.toStdString());
}

QString DemoBuilder::bankLedgerCourt(const QString& conta) const
{
    // Bank accounts whose ledger code starts with 3111 map to one court account, all others to a
    // second.
    return q(account(conta).ledger).startsWith(u"3111") ? QStringLiteral("111110201") : QStringLiteral("111110301");
}

QString DemoBuilder::liabilityOld(const Commitment& c) const
{
    // Previous-year commitments split by processed into the same codes as the balco of the two
    // previous-year dotations from planDotations; commitments on other extra dotations get the
    // balco given to the extra employer dotations, and budget commitments the last code.
    if (c.previousYear) return c.processed ? QStringLiteral("321101") : QStringLiteral("321102");
    if (dotations_[size_t(c.dotation)].extra) return QStringLiteral("323601");
    return QStringLiteral("325101");
}

QString DemoBuilder::liabilityCourt(const Commitment& c) const
{
    const Dotation& d = dotations_[size_t(c.dotation)];
    const QString element = c.previousYear ? c.catecAnt : (d.extra ? QStringLiteral("3.1.90.13") : d.catec);
    if (element.startsWith(u"3.1.90.11") || element.startsWith(u"3.1.90.04")) return QStringLiteral("211110101");
    if (element.startsWith(u"3.1.90.13")) return QStringLiteral("211410101");
    return QStringLiteral("213110101");
}

Posting DemoBuilder::posting(const QDate& date, int kind, int history, int entity, const QString& group,
                             const QString& code, const QString& text) const
{
    return Posting{date, kind, history, entity, group, code, text};
}

void DemoBuilder::writeReferenceTables()
{
    const Municipality& m = kMunicipality;
    // Each declare fixes a table's column list, and every add after it passes values in that same
    // order, so a new column needs a matching value in every add for that table.
    tables_.declare("CADCLI", {"CODCLI", "MEXER", "CLNT1", "CID", "UF", "CNPJ", "PRE", "PREN", "CON", "CONN"});
    tables_.add("CADCLI", {number(1), text(QString::number(year_)), text(m.name), text(m.city), text(m.uf),
                           text(m.cnpj), text(m.leftTitle), text(m.leftName), text(m.centreTitle), text(m.centreName)});

    tables_.declare("TABEMPRESA", {"EMPRESA", "NOME", "CNPJ", "NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA"});
    for (const Entity& e : entities())
        tables_.add("TABEMPRESA", {number(e.code), text(e.name), text(e.cnpj), text(e.authoriser),
                                   text(e.authoriserTitle), text(e.authoriserCpf)});

    // Shared shape for the plain code-and-name tables, whose only columns are the given key and
    // NOME.
    auto named = [&](const QString& table, const QString& key, const std::vector<Named>& rows) {
        tables_.declare(table, {key, "NOME"});
        for (const Named& n : rows) tables_.add(table, {text(n.code), text(n.name)});
    };
    named("TABPODER", "PODER", powers());
    tables_.declare("TABORGAO", {"PODER", "ORGAO", "NOME"});
    for (const Organ& o : organs()) tables_.add("TABORGAO", {text(o.poder), text(o.orgao), text(o.name)});
    tables_.declare("TABUNIDADE", {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME"});
    for (const Unit& u : units())
        tables_.add("TABUNIDADE", {text(u.poder), text(u.orgao), text(u.unidade),
                                   text(q(u.orgao) + "." + q(u.unidade)), text(u.name)});
    named("TABFUNCAO", "FUNCAO", functions());
    named("TABSUBFUNCAO", "SUBFUNCAO", subfunctions());
    named("TABPROGRAMA", "PROGRAMA", programs());
    named("TABPROJATIV", "PROJATIV", projectsActivities());
    tables_.declare("TABCATEC", {"CATEC", "NOME"});
    for (const Element& e : elements()) tables_.add("TABCATEC", {text(e.catec), text(e.name)});
    // Sub-elements go into the same TABCATEC table as the elements.
    for (const Named& n : subElements()) tables_.add("TABCATEC", {text(n.code), text(n.name)});

    tables_.declare("VINGRUPO", {"VINGRUPO", "VINGRUPONOME"});
    for (const Entity& e : entities())
        tables_.add("VINGRUPO", {text(QString::number(e.code).rightJustified(3, u'0')), text(e.name)});
    tables_.declare("VINCODIGO", {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "TIPO", "EMPRESA"});
    for (const Binding& b : bindings())
        tables_.add("VINCODIGO", {text(b.group), text(b.code), text(b.name), text(b.kind), number(entityOfGroup(b.group))});

    tables_.declare("BANCOS", {"BANCO", "NOME"});
    for (const Bank& b : banks()) tables_.add("BANCOS", {text(b.code), text(b.name)});
    tables_.declare("DESCON_DETALHE", {"CONTA", "CONTAD", "BALCO_KLAV", "DESCRICAO", "VINGRUPO", "VINCODIGO"});
    for (const BankAccount& a : bankAccounts())
        tables_.add("DESCON_DETALHE", {text(a.conta), number(1), text(a.ledger), text(a.name), text(a.group), text(a.code)});

    tables_.declare("RECTAB", {"CODRE", "NOMRE", "NIVEL", "TIPO"});
    std::vector<QString> analytic;
    for (const RevenueSource& s : revenueSources()) analytic.push_back(q(s.code));
    for (const Named& n : revenueClasses()) {
        const QString code = q(n.code);
        // A class is marked A when it is itself a revenue source, a 13-character code starting
        // with 9 (as writeRevenue builds for deductions), or an 11-character code whose last pair
        // is not 00; every other class is marked S.
        bool leaf = std::find(analytic.begin(), analytic.end(), code) != analytic.end() ||
                    (code.size() == 13 && code.startsWith(u'9')) || (code.size() == 11 && code.mid(9, 2) != u"00");
        tables_.add("RECTAB", {text(code), text(n.name), number(revenueLevel(code)), text(leaf ? "A" : "S")});
    }

    tables_.declare("PARAMORC", {"ANO", "LEI", "DTLEI"});
    // Law 1250 dated 15 December of the previous year is the same law and date planDecrees gives
    // its law-1250 decrees.
    tables_.add("PARAMORC", {number(year_), number(1250), date(QDate(year_ - 1, 12, 15))});

    tables_.declare("CONFIG_KLAV", {"CHAVE", "VALOR"});
    tables_.add("CONFIG_KLAV", {text("EXERCICIO"), text(QString::number(year_))});
    tables_.add("CONFIG_KLAV", {text("MUNICIPIO"), text(m.city)});
    tables_.add("CONFIG_KLAV", {text("UF"), text(m.uf)});
    tables_.add("CONFIG_KLAV", {text("RATEIO_AUTOMATICO"), text("N")});
    tables_.add("CONFIG_KLAV", {text("VERSAO_BASE"), text("8.31.0")});
}

void DemoBuilder::writeCharts()
{
    std::vector<LedgerAccount> old = oldChart();
    std::vector<std::pair<QString, QString>> bankRows;
    for (const BankAccount& a : bankAccounts()) {
        QString bank;
        // When no bank has the account's bank code, the name stays empty and the title starts with
        // a space; section keeps only the first word of the bank name.
        for (const Bank& b : banks()) if (std::strcmp(b.code, a.bank) == 0) bank = q(b.name);
        bankRows.push_back({q(a.ledger), (bank.section(u' ', 0, 0) + " " + a.conta + " - " + q(a.name)).left(50)});
    }
    tables_.declare("CONPLA", {"BALCO", "TITCO", "D_C"});
    tables_.declare("CONPLA_KLAV", {"BALCO", "EMPRESA", "TITCO", "D_C"});
    // Each account goes once into CONPLA and once per entity into CONPLA_KLAV, so that table holds
    // the entity count times as many rows.
    auto add = [&](const QString& balco, const QString& title, char nature) {
        tables_.add("CONPLA", {text(balco), text(title), text(QString(QChar::fromLatin1(nature)))});
        for (const Entity& e : entities())
            tables_.add("CONPLA_KLAV", {text(balco), number(e.code), text(title), text(QString(QChar::fromLatin1(nature)))});
    };
    for (const LedgerAccount& a : old) add(q(a.balco), q(a.title), a.nature);
    // Bank ledger accounts follow the old chart, all with nature D.
    for (const auto& [balco, title] : bankRows) add(balco, title, 'D');

    tables_.declare("CONPLA_TCE", {"BALCO", "TITCO", "IDENTIFICADOR_SUP_FINAN", "GRUPO", "TIPO", "D_C"});
    for (const CourtAccount& a : courtChart())
        tables_.add("CONPLA_TCE", {text(a.balco), text(a.title), text(a.isf), text(QString(QChar::fromLatin1(a.system))),
                                   text(QString(QChar::fromLatin1(a.kind))), text(QString(QChar::fromLatin1(a.nature)))});
}

void DemoBuilder::writeCreditors()
{
    DemoRandom r = DemoRandom::stream(options_.seed, "creditors");
    tables_.declare("DESFOR", {"CODIF", "NOME", "INSMF", "ENDERECO", "CIDADE", "UF"});
    // Creditor numbers run from 1 in the order added, and add returns the number just given, which
    // makes payroll 1, social security 2 and the bank 3.
    int codif = 0;
    auto add = [&](const QString& name, const QString& tax) {
        ++codif;
        tables_.add("DESFOR", {number(codif), text(name.left(50)), text(tax),
                               text(QStringLiteral("%1, %2").arg(q(r.pick(streets()))).arg(r.between(10, 2999))),
                               text(kMunicipality.city), text(kMunicipality.uf)});
        return codif;
    };
    payrollCreditor_ = add("SERVIDORES MUNICIPAIS - FOLHA DE PAGAMENTO", cnpj(4392118));
    socialSecurityCreditor_ = add("INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS", "29.979.036/0001-40");
    bankCreditor_ = add("BANCO DO BRASIL S.A.", "00.000.000/0001-91");
    const auto& companies = companyNames();
    // Companies and then people each take one contiguous block of numbers; with scale 2 and ten
    // company names, companies are 4 to 23 and the first person is 24.
    firstCompany_ = codif + 1;
    for (int s = 0; s < options_.scale; ++s)
        for (size_t i = 0; i < companies.size(); ++i) {
            QString name = q(companies[i]);
            // Copies after the first get a branch suffix, with the name cut to 40 characters
            // before it.
            if (s > 0) name = name.left(40) + QStringLiteral(" - Filial %1").arg(s + 1);
            const int c = add(name, cnpj(std::uint64_t(r.between(10000000, 99999999))));
            // Only the first copy of the last company name becomes charityCreditor_; its branch
            // copies count as ordinary companies.
            if (i + 1 == companies.size() && s == 0) charityCreditor_ = c;
        }
    companies_ = codif - firstCompany_ + 1;
    firstPerson_ = codif + 1;
    const auto& people = personNames();
    for (int s = 0; s < options_.scale; ++s)
        for (const char* p : people) {
            QString name = q(p);
            // People from later copies get the copy number in brackets after the name.
            if (s > 0) name += QStringLiteral(" (%1)").arg(s + 1);
            add(name, cpf(std::uint64_t(r.between(100000000, 999999999))));
        }
    persons_ = codif - firstPerson_ + 1;
}

int DemoBuilder::creditorFor(Spend spend, DemoRandom& r) const
{
    switch (spend) {
    case Spend::Payroll:
    case Spend::Temporary: return payrollCreditor_;
    case Spend::Employer: return socialSecurityCreditor_;
    case Spend::Debt: return bankCreditor_;
    // A random person from the block writeCreditors made, so this needs writeCreditors to have run
    // with at least one person.
    case Spend::PerDiem: return firstPerson_ + int(r.between(0, persons_ - 1));
    default: {
        // The last company name is the charity that receives the subsidies.
        const int c = firstCompany_ + int(r.between(0, companies_ - 1));
        // A draw landing on the charity takes the company numbered just before it instead, so this
        // branch never returns the charity.
        return c == charityCreditor_ ? c - 1 : c;
    }
    }
}

void DemoBuilder::planDotations()
{
    DemoRandom r = DemoRandom::stream(options_.seed, "dotations");
    std::map<QString, int> unitEntity;
    // Maps each unit's dotted órgão.unidade key to its entity, for classify to look up.
    for (const Unit& u : units()) unitEntity[q(u.orgao) + "." + q(u.unidade)] = u.entity;

    auto classify = [&](Dotation& d, const Action& a) {
        d.action = &a;
        // Poder is 01 for órgão 01 and 02 for every other órgão.
        d.poder = a.orgao == std::string_view("01") ? QStringLiteral("01") : QStringLiteral("02");
        d.orgao = q(a.orgao);
        d.unidade = q(a.unidade);
        d.codlo = d.orgao + "." + d.unidade;
        // operator[] gives entity 0 for a unit key not in the map, inserting that key.
        d.entity = unitEntity[d.codlo];
        d.funcao = q(a.funcao);
        d.subfuncao = q(a.subfuncao);
        d.programa = q(a.programa);
        d.projativ = q(a.projativ);
        d.cfpro = d.funcao + "." + d.subfuncao + "." + d.programa + "." + d.projativ;
        d.group = q(a.group);
        d.code = q(a.code);
        d.tipo = q(a.tipo);
        d.inci = q(a.inci);
        // Function codes 10 and 08 mark the dotation S, every other function F.
        d.tipoorc = (d.funcao == u"10" || d.funcao == u"08") ? QStringLiteral("S") : QStringLiteral("F");
    };

    // One budget dotation per element of each action, in action order; this order decides the
    // ficha numbers writeDotations assigns later.
    for (const Action& a : actions())
        for (const ActionElement& e : a.elements) {
            Dotation d;
            classify(d, a);
            d.catec = q(e.catec);
            d.spend = element(e.catec).spend;
            d.balco = QStringLiteral("161101");
            d.credito = r.chance(100) ? QString() : QStringLiteral("OR");
            d.dotac = reais(e.thousands);
            dotations_.push_back(d);
        }

    // Employer social security paid outside the budget (3236), per area.
    struct ExtraPlan { const char* projativ; const char* group; const char* code; int monthlyThousands; };
    // Each plan takes only the first action matching both its projativ and its group; a plan with
    // no match adds nothing. The yearly planned amount is twelve times the monthly figure, so 55
    // thousand a month gives reais(55) * 12.
    for (const ExtraPlan& p : {ExtraPlan{"2003", "001", "001", 55}, ExtraPlan{"2012", "001", "003", 22},
                               ExtraPlan{"2011", "001", "002", 6}, ExtraPlan{"2020", "003", "001", 14}}) {
        for (const Action& a : actions()) {
            if (std::strcmp(a.projativ, p.projativ) != 0 || std::strcmp(a.group, p.group) != 0) continue;
            Dotation d;
            classify(d, a);
            d.extra = true;
            d.balco = QStringLiteral("323601");
            d.spend = Spend::Employer;
            d.planned = reais(p.monthlyThousands) * 12;
            dotations_.push_back(d);
            break;
        }
    }

    // Restos a pagar of the previous exercise: one dotation per binding and kind.
    for (const Binding& b : bindings()) {
        // Only the first action of each binding supplies the classification; a binding with no
        // action gets no previous-year dotations.
        const Action* first = nullptr;
        for (const Action& a : actions())
            if (std::strcmp(a.group, b.group) == 0 && std::strcmp(a.code, b.code) == 0) { first = &a; break; }
        if (!first) continue;
        for (bool processed : {true, false}) {
            Dotation d;
            classify(d, *first);
            // The action link and program fields are cleared, so writeDotations writes them as
            // NULL, while poder, órgão, unidade and entity stay as the action set them.
            d.action = nullptr;
            d.funcao = d.subfuncao = d.programa = d.projativ = d.cfpro = d.tipo = d.inci = QString();
            d.extra = true;
            d.balco = processed ? QStringLiteral("321101") : QStringLiteral("321102");
            // The size is read before push_back, so it is the new dotation's index; the key joins
            // group, code and P or N, e.g. 001003P.
            previousYearDotation_[q(b.group) + q(b.code) + (processed ? "P" : "N")] = int(dotations_.size());
            dotations_.push_back(d);
        }
    }
}

void DemoBuilder::planDecrees()
{
    auto find = [&](const char* projativ, const char* catec) {
        for (size_t i = 0; i < dotations_.size(); ++i) {
            const Dotation& d = dotations_[i];
            if (!d.extra && d.projativ == q(projativ) && d.catec == q(catec)) return int(i);
        }
        throw std::logic_error(std::string("no dotation ") + projativ + " " + catec);
    };
    auto newDotation = [&](const char* projativ, const char* catec, const char* element, const char* credito) {
        // The new dotation copies the classification of an existing one, then takes another
        // element with its spend kind, a credito and no initial amount.
        Dotation d = dotations_[size_t(find(projativ, catec))];
        d.catec = q(element);
        d.spend = demo::element(element).spend;
        d.dotac = 0;
        d.credito = q(credito);
        dotations_.push_back(d);
        return int(dotations_.size()) - 1;
    };
    // Both new dotations are appended before the plan list looks up indexes, and this method
    // appends nothing afterwards, so the stored indexes stay valid.
    const int special = newDotation("2011", "3.3.90.30", "4.4.90.52", nullptr);
    const int extraordinary = newDotation("2030", "3.3.90.30", "3.3.90.30", "EX");

    struct Plan {
        int month, dayOfMonth, law;
        const char* history;
        std::vector<std::tuple<int, int, int>> changes;   // dotation, thousands, kind
    };
    const int contingency = find("9999", "9.9.99.99");
    // Each change names a dotation index, a signed amount in thousands and a kind number passed
    // through to DESALD; where a decree cuts one dotation to raise others, its amounts sum to
    // zero.
    const std::vector<Plan> plans = {
        {2, 15, 1250, "Abre crédito adicional suplementar por anulação parcial de dotações orçamentárias",
         {{contingency, -200, 1}, {find("2003", "3.3.90.39"), 120, 1}, {find("2030", "3.3.90.30"), 80, 1}}},
        {3, 20, 1250, "Abre crédito adicional suplementar por excesso de arrecadação - FUNDEB",
         {{find("2012", "3.1.90.11"), 400, 2}}},
        {4, 10, 1250, "Abre crédito adicional suplementar por superávit financeiro do exercício anterior",
         {{find("2011", "3.3.90.30"), 90, 3}, {find("2013", "3.3.90.30"), 60, 3}}},
        {5, 6, 1271, "Abre crédito adicional especial para aquisição de equipamentos para as escolas municipais",
         {{special, 150, 3}}},
        {6, 18, 1250, "Remanejamento de dotações da Secretaria Municipal de Obras e Serviços Públicos",
         {{find("2031", "4.4.90.52"), -100, 9}, {find("2030", "3.3.90.39"), 100, 9}}},
        {7, 22, 1250, "Abre crédito adicional suplementar por excesso de arrecadação do convênio com o Ministério das Cidades",
         {{find("1031", "4.4.90.51"), 300, 2}}},
        {8, 12, 1276, "Abre crédito adicional suplementar por operação de crédito",
         {{find("2031", "3.3.90.39"), 250, 4}}},
        {9, 9, 1280, "Abre crédito extraordinário para atendimento da situação de emergência causada pelas chuvas",
         {{contingency, -150, 1}, {extraordinary, 150, 1}}},
        {10, 14, 1250, "Abre crédito adicional suplementar por anulação de dotações do Fundo Municipal de Saúde",
         {{find("2020", "3.3.90.39"), -80, 1}, {find("2020", "3.3.90.30"), 80, 1}}},
        {11, 25, 1250, "Remanejamento de dotações entre unidades da Secretaria Municipal de Educação",
         {{find("2010", "3.3.90.39"), -40, 9}, {find("2011", "3.3.90.39"), 40, 9}}},
        {12, 10, 1250, "Abre crédito adicional suplementar por previsão de superávit financeiro",
         {{find("2022", "3.3.90.30"), 60, 5}}},
    };
    // Decree numbers are year_ * 10 plus a running count, so for 2024 the eleven plans get 20241
    // to 20251.
    int number = year_ * 10;   // e.g. 20241
    for (const Plan& p : plans) {
        Decree d;
        d.number = ++number;
        d.date = day(p.month, p.dayOfMonth);
        d.law = p.law;
        // Law 1250 carries the budget law date also written to PARAMORC; any other law is dated
        // four days before its decree.
        d.lawDate = p.law == 1250 ? QDate(year_ - 1, 12, 15) : d.date.addDays(-4);
        d.history = q(p.history);
        decrees_.push_back(d);
        for (const auto& [dotation, thousands, kind] : p.changes) {
            changes_.push_back({d.number, dotation, reais(thousands), kind});
            // Each change adds to the dotation's altdo, which the execution step below and
            // writeDotations both read.
            dotations_[size_t(dotation)].altdo += reais(thousands);
        }
    }

    // What the year executes on each budgetary dotation.
    DemoRandom r = DemoRandom::stream(options_.seed, "execution-rate");
    // Extra dotations are skipped and keep whatever planned amount planDotations gave them;
    // contingency plans nothing, and payroll-like kinds draw from a higher range than the rest.
    for (Dotation& d : dotations_) {
        if (d.extra) continue;
        const std::int64_t updated = d.dotac + d.altdo;
        switch (d.spend) {
        case Spend::Contingency: d.planned = 0; break;
        case Spend::Payroll:
        case Spend::Employer:
        case Spend::Temporary: d.planned = r.vary(updated, 930, 990); break;
        default: d.planned = r.vary(updated, 800, 960); break;
        }
    }
}

void DemoBuilder::writeDotations()
{
    tables_.declare("DESDIS", {"FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "CODLO", "FUNCAO", "SUBFUNCAO",
                               "PROGRAMA", "PROJATIV", "CATEC", "CFPRO", "EXTRA", "BALCO", "TIPO", "TIPOORC", "INCI",
                               "CREDITO", "VINGRUPO", "VINCODIGO", "DOTAC", "ALTDO"});
    auto nullable = [](const QString& s) { return s.isEmpty() ? null() : text(s); };
    for (size_t i = 0; i < dotations_.size(); ++i) {
        Dotation& d = dotations_[i];
        // Ficha is the position in dotations_ plus one, so every dotation must already be appended
        // when this runs.
        d.ficha = int(i) + 1;
        tables_.add("DESDIS", {number(d.ficha), number(d.entity), text(d.poder), text(d.orgao), text(d.unidade),
                               text(d.codlo), nullable(d.funcao), nullable(d.subfuncao), nullable(d.programa),
                               nullable(d.projativ), nullable(d.catec), nullable(d.cfpro), text(d.extra ? "S" : "N"),
                               text(d.balco), nullable(d.tipo), text(d.tipoorc), nullable(d.inci),
                               d.extra ? null() : nullable(d.credito), text(d.group), text(d.code), money(d.dotac),
                               money(d.altdo)});
        // Only budget dotations with a nonzero initial amount get an opening posting, dated 1
        // January, in both ledgers.
        if (!d.extra && d.dotac != 0) {
            const Posting p = posting(QDate(year_, 1, 1), 3, 3, d.entity, d.group, d.code,
                                      QStringLiteral("Abertura do orçamento - dotação %1").arg(d.ficha));
            ledger_.old(p, "111101", "161101", d.dotac);
            ledger_.court(p, "522110000", "622110000", d.dotac);
        }
    }
    tables_.declare("CADDECRETO", {"DECRETO", "DTLAN", "LEI", "DTLEI", "HISTORICO"});
    for (const Decree& d : decrees_)
        tables_.add("CADDECRETO", {number(d.number), date(d.date), number(d.law), date(d.lawDate), text(d.history)});
    tables_.declare("DESALD", {"PKALD", "DECRETO", "FICHA", "DTLAN", "VALOR", "IE"});
    int key = 0;
    for (const Change& c : changes_) {
        const Dotation& d = dotations_[size_t(c.dotation)];
        QDate when;
        // Linear scan for the decree's date; if no decree had the number, when stays a null QDate.
        for (const Decree& dec : decrees_) if (dec.number == c.decree) when = dec.date;
        tables_.add("DESALD", {number(++key), number(c.decree), number(d.ficha), date(when), money(c.value), number(c.kind)});
        const Posting p = posting(when, 9, 9, d.entity, d.group, d.code,
                                  QStringLiteral("Alteração orçamentária - decreto %1").arg(c.decree));
        // The old ledger always gets a positive amount, with accounts chosen by sign: +100 posts
        // 100 with 111101 first and 162101 second, -100 posts 100 with 161101 first and 111101
        // second. The court ledger gets the signed value.
        if (c.value > 0) ledger_.old(p, "111101", "162101", c.value);
        else ledger_.old(p, "161101", "111101", -c.value);
        ledger_.court(p, "522120000", "622110000", c.value);
    }
}

void DemoBuilder::writeRevenue()
{
    DemoRandom r = DemoRandom::stream(options_.seed, "revenue");
    tables_.declare("RECDIS", {"FICHA", "CODRE", "EMPRESA", "VINGRUPO", "VINCODIGO", "TIPO", "EXTRA", "TOTOR", "ALTOR", "BALCO"});
    tables_.declare("RECEIT", {"PKREC", "FICHA", "DTLAN", "VAREC", "CONTA", "CONTAD", "HISTORICO"});

    struct Entry {
        QDate date;
        int ficha;
        std::int64_t value;
        const RevenueSource* source;
        bool deduction;
    };
    std::vector<Entry> entries;
    std::map<QString, QString> names;
    for (const Named& n : revenueClasses()) names[q(n.code)] = q(n.name);

    int ficha = 0;
    std::vector<std::pair<const RevenueSource*, int>> deductions;
    for (const RevenueSource& s : revenueSources()) {
        ++ficha;
        const std::int64_t forecast = reais(s.thousands);
        // Agreements collect exactly what was planned; the other sources vary around it.
        const bool agreement = q(s.code).startsWith(u"176") || q(s.code).startsWith(u"247");
        std::int64_t altor = 0;
        // Two prefixes get an altered forecast: 1724.01 adds a twentieth and 1722.01.01 removes a
        // thirty-third, so a forecast of 660000 gives +33000 or -20000.
        if (q(s.code).startsWith(u"1724.01")) altor = forecast / 20;
        if (q(s.code).startsWith(u"1722.01.01")) altor = -forecast / 33;
        // Agreement sources collect exactly the forecast; the rest vary around the altered
        // forecast.
        const std::int64_t collected = agreement ? forecast : r.vary(forecast + altor, 940, 1060);
        tables_.add("RECDIS", {number(ficha), text(s.code), number(s.entity), text(s.group), text(s.vcode), text(s.tipo),
                               text("N"), money(forecast), money(altor), text("153101")});
        const Posting open = posting(QDate(year_, 1, 1), 3, 3, s.entity, q(s.group), q(s.vcode),
                                     QStringLiteral("Abertura do orçamento - receita %1").arg(s.code));
        ledger_.old(open, "151101", "121101", forecast + altor);
        ledger_.court(open, "521100000", "621100000", forecast + altor);

        const std::vector<int> weights = seasonWeights(s.season, r);
        int total = 0;
        for (int w : weights) total += w;
        std::int64_t left = collected;
        int lastMonth = 0;
        // The last month with a nonzero weight takes what is left, so the months add up to
        // collected despite integer division. With the Early weights summing to 1410, January gets
        // collected * 300 / 1410 and December the remainder.
        for (int m = 0; m < 12; ++m) if (weights[size_t(m)] > 0) lastMonth = m;
        for (int m = 0; m < 12; ++m) {
            if (weights[size_t(m)] == 0) continue;
            std::int64_t monthValue = m == lastMonth ? left : collected * weights[size_t(m)] / total;
            left -= monthValue;
            // Postings per month grow with scale; the last posting of a month takes its remainder,
            // so they add up to monthValue.
            const int count = s.postingsPerMonth * options_.scale;
            const int days = QDate(year_, m + 1, 1).daysInMonth();
            std::int64_t monthLeft = monthValue;
            for (int k = 0; k < count; ++k) {
                const std::int64_t value = k + 1 == count ? monthLeft : r.vary(monthValue / count, 800, 1200);
                monthLeft -= value;
                // Postings spread through the month in even slots with jitter inside each: 30 days
                // and 3 postings start slots on days 1, 11 and 21, each plus up to 9 days; when
                // count exceeds days the jitter is 0.
                int d = int(1 + (k * days) / count + r.between(0, std::max(0, days / count - 1)));
                // January postings are moved off the 1st, the date of the opening postings.
                if (m == 0 && d < 2) d = 2;
                entries.push_back({day(m + 1, d), ficha, value, &s, false});
            }
        }
        // Deduction fichas are numbered only after all sources, so they follow every source ficha.
        if (s.fundebDeduction) deductions.push_back({&s, ficha});
    }
    // Deductions for FUNDEB: 20 % of each posting, withheld on the same day.
    std::map<int, int> deductionFicha;
    for (const auto& [s, sourceFicha] : deductions) {
        ++ficha;
        deductionFicha[sourceFicha] = ficha;
        const QString code = QStringLiteral("9") + q(s->code).mid(1);
        // The deduction forecast is minus a fifth of the source's forecast, with no altor.
        const std::int64_t forecast = -reais(s->thousands) / 5;
        tables_.add("RECDIS", {number(ficha), text(code), number(s->entity), text(s->group), text(s->vcode), null(),
                               text("N"), money(forecast), money(0), text("153101")});
        const Posting open = posting(QDate(year_, 1, 1), 3, 3, s->entity, q(s->group), q(s->vcode),
                                     QStringLiteral("Abertura do orçamento - dedução %1").arg(code));
        ledger_.old(open, "151101", "121101", forecast);
        ledger_.court(open, "521100000", "621100000", forecast);
    }
    const size_t gross = entries.size();
    // Only the entries present before this loop are visited, so the deductions pushed here are not
    // deducted again. Each deduction is minus a fifth of its posting by integer division: 1003
    // gives -200.
    for (size_t i = 0; i < gross; ++i) {
        auto it = deductionFicha.find(entries[i].ficha);
        if (it != deductionFicha.end())
            entries.push_back({entries[i].date, it->second, -(entries[i].value / 5), entries[i].source, true});
    }
    // A stable sort by date and then ficha keeps entries with equal date and ficha in the order
    // they were generated, which fixes the order of the RECEIT keys.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.date != b.date ? a.date < b.date : a.ficha < b.ficha;
    });

    int key = 0;
    for (const Entry& e : entries) {
        const RevenueSource& s = *e.source;
        // Deduction rows rebuild the 9-prefixed code to find their class name; names[] yields an
        // empty name for a code missing from the classes.
        const QString code = e.deduction ? QStringLiteral("9") + q(s.code).mid(1) : q(s.code);
        const QString name = names[code];
        tables_.add("RECEIT", {number(++key), number(e.ficha), date(e.date), money(e.value), text(s.account), number(1),
                               text(QStringLiteral("Arrecadação - %1").arg(name).left(100))});
        cash_.push_back({e.date, q(s.account), e.value, 0, 0,
                         (e.deduction ? QStringLiteral("Dedução FUNDEB - ") : QStringLiteral("Receita - ")) + name});
        const Posting p = posting(e.date, 4, e.deduction ? 102 : 101, s.entity, q(s.group), q(s.vcode),
                                  (e.deduction ? QStringLiteral("Dedução da receita: ") : QStringLiteral("Receita arrecadada: ")) + name);
        const QString bankOld = q(account(q(s.account)).ledger);
        const QString bankCourt = bankLedgerCourt(q(s.account));
        ledger_.old(p, bankOld, "461101", e.value);
        ledger_.old(p, "153101", "151101", e.value);
        // Only source codes starting with 1931 get this third old-ledger posting; deduction codes
        // start with 9 and never do.
        if (code.startsWith(u"1931")) ledger_.old(p, "391101", "313201", e.value);
        // Deductions all go to one court account, while sources take theirs from
        // revenueCourtAccount.
        ledger_.court(p, bankCourt, e.deduction ? QStringLiteral("351210101") : revenueCourtAccount(code), e.value);
        ledger_.court(p, "621100000", "621200000", e.value);
    }
}

}  // namespace velmar::klav::demo
