#include "pipecalc/net/kept_calculation.h"

#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/elements/element_base.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pipecalc {
namespace {

/// What an element holds of a run beyond its record in the net file: the openings' values and the outlet
/// temperatures, and whether they are results at all.
struct HeldBeyondTheFile {
    std::vector<RcOpening_t_> openings;
    float tempToOut = 0;
    float tempBackOut = 0;
    std::uint32_t held = 0;
    /// The id the marks were given for: read back from its record, an element would count as holding what its
    /// record shows, also a copy that only carries the values of the element it was copied from.
    std::uint32_t heldFor = 0;
};

/// Every element as its record in the net file holds it, to be read back into the same objects, with what the
/// record leaves out.
class StoredElements {
public:
    StoredElements(bldmodel::ZqCalcElementList_t_& list, std::int16_t version) : rList(list), nVersion(version) {
        std::ostringstream out(std::ios::binary);
        aElements.reserve(std::size_t(list.getCount()));
        for (long i = 0; i < list.getCount(); ++i) {
            bldmodel::ZqElementsABC_t_* e = list[i];
            e->io(nullptr, &out, version);
            aElements.push_back(e);
            HeldBeyondTheFile& beyond = aBeyond.emplace_back();
            if (const auto* calc = dynamic_cast<const RcElementsABC_t_*>(e)) {
                for (int n = 1; n <= calc->openCount(); ++n)
                    beyond.openings.push_back(calc->getRcOpening(n));
                beyond.tempToOut = calc->TempToOut;
                beyond.tempBackOut = calc->TempBackOut;
                beyond.held = calc->nHeldValues;
                beyond.heldFor = calc->nHeldFor;
            }
        }
        sBytes = std::move(out).str();
    }

    void putBack() {
        std::istringstream in(sBytes, std::ios::binary);
        for (std::size_t i = 0; i < aElements.size(); ++i) {
            bldmodel::ZqElementsABC_t_* e = aElements[i];
            e->io(&in, nullptr, nVersion);
            // Read from its record the element counts as one read from a file, which holds none of these; they
            // are still the earlier run's.
            if (auto* calc = dynamic_cast<RcElementsABC_t_*>(e)) {
                const HeldBeyondTheFile& beyond = aBeyond[i];
                for (int n = 1; n <= calc->openCount() && std::size_t(n) <= beyond.openings.size(); ++n)
                    calc->getRcOpening(n) = beyond.openings[std::size_t(n) - 1];
                calc->TempToOut = beyond.tempToOut;
                calc->TempBackOut = beyond.tempBackOut;
                calc->nHeldValues = beyond.held;
                calc->nHeldFor = beyond.heldFor;
            }
        }
        // Reading a record leaves its links to be found again by id, as after loading.
        for (bldmodel::ZqElementsABC_t_* e : aElements)
            e->reConnect(&rList, nullptr);
    }

private:
    bldmodel::ZqCalcElementList_t_& rList;
    std::int16_t nVersion;
    std::vector<bldmodel::ZqElementsABC_t_*> aElements;
    std::vector<HeldBeyondTheFile> aBeyond;
    std::string sBytes;
};

}  // namespace

bool calculateOrKeep(bldmodel::ZqCalcElementList_t_& list, std::int16_t version, corelib::ZqFrame_t_& frame,
                     RcCalcCatalog catalog, const ValveCatalogue& valves) {
    // A run clears the results of the net when it starts and keeps them cleared when it is refused; the net then
    // holds no results while its picture still shows the earlier ones. The elements are noted first and put back.
    StoredElements before(list, version);
    const std::uint32_t flags = list.getFlag(~0U);
    const auto putBack = [&] {
        before.putBack();
        list.resetFlag(~0U);
        list.setFlag(flags);
    };
    bool clean = false;
    try {
        clean = calculateNet(list, frame, std::move(catalog), valves);
    } catch (...) {
        putBack();
        throw;
    }
    if (frame.hasCancelError())
        putBack();
    return clean;
}

}  // namespace pipecalc
