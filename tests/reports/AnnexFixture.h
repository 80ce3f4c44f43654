#pragma once
// The municipality the annex tests print for: the client record of "Vila Teste" for the
// fixture's exercise, with its two signatories (the mayor at the left, the accountant in the
// centre), and two entities.

#include "common/KlavFixture.h"

namespace velmar::test {

// The client record alone, for tests that name their own entities.
inline void insertTestClient(KlavFixture& db)
{
    db.insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
              {"1, '" + QString::number(db.year()) + "', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', "
               "'Ana Prefeita', 'Prefeita Municipal', 'Bruno Contador', 'Contador'"});
}

inline void insertTestMunicipality(KlavFixture& db)
{
    insertTestClient(db);
    db.insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'FUNDO DE SAÚDE'"});
}

}  // namespace velmar::test
