#pragma once
// A database error of the procedure installer's own connection. The installer rethrows its
// connection's errors as this type, so the error presentation tells them apart by their
// code.

#include "errors/ErrorHandler.h"

namespace velmar {

class ScriptConnectionError : public CodedDatabaseError {
public:
    explicit ScriptConnectionError(const db::DbError& error) : CodedDatabaseError(error) {}
};

}  // namespace velmar
