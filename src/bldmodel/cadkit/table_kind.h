/// Readers and writers of the kinds whose groups are all members of one table.
#pragma once

#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"

#include <string_view>

namespace cadkit {

/// Reads a kind of record `R` and type `kType` through the member table `kMembers`.
template <class R, EntityType kType, const auto& kMembers>
bool readByTable(GroupReader& in, Entity& entity) {
    entity.type = kType;
    R record;
    if (!readGroups(in, entity, [&](const GroupReader& g) { return readMember<R>(kMembers, record, g); }))
        return false;
    entity.data = std::move(record);
    return true;
}

/// Writes the name, the common groups and the table; nothing for an entity of another kind.
template <class R, EntityType kType, const auto& kMembers>
void writeByTable(GroupWriter& out, const Entity& entity, std::string_view name) {
    const R* record = entity.as<R>();
    if (!record || entity.type != kType)
        return;
    out.entityStart(name);
    writeCommonGroups(out, entity);
    writeMembers<R>(out, kMembers, *record);
}

}  // namespace cadkit
