// Its built-in layouts are TFrmEnsino9a.json and TFrmEnsino9B.json beside this file.

#include "reports/education/PhysicalFinancialAnnex.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/Format.h"
#include "core/Messages.h"
#include "data/DataModule.h"
#include "data/ParadoxTable.h"
#include "reports/MemTableSource.h"
#include "reports/ReportRegistry.h"
#include "reports/SqlDataSource.h"

namespace velmar::reports {

namespace r = results;

namespace {

// Two variants share this class, read by index in resultsVariant09a and resultsVariant09b: the
// first sums commitments and the second, whose last flag is true, sums payments (see amount). Each
// keeps its months in its own private file.
const ResultsVariant kVariants[] = {
    {"TFrmEnsino9a", "  VELMAR - ENSINO ANEXO 09.A (DESPESA EMPENHADA)",
     QString::fromUtf8("  Digitação Manual - ANEXO 09.A (DESPESA EMPENHADA)"), privatefile::Results09a, "EMPMES", false},
    {"TFrmEnsino9B", "  VELMAR - ENSINO ANEXO 09.B (DESPESA PAGA)",
     QString::fromUtf8("  Digitação Manual - ANEXO 09.B (DESPESA PAGA)"), privatefile::Results09b, "PAGOMES", true},
};

// What a computed line adds up.
enum class Condition {
    None,   // typed by the user: 0
    Fm,     // allocations of the teachers' pay share
    Fo,     // other FUNDEF expenses whose category matches the pattern
};

// One computed or typed line of the annex. Group 1 lines add into totals C and D, and group 3
// lines into G and H. Group 2 feeds no total, since E and F are always zero.
struct LineRule {
    int grupo;
    const char* nome;
    Condition condition = Condition::None;
    const char* pattern = nullptr;   // LIKE pattern of the commitment's category
};

// buildLines emits these in this order, ahead of the extra category lines. In the patterns "_"
// matches one character and "%" any run, so "4._.__.51.10" takes 4.4.90.51.10 as well as
// 4.5.20.51.10.
const LineRule kLines[] = {
    {1, "3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS", Condition::Fm},
    {1, "a)DOCENTES HABILITADOS"},
    {1, "b)DOCENTES LEIGOS"},
    {1, "c)DIRETORES DE ESCOLA"},
    {1, "d)ADMINISTRADORES ESCOLARES"},
    {1, "e)TÉCNICOS EM PLANEJ. ESCOLAR"},
    {1, "f)INSPETORES DE ENSINO"},
    {1, "g)SUPERVISORES EDUCACIONAIS"},
    {1, "h)ORIENTADORES EDUCACIONAIS"},
    {2, "3.2 CAPACIT. DE PROFESSORES LEIGOS"},
    {2, "a)NÍVEL MÉDIO(MAGISTÉRIO)"},
    {2, "b)NÍVEL SUPERIOR"},
    {3, "3.3 OUTRAS DESP. COM MANUT. DES. ENS. FUND."},
    {3, "a)ESCOLAS CONSTRUÍDAS/CONCLUÍDAS", Condition::Fo, "4._.__.51.10"},
    {3, "b)ESCOLAS AMPLIADAS", Condition::Fo, "4._.__.51.11"},
    {3, "c)ESCOLAS REFORMADAS", Condition::Fo, "4._.__.51.12"},
    {3, "d)UNIDADES DE EQUIP. ADQUIRIDOS", Condition::Fo, "4._.__.52%"},
    {3, "e)PROFIS. DO ENS. FUND. CAPACITADOS"},
    {3, "f)PESSOAS TEC/ADM DO ENS. FUND. CAPACITADOS", Condition::Fo, "3.1.90.11%"},
    {3, "g)VEÍCULOS DE USO ESCOLAR ADQUIRIDOS"},
    {3, "h)VEÍCULOS DE USO ESCOLAR MANTIDOS"},
    {3, "i)SERVIÇOS DE CONSERVAÇÃO E LIMPEZA"},
    {3, "j)SERVIÇOS DE SEGURANÇA/VIGILÂNCIA"},
    {3, "l)ESTUDOS OU PESQUISAS REALIZADAS", Condition::Fo, "3.3.90.16%"},
    {3, "m)BOLSAS DE ESTUDO A ALUNOS", Condition::Fo, "3.3.90.18%"},
    {3, "n)MÓDULO DE MAT. DID./ESC. ADQUIRIDO/DISTR", Condition::Fo, "3.3.90.32%"},
    {3, "o)OUTRAS"},
};

// The categories the lines above cover; every other category of a FUNDEF allocation gets a
// line of its own.
const char* const kCovered[] = {"3.1.90.11%", "4._.__.51.10", "4._.__.51.11", "4._.__.51.12",
                                "3.3.90.16%", "3.3.90.18%", "3.3.90.32%"};

// The FUNDEF totals, in their order (LINHA 1..8).
const char* const kTotalCaptions[] = {
    "A) TOTAL DA RECEITA DO FUNDEF NO MÊS",
    "B) TOTAL DA RECEITA DO FUNDEF ACUMULADA NO ANO",
    "C) DESPESAS TOTAIS COM REMUNERAÇÃO DO MAGISTÉRIO NO MÊS",
    "D) DESPESAS TOTAIS COM REMUNERAÇÃO DO MAGISTÉRIO NO ANO",
    "E) DESPESAS TOTAIS COM CAPAC.DE PROFESSORES LEIGOS NO MÊS",
    "F) DESPESAS TOTAIS COM CAPAC.DE PROFESSORES LEIGOS NO ANO",
    "G) DESPESAS TOTAIS COM OUTRAS AÇÕES DO ENS. FUND. NO MÊS ",
    "H) DESPESAS TOTAIS COM OUTRAS AÇÕES DO ENS. FUND. NO ANO",
};

// The width of the NOME field. Payroll names and extra-line names are cut to it before they are
// stored.
const int kNomeWidth = 70;
// The two-decimal format of the ratio labels printed in the summary band.
const QString kRatioFormat = QStringLiteral("#,0.00");

// The same rules as the other FUNDEF-era annexes, plus a place-and-date line on the last day of
// the month.
AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::Monthly;
    v.header = HeaderRule::Client;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::ClientOnly;
    v.rightBlock = false;
    v.sqlTrace = false;
    return v;
}

// Copies the nine result fields by name. Every table here gets them from defineResultsFields, so
// rows move between tables without a field going missing. SOMA and QUANT are carried along even
// though the computed lines never set them.
FieldAssignments valuesOf(const RowRef& row)
{
    FieldAssignments out;
    for (const QString& f : {r::Mes, r::Linha, r::Grupo, r::Nome, r::EmpMes, r::EmpAno, r::Perce, r::Soma, r::Quant})
        out.push_back({f, row.value(f)});
    return out;
}

// Overwrites the value of the named field. A name that is not in the list is ignored.
void set(FieldAssignments& values, const QString& field, const FieldValue& value)
{
    for (auto& [name, v] : values)
        if (name == field) v = value;
}

// a ÷ b × 100, four decimals; 0 when b is zero.
Currency percent(Currency a, Currency b)
{
    // For example, a = 50 and b = 200 give 50 × 100 ÷ 200 = 25. A zero base gives 0 rather than a
    // division by zero.
    return b == Currency() ? Currency() : a.mul(100).div(b);
}

// A null value, or one that does not convert, counts as zero. So an empty sum or a missing cell
// never stops the report.
Currency currencyOf(const engine::Value& v) { return engine::toCurrency(v).value_or(Currency()); }

// Case and accents folded, for the payroll order.
QString folded(const QString& text)
{
    // Decomposition (NFD) splits an accented letter into its base letter and a combining mark.
    // Dropping the marks and then upper-casing turns "Técnico" into "TECNICO".
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toUpper();
}

}  // namespace

// Must stay in step with the order of kVariants.
const ResultsVariant& resultsVariant09a() { return kVariants[0]; }
const ResultsVariant& resultsVariant09b() { return kVariants[1]; }

// The index INDICE (month, group, line) gives the print order and the order used by copyMonthLines
// and applyPayroll.
void defineResultsFields(MemTable& table)
{
    table.addField(FieldDef::integer(r::Mes));
    table.addField(FieldDef::integer(r::Linha));
    table.addField(FieldDef::integer(r::Grupo));
    table.addField(FieldDef::string(r::Nome, kNomeWidth));
    table.addField(FieldDef::currency(r::EmpMes));
    table.addField(FieldDef::currency(r::EmpAno));
    table.addField(FieldDef::currency(r::Perce));
    table.addField(FieldDef::string(r::Soma, 1));
    table.addField(FieldDef::integer(r::Quant));
    table.addIndex({.name = r::Indice, .fields = {r::Mes, r::Grupo, r::Linha}});
}

// Counts only the lines, not the month's totals rows (group kTotals). Recalcular uses it to decide
// whether to warn that typed data will be lost.
bool hasMonthLines(const MemTable& table, int month)
{
    return !table.view([month](const RowRef& row) {
                      return row.integer(r::Mes) == month && row.integer(r::Grupo) < r::kTotals;
                  }).isEmpty();
}

// Rows are copied in index order, so typed lines keep their group and line order.
void copyMonthLines(const MemTable& table, int month, MemTable& into)
{
    const MemView lines = table.view(
        [month](const RowRef& row) { return row.integer(r::Mes) == month && row.integer(r::Grupo) < r::kTotals; },
        r::Indice);
    for (const RowRef& row : lines) into.appendRecord(valuesOf(row));
}

// Reloads the file rather than using the caller's table, so other months are written back exactly
// as stored. The month's old rows are removed before the parts are appended, so nothing is
// doubled. With keepTotals the month's saved totals rows survive. All parts must have the result
// fields.
void writeMonthRows(const PrivateTableFile& file, int month, const std::vector<const MemTable*>& parts, bool keepTotals)
{
    MemTable fresh(file.fileName());
    defineResultsFields(fresh);
    file.loadInto(fresh);
    fresh.removeIf([&](const RowRef& row) {
        return row.integer(r::Mes) == month && !(keepTotals && row.integer(r::Grupo) == r::kTotals);
    });
    for (const MemTable* part : parts)
        for (const RowRef& row : part->allRows()) fresh.appendRecord(valuesOf(row));
    file.save(fresh);
}

// Takes the rows whose MESANO, with trailing blanks trimmed, equals the month zero-padded and the
// year; month 3 of 2001 is "03/2001". A QTDFUNC or VALORMES that is neither floating nor integer
// stays 0.
std::vector<PayrollLine> payrollLines(const ParadoxTable& table, int month, int year)
{
    const int cargo = table.requireColumn("DESCCARGO");
    const int quant = table.requireColumn("QTDFUNC");
    const int valor = table.requireColumn("VALORMES");
    const int mesano = table.requireColumn("MESANO");
    const QString wanted = QStringLiteral("%1/%2").arg(month, 2, 10, QChar('0')).arg(year);
    std::vector<PayrollLine> out;
    for (int i = 0; i < table.rowCount(); ++i) {
        QString m = table.value(i, mesano).toText();
        while (m.endsWith(' ')) m.chop(1);
        if (m != wanted) continue;
        const FieldValue& q = table.value(i, quant);
        const FieldValue& v = table.value(i, valor);
        PayrollLine line{table.value(i, cargo).toText(), 0, Currency()};
        // A floating count such as 12.6 is rounded to 13.
        if (const double* d = q.get<double>()) line.quant = std::llround(*d);
        else if (const std::int64_t* n = q.get<std::int64_t>()) line.quant = *n;
        // The payroll keeps its amounts as floating numbers: taken to the cent at once.
        if (const double* d = v.get<double>()) line.valor = Currency::fromDouble(*d).rounded(2);
        else if (const std::int64_t* n = v.get<std::int64_t>()) line.valor = Currency::fromUnits(*n);
        out.push_back(line);
    }
    // Sorts descending by the folded name, so "ÁGUA" sorts with "AGUA". The raw name breaks ties,
    // and stable_sort keeps equal names in file order.
    std::stable_sort(out.begin(), out.end(), [](const PayrollLine& a, const PayrollLine& b) {
        const QString fa = folded(a.cargo), fb = folded(b.cargo);
        if (fa != fb) return fa > fb;
        return a.cargo > b.cargo;
    });
    return out;
}

// Replaces the month's staff group with the payroll. Only the "3.1" caption line stays.
void applyPayroll(MemTable& rows, int month, const std::vector<PayrollLine>& lines)
{
    // Presumably leaves any pending edit before rows are removed.
    rows.checkBrowseMode();
    const auto isStaffLine = [month](const RowRef& row) {
        return row.integer(r::Mes) == month && row.integer(r::Grupo) == 1;
    };
    rows.removeIf([&](const RowRef& row) { return isStaffLine(row) && !row.text(r::Nome).startsWith("3.1"); });
    // Only the first staff row in index order is handled, which is normally the kept caption.
    // Zeroing its amount makes group 1's month sum (total C) the payroll amounts alone, not those
    // plus the computed FM sum.
    for (const RowRef& row : rows.view(isStaffLine, r::Indice)) {
        if (rows.moveToRow(row)) {
            rows.edit();
            rows.setValue(r::EmpMes, Currency());
            rows.post();
        }
        break;
    }
    int linha = 3;
    for (const PayrollLine& line : lines)
        rows.appendRecord({{r::Mes, month},
                           {r::Grupo, 1},
                           {r::Linha, linha++},
                           {r::Nome, line.cargo.left(kNomeWidth)},
                           {r::Quant, line.quant},
                           {r::EmpMes, line.valor}});
}

PhysicalFinancialAnnex::PhysicalFinancialAnnex(const ResultsVariant& variant)
    : AnnexForm(variant.form, variant.title, annexVariants()), variant_(variant)
{
}

PhysicalFinancialAnnex::~PhysicalFinancialAnnex() = default;

PrivateTableFile PhysicalFinancialAnnex::monthFile(const Tdm& dm) const
{
    return PrivateTableFile::ofExercise(variant_.file, dm.locations());
}

// The condition's placeholders come before the period's two, so its parameters must be pushed
// first. For paid sums the period filters the payment date, and for commitments it filters the
// commitment date.
Currency PhysicalFinancialAnnex::amount(AnnexRun& run, const SqlFragment& condition) const
{
    SqlFragment q;
    if (variant_.paid) {
        q.sql = "SELECT COALESCE(SUM(V.VAPAG), 0) AS VALOR FROM VIEWVAPAG V"
                " JOIN DESDIS D ON D.FICHA = V.FICHA JOIN DESPES P ON P.PKEMP = V.PKEMP"
                " WHERE " + condition.sql + " AND V.DTPAG BETWEEN ? AND ?";
    } else {
        // A commitment of a reserve (RD), or one that belongs to one, is left out; one that
        // belongs to no commitment (PKEMPA null) stays.
        q.sql = "SELECT COALESCE(SUM(P.VADEM), 0) AS VALOR FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA"
                " WHERE " + condition.sql + " AND P.DATAE BETWEEN ? AND ? AND P.TPEM <> 'RD'"
                " AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = P.PKEMPA AND R.TPEM = 'RD')";
    }
    q.params = condition.params;
    q.params.push_back(db::Value(run.period().inicio));
    q.params.push_back(db::Value(run.period().fim));
    const SqlDataSource& s = run.query(q);
    return currencyOf(s.value(0, 0));
}

// Runs one query per rule line and per extra row. Progress is shown over the rule lines plus the
// distinct extra categories.
std::vector<PhysicalFinancialAnnex::Line> PhysicalFinancialAnnex::buildLines(AnnexRun& run) const
{
    // The categories of FUNDEF allocations that no line covers, one line per allocation and
    // category; the database orders them by category, then allocation.
    SqlFragment extra;
    extra.sql = "SELECT DISTINCT P.FICHA, P.CATEC, D.EXTRA, C.NOME AS NCATEC,"
                " (SELECT FIRST 1 U.NOME FROM TABUNIDADE U WHERE U.CODLO = D.CODLO) AS NUNIDADE"
                " FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABCATEC C ON C.CATEC = P.CATEC"
                " WHERE D.TIPO = 'FO' AND NOT (";
    // NOT (LIKE ? OR LIKE ? ...) keeps the FO allocations whose category matches none of kCovered.
    for (std::size_t i = 0; i < std::size(kCovered); ++i) {
        extra.sql += (i ? " OR " : "") + QStringLiteral("P.CATEC LIKE ?");
        extra.params.push_back(db::Value(QString::fromLatin1(kCovered[i])));
    }
    extra.sql += ") ORDER BY P.CATEC, P.FICHA";
    const SqlDataSource& extras = run.query(extra);
    std::set<QString> categories;
    for (int i = 0; i < extras.rowCount(); ++i) categories.insert(engine::toText(extras.value(i, 1)));
    const int maximum = int(categories.size()) + int(std::size(kLines));
    int position = 0;
    run.progress(maximum, position);

    std::vector<Line> out;
    for (const LineRule& rule : kLines) {
        Line line{rule.grupo, QString::fromUtf8(rule.nome), Currency()};
        // A rule with no condition keeps its zero amount, for the user to type.
        if (rule.condition == Condition::Fm)
            line.empmes = amount(run, {"D.TIPO = 'FM'", {}});
        else if (rule.condition == Condition::Fo)
            line.empmes = amount(run, {"D.TIPO = 'FO' AND P.CATEC LIKE ?", {db::Value(QString::fromLatin1(rule.pattern))}});
        out.push_back(line);
        run.progress(maximum, ++position);
    }
    for (int i = 0; i < extras.rowCount(); ++i) {
        const engine::Value ficha = extras.value(i, 0);
        const QString catec = engine::toText(extras.value(i, 1));
        // An extra-budget allocation ('S') is named by its unit (column 4). Any other is named by
        // its category (column 3). The leading blanks indent it under group 3.
        const bool extraBudget = engine::toText(extras.value(i, 2)) == "S";
        const QString nome = "  " + engine::toText(extras.value(i, extraBudget ? 4 : 3));
        Line line{3, nome.left(kNomeWidth), Currency()};
        line.empmes = amount(run, {"D.FICHA = ? AND P.CATEC = ?",
                                   {db::Value(std::get<std::int64_t>(ficha)), db::Value(catec)}});
        out.push_back(line);
        run.progress(maximum, std::min(++position, maximum));
    }
    return out;
}

bool PhysicalFinancialAnnex::Recalcular(ReportEnvironment& env)
{
    // Tag is the month being recalculated. Declining the question returns false with the file left
    // untouched.
    const PrivateTableFile file = monthFile(env.dm);
    MemTable table(variant_.file);
    defineResultsFields(table);
    file.loadInto(table);
    if (hasMonthLines(table, Tag)
        && !env.messages.ask(QString::fromUtf8("Os dados digitados manualmente desse mês serão perdidos!"),
                             QString::fromUtf8("Deseja realmente recalcular o mês ") + QString::number(Tag)))
        return false;

    const ClientRecord client = env.dm.clientRecord();
    const Period period = periodForMonth(variants().period, Tag, client.ano());
    MemTable rows;
    defineResultsFields(rows);
    // The lines are built inside one transaction. Each gets line number 0, so within a group they
    // keep their append order.
    env.dm.inTransaction([&](db::Transaction& tr) {
        AnnexRun run(env, tr, client, Tag, period, variants(), options);
        for (const Line& line : buildLines(run))
            rows.appendRecord({{r::Mes, Tag}, {r::Grupo, line.grupo}, {r::Linha, 0}, {r::Nome, line.nome},
                               {r::EmpMes, line.empmes}, {r::EmpAno, Currency()}});
    });
    // keepTotals is false, so the month's saved totals are dropped as well. generate writes them
    // again.
    writeMonthRows(file, Tag, {&rows}, false);
    return true;
}

// Returns how many payroll lines were applied. A month with none returns 0 and changes neither the
// screen's rows nor the file.
int PhysicalFinancialAnnex::importPayroll(MemTable& rows, const QString& payrollPath, const PrivateTableFile& file,
                                          int year) const
{
    rows.checkBrowseMode();
    const std::vector<PayrollLine> lines = payrollLines(ParadoxTable::read(payrollPath), Tag, year);
    if (lines.empty()) return 0;
    // Changed and written on a copy, so the screen's rows change only once the file has them
    // (created here when missing).
    MemTable changed;
    changed.copyStructureFrom(rows);
    for (const RowRef& row : rows.allRows()) changed.appendRecord(valuesOf(row));
    applyPayroll(changed, Tag, lines);
    // keepTotals is true here, so the month's printed totals stay in the file until the next
    // generate.
    writeMonthRows(file, Tag, {&changed}, true);
    rows.clear();
    for (const RowRef& row : changed.allRows()) rows.appendRecord(valuesOf(row));
    return int(lines.size());
}

// Reuses the month's saved lines, or computes them when the file has none. It then accumulates the
// year, writes the month back and wires up the printed sources.
void PhysicalFinancialAnnex::generate(AnnexRun& run)
{
    const int month = run.month();
    const PrivateTableFile file = monthFile(run.dm());
    MemTable table(variant_.file);
    defineResultsFields(table);
    file.loadInto(table);

    // The month's lines; a month never computed is computed now.
    MemTable monthRows;
    defineResultsFields(monthRows);
    copyMonthLines(table, month, monthRows);
    if (monthRows.totalRowCount() == 0)
        for (const Line& line : buildLines(run))
            monthRows.appendRecord({{r::Mes, month}, {r::Grupo, line.grupo}, {r::Linha, 0}, {r::Nome, line.nome},
                                 {r::EmpMes, line.empmes}, {r::EmpAno, Currency()}});

    // Accumulated by caption over the earlier months. Lines that share a caption in this
    // month: the first (in index order) takes the earlier months, each its own amount.
    lines_.reset();
    defineResultsFields(lines_);
    std::set<QString> taken;
    // Say a caption has 100 this month and 40 and 60 in earlier months. Then EMPANO is 200 and
    // PERCE is 25. A later line with the same caption gets only its own amount, so its PERCE is
    // 100 (or 0 when its amount is zero).
    for (const RowRef& row : monthRows.view({}, r::Indice)) {
        const QString nome = row.text(r::Nome);
        const Currency empmes = row.currency(r::EmpMes);
        Currency empano = empmes;
        if (taken.insert(nome).second)
            empano += table.view([&](const RowRef& o) {
                               return o.integer(r::Mes) < month && o.text(r::Nome) == nome;
                           }).sum(r::EmpMes);
        FieldAssignments values = valuesOf(row);
        set(values, r::EmpAno, empano);
        set(values, r::Perce, percent(empmes, empano));
        lines_.appendRecord(values);
    }

    // The FUNDEF totals.
    const auto monthSum = [&](int grupo) {
        // Totals rows store EMPMES as zero, so earlier months' totals add nothing to these sums.
        return lines_.view([grupo](const RowRef& o) { return o.integer(r::Grupo) == grupo; }).sum(r::EmpMes);
    };
    const auto yearSum = [&](int grupo) {
        return monthSum(grupo) + table.view([&](const RowRef& o) {
                                          return o.integer(r::Mes) < month && o.integer(r::Grupo) == grupo;
                                      }).sum(r::EmpMes);
    };
    // Revenue from a start date to the end of the period. A gets the month alone, and B gets the
    // year from 1 January of the client's year.
    const auto revenue = [&](const QDate& from) {
        SqlFragment q{"SELECT COALESCE(SUM(R.VAREC), 0) AS VALOR FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA"
                      " WHERE (D.CODRE LIKE '1724%' OR (D.CODRE LIKE '1325%' AND D.TIPO = 'FU'))"
                      " AND R.DTLAN BETWEEN ? AND ?",
                      {db::Value(from), db::Value(run.period().fim)}};
        return currencyOf(run.query(q).value(0, 0));
    };
    const Currency a = revenue(run.period().inicio);
    const Currency b = revenue(QDate(run.client().ano(), 1, 1));
    // C/D come from group 1 and G/H from group 3, with the month first and then the year. E and F
    // stay zero.
    const Currency c = monthSum(1), d = yearSum(1), e{}, f{}, g = monthSum(3), h = yearSum(3);
    const Currency values[] = {a, b, c, d, e, f, g, h};
    totals_.reset();
    defineResultsFields(totals_);
    for (int i = 0; i < 8; ++i)
        totals_.appendRecord({{r::Mes, month}, {r::Grupo, r::kTotals}, {r::Linha, i + 1},
                              {r::Nome, QString::fromUtf8(kTotalCaptions[i])}, {r::EmpMes, Currency()},
                              {r::EmpAno, values[i]}, {r::Perce, Currency()}});

    // Saving the month's lines and totals here means a month computed on the fly is stored once it
    // has printed.
    writeMonthRows(file, month, {&lines_, &totals_}, false);

    // What prints.
    lines_.setIndex(r::Indice);
    totals_.setIndex(r::Indice);
    run.setMain(std::make_unique<MemTableSource>(lines_));
    // Kept as a member because addSource is handed a reference to it.
    totalsSource_ = std::make_unique<MemTableSource>(totals_);
    run.addSource("QTOTAL", *totalsSource_);
    // Each ratio is evaluated at print time from two layout variables. For example, mesGrupo 30
    // and anoGrupo 120 give percGrupo 25.
    const auto ratio = [](const QString& sum, const QString& base) {
        return [sum, base](const engine::HookContext& ctx) -> engine::Value {
            return percent(currencyOf(ctx.variable(sum)), currencyOf(ctx.variable(base)));
        };
    };
    run.hooks.variableValue("percGrupo", ratio("mesGrupo", "anoGrupo"))
        .variableValue("percTotal", ratio("mesTotal", "anoTotal"));
    // A ratio whose base is zero keeps the layout's text.
    run.hooks.beforeBand("totais.summary", [=](const engine::HookContext& ctx) {
        const auto label = [&](const QString& item, const QString& caption, Currency x, Currency base) {
            if (base != Currency()) ctx.setText(item, caption + formatNumber(kRatioFormat, percent(x, base)));
        };
        // The ratio sets the label only when its base is non-zero. With c = 30 and a = 120, CA
        // reads "C/A = " followed by 25 in two-decimal form. E/A and F/B always come out as zero.
        label("CA", "C/A = ", c, a);
        label("EA", "E/A = ", e, a);
        label("GA", "G/A = ", g, a);
        label("DB", "D/B = ", d, b);
        label("FB", "F/B = ", f, b);
        label("HB", "H/B = ", h, b);
    });
    run.progress(1, 0);
}

namespace {
// Registers both variants, each building its own PhysicalFinancialAnnex.
ReportRegistration registration{kVariants, make<PhysicalFinancialAnnex>};
}  // namespace

}  // namespace velmar::reports
