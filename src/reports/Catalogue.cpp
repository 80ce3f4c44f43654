/*
 * Holds the fixed catalogue of report boxes, grouped by page, and the rules that decide for an
 * exercise year what each box uses and whether it can be offered. The builders in the anonymous
 * namespace fill one CatalogueBox each, and the wrappers `withQuestion` and `hiddenFrom` adjust a
 * built box. The boxes are built once, in listed order, into the static standard catalogue;
 * lookups return pointers into it. ByYear picks one of two strings by a threshold year,
 * Check::code summarises a box's checks, and `isAvailable` combines the box kind, its year
 * visibility, the entry screens it needs and the report registry.
 */
#include "reports/Catalogue.h"

#include "data/WorkingContext.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

// `mexer` is parsed as an integer, so a non-numeric value becomes 0; `VarAno` is kept apart for
// ByYear rules that compare it instead.
ExerciseYear ExerciseYear::of(const WorkingContext& context)
{
    return {context.mexer.toInt(), context.VarAno};
}

// A `fromYear` of 0 means a single value. Otherwise the year reaching `fromYear` takes `after`:
// with ByYear("TFrmAnexo01", 2013, "TFrmAnexo01_2013"), exercise 2012 gives TFrmAnexo01 and 2013
// gives TFrmAnexo01_2013. `byVarAno` compares `VarAno` instead of `mexer`.
QString ByYear::forYear(const ExerciseYear& ex) const
{
    if (fromYear == 0) return before;
    return (byVarAno ? ex.VarAno : ex.mexer) >= fromYear ? after : before;
}

QString Check::code() const
{
    switch (kind) {
    case Kind::Month: return "M";
    case Kind::MonthNoList: return "M-";
    case Kind::Annual: return "A";
    case Kind::AnnualYes: return "A'";
    case Kind::AnnualCalculate: return "B";
    case Kind::Observation: {
        // A year-split instruction names both ranges. O(ByYear("14", 2006, "17"), "2") gives "14
        // até 2005, 17 de 2006" here and "O(14 até 2005, 17 de 2006, 2)" in the end.
        const QString ins = instruction.fromYear == 0
            ? instruction.before
            : QString("%1 até %2, %3 de %4").arg(instruction.before).arg(instruction.fromYear - 1)
                  .arg(instruction.after).arg(instruction.fromYear);
        return QString("O(%1, %2)").arg(ins, annex);
    }
    case Kind::DataEntry:
        // D("06", 2009) gives "D(06) de 2009", and D("24") gives "D(24)".
        return fromYear == 0 ? QString("D(%1)").arg(annex) : QString("D(%1) de %2").arg(annex).arg(fromYear);
    }
    // Reached only for a kind the switch does not list, which gives an empty code.
    return {};
}

// A `hiddenFrom` of 0 never hides by year. Otherwise the box shows only before that year:
// IN14-ENSINO/DIGITAR, hidden from 2007, shows for 2006 and not for 2007.
bool CatalogueBox::isVisible(const ExerciseYear& ex) const
{
    if (kind == BoxKind::Hidden) return false;
    return hiddenFrom == 0 || ex.mexer < hiddenFrom;
}

// Codes keep the order of the checks, for example {M, A, D("24")} gives "M, A, D(24)".
QString CatalogueBox::checksText() const
{
    QStringList codes;
    for (const Check& v : checks) codes << v.code();
    return codes.join(", ");
}

namespace {

// Page keys of the boxes below; `pages()` and `pageOfInstruction` return the same names.
const char* const LC101 = "LC101";
const char* const EMENDA29 = "EMENDA29";
const char* const ENSINO = "ENSINO";
const char* const IN14_SAUDE = "IN14-SAÚDE";
const char* const IN14_ENSINO = "IN14-ENSINO";
const char* const GERENCIAIS = "GERENCIAIS";

using V = Check::Kind;
// The plain checks carry no instruction, annex or year.
const Check M{V::Month, {}, {}, 0};
const Check Mm{V::MonthNoList, {}, {}, 0};
const Check A{V::Annual, {}, {}, 0};
const Check A1{V::AnnualYes, {}, {}, 0};
const Check B{V::AnnualCalculate, {}, {}, 0};

// An observation check: the instruction may change by year and `annex` names the annex.
Check O(ByYear instruction, const char* annex) { return {V::Observation, std::move(instruction), annex, 0}; }
// A data-entry check; `fromYear` 0 makes it apply to every exercise in screensNeeded.
Check D(const char* annex, int fromYear = 0) { return {V::DataEntry, {}, annex, fromYear}; }

// The base of every builder below. Captions hold accented letters, so each string is converted
// from UTF-8.
CatalogueBox box(BoxKind kind, const char* page, const char* id, const char* caption,
                      std::vector<Check> checks = {})
{
    CatalogueBox c;
    c.kind = kind;
    c.page = QString::fromUtf8(page);
    c.id = QString::fromUtf8(id);
    c.caption = QString::fromUtf8(caption);
    c.checks = std::move(checks);
    return c;
}

// A Run box: the form name may change by year, the template name is optional, and an empty `menu`
// means none.
CatalogueBox run(const char* page, const char* id, const char* caption, std::vector<Check> v,
                        ByYear formName, ByYear templateName = {}, const char* menu = "")
{
    CatalogueBox c = box(BoxKind::Run, page, id, caption, std::move(v));
    c.formName = std::move(formName);
    c.templateName = std::move(templateName);
    c.menu = QString::fromUtf8(menu);
    return c;
}

// A Modal box carries a form name but no template or menu.
CatalogueBox modal(const char* page, const char* id, const char* caption, std::vector<Check> v,
                      ByYear formName)
{
    CatalogueBox c = box(BoxKind::Modal, page, id, caption, std::move(v));
    c.formName = std::move(formName);
    return c;
}

// A Notice box has no checks; `isAvailable` accepts it without screens or registry.
CatalogueBox notice(const char* page, const char* id, const char* caption, const char* title,
                      const char* text, MessageIcon icon)
{
    CatalogueBox c = box(BoxKind::Notice, page, id, caption);
    c.notice = {QString::fromUtf8(title), QString::fromUtf8(text), icon};
    return c;
}

CatalogueBox withoutAction(BoxKind kind, const char* page, const char* id, const char* caption)
{
    return box(kind, page, id, caption);
}

// A Choose0809 box needs the IN14 entry screen (see screensNeeded).
CatalogueBox choice0809(const char* page, const char* id, const char* caption, std::vector<Check> v)
{
    return box(BoxKind::Choose0809, page, id, caption, std::move(v));
}

// No check at all, not even the month.
CatalogueBox councillors(const char* page, const char* id, const char* caption)
{
    // The form name is the councillors screen itself, which screensNeeded also requires for this
    // kind.
    CatalogueBox c = box(BoxKind::Councillors, page, id, caption);
    c.formName = kCouncillorsScreen;
    return c;
}

// Takes a built box by value and returns it changed, so it wraps a builder call; `option` is the
// key the run reads through AnnexRun::option.
CatalogueBox withQuestion(CatalogueBox c, const char* option, const char* text)
{
    c.question = {QString::fromUtf8(option), QString::fromUtf8(text)};
    return c;
}

// Wraps a builder call the same way; `ano` becomes the first exercise in which the box stops
// showing.
CatalogueBox hiddenFrom(CatalogueBox c, int ano)
{
    c.hiddenFrom = ano;
    return c;
}

}  // namespace

// Boxes are kept in the order listed here, which is the order onPage returns. Ids should differ:
// byId returns the first match, so "LC101/08-OCULTO" and "LC101/08" stay separate boxes.
Catalogue::Catalogue()
    : boxes_{
        // Page "LC101": Instrução Normativa 013/2004.
        run(LC101, "LC101/01", "Anexo 01 - Balancete do Razão (Mensal)", {M, O("13", "1")}, ByYear("TFrmAnexo01", 2013, "TFrmAnexo01_2013")),
        withQuestion(run(LC101, "LC101/02", "Anexo 02 - Demonstrativo Analítico da Conta Bancos (Mensal)", {M, O("13", "2")}, "TFrmAnexo02"),
                    "ImpZeradas", "Deseja imprimir contas com saldo zerado?"),
        notice(LC101, "LC101/03", "Anexo 03 - Conciliação Bancária (Mensal)", "Atenção",
              "Para imprimir esse anexo, entre no módulo < CONTAS - CONTA CORRENTE - CONCILIAÇÃO BANCÁRIA >. ",
              MessageIcon::Information),
        run(LC101, "LC101/04", "Anexo 04 - Comparativo da Receita Orçada com a Arrecadada (Mensal)", {M, O("13", "4")}, "TFrmAnexo04"),
        run(LC101, "LC101/05", "Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária (Mensal)", {M, O("13", "5")}, "TFrmAnexo05", "VELMAR_05.RTM", "pop1"),
        run(LC101, "LC101/06", "Anexo 06 - Rol de Contratos, Licitações, Justificativas de Dispensas ou Inexigibilidade (Mensal)", {M, D("06", 2009), O("13", "6")},
                ByYear("TFrmAnexo06", 2009, "TFrmAnexo06_2009")),
        withoutAction(BoxKind::Hidden, LC101, "LC101/08-OCULTO", "Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos"),
        run(LC101, "LC101/10A", "Anexo 10A - Relação dos Restos a Pagar Processados em 31/12 (Anual)", {M, A, O("13", "10A")}, "TFrmAnexo10A"),
        run(LC101, "LC101/13", "Anexo 13 - Inventário do Estoque em Almoxarifado (Anual)", {M, A1, O("13", "13")}, "TFrmAnexo13"),
        run(LC101, "LC101/17", "Anexo 17 - Relação de Pagamentos Efetuados no Mês (Mensal)", {M, O("13", "17")}, "TFrmAnexo17"),
        withQuestion(run(LC101, "LC101/18", "Anexo 18 - Quadro demonstrativo das Alterações Orçamentárias (Anual)", {M, A, O("13", "18")}, "TFrmAnexo18"),
                    "ImpRemanejamento", "Deseja imprimir os remanejamentos?"),
        run(LC101, "LC101/19", "Anexo 19 - Relação de Pagamentos efetuados no mês (Mensal)", {Mm, O("13", "19")}, "TFrmAnexo19"),
        run(LC101, "LC101/20", "Anexo 20 - Quadro Demonstrativo da Despesa com Pessoal (Mensal)", {Mm, O("13", "20")}, "TFrmAnexo20"),
        run(LC101, "LC101/22", "Anexo 22 - Demonstrativo das Contas Componentes do Ativo Financeiro - Realizável (Anual)", {M, A, O("13", "22")}, "TFrmAnexo22"),
        run(LC101, "LC101/08", "Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos (Mensal)", {M, O("13", "8")}, "TFrmAnexo08", "VELMAR_08.RTM"),
        run(LC101, "LC101/10B", "Anexo 10B - Relação dos Restos a Pagar Não Processados em 31/12 (Anual)", {M, A, O("13", "10B")}, "TFrmAnexo10B"),
        withoutAction(BoxKind::Disabled, LC101, "LC101/26", "Anexo 26 - Relação dos repasses de qualquer nat. efet. pelo poder exec. às emp. púb. e soc. de economia mista (Mensal)"),
        withoutAction(BoxKind::Disabled, LC101, "LC101/27", "Anexo 27 - Relação dos repasses recebidos do poder executivo (Mensal)"),
        withoutAction(BoxKind::Disabled, LC101, "LC101/15", "Anexo 15 - Inventário físico-financeiro dos bens móveis (Anual)"),
        withoutAction(BoxKind::Disabled, LC101, "LC101/16", "Anexo 16 - Inventário físico-financeiro dos bens imóveis (Anual)"),
        run(LC101, "LC101/23", "Anexo 23 - Demonstrativo sintético das contas componentes do ativo permanente (Anual)", {M, A, O("13", "23")}, "TFrmAnexo23"),
        run(LC101, "LC101/24", "Anexo 24 - Demonstrativo da conta valores inscritos no ativo permanente (Anual)", {M, A, D("24"), O("13", "24")}, "TFrmAnexo24"),
        run(LC101, "LC101/25", "Anexo 25 - Demonstrativo das obras realizadas não incorporáveis ao patrimônio (Anual)", {M, A, O("13", "25")}, "TFrmAnexo25"),
        run(LC101, "LC101/38", "Anexo 38 - Demonstrativo dos rec. financ. de conv. não repassados cujas desp. já empenhadas (Anual)", {M, A, O("13", "38")}, "TFrmAnexo38"),
        councillors(LC101, "LC101/21", "Anexo 21 - Quadro Demonstrativo dos Subsídios dos Vereadores"),

        // Page "EMENDA29": health annexes of the constitutional amendment.
        notice(EMENDA29, "EMENDA29/01", "Anexo 01 - Especificação dos impostos e Transferências - Saúde", "Atenção",
              "Para se ter um acompanhamento periódico do percentual aplicado na saúde! Entre no módulo "
              "Principal do KLAV no menu LC101 - Modelos STN - Anexos 560 - Anexo nº XVII ",
              MessageIcon::None),
        run(EMENDA29, "EMENDA29/02", "Anexo 02 - Especificação das despesas pagas - Saúde", {M}, "TFrmAnexo02SD"),
        run(EMENDA29, "EMENDA29/03", "Anexo 03 - Especificação dos restos a pagar pagos - Saúde", {M}, "TFrmAnexo03SD"),
        run(EMENDA29, "EMENDA29/04", "Anexo 04 - Especificação das Despesas Realizadas - Saúde", {M}, "TFrmAnexo04SD"),
        withoutAction(BoxKind::Disabled, EMENDA29, "EMENDA29/05", "Anexo 05 - Especificação dos Restos a Pagar - Saúde"),

        // Page "ENSINO": education annexes of the FUNDEF era.
        run(ENSINO, "ENSINO/01", "Anexo 01 - Demonstrativo das Receitas de Impostos e Transferências", {M, O("14", "1")}, "TFrmEnsino1", "VELMAR_E1.RTM", "PopE1"),
        run(ENSINO, "ENSINO/02", "Anexo 02 - Despesas Pagas c/ Manut. e Desenv. do Ensino Excluído Fundef ( EI , EF )", {M}, "TFrmEnsino2", "VELMAR_E2.RTM"),
        run(ENSINO, "ENSINO/03", "Anexo 03 - Especificação dos Restos a Pagar Pagos ( EI , EF  e Conta=FA) ", {M}, "TFrmEnsino3"),
        run(ENSINO, "ENSINO/04", "Anexo 04 - Especif. Restos a Pagar Pagos com Recursos Arrecadados no Ano Subsequente ( EI , EF  e Conta<>FA) ", {M}, "TFrmEnsino4"),
        run(ENSINO, "ENSINO/05", "Anexo 05 - Despesas Realizadas com Manut. e Desenv. do Ensino Custeada com Recursos de Convênios", {M}, "TFrmEnsino5"),
        run(ENSINO, "ENSINO/06", "Anexo 06 - Demonstrativo das Receitas do Fundef", {M}, "TFrmEnsino6"),
        run(ENSINO, "ENSINO/07", "Anexo 07 - Despesas Realizadas c/ Recursos do Fundef na Remun. do Magistério  e Cap. Prof. Leigos", {M}, "TFrmEnsino7"),
        run(ENSINO, "ENSINO/08", "Anexo 08 - Despesas Diversas Realizadas com Recursos do Fundef no Ensino Fundamental", {M}, "TFrmEnsino8"),
        modal(ENSINO, "ENSINO/09A", "Anexo 09 -(a) Demonstrativo de Resultados Físicos-Financeiros Gerais - Despesa Empenhada", {M}, "TFrmEnsino9a"),
        modal(ENSINO, "ENSINO/09B", "Anexo 09 -(b) Demonstrativo de Resultados Físicos-Financeiros Gerais - Despesa Paga", {M}, "TFrmEnsino9B"),
        choice0809(ENSINO, "ENSINO/INSTRUCOES", "INSTRUÇÕES", {M}),

        // Page "IN14-SAÚDE": health annexes of the instructions 014/2005, 017/2005, 022/2007.
        run(IN14_SAUDE, "IN14-SAUDE/12", "Anexo 12 - Receitas de Impostos e Transf. p/ calculo das aplicações em ações e serviços públicos de saúde (Mensal)", {M, O("14", "12")}, "TFrmSaude12_2005", "VELMAR_S12.RTM", "PopS12"),
        run(IN14_SAUDE, "IN14-SAUDE/13", "Anexo 13 - Despesas em ações e serviços públicos de saúde excluindo convênio, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)", {M, O("14", "13")}, "TFrmSaude13_2005", "VELMAR_S13.RTM", "PopS13"),
        run(IN14_SAUDE, "IN14-SAUDE/14", "Anexo 14 - Despesas inscr. RP pagas recur. vinc. a ações e serv. saúde exc conv, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)", {M, O("14", "14")}, "TFrmSaude14_2005", "VELMAR_S14.RTM", "PopS14"),
        run(IN14_SAUDE, "IN14-SAUDE/15", "Anexo 15 - Despesas inscr. RP pagas recur. arrec. exerc. subseq.  excl. conv, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)", {M, O("14", "15")}, "TFrmSaude15_2005", "VELMAR_S15.RTM", "PopS15"),
        run(IN14_SAUDE, "IN14-SAUDE/16", "Anexo 16 - Despesas inscr. RP com recur. vinc. as ações de saúde  exc. conv, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Anual)", {M, B, O("14", "16")}, "TFrmSaude16_2005", "VELMAR_S16.RTM", "PopS16"),
        run(IN14_SAUDE, "IN14-SAUDE/13A", "Anexo 13A - Despesas em ações e serviços públicos de saúde excluindo conv., PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)", {M, O("17", "13A")}, "TFrmSaude13_2005A", "VELMAR_S13A.RTM", "PopS13"),

        // Page "IN14-ENSINO": education annexes of the FUNDEB era.
        run(IN14_ENSINO, "IN14-ENSINO/01", "Anexo 01 - Demonstrativo das Receitas de Impostos e Transferências (Mensal)", {M, O("14", "1")}, "TFrmEnsino1", "VELMAR_E1.RTM", "PopE1"),
        run(IN14_ENSINO, "IN14-ENSINO/02", "Anexo 02 - Demonstrativo das Despesas Pagas com Ensino Infantil - Excl. FUNDEB (Mensal)", {M, O(ByYear("14", 2006, "17"), "2")},
                ByYear("TFrmEnsino2_2005", 2006, "TFrmEnsino2_2006"),
                ByYear("VELMAR_E2.RTM", 2006, "VELMAR_E2_2006.RTM"), "PopE2"),
        hiddenFrom(choice0809(IN14_ENSINO, "IN14-ENSINO/DIGITAR", "Digitar/Importar Valores Anexos 08 e 09 (Mensal)", {M}), 2007),
        run(IN14_ENSINO, "IN14-ENSINO/03", "Anexo 03 - Demonstrativo das Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio - Excl. FUNDEB (Mensal)", {M, O("14", "3")},
                ByYear("TFrmEnsino3_2005", 2007, "TFrmEnsino3_2007", true), "VELMAR_E3.RTM", "PopE3"),
        run(IN14_ENSINO, "IN14-ENSINO/04", "Anexo 04 - Despesas Inscr. restos a pagar pagas com recursos vinc. manut. Desenv. Ens. Excluindo FUNDEB (Mensal)", {M, O("14", "4")}, "TFrmEnsino4_2005", "VELMAR_E4.RTM", "PopE4"),
        run(IN14_ENSINO, "IN14-ENSINO/05", "Anexo 05 - Despesas Inscr. restos a pagar pagas com recursos arrecadados no exerc. subsequente excluindo FUNDEB (Mensal)", {M, O("14", "5")}, "TFrmEnsino5_2005", "VELMAR_E5.RTM", "PopE5"),
        run(IN14_ENSINO, "IN14-ENSINO/06", "Anexo 06 - Despesas Inscr. restos a pagar com recursos vinculados a manut. e desenv. do ensino excluindo FUNDEB (Anual)", {M, B, O("14", "6")}, "TFrmEnsino6_2005", "VELMAR_E6.RTM", "PopE6"),
        run(IN14_ENSINO, "IN14-ENSINO/07", "Anexo 07 - Receitas do FUNDEB (Mensal)", {M, O("14", "7")}, "TFrmEnsino7_2005", "VELMAR_E7.RTM", "PopE7"),
        run(IN14_ENSINO, "IN14-ENSINO/08", "Anexo 08 - Despesas pagas com recursos do FUNDEB na remuneração do Magistério (60% do FUNDEB) (Mensal)", {M, O("14", "8")},
                ByYear("TFrmEnsino8_2005", 2006, "TFrmEnsino8_2006"),
                ByYear("VELMAR_E8.RTM", 2006, "VELMAR_E8_2006.RTM"), "PopE8"),
        run(IN14_ENSINO, "IN14-ENSINO/09", "Anexo 09 - Despesas pagas com recursos do FUNDEB na educação básica (40% do FUNDEB) (Mensal)", {M, O("14", "9")},
                ByYear("TFrmEnsino9_2005", 2006, "TFrmEnsino9_2006"),
                ByYear("VELMAR_E9.RTM", 2006, "VELMAR_E9_2006.RTM"), "PopE9"),
        run(IN14_ENSINO, "IN14-ENSINO/10", "Anexo 10 - Despesas inscritas em restos a pagar pagos com recursos vinculados ao FUNDEB (Mensal)", {M, O("14", "10")}, "TFrmEnsino10_2005", "VELMAR_E10.RTM", "PopE10"),
        run(IN14_ENSINO, "IN14-ENSINO/11", "Anexo 11 - Despesas inscritas em restos a pagar com recursos vinculados ao FUNDEB (Anual)", {M, B, O("14", "11")}, "TFrmEnsino11_2005", "VELMAR_E11.RTM", "PopE11"),
        run(IN14_ENSINO, "IN14-ENSINO/03A", "Anexo 03A - Demonstrativo das Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio - Excl. FUNDEB (Mensal)", {M, O("14", "3A")}, "TFrmEnsino3A_2006", "VELMAR_E3A.RTM", "PopE3"),
        // Shares its observation with Anexo 10.
        run(IN14_ENSINO, "IN14-ENSINO/10A", "Anexo 10A - Demonstrativo das Desp. Inscritas em Restos a Pagar Pagas com Rec. FUNDEB Arrec. Exerc. Subseq. (Mensal)", {M, O("14", "10")}, "TFrmEnsino10A_2005", "VELMAR_E10A.RTM"),
        run(IN14_ENSINO, "IN14-ENSINO/08A", "Anexo 08A - Despesas pagas com recursos do FUNDEB na remuneração do Magistério (60% do FUNDEB) (Mensal)", {M, O("22", "8A")}, "TFrmEnsino8A_2007", "VELMAR_E8A.RTM", "PopE8"),
        run(IN14_ENSINO, "IN14-ENSINO/09A", "Anexo 09A - Despesas pagas com recursos do FUNDEB na educação básica (40% do FUNDEB) (Mensal)", {M, O("22", "9A")}, "TFrmEnsino9A_2007", "VELMAR_E9A.RTM", "PopE9"),
        run(IN14_ENSINO, "IN14-ENSINO/11A", "Anexo 11A - Demonstrativo consolidado das receitas do FUNDEB (Anual)", {M, B, O("14", "11A")}, "TFrmEnsino11A", "VELMAR_E11A.RTM"),
        run(IN14_ENSINO, "IN14-ENSINO/11B", "Anexo 11B - Demonstrativo consolidado da aplicação dos recursos do FUNDEB (Anual)", {M, B, O("14", "11B")}, "TFrmEnsino11B", "VELMAR_E11B.RTM"),
        run(IN14_ENSINO, "IN14-ENSINO/11C", "Anexo 11C - Demonstrativo da movimentação financeira do FUNDEB (Anual)", {M, B, O("14", "11C")}, "TFrmEnsino11C", "VELMAR_E11C.RTM"),

        // Page "GERENCIAIS": management comparison tables.
        run(GERENCIAIS, "GERENCIAIS/1", "Quadro Simplificado para Análise da Aplicação de Recursos (Educação e Saúde)", {M, O("99", "1")}, "TFrmGerAnaliseAplicacao", "GER_ANALISE_APLICACAO.RTM"),
        run(GERENCIAIS, "GERENCIAIS/2", "Quadro Comparativo para Análise da Execução Orçamentária (Por Orgão)", {M, O("99", "2")}, "TFrmGerAnaliseExecOrcOrgao",
                "GER_ANALISE_EXECORC_ORGAO.RTM"),
        run(GERENCIAIS, "GERENCIAIS/3", "Quadro Comparativo para Análise da Execução Orçamentária (Por Função)", {M, O("99", "3")}, "TFrmGerAnaliseExecOrcFuncao",
                "GER_ANALISE_EXECORC_FUNCAO.RTM"),
        run(GERENCIAIS, "GERENCIAIS/4", "Quadro Comparativo para Análise da Execução Orçamentária (Por Programa)", {M, O("99", "4")}, "TFrmGerAnaliseExecOrcPrograma",
                "GER_ANALISE_EXECORC_PROGRAMA.RTM"),
      }
{
}

// A function-local static, built on the first call; its boxes and the pointers handed out live
// until the program ends.
const Catalogue& Catalogue::standard()
{
    static const Catalogue catalogue;
    return catalogue;
}

// Returns pointers in catalogue order, and an empty vector for an unknown page.
std::vector<const CatalogueBox*> Catalogue::onPage(const QString& page) const
{
    std::vector<const CatalogueBox*> out;
    for (const CatalogueBox& c : boxes_)
        if (c.page == page) out.push_back(&c);
    return out;
}

// The comparison ignores case, so "lc101/01" finds "LC101/01"; null when no box has that id.
const CatalogueBox* Catalogue::byId(const QString& id) const
{
    for (const CatalogueBox& c : boxes_)
        if (c.id.compare(id, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// IN14_SAUDE is the one name with a non-ASCII letter and is converted explicitly from UTF-8.
const QStringList& Catalogue::pages()
{
    static const QStringList names{LC101, EMENDA29, ENSINO, QString::fromUtf8(IN14_SAUDE), IN14_ENSINO, GERENCIAIS};
    return names;
}

// Only "IN14-SAÚDE" changes, becoming "IN14-SAUDE" as in ids like "IN14-SAUDE/12"; every other
// page is returned as given.
QString Catalogue::pageOfId(const QString& page)
{
    // Identifiers are typed on command lines: plain letters only.
    return page == QString::fromUtf8(IN14_SAUDE) ? QStringLiteral("IN14-SAUDE") : page;
}

QStringList Catalogue::selectorItems(int ano)
{
    QStringList items = instructionsOfExercise(ano);
    // The management page has no instruction of its own; from 2005 on the selector's fourth
    // item reaches it.
    if (ano >= 2005) items << QString::fromUtf8("Relatórios Gerenciais");
    return items;
}

// Indexes 0 to 2 pick a page from the year's list; any other index, negative included, falls back.
// For example 2004 with index 2 gives ENSINO, 2005 with index 1 gives IN14-SAÚDE, and 2005 with
// index 3 gives GERENCIAIS.
QString Catalogue::pageOfInstruction(int ano, int index)
{
    static const char* const until2004[] = {LC101, EMENDA29, ENSINO};
    static const char* const from2005[] = {LC101, IN14_SAUDE, IN14_ENSINO};
    const bool listed = index >= 0 && index < 3;
    if (ano <= 2004) return QString::fromUtf8(listed ? until2004[index] : ENSINO);
    return QString::fromUtf8(listed ? from2005[index] : GERENCIAIS);
}

// A data-entry check adds the XML entry screen once its year is reached: D("06", 2009) needs it
// from 2009 on, D("24") always. Each such check adds it again, so the list may repeat a screen.
QStringList Catalogue::screensNeeded(const CatalogueBox& box, const ExerciseYear& ex)
{
    QStringList screens;
    for (const Check& v : box.checks)
        if (v.kind == Check::Kind::DataEntry && ex.mexer >= v.fromYear) screens << kXmlEntryScreen;
    if (box.kind == BoxKind::Choose0809) screens << kIn14EntryScreen;
    if (box.kind == BoxKind::Councillors) screens << kCouncillorsScreen;
    return screens;
}

// The entry screens this build offers, the usual list to pass to isAvailable.
const QStringList& Catalogue::screensOfThisVersion()
{
    static const QStringList screens{kIn14EntryScreen, kCouncillorsScreen, kXmlEntryScreen};
    return screens;
}

// Checked in order: enabled and visible for the year; a notice is then always available; every
// needed screen must be in `screens`; a Run or Modal box also needs its year's form in the
// registry. Choose0809 and Councillors boxes pass once their screens are present.
bool Catalogue::isAvailable(const CatalogueBox& box, const ExerciseYear& ex, const QStringList& screens)
{
    if (!box.isEnabled() || !box.isVisible(ex)) return false;
    if (box.kind == BoxKind::Notice) return true;
    for (const QString& screen : screensNeeded(box, ex))
        if (!screens.contains(screen)) return false;
    if (box.kind == BoxKind::Run || box.kind == BoxKind::Modal)
        return ReportRegistry::instance().has(box.formFor(ex));
    return true;
}

}  // namespace velmar::reports
