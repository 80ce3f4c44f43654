/*
 * Owns the program's single database attachment and runs work in transactions on it.
 * openConnection attaches through the before-connect steps only when not yet attached.
 * reopenConnection ignores a failed detach before attaching again. clientRecord reads CADCLI
 * inside inTransaction.
 */
#include "data/DataModule.h"

#include "data/Connection.h"

namespace velmar {

Tdm::Tdm(ProgramLocations where) : where_(std::move(where)) {}

Tdm::~Tdm() = default;

void Tdm::openConnection()
{
    if (database_.isAttached()) return;
    velmar::openConnection(database_, where_);
}

void Tdm::closeConnection()
{
    if (database_.isAttached()) database_.detach();
}

void Tdm::reopenConnection()
{
    try {
        closeConnection();
    } catch (const db::DbError&) {
        // A dropped link cannot be detached cleanly; the new attachment replaces it.
    }
    openConnection();
}

bool Tdm::isConnected() const { return database_.isAttached(); }

ClientRecord Tdm::clientRecord()
{
    ClientRecord c;
    // Only the first row is read; an empty table returns a record whose fields are all empty, and
    // only MEXER is trimmed.
    inTransaction([&](db::Transaction& tr) {
        db::Statement st(tr, "select * from cadcli");
        st.execute();
        if (!st.next()) return;
        c.mexer = st.text("MEXER").trimmed();
        c.clnt1 = st.text("CLNT1");
        c.cid = st.text("CID");
        c.conn = st.text("CONN");
        c.con = st.text("CON");
        c.pren = st.text("PREN");
        c.pre = st.text("PRE");
    });
    return c;
}

void Tdm::inTransaction(const std::function<void(db::Transaction&)>& work)
{
    // Commit is reached only when work returns; an exception from work leaves tr uncommitted as it
    // goes out of scope.
    db::Transaction tr(database_, db::TransactionOptions::sharedConnection());
    work(tr);
    tr.commit();
}

}  // namespace velmar
