#include "bldmodel/records/win_data.h"

namespace bldmodel {

void ZqDrawCommandContainer_t_::add(const Command& command) {
    if (aCommands.size() == aCommands.capacity())
        aCommands.reserve(2 * aCommands.size() + 4);
    aCommands.append(command);
}

void ZqDrawCommandContainer_t_::endData() {
    // Storage far beyond the list is given back; a list drawn again at about its size keeps it.
    if (aCommands.capacity() > 2 * aCommands.size() + lGrowStep)
        aCommands.squeeze();
}

ZqWinDataContainer_t_::ZqWinDataContainer_t_(const ZqWinDataContainer_t_& other)
    : nFirst(other.nFirst), aFirst(other.aFirst) {
    for (const auto& d : other.aMore)
        aMore.push_back(d ? std::make_unique<ZqWinData_t_>(*d) : nullptr);
}

ZqWinDataContainer_t_& ZqWinDataContainer_t_::operator=(const ZqWinDataContainer_t_& other) {
    if (this != &other) {
        ZqWinDataContainer_t_ copy(other);
        nFirst = copy.nFirst;
        aFirst = std::move(copy.aFirst);
        aMore.swap(copy.aMore);
    }
    return *this;
}

std::uint16_t ZqWinDataContainer_t_::getCount() const {
    std::uint16_t n = nFirst == noView ? 0 : 1;
    for (const auto& d : aMore)
        n += d ? 1 : 0;
    return n;
}

ZqWinData_t_& ZqWinDataContainer_t_::first(std::uint16_t n) {
    nFirst = n;
    return aFirst;
}

ZqWinData_t_& ZqWinDataContainer_t_::more(std::uint16_t n) {
    if (aMore.size() <= n)
        aMore.resize(std::size_t(n) + 1);
    if (!aMore[n])
        aMore[n] = std::make_unique<ZqWinData_t_>();
    return *aMore[n];
}

}  // namespace bldmodel
