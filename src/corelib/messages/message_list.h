/// The messages of one module window, each held once.
#pragma once

#include "corelib/messages/message.h"

#include <functional>
#include <map>

namespace corelib {

/// Knows messages by the path module, number, field values.
class CZqErrTree {
public:
    /// False if the message's path is there already, be it as the beginning of a longer one.
    bool add(const CZqErrMsg& errMsg);
    void clear() { nodes_.clear(); }

private:
    /// The number of the parent node, and the key below it.
    using Edge = std::pair<std::size_t, core::Variant>;
    struct EdgeOrder {
        bool operator()(const Edge& left, const Edge& right) const;
    };

    std::map<Edge, std::size_t, EdgeOrder> nodes_;
};

class CZqErrList {
public:
    /// In the order of their arrival. Texts may be filled in here; add and remove through the members.
    std::vector<CZqErrMsg> m_colErrMsg;
    /// Lets the window that shows the list drop its rows.
    std::function<void()> onCleared;

    bool isEmpty() const { return m_colErrMsg.empty(); }
    void clear();
    /// Keeps a copy, unless a message of the same module and number begins with the same field values.
    void addError(const CZqErrMsg& errMsg);

private:
    CZqErrTree index_;
};

}  // namespace corelib
