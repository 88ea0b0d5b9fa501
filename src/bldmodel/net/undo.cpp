/*
 * Keeps copies of elements as they stood before a step touched them, and swaps them back into the
 * element list when the step is undone. A copy is taken at the moment of the call, so a change has
 * to be announced before it is made. Notes sit in aAtoms in the order they came, with aIndex
 * mapping an id to its position there; moved flags are kept apart in aFlags. Reversing fills a
 * second record with the present state before altering it, which can then be reversed in its turn,
 * and leaves the first one empty. The stack below owns finished steps and keeps their atom total,
 * numbers and highest id in line with them.
 */
#include "bldmodel/net/undo.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/search_list.h"

#include <algorithm>
#include <unordered_set>

namespace bldmodel {

namespace {

bool isNetElement(const ZqElementsABC_t_* e) {
    return e && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual | ZqElementsABC_t_::ZqWork_Adding);
}

}  // namespace

Zq3dReverse_t_::~Zq3dReverse_t_() = default;

void Zq3dReverse_t_::note(std::uint32_t id, std::unique_ptr<ZqElementsABC_t_> before, bool net) {
    // The index stored is the position the new atom is about to take. For an id already noted
    // nothing is inserted and the newer copy is destroyed on return, so the oldest state stays.
    if (!aIndex.try_emplace(id, aAtoms.size()).second)
        return;
    aAtoms.push_back({id, std::move(before), net});
    bNetChange = bNetChange || net;
    nHighestId = std::max(nHighestId, id);
}

void Zq3dReverse_t_::willMoveFlag(std::uint32_t id, const ZqFlagPlacing_t_& before) {
    // The order of the tests matters: the id enters aFlagIds only when no atom holds it.
    if (aIndex.contains(id) || !aFlagIds.insert(id).second)
        return;
    aFlags.push_back({id, before});
}

std::vector<std::uint32_t> Zq3dReverse_t_::ids() const {
    std::vector<std::uint32_t> out;
    out.reserve(aAtoms.size() + aFlags.size());
    for (const Atom& atom : aAtoms)
        out.push_back(atom.lId);
    for (const FlagPlace& f : aFlags)
        out.push_back(f.lId);
    return out;
}

void Zq3dReverse_t_::takeOver(Zq3dReverse_t_& later) {
    if (aAtoms.empty() && aIndex.empty()) {
        // With no notes of its own this record takes the later ones as they stand, without noting each again.
        for (const Atom& atom : later.aAtoms)
            bNetChange = bNetChange || atom.bNet;
        // Swapped as a pair, because the positions in aIndex are valid only for the aAtoms they
        // were made with.
        aAtoms.swap(later.aAtoms);
        aIndex.swap(later.aIndex);
        nHighestId = later.nHighestId;
    } else {
        // With 7 noted here and 7 and 9 in the later record, the later copy of 7 is dropped and 9
        // is appended at position 1.
        for (Atom& atom : later.aAtoms)
            note(atom.lId, std::move(atom.pBefore), atom.bNet);
    }
    // Runs after the atoms are merged, so a later flag whose element is noted by now is left out.
    for (const FlagPlace& f : later.aFlags)
        willMoveFlag(f.lId, f.aBefore);
    later.clear();
}

void Zq3dReverse_t_::willChanged(const ZqElementsABC_t_* element) {
    if (!element || aIndex.contains(element->getId()))
        return;
    std::unique_ptr<ZqElementsABC_t_> copy(element->clone());
    if (!copy)
        return;
    copy->resetWorkFlag(ZqElementsABC_t_::ZqWork_Adding);
    // Whether the net changes is judged from the element itself, since the copy has just lost its
    // Adding flag.
    note(element->getId(), std::move(copy), isNetElement(element) || element->getKind() >= 5);
}

void Zq3dReverse_t_::willAdded(const ZqElementsABC_t_* element) {
    if (element)
        note(element->getId(), nullptr, true);
}

void Zq3dReverse_t_::removeChanged(const ZqElementsABC_t_* element) {
    if (!element)
        return;
    const auto it = aIndex.find(element->getId());
    if (it == aIndex.end())
        return;
    const std::size_t pos = it->second;
    aAtoms.erase(aAtoms.begin() + std::ptrdiff_t(pos));
    aIndex.erase(it);
    // Closes the gap left by the erased atom: with ids 4, 7 and 9 at positions 0, 1 and 2,
    // dropping 7 moves 9 to position 1.
    for (auto& [id, index] : aIndex)
        if (index > pos)
            --index;
    nHighestId = 0;
    for (const Atom& atom : aAtoms)
        nHighestId = std::max(nHighestId, atom.lId);
}

void Zq3dReverse_t_::reverse(ZqNetViewABC_t_& data, Zq3dReverse_t_* inverse) {
    ZqElementList_t_& list = *data.getElemList();
    const bool locked = data.getFlag(ZqNetViewABC_t_::MouseLocked) != 0;
    data.setFlag(ZqNetViewABC_t_::MouseLocked);
    std::vector<ZqElementsABC_t_*> restored;
    std::unordered_set<std::uint32_t> touched;
    for (auto it = aAtoms.rbegin(); it != aAtoms.rend(); ++it) {
        ZqElementsABC_t_* current = list.getElem(it->lId);
        // The inverse has to be written while the present element is still in the list. An id that
        // is absent now is noted as absent, so reversing the inverse takes the returning element
        // out again.
        if (inverse) {
            if (current)
                inverse->willChanged(current);
            else
                inverse->note(it->lId, nullptr, true);
        }
        if (current)
            // Neighbours that stay point at the copy that comes back.
            for (const auto& o : current->openings())
                if (o.hasNeighbour())
                    touched.insert(o.lNeighbourID);
        // From here the list takes the copy over; the atom stays behind with a null pointer until
        // clear().
        ZqElementsABC_t_* back = it->pBefore.release();
        // The copy's partner pointer is as old as the copy; it is found again by id below, with the neighbours,
        // and until then no walk along the partners may follow it.
        if (back)
            back->setJoinedId(back->getJoinedId());
        if (current && back)
            data.netEditing().undrawAndExchange(current, back);  // the list keeps its place for the id
        else if (current)
            data.netEditing().undrawAndRemove(current, true);
        else if (back)
            list.add(back);
        if (back)
            restored.push_back(back);
    }
    for (ZqElementsABC_t_* e : restored)
        for (const auto& o : e->openings())
            if (o.hasNeighbour())
                touched.insert(o.lNeighbourID);
    // Reconnecting waits until every copy is in the list, because a neighbour may itself have come
    // back later in the loop above.
    for (ZqElementsABC_t_* e : restored)
        e->reConnect(&list, nullptr);
    // A neighbour may have been removed by this same reversal, so an id that is no longer found is
    // skipped.
    for (std::uint32_t id : touched)
        if (ZqElementsABC_t_* e = list.getElem(id))
            e->reConnect(&list, nullptr);
    // Taking the elements out leaves the canvas drawing temporarily; what comes back is the net itself and is
    // drawn as a final picture, or it would vanish with the next temporary drawing of the same strokes.
    data.setMode(0);
    for (ZqElementsABC_t_* e : restored)
        data.netEditing().drawAndAdd(e, false);
    reverseFlags(data, inverse);
    clear();
    data.minimizeId();
    // Only a lock set by this call is released; one that the caller already held stays.
    if (!locked)
        data.resetFlag(ZqNetViewABC_t_::MouseLocked);
}

void Zq3dReverse_t_::reverseFlags(ZqNetViewABC_t_& data, Zq3dReverse_t_* inverse) {
    ZqElementList_t_& list = *data.getElemList();
    for (auto it = aFlags.rbegin(); it != aFlags.rend(); ++it) {
        ZqElementsABC_t_* e = list.getElem(it->lId);
        if (!e)
            continue;
        ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[0];
        // Noted even when the flag already stands in its old place, as the test for that comes
        // afterwards.
        if (inverse)
            inverse->willMoveFlag(it->lId, drawn.placing());
        if (drawn.placing() == it->aBefore)
            continue;
        // Taken off where it was written and drawn again where it stood.
        data.setMode(1);
        data.textVisible(false);
        e->draw2d(data);
        data.textVisible(true);
        data.setMode(0);
        if (Zq2dSearchListABC_t_* search = data.getInfoSearchList())
            search->remove(e);
        drawn.setPlacing(it->aBefore);
        e->draw2d(data);
    }
}

bool Zq3dReverse_t_::notesAnyOf(const Zq3dReverse_t_& other) const {
    // Walks the smaller index and looks up in the larger one, so the cost follows the smaller
    // record. Kept flags do not count as notes here.
    const Zq3dReverse_t_& fewer = aIndex.size() <= other.aIndex.size() ? *this : other;
    const Zq3dReverse_t_& more = &fewer == this ? other : *this;
    for (const auto& [id, index] : fewer.aIndex)
        if (more.notes(id))
            return true;
    return false;
}

void Zq3dReverse_t_::clear() {
    aAtoms.clear();
    aFlags.clear();
    aFlagIds.clear();
    aIndex.clear();
    bNetChange = false;
    nHighestId = 0;
}

bool Zq3dReverse_t_::getFirstChangeOf(const ZqElementsABC_t_*& element) const {
    if (!element)
        return false;
    const auto it = aIndex.find(element->getId());
    if (it == aIndex.end() || !aAtoms[it->second].pBefore)
        return false;
    // The caller's pointer is redirected to the copy, which this record still owns; it is valid
    // only as long as the note is. On false the pointer is left untouched.
    element = aAtoms[it->second].pBefore.get();
    return true;
}

bool Zq3dReverse_t_::wasNotAdded(const ZqElementsABC_t_* element) const {
    if (!element)
        return true;
    const auto it = aIndex.find(element->getId());
    // An element without a note also gives true here, whereas getFirstChangeOf gives false for it.
    return it == aIndex.end() || aAtoms[it->second].pBefore != nullptr;
}

void Zq3dUndo_t_::setLimit(std::size_t atomLimit) {
    nLimit = atomLimit;
    trim();
}

void Zq3dUndo_t_::push(std::unique_ptr<Zq3dReverse_t_> step) {
    if (!step)
        return;
    nAtoms += step->getAtomCount();
    nHighestId = std::max(nHighestId, step->highestId());
    aSteps.push_back(std::move(step));
    // Numbers are not reused, since neither pop() nor clear() resets nLastNumber: after pushes 1
    // and 2 and one pop, the next step gets 3.
    aNumbers.push_back(++nLastNumber);
    trim();
}

std::unique_ptr<Zq3dReverse_t_> Zq3dUndo_t_::pop() {
    if (aSteps.empty())
        return nullptr;
    std::unique_ptr<Zq3dReverse_t_> step = std::move(aSteps.back());
    aSteps.pop_back();
    aNumbers.pop_back();
    nAtoms -= step->getAtomCount();
    findHighestId();
    return step;
}

void Zq3dUndo_t_::clear() {
    aSteps.clear();
    aNumbers.clear();
    nAtoms = 0;
    nHighestId = 0;
}

void Zq3dUndo_t_::trim() {
    bool trimmed = false;
    // With a limit of 10000 and steps of 6000, 3000 and 12000 atoms, the total of 21000 falls to
    // 15000 and then 12000; the last step stays although it exceeds the limit alone.
    while (aSteps.size() > 1 && nAtoms > nLimit) {
        nAtoms -= aSteps.front()->getAtomCount();
        aSteps.pop_front();
        aNumbers.pop_front();
        trimmed = true;
    }
    if (trimmed)
        findHighestId();
}

// A maximum cannot be lowered by subtraction when a step leaves, so it is taken afresh from the
// steps that remain.
void Zq3dUndo_t_::findHighestId() {
    nHighestId = 0;
    for (const std::unique_ptr<Zq3dReverse_t_>& step : aSteps)
        nHighestId = std::max(nHighestId, step->highestId());
}

}  // namespace bldmodel
