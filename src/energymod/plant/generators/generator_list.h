/// The generators of a strand, in the order in which they are refreshed and written.
#pragma once

#include "energymod/plant/generators/generator.h"

#include <memory>
#include <vector>

namespace plant {

/// Shared, so that a page can hold the generator it shows while the list changes.
using GeneratorPtr = std::shared_ptr<C4701Erzeuger>;

class GeneratorList {
public:
    /// A strand that was read without generators has no list at all, which some plausibility rules tell
    /// from an empty one. `clear` and `add` start it.
    bool exists() const { return exists_; }
    void clear();
    void add(GeneratorPtr generator);
    /// Does nothing if the generator is not in the list.
    void remove(const GeneratorPtr& generator);

    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }
    int size() const { return static_cast<int>(members_.size()); }
    bool empty() const { return members_.empty(); }

    /// The first generator of that class, or null.
    template <class Generator>
    std::shared_ptr<Generator> first() const {
        for (const GeneratorPtr& member : members_) {
            if (auto generator = std::dynamic_pointer_cast<Generator>(member))
                return generator;
        }
        return nullptr;
    }

private:
    std::vector<GeneratorPtr> members_;
    bool exists_ = false;
};

// Each of these is about the first generator that matches.

GeneratorPtr FindErzeugerByID(const GeneratorList& list, Slot id);
GeneratorPtr FindErzeugerByTyp(const GeneratorList& list, GeneratorKind kind);
/// Leaves `held` alone if it has that ID already. True if it holds a generator afterwards.
bool GetErzeugerByID(GeneratorPtr& held, const GeneratorList& list, Slot id);
bool ExistErzeugerID(const GeneratorList& list, Slot id);
/// A heat recovery that is not taken into account does not count.
bool ExistErzeugerTyp(const GeneratorList& list, GeneratorKind kind);
GeneratorKind ErzeugerTypByID(const GeneratorList& list, Slot id);
void RemoveErzeugerByID(GeneratorList& list, Slot id);
void RemoveErzeugerByTyp(GeneratorList& list, GeneratorKind kind);
/// Removes the generator with the same ID and appends this one, if the list exists.
void ReplaceErzeuger(GeneratorList& list, GeneratorPtr generator);

}  // namespace plant
