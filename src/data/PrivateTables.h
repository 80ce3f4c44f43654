#pragma once
// The private table files: tables that this system keeps itself, because the accounting
// database does not hold their figures. They live in the data directory of the exercise
// (Diretorio("D")) in the in-memory table's file form; the screens write them and the reports
// read them.
//
//   MemTable vereadores("CdsVereador");
//   const PrivateTableFile arquivo = PrivateTableFile::ofExercise(privatefile::Councillors);
//   if (!arquivo.loadInto(vereadores)) { /* first use: no file yet, the table stays empty */ }
//   ...
//   arquivo.save(vereadores);
//
// The files come from Windows machines, where case does not count: a file is found by its
// exact name first, then by a case-insensitive match in the directory, and saving replaces the
// file found, keeping its name. The name is looked up at each call, so a file another
// workstation has just created is found.

#include <utility>

#include <QString>

#include "config/Diretorio.h"

namespace velmar {

class MemTable;

namespace privatefile {
inline const QString Councillors = QStringLiteral("VEREADOR_RO.XML");   // Anexo 21: councillors' subsidies
inline const QString Results09a = QStringLiteral("ROX9.XML");           // annex 09(a): its lines per month
inline const QString Results09b = QStringLiteral("ROX9B.XML");          // annex 09(b): its lines per month
inline const QString In14Values = QStringLiteral("ROIN14.XML");         // IN14 typed expense lines
inline const QString Contracts06 = QStringLiteral("ROIN13TC06.XML");    // Anexo 06 from 2009: biddings and contracts
inline const QString Securities24 = QStringLiteral("ROIN13TC24.XML");   // Anexo 24: securities and shares held
}  // namespace privatefile

class PrivateTableFile {
public:
    // `fileName` in `dataDirectory` (ending with "/").
    PrivateTableFile(QString dataDirectory, QString fileName)
        : directory_(std::move(dataDirectory)), fileName_(std::move(fileName)) {}
    // `fileName` in the data directory of the exercise, Diretorio("D") of KLAV.INI.
    static PrivateTableFile ofExercise(const QString& fileName,
                                       const ProgramLocations& where = ProgramLocations::current());

    const QString& directory() const { return directory_; }
    const QString& fileName() const { return fileName_; }
    // The file found (exact name, else a case-insensitive match), or the exact name in the
    // directory when there is none.
    QString path() const;
    bool exists() const;

    // Replaces the table's rows by the file's (see MemTable::loadFromFile for the fields):
    // true. False when there is no file, the table untouched. A file that cannot be read
    // raises DataError naming it; the table stays as it was and the file is not touched.
    bool loadInto(MemTable& table) const;
    // Writes every row of the table (an edit in progress settled first) to path(), replacing
    // the file only once the new content is complete; on failure DataError naming it, the
    // old file kept.
    void save(MemTable& table) const;

private:
    QString directory_;
    QString fileName_;
};

}  // namespace velmar
