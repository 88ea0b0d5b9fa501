/// Parent and child tables: keeping the children's caches in step with the file, and copying whole subtrees.
#include "corehub/recordset/recordset.h"

#include "corelib/errors/exception.h"

namespace corehub {

using corelib::IZqRecordset;
using corelib::RecordsetError;
using corelib::Values;

// Both ends of the link are raw pointers, so killParent has to undo it before either table goes. A
// child that already has a parent is refused before anything changes.
void CZqRecordset::setCild(CZqRecordset& child) {
    if (child.table_->parent)
        throw RecordsetError(Code::HasParent, "table '" + child.table_->name + "' has a parent already");
    child.table_->parent = table_.get();
    table_->children.push_back(child.table_.get());
}

void CZqRecordset::killParent() {
    if (Table* parent = std::exchange(table_->parent, nullptr))
        std::erase(parent->children, table_.get());
}

IZqRecordset* CZqRecordset::child(const QString& name) const {
    for (const Table* child : table_->children)
        if (child->original().TblName().compare(name, Qt::CaseInsensitive) == 0)
            return &child->original();
    return nullptr;
}

/// Gives the records, blocks and keys in this recordset's cache that begin with `from` the leading keys `to`.
void CZqRecordset::rekeyCached(const Values& from, const Values& to) {
    RecordCache& records = cache();
    // Records already cached under `to` would clash with those about to move there. If `to` lies
    // within `from`, as when putRow leads here with the same keys twice, erasing them would lose
    // the very records to be rekeyed.
    if (!isWithin(to, from))
        records.erase(rangeOf(to));
    if (std::ssize(from) <= layout().storedKeyCount()) {
        // If the cache does not hold everything under `from`, it will not hold everything under
        // `to` after the move either. With {A} partly read and {B} marked complete, a leftover
        // mark on {B} would hide the gaps.
        if (!records.complete.covers(from))
            records.complete.removeCovering(to);
        records.complete.move(from, to);
        records.unwritten.move(from, to);
    }

    // Found before the loop changes a key, because afterwards the records no longer begin with
    // `from`.
    const Range range = rangeOf(from);
    records.rekey(range, [&] {
        for (int i = range.begin; i < range.end; ++i)
            stored().setLeadingKeys(records.at(i), to);
        for (CZqRecordset* member : table_->members) {
            if (&member->cache() != &records)
                continue;
            if (isWithin(member->buffer().get_Value(), from))
                member->buffer().put_Value(to);
            // The copy overwrites the front of the block's keys, so `from` and `to` must be
            // equally long: block {A, 3} renamed from {A} to {B} becomes {B, 3}. The cursor's key
            // record is then rebuilt to match.
            if (member->block_ && isWithin(*member->block_, from)) {
                std::ranges::copy(to, member->block_->begin());
                member->cursor_.key = stored().keyRecord(*member->block_, carrier());
            }
        }
    });
    if (attached() && isWithin(stored().valuesOf(*attached()), from))
        stored().setLeadingKeys(*attached(), to);
}

void CZqRecordset::rekeyChildren(Keys from, Keys to) {
    const Values oldKeys(from.begin(), from.end());
    const Values newKeys(to.begin(), to.end());
    for (const Table* child : table_->children) {
        // With an attached object the clones share one cache, and a single pass through the
        // original covers them. In template mode each clone has a cache of its own to rekey.
        for (CZqRecordset* member : child->members)
            if (!child->attached || member == &child->original())
                member->rekeyCached(oldKeys, newKeys);
        child->original().rekeyChildren(oldKeys, newKeys);
    }
}

void CZqRecordset::dropCached(Keys leadingKeys) {
    const Range range = rangeOf(leadingKeys);
    // Asked before the erasure, which changes what the indexes stand for.
    const bool losesCurrent = range.contains(cursor_.index());
    cache().erase(range);
    cache().unwritten.removeWithin(leadingKeys);
    if (losesCurrent && !isEmpty()) {
        loadValues(current());
        carrier().copyData(current());
    }
}

void CZqRecordset::dropChildren(Keys parentKeys) {
    for (const Table* child : table_->children) {
        for (CZqRecordset* member : child->members)
            member->dropCached(parentKeys);
        child->original().dropChildren(parentKeys);
    }
}

CZqRecordset::Table& CZqRecordset::tableOf(IZqRecordset& recordset) {
    return *dynamic_cast<CZqRecordset&>(recordset).table_;
}

void CZqRecordset::clearClipboard() {
    table_->clipboard.clear();
    for (const Table* child : table_->children)
        child->original().clearClipboard();
}

void CZqRecordset::addLineToClipboard(int position) {
    ok_ = position >= 0 && position < BlockSize();
    if (!ok_)
        return;
    const Values record = stored().valuesOf(cache().at(cursor_.range.begin + position));
    table_->clipboard.add(record);
    // Child keys begin with the keys of the stored row, so a numeric line's own number is left out
    // of the search.
    for (const Table* child : table_->children)
        child->original().addBlockToClipboard(record, layout().storedKeyCount());
    goToPos(cursor_.position);
}

void CZqRecordset::addBlockToClipboard(const Values& values, int Keys) {
    failingAs(Code::CopyToClipboard, [&] {
        // Reading through a temporary clone leaves this recordset's block and position where they
        // are.
        CZqRecordset reader(original_ ? original_ : shared_from_this());
        reader.openBlock(layout().normalized(values, std::clamp(Keys, 0, KeyCount())));
        for (bool more = reader.Last(); more; more = reader.Prev())
            table_->clipboard.add(reader.Template());
        if (!reader.isEmpty())
            for (const Table* child : table_->children)
                child->original().addBlockToClipboard(values, std::min(Keys, layout().storedKeyCount()));
    });
}

bool CZqRecordset::copyFirstFromClipboard(IZqRecordset& source) {
    failingAs(Code::ReadClipboard, [&] { ZQ_CHECK(tableOf(source).name == table_->name); });
    tableOf(source).clipboard.rewind();
    return copyNextFromClipboard(source);
}

bool CZqRecordset::copyNextFromClipboard(IZqRecordset& source) {
    const Values* entry = tableOf(source).clipboard.next();
    if (entry)
        setTemplate(*entry);
    return entry != nullptr;
}

void CZqRecordset::updateFromClipboard(IZqRecordset& source, const Values& oldKeys) {
    if (table_->children.empty())
        return update();
    failingAs(Code::Paste, [&] {
        // A key that is refused must not cost a rollback.
        packWithKeys(valuesAsRecord());
        transact([&] { paste(tableOf(source), oldKeys); });
    });
}

void CZqRecordset::paste(Table& source, const Values& oldKeys) {
    update();
    if (table_->children.empty())
        return;
    const int count = layout().storedKeyCount();
    // The children were copied under the old keys and are to be pasted under those the record has
    // since update().
    const Values from = layout().normalized(oldKeys, count);
    const Values to = layout().normalized(Template(), count);

    for (const Table* child : table_->children) {
        const auto copied = std::ranges::find(source.children, child->name, &Table::name);
        if (copied == source.children.end())
            continue;
        CZqRecordset& target = child->original();
        const auto records = (*copied)->clipboard.block(from, target.KeyCount());
        if (records.empty())
            continue;
        // Pasted records replace what the target holds under the new keys. A child table with
        // nothing copied has been skipped above and keeps its records.
        if (target.readBlockOf(to))
            target.delBlock();
        for (const Values* record : records) {
            // The whole record goes in first, then the new leading keys over it: {A, 5} copied
            // from {A} and pasted to {B} becomes {B, 5}. The next generation is still looked up
            // under the copied keys, hence `*record` as its old keys.
            target.setTemplate(*record);
            target.setTemplate(to);
            target.paste(**copied, *record);
        }
        // For a numeric table, update() has only put the lines in the cache and marked their rows;
        // this writes them.
        if (target.Numeric())
            target.updateBlock();
    }
}

}  // namespace corehub
