/*
 * Builds the SQL call of a stored procedure with one placeholder per bound parameter, and a
 * calculated-field step that turns the listed columns of each row into exact currency.
 */
#include "reports/lc101/ProcedimentosIn13.h"

#include "data/Conversao.h"
#include "data/WorkingContext.h"

namespace velmar::reports {

// With an entity selected, the "_ENT" procedure is called with the entity as its first parameter;
// for example, two arguments give "SELECT * FROM name_ENT(?, ?, ?)".
SqlFragment chamadaIn13(const QString& procedimento, const WorkingContext& contexto,
                        std::vector<db::Value> argumentos, const QString& complemento)
{
    SqlFragment sql;
    QString nome = procedimento;
    if (contexto.temEntidade()) {
        nome += QStringLiteral("_ENT");
        sql.params.push_back(inteiroDigitado(contexto.VarEntidade));
    }
    for (db::Value& a : argumentos) sql.params.push_back(std::move(a));
    QStringList marcas;
    for (std::size_t i = 0; i < sql.params.size(); ++i) marcas << QStringLiteral("?");
    sql.sql = QStringLiteral("SELECT * FROM ") + nome + "(" + marcas.join(", ") + ")" + complemento;
    return sql;
}

CalculatedFields dinheiroExato(const QStringList& colunas)
{
    CalculatedFields c;
    c.calculate = [colunas](CalcRow& row) {
        for (const QString& coluna : colunas) {
            const engine::Value& v = row.value(coluna);
            // Null stays null; a value that does not convert becomes zero.
            if (!engine::isNull(v)) row.set(coluna, engine::toCurrency(v).value_or(Currency()));
        }
    };
    return c;
}

}  // namespace velmar::reports
