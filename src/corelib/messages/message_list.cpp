/*
 * Keeps a list of messages free of duplicates by storing each one's keys as a path in a tree, laid
 * out in a single map.
 */
#include "corelib/messages/message_list.h"

namespace corelib {

bool CZqErrTree::EdgeOrder::operator()(const Edge& left, const Edge& right) const {
    return left.first != right.first ? left.first < right.first : core::compare(left.second, right.second) < 0;
}

bool CZqErrTree::add(const CZqErrMsg& errMsg) {
    const std::size_t sizeBefore = nodes_.size();
    std::size_t node = 0;
    // Node 0 is the root, and each new node is numbered one above the current map size. A first
    // message without fields creates nodes 1 and 2; another number under the same module then
    // creates 3.
    const auto descend = [&](const core::Variant& key) {
        node = nodes_.try_emplace({node, key}, nodes_.size() + 1).first->second;
    };
    descend(std::int32_t{errMsg.m_eModul});
    descend(errMsg.m_lNum);
    for (const core::Variant& field : errMsg.m_colDbFieldList)
        descend(field);
    // No new node means that the whole path existed. After fields (A, B), a message with just (A)
    // is refused; in the opposite order both are kept.
    return nodes_.size() > sizeBefore;
}

void CZqErrList::clear() {
    index_.clear();
    m_colErrMsg.clear();
    if (onCleared)
        onCleared();
}

void CZqErrList::addError(const CZqErrMsg& errMsg) {
    if (index_.add(errMsg))
        m_colErrMsg.push_back(errMsg);
}

}  // namespace corelib
