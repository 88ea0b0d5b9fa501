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

class Drawing;

/// The entity walk over the drawing's entity list: the first entity (the cursor moved there), the last, the one
/// after the cursor (null at the end, the cursor then on the first again), the one before it (null at the start, the
/// cursor then on the last). Null for an empty drawing.
Entity* wq_rewind_entities(Drawing& drawing);
Entity* wq_last_entity(Drawing& drawing);
Entity* wq_next_entity(Drawing& drawing);
Entity* wq_previous_entity(Drawing& drawing);
/// The entity under the cursor, taken out of the list and handed to the caller; the cursor moves to the entity that
/// followed it, or to the first when it was the last. Nothing when the cursor stands on none.
std::optional<Entity> wq_remove_current_entity(Drawing& drawing);

/// An unlinked copy of the entity, without handle and attached values, for the kinds that can be
/// copied: point, line, circle, arc, trace, solid, text, shape, attribute definition, attribute,
/// polyline, vertex, 3D face, dimension and insert. Nothing for the others.
std::optional<Entity> wq_copy_entity(const Entity& entity);

class Drawing {
public:
    /// A new drawing: layers "0" and "WQUCSICON", viewport "0", linetype "CONTINUOUS", text and
    /// dimension style "STANDARD", the eight standard views and the paper-space base viewport. They
    /// take the handles 0 to 14.
    Drawing();

    Header header;
    NamedList<AppId> appids;
    NamedList<DimStyle> dimstyles;
    NamedList<Style> styles;
    NamedList<Ltype> ltypes;
    NamedList<Layer> layers;
    NamedList<View> views;
    NamedList<Ucs> ucss;
    NamedList<Vport> vports;
    NamedList<BlockRecord> block_records;
    NamedList<Block> blocks;
    NamedList<Material> materials;
    NamedList<MlStyle> mlstyles;

    /// The next handle of the drawing; the counter grows by one.
    std::uint32_t nextHandle() { return header.handseed++; }
    /// The kind's prefix and its counter ("wqLAYER0", "wqLAYER1" ...); the counter grows by one.
    QString uniqueName(TableKind kind);

    // Adding a table record: refused (false, nothing changes) when the name is empty or taken;
    // otherwise the record gets the next handle and, where the kind has one, a record named
    // "NONAME" a generated name.
    bool addLayer(Layer layer);
    bool addLtype(Ltype ltype);
    bool addStyle(Style style);
    bool addView(View view);
    bool addUcs(Ucs ucs);
    bool addAppId(AppId appid);
    bool addDimStyle(DimStyle style);
    bool addVport(Vport vport);

    /// Takes name, flags, colour and linetype (an empty one as "CONTINUOUS") into the layer of
    /// that name; false when there is none.
    bool updateLayer(const Layer& layer);
    /// Takes the record's settings into the viewport of its name, with the view centred so that
    /// its lower-left corner lies at the origin; false when there is none.
    bool updateVport(const Vport& vport);
    /// Removes the first record of the name (layers, viewports) or of the handle (the other kinds).
    /// False for an empty name or when nothing matched.
    bool removeLayer(const QString& name);
    bool removeVport(const QString& name);
    /// `record` may be the list's own record.
    template <class R>
    bool removeByHandle(NamedList<R>& list, const R& record) {
        if (record.name.isEmpty())
            return false;
        const std::uint32_t handle = record.handle;
        return list.removeFirstIf([handle](const R& r) { return r.handle == handle; });
    }

    /// Sets the base paper viewport up from `$PLIMMIN`-`$PLIMMAX`, or (0, 0)-(12, 9) where both are zero.
    void setUpBasePaperViewport();
    /// Copies the named view into the viewport and marks the view restored (flag 64); false, with
    /// nothing changed, when there is no such view.
    bool restoreView(const QString& name, Vport& vport);
    /// Makes the named UCS the header's current one (its name cut to 31 characters) and marks it
    /// current (flag 64); false, with nothing changed, when there is none.
    bool setCurrentUcs(const QString& name);
    /// Copies the named dimension style, handle and name included, over the header's current one;
    /// false when there is none.
    bool setDimStyleByName(const QString& name);

    /// A new entity with the drawing's current layer, linetype, colour, elevation, thickness,
    /// linetype scale and the normal of the current UCS; not yet in the drawing.
    Entity entityFromHeader() const;
    Entity lineEntity(const Vec3& start, const Vec3& end) const;
    Entity pointEntity(const Vec3& position, int style) const;

    const std::vector<Entity>& entities() const { return entities_; }
    /// For changing entities in place; handles must stay.
    std::vector<Entity>& entities() { return entities_; }
    /// Gives the entity the next handle, appends it and records the addition when undo is on.
    /// Gives the number of entities.
    std::size_t addEntity(Entity entity);
    /// Appends keeping the entity's handle.
    void appendEntity(Entity entity);
    /// Makes room for `count` entities in all, so that adding them moves none.
    void reserveEntities(std::size_t count);
    /// Removes the first entity with this handle and records the removal when undo is on. False
    /// when there is none.
    bool removeEntity(std::uint32_t handle);
    /// The first entity in list order with this handle, or null.
    Entity* findEntity(std::uint32_t handle);
    const Entity* findEntity(std::uint32_t handle) const { return const_cast<Drawing*>(this)->findEntity(handle); }

    /// The walk over the entity list with the drawing's cursor (see `wq_rewind_entities` and the others).
    Entity* walkFirst();
    Entity* walkLast();
    Entity* walkNext();
    Entity* walkPrevious();
    std::optional<Entity> takeCurrentEntity();

    const std::vector<UndoRecord>& undoList() const { return undo_; }
    /// Reverses the newest recorded change; does nothing while undo is off or nothing is recorded.
    void undoLast();
    void clearUndo() { undo_.clear(); }

private:
    void record(UndoRecord r);
    void reindexEntities();

    std::vector<Entity> entities_;
    /// Where the entity walk stands; the entity count when it stands on none.
    std::size_t walkAt_ = 0;
    /// (handle, position) sorted by handle, then position. Handles handed out count up, so
    /// entities are nearly always appended at the end.
    std::vector<std::pair<std::uint32_t, std::size_t>> byHandle_;
    std::size_t lookup(std::uint32_t handle) const;
    std::vector<UndoRecord> undo_;
};

}  // namespace cadkit
