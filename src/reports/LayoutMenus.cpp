/*
 * Holds the fixed table of layout menus, the texts the users read, and the two layout commands.
 * changeLayout resolves the form and file for the exercise year, creates the form, loads its
 * template through CarregaLayout from the template directory, turns saveAsTemplate on and hands
 * the form to the editor hook. restoreInitialLayout deletes the template file, but only when the
 * file carries this program's layout signature and the user confirms. isOurTemplate and
 * saveTemplate protect files of another program by that signature at the file's head. The
 * directory comes from the constructor's function when given, else from templateDirectory.
 */
#include "reports/LayoutMenus.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Messages.h"
#include "engine/TemplateFormat.h"
#include "engine/Templates.h"
#include "reports/CarregaLayout.h"
#include "reports/Launcher.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

QString changeLayoutText() { return QStringLiteral("Alterar Layout do Relatório"); }
QString restoreLayoutText() { return QStringLiteral("Restaurar Layout Inicial"); }

QString restoreLayoutQuestion()
{
    return QStringLiteral("Todas alterações efetuadas no layout serão desfeitas!\r Deseja realmente restaurar o layout inicial ?");
}

QString layoutRestoredNotice() { return QStringLiteral("layout inicial restaurado !"); }

QString replaceForeignTemplateQuestion(const QString& fileName)
{
    return QStringLiteral("O arquivo \"%1\" não é um layout deste programa: é o layout de outro programa, "
                          "ainda usado pelas estações que trabalham com ele.\r"
                          "Deseja substituí-lo pelo layout deste programa?")
        .arg(QDir::toNativeSeparators(fileName));
}

QString foreignTemplateKeptNotice(const QString& fileName)
{
    return QStringLiteral("O arquivo \"%1\" não é um layout deste programa e não foi excluído: "
                          "pode ser usado pelas estações que trabalham com outro programa. "
                          "Este relatório já é impresso com o layout inicial.")
        .arg(QDir::toNativeSeparators(fileName));
}

const std::vector<LayoutMenu>& layoutMenus()
{
    // A function-local static is built once on first use, so the pointers layoutMenu returns stay
    // valid for the rest of the program. The ByYear entries switch form or file by exercise year;
    // the other entries are fixed.
    static const std::vector<LayoutMenu> menus = {
        {"pop1", "TFrmAnexo05", "VELMAR_05.RTM"},
        {"PopE1", "TFrmEnsino1", "VELMAR_E1.RTM"},
        {"PopE2", ByYear("TFrmEnsino2_2005", 2006, "TFrmEnsino2_2006"), ByYear("VELMAR_E2.RTM", 2006, "VELMAR_E2_2006.RTM")},
        {"PopE3", ByYear("TFrmEnsino3_2005", 2007, "TFrmEnsino3_2007", true), "VELMAR_E3.RTM"},
        {"PopE4", "TFrmEnsino4_2005", "VELMAR_E4.RTM"},
        {"PopE5", "TFrmEnsino5_2005", "VELMAR_E5.RTM"},
        {"PopE6", "TFrmEnsino6_2005", "VELMAR_E6.RTM"},
        {"PopE7", "TFrmEnsino7_2005", "VELMAR_E7.RTM"},
        // After 2005 the boxes print the 2006 forms with their own files: the menus follow them.
        {"PopE8", ByYear("TFrmEnsino8_2005", 2006, "TFrmEnsino8_2006"), ByYear("VELMAR_E8.RTM", 2006, "VELMAR_E8_2006.RTM")},
        {"PopE9", ByYear("TFrmEnsino9_2005", 2006, "TFrmEnsino9_2006"), ByYear("VELMAR_E9.RTM", 2006, "VELMAR_E9_2006.RTM")},
        {"PopE10", "TFrmEnsino10_2005", "VELMAR_E10.RTM"},
        {"PopE11", "TFrmEnsino11_2005", "VELMAR_E11.RTM"},
        {"PopS12", "TFrmSaude12_2005", "VELMAR_S12.RTM"},
        {"PopS13", "TFrmSaude13_2005", "VELMAR_S13.RTM"},
        {"PopS14", "TFrmSaude14_2005", "VELMAR_S14.RTM"},
        {"PopS15", "TFrmSaude15_2005", "VELMAR_S15.RTM"},
        {"PopS16", "TFrmSaude16_2005", "VELMAR_S16.RTM"},
    };
    return menus;
}

const LayoutMenu* layoutMenu(const QString& nome)
{
    // Linear search returning the first menu whose name matches exactly (case-sensitive QString
    // comparison).
    for (const LayoutMenu& menu : layoutMenus())
        if (menu.nome == nome) return &menu;
    return nullptr;
}

bool isOurTemplate(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened counts as ours, so it is neither protected nor asked about.
    if (!file.open(QIODevice::ReadOnly)) return true;
    // The signature is the first key of every file we write: the head of the file tells.
    return engine::hasLayoutSignature(file.read(4096));
}

bool saveTemplate(const engine::Layout& layout, const QString& fileName, Messages& messages)
{
    // The question is asked only when a file exists and lacks the signature; a new file or one of
    // ours is written without asking.
    if (QFileInfo::exists(fileName) && !isOurTemplate(fileName)
        && !messages.ask("ATENÇÃO", replaceForeignTemplateQuestion(fileName), MessageIcon::Question))
        return false;
    engine::saveTemplateFile(layout, fileName);
    return true;
}

LayoutCommands::LayoutCommands(Messages& messages, LayoutEditor editor, std::function<QString()> directory)
    : messages_(messages), editor_(std::move(editor)), directory_(std::move(directory))
{
}

QString LayoutCommands::directory() const
{
    // The function is called on every command, so a directory that changes between calls is
    // followed.
    return directory_ ? directory_() : templateDirectory();
}

void LayoutCommands::changeLayout(const LayoutMenu& menu, const ExerciseYear& ex)
{
    changeLayout(menu.formName.forYear(ex), menu.fileName.forYear(ex));
}

void LayoutCommands::changeLayout(const QString& formName, const QString& fileName)
{
    // 1. The form lives while the editor is open; leaving this scope releases it, also
    // when a step failed.
    const std::unique_ptr<ReportForm> form = ReportRegistry::instance().create(formName);
    // Both the form and the editor hook are needed; without either the notice is shown before any
    // template is read.
    if (!form || !editor_) {
        messages_.notice("Atenção", unavailableText());
        return;
    }
    // 2. A template of ours that cannot be read stops here, naming the file.
    CarregaLayout(*form, fileName, messages_, directory());
    // 3. On also when there was no file, so the first save creates it.
    form->saveAsTemplate = true;
    // 4.
    editor_(*form);
}

void LayoutCommands::restoreInitialLayout(const LayoutMenu& menu, const ExerciseYear& ex)
{
    restoreInitialLayout(menu.fileName.forYear(ex));
}

void LayoutCommands::restoreInitialLayout(const QString& fileName)
{
    // The template name is taken relative to the template directory; a missing file ends the
    // command silently, with neither question nor notice.
    const QString path = QDir(directory()).filePath(fileName);
    if (!QFileInfo::exists(path)) return;
    // A foreign file is kept and the user told so, before the restore question is even asked.
    if (!isOurTemplate(path)) {
        messages_.notice("ATENÇÃO", foreignTemplateKeptNotice(path));
        return;
    }
    if (!messages_.ask("ATENÇÃO", restoreLayoutQuestion(), MessageIcon::Question)) return;
    QFile file(path);
    // If removal fails, a runtime_error carries the path and the system's error text, and the
    // success notice is never shown.
    if (file.exists() && !file.remove())
        throw std::runtime_error(QStringLiteral("Não foi possível excluir o arquivo de layout \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    messages_.notice("ATENÇÃO", layoutRestoredNotice(), MessageIcon::Information);
}

}  // namespace velmar::reports
