/*
 * Each PrivateTableFile call looks up the file's path again in the stored directory, ignoring
 * case, then loads the MemTable from it or saves the table to it; ofExercise takes the directory
 * from Diretorio("D").
 */
#include "data/PrivateTables.h"

#include <QFileInfo>

#include "config/IniFile.h"
#include "table/MemTable.h"

namespace velmar {

PrivateTableFile PrivateTableFile::ofExercise(const QString& fileName, const ProgramLocations& where)
{
    return PrivateTableFile(Diretorio(QStringLiteral("D"), where), fileName);
}

QString PrivateTableFile::path() const
{
    return findFileIgnoringCase(directory_, fileName_);
}

bool PrivateTableFile::exists() const
{
    return QFileInfo(path()).isFile();
}

bool PrivateTableFile::loadInto(MemTable& table) const
{
    const QString file = path();
    // A missing file returns false before the table is touched, so on first use the table keeps
    // what it holds.
    if (!QFileInfo::exists(file)) return false;
    table.loadFromFile(file);
    return true;
}

void PrivateTableFile::save(MemTable& table) const
{
    table.saveToFile(path());
}

}  // namespace velmar
