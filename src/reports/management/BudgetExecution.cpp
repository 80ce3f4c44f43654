// "Quadro Comparativo para Análise da Execução Orçamentária", by body, by function and by
// programme: appropriation fixed, changed and updated, committed, liquidated and paid in the
// year up to the month, with the three percentages, grouped by the first part of the key
// with a total per group and "Total Geral". The three tables differ only in the row below:
// the procedure and its key, which columns break the group and head it, the headings of the
// key columns and the caption of the group total. They share the built-in layout
// TFrmGerAnaliseExecOrc.json beside this file, which each form adapts to its row; a user's
// template of the form then replaces it whole.

#include "engine/EngineError.h"
#include "reports/ReportRegistry.h"
#include "reports/management/ManagementTables.h"

namespace velmar::reports {

namespace {

constexpr auto kLayout = "TFrmGerAnaliseExecOrc";

struct BudgetExecutionTable {
    const char* form;
    const char* title;             // the report's title (the catalogue box's caption)
    const char* procedure;
    const char* orderBy;           // the procedure's key columns
    QStringList groupKeys;         // a new group whenever one of these changes
    QStringList groupHeading;      // the fields that head a group: code(s) and name
    const char* keyHeading;        // over the two key columns of the rows
    const char* codeHeading;       // the first key column of the rows
    const char* code;
    const char* name;
    const char* groupTotal;        // caption of the group total, followed by groupHeading's name
};

// Two bodies with one code under different branches are two groups: the body breaks on both.
const BudgetExecutionTable kTables[] = {
    {"TFrmGerAnaliseExecOrcOrgao", "Quadro Comparativo para Análise da Execução Orçamentária (Por Orgão)",
     "SPX_RO_GER_ANALISE_ORGAO", "PODER, ORGAO, PROGRAMA", {"PODER", "ORGAO"}, {"PODER", "ORGAO", "ORGAONOME"},
     "PROGRAMAS", "Programa", "PROGRAMA", "PROGRAMANOME", "Total do Orgão"},
    {"TFrmGerAnaliseExecOrcFuncao", "Quadro Comparativo para Análise da Execução Orçamentária (Por Função)",
     "SPX_RO_GER_ANALISE_FUNCAO", "FUNCAO, PROJATIV", {"FUNCAO"}, {"FUNCAO", "FUNCAONOME"},
     "PROJETO / ATIVIDADE / OPERAÇÃO ESPECIAL", "Proj. Ativ.", "PROJATIV", "PROJATIVNOME", "Total da Função"},
    {"TFrmGerAnaliseExecOrcPrograma", "Quadro Comparativo para Análise da Execução Orçamentária (Por Programa)",
     "SPX_RO_GER_ANALISE_PROGRAMA", "PROGRAMA, PROJATIV", {"PROGRAMA"}, {"PROGRAMA", "PROGRAMANOME"},
     "PROJETO / ATIVIDADE / OPERAÇÃO ESPECIAL", "Proj. Ativ.", "PROJATIV", "PROJATIVNOME", "Total do Programa"},
};

engine::Item& itemOf(engine::Layout& layout, const QString& name)
{
    engine::Item* item = layout.findItem(name);
    if (!item) throw engine::EngineError(QStringLiteral("%1: item %2 ausente").arg(kLayout, name));
    return *item;
}

void setField(engine::Layout& layout, const QString& item, const QString& field) { itemOf(layout, item).field = field; }

// The shared layout made into the layout of one table.
void adapt(engine::Layout& layout, const BudgetExecutionTable& table)
{
    layout.body.groups.at(0).keys = table.groupKeys;
    layout.setText("titulo", table.title);
    layout.setText("tituloChave", table.keyHeading);
    layout.setText("tituloCodigo", table.codeHeading);
    layout.setText("rotuloTotalGrupo", table.groupTotal);
    setField(layout, "chaveCodigo", table.code);
    setField(layout, "chaveNome", table.name);
    // The heading: one or two codes, then the name (also printed by the group total); with
    // one code the name takes the place of the second.
    const QString name = table.groupHeading.last();
    setField(layout, "grupoChave1", table.groupHeading.first());
    setField(layout, "grupoNome", name);
    setField(layout, "rodapeNome", name);
    engine::Item& second = itemOf(layout, "grupoChave2");
    if (table.groupHeading.size() == 3) {
        second.field = table.groupHeading.at(1);
    } else {
        engine::Item& nameItem = itemOf(layout, "grupoNome");
        nameItem.width += nameItem.x - second.x;
        nameItem.x = second.x;
        second.field = name;
        second.visible = false;
    }
}

class BudgetExecution : public AnnexForm {
public:
    explicit BudgetExecution(const BudgetExecutionTable& table)
        : AnnexForm(kLayout, "  Gerencial - Análise da Exec. Orc.", managementVariants()), table_(table)
    {
        adapt(relatorio(), table_);
    }

protected:
    void generate(AnnexRun& run) override
    {
        run.setMain(run.query(managementQuery(run, table_.procedure, table_.orderBy)));
    }

private:
    const BudgetExecutionTable& table_;
};

ReportRegistration registration{kTables, make<BudgetExecution>};

}  // namespace

}  // namespace velmar::reports
