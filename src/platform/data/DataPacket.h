#pragma once

#include "data/RowSet.h"

/// Reads the text columns of a client dataset's XML form; columns of other types are left out.
///
///     <DATAPACKET Version="2.0">
///       <METADATA><FIELDS><FIELD attrname="TEX_EROR" fieldtype="bin.hex"
///       SUBTYPE="Text"/></FIELDS></METADATA> <ROWDATA><ROW TEX_EROR="..."/></ROWDATA>
///     </DATAPACKET>
RowSet readDataPacket(const QString &packet);
