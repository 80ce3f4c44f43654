#pragma once
// Deterministic data for the built-in "sample" layout: commitments grouped by budget unit
// (the main source) and a summary by expense element (source "elementos"). The command line,
// the tests and the benchmark render the sample layout with it.

#include <memory>

#include "engine/DataSource.h"

namespace velmar::engine {

// Fields UNIDADE, NOMEUNIDADE, EMPENHO, DATA, CREDOR, HISTORICO (texts of one to several
// lines), VALOR (Currency); sorted by UNIDADE, about 40 rows per unit.
std::unique_ptr<MemoryDataSource> sampleCommitments(int rows);
// Fields ELEMENTO, VALOR: the commitments above summed per expense element.
std::unique_ptr<MemoryDataSource> sampleElements(const DataSource& commitments);

}  // namespace velmar::engine
