/// Reading a DXF file into a drawing: header, tables, entities and blocks, then the passes that
/// make the drawing consistent for display. The file is read once; what could not be read is said.
#pragma once

#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/groups.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace cadkit {

struct ReadResult {
    enum class Status {
        Complete,    ///< everything the reader knows was read
        Incomplete,  ///< read, but with warnings (a cut file, refused values ...)
        Failed,      ///< nothing was read and the drawing is as it was
    };
    Status status = Status::Complete;
    /// `$ACADVER` as the file says, e.g. "AC1015"; empty when it says nothing.
    QString version;
    /// `$DWGCODEPAGE` as the file says, and the code page its texts were read in.
    QString code_page;
    Encoding encoding = Encoding::Windows1252;
    std::vector<Warning> warnings;
    /// Kinds of entities that are not read, by name, with how many there were.
    std::map<QString, int> skipped;

    bool ok() const { return status != Status::Failed; }
    /// "LWPOLYLINE: 124, HATCH: 13"
    QString skippedText() const;
    /// Each warning on a line of its own, "Zeile 12: ...".
    QString warningText() const;
};

/// What section readers share while one file is read.
struct ReadContext {
    GroupReader& in;
    Drawing& drawing;
    ReadResult& result;
    /// The folder of the file, against which external references are resolved.
    QString folder;
    /// Whole-file reading: the colours of entities and blocks are mapped as they are read (see
    /// `fixColors`), and blocks get their handles and records as they are read, while they are
    /// still in the cache rather than in passes over the whole drawing afterwards.
    bool settleAsRead = false;
    /// Off for the drawing an external reference names: its colours are left as read, for the colour pass of the
    /// block that holds them.
    bool mapColors = true;
    /// Set by the blocks reader when a block it read refers to an external drawing.
    bool xrefBlockRead = false;
    /// Where the blocks reader gathers the entities of the block it reads.
    std::vector<Entity> blockEntities;
};

/// Reads one entity whose name is the current group 0. A kind that is not read is passed over
/// and counted. Gives true with `entity` filled when an entity was read; the stream then stands
/// on the next group 0.
bool readEntity(ReadContext& context, Entity& entity);

/// The BLOCKS section is read by a reader that registers itself here. It is called with the
/// stream on the group after the section's name.
using SectionReader = std::function<void(ReadContext&)>;
void registerBlocksReader(SectionReader reader);

/// Reads a whole file into `drawing`. A binary file, a file without any section or a damaged one
/// leaves `drawing` as it was and fails with a message.
/// With `rawColors` the colours stay as the file has them, without the colour pass (`fixColors`).
ReadResult wq_dxf_read(QByteArrayView bytes, Drawing& drawing, const QString& folder = {}, bool rawColors = false);
ReadResult readDxfFile(const QString& path, Drawing& drawing, bool rawColors = false);
/// Appends the entities of one type from the file's ENTITIES section, keeping their handles and
/// passing over the others. Gives how many, or nothing when the file has no such section.
std::optional<int> readEntitiesOfType(QByteArrayView bytes, Drawing& drawing, EntityType type);
/// Reads only the block of that name (whole name, case counting) from the file's BLOCKS section
/// into the drawing, registered with its handles. False, with the drawing unchanged, when the file
/// has no BLOCKS section or no whole block of that name.
bool readBlockOfName(QByteArrayView bytes, Drawing& drawing, const QString& name);

// The passes after reading, in the order the reader runs them.
void createPaperViewports(Drawing& drawing);
/// Merges layers, linetypes, text styles and dimension styles of externally referenced drawings,
/// named "base|name". Paths are resolved against `folder`; a file that is missing is a warning.
void loadXrefs(Drawing& drawing, const QString& folder, std::vector<Warning>& warnings);
/// A read 7 becomes 0 in entities and layers; in blocks 7 becomes 0 and 0 becomes 9008 at once.
void fixColors(Drawing& drawing);
/// The mappings of `fixColors` for one entity of the drawing, or of a block.
void fixEntityColor(Entity& entity);
void fixBlockColors(Block& block);
/// Adds a layer for every name an entity uses that the layer table lacks.
void checkLayers(Drawing& drawing);
/// Activates viewport "0", fitted to the drawing limits.
void activateDefaultVport(Drawing& drawing);

}  // namespace cadkit
