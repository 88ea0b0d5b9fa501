/// Undo steps and previews. A step keeps, per element id, the element as it was before the step first
/// touched it (a copy, or "absent" for an element the step added); reversing puts those states back
/// and records the inverse, so that the same record type serves undo, redo and the preview of a mode.
#pragma once

#include "bldmodel/net/element_base.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bldmodel {

class ZqNetViewABC_t_;

class Zq3dReverse_t_ {
public:
    /// One element's state before the step.
    struct Atom {
        std::uint32_t lId;
        std::unique_ptr<ZqElementsABC_t_> pBefore;  ///< null: the element did not exist
        bool bNet = false;                          ///< whether the note changes the net, not only helpers
    };

    /// `mode` is the id of the mode the step belongs to.
    explicit Zq3dReverse_t_(std::int32_t mode = 0) : lMode(mode) {}
    Zq3dReverse_t_(const Zq3dReverse_t_&) = delete;
    Zq3dReverse_t_& operator=(const Zq3dReverse_t_&) = delete;
    ~Zq3dReverse_t_();

    std::int32_t getMode() const { return lMode; }
    /// Notes the element's state before it changes. Later notes of the same id are ignored.
    void willChanged(const ZqElementsABC_t_* element);
    /// Notes that the element is new.
    void willAdded(const ZqElementsABC_t_* element);
    void willRemoved(const ZqElementsABC_t_* element) { willChanged(element); }
    void willRemovedByReplace(const ZqElementsABC_t_* element) { willChanged(element); }
    /// The flag of an element the step does not note, as it stood before the picture moved it aside after the
    /// step (or left it out). Ignored for a noted element, whose copy keeps its flag, and for a flag kept already.
    void willMoveFlag(std::uint32_t id, const ZqFlagPlacing_t_& before);
    /// The ids of the elements the step notes or whose flags it keeps.
    std::vector<std::uint32_t> ids() const;
    /// Appends the notes of `later`, a record of what followed, whose ids this record does not note yet; this
    /// record's older state of an id wins. `later` ends empty.
    void takeOver(Zq3dReverse_t_& later);
    /// Drops the note of the element.
    void removeChanged(const ZqElementsABC_t_* element);
    /// Puts every noted state back, newest first, and records the inverse into `inverse` when given.
    void reverse(ZqNetViewABC_t_& data, Zq3dReverse_t_* inverse);
    void clear();
    bool isEmpty() const { return aAtoms.empty(); }
    std::size_t getAtomCount() const { return aAtoms.size(); }
    /// The state before the step of the element with the same id; false when it was added by the step or
    /// not noted.
    bool getFirstChangeOf(const ZqElementsABC_t_*& element) const;
    /// True unless the step added the element.
    bool wasNotAdded(const ZqElementsABC_t_* element) const;
    /// Whether the element with the id is noted, so that putting the notes back deletes the element in the net.
    bool notes(std::uint32_t id) const { return aIndex.count(id) != 0; }
    /// Whether the step changed the net (a net element, not only helpers).
    bool hasNetChange() const { return bNetChange; }
    /// The highest id the record notes, 0 when it notes none: putting the notes back may bring an element of
    /// that id back.
    std::uint32_t highestId() const { return nHighestId; }
    /// Whether the two records note an element of the same id.
    bool notesAnyOf(const Zq3dReverse_t_& other) const;
    const std::vector<Atom>& atoms() const { return aAtoms; }

    /// For a step that changes what the calculation reads, whether the net counted as calculated before it (for
    /// the inverse of a step taken back, before it was taken back); none for a step the calculation does not read.
    std::optional<bool> oCalculatedBefore;
    /// A step that changes only what the elements carry (their flags' places, the values of a data form), not where
    /// they stand or how they hang together: the selection stays what it was and stays drawn, after the step as after
    /// its undo and its redo. Any other step of the net leaves the selection to be replaced by the next choice.
    bool bKeepsSelection = false;
    /// How many times the picture had laid out all of its flags anew (a zoom, a pan, another projection) when the
    /// step was kept. Where it has done so since, the places the step kept belong to a picture no longer shown.
    std::uint64_t nFlagLayout = 0;

private:
    void note(std::uint32_t id, std::unique_ptr<ZqElementsABC_t_> before, bool net);
    /// Puts the kept flags back, drawn where they stood, and records their places now into `inverse`.
    void reverseFlags(ZqNetViewABC_t_& data, Zq3dReverse_t_* inverse);

    struct FlagPlace {
        std::uint32_t lId;
        ZqFlagPlacing_t_ aBefore;
    };
    std::vector<FlagPlace> aFlags;
    std::unordered_set<std::uint32_t> aFlagIds;

    std::int32_t lMode;
    std::vector<Atom> aAtoms;
    std::unordered_map<std::uint32_t, std::size_t> aIndex;
    bool bNetChange = false;
    std::uint32_t nHighestId = 0;
};

/// A stack of steps, trimmed at its oldest end to a limit of atoms.
class Zq3dUndo_t_ {
public:
    static constexpr std::size_t defaultAtomLimit = 10000;

    explicit Zq3dUndo_t_(std::size_t atomLimit = defaultAtomLimit) : nLimit(atomLimit) {}

    bool isEmpty() const { return aSteps.empty(); }
    std::size_t getCount() const { return aSteps.size(); }
    std::size_t getAtomCount() const { return nAtoms; }
    void setLimit(std::size_t atomLimit);
    /// Takes the step over; then drops the oldest steps while the atoms exceed the limit, keeping at
    /// least the newest.
    void push(std::unique_ptr<Zq3dReverse_t_> step);
    std::unique_ptr<Zq3dReverse_t_> pop();
    void clear();
    /// The number the newest step was given when it was pushed, 0 when there is none. Every push gives a new
    /// number, so that a step can be told from one pushed later in its place.
    std::uint64_t topNumber() const { return aNumbers.empty() ? 0 : aNumbers.back(); }
    /// The highest id any of the steps notes, 0 without steps.
    std::uint32_t highestId() const { return nHighestId; }
    /// The newest step; null when there is none.
    const Zq3dReverse_t_* top() const { return aSteps.empty() ? nullptr : aSteps.back().get(); }

private:
    void trim();
    void findHighestId();

    std::deque<std::unique_ptr<Zq3dReverse_t_>> aSteps;
    std::deque<std::uint64_t> aNumbers;
    std::uint64_t nLastNumber = 0;
    std::size_t nAtoms = 0;
    std::size_t nLimit;
    std::uint32_t nHighestId = 0;
};

}  // namespace bldmodel
