#pragma once
// The pop-up menus of the report boxes with the two layout commands. Each menu acts on a
// fixed report form and template file, whatever box it was opened from (the menu of
// "Anexo 13A" edits the template of "Anexo 13"); a few choose them by exercise year.
//
//   "Alterar Layout do Relatório": creates the menu's form (the report does not run), loads
//   its template (CarregaLayout), turns save-as-template on and opens the layout editor on
//   the form's layout; the form is released when the editor closes, also after an error.
//   "Restaurar Layout Inicial": deletes the template file after a question, so the built-in
//   layout is used again. It needs no form, so it works for every menu from the start.
//
// The editor itself is a window the desktop supplies (a hook); nothing here uses widgets.
// Errors propagate to the caller's guard: a template of ours that cannot be read stops
// "Alterar Layout do Relatório" with a message naming the file, and "Restaurar Layout
// Inicial" removes such a file like any other of ours.
//
// A file at a template's name that is not ours (an older program's, still used by the
// workstations on that program) is never deleted, and is replaced by a saved layout only
// when the user says so.

#include <functional>
#include <vector>

#include <QString>

#include "engine/Layout.h"
#include "reports/Catalogue.h"

namespace velmar {

class Messages;

namespace reports {

class ReportForm;

struct LayoutMenu {
    QString nome;         // "pop1", "PopE1", ... "PopS16"
    ByYear formName;      // the report form "Alterar Layout do Relatório" edits
    ByYear fileName;      // the template file both commands act on
};

// The menu items, as the users read them.
QString changeLayoutText();      // "Alterar Layout do Relatório"
QString restoreLayoutText();     // "Restaurar Layout Inicial"

// The menus, and one by name (null when there is none).
const std::vector<LayoutMenu>& layoutMenus();
const LayoutMenu* layoutMenu(const QString& nome);

// The question and notice of "Restaurar Layout Inicial" and the question before a foreign
// file is replaced.
QString restoreLayoutQuestion();
QString layoutRestoredNotice();
QString replaceForeignTemplateQuestion(const QString& fileName);
QString foreignTemplateKeptNotice(const QString& fileName);

// Whether the file at `fileName` is a layout of this program; false for a file that is not
// ours. A file that cannot be opened counts as ours: it is not a foreign file we can tell.
bool isOurTemplate(const QString& fileName);

// Writes the layout to its template file (atomically). Over a file that is not ours it asks
// first; false when the user said no.
bool saveTemplate(const engine::Layout& layout, const QString& fileName, Messages& messages);

// Opens the layout editor on the form's layout, modally; it saves through saveTemplate.
using LayoutEditor = std::function<void(ReportForm& form)>;

class LayoutCommands {
public:
    // `directory`: the template directory (by default that of KLAV.INI, made when missing).
    LayoutCommands(Messages& messages, LayoutEditor editor, std::function<QString()> directory = {});

    // "Alterar Layout do Relatório" of a menu, for the exercise.
    void changeLayout(const LayoutMenu& menu, const ExerciseYear& ex);
    // The same for any form and template file: the templates that no menu reaches
    // ("VELMAR_08.RTM", ...) are edited through this very path.
    void changeLayout(const QString& formName, const QString& fileName);

    // "Restaurar Layout Inicial" of a menu, for the exercise, or of any template file.
    void restoreInitialLayout(const LayoutMenu& menu, const ExerciseYear& ex);
    void restoreInitialLayout(const QString& fileName);

private:
    QString directory() const;

    Messages& messages_;
    LayoutEditor editor_;
    std::function<QString()> directory_;
};

}  // namespace reports
}  // namespace velmar
