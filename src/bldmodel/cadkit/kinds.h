/// The table of entity kinds: name in the file, type code, reader, writer and what the kind adds to
/// the drawing's extents while it is read. Each kind registers itself in its own file:
///
///     const KindRegistration registration{{.name = "LINE", .type = EntityType::Line, ...}};
#pragma once

#include "bldmodel/cadkit/entity.h"
#include "bldmodel/cadkit/groups.h"

#include <string_view>
#include <vector>

namespace cadkit {

struct DisplayView;

/// Where the display draws a kind by its `display` routine (a set of these bits).
enum ShownIn : unsigned {
    shownAtTop = 1,        ///< in the walk over the drawing's entities
    shownInBlock = 2,      ///< as a child of an insert's block
    shownInDimension = 4,  ///< as a child of a dimension's block
    shownByPointPick = 8,  ///< again, marked, when a point pick finds it
    shownByRectPick = 16,  ///< again, marked, when a rectangle pick finds it
};
/// The simple figures: drawn at the top, in blocks and dimensions, and again when picked.
inline constexpr unsigned shownEverywhere =
    shownAtTop | shownInBlock | shownInDimension | shownByPointPick | shownByRectPick;

/// Whether the kind is one of those a file of Release 12 form can hold: the leader and every kind after it
/// came later.
inline bool isRelease12Kind(EntityType type) {
    return static_cast<int>(type) < static_cast<int>(EntityType::Leader);
}

struct KindInfo {
    /// Name under group 0; matched whole.
    std::string_view name;
    EntityType type = EntityType::None;
    /// Called with the stream on the group 0 of the entity's name. Sets `type` and `data`, applies
    /// the common groups with `readCommonGroup`, skips the rest, and stops on the next group 0,
    /// which stays as look-ahead. False when the stream ended first.
    bool (*read)(GroupReader& in, Entity& entity) = nullptr;
    /// Writes the whole entity, name first. Null for kinds that are not written.
    void (*write)(GroupWriter& out, const Entity& entity) = nullptr;
    /// Widens the extents of a drawing being read by the entity's geometry. Null adds nothing.
    void (*grow)(const Entity& entity, Box3& extents) = nullptr;
    /// Subclass marker written after the common groups when the entity has a handle.
    std::string_view marker;
    /// Overrides `marker` where it depends on the data.
    std::string_view (*markerOf)(const Entity& entity) = nullptr;
    /// Whether the common groups include the extrusion.
    bool writesExtrusion = true;
    /// For a paper-space viewport entity: fills the viewport record that after-read processing
    /// makes of it (all but name and handle) and gives its viewport number. False when the entity
    /// holds no viewport.
    bool (*paperViewport)(const Entity& entity, struct Vport& vport, int& id) = nullptr;
    /// Draws the entity in a view. Null for kinds that are not drawn.
    int (*display)(DisplayView& view, const Entity& entity) = nullptr;
    /// Where the walks draw the kind (`ShownIn` bits); a kind a walk does not draw is counted there as not drawn.
    unsigned shownIn = 0;
    /// False for a kind that lives only inside another entity (a polyline's vertex): a walk that meets one
    /// neither draws it nor counts it.
    bool standsAlone = true;
};

struct KindRegistration {
    explicit KindRegistration(const KindInfo& info);
};

/// The kind read under this group-0 name, or null. A kind without a name is never read.
const KindInfo* kindByName(std::string_view name);
/// The kind that writes entities of this type, or null.
const KindInfo* kindByType(EntityType type);

/// Applies one of the groups that every entity has (5, 6, 8, 38, 39, 48, 60, 62, 67, 210-230).
/// False for any other code; 100 counts as common and changes nothing.
bool readCommonGroup(Entity& entity, const GroupReader& in);

/// The generic body of a kind's reader: reads groups up to the next group 0, offering each first to
/// `own` and then to the common groups. False when the stream ended first.
template <class Own>
bool readGroups(GroupReader& in, Entity& entity, Own&& own) {
    while (in.next()) {
        if (in.code() == 0)
            return true;
        if (!own(in))
            readCommonGroup(entity, in);
    }
    return false;
}

/// Writes the groups that follow an entity's name: handle, layer, linetype, elevation, thickness,
/// colour, invisibility, linetype scale, paper space, marker and extrusion, each where it applies.
void writeCommonGroups(GroupWriter& out, const Entity& entity);

/// Writes the entity with the writer of its kind; kinds without one are not written. Into a file of
/// Release 12 form (no subclass markers) the later kinds are not written but counted as left out.
void writeEntity(GroupWriter& out, const Entity& entity);

/// The end of a sequence of vertices or attributes, on the layer of the entity that owns it.
void writeSequenceEnd(GroupWriter& out, const QString& ownerLayer);

}  // namespace cadkit
