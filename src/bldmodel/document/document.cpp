/*
 * Turns net points into screen points and mouse positions back into net points, and draws,
 * searches and edits the net through the canvas and hit lists of one view. calcProjection derives
 * the screen rows and the axis sectors, which projectionStandard and getPoint3D then read. A full
 * redraw draws the elements first and lays the two hit lists out afterwards; show, hide and
 * showChanged keep picture and lists in step for single elements. Searches share the container's
 * found list, so one search overwrites the result of the one before. Mouse events are snapped,
 * stored in the current mode and passed on to it.
 */
#include "bldmodel/document/document.h"

#include "bldmodel/document/click_refusal.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/dxf_output.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/math/linear_system.h"
#include "platform/core/error.h"
#include "platform/core/ui.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

namespace bldmodel {

namespace {

using corelib::ZqFloat_t_::Solution;

/// The view ids in use; slot i stands for id i + 1.
class ViewIdPool {
public:
    // Drawn ids start at 1, so 0 can stand for no id. An id is in use exactly while its slot in
    // the vector is true.
    enum class ErrorType { UnknownId = 0 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        Error_t_(std::uint16_t id, Position where = Position::current())
            : ClassError(ErrorType::UnknownId, "3dDataIdContainerError: unknown id: " + QString::number(id), where) {}
    };

    // Hands out the lowest free id before the pool grows: with 1, 2 and 3 in use, give(2) makes
    // the next take return 2, and the one after that returns 4.
    std::uint16_t take() {
        for (std::size_t i = 0; i < aUsed.size(); ++i)
            if (!aUsed[i]) {
                aUsed[i] = true;
                return std::uint16_t(i + 1);
            }
        // Checked before the push, so that the new size, which is also the new id, still fits 16
        // bits. The last id that can be drawn is 65535.
        ZQ_CHECK(aUsed.size() < 65535);
        aUsed.push_back(true);
        return std::uint16_t(aUsed.size());
    }
    void give(std::uint16_t id) {
        // The test for 0 has to come first, because id - 1 would otherwise index outside the
        // vector. An id never drawn, or given back already, throws as well.
        if (id == 0 || id > aUsed.size() || !aUsed[id - 1])
            corelib::throwError(Error_t_(id));
        aUsed[id - 1] = false;
    }

private:
    std::vector<bool> aUsed;
};

// One pool serves the whole program. It is built on the first call, so a document created during
// static initialisation finds it ready.
ViewIdPool& viewIds() {
    static ViewIdPool pool;
    return pool;
}

// The switch has no default; a value outside the enum leaves it and gets the text at the end.
QString textOf(Zq3dData_t_::ErrorType type) {
    switch (type) {
    case Zq3dData_t_::ErrorType::UnknownProjection: return "unknown projection";
    }
    return "ZQ_UNREACH: Unknown Error_t_::ErrorType";
}

// The two rows of a projection: the dot product of a net point with x gives its screen x, with y
// its screen y. In the first table entry the point (0, 0, 100) lands at (0, -100), so height runs
// towards negative screen y.
struct ProjectionRows {
    ZqVectorFloat_t_ x;
    ZqVectorFloat_t_ y;
};

/// The unrotated screen rows of each projection kind, as single-precision decimals.
constexpr ProjectionRows projectionRows[] = {
    {{0.866f, -0.866f, 0.0f}, {-0.5f, -0.5f, -1.0f}}, {{0.372f, -0.992f, 0.0f}, {-0.334f, -0.121f, -1.0f}},
    {{0.353f, -1.0f, 0.0f}, {-0.353f, 0.0f, -1.0f}},  {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
};

// Lets getPoint3D pick a coordinate by axis number: 0 is x, 1 is y, and every other number gives
// z.
float component(const ZqVectorFloat_t_& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

Zq3dData_t_::Error_t_::Error_t_(ErrorType type, const QString& detail, Position where)
    : ClassError(type, "3dDataError: " + textOf(type) + detail, where) {}

// setZoom is called with the default zoom although the field holds it already, because the catch
// distances are derived there and would otherwise stay unset.
Zq3dData_t_::Zq3dData_t_() : nId(viewIds().take()) {
    aAxes[0] = {1, 0, 0};
    aAxes[1] = {0, 1, 0};
    aAxes[2] = {0, 0, 1};
    setZoom(fZoom, true);
}

// give throws for an id it does not know. An exception leaving a destructor ends the program, so
// it is swallowed here.
Zq3dData_t_::~Zq3dData_t_() {
    pHost = nullptr;
    // A print document borrowed the screen document's view id and hit search; its own id goes back.
    try {
        viewIds().give(isPrint() ? nPrintOwnId : nId);
    } catch (...) {
    }
    if (!isPrint()) {
        delete pSearchList;
        delete pInfoSearchList;
    }
}

void Zq3dData_t_::init(Canvas* canvas) {
    pCanvas = canvas;
}

// Binds the document to its window. The container's element list must hold its first element by
// now, since that one is taken as the mouse element and an empty list fails the check. The
// document owns both hit lists it creates; the container stays the owner of everything else.
void Zq3dData_t_::init(ViewHost* host, ZqDataContainer_t_& container) {
    pHost = host;
    pDataContainer = &container;
    pElemList = &container.elements();
    // Makes a second init possible without leaking the lists of the first; on the first call the
    // pointers are null, which delete accepts.
    delete pSearchList;
    delete pInfoSearchList;
    pSearchList = new Zq2dSearchList_t_(*this, &container.found());
    // The net editing keeps working with this list, so it has to be told again whenever a new one
    // replaces it.
    container.netEditing().setView(this, pSearchList);
    pInfoSearchList = new Zq2dInfoSearchList_t_(*this, &container.found());
    pInscriptions = &container.inscriptions();
    pMouse = pElemList->isEmpty() ? nullptr : (*pElemList)[0];
    ZQ_CHECK(pMouse);
}

void Zq3dData_t_::connect(const Zq3dData_t_& other) {
    pDataContainer = other.pDataContainer;
    pElemList = other.pElemList;
    pMouse = other.pMouse;
}

// Makes this document a print twin of the screen document: same net, hit search, projection and
// view id. Window data that elements store per view id is thereby found under the screen's id.
void Zq3dData_t_::connectPrint(const Zq3dData_t_& screen) {
    connect(screen);
    lFlags = screen.lFlags & (DxfVisible | DxfColored | AllVisible);
    // Asked before the id is changed below: on the first binding the lists are the document's own
    // and are deleted, on a later one the field holds the screen's list, which must survive.
    if (!isPrint()) {
        delete pSearchList;
        delete pInfoSearchList;
    }
    pSearchList = screen.pSearchList;
    pInfoSearchList = nullptr;
    pInscriptions = screen.pInscriptions;
    fZoom = screen.fZoom;
    vDxfPos = screen.vDxfPos;
    eProjection = screen.eProjection;
    vScreenX = screen.vScreenX;
    vScreenY = screen.vScreenY;
    manipulateId(screen.nId);
}

void Zq3dData_t_::manipulateId(std::uint16_t id) {
    // Bound a second time, the document keeps the id it drew from the pool.
    if (!isPrint())
        nPrintOwnId = nId;
    nId = id;
}

// Null tells the callers that no inscriptions are shown, either because there is no container or
// because they are switched off. keepsRunFlags and clearFlagsOffMovedBodies rely on this.
ZqNameTable_t_<ZqElementInfo_t_>* Zq3dData_t_::shownInscriptionFlags() const {
    if (!pDataContainer || !pDataContainer->installationInfo().bVisible)
        return nullptr;
    return &pDataContainer->link().labels().aFlagInfo;
}

const ZqColorElements_t_* Zq3dData_t_::colorElements() const {
    return pDataContainer ? &pDataContainer->colorElements() : nullptr;
}

const ZqNameTable_t_<ZqColorElementInfo_t_>* Zq3dData_t_::colorItems() const {
    return pDataContainer ? &pDataContainer->link().labels().aColorInfo : nullptr;
}

const ZqCalcData_t_* Zq3dData_t_::calcData() const {
    return pDataContainer ? pDataContainer->calcData() : nullptr;
}

const ZqNetKindContext_t_* Zq3dData_t_::kindContext() const {
    return pDataContainer ? &pDataContainer->link() : nullptr;
}

// Uses the number up: an id fetched here is not offered again unless minimizeId lowers the
// counter.
std::uint32_t Zq3dData_t_::getNewId() {
    ZQ_CHECK(pDataContainer);
    return pDataContainer->nextId();
}

void Zq3dData_t_::minimizeId() {
    if (!pDataContainer || !pElemList)
        return;
    // The ids of what an undo took away come free for what is drawn next. Not so an id that a step still to be
    // undone notes, or the work a mode holds or has parked while another mode is current: those elements may come
    // back, and would meet one that got their id since.
    std::uint32_t highest = std::max(pElemList->getMaxId(), pDataContainer->undoStack().highestId());
    for (const ZqModeABC_t_* mode : {pDataContainer->currentMode(), pDataContainer->previousMode()})
        if (mode)
            highest = std::max(
                {highest, mode->aReverse.highestId(), mode->pSaveReverse ? mode->pSaveReverse->highestId() : 0u});
    // With 40 the highest id in the net, 43 noted on the undo stack and 42 in a parked mode, the
    // next id is 44. Without the undo stack it would be 41, and undoing could bring back a second
    // element 43.
    pDataContainer->setNextId(highest + 1);
}

void Zq3dData_t_::testSelectedElementsOnRange() {
    if (!pDataContainer || pDataContainer->selected().isEmpty())
        return;
    // Drops the ids of elements that the view does not show at present and also ids that no longer
    // have an element.
    pDataContainer->selected().keepIf([&](std::uint32_t id) {
        ZqElementsABC_t_* e = pElemList->getElem(id);
        return e && e->isVisible(*this, -1);
    });
}

// The mode is stored before the host is told, and an unchanged mode returns early, so setting the
// same mode again causes no notification.
void Zq3dData_t_::setMoveMode(std::int32_t mode) {
    if (mode == lMoveMode)
        return;
    lMoveMode = mode;
    notifyMoveMode();
}

void Zq3dData_t_::notifyMoveMode() {
    std::int32_t id = 0;
    // A move mode without a case here ends in ZQ_UNREACH, so a further one needs its host id added
    // before it is passed to setMoveMode.
    switch (lMoveMode) {
    case ZqMove_XYZ: id = ZqMode_XYZmain; break;
    case ZqMove_XY: id = ZqMode_XYmain; break;
    case ZqMove_freeXY: id = ZqMode_XYfree; break;
    default: ZQ_UNREACH("unknown move mode");
    }
    if (ViewHost* host = pDataContainer ? pDataContainer->link().view() : nullptr)
        host->setMoveMode(id);
}

// Clamps the zoom and returns false when it had to. With `bounded` the higher of the two lower
// limits is meant for normal use, without it the other one applies.
bool Zq3dData_t_::setZoom(float zoom, bool bounded) {
    const float lower = bounded ? minZoom : minZoomUnbounded;
    bool inside = true;
    // Written as a negation so that NaN, for which every comparison is false, also lands here and
    // becomes maxZoom instead of slipping through to the last branch.
    if (!(zoom <= maxZoom)) {
        fZoom = maxZoom;
        inside = false;
    } else if (zoom < lower) {
        fZoom = lower;
        inside = false;
    } else {
        fZoom = zoom;
    }
    // The catch distance in net units shrinks as the zoom grows: twice the zoom halves it, which
    // keeps it the same size on the screen.
    fCatch = catchUnits / fZoom;
    fCatchSquare = fCatch * fCatch;
    lCatch = std::int32_t(fCatch + 0.5f);
    // Rounded from the exact square, not from lCatch: a distance of 12.6 gives lCatch 13 but a
    // square of 159, not 169.
    lCatchSquare = std::int64_t(double(fCatchSquare) + 0.5);
    return inside;
}

// Either takes the new projection over or leaves kind and angles as they were and passes the error
// on. An unknown kind is refused before calcProjection touches a vector, so the old projection
// then stays whole.
void Zq3dData_t_::setProjection(std::int32_t kind, float alpha, float beta) {
    const std::int32_t oldKind = eProjection;
    const float oldAlpha = fAlpha, oldBeta = fBeta;
    eProjection = kind;
    fAlpha = alpha;
    fBeta = beta;
    try {
        calcProjection();
    } catch (...) {
        eProjection = oldKind;
        fAlpha = oldAlpha;
        fBeta = oldBeta;
        throw;
    }
}

void Zq3dData_t_::calcProjection() {
    // The kind indexes projectionRows below, so it is checked before anything is read or changed.
    if (eProjection < 0 || eProjection > ZqProjection_Side)
        corelib::throwError(Error_t_(ErrorType::UnknownProjection));
    vBaseX = projectionRows[eProjection].x;
    vBaseY = projectionRows[eProjection].y;
    ZqMatrix_t_ rz, rx;
    rz.calcRotZ(fAlpha);
    rx.calcRotX(fBeta);
    const ZqMatrix_t_ m = rz * rx;
    vScreenX = m * vBaseX;
    vScreenY = m * vBaseY;

    // The three systems express the unit axes through the two base rows and (1, 1, 1). The
    // coefficients read across give three vectors: (s1, s2, s3) projects onto screen step (1, 0),
    // (t1, t2, t3) onto (0, 1), and (q1, q2, q3) onto the origin, which makes it the line of
    // sight. For the rows (1, 0, 0) and (0, -1, 0) they are (1, 0, -1), (0, -1, 1) and (0, 0, 1).
    const ZqVectorFloat_t_& bx = vBaseX;
    const ZqVectorFloat_t_& by = vBaseY;
    const float a = bx.x - bx.z, b = bx.y - bx.z, c = by.x - by.z, d = by.y - by.z;
    float s1 = 0, t1 = 0, s2 = 0, t2 = 0, s3 = 0, t3 = 0;
    corelib::ZqFloat_t_::solve(1, 0, a, c, b, d, s1, t1);
    corelib::ZqFloat_t_::solve(0, 1, a, c, b, d, s2, t2);
    corelib::ZqFloat_t_::solve(-1, -1, a, c, b, d, s3, t3);
    const float q1 = -(s1 * bx.z + t1 * by.z);
    const float q2 = -(s2 * bx.z + t2 * by.z);
    const float q3 = 1 - s3 * bx.z - t3 * by.z;
    // The solutions belong to the unrotated rows. Turning them with the same matrix keeps their
    // dot products with the rotated screen rows, so they stay valid for any angle.
    vInverseX = m * ZqVectorFloat_t_(s1, s2, s3);
    vInverseY = m * ZqVectorFloat_t_(t1, t2, t3);
    vViewDir = (m * ZqVectorFloat_t_(q1, q2, q3)).norm();
    // Has to come last, since it projects the axes with the vScreenX and vScreenY set above.
    setAreaVectors();
}

// Splits the screen into one double wedge per visible axis, so that getPoint3D can tell which axis
// a mouse movement follows. Axes seen end on, or falling onto an earlier one, lose their bit in
// lAxes and keep zero vectors, which getPoint3D skips.
void Zq3dData_t_::setAreaVectors() {
    ZqPoint_t_ n[3];
    lAxes = 7;
    for (int i = 0; i < 3; ++i) {
        // A length of 100 leaves enough whole units after projection for the direction to survive
        // the rounding.
        ZqVectorLong_t_ unit;
        (i == 0 ? unit.x : (i == 1 ? unit.y : unit.z)) = 100;
        const ZqPoint_t_ p = projectionStandard(unit);
        if (p == ZqPoint_t_(0, 0)) {
            lAxes &= ~(1 << i);
            n[i] = {0, 0};
            continue;
        }
        const double len = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
        // Brought to a common length of 100, so that the sum or difference of two directions runs
        // along the bisector between them. For the rows of the first table entry the directions
        // become (87, -50), (-87, -50) and (0, -100).
        n[i] = {roundAway(100.0 * p.x / len), roundAway(100.0 * p.y / len)};
    }
    // Drops the second axis of a pair when both run along one screen line, in the same or in
    // opposite directions. An axis dropped earlier is not compared again, because the mask test
    // then fails; q.x of 0 is treated apart to avoid the division.
    const auto testAxis = [&](std::int32_t mask, std::int32_t bit, const ZqPoint_t_& p, ZqPoint_t_& q) {
        if ((lAxes & mask) != mask)
            return;
        const bool collinear =
            (q.x == 0 && p.x == 0) || (q.x != 0 && p.y == roundAway(double(p.x) * double(q.y) / double(q.x)));
        if (collinear) {
            lAxes &= ~bit;
            q = {0, 0};
        }
    };
    // The masks name the pairs x and y, x and z, y and z; the bit cleared is that of the later
    // axis, so x wins over y and both win over z.
    testAxis(3, 2, n[0], n[1]);
    testAxis(5, 4, n[0], n[2]);
    testAxis(6, 4, n[1], n[2]);
    for (auto& v : aAreaVectors)
        v = {0, 0};
    std::vector<int> axes;
    for (int i = 0; i < 3; ++i)
        if (lAxes & (1 << i))
            axes.push_back(i);
    if (axes.empty())
        ZQ_UNREACH("no axis found");
    // With a single axis both bounds are perpendicular to it and opposite to each other.
    // getPoint3D recognises such a collinear pair and assigns the whole screen to the axis.
    if (axes.size() == 1) {
        const ZqPoint_t_ p = n[axes[0]];
        aAreaVectors[2 * axes[0]] = {-p.y, p.x};
        aAreaVectors[2 * axes[0] + 1] = {p.y, -p.x};
    } else if (axes.size() == 2) {
        const ZqPoint_t_ p = n[axes[0]], q = n[axes[1]];
        aAreaVectors[2 * axes[0]] = p + q;
        aAreaVectors[2 * axes[0] + 1] = p - q;
        aAreaVectors[2 * axes[1]] = q + p;
        aAreaVectors[2 * axes[1] + 1] = q - p;
    } else {
        for (int i = 0; i < 3; ++i) {
            const ZqPoint_t_ P = n[i], Q = n[(i + 1) % 3], R = n[(i + 2) % 3];
            float s = 0, t = 0;
            // Writes P as s * Q + t * R. The signs tell on which side of P the lines of Q and R
            // run closest, and so which bisectors bound its wedge.
            corelib::ZqFloat_t_::solve(float(P.x), float(P.y), float(Q.x), float(R.x), float(Q.y), float(R.y), s, t);
            const float eps = corelib::ZqFloat_t_::epsilon;
            const bool bs = std::abs(s) >= eps, bt = std::abs(t) >= eps;
            // A zero factor would mean that P is collinear with Q or R, and testAxis has already
            // removed such an axis.
            if (!bs || !bt)
                ZQ_UNREACH("programmer error");
            // With P (87, -50), Q (-87, -50) and R (0, -100) the solution is s = -1, t = 1, so
            // case 4 applies: the bounds are P - Q = (174, 0) and P + R = (87, -150), and P lies
            // midway between them.
            const int k = s > 0 ? (t > 0 ? 1 : 2) : (t < 0 ? 3 : 4);
            switch (k) {
            case 1: aAreaVectors[2 * i] = P + Q, aAreaVectors[2 * i + 1] = P + R; break;
            case 2: aAreaVectors[2 * i] = P + Q, aAreaVectors[2 * i + 1] = P - R; break;
            case 3: aAreaVectors[2 * i] = P - Q, aAreaVectors[2 * i + 1] = P - R; break;
            case 4: aAreaVectors[2 * i] = P - Q, aAreaVectors[2 * i + 1] = P + R; break;
            default: ZQ_UNREACH("unknown switch in buildBondingBox");
            }
        }
    }
}

// The result is in net units rounded to whole numbers; the zoom takes no part in it. One screen
// point stands for a whole line of net points, which is why getPoint3D needs the move mode to go
// back.
ZqPoint_t_ Zq3dData_t_::projectionStandard(const ZqVectorLong_t_& p) const {
    const ZqVectorFloat_t_ v(p);
    return {roundAway(double(v.x * vScreenX.x + v.y * vScreenX.y + v.z * vScreenX.z)),
            roundAway(double(v.x * vScreenY.x + v.y * vScreenY.y + v.z * vScreenY.z))};
}

// Finds the net point for a mouse position under the current move mode. The free modes solve for
// two coordinates in their plane; the axis modes first choose the axis whose wedge holds the mouse
// and then solve for the length along it. Coordinates that do not take part stay 0.
ZqVectorLong_t_ Zq3dData_t_::getPoint3D(const ZqPoint_t_& m) const {
    // The mode indexes the tables below, so values outside them are stopped here.
    if (lMoveMode > ZqMove_freeXZ || lMoveMode < 0)
        ZQ_UNREACH("unknown");
    const float mx = float(m.x), my = float(m.y);
    // Solves for the lengths s along axis a and t along axis b whose sum projects onto the mouse
    // position.
    const auto plane = [&](int a, int b, float& s, float& t) {
        return corelib::ZqFloat_t_::solve(mx, my, component(vScreenX, a), component(vScreenX, b),
                                          component(vScreenY, a), component(vScreenY, b), s, t);
    };
    ZqVectorFloat_t_ result;
    if (lMoveMode >= ZqMove_freeXY) {
        // The first two entries of a row span the plane, the third is the axis across it. That one
        // serves as a helper only when the plane is seen edge on.
        static constexpr int planes[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
        const int A = planes[lMoveMode - ZqMove_freeXY][0];
        const int B = planes[lMoveMode - ZqMove_freeXY][1];
        const int C = planes[lMoveMode - ZqMove_freeXY][2];
        float s = 0, t = 0;
        const Solution r = plane(A, B, s, t);
        // Seen edge on, the plane misses most mouse positions. With the rows (1, 0, 0) and (0, 0,
        // -1) and the XY plane, the pair A, C yields s = mouse x, and the height it also yields is
        // thrown away. The pair C, B is for an axis A that cannot be solved for.
        if (r == Solution::None) {
            float s2 = 0, t2 = 0;
            if (plane(A, C, s2, t2) != Solution::None) {
                s = s2;
                t = 0;
            } else if (plane(C, B, s2, t2) != Solution::None) {
                s = 0;
                t = t2;
            } else {
                s = t = 0;
            }
        } else if (r == Solution::Line) {
            t = 0;
        }
        result = aAxes[A] * s + aAxes[B] * t;
    } else {
        int sector = -1;
        for (int i = 0; i < 3 && sector < 0; ++i) {
            const ZqPoint_t_ A = aAreaVectors[2 * i], B = aAreaVectors[2 * i + 1];
            if (A == ZqPoint_t_(0, 0) && B == ZqPoint_t_(0, 0))
                continue;
            // A collinear pair bounds the half-planes of a single axis: every point lies in it.
            if (std::int64_t(A.x) * B.y - std::int64_t(A.y) * B.x == 0) {
                sector = i;
                break;
            }
            // Solves mouse = a * A + b * B by hand, dividing by whichever component of B is not
            // near zero. For A (174, 0), B (87, -150) and the mouse at (100, -50) it gives a of
            // about 0.41 and b of about 0.33.
            float a = 0, b = 0;
            const float eps = corelib::ZqFloat_t_::epsilon;
            if (std::abs(float(B.y)) > eps) {
                a = (mx - B.x * my / B.y) / (A.x - A.y * float(B.x) / B.y);
                b = (my - a * A.y) / B.y;
            } else if (std::abs(float(B.x)) > eps) {
                a = (my - B.y * mx / B.x) / (A.y - A.x * float(B.y) / B.x);
                b = (mx - a * A.x) / B.x;
            }
            if (!std::isfinite(a) || !std::isfinite(b))
                continue;
            // Equal signs mean the wedge around the axis or the one opposite, so both directions
            // of the axis count. Cutting to hundredths lets a point on a border pass for both
            // neighbours, and the loop then takes the lower axis instead of finding none.
            const std::int64_t px = std::int64_t(100.0f * b), py = std::int64_t(100.0f * a);
            if ((px >= 0 && py >= 0) || (px <= 0 && py <= 0))
                sector = i;
        }
        if (sector < 0)
            ZQ_UNREACH("no area found");
        // One row per axis mode, one column per axis. A movement along an axis the mode excludes
        // yields the zero vector.
        static constexpr bool allowed[4][3] = {
            {true, true, true}, {true, true, false}, {false, true, true}, {true, false, true}};
        if (!allowed[lMoveMode][sector])
            return {};
        // The partner axes to solve with; the second is tried only when the first has no solution.
        // In the first projection kind the mouse at (100, -50) gives s of about 107.7 along x with
        // partner y, so the point is (108, 0, 0); the share of y is dropped.
        static constexpr int planes[3][2] = {{1, 2}, {2, 0}, {1, 0}};
        float s = 0, t = 0;
        if (plane(sector, planes[sector][0], s, t) == Solution::None &&
            plane(sector, planes[sector][1], s, t) == Solution::None)
            s = 0;
        result = aAxes[sector] * s;
    }
    return {roundAway(result.x), roundAway(result.y), roundAway(result.z)};
}

// Works like the free XY mode of getPoint3D but whatever the move mode is, and without rounding.
// Where the plane is seen edge on, only the coordinate that can still be solved for is set.
ZqVectorFloat_t_ Zq3dData_t_::getPointXYplane(const ZqPoint_t_& m) const {
    float s = 0, t = 0;
    const Solution r =
        corelib::ZqFloat_t_::solve(float(m.x), float(m.y), vScreenX.x, vScreenX.y, vScreenY.x, vScreenY.y, s, t);
    if (r == Solution::None) {
        float s2 = 0, t2 = 0;
        if (corelib::ZqFloat_t_::solve(float(m.x), float(m.y), vScreenX.x, vScreenX.z, vScreenY.x, vScreenY.z, s2,
                                       t2) != Solution::None)
            return {s2, 0, 0};
        if (corelib::ZqFloat_t_::solve(float(m.x), float(m.y), vScreenX.z, vScreenX.y, vScreenY.z, vScreenY.y, s2,
                                       t2) != Solution::None)
            return {0, t2, 0};
        return {};
    }
    if (r == Solution::Line)
        t = 0;
    return {s, t, 0};
}

namespace {

/// Asks an element, in test mode, whether it writes an inscription with the window's flag tables, as its
/// drawing does: without the tables an element of the calculation module writes none.
bool hasFlag(Zq3dData_t_& data, ZqDataContainer_t_* dc, ZqElementsABC_t_& e) {
    ZqElementInfo_t_** kernel = nullptr;
    ZqElementInfo_t_** module = nullptr;
    if (dc) {
        ZqNameTable_t_<ZqElementInfo_t_>& flags = dc->link().labels().aFlagInfo;
        // data() of an empty vector need not be null, so an empty table is turned into null
        // explicitly.
        kernel = flags.kernel.empty() ? nullptr : flags.kernel.data();
        module = flags.module.empty() ? nullptr : flags.module.data();
    }
    return e.getInscription(data, nullptr, kernel, module, false);
}

}  // namespace

// Counts the elements in the rectangle and then the flags in it; an element hit with both its body
// and its flag counts twice. The found list holds the flag candidates afterwards, not the
// elements.
std::uint32_t Zq3dData_t_::getHitCount(const ZqRect_t_& rect) {
    ZQ_CHECK(pDataContainer && pSearchList);
    ZqElementList_t_& found = pDataContainer->found();
    found.clear();
    pSearchList->find(rect, false);
    std::uint32_t count = std::uint32_t(found.getCount());
    found.clear();
    // A print document has no inscription search of its own.
    if (pInfoSearchList)
        pInfoSearchList->find(rect, false);
    if (pInscriptions) {
        pInscriptions->setTestMode();
        for (ZqElementsABC_t_* e : found)
            if (hasFlag(*this, pDataContainer, *e))
                ++count;
        pInscriptions->resetTestMode();
    }
    return count;
}

// Drawing primitives

void Zq3dData_t_::setMode(std::int32_t mode) {
    lCanvasMode = mode;
    if (pCanvas)
        pCanvas->setMode(mode);
}

void Zq3dData_t_::startDraw() {
    if (pCanvas)
        pCanvas->startDraw();
}

void Zq3dData_t_::growBondingBox(ZqWinData_t_& data) {
    if (pCanvas)
        pCanvas->growBondingBox(data);
}

void Zq3dData_t_::layer(ZqWinData_t_& data, std::int32_t n) {
    if (pCanvas)
        pCanvas->layerWin(data, n);
}

void Zq3dData_t_::drawColor(ZqWinData_t_& data, std::int32_t color) {
    if (pCanvas)
        pCanvas->colorWin(data, color);
}

void Zq3dData_t_::resetColor(ZqWinData_t_& data) {
    if (pCanvas)
        pCanvas->resetColorWin(data);
}

void Zq3dData_t_::drawThick(ZqWinData_t_& data, std::int32_t thick) {
    if (pCanvas)
        pCanvas->thickWin(data, thick);
}

void Zq3dData_t_::resetThick(ZqWinData_t_& data) {
    if (pCanvas)
        pCanvas->resetThickWin(data);
}

void Zq3dData_t_::drawStyle(ZqWinData_t_& data, std::int32_t style) {
    if (pCanvas)
        pCanvas->styleWin(data, style);
}

void Zq3dData_t_::resetStyle(ZqWinData_t_& data) {
    if (pCanvas)
        pCanvas->resetStyleWin(data);
}

void Zq3dData_t_::drawColor(ZqElementsABC_t_& element, std::int32_t part) {
    if (pCanvas)
        pCanvas->colorElem(element, part);
}

void Zq3dData_t_::drawColor(std::int32_t color) {
    if (pCanvas)
        pCanvas->color(color);
}

void Zq3dData_t_::drawColorRGB(std::int16_t r, std::int16_t g, std::int16_t b) {
    // Red takes the lowest byte, as in getColorZqRainbow: (255, 128, 0) becomes 255 + 32768 =
    // 33023.
    drawColorRGB(std::int32_t(r) + 256 * std::int32_t(g) + 65536 * std::int32_t(b));
}

void Zq3dData_t_::drawColorRGB(std::int32_t rgb) {
    if (pCanvas)
        pCanvas->colorRGB(rgb);
}

void Zq3dData_t_::drawColorZqRainbow(std::int32_t p) {
    drawColorRGB(getColorZqRainbow(p));
}

void Zq3dData_t_::resetColor() {
    if (pCanvas)
        pCanvas->resetColor();
}

void Zq3dData_t_::drawThick(ZqElementsABC_t_& element, std::int32_t part) {
    if (pCanvas)
        pCanvas->thickElem(element, part);
}

void Zq3dData_t_::drawThick(std::int32_t thick) {
    if (pCanvas)
        pCanvas->thick(thick);
}

void Zq3dData_t_::resetThick() {
    if (pCanvas)
        pCanvas->resetThick();
}

void Zq3dData_t_::drawStyle(ZqElementsABC_t_& element, std::int32_t part) {
    if (pCanvas)
        pCanvas->styleElem(element, part);
}

void Zq3dData_t_::drawStyle(std::int32_t style) {
    if (pCanvas)
        pCanvas->style(style);
}

void Zq3dData_t_::drawDash(std::span<const float> lengths, float scale, float offset) {
    if (pCanvas)
        pCanvas->dash(lengths, scale, offset);
}

void Zq3dData_t_::resetStyle() {
    if (pCanvas)
        pCanvas->resetStyle();
}

void Zq3dData_t_::drawPoint(ZqWinData_t_& data, const ZqVectorLong_t_& at, std::int32_t part) {
    if (pCanvas)
        pCanvas->pointWin(data, at, part);
}

void Zq3dData_t_::drawPoint(const ZqPoint_t_& at) {
    if (pCanvas)
        pCanvas->point(at);
}

void Zq3dData_t_::drawLine(ZqWinData_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                           std::int32_t part) {
    if (pCanvas)
        pCanvas->lineWin(data, from, to, part);
}

// Passes the points on as count - 1 separate lines; a count of 0 or 1 draws nothing.
void Zq3dData_t_::drawLine(ZqWinData_t_& data, const ZqVectorLong_t_* points, std::int32_t count, std::int32_t part) {
    for (std::int32_t i = 0; i + 1 < count; ++i)
        if (pCanvas)
            pCanvas->lineWin(data, points[i], points[i + 1], part);
}

void Zq3dData_t_::drawLine(const ZqPoint_t_& from, const ZqPoint_t_& to) {
    if (pCanvas)
        pCanvas->line(from, to);
}

void Zq3dData_t_::drawLine(const ZqPoint_t_* points, std::int32_t count) {
    if (pCanvas)
        pCanvas->polyline(points, count);
}

void Zq3dData_t_::drawRect(const ZqPoint_t_& p, const ZqPoint_t_& q) {
    // The first corner is repeated at the end, which closes the outline.
    const ZqPoint_t_ outline[5] = {{p.x, p.y}, {q.x, p.y}, {q.x, q.y}, {p.x, q.y}, {p.x, p.y}};
    drawLine(outline, 5);
}

ZqPoint_t_ Zq3dData_t_::getTextSize(const QString& text) {
    // Stays (0, 0) without a canvas, so callers get a defined size in any case.
    ZqPoint_t_ size(0, 0);
    if (pCanvas)
        pCanvas->textSize(text, size);
    return size;
}

void Zq3dData_t_::textVisible(bool visible) {
    bTextsOn = visible;
    if (pCanvas)
        pCanvas->textVisible(visible);
}

void Zq3dData_t_::drawText(const ZqPoint_t_& at, const QString& text) {
    if (text.isEmpty())
        return;
    if (pCanvas)
        pCanvas->text(at, text);
}

void Zq3dData_t_::drawFixSizedText(const ZqPoint_t_& at, const QString& text) {
    if (!text.isEmpty() && pCanvas)
        pCanvas->fixSizedText(at, text);
}

void Zq3dData_t_::drawFreePart(ZqElementsABC_t_& element, std::int32_t part) {
    if (pCanvas)
        pCanvas->freePart(element, part);
}

void Zq3dData_t_::drawCuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy,
                             std::int32_t dz, std::int32_t flag) {
    if (pCanvas)
        pCanvas->cuboid(element, color, dx, dy, dz, flag);
}

void Zq3dData_t_::moveOrigin(const ZqPoint_t_& by) {
    if (pCanvas)
        pCanvas->moveOrigin(by);
}

void Zq3dData_t_::zoom(std::int32_t mode, const ZqRect_t_& rect) {
    if (pCanvas)
        pCanvas->zoom(mode, rect);
}

void Zq3dData_t_::zoomDxf(bool start) {
    zoom(start ? ZqMode_ZoomDxfStart : ZqMode_ZoomDxfEnd, ZqRect_t_());
}

// Real layers are numbered behind the virtual ones in the file, so layer 0 here and layer 0 of
// layerVirtual do not meet. The check also covers the canvas, which is used without a null test.
void Zq3dData_t_::layer(std::int32_t n) {
    ZQ_CHECK(writesFile());
    pCanvas->fileLayer(n + ZqDxfLayerContainer_t_::ZqVirtualLayers_LAST);
}

void Zq3dData_t_::layerVirtual(std::int32_t n) {
    ZQ_CHECK(writesFile());
    ZQ_CHECK(n < ZqDxfLayerContainer_t_::ZqVirtualLayers_LAST);
    pCanvas->fileLayer(n);
}

// Folds two colour ranges 16 apart onto the same results, so 12 and 28 both give 1. Numbers
// without a case are shifted down by 43: 45 becomes 2.
std::int32_t Zq3dData_t_::getWQcolor(std::int32_t color) {
    switch (color) {
    case 2:
    case 11:
    case 19:
    case 27:
    case 35: return 7;
    case 12:
    case 28: return 1;
    case 13:
    case 29: return 2;
    case 14:
    case 30: return 3;
    case 15:
    case 31: return 4;
    case 16:
    case 32: return 5;
    case 17:
    case 33: return 6;
    case 18:
    case 34: return 9007;
    case 20:
    case 36: return 9001;
    case 21:
    case 37: return 9003;
    case 22:
    case 38: return 9002;
    case 23:
    case 39: return 9006;
    case 24:
    case 40: return 9004;
    case 25:
    case 41: return 9005;
    case 26:
    case 42: return 9000;
    default: return color - 43;
    }
}

// Runs from red over yellow, green and cyan to blue at 765, then jumps to black and climbs through
// the greys to white at 1021. Values below 0 give red, those above 1021 white. The second and
// third stretch are half as long and change by 2 per step: 256 gives red 254, 384 gives blue 2.
std::int32_t Zq3dData_t_::getColorZqRainbow(std::int32_t p) {
    const auto rgb = [](std::int32_t r, std::int32_t g, std::int32_t b) { return r + 256 * g + 65536 * b; };
    if (p < 0)
        return rgb(255, 0, 0);
    if (p <= 255)
        return rgb(255, p, 0);
    if (p <= 383)
        return rgb(2 * (383 - p), 255, 0);
    if (p <= 510)
        return rgb(0, 255, 2 * (p - 383));
    if (p <= 765)
        return rgb(0, 765 - p, 255);
    if (p <= 1021)
        return rgb(p - 766, p - 766, p - 766);
    return rgb(255, 255, 255);
}

// Returns whether the element colours were switched on. The caller must hand this to
// endDrawSelectedElements, or they stay off after the highlight.
bool Zq3dData_t_::startDrawSelectedElements(std::int32_t color) {
    ZqColorElements_t_& colors = pDataContainer->colorElements();
    const bool was = colors.bVisible;
    setMode(1);
    drawColor(color);
    drawColor(0);
    colors.bVisible = false;
    return was;
}

void Zq3dData_t_::endDrawSelectedElements(bool colored) {
    drawColor(1);
    drawColor(2);
    pDataContainer->colorElements().bVisible = colored;
}

// A highlight shows the elements as the picture holds them, their flags where the picture put them, also when a mode
// draws it with what a click would do: there a flag would give way to those around it, and the highlight taken back
// outside of that would miss the one drawn.
template <typename Each>
ZqRect_t_ Zq3dData_t_::drawHighlighted(std::int32_t flag, std::int32_t color, Each&& each) {
    // Gathers the grown boxes of the drawn elements; the callers frame the group with the result.
    ZqRect_t_ r;
    const bool preview = std::exchange(bDrawsPreview, false);
    const bool b = startDrawSelectedElements(color);
    // With a flag the state is known, and each element switches its own share of the highlight; without one the
    // same call takes the highlight back, and the group is inverted as one.
    setMode(flag == 0 ? Canvas::invertOnce : (lFlags & flag) ? Canvas::highlightOff : Canvas::highlightOn);
    each([&](ZqElementsABC_t_* e) {
        e->draw2d(*this);
        r.add(e->winData(*this).aGrownBox);
    });
    setMode(1);
    endDrawSelectedElements(b);
    bDrawsPreview = preview;
    lFlags ^= flag;
    return r;
}

ZqRect_t_ Zq3dData_t_::drawSelectedElements(const ZqIdList_t_& ids, std::int32_t flag, std::int32_t color) {
    return drawHighlighted(flag, color, [&](const auto& draw) { pElemList->forEachOf(ids, draw); });
}

ZqRect_t_ Zq3dData_t_::drawSelectedElements(ZqElementList_t_& list, std::int32_t flag, std::int32_t color) {
    return drawHighlighted(flag, color, [&](const auto& draw) {
        for (ZqElementsABC_t_* e : list)
            draw(e);
    });
}

// Does nothing when the highlight already is as wanted: drawSelectedElements toggles, so an
// unneeded call would do the opposite.
void Zq3dData_t_::drawSelection(bool show) {
    if (!pDataContainer || (getFlag(SelectionDrawn) != 0) == show ||
        pDataContainer->getFlag(ZqDataContainer_t_::SelectionVoid))
        return;
    const ZqRect_t_ frame = drawSelectedElements(pDataContainer->selected(), SelectionDrawn, 26);
    // A frame is removed by drawing the same rectangle again. The elements may have other boxes by
    // now, so hiding uses the frame that was stored when it was drawn.
    drawHelpRect(show ? frame : aSelectionFrame);
    aSelectionFrame = show ? frame : ZqRect_t_();
}

// Moves the frame after selected elements changed their boxes, without touching their highlight.
// In mode 1 the old rectangle drawn once more disappears and the new one appears; an unchanged
// frame must be left alone, as drawing it twice would cancel out.
void Zq3dData_t_::reframeSelection() {
    if (!pDataContainer || !getFlag(SelectionDrawn))
        return;
    // With none left, no frame.
    ZqRect_t_ frame;
    pElemList->forEachOf(pDataContainer->selected(),
                         [&](ZqElementsABC_t_* e) { frame.add(e->winData(*this).aGrownBox); });
    if (frame == aSelectionFrame)
        return;
    setMode(1);
    drawHelpRect(aSelectionFrame);
    drawHelpRect(frame);
    aSelectionFrame = frame;
}

// Leaves the selection as it is while the current mode carries the flag for showing it.
void Zq3dData_t_::showSelection(bool show) {
    ZqModeABC_t_* mode = pDataContainer ? pDataContainer->currentMode() : nullptr;
    if (!mode || !mode->getFlag(ZqModeABC_t_::ZqModeFlag_ShowsSelection))
        drawSelection(show);
}

// Toggles like the selection: called twice without clearing MaskDrawn in between, it removes the
// marking again.
void Zq3dData_t_::drawMaskElems() {
    drawHelpRect(drawSelectedElements(pDataContainer->maskIds(), MaskDrawn, 26));
}

// Frames small groups. With lCatch 10, d is 20: a height of 5 is widened to 45, while a group more
// than 60 high and wide gets no frame. The parameter is a copy, so the caller's stored rectangle
// keeps its size and can be passed in again to remove the frame.
void Zq3dData_t_::drawHelpRect(ZqRect_t_ r) {
    if (!r.isJustified())
        return;
    const std::int64_t h = std::int64_t(r.height()), w = std::int64_t(r.width()), d = 2 * std::int64_t(lCatch);
    if (h <= d) {
        r.y1 -= std::int32_t(d);
        r.y2 += std::int32_t(d);
    }
    if (w <= d) {
        r.x1 -= std::int32_t(d);
        r.x2 += std::int32_t(d);
    }
    // Tests the sizes measured before the widening, so a long thin group keeps its frame.
    if (h > 3 * d && w > 3 * d)
        return;
    drawStyle(2);
    drawRect({r.x1, r.y1}, {r.x2, r.y2});
    drawStyle(0);
}

// With `fresh` every element computes its picture anew and the hit lists are rebuilt; otherwise
// the stored pictures that touch the rectangle are repeated and the element search stays as it is.
// Mode, selection and mask marks are drawn last, over the net.
void Zq3dData_t_::redraw(bool fresh, const ZqRect_t_& rect) {
    setMode(0);
    // The floor plan goes first, so that the net is drawn over it.
    if (pDataContainer) {
        ZqDxfContainer_t_& dxf = pDataContainer->dxf();
        if (fresh)
            dxf.draw3d(*this);
        else if (dxf.viewBox().isJustified() && dxf.viewBox().intersect(rect))
            dxf.draw2d(*this);
    }
    // A drawing broken off by an error still leaves the flag search with the flags as they stand.
    struct Release {
        Zq3dData_t_& data;
        ~Release() {
            try {
                data.releaseFlagSearch();
            } catch (...) {
            }
        }
    } const release{*this};
    if (fresh) {
        forgetFlagsLeftOut();
        // Everything is drawn first, so that the hit list is laid out over the whole picture. The boxes are kept
        // as they are drawn: fetching them again from each element afterwards costs a cache miss per element
        // once the net no longer fits the cache, and that doubled the time of a large net.
        ZqRect_t_ picture;
        std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>> boxes;
        boxes.reserve(std::size_t(pElemList->getCount()));
        // The flags enter their own list once they have their places.
        bFlagSearchHeld = pInfoSearchList != nullptr;
        aHeldFlags.clear();
        const long count = pElemList->getCount();
        for (long i = 0; i < count; ++i) {
            // The element a few places on is asked for while this one draws.
            if (i + 4 < count)
                (*pElemList)[i + 4]->prefetch();
            if (i + 2 < count)
                (*pElemList)[i + 2]->prefetchOpenings();
            ZqElementsABC_t_* e = (*pElemList)[i];
            e->draw3d(*this);
            const ZqRect_t_& box = e->winData(*this).aBox;
            // Elements kept out of the hit list still widen the picture, so the area may be larger
            // than the boxes need.
            picture.add(box);
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
                boxes.emplace_back(e, box);
        }
        // Empties the search and gives it the new area and the number to expect, then the boxes go
        // in together.
        pSearchList->removeAllElements(picture, boxes.size());
        pSearchList->addAll(boxes);
    } else {
        for (ZqElementsABC_t_* e : *pElemList)
            if (e->winData(*this).aGrownBox.intersect(rect))
                e->draw2d(*this);
    }
    placeNewFlags();
    // Released here, before the marks are drawn. The guard above calls it again at the end, which
    // then does nothing because the hold is already cleared.
    releaseFlagSearch();
    setMode(1);
    // The state is reset without drawing anything, so the next drawSelection(true) puts the
    // highlight on rather than returning early.
    resetFlag(SelectionDrawn);
    aSelectionFrame = ZqRect_t_();
    if (pDataContainer) {
        if (ZqModeABC_t_* mode = pDataContainer->currentMode())
            mode->redraw(*this);
        // Needed before drawMaskElems, which would otherwise take the set flag for a marking to be
        // removed.
        resetFlag(MaskDrawn);
        drawMaskElems();
        pDataContainer->link().drawStrangElementList(*this);
        pDataContainer->link().redraw(*this);
    }
}

void Zq3dData_t_::releaseFlagSearch() {
    if (!bFlagSearchHeld)
        return;
    // Cleared before the entering, so that an error in it does not make the guard in redraw start
    // it a second time.
    bFlagSearchHeld = false;
    enterShownFlags();
}

// While the search is held an element may be noted repeatedly; enterShownFlags removes the
// duplicates.
void Zq3dData_t_::flagDrawn(ZqElementsABC_t_& e) {
    if (bFlagSearchHeld)
        aHeldFlags.push_back(&e);
    else
        ZqNetViewABC_t_::flagDrawn(e);
}

// Rebuilds the flag search from the elements noted while it was held. The old entries go even when
// no flag is shown any more.
void Zq3dData_t_::enterShownFlags() {
    std::vector<ZqElementsABC_t_*> held = std::move(aHeldFlags);
    // A vector that was moved from has unspecified contents, so it is emptied explicitly before
    // new elements are noted.
    aHeldFlags.clear();
    if (!pInfoSearchList)
        return;
    // The order by address has no meaning of its own; it only brings duplicates together for
    // unique.
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    // A flag moved aside was drawn again; one left out since is no longer on the picture.
    const std::int16_t index = getInfoRectIndex();
    ZqRect_t_ region;
    std::vector<ZqElementsABC_t_*> shown;
    shown.reserve(held.size());
    for (ZqElementsABC_t_* e : held) {
        const ZqWinData_t_& drawn = e->winData(*this);
        bool any = false;
        // Runs until the element returns no further rectangle. The first two count only when their
        // inscription has lines in the picture; later ones count by their rectangle alone, and the
        // test on k keeps them from indexing the drawn inscriptions.
        for (std::int16_t k = 0; ZqRect_t_* r = e->getInscriptionRect(k, index); ++k)
            if (r->isJustified() && (k > 1 || !drawn.aInscriptions[k].aLines.empty())) {
                region.add(*r);
                any = true;
            }
        if (any)
            shown.push_back(e);
    }
    // Laid out over all the flags at once, the search splits round their middle.
    pInfoSearchList->removeAllElements(region, shown.size());
    for (ZqElementsABC_t_* e : shown)
        pInfoSearchList->add(e);
}

// Lets the elements draw themselves into a file by exchanging the canvas. True means that the file
// was saved; errors derived from std::exception are reported to the user and give false, others
// pass through to the caller with the screen restored.
bool Zq3dData_t_::drawDxf(const QString& path, ZqDxfLayerContainer_t_& layers) {
    ZqDxfWriter_t_ writer(layers);
    bool written = false;
    {
        // The file's canvas takes the screen's place while the elements draw, and passes the screen on what only
        // it needs; the screen comes back however the export ends.
        DxfCanvas file(*this, writer, layers, pCanvas);
        // Declared after the file's canvas and therefore destroyed before it: pCanvas points to
        // the screen again by the time the other one is gone.
        struct ScreenBack {
            Zq3dData_t_& data;
            Canvas* screen;
            ~ScreenBack() { data.pCanvas = screen; }
        } const back{*this, pCanvas};
        pCanvas = &file;
        try {
            zoomDxf(true);
            resetColor();
            resetThick();
            resetStyle();
            layerVirtual(0);
            setMode(0);
            // The floor plan goes onto its own layer first; it draws nothing while it is switched off.
            if (pDataContainer)
                pDataContainer->dxf().draw2d(*this);
            for (ZqElementsABC_t_* e : *pElemList)
                e->drawDxf(*this);
            writer.save(path);
            written = true;
        } catch (const std::exception& error) {
            // Titled after the window it was asked for in, as the net's other boxes are.
            core::ui().message({core::localized("Die DXF-Datei konnte nicht geschrieben werden: ",
                                                "The DXF file could not be written: ") +
                                    path + "\n" + QString::fromUtf8(error.what()),
                                core::Icon::Critical, core::Buttons::Ok, 0,
                                pHost ? pHost->boxTitle() : core::Message{}.title});
        }
        // Still to the file's canvas, which ends the file's zoom without zooming the screen.
        zoomDxf(false);
    }
    return written;
}

// Editing

ZqNetEditing_t_& Zq3dData_t_::netEditing() const {
    ZQ_CHECK(pDataContainer);
    return pDataContainer->netEditing();
}

// Draws a new element and makes it findable. The old box is read first because draw3d replaces the
// window data, and the neighbours come last because their flags depend on the element being in
// place.
void Zq3dData_t_::show(ZqElementsABC_t_& element) {
    const ZqRect_t_ was = element.winData(*this).aBox;
    element.draw3d(*this);
    noteMovedBody(element, was);
    if (!element.getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList)) {
        pSearchList->add(&element);
        if (pInfoSearchList)
            pInfoSearchList->add(&element);
    }
    drawRunFlagsBeside(element);
}

// Notes an element whose body now covers another place, for clearFlagsOffMovedBodies. Print
// documents, the mouse element and elements outside the hit list are not noted.
void Zq3dData_t_::noteMovedBody(ZqElementsABC_t_& element, const ZqRect_t_& was) {
    if (!drawsOwnPicture() || &element == pMouse || element.getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
        return;
    const ZqRect_t_* body = inscriptionBody(element, *this);
    if (body && body->isJustified() && *body != was)
        aMovedBodies.push_back(element.getId());
}

// Takes the flags that a moved body now covers off the list of shown flags; it draws nothing
// itself. The noted ids are used up even when it returns early, so they do not pile up.
void Zq3dData_t_::clearFlagsOffMovedBodies() {
    std::vector<std::uint32_t> moved = std::move(aMovedBodies);
    aMovedBodies.clear();
    if (!pElemList || aShownFlags.empty() || !shownInscriptionFlags())
        return;
    std::vector<ZqRect_t_> bodies;
    for (const std::uint32_t id : moved)
        if (ZqElementsABC_t_* e = pElemList->getElem(id))
            if (const ZqRect_t_* body = inscriptionBody(*e, *this); body && body->isJustified())
                bodies.push_back(*body);
    if (bodies.empty())
        return;
    const std::int16_t index = getInfoRectIndex();
    // Sorted for the binary search below, which leaves out the moved elements' own flags.
    std::sort(moved.begin(), moved.end());
    for (ZqElementsABC_t_* e : *pElemList) {
        if (e->winData(*this).aInscriptions[0].aLines.empty() ||
            std::binary_search(moved.begin(), moved.end(), e->getId()))
            continue;
        const ZqRect_t_* flag = e->getInscriptionRect(std::int16_t(0), index);
        if (!flag || !flag->isJustified() ||
            std::none_of(bodies.begin(), bodies.end(), [&](const ZqRect_t_& body) { return flag->intersect(body); }))
            continue;
        // The key holds the id and, in the lowest bit, which inscription index is in use: id 21
        // with index 1 is 43. aShownFlags has to stay sorted for the search, and erasing keeps it
        // so.
        const std::uint64_t key = std::uint64_t(e->getId()) << 1 | std::uint64_t(index == 1);
        const auto at = std::lower_bound(aShownFlags.begin(), aShownFlags.end(), key);
        if (at != aShownFlags.end() && *at == key)
            aShownFlags.erase(at);
    }
}

// The result may name an element more than once; drawStaleRunPieces copes with that.
std::vector<ZqElementsABC_t_*> Zq3dData_t_::runNeighbours(ZqElementsABC_t_& element) {
    // The runs the element belongs to or ends: its own, and those of the pipes beside it and beside the joints
    // it meets. A tee put into a run splits it, one taken away joins two: either hands a run's flag to another
    // piece.
    std::vector<ZqElementsABC_t_*> near{&element};
    for (const ZqOpenPoint_t_& o : element.openings()) {
        if (!o.pNeighbour)
            continue;
        near.push_back(o.pNeighbour);
        if (!o.pNeighbour->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe))
            for (const ZqOpenPoint_t_& p : o.pNeighbour->openings())
                if (p.pNeighbour && p.pNeighbour != &element)
                    near.push_back(p.pNeighbour);
    }
    return near;
}

// bDrawingRunFlags breaks a cycle: drawStaleRunPieces calls showChanged, which calls
// drawRunFlagsBeside, which would start over for every piece.
bool Zq3dData_t_::keepsRunFlags() const {
    return !bDrawingRunFlags && pElemList && pDataContainer && drawsOwnPicture() && shownInscriptionFlags();
}

void Zq3dData_t_::drawRunFlagsBeside(ZqElementsABC_t_& element) {
    if (keepsRunFlags() && !element.getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
        drawStaleRunPieces(runNeighbours(element), &element);
}

void Zq3dData_t_::drawRunFlagsAfter(const std::vector<std::uint32_t>& ids) {
    if (ids.empty() || !keepsRunFlags())
        return;
    // Looked up anew: an element the step noted may be gone, or stand as another object under its id.
    std::vector<ZqElementsABC_t_*> near;
    for (const std::uint32_t id : ids)
        if (ZqElementsABC_t_* e = pElemList->getElem(id); e && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
            std::ranges::copy(runNeighbours(*e), std::back_inserter(near));
    drawStaleRunPieces(near, nullptr);
}

void Zq3dData_t_::drawOutdated(const Zq3dReverse_t_& changes) {
    if (!pElemList || !pDataContainer || !drawsOwnPicture())
        return;
    // Only the elements drawn with what the step changed can be outdated: those drawn with each changed element as it
    // stands and as it stood, and with its neighbours then and now, which a deleted or parted element has let go of.
    // The rest of the net keeps its drawing, however large it is.
    std::vector<ZqElementsABC_t_*> near;
    const auto addWith = [&](ZqElementsABC_t_* e, bool inNet) {
        e->addDrawnWith(*this, near);
        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
            const ZqOpenPoint_t_& opening = e->open(n);
            // A kept copy's neighbour pointers may name elements since replaced: its neighbours are looked up by id.
            ZqElementsABC_t_* neighbour = !opening.hasNeighbour() ? nullptr
                                          : inNet                 ? opening.pNeighbour
                                                                  : pElemList->getElem(opening.lNeighbourID);
            // The neighbour counts only when the net holds this very object under its id, so a
            // replaced one is not drawn with.
            if (neighbour && pElemList->getElem(neighbour->getId()) == neighbour)
                neighbour->addDrawnWith(*this, near);
        }
    };
    for (const Zq3dReverse_t_::Atom& atom : changes.atoms()) {
        if (ZqElementsABC_t_* now = pElemList->getElem(atom.lId))
            addWith(now, true);
        if (atom.pBefore)
            addWith(atom.pBefore.get(), false);
    }
    // Once each, in the order of the net's list, which is that of the ids.
    std::ranges::sort(near, {}, [](const ZqElementsABC_t_* e) { return e->getId(); });
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::vector<ZqElementsABC_t_*> outdated;
    for (ZqElementsABC_t_* e : near)
        if (pElemList->getElem(e->getId()) == e && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList) &&
            e->isVisible(*this, -1) && e->drawnFromOutdated(*this))
            outdated.push_back(e);
    if (outdated.empty())
        return;
    // A selected element drawn anew would lose its share of the highlight: the highlight goes first and comes back
    // over the new drawing.
    const ZqIdList_t_& selected = pDataContainer->selected();
    const bool lit = getFlag(SelectionDrawn) && std::ranges::any_of(outdated, [&](const ZqElementsABC_t_* e) {
                         return selected.isInList(e->getId());
                     });
    if (lit)
        drawSelection(false);
    for (ZqElementsABC_t_* e : outdated)
        showChanged(*e);
    if (lit)
        drawSelection(true);
}

// Widens the pipes in `near` to their complete runs and redraws the pieces whose flag went to
// another piece or came from one. `drawn` was drawn just now and is skipped; null skips none.
void Zq3dData_t_::drawStaleRunPieces(const std::vector<ZqElementsABC_t_*>& near, const ZqElementsABC_t_* drawn) {
    ZqElementList_t_ pieces;
    for (ZqElementsABC_t_* e : near) {
        // A pipe whose run was gathered already is passed over, so a run is followed once however
        // many of its pipes are near.
        if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) || pElemList->getElem(e->getId()) != e ||
            pieces.getElem(e->getId()))
            continue;
        ZqElementList_t_ run;
        if (e->getInscriptionElem(&run))
            for (ZqElementsABC_t_* r : run)
                if (!pieces.getElem(r->getId()))
                    pieces.add(r);
    }
    // Sets the flag on construction and clears it on leaving, also when a drawing throws; left
    // set, it would stop run flags from being updated for good.
    struct Drawing {
        bool& on;
        ~Drawing() { on = false; }
    } const drawing{bDrawingRunFlags = true};
    // A piece is drawn again where what it draws and whether it writes the run's flag now disagree.
    std::vector<ZqElementsABC_t_*> stale;
    for (ZqElementsABC_t_* e : pieces) {
        const ZqDrawnInscription_t_& lines = e->winData(*this).aInscriptions[0];
        if (e == drawn || pElemList->getElem(e->getId()) != e || lines.bHidden || !e->isVisible(*this, -1) ||
            e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
            continue;
        if (pInscriptions)
            pInscriptions->setTestMode();
        const bool writes = hasFlag(*this, pDataContainer, *e);
        // Equal values mean disagreement: the piece should write and has no lines, or should not
        // and has some. They are only collected here, since drawing has to wait until the test
        // mode is off.
        if (writes == lines.aLines.empty())
            stale.push_back(e);
    }
    if (pInscriptions)
        pInscriptions->resetTestMode();
    for (ZqElementsABC_t_* e : stale)
        showChanged(*e);
}

// Removes an element from the picture by drawing it once more in mode 1. This has to happen before
// its data change, because the repeated picture must match the one on the screen.
void Zq3dData_t_::hide(ZqElementsABC_t_& element) {
    setMode(1);
    textVisible(false);
    element.setWorkFlag(ZqElementsABC_t_::ZqWork_InscribedAlone);
    element.draw2d(*this);
    element.resetWorkFlag(ZqElementsABC_t_::ZqWork_InscribedAlone);
    textVisible(true);
    pSearchList->remove(&element);
    if (pInfoSearchList)
        pInfoSearchList->remove(&element);
}

// Replaces an element's drawing: draw2d in mode 1 takes the stored picture back, draw3d in mode 0
// computes and draws the new one. The texts are off for the first step only.
void Zq3dData_t_::showChanged(ZqElementsABC_t_& element) {
    const ZqRect_t_ was = element.winData(*this).aBox;
    setMode(1);
    textVisible(false);
    element.draw2d(*this);
    textVisible(true);
    setMode(0);
    element.draw3d(*this);
    noteMovedBody(element, was);
    if (!element.getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList)) {
        pSearchList->add(&element);
        if (pInfoSearchList)
            pInfoSearchList->add(&element);
    }
    drawRunFlagsBeside(element);
}

void Zq3dData_t_::forget(const ZqElementsABC_t_* gone, ZqElementsABC_t_* replacement, bool destroyed) {
    if (pDataContainer)
        pDataContainer->forget(gone, replacement, destroyed);
}

// The hit lists and the window's lists hold plain pointers, so the element has to leave all of
// them before it is deleted.
void Zq3dData_t_::dropUnplaced(ZqElementsABC_t_* element) {
    for (Zq2dSearchListABC_t_* list : {pSearchList, pInfoSearchList})
        if (list)
            list->remove(element);
    forget(element, nullptr, true);
}

std::vector<ZqElementsABC_t_*> Zq3dData_t_::elementsNear(const ZqVectorLong_t_& at, bool visibleOnly) {
    std::vector<ZqElementsABC_t_*> near;
    if (!pSearchList || !pDataContainer)
        return near;
    ZqElementList_t_& found = pDataContainer->found();
    // The search writes into the shared found list. Its contents are saved and put back, so
    // callers can use this in the middle of work on an earlier result.
    ZqElementList_t_ saved = found;
    found.clear();
    pSearchList->find(projectionStandard(at));
    for (ZqElementsABC_t_* e : found)
        if (e->isNear(at) && !(visibleOnly && !e->isVisible(*this, -1)))
            near.push_back(e);
    found = saved;
    return near;
}

// Unlike elementsNear, this leaves its result in the found list. That list is filled afterwards,
// since elementsNear restores the old contents on return.
bool Zq3dData_t_::findElements(const ZqVectorLong_t_& at, bool visibleOnly) {
    const std::vector<ZqElementsABC_t_*> near = elementsNear(at, visibleOnly);
    ZqElementList_t_& found = pDataContainer->found();
    found.clear();
    for (ZqElementsABC_t_* e : near)
        found.add(e);
    return !near.empty();
}

// Search

ZqElementsABC_t_* Zq3dData_t_::findElem(const ZqPoint_t_& at, bool visibleOnly, bool first) {
    ZqElementList_t_& found = pDataContainer->found();
    found.clear();
    pSearchList->find(at);
    ZqElementsABC_t_* best = nullptr;
    std::int32_t bestPriority = 0;
    for (ZqElementsABC_t_* e : found) {
        if (visibleOnly && !e->isVisible(*this, -1))
            continue;
        const std::int32_t p = e->getPriority(e->get3dPos(*this, at));
        if (p > bestPriority || first) {
            best = e;
            bestPriority = p;
            first = false;
        }
    }
    return best;
}

ZqElementsABC_t_* Zq3dData_t_::findElem(const ZqVectorLong_t_& at, bool visibleOnly) {
    ZqElementList_t_& found = pDataContainer->found();
    found.clear();
    pSearchList->find(projectionStandard(at));
    ZqElementsABC_t_* best = nullptr;
    std::int32_t bestPriority = 0;
    for (ZqElementsABC_t_* e : found) {
        // The screen search finds everything along the line of sight, so the distance in the net
        // is tested as well.
        if ((visibleOnly && !e->isVisible(*this, -1)) || !e->isNear(at))
            continue;
        if (e->getPriority(at) > bestPriority) {
            bestPriority = e->getPriority(at);
            best = e;
        }
    }
    return best;
}

bool Zq3dData_t_::findElements(const ZqPoint_t_& at, bool visibleOnly) {
    ZqElementList_t_& found = pDataContainer->found();
    found.clear();
    pSearchList->find(at);
    if (visibleOnly) {
        // Collected first and removed afterwards, because removing would disturb the loop over the
        // same list.
        std::vector<ZqElementsABC_t_*> hidden;
        for (ZqElementsABC_t_* e : found)
            if (!e->isVisible(*this, -1))
                hidden.push_back(e);
        for (ZqElementsABC_t_* e : hidden)
            found.remove(e, false);
    }
    return !found.isEmpty();
}

ZqElementsABC_t_* Zq3dData_t_::findMaskElement(const ZqPoint_t_& at) {
    ZqElementList_t_& found = pDataContainer->found();
    found.clear();
    pSearchList->findElem(at);
    const std::vector<ZqElementsABC_t_*> near(found.begin(), found.end());
    // A fitting's symbol and a body (a radiator, a boiler) are hit anywhere inside their picture, not only near
    // their lines.
    std::vector<ZqElementsABC_t_*> hits = near;
    found.clear();
    pSearchList->findInBox(at);
    for (ZqElementsABC_t_* e : found)
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike | ZqElementsABC_t_::ZqWork_Extra |
                           ZqElementsABC_t_::ZqWork_Cube) &&
            std::find(hits.begin(), hits.end(), e) == hits.end())
            hits.push_back(e);
    // The found list tells the callers what lies near the pointer.
    found.clear();
    for (ZqElementsABC_t_* e : near)
        found.add(e);
    // In id order the first element with a data mask is taken, unless one after it is a fitting or an extra, or
    // is clicked near one of its openings: that one is what the user aims at.
    std::sort(hits.begin(), hits.end(),
              [](const ZqElementsABC_t_* x, const ZqElementsABC_t_* y) { return x->getId() < y->getId(); });
    ZqElementsABC_t_* first = nullptr;
    for (ZqElementsABC_t_* e : hits) {
        if (!e->isVisible(*this, -1) || !e->getMaskElem(nullptr))
            continue;
        if (!first)
            first = e;
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike | ZqElementsABC_t_::ZqWork_Extra) ||
            e->isNearPointOpen(*this, at))
            return e;
    }
    return first;
}

// Returns the element whose flag centre is nearest to the pointer, or null while inscriptions are
// switched off or cannot be searched. At equal distance the one found first stays.
ZqElementsABC_t_* Zq3dData_t_::findInfoElement(const ZqPoint_t_& at) {
    if (!pInfoSearchList || !pDataContainer->installationInfo().bVisible)
        return nullptr;
    ZqElementList_t_& found = pDataContainer->found();
    found.clear();
    pInfoSearchList->find(at);
    ZqElementsABC_t_* best = nullptr;
    std::int64_t bestSquare = -1;
    for (ZqElementsABC_t_* e : found) {
        if (!e->isVisible(*this, -1))
            continue;
        // A flag the picture shows is grabbed where it stands, whatever the flag test answers now.
        const ZqWinData_t_& drawn = e->winData(*this);
        const bool shown = std::ranges::any_of(
            drawn.aInscriptions, [](const ZqDrawnInscription_t_& inscription) { return !inscription.aLines.empty(); });
        if (pInscriptions)
            pInscriptions->setTestMode();
        if (!shown && !hasFlag(*this, pDataContainer, *e))
            continue;
        // Squares of screen distances need 64 bits at small zooms.
        const ZqPoint_t_ c = e->getInscriptionRect(at, getInfoRectIndex()).center();
        const std::int64_t dx = std::int64_t(at.x) - c.x, dy = std::int64_t(at.y) - c.y;
        const std::int64_t square = dx * dx + dy * dy;
        if (bestSquare < 0 || square < bestSquare) {
            bestSquare = square;
            best = e;
        }
    }
    if (pInscriptions)
        pInscriptions->resetTestMode();
    return best;
}

// Mouse

bool Zq3dData_t_::setModeData(const ZqPoint_t_& mouse, const ZqPoint_t_& start, const ZqVectorLong_t_& start3d,
                              ZqVectorLong_t_ cur3d) {
    ZqModeABC_t_* mode = pDataContainer->currentMode();
    if (!mode)
        return false;
    mode->pData = this;
    cur3d = snapToRaster(start3d, cur3d);
    const bool changed = mode->aMouse.vCur != cur3d || mode->getFlag(ZqModeABC_t_::ZqModeFlag_AlwaysTie);
    mode->aMouse = {pMouse, mouse, start, start3d, cur3d};
    return changed;
}

// With a raster of 200, a start at 130 and the pointer at 560, an axis mode counts a way of 430 as
// 400 and ends at 530, not at the raster point 600.
ZqVectorLong_t_ Zq3dData_t_::snapToRaster(const ZqVectorLong_t_& start3d, ZqVectorLong_t_ cur3d) const {
    if (!pDataContainer || !pDataContainer->getFlag(ZqDataContainer_t_::rasterOn))
        return cur3d;
    const std::int32_t grid = pDataContainer->lRasterSize;
    if (lMoveMode <= ZqMove_XZ) {
        // A line along an axis from a start off the raster (a point on a pipe, say) stays on the axis: only its
        // length is counted in whole raster steps.
        ZqVectorLong_t_ way = cur3d - start3d;
        way.round(grid);
        return start3d + way;
    }
    // The free planes keep the start's distance from the plane through the origin.
    std::int32_t ZqVectorLong_t_::*across = &ZqVectorLong_t_::z;
    std::int32_t ZqVectorLong_t_::*first = &ZqVectorLong_t_::x;
    std::int32_t ZqVectorLong_t_::*second = &ZqVectorLong_t_::y;
    if (lMoveMode == ZqMove_freeYZ) {
        across = &ZqVectorLong_t_::x;
        first = &ZqVectorLong_t_::y;
        second = &ZqVectorLong_t_::z;
    } else if (lMoveMode == ZqMove_freeXZ) {
        across = &ZqVectorLong_t_::y;
        second = &ZqVectorLong_t_::z;
    }
    // A line drawn from a start off the raster (a point on a pipe, say) along an axis or a diagonal of the raster
    // keeps to it: its way goes in whole raster steps. Any other point, and the point a mode looks for its start
    // at, goes to the raster itself.
    const ZqModeABC_t_* mode = pDataContainer->currentMode();
    ZqVectorLong_t_ way = cur3d - start3d;
    way.round(grid);
    way.*across = 0;
    // From (130, 70) to (560, 90) the way rounds to (400, 0), which is straight, and the end is
    // (530, 70). To (560, 290) it rounds to (400, 200), which is neither along an axis nor
    // diagonal, so the end goes to the raster point (600, 200).
    const bool straight = way.*first == 0 || way.*second == 0 || std::abs(way.*first) == std::abs(way.*second);
    if (mode && mode->isNotAtStart() && straight)
        return start3d + way;
    cur3d.round(grid);
    cur3d.*across = start3d.*across;
    return cur3d;
}

// A pointer movement that leaves the snapped point unchanged is stored but not passed on, which
// spares the mode a new preview.
void Zq3dData_t_::tie(ZqPoint_t_& start, ZqVectorLong_t_& start3d, const ZqPoint_t_& mouse,
                      const ZqVectorLong_t_& cur3d) {
    if (getFlag(MouseLocked) || !pDataContainer)
        return;
    if (setModeData(mouse, start, start3d, cur3d))
        if (ZqModeABC_t_* mode = pDataContainer->currentMode())
            mode->tie();
}

// Passes a click to the current mode and hands the new start back through `start` and `start3d`,
// from where the caller's next line begins.
void Zq3dData_t_::down(ZqPoint_t_& start, ZqVectorLong_t_& start3d, const ZqPoint_t_& mouse,
                       const ZqVectorLong_t_& cur3d) {
    if (getFlag(MouseLocked) || !pDataContainer || !pDataContainer->currentMode())
        return;
    setModeData(mouse, start, start3d, cur3d);
    ZqModeABC_t_* was = pDataContainer->currentMode();
    // Takes away a refusal left from an earlier click, so that the same call after down answers
    // for this click alone.
    takeClickRefusal(*was);
    was->down();
    // Fetched again, since down may have put another mode in place or left none. The old pointer
    // serves only for the comparison.
    ZqModeABC_t_* mode = pDataContainer->currentMode();
    // A click refused on the red marker leaves the refused preview as shown, with its warning, until the pointer
    // moves on.
    if (!mode || (mode == was && takeClickRefusal(*mode)))
        return;
    start3d = mode->aMouse.vStart;
    start = mode->aMouse.aStartPos;
    // Start and current point are the same here, so the new preview begins with no length. tie is
    // called whatever setModeData returns.
    setModeData(mouse, start, start3d, start3d);
    if (ZqModeABC_t_* now = pDataContainer->currentMode())
        now->tie();
}

// Unlike tie and down, this passes the point on without snapping it to the raster. The mode is
// fetched anew for tie, as up may have replaced it.
void Zq3dData_t_::up(const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d) {
    if (getFlag(MouseLocked) || !pDataContainer || !pDataContainer->currentMode())
        return;
    pDataContainer->currentMode()->pData = this;
    pDataContainer->currentMode()->up(mouse, mouse, cur3d);
    if (ZqModeABC_t_* mode = pDataContainer->currentMode())
        mode->tie();
}

void Zq3dData_t_::doubleClick() {
    if (getFlag(MouseLocked) || !pDataContainer || !pDataContainer->currentMode())
        return;
    pDataContainer->currentMode()->pData = this;
    pDataContainer->currentMode()->doubleClick();
    if (ZqModeABC_t_* mode = pDataContainer->currentMode())
        mode->tie();
}

std::optional<ZqPoint_t_> Zq3dData_t_::setMousPos(const ZqPoint_t_& at) {
    ViewHost* p3dBase = pHost;
    ZQ_CHECK(p3dBase);
    return p3dBase->setMousPos(at.x, at.y);
}

// Returns the first opening kind above 7 among the targets of the net editing, in their order, or
// 0 when none is above it.
std::int32_t Zq3dData_t_::getErrorKind() {
    if (!pDataContainer)
        return 0;
    ZqTargetContainer_t_& placed = netEditing().targets();
    for (std::uint16_t i = 0; i < placed.count(); ++i) {
        const std::int32_t kind = placed.getTarget(i).aResult.eOpeningKind;
        if (kind > 7)
            return kind;
    }
    return 0;
}

}  // namespace bldmodel
