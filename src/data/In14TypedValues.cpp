/*
 * Keeps the IN14 lines of every annex, year and month of the file in one in-memory table, with a
 * filter and cursor on the month opened. open loads the file and gives an empty month the rows
 * built by newMonthRows; the user's amounts go straight into `table`. close runs accumulate, which
 * recomputes the opened month and each later one in numeric order, then saveMonths, which merges
 * the changed months into a fresh read of the file. restart replaces the month's rows and then
 * closes the same way.
 */
#include "data/In14TypedValues.h"

#include <map>

#include "data/DataModule.h"
#include "db/Db.h"

namespace velmar {

namespace {

// Key order of INDICE. The value lists given to locate and find below follow it: annex, year,
// month, group, item.
const QStringList kKeyFields{in14::Anexo, in14::Ano, in14::Mes, in14::Grupo, in14::Item};

// For kind "EMP" these give "EMPANT", "EMPMES" and "EMPANO". With three kinds there are nine
// amount fields.
QString ant(const QString& kind) { return kind + "ANT"; }
QString mesOf(const QString& kind) { return kind + "MES"; }
QString anoOf(const QString& kind) { return kind + "ANO"; }

}  // namespace

// Both the working table and the copy read in saveMonths are defined here, so their fields match
// by name and position.
void defineIn14Fields(MemTable& table)
{
    table.addField(FieldDef::string(in14::Anexo, 3));
    table.addField(FieldDef::string(in14::Ano, 4));
    table.addField(FieldDef::string(in14::Mes, 2));
    table.addField(FieldDef::integer(in14::Grupo));
    table.addField(FieldDef::integer(in14::Item));
    table.addField(FieldDef::string(in14::Especificacao, 60));
    for (const QString& kind : in14::Kinds)
        for (const QString& name : {ant(kind), mesOf(kind), anoOf(kind)})
            table.addField(FieldDef::currency(name).setDisplayFormat(QStringLiteral("#,0.00;-#,0.00")));
    table.addIndex({.name = in14::Indice, .fields = kKeyFields});
}

// Months are matched as text, so "3" and "03" are different months.
MemView in14Month(const MemTable& table, const QString& anexo, const QString& ano, const QString& mes)
{
    return table.view(
        [anexo, ano, mes](const RowRef& r) {
            return r.text(in14::Anexo) == anexo && r.text(in14::Ano) == ano && r.text(in14::Mes) == mes;
        },
        in14::Indice);
}

In14TypedValues::In14TypedValues(PrivateTableFile file) : file_(std::move(file))
{
    defineIn14Fields(table);
}

void In14TypedValues::showMonth()
{
    const QString anexo = anexo_, ano = ano_, mes = mes_;
    table.setIndex(in14::Indice);
    table.setFilter([anexo, ano, mes](const RowRef& r) {
        return r.text(in14::Anexo) == anexo && r.text(in14::Ano) == ano && r.text(in14::Mes) == mes;
    });
    table.first();
}

void In14TypedValues::open(Tdm& dm, const QString& anexo, const QString& ano, const QString& mes)
{
    anexo_ = anexo;
    ano_ = ano;
    mes_ = mes;
    table.cancel();
    table.clearFilter();
    // When loadInto reports false, the table is emptied and the month is then filled as a new one.
    if (!file_.loadInto(table)) table.clear();
    showMonth();
    if (!table.isEmpty()) return;   // the user goes on where he left off
    // showMonth runs again so the filter and cursor cover the rows just appended.
    for (const FieldAssignments& row : newMonthRows(dm)) table.appendRecord(row);
    showMonth();
}

std::vector<FieldAssignments> In14TypedValues::newMonthRows(Tdm& dm) const
{
    std::vector<FieldAssignments> rows;
    auto row = [&](std::int64_t grupo, std::int64_t item, const QString& especificacao) {
        FieldAssignments r{{in14::Anexo, anexo_}, {in14::Ano, ano_},   {in14::Mes, mes_},
                           {in14::Grupo, grupo},  {in14::Item, item}, {in14::Especificacao, especificacao}};
        for (const QString& kind : in14::Kinds)
            for (const QString& name : {ant(kind), mesOf(kind), anoOf(kind)}) r.emplace_back(name, Currency());
        return r;
    };
    // A month text that is not a number gives 0 and takes the line-table branch, like January.
    const int month = mes_.toInt();
    if (month > 1) {
        // The previous month's lines, its accumulated amounts now the previous ones.
        for (const RowRef& previous : in14Month(table, anexo_, ano_, QString::number(month - 1))) {
            FieldAssignments r = row(previous.integer(in14::Grupo), previous.integer(in14::Item),
                                     previous.text(in14::Especificacao));
            for (auto& [name, value] : r)
                for (const QString& kind : in14::Kinds)
                    if (name == ant(kind)) value = previous.currency(anoOf(kind));
            rows.push_back(std::move(r));
        }
        return rows;
    }
    dm.inTransaction([&](db::Transaction& tr) {
        db::Statement st(tr, "SELECT GRUPO, ORDEM, NOME FROM ROE1 WHERE ANEXO = ? ORDER BY ORDEM");
        st.bind(0, anexo_);
        st.execute();
        while (st.next()) rows.push_back(row(st.integer("GRUPO"), st.integer("ORDEM"), st.text("NOME")));
    });
    return rows;
}

std::set<In14TypedValues::MonthKey> In14TypedValues::accumulate()
{
    table.checkBrowseMode();
    // The filter is lifted so allRows, locate and find reach the later months and the month before
    // each one.
    table.clearFilter();
    const int opened = mes_.toInt();
    // The map is keyed by number, so month 10 follows 9. Order matters because each month reads
    // the ANO just computed for the month before. For example, opened month 3 with EMPANT 500 and
    // EMPMES 100 gets EMPANO 600; month 4 with EMPMES 50 then gets EMPANT 600 and EMPANO 650.
    std::map<int, QString> months;   // the opened month and the later ones that exist, in order
    for (const RowRef& r : table.allRows())
        if (r.text(in14::Anexo) == anexo_ && r.text(in14::Ano) == ano_ && r.text(in14::Mes).toInt() >= opened)
            months.emplace(r.text(in14::Mes).toInt(), r.text(in14::Mes));

    // The opened month counts as changed even when it has no rows left (a restart of a
    // month with nothing before it): the file must lose its old rows too.
    std::set<MonthKey> changed{{anexo_, ano_, mes_}};
    for (const auto& [month, mes] : months) {
        // The line keys are copied out first, so the locate, edit and post below do not run while
        // the view is being iterated.
        std::vector<std::pair<std::int64_t, std::int64_t>> lines;
        for (const RowRef& r : in14Month(table, anexo_, ano_, mes))
            lines.emplace_back(r.integer(in14::Grupo), r.integer(in14::Item));
        for (const auto& [grupo, item] : lines) {
            table.locate(kKeyFields, {anexo_, ano_, mes, grupo, item});
            // The opened month keeps its previous amounts; a later one takes the month
            // before's accumulated amounts of the same line (none: 0).
            std::optional<RowRef> previous;
            if (month != opened)
                previous = table.find(kKeyFields, {anexo_, ano_, QString::number(month - 1), grupo, item});
            table.edit();
            for (const QString& kind : in14::Kinds) {
                const Currency before =
                    month == opened ? table.currency(ant(kind)) : previous ? previous->currency(anoOf(kind)) : Currency();
                table.setValue(ant(kind), before);
                // The typed MES amounts are never changed here; only ANT and ANO are rewritten.
                table.setValue(anoOf(kind), before + table.currency(mesOf(kind)));
            }
            table.post();
        }
        changed.emplace(anexo_, ano_, mes);
    }
    // The filter was cleared above; this puts it back on the opened month.
    showMonth();
    return changed;
}

void In14TypedValues::saveMonths(const std::set<MonthKey>& months)
{
    // The file as it is now, with the changed months replaced by ours.
    MemTable onDisk(file_.fileName());
    defineIn14Fields(onDisk);
    file_.loadInto(onDisk);
    auto inChanged = [&months](const RowRef& r) {
        return months.count({r.text(in14::Anexo), r.text(in14::Ano), r.text(in14::Mes)}) > 0;
    };
    // Every row of a changed month leaves the file copy, including lines that no longer exist in
    // the table.
    onDisk.removeIf(inChanged);
    for (const RowRef& r : table.allRows()) {
        if (!inChanged(r)) continue;
        FieldAssignments values;
        // Copies by field position, which holds because both tables come from defineIn14Fields.
        for (int i = 0; i < table.dataFieldCount(); ++i) values.emplace_back(table.field(i).name, r.value(i));
        onDisk.appendRecord(values);
    }
    file_.save(onDisk);
}

void In14TypedValues::close()
{
    // accumulate must run first: it brings the amounts up to date and returns the months to write.
    saveMonths(accumulate());
}

void In14TypedValues::restart(Tdm& dm)
{
    table.cancel();
    // For a month after January these come from the previous month's rows, which the removal below
    // does not touch.
    const std::vector<FieldAssignments> rows = newMonthRows(dm);
    const QString anexo = anexo_, ano = ano_, mes = mes_;
    table.removeIf([&](const RowRef& r) {
        return r.text(in14::Anexo) == anexo && r.text(in14::Ano) == ano && r.text(in14::Mes) == mes;
    });
    for (const FieldAssignments& row : rows) table.appendRecord(row);
    showMonth();
    // close accumulates from the fresh zero amounts and writes the month even when it now has no
    // rows.
    close();
}

}  // namespace velmar
