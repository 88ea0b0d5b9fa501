/*
 * Answers the look-ups of the element calculation from six tables on one connection and writes its
 * results back. Rows of an element are found by its group and short name; materials alone can also
 * come from a catalogue that was set before. The searches for users read a whole table and compare
 * folded names, while `store` chooses the tables to write by what the calculated element contains.
 */
#include "partscalc/server/component_database.h"

namespace partscalc {
namespace {

corelib::Values keysOf(const ElementKey& key) {
    return {key.Gruppe, key.KurzBez};
}

}  // namespace

ComponentDatabase::ComponentDatabase(corehub::CZqConnection& connection, const std::function<void()>& opened) {
    // The fold over the comma operator works from left to right: each table is opened and reported
    // before the next one is begun.
    const auto open = [&]<class... Rows>(RowTable<Rows>&... tables) {
        ((tables = RowTable<Rows>(connection), opened()), ...);
    };
    open(materialTable, elementTable, layerTable, windowTable, partTable, memberTable);
}

std::optional<BtBaustoff_t_> ComponentDatabase::material(BtBsGroup_t_ group, const QString& name) {
    std::optional<BtBaustoff_t_> found = materialTable.find({group, name});
    // A material filed under another group is still found by its name; if several groups have it,
    // the first in this order wins.
    for (std::int32_t other = ZQ_BS_GR_Unbekannt; !found && other <= ZQ_BS_GR_Sonstiges; ++other)
        found = materialTable.find({other, name});
    // The catalogue gets the group originally asked for and repeats the same search. Two databases
    // must not be each other's catalogue, or a missing material would recurse without end.
    return found || !catalogue_ ? found : catalogue_->material(group, name);
}

std::optional<BtElement_t_> ComponentDatabase::element(const ElementKey& key) {
    return elementTable.find(keysOf(key));
}

std::vector<BtWandschicht_t_> ComponentDatabase::layers(const ElementKey& key) {
    return layerTable.read(keysOf(key));
}

std::optional<BtFensterTueren_t_> ComponentDatabase::window(const ElementKey& key) {
    return windowTable.find(keysOf(key));
}

std::vector<BtMehrflaechen_t_> ComponentDatabase::parts(const ElementKey& key) {
    return partTable.read(keysOf(key));
}

std::vector<BtGroupBauteil_t_> ComponentDatabase::members(const ElementKey& key) {
    return memberTable.read(keysOf(key));
}

std::vector<ElementKey> ComponentDatabase::multiSurfaceUsers(const ElementKey& key) {
    std::vector<ElementKey> users;
    if (key.Gruppe == ZQ_GR_MehrflaechenElement || key.Gruppe == ZQ_GR_ElementGruppe)
        return users;
    const QString name = foldedName(key.KurzBez);
    for (const BtMehrflaechen_t_& part : partTable.read()) {
        if (part.element.Gruppe == key.Gruppe && foldedName(part.element.KurzBez) == name &&
            std::ranges::find(users, part.owner) == users.end())
            users.push_back(part.owner);
    }
    return users;
}

std::vector<ElementKey> ComponentDatabase::groupUsers(const ElementKey& key) {
    // Groups are made of elements of every kind, other groups among them.
    std::vector<ElementKey> users;
    const QString name = foldedName(key.KurzBez);
    for (const BtGroupBauteil_t_& member : memberTable.read()) {
        // The second condition leaves out the group's own rows, and it compares folded names too,
        // so that another spelling does not make a group its own user.
        if (member.element.Gruppe == key.Gruppe && foldedName(member.element.KurzBez) == name &&
            !(member.owner.Gruppe == key.Gruppe && foldedName(member.owner.KurzBez) == name) &&
            std::ranges::find(users, member.owner) == users.end())
            users.push_back(member.owner);
    }
    return users;
}

void ComponentDatabase::store(const CalculatedElement& calculated) {
    // A group keeps its own values as typed; only its rows are worked out.
    if (calculated.element.id.Gruppe == ZQ_GR_ElementGruppe)
        return storeMembers(calculated.element.id, calculated.members);
    // The element is the parent of the detail rows and is written before them. Tables for which it
    // has no details are not touched.
    elementTable.write(calculated.element);
    if (!calculated.layers.empty())
        layerTable.writeLines(keysOf(calculated.element.id), calculated.layers);
    if (calculated.window)
        windowTable.write(*calculated.window);
    if (!calculated.parts.empty())
        partTable.writeLines(keysOf(calculated.element.id), calculated.parts);
}

void ComponentDatabase::storeMembers(const ElementKey& key, const std::vector<BtBauteil_t_>& members) {
    std::vector<BtGroupBauteil_t_> lines;
    for (const BtBauteil_t_& member : members)
        lines.push_back({member, key});
    memberTable.writeLines(keysOf(key), lines);
}

// If the list goes to convertTables, its order also determines which old table number each one
// gets.
std::vector<corelib::RecordsetPtr> ComponentDatabase::recordsets() const {
    return {materialTable.recordset(), elementTable.recordset(), layerTable.recordset(),
            windowTable.recordset(),   partTable.recordset(),    memberTable.recordset()};
}

}  // namespace partscalc
