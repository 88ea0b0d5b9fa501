#include "bldmodel/net/inscriptions.h"

#include "bldmodel/net/calc_data.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/records/settings.h"
#include "corelib/errors/switches.h"
#include "datalink/units/units.h"
#include "platform/core/locale.h"

#include <algorithm>
#include <cmath>

namespace bldmodel {

void Zq3dInscriptionContainer_t_::initDebugFlags() {
    static constexpr std::pair<const char*, std::uint32_t> switches[] = {
        {"3D debug flags", DebugFlag_Flags},
        {"3D debug flags-base", DebugFlag_Base},
        {"3D debug flags-vecs", DebugFlag_Vecs},
    };
    nShowFlags = 0;
    for (const auto& [name, bit] : switches)
        if (!corelib::zq_ini::readDebugIni(QString::fromLatin1(name), QStringLiteral("off"), QStringLiteral("off")))
            nShowFlags |= bit;
}

Zq3dInscription_t_::Zq3dInscription_t_(std::int32_t info, const QString& caption, const QString& value,
                                       const core::Variant& v)
    : lInfo(info), vValue(v) {
    aCell[0].sText = caption.trimmed();
    aCell[1].sText = value.trimmed();
}

Zq3dInscription_t_::Zq3dInscription_t_(std::int32_t info, const QString& caption, const QString& value,
                                       const core::Variant& v, const QString& unit)
    : Zq3dInscription_t_(info, caption, value, v) {
    aCell[1].sText += " " + unit;
}

void Zq3dInscriptionContainer_t_::reset() {
    aLines.clear();
    nCursor = 0;
    bTestReady = false;
}

const Zq3dInscription_t_* Zq3dInscriptionContainer_t_::first() {
    nCursor = 0;
    return next();
}

const Zq3dInscription_t_* Zq3dInscriptionContainer_t_::next() {
    return nCursor < aLines.size() ? &aLines[nCursor++] : nullptr;
}

bool Zq3dInscriptionContainer_t_::offer() {
    if (bTestMode) {
        bTestReady = true;
        return false;
    }
    return true;
}

namespace {

/// A flag's distance from its element is a length on the screen in hundredths of a millimetre, so that it
/// stays the same at every zoom; a pixel is taken as a 96-dpi one.
constexpr double screenUnitsPerPixel = 2540.0 / 96.0;

/// The distance in the units of the standard projection at the view's zoom (pixels per unit).
double projectionUnits(const ZqNetViewABC_t_& data, float distance) {
    return distance / screenUnitsPerPixel / double(data.getZoom());
}

}  // namespace

void Zq3dInscriptionContainer_t_::setDirSame(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir, float distance) {
    const ZqVectorLong_t_ tip(ZqVectorFloat_t_(dir.norm() * 1000.0f));
    const ZqPoint_t_ p = data.projectionStandard(tip);
    const double len = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
    const double units = projectionUnits(data, distance);
    aOffset =
        len > 0 ? ZqPoint_t_(std::int32_t(std::lround(p.x / len * units)), std::int32_t(std::lround(p.y / len * units)))
                : ZqPoint_t_(0, -std::int32_t(std::lround(units)));
}

void Zq3dInscriptionContainer_t_::setDirPerpendicular(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir,
                                                      float distance) {
    const ZqVectorLong_t_ tip(ZqVectorFloat_t_(dir.norm() * 1000.0f));
    const ZqPoint_t_ p = data.projectionStandard(tip);
    const double len = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
    const double units = projectionUnits(data, distance);
    // To the side of the line on the screen; a line seen end on takes the text above.
    aOffset = len > 0 ? ZqPoint_t_(std::int32_t(std::lround(-p.y / len * units)),
                                   std::int32_t(std::lround(p.x / len * units)))
                      : ZqPoint_t_(0, -std::int32_t(std::lround(units)));
}

void Zq3dInscriptionContainer_t_::setDirBetween(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& a,
                                                const ZqVectorFloat_t_& b, float distance) {
    ZqVectorFloat_t_ between = a.norm() + b.norm();
    if (between.isZero())
        between = ZqVectorFloat_t_(0, 0, 1) % a;
    setDirSame(data, between, distance);
}

namespace {

/// A number in the unit its item names (a nominal size in millimetres, a mass flow in kg/h …); the elements
/// hand over what they store. An item without a unit, or with one the units do not list, shows the number as
/// stored, and so does a number the unit would carry beyond single precision.
core::Variant shownValue(const ZqInfo_t_& info, const core::Variant& value) {
    const auto kind = static_cast<datalink::Unit>(info.eUnitType);
    if (info.eUnitType < 0 || info.eUnitType >= static_cast<std::int32_t>(datalink::Unit::Relation) + 1 ||
        kind == datalink::Unit::Free || info.lUnitKind < 0 || info.lUnitKind >= datalink::CZqCMUnits::unitCount(kind))
        return value;
    try {
        return datalink::CZqCMUnits::GetValue(value.toFloat(), kind, info.lUnitKind);
    } catch (const std::exception&) {
        return value;
    }
}

}  // namespace

void Zq3dInscriptionContainer_t_::add(const QString& line, const core::Variant& value) {
    if (offer())
        aLines.emplace_back(-1, line, QString(), value);
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const core::Variant& value) {
    if (!offer())
        return;
    QString text;
    if (value.type() == core::Variant::Type::Float || value.type() == core::Variant::Type::Double) {
        // Rounded to the line's decimals, as the data form and the strand list round the same value.
        const core::Variant shown = shownValue(info, value);
        const int decimals = std::max(info.lPrec, std::int32_t(0));
        text = shown.type() == core::Variant::Type::Double ? core::fixedText(shown.toDouble(), decimals)
                                                           : core::fixedText(shown.toFloat(), decimals);
    } else {
        text = value.toString();
    }
    // A line without a value (a result the element does not hold) shows its caption alone, not a unit of nothing.
    if (info.bUnitOn && !info.sUnitText.isEmpty() && !text.trimmed().isEmpty())
        aLines.emplace_back(info.eName, info.sUserName, text, value, info.sUnitText);
    else
        aLines.emplace_back(info.eName, info.sUserName, text, value);
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const core::Variant& value, const QString& name) {
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, name, value);
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const corelib::ZqRaumNrTeile_t_& room) {
    const QString text = corelib::ZqRaumNr_t_(room).text();
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, text, core::Variant(text));
}

void Zq3dInscriptionContainer_t_::add(const ZqInfo_t_& info, const corelib::ZqRaumNrTeile_t_& room,
                                      const ZqCalcData_t_* calcData) {
    const QString name = calcData && calcData->roomName ? calcData->roomName(room).trimmed() : QString();
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, name, core::Variant(name));
}

void ZqNetViewABC_t_::flagDrawn(ZqElementsABC_t_& e) {
    if (Zq2dSearchListABC_t_* info = getInfoSearchList())
        info->add(&e);
}

bool ZqNetViewABC_t_::previewFlagPlace(ZqElementsABC_t_&, ZqRect_t_&) {
    return true;
}

double flagBesideReach(const ZqNetViewABC_t_& data) {
    return data.getZoom() > 0 ? projectionUnits(data, flagBesideDistance) : 0;
}

ZqFlagLeader_t_ flagLeader(const ZqPoint_t_& point, const ZqRect_t_* body, const ZqRect_t_& flag, double beside) {
    const auto nearestOf = [](const ZqRect_t_& r, const ZqPoint_t_& p) {
        return ZqPoint_t_(std::clamp(p.x, std::min(r.x1, r.x2), std::max(r.x1, r.x2)),
                          std::clamp(p.y, std::min(r.y1, r.y2), std::max(r.y1, r.y2)));
    };
    ZqFlagLeader_t_ leader{point, nearestOf(flag, point)};
    if (!leader.isEmpty() && body && body->isJustified() && body->isIn(point)) {
        // From the body's edge towards the flag; a flag over the body keeps the leader from the point.
        const ZqPoint_t_ edge = nearestOf(*body, leader.to);
        if (edge != leader.to) {
            leader.from = edge;
            leader.to = nearestOf(flag, edge);
        }
    }
    // No room beside asks only whether the leader has a length; that is asked for every place a flag tries.
    const double dx = double(leader.to.x - leader.from.x), dy = double(leader.to.y - leader.from.y);
    if (beside == 0 ? dx == 0 && dy == 0 : std::hypot(dx, dy) <= beside)
        return {point, point};
    return leader;
}

bool flagStandsBeside(const ZqPoint_t_& point, const ZqRect_t_* body, const ZqRect_t_& flag, double reach) {
    return flagLeader(point, body, flag, reach).isEmpty();
}

const ZqRect_t_* inscriptionBody(ZqElementsABC_t_& e, ZqNetViewABC_t_& data) {
    using E = ZqElementsABC_t_;
    return e.getWorkFlag(E::ZqWork_PointLike | E::ZqWork_Extra | E::ZqWork_Cube) ? &e.winData(data).aBox : nullptr;
}

ZqRect_t_ leaderStartBox(ZqElementsABC_t_& e, ZqNetViewABC_t_& data, const ZqPoint_t_& point) {
    if (const ZqRect_t_* body = inscriptionBody(e, data))
        return *body;
    ZqRect_t_ box;
    if (!e.showsFlow() || data.getZoom() <= 0)
        return box;
    // The strokes of the arrow meet at its tip, which lies on the point but for the rounding of the two.
    constexpr std::int32_t rounding = 2;
    const auto near = [&](const ZqPoint_t_& p) {
        return std::abs(p.x - point.x) <= rounding && std::abs(p.y - point.y) <= rounding;
    };
    for (const ZqDrawCommandContainer_t_::Command& c : e.winData(data).aCommands.commands())
        if (c.kind == ZqDrawCommandContainer_t_::Kind::Line && (near(c.a) || near(c.b))) {
            box.add(c.a);
            box.add(c.b);
        }
    if (!box.isJustified())
        return box;
    constexpr float clearance = 100;  // hundredths of a millimetre on the screen
    const auto margin = std::int32_t(std::ceil(projectionUnits(data, clearance)));
    return ZqRect_t_(box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin);
}

void Zq3dInscriptionContainer_t_::addFlag(const ZqInfo_t_& info, bool value) {
    if (offer())
        aLines.emplace_back(info.eName, info.sUserName, value ? QString("ja") : QString("nein"), core::Variant(value));
}

}  // namespace bldmodel
