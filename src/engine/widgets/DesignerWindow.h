#pragma once
// The layout designer, window "layot": edits one report's layout in place -- the very layout
// the report prints with -- with the bands as strips, the items drawn as they print, a
// property panel, page set-up, undo and redo, a preview over sample rows or the report's
// real data, and saving to the report's template file when save-as-template is on. Leaving
// with unsaved changes asks first.
//
//   DesignerOptions options;
//   options.templateFile = form.templateFile;
//   options.saveAsTemplate = true;
//   runDesigner(form.relatorio(), messages, options, mainWindow);

#include <functional>
#include <memory>

#include <QDialog>

#include "engine/Document.h"
#include "engine/Layout.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;

namespace velmar {
class Messages;
}

namespace velmar::engine {

class DesignerModel;
class DesignerProperties;
class DesignerScene;
class DesignerView;

struct DesignerOptions {
    // Where saving writes the layout, and whether it does (the report's save-as-template).
    QString templateFile;
    bool saveAsTemplate = false;
    // Writes the layout to the file; false when the user chose not to. Unset: the layout is
    // written as a template file (atomically).
    std::function<bool(const Layout& layout, const QString& file)> save;
    // The layout laid out over the report's real data of the current month; unset when only
    // sample rows can be previewed. Errors it raises go to the error presentation.
    std::function<std::shared_ptr<const Document>(const Layout& layout)> realData;
    // Shows a laid-out preview; unset: the screen preview, modal.
    std::function<void(std::shared_ptr<const Document> document, const QString& title)> showPreview;
};

class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    DesignerWindow(Layout& layout, Messages& messages, DesignerOptions options = {}, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    DesignerModel& model() { return *model_; }
    DesignerScene& scene() { return *scene_; }
    DesignerView& view() { return *view_; }
    DesignerProperties& properties() { return *properties_; }

    // Saves as the options say; false when nothing could be kept (declined or failed).
    bool save();
    void previewWithSampleRows();
    void previewWithRealData();
    void editPageSetup();
    void selectAll();

    QAction* saveAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* deleteAction = nullptr;

public slots:
    // Leaving: asks first when there are unsaved changes ("Salvar", "Descartar", "Cancelar").
    void reject() override;

private:
    void buildActions();
    void updateActions();
    void preview(const std::function<std::shared_ptr<const Document>()>& layOut);

    Messages& messages_;
    DesignerOptions options_;
    std::unique_ptr<DesignerModel> model_;
    DesignerScene* scene_ = nullptr;
    DesignerView* view_ = nullptr;
    DesignerProperties* properties_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* pointer_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QList<QPair<QAction*, int>> needs_;   // actions and the items they need selected
    QList<QPair<QAction*, BandKind>> bandActions_;
};

// The text of the question asked when the designer closes with unsaved changes.
QString designerLeaveQuestion();

// Opens the designer modally, maximised, on `layout`; returns when it closes.
void runDesigner(Layout& layout, Messages& messages, DesignerOptions options = {}, QWidget* parent = nullptr);

}  // namespace velmar::engine
