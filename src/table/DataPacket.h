#pragma once
// The file form of the in-memory tables: the XML data packet that the accounting system
// writes for its client-side data sets (the signature document) and that older
// installations used for the private ".XML" files.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="COD_EMPRESA" fieldtype="string" WIDTH="6"/> ...
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW COD_EMPRESA="1" .../></ROWDATA></DATAPACKET>
//
// Field kinds: "i2", "i4", "i8", "string" / "string.uni" with WIDTH, "boolean" (TRUE/FALSE),
// "r8", "r8" with SUBTYPE="Money" (money, written exactly), "fixed" with WIDTH and DECIMALS,
// "date" (yyyymmdd), "dateTime" (yyyymmddThh:mm:sszzz), "bin.hex" with SUBTYPE="Text" for
// memos. A null value is an absent attribute.
//
// Reading: the declared encoding is honoured (ISO-8859-1 is read as its Windows superset);
// a packet that declares none and is not valid UTF-8 is read as Windows-1252, as the
// accounting system writes its texts. Rows marked deleted in a change log are left out and a
// modified row brings its changed values onto the row before it. A DTD (and with it any
// entity) is refused. Writing: UTF-8, every row without change log.

#include <vector>

#include <QByteArray>
#include <QString>

#include "table/FieldDef.h"
#include "table/FieldValue.h"

namespace velmar {

class MemTable;

class DataPacket {
public:
    struct Content {
        std::vector<FieldDef> fields;
        std::vector<std::vector<FieldValue>> rows;   // one value per field
    };

    // `origin` names the packet in errors (a path, or a document's name). Throws DataError:
    // BinaryFile for the older binary form, FileUnreadable for anything else it cannot read.
    static Content parse(const QByteArray& bytes, const QString& origin);
    // The stored fields and every row of the table, in the rows' own order.
    static QByteArray write(const MemTable& table);

    // Text form of one value in a packet, and back (DataError InvalidValue when unreadable).
    static QString valueText(const FieldDef& field, const FieldValue& value);
    static FieldValue parseValue(const FieldDef& field, const QString& text);
};

}  // namespace velmar
