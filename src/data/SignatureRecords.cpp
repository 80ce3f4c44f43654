/*
 * Defines the sixteen-field layout of the signature document and moves records between
 * XmlDocumentStore and MemTable. VerificaAssinatura loads or creates the document and filters it
 * to one entity, currentRecord copies the row under the cursor into an EntitySignatures, and
 * writeSignatures builds a fresh table from a list and stores it. Every field name is built from
 * one of the three side names, so the define, read and write loops must use the same names.
 */
#include "data/SignatureRecords.h"

#include "core/Dates.h"
#include "data/Conversion.h"

namespace velmar {

namespace {

const QString kCompanyCode = QStringLiteral("COD_EMPRESA");

// Appends "/" unless the directory is empty or already ends in either separator; an empty
// directory stays empty, so the store gets a bare file name and looks for no file.
QString withSeparator(const QString& dir)
{
    return dir.isEmpty() || dir.endsWith(u'/') || dir.endsWith(u'\\') ? dir : dir + u'/';
}

}  // namespace

void defineSignatureFields(MemTable& table)
{
    table.addField(FieldDef::string(kCompanyCode, 6));
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString l = QString::fromLatin1(side);
        table.addField(FieldDef::boolean("FAZ_" + l));
        table.addField(FieldDef::string("NOME_" + l, 200));
        table.addField(FieldDef::string("CARGO_" + l, 200));
        table.addField(FieldDef::string("CPF_" + l, 20));
    }
    // The TIPO_ fields come after all twelve block fields, not inside each block: the order is the
    // code, four fields per side, then the three types.
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"})
        table.addField(FieldDef::integer("TIPO_" + QString::fromLatin1(side)));
}

// For example, "01" is padded to "0001", read as 1 and returned as "1".
QString normaliseCompanyCode(const QString& code)
{
    return QString::number(typedInteger(zeroPadded(code, 4)));
}

SignatureRecords::SignatureRecords(XmlDocumentStore& store) : store_(store), table_(QStringLiteral("CdsAssinatura")) {}

void SignatureRecords::VerificaAssinatura(const QString& code, const QString& dataDir)
{
    const QString path = withSeparator(dataDir) + kSignaturesDocument;
    // With no stored document and nothing open yet, an empty table with the fields is saved.
    // SAVE_XML_DB returns at once on zero rows, so nothing is stored, but open_ is set so the
    // empty table can still be filtered.
    if (!store_.XML_DB_EXISTE(path) && !open_) {
        table_.reset();
        defineSignatureFields(table_);
        store_.SAVE_XML_DB(table_, path);   // an empty document is not stored
        open_ = true;
    }
    // A stored document replaces the table's structure and rows. If a later load finds no
    // document, open_ stays true and the previous contents remain.
    if (store_.LOAD_XML_DB(table_, path)) open_ = true;
    if (!open_) return;
    // The document writes the code without leading zeros; the comparison is on that text.
    const QString wanted = normaliseCompanyCode(code);
    table_.setFilter([wanted](const RowRef& row) { return row.text(kCompanyCode) == wanted; });
    table_.first();
}

EntitySignatures SignatureRecords::currentRecord() const
{
    EntitySignatures e;
    // When nothing is open or the filter leaves no rows, the result has default blocks: faz false,
    // empty texts, tipo 0 and empresa 0.
    if (!open_ || table_.recordCount() == 0) return e;
    // The code is stored as text without leading zeros; toInt gives 0 for text that is not a
    // number.
    e.empresa = table_.text(kCompanyCode).toInt();
    const std::pair<const char*, EntitySignatures::Block*> blocks[] = {
        {"ESQUERDA", &e.esquerda}, {"CENTRO", &e.centro}, {"DIREITA", &e.direita}};
    for (const auto& [side, b] : blocks) {
        const QString l = QString::fromLatin1(side);
        b->faz = table_.boolean("FAZ_" + l);
        b->nome = table_.text("NOME_" + l);
        b->cargo = table_.text("CARGO_" + l);
        b->cpf = table_.text("CPF_" + l);
        b->tipo = int(table_.integer("TIPO_" + l));
    }
    return e;
}

void writeSignatures(XmlDocumentStore& store, const QString& dataDir, const std::vector<EntitySignatures>& entities)
{
    MemTable table(QStringLiteral("CdsAssinatura"));
    defineSignatureFields(table);
    for (const EntitySignatures& e : entities) {
        FieldAssignments row{{kCompanyCode, QString::number(e.empresa)}};
        const std::pair<const char*, const EntitySignatures::Block*> blocks[] = {
            {"ESQUERDA", &e.esquerda}, {"CENTRO", &e.centro}, {"DIREITA", &e.direita}};
        for (const auto& [side, b] : blocks) {
            const QString l = QString::fromLatin1(side);
            row.emplace_back("FAZ_" + l, b->faz);
            // Empty names, titles and CPFs are not assigned, while FAZ_ and TIPO_ are assigned for
            // every block.
            if (!b->nome.isEmpty()) row.emplace_back("NOME_" + l, b->nome);
            if (!b->cargo.isEmpty()) row.emplace_back("CARGO_" + l, b->cargo);
            if (!b->cpf.isEmpty()) row.emplace_back("CPF_" + l, b->cpf);
            row.emplace_back("TIPO_" + l, b->tipo);
        }
        table.appendRecord(row);
    }
    // With an empty list the table has no rows, so SAVE_XML_DB stores nothing and the stored
    // document stays as it was.
    store.SAVE_XML_DB(table, withSeparator(dataDir) + kSignaturesDocument);
}

}  // namespace velmar
