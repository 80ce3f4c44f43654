#pragma once
// Files the program writes on the user's behalf (PDF, spreadsheet, page listing, layout
// templates, private table files).
//
// - A target that exists must be a regular file: a device, FIFO, socket, directory or
//   symbolic link at that name is refused with a message naming it, and left alone.
// - The new content goes to a temporary file beside the target; every write is checked,
//   the file is flushed to disk and closed, and only then renamed over the target. Any
//   failure (a full disk, a size limit) removes the temporary file and leaves the old file
//   as it was.
// - While a temporary file exists its name is registered, so that an interrupted run can
//   remove it (removePendingOutputFiles, safe inside a signal handler).

#include <functional>
#include <stdexcept>

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace velmar {

class OutputFileError : public std::runtime_error {
public:
    OutputFileError(const QString& message, const QString& reason)
        : std::runtime_error(message.toStdString()), message_(message), reason_(reason) {}
    // The whole sentence for the user, naming the file.
    const QString& message() const { return message_; }
    // Only why it failed ("No space left on device", "é um FIFO, não um arquivo comum").
    const QString& reason() const { return reason_; }

private:
    QString message_;
    QString reason_;
};

// Throws OutputFileError when `path` names something other than a regular file or a new
// name in an existing directory.
void checkOutputTarget(const QString& path);

// Replaces (or creates) `path` with `bytes` as described above.
void writeOutputFile(const QString& path, const QByteArray& bytes);

// Writes what `produce` writes to the device it gets (opened for writing, buffered; every
// write to the file checked): for large outputs that should not be held whole in memory.
void writeOutputStream(const QString& path, const std::function<void(QIODevice& device)>& produce);

// Writes through `produce`, which writes a complete temporary file at the path it gets
// (for writers that insist on a file name of their own); then renames it over `path`.
void writeOutputFileWith(const QString& path, const std::function<void(const QString& temporaryPath)>& produce);

// Unlinks every temporary output file still pending. Async-signal-safe.
void removePendingOutputFiles() noexcept;

}  // namespace velmar
