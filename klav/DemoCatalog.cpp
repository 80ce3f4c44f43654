/*
 * Defines the fixed catalog that the demo exercise is planned from: the municipality and its
 * entities, resource bindings, banks and bank accounts, the budget classification codes, budget
 * actions with element sizes, revenue classes and sources, two ledger charts, and lists of names,
 * products, streets and schools. Each table is a function-local static built on its first call and
 * returned by const reference, so every caller shares the same rows, and references or pointers
 * into them stay valid for the whole run. Tables refer to each other only through code strings,
 * such as a group/code binding, a bank code, an account number or an entity id, and nothing here
 * checks that those references resolve. The only lookups are element(), which throws on an unknown
 * code, subElementsOf(), which filters by dotted prefix, and entityOfGroup(), which turns a group
 * string into an entity id.
 */
#include "DemoCatalog.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace velmar::klav::demo {

// The registration string, the head's name and the head's title here are the same strings as in
// entity 1's row of entities(). Changing one side without the other makes the municipality and its
// first entity disagree wherever both are printed.
const Municipality kMunicipality = {
    "MUNICÍPIO DE RIO CLARO DO OESTE", "Rio Claro do Oeste", "RO", "04.392.118/0001-60",
    "Prefeito Municipal", "Antônio Carlos Ferreira",
    "Contador CRC-RO 004512/O", "Márcia Regina Gonçalves",
};

// Entities are numbered 1 to 4 by their first field. These are the numbers that units() carries in
// its last field, that revenueSources() carries in its second field, and that entityOfGroup()
// returns for the groups "001" to "004".
const std::vector<Entity>& entities()
{
    // Ids run 1 to 4 in table order, so the row at index id - 1 is the entity with that id; keep
    // that order if rows are added or removed.
    static const std::vector<Entity> v = {
        {1, "PREFEITURA MUNICIPAL DE RIO CLARO DO OESTE", "04.392.118/0001-60",
         "Antônio Carlos Ferreira", "Prefeito Municipal", "318.452.077-20"},
        {2, "CÂMARA MUNICIPAL DE RIO CLARO DO OESTE", "04.512.903/0001-35",
         "Luzia Helena Barbosa", "Presidente da Câmara Municipal", "402.117.639-04"},
        {3, "FUNDO MUNICIPAL DE SAÚDE DE RIO CLARO DO OESTE", "11.204.556/0001-08",
         "Ricardo Almeida Souza", "Secretário Municipal de Saúde", "521.339.874-10"},
        {4, "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", "14.667.021/0001-90",
         "Fernanda Cristina Lopes", "Secretária de Assistência Social", "613.708.442-51"},
    };
    return v;
}

// A binding is a (group, code) pair with a description and a kind of "R", "RP" or "CV". The
// group's number is the owning entity id (see entityOfGroup), and codes restart at "001" inside
// each group, so a code alone is ambiguous: "001" names a different binding in each of the four
// groups. Actions, bank accounts and revenue sources all refer to a binding by the full pair.
const std::vector<Binding>& bindings()
{
    // Checked pair by pair, every binding listed here has at least one bank account with the same
    // group and code in bankAccounts(), and some have several.
    static const std::vector<Binding> v = {
        {"001", "001", "RECURSOS PRÓPRIOS - ORDINÁRIOS", "R"},
        {"001", "002", "MDE - MANUT. DESENV. DO ENSINO 25%", "R"},
        {"001", "003", "FUNDEB 60% - MAGISTÉRIO", "RP"},
        {"001", "004", "FUNDEB 40% - OUTRAS DESPESAS", "RP"},
        {"001", "005", "SALÁRIO-EDUCAÇÃO", "RP"},
        {"001", "006", "PNAE - ALIMENTAÇÃO ESCOLAR", "RP"},
        {"001", "007", "CONVÊNIO MINISTÉRIO DAS CIDADES", "CV"},
        {"001", "008", "CONVÊNIO SEOSP/RO - PAVIMENTAÇÃO", "CV"},
        {"001", "009", "CONVÊNIO FNDE - TRANSPORTE ESCOLAR", "CV"},
        {"002", "001", "DUODÉCIMO - RECURSOS PRÓPRIOS", "R"},
        {"003", "001", "ASPS - RECURSOS PRÓPRIOS 15%", "R"},
        {"003", "002", "SUS - BLOCO DE ATENÇÃO BÁSICA", "RP"},
        {"003", "003", "SUS - MÉDIA E ALTA COMPLEXIDADE", "RP"},
        {"003", "004", "CONVÊNIO SESAU/RO - EQUIPAMENTOS", "CV"},
        {"004", "001", "RECURSOS PRÓPRIOS - ASSISTÊNCIA", "R"},
        {"004", "002", "FNAS - PROTEÇÃO SOCIAL BÁSICA", "RP"},
    };
    return v;
}

// Reads the leading decimal digits of the group string as an int, so "003" gives 3 because leading
// zeros carry no value. A string that starts with no digit gives 0, which matches no entity id in
// entities().
int entityOfGroup(const char* group) { return std::atoi(group); }

// Three-digit bank codes paired with a display name. Every bank code used in the second field of
// bankAccounts() appears here.
const std::vector<Bank>& banks()
{
    // Codes stay strings with their leading zeros so that "001" compares equal to the bank field
    // of an account row; converting them to numbers would break that comparison.
    static const std::vector<Bank> v = {
        {"001", "BANCO DO BRASIL S.A."},
        {"104", "CAIXA ECONÔMICA FEDERAL"},
        {"237", "BANCO BRADESCO S.A."},
        {"756", "BANCO COOPERATIVO SICOOB S.A."},
    };
    return v;
}

// Each row gives the account number, a bank code from banks(), a string shared by every account of
// the same bank, a description, the group/code binding the account holds money for, an optional
// tag, a second description, a six-digit code, an integer and a flag. Several accounts can share
// one binding (001/001 has four), so a binding does not identify an account;
// DemoBuilder::account() is keyed by the account number instead.
const std::vector<BankAccount>& bankAccounts()
{
    // The six-digit codes begin with 3111 or 3121, placing them under the 311100 and 312100
    // headings of oldChart(), which has no detail rows of its own below those two headings. The
    // tag "FU" is set on 11240-6 and 11245-7, the accounts of bindings 001/003 and 001/004.
    static const std::vector<BankAccount> v = {
        {"11201-5", "001", "1185-6", "Prefeitura - Conta Movimento", "001", "001", nullptr, "Recursos Próprios", "311101", 1200, true},
        {"11202-3", "001", "1185-6", "Prefeitura - FPM", "001", "001", nullptr, "Recursos Próprios - FPM", "311102", 300, false},
        {"58210-7", "104", "0923", "Prefeitura - Arrecadação Municipal", "001", "001", nullptr, "Recursos Próprios - Tributos", "311103", 150, false},
        {"11299-6", "001", "1185-6", "Prefeitura - Conta Encerrada", "001", "001", nullptr, "Recursos Próprios", "311107", 0, false},
        {"11230-9", "001", "1185-6", "Educação - MDE 25%", "001", "002", nullptr, "MDE - Recursos Próprios", "312101", 250, true},
        {"11231-7", "001", "1185-6", "Educação - MDE Restos a Pagar", "001", "002", "EA", "MDE - Exercício Anterior", "312102", 180, false},
        {"11240-6", "001", "1185-6", "FUNDEB - 60% Magistério", "001", "003", "FU", "FUNDEB", "312103", 900, true},
        {"11241-4", "001", "1185-6", "FUNDEB - Saldo Exercício Anterior", "001", "003", "FA", "FUNDEB - Exercício Anterior", "312104", 350, false},
        {"11245-7", "001", "1185-6", "FUNDEB - 40% Outras Despesas", "001", "004", "FU", "FUNDEB", "312105", 200, true},
        {"6421-8", "104", "0923", "Salário-Educação", "001", "005", "CE", "Salário-Educação", "312106", 120, true},
        {"6422-6", "104", "0923", "PNAE - Alimentação Escolar", "001", "006", "CE", "PNAE", "312107", 60, true},
        {"6430-7", "104", "0923", "Convênio Ministério das Cidades", "001", "007", "CE", "Convênio União", "312108", 0, true},
        {"24518-2", "756", "3290", "Convênio SEOSP/RO - Pavimentação", "001", "008", "CE", "Convênio Estado", "312109", 0, true},
        {"6423-4", "104", "0923", "Convênio FNDE - Transporte Escolar", "001", "009", "CE", "Convênio União", "312115", 0, true},
        {"7791-1", "237", "2207", "Câmara Municipal - Movimento", "002", "001", nullptr, "Duodécimo", "311104", 90, true},
        {"11250-3", "001", "1185-6", "Saúde - ASPS 15%", "003", "001", nullptr, "ASPS - Recursos Próprios", "311105", 300, true},
        {"11251-1", "001", "1185-6", "Saúde - Restos a Pagar", "003", "001", "SA", "ASPS - Exercício Anterior", "312110", 220, false},
        {"11260-0", "001", "1185-6", "SUS - Atenção Básica", "003", "002", nullptr, "SUS - Atenção Básica", "312111", 150, true},
        {"11261-9", "001", "1185-6", "SUS - Média e Alta Complexidade", "003", "003", nullptr, "SUS - MAC", "312112", 110, true},
        {"6440-4", "104", "0923", "Convênio SESAU/RO - Equipamentos", "003", "004", "CE", "Convênio Estado", "312113", 0, true},
        {"11270-8", "001", "1185-6", "FMAS - Recursos Próprios", "004", "001", nullptr, "Assistência Social - Próprios", "311106", 80, true},
        {"11271-6", "001", "1185-6", "FNAS - Proteção Social Básica", "004", "002", nullptr, "FNAS", "312114", 60, true},
    };
    return v;
}

// Two power codes, "01" and "02"; organs() places organ "01" under power "01" and organs "02" to
// "09" under power "02".
const std::vector<Named>& powers()
{
    static const std::vector<Named> v = {{"01", "PODER LEGISLATIVO"}, {"02", "PODER EXECUTIVO"}};
    return v;
}

// Organs are keyed by (power, organ), and here the organ code is also unique on its own, running
// from "01" to "09". Organs "03" and "04" are the only ones with two units in units().
const std::vector<Organ>& organs()
{
    static const std::vector<Organ> v = {
        {"01", "01", "CÂMARA MUNICIPAL"},
        {"02", "02", "GABINETE DO PREFEITO"},
        {"02", "03", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FAZENDA"},
        {"02", "04", "SECRETARIA MUNICIPAL DE EDUCAÇÃO"},
        {"02", "05", "SECRETARIA MUNICIPAL DE SAÚDE"},
        {"02", "06", "SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS PÚBLICOS"},
        {"02", "07", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL"},
        {"02", "08", "SECRETARIA MUNICIPAL DE AGRICULTURA"},
        {"02", "09", "ENCARGOS GERAIS DO MUNICÍPIO"},
    };
    return v;
}

// Units are keyed by (power, organ, unit) and end with an entity id from entities(). Checked
// against actions(), that id matches the binding group of every action on the unit: unit 01/01
// carries 2 and its action uses group "002", unit 05/01 carries 3 with group "003", unit 07/01
// carries 4 with group "004", and every other unit carries 1 with group "001".
const std::vector<Unit>& units()
{
    // An action's first two fields are the organ and unit codes of one of these rows; the power is
    // not repeated in the action and follows from the organ.
    static const std::vector<Unit> v = {
        {"01", "01", "01", "Câmara Municipal de Rio Claro do Oeste", 2},
        {"02", "02", "01", "Gabinete do Prefeito", 1},
        {"02", "03", "01", "Secretaria Municipal de Administração", 1},
        {"02", "03", "02", "Departamento de Fazenda e Tributação", 1},
        {"02", "04", "01", "Secretaria Municipal de Educação", 1},
        {"02", "04", "02", "Fundo de Manutenção da Educação Básica - FUNDEB", 1},
        {"02", "05", "01", "Fundo Municipal de Saúde", 3},
        {"02", "06", "01", "Secretaria Municipal de Obras e Serviços Públicos", 1},
        {"02", "07", "01", "Fundo Municipal de Assistência Social", 4},
        {"02", "08", "01", "Secretaria Municipal de Agricultura", 1},
        {"02", "09", "01", "Encargos Gerais do Município", 1},
    };
    return v;
}

// Two-digit function codes; the third field of each action is one of them.
const std::vector<Named>& functions()
{
    static const std::vector<Named> v = {
        {"01", "Legislativa"}, {"04", "Administração"}, {"08", "Assistência Social"},
        {"10", "Saúde"}, {"12", "Educação"}, {"13", "Cultura"}, {"15", "Urbanismo"},
        {"20", "Agricultura"}, {"26", "Transporte"}, {"28", "Encargos Especiais"},
        {"99", "Reserva de Contingência"},
    };
    return v;
}

// Three-digit subfunction codes for an action's fourth field. The subfunction is chosen
// independently of the function, so pairs are not limited to one function's range: action 2024
// pairs function "10" with subfunction "122".
const std::vector<Named>& subfunctions()
{
    static const std::vector<Named> v = {
        {"031", "Ação Legislativa"}, {"122", "Administração Geral"}, {"129", "Administração de Receitas"},
        {"244", "Assistência Comunitária"}, {"301", "Atenção Básica"}, {"302", "Assistência Hospitalar e Ambulatorial"},
        {"305", "Vigilância Epidemiológica"}, {"306", "Alimentação e Nutrição"}, {"361", "Ensino Fundamental"},
        {"362", "Ensino Médio"}, {"365", "Educação Infantil"}, {"366", "Educação de Jovens e Adultos"},
        {"392", "Difusão Cultural"}, {"451", "Infraestrutura Urbana"}, {"452", "Serviços Urbanos"},
        {"606", "Extensão Rural"}, {"782", "Transporte Rodoviário"}, {"843", "Serviço da Dívida Interna"},
        {"999", "Reserva de Contingência"},
    };
    return v;
}

// Four-digit program codes for an action's fifth field. One program spans several project/activity
// codes: "0011" is used by 2011, 1001, 2017, 2018 and by one of the two actions coded 2014.
const std::vector<Named>& programs()
{
    static const std::vector<Named> v = {
        {"0001", "Ação Legislativa"}, {"0002", "Gestão Administrativa"}, {"0003", "Modernização Tributária"},
        {"0010", "Educação Infantil de Qualidade"}, {"0011", "Ensino Fundamental para Todos"},
        {"0012", "Valorização do Magistério - FUNDEB"}, {"0013", "Manutenção da Educação Básica - FUNDEB"},
        {"0014", "Alimentação Escolar"}, {"0015", "Cultura Viva"}, {"0020", "Saúde Mais Perto de Você"},
        {"0021", "Média e Alta Complexidade"}, {"0030", "Proteção Social"}, {"0040", "Cidade Melhor"},
        {"0041", "Serviços Urbanos"}, {"0042", "Estradas Vicinais"}, {"0050", "Desenvolvimento Rural"},
        {"0099", "Encargos Especiais"}, {"9999", "Reserva de Contingência"},
    };
    return v;
}

// Codes for an action's sixth field, with a single description each. A code can serve more than
// one action: "2014" appears on unit 04/02 with binding 001/004 and on unit 04/01 with binding
// 001/005, so a project/activity code alone does not identify an action.
const std::vector<Named>& projectsActivities()
{
    static const std::vector<Named> v = {
        {"0001", "Amortização e Encargos da Dívida Contratual"},
        {"1001", "Construção e Ampliação de Escolas"},
        {"1020", "Aquisição de Equipamentos Hospitalares"},
        {"1030", "Pavimentação de Vias Urbanas"},
        {"1031", "Construção de Praças e Espaços Públicos"},
        {"2001", "Manutenção das Atividades Legislativas"},
        {"2002", "Manutenção do Gabinete do Prefeito"},
        {"2003", "Manutenção da Secretaria de Administração"},
        {"2004", "Administração Tributária"},
        {"2010", "Manutenção da Educação Infantil"},
        {"2011", "Manutenção do Ensino Fundamental"},
        {"2012", "Remuneração dos Profissionais do Magistério - FUNDEB 60%"},
        {"2013", "Manutenção do Ensino Fundamental - FUNDEB 40%"},
        {"2014", "Transporte Escolar"},
        {"2015", "Alimentação Escolar"},
        {"2016", "Remuneração do Magistério da Educação Infantil - FUNDEB 60%"},
        {"2017", "Apoio ao Ensino Médio"},
        {"2018", "Educação de Jovens e Adultos"},
        {"2019", "Difusão Cultural e Eventos"},
        {"2020", "Manutenção da Atenção Básica"},
        {"2021", "Estratégia Saúde da Família"},
        {"2022", "Manutenção da Unidade Mista de Saúde"},
        {"2023", "Vigilância Epidemiológica"},
        {"2024", "Administração da Saúde"},
        {"2030", "Manutenção dos Serviços Urbanos"},
        {"2031", "Manutenção de Estradas Vicinais"},
        {"2040", "Manutenção da Assistência Social"},
        {"2041", "Proteção Social Básica - CRAS"},
        {"2050", "Apoio ao Pequeno Produtor Rural"},
        {"9999", "Reserva de Contingência"},
    };
    return v;
}

const std::vector<Element>& elements()
{
    // Codes have four dot-separated parts; subElements() extends some of them with a fifth part.
    // Every element code named in actions() is present here, which element() depends on if those
    // codes are looked up.
    static const std::vector<Element> v = {
        {"3.1.90.04", "Contratação por Tempo Determinado", Spend::Temporary},
        {"3.1.90.11", "Vencimentos e Vantagens Fixas - Pessoal Civil", Spend::Payroll},
        {"3.1.90.13", "Obrigações Patronais", Spend::Employer},
        {"3.2.90.21", "Juros sobre a Dívida por Contrato", Spend::Debt},
        {"3.3.50.43", "Subvenções Sociais", Spend::Subsidy},
        {"3.3.90.14", "Diárias - Civil", Spend::PerDiem},
        {"3.3.90.30", "Material de Consumo", Spend::Material},
        {"3.3.90.32", "Material, Bem ou Serviço p/ Distribuição Gratuita", Spend::Material},
        {"3.3.90.36", "Outros Serviços de Terceiros - Pessoa Física", Spend::Service},
        {"3.3.90.39", "Outros Serviços de Terceiros - Pessoa Jurídica", Spend::Service},
        {"3.3.90.40", "Serviços de Tecnologia da Informação e Comunicação", Spend::Service},
        {"3.3.90.48", "Outros Auxílios Financeiros a Pessoas Físicas", Spend::Subsidy},
        {"4.4.90.51", "Obras e Instalações", Spend::Works},
        {"4.4.90.52", "Equipamentos e Material Permanente", Spend::Equipment},
        {"4.6.90.71", "Principal da Dívida Contratual Resgatado", Spend::Debt},
        {"9.9.99.99", "Reserva de Contingência", Spend::Contingency},
    };
    return v;
}

const Element& element(const char* catec)
{
    // The table is small and searched on each call; if a code appeared twice, the first row in
    // table order would win.
    for (const Element& e : elements())
        if (std::strcmp(e.catec, catec) == 0) return e;
    throw std::logic_error(std::string("unknown element ") + catec);
}

const std::vector<Named>& subElements()
{
    static const std::vector<Named> v = {
        {"3.1.90.11.01", "Vencimento e Salário"},
        {"3.1.90.11.10", "13º Salário"},
        {"3.1.90.11.11", "Férias - Abono Constitucional"},
        {"3.1.90.11.14", "Gratificações e Adicionais"},
        {"3.3.90.30.01", "Combustíveis e Lubrificantes Automotivos"},
        {"3.3.90.30.07", "Gêneros de Alimentação"},
        {"3.3.90.30.09", "Material Farmacológico"},
        {"3.3.90.30.16", "Material de Expediente"},
        {"3.3.90.30.22", "Material de Limpeza e Produtos de Higienização"},
        {"3.3.90.30.24", "Material para Manutenção de Bens Imóveis"},
        {"3.3.90.39.01", "Capacitação de Recursos Humanos"},
        {"3.3.90.39.02", "Manutenção de Equipamentos e Instalações"},
        {"3.3.90.39.03", "Serviços Diversos"},
        {"3.3.90.39.04", "Transporte Escolar"},
    };
    return v;
}

// Collects, in table order, the sub-element codes that extend catec by exactly one more dotted
// part.
std::vector<const char*> subElementsOf(const char* catec)
{
    std::vector<const char*> out;
    // n is the parent's length; a candidate qualifies when its first n characters equal catec and
    // the character right after them is a dot.
    const size_t n = std::strlen(catec);
    for (const Named& s : subElements())
        if (std::strncmp(s.code, catec, n) == 0 && s.code[n] == '.') out.push_back(s.code);
    return out;
}

// Dotation sizes are in thousands of reais; the revenue of each binding covers them.
const std::vector<Action>& actions()
{
    static const std::vector<Action> v = {
        {"01", "01", "01", "031", "0001", "2001", "002", "001", "LG", nullptr,
         {{"3.1.90.11", 2300}, {"3.1.90.13", 480}, {"3.3.90.14", 60}, {"3.3.90.30", 160}, {"3.3.90.39", 420}, {"4.4.90.52", 90}}},
        {"02", "01", "04", "122", "0002", "2002", "001", "001", nullptr, nullptr,
         {{"3.1.90.11", 1500}, {"3.1.90.13", 310}, {"3.3.90.14", 70}, {"3.3.90.30", 220}, {"3.3.90.39", 480}}},
        {"03", "01", "04", "122", "0002", "2003", "001", "001", nullptr, nullptr,
         {{"3.1.90.04", 600}, {"3.1.90.11", 5200}, {"3.1.90.13", 1050}, {"3.3.90.30", 900}, {"3.3.90.39", 1800}, {"3.3.90.40", 420}, {"4.4.90.52", 350}}},
        {"03", "02", "04", "129", "0003", "2004", "001", "001", nullptr, nullptr,
         {{"3.1.90.11", 900}, {"3.3.90.39", 260}}},
        {"04", "01", "12", "365", "0010", "2010", "001", "002", "EI", nullptr,
         {{"3.1.90.11", 1300}, {"3.1.90.13", 260}, {"3.3.90.30", 300}, {"3.3.90.39", 240}}},
        {"04", "01", "12", "361", "0011", "2011", "001", "002", "EF", nullptr,
         {{"3.1.90.11", 1600}, {"3.1.90.13", 320}, {"3.3.90.30", 420}, {"3.3.90.36", 90}, {"3.3.90.39", 380}, {"4.4.90.52", 180}}},
        {"04", "01", "12", "361", "0011", "1001", "001", "002", "EF", nullptr,
         {{"4.4.90.51", 700}}},
        {"04", "01", "12", "362", "0011", "2017", "001", "002", nullptr, nullptr,
         {{"3.3.90.39", 160}}},
        {"04", "01", "12", "366", "0011", "2018", "001", "002", "EF", nullptr,
         {{"3.3.90.30", 60}}},
        {"04", "02", "12", "361", "0012", "2012", "001", "003", "FM", "I",
         {{"3.1.90.04", 900}, {"3.1.90.11", 6400}, {"3.1.90.13", 1300}}},
        {"04", "02", "12", "365", "0012", "2016", "001", "003", "FM", "I",
         {{"3.1.90.11", 1500}, {"3.1.90.13", 300}}},
        {"04", "02", "12", "361", "0013", "2013", "001", "004", "FO", "O",
         {{"3.1.90.11", 1900}, {"3.3.90.30", 700}, {"3.3.90.39", 600}, {"4.4.90.52", 300}}},
        {"04", "02", "12", "361", "0013", "2014", "001", "004", "FO", "O",
         {{"3.3.90.30", 350}, {"3.3.90.39", 650}}},
        {"04", "01", "12", "306", "0014", "2015", "001", "006", nullptr, nullptr,
         {{"3.3.90.30", 450}}},
        {"04", "01", "12", "361", "0011", "2014", "001", "005", nullptr, nullptr,
         {{"3.3.90.39", 520}, {"4.4.90.52", 280}}},
        {"04", "01", "13", "392", "0015", "2019", "001", "001", nullptr, nullptr,
         {{"3.3.90.39", 300}}},
        {"05", "01", "10", "301", "0020", "2020", "003", "001", "SD", nullptr,
         {{"3.1.90.11", 3600}, {"3.1.90.13", 720}, {"3.3.90.30", 1200}, {"3.3.90.39", 1500}}},
        {"05", "01", "10", "301", "0020", "2021", "003", "002", "SD", nullptr,
         {{"3.1.90.04", 1300}, {"3.3.90.30", 900}, {"3.3.90.39", 900}}},
        {"05", "01", "10", "302", "0021", "2022", "003", "003", "SD", nullptr,
         {{"3.1.90.11", 900}, {"3.3.90.30", 500}, {"3.3.90.39", 600}}},
        {"05", "01", "10", "305", "0020", "2023", "003", "001", "SD", nullptr,
         {{"3.3.90.14", 80}, {"3.3.90.30", 220}}},
        {"05", "01", "10", "302", "0021", "1020", "003", "004", "SD", nullptr,
         {{"4.4.90.52", 420}}},
        {"05", "01", "10", "122", "0020", "2024", "003", "001", "SD", nullptr,
         {{"3.1.90.11", 1100}, {"3.3.90.39", 480}}},
        {"06", "01", "15", "451", "0040", "1030", "001", "008", nullptr, nullptr,
         {{"4.4.90.51", 2000}}},
        {"06", "01", "15", "451", "0040", "1031", "001", "007", nullptr, nullptr,
         {{"4.4.90.51", 1200}, {"4.4.90.52", 250}}},
        {"06", "01", "15", "452", "0041", "2030", "001", "001", nullptr, nullptr,
         {{"3.1.90.11", 2100}, {"3.1.90.13", 420}, {"3.3.90.30", 1400}, {"3.3.90.39", 1900}}},
        {"06", "01", "26", "782", "0042", "2031", "001", "001", nullptr, nullptr,
         {{"3.3.90.30", 900}, {"3.3.90.39", 700}, {"4.4.90.52", 400}}},
        {"07", "01", "08", "244", "0030", "2040", "004", "001", "AS", nullptr,
         {{"3.1.90.11", 520}, {"3.3.50.43", 120}, {"3.3.90.30", 120}, {"3.3.90.48", 150}}},
        {"07", "01", "08", "244", "0030", "2041", "004", "002", "AS", nullptr,
         {{"3.3.90.30", 280}, {"3.3.90.39", 340}}},
        {"08", "01", "20", "606", "0050", "2050", "001", "001", nullptr, nullptr,
         {{"3.3.90.30", 260}, {"3.3.90.39", 240}}},
        {"09", "01", "28", "843", "0099", "0001", "001", "001", nullptr, nullptr,
         {{"3.2.90.21", 380}, {"4.6.90.71", 900}}},
        {"09", "01", "99", "999", "9999", "9999", "001", "001", nullptr, nullptr,
         {{"9.9.99.99", 600}}},
    };
    // Dotation keeps a const Action* into this vector; the pointer stays valid because the vector
    // is a static that nothing in this file modifies after it is built.
    return v;
}

// Revenue classification codes, ordered from broad headings with trailing zero groups down to the
// detailed codes used by revenueSources(); every class named in revenueSources() is present here.
const std::vector<Named>& revenueClasses()
{
    // Two deduction code shapes coexist: 13-character codes starting with 97 (such as
    // 9721.01.02.00) and 11-character codes starting with 91 (such as 91721.01.02), so code that
    // parses these classes must not assume a single length or group layout.
    static const std::vector<Named> v = {
        {"1000.00.00.00", "RECEITAS CORRENTES"},
        {"1100.00.00.00", "RECEITA TRIBUTÁRIA"},
        {"1110.00.00.00", "IMPOSTOS"},
        {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"},
        {"1112.02.00.00", "Imposto s/ a Propriedade Predial e Territorial Urbana"},
        {"1112.04.00.00", "Imposto s/ a Renda e Proventos de Qualquer Natureza"},
        {"1112.04.31.00", "IRRF sobre Rendimentos do Trabalho"},
        {"1112.08.00.00", "Imposto s/ Transmissão Inter Vivos de Bens Imóveis"},
        {"1113.00.00.00", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO"},
        {"1113.05.00.00", "Imposto sobre Serviços de Qualquer Natureza - ISS"},
        {"1120.00.00.00", "TAXAS"},
        {"1121.00.00.00", "Taxas pelo Exercício do Poder de Polícia"},
        {"1121.25.00.00", "Taxa de Licença para Localização e Funcionamento"},
        {"1122.00.00.00", "Taxas pela Prestação de Serviços"},
        {"1122.90.00.00", "Taxa de Coleta de Lixo"},
        {"1200.00.00.00", "RECEITA DE CONTRIBUIÇÕES"},
        {"1230.00.00.00", "Contribuição para o Custeio da Iluminação Pública"},
        {"1300.00.00.00", "RECEITA PATRIMONIAL"},
        {"1320.00.00.00", "RECEITAS DE VALORES MOBILIÁRIOS"},
        {"1325.00.00.00", "Remuneração de Depósitos Bancários"},
        {"1325.01.00.00", "Remuneração de Depósitos de Recursos"},
        {"1325.01.01.00", "Remuneração de Depósitos de Recursos Não Vinculados"},
        {"1325.01.02.00", "Remuneração de Depósitos Vinculados - FUNDEB"},
        {"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES"},
        {"1720.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS"},
        {"1721.00.00.00", "Transferências da União"},
        {"1721.01.00.00", "Participação na Receita da União"},
        {"1721.01.02.00", "Cota-Parte do Fundo de Participação dos Municípios"},
        {"1721.01.05.00", "Cota-Parte do Imposto Territorial Rural - ITR"},
        {"1721.01.12.00", "Cota-Parte do FPM - 1% Cota Anual"},
        {"1721.22.00.00", "Transferências de Recursos do FNDE"},
        {"1721.22.01.00", "Programa Nacional de Alimentação Escolar - PNAE"},
        {"1721.32.00.00", "Cota-Parte do IOF-Ouro"},
        {"1721.33.00.00", "Transferências de Recursos do SUS"},
        {"1721.33.01.00", "SUS - Bloco de Atenção Básica"},
        {"1721.33.02.00", "SUS - Bloco de Média e Alta Complexidade"},
        {"1721.34.00.00", "Transferências do Fundo Nacional de Assist. Social"},
        {"1721.35.00.00", "Transferência do Salário-Educação"},
        {"1721.36.00.00", "Transferência Financeira do ICMS - LC 87/96"},
        {"1722.00.00.00", "Transferências dos Estados"},
        {"1722.01.00.00", "Participação na Receita dos Estados"},
        {"1722.01.01.00", "Cota-Parte do ICMS"},
        {"1722.01.02.00", "Cota-Parte do IPVA"},
        {"1722.01.04.00", "Cota-Parte do IPI sobre Exportação"},
        {"1724.00.00.00", "Transferências Multigovernamentais"},
        {"1724.01.00.00", "Transferências de Recursos do FUNDEB"},
        {"1724.02.00.00", "Complementação da União ao FUNDEB"},
        {"1760.00.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS"},
        {"1761.00.00.00", "Transferências de Convênios da União"},
        {"1761.01.00.00", "Convênio FNDE - Transporte Escolar"},
        {"1762.00.00.00", "Transferências de Convênios dos Estados"},
        {"1762.01.00.00", "Convênio SESAU/RO - Equipamentos de Saúde"},
        {"1900.00.00.00", "OUTRAS RECEITAS CORRENTES"},
        {"1910.00.00.00", "MULTAS E JUROS DE MORA"},
        {"1911.00.00.00", "Multas e Juros de Mora dos Tributos"},
        {"1911.38.00.00", "Multas e Juros de Mora do IPTU"},
        {"1911.39.00.00", "Multas e Juros de Mora do ITBI"},
        {"1911.40.00.00", "Multas e Juros de Mora do ISS"},
        {"1913.00.00.00", "Multas e Juros de Mora da Dívida Ativa"},
        {"1913.11.00.00", "Multas e Juros da Dívida Ativa do IPTU"},
        {"1913.13.00.00", "Multas e Juros da Dívida Ativa do ISS"},
        {"1930.00.00.00", "RECEITA DA DÍVIDA ATIVA"},
        {"1931.00.00.00", "Receita da Dívida Ativa Tributária"},
        {"1931.11.00.00", "Receita da Dívida Ativa do IPTU"},
        {"1931.12.00.00", "Receita da Dívida Ativa do ITBI"},
        {"1931.13.00.00", "Receita da Dívida Ativa do ISS"},
        {"2000.00.00.00", "RECEITAS DE CAPITAL"},
        {"2400.00.00.00", "TRANSFERÊNCIAS DE CAPITAL"},
        {"2470.00.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS"},
        {"2471.00.00.00", "Transferências de Convênios da União"},
        {"2471.01.00.00", "Convênio Ministério das Cidades - Infraestrutura"},
        {"2472.00.00.00", "Transferências de Convênios dos Estados"},
        {"2472.01.00.00", "Convênio SEOSP/RO - Pavimentação"},
        {"9721.01.02.00", "Dedução para Formação do FUNDEB - FPM"},
        {"9721.01.05.00", "Dedução para Formação do FUNDEB - ITR"},
        {"9721.36.00.00", "Dedução para Formação do FUNDEB - LC 87/96"},
        {"9722.01.01.00", "Dedução para Formação do FUNDEB - ICMS"},
        {"9722.01.02.00", "Dedução para Formação do FUNDEB - IPVA"},
        {"9722.01.04.00", "Dedução para Formação do FUNDEB - IPI Exportação"},
        {"91000.00.00", "DEDUÇÕES DA RECEITA CORRENTE"},
        {"91700.00.00", "Deduções de Transferências Correntes"},
        {"91720.00.00", "Deduções de Transferências Intergovernamentais"},
        {"91721.00.00", "Deduções de Transferências da União"},
        {"91721.01.00", "Deduções da Participação na Receita da União"},
        {"91721.01.02", "Dedução de Receita para o FUNDEB - FPM"},
        {"91721.01.05", "Dedução de Receita para o FUNDEB - ITR"},
        {"91721.36.00", "Dedução de Receita para o FUNDEB - LC 87/96"},
        {"91722.00.00", "Deduções de Transferências dos Estados"},
        {"91722.01.00", "Deduções da Participação na Receita dos Estados"},
        {"91722.01.01", "Dedução de Receita para o FUNDEB - ICMS"},
        {"91722.01.02", "Dedução de Receita para o FUNDEB - IPVA"},
        {"91722.01.04", "Dedução de Receita para o FUNDEB - IPI Exportação"},
    };
    return v;
}

// Each row gives a revenue class from revenueClasses(), an entity id, the group/code binding, the
// receiving bank account, two integers, a Season, a flag and an optional tag. Checked row by row,
// the entity id always equals entityOfGroup() of the group (3 with "003", 4 with "004"), and the
// account's own binding in bankAccounts() is the same pair as the row's, so each source is
// credited to an account of the binding it belongs to.
const std::vector<RevenueSource>& revenueSources()
{
    // The flag is true on exactly six rows, the classes that have a counterpart starting with 97
    // in revenueClasses(), for example 1722.01.01.00 with 9722.01.01.00. The tag "FU" is set only
    // on the three rows credited to 11240-6.
    static const std::vector<RevenueSource> v = {
        {"1112.02.00.00", 1, "001", "001", "58210-7", 1800, 2, Season::Property, false, nullptr},
        {"1112.04.31.00", 1, "001", "001", "11201-5", 2000, 1, Season::Flat, false, nullptr},
        {"1112.08.00.00", 1, "001", "001", "58210-7", 600, 2, Season::Flat, false, nullptr},
        {"1113.05.00.00", 1, "001", "001", "58210-7", 3200, 3, Season::Flat, false, nullptr},
        {"1121.25.00.00", 1, "001", "001", "58210-7", 250, 1, Season::Early, false, nullptr},
        {"1122.90.00.00", 1, "001", "001", "58210-7", 150, 1, Season::Property, false, nullptr},
        {"1230.00.00.00", 1, "001", "001", "11201-5", 1100, 1, Season::Flat, false, nullptr},
        {"1325.01.01.00", 1, "001", "001", "11201-5", 200, 1, Season::Flat, false, nullptr},
        {"1325.01.02.00", 1, "001", "003", "11240-6", 120, 1, Season::Flat, false, "FU"},
        {"1721.01.02.00", 1, "001", "001", "11202-3", 28000, 3, Season::Flat, true, nullptr},
        {"1721.01.05.00", 1, "001", "001", "11202-3", 150, 1, Season::Late, true, nullptr},
        {"1721.01.12.00", 1, "001", "001", "11202-3", 600, 1, Season::December, false, nullptr},
        {"1721.22.01.00", 1, "001", "006", "6422-6", 500, 1, Season::Flat, false, nullptr},
        {"1721.32.00.00", 1, "001", "001", "11202-3", 20, 1, Season::Sparse, false, nullptr},
        {"1721.33.01.00", 3, "003", "002", "11260-0", 3500, 1, Season::Flat, false, nullptr},
        {"1721.33.02.00", 3, "003", "003", "11261-9", 2200, 1, Season::Flat, false, nullptr},
        {"1721.34.00.00", 4, "004", "002", "11271-6", 700, 1, Season::Flat, false, nullptr},
        {"1721.35.00.00", 1, "001", "005", "6421-8", 900, 1, Season::Flat, false, nullptr},
        {"1721.36.00.00", 1, "001", "001", "11202-3", 100, 1, Season::Sparse, true, nullptr},
        {"1722.01.01.00", 1, "001", "001", "11202-3", 21000, 4, Season::Flat, true, nullptr},
        {"1722.01.02.00", 1, "001", "001", "11202-3", 2400, 2, Season::Early, true, nullptr},
        {"1722.01.04.00", 1, "001", "001", "11202-3", 300, 1, Season::Flat, true, nullptr},
        {"1724.01.00.00", 1, "001", "003", "11240-6", 14000, 3, Season::Flat, false, "FU"},
        {"1724.02.00.00", 1, "001", "003", "11240-6", 1200, 1, Season::Late, false, "FU"},
        {"1761.01.00.00", 1, "001", "009", "6423-4", 120, 1, Season::Sparse, false, nullptr},
        {"1762.01.00.00", 3, "003", "004", "6440-4", 450, 1, Season::Sparse, false, nullptr},
        {"1911.38.00.00", 1, "001", "001", "58210-7", 60, 1, Season::Property, false, nullptr},
        {"1911.39.00.00", 1, "001", "001", "58210-7", 20, 1, Season::Flat, false, nullptr},
        {"1911.40.00.00", 1, "001", "001", "58210-7", 70, 1, Season::Flat, false, nullptr},
        {"1913.11.00.00", 1, "001", "001", "58210-7", 50, 1, Season::Flat, false, nullptr},
        {"1913.13.00.00", 1, "001", "001", "58210-7", 30, 1, Season::Flat, false, nullptr},
        {"1931.11.00.00", 1, "001", "001", "58210-7", 400, 1, Season::Flat, false, nullptr},
        {"1931.12.00.00", 1, "001", "001", "58210-7", 50, 1, Season::Flat, false, nullptr},
        {"1931.13.00.00", 1, "001", "001", "58210-7", 200, 1, Season::Flat, false, nullptr},
        {"2471.01.00.00", 1, "001", "007", "6430-7", 1500, 1, Season::Sparse, false, nullptr},
        {"2472.01.00.00", 1, "001", "008", "24518-2", 2000, 1, Season::Sparse, false, nullptr},
    };
    return v;
}

// Six-digit chart in which each row carries 'D' or 'C'. Heading rows end in "00" and detail rows
// end in a nonzero pair, as with 163100 and 163101. The bank headings 311100 and 312100 have no
// detail rows here; the codes below them, 311101 to 311107 and 312101 to 312115, appear only in
// the six-digit field of bankAccounts().
const std::vector<LedgerAccount>& oldChart()
{
    static const std::vector<LedgerAccount> v = {
        {"100000", "SISTEMA ORÇAMENTÁRIO", 'D'},
        {"110000", "DESPESA FIXADA", 'D'},
        {"111100", "DESPESA ORÇAMENTÁRIA FIXADA", 'D'},
        {"111101", "Despesa Orçamentária Fixada", 'D'},
        {"120000", "RECEITA PREVISTA", 'C'},
        {"121100", "RECEITA ORÇAMENTÁRIA PREVISTA", 'C'},
        {"121101", "Receita Orçamentária Prevista", 'C'},
        {"130000", "RESULTADO ORÇAMENTÁRIO SUPERAVITÁRIO", 'D'},
        {"132100", "SUPERÁVIT ORÇAMENTÁRIO", 'D'},
        {"132101", "Superávit Orçamentário", 'D'},
        {"140000", "RESULTADO ORÇAMENTÁRIO DEFICITÁRIO", 'C'},
        {"142100", "DÉFICIT ORÇAMENTÁRIO", 'C'},
        {"142101", "Déficit Orçamentário", 'C'},
        {"150000", "EXECUÇÃO DA RECEITA", 'D'},
        {"151100", "RECEITA A REALIZAR", 'D'},
        {"151101", "Receita Orçamentária a Realizar", 'D'},
        {"152100", "PREVISÃO ADICIONAL DA RECEITA", 'D'},
        {"152101", "Previsão Adicional da Receita", 'D'},
        {"153100", "RECEITA REALIZADA", 'D'},
        {"153101", "Receita Orçamentária Realizada", 'D'},
        {"160000", "EXECUÇÃO DA DESPESA", 'C'},
        {"161100", "CRÉDITO DISPONÍVEL", 'C'},
        {"161101", "Crédito Disponível", 'C'},
        {"162100", "CRÉDITOS ADICIONAIS", 'C'},
        {"162101", "Créditos Adicionais Disponíveis", 'C'},
        {"163100", "DESPESA EMPENHADA", 'C'},
        {"163101", "Despesa Orçamentária Empenhada", 'C'},
        {"200000", "SISTEMA FINANCEIRO", 'C'},
        {"240000", "RESULTADO FINANCEIRO", 'C'},
        {"241100", "RESULTADO FINANCEIRO ACUMULADO", 'C'},
        {"241101", "Resultado Financeiro de Exercícios Anteriores", 'C'},
        {"242100", "INTERFERÊNCIAS FINANCEIRAS", 'C'},
        {"242101", "Interferências Financeiras do Exercício", 'C'},
        {"300000", "SISTEMA PATRIMONIAL", 'D'},
        {"310000", "ATIVO FINANCEIRO", 'D'},
        {"311100", "BANCOS CONTA MOVIMENTO", 'D'},
        {"312100", "BANCOS CONTA VINCULADA", 'D'},
        {"313100", "RESPONSÁVEIS POR ADIANTAMENTOS", 'D'},
        {"313101", "Responsáveis por Suprimento de Fundos", 'D'},
        {"313200", "CRÉDITOS TRIBUTÁRIOS REALIZÁVEIS", 'D'},
        {"313201", "Dívida Ativa Tributária", 'D'},
        {"320000", "PASSIVO FINANCEIRO", 'C'},
        {"321100", "RESTOS A PAGAR", 'C'},
        {"321101", "Restos a Pagar Processados", 'C'},
        {"321102", "Restos a Pagar Não Processados", 'C'},
        {"321104", "Restos a Pagar - Pessoal", 'C'},
        {"321105", "Restos a Pagar - Encargos Patronais", 'C'},
        {"323600", "DEPÓSITOS E CONSIGNAÇÕES", 'C'},
        {"323601", "Contribuição Patronal a Recolher", 'C'},
        {"325100", "EMPENHOS A PAGAR", 'C'},
        {"325101", "Empenhos a Pagar do Exercício", 'C'},
        {"340000", "ATIVO PERMANENTE", 'D'},
        {"341100", "BENS MÓVEIS", 'D'},
        {"341101", "Bens Móveis", 'D'},
        {"342100", "BENS IMÓVEIS", 'D'},
        {"342101", "Bens Imóveis", 'D'},
        {"350000", "SALDO PATRIMONIAL DEFICITÁRIO", 'D'},
        {"351100", "PASSIVO REAL A DESCOBERTO", 'D'},
        {"351101", "Passivo Real a Descoberto", 'D'},
        {"360000", "SALDO PATRIMONIAL", 'C'},
        {"361100", "ATIVO REAL LÍQUIDO", 'C'},
        {"361101", "Ativo Real Líquido", 'C'},
        {"390000", "RESULTADO PATRIMONIAL", 'C'},
        {"391100", "RESULTADO PATRIMONIAL DO EXERCÍCIO", 'C'},
        {"391101", "Resultado Patrimonial do Exercício", 'C'},
        {"400000", "SISTEMA DE RESULTADO", 'C'},
        {"450000", "RESULTADO ECONÔMICO", 'C'},
        {"451100", "RESULTADO ECONÔMICO DO EXERCÍCIO", 'C'},
        {"451101", "Resultado Econômico do Exercício", 'C'},
        {"460000", "VARIAÇÕES ATIVAS", 'C'},
        {"461100", "RECEITAS E VARIAÇÕES ATIVAS", 'C'},
        {"461101", "Receitas e Variações Ativas", 'C'},
        {"490000", "VARIAÇÕES PASSIVAS", 'D'},
        {"491100", "DESPESAS E VARIAÇÕES PASSIVAS", 'D'},
        {"491101", "Despesas e Variações Passivas", 'D'},
    };
    return v;
}

// Nine-digit chart; each row has a name, an optional "F"/"P" marker, then 'P' or 'O', 'S' or 'A',
// and 'D' or 'C'. Checked row by row, 'P' is on every row of classes 1 to 4 and 'O' on every row
// of classes 5 and 6. The "F"/"P" marker is null on 100000000, 110000000 and 200000000 and on
// every row from class 3 onward.
const std::vector<CourtAccount>& courtChart()
{
    // The 'D'/'C' letter is the same within each class except for 123810000 and 123810101, which
    // carry 'C' inside class 1. 'S' and 'A' cannot be told apart from trailing zeros: 521100000
    // and 622110000 are 'A' rows, so code that needs that distinction must read the letter rather
    // than the code.
    static const std::vector<CourtAccount> v = {
        {"100000000", "ATIVO", nullptr, 'P', 'S', 'D'},
        {"110000000", "ATIVO CIRCULANTE", nullptr, 'P', 'S', 'D'},
        {"111000000", "CAIXA E EQUIVALENTES DE CAIXA", "F", 'P', 'S', 'D'},
        {"111110000", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL", "F", 'P', 'S', 'D'},
        {"111110201", "Bancos Conta Movimento", "F", 'P', 'A', 'D'},
        {"111110301", "Bancos Conta Vinculada", "F", 'P', 'A', 'D'},
        {"113000000", "DEMAIS CRÉDITOS E VALORES A CURTO PRAZO", "F", 'P', 'S', 'D'},
        {"113110000", "ADIANTAMENTOS CONCEDIDOS", "F", 'P', 'S', 'D'},
        {"113110101", "Suprimento de Fundos - Adiantamentos", "F", 'P', 'A', 'D'},
        {"115000000", "ESTOQUES", "P", 'P', 'S', 'D'},
        {"115610000", "ALMOXARIFADO", "P", 'P', 'S', 'D'},
        {"115610101", "Material de Consumo em Almoxarifado", "P", 'P', 'A', 'D'},
        {"120000000", "ATIVO NÃO CIRCULANTE", "P", 'P', 'S', 'D'},
        {"121000000", "ATIVO REALIZÁVEL A LONGO PRAZO", "P", 'P', 'S', 'D'},
        {"121110000", "CRÉDITOS TRIBUTÁRIOS A RECEBER A LONGO PRAZO", "P", 'P', 'S', 'D'},
        {"121110101", "Dívida Ativa Tributária", "P", 'P', 'A', 'D'},
        {"122000000", "INVESTIMENTOS", "P", 'P', 'S', 'D'},
        {"122110000", "PARTICIPAÇÕES PERMANENTES", "P", 'P', 'S', 'D'},
        {"122110101", "Ações da Companhia de Águas e Esgotos de Rondônia", "P", 'P', 'A', 'D'},
        {"123000000", "IMOBILIZADO", "P", 'P', 'S', 'D'},
        {"123110000", "BENS MÓVEIS", "P", 'P', 'S', 'D'},
        {"123110101", "Máquinas, Aparelhos e Equipamentos", "P", 'P', 'A', 'D'},
        {"123110201", "Veículos", "P", 'P', 'A', 'D'},
        {"123110301", "Móveis e Utensílios", "P", 'P', 'A', 'D'},
        {"123110401", "Equipamentos de Processamento de Dados", "P", 'P', 'A', 'D'},
        {"123210000", "BENS IMÓVEIS", "P", 'P', 'S', 'D'},
        {"123210101", "Edificações", "P", 'P', 'A', 'D'},
        {"123210201", "Terrenos", "P", 'P', 'A', 'D'},
        {"123210301", "Obras em Andamento", "P", 'P', 'A', 'D'},
        {"123810000", "DEPRECIAÇÃO ACUMULADA", "P", 'P', 'S', 'C'},
        {"123810101", "Depreciação Acumulada - Bens Móveis", "P", 'P', 'A', 'C'},
        {"200000000", "PASSIVO E PATRIMÔNIO LÍQUIDO", nullptr, 'P', 'S', 'C'},
        {"210000000", "PASSIVO CIRCULANTE", "F", 'P', 'S', 'C'},
        {"211000000", "OBRIGAÇÕES TRABALHISTAS E PREVIDENCIÁRIAS", "F", 'P', 'S', 'C'},
        {"211110000", "PESSOAL A PAGAR", "F", 'P', 'S', 'C'},
        {"211110101", "Salários e Vencimentos a Pagar", "F", 'P', 'A', 'C'},
        {"211410000", "ENCARGOS SOCIAIS A PAGAR", "F", 'P', 'S', 'C'},
        {"211410101", "Contribuições Patronais a Pagar", "F", 'P', 'A', 'C'},
        {"213000000", "FORNECEDORES E CONTAS A PAGAR", "F", 'P', 'S', 'C'},
        {"213110000", "FORNECEDORES NACIONAIS", "F", 'P', 'S', 'C'},
        {"213110101", "Fornecedores e Contas a Pagar", "F", 'P', 'A', 'C'},
        {"220000000", "PASSIVO NÃO CIRCULANTE", "P", 'P', 'S', 'C'},
        {"222000000", "EMPRÉSTIMOS E FINANCIAMENTOS A LONGO PRAZO", "P", 'P', 'S', 'C'},
        {"222110000", "EMPRÉSTIMOS INTERNOS", "P", 'P', 'S', 'C'},
        {"222110101", "Financiamentos Internos", "P", 'P', 'A', 'C'},
        {"230000000", "PATRIMÔNIO LÍQUIDO", "P", 'P', 'S', 'C'},
        {"231000000", "PATRIMÔNIO SOCIAL", "P", 'P', 'S', 'C'},
        {"231110000", "PATRIMÔNIO SOCIAL", "P", 'P', 'S', 'C'},
        {"231110101", "Patrimônio Social", "P", 'P', 'A', 'C'},
        {"237000000", "RESULTADOS ACUMULADOS", "P", 'P', 'S', 'C'},
        {"237110000", "SUPERÁVITS OU DÉFICITS ACUMULADOS", "P", 'P', 'S', 'C'},
        {"237110101", "Superávits ou Déficits Acumulados", "P", 'P', 'A', 'C'},
        {"300000000", "VARIAÇÃO PATRIMONIAL DIMINUTIVA", nullptr, 'P', 'S', 'D'},
        {"311000000", "PESSOAL E ENCARGOS", nullptr, 'P', 'S', 'D'},
        {"311110000", "REMUNERAÇÃO A PESSOAL", nullptr, 'P', 'S', 'D'},
        {"311110101", "Vencimentos e Vantagens Fixas", nullptr, 'P', 'A', 'D'},
        {"312110000", "ENCARGOS PATRONAIS", nullptr, 'P', 'S', 'D'},
        {"312110101", "Contribuições Patronais", nullptr, 'P', 'A', 'D'},
        {"332000000", "USO DE BENS, SERVIÇOS E CONSUMO DE CAPITAL", nullptr, 'P', 'S', 'D'},
        {"332110000", "USO DE MATERIAL DE CONSUMO", nullptr, 'P', 'S', 'D'},
        {"332110101", "Consumo de Material", nullptr, 'P', 'A', 'D'},
        {"333110000", "DIÁRIAS", nullptr, 'P', 'S', 'D'},
        {"333110101", "Diárias", nullptr, 'P', 'A', 'D'},
        {"333310000", "SERVIÇOS DE TERCEIROS", nullptr, 'P', 'S', 'D'},
        {"333310101", "Serviços de Terceiros", nullptr, 'P', 'A', 'D'},
        {"333910000", "DEPRECIAÇÃO", nullptr, 'P', 'S', 'D'},
        {"333910101", "Depreciação de Bens Móveis", nullptr, 'P', 'A', 'D'},
        {"341110000", "JUROS E ENCARGOS DE EMPRÉSTIMOS", nullptr, 'P', 'S', 'D'},
        {"341110101", "Juros da Dívida Contratual", nullptr, 'P', 'A', 'D'},
        {"351110000", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS", nullptr, 'P', 'S', 'D'},
        {"351110101", "Transferências Financeiras Concedidas", nullptr, 'P', 'A', 'D'},
        {"351210000", "DEDUÇÕES PARA O FUNDEB", nullptr, 'P', 'S', 'D'},
        {"351210101", "Transferências ao FUNDEB", nullptr, 'P', 'A', 'D'},
        {"352110000", "SUBVENÇÕES E AUXÍLIOS", nullptr, 'P', 'S', 'D'},
        {"352110101", "Subvenções e Auxílios Concedidos", nullptr, 'P', 'A', 'D'},
        {"363110000", "DESINCORPORAÇÃO DE ATIVOS", nullptr, 'P', 'S', 'D'},
        {"363110101", "Baixa de Bens Móveis", nullptr, 'P', 'A', 'D'},
        {"400000000", "VARIAÇÃO PATRIMONIAL AUMENTATIVA", nullptr, 'P', 'S', 'C'},
        {"411110000", "IMPOSTOS", nullptr, 'P', 'S', 'C'},
        {"411110101", "Impostos Municipais", nullptr, 'P', 'A', 'C'},
        {"412110000", "TAXAS", nullptr, 'P', 'S', 'C'},
        {"412110101", "Taxas Municipais", nullptr, 'P', 'A', 'C'},
        {"421110000", "CONTRIBUIÇÕES", nullptr, 'P', 'S', 'C'},
        {"421110101", "Contribuição de Iluminação Pública", nullptr, 'P', 'A', 'C'},
        {"441110000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", nullptr, 'P', 'S', 'C'},
        {"441110101", "Remuneração de Depósitos Bancários", nullptr, 'P', 'A', 'C'},
        {"443110000", "MULTAS E JUROS", nullptr, 'P', 'S', 'C'},
        {"443110101", "Multas e Juros de Mora", nullptr, 'P', 'A', 'C'},
        {"451110000", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS", nullptr, 'P', 'S', 'C'},
        {"451110101", "Transferências Financeiras Recebidas", nullptr, 'P', 'A', 'C'},
        {"452110000", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", nullptr, 'P', 'S', 'C'},
        {"452110101", "Transferências da União", nullptr, 'P', 'A', 'C'},
        {"452210101", "Transferências dos Estados", nullptr, 'P', 'A', 'C'},
        {"452410101", "Transferências do FUNDEB", nullptr, 'P', 'A', 'C'},
        {"452510101", "Transferências de Convênios", nullptr, 'P', 'A', 'C'},
        {"455110000", "DOAÇÕES RECEBIDAS", nullptr, 'P', 'S', 'C'},
        {"455110101", "Doações de Bens Móveis", nullptr, 'P', 'A', 'C'},
        {"500000000", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO", nullptr, 'O', 'S', 'D'},
        {"521000000", "PREVISÃO DA RECEITA", nullptr, 'O', 'S', 'D'},
        {"521100000", "Previsão Inicial da Receita", nullptr, 'O', 'A', 'D'},
        {"522000000", "FIXAÇÃO DA DESPESA", nullptr, 'O', 'S', 'D'},
        {"522110000", "Dotação Orçamentária Inicial", nullptr, 'O', 'A', 'D'},
        {"522120000", "Dotação Adicional por Tipo de Crédito", nullptr, 'O', 'A', 'D'},
        {"600000000", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO", nullptr, 'O', 'S', 'C'},
        {"621000000", "EXECUÇÃO DA RECEITA", nullptr, 'O', 'S', 'C'},
        {"621100000", "Receita a Realizar", nullptr, 'O', 'A', 'C'},
        {"621200000", "Receita Realizada", nullptr, 'O', 'A', 'C'},
        {"622000000", "EXECUÇÃO DA DESPESA", nullptr, 'O', 'S', 'C'},
        {"622110000", "Crédito Disponível", nullptr, 'O', 'A', 'C'},
        {"622130000", "CRÉDITO UTILIZADO", nullptr, 'O', 'S', 'C'},
        {"622130100", "Crédito Empenhado a Liquidar", nullptr, 'O', 'A', 'C'},
        {"622130300", "Crédito Empenhado Liquidado a Pagar", nullptr, 'O', 'A', 'C'},
        {"622130400", "Crédito Empenhado Liquidado Pago", nullptr, 'O', 'A', 'C'},
    };
    return v;
}

// Company names as bare strings; nothing in this file gives them codes, so anything that picks
// from them by index must stay inside the vector's size.
const std::vector<const char*>& companyNames()
{
    static const std::vector<const char*> v = {
        "Papelaria Central Ltda", "Auto Posto Rio Claro Ltda", "Construtora Guaporé Ltda",
        "Distribuidora de Medicamentos Amazônia Ltda", "Oficina Mecânica São Cristóvão ME",
        "Supermercado Bom Preço Ltda", "Informática Rondônia Sistemas Ltda", "Transportes Vale do Jamari Ltda",
        "Comercial Agropecuária Ouro Verde Ltda", "Gráfica e Editora Pioneira Ltda",
        "Madeireira Três Irmãos Ltda", "Engenharia e Pavimentação Madeira Ltda",
        "Clínica de Imagem São Lucas Ltda", "Laboratório de Análises Clínicas Vida Ltda",
        "Cooperativa de Transporte Escolar Coopertrans", "Eletro Norte Materiais Elétricos Ltda",
        "Construções e Serviços Mamoré Ltda", "Hospitalar Rondoniense Comércio Ltda",
        "Móveis e Decorações Cacoal Ltda", "Telecomunicações Conecta Norte Ltda",
        "Padaria e Confeitaria Pão Nosso ME", "Limpa Bem Produtos de Limpeza Ltda",
        "Auto Peças Jaru Ltda", "Consultoria Contábil Exata Ltda", "Segurança Patrimonial Vigia Ltda",
        "Brasil Pneus Comércio Ltda", "Materiais de Construção Aliança Ltda", "Frigorífico Boi Gordo Ltda",
        "Hortifrúti Produtor Rural Ltda", "Serviços Médicos Integrados Ltda",
        "Tratores e Máquinas Agrícolas Nortão Ltda", "Farmácia Popular Rio Claro Ltda",
        "Uniformes Escolares Arte Fina Ltda", "Gás e Água Mineral Cristal Ltda",
        "Viação Rondônia Ltda", "Cimentos e Artefatos Pimenta Bueno Ltda",
        "Empresa Brasileira de Correios e Telégrafos", "Centrais Elétricas de Rondônia S.A.",
        "Companhia de Águas e Esgotos de Rondônia", "Associação de Pais e Amigos dos Excepcionais - APAE",
    };
    return v;
}

// Individual names as bare strings, shaped like companyNames() and, like it, carrying no codes or
// other fields.
const std::vector<const char*>& personNames()
{
    static const std::vector<const char*> v = {
        "José Aparecido da Silva", "Maria das Graças Oliveira", "João Batista Pereira", "Ana Paula Rodrigues",
        "Francisco de Assis Lima", "Antônia Conceição Souza", "Carlos Eduardo Martins", "Luciana Araújo Castro",
        "Sebastião Ribeiro Neto", "Raimunda Nonata Cardoso", "Paulo César Monteiro", "Sônia Maria Figueiredo",
        "Marcos Vinícius Teixeira", "Rosângela Aparecida Dias", "Edson Luiz Nogueira", "Cláudia Regina Barros",
        "Valdir Gomes de Azevedo", "Jussara Helena Pinto", "Wellington Soares Brito", "Elaine Cristina Moura",
        "Gilberto Antônio Freitas", "Patrícia Fernandes Rocha", "Rogério Henrique Campos", "Simone Rezende Vieira",
        "Adriano José Carvalho", "Tereza Cristina Mendes", "Fábio Augusto Correia", "Vanessa Lima Sampaio",
        "Reginaldo Bezerra Costa", "Juliana Moreira Santos",
    };
    return v;
}

// Each product has a description, a unit string and an integer. The unit is free text shared by
// many rows ("UN", "LT", "PCT" and others), so it cannot identify a product; the description is
// the only field that differs on every row.
const std::vector<Product>& products()
{
    static const std::vector<Product> v = {
        {"Papel sulfite A4 75 g/m² - resma com 500 folhas", "RESMA", 2490},
        {"Caneta esferográfica azul", "UN", 120},
        {"Grampeador de mesa 26/6", "UN", 2150},
        {"Pasta suspensa marmorizada", "UN", 310},
        {"Toner para impressora laser", "UN", 18900},
        {"Óleo diesel S10", "LT", 619},
        {"Gasolina comum", "LT", 639},
        {"Óleo lubrificante para motor 15W40", "LT", 2890},
        {"Arroz tipo 1 - pacote de 5 kg", "PCT", 2750},
        {"Feijão carioca tipo 1 - pacote de 1 kg", "PCT", 890},
        {"Leite em pó integral - lata de 400 g", "LATA", 1690},
        {"Óleo de soja - garrafa de 900 ml", "UN", 780},
        {"Macarrão espaguete - pacote de 500 g", "PCT", 450},
        {"Açúcar cristal - pacote de 5 kg", "PCT", 2390},
        {"Carne bovina moída de 1ª", "KG", 3490},
        {"Frango congelado inteiro", "KG", 1290},
        {"Detergente líquido neutro 500 ml", "FR", 260},
        {"Água sanitária 1 litro", "LT", 390},
        {"Sabão em pó 1 kg", "CX", 1190},
        {"Papel higiênico folha dupla - fardo com 64 rolos", "FD", 8990},
        {"Saco de lixo 100 litros - pacote com 100", "PCT", 4590},
        {"Luva de procedimento tamanho M - caixa com 100", "CX", 2890},
        {"Seringa descartável 5 ml", "UN", 45},
        {"Dipirona sódica 500 mg comprimido", "CP", 12},
        {"Paracetamol 500 mg comprimido", "CP", 9},
        {"Amoxicilina 500 mg cápsula", "CAP", 38},
        {"Gaze estéril 7,5 x 7,5 cm - pacote com 10", "PCT", 190},
        {"Álcool etílico 70% - 1 litro", "LT", 990},
        {"Máscara cirúrgica descartável - caixa com 50", "CX", 1590},
        {"Cimento Portland CP II 50 kg", "SC", 3890},
        {"Areia média lavada", "M3", 12000},
        {"Brita nº 1", "M3", 14500},
        {"Tinta látex acrílica branca 18 litros", "GL", 28900},
        {"Lâmpada LED 9 W bivolt", "UN", 890},
        {"Pneu 275/80 R22,5 para ônibus escolar", "UN", 189000},
        {"Bateria automotiva 150 Ah", "UN", 98000},
        {"Cadeira escolar universitária", "UN", 18900},
        {"Giz de cera - caixa com 12 cores", "CX", 590},
        {"Caderno brochura 96 folhas", "UN", 680},
        {"Lápis preto nº 2", "UN", 75},
    };
    return v;
}

// Street names mixed with rural-line entries that already end in a kilometre marker after a comma,
// such as "Linha 45, Km 12"; text built from these entries must allow for that comma.
const std::vector<const char*>& streets()
{
    static const std::vector<const char*> v = {
        "Rua das Flores", "Avenida Brasil", "Rua Tiradentes", "Avenida Rio Branco", "Rua Dom Pedro II",
        "Linha 45, Km 12", "Rua Castelo Branco", "Avenida Marechal Rondon", "Rua Sete de Setembro",
        "Travessa Guaporé", "Rua Pinheiro Machado", "Linha 28, Km 7",
    };
    return v;
}

// School names only; no unit, entity or binding is attached to them in this table.
const std::vector<const char*>& schools()
{
    static const std::vector<const char*> v = {
        "EMEF Tiradentes", "EMEF Monteiro Lobato", "EMEIF Cecília Meireles", "Creche Municipal Pequeno Príncipe",
        "EMEF Rui Barbosa", "EMEIEF Paulo Freire",
    };
    return v;
}

}  // namespace velmar::klav::demo
