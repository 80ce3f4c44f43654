/*
 * Reads and writes the four print keys of CONFIG.INI, section VELMAR: load goes through IniFile
 * and fills defaults, save hands the four key texts to writeIniKeys.
 */
#include "config/PrintSettings.h"

#include "core/Text.h"
#include "config/IniFile.h"
#include "config/IniWriter.h"

namespace velmar {

namespace {

const QString kConfigFile = QStringLiteral("CONFIG.INI");

// Only text that asciiUpper turns into "SIM" counts as yes; "S" or "" is no.
bool sim(const QString& value) { return asciiUpper(value) == u"SIM"; }

int inteiro(const IniFile& ini, const QString& key, int fallback)
{
    bool ok = false;
    // Trimmed first, so " 3 " reads as 3; "", "abc" and "2.5" fail toInt and give the fallback.
    const int n = ini.value(kConfigSection, key).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// load reads "NAO" as false like any non-SIM text, so a save followed by a load gives back the
// same settings.
QString yesNo(bool on) { return on ? QStringLiteral("SIM") : QStringLiteral("NAO"); }

}  // namespace

PrintSettings PrintSettings::load(const QString& iniPath)
{
    const IniFile ini = IniFile::load(iniPath);
    PrintSettings s;
    s.preview = sim(ini.value(kConfigSection, "IMPVISUALIZAR", "SIM"));
    s.copies = inteiro(ini, "IMPCOPIAS", 1);
    s.authoriser = sim(ini.value(kConfigSection, "IMPORDENADOR", "SIM"));
    s.tc02Order = inteiro(ini, "TC02ORDEM", 0);
    return s;
}

void PrintSettings::save(const QString& iniPath) const
{
    writeIniKeys(iniPath, kConfigSection,
                   {{"IMPVISUALIZAR", yesNo(preview)},
                    {"IMPCOPIAS", QString::number(copies)},
                    {"IMPORDENADOR", yesNo(authoriser)},
                    {"TC02ORDEM", QString::number(tc02Order)}});
}

QString configIniPath(const ProgramLocations& where) { return findFileIgnoringCase(where.programDir, kConfigFile); }

}  // namespace velmar
