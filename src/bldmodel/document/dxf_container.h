/// The DXF floor plan under a net: read once into the command journal (layer, colour and line
/// commands in internal units), replayed on every paint, and kept in a binary cache beside the DXF.
#pragma once

#include "bldmodel/cadkit/stroke_font.h"
#include "bldmodel/journal/command_container.h"
#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace cadkit {
class Drawing;
struct DisplayView;
}  // namespace cadkit

namespace bldmodel {

class Zq3dData_t_;

/// Sets the view of a background up before it draws: the viewport "0" looking down (0, 0, 1) at
/// the centre of what was read with a lens of 500, over the whole window and fitted to the
/// drawing's extents, the other slots off; then the view reset and filled from the drawing. The
/// segments leave the view in drawing coordinates, so none of this moves them.
void setUpDxfViewport(cadkit::DisplayView& view, cadkit::Drawing& drawing);

/// One layer of the background: its name, colour and whether the user shows it.
struct ZqLayerInfo_t_ {
    QString sName;
    std::int32_t lColor = 7;
    /// Not negative: shown.
    std::int16_t nVisible = 1;
};

/// The layers of a background, in the order of the journal's layer commands.
class ZqLayerContainer_t_ {
public:
    std::vector<ZqLayerInfo_t_>& layers() { return aLayers; }
    const std::vector<ZqLayerInfo_t_>& layers() const { return aLayers; }
    /// The index of the name, -1 when there is none.
    int find(const QString& name) const;
    void setVisible(const QString& name, bool visible);

private:
    std::vector<ZqLayerInfo_t_> aLayers;
};

/// A dash pattern of the background in internal units: the lengths alternate dash, gap, dash, gap, beginning with
/// a dash, and a curve begins `dStart` into them. One pattern per linetype and scale that the drawing uses.
struct ZqDxfDash_t_ {
    std::vector<float> aLengths;
    double dStart = 0;
    double period() const;
    bool operator==(const ZqDxfDash_t_&) const = default;
};

/// Where and how a DXF becomes the background.
struct ZqDxfPlacement_t_ {
    /// Metres per drawing unit: 1 for m, 0.01 for cm, 0.001 for mm.
    double dMetresPerUnit = 0.001;
};

class ZqDxfContainer_t_ {
public:
    /// Marks the record of a cache, behind its layer table; it led the file before the journal did.
    static constexpr std::uint32_t cacheMagic = 0x4258445A;  // "ZDXB"
    /// 2 since ellipses and construction lines inside blocks are drawn: a cache of an older version lacks them, so
    /// it is recorded anew from the DXF, keeping the layers the user switched.
    /// 3 since linetypes are drawn with their own patterns, which the cache carries after the messages.
    /// 4 since the file begins with the journal's stream form, followed by the layer table and then the record with
    /// the checks of its content; and since the children of a plain insert that are not on layer "0" keep their
    /// own layer.
    /// 5 while an array insert's grid kept to the drawing's axes; 6 since the grid turns with the insert again.
    /// 7 since the line with the plan's size is no longer kept among the messages but made when they are shown, in
    /// the number format of that moment.
    static constexpr std::uint16_t cacheVersion = 7;
    /// The first version whose file begins with the journal.
    static constexpr std::uint16_t journalFirstVersion = 4;
    /// The oldest version whose layer table is still read for the user's switches.
    static constexpr std::uint16_t oldestCacheVersion = 1;

    /// A style command from this code on starts one curve drawn with the dash pattern `code - dashStyleBase`.
    static constexpr std::int32_t dashStyleBase = 0x100;

    bool isEmpty() const { return aJournal.isEmpty(); }
    const Zq3dCommandContainer_t_& journal() const { return aJournal; }
    ZqLayerContainer_t_& layers() { return aLayers; }
    const ZqLayerContainer_t_& layers() const { return aLayers; }
    /// The messages of the last load, one line each; after a plan was loaded the last says its unit, its size and
    /// its number of lines, in the number format of now.
    QStringList messages() const;
    /// The box of what was drawn, in internal units (x1, y1, x2, y2).
    const std::array<double, 4>& grownBox() const { return aGrownBox; }
    /// The dash patterns that the journal's style commands name.
    const std::vector<ZqDxfDash_t_>& dashes() const { return aDashes; }
    /// How many segments the background holds.
    std::int64_t segmentCount() const { return lSegments; }
    void setFont(const cadkit::StrokeFont* font) { pFont = font; }

    /// Reads the DXF into a new journal. On failure the previous background stays, and the
    /// messages say why.
    bool loadDxf(const QString& path, const ZqDxfPlacement_t_& placement);
    /// Records the drawing of a symbol file as one block of `journal`, beginning a new journal
    /// when asked; gives the block's start position, -1 when the file cannot be read.
    std::int32_t loadDxfSymbol(const QString& path, Zq3dCommandContainer_t_& journal, bool startNew,
                               const ZqDxfPlacement_t_& placement);

    /// Replays the journal onto the document's canvas; reads no file.
    void draw2d(Zq3dData_t_& document) const;
    /// Lays the background into the document's view: its box in the view's standard projection
    /// at the document's DXF position, then the picture through `draw2d`.
    void draw3d(Zq3dData_t_& document);
    /// The background's box in the standard projection of the view it was last laid into; empty
    /// before.
    const ZqRect_t_& viewBox() const { return aViewBox; }

    /// The cache: the journal's stream form, the layer table, then the record of the drawing (the DXF's size and
    /// modification time, the unit, the box, the messages and the dash patterns) and two checks of the content.
    /// It is taken only when size, time and unit match and the checks hold.
    bool saveBinary(const QString& path, std::int64_t dxfSize, std::int64_t dxfTime) const;
    /// False (and nothing changed) for a cache that does not match or does not hold together. `damaged`,
    /// when given, tells the second from the first: the cache belongs to this DXF but is broken.
    bool loadBinary(const QString& path, std::int64_t dxfSize, std::int64_t dxfTime, bool* damaged = nullptr);
    /// Only the layer table (the user's visibility choices) of an existing cache, written in place behind the
    /// journal, which is passed over. Loading takes the choice of every layer whose name the background has.
    bool saveBinaryLayer(const QString& path) const;
    /// The check a cache keeps of its journal's words and of what follows them: 64 bits, which no change within
    /// one aligned run of eight bytes leaves as they were.
    static std::uint64_t contentCheck(QByteArrayView bytes);
    bool loadBinaryLayer(const QString& path);

    /// The cache beside a DXF: "<plan>.dxb", or "<plan>.omnivar.dxb" when "<plan>.dxb" is a file that
    /// is not a cache of this program.
    static QString cachePath(const QString& dxfPath);
    /// Deletes the cache of a DXF, so that the next load reads the drawing again; a file of another
    /// program under the cache's name stays.
    static void removeCache(const QString& dxfPath);
    /// Loads from the cache when it matches the file, else reads the DXF and writes the cache.
    /// A cache that is bad or stale is deleted; a file of another program under its name is left as it
    /// is, and the messages say where the cache went instead.
    bool load(const QString& dxfPath, const ZqDxfPlacement_t_& placement);

    void clear();

private:
    /// The layer table of a cache file, whether or not the cache matches its DXF.
    static bool storedLayers(const QString& path, std::vector<ZqLayerInfo_t_>& stored);
    /// Shows or hides the layers that `stored` names as it says.
    void takeVisibility(const std::vector<ZqLayerInfo_t_>& stored);

    Zq3dCommandContainer_t_ aJournal;
    ZqLayerContainer_t_ aLayers;
    std::vector<ZqDxfDash_t_> aDashes;
    QStringList aMessages;
    /// The DXF the messages name. The cache keeps them with a mark in its place, so that a plan moved together
    /// with its cache is named where it now lies.
    QString sMessagesFile;
    std::array<double, 4> aGrownBox{0, 0, -1, -1};
    ZqRect_t_ aViewBox;
    std::int64_t lSegments = 0;
    double dMetresPerUnit = 0;
    /// A plan is loaded whose size the messages end with.
    bool bSized = false;
    const cadkit::StrokeFont* pFont = &cadkit::builtinStrokeFont();
};

}  // namespace bldmodel
