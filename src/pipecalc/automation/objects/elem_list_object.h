/// The object through which a client hands a whole pipe net to the calculation and gets it back: element
/// objects are collected into one element list with a few free info lines, and the list travels as an XML
/// document (a file or a text) or as an RC-ASC text file.
#pragma once

#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace corelib {
class CZqErrList;
}

namespace pipecalc {

class CRc3dElem_t_;

/// The element list of a net with its info lines and flag word; it makes the pipe net's kinds when it reads.
class RcNetElemList_t_ : public bldmodel::ZqCalcElementList_t_ {
public:
    RcNetElemList_t_();
    /// Destroys its elements.
    ~RcNetElemList_t_() override;

    /// Free text that travels with the net. An empty line stands for an absent one.
    QStringList aInfo;

    std::uint32_t flagWord() const { return getFlag(~0u); }
    void setFlagWord(std::uint32_t word) {
        resetFlag(~0u);
        setFlag(word);
    }

    void loadInfo(corelib::CZqSaxRead* reader) override;
    void saveInfo(corelib::CZqSaxWrite* writer) override;
    using bldmodel::ZqCalcElementList_t_::loadInfo;
    using bldmodel::ZqCalcElementList_t_::saveInfo;
    void clearInfo() override { aInfo.clear(); }

    /// Inserts elements whose ids are unique among themselves and absent from the list, in one merge.
    void addBatch(std::vector<bldmodel::ZqElementsABC_t_*> batch);
};

class CRc3dElemList_t_ {
public:
    /// Error numbers of the object's own refusals, added to the base of object errors.
    enum : std::int32_t {
        Err_Inner = 0,
        Err_UnknownType = 2,
        Err_SameId = 3,
        Err_InfoIndex = 4,
        Err_LinkCheck = 5,
        Err_NoAccess = 28,
        Err_NoErrList = 29,
    };
    static constexpr std::int16_t xmlVersion = 100;

    CRc3dElemList_t_();
    ~CRc3dElemList_t_();
    CRc3dElemList_t_(const CRc3dElemList_t_&) = delete;
    CRc3dElemList_t_& operator=(const CRc3dElemList_t_&) = delete;

    /// Hands the list, and the duty to destroy it, to the caller; the object then holds none. An adopted list
    /// stays the caller's and comes back as null.
    std::unique_ptr<RcNetElemList_t_> takeElemList();
    /// Clears, then works on a list that stays the caller's.
    void putElemList(RcNetElemList_t_* list);
    /// The list as it stands, null without one.
    RcNetElemList_t_* elemList();

    void readXML(const QString& sPath);
    /// Fails, writing nothing and keeping the old file, when the link check has messages.
    void writeXML(const QString& sPath);
    QString Xml();
    void putXml(const QString& sXml);

    /// Drops the list, destroying it with its elements when owned.
    void clear();
    long size() const;
    /// Moves the element out of the object into the list; the object keeps a fresh default element, also when
    /// its id is already in the list and the element is refused.
    void add(CRc3dElem_t_* aElem);
    /// A new object holding a copy of the first element in id order; null without a list or element.
    std::unique_ptr<CRc3dElem_t_> First();
    std::unique_ptr<CRc3dElem_t_> Next();

    void clearInfo();
    void addInfo(const QString& sInfo);
    long sizeInfo() const;
    QString Info(long lLine) const;

    /// Reads a net text file. A file that cannot be read, is broken at some line or whose links do not hold is
    /// refused and the list stays as it was.
    void readAsc(const QString& sPath);
    /// Fails, writing nothing and keeping the old file, when the link check has messages or the file cannot be
    /// written whole.
    void writeAsc(const QString& sPath);

    /// The messages of the last link check, the list emptied first.
    void getMessages(corelib::CZqErrList* ZqErrList) const;
    const corelib::ZqFrame_t_& frame() const { return frame_; }

private:
    RcNetElemList_t_& ensureList();
    void flush() const;
    /// Runs the link check; true when it found nothing.
    bool linkCheck(RcNetElemList_t_& list);
    [[noreturn]] void failLinkCheck(const char* member) const;
    /// Takes a freshly read list if its link check passes; otherwise keeps the old one and fails, as a refusal of
    /// `file` when the list was read from one of the user's files.
    void adoptRead(std::unique_ptr<RcNetElemList_t_> read, const char* member, const QString& file = {});

    std::unique_ptr<RcNetElemList_t_> owned_;
    RcNetElemList_t_* list_ = nullptr;
    // Added elements wait here until the list is next used, so that ids coming in any order cost one merge.
    // Ids that keep rising or keep falling cannot repeat, so the set of ids is only built once they do not.
    mutable std::vector<bldmodel::ZqElementsABC_t_*> pending_;
    mutable std::unordered_set<std::uint32_t> pendingIds_;
    mutable int pendingOrder_ = 0;  ///< 1 rising, -1 falling, 0 not yet known, 2 mixed
    bool isPending(std::uint32_t id) const;
    long cursor_ = -1;
    corelib::ZqFrame_t_ frame_;
};

}  // namespace pipecalc
