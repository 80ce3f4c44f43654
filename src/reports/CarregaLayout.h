#pragma once
// Prepares a report form with the user's layout template before it runs or is edited.
//
//   CarregaLayout(form, "VELMAR_05.RTM", messages);
//
// The form's template file becomes <template directory>/<file name> whether or not the file
// exists (saving from the layout editor creates it there). When the file exists and is one
// of ours, its layout replaces the form's built-in layout and save-as-template is turned on.
// A file of that name that is not ours (left by an older program) is not read nor touched:
// the built-in layout stays and the user is told. A file of ours that cannot be read raises
// TemplateError naming it, and the report is not launched.

#include <QString>

#include "config/Diretorio.h"

namespace velmar {

class Messages;

namespace reports {

class ReportForm;

// The template directory of KLAV.INI ("RTM"), created with any missing parents; a
// directory that cannot be created raises "Não é possível criar o diretório: ...".
QString templateDirectory(const ProgramLocations& where = ProgramLocations::current());

void CarregaLayout(ReportForm& form, const QString& fileName, Messages& messages, const QString& directory);
void CarregaLayout(ReportForm& form, const QString& fileName, Messages& messages);

}  // namespace reports
}  // namespace velmar
