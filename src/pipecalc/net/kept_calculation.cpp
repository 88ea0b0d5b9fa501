#include "pipecalc/net/kept_calculation.h"

#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "pipecalc/calc/calc_net.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pipecalc {
namespace {

/// Every element as its record in the net file holds it, to be read back into the same objects.
class StoredElements {
public:
    StoredElements(bldmodel::ZqCalcElementList_t_& list, std::int16_t version) : rList(list), nVersion(version) {
        std::ostringstream out(std::ios::binary);
        aElements.reserve(std::size_t(list.getCount()));
        for (long i = 0; i < list.getCount(); ++i) {
            bldmodel::ZqElementsABC_t_* e = list[i];
            e->io(nullptr, &out, version);
            aElements.push_back(e);
        }
        sBytes = std::move(out).str();
    }

    void putBack() {
        std::istringstream in(sBytes, std::ios::binary);
        for (bldmodel::ZqElementsABC_t_* e : aElements)
            e->io(&in, nullptr, nVersion);
        // Reading a record leaves its links to be found again by id, as after loading.
        for (bldmodel::ZqElementsABC_t_* e : aElements)
            e->reConnect(&rList, nullptr);
    }

private:
    bldmodel::ZqCalcElementList_t_& rList;
    std::int16_t nVersion;
    std::vector<bldmodel::ZqElementsABC_t_*> aElements;
    std::string sBytes;
};

}  // namespace

bool calculateOrKeep(bldmodel::ZqCalcElementList_t_& list, std::int16_t version, corelib::ZqFrame_t_& frame,
                     RcCalcCatalog catalog, const ValveCatalogue& valves) {
    // A run clears the results of the net when it starts and keeps them cleared when it is refused; the net then
    // holds no results while its picture still shows the earlier ones. The elements are noted first and put back.
    StoredElements before(list, version);
    bool clean = false;
    try {
        clean = calculateNet(list, frame, std::move(catalog), valves);
    } catch (...) {
        before.putBack();
        throw;
    }
    if (frame.hasCancelError())
        before.putBack();
    return clean;
}

}  // namespace pipecalc
