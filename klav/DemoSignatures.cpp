/*
 * Builds one signature record per entity and hands them to writeSignatures for the document store.
 * Inside one transaction, committed before writing, it reads the first CADCLI row into a left
 * block (PREN, PRE, type 1) and a centre block (CONN, CON, type 2). It then walks TABEMPRESA in
 * EMPRESA order. If CADCLI has no row, both blocks keep their default values.
 */
#include "DemoSignatures.h"

#include <vector>

#include "data/SignatureRecords.h"
#include "data/XmlDocumentStore.h"

namespace velmar {

void writeDemoSignatures(db::Database& database, const QString& dataDir)
{
    std::vector<EntitySignatures> entities;
    {
        db::Transaction tr(database);
        EntitySignatures::Block prefeito, contador;
        db::Statement cli(tr, QStringLiteral("select * from CADCLI"));
        cli.execute();
        if (cli.next()) {
            prefeito = {true, cli.text("PREN").trimmed(), cli.text("PRE").trimmed(), {}, 1};
            contador = {true, cli.text("CONN").trimmed(), cli.text("CON").trimmed(), {}, 2};
        }
        cli.close();
        db::Statement emp(tr, QStringLiteral("SELECT EMPRESA, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA FROM TABEMPRESA "
                                             "ORDER BY EMPRESA"));
        for (emp.execute(); emp.next();) {
            EntitySignatures e;
            e.empresa = int(emp.integer("EMPRESA"));
            const QString ordenador = emp.text("NOME_ORDENA").trimmed();
            // An entity with an empty NOME_ORDENA takes the client's left block; otherwise its own
            // name, title and CPF_ORDENA form a type 1 block. The right block stays at its
            // default.
            e.esquerda = ordenador.isEmpty()
                             ? prefeito
                             : EntitySignatures::Block{true, ordenador, emp.text("CARGO_ORDENA").trimmed(),
                                                         emp.text("CPF_ORDENA").trimmed(), 1};
            e.centro = contador;
            entities.push_back(e);
        }
        emp.close();
        tr.commit();
    }
    XmlDocumentStore store(database);
    writeSignatures(store, dataDir, entities);
}

}  // namespace velmar
