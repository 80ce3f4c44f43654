#pragma once
// The binding filter of the main window without its widgets: what the group and code boxes
// check when the focus leaves them, and the rows of the binding lookup.
//
// Boxes match by prefix with STARTING WITH and the typed text as a bound parameter, so a
// "%", "_" or quote typed is just a character of the prefix. An empty group prefix matches
// every group.

#include <vector>

#include <QString>

#include "db/Db.h"

namespace velmar {

// Outcome of leaving a binding box.
struct BindingLookup {
    bool empty = false;   // the box is empty: clear the name label
    bool found = false;   // a binding begins with the text: show `nome`
    QString nome;         // VINGRUPONOME / VINCODIGONOME of the first match
    QString message;      // when nothing matched: the notice to show before the lookup
};

// Group exit: the first group (in code order) that begins with `group`.
BindingLookup lookUpGroup(db::Database& database, const QString& group);
// Code exit: the first code (in group and code order) of a group that begins with `group`
// whose code begins with `code`.
BindingLookup lookUpCode(db::Database& database, const QString& group, const QString& code);

QString missingGroupMessage(const QString& group);
QString missingCodeMessage(const QString& group, const QString& code);

// One row of the binding lookup.
struct Binding {
    QString vingrupo;
    QString vincodigo;
    QString vincodigonome;
    QString vingruponome;

    QString groupText() const { return vingrupo + "   " + vingruponome; }
    QString codeText() const { return vingrupo + " " + vincodigo + "   " + vincodigonome; }
};

// The lookup's rows in group and code order: with `onlyUsed`, only the bindings used
// by a revenue line, an expense line or a bank-account detail; otherwise every code, with
// its group's name when the group exists.
std::vector<Binding> loadBindings(db::Database& database, bool onlyUsed);

// The lookup's tree: a group node whenever the group text changes from the previous row,
// its codes below it.
struct BindingGroup {
    QString text;
    std::vector<Binding> codes;
};
std::vector<BindingGroup> bindingTree(const std::vector<Binding>& rows);

}  // namespace velmar
