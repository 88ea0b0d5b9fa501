/*
 * Builds one table of named accessors per element kind and hands it out by kind number. Small
 * factories turn a callable that returns a reference to a field into a get and put pair; `result`
 * and `resultFlag` wrap such a pair so that reading depends on whether the element holds results
 * and writing marks them held. Each builder lists its kind's members, mostly through these
 * factories, using helpers that find the record and check it. No closure keeps an element: the
 * caller passes one on every call, so the tables can be built once and shared.
 */
#include "pipecalc/automation/objects/kind_members.h"

#include "corelib/errors/exception.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/vdi/valve_types.h"

#include <map>

namespace pipecalc {

namespace {

using Member = RcKindMember;
using corelib::ZqExceptionError_t_;

// A Boolean is taken as it is; anything else is converted to a whole number of which only the low
// 16 bits count. So -1 gives true, while 0x10000 gives false although it is not 0.
bool flagValue(const core::Variant& value) {
    if (value.type() == core::Variant::Type::Boolean)
        return value.toBool();
    return (value.toInt() & 0xFFFF) != 0;
}

// `access` must return a reference to the field, because the same callable serves for reading and
// as the target of the assignment. Both closures keep a copy of it. `Field` is the type the caller
// sees, which need not be the stored one.
template <class Field, class Access>
Member number(const char* name, Access access) {
    return {name, [access](RcElementsABC_t_& e) { return core::Variant(static_cast<Field>(access(e))); },
            [access](RcElementsABC_t_& e, const core::Variant& v) {
                // The branch is chosen at compile time. A float goes through `toFloat`, since
                // `toInt` would lose the fraction of a value such as 0.75.
                if constexpr (std::is_same_v<Field, float>)
                    access(e) = v.toFloat();
                else
                    access(e) = static_cast<std::remove_reference_t<decltype(access(e))>>(v.toInt());
            }};
}

/// A float field.
template <class Access>
Member real(const char* name, Access access) {
    return number<float>(name, access);
}

/// A result the net file stores: an element that does not hold its results (never calculated, or a copy no run has
/// reached) answers with nothing rather than 0; a value put makes them held. A result a run gives only in some modes
/// (`missing`: `RcHeld_NoReal`, `RcHeld_NoReturnTemp`) answers with nothing where the run did not give it.
Member result(Member m, std::uint32_t missing = 0) {
    // The old getter is moved into the new closure before the assignment replaces `m.get`, so the
    // wrapper calls the plain reader and not itself. `put` is wrapped the same way.
    m.get = [missing, get = std::move(m.get)](RcElementsABC_t_& e) {
        return e.holdsResult(missing) ? get(e) : core::Variant();
    };
    m.put = [missing, put = std::move(m.put)](RcElementsABC_t_& e, const core::Variant& v) {
        // The value is stored first and the results are marked held afterwards, so a put that
        // throws while converting leaves the mark as it was.
        put(e, v);
        e.holdResult(missing);
    };
    return m;
}

/// A result flag: an element that does not hold its results reads it clear, as nothing found it; a value put makes
/// them held.
Member resultFlag(Member m) {
    m = result(std::move(m));
    m.get = [get = std::move(m.get)](RcElementsABC_t_& e) {
        // An empty answer means the results are not held, because the flag getter itself gives
        // true or false. Only the getter is replaced here; the put that marks the results held
        // comes from `result`.
        const core::Variant value = get(e);
        return value.isEmpty() ? core::Variant(false) : value;
    };
    return m;
}

/// A 32-bit field, or a 16-bit one widened with its sign.
template <class Access>
Member whole(const char* name, Access access) {
    return {name, [access](RcElementsABC_t_& e) { return core::Variant(static_cast<std::int32_t>(access(e))); },
            [access](RcElementsABC_t_& e, const core::Variant& v) {
                using Field = std::remove_reference_t<decltype(access(e))>;
                // A number too large for the field loses its upper bits: 70000 put into a 16-bit
                // field is stored as 4464, which is 70000 - 65536.
                access(e) = static_cast<Field>(v.toInt());
            }};
}

/// A bit of a flag word.
template <class Access>
Member bit(const char* name, std::uint32_t mask, Access access) {
    return {name, [access, mask](RcElementsABC_t_& e) { return core::Variant((access(e) & mask) != 0); },
            [access, mask](RcElementsABC_t_& e, const core::Variant& v) {
                auto& word = access(e);
                using Word = std::remove_reference_t<decltype(word)>;
                // The word is changed in place through the reference, so the other flags in it
                // keep their state: clearing 0x4 in 0x7 leaves 0x3. The cast returns the result to
                // the word's own width after the operation with the 32-bit mask.
                word = flagValue(v) ? static_cast<Word>(word | mask) : static_cast<Word>(word & ~mask);
            }};
}

/// A fixed-width text.
template <class Access>
Member text(const char* name, Access access) {
    return {name, [access](RcElementsABC_t_& e) { return core::Variant(access(e).text()); },
            [access](RcElementsABC_t_& e, const core::Variant& v) { access(e).assign(v.toString()); }};
}

/// A 32-bit enumeration whose put takes only `first` … `last`.
template <class Access>
Member checkedEnum(const char* name, std::int32_t first, std::int32_t last, const char* refusal, Access access) {
    // `refusal` is kept as a bare pointer, so the text must live as long as the tables do; string
    // literals meet that.
    return {name, [access](RcElementsABC_t_& e) { return core::Variant(static_cast<std::int32_t>(access(e))); },
            [access, first, last, refusal](RcElementsABC_t_& e, const core::Variant& v) {
                const std::int32_t value = v.toInt();
                // The limits are inclusive and are tested on the full number before the cast to
                // the field's type, so a value outside cannot be narrowed into range.
                if (value < first || value > last)
                    ZqExceptionError_t_::sendErrorInfo(0, QString::fromLatin1(refusal));
                using Field = std::remove_reference_t<decltype(access(e))>;
                access(e) = static_cast<Field>(value);
            }};
}

// The reference points into the element, so an assignment through it changes the element itself.
// The pointer is checked before it is followed, since the element arrives by its base type. The
// other record helpers work alike.
RcElementRohr_t_& pipeRecord(RcElementsABC_t_& e) {
    RcElementRohr_t_* record = e.getPipeData();
    ZQ_CHECK(record);
    return *record;
}

// `nSide` belongs to the pipe class and not to its record, so the element must be cast.
// `dynamic_cast` gives null for another class, which the check looks at before the dereference.
RcRR_t_& pipe(RcElementsABC_t_& e) {
    auto* p = dynamic_cast<RcRR_t_*>(&e);
    ZQ_CHECK(p);
    return *p;
}

RcROOT_t_& root(RcElementsABC_t_& e) {
    auto* r = dynamic_cast<RcROOT_t_*>(&e);
    ZQ_CHECK(r);
    return *r;
}

RcElementHk_t_& hk(RcElementsABC_t_& e) {
    RcElementHk_t_* record = e.getRadiatorData();
    ZQ_CHECK(record);
    return *record;
}

RcElementPumpe_t_& pumpRecord(RcElementsABC_t_& e) {
    RcElementPumpe_t_* record = e.getPumpData();
    ZQ_CHECK(record);
    return *record;
}

RcElementKomp_t_& componentRecord(RcElementsABC_t_& e) {
    RcElementKomp_t_* record = e.getComponentData();
    ZQ_CHECK(record);
    return *record;
}

// The record is asked for with index 0, for valves and mixers alike; a record at another index is
// not reachable through these members.
RcElementVentil_t_& valveRecord(RcElementsABC_t_& e) {
    RcElementVentil_t_* record = e.getValveData(0);
    ZQ_CHECK(record);
    return *record;
}

template <class T>
T& kindOf(RcElementsABC_t_& e) {
    auto* typed = dynamic_cast<T*>(&e);
    ZQ_CHECK(typed);
    return *typed;
}

std::vector<Member> pumpMembers() {
    // Turns a pointer to a record field into the callable the factories expect. The return type
    // `auto&` is essential: plain `auto` would return a copy, and a put could not reach the
    // record. The other builders use the same pattern.
    const auto rec = [](auto field) {
        return [field](RcElementsABC_t_ & e) -> auto& {
            return pumpRecord(e).*field;
        };
    };
    // The order is the interface order and must be kept. Inputs and calculated values are separate
    // fields, such as `p` for PressIn and `pCa` for PressOut, so a put to one leaves the other
    // alone; only the calculated ones are wrapped in `result`.
    return {
        text(
            "Desc", [](RcElementsABC_t_ & e) -> auto& { return kindOf<RcRP_t_>(e).Desc; }),
        text(
            "Herst", [](RcElementsABC_t_ & e) -> auto& { return pumpRecord(e).aKey.Main; }),
        text(
            "Prod", [](RcElementsABC_t_ & e) -> auto& { return pumpRecord(e).aKey.Sub1; }),
        bit("IsFixed", RcElementPumpe_t_::isFix, rec(&RcElementPumpe_t_::nFlags)),
        real("PressIn", rec(&RcElementPumpe_t_::p)),
        real("PressZeroMass", rec(&RcElementPumpe_t_::pNull)),
        whole("IdStartIn", rec(&RcElementPumpe_t_::Start)),
        whole("IdEndIn", rec(&RcElementPumpe_t_::End)),
        result(whole("IdStartOut", rec(&RcElementPumpe_t_::StCa))),
        result(whole("IdEndOut", rec(&RcElementPumpe_t_::EnCa))),
        result(real("MassOut", rec(&RcElementPumpe_t_::mCa))),
        result(real("PressOut", rec(&RcElementPumpe_t_::pCa))),
    };
}

std::vector<Member> componentMembers() {
    const auto rec = [](auto field) {
        return [field](RcElementsABC_t_ & e) -> auto& {
            return componentRecord(e).*field;
        };
    };
    // `kv` and `Zeta` are plain inputs here, readable without a run, while DropOut and DNout
    // depend on held results. `Count` stands between those two because the list follows the
    // interface order and not a grouping.
    return {
        text(
            "Desc", [](RcElementsABC_t_ & e) -> auto& { return kindOf<RcRKO_t_>(e).Desc; }),
        text(
            "Herst", [](RcElementsABC_t_ & e) -> auto& { return componentRecord(e).aKey.Main; }),
        text(
            "Gruppe", [](RcElementsABC_t_ & e) -> auto& { return componentRecord(e).aKey.Sub1; }),
        text(
            "Prod", [](RcElementsABC_t_ & e) -> auto& { return componentRecord(e).aKey.Sub2; }),
        real("DNin", rec(&RcElementKomp_t_::DN)),
        real("Zeta", rec(&RcElementKomp_t_::zeta)),
        real("DropIn", rec(&RcElementKomp_t_::pDrop)),
        real("kv", rec(&RcElementKomp_t_::kv)),
        result(real("DropOut", rec(&RcElementKomp_t_::pDrCa))),
        whole("Count", rec(&RcElementKomp_t_::Anz)),
        result(real("DNout", rec(&RcElementKomp_t_::DNca))),
    };
}

// Valves and mixers share the whole list up to PressSollOut. A mixer gets four temperatures
// appended, so the shared members keep their positions in both tables.
std::vector<Member> valveMembers(bool mixer) {
    const auto rec = [](auto field) {
        return [field](RcElementsABC_t_ & e) -> auto& {
            return valveRecord(e).*field;
        };
    };
    const auto flags = rec(&RcElementVentil_t_::nFlags);
    // The switch is kept as 1 or 0.
    Member extra{"ZusParam", [](RcElementsABC_t_& e) { return core::Variant(valveRecord(e).MaxP != 0); },
                 [](RcElementsABC_t_& e, const core::Variant& v) { valveRecord(e).MaxP = flagValue(v) ? 1 : 0; }};
    // `kv` is a calculated value here and wrapped in `result`, unlike the input of the same name
    // in the component table. The flags use `resultFlag`, so without results they read false where
    // the numbers beside them read empty. `Type` accepts both ends of its range, so
    // RcVdiVentType_UNDEF can be put.
    std::vector<Member> members{
        text("Herst", rec(&RcElementVentil_t_::Herst)),
        whole("Idx100", rec(&RcElementVentil_t_::I100)),
        whole("Idx110", rec(&RcElementVentil_t_::I110)),
        checkedEnum("Type", RcVdiVentType_UNDEF, RcVdiVentType_Fest, "unknown RcVdiVentType_t_",
                    rec(&RcElementVentil_t_::typ)),
        text("TgaNr", rec(&RcElementVentil_t_::TgaNr)),
        whole("AntriebZub", rec(&RcElementVentil_t_::AnZub)),
        whole("GehaeuseZub", rec(&RcElementVentil_t_::GeZub)),
        whole("DnZub", rec(&RcElementVentil_t_::DnZub)),
        whole("MatZubIdx", rec(&RcElementVentil_t_::MaZubI)),
        whole("MatZub", rec(&RcElementVentil_t_::MaZub)),
        real("DNin", rec(&RcElementVentil_t_::DN)),
        text("EinstIn", rec(&RcElementVentil_t_::Einst)),
        real("PressDropMax", rec(&RcElementVentil_t_::pMax)),
        real("xpMin", rec(&RcElementVentil_t_::xpMin)),
        real("xpMax", rec(&RcElementVentil_t_::xpMax)),
        real("AutorMin", rec(&RcElementVentil_t_::AuMin)),
        real("AutorMax", rec(&RcElementVentil_t_::AuMax)),
        real("HkDurchFluss", rec(&RcElementVentil_t_::HkDu)),
        extra,
        real("PressSollIn", rec(&RcElementVentil_t_::p)),
        result(real("kv", rec(&RcElementVentil_t_::kv))),
        result(real("PressDrop", rec(&RcElementVentil_t_::pDrop))),
        result(real("PressDropOpen", rec(&RcElementVentil_t_::pOpen))),
        result(real("DNout", rec(&RcElementVentil_t_::DNca))),
        result(text("EinstOut", rec(&RcElementVentil_t_::EinCa))),
        resultFlag(bit("IsOpen", RcElementVentil_t_::IsOpen, flags)),
        resultFlag(bit("isFound", RcElementVentil_t_::IsFound, flags)),
        resultFlag(bit("AutorOk", RcElementVentil_t_::AuOk, flags)),
        resultFlag(bit("IsDimensioned", RcElementVentil_t_::IsDim, flags)),
        result(real("fAutor", rec(&RcElementVentil_t_::Au))),
        result(real("xp", rec(&RcElementVentil_t_::xp))),
        result(real("PressSollOut", rec(&RcElementVentil_t_::pCa))),
    };
    if (mixer) {
        // The temperatures lie in the element's `RcCalcPart` and not in the valve record, so no
        // record has to be looked up or checked.
        const auto part = [](auto field) {
            return [field](RcElementsABC_t_ & e) -> auto& {
                return e.*field;
            };
        };
        members.push_back(real("TempToIn", part(&RcCalcPart::TempToIn)));
        members.push_back(real("TempBackIn", part(&RcCalcPart::TempBackIn)));
        // A mixer read from the net file holds no calculated temperatures until it is calculated again: it answers
        // with nothing rather than 0.
        for (auto [outlet, bit] : {std::pair{real("TempToOut", part(&RcCalcPart::TempToOut)), RcHeld_TempToOut},
                                   {real("TempBackOut", part(&RcCalcPart::TempBackOut)), RcHeld_TempBackOut}}) {
            // Each outlet asks for its own bit through `holds` instead of the common
            // `holdsResult`, so one temperature can be present while the other is empty. `bit =
            // bit` copies the structured binding into the closure, which outlives the loop.
            outlet.get = [held = outlet.get, bit = bit](RcElementsABC_t_& e) {
                return e.holds(bit) ? held(e) : core::Variant();
            };
            // What is put is held and written again, and only that.
            outlet.put = [put = outlet.put, bit = bit](RcElementsABC_t_& e, const core::Variant& v) {
                put(e, v);
                e.hold(bit);
            };
            // The binding is a copy of the pair and not a reference into the initializer list,
            // whose elements are const; that allows changing and moving it here.
            members.push_back(std::move(outlet));
        }
    }
    return members;
}

// Gathers the pipe's members from three places: `nSide` in the pipe class, the pipe record through
// `rec`, and the calculation fields of the element base through `part`.
std::vector<Member> pipeMembers() {
    // The direction word reads true for the supply side; its put writes 1 or 2.
    Member to{"To", [](RcElementsABC_t_& e) { return core::Variant((pipe(e).nSide & RcRR_t_::Side_Flow) != 0); },
              [](RcElementsABC_t_& e, const core::Variant& v) {
                  // The whole word is replaced and no bit is merged, so after a put just one side
                  // is set. Reading looks at Side_Flow alone: a word of 0 reads false like the
                  // return side.
                  pipe(e).nSide = flagValue(v) ? RcRR_t_::Side_Flow : RcRR_t_::Side_Return;
              }};
    const auto rec = [](auto field) {
        return [field](RcElementsABC_t_ & e) -> auto& {
            return pipeRecord(e).*field;
        };
    };
    const auto part = [](auto field) {
        return [field](RcElementsABC_t_ & e) -> auto& {
            return e.*field;
        };
    };
    // MASS_MAXIMUM is a bit of `calcFlags`, while GraphLength, CalcZeta and CalcQverlust share the
    // record's `nFlags`, so each mask fits only its own word. DNin and DNout lie in different
    // structures: the input in the pipe record, the result in `RcCalcPart`.
    return {
        whole("CorrElemNum", part(&RcCalcPart::CorrElemNum)),
        to,
        bit("MASS_MAXIMUM", MASS_MAXIMUM, part(&RcCalcPart::calcFlags)),
        real("Gleichzeitigkeit", part(&RcCalcPart::Gleichzeitigkeit)),
        text(
            "RohrHerst", [](RcElementsABC_t_ & e) -> auto& { return pipeRecord(e).RohrKey.Main; }),
        text(
            "RohrProd", [](RcElementsABC_t_ & e) -> auto& { return pipeRecord(e).RohrKey.Sub1; }),
        text(
            "Strategie", [](RcElementsABC_t_ & e) -> auto& { return pipeRecord(e).Strategie.Main; }),
        text(
            "IsoHerst", [](RcElementsABC_t_ & e) -> auto& { return pipeRecord(e).IsoKey.Main; }),
        text(
            "IsoProd", [](RcElementsABC_t_ & e) -> auto& { return pipeRecord(e).IsoKey.Sub1; }),
        real("IsoDin", rec(&RcElementRohr_t_::IsoDin)),
        whole("IsoType", rec(&RcElementRohr_t_::IsoType)),
        result(real("IsoDN", rec(&RcElementRohr_t_::IsoDN))),
        result(real("IsoDout", rec(&RcElementRohr_t_::IsoDout))),
        whole("RGLAin", rec(&RcElementRohr_t_::RGLAin)),
        real("TempEnv", rec(&RcElementRohr_t_::TempEnv)),
        bit("GraphLength", RcElementRohr_t_::GraphLength, rec(&RcElementRohr_t_::nFlags)),
        bit("CalcZeta", RcElementRohr_t_::CalcZeta, rec(&RcElementRohr_t_::nFlags)),
        bit("CalcQverlust", RcElementRohr_t_::CalcQverlust, rec(&RcElementRohr_t_::nFlags)),
        real("DNin", rec(&RcElementRohr_t_::DNin)),
        real("LengthIn", rec(&RcElementRohr_t_::LengthIn)),
        result(real("qLoss", rec(&RcElementRohr_t_::qLoss))),
        result(real("Weight", rec(&RcElementRohr_t_::Weight))),
        result(real("Volume", rec(&RcElementRohr_t_::Volume))),
        result(real("SumZeta", rec(&RcElementRohr_t_::SumZeta))),
        result(whole("RGLASum", rec(&RcElementRohr_t_::RGLASum))),
        result(real("w", part(&RcCalcPart::w))),
        result(whole("wStatus", part(&RcCalcPart::wStatus))),
        result(real("TempMed", part(&RcCalcPart::TempMed))),
        result(real("R", part(&RcCalcPart::R))),
        result(real("Static", part(&RcCalcPart::Static))),
        result(real("DropLine", part(&RcCalcPart::DropLine))),
        result(real("ValveLine", part(&RcCalcPart::ValveLine))),
        result(real("Throttle", part(&RcCalcPart::Throttle))),
        result(real("DNout", part(&RcCalcPart::DNout))),
    };
}

std::vector<Member> rootMembers() {
    const auto net = [](auto field) {
        return [field](RcElementsABC_t_ & e) -> auto& {
            return root(e).net.*field;
        };
    };
    const auto flags = net(&RcNetParams_t_::nFlags);
    // Two bits hold the mode; the get reads the ideal one.
    Member mode{"CalcMode",
                [](RcElementsABC_t_& e) {
                    // Only the ideal bit is asked, so a root with neither bit set reads as
                    // RcCalcMode_Real.
                    return core::Variant(
                        std::int32_t{root(e).net.getFlag(RcNet_Ideal) ? RcCalcMode_Ideal : RcCalcMode_Real});
                },
                [](RcElementsABC_t_& e, const core::Variant& v) {
                    const std::int32_t value = v.toInt();
                    // The number is tested before a bit is touched: one that equals neither mode
                    // would clear both bits below.
                    if (value != RcCalcMode_Real && value != RcCalcMode_Ideal)
                        ZqExceptionError_t_::sendErrorInfo(0, "unknown RcCalcMode_t_");
                    RcNetParams_t_& p = root(e).net;
                    // Both bits are written from the same value, one set and the other cleared, so
                    // a put does not leave both modes on.
                    p.setFlag(RcNet_Ideal, value == RcCalcMode_Ideal);
                    p.setFlag(RcNet_Real, value == RcCalcMode_Real);
                }};
    // CalcValve, CalcQloss and CalcPipeDN are three bits of the one word that `flags` reaches.
    // TempBackOut and mReal carry an extra condition: even after a run they answer empty where
    // that run did not give them, while the other results depend on held results alone.
    return {
        text(
            "Desc", [](RcElementsABC_t_ & e) -> auto& { return root(e).Desc; }),
        text(
            "MedId", [](RcElementsABC_t_ & e) -> auto& { return root(e).net.keyMedium.Main; }),
        text("MedName", net(&RcNetParams_t_::sMedium)),
        real("TempTo", net(&RcNetParams_t_::tVor)),
        real("TempBackIn", net(&RcNetParams_t_::tRue)),
        mode,
        bit("CalcValve", RcNet_Presetting, flags),
        bit("CalcQloss", RcNet_HeatLoss, flags),
        bit("CalcPipeDN", RcNet_Reduction, flags),
        whole("PressRefElem", net(&RcNetParams_t_::pRef)),
        real("PressAir", net(&RcNetParams_t_::pLuft)),
        real("xpMin", net(&RcNetParams_t_::xpMin)),
        real("xpMax", net(&RcNetParams_t_::xpMax)),
        real("ZetaKess", net(&RcNetParams_t_::Zkes)),
        real("PressAbsKess", net(&RcNetParams_t_::pAkes)),
        result(real("TempBackOut", net(&RcNetParams_t_::tRca)), RcHeld_NoReturnTemp),
        result(real("Qneed", net(&RcNetParams_t_::Qbed))),
        result(real("qLoss", net(&RcNetParams_t_::Qver))),
        result(real("VolumePipe", net(&RcNetParams_t_::Vwas))),
        result(real("VolumeHeater", net(&RcNetParams_t_::Vhk))),
        result(real("WeightPipe", net(&RcNetParams_t_::gRohr))),
        result(real("WeightHeater", net(&RcNetParams_t_::gHk))),
        result(real("mReal", net(&RcNetParams_t_::mReal)), RcHeld_NoReal),
        result(real("mIdeal", net(&RcNetParams_t_::mIdeal))),
        result(real("PressDiff", net(&RcNetParams_t_::pDiff))),
        result(real("PressKess", net(&RcNetParams_t_::pKes))),
    };
}

/// An unknown mode is refused with the name of its type as each object names it: the consumer and the radiators
/// name it differently.
std::vector<Member> consumerMembers(const char* unknownMode) {
    const auto rec = [](auto field) {
        return [field](RcElementsABC_t_ & e) -> auto& {
            return hk(e).*field;
        };
    };
    // The same list serves three kinds, and only the text for an unknown CalcMode differs.
    // RcRadcorMode_UNDEF lies within the accepted range. Temperatures exist twice, as inputs in
    // `tVor` and `tRue` and as results in `tVca` and `tRca`, so a put to an input leaves the
    // calculated one alone.
    return {
        checkedEnum("CalcMode", RcRadcorMode_UNDEF, RcRadcorMode_power_Radcor_DIN, unknownMode,
                    rec(&RcElementHk_t_::CaMod)),
        real("MassIn", rec(&RcElementHk_t_::m)),
        real("QneedIn", rec(&RcElementHk_t_::Qbed)),
        real("QnormIn", rec(&RcElementHk_t_::Qnorm)),
        real("TempDeltaIn", rec(&RcElementHk_t_::tDel)),
        real("TempToIn", rec(&RcElementHk_t_::tVor)),
        real("TempBackIn", rec(&RcElementHk_t_::tRue)),
        real("ExpoHeater", rec(&RcElementHk_t_::HkEx)),
        real("TempAir", rec(&RcElementHk_t_::tRaum)),
        real("Zeta", rec(&RcElementHk_t_::zeta)),
        real("PressAdd", rec(&RcElementHk_t_::pAdd)),
        bit("Reserve", RcElementHk_t_::isRes, rec(&RcElementHk_t_::nFlags)),
        whole("Art", rec(&RcElementHk_t_::Art)),
        whole("Kennung", rec(&RcElementHk_t_::Ken)),
        result(real("MassOut", rec(&RcElementHk_t_::mCa))),
        result(real("TempToOut", rec(&RcElementHk_t_::tVca))),
        result(real("TempBackOut", rec(&RcElementHk_t_::tRca))),
        text("Typ", rec(&RcElementHk_t_::typ)),
        result(real("QnormOut", rec(&RcElementHk_t_::QnorC))),
        result(real("Qeff", rec(&RcElementHk_t_::Qeff))),
        result(real("Part", rec(&RcElementHk_t_::Ant))),
        real("WeightEmpty", rec(&RcElementHk_t_::gHk)),
        real("AreaHeating", rec(&RcElementHk_t_::Fl)),
        real("VolumeWater", rec(&RcElementHk_t_::Vwas)),
        whole("CountGl", rec(&RcElementHk_t_::nGl)),
        text("Herst", rec(&RcElementHk_t_::Herst)),
        text("Prod", rec(&RcElementHk_t_::Prod)),
        result(real("PressDrop", rec(&RcElementHk_t_::p))),
    };
}

}  // namespace

const std::vector<RcKindMember>& kindMembers(std::uint32_t kind) {
    // The lambda runs on the first call only, and the language makes concurrent first calls wait
    // for it. Nothing changes the map afterwards, so the references handed out stay valid until
    // the program ends.
    static const std::map<std::uint32_t, std::vector<Member>> tables = [] {
        std::map<std::uint32_t, std::vector<Member>> t;
        t[RcElem_RR] = pipeMembers();
        t[RcElem_ROOT] = rootMembers();
        // The consumer and the special radiator share one interface and name the mode's type as it is
        // registered; the radiator's own object names it by its record's older name.
        t[RcElem_RVB] = consumerMembers("unknown RcRadcorMode_t_");
        t[RcElem_RHKE] = consumerMembers("unknown RcRadcorMode_t_");
        t[RcElem_RHK] = consumerMembers("unknown RcHkCalcMode_t_");
        t[RcElem_RP] = pumpMembers();
        t[RcElem_RKO] = componentMembers();
        for (std::uint32_t valve : {RcElem_RVE, RcElem_RVEE})
            t[valve] = valveMembers(false);
        for (std::uint32_t mixer : {RcElem_RMIV, RcElem_RMIT})
            t[mixer] = valveMembers(true);
        return t;
    }();
    // A reference must be returned for an unknown kind too, so an empty table with static lifetime
    // is used; a local one would be gone on return.
    static const std::vector<Member> none;
    const auto found = tables.find(kind);
    return found == tables.end() ? none : found->second;
}

}  // namespace pipecalc
