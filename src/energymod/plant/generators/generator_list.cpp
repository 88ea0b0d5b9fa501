/*
 * Keeps a strand's generators in order and finds, replaces or removes them by slot or kind. The
 * lookups scan from the front and give null if nothing matches; the removal functions pass that
 * null on to `remove`, which then finds nothing to erase.
 */
#include "energymod/plant/generators/generator_list.h"

#include <algorithm>

namespace plant {

void GeneratorList::clear() {
    members_.clear();
    exists_ = true;
}

void GeneratorList::add(GeneratorPtr generator) {
    members_.push_back(std::move(generator));
    exists_ = true;
}

void GeneratorList::remove(const GeneratorPtr& generator) {
    if (const auto found = std::ranges::find(members_, generator); found != members_.end())
        members_.erase(found);
}

GeneratorPtr FindErzeugerByID(const GeneratorList& list, Slot id) {
    const auto found = std::ranges::find(list, id, &C4701Erzeuger::ID);
    return found != list.end() ? *found : nullptr;
}

GeneratorPtr FindErzeugerByTyp(const GeneratorList& list, GeneratorKind kind) {
    const auto found = std::ranges::find(list, kind, &C4701Erzeuger::Typ);
    return found != list.end() ? *found : nullptr;
}

bool GetErzeugerByID(GeneratorPtr& held, const GeneratorList& list, Slot id) {
    // Only the ID is compared, so a held generator stays held even after another has taken its
    // slot in the list.
    if (!held || held->ID != id)
        held = FindErzeugerByID(list, id);
    return held != nullptr;
}

bool ExistErzeugerID(const GeneratorList& list, Slot id) {
    return FindErzeugerByID(list, id) != nullptr;
}

bool ExistErzeugerTyp(const GeneratorList& list, GeneratorKind kind) {
    const GeneratorPtr generator = FindErzeugerByTyp(list, kind);
    // The comparison relies on the order of the `Basis` values, and a second heat recovery further
    // back is not looked at.
    return generator && (kind != GeneratorKind::HeatRecovery || generator->CalcValue > Basis::Ignored);
}

GeneratorKind ErzeugerTypByID(const GeneratorList& list, Slot id) {
    const GeneratorPtr generator = FindErzeugerByID(list, id);
    return generator ? generator->Typ() : GeneratorKind::None;
}

void RemoveErzeugerByID(GeneratorList& list, Slot id) {
    list.remove(FindErzeugerByID(list, id));
}

void RemoveErzeugerByTyp(GeneratorList& list, GeneratorKind kind) {
    list.remove(FindErzeugerByTyp(list, kind));
}

void ReplaceErzeuger(GeneratorList& list, GeneratorPtr generator) {
    if (!list.exists())
        return;
    // The new generator goes to the end, not to the place of the old one, so the order of
    // refreshing and writing can change.
    RemoveErzeugerByID(list, generator->ID);
    list.add(std::move(generator));
}

}  // namespace plant
