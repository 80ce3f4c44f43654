#pragma once
// The data module: the one shared database connection of the program and the client record
// of the accounting system. The main window creates it at start; every report form and
// screen works through it. Only the procedure installer opens another connection.

#include <functional>
#include <memory>

#include <QString>

#include "config/Diretorio.h"
#include "db/Db.h"

namespace velmar {

// The first row of CADCLI: the municipal body and its signatories.
struct ClientRecord {
    QString mexer;   // exercise year as stored
    QString clnt1;   // name of the municipal body
    QString cid;     // city
    QString conn;    // centre signatory: name and title
    QString con;
    QString pren;    // left signatory: name and title
    QString pre;

    int ano() const { return mexer.left(4).toInt(); }
};

class Tdm {
public:
    explicit Tdm(ProgramLocations where = ProgramLocations::current());
    ~Tdm();

    // Runs the before-connect steps and attaches (FatalError when the database cannot be
    // reached). Does nothing when already connected.
    void openConnection();
    void closeConnection();
    // After a dropped link: detach whatever is left and connect again.
    void reopenConnection();
    bool isConnected() const;

    db::Database& Conexao() { return database_; }
    const ProgramLocations& locations() const { return where_; }

    // "select * from cadcli", first row (empty fields when the table is empty).
    ClientRecord clientRecord();

    // Runs `work` in one read-committed transaction of the shared connection, committed when
    // `work` returns and rolled back when it throws.
    void inTransaction(const std::function<void(db::Transaction&)>& work);

private:
    ProgramLocations where_;
    db::Database database_;
};

}  // namespace velmar
