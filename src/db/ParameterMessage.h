#pragma once
// Private to src/db: the input message of a prepared statement, laid out from what each bound
// value needs. The layout follows the statement's description where a value fits it (money in
// the parameter's own NUMERIC scale, text in its character set) and changes only when a value
// needs another type or more room, so re-executing with new values of the same kinds reuses
// the message as it is.

#include <vector>

#include "db/Db.h"
#include "db/MessageField.h"

namespace velmar::db::fb {

class ParameterMessage {
public:
    ParameterMessage(Firebird::ThrowStatusWrapper* status, Firebird::IMessageMetadata* described,
                     unsigned connectionCharset);
    ~ParameterMessage();
    ParameterMessage(const ParameterMessage&) = delete;
    ParameterMessage& operator=(const ParameterMessage&) = delete;

    unsigned count() const { return static_cast<unsigned>(described_.size()); }
    // Lays the values out and writes them; blobs are created in the given transaction.
    void fill(Firebird::ThrowStatusWrapper* status, const std::vector<Value>& values,
              Firebird::IAttachment* attachment, Firebird::ITransaction* transaction);
    Firebird::IMessageMetadata* metadata() const { return sent_; }
    unsigned char* buffer() { return buffer_.data(); }

private:
    MessageField wanted(unsigned index, const Value& value, const QByteArray& text) const;
    void relayout(Firebird::ThrowStatusWrapper* status, const std::vector<MessageField>& fields);
    void write(Firebird::ThrowStatusWrapper* status, unsigned index, const Value& value, const QByteArray& text,
               Firebird::IAttachment* attachment, Firebird::ITransaction* transaction);

    Firebird::IMessageMetadata* describedMeta_;
    std::vector<MessageField> described_;
    std::vector<MessageField> fields_;        // layout of the message as sent
    Firebird::IMessageMetadata* sent_ = nullptr;
    std::vector<unsigned char> buffer_;
    unsigned connectionCharset_;
};

}  // namespace velmar::db::fb
