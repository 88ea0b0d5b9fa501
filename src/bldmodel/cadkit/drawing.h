/// One drawing in memory: header, symbol tables, blocks and entities, with an undo list of entity
/// additions and removals.
#pragma once

#include "bldmodel/cadkit/block.h"
#include "bldmodel/cadkit/dimstyle.h"
#include "bldmodel/cadkit/entity.h"
#include "bldmodel/cadkit/header.h"
#include "bldmodel/cadkit/named_list.h"
#include "bldmodel/cadkit/tables.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace cadkit {

/// One reversible change of the entity list. An addition remembers only the handle, so that undoing
/// an entity that is gone by then does nothing; a removal keeps the entity.
struct UndoRecord {
    enum class Kind { Addition, Removal };
    Kind kind = Kind::Addition;
    std::uint32_t handle = 0;
    std::optional<Entity> removed;
};

class Drawing {
public:
    Header header;
    NamedList<Layer> layers;
    NamedList<Ltype> ltypes;
    NamedList<DimStyle> dimstyles;
    NamedList<Block> blocks;

    /// The next handle of the drawing; the counter grows by one.
    std::uint32_t nextHandle() { return header.handseed++; }

    const std::vector<Entity>& entities() const { return entities_; }
    /// For changing entities in place; handles must stay.
    std::vector<Entity>& entities() { return entities_; }
    /// Gives the entity the next handle, appends it and records the addition when undo is on.
    /// Gives the number of entities.
    std::size_t addEntity(Entity entity);
    /// Appends keeping the entity's handle.
    void appendEntity(Entity entity);
    /// Removes the first entity with this handle and records the removal when undo is on. False
    /// when there is none.
    bool removeEntity(std::uint32_t handle);
    /// The first entity in list order with this handle, or null.
    Entity* findEntity(std::uint32_t handle);
    const Entity* findEntity(std::uint32_t handle) const { return const_cast<Drawing*>(this)->findEntity(handle); }

    const std::vector<UndoRecord>& undoList() const { return undo_; }
    /// Reverses the newest recorded change; does nothing while undo is off or nothing is recorded.
    void undoLast();
    void clearUndo() { undo_.clear(); }

private:
    void record(UndoRecord r);
    void reindexEntities();

    std::vector<Entity> entities_;
    std::unordered_map<std::uint32_t, std::size_t> byHandle_;
    std::vector<UndoRecord> undo_;
};

}  // namespace cadkit
