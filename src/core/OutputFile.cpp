#include "core/OutputFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmar {

namespace {

// Names of the temporary files being written, for removal on an interrupt. A slot is in use
// while its first byte is not zero; the signal handler only reads them.
constexpr std::size_t kSlots = 8;
constexpr std::size_t kPathMax = 4096;
std::array<std::array<char, kPathMax>, kSlots> pendingNames{};
std::array<std::atomic<bool>, kSlots> pendingUsed{};

int registerPending(const QByteArray& name)
{
    if (name.size() >= qsizetype(kPathMax)) return -1;
    for (std::size_t i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (pendingUsed[i].compare_exchange_strong(expected, true)) {
            std::memcpy(pendingNames[i].data(), name.constData(), size_t(name.size()) + 1);
            return int(i);
        }
    }
    return -1;
}

void unregisterPending(int slot)
{
    if (slot < 0) return;
    pendingNames[size_t(slot)][0] = '\0';
    pendingUsed[size_t(slot)].store(false);
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

OutputFileError failure(const QString& path, const QString& why)
{
    return OutputFileError(QString("Não foi possível gravar o arquivo \"%1\": %2. O arquivo anterior, se havia, "
                                   "ficou como estava.").arg(QDir::toNativeSeparators(path), why),
                           why);
}

// Kind of what stands at a name, for the refusal message.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return QStringLiteral("um diretório");
    if (S_ISFIFO(mode)) return QStringLiteral("um FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("um dispositivo");
    if (S_ISSOCK(mode)) return QStringLiteral("um socket");
    if (S_ISLNK(mode)) return QStringLiteral("um link simbólico");
    return QStringLiteral("um arquivo especial");
}

// A temporary file beside `path`; removed on destruction unless released.
class Temporary {
public:
    explicit Temporary(const QString& path)
    {
        const QFileInfo info(path);
        name_ = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0) throw failure(path, systemText(errno));
        slot_ = registerPending(name_);
    }
    ~Temporary()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!released_) ::unlink(name_.constData());
        unregisterPending(slot_);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const { return fd_; }
    const QByteArray& name() const { return name_; }
    // Closes the descriptor; false with errno set when the close reports a failed write.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void release() { released_ = true; }

private:
    QByteArray name_;
    int fd_ = -1;
    int slot_ = -1;
    bool released_ = false;
};

// Mode for the new file: that of the file it replaces, else what a new file would get.
mode_t modeFor(const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void commit(Temporary& temp, const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    ::fchmod(temp.fd(), modeFor(target));
    if (::fsync(temp.fd()) != 0) throw failure(path, systemText(errno));
    if (!temp.close()) throw failure(path, systemText(errno));
    // The target may have been replaced meanwhile: check again right before the rename.
    checkOutputTarget(path);
    if (::rename(temp.name().constData(), target.constData()) != 0)
        throw failure(path, systemText(errno));
    temp.release();
}

}  // namespace

void checkOutputTarget(const QString& path)
{
    if (path.isEmpty()) throw OutputFileError(QStringLiteral("Nome de arquivo de saída vazio."), QString());
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT) return;   // a new name
        throw failure(path, systemText(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        const QString why = QString("é %1, não um arquivo comum").arg(kindOf(st.st_mode));
        throw OutputFileError(QString("\"%1\" %2: nada foi gravado nele.").arg(QDir::toNativeSeparators(path), why), why);
    }
}

namespace {

// Writes all of [data, data + size) to fd; 0, or the errno of the failure.
int writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

// A write-only device over the temporary file's descriptor, gathering small writes into
// blocks; the first failure sticks and fails every later write.
class TemporaryDevice : public QIODevice {
public:
    explicit TemporaryDevice(int fd) : fd_(fd)
    {
        block_.reserve(kBlock);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // 0, or the errno of the first failed write.
    int finish()
    {
        flushBlock();
        return error_;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (error_) return -1;
        if (block_.size() + size > kBlock) flushBlock();
        if (size >= kBlock) error_ = writeAll(fd_, data, size);
        else block_.append(data, size);
        return error_ ? -1 : size;
    }

private:
    static constexpr qsizetype kBlock = 256 * 1024;
    void flushBlock()
    {
        if (!error_ && !block_.isEmpty()) error_ = writeAll(fd_, block_.constData(), block_.size());
        block_.resize(0);   // keeps the capacity
    }
    int fd_;
    int error_ = 0;
    QByteArray block_;
};

}  // namespace

void writeOutputFile(const QString& path, const QByteArray& bytes)
{
    checkOutputTarget(path);
    Temporary temp(path);
    if (const int error = writeAll(temp.fd(), bytes.constData(), bytes.size())) throw failure(path, systemText(error));
    commit(temp, path);
}

void writeOutputStream(const QString& path, const std::function<void(QIODevice&)>& produce)
{
    checkOutputTarget(path);
    Temporary temp(path);
    TemporaryDevice device(temp.fd());
    produce(device);
    if (const int error = device.finish()) throw failure(path, systemText(error));
    commit(temp, path);
}

void writeOutputFileWith(const QString& path, const std::function<void(const QString&)>& produce)
{
    checkOutputTarget(path);
    Temporary temp(path);
    produce(QFile::decodeName(temp.name()));
    commit(temp, path);
}

void removePendingOutputFiles() noexcept
{
    for (std::size_t i = 0; i < kSlots; ++i)
        if (pendingUsed[i].load() && pendingNames[i][0] != '\0') ::unlink(pendingNames[i].data());
}

}  // namespace velmar
