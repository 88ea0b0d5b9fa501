/*
 * Gives drawing, placing and saving to elements that use the common element base without being
 * ordinary parts of a net. ZqVirtualElement_t_ supplies neutral answers, and the derived classes
 * override what they need. Placing runs through setBase, where the openings need their positions
 * before the axes are built from them; drawing then works from those openings. The flag and the
 * pipe also lay out and store a text. For its second text the pipe keeps three rectangles per
 * view, which drawing, reading and writing must keep consistent with each other.
 */
#include "bldmodel/net/virtual_elements.h"

#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/records/byte_stream.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "platform/core/encoding.h"
#include "platform/core/twips.h"

#include <algorithm>

namespace bldmodel {

namespace {

/// Work flags of the helpers that stay out of every search.
constexpr std::uint32_t helperFlags = ZqElementsABC_t_::ZqWork_Adding | ZqElementsABC_t_::ZqWork_NoHitList;
/// Distance of a flag's text from its point, in view units.
constexpr float inscriptionDistance = 400.0f;
/// The DXF layers of the stored helpers.
constexpr std::int32_t flagLayer = 3;
constexpr std::int32_t connectorLayer = 4;

/// Text length, then the text in the single-byte code page.
std::uint32_t ioText(std::istream* in, std::ostream* out, QString& text) {
    // One of the streams must be given, and reading wins if both are. The result counts the bytes
    // used, four for the length plus the text, so "abc" counts 7.
    ZQ_CHECK(in || out);
    if (in) {
        std::uint32_t n = 0;
        readField(*in, n);
        // The length comes from the file: the text grows only by what the stream really holds.
        constexpr std::size_t piece = 1 << 16;
        // Grows by at most 65536 bytes a step: a length of 150000 is read as 65536, 65536 and
        // 18928 bytes. A false length therefore ends in ZqStreamEnd_t_ at the first short piece
        // instead of in one huge allocation.
        std::string bytes;
        while (bytes.size() < n) {
            const std::size_t at = bytes.size();
            const std::size_t part = std::min<std::size_t>(piece, n - at);
            bytes.resize(at + part);
            if (!in->read(bytes.data() + at, std::streamsize(part)))
                throw ZqStreamEnd_t_();
        }
        // The loop ends only when exactly n bytes are held; a length of zero skips it and gives an
        // empty text.
        text = core::fromWindows1252(QByteArrayView(bytes.data(), qsizetype(n)));
        return 4 + n;
    }
    // Encoded before the length is written, because the length counts bytes of the code page and
    // not characters of the QString.
    const QByteArray bytes = core::toWindows1252(text);
    writeField(*out, std::uint32_t(bytes.size()));
    out->write(bytes.constData(), bytes.size());
    return 4 + std::uint32_t(bytes.size());
}

/// Each line of the text is one inscription line; CR LF, a lone CR and a lone LF end a line.
void addLines(Zq3dInscriptionContainer_t_& container, const QString& text) {
    // Collects one line at a time and adds the last one after the loop. A text that ends in a line
    // break thus yields a final empty line: "a\n" gives "a" and "". An empty text would give one
    // empty line, so the callers test for that first.
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            container.add(line, core::Variant());
            line.clear();
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    container.add(line, core::Variant());
}

/// The element's own entry of the flag list; the list's kernel part holds at least the building model's own
/// flag names whenever it holds any.
const ZqElementInfo_t_* kernelEntry(ZqElementInfo_t_** kernel, ZqFlagName_t_ name) {
    // The name is used directly as the index into the list, so the values of ZqFlagName_t_ have to
    // match the order of its entries.
    return kernel ? kernel[name] : nullptr;
}

}  // namespace

// Marks the element as virtual for all derived classes; ZqUniversalPipe_t_::change tests this flag
// to tell helpers from net parts.
ZqVirtualElement_t_::ZqVirtualElement_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant)
    : ZqElementsABC_t_(kind, openCount, mutant) {
    setWorkFlag(ZqWork_Virtual);
}

// Lets the targets work out their priority but reports that nothing was placed. Derived classes
// that can be placed override this and return true on success.
bool ZqVirtualElement_t_::setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) {
    if (targets)
        targets->calcHighestPriority();
    return false;
}

// No linking element is made; the caller learns from the opening kind in the result that the case
// was dealt with as an extra one.
ZqElementsABC_t_* ZqVirtualElement_t_::createLink(ZqTargetResult_t_& result) {
    result.eOpeningKind = ZqFoundOpen_t_::ZqOpening_Extra;
    return nullptr;
}

void ZqVirtualElement_t_::draw2d(ZqNetViewABC_t_& data) {
    if (!isVisible(data, -1))
        return;
    draw2dCommands(data);
    drawInscription(data, getInscriptionRect(0, 0));
}

ZqSearch_t_::ZqSearch_t_() : ZqVirtualElement_t_(ZqVirtual_search, 1, 0) {
    setWorkFlag(helperFlags);
}

Zq3dMouse_t_::Zq3dMouse_t_() : ZqVirtualElement_t_(ZqVirtual_3dMouse, 1, 0) {
    setWorkFlag(helperFlags);
    aMatrix.idendity();
}

// Dividing by the zoom keeps the cross the same size on the screen: 300 twips are 20 pixels, which
// makes 40 units at zoom 0.5 and 10 at zoom 2. Adding 0.5 before the cut to an integer rounds to
// the nearest unit.
std::int32_t Zq3dMouse_t_::armLength(const ZqNetViewABC_t_& data) const {
    // The document's zoom is pixels per standard unit; the arm is given in twips.
    return std::int32_t(fSize / float(core::twipsPerPixel) / data.getZoom() + 0.5f);
}

void Zq3dMouse_t_::draw3d(ZqNetViewABC_t_& data) {
    const std::int32_t h = armLength(data);
    const ZqVectorLong_t_ p = open(0).aPos;
    startDraw(data);
    setXyVisible(data);
    data.drawColor(*this, 0);
    setGlobalStart(p);
    drawLine(data, ZqVectorLong_t_(-h, 0, 0), ZqVectorLong_t_(h, 0, 0), -1);
    drawLine(data, ZqVectorLong_t_(0, -h, 0), ZqVectorLong_t_(0, h, 0), -1);
    // The cross at the working height is drawn only where it shows. At the marker's own height it would lie on
    // the marker, and the two drawn in XOR would take each other away: no marker would be seen at all. Its
    // colour goes with the recorded drawing, which the screen replays.
    if (isVisible(data, 0)) {
        data.drawColor(winData(data), 26);
        setGlobalStart(ZqVectorLong_t_(p.x, p.y, data.getWorkPoint().z));
        drawLine(data, ZqVectorLong_t_(-h, 0, 0), ZqVectorLong_t_(h, 0, 0), 0);
        drawLine(data, ZqVectorLong_t_(0, -h, 0), ZqVectorLong_t_(0, h, 0), 0);
        // The inner colour is taken back before the marker's own, in the reverse order of setting
        // them.
        data.resetColor(winData(data));
    }
    data.resetColor();
    endDraw(data);
}

// Part 0 is the second cross at the working height, which has to pass further tests; every other
// part depends on bVisible alone.
bool Zq3dMouse_t_::isVisible(ZqNetViewABC_t_& data, std::int32_t part) {
    if (part != 0)
        return bVisible;
    if (!data.getFlag(ZqNetViewABC_t_::DxfVisible))
        return false;
    if (open(0).aPos.z == data.getWorkPoint().z)
        return false;
    const std::int32_t h = armLength(data);
    // If a vertical step of one arm projects to a single point, the view looks straight along the
    // height axis. Both crosses would then fall on the same pixels, and in XOR they would cancel
    // out just as at equal heights.
    if (data.projectionStandard(ZqVectorLong_t_(0, 0, h)) == ZqPoint_t_(0, 0))
        return false;
    return bVisible;
}

Zq3dHouse_t_::Zq3dHouse_t_() : ZqVirtualElement_t_(ZqVirtual_3dHouse, 1, 0) {
    setWorkFlag(helperFlags);
    aMatrix.idendity();
}

void Zq3dHouse_t_::draw3d(ZqNetViewABC_t_& data) {
    const std::int32_t s = lSize;
    startDraw(data);
    // Starts half a size back on each axis so that the cube is centred on the opening: with size
    // 100 the corner lies 50 units below the position in x, y and z.
    setGlobalStart(open(0).aPos - ZqVectorLong_t_(s / 2, s / 2, s / 2));
    drawCuboid(data, -1, s, s, s);
    endDraw(data);
}

void Zq3dHouse_t_::getCuboidFace(ZqNetViewABC_t_& data, std::int32_t, std::int32_t face, std::int32_t) {
    // The pattern is laid out in fractions of the size, 20, 10 and 5 units for a size of 100. The
    // divisions cut off, so a size that is not a multiple of 20 gives a pattern slightly smaller
    // than its face.
    const std::int32_t s = lSize, f = s / 5, t = s / 10, u = s / 20;
    const auto line = [&](ZqVectorLong_t_ a, ZqVectorLong_t_ b) { drawLine(data, a, b, -1); };
    // A window of n panes from x0 along an axis, in the plane whose point maps (along, height).
    const auto window = [&](std::int32_t x0, int n, auto at) {
        // Draws n + 1 uprights between two and four fifths of the height, the inner ones in colour
        // 15. With n = 2 and x0 = 10 at size 100 they stand at 10, 30 and 50, and only the one at
        // 30 is coloured.
        for (int k = 0; k <= n; ++k) {
            const bool outer = k == 0 || k == n;
            if (!outer)
                data.drawColor(15);
            line(at(x0 + k * f, 2 * f), at(x0 + k * f, 4 * f));
            if (!outer)
                data.resetColor();
        }
        // The three crossbars lie at two, three and four fifths of the height; the middle one
        // takes the colour of the inner uprights.
        for (int h = 2; h <= 4; ++h) {
            if (h == 3)
                data.drawColor(15);
            line(at(x0, h * f), at(x0 + n * f, h * f));
            if (h == 3)
                data.resetColor();
        }
    };
    switch (face) {
    case ZqFace_X0: window(t, 2, [](std::int32_t a, std::int32_t h) { return ZqVectorLong_t_(0, a, h); }); break;
    case ZqFace_X1: window(t, 4, [s](std::int32_t a, std::int32_t h) { return ZqVectorLong_t_(s, a, h); }); break;
    case ZqFace_Y0:
        // At size 100 the window spans 50 to 90, which leaves room for the frame from 5 to 45 with
        // a height of 80. The short stroke at height 40 in colour 18 lies inside that frame.
        window(2 * f + t, 2, [](std::int32_t a, std::int32_t h) { return ZqVectorLong_t_(a, 0, h); });
        line({u, 0, 0}, {u, 0, 4 * f});
        line({2 * f + u, 0, 0}, {2 * f + u, 0, 4 * f});
        line({u, 0, 4 * f}, {2 * f + u, 0, 4 * f});
        data.drawColor(18);
        line({t, 0, 2 * f}, {(2 * s) / 10, 0, 2 * f});
        break;
    case ZqFace_Y1:
        data.drawColor(12);
        for (int k = 1; k <= 9; ++k)
            line({0, s, k * t}, {s, s, k * t});
        for (int r = 0; r <= 4; ++r)
            for (int k = 1; k <= 9; ++k) {
                // Staggers the upright joints like brickwork: at size 100, odd columns have them
                // from 0, 20, 40 and so on, even columns from 10, 30, 50, each one course high.
                const std::int32_t z0 = (k % 2 == 1) ? 2 * r * t : (2 * r + 1) * t;
                line({k * t, s, z0}, {k * t, s, z0 + t});
            }
        break;
    case ZqFace_Top:
        data.drawColor(12);
        // Four strokes joined end to end; each begins where the one before it ended, so a moved
        // point has to be changed in both lines.
        line({2 * t, 3 * t, s}, {4 * t, 7 * t, s});
        line({4 * t, 7 * t, s}, {5 * t, 4 * t, s});
        line({5 * t, 4 * t, s}, {6 * t, 7 * t, s});
        line({6 * t, 7 * t, s}, {8 * t, 3 * t, s});
        break;
    case ZqFace_Bottom:
        data.drawColor(20);
        // Hatches the floor with diagonals. This loop covers those up to and including the long
        // diagonal, the next one starts just beyond it, so that no line is drawn twice; in XOR a
        // repeated line would vanish.
        for (int k = 1; k <= 10; ++k)
            line({k * t, 0, 0}, {0, k * t, 0});
        for (int k = 1; k <= 9; ++k)
            line({10 * t, k * t, 0}, {k * t, 10 * t, 0});
        break;
    default: return;
    }
    data.resetColor();
}

ZqVisualize_t_::ZqVisualize_t_() : ZqVirtualElement_t_(ZqVirtual_visualize, 2, 0) {
    setWorkFlag(helperFlags);
}

// The positions must come from the targets first, because the axes are built from the openings. If
// no X axis can be set, the zero element is cleared, the drag counts as not placed, and Y and Z
// are left alone.
bool ZqVisualize_t_::setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) {
    calcAndSetTargetPos(targets);
    if (!setXbase()) {
        if (targets)
            targets->setZeroElement(nullptr);
        return false;
    }
    setYbase();
    setZbase();
    return true;
}

void ZqVisualize_t_::draw3d(ZqNetViewABC_t_& data) {
    const ZqVectorLong_t_ a = open(0).aPos, b = open(1).aPos, d = b - a;
    startDraw(data);
    data.drawStyle(winData(data), 2);
    // Counts the axes along which the ends differ: three give a box, two a rectangle in a plane,
    // and one or none leaves just the line between the ends.
    const int nonZero = (d.x != 0) + (d.y != 0) + (d.z != 0);
    if (nonZero == 3) {
        // The box is drawn with positive sizes from the first end, so axes that run backwards are
        // mirrored for the time of the call. A drag of (-30, 20, 10) turns the X axis round and
        // draws 30 by 20 by 10, which reaches the second end.
        const ZqMatrix_t_ saved = aMatrix;
        aMatrix.idendity();
        if (d.x < 0)
            aMatrix.c0 = -aMatrix.c0;
        if (d.y < 0)
            aMatrix.c1 = -aMatrix.c1;
        if (d.z < 0)
            aMatrix.c2 = -aMatrix.c2;
        setGlobalStart(a);
        data.drawCuboid(*this, -1, std::abs(d.x), std::abs(d.y), std::abs(d.z), -1);
        data.drawColor(winData(data), 12);
        aMatrix = saved;
    } else if (nonZero == 2) {
        // Whether the rectangle appears depends on the plane it lies in and the move mode. A
        // negative mode hides it; otherwise one in YZ is hidden in ZqMove_freeYZ and one in XY in
        // ZqMove_freeXY. The test for XZ compares by size and so relies on the order of the mode
        // values.
        const std::int32_t mode = data.getMoveMode();
        bool show = mode >= 0;
        if (d.x == 0)
            show = show && mode != ZqMove_freeYZ;
        else if (d.y == 0)
            show = show && mode <= ZqMove_freeYZ;
        else
            show = show && mode != ZqMove_freeXY;
        if (show) {
            // One side of the rectangle, from which the other corners follow. For a drag of (0,
            // 20, 10) it is (0, 20, 0), and the path visits (0, 0, 0), (0, 20, 0), (0, 20, 10) and
            // (0, 0, 10) relative to the start before closing.
            const ZqVectorLong_t_ e = d.x == 0 ? ZqVectorLong_t_(0, d.y, 0) : ZqVectorLong_t_(d.x, 0, 0);
            const ZqVectorLong_t_ pts[5] = {a, a + e, b, b - e, a};
            data.drawLine(winData(data), pts, 5, -1);
            data.drawColor(winData(data), 12);
        }
    }
    drawGlobalLine(data, a, b, -1);
    data.resetColor(winData(data));
    data.resetStyle(winData(data));
    endDraw(data);
}

ZqRotate_t_::ZqRotate_t_() : ZqVirtualElement_t_(ZqVirtual_rotate, 2, 0) {
    setWorkFlag(helperFlags);
}

// Unlike ZqVisualize_t_, this takes no positions from the targets, so both openings have to be
// placed before the call.
bool ZqRotate_t_::setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) {
    if (!setXbase()) {
        if (targets)
            targets->setZeroElement(nullptr);
        return false;
    }
    setYbase();
    setZbase();
    return true;
}

void ZqRotate_t_::draw3d(ZqNetViewABC_t_& data) {
    // Ten pixels turned into units, so that the arrow head keeps its size on the screen: 20 units
    // at zoom 0.5.
    const std::int32_t a = std::int32_t(10 / data.getZoom() + 0.5f);
    startDraw(data);
    data.drawStyle(winData(data), 2);
    drawGlobalLine(data, open(0).aPos, open(1).aPos, -1);
    // setXySpin turns the matrix for the head only; the element's own axes are put back once the
    // head is drawn.
    const ZqMatrix_t_ saved = aMatrix;
    setXySpin(data, true);
    setGlobalStart(open(1).aPos);
    // The tip is the origin, which lies on opening 1; the two wings go back and sideways by the
    // same amount, at 45 degrees.
    const ZqVectorLong_t_ head[3] = {{-a, a, 0}, {0, 0, 0}, {-a, -a, 0}};
    drawLine(data, head, 3, -1);
    aMatrix = saved;
    data.resetStyle(winData(data));
    endDraw(data);
}

// A single point gives no direction to derive axes from, so they are fixed to the global ones
// here. getInscription relies on the third axis to place the text.
ZqGlobalFlag_t_::ZqGlobalFlag_t_() : ZqVirtualElement_t_(ZqVirtual_globalFlag, 1, 0) {
    setWorkFlag(ZqWork_PointLike);
    open(0).setOpenKind(ZqOpenPoint_t_::ZqOpenKind_Point);
    aMatrix.idendity();
    aBase[0] = {1, 0, 0};
    aBase[1] = {0, 1, 0};
    aBase[2] = {0, 0, 1};
    open(0).aOpenX = {1, 0, 0};
    open(0).aOpenY = {0, 1, 0};
}

bool ZqGlobalFlag_t_::isNear(const ZqVectorLong_t_& at) const {
    return isNearPoint(open(0).aPos, at, nearDistance);
}

// The last argument is not used, since a point cannot lie partly inside a rectangle.
bool ZqGlobalFlag_t_::isNear(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool) {
    return isNearPoint(data, open(0).aPos, rect);
}

bool ZqGlobalFlag_t_::isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    return isNearPointElement(data, open(0).aPos, at);
}

float ZqGlobalFlag_t_::distance(const ZqVectorLong_t_& at) const {
    return distancePoint(open(0).aPos, at);
}

// The same as distance, because a point has no run along which the two could differ.
float ZqGlobalFlag_t_::distanceStraight(const ZqVectorLong_t_& at) const {
    return distancePoint(open(0).aPos, at);
}

// Succeeds without building axes, as the constructor has already fixed them.
bool ZqGlobalFlag_t_::setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) {
    if (targets)
        targets->calcHighestPriority();
    return true;
}

// Start and direction are set before any text is added. A debug text takes the place of the flag's
// own; a hidden flag or an empty text reports false, so nothing is drawn for it.
bool ZqGlobalFlag_t_::getInscription(ZqNetViewABC_t_& data, ZqRect_t_*, ZqElementInfo_t_** kernel, ZqElementInfo_t_**,
                                     bool) {
    Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    if (!container)
        return false;
    container->setStart(open(0).aPos);
    container->setDirSame(data, aBase[2], inscriptionDistance);
    if (getDebugInscription(*container))
        return true;
    if (!isInscriptionVisible(false, kernelEntry(kernel, ZqFlagName_GlobalFlag)) || sInfo.isEmpty())
        return false;
    addLines(*container, sInfo);
    return container->isTestModeReady();
}

void ZqGlobalFlag_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    setGlobalStart(open(0).aPos);
    drawSphereBorder(data, 50, -1);
    drawSphereBorder(data, 75, -1);
    endDraw(data);
}

void ZqGlobalFlag_t_::drawDxf(ZqNetViewABC_t_& data) {
    data.layerVirtual(flagLayer);
    draw2d(data);
}

void ZqGlobalFlag_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    ioBase(reader, writer, xmlFlags);
    if (reader)
        sInfo = reader->readLeave("Info");
    else
        writer->addLeave("Info", sInfo);
}

// The base data come first and the text last, and reading depends on the same order. The version
// matters only to the base part here.
std::uint32_t ZqGlobalFlag_t_::io(std::istream* in, std::ostream* out, std::int16_t version) {
    ZQ_CHECK(in || out);
    const std::uint32_t n = ioBase(in, out, version);
    return n + ioText(in, out, sInfo);
}

// Both openings name each other as the other end. The mutant holds the net kind and starts at 2,
// which setNetKind hands on to the openings.
ZqUniversalPipe_t_::ZqUniversalPipe_t_() : ZqPipeLikeFlexABC_t_<ZqVirtualElement_t_>(ZqVirtual_universalPipe, 2, 2) {
    setWorkFlag(ZqWork_Flexible);
    open(0).nOtherEnd = 1;
    open(1).nOtherEnd = 0;
    setNetKind();
}

// Copies the kind from lMutant to both openings, so it has to be called again whenever lMutant
// changes, as setBase and both reading paths do.
void ZqUniversalPipe_t_::setNetKind() {
    open(1).nNetKind = std::int16_t(lMutant);
    open(0).nNetKind = open(1).nNetKind;
}

bool ZqUniversalPipe_t_::isNear(const ZqVectorLong_t_& at) const {
    return isNearLine(open(0).aPos, open(1).aPos, at);
}

bool ZqUniversalPipe_t_::isNear(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) {
    return isNearLineElement(data, open(0).aPos, open(1).aPos, rect, inside);
}

bool ZqUniversalPipe_t_::isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    return isNearLineElement(data, open(0).aPos, open(1).aPos, at);
}

bool ZqUniversalPipe_t_::isNearInscription(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) {
    if (ZqElementsABC_t_::isNearInscription(data, rect, inside))
        return true;
    const ZqRect_t_& r = aInfoRect[data.getInfoRectIndex()];
    // When inside is set the whole box must lie in the rectangle, otherwise touching it is enough.
    // A box that was never laid out is not found.
    return r.isJustified() && (inside ? rect.isIn(r) : rect.intersect(r));
}

bool ZqUniversalPipe_t_::isNearInscription(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    if (ZqElementsABC_t_::isNearInscription(data, at))
        return true;
    const ZqRect_t_& r = aInfoRect[data.getInfoRectIndex()];
    return r.isJustified() && r.isIn(at);
}

// The result of the base is dropped on purpose of the return value: the pipe always reports itself
// as part of a branch.
bool ZqUniversalPipe_t_::getBranchElem(ZqElementList_t_* list, ZqIdList_t_* ids) {
    ZqElementsABC_t_::getBranchElem(list, ids);
    return true;
}

bool ZqUniversalPipe_t_::setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* dir) {
    if (!ZqPipeLikeFlexABC_t_::setBase(targets, dir))
        return false;
    if (!targets)
        return true;
    // Runs after the base class has cleared the targets of ends that cannot join. The first end
    // still joined decides the net kind, so end 0 wins over end 1; with none joined the pipe keeps
    // its kind.
    for (std::uint16_t i = 0; i < 2 && i < targets->count(); ++i) {
        ZqElementsABC_t_* joined = targets->getTarget(i).aResult.pTarget;
        if (!joined)
            continue;
        lMutant = std::uint32_t(joined->getNetKind(open(i)));
        setNetKind();
        return true;
    }
    return true;
}

ZqRect_t_& ZqUniversalPipe_t_::getInscriptionRect(const ZqPoint_t_& at, std::int16_t index) {
    ZqRect_t_& own = ZqElementsABC_t_::getInscriptionRect(at, index);
    ZqRect_t_& second = aInfoRect[index == 1 ? 1 : 0];
    const auto square = [&](const ZqRect_t_& r) {
        const ZqPoint_t_ c = r.center();
        // Squared in 64 bits, since an offset of 60000 already gives 3600000000, too much for a
        // signed 32-bit number. On a tie the first box is returned.
        const std::int64_t dx = std::int64_t(c.x) - at.x, dy = std::int64_t(c.y) - at.y;
        return dx * dx + dy * dy;
    };
    return square(second) < square(own) ? second : own;
}

// Numbers the boxes for callers that walk through them: 0 is the first text, 1 the second if it
// has been laid out, and anything else gives null.
ZqRect_t_* ZqUniversalPipe_t_::getInscriptionRect(std::int16_t which, std::int16_t index) {
    if (which == 0)
        return ZqElementsABC_t_::getInscriptionRect(0, index);
    if (which == 1 && aInfoRect[index == 1 ? 1 : 0].isJustified())
        return &aInfoRect[index == 1 ? 1 : 0];
    return nullptr;
}

void ZqUniversalPipe_t_::resetInscriptionRect(std::int16_t index) {
    ZqElementsABC_t_::resetInscriptionRect(index);
    aInfoRect[index == 1 ? 1 : 0].unJustify();
    // The moved copy is cleared with the box. aDrawnInfoRect can stay, because an empty box counts
    // as not placed in drawSecondInscription whatever was drawn last.
    aPlacedInfoRect[index == 1 ? 1 : 0].unJustify();
}

// The end is both input and output: with a box and a valid index it is set to the end whose text
// lies nearer to the box, otherwise the caller's value is used as it stands.
ZqVectorLong_t_ ZqUniversalPipe_t_::getInscriptionStart(std::uint16_t& end, ZqRect_t_* rect, std::int16_t index) {
    if (rect && index >= 0) {
        const ZqPoint_t_ c = rect->center();
        const auto square = [&](const ZqRect_t_& r) {
            const ZqPoint_t_ k = r.center();
            const std::int64_t dx = std::int64_t(k.x) - c.x, dy = std::int64_t(k.y) - c.y;
            return dx * dx + dy * dy;
        };
        end = square(aInfoRect[index == 1 ? 1 : 0]) < square(aInscriptionRect[index == 1 ? 1 : 0]) ? 1 : 0;
    }
    return open(end).aPos;
}

bool ZqUniversalPipe_t_::getInscription(ZqNetViewABC_t_& data, ZqRect_t_* rect, ZqElementInfo_t_** kernel,
                                        ZqElementInfo_t_**, bool onlyText) {
    Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    if (!container)
        return false;
    if (!onlyText) {
        const std::int16_t index = data.getInfoRectIndex() == 1 ? 1 : 0;
        // The address of the box tells which end is meant: the first text starts at opening 0, any
        // other box at opening 1. A call for the second box therefore does not lay out the second
        // text again.
        const bool first = rect == &aInscriptionRect[index];
        // A test of the first text for room lays out the second beside the other end as well, so that both
        // boxes are known to the search from then on; the test then goes on as it was asked.
        if (first && container->isTestMode()) {
            drawSecondInscription(data);
            // Laying out the second text uses the same container, so its content and test mode are
            // set up anew for the first.
            container->reset();
            container->setTestMode();
        }
        std::uint16_t end = 0;
        const ZqVectorLong_t_ start = first ? getInscriptionStart(end, nullptr, -1) : open(1).aPos;
        container->setStart(start);
        container->setDirPerpendicular(data, open(first ? 0 : 1).aOpenX, inscriptionDistance);
    }
    if (getDebugInscription(*container))
        return true;
    if (!isInscriptionVisible(false, kernelEntry(kernel, ZqFlagName_UniversalPipe)) || sInfo.isEmpty())
        return false;
    addLines(*container, sInfo);
    return container->isTestModeReady();
}

void ZqUniversalPipe_t_::draw2d(ZqNetViewABC_t_& data) {
    // Calls the element base directly, which handles the element and its first text. The second
    // text is not covered by that, so visibility and a hidden area are tested again below.
    ZqElementsABC_t_::draw2d(data);
    if (!isVisible(data, -1) || areaLook(data).hidden)
        return;
    drawSecondInscription(data);
}

ZqRect_t_ ZqUniversalPipe_t_::storedInfoRect(std::int32_t set) const {
    // As the first box: one that only follows the end is stored empty and laid out again beside it.
    const ZqRect_t_& box = aInfoRect[set];
    if (box == aDrawnInfoRect[set])
        return ZqRect_t_();
    // Drawn where it was moved to, at another zoom than it was moved at, it is stored as it was moved.
    const ZqRect_t_& placed = aPlacedInfoRect[set];
    // Only the lower corner is compared, because the size follows the zoom. A box moved as (10,
    // 10, 50, 20) and now drawn as (10, 10, 70, 25) is stored as the former; another corner means
    // it has been moved since, and the current box is stored.
    return placed.isJustified() && placed.x1 == box.x1 && placed.y1 == box.y1 ? placed : box;
}

void ZqUniversalPipe_t_::drawSecondInscription(ZqNetViewABC_t_& data) {
    // The text again at the second end, in a box of its own that is moved and sorted like the first.
    const std::int16_t set = data.getInfoRectIndex() == 1 ? 1 : 0;
    ZqRect_t_& second = aInfoRect[set];
    // A box counts as moved when it exists and differs from what the last drawing recorded for it.
    const bool placed = second.isJustified() && second != aDrawnInfoRect[set];
    if (data.drawsOwnPicture()) {
        // A box moved to another place is placed anew there, with the size it was given.
        ZqRect_t_& kept = aPlacedInfoRect[set];
        // A box that follows the end has no kept copy. For a moved one the copy is renewed only
        // when missing or when the corner has changed, so a mere change of size at another zoom
        // never reaches it.
        if (!placed)
            kept.unJustify();
        else if (!kept.isJustified() || kept.x1 != second.x1 || kept.y1 != second.y1)
            kept = second;
    }
    if (!placed)
        second.unJustify();
    drawInscription(data, &second);
    // Recorded after the text is laid out, so that any later difference shows a move. For a moved
    // box the record is emptied, which keeps it counting as moved at the next drawing.
    aDrawnInfoRect[set] = placed ? ZqRect_t_() : second;
}

void ZqUniversalPipe_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    data.drawStyle(winData(data), 2);
    drawGlobalLine(data, open(0).aPos, open(1).aPos, -1);
    data.resetStyle(winData(data));
    endDraw(data);
}

void ZqUniversalPipe_t_::drawDxf(ZqNetViewABC_t_& data) {
    data.layerVirtual(connectorLayer);
    draw2d(data);
}

void ZqUniversalPipe_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    ioBase(reader, writer, xmlFlags);
    // With this flag neither box is read or written, so a file has to be read with the same
    // setting it was written with.
    if (!(xmlFlags & ZqXmlFlag_NoInscriptionRects))
        for (std::int32_t i = 0; i < 2; ++i) {
            if (reader)
                reader->readBranch("Inf2");
            else
                writer->pushBranch("Inf2", i);
            ZqRect_t_ r = storedInfoRect(i);
            r.io(reader, writer);
            // A box read with content counts as moved, since the emptied record differs from it,
            // and keeps its place. One stored empty is laid out afresh at the next drawing.
            if (reader) {
                aInfoRect[i] = r;
                aPlacedInfoRect[i] = r;
                aDrawnInfoRect[i].unJustify();
            }
            if (writer)
                writer->popBranch();
        }
    if (reader)
        sInfo = reader->readLeave("Info");
    else
        writer->addLeave("Info", sInfo);
    // The kinds of the openings are derived again from lMutant once the base data are in.
    if (reader)
        setNetKind();
}

std::uint32_t ZqUniversalPipe_t_::io(std::istream* in, std::ostream* out, std::int16_t version) {
    ZQ_CHECK(in || out);
    std::uint32_t n = ioBase(in, out, version);
    for (std::int32_t i = 0; i < 2; ++i) {
        ZqRect_t_ r = storedInfoRect(i);
        // The order of the four values is part of the stored format. Unlike the XML form, this one
        // holds both boxes in every case.
        for (std::int32_t* v : {&r.x1, &r.y1, &r.x2, &r.y2})
            n += ioField(in, out, *v);
        if (in) {
            aInfoRect[i] = r;
            aPlacedInfoRect[i] = r;
            aDrawnInfoRect[i].unJustify();
        }
    }
    n += ioText(in, out, sInfo);
    if (in)
        setNetKind();
    return n;
}

void ZqUniversalPipe_t_::change(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_*& changed,
                                std::uint16_t open, ZqElementsABC_t_* by, std::uint16_t byOpen) {
    // Nothing is to be done without a changed element, or when it is this pipe itself, recognised
    // by address or by id.
    if (!changed || changed == this || changed->getId() == lId)
        return;
    // A virtual replacement is not handed on as the new neighbour; the element given in by takes
    // its place, with its own opening number. Otherwise the changed element is used with the
    // opening number of this call.
    if (changed->getWorkFlag(ZqWork_Virtual))
        standardChangeNeighbour(net, undo, this, open, by, byOpen);
    else
        standardChangeNeighbour(net, undo, this, open, changed, open);
}

}  // namespace bldmodel
