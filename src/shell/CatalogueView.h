#pragma once
// The report catalogue in the main window: the six notebook pages drawn from the catalogue
// table (one check box per box, greyed or hidden as the table says), a click running the
// launcher, and the instruction selector ComboBox2 choosing the page.
//
//   CatalogueView catalogue(mainWindow, dm, messages);   // after mainWindow.initialise()
//   catalogue.draw();
//
// The check boxes serve as buttons: a click runs the box's action and the mark means
// nothing (it is cleared again). It owns the launcher and wires it to the program: the
// observation editor, the print settings, the preview and printer, SQL mode, and the progress
// window shown while a report runs.

#include <functional>
#include <memory>

#include <QHash>
#include <QObject>
#include <QString>

#include "data/Observations.h"
#include "data/SqlTrace.h"
#include "reports/Launcher.h"

class QCheckBox;

namespace velmar {

class Messages;
class Tdm;
class TFrmPrincipalRO;

class CatalogueView : public QObject {
    Q_OBJECT
public:
    CatalogueView(TFrmPrincipalRO& mainWindow, Tdm& dm, Messages& messages, QObject* parent = nullptr);
    ~CatalogueView() override;

    reports::Launcher& launcher() { return *launcher_; }

    // (Re)draws the six pages for the exercise of the working context.
    void draw();
    // The instruction selector changed: exercise read again, its page shown, and from 2005
    // on the binding boxes emptied and the group looked up again.
    void chosenInstruction(int index);

    // The check box of a catalogue identifier; null when there is none.
    QCheckBox* box(const QString& id) const;

    // Reads the exercise year again ("select mexer from cadcli"); the client record by default.
    std::function<QString()> readExercise;
    // The binding-group exit of the filter panel, run on the emptied group; the main
    // window's by default.
    std::function<void()> groupLookup;

private:
    TFrmPrincipalRO& mainWindow_;
    Tdm& dm_;
    std::unique_ptr<Observations> qrobs_;
    std::unique_ptr<SqlTrace> sql_;
    std::unique_ptr<reports::Launcher> launcher_;
    QHash<QString, QCheckBox*> boxes_;
};

}  // namespace velmar
