#pragma once
// The LC101 information files: two private tables this system prepares from the accounting
// database before their annexes print, kept in the data directory of the exercise.
//
//   "ROIN13TC06.XML"  Anexo 06 from 2009: one row per commitment of a month (biddings and
//                     contracts), the months side by side in one file;
//   "ROIN13TC24.XML"  Anexo 24: one row per permanent-asset account and binding (securities
//                     and shares), built once for the exercise.
//
// This is the logic of the screen TfrmDigitacaoXML, without the window, so the command line
// and the reports use it too:
//
//   InformationFiles files(dm);
//   files.Anexo = "06"; files.Ano = 2024; files.Mes = 3;
//   files.AbrirXML();          // creates the file, builds March when it has no row of March
//   files.CarregarDados();     // rebuilds March from the database
//   files.FecharXML();
//
// A month once built stays as built: later changes in the accounting database reach the file
// only through CarregarDados. Rebuilding reads the database first; only then is the file read
// again, the rows being rebuilt (that month of "06", every row of "24") replaced and the file
// written once, atomically. A failed read of the database leaves the file as it was, and a
// month another workstation wrote meanwhile survives.

#include <vector>

#include <QString>

#include "data/PrivateTables.h"
#include "table/MemTable.h"

namespace velmar {
struct WorkingContext;
}

namespace velmar {
class Tdm;
namespace db {
class Transaction;
}
}  // namespace velmar

namespace velmar::reports {

namespace infofile {
// Widths of the text fields; longer texts from the database are cut to them.
inline constexpr int kProcesso = 12;
inline constexpr int kNumero = 12;
inline constexpr int kNome = 50;
inline constexpr int kObjeto = 200;
}  // namespace infofile

// The bidding modality code of a commitment's bidding text, first match of the text in
// capitals (accented letters too): "CONVI" CV, "TOMA" TP, "CONCOR" CC, "DISPENSA" DL,
// "PREGÃO" PR, "INEXI" IL, else "OU".
QString modalityCode(const QString& licit);

// The structure of each file: fields, widths and the index "INDICE".
void defineContracts06(MemTable& table);
void defineSecurities24(MemTable& table);

// The rows each file gets from the database, in the order they are written.
std::vector<FieldAssignments> contractRows06(db::Transaction& transaction, int ano, int mes);
std::vector<FieldAssignments> securityRows24(db::Transaction& transaction);

// The file of an annex ("06" or "24") in the data directory of the exercise.
PrivateTableFile informationFile(const QString& anexo, Tdm& dm);
// Loads the file into `table` (its structure defined first): false when there is none. A file
// in the older binary form raises DataError naming it and saying that renaming or removing it
// lets it be built again; the file is not touched.
bool loadInformationFile(const PrivateTableFile& file, MemTable& table);

class AnnexRun;
struct XmlEntryInput;

// The rows of the binding typed in the main window, matched exactly: the group when it is not
// blank and, only with a group, the code when it is not blank either.
RowPredicate exactBinding(const WorkingContext& context);
// Prints an annex's file: loads it (a missing file ends the run with FileNotFound), keeps the
// rows `filter` accepts in the order of "INDICE", makes it the run's main source and gives the
// SQL trace "Relatório gerado a partir do arquivo " + the file's path.
void printInformationFile(AnnexRun& run, const QString& anexo, RowPredicate filter);

class InformationFiles {
public:
    explicit InformationFiles(Tdm& dm);

    // The screen's state, set by the launcher's entry step.
    QString Anexo;   // "06" or "24"
    int Ano = 0;
    int Mes = 0;
    QString VinGrupo;
    QString VinCodigo;
    // The five above, as the launcher's entry step hands them.
    void setState(const XmlEntryInput& input);

    // Creates the file when missing, loads it and shows the annex's rows ("06": the month of
    // the year; "24": every row); builds them from the database when there is none.
    void AbrirXML();
    // Closes the table.
    void FecharXML();
    // Builds the shown rows again from the database.
    void CarregarDados();

    MemTable& table() { return table_; }
    bool isOpen() const { return open_; }
    QString path() const;

private:
    PrivateTableFile file() const;
    void defineTable(MemTable& table) const;
    void showRows();
    // Reads the rows from the database, then replaces the rebuilt part of the file with them.
    void rebuild();

    Tdm& dm_;
    MemTable table_;
    bool open_ = false;
};

}  // namespace velmar::reports
