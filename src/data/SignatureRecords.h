#pragma once
// The signature document of the entities, "ASSINATURA_RELATORIO.XML": written by the
// accounting system's accounts module into the document store, read here into
// `CdsAssinatura`, one row per entity. Report forms select the entity's row with
// VerificaAssinatura and read the names and titles of its three signatures.
//
//   SignatureRecords signatures(store);
//   signatures.VerificaAssinatura(ctx.VarEntidade, Diretorio("D"));
//   const QString nome = signatures.CdsAssinatura().text("NOME_ESQUERDA");   // "" when none

#include <vector>

#include <QString>

#include "table/MemTable.h"
#include "data/XmlDocumentStore.h"

namespace velmar {

inline const QString kSignaturesDocument = QStringLiteral("ASSINATURA_RELATORIO.XML");

// The sixteen fields of the document, in their order.
void defineSignatureFields(MemTable& table);

// The entity code as the document writes it: padded to four digits, read as a number and
// written without leading zeros, so "01", "0001" and "1" all give "1". A code that is not a
// number raises ConversionError.
QString normaliseCompanyCode(const QString& code);

// One entity's signature record: its code and the left, centre and right blocks, as the
// document's fields name them (FAZ_, NOME_, CARGO_, CPF_, TIPO_ + ESQUERDA/CENTRO/DIREITA).
struct EntitySignatures {
    struct Block {
        bool faz = false;
        QString nome, cargo, cpf;
        int tipo = 0;
    };
    int empresa = 0;
    Block esquerda, centro, direita;
};

class SignatureRecords {
public:
    explicit SignatureRecords(XmlDocumentStore& store);

    // Reloads the document from the store (taking over a file of the data directory
    // `dataDir` first) and filters `CdsAssinatura` to the rows of the entity. The filter
    // stays until the next call; the cursor is on the entity's first row, or on none.
    void VerificaAssinatura(const QString& code, const QString& dataDir);

    MemTable& CdsAssinatura() { return table_; }
    // The record under the cursor (empty blocks when there is none).
    EntitySignatures currentRecord() const;
    bool isOpen() const { return open_; }

private:
    XmlDocumentStore& store_;
    MemTable table_;
    bool open_ = false;
};

// Writes the signature document of `entities` into the store (replacing what it holds).
// `dataDir` may be empty when there is no data directory to take files over from.
void writeSignatures(XmlDocumentStore& store, const QString& dataDir, const std::vector<EntitySignatures>& entities);

}  // namespace velmar
