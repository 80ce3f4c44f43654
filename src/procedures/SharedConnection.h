#pragma once
// The data module's shared connection as the procedure installer uses it: the installer's
// checks run on it, and it is closed while the script runs and opened again afterwards.

#include "data/DataModule.h"
#include "db/Db.h"

namespace velmar::procedures {

class SharedConnection {
public:
    virtual ~SharedConnection() = default;
    // The open connection; its parameters (database and account) also open the installer's own.
    virtual db::Database& database() = 0;
    virtual void disconnect() = 0;
    // Opens the connection again, with the steps the data module runs before every connect.
    virtual void connect() = 0;
};

// The connection of the data module `dm`.
class DataModuleConnection : public SharedConnection {
public:
    explicit DataModuleConnection(Tdm& dm) : dm_(dm) {}

    db::Database& database() override { return dm_.Conexao(); }
    void disconnect() override { dm_.closeConnection(); }
    void connect() override { dm_.openConnection(); }

private:
    Tdm& dm_;
};

}  // namespace velmar::procedures
