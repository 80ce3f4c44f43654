/*
 * Looks up a unit's expense authoriser in TABEMPRESA, reading name, office and CPF in one short
 * committed transaction. GetOrdenador copies the result into the working context's
 * VarOrdenaDespesa fields.
 */
#include "data/ExpenseAuthoriser.h"

#include "data/Conversion.h"

namespace velmar {

ExpenseAuthoriser findAuthoriser(db::Database& database, const QString& code)
{
    ExpenseAuthoriser o;
    // A blank code skips both the conversion and the query, and all fields come back empty.
    if (code.trimmed().isEmpty()) return o;
    const std::int64_t unidade = typedInteger(code);
    db::Transaction tr(database);
    db::Statement st(tr, QStringLiteral("SELECT NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA FROM TABEMPRESA WHERE EMPRESA = ?"));
    st.bind(0, unidade);
    st.execute();
    // Only the first matching row counts. With none, the empty authoriser is returned.
    if (st.next()) o = {st.text("NOME_ORDENA"), st.text("CARGO_ORDENA"), st.text("CPF_ORDENA")};
    st.close();
    tr.commit();
    return o;
}

void GetOrdenador(db::Database& database, const QString& code, WorkingContext& context)
{
    const ExpenseAuthoriser o = findAuthoriser(database, code);
    context.VarOrdenaDespesaNome = o.nome;
    context.VarOrdenaDespesaCargo = o.cargo;
    context.VarOrdenaDespesaCPF = o.cpf;
}

}  // namespace velmar
