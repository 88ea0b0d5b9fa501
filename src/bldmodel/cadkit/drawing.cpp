#include "bldmodel/cadkit/drawing.h"

namespace cadkit {

std::size_t Drawing::addEntity(Entity entity) {
    entity.handle = nextHandle();
    const std::uint32_t handle = entity.handle;
    appendEntity(std::move(entity));
    if (header.undo_switch == 1)
        record({UndoRecord::Kind::Addition, handle, std::nullopt});
    return entities_.size();
}

void Drawing::appendEntity(Entity entity) {
    byHandle_.emplace(entity.handle, entities_.size());
    entities_.push_back(std::move(entity));
}

bool Drawing::removeEntity(std::uint32_t handle) {
    const auto at = byHandle_.find(handle);
    if (at == byHandle_.end())
        return false;
    const auto position = entities_.begin() + static_cast<std::ptrdiff_t>(at->second);
    Entity removed = std::move(*position);
    entities_.erase(position);
    reindexEntities();
    if (header.undo_switch == 1)
        record({UndoRecord::Kind::Removal, handle, std::move(removed)});
    return true;
}

Entity* Drawing::findEntity(std::uint32_t handle) {
    const auto at = byHandle_.find(handle);
    return at == byHandle_.end() ? nullptr : &entities_[at->second];
}

void Drawing::record(UndoRecord r) {
    undo_.push_back(std::move(r));
    while (undo_.size() > static_cast<std::size_t>(header.undo_limit))
        undo_.erase(undo_.begin());
}

void Drawing::undoLast() {
    if (header.undo_switch != 1 || undo_.empty())
        return;
    UndoRecord last = std::move(undo_.back());
    undo_.pop_back();
    if (last.kind == UndoRecord::Kind::Addition) {
        header.undo_switch = 0;
        removeEntity(last.handle);
        header.undo_switch = 1;
    } else if (last.removed) {
        appendEntity(std::move(*last.removed));
    }
}

void Drawing::reindexEntities() {
    byHandle_.clear();
    for (std::size_t i = 0; i < entities_.size(); ++i)
        byHandle_.emplace(entities_[i].handle, i);
}

}  // namespace cadkit
