#pragma once
// The working context every report reads: exercise, month and period, entity, binding,
// instruction, SQL mode and the expense authoriser. The main window owns one; the command
// line builds one from its options. Nothing here depends on widgets.

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmar {

struct WorkingContext {
    QString mexer;                 // exercise year as text (up to 4 characters)
    int VarAno = 0;                // exercise year as a number
    int monthIndex = -1;           // cbMesRef item index: -1 none, 0..11
    QDate VarDataInicial;          // first day of the month (2 January in January)
    QDate VarDataFinal;            // last day of the month
    QString VarEntidade;           // entity code ("" = all entities)
    QString VarEntidadeNome;
    QString edVingrupo;            // binding group as typed ("" = all)
    QString edVinCodigo;           // binding code as typed
    QString LGRUPO;                // looked-up names of the binding group and code
    QString LCODIGO;
    QString instruction;             // text of ComboBox2, e.g. "Inst. Normativa 013/2004"
    bool sqlMode = false;            // lblSql.Tag == 1
    QString VarOrdenaDespesaNome;
    QString VarOrdenaDespesaCargo;
    QString VarOrdenaDespesaCPF;
    int VarTC02Ordem = 0;
    QStringList VarMeses;          // "Janeiro" ... "Dezembro"
    QString userName;              // user name from the command line

    // Month of reference 1..12, or 0 when none is chosen.
    int month() const { return monthIndex + 1; }
    bool hasMonth() const { return monthIndex >= 0 && monthIndex < 12; }
    bool hasEntity() const { return !VarEntidade.isEmpty(); }

    // Sets the month (index 0..11, -1 for none) and the period dates of that month in the
    // exercise year. With no month the period dates are cleared.
    void setMonth(int index);
};

// Month preselected when the main window is shown, from today and the exercise year:
// current year -> the month before (January stays January); earlier year -> December;
// later year -> none (-1).
int preselectedMonth(const QDate& today, int exerciseYear);

// Items of the instruction selector ComboBox2 for an exercise year.
QStringList instructionsOfExercise(int exerciseYear);

}  // namespace velmar
