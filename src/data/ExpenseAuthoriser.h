#pragma once
// The expense authoriser of a management unit: NOME_ORDENA, CARGO_ORDENA and CPF_ORDENA of
// its TABEMPRESA row, printed in the right-hand signature when the print settings ask for
// it. The unit code is the text of the binding-group box; it reaches SQL as an integer
// parameter, so a text that is not a number raises ConversionError and the report is not
// launched.

#include <QString>

#include "data/WorkingContext.h"
#include "db/Db.h"

namespace velmar {

struct ExpenseAuthoriser {
    QString nome;
    QString cargo;
    QString cpf;
};

// The authoriser of unit `code`; all empty when the code is blank or the unit has no row.
ExpenseAuthoriser findAuthoriser(db::Database& database, const QString& code);

// Fills VarOrdenaDespesaNome, VarOrdenaDespesaCargo and VarOrdenaDespesaCPF of the context.
void GetOrdenador(db::Database& database, const QString& code, WorkingContext& context);

}  // namespace velmar
