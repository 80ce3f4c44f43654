/*
 * Looks up bindings (a group code and a code in VINCODIGO, with the group's name from VINGRUPO)
 * and shapes them for display. The prefix lookups return the first matching name or a not-found
 * message, each in its own transaction. loadBindings reads every binding or only those referenced
 * from RECDIS, DESDIS or DESCON_DETALHE, sorted by group then code, and bindingTree turns those
 * rows into groups.
 */
#include "data/BindingFilter.h"

namespace velmar {

namespace {

// The inner join drops a code whose group is missing, while kAll's left join keeps it with a null
// group name.
const char* const kOnlyUsed =
    "SELECT A.* , VINGRUPO.VINGRUPONOME FROM VINCODIGO A INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = A.VINGRUPO "
    "WHERE EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = A.VINGRUPO AND RECDIS.VINCODIGO = A.VINCODIGO) "
    "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = A.VINGRUPO AND DESDIS.VINCODIGO = A.VINCODIGO) "
    "OR EXISTS (SELECT 1 FROM DESCON_DETALHE DD WHERE DD.VINGRUPO = A.VINGRUPO AND DD.VINCODIGO = A.VINCODIGO) "
    "ORDER BY A.VINGRUPO, A.VINCODIGO";

const char* const kAll =
    "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO "
    "ON VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO";

// The named column of the first row of `sql` run with `params`; nullopt when there is none.
std::optional<QString> primeiro(db::Database& database, const QString& sql, const std::vector<db::Value>& params,
                                const QString& column)
{
    std::optional<QString> found;
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    st.bindAll(params);
    st.execute();
    // Only the first row is read, so the ORDER BY of each caller decides which match wins: typing
    // "A" finds the lowest group starting with "A".
    if (st.next()) found = st.text(column);
    st.close();
    tr.commit();
    return found;
}

// The typed prefix as a parameter wide enough for any text typed: a prefix longer than the
// codes simply matches nothing.
const QString kPrefix = QStringLiteral("CAST(? AS VARCHAR(100))");

BindingLookup emptyBox()
{
    BindingLookup s;
    s.empty = true;
    return s;
}

// Sets either nome or message, chosen by whether a row was found.
BindingLookup saida(std::optional<QString> nome, QString message)
{
    BindingLookup s;
    s.found = nome.has_value();
    if (s.found)
        s.nome = *nome;
    else
        s.message = std::move(message);
    return s;
}

}  // namespace

QString missingGroupMessage(const QString& group) { return "Não existem vinculos iniciando com " + group; }

QString missingCodeMessage(const QString& group, const QString& code)
{
    return "Não existem vinculos iniciando com grupo \"" + group + "\" and subgrupo iniciando com \"" + code + "\"";
}

BindingLookup lookUpGroup(db::Database& database, const QString& group)
{
    // An empty box is reported apart from a failed lookup, with no query and no message.
    if (group.isEmpty()) return emptyBox();
    return saida(primeiro(database, "select * FROM VINGRUPO WHERE VINGRUPO STARTING WITH " + kPrefix + " ORDER BY VINGRUPO",
                          {group}, "VINGRUPONOME"),
                 missingGroupMessage(group));
}

BindingLookup lookUpCode(db::Database& database, const QString& group, const QString& code)
{
    if (code.isEmpty()) return emptyBox();
    return saida(primeiro(database,
                          "select * FROM VINCODIGO WHERE VINGRUPO STARTING WITH " + kPrefix + " and VINCODIGO STARTING WITH " +
                              kPrefix + " ORDER BY VINGRUPO, VINCODIGO",
                          {group, code}, "VINCODIGONOME"),
                 missingCodeMessage(group, code));
}

std::vector<Binding> loadBindings(db::Database& database, bool onlyUsed)
{
    std::vector<Binding> rows;
    db::Transaction tr(database);
    db::Statement st(tr, onlyUsed ? kOnlyUsed : kAll);
    for (st.execute(); st.next();)
        rows.push_back({st.text("VINGRUPO"), st.text("VINCODIGO"), st.text("VINCODIGONOME"), st.text("VINGRUPONOME")});
    st.close();
    tr.commit();
    return rows;
}

std::vector<BindingGroup> bindingTree(const std::vector<Binding>& rows)
{
    std::vector<BindingGroup> tree;
    for (const Binding& v : rows) {
        // A new group starts whenever the group text changes from the previous row, so rows of one
        // group separated by others would give two entries.
        if (tree.empty() || tree.back().text != v.groupText()) tree.push_back({v.groupText(), {}});
        tree.back().codes.push_back(v);
    }
    return tree;
}

}  // namespace velmar
