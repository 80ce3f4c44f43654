#pragma once
// The print settings of this installation: CONFIG.INI in the program's directory, section
// VELMAR. They are read afresh for every report (nothing is cached) and edited by the
// settings dialog; a missing file or key takes its default.
//
//   IMPVISUALIZAR  "SIM" (any case) shows the report on screen, anything else prints it   SIM
//   IMPCOPIAS      copies given to the printer                                            1
//   IMPORDENADOR   "SIM" (any case) looks up the unit's expense authoriser                SIM
//   TC02ORDEM      account order of the bank-accounts annex: 0, 1 or 2                    0
//
// Saving rewrites only these four keys; the file's other keys and sections stay.

#include <QString>

#include "config/Diretorio.h"

namespace velmar {

inline const QString kConfigSection = QStringLiteral("VELMAR");

struct PrintSettings {
    bool preview = true;       // IMPVISUALIZAR
    int copies = 1;            // IMPCOPIAS
    bool authoriser = true;    // IMPORDENADOR
    int tc02Order = 0;         // TC02ORDEM

    // A number key that is not a whole number takes its default.
    static PrintSettings load(const QString& iniPath);
    // Writes the four keys ("SIM"/"NAO" and numbers), atomically, keeping everything else.
    void save(const QString& iniPath) const;

    bool operator==(const PrintSettings&) const = default;
};

// CONFIG.INI of the program's directory (found without regard to case).
QString configIniPath(const ProgramLocations& where = ProgramLocations::current());

}  // namespace velmar
