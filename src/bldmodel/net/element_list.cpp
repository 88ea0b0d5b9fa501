/*
 * Keeps the elements of a net as pointers in ascending id order, and reads, writes, links and
 * checks them. The order lets an id be found by binary search, while the First/Next walks share
 * the cursor nCursor, which other calls move too. A load parses the bytes into a separate list and
 * takes the elements over only when the whole file has been read and no id collides. Neighbours
 * and joined elements are stored as ids, so after a load their pointers must be set and the net
 * tested before the links can be followed. The tests either report each finding to a frame or,
 * without one, throw at the first.
 */
#include "bldmodel/net/element_list.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/records/byte_stream.h"
#include "corelib/messages/frame.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/store/database.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#include <sstream>

namespace bldmodel {

namespace {

// Texts that end in a colon and a space expect the detail that the constructor of Error_t_ appends
// directly behind them.
QString textOf(ZqElementList_t_::ErrorType type) {
    using E = ZqElementList_t_::ErrorType;
    switch (type) {
    case E::NullPointer: return "want to add null pointer";
    case E::SameId: return "element with same id: ";
    case E::NoExtra: return "no zusatz element for element id: ";
    case E::WrongNeighbour: return "element without correct neighbour";
    case E::PointOpens: return "elements connected by point-opens";
    case E::CannotOpen: return "can't open file with path: ";
    case E::FutureVersion: return "future version with no.: ";
    case E::TooSmall: return "file is to small";
    case E::Corrupt: return "file is corrupt";
    }
    return "ZQ_UNREACH: Unknown Error_t_::ErrorType";
}

/// The header: version, total size, element count.
constexpr std::uint32_t headerSize = 10;
/// The smallest element record: its kind and its mutant.
constexpr std::uint64_t minimumRecord = 8;

/// Message numbers of the net test.
enum ZqElement_Error_t_ : std::int32_t {
    ZqElement_Error_no_extra_found = 5,
    ZqElement_Error_wrong_parent = 6,
    ZqElement_Error_no_neighbour = 7,
    ZqElement_Error_neighbour_not_found = 8,
    ZqElement_Error_neighbour_do_not_point_back = 9,
    ZqElement_Error_neighbour_wrong_direction = 11,
    ZqElement_Error_joined_not_found = 12,
    ZqElement_Error_not_joined = 13,
    ZqElement_Error_no_join_circle = 14,
    ZqElement_Error_point_opens_connected = 21,
    ZqElement_Error_X_open_base_not_set = 24,
    ZqElement_Error_Y_open_base_not_set = 25,
    ZqElement_Error_XY_open_base_not_perpendicular = 26,
    ZqElement_Error_angle_between_opens_too_small = 27,
};

// The frame is dereferenced at once, so callers decide beforehand between a message and a throw.
// Each number goes out as a signed 32-bit value.
void message(corelib::ZqFrame_t_* frame, std::int32_t module, std::int32_t number, const QString& text,
             std::initializer_list<std::int64_t> args) {
    corelib::ZqFrame_t_::Arguments arguments;
    for (std::int64_t a : args)
        arguments.push_back(core::Variant(std::int32_t(a)));
    // An empty variant closes the argument list behind the numbers.
    arguments.push_back(core::Variant());
    frame->ZqErrorMsg(corelib::ZqModul_t_(module), number, corelib::ZqErrKindError, text, arguments);
}

// Does not return, which callers rely on: after a null check that ends here they use the pointer
// without an else branch.
[[noreturn]] void fail(ZqElementList_t_::ErrorType type, const QString& detail = {}) {
    corelib::throwError(ZqElementList_t_::Error_t_(type, detail));
}

// Reads a number independently of the byte order of the machine. The caller makes sure that
// sizeof(T) bytes are there from `at` on.
template <class T>
T littleEndianAt(const QByteArray& bytes, qsizetype at) {
    std::make_unsigned_t<T> raw = 0;
    // Runs from the highest byte down: for the bytes 34 12 (hex) raw is first 0x12, then 0x12
    // shifted by eight bits plus 0x34, which gives 0x1234.
    for (qsizetype i = sizeof(T); i-- > 0;)
        raw = static_cast<std::make_unsigned_t<T>>((raw << 8U) | static_cast<std::uint8_t>(bytes[at + i]));
    return static_cast<T>(raw);
}

/// What the head of a net file tells against reading it with a program that knows `known`, in the user's words;
/// empty if it looks sound. A version and a total size that do not fit the file show that it is none.
QString headFault(const QByteArray& bytes, std::int16_t known) {
    using core::localized;
    if (bytes.isEmpty())
        return localized("Die Datei ist leer.", "The file is empty.");
    // Must come before the checks of the numbers, which would read the database's head as a
    // version and a size and give a less exact answer.
    if (bytes.startsWith(store::databaseHead()))
        return localized("Die Datei ist eine Datenbank und kein Rohrnetz, vielleicht eine andere Datei unter diesem "
                         "Namen.",
                         "The file is a database and not a pipe net, perhaps another file under this name.");
    const QString foreign = localized("Die Datei ist kein Rohrnetz, sondern zum Beispiel ein Text oder die Datei "
                                      "eines anderen Programms.",
                                      "The file is not a pipe net but, for example, a text or a file of another "
                                      "program.");
    // Six bytes are the two of the version and the four of the total size read below; a shorter
    // file cannot be asked for them.
    if (bytes.size() < 6)
        return foreign;
    const std::int16_t version = littleEndianAt<std::int16_t>(bytes, 0);
    const std::uint32_t total = littleEndianAt<std::uint32_t>(bytes, 2);
    const bool ours = version > 0 && version <= known;
    // A total beyond the file's end means a cut-off net only if the version is plausible too. A
    // text beginning "Hello " gives version 0x6548 = 25928 and a total of more than 500 million,
    // so with a lower known version it is reported as foreign.
    if (total > std::uint64_t(bytes.size()))
        return ours ? localized("Die Datei ist unvollständig: sie ist kürzer, als ihr Inhalt verlangt. Vielleicht "
                                "wurde sie nicht zu Ende geschrieben oder kopiert.",
                                "The file is incomplete: it is shorter than its content requires. Perhaps it was "
                                "not written or copied to its end.")
                    : foreign;
    // Reached only when the total fits the file, so the high version number is believed here
    // instead of being taken for foreign bytes.
    if (version > known)
        return localized("Die Datei wurde von einer neueren Programm-Version gespeichert (Version %1; dieses "
                         "Programm kennt Version %2).",
                         "It was saved by a newer version of the program (version %1; this program knows "
                         "version %2).")
            .arg(version)
            .arg(known);
    // What is left here is a version of zero or below, which no net file bears.
    if (!ours)
        return foreign;
    return {};
}

/// Why the file's elements cannot be taken, in the user's words.
enum class Damage { Structure, SameId, Value, Links };

// Structure has no branch of its own: it is the text at the end, which also serves for a value not
// asked for before.
QString damageOf(Damage damage) {
    using core::localized;
    if (damage == Damage::Value)
        return localized("Die Datei ist beschädigt: sie hält Werte, die kein Netz haben kann (eine ungültige Zahl, "
                         "eine Richtung, die keine Einheitsrichtung ist, oder einen Punkt außer Reichweite).",
                         "The file is damaged: it holds values that no net can have (an invalid number, a "
                         "direction that is not a unit direction, or a point out of reach).");
    if (damage == Damage::Links)
        return localized("Die Datei ist beschädigt: ihre Elemente fügen sich nicht zu einem Netz (Nachbarn, "
                         "Anschlüsse oder Achsen passen nicht zueinander).",
                         "The file is damaged: its elements do not form a net (neighbours, openings or axes do not "
                         "fit each other).");
    if (damage == Damage::SameId)
        return localized("Die Datei ist beschädigt: zwei ihrer Elemente tragen dieselbe Nummer.",
                         "The file is damaged: two of its elements bear the same number.");
    return localized("Die Datei ist beschädigt: ihre Elemente passen nicht zu ihrer Länge und ihrem Aufbau.",
                     "The file is damaged: its elements do not fit its length and structure.");
}

}  // namespace

// Looks for the cause after the write has failed, from the state of the path and the disk. The
// first match wins, so the order runs from the most definite obstacle to the general sentence at
// the end.
QString writeFaultOf(const QString& path, qsizetype bytes, const core::Error& error) {
    using core::localized;
    const QFileInfo file(core::resolvePath(path));
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return localized("An ihrer Stelle liegt ein Ordner.", "A folder lies in its place.");
    // Must precede the question whether the folder is writable, since a missing folder is not
    // writable either and would get the wrong reason.
    if (!folder.isDir())
        return localized("Den Ordner gibt es nicht.", "The folder does not exist.");
    if (file.exists() && !file.isWritable())
        return localized("Die Datei ist schreibgeschützt.", "The file is write-protected.");
    if (!folder.isWritable())
        return localized("In den Ordner darf nicht geschrieben werden.", "The folder may not be written to.");
    // The free space is measured after the failure and may differ from what the write met, so the
    // text of the error counts as well. A negative number of free bytes means that the size is
    // unknown and proves nothing.
    const QStorageInfo disk(folder.absoluteFilePath());
    if (error.description().contains(QStringLiteral("No space left")) ||
        (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < bytes))
        return localized("Auf dem Datenträger ist nicht genug Platz.", "There is not enough room on the disk.");
    return localized("Sie kann dort nicht angelegt oder geschrieben werden.", "It cannot be created or written there.");
}

ZqElementList_t_::Error_t_::Error_t_(ErrorType type, const QString& detail, Position where)
    : ClassError(type, "ZqElementListError: " + textOf(type) + detail, where) {}

// The search element is a key whose id is set before each lookup that uses it; it never becomes a
// member of the list.
ZqElementList_t_::ZqElementList_t_() : pSearch(std::make_unique<ZqSearch_t_>()) {}

// The copy gets a search element of its own, so setting an id for a lookup in one list does not
// change the key of the other.
ZqElementList_t_::ZqElementList_t_(const ZqElementList_t_& other)
    : ZqSorted_t_(other), pSearch(std::make_unique<ZqSearch_t_>()), aFactory(other.aFactory) {}

// The search element stays as it is: its id is set anew before each use, so there is nothing in it
// to take over.
ZqElementList_t_& ZqElementList_t_::operator=(const ZqElementList_t_& other) {
    ZqSorted_t_::operator=(other);
    aFactory = other.aFactory;
    return *this;
}

ZqElementList_t_::~ZqElementList_t_() = default;

// Compares instead of subtracting, because a difference of 32-bit ids does not fit a short: 70000
// - 4464 = 65536 would become 0 and make two different elements look equal.
short ZqElementList_t_::compare(ZqElementsABC_t_* const& a, ZqElementsABC_t_* const& b) const {
    const std::uint32_t ia = a->getId(), ib = b->getId();
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

// Inserts at the place that keeps the ids ascending and returns that place. If it throws, the list
// is unchanged and the element still belongs to the caller.
long ZqElementList_t_::add(const ZqElementsABC_t_* element) {
    if (!element)
        fail(ErrorType::NullPointer);
    auto* e = const_cast<ZqElementsABC_t_*>(element);
    if (aItems.empty()) {
        aItems.push_back(e);
        return 0;
    }
    // The code relies on findPos giving the last place whose id is not above the new one, and a
    // negative value if there is none. With ids 3 and 7, adding 5 finds place 0 and inserts at 1;
    // adding 2 finds none and inserts at the front.
    const long p = findPos(e);
    if (p < 0) {
        aItems.insert(aItems.begin(), e);
        return 0;
    }
    if (aItems[p]->getId() == e->getId())
        fail(ErrorType::SameId, QString::number(e->getId()));
    aItems.insert(aItems.begin() + (p + 1), e);
    return p + 1;
}

// An id that the list already holds is passed over silently, whereas add throws for it. A null
// pointer fails before the list has been touched.
void ZqElementList_t_::addMissing(const std::vector<ZqElementsABC_t_*>& elements) {
    // Each element is asked for its id once: the ids of a large net lie far apart in memory.
    std::vector<std::pair<std::uint32_t, ZqElementsABC_t_*>> fresh;
    fresh.reserve(elements.size());
    for (ZqElementsABC_t_* e : elements) {
        if (!e)
            fail(ErrorType::NullPointer);
        fresh.emplace_back(e->getId(), e);
    }
    addMissingWithIds(std::move(fresh));
}

// Takes over pointers, not copies: afterwards both lists refer to the same objects, so only one of
// them may destroy them.
void ZqElementList_t_::addMissing(const ZqElementList_t_& other) {
    if (aItems.empty()) {
        // Both are in the order of their ids already.
        aItems = other.aItems;
        return;
    }
    addMissing(other.aItems);
}

// Each pair must carry the element's own id, since sorting and comparing use the given number
// while the final merge asks the elements. With 2, 5, 9 held and 7, 5, 7 given, the sorted ids are
// 5, 7, 7; one 7 is appended and the merge yields 2, 5, 7, 9.
void ZqElementList_t_::addMissingWithIds(std::vector<std::pair<std::uint32_t, ZqElementsABC_t_*>> fresh) {
    // A separate pass ahead of the rest, so that a null pointer in the middle cannot leave part of
    // the elements appended.
    for (const auto& [id, e] : fresh)
        if (!e)
            fail(ErrorType::NullPointer);
    // A stable sort keeps equal ids in the order given, so of several new elements with one id the
    // first one given is taken.
    std::stable_sort(fresh.begin(), fresh.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Marks the end of the old elements. The new ones are appended behind it and must stay out of
    // the comparison below until the merge.
    const std::size_t held = aItems.size();
    // An index and not an iterator, because the push_back in the loop can move the storage.
    std::size_t at = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const std::uint32_t id = fresh[i].first;
        if (i > 0 && fresh[i - 1].first == id)
            continue;
        // The position never goes back, as the new ids are ascending; the whole comparison is
        // therefore one pass over both sequences.
        while (at < held && aItems[at]->getId() < id)
            ++at;
        if (at < held && aItems[at]->getId() == id)
            continue;
        aItems.push_back(fresh[i].second);
    }
    // Both parts are sorted in themselves, which inplace_merge requires. If nothing was held
    // before, the appended part is already the whole sorted list.
    if (aItems.size() > held && held > 0)
        std::inplace_merge(
            aItems.begin(), aItems.begin() + long(held), aItems.end(),
            [](const ZqElementsABC_t_* a, const ZqElementsABC_t_* b) { return a->getId() < b->getId(); });
}

// The key serves only for its id; what is removed, and deleted on request, is the list's own
// element with that id. Without `destroy` the caller must keep a pointer to it, because just the
// former place is returned, or -1 if the id is not held.
long ZqElementList_t_::remove(ZqElementsABC_t_* key, bool destroy) {
    const long p = getPos(key);
    if (p < 0)
        return -1;
    ZqElementsABC_t_* e = aItems[p];
    aItems.erase(aItems.begin() + p);
    if (destroy)
        delete e;
    return p;
}

long ZqElementList_t_::remove(std::uint32_t id, bool destroy) {
    pSearch->setId(id);
    return remove(pSearch.get(), destroy);
}

// Puts the replacement in the place of the element with the same id and hands the old one to the
// caller, who then owns it. If no element has that id, null comes back and the replacement has not
// been taken. Neighbour pointers other than those of the extra elements are not changed here.
ZqElementsABC_t_* ZqElementList_t_::exchange(ZqElementsABC_t_* replacement) {
    const long p = getPos(replacement);
    if (p < 0)
        return nullptr;
    ZqElementsABC_t_* old = aItems[p];
    // The ids are equal, so the order holds without a new sort.
    aItems[p] = replacement;
    // The elements that sit on it name it by id only; their pointer follows the new object.
    if (old != replacement &&
        (old->getDbFlag(ZqElementsABC_t_::ZqGetExtra) || replacement->getDbFlag(ZqElementsABC_t_::ZqGetExtra)))
        for (ZqElementsABC_t_* extra : getZusElems(replacement->getId()))
            if (extra->open(0).pNeighbour == old)
                extra->open(0).pNeighbour = replacement;
    return old;
}

// Goes through getPos and so moves the cursor when it finds something; the lookups by number leave
// the cursor alone.
ZqElementsABC_t_* ZqElementList_t_::getElem(const ZqElementsABC_t_* key) {
    const long p = getPos(key);
    return p < 0 ? nullptr : aItems[p];
}

// The cast selects the const overload; without it this method would call itself without end.
ZqElementsABC_t_* ZqElementList_t_::getElem(std::uint32_t id) {
    return std::as_const(*this).getElem(id);
}

ZqElementsABC_t_* ZqElementList_t_::getElem(std::uint32_t id) const {
    // The same binary search as with a search element, without making one per lookup.
    const auto it = std::lower_bound(aItems.begin(), aItems.end(), id,
                                     [](const ZqElementsABC_t_* e, std::uint32_t key) { return e->getId() < key; });
    return (it != aItems.end() && (*it)->getId() == id) ? *it : nullptr;
}

// The ids must come in ascending order, because the search only moves forward. The visitor must
// not add or remove elements, as iterators into the list are held across the calls.
void ZqElementList_t_::forEachOf(const ZqIdList_t_& ids, const std::function<void(ZqElementsABC_t_*)>& visit) const {
    const auto before = [](const ZqElementsABC_t_* e, std::uint32_t key) { return e->getId() < key; };
    const auto end = aItems.end();
    auto at = aItems.begin();
    for (const std::uint32_t id : ids) {
        // Steps of growing length from where the last id stood, then a search within the last step: an id right
        // after the last one is found at once, one far ahead in as many steps as a search of the whole list.
        auto from = at, to = at;
        for (std::ptrdiff_t step = 1; to != end && before(*to, id); step *= 2) {
            from = to + 1;
            // Limited to what is left, so that the doubled step cannot run past the end of the
            // list.
            to += std::min(step, end - to);
        }
        // Everything before `from` is below the id, and `to` is the end or an element not below
        // it. For ids 10, 20, 30 and so on and the wanted id 80, `to` goes through places 0, 1, 3
        // and 7; the search covers places 4 to 6, finds them all below and ends at 7, which holds
        // 80.
        at = std::lower_bound(from, to, id, before);
        // The remaining ids are larger still, so none of them can be found either.
        if (at == end)
            return;
        if ((*at)->getId() == id)
            visit(*at);
    }
}

// Sets the cursor to the place found and leaves it unchanged on a miss. A call in the middle of a
// First/Next walk therefore makes the walk go on from another place.
long ZqElementList_t_::getPos(const ZqElementsABC_t_* key) {
    if (!key || aItems.empty())
        return -1;
    auto* k = const_cast<ZqElementsABC_t_*>(key);
    const long p = findPos(k);
    // findPos may give a neighbouring place when the id is missing, so the id found there has to
    // be compared.
    if (p < 0 || aItems[p]->getId() != key->getId())
        return -1;
    nCursor = p;
    return p;
}

// The last element has the greatest id because the list is sorted; an empty list gives 0.
std::uint32_t ZqElementList_t_::getMaxId() const {
    return aItems.empty() ? 0 : aItems.back()->getId();
}

// Looks for the number first and, unless it must match exactly, falls back to the greatest stored
// serial number: if 9 is asked for and 6 is the greatest stored, the first element that answers to
// 6 is returned. The cursor stays on the element found.
ZqElementsABC_t_* ZqElementList_t_::getSerialElem(std::uint32_t number, std::int16_t part, bool exact) {
    // Starts at 1, so a list whose elements store no higher number is searched for 1 in the second
    // pass.
    std::uint32_t greatest = 1;
    for (nCursor = 0; nCursor < getCount(); ++nCursor) {
        ZqElementsABC_t_* e = aItems[nCursor];
        if (e->isSerialNum(number, part))
            return e;
        greatest = std::max(greatest, e->getStoredSerialNum());
    }
    if (exact)
        return nullptr;
    for (nCursor = 0; nCursor < getCount(); ++nCursor)
        if (aItems[nCursor]->isSerialNum(greatest, part))
            return aItems[nCursor];
    return nullptr;
}

// Starts the walk over the extra elements of one main element; getNextZusElem continues it from
// the cursor. Of the main element only the id is used, so a search element will do.
ZqElementsABC_t_* ZqElementList_t_::getFirstZusElem(const ZqElementsABC_t_* main, bool mustExist) {
    nCursor = 0;
    ZqElementsABC_t_* e = getNextZusElem(main);
    if (!e && mustExist)
        fail(ErrorType::NoExtra, QString::number(main->getId()));
    return e;
}

ZqElementsABC_t_* ZqElementList_t_::getNextZusElem(const ZqElementsABC_t_* main) {
    for (; nCursor < getCount(); ++nCursor) {
        ZqElementsABC_t_* e = aItems[nCursor];
        // The flag is asked first, so that opening 0 is read only from extra elements, where it
        // names the main element.
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && e->open(0).lNeighbourID == main->getId()) {
            // The cursor moves past the hit before returning; otherwise the next call would find
            // the same element again.
            ++nCursor;
            return e;
        }
    }
    return nullptr;
}

ZqElementsABC_t_* ZqElementList_t_::getFirstZusElem(std::uint32_t mainId, bool mustExist) {
    pSearch->setId(mainId);
    return getFirstZusElem(pSearch.get(), mustExist);
}

ZqElementsABC_t_* ZqElementList_t_::getNextZusElem(std::uint32_t mainId) {
    pSearch->setId(mainId);
    return getNextZusElem(pSearch.get());
}

// Collects into a vector of its own without using the cursor, so the caller may change the list or
// start another walk while going through the result.
std::vector<ZqElementsABC_t_*> ZqElementList_t_::getZusElems(std::uint32_t mainId) const {
    std::vector<ZqElementsABC_t_*> result;
    for (ZqElementsABC_t_* e : aItems)
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && e->open(0).lNeighbourID == mainId)
            result.push_back(e);
    return result;
}

ZqElementsABC_t_* ZqElementList_t_::getFirst(std::uint32_t kind, std::uint32_t mutant) {
    nCursor = 0;
    return getNext(kind, mutant);
}

// Continues from the cursor, so getFirst must have set it and nothing may have moved it in
// between. Virtual elements are passed over even if kind and mutant match.
ZqElementsABC_t_* ZqElementList_t_::getNext(std::uint32_t kind, std::uint32_t mutant) {
    for (; nCursor < getCount(); ++nCursor) {
        ZqElementsABC_t_* e = aItems[nCursor];
        if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) && e->getKind() == kind && e->getMutant() == mutant) {
            ++nCursor;
            return e;
        }
    }
    return nullptr;
}

// The two virtual kinds are made here without the factory, so a list without one can still make
// them. Other kinds give null if there is no factory or if it gives none; the caller owns what is
// returned.
ZqElementsABC_t_* ZqElementList_t_::makeElem(std::uint32_t kind) const {
    switch (kind) {
    case ZqVirtual_globalFlag: return new ZqGlobalFlag_t_();
    case ZqVirtual_universalPipe: return new ZqUniversalPipe_t_();
    default: break;
    }
    return aFactory ? aFactory(kind) : nullptr;
}

// The limits passed in are widened, not reset, so empty variants must be given for a fresh range,
// and several lists can be joined into one range by passing the same pair on.
void ZqElementList_t_::getColorBorderValues(ZqNetViewABC_t_& view, core::Variant& min, core::Variant& max) {
    Zq3dInscriptionContainer_t_* lines = view.getInscriptions();
    if (!lines)
        return;
    for (ZqElementsABC_t_* e : aItems) {
        if (e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet))
            continue;
        // The colour value leaves its lines in the view's container.
        if (e->getColorValue(view) != ZqColorValue_Value || lines->lines().empty())
            continue;
        // A reference into the view's container, which the next element may refill; a value that
        // becomes a limit is therefore copied into min or max.
        const core::Variant& v = lines->lines().front().vValue;
        if (v.isEmpty())
            continue;
        // Texts are ordered as case-sensitive strings and numbers by value; the kind of the
        // candidate decides which comparison is used.
        if (v.isText()) {
            const QString text = v.toString();
            if (min.isEmpty() || QString::compare(min.toString(), text, Qt::CaseSensitive) > 0)
                min = v;
            if (max.isEmpty() || QString::compare(max.toString(), text, Qt::CaseSensitive) < 0)
                max = v;
        } else {
            // The minimum compares in single precision on both sides, the maximum takes the candidate in double.
            if (min.isEmpty() || v.toFloat() < min.toFloat())
                min = v;
            if (max.isEmpty() || v.toDouble() > double(max.toFloat()))
                max = v;
        }
    }
}

// For callers to whom an unknown kind is a fault of the program. Reading a stream calls makeElem
// instead, since there an unknown kind comes from the data.
ZqElementsABC_t_* ZqElementList_t_::createElem(std::uint32_t kind) const {
    if (ZqElementsABC_t_* e = makeElem(kind))
        return e;
    ZQ_UNREACH("unknown element name");
}

// Deletes the elements themselves, so no other list may still use their pointers afterwards.
void ZqElementList_t_::clearAndDestroy() {
    for (ZqElementsABC_t_* e : aItems)
        delete e;
    aItems.clear();
    nCursor = 0;
}

void ZqElementList_t_::lock() {
    for (ZqElementsABC_t_* e : aItems)
        e->lock();
    // The cursor is left behind the last element, so a getNext without a preceding getFirst finds
    // nothing.
    nCursor = getCount();
}

void ZqElementList_t_::unlock() {
    for (ZqElementsABC_t_* e : aItems)
        e->unlock();
    nCursor = getCount();
}

// The plain list has no data of its own beside its elements; a derived list overrides these
// methods to read and write some.
void ZqElementList_t_::loadInfo(corelib::CZqSaxRead*) {
    clearInfo();
}

void ZqElementList_t_::loadInfo(std::istream&) {
    clearInfo();
}

void ZqElementList_t_::saveInfo(corelib::CZqSaxWrite*) {}

// The result is the number of bytes written, which saveStream adds to the total in the header.
std::uint32_t ZqElementList_t_::saveInfo(std::ostream&) {
    return 0;
}

void ZqElementList_t_::clearInfo() {}

void ZqCalcElementList_t_::loadInfo(std::istream& in) {
    ZqElementList_t_::loadInfo(in);
    // Reset first, because a zero word is not written at all: a file without it must clear flags
    // that an earlier load has left.
    lFlags = 0;
    // What a later writer adds after the flag word is passed over.
    if (std::uint64_t(in.tellg()) < nInfoEnd) {
        readField(in, lFlags);
        // A word that begins before the end of the net but reaches past it has taken in bytes that
        // do not belong to the net.
        if (std::uint64_t(in.tellg()) > nInfoEnd)
            fail(ErrorType::Corrupt);
    }
}

// Zero writes nothing and loadInfo turns the missing word back into zero, so the value survives
// the round trip.
std::uint32_t ZqCalcElementList_t_::saveInfo(std::ostream& out) {
    if (lFlags == 0)
        return 0;
    writeField(out, lFlags);
    return sizeof(lFlags);
}

// Writes from position 0 of an empty stream that can seek, since the header is filled in
// afterwards at fixed places. An empty list without further info gives a total of 10 and a count
// of 0.
void ZqElementList_t_::saveStream(std::ostream& out, std::int16_t version) {
    writeField(out, version);
    // Total and count are known only after the elements have been written, so zeros hold their
    // eight bytes until then.
    writeField(out, std::uint32_t(0));
    writeField(out, std::uint32_t(0));
    std::uint64_t total = headerSize;
    std::uint32_t count = 0;
    for (ZqElementsABC_t_* e : aItems) {
        const std::uint32_t n = e->io(nullptr, &out, version);
        total += n;
        // An element that writes no bytes is not counted; otherwise the reader would expect a
        // record that is not there.
        count += n > 0 ? 1 : 0;
    }
    // The info adds to the total but not to the count: when reading, it is what lies between the
    // last record and the total.
    total += saveInfo(out);
    // Place 2 lies behind the two bytes of the version; total and count follow each other from
    // there.
    out.seekp(2);
    writeField(out, std::uint32_t(total));
    writeField(out, count);
    out.seekp(0, std::ios::end);
    nCursor = getCount();
    // One check at the end is enough, because a stream that has failed stays failed through the
    // later writes.
    if (!out)
        fail(ErrorType::Corrupt);
}

void ZqElementList_t_::save(const QString& path, std::int16_t version) {
    // The net is written to memory first, so an element that throws while writing does so before
    // the file is touched, and the size is known for the report on free space.
    std::ostringstream out(std::ios::binary);
    saveStream(out, version);
    const std::string bytes = out.str();
    try {
        // The callback must write to the path it is handed and not to the target.
        core::writeFileStaged(path, [&](const QString& staged) {
            core::writeFile(staged, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        });
    } catch (const core::Error& error) {
        // The sentence that the file stays as it was makes sense only where there is a file, so it
        // is left out for a new one.
        const QFileInfo file(path);
        const QString kept = file.isFile() ? core::localized(" Die Datei bleibt, wie sie zuletzt gespeichert wurde.",
                                                             " The file stays as it was last saved.")
                                           : QString();
        throw core::Refusal(core::localized("Das Netz wurde nicht gespeichert: die Datei '%1' im Ordner '%2' kann "
                                            "nicht geschrieben werden. %3%4",
                                            "The net was not saved: the file '%1' in the folder '%2' cannot be "
                                            "written. %3%4")
                                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()),
                                     writeFaultOf(path, qsizetype(bytes.size()), error), kept));
    }
}

// The stream must stand at position 0 and `size` must be its full length, because positions in it
// are compared with the total from the header. If reading fails, the elements read so far are
// destroyed and the elements of this list are unchanged.
void ZqElementList_t_::loadStream(std::istream& in, std::uint64_t size, std::int16_t version) {
    if (size < 6)
        fail(ErrorType::Corrupt);
    std::int16_t fileVersion = 0;
    readField(in, fileVersion);
    if (fileVersion > version)
        fail(ErrorType::FutureVersion, QString::number(fileVersion));
    std::uint32_t total = 0;
    readField(in, total);
    // Only a total beyond the stream is refused here; bytes behind the total are allowed and are
    // not read.
    if (size < total)
        fail(ErrorType::TooSmall);
    if (size < headerSize)
        fail(ErrorType::Corrupt);
    // The check below bounds the count by the total: 50 bytes leave 40 behind the header, room for
    // five records of 8, so a count of 6 is refused. The minimum in it keeps a total below 10 from
    // wrapping round to a huge number; then only a count of 0 passes.
    std::uint32_t count = 0;
    readField(in, count);
    // Every record holds at least its kind and mutant, so a count the bytes cannot hold is refused
    // before anything is made.
    if (std::uint64_t(count) * minimumRecord > std::uint64_t(total) - std::min<std::uint64_t>(total, headerSize))
        fail(ErrorType::Corrupt);
    // A list of its own, so that a fault in a late record does not leave the earlier ones in this
    // list.
    ZqElementList_t_ loaded;
    // makeElem is called on this list, but the temporary one is given the same factory so that it
    // could make the same kinds.
    loaded.aFactory = aFactory;
    try {
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::streampos at = in.tellg();
            std::uint32_t kind = 0, mutant = 0;
            ZqElementsABC_t_::identify(&in, nullptr, fileVersion, kind, mutant);
            // A kind that nothing knows is a damaged record, not a fault of the program.
            std::unique_ptr<ZqElementsABC_t_> e(makeElem(kind));
            if (!e)
                fail(ErrorType::Corrupt);
            // Identifying the record has consumed its kind and mutant, and io reads the record
            // from its beginning, so the stream goes back first.
            in.seekg(at);
            e->io(&in, nullptr, fileVersion);
            // The smart pointer lets go only after add has succeeded; if the id occurs twice in
            // the file, add throws and the element is deleted here, not lost.
            loaded.add(e.get());
            e.release();
        }
        // Records that together reach past the total contradict the header, even if the stream
        // itself holds enough bytes. A failed stream reports position -1, which as an unsigned
        // number is also above the total.
        if (std::uint64_t(in.tellg()) > total)
            fail(ErrorType::Corrupt);
        // Must be set before loadInfo, which takes it as the limit of what it may read.
        nInfoEnd = total;
        loadInfo(in);
        // Goes to the end of the net whatever loadInfo has left unread, so the caller finds the
        // stream at a defined place.
        in.seekg(std::streamoff(total));
    } catch (const ZqStreamEnd_t_&) {
        loaded.clearAndDestroy();
        fail(ErrorType::Corrupt);
    } catch (...) {
        loaded.clearAndDestroy();
        throw;
    }
    // The ids are all compared before the first element is added; a collision found midway would
    // otherwise leave the net half taken over.
    for (ZqElementsABC_t_* e : loaded.aItems)
        if (getElem(e->getId())) {
            // The id is copied because the next line deletes the element it comes from.
            const std::uint32_t id = e->getId();
            loaded.clearAndDestroy();
            fail(ErrorType::SameId, QString::number(id));
        }
    for (ZqElementsABC_t_* e : loaded.aItems)
        add(e);
    // The elements belong to this list now, so the temporary one gives up its pointers without
    // deleting anything.
    loaded.aItems.clear();
    nCursor = getCount();
}

// Turns each kind of failure into a refusal that names the file and the reason. It leaves the
// neighbour pointers unset; loadStart sets them afterwards.
void ZqElementList_t_::load(const QString& path, std::int16_t version) {
    QByteArray bytes;
    try {
        bytes = core::readFile(path);
    } catch (const core::Error&) {
        // What stands in the way, as the user can mend it; the system's own words are not German.
        const QFileInfo file(core::resolvePath(path));
        throw core::refusedFile(
            path, file.isDir() ? core::localized("An ihrer Stelle liegt ein Ordner.", "A folder lies in its place.")
                  : !file.isReadable() ? core::localized("Sie darf nicht gelesen werden.", "It may not be read.")
                                       : core::localized("Sie kann nicht gelesen werden.", "It cannot be read."));
    }
    // The head is judged before parsing, because a foreign or cut-off file can be described more
    // exactly from it than from the parser's errors.
    if (const QString fault = headFault(bytes, version); !fault.isEmpty())
        throw core::refusedFile(path, fault);
    std::istringstream in(std::string(bytes.constData(), std::size_t(bytes.size())), std::ios::binary);
    try {
        loadStream(in, std::uint64_t(bytes.size()), version);
    } catch (const ZqStreamValue_t_&) {
        throw core::refusedFile(path, damageOf(Damage::Value));
    } catch (const Error_t_& error) {
        if (error.type() == ErrorType::FutureVersion)
            throw;
        // An id that occurs twice in the file and one that this list already held raise the same
        // error type, so both get the text for equal numbers.
        throw core::refusedFile(path, damageOf(error.type() == ErrorType::SameId ? Damage::SameId : Damage::Structure));
    } catch (const corelib::ZqExceptionError_t_&) {
        // A record that its own kind cannot take, such as an element without openings.
        throw core::refusedFile(path, damageOf(Damage::Structure));
    }
}

// Makes the file first if there is none, then loads, links and tests it. If the links do not fit,
// the elements that came with the file are removed again and the file is refused.
void ZqElementList_t_::loadStart(const QString& path, std::int16_t version) {
    if (!QFileInfo::exists(path)) {
        // The new file is to start without the info of a net handled before, so this comes ahead
        // of save.
        clearInfo();
        try {
            save(path, version);
        } catch (const core::Refusal&) {
            throw core::refusedFile(path, core::localized("Das neue Netz kann dort nicht angelegt werden.",
                                                          "The new net cannot be created there."));
        }
    }
    // Notes the ids held before the load. New elements cannot share one of them, as load refuses
    // equal ids, so this set tells old from new when the load is undone.
    std::unordered_set<std::uint32_t> held;
    for (const ZqElementsABC_t_* e : aItems)
        held.insert(e->getId());
    load(path, version);
    try {
        initNeighbourPointers();
    } catch (const corelib::ZqExceptionError_t_&) {
        // Only what the file brought goes again; a net that does not hold together is neither shown nor saved.
        for (std::size_t i = aItems.size(); i-- > 0;)
            if (!held.contains(aItems[i]->getId())) {
                // The loop runs from the back, so erasing a place does not shift the ones still to
                // be looked at. The id has been read before the element is deleted.
                delete aItems[i];
                aItems.erase(aItems.begin() + long(i));
            }
        nCursor = getCount();
        throw core::refusedFile(path, damageOf(Damage::Links));
    }
}

// Writes one "Elem" branch per element with its kind as the value, which loadXml needs to make the
// object before reading its content. Elements kept out of the hit list and those that decline
// these flags are left out.
void ZqElementList_t_::saveXml(corelib::CZqSaxWrite& writer, std::uint32_t xmlFlags) {
    for (ZqElementsABC_t_* e : aItems) {
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList) || !e->testIO(xmlFlags))
            continue;
        writer.pushBranch("Elem", std::int32_t(e->getKind()));
        e->io(nullptr, &writer, xmlFlags);
        writer.popBranch();
    }
    nCursor = getCount();
}

void ZqElementList_t_::loadXml(corelib::CZqSaxRead& reader, std::uint32_t xmlFlags) {
    // Stops at the first branch with another name and leaves it to the caller, so elements must
    // follow each other without a gap.
    while (reader.testBranch() && reader.getCurBranchName() == "Elem") {
        const std::uint32_t kind = std::uint32_t(reader.readBranch("Elem").toUInt());
        std::unique_ptr<ZqElementsABC_t_> e(createElem(kind));
        e->io(&reader, nullptr, xmlFlags);
        // Unlike loadStream this adds directly to the list: if a later element throws, those read
        // before it stay in the list.
        add(e.get());
        e.release();
    }
}

// Links the elements, lets them compute their state in passes and then tests the net. With a
// frame, unresolved links are gathered as messages and the later stages are skipped; without one,
// the first throws.
void ZqElementList_t_::init(corelib::ZqFrame_t_* frame, std::int32_t module) {
    if (frame)
        frame->startMessages();
    for (ZqElementsABC_t_* e : aItems) {
        for (std::uint16_t i = 0; i < e->getOpenCount(); ++i) {
            ZqOpenPoint_t_& o = e->open(i);
            if (!o.hasNeighbour())
                continue;
            // The pointer is always derived from the stored id, so a stale pointer from an earlier
            // state is replaced, if need be by null.
            o.pNeighbour = getElem(o.lNeighbourID);
            if (!o.pNeighbour) {
                if (!frame)
                    fail(ErrorType::WrongNeighbour);
                message(frame, module, ZqElement_Error_neighbour_not_found,
                        QString("element: %1 points in open: %2 to unknown element: %3")
                            .arg(e->getId())
                            .arg(i)
                            .arg(o.lNeighbourID),
                        {e->getId(), i, o.lNeighbourID});
            }
        }
        if (e->getJoinedId() != 0) {
            const std::uint32_t joinedId = e->getJoinedId();
            ZqElementsABC_t_* joined = getElem(joinedId);
            if (joined) {
                e->setJoined(joined);
            } else {
                if (!frame)
                    fail(ErrorType::WrongNeighbour);
                message(frame, module, ZqElement_Error_joined_not_found,
                        QString("element: %1 joined to unknown element: %2").arg(e->getId()).arg(joinedId),
                        {e->getId(), joinedId});
            }
        }
    }
    // Without a frame the net counts as clean, because a fault there would already have thrown.
    const auto clean = [&] { return !frame || !frame->hasMessages(); };
    // Repeats until no element asks for another pass or a message turns up. The result of init
    // stands left of the `||`, so each element is called in each pass even when an earlier one has
    // already asked for more.
    for (std::int32_t pass = 0; clean(); ++pass) {
        bool again = false;
        for (ZqElementsABC_t_* e : aItems)
            again = e->init(pass, frame, module) || again;
        if (!again)
            break;
    }
    // Compares each pair of openings of an element once. Two openings at the same position whose X
    // axes point the same way lie on top of each other; this is reported only if there is a frame.
    if (clean())
        for (ZqElementsABC_t_* e : aItems)
            for (std::uint16_t i = 0; i < e->getOpenCount(); ++i)
                for (std::uint16_t j = i + 1; j < e->getOpenCount(); ++j)
                    if (e->open(i).aPos == e->open(j).aPos && e->open(i).aOpenX.sameDirection(e->open(j).aOpenX) > 0 &&
                        frame)
                        message(frame, module, ZqElement_Error_angle_between_opens_too_small,
                                QString("in element: %1 is the angle between open: %2 and open: %3 too small")
                                    .arg(e->getId())
                                    .arg(i)
                                    .arg(j),
                                {e->getId(), i, j});
    if (clean())
        test(true, frame, module);
    nCursor = getCount();
}

// The shorter way for a net read from a file: it sets the pointers and tests, without the passes
// of init, and throws at the first link that leads nowhere.
void ZqElementList_t_::initNeighbourPointers() {
    for (ZqElementsABC_t_* e : aItems) {
        // The assignment stands inside the check itself, so the macro has to evaluate its argument
        // in every build; otherwise the pointers would stay unset.
        for (auto& rOpen : e->openings())
            if (rOpen.hasNeighbour())
                ZQ_PARANOIA_CHECK(rOpen.pNeighbour = getElem(rOpen.lNeighbourID));
        if (e->getJoinedId() != 0) {
            ZqElementsABC_t_* joined = getElem(e->getJoinedId());
            // The element keeps its joined link behind accessors; the text is the one the check has always given.
            if (!joined)
                corelib::failCheck("ZQ_PARANOIA_CHECK: (*aIter2)->pJoined = getElem((*aIter2)->lJoinedId)");
            e->setJoined(joined);
        }
    }
    // Without a frame, findings are thrown, which is how loadStart learns that it has to take the
    // elements back.
    test(true, nullptr, 0);
}

void ZqElementList_t_::markNotInNet(corelib::ZqFrame_t_* frame) {
    if (frame && frame->hasMessages())
        return;
    // A large list does not fit the cache: the elements are asked for some places ahead.
    constexpr std::size_t ahead = 12;
    for (std::size_t i = 0; i < aItems.size(); ++i) {
        // At place 0 this asks for element 12, which is then on its way while 0 to 11 are handled;
        // the last twelve turns have nothing further to ask for.
        if (i + ahead < aItems.size())
            aItems[i + ahead]->prefetch(64);
        aItems[i]->markNotInNet();
    }
    nCursor = getCount();
}

// Opening 0 of an extra element names its main element, so one pass gives the ids of all mains
// that carry something. Elements without openings are skipped before that opening is read.
std::unordered_set<std::uint32_t> ZqElementList_t_::mainsWithExtras() const {
    std::unordered_set<std::uint32_t> mains;
    for (const ZqElementsABC_t_* e : aItems)
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && e->getOpenCount() > 0)
            mains.insert(e->open(0).lNeighbourID);
    return mains;
}

// Returns false only if a frame collects the findings; without one the first finding leaves by an
// exception. It also turns the directions of the openings into unit vectors when there is a frame.
bool ZqElementList_t_::test(bool full, corelib::ZqFrame_t_* frame, std::int32_t module) {
    // One pass finds the mains of all extra elements; asking the list per main element would make the test
    // grow with the square of the net.
    const std::unordered_set<std::uint32_t> carriers = mainsWithExtras();
    bool ok = true;
    // The call stands left of the `&&`, so the remaining elements are still tested and reported
    // after one has failed.
    for (ZqElementsABC_t_* e : aItems)
        ok = testElement(*e, carriers, frame, module, full, true) && ok;
    return ok;
}

// The quick test after an edit. The direct neighbours are tested too, because changing one side of
// a link can break the way back from the other. Ids no longer in the list are passed over.
bool ZqElementList_t_::test(const ZqIdList_t_& ids, corelib::ZqFrame_t_* frame, std::int32_t module) const {
    ZqIdList_t_ wider;
    for (std::uint32_t id : ids) {
        wider.add(id);
        if (const ZqElementsABC_t_* e = getElem(id))
            for (const auto& o : e->openings())
                if (o.hasNeighbour())
                    wider.add(o.lNeighbourID);
    }
    // Only a step that touched a main element with extras pays for the pass over the list.
    std::unordered_set<std::uint32_t> carriers;
    for (std::uint32_t id : wider)
        if (const ZqElementsABC_t_* e = getElem(id); e && e->getDbFlag(ZqElementsABC_t_::ZqGetExtra)) {
            // Without this pass the set stays empty, which is correct only because testElement
            // consults it just for elements with the ZqGetExtra flag.
            carriers = mainsWithExtras();
            break;
        }
    bool ok = true;
    for (std::uint32_t id : wider)
        if (ZqElementsABC_t_* e = getElem(id))
            ok = testElement(*e, carriers, frame, module) && ok;
    return ok;
}

// Checks one element against its neighbours, its axes and its joined ring. Callers must supply in
// `carriers` the mains that have extra elements, as far as flagged elements are tested.
bool ZqElementList_t_::testElement(ZqElementsABC_t_& element, const std::unordered_set<std::uint32_t>& carriers,
                                   corelib::ZqFrame_t_* frame, std::int32_t module, bool full, bool normalise) const {
    using E = ZqElementsABC_t_;
    const ZqElementsABC_t_& e = element;
    if (e.getWorkFlag(E::ZqWork_Virtual))
        return true;
    bool ok = true;
    const std::uint32_t id = e.getId();
    // Notes the failure and either throws or reports it. After a report the test goes on, so one
    // element can give several messages.
    const auto finding = [&](std::int32_t number, const QString& text, std::initializer_list<std::int64_t> args,
                             ErrorType kind = ErrorType::WrongNeighbour) {
        ok = false;
        if (!frame)
            fail(kind);
        message(frame, module, number, text, args);
    };
    if (e.getDbFlag(E::ZqGetExtra) && !carriers.contains(id))
        finding(ZqElement_Error_no_extra_found, QString("no extra element found for element: %1").arg(id), {id});

    const auto testOpen = [&](const ZqOpenPoint_t_& o, std::uint16_t a) {
        ZqElementsABC_t_* n = getElem(o.lNeighbourID);
        // Id and pointer must name the same object. If they do not, this throws even with a frame,
        // as nothing read through the pointer would describe the net.
        if (!n || n != o.pNeighbour)
            fail(ErrorType::WrongNeighbour);
        ZqOpenPoint_t_* back = nullptr;
        try {
            // The neighbour is asked for the opening that fits this one. Its exception for a
            // missing one is treated as no way back and so becomes a finding.
            back = n->getOpen(o, true);
        } catch (const ZqElementsABC_t_::Error_t_&) {
            back = nullptr;
        }
        if (!back || back->lNeighbourID != id || back->pNeighbour != &e) {
            if (!frame)
                fail(ErrorType::WrongNeighbour);
            // Separates two messages: no opening of the neighbour names this element at all, or
            // one does but none matches in position and direction.
            bool names = false;
            for (const auto& no : n->openings())
                if (no.lNeighbourID == id) {
                    names = true;
                    if (no.aPos == o.aPos)
                        break;
                }
            ok = false;
            if (!names)
                message(frame, module, ZqElement_Error_neighbour_do_not_point_back,
                        QString("element: %1 points in open: %2 to element: %3, but in this element no open points "
                                "back")
                            .arg(id)
                            .arg(a)
                            .arg(n->getId()),
                        {id, a, n->getId()});
            else
                message(frame, module, ZqElement_Error_neighbour_wrong_direction,
                        QString("element: %1 points in open: %2 to element: %3, but all opens in this element, which "
                                "points back at the same open position, don't have the opposite open direction")
                            .arg(id)
                            .arg(a)
                            .arg(n->getId()),
                        {id, a, n->getId()});
            // Ends here because `back` may be null and is dereferenced below.
            return;
        }
        if (o.getOpenKind(ZqOpenPoint_t_::ZqOpenKind_Point) && back->getOpenKind(ZqOpenPoint_t_::ZqOpenKind_Point)) {
            // The distance from the first opening is the index of the opposite one, which the
            // message names.
            const std::uint16_t nb = std::uint16_t(back - n->openings().begin());
            finding(ZqElement_Error_point_opens_connected,
                    QString("in element: %1 is the point-open: %2 connected with element: %3 in point-open: %4")
                        .arg(id)
                        .arg(a)
                        .arg(n->getId())
                        .arg(nb),
                    {id, a, n->getId(), nb}, ErrorType::PointOpens);
        }
    };

    // The three sorts of elements differ in what may be missing: a link needs a neighbour at each
    // opening, an extra element is attached through opening 0 alone, and the others may have free
    // ends.
    if (e.getWorkFlag(E::ZqWork_Link)) {
        for (std::uint16_t i = 0; i < e.getOpenCount(); ++i) {
            if (e.open(i).hasNeighbour())
                testOpen(e.open(i), i);
            else
                finding(ZqElement_Error_no_neighbour,
                        QString("element: %1 has no neighbour at open: %2").arg(id).arg(i), {id, i});
        }
    } else if (e.getWorkFlag(E::ZqWork_Extra)) {
        const ZqOpenPoint_t_& o = e.open(0);
        if (o.hasNeighbour()) {
            ZqElementsABC_t_* main = getElem(o.lNeighbourID);
            // The link of an extra element is one-way: the main has no opening pointing back, so
            // it is checked by its flag and not by testOpen.
            if (!main || main != o.pNeighbour)
                fail(ErrorType::WrongNeighbour);
            // The counterpart of the check for missing extras above: together they keep the flag
            // of the main and the existence of its extras in step.
            if (!main->getDbFlag(E::ZqGetExtra))
                finding(ZqElement_Error_wrong_parent, QString("wrong parent for extra element: %1").arg(id), {id});
        }
    } else {
        for (std::uint16_t i = 0; i < e.getOpenCount(); ++i)
            if (e.open(i).hasNeighbour())
                testOpen(e.open(i), i);
    }

    // The quick test passes over an element whose three axes are all zero, while the full test
    // demands that they are set.
    const bool baseSet = !e.getBase(0).isZero() || !e.getBase(1).isZero() || !e.getBase(2).isZero();
    if (full || baseSet) {
        if (frame) {
            // testBase stands left of the `&&`, so its messages appear even if an earlier check
            // has failed.
            ok = e.testBase(frame, module) && ok;
            if (!e.getWorkFlag(E::ZqWork_Extra))
                for (std::uint16_t i = 0; i < e.getOpenCount(); ++i) {
                    // The whole-net test leaves every direction it checked as a unit vector; the quick test
                    // after an edit only reads.
                    ZqOpenPoint_t_& o = element.open(i);
                    if (o.aOpenX.isZero()) {
                        ok = false;
                        message(frame, module, ZqElement_Error_X_open_base_not_set,
                                QString("X-base in open: %1 of element: %2 is not set").arg(i).arg(id), {i, id});
                    } else if (normalise) {
                        // A zero vector has no direction to normalise, so this is done only after
                        // the check for zero.
                        o.aOpenX = o.aOpenX.norm();
                    }
                    if (o.aOpenY.isZero()) {
                        ok = false;
                        message(frame, module, ZqElement_Error_Y_open_base_not_set,
                                QString("Y-base in open: %1 of element: %2 is not set").arg(i).arg(id), {i, id});
                    } else if (normalise) {
                        o.aOpenY = o.aOpenY.norm();
                    }
                    // The check works on unit vectors even when the quick test has not stored
                    // them; zero vectors were reported above and are kept out.
                    if (!o.aOpenX.isZero() && !o.aOpenY.isZero() && !o.aOpenX.norm().isPerpendicular(o.aOpenY.norm())) {
                        ok = false;
                        message(frame, module, ZqElement_Error_XY_open_base_not_perpendicular,
                                QString("X/Y-base in open: %1 of element: %2 aren't perpendicular").arg(i).arg(id),
                                {i, id});
                    }
                }
        } else {
            // The three axes as one array, so that each failed check names the axis it tested.
            const struct { const ZqVectorFloat_t_* aBase; } rBase{&e.getBase(0)};
            // Axes 1 and 2 are reached from the address of axis 0, so getBase must return
            // references into one contiguous array of three.
            ZQ_CHECK(!rBase.aBase[0].isZero());
            ZQ_CHECK(!rBase.aBase[1].isZero());
            ZQ_CHECK(!rBase.aBase[2].isZero());
            ZQ_CHECK(rBase.aBase[0].isPerpendicular(rBase.aBase[1]));
            ZQ_CHECK(rBase.aBase[0].isPerpendicular(rBase.aBase[2]));
            ZQ_CHECK(rBase.aBase[2].isPerpendicular(rBase.aBase[1]));
            // Extra elements are exempt from the checks on the axes of their openings, here as in
            // the branch with a frame.
            if (!e.getWorkFlag(E::ZqWork_Extra))
                for (const auto& rCurOpen : e.openings()) {
                    ZQ_CHECK(!rCurOpen.aOpenX.isZero());
                    ZQ_CHECK(!rCurOpen.aOpenY.isZero());
                    ZQ_CHECK(rCurOpen.aOpenX.isPerpendicular(rCurOpen.aOpenY));
                }
        }
    }

    // Joined elements form a ring that must lead back to the start: A to B to C to A is sound. For
    // A to B to C to B, the second visit to B shows a ring that leaves A out. Either the pointer
    // or the id alone is enough to start the walk.
    if (e.getJoined() || e.getJoinedId() != 0) {
        ZqIdList_t_ visited;
        const ZqElementsABC_t_* z = &e;
        const ZqElementsABC_t_* from = nullptr;
        while (true) {
            // The return to the start is caught at the end of the loop, so an id met again here
            // belongs to a smaller ring. This also guarantees that the walk ends.
            if (visited.isInList(z->getId())) {
                finding(ZqElement_Error_no_join_circle, QString("joined list in element: %1 is not circular").arg(id),
                        {id});
                break;
            }
            // The chain stops at an element without a pointer. The message also names the element
            // that led there, or the starting one itself if it is the one that lacks the pointer.
            if (!z->getJoined()) {
                finding(ZqElement_Error_not_joined,
                        QString("element: %1 is joined by element: %2, but has no joined")
                            .arg(z->getId())
                            .arg(from ? from->getId() : id),
                        {z->getId(), from ? from->getId() : id});
                break;
            }
            if (z->getJoined()->getId() != z->getJoinedId())
                fail(ErrorType::WrongNeighbour);
            visited.add(z->getId());
            from = z;
            z = z->getJoined();
            if (z == &e)
                break;
        }
    }
    return ok;
}

}  // namespace bldmodel
