#pragma once
// The report catalogue: one row per box of the six notebook pages, as data. The main window
// draws its pages from it, the launcher runs a row, and `velmar-cli list` prints it. Nothing
// here uses widgets.
//
// A row says what a click on its box does: the checks run from left to right (month,
// annual question, typed-in data, observation), then its kind (run the report, show it
// modally, show a notice, choose the typed-in annex, open the councillors' screen), the
// report form and its layout template for the exercise, and the pop-up menu with the layout
// commands. Every row has an identifier PAGE/ANNEX ("LC101/04", "IN14-SAUDE/13A"), which
// the command line accepts.

#include <vector>

#include <QString>
#include <QStringList>

#include "core/Messages.h"

namespace velmar {

struct WorkingContext;

namespace reports {

// The exercise year a choice is made on: `mexer` as last read from the client record, and
// `VarAno` as read when the program started. They differ only when the client record
// changed under a running program.
struct ExerciseYear {
    int mexer = 0;
    int VarAno = 0;

    static ExerciseYear of(const WorkingContext& context);
    static ExerciseYear of(int ano) { return {ano, ano}; }
};

// A text that changes from one exercise year on: `before` before `fromYear`, `after` from
// that year on. With `fromYear` 0 it is always `before`.
struct ByYear {
    QString before;
    int fromYear = 0;
    QString after;
    bool byVarAno = false;   // tested on VarAno instead of mexer

    ByYear() = default;
    ByYear(const char* always) : before(QString::fromUtf8(always)) {}
    ByYear(QString before, int fromYear, QString after, bool byVarAno = false)
        : before(std::move(before)), fromYear(fromYear), after(std::move(after)), byVarAno(byVarAno) {}

    QString forYear(const ExerciseYear& ex) const;
    bool isEmpty() const { return before.isEmpty() && after.isEmpty(); }
};

// One launch check.
struct Check {
    enum class Kind {
        Month,             // M: a month must be chosen; the month list opens when none is
        MonthNoList,       // M-: as M, the list stays closed
        Annual,            // A: not December -> "Este Relatório é Anual, ..." (No preselected)
        AnnualYes,         // A': as A with Yes preselected
        AnnualCalculate,   // B: not December -> "Esse relatório é anual. ..." (no icon)
        Observation,       // O(i, a): the observation editor must be confirmed
        DataEntry,         // the entry step of the LC101 information files (annex "06", "24")
    };
    Kind kind;
    ByYear instruction;    // Observation: instruction key ("13", "14", "17", "22", "99")
    QString annex;         // Observation: annex key ("1", "10A"); DataEntry: "06" or "24"
    int fromYear = 0;      // DataEntry: only from this exercise year (mexer) on; 0 always

    QString code() const;   // "M", "M-", "A", "A'", "B", "O(13, 1)", "D(24)"
};

// What a click does once the checks have passed.
enum class BoxKind {
    Run,            // run: the standard launch sequence
    Modal,          // create the form, month, print settings, show it modally, release it
    Notice,         // show a notice only
    Choose0809,     // choose annex 08 or 09 and open the IN14 typed-values screen
    Councillors,    // the councillors' subsidies screen, without checks
    Hidden,         // hidden and disabled
    Disabled,       // shown greyed, does nothing
};

// A question asked before the form is shown, whose answer the form reads as an option
// ("Sim" or "Não"): title "CONFIRMAÇÃO", question icon, Yes and No.
struct BoxQuestion {
    QString option;   // "ImpZeradas", "ImpRemanejamento"
    QString text;
    bool isEmpty() const { return option.isEmpty(); }
};

struct BoxNotice {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

struct CatalogueBox {
    QString page;       // notebook page: "LC101", "EMENDA29", "ENSINO", "IN14-SAÚDE", ...
    QString id;         // "LC101/04", "ENSINO/INSTRUCOES", ...
    QString caption;    // the caption, exactly as the users know it
    std::vector<Check> checks;
    BoxKind kind = BoxKind::Run;
    ByYear formName;      // report form (or screen) by name
    ByYear templateName;  // layout template file name in the template directory, "" for none
    QString menu;         // pop-up menu with the layout commands, "" for none
    int hiddenFrom = 0;   // hidden from this exercise year (mexer) on; 0 never
    BoxQuestion question;
    BoxNotice notice;

    bool isVisible(const ExerciseYear& ex) const;
    bool isEnabled() const { return kind != BoxKind::Hidden && kind != BoxKind::Disabled; }
    QString formFor(const ExerciseYear& ex) const { return formName.forYear(ex); }
    QString templateFor(const ExerciseYear& ex) const { return templateName.forYear(ex); }
    QString checksText() const;   // "M, A, O(13, 10A)"
};

// Names of the typed-in data screens, as rows and checks need them.
inline constexpr char kXmlEntryScreen[] = "frmDigitacaoXML";         // LC101 information files
inline constexpr char kIn14EntryScreen[] = "frmDigitacaoIN14";       // IN14 typed values 08/09
inline constexpr char kCouncillorsScreen[] = "TFrmVereador";         // councillors' subsidies

class Catalogue {
public:
    // The whole catalogue, pages in notebook order, boxes in page order.
    static const Catalogue& standard();

    const std::vector<CatalogueBox>& boxes() const { return boxes_; }
    std::vector<const CatalogueBox*> onPage(const QString& page) const;
    // By identifier, without regard to case; null when there is none.
    const CatalogueBox* byId(const QString& id) const;

    // The six notebook pages in order, and the page part of an identifier ("IN14-SAUDE").
    static const QStringList& pages();
    static QString pageOfId(const QString& page);

    // The instruction selector: its items for an exercise year (from 2005 on with the
    // fourth item "Relatórios Gerenciais"), the page an item shows, and whether picking an
    // item empties the binding boxes.
    static QStringList selectorItems(int ano);
    static QString pageOfInstruction(int ano, int index);
    static bool clearsBinding(int ano) { return ano >= 2005; }

    // The screens a row needs for an exercise, beyond its report form: "frmDigitacaoXML" for
    // the entry step, "frmDigitacaoIN14" for the 08/09 choice, "TFrmVereador".
    static QStringList screensNeeded(const CatalogueBox& box, const ExerciseYear& ex);

    // The screens the desktop program of this version has, by the names above. A screen
    // joins this list when it lands; until then the boxes that need it say they are not
    // available.
    static const QStringList& screensOfThisVersion();
    // Whether this version does what the box does in an exercise: a box shown that acts,
    // whose report form is registered and whose screens exist.
    static bool isAvailable(const CatalogueBox& box, const ExerciseYear& ex,
                           const QStringList& screens = screensOfThisVersion());

private:
    Catalogue();
    std::vector<CatalogueBox> boxes_;
};

}  // namespace reports
}  // namespace velmar
