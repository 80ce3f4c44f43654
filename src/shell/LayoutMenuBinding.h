#pragma once
// The pop-up menus with the layout commands on the catalogue boxes that carry one (right
// click): "Alterar Layout do Relatório", a line, "Restaurar Layout Inicial", acting on the
// fixed form and file of the box's menu for the exercise of the working context. The editor
// is the layout designer, opened maximised over the form's own layout; its preview runs the
// form over the real data of the month chosen in the main window.
//
// The catalogue view creates it and hands it the boxes each time it draws them.

#include <QHash>
#include <QObject>

#include "reports/LayoutMenus.h"

class QCheckBox;
class QMenu;

namespace velmar {

class CatalogueView;
class Messages;
class Tdm;
class TFrmPrincipalRO;

class LayoutMenuBinding : public QObject {
    Q_OBJECT
public:
    LayoutMenuBinding(CatalogueView& catalogue, TFrmPrincipalRO& mainWindow, Tdm& dm, Messages& messages);

    // Gives every box with a menu (its "menu" property) its pop-up menu.
    void attach(const QHash<QString, QCheckBox*>& boxes);

    // The pop-up menu of a layout menu name ("pop1", "PopE2", ...); null for an unknown name.
    QMenu* menu(const QString& nome);

    reports::LayoutCommands& commands() { return commands_; }
    // Opens the designer on the form prepared by "Alterar Layout do Relatório".
    void openEditor(reports::ReportForm& form);

private:
    CatalogueView& catalogue_;
    TFrmPrincipalRO& mainWindow_;
    Tdm& dm_;
    Messages& messages_;
    reports::LayoutCommands commands_;
    QHash<QString, QMenu*> menus_;
};

}  // namespace velmar
