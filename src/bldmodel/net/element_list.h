/// The elements of one net window, sorted by id: every net element, the additional elements that hang
/// on main elements, and the stored helpers. Lookups by id are binary searches; scans by kind, by user
/// number and for additional elements use the list's cursor.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/errors/exception.h"
#include "platform/core/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
class ZqFrame_t_;
}  // namespace corelib

namespace bldmodel {

class ZqElementsABC_t_;
class ZqNetViewABC_t_;

/// Why the file `path` of a net could not be written with `bytes` bytes, in the user's words: what stands in the way,
/// looked at after the failure, or a full disk.
QString writeFaultOf(const QString& path, qsizetype bytes, const core::Error& error);

class ZqElementList_t_ : public ZqSorted_t_<ZqElementsABC_t_*> {
public:
    enum class ErrorType {
        NullPointer = 0,
        SameId = 1,
        NoExtra = 2,
        WrongNeighbour = 3,
        PointOpens = 4,
        CannotOpen = 5,
        FutureVersion = 6,
        TooSmall = 7,
        Corrupt = 8,
    };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, const QString& detail = {}, Position where = Position::current());
    };

    /// Makes the elements of a derived net's kinds; null for kinds it does not know.
    using Factory = std::function<ZqElementsABC_t_*(std::uint32_t kind)>;

    ZqElementList_t_();
    ZqElementList_t_(const ZqElementList_t_& other);
    ZqElementList_t_& operator=(const ZqElementList_t_& other);
    /// The elements stay alive.
    ~ZqElementList_t_() override;

    short compare(ZqElementsABC_t_* const& a, ZqElementsABC_t_* const& b) const override;

    /// The position where it now stands.
    long add(const ZqElementsABC_t_* element);
    /// Adds those of the elements whose id the list does not hold yet; of several with one id, the first in
    /// `elements` counts. Merged in one pass, so that a whole net found at once costs no shift per element.
    void addMissing(const std::vector<ZqElementsABC_t_*>& elements);
    /// The same for elements handed over with their ids, as a search that has read them anyway gives them.
    void addMissingWithIds(std::vector<std::pair<std::uint32_t, ZqElementsABC_t_*>> elements);
    /// The same for another list's elements; into an empty list they are taken as they stand.
    void addMissing(const ZqElementList_t_& other);
    /// The former position, -1 when absent. Destroys the element when asked to.
    long remove(ZqElementsABC_t_* key, bool destroy);
    long remove(std::uint32_t id, bool destroy);
    /// Puts `replacement` in the place of the element with the same id, without shifting the others.
    ZqElementsABC_t_* exchange(ZqElementsABC_t_* replacement);
    ZqElementsABC_t_* getElem(const ZqElementsABC_t_* key);
    ZqElementsABC_t_* getElem(std::uint32_t id);
    ZqElementsABC_t_* getElem(std::uint32_t id) const;
    /// Calls `visit` with each element whose id `ids` holds, in the order of the ids, skipping ids the list does
    /// not hold. Both lists are sorted by id, so one pass goes through them together: a selection of a whole net
    /// costs no search per element.
    void forEachOf(const ZqIdList_t_& ids, const std::function<void(ZqElementsABC_t_*)>& visit) const;
    long getPos(const ZqElementsABC_t_* key);
    std::uint32_t getMaxId() const;
    ZqElementsABC_t_* getSerialElem(std::uint32_t number, std::int16_t part, bool exact);
    ZqElementsABC_t_* getFirstZusElem(const ZqElementsABC_t_* main, bool mustExist);
    ZqElementsABC_t_* getNextZusElem(const ZqElementsABC_t_* main);
    ZqElementsABC_t_* getFirstZusElem(std::uint32_t mainId, bool mustExist);
    ZqElementsABC_t_* getNextZusElem(std::uint32_t mainId);
    /// The additional elements of a main element, without touching the cursor.
    std::vector<ZqElementsABC_t_*> getZusElems(std::uint32_t mainId) const;
    ZqElementsABC_t_* getFirst(std::uint32_t kind, std::uint32_t mutant);
    ZqElementsABC_t_* getNext(std::uint32_t kind, std::uint32_t mutant);
    /// Widens `min` and `max` to the colour values of the elements in the net, each the value of the first line
    /// of the element's colour inscription in the view: texts by their characters, all else as numbers. A bound
    /// that is empty is not set yet; both stay as they came when no element has a value.
    void getColorBorderValues(ZqNetViewABC_t_& view, core::Variant& min, core::Variant& max);
    /// For the model's own stored kinds, and those of the factory.
    ZqElementsABC_t_* createElem(std::uint32_t kind) const;
    void setFactory(Factory factory) { aFactory = std::move(factory); }
    void clearAndDestroy();
    void lock();
    void unlock();

    // The information block of derived lists

    virtual void loadInfo(corelib::CZqSaxRead* reader);
    virtual void loadInfo(std::istream& in);
    virtual void saveInfo(corelib::CZqSaxWrite* writer);
    virtual std::uint32_t saveInfo(std::ostream& out);
    virtual void clearInfo();

    // Files

    /// Writes the binary net file beside the path and renames it into place. A file that cannot be written is
    /// refused by its name and cause in the user's words (`core::Refusal`), and the old file stays as it was.
    void save(const QString& path, std::int16_t version);
    /// The binary net file of at most `version`. A file that is cut, damaged, newer or not a net file at all is
    /// refused by its name and cause (`core::Refusal`), and the list stays as it was.
    void load(const QString& path, std::int16_t version);
    /// Loads the file, or creates an empty one when none exists, and joins its elements to their neighbours. A net
    /// whose elements do not hold together is refused as damaged, and what it brought goes again.
    void loadStart(const QString& path, std::int16_t version);
    void saveStream(std::ostream& out, std::int16_t version);
    void loadStream(std::istream& in, std::uint64_t size, std::int16_t version);
    /// The XML form of the elements that take part for the flags.
    void saveXml(corelib::CZqSaxWrite& writer, std::uint32_t xmlFlags);
    void loadXml(corelib::CZqSaxRead& reader, std::uint32_t xmlFlags);

    // Set-up after loading and the consistency test

    /// Resolves neighbours and runs the elements' own passes.
    void init(corelib::ZqFrame_t_* frame, std::int32_t module);
    void initNeighbourPointers();
    /// With a frame that holds no message, marks every element as outside the net.
    void markNotInNet(corelib::ZqFrame_t_* frame);
    /// The whole net; findings go to the frame, without one the first raises. The axes of an element are tested
    /// when they are set; `full` tests them also where they are not, so that an element without axes is found.
    /// With a frame the openings' directions it checks are left normalised.
    bool test(bool full, corelib::ZqFrame_t_* frame, std::int32_t module);
    bool test(corelib::ZqFrame_t_* frame, std::int32_t module) { return test(false, frame, module); }
    /// Only the listed elements and their neighbours.
    bool test(const ZqIdList_t_& ids, corelib::ZqFrame_t_* frame, std::int32_t module) const;

protected:
    /// `carriers` holds the ids of the main elements that some extra element names. With `normalise` and a frame
    /// the directions of the openings checked are replaced by their unit form.
    bool testElement(ZqElementsABC_t_& element, const std::unordered_set<std::uint32_t>& carriers,
                     corelib::ZqFrame_t_* frame, std::int32_t module, bool full = false, bool normalise = false) const;
    /// The ids that the extra elements of the list name at their opening 0, found in one pass.
    std::unordered_set<std::uint32_t> mainsWithExtras() const;
    /// Null for a kind that neither the model nor the factory knows.
    ZqElementsABC_t_* makeElem(std::uint32_t kind) const;

    long nCursor = 0;
    /// While a file is read: the offset where its information block ends, for `loadInfo`.
    std::uint64_t nInfoEnd = 0;
    std::unique_ptr<ZqElementsABC_t_> pSearch;
    Factory aFactory;
};

/// The element list of a calculation, with its information block and the results-valid flag.
class ZqCalcElementList_t_ : public ZqElementList_t_ {
public:
    enum ZqCalcFlag_t_ : std::uint32_t { ZqCalc_Calculated = 1 };

    void setFlag(std::uint32_t f) { lFlags |= f; }
    void resetFlag(std::uint32_t f) { lFlags &= ~f; }
    std::uint32_t getFlag(std::uint32_t f) const { return lFlags & f; }

    /// The net file's information block is the flag word. It is written only when a flag is set, so that a net
    /// never calculated is stored as before; a file without the block reads with no flag set.
    void loadInfo(std::istream& in) override;
    std::uint32_t saveInfo(std::ostream& out) override;
    using ZqElementList_t_::loadInfo;
    using ZqElementList_t_::saveInfo;

private:
    std::uint32_t lFlags = 0;
};

}  // namespace bldmodel
