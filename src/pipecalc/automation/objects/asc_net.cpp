#include "pipecalc/automation/objects/asc_net.h"

#include "bldmodel/net/element_list.h"
#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/snap/geometry.h"
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/vdi/valve_types.h"
#include "platform/core/encoding.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;
using E = RcElementsABC_t_;
using Frame = bldmodel::ZqVectorFrame_t_;

namespace {

/// Net flags the root block carries.
constexpr std::uint32_t netCalculated = 0x40;
/// Width of the presetting texts in the file; the element holds 20 characters.
constexpr std::size_t presettingWidth = 10;
/// The cuboid a boiler gets across its openings: 0.6 m.
constexpr std::int32_t boilerDepth = 1200;
/// How far the boiler's reference points lie behind its openings: 0.05 m.
constexpr double boilerInset = 100;

/// The text of item `key` in the file's code page; what the code page lacks is refused, naming the item.
std::string narrow(std::string_view key, QStringView text) {
    try {
        return ascNarrow(text);
    } catch (core::Error& error) {
        error.prepend(core::localized("Eintrag \"%1\": ", "Item \"%1\": ").arg(QLatin1String(key)));
        throw;
    }
}
QString wide(const std::string& bytes) {
    return core::fromWindows1252(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

ZqAscVector metres(const corelib::ZqVectorLong_t_& p) {
    return {static_cast<float>(Frame::calcInternalToMeter(p.x)), static_cast<float>(Frame::calcInternalToMeter(p.y)),
            static_cast<float>(Frame::calcInternalToMeter(p.z))};
}
corelib::ZqVectorLong_t_ internal(const ZqAscVector& v) {
    return {Frame::calcMeterToInternal(v[0]), Frame::calcMeterToInternal(v[1]), Frame::calcMeterToInternal(v[2])};
}
ZqAscVector asVector(const corelib::ZqVectorFloat_t_& v) {
    return {v.x, v.y, v.z};
}
corelib::ZqVectorFloat_t_ asFloat(const ZqAscVector& v) {
    return {v[0], v[1], v[2]};
}

/// One item of a block: how it is written from an element and read into one.
struct Field {
    std::function<void(E&, ZQ_writeAsc_t_&)> write;
    std::function<void(ZQ_readAsc_t_&, E&)> read;
    /// Flag items clear their bit before a block is read, so that a missing item means a clear bit.
    std::function<void(E&)> reset;
};
using FieldMap = std::vector<std::pair<std::string, Field>>;

template <class Ref>
std::pair<std::string, Field> fFloat(const char* key, Ref ref) {
    return {key,
            {[=](E& e, ZQ_writeAsc_t_& w) { w.item(key, ref(e)); },
             [=](ZQ_readAsc_t_& r, E& e) { r.readFloat(ref(e)); },
             {}}};
}

/// A result the net file stores: left out for an element that does not hold its results (never calculated, or a
/// copy no run has reached), rather than written as 0; read, it makes them held. A result a run gives only in some
/// modes (`missing`: `RcHeld_NoReal`, `RcHeld_NoReturnTemp`) is left out where the run did not give it, and the
/// results read lack it until its own item comes.
std::pair<std::string, Field> heldOnly(std::pair<std::string, Field> item, std::uint32_t missing = 0) {
    Field& f = item.second;
    f.write = [missing, write = std::move(f.write)](E& e, ZQ_writeAsc_t_& w) {
        if (e.holdsResult(missing))
            write(e, w);
    };
    f.read = [missing, read = std::move(f.read)](ZQ_readAsc_t_& r, E& e) {
        read(r, e);
        const bool first = !e.holdsResults();
        e.holdResult(missing);
        if (first)
            e.nHeldValues |= (RcHeld_NoReal | (e.getKind() == RcElem_ROOT ? RcHeld_NoReturnTemp : 0)) & ~missing;
    };
    return item;
}

template <class Get, class Set>
std::pair<std::string, Field> fShort(const char* key, Get get, Set set) {
    return {key,
            {[=](E& e, ZQ_writeAsc_t_& w) { w.item(key, static_cast<std::int16_t>(get(e))); },
             [=](ZQ_readAsc_t_& r, E& e) {
                 std::int16_t v = 0;
                 if (r.readShort(v))
                     set(e, v);
             },
             {}}};
}

template <class Get, class Set>
std::pair<std::string, Field> fId(const char* key, Get get, Set set) {
    return {key,
            {[=](E& e, ZQ_writeAsc_t_& w) { w.itemId(key, static_cast<std::uint32_t>(get(e))); },
             [=](ZQ_readAsc_t_& r, E& e) {
                 std::uint32_t v = 0;
                 if (r.readId(v))
                     set(e, v);
             },
             {}}};
}

/// A bit written as 1 and omitted when clear.
template <class Get, class Set>
std::pair<std::string, Field> fFlag(const char* key, Get get, Set set) {
    return {key,
            {[=](E& e, ZQ_writeAsc_t_& w) { w.item(key, static_cast<std::int16_t>(get(e) ? 1 : 0)); },
             [=](ZQ_readAsc_t_& r, E& e) {
                 std::int16_t v = 0;
                 if (r.readShort(v))
                     set(e, v != 0);
             },
             [=](E& e) { set(e, false); }}};
}

template <class Ref>
std::pair<std::string, Field> fText(const char* key, std::size_t width, Ref ref) {
    return {
        key,
        {[=](E& e, ZQ_writeAsc_t_& w) { w.itemFixed(key, narrow(key, ref(e).view().left(qsizetype(width))), width); },
         [=](ZQ_readAsc_t_& r, E& e) {
             std::string v;
             if (r.readFixed(v, width))
                 ref(e).assign(wide(v));
         },
         {}}};
}

template <class Get, class Set>
std::pair<std::string, Field> fVec(const char* key, Get get, Set set) {
    return {key,
            {[=](E& e, ZQ_writeAsc_t_& w) { w.item(key, get(e)); },
             [=](ZQ_readAsc_t_& r, E& e) {
                 ZqAscVector v{};
                 if (r.readVector(v, false))
                     set(e, v);
             },
             {}}};
}

/// The position of opening `n` (from 0), in metres.
template <int... N>
std::pair<std::string, Field> fPos(const char* key) {
    return fVec(
        key, [](E& e) { return metres(e.open(std::get<0>(std::tuple{N...})).aPos); },
        [](E& e, const ZqAscVector& v) { ((e.open(N).aPos = internal(v)), ...); });
}

/// A short held as decimal text in a fixed string of 3.
template <class Ref>
std::pair<std::string, Field> fIndexText(const char* key, Ref ref) {
    return {key,
            {[=](E& e, ZQ_writeAsc_t_& w) {
                 const std::int16_t v = ref(e);
                 if (v == 0)
                     return;
                 // Cut to its first three digits the number would read back as another one.
                 const std::string digits = std::to_string(v);
                 if (digits.size() > 3)
                     throw core::Error(core::localized("Der Eintrag \"%1\" hat den Wert %2, der nicht in 3 Zeichen "
                                                       "passt.",
                                                       "The item \"%1\" has the value %2, which does not fit into 3 "
                                                       "characters.")
                                           .arg(QString::fromLatin1(key))
                                           .arg(v));
                 w.itemFixed(key, digits, 3);
             },
             [=](ZQ_readAsc_t_& r, E& e) {
                 std::string v;
                 if (!r.readFixed(v, 3))
                     return;
                 std::int16_t n = 0;
                 std::from_chars(v.data(), v.data() + v.size(), n);
                 ref(e) = n;
             },
             {}}};
}

RcElementVentil_t_& valve(E& e) {
    return *e.getValveData(0);
}
RcElementHk_t_& radiator(E& e) {
    return *e.getRadiatorData();
}
RcElementRohr_t_& pipeRec(E& e) {
    return *e.getPipeData();
}
RcElementPumpe_t_& pump(E& e) {
    return *e.getPumpData();
}
RcElementKomp_t_& component(E& e) {
    return *e.getComponentData();
}
ZqCubeLikeABC_t_& cube(E& e) {
    return dynamic_cast<ZqCubeLikeABC_t_&>(e);
}

template <class Rec, class Bits>
auto bitOf(Rec& (*rec)(E&), Bits bit) {
    return std::pair{[=](E& e) { return (rec(e).nFlags & bit) != 0; },
                     [=](E& e, bool on) {
                         if (on)
                             rec(e).nFlags = static_cast<decltype(rec(e).nFlags)>(rec(e).nFlags | bit);
                         else
                             rec(e).nFlags = static_cast<decltype(rec(e).nFlags)>(rec(e).nFlags & ~bit);
                     }};
}

FieldMap commonTail() {
    return {
        fId(
            "SerNum", [](E& e) { return e.getStoredSerialNum(); }, [](E& e, std::uint32_t v) { e.setSerialNum(v); }),
        heldOnly(fFloat("DN", [](E& e) -> float& { return e.DNout; })),
    };
}

FieldMap commonResults() {
    return {
        heldOnly(fFloat("StatPress", [](E& e) -> float& { return e.Static; })),
        heldOnly(fFloat("OverPress", [](E& e) -> float& { return e.Throttle; })),
        heldOnly(fFloat("StretPress", [](E& e) -> float& { return e.DropLine; })),
        heldOnly(fFloat("TotalPress", [](E& e) -> float& { return e.ValveLine; })),
        heldOnly(fFloat("mIdealOut", [](E& e) -> float& { return e.Ideal; })),
        heldOnly(fFloat("mRealOut", [](E& e) -> float& { return e.Real; }), RcHeld_NoReal),
        heldOnly(fFloat("TempOut", [](E& e) -> float& { return e.TempMed; })),
    };
}

FieldMap radiatorFields() {
    auto reserve = bitOf<RcElementHk_t_>(radiator, RcElementHk_t_::isRes);
    return {
        fPos<1>("Pos2"),
        fVec(
            "RefPos", [](E& e) { return metres(cube(e).CubePos); },
            [](E& e, const ZqAscVector& v) { cube(e).CubePos = internal(v); }),
        {"No",
         {[](E& e, ZQ_writeAsc_t_& w) {
              corelib::ZqFixedString_t_<3> no = e.HkNr;
              no.toLeft();
              w.itemFixed("No", narrow("No", no.view()), 3);
          },
          [](ZQ_readAsc_t_& r, E& e) {
              std::string v;
              if (r.readFixed(v, 3)) {
                  e.HkNr.assign(wide(v));
                  e.HkNr.toLeft();
              }
          },
          {}}},
        fVec(
            "Size", [](E& e) { return metres(cube(e).CubeSize); },
            [](E& e, const ZqAscVector& v) { cube(e).CubeSize = internal(v); }),
        fShort(
            "mCalc", [](E& e) { return radiator(e).CaMod; }, [](E& e, std::int16_t v) { radiator(e).CaMod = v; }),
        fFloat("mIdealIn", [](E& e) -> float& { return radiator(e).m; }),
        fFloat("WantPower", [](E& e) -> float& { return radiator(e).Qbed; }),
        fFloat("NormPower", [](E& e) -> float& { return radiator(e).Qnorm; }),
        fFloat("TempDif", [](E& e) -> float& { return radiator(e).tDel; }),
        fFloat("TempToIn", [](E& e) -> float& { return radiator(e).tVor; }),
        fFloat("TempBackIn", [](E& e) -> float& { return radiator(e).tRue; }),
        fFloat("HKExp", [](E& e) -> float& { return radiator(e).HkEx; }),
        fFloat("Temp", [](E& e) -> float& { return radiator(e).tRaum; }),
        fFloat("Zeta", [](E& e) -> float& { return radiator(e).zeta; }),
        fFlag("IsReserve", reserve.first, reserve.second),
        heldOnly(fFloat("TempToOut", [](E& e) -> float& { return radiator(e).tVca; })),
        heldOnly(fFloat("TempBackOut", [](E& e) -> float& { return radiator(e).tRca; })),
    };
}

FieldMap valveFields() {
    auto open = bitOf<RcElementVentil_t_>(valve, RcElementVentil_t_::IsOpen);
    auto found = bitOf<RcElementVentil_t_>(valve, RcElementVentil_t_::IsFound);
    auto authority = bitOf<RcElementVentil_t_>(valve, RcElementVentil_t_::AuOk);
    const auto always = [](const char* key, float (RcElementVentil_t_::*get)() const,
                           float RcElementVentil_t_::*field) {
        return std::pair<std::string, Field>{key,
                                             {[=](E& e, ZQ_writeAsc_t_& w) { w.item(key, (valve(e).*get)()); },
                                              [=](ZQ_readAsc_t_& r, E& e) { r.readFloat(valve(e).*field); },
                                              {}}};
    };
    return {
        fText("Prod", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return valve(e).Herst; }),
        fIndexText("Group", [](E& e) -> std::int16_t& { return valve(e).I100; }),
        fIndexText("Name", [](E& e) -> std::int16_t& { return valve(e).I110; }),
        fText("AdjustIn", presettingWidth, [](E& e) -> corelib::ZqVirtualString_t_& { return valve(e).Einst; }),
        always("MaxPress", &RcElementVentil_t_::getPressDropMax, &RcElementVentil_t_::pMax),
        fFloat("MinProp", [](E& e) -> float& { return valve(e).xpMin; }),
        fFloat("WantProp", [](E& e) -> float& { return valve(e).xpMax; }),
        always("MinAut", &RcElementVentil_t_::getAutorMin, &RcElementVentil_t_::AuMin),
        always("MaxAut", &RcElementVentil_t_::getAutorMax, &RcElementVentil_t_::AuMax),
        heldOnly(fFloat("kv", [](E& e) -> float& { return valve(e).kv; })),
        heldOnly(fFloat("PressLossOut", [](E& e) -> float& { return valve(e).pDrop; })),
        fFloat("DNIn", [](E& e) -> float& { return valve(e).DN; }),
        heldOnly(
            fText("AdjustOut", presettingWidth, [](E& e) -> corelib::ZqVirtualString_t_& { return valve(e).EinCa; })),
        heldOnly(fFlag("IsOpen", open.first, open.second)),
        heldOnly(fFlag("IsFound", found.first, found.second)),
        heldOnly(fFlag("IsAut", authority.first, authority.second)),
    };
}

/// The file's valve type codes against the valve types.
std::int16_t typeCodeOf(std::int32_t type) {
    switch (type) {
    case RcVdiVentType_Therm: return 2;
    case RcVdiVentType_Einrohr: return 3;  // kept apart from fixed valves, which the reader tells by 4
    case RcVdiVentType_Verschr: return 8;
    case RcVdiVentType_Strangreg: return 5;
    case RcVdiVentType_Diffdruck: return 6;
    case RcVdiVentType_Ueberstroem: return 7;
    case RcVdiVentType_Durchregler: return 11;
    case RcVdiVentType_DiffMitDurch: return 12;
    case RcVdiVentType_DiffMitBegrenz: return 13;
    case RcVdiVentType_DiffUndBegrenz: return 14;
    default: return 4;
    }
}

/// The items of a valve block that only some valve types carry. A block may give them before its "Typ", so they
/// are kept as read and taken once the whole block is read, by the type code the file gave.
struct TypedValveItems {
    std::optional<std::int16_t> code;
    std::vector<std::function<void(RcElementVentil_t_&, std::int16_t)>> take;
};
thread_local TypedValveItems typedValveItems;

bool takesCode(const std::vector<std::int16_t>& codes, std::int16_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

/// A float item that only some valve types carry. A result (`found`) is left out where the element holds none, and
/// taken, it makes them held.
std::pair<std::string, Field> fTyped(const char* key, std::initializer_list<std::int16_t> codes,
                                     float RcElementVentil_t_::*field, bool found = false) {
    const std::vector<std::int16_t> list(codes);
    return {key,
            {[=](E& e, ZQ_writeAsc_t_& w) {
                 if (takesCode(list, typeCodeOf(valve(e).typ)) && (!found || e.holdsResults()))
                     w.item(key, valve(e).*field);
             },
             [=](ZQ_readAsc_t_& r, E& e) {
                 float value = 0;
                 if (r.readFloat(value))
                     typedValveItems.take.push_back([=, element = &e](RcElementVentil_t_& v, std::int16_t code) {
                         if (!takesCode(list, code))
                             return;
                         v.*field = value;
                         if (found)
                             element->hold(RcHeld_Results);
                     });
             },
             {}}};
}

FieldMap valveOwnFields() {
    return {
        fShort(
            "Typ", [](E& e) { return typeCodeOf(valve(e).typ); },
            [](E& e, std::int16_t v) {
                valve(e).typ = static_cast<std::int16_t>(valveTypeOfOldCode(v));
                typedValveItems.code = v;
            }),
        fTyped("AutOut", {1, 2}, &RcElementVentil_t_::Au, true),
        fTyped("PropOut", {1, 2}, &RcElementVentil_t_::xp, true),
        {"AddPress",
         {[](E& e, ZQ_writeAsc_t_& w) {
              if (typeCodeOf(valve(e).typ) == 5)
                  w.item("AddPress", static_cast<std::int16_t>(valve(e).MaxP));
          },
          [](ZQ_readAsc_t_& r, E&) {
              std::int16_t value = 0;
              if (r.readShort(value))
                  typedValveItems.take.push_back([=](RcElementVentil_t_& v, std::int16_t code) {
                      if (code == 5)
                          v.MaxP = value;
                  });
          },
          {}}},
        fTyped("PressLossIn", {6, 7}, &RcElementVentil_t_::p),
    };
}

FieldMap pipeFields() {
    const auto side = [](std::uint16_t bit) {
        return std::pair{[=](E& e) { return (dynamic_cast<RcRR_t_&>(e).nSide & bit) != 0; },
                         [=](E& e, bool on) {
                             auto& s = dynamic_cast<RcRR_t_&>(e).nSide;
                             s = static_cast<std::uint16_t>(on ? s | bit : s & ~bit);
                         }};
    };
    auto to = side(RcRR_t_::Side_Flow);
    auto back = side(RcRR_t_::Side_Return);
    auto loss = bitOf<RcElementRohr_t_>(pipeRec, RcElementRohr_t_::CalcQverlust);
    auto zeta = bitOf<RcElementRohr_t_>(pipeRec, RcElementRohr_t_::CalcZeta);
    auto length = bitOf<RcElementRohr_t_>(pipeRec, RcElementRohr_t_::GraphLength);
    return {
        fPos<1>("Pos2"),
        fFlag(
            "Extra", [](E& e) { return e.getDbFlag(ZqElementsABC_t_::ZqGetExtra) != 0; },
            [](E& e, bool on) {
                if (on)
                    e.setDbFlag(ZqElementsABC_t_::ZqGetExtra);
                else
                    e.resetDbFlag(ZqElementsABC_t_::ZqGetExtra);
            }),
        fFlag("DrawTo", to.first, to.second),
        fFlag("DrawBack", back.first, back.second),
        fFloat("Factor", [](E& e) -> float& { return e.Gleichzeitigkeit; }),
        fText("MatProd", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pipeRec(e).RohrKey.Main; }),
        fText("PipeMat", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pipeRec(e).RohrKey.Sub1; }),
        fText("Strat", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pipeRec(e).Strategie.Main; }),
        fText("IsoProd", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pipeRec(e).IsoKey.Main; }),
        fText("IsoMat", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pipeRec(e).IsoKey.Sub1; }),
        fShort(
            "IsoType", [](E& e) { return pipeRec(e).IsoType; }, [](E& e, std::int16_t v) { pipeRec(e).IsoType = v; }),
        fFloat("IsoThickIn", [](E& e) -> float& { return pipeRec(e).IsoDin; }),
        fFlag("CalcLoss", loss.first, loss.second),
        fShort(
            "AddRGLA", [](E& e) { return pipeRec(e).RGLAin; }, [](E& e, std::int16_t v) { pipeRec(e).RGLAin = v; }),
        fFloat("Temp", [](E& e) -> float& { return pipeRec(e).TempEnv; }),
        fFlag("CalcZeta", zeta.first, zeta.second),
        fFlag("CalcLength", length.first, length.second),
        fFloat("DNIn", [](E& e) -> float& { return pipeRec(e).DNin; }),
        heldOnly(fFloat("R", [](E& e) -> float& { return e.R; })),
        heldOnly(fShort(
            "wStatus", [](E& e) { return e.wStatus; }, [](E& e, std::int16_t v) { e.wStatus = v; })),
        heldOnly(fFloat("w", [](E& e) -> float& { return e.w; })),
        fId(
            "CID", [](E& e) { return e.CorrElemNum; }, [](E& e, std::uint32_t v) { e.CorrElemNum = std::int32_t(v); }),
        heldOnly(fFloat("TempLoss", [](E& e) -> float& { return pipeRec(e).qLoss; })),
        heldOnly(fFloat("Weight", [](E& e) -> float& { return pipeRec(e).Weight; })),
        heldOnly(fFloat("Vol", [](E& e) -> float& { return pipeRec(e).Volume; })),
        heldOnly(fFloat("IsoThickOut", [](E& e) -> float& { return pipeRec(e).IsoDout; })),
    };
}

RcNetParams_t_& netOf(E& e) {
    return dynamic_cast<RcROOT_t_&>(e).net;
}

FieldMap rootFields() {
    const auto flag = [](std::uint32_t bit) {
        return std::pair{[=](E& e) { return netOf(e).getFlag(bit); },
                         [=](E& e, bool on) { netOf(e).setFlag(bit, on); }};
    };
    auto heat = flag(RcNet_HeatLoss);
    auto vent = flag(RcNet_Presetting);
    auto ok = flag(netCalculated);
    auto dn = flag(RcNet_Reduction);
    return {
        fPos<1, 3>("Pos2"),
        fFloat("ToTemp", [](E& e) -> float& { return netOf(e).tVor; }),
        fFloat("BackTempIn", [](E& e) -> float& { return netOf(e).tRue; }),
        fText("Name", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return netOf(e).keyMedium.Main; }),
        fId(
            "NullID", [](E& e) { return netOf(e).pRef; },
            [](E& e, std::uint32_t v) { netOf(e).pRef = std::int32_t(v); }),
        fFloat("AirPress", [](E& e) -> float& { return netOf(e).pLuft; }),
        // One of the two modes: Real when the item is 1, Ideal when it is 0 or missing.
        fFlag(
            "CalcMode", [](E& e) { return netOf(e).getFlag(RcNet_Real); },
            [](E& e, bool real) {
                netOf(e).setFlag(RcNet_Real, real);
                netOf(e).setFlag(RcNet_Ideal, !real);
            }),
        fFlag("CalcHeatLoss", heat.first, heat.second),
        fFlag("CalcVent", vent.first, vent.second),
        fFlag("IsOK", ok.first, ok.second),
        heldOnly(fFloat("BackTempOut", [](E& e) -> float& { return netOf(e).tRca; }), RcHeld_NoReturnTemp),
        heldOnly(fFloat("NeedHeat", [](E& e) -> float& { return netOf(e).Qbed; })),
        heldOnly(fFloat("HeatLoss", [](E& e) -> float& { return netOf(e).Qver; })),
        fFlag("CalcDN", dn.first, dn.second),
        heldOnly(fFloat("VolPipe", [](E& e) -> float& { return netOf(e).Vwas; })),
        heldOnly(fFloat("WeightPipe", [](E& e) -> float& { return netOf(e).gRohr; })),
        heldOnly(fFloat("mReal", [](E& e) -> float& { return netOf(e).mReal; }), RcHeld_NoReal),
        heldOnly(fFloat("mIdeal", [](E& e) -> float& { return netOf(e).mIdeal; })),
    };
}

FieldMap mixerFields() {
    return {
        fFloat("TempToIn", [](E& e) -> float& { return e.TempToIn; }),
        fFloat("TempBackIn", [](E& e) -> float& { return e.TempBackIn; }),
    };
}

FieldMap componentFields() {
    return {
        fText("Prod", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return component(e).aKey.Main; }),
        fText("Group", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return component(e).aKey.Sub1; }),
        fText("Name", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return component(e).aKey.Sub2; }),
        fFloat("DNIn", [](E& e) -> float& { return component(e).DN; }),
        fFloat("Zeta", [](E& e) -> float& { return component(e).zeta; }),
        fFloat("PressLossIn", [](E& e) -> float& { return component(e).pDrop; }),
        fFloat("kv", [](E& e) -> float& { return component(e).kv; }),
        fShort(
            "Anzahl", [](E& e) { return component(e).Anz; },
            [](E& e, std::int16_t v) { component(e).Anz = static_cast<std::uint16_t>(v); }),
        heldOnly(fFloat("PressLossOut", [](E& e) -> float& { return component(e).pDrCa; })),
    };
}

FieldMap pumpFields() {
    auto fixed = bitOf<RcElementPumpe_t_>(pump, RcElementPumpe_t_::isFix);
    const auto id = [](const char* key, std::int32_t RcElementPumpe_t_::*field) {
        return fId(
            key, [=](E& e) { return pump(e).*field; },
            [=](E& e, std::uint32_t v) { pump(e).*field = std::int32_t(v); });
    };
    return {
        fText("Prod", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pump(e).aKey.Main; }),
        fText("Group", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pump(e).aKey.Sub1; }),
        fText("Name", 3, [](E& e) -> corelib::ZqVirtualString_t_& { return pump(e).aKey.Sub2; }),
        fFlag("IsPress", fixed.first, fixed.second),
        fFloat("PressIn", [](E& e) -> float& { return pump(e).p; }),
        fFloat("PressNull", [](E& e) -> float& { return pump(e).pNull; }),
        id("ToIDIn", &RcElementPumpe_t_::Start),
        id("BackIDIn", &RcElementPumpe_t_::End),
        heldOnly(fFloat("mOut", [](E& e) -> float& { return pump(e).mCa; })),
        heldOnly(fFloat("StatPressOut", [](E& e) -> float& { return pump(e).pCa; })),
        heldOnly(id("ToIDOut", &RcElementPumpe_t_::StCa)),
        heldOnly(id("BackIDOut", &RcElementPumpe_t_::EnCa)),
    };
}

/// Builds the boiler's cuboid from its two openings and its axes.
void buildBoilerCube(E& e) {
    auto& boiler = cube(e);
    e.setZbase();
    const auto& x = e.getBase(0);
    const auto& y = e.getBase(1);
    const auto& z = e.getBase(2);
    for (std::uint16_t i = 0; i < 2; ++i) {
        e.open(i).aOpenX = {-y.x, -y.y, -y.z};
        e.open(i).aOpenY = {-x.x, -x.y, -x.z};
    }
    const auto& a = e.open(0).aPos;
    const auto& b = e.open(1).aPos;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    const auto distance = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
    boiler.CubeSize =
        corelib::ZqVectorLong_t_(std::max(distance - boilerDepth / 3, 0) + boilerDepth, boilerDepth, boilerDepth);
    const auto along = [&](double ox, double oy, double oz, int c) {
        const float* axes[3][3] = {{&x.x, &x.y, &x.z}, {&y.x, &y.y, &y.z}, {&z.x, &z.y, &z.z}};
        return ox * *axes[0][c] + oy * *axes[1][c] + oz * *axes[2][c];
    };
    std::int64_t sum[3] = {0, 0, 0};
    for (const auto* p : {&a, &b}) {
        const std::int32_t at[3] = {p->x, p->y, p->z};
        for (int c = 0; c < 3; ++c)
            sum[c] += at[c] + std::lround(along(0, -boilerInset, 0, c));
    }
    const auto& s = boiler.CubeSize;
    std::int32_t pos[3];
    for (int c = 0; c < 3; ++c)
        pos[c] = static_cast<std::int32_t>(sum[c] / 2 + std::lround(along(-(s.x / 2), -s.y, -(s.z / 2), c)));
    boiler.CubePos = corelib::ZqVectorLong_t_(pos[0], pos[1], pos[2]);
}

struct Kind {
    std::uint32_t type;
    std::uint32_t mutant;
    const char* block;
    int opens;
    FieldMap own;
    std::function<void(E&)> after;  ///< run once a block has been read
};

FieldMap join(std::initializer_list<FieldMap> parts) {
    FieldMap all;
    for (const FieldMap& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table = [] {
        std::vector<Kind> k;
        k.push_back({RcElem_RGLA, 0, "RGLA", 2, {}, {}});
        k.push_back({RcElem_RT, 0, "RT", 3, {}, {}});
        k.push_back({RcElem_RX, 0, "RX", 4, {}, {}});
        k.push_back({RcElem_RR, 0, "RR", 2, pipeFields(), {}});
        k.push_back({RcElem_RBO, 0, "RBO", 1, {}, {}});
        k.push_back({RcElem_RBL, 0, "RBL", 2, {}, {}});
        k.push_back({RcElem_RUP, 0, "RUP", 2, {}, {}});
        k.push_back({RcElem_RKES, 0, "RKES", 2, {fPos<1>("Pos2")}, buildBoilerCube});
        k.push_back({RcElem_ROOT, RcROOT_t_::Mutant_real, "ROOT", 4, rootFields(), {}});
        k.push_back({RcElem_ROOT, RcROOT_t_::Mutant_virtual, "ROOTVIRT", 4, rootFields(), {}});
        k.push_back({RcElem_RVB, 0, "RVB", 2, radiatorFields(), {}});
        k.push_back({RcElem_RHK, 0, "RHK", 2, radiatorFields(), {}});
        k.push_back({RcElem_RVE, 0, "RVE", 1, join({valveFields(), valveOwnFields()}), {}});
        k.push_back({RcElem_RMIV, 0, "RMIV", 3, join({valveFields(), mixerFields()}), {}});
        k.push_back({RcElem_RMIT, 0, "RMIT", 3, join({valveFields(), mixerFields()}), {}});
        k.push_back({RcElem_RKO, 0, "RKO", 1, componentFields(), [](E& e) { component(e).DNca = e.DNout; }});
        k.push_back({RcElem_RP, 0, "RP", 2, pumpFields(), {}});
        return k;
    }();
    return table;
}

const Kind* kindOf(const E& e) {
    for (const Kind& k : kinds())
        if (k.type == e.getKind() && (k.type != RcElem_ROOT || (k.mutant == 0) == (e.getMutant() == 0)))
            return &k;
    return nullptr;
}

const Kind* kindOfBlock(std::string_view block) {
    for (const Kind& k : kinds())
        if (block == k.block)
            return &k;
    return nullptr;
}

/// The pipe each pipe's items from "Factor" on are written from: the first of its inscription elements, which is the
/// first pipe of its straight strand (the one whose inscription shows the strand). Every strand is walked once.
std::unordered_map<const E*, E*> inscriptionSources(const std::vector<ZqElementsABC_t_*>& elements) {
    std::vector<RcRR_t_*> pipes;
    for (ZqElementsABC_t_* element : elements)
        if (auto* pipe = dynamic_cast<RcRR_t_*>(element))
            pipes.push_back(pipe);
    std::unordered_map<const E*, E*> sources;
    sources.reserve(pipes.size());
    forEachStrand(pipes, [&](RcRR_t_& first, const bldmodel::ZqElementList_t_& strand) {
        for (long i = 0; i < strand.getCount(); ++i)
            if (strand[i]->getKind() == RcElem_RR)
                sources.emplace(dynamic_cast<const E*>(strand[i]), &first);
    });
    return sources;
}

void writeElement(ZQ_writeAsc_t_& w, E& e, const Kind& kind,
                  const std::unordered_map<const E*, E*>* sources = nullptr) {
    w.writeKey(kind.block);
    w.writeKey("{");
    w.itemId("ID", e.getId());
    w.itemUnit("XBase", asVector(e.getBase(0)));
    w.itemUnit("YBase", asVector(e.getBase(1)));
    w.item("Pos", metres(e.open(0).aPos));
    const int opens = std::min<int>(kind.opens, e.getOpenCount());
    for (int i = 0; i < opens; ++i) {
        ZQ_Open_Data_t_ open;
        open.N = static_cast<std::int16_t>(i + 1);
        open.ID = e.open(static_cast<std::uint16_t>(i)).lNeighbourID;
        // A value of an opening that the element does not hold (read from a net file, or never calculated) is
        // written as none rather than as 0.
        const RcOpening_t_& calc = e.getRcOpening(i + 1);
        if (e.holdsOpenValue(i + 1, RcOpenValue_Length))
            open.Length = calc.OpenLength;
        if (e.holdsOpenValue(i + 1, RcOpenValue_Zeta))
            open.Zeta = calc.OpenZeta;
        if (e.holdsOpenValue(i + 1, RcOpenValue_pDrop))
            open.Press = calc.Open_pDrop;
        open.write(w);
    }
    w.itemId("SerNum", e.getStoredSerialNum());
    if (e.holdsResults())
        w.item("DN", e.getKind() == RcElem_RKO ? component(e).DNca : e.DNout);
    if (kind.opens >= 2) {
        w.writeRoomNo(e.roomNumber);
        w.item("RootOpen", static_cast<std::int16_t>(e.getParentRef()));
        w.item("IsMain", static_cast<std::int16_t>(e.getInputRef()));
    }
    for (auto& [key, field] : commonResults())
        field.write(e, w);
    E* tail = &e;
    if (sources)
        if (const auto found = sources->find(&e); found != sources->end())
            tail = found->second;
    bool fromTail = false;
    for (auto& [key, field] : kind.own) {
        fromTail = fromTail || key == "Factor";
        field.write(fromTail ? *tail : e, w);
    }
    w.writeKey("}");
}

bool readElement(ZQ_readAsc_t_& r, E& e, const Kind& kind) {
    typedValveItems = {};
    static const FieldMap shared = join({commonTail(), commonResults()});
    std::map<std::string_view, const Field*> lookup;
    for (const auto& [key, field] : shared)
        lookup.emplace(key, &field);
    for (const auto& [key, field] : kind.own) {
        lookup[key] = &field;
        if (field.reset)
            field.reset(e);
    }
    std::vector<ZQ_Open_Data_t_> opens(static_cast<std::size_t>(kind.opens));
    for (int i = 0; i < kind.opens; ++i)
        opens[static_cast<std::size_t>(i)].N = static_cast<std::int16_t>(i + 1);
    ZQ_Open_Data_t_ incoming;
    ZqAscVector x{}, y{}, pos{}, pos2{};
    // A kind with a second position has it in "Pos2", which the writer leaves out at the origin.
    const bool hasPos2 = lookup.count("Pos2") != 0;
    bool done = false;
    do {
        const std::string key(r.readLine());
        if (r.errorCode() != AscErr_None)
            break;
        if (key == "{")
            continue;
        if (key == "}") {
            done = true;
        } else if (key == "ID") {
            std::uint32_t id = 0;
            if (r.readId(id))
                e.setId(id);
        } else if (key == "XBase") {
            r.readVector(x, true);
        } else if (key == "YBase") {
            r.readVector(y, true);
        } else if (key == "Pos") {
            r.readVector(pos, false);
        } else if (key == "Pos2" && hasPos2) {
            r.readVector(pos2, false);
        } else if (key == "Open") {
            readOpenInto(r, incoming, opens.data(), kind.opens);
        } else if (key == "RoomNo") {
            r.readRoomNo(e.roomNumber);
        } else if (key == "RootOpen" || key == "IsMain") {
            std::int16_t v = 0;
            if (r.readShort(v)) {
                if (key == "RootOpen")
                    e.setParentRef(static_cast<std::uint16_t>(v));
                else
                    e.storeInputRef(static_cast<std::uint16_t>(v));
            }
        } else if (const auto found = lookup.find(key); found != lookup.end()) {
            found->second->read(r, e);
        } else {
            r.setError(AscErr_Keyword);
        }
    } while (!done && r.goOn());
    if (!done)
        r.setError(AscErr_CutShort);
    if (r.errorCode() != AscErr_None)
        return false;
    if (!typedValveItems.take.empty()) {
        // Without a "Typ" the valve's type as it stands decides.
        RcElementVentil_t_& v = valve(e);
        const std::int16_t code = typedValveItems.code.value_or(typeCodeOf(v.typ));
        for (const auto& take : typedValveItems.take)
            take(v, code);
        typedValveItems = {};
    }
    // Every opening starts at the first position; the kinds with a second one (pipes, consumers, boilers: the
    // second opening; roots: the second and the fourth) take it from "Pos2".
    const corelib::ZqVectorLong_t_ first = internal(pos);
    const corelib::ZqVectorLong_t_ second = internal(pos2);
    e.setBaseAxis(0, asFloat(x));
    e.setBaseAxis(1, asFloat(y));
    e.setBaseAxis(2, {0, 0, 0});
    for (std::uint16_t i = 0; i < e.getOpenCount(); ++i) {
        auto& o = e.open(i);
        const bool atSecond = hasPos2 && (i == 1 || (i == 3 && e.getKind() == RcElem_ROOT));
        o.aPos = atSecond ? second : first;
        o.aOpenX = {0, 0, 0};
        o.aOpenY = {0, 0, 0};
        if (i < opens.size()) {
            o.lNeighbourID = opens[i].ID;
            RcOpening_t_& calc = e.getRcOpening(i + 1);
            calc.OpenLength = opens[i].Length;
            calc.OpenZeta = opens[i].Zeta;
            calc.Open_pDrop = opens[i].Press;
            // The text holds these three, an item left out meaning 0; it holds no temperature drop.
            e.holdOpenValue(i + 1, RcOpenValue_t_(RcOpenValue_Length | RcOpenValue_Zeta | RcOpenValue_pDrop));
        }
    }
    // The file carries no directions of the openings; a two-ended element has them from its axes, which the link
    // check of the net needs, and a tee or a cross the first, which faces along its X axis. A consumer's
    // connections lie on the faces of its body, not along its axes: each faces into the body through its face, as
    // when the net was drawn, so that a fitting joined straight to it can face it back.
    if (kind.after) {
        kind.after(e);
    } else if (e.getOpenCount() == 2 && !e.isXbaseNotSet()) {
        e.setBasesAndOpens();
        const auto* body = dynamic_cast<const ZqCubeLikeABC_t_*>(&e);
        if (body && !body->CubeSize.isZero())
            for (std::uint16_t i = 0; i < e.getOpenCount(); ++i)
                e.initOpen(i, body->faceDirection(e.open(i).aPos));
    } else if ((e.getKind() == RcElem_RT || e.getKind() == RcElem_RX) && !e.isXbaseNotSet())
        e.initOpen(0, e.getBase(0));
    return true;
}

/// Each opening of an element that `takes` which is linked to an element that `gives`, at the same place, faces the
/// opening there that links back.
template <class Takes, class Gives>
void faceLinked(RcAscNet& net, const std::unordered_map<std::uint32_t, ZqElementsABC_t_*>& byId, Takes takes,
                Gives gives) {
    for (const auto& element : net.elements) {
        if (!takes(element->getKind()))
            continue;
        for (std::uint16_t n = 0; n < element->getOpenCount(); ++n) {
            bldmodel::ZqOpenPoint_t_& open = element->open(n);
            const auto found = byId.find(open.lNeighbourID);
            if (open.lNeighbourID == 0 || found == byId.end() || !gives(found->second->getKind()))
                continue;
            const ZqElementsABC_t_& other = *found->second;
            for (std::uint16_t m = 0; m < other.getOpenCount(); ++m) {
                const bldmodel::ZqOpenPoint_t_& end = other.open(m);
                if (end.lNeighbourID == element->getId() && end.aPos == open.aPos && !end.aOpenX.isZero()) {
                    element->initOpen(n, -end.aOpenX);
                    break;
                }
            }
        }
    }
}

/// The file carries no directions of openings. Pipes and other two-ended elements have them from their axes, a
/// boiler from its cuboid; but a fitting's openings need not lie along its axes (a bend), nor a consumer's. So an
/// opening linked to a pipe or a boiler then faces that element's opening, as it did when the net was drawn, so that
/// the element between a supply and a return pipe and the branch points link again; and a consumer's connection
/// linked to a fitting or a valve faces that element's opening.
void faceLinkedPipes(RcAscNet& net) {
    std::unordered_map<std::uint32_t, ZqElementsABC_t_*> byId;
    for (const auto& element : net.elements)
        byId.emplace(element->getId(), element.get());
    const auto placedByGeometry = [](std::uint32_t kind) { return kind == RcElem_RR || kind == RcElem_RKES; };
    const auto consumer = [](std::uint32_t kind) {
        return kind == RcElem_RVB || kind == RcElem_RHK || kind == RcElem_RHKE;
    };
    const auto universal = [](std::uint32_t kind) { return kind == bldmodel::ZqVirtual_universalPipe; };
    faceLinked(
        net, byId, [&](std::uint32_t kind) { return !placedByGeometry(kind) && !universal(kind); }, placedByGeometry);
    faceLinked(net, byId, consumer,
               [&](std::uint32_t kind) { return !placedByGeometry(kind) && !universal(kind) && !consumer(kind); });
}

/// A universal pipe's ends face each other along it, as it was drawn. A file without its places (both ends at one
/// point) has only its neighbours: each end is then put at the opening of its neighbour that names the pipe,
/// facing against that opening. Where the opening's direction comes only with the link check, another opening of the
/// neighbour at the same place tells it: the two face apart. Of two ends at one neighbour the first takes the first
/// such opening. Ends still without a direction face each other along the pipe; a free end has no place to go back
/// to and stands at the other end, facing away from it, or both at the origin, so that the two ends are not taken
/// for one.
void placeUniversalPipes(RcAscNet& net) {
    std::unordered_map<std::uint32_t, ZqElementsABC_t_*> byId;
    for (const auto& element : net.elements)
        byId.emplace(element->getId(), element.get());
    for (const auto& element : net.elements) {
        if (element->getKind() != bldmodel::ZqVirtual_universalPipe || element->getOpenCount() != 2)
            continue;
        ZqElementsABC_t_& pipe = *element;
        if (pipe.open(0).aPos != pipe.open(1).aPos) {
            const corelib::ZqVectorFloat_t_ along(pipe.open(1).aPos - pipe.open(0).aPos);
            pipe.initOpen(0, along);
            pipe.initOpen(1, -along);
            continue;
        }
        std::vector<std::pair<const ZqElementsABC_t_*, std::uint16_t>> taken;
        bool placed[2] = {false, false};
        for (std::uint16_t n = 0; n < 2; ++n) {
            const auto found = byId.find(pipe.open(n).lNeighbourID);
            if (pipe.open(n).lNeighbourID == 0 || found == byId.end())
                continue;
            const ZqElementsABC_t_& neighbour = *found->second;
            for (std::uint16_t m = 0; m < neighbour.getOpenCount(); ++m) {
                const bldmodel::ZqOpenPoint_t_& end = neighbour.open(m);
                if (end.lNeighbourID != pipe.getId() ||
                    std::find(taken.begin(), taken.end(), std::pair{&neighbour, m}) != taken.end())
                    continue;
                taken.emplace_back(&neighbour, m);
                pipe.open(n).aPos = end.aPos;
                placed[n] = true;
                if (!end.aOpenX.isZero()) {
                    pipe.initOpen(n, -end.aOpenX);
                } else {
                    for (std::uint16_t k = 0; k < neighbour.getOpenCount(); ++k)
                        if (k != m && neighbour.open(k).aPos == end.aPos && !neighbour.open(k).aOpenX.isZero()) {
                            pipe.initOpen(n, neighbour.open(k).aOpenX);
                            break;
                        }
                }
                break;
            }
        }
        bldmodel::ZqOpenPoint_t_* ends[2] = {&pipe.open(0), &pipe.open(1)};
        if (placed[0] && placed[1] && ends[0]->aPos != ends[1]->aPos) {
            const corelib::ZqVectorFloat_t_ along(ends[1]->aPos - ends[0]->aPos);
            for (std::uint16_t n = 0; n < 2; ++n)
                if (ends[n]->aOpenX.isZero())
                    pipe.initOpen(n, n == 0 ? along : -along);
        }
        for (std::uint16_t n = 0; n < 2; ++n) {
            bldmodel::ZqOpenPoint_t_& free = *ends[n];
            const bldmodel::ZqOpenPoint_t_& other = *ends[1 - n];
            if (!free.aOpenX.isZero())
                continue;
            if (!other.aOpenX.isZero()) {
                if (!placed[n])
                    free.aPos = other.aPos;
                pipe.initOpen(n, -other.aOpenX);
            } else {
                pipe.initOpen(n, corelib::ZqVectorFloat_t_(n == 0 ? -1.0F : 1.0F, 0, 0));
            }
        }
    }
}

/// A fitting's opening linked to a universal pipe faces along the pipe, as it was drawn: its axes give it the way
/// of a straight run, which a bend towards the pipe does not take.
void faceUniversalPipes(RcAscNet& net) {
    std::unordered_map<std::uint32_t, ZqElementsABC_t_*> byId;
    for (const auto& element : net.elements)
        byId.emplace(element->getId(), element.get());
    const auto universal = [](std::uint32_t kind) { return kind == bldmodel::ZqVirtual_universalPipe; };
    faceLinked(
        net, byId, [&](std::uint32_t kind) { return kind != RcElem_RR && kind != RcElem_RKES && !universal(kind); },
        universal);
}

}  // namespace

namespace {

// A special radiator is one block of its valve, holding the radiator as a consumer sub-block and the valve part.
const Kind& specialRadiatorPart() {
    static const Kind k{RcElem_RHKE, 0, "RHK", 2, radiatorFields(), {}};
    return k;
}

const Kind& specialValvePart() {
    static const Kind k{RcElem_RVEE, 0, "RVE", 2, valveFields(), {}};
    return k;
}

void writeSpecialRadiator(ZQ_writeAsc_t_& writer, E& valve, const std::unordered_map<std::uint32_t, E*>& byId) {
    E* radiator = dynamic_cast<E*>(valve.getJoined());
    if (!radiator) {
        const auto found = byId.find(valve.getJoinedId());
        radiator = found == byId.end() ? nullptr : found->second;
    }
    // The block always reads back as a radiator and its valve: without its radiator the valve would come back with a
    // radiator of nothing but defaults.
    if (!radiator || radiator->getKind() != RcElem_RHKE)
        throw core::Error(core::localized("Das Ventil %1 eines Sonderheizkörpers hat keinen Heizkörper.",
                                          "The valve %1 of a special radiator has no radiator.")
                              .arg(valve.getId()));
    writer.writeKey("ERadiator");
    writer.writeKey("{");
    // The radiator's second opening is written where it is drawn, at the end of its return leg, and not at the
    // valve's place: read back there, the body would lose its leg.
    writeElement(writer, *radiator, specialRadiatorPart());
    writeElement(writer, valve, specialValvePart());
    if (const RcElementVentil_t_* record = valve.getValveData(0); record && record->HkDu != 0)
        writer.item("Part", record->HkDu);
    writer.writeKey("}");
}

/// Reads the body of an "ERadiator" block into a radiator and its valve, paired with each other.
bool readSpecialRadiator(ZQ_readAsc_t_& reader, RcAscNet& net) {
    auto radiator = std::make_unique<RcRHKE_t_>();
    auto valve = std::make_unique<RcRVEE_t_>();
    float part = 0;
    bool done = false;
    bool withRadiator = false;
    bool withValve = false;
    do {
        const std::string key(reader.readLine());
        if (reader.errorCode() != AscErr_None)
            break;
        if (key == "{")
            continue;
        if (key == "}")
            done = true;
        else if (key == "RHK")
            withRadiator = readElement(reader, *radiator, specialRadiatorPart());
        else if (key == "RVE")
            withValve = readElement(reader, *valve, specialValvePart());
        else if (key == "Part")
            reader.readFloat(part);
        else
            reader.setError(AscErr_Keyword);
    } while (!done && reader.errorCode() == AscErr_None && reader.goOn());
    if (!done && reader.errorCode() == AscErr_None)
        reader.setError(AscErr_CutShort);
    if (reader.errorCode() != AscErr_None)
        return false;
    // Without one of its parts the block would still make both elements, the missing one with nothing but defaults
    // and the number 0.
    if (!withRadiator || !withValve) {
        reader.setError(withValve ? AscErr_NoRadiator : AscErr_NoValve,
                        std::to_string(withValve ? valve->getId() : radiator->getId()));
        return false;
    }
    valve->getValveData(0)->HkDu = part;
    pairSpecialRadiator(*radiator, *valve);
    net.elements.push_back(std::move(radiator));
    net.elements.push_back(std::move(valve));
    return true;
}

}  // namespace

void writeAscNet(ZQ_writeAsc_t_& writer, const QStringList& info, const std::vector<ZqElementsABC_t_*>& elements) {
    std::unordered_map<std::uint32_t, E*> byId;
    for (ZqElementsABC_t_* element : elements)
        if (auto* e = dynamic_cast<E*>(element))
            byId.emplace(e->getId(), e);
    const std::unordered_map<const E*, E*> sources = inscriptionSources(elements);
    if (!info.isEmpty()) {
        ZQ_Info_Data_t_ record;
        for (qsizetype n = 0; n < info.size(); ++n) {
            try {
                record.lines.push_back(ascNarrow(info[n]));
            } catch (core::Error& error) {
                error.prepend(core::localized("Info-Zeile %1: ", "Info line %1: ").arg(n + 1));
                throw;
            }
        }
        record.write(writer);
    }
    for (ZqElementsABC_t_* element : elements) {
        if (element->getKind() == bldmodel::ZqVirtual_universalPipe) {
            ZQ_VIRT_Data_t_ record;
            record.ID = element->getId();
            if (element->getOpenCount() == 2) {
                record.Pos = metres(element->open(0).aPos);
                record.Pos2 = metres(element->open(1).aPos);
            }
            for (std::uint16_t i = 0; i < 2 && i < element->getOpenCount(); ++i)
                record.opens[i].ID = element->open(i).lNeighbourID;
            record.write(writer);
            continue;
        }
        auto* e = dynamic_cast<E*>(element);
        if (!e)
            continue;
        try {
            if (e->getKind() == RcElem_RVEE)
                writeSpecialRadiator(writer, *e, byId);
            else if (const Kind* kind = kindOf(*e))
                writeElement(writer, *e, *kind, &sources);
        } catch (core::Error& error) {
            error.prepend(core::localized("Element %1: ", "Element %1: ").arg(e->getId()));
            throw;
        }
    }
}

bool readAscNet(ZQ_readAsc_t_& reader, RcAscNet& net) {
    while (reader.goOn()) {
        const std::string block(reader.readLine());
        if (reader.errorCode() != AscErr_None)
            return false;
        if (block == "INFO") {
            ZQ_Info_Data_t_ record;
            if (!record.read(reader))
                return false;
            for (const std::string& line : record.lines)
                net.info.push_back(wide(line));
        } else if (block == "VIRT") {
            ZQ_VIRT_Data_t_ record;
            if (!record.read(reader))
                return false;
            auto pipe = std::make_unique<bldmodel::ZqUniversalPipe_t_>();
            pipe->setId(record.ID);
            if (pipe->getOpenCount() == 2) {
                pipe->open(0).aPos = internal(record.Pos);
                pipe->open(1).aPos = internal(record.Pos2);
            }
            for (std::uint16_t i = 0; i < 2 && i < pipe->getOpenCount(); ++i)
                pipe->open(i).lNeighbourID = record.opens[i].ID;
            net.elements.push_back(std::move(pipe));
        } else if (block == "ERadiator") {
            if (!readSpecialRadiator(reader, net))
                return false;
        } else if (const Kind* kind = kindOfBlock(block)) {
            std::unique_ptr<E> element = makeDefaultElement(kind->type);
            element->setMutant(kind->mutant);
            if (!readElement(reader, *element, *kind))
                return false;
            net.elements.push_back(std::move(element));
        } else {
            reader.setError(AscErr_TopKeyword);
            return false;
        }
    }
    if (reader.errorCode() != AscErr_None)
        return false;
    faceLinkedPipes(net);
    placeUniversalPipes(net);
    faceUniversalPipes(net);
    return true;
}

}  // namespace pipecalc
