/*
 * Builds one pop-up menu per layout menu name on first request and caches it, wiring its two
 * actions to the layout commands. attach connects each catalogue box's right click to its menu.
 * The commands call back into openEditor, which opens the designer; the designer's real-data
 * preview runs the form over the current month and hands back the document it produced.
 */
#include "shell/LayoutMenuBinding.h"

#include <QCheckBox>
#include <QMenu>

#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "config/PrintSettings.h"
#include "engine/widgets/DesignerWindow.h"
#include "reports/CarregaLayout.h"
#include "reports/Launcher.h"
#include "reports/ReportForm.h"
#include "shell/CatalogueView.h"
#include "shell/FrmPrincipalRO.h"

namespace velmar {

LayoutMenuBinding::LayoutMenuBinding(CatalogueView& catalogue, TFrmPrincipalRO& mainWindow, Tdm& dm, Messages& messages)
    : QObject(&catalogue), catalogue_(catalogue), mainWindow_(mainWindow), dm_(dm), messages_(messages),
      commands_(messages, [this](reports::ReportForm& form) { openEditor(form); },
                [this] { return reports::templateDirectory(dm_.locations()); })
{
}

QMenu* LayoutMenuBinding::menu(const QString& nome)
{
    // Cached menus are reused, so attach may run on every redraw without building duplicates; the
    // cache key is the menu name, not the box.
    if (QMenu* existing = menus_.value(nome)) return existing;
    const reports::LayoutMenu* definition = reports::layoutMenu(nome);
    if (!definition) return nullptr;
    // Owned by the main window, not by any box, so redrawing the boxes does not destroy it.
    auto* menu = new QMenu(&mainWindow_);
    menu->setObjectName(nome);
    menu->addAction(reports::changeLayoutText(), this, guarded([this, definition] {
        // The context is read when the action fires, so a later change of month or exercise is
        // honoured without rebuilding the menu.
        commands_.changeLayout(*definition, reports::ExerciseYear::of(mainWindow_.context()));
    }));
    menu->addSeparator();
    menu->addAction(reports::restoreLayoutText(), this, guarded([this, definition] {
        commands_.restoreInitialLayout(*definition, reports::ExerciseYear::of(mainWindow_.context()));
    }));
    menus_.insert(nome, menu);
    return menu;
}

void LayoutMenuBinding::attach(const QHash<QString, QCheckBox*>& boxes)
{
    for (QCheckBox* box : boxes) {
        QMenu* popup = menu(box->property("menu").toString());
        // Boxes whose property names no known menu get no context menu at all.
        if (!popup) continue;
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the connection's context object, so the connection ends when either the box
        // or the menu is destroyed.
        connect(box, &QWidget::customContextMenuRequested, popup,
                [box, popup](const QPoint& pos) { popup->popup(box->mapToGlobal(pos)); });
    }
}

void LayoutMenuBinding::openEditor(reports::ReportForm& form)
{
    engine::DesignerOptions options;
    options.templateFile = form.templateFile;
    options.saveAsTemplate = form.saveAsTemplate;
    options.save = [this](const engine::Layout& layout, const QString& file) {
        return reports::saveTemplate(layout, file, messages_);
    };
    // The form's own run over the month chosen in the main window, with the layout being
    // edited (the form's), to the designer instead of the screen.
    options.realData = [this, &form](const engine::Layout&) -> std::shared_ptr<const engine::Document> {
        // When the month check fails the preview gets a null document and the form is not run.
        if (!catalogue_.launcher().MES_OK(false)) return nullptr;
        WorkingContext& context = mainWindow_.context();
        form.Tag = context.month();
        reports::ConfigReport(dm_.Conexao(), context, configIniPath(dm_.locations()));
        std::shared_ptr<engine::Document> document;
        reports::ReportEnvironment env{dm_, context, messages_,
                                       [&document](const engine::Document& doc, const engine::Layout&) {
                                           document = std::make_shared<engine::Document>(doc);
                                       }};
        // A run may fill the texts of its layout; the layout being edited keeps its own.
        const engine::Layout isEditing = form.relatorio();
        try {
            form.SpeedButton1Click(env);
        } catch (...) {
            // Restored on both paths, so a throwing run still leaves the edited layout as it was
            // before the error propagates.
            form.relatorio() = isEditing;
            throw;
        }
        form.relatorio() = isEditing;
        return document;
    };
    // The designer edits the form's own layout object, the same one the preview saves and restores
    // around each run.
    engine::runDesigner(form.relatorio(), messages_, std::move(options), &mainWindow_);
}

}  // namespace velmar
