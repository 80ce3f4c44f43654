#pragma once
// The municipality the annex tests print for: the client record of "Vila Teste" with its
// two signatories (the mayor at the left, the accountant in the centre) and two entities.

#include "common/KlavFixture.h"

namespace velmar::test {

inline void insertTestMunicipality(KlavFixture& db)
{
    db.insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
              {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
               "'Bruno Contador', 'Contador'"});
    db.insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'FUNDO DE SAÚDE'"});
}

}  // namespace velmar::test
