/// Reading the records of one symbol table from a file, and writing single records.
///
/// A table reader is called with the stream on the group 0 that opens the table's first record,
/// and leaves it on the group 0 that ended the table. Each closed record is appended to the list
/// given; a record without a name of its own keeps "NONAME" (text styles "STANDARD").
#pragma once

#include "bldmodel/cadkit/dimstyle.h"
#include "bldmodel/cadkit/tables.h"

#include <vector>

namespace cadkit {

class GroupReader;
class GroupWriter;

void readLayerTable(GroupReader& in, std::vector<Layer>& list);
void readLtypeTable(GroupReader& in, std::vector<Ltype>& list);
void readVportTable(GroupReader& in, std::vector<Vport>& list);
void readViewTable(GroupReader& in, std::vector<View>& list);
void readUcsTable(GroupReader& in, std::vector<Ucs>& list);
void readStyleTable(GroupReader& in, std::vector<Style>& list);
void readAppIdTable(GroupReader& in, std::vector<AppId>& list);
void readBlockRecordTable(GroupReader& in, std::vector<BlockRecord>& list);
void readDimStyleTable(GroupReader& in, std::vector<DimStyle>& list);

// Record writers; group codes bare. A layer's colour is written through `dxfColorNumber`.
void writeLayer(GroupWriter& out, const Layer& layer);
/// Only simple linetypes are written; false for any other.
bool writeLtype(GroupWriter& out, const Ltype& ltype);
/// The linetype as a record without elements, drawn solid: for a linetype that `writeLtype` does not write (one
/// without dashes, such as CONTINUOUS, or with a shape or text), so that the layers that name it find it in the file.
void writeSolidLtype(GroupWriter& out, const Ltype& ltype);
/// Only an active viewport of the model is written, always under the name "*ACTIVE"; false for any other, and for
/// the viewports of the paper.
bool writeVport(GroupWriter& out, const Vport& vport);
void writeView(GroupWriter& out, const View& view);
void writeUcs(GroupWriter& out, const Ucs& ucs);
void writeStyle(GroupWriter& out, const Style& style);
void writeAppId(GroupWriter& out, const AppId& appid);
/// The drawing's own export writes no BLOCK_RECORD table; this is for callers that do.
void writeBlockRecord(GroupWriter& out, const BlockRecord& record);

/// The groups that open a table: 0 "TABLE", 2 its name, 5 its handle, 100 "AcDbSymbolTable".
/// The caller writes the record count (70) next.
void writeTableStart(GroupWriter& out, TableKind kind, std::uint32_t handle);

}  // namespace cadkit
