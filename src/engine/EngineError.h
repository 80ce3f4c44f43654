#pragma once
// Failures of the report layer. Messages are Portuguese: they reach the user through the
// application-wide error presentation.

#include <stdexcept>

#include <QString>

namespace velmar::engine {

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A layout template file of ours that cannot be read or understood; the message names the file.
class TemplateError : public EngineError {
public:
    TemplateError(const QString& file, const QString& problem)
        : EngineError(QString("Não foi possível ler o layout \"%1\": %2").arg(file, problem)),
          file_(file), problem_(problem) {}
    const QString& file() const { return file_; }
    const QString& problem() const { return problem_; }

private:
    QString file_;
    QString problem_;
};

}  // namespace velmar::engine
