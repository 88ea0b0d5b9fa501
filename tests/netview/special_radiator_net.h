/// A special radiator on a supply pipe, drawn as the tests of its copy, move and turn need it, and what they ask of
/// it.
#pragma once

#include "random_edits.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace netview_tests {

class SpecialRadiatorNet : public RandomEdits {
public:
    using Place = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

protected:
    /// A supply pipe along x through the origin with a special radiator on it, its valve at the origin and its body
    /// running 1 m along x.
    void openSpecialRadiator(const QString& name) {
        open(name);
        drawFrom(pipecalc::RcMode_PipeTo, {-2 * metre, 0, 0}, {{3 * metre, 0, 0}});
        escape();
        dragBody(pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {metre, 0, 0});
        escape();
        ASSERT_EQ(faults(), "");
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHKE).size(), 1u);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RVEE).size(), 1u);
    }
    /// Where every element lies, by its openings.
    std::map<std::uint32_t, std::vector<Place>> places() {
        std::map<std::uint32_t, std::vector<Place>> out;
        for (bldmodel::ZqElementsABC_t_* e : netElements())
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                out[e->getId()].push_back({o.aPos.x, o.aPos.y, o.aPos.z});
        return out;
    }
    /// The valve and the body name each other, and the valve sits between two pipes.
    std::string pairFaults() {
        const auto bodies = ofKind(pipecalc::RcElem_RHKE);
        const auto valves = ofKind(pipecalc::RcElem_RVEE);
        if (bodies.size() != 1 || valves.size() != 1)
            return std::to_string(bodies.size()) + " bodies and " + std::to_string(valves.size()) + " valves";
        const bldmodel::ZqElementsABC_t_& valve = *valves[0];
        if (valve.getJoined() != bodies[0] || bodies[0]->getJoined() != &valve)
            return "the valve and the body do not name each other";
        for (const bldmodel::ZqOpenPoint_t_& o : valve.openings()) {
            const bldmodel::ZqElementsABC_t_* pipe = container().elements().getElem(o.lNeighbourID);
            if (!pipe || pipe->getKind() != pipecalc::RcElem_RR)
                return "the valve has an opening without its pipe";
        }
        return "";
    }
};

}  // namespace netview_tests
