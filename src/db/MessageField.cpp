/*
 * Low-level helpers under the parameter and row messages. describeFields copies each field's type,
 * size, character set and buffer offsets out of Firebird metadata. readBlob and writeBlob move
 * whole blob contents through 32 KB segments, releasing the blob handle if any call fails.
 */
#include "db/MessageField.h"

namespace velmar::db::fb {

using namespace Firebird;

std::vector<MessageField> describeFields(ThrowStatusWrapper* status, IMessageMetadata* meta)
{
    const unsigned count = meta->getCount(status);
    std::vector<MessageField> fields(count);
    for (unsigned i = 0; i < count; ++i) {
        MessageField& f = fields[i];
        f.type = meta->getType(status, i);
        f.subType = meta->getSubType(status, i);
        f.length = meta->getLength(status, i);
        f.scale = meta->getScale(status, i);
        f.charset = meta->getCharSet(status, i);
        f.offset = meta->getOffset(status, i);
        // offset and nullOffset locate the value and its null indicator inside the message buffer.
        f.nullOffset = meta->getNullOffset(status, i);
    }
    return fields;
}

QByteArray readBlob(ThrowStatusWrapper* status, IAttachment* attachment, ITransaction* transaction, ISC_QUAD id)
{
    IBlob* blob = attachment->openBlob(status, transaction, &id, 0, nullptr);
    QByteArray bytes;
    try {
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            // RESULT_SEGMENT means the chunk filled before the segment ended, so reading goes on;
            // any other result, such as no more data, ends the loop.
            const int result = blob->getSegment(status, sizeof chunk, chunk, &got);
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                break;
            bytes.append(chunk, got);
        }
        blob->close(status);
    } catch (...) {
        blob->release();
        throw;
    }
    return bytes;
}

ISC_QUAD writeBlob(ThrowStatusWrapper* status, IAttachment* attachment, ITransaction* transaction, const QByteArray& bytes)
{
    ISC_QUAD id{};
    IBlob* blob = attachment->createBlob(status, transaction, &id, 0, nullptr);
    try {
        constexpr qsizetype kSegment = 32768;   // segments are limited to 64 KB
        // E.g. 70000 bytes go as 32768, 32768 and 4464; empty input writes no segment and yields
        // an empty blob.
        for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
            const qsizetype n = std::min(kSegment, bytes.size() - at);
            blob->putSegment(status, static_cast<unsigned>(n), bytes.constData() + at);
        }
        blob->close(status);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

}  // namespace velmar::db::fb
