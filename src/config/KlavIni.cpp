/*
 * Fills a KlavIni from section KLAV of KLAV.INI, giving absent keys their defaults; a missing file
 * leaves found false and every key at its default.
 */
#include "config/KlavIni.h"

#include "config/IniFile.h"

namespace velmar {

KlavIni KlavIni::read(const QString& directory)
{
    KlavIni k;
    k.path = findFileIgnoringCase(directory, fileName);
    const IniFile ini = IniFile::load(k.path);
    k.found = ini.exists();
    const QString section = QStringLiteral("KLAV");
    // find rather than value, so that an Ano present with an empty value still counts as given.
    const auto ano = ini.find(section, "Ano");
    k.yearGiven = ano.has_value();
    k.ano = ano.value_or(QString());
    k.server = ini.value(section, "Servidor");
    k.serverOs = ini.value(section, "SO_Servidor", "WINDOWS");
    k.serverBasePath = ini.value(section, "Caminho_Base_Dados");
    k.sharedBaseDir = ini.value(section, "Diretorio_Servidor");
    k.dll = ini.value(section, "DLL");
    // value falls back only for an absent key, so this check also turns a present empty DLL into
    // the default.
    if (k.dll.isEmpty()) k.dll = QStringLiteral("FBCLIENT.DLL");
    k.terminalServices = ini.value(section, "TERMINAL_SERVICES", "N");
    return k;
}

}  // namespace velmar
