/// Pipe nets built in code: elements made by their type number, placed in internal units (2000 per metre),
/// linked opening to opening by id, with records, start values and the root's parameters, and set up by the
/// element list's own initialisation, so that a broken net fails there. The example project's net and the
/// calculation's tests and benchmarks are built with it.
#pragma once

#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace pipecalc {

/// A point in metres.
struct NetAt {
    double x = 0;
    double y = 0;
    double z = 0;
    ZqVectorLong_t_ units() const {
        return ZqVectorLong_t_(static_cast<std::int32_t>(x * corelib::internalUnitsPerMetre),
                               static_cast<std::int32_t>(y * corelib::internalUnitsPerMetre),
                               static_cast<std::int32_t>(z * corelib::internalUnitsPerMetre));
    }
};

/// A net under construction. The elements belong to its list.
class NetBuilder {
public:
    bldmodel::ZqCalcElementList_t_ list;
    corelib::ZqFrame_t_ frame;

    NetBuilder();
    ~NetBuilder();
    NetBuilder(const NetBuilder&) = delete;
    NetBuilder& operator=(const NetBuilder&) = delete;

    /// A new element of the kind, with the next id; fails for an unknown type or a kind other than `T`.
    template <class T = RcElementsABC_t_>
    T* make(std::uint32_t type, std::uint32_t mutant = 0) {
        T* typed = dynamic_cast<T*>(makeElement(type, mutant));
        if (!typed)
            throw std::runtime_error("wrong kind");
        return typed;
    }

    /// A real root with its supply point and its return point; 70/50 °C, water, Ideal mode, no heat loss,
    /// reduction or presetting.
    RcROOT_t_* root(NetAt supply, NetAt ret);
    /// A steel pipe between two points, sized by strategy R10, or fixed to `dn` m when it is given.
    RcRR_t_* pipe(NetAt from, NetAt to, float dn = 0);
    /// A point-like element (joint, tee, pump, valve) with every opening at one place.
    template <class T = RcElementsABC_t_>
    T* point(std::uint32_t type, NetAt at) {
        T* e = make<T>(type);
        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
            e->open(n).aPos = at.units();
        return e;
    }
    /// A consumer of `watts` in power mode, with its supply opening at `in` and its return opening at `out`; a body of
    /// no size stands at `in`.
    RcElementsABC_t_* consumer(NetAt in, NetAt out, float watts, std::uint32_t type = RcElem_RHK);
    /// A valve of catalogue maker "Bei" on a pipe, at the pipe's start: product `i100`/`i110`, nominal size `dn` m
    /// and valve kind `kind`.
    RcElementVentil_t_* valveOn(RcRR_t_* pipe, std::int16_t i100, std::int16_t i110, float dn, RcVdiVentType_t_ kind);
    /// Links opening `na` of a with opening `nb` of b (both from 1); b's opening moves to a's.
    void link(RcElementsABC_t_* a, std::uint16_t na, RcElementsABC_t_* b, std::uint16_t nb);
    /// Closes a circuit: the root's supply opening to the first element, each element's outlet (2) to the next
    /// one's inlet (1), and the last one's outlet to the root's return opening.
    void ring(RcElementsABC_t_* root, std::initializer_list<RcElementsABC_t_*> run);
    /// Runs the list's own set-up; false, with its messages left in the frame, when the net is broken.
    bool init();

private:
    RcElementsABC_t_* makeElement(std::uint32_t type, std::uint32_t mutant);

    std::uint32_t nextId = 0;
};

}  // namespace pipecalc
