#include "reports/CarregaLayout.h"

#include <QDir>

#include "core/Messages.h"
#include "engine/Templates.h"
#include "reports/ReportForm.h"

namespace velmar::reports {

QString templateDirectory(const ProgramLocations& where)
{
    // Diretorio makes only the last level; the parents are made here, and a directory that
    // still cannot be made is reported by Diretorio with its own message.
    QDir().mkpath(computeDirectories(readKlavIni(where)).templates);
    return Diretorio("RTM", where);
}

void CarregaLayout(ReportForm& form, const QString& fileName, Messages& messages, const QString& directory)
{
    form.templateFile = QDir(directory).filePath(fileName);
    engine::TemplateLoad load = engine::readTemplateFile(form.templateFile);
    switch (load.status) {
    case engine::TemplateLoad::Status::Loaded:
        form.relatorio() = std::move(load.layout);
        form.saveAsTemplate = true;
        break;
    case engine::TemplateLoad::Status::Foreign:
        messages.notice("Atenção", engine::foreignTemplateNotice(form.templateFile));
        break;
    case engine::TemplateLoad::Status::Missing:
        break;
    }
}

void CarregaLayout(ReportForm& form, const QString& fileName, Messages& messages)
{
    CarregaLayout(form, fileName, messages, templateDirectory());
}

}  // namespace velmar::reports
