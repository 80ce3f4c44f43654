/*
 * Builds deterministic sample data in memory. sampleCommitments draws each row from a fixed-seed
 * generator, so a given row count yields the same rows on each run, and it fills budget units one
 * after another, so UNIDADE stays sorted for grouping. sampleElements then sums the VALOR of those
 * rows per ELEMENTO into a second, smaller source. The second call needs a source that has the
 * ELEMENTO and VALOR fields, as the first one does.
 */
#include "engine/SampleData.h"

#include <map>

#include <QStringList>

namespace velmar::engine {

namespace {

// A small linear congruential generator: the same rows on every machine.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    // Advances the 64-bit state, which wraps modulo 2^64, and reduces its upper 31 bits to [0,
    // bound). bound must be non-zero.
    std::uint32_t next(std::uint32_t bound)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(state_ >> 33) % bound;
    }

private:
    std::uint64_t state_;
};

// Names repeat by unit number modulo the list size: unit 9 reuses the second entry.
const QStringList kUnits = {"GABINETE DO PREFEITO", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO",
                            "SECRETARIA MUNICIPAL DE EDUCAÇÃO", "SECRETARIA MUNICIPAL DE SAÚDE",
                            "SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS PÚBLICOS", "FUNDO MUNICIPAL DE SAÚDE",
                            "SECRETARIA MUNICIPAL DE AGRICULTURA", "SECRETARIA MUNICIPAL DE FAZENDA"};
const QStringList kCreditors = {"COMERCIAL NORTE LTDA", "JOSÉ DA SILVA PEREIRA", "AUTO PEÇAS RONDÔNIA LTDA",
                                "CONSTRUTORA MADEIRA MAMORÉ S/A", "MARIA APARECIDA DOS SANTOS",
                                "DISTRIBUIDORA DE MEDICAMENTOS GUAPORÉ", "POSTO DE COMBUSTÍVEIS JI-PARANÁ",
                                "PAPELARIA E LIVRARIA CENTRAL"};
// Consecutive entries read as one continuing text. A history takes one to four of them in order
// and wraps from the last entry back to the first.
const QStringList kPhrases = {"Aquisição de material de expediente para manutenção das atividades",
                              "da secretaria conforme processo licitatório na modalidade pregão",
                              "eletrônico, ata de registro de preços e nota de empenho ordinário.",
                              "Pagamento de diárias a servidor em viagem a serviço do município.",
                              "Serviços de manutenção preventiva e corretiva da frota de veículos",
                              "oficiais, incluindo peças e mão de obra, parcela referente ao mês."};
const QStringList kElements = {"3.3.90.14 - Diárias - Civil", "3.3.90.30 - Material de Consumo",
                               "3.3.90.36 - Outros Serviços de Terceiros - PF",
                               "3.3.90.39 - Outros Serviços de Terceiros - PJ", "4.4.90.52 - Equipamentos e Material Permanente"};

}  // namespace

std::unique_ptr<MemoryDataSource> sampleCommitments(int rows)
{
    auto source = std::make_unique<MemoryDataSource>(
        QStringList{"UNIDADE", "NOMEUNIDADE", "EMPENHO", "DATA", "CREDOR", "HISTORICO", "VALOR", "ELEMENTO"});
    source->reserve(rows);
    Sequence seq(20240131);
    // Each unit gets 30 to 50 rows, because next(21) yields 0 to 20. That averages about 40.
    int unit = 0, inUnit = 0, unitSize = 30 + int(seq.next(21));
    for (int r = 0; r < rows; ++r) {
        if (inUnit == unitSize) {
            ++unit;
            inUnit = 0;
            unitSize = 30 + int(seq.next(21));
        }
        ++inUnit;
        // Codes rise with the unit, so the rows stay sorted: unit 0 is "02.001", unit 99 is
        // "02.100" and unit 100 is "03.001".
        const QString code = QString("%1.%2").arg(2 + unit / 100, 2, 10, QChar('0')).arg(unit % 100 + 1, 3, 10, QChar('0'));
        // One to four sentences: most histories take one line, some wrap to several.
        const int sentences = 1 + int(seq.next(4) == 0) + int(seq.next(6) == 0) + int(seq.next(10) == 0);
        QStringList history;
        // The history's first phrase is drawn here. The next ones follow it in the list.
        const int start = int(seq.next(kPhrases.size()));
        for (int s = 0; s < sentences; ++s) history << kPhrases[(start + s) % kPhrases.size()];
        // Cents, from 0,01 to about 250.000,00; every 25th amount is zero (printed blank).
        const std::int64_t cents = r % 25 == 24 ? 0 : 1 + std::int64_t(seq.next(2500000)) * 10 + seq.next(10);
        // EMPENHO runs 1..rows. Days stay within 1..28, so every drawn date exists in every month.
        source->addRow({code, kUnits[unit % kUnits.size()], std::int64_t(r + 1),
                        QDate(2024, 1 + int(seq.next(12)), 1 + int(seq.next(28))),
                        kCreditors[seq.next(kCreditors.size())], history.join(' '),
                        Currency::fromScaled(cents, -2), kElements[seq.next(kElements.size())]});
    }
    return source;
}

std::unique_ptr<MemoryDataSource> sampleElements(const DataSource& commitments)
{
    const int element = commitments.fieldIndex("ELEMENTO");
    const int value = commitments.fieldIndex("VALOR");
    // std::map keeps the sums ordered by element name, so the summary rows come out sorted by
    // ELEMENTO.
    std::map<QString, Currency> sums;
    for (int r = 0; r < commitments.rowCount(); ++r)
        sums[toText(commitments.value(r, element))] += *toCurrency(commitments.value(r, value));
    auto source = std::make_unique<MemoryDataSource>(QStringList{"ELEMENTO", "VALOR"});
    // One row per distinct element, in name order.
    for (const auto& [name, sum] : sums) source->addRow({name, sum});
    return source;
}

}  // namespace velmar::engine
