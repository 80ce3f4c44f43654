/*
 * Turns a caught exception into what the user sees and acts on it. presentationOf rethrows the
 * exception_ptr and chooses the kind by the exception's type; present shows the message and ends
 * the program when asked; handle joins them and adds the reconnect step. The busy_ flag keeps an
 * error raised during presentation from being presented in turn, so such errors are only logged.
 */
#include "errors/ErrorHandler.h"

#include <cstdlib>

#include <QtGlobal>

namespace velmar {

namespace {

// Rethrows only to reach the type; database errors read as "[code] text", for the log alone.
QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        return QStringLiteral("[%1] %2").arg(e.gdsCode()).arg(e.text());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

void logUnpresented(const char* why, std::exception_ptr error) {
    qWarning("%s: %s", why, qUtf8Printable(describe(error)));
}

}  // namespace

ErrorHandler::ErrorHandler(Messages& messages) : messages_(messages) {}

// CodedDatabaseError derives from db::DbError, so its catch must stay above the db::DbError one or
// kind 1 would never be chosen.
ErrorPresentation ErrorHandler::presentationOf(std::exception_ptr error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const FatalError& e) {
        // FatalError keeps its own title, shows as an error and always ends the program; reconnect
        // stays false.
        return {true, e.title(), MessageIcon::Error, e.text(), false, true};
    } catch (const CodedDatabaseError& e) {
        // Without status-vector codes the single gds code is used; with them, the first code kind
        // 1 has a message for.
        const long code = e.codes.empty() ? e.gdsCode() : databaseCodeToPresent(e.codes);
        return classifyError(ErrorKind::ScriptDatabase, code, e.text());
    } catch (const db::DbError& e) {
        // The server's text of a dropped link does not say "unable to complete": its codes do.
        if (linkLost(e.codes))
            return errormessages::connectionLost(e.text());
        return classifyError(ErrorKind::Other, e.gdsCode(), e.text());
    } catch (const DataError& e) {
        return classifyError(e);
    } catch (const ConversionError& e) {
        return classifyError(ErrorKind::Conversion, 0, e.text());
    } catch (const std::exception& e) {
        return classifyError(ErrorKind::Other, 0, QString::fromUtf8(e.what()));
    } catch (...) {
        return classifyError(ErrorKind::Other, 0, QStringLiteral("Erro desconhecido."));
    }
}

void ErrorHandler::present(const ErrorPresentation& p) {
    if (p.shown)
        messages_.notice(p.title, p.text, p.icon);
    // Runs even when nothing was shown.
    if (p.endProgram) {
        if (endProgram_)
            endProgram_();
        else
            std::exit(EXIT_FAILURE);
    }
}

void ErrorHandler::handle(std::exception_ptr error) noexcept {
    if (!error)
        return;
    if (busy_) {
        logUnpresented("error while another error was being presented", error);
        return;
    }
    busy_ = true;
    try {
        const ErrorPresentation p = presentationOf(error);
        present(p);
        // Only a FatalError of the reconnect is presented, which ends the program; any other
        // exception reaches the outer catch and is only logged.
        if (p.reconnect && reconnect_) {
            try {
                reconnect_();
            } catch (const FatalError&) {
                present(presentationOf(std::current_exception()));
            }
        }
    } catch (...) {
        logUnpresented("error inside the error presentation", std::current_exception());
    }
    // Reached in every case, because the outer catch takes every exception.
    busy_ = false;
}

}  // namespace velmar
