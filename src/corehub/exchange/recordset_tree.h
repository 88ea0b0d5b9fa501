/// The tables of an exchange file: a root, and below each table those whose records hang on its records.
#pragma once

#include "corelib/records/recordset.h"

#include <list>

namespace corehub {

class CZqRecordsetTree {
public:
    struct Node {
        corelib::RecordsetPtr recordset;
        Node* parent;
        std::list<Node> children = {};

        /// The name of the table's elements in the file.
        QString elementName() const { return "zq_" + recordset->TblName(); }
    };

    /// The new node becomes a child of the current one, and current itself.
    Node& pushChild(corelib::RecordsetPtr recordset) {
        if (!recordset)
            throw core::Error(core::errc::objectNotSet, "ZqRecordset is nothing", "CZqRecordsetTree.pushChild");
        current_ = &(current_ ? current_->children : roots_).emplace_back(Node{std::move(recordset), current_});
        return *current_;
    }

    void popChild() {
        if (!current_ || !current_->parent)
            throw core::Error(core::errc::objectBase, "CZqRecordsetTree has no parent", "CZqRecordsetTree.popChild");
        current_ = current_->parent;
    }

    /// Null while the tree is empty.
    const Node* root() const { return roots_.empty() ? nullptr : &roots_.front(); }

    void Free() {
        roots_.clear();
        current_ = nullptr;
    }

private:
    std::list<Node> roots_;  ///< one at most
    Node* current_ = nullptr;
};

}  // namespace corehub
