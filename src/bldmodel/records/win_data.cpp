/*
 * Manages the storage behind an element's drawings: the room a command list takes and gives back,
 * and the entries per view, which are copied deeply and made on demand.
 */
#include "bldmodel/records/win_data.h"

#include <algorithm>

namespace bldmodel {

void ZqDrawCommandContainer_t_::add(const Command& command) {
    // Room more than doubles when the list is full, 10 commands asking for 24, so that long lists
    // are seldom moved.
    if (aCommands.size() == aCommands.capacity())
        aCommands.reserve(2 * aCommands.size() + 4);
    aCommands.append(command);
}

void ZqDrawCommandContainer_t_::endData() {
    // Storage far beyond the list is given back; a list drawn again at about its size keeps it.
    if (aCommands.capacity() > 2 * aCommands.size() + lGrowStep)
        aCommands.squeeze();
}

ZqWinDataContainer_t_::ZqWinDataContainer_t_(const ZqWinDataContainer_t_& other) : nCount(other.nCount) {
    std::copy(std::begin(other.aInline), std::end(other.aInline), std::begin(aInline));
    for (const auto& d : other.aMore)
        aMore.push_back(std::make_unique<ZqWinData_t_>(*d));
}

ZqWinDataContainer_t_& ZqWinDataContainer_t_::operator=(const ZqWinDataContainer_t_& other) {
    if (this != &other) {
        // The copy is made first, so if it throws, this container is unchanged. References to
        // entries from inlineCount on end with the old blocks.
        ZqWinDataContainer_t_ copy(other);
        nCount = copy.nCount;
        std::move(std::begin(copy.aInline), std::end(copy.aInline), std::begin(aInline));
        aMore.swap(copy.aMore);
    }
    return *this;
}

ZqWinData_t_& ZqWinDataContainer_t_::more(std::uint16_t n) {
    if (n >= nCount) {
        nCount = std::uint32_t(n) + 1;
        // With one entry, asking for id 4 sets the count to 5 and makes three blocks, for ids 2, 3
        // and 4.
        while (inlineCount + aMore.size() < nCount)
            aMore.push_back(std::make_unique<ZqWinData_t_>());
    }
    return n < inlineCount ? aInline[n] : *aMore[n - inlineCount];
}

}  // namespace bldmodel
