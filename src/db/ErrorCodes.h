#pragma once
// Firebird error codes the program reacts to (the gds codes of DbError::codes).

namespace velmar::db::errorcode {

// "violation of PRIMARY or UNIQUE KEY constraint": a row (or catalogue entry) with the same
// key was stored meanwhile, also by another connection that committed while we waited.
inline constexpr long uniqueKeyViolation = 335544665;

// The link to the database is gone: the attachment was ended by the server or another
// connection ("connection shutdown", also after DELETE FROM MON$ATTACHMENTS), or the network
// failed underneath it. Only a new attachment helps.
inline constexpr long attachmentShutdown = 335544856;   // att_shutdown
inline constexpr long networkError = 335544721;         // network_error
inline constexpr long networkReadError = 335544726;     // net_read_err
inline constexpr long networkWriteError = 335544727;    // net_write_err
inline constexpr long lostDatabaseConnection = 335544741;   // lost_db_connection
inline constexpr long connectionLostToServer = 335544648;   // conn_lost

}  // namespace velmar::db::errorcode
