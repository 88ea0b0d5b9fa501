/// Reading the BLOCKS section with the drawings that external references name, giving the blocks
/// their handles after reading, and writing blocks.
#pragma once

#include "bldmodel/cadkit/block.h"
#include "bldmodel/cadkit/groups.h"
#include "bldmodel/cadkit/reader.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cadkit {

class Drawing;

/// Reads the blocks of a BLOCKS section, from the group after the section's name on, and registers
/// them. A block that the file cuts off is dropped, and so are the blocks after it. Blocks that
/// insert themselves are kept and named in a warning. The reader of whole files calls this.
void readBlocksSection(ReadContext& context);

/// After reading: each block in order gets its BLOCK_RECORD (with a handle while `$HANDLING` is 1),
/// then its own handle, then each of its entities one.
void registerBlocks(Drawing& drawing);
/// The same for one block.
void registerBlock(Drawing& drawing, Block& block);
/// Reads on from the start of the BLOCKS section to the block whose name is `name` (whole name,
/// case counting), appends it to the drawing's block list and registers it. False when the section
/// ends first or the file ends inside the block; nothing is added then.
bool readNamedBlock(ReadContext& context, const QString& name);

/// The file an external reference opens: blanks stay, the last extension becomes ".dxf", a
/// relative path is taken from `drawingFolder`. Backslashes and the case of folder names follow the
/// file system.
QString xrefFilePath(const QString& xrefPath, const QString& drawingFolder);
/// The prefix of the layers that come from an external drawing: its file name without extension.
QString xrefLayerPrefix(const QString& xrefPath);

/// Names of the blocks that insert themselves, directly or through other blocks, in block order.
QStringList selfInsertingBlocks(const Drawing& drawing);

/// The value of the block's first attribute of this tag (exact) that has a value; empty when
/// there is none.
std::optional<QString> blockAttribValue(const Block& block, const QString& tag);
/// Replaces that value; false when the block has no such attribute.
bool setBlockAttribValue(Block& block, const QString& tag, const QString& value);

/// Writes the block's header groups and its entities; bare codes for the block, aligned ones for
/// its entities.
void writeBlock(GroupWriter& out, const Block& block);
/// The end of a block. It takes a new handle of the drawing at every call.
void writeBlockEnd(GroupWriter& out, Drawing& drawing, const Block& block);

}  // namespace cadkit
