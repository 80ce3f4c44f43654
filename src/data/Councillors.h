#pragma once
// The councillors' subsidies that Anexo 21 prints: the table `CdsVereador` (one row per
// councillor and month) kept in "VEREADOR_RO.XML" in the data directory of the exercise, its
// work table `CdsMemoria`, the value normaliser `NormalizaTexto` and the three actions that
// rewrite the file (Confirm, Delete, Duplicate). The screen TFrmVereador drives it; the report
// and the demo generator use it without a window.
//
//   CouncillorsData dados(PrivateTableFile::ofExercise(privatefile::Councillors), messages);
//   dados.FormShow();                       // loads the file, or an empty table on first use
//   dados.CdsVereador.append(); ... set texts ...
//   dados.confirm();                        // normalised, whole file replaced atomically
//
// Amounts are texts ("1500.00"): a point as decimal separator, exactly two decimals, once
// saved. Every save writes the XML data packet of the work table, replacing the file only when
// it is complete; the last save of any workstation wins.

#include <QString>

#include "core/Currency.h"
#include "data/PrivateTables.h"
#include "table/MemTable.h"

namespace velmar {

class Messages;

namespace councillor {
inline const QString Entidade = QStringLiteral("subCodigoEntidade");
inline const QString Movimento = QStringLiteral("subMesAnoMovimento");
inline const QString Referencia = QStringLiteral("subMesAnoReferencia");
inline const QString Nome = QStringLiteral("subNomeVereador");
inline const QString Cpf = QStringLiteral("subCPF");
inline const QString Mensal = QStringLiteral("subMensal");
inline const QString Extraordinario = QStringLiteral("subExtraordinario");
inline const QString Total = QStringLiteral("subTotal");
}  // namespace councillor

// The eight fields of the councillors' table, in their order.
void defineCouncillorFields(MemTable& table);

// The value normaliser of the councillors' screen. `kind`: "I" codes (only the leading digits
// once separators are gone; "0" when nothing is left), "C" names (accents and symbols
// replaced, pairs of spaces halved), "V" amounts ("1500,5" -> "1500.50"; blank -> "0.00").
// Any other kind gives the text unchanged. An amount that cannot be read raises
// ConversionError.
QString NormalizaTexto(const QString& kind, const QString& text);

// An amount as the user typed it, read as Confirm reads it: empty counts as 0, every "." is
// taken for a decimal comma, rounded to cents. ConversionError when it is not a number
// ("1.500,00" is not).
Currency typedAmount(const QString& text);
// `value` with two decimals and a point ("1500.00", "-3.10").
QString amountText(Currency value);

class CouncillorsData {
public:
    CouncillorsData(PrivateTableFile file, Messages& messages);

    MemTable CdsVereador{QStringLiteral("CdsVereador")};
    MemTable CdsMemoria{QStringLiteral("CdsMemoria")};

    const PrivateTableFile& file() const { return file_; }

    // Opening: the file's rows, on the first; an empty table when there is no file (nothing
    // is written). A file that cannot be read raises DataError naming it and is not touched.
    void FormShow();
    // Settles the row in progress, saves every row normalised and reloads the table:
    // "Arquivo Salvo com Sucesso!". An unreadable amount raises ConversionError and nothing
    // is written.
    void confirm();
    // Deletes the current row without asking and saves the others as stored. False (with
    // "Não existem registros para Excluir!") when there is no row.
    bool remove();
    // Appends a copy of the current row, posts it and saves as Confirm does, without a
    // message. False when there is no row to copy.
    bool duplicate();

private:
    enum class Amounts { Normalised, AsStored };
    void fillMemory(Amounts amounts);
    void saveAndReload();

    PrivateTableFile file_;
    Messages& messages_;
};

}  // namespace velmar
