// Anexo TC-04, "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA": for every level of the
// revenue classification, the updated forecast against the collection of the month and up
// to the month, with the excess or the shortfall. Its built-in layout is TFrmAnexo04.json
// beside this file.

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/DataSource.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo04";

AnnexVariants variantesDoAnexo()
{
    AnnexVariants v;
    v.periodo = PeriodRule::January;
    v.filtro = FilterRule{"RECDIS", FilterStyle::Where};
    v.cabecalho = HeaderRule::EntityClientGroup;
    v.localData = PlaceDateRule::LastDayOfMonth;
    v.assinaturas = SignatureRule::EntityAware;
    v.blocoDireito = true;
    return v;
}

// One call of a revenue procedure over the period, joined to RECDIS only when a filter applies.
SqlFragment chamada(const QString& procedimento, const Period& periodo, const SqlFragment& filtro)
{
    QString colunas;
    for (int k = 1; k <= 7; ++k) colunas += QString("A.N%1, A.NOME%1, ").arg(k);
    SqlFragment sql;
    sql.sql = "SELECT " + colunas + "A.ORCADA_ATUAL, A.MES, A.ATUAL FROM " + procedimento + "(?, ?) A ";
    sql.params = {periodo.inicio, periodo.fim};
    if (!filtro.isEmpty()) {
        sql.sql += " INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA ";
        sql += filtro;
    }
    return sql;
}

class TFrmAnexo04 : public AnnexForm {
public:
    TFrmAnexo04() : AnnexForm(kForm, "   VELMAR Anexo 4", variantesDoAnexo()) {}

    // One line of `qrContas`.
    struct Conta {
        engine::Value codre;   // text, or null when the procedure gave the level no code
        QString nomre;
        Currency previstoAtu, noMes, ateMes;
    };

    // The lines of one procedure's rows: per level 1..7 the sums of the rows grouped by the
    // level's code and name, leaving out levels without a name; with `semCodigo9`, codes
    // that begin with 9 (deductions inside the revenue) are dropped.
    static std::vector<Conta> niveis(const engine::DataSource& rows, bool semCodigo9);
    // Whether a line counts in the totals: the first level of the revenue ("x000.00.00.00")
    // or of the deductions ("91000.00.00").
    static bool primeiroNivel(const QString& codre);

protected:
    void gera(AnnexRun& run) override;
};

// A null code is a group of its own, as GROUP BY keeps it.
using Chave = std::tuple<bool, QString, QString>;

Chave chaveDe(const TFrmAnexo04::Conta& c)
{
    return {engine::isNull(c.codre), engine::isNull(c.codre) ? QString() : engine::toText(c.codre), c.nomre};
}

std::vector<TFrmAnexo04::Conta> TFrmAnexo04::niveis(const engine::DataSource& rows, bool semCodigo9)
{
    const int orcada = rows.fieldIndex("ORCADA_ATUAL");
    const int mes = rows.fieldIndex("MES");
    const int atual = rows.fieldIndex("ATUAL");
    auto money = [&](int row, int field) { return engine::toCurrency(rows.value(row, field)).value_or(Currency()); };
    std::vector<Conta> out;
    for (int k = 1; k <= 7; ++k) {
        const int codigo = rows.fieldIndex(QString("N%1").arg(k));
        const int nome = rows.fieldIndex(QString("NOME%1").arg(k));
        std::map<Chave, Conta> grupos;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const engine::Value n = rows.value(r, nome);
            if (engine::isNull(n)) continue;   // HAVING NOMEk IS NOT NULL
            const engine::Value c = rows.value(r, codigo);
            if (semCodigo9 && (engine::isNull(c) || engine::toText(c).startsWith('9'))) continue;
            Conta linha{c, engine::toText(n), {}, {}, {}};
            Conta& g = grupos.try_emplace(chaveDe(linha), linha).first->second;
            g.previstoAtu += money(r, orcada);
            g.noMes += money(r, mes);
            g.ateMes += money(r, atual);
        }
        for (auto& [chave, conta] : grupos) out.push_back(std::move(conta));
    }
    return out;
}

bool TFrmAnexo04::primeiroNivel(const QString& codre)
{
    return codre.mid(1, 12) == QLatin1String("000.00.00.00") || codre.left(11) == QLatin1String("91000.00.00");
}

void TFrmAnexo04::gera(AnnexRun& run)
{
    const SqlFragment filtro = run.filtro("RECDIS");
    const SqlDataSource& receitas = run.consulta(chamada("RECEITA_NIVEL", run.periodo(), filtro));
    const SqlDataSource& deducoes = run.consulta(chamada("RECEITA_NIVEL_DEDUCOES", run.periodo(), filtro));

    std::vector<Conta> contas = niveis(receitas, true);
    for (Conta& c : niveis(deducoes, false)) contas.push_back(std::move(c));
    // As the union of the levels: identical lines once, then in the order of the codes.
    auto ordem = [](const Conta& a, const Conta& b) {
        return std::tuple(chaveDe(a), a.previstoAtu, a.noMes, a.ateMes)
               < std::tuple(chaveDe(b), b.previstoAtu, b.noMes, b.ateMes);
    };
    auto igual = [](const Conta& a, const Conta& b) {
        return chaveDe(a) == chaveDe(b) && a.previstoAtu == b.previstoAtu && a.noMes == b.noMes && a.ateMes == b.ateMes;
    };
    std::sort(contas.begin(), contas.end(), ordem);
    contas.erase(std::unique(contas.begin(), contas.end(), igual), contas.end());

    auto qrContas = std::make_unique<engine::MemoryDataSource>(
        QStringList{"codre", "nomre", "PREVISTOATU", "NOMES", "ATEMES", "PARAMAIS", "PARAMENOS"});
    Currency totalPrevisto, totalNoMes, totalAteMes;
    for (const Conta& c : contas) {
        const Currency d = c.previstoAtu - c.ateMes;
        const Currency paraMais = d.isNegative() ? -d : Currency();
        const Currency paraMenos = d.isNegative() ? Currency() : d;
        qrContas->addRow({c.codre, c.nomre, c.previstoAtu, c.noMes, c.ateMes, paraMais, paraMenos});
        if (!engine::isNull(c.codre) && primeiroNivel(engine::toText(c.codre))) {
            totalPrevisto += c.previstoAtu;
            totalNoMes += c.noMes;
            totalAteMes += c.ateMes;
        }
    }
    run.setPrincipal(std::move(qrContas));
    auto total = [](Currency value) { return [value](const engine::HookContext&) { return engine::Value(value); }; };
    run.hooks.variableValue("totalPrevisto", total(totalPrevisto))
        .variableValue("totalNoMes", total(totalNoMes))
        .variableValue("totalAteMes", total(totalAteMes))
        .variableValue("totalDiferenca", total(totalPrevisto - totalAteMes));
}

ReportRegistration registration{kForm, make<TFrmAnexo04>};

}  // namespace

}  // namespace velmar::reports
