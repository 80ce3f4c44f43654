/*
 * Builds a fresh in-memory table named ROX9 for each caller, with five fields, three indexes and
 * six rows, and hands it over as an owning pointer so a test may change it freely. The rows are
 * picked to exercise ordering and lookups. Three March rows share MES 3, GRUPO 1, LINHA 0. Two
 * names differ only in case and two start with an accented letter. One row has a null amount and
 * one has four decimals. All amounts add up to 10.10 + 0.01 + 100 + 1234567.89 + 0.0001 =
 * 1234678.0001.
 */
#pragma once
// The month lines of an annex file, shared by the in-memory table tests and the grid model
// tests: rows 2/4 and 3/6 tie on the index keys.

#include <memory>

#include "table/MemTable.h"

namespace velmar::test {

// Parses a dot-decimal literal; the optional result is dereferenced directly, so callers pass only
// texts that parse.
inline Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

inline std::unique_ptr<MemTable> monthLines()
{
    auto t = std::make_unique<MemTable>("ROX9");
    t->addField(FieldDef::smallInt("MES"));
    t->addField(FieldDef::integer("GRUPO"));
    t->addField(FieldDef::integer("LINHA"));
    t->addField(FieldDef::string("NOME", 70));
    t->addField(FieldDef::currency("EMPMES").setDisplayFormat("#,0.00;-#,0.00"));
    t->addIndex({.name = "INDICE", .fields = {"MES", "GRUPO", "LINHA"}});
    t->addIndex({.name = "GRUPO_DESC", .fields = {"GRUPO"}, .descending = true});
    // The field is named here in lower case, while the table defines it as NOME; the views test
    // sorts by this index.
    t->addIndex({.name = "NOME", .fields = {"nome"}, .caseInsensitive = true});
    t->appendRecord({{"MES", 3}, {"GRUPO", 3}, {"LINHA", 0}, {"NOME", "Élcio"}, {"EMPMES", money("10.10")}});
    t->appendRecord({{"MES", 3}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "ana"}, {"EMPMES", money("0.01")}});
    t->appendRecord({{"MES", 2}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "Bruno"}, {"EMPMES", money("100")}});
    t->appendRecord({{"MES", 3}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "ANA"}, {"EMPMES", money("1234567.89")}});
    // EMPMES is left unassigned, which gives the one null amount that the sum and lookup tests
    // rely on.
    t->appendRecord({{"MES", 3}, {"GRUPO", 4}, {"LINHA", 2}, {"NOME", "Total"}});
    t->appendRecord({{"MES", 3}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "Ágata"}, {"EMPMES", money("0.0001")}});
    return t;
}

}  // namespace velmar::test
