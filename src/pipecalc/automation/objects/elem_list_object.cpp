#include "pipecalc/automation/objects/elem_list_object.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"

#include "corelib/messages/message_list.h"
#include "corelib/project/module_kind.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/asc_net.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/kinds.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "platform/core/variant.h"

#include <algorithm>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;

namespace {

/// More info lines than this are refused before any is read.
constexpr long maxInfoLines = 10000;

/// The object's refusals say what is wrong and with what; where in the program they were raised is no part of them.
[[noreturn]] void refuse(std::int32_t code, const QString& text) {
    throw core::Error(core::errc::objectBase + code, text);
}

/// A net text of the user's that cannot be taken. The user reads the file and `cause`, and nothing of where in the
/// program it was found; the failure keeps its code for the log and for callers that tell the causes apart.
[[noreturn]] void refuseFile(std::int32_t code, const QString& path, const QString& cause) {
    throw core::Refusal(core::refusedFile(path, cause).text(), core::errc::objectBase + code);
}

}  // namespace

// ---- the list

RcNetElemList_t_::RcNetElemList_t_() {
    installPipeNetFactory(*this);
}

RcNetElemList_t_::~RcNetElemList_t_() {
    clearAndDestroy();
}

void RcNetElemList_t_::loadInfo(corelib::CZqSaxRead* reader) {
    clearInfo();
    reader->readBranch("Info");
    setFlagWord(static_cast<std::uint32_t>(reader->readLeave("Flags").toLongLong()));
    const long lines = core::Variant(reader->readLeave("Lines")).toInt();
    // The count is 16 bits wide in the document: one written for more than 32767 lines has wrapped below zero.
    if (lines < 0 || lines > maxInfoLines)
        refuse(CRc3dElemList_t_::Err_Inner,
               core::localized("Das Dokument nennt %1 Info-Zeilen (\"Lines\"); es hält 0 bis %2.",
                               "The document gives %1 info lines (\"Lines\"); it holds 0 to %2.")
                   .arg(lines)
                   .arg(maxInfoLines));
    for (long i = 0; i < lines; ++i)
        aInfo.push_back(reader->readLeave("Info"));
}

void RcNetElemList_t_::saveInfo(corelib::CZqSaxWrite* writer) {
    // The count is written in 16 bits and read back only up to the limit: more lines would come back refused, or
    // with a count that has wrapped below zero.
    if (aInfo.size() > maxInfoLines)
        refuse(CRc3dElemList_t_::Err_Inner,
               core::localized("Das Netz hat %1 Info-Zeilen; ein XML-Dokument hält höchstens %2.",
                               "The net has %1 info lines; an XML document holds at most %2.")
                   .arg(aInfo.size())
                   .arg(maxInfoLines));
    // The document keeps tabs and line ends of a line but no other control character: the line would come back
    // without it.
    for (qsizetype n = 0; n < aInfo.size(); ++n) {
        const QString& line = aInfo[n];
        const auto bad = std::find_if(line.begin(), line.end(), [](QChar c) {
            return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
        });
        if (bad != line.end()) {
            QString shown = line;
            for (QChar& c : shown)
                if (c.unicode() < 0x20)
                    c = QLatin1Char(' ');
            refuse(CRc3dElemList_t_::Err_Inner,
                   core::localized("Info-Zeile %1: Der Text \"%2\" enthält ein Steuerzeichen (Code %3), das ein "
                                   "XML-Dokument nicht hält.",
                                   "Info line %1: the text \"%2\" holds a control character (code %3) that an XML "
                                   "document does not keep.")
                       .arg(n + 1)
                       .arg(shown)
                       .arg(int(bad->unicode())));
        }
    }
    writer->pushBranch("Info");
    writer->addLeave("Flags", static_cast<std::int32_t>(flagWord()));
    writer->addLeave("Lines", static_cast<std::int16_t>(aInfo.size()));
    for (const QString& line : aInfo)
        writer->addLeave("Info", line);
    writer->popBranch();
}

void RcNetElemList_t_::addBatch(std::vector<ZqElementsABC_t_*> batch) {
    const auto byId = [](const ZqElementsABC_t_* a, const ZqElementsABC_t_* b) { return a->getId() < b->getId(); };
    if (!std::is_sorted(batch.begin(), batch.end(), byId))
        std::sort(batch.begin(), batch.end(), byId);
    std::vector<ZqElementsABC_t_*> merged;
    merged.reserve(aItems.size() + batch.size());
    std::merge(aItems.begin(), aItems.end(), batch.begin(), batch.end(), std::back_inserter(merged), byId);
    aItems = std::move(merged);
}

// ---- the object

CRc3dElemList_t_::CRc3dElemList_t_() = default;

CRc3dElemList_t_::~CRc3dElemList_t_() {
    clear();
}

RcNetElemList_t_& CRc3dElemList_t_::ensureList() {
    if (!list_) {
        owned_ = std::make_unique<RcNetElemList_t_>();
        list_ = owned_.get();
    }
    return *list_;
}

void CRc3dElemList_t_::flush() const {
    if (pending_.empty())
        return;
    if (pendingOrder_ == -1)
        std::reverse(pending_.begin(), pending_.end());
    list_->addBatch(std::move(pending_));
    pending_.clear();
    pendingIds_.clear();
    pendingOrder_ = 0;
}

bool CRc3dElemList_t_::isPending(std::uint32_t id) const {
    if (pending_.empty())
        return false;
    if (pendingOrder_ != 2) {
        const std::uint32_t last = pending_.back()->getId();
        const int step = id > last ? 1 : (id < last ? -1 : 0);
        if (step == 0)
            return true;
        if (pendingOrder_ == 0 || pendingOrder_ == step) {
            pendingOrder_ = step;
            return false;
        }
        // The run turns: from now on the ids are kept in a set.
        pendingOrder_ = 2;
        for (const ZqElementsABC_t_* e : pending_)
            pendingIds_.insert(e->getId());
    }
    return pendingIds_.count(id) != 0;
}

RcNetElemList_t_* CRc3dElemList_t_::elemList() {
    if (list_)
        flush();
    return list_;
}

std::unique_ptr<RcNetElemList_t_> CRc3dElemList_t_::takeElemList() {
    if (list_)
        flush();
    cursor_ = -1;
    list_ = nullptr;
    return std::move(owned_);
}

void CRc3dElemList_t_::putElemList(RcNetElemList_t_* list) {
    clear();
    list_ = list;
}

void CRc3dElemList_t_::clear() {
    for (ZqElementsABC_t_* e : pending_)
        delete e;
    pending_.clear();
    pendingIds_.clear();
    pendingOrder_ = 0;
    owned_.reset();
    list_ = nullptr;
    cursor_ = -1;
}

long CRc3dElemList_t_::size() const {
    return list_ ? list_->getCount() + static_cast<long>(pending_.size()) : 0;
}

void CRc3dElemList_t_::add(CRc3dElem_t_* aElem) {
    if (!aElem)
        refuse(Err_UnknownType, QStringLiteral("try to add unknown type in Rc3dElemList_t_::add"));
    std::unique_ptr<RcElementsABC_t_> element = aElem->takeElemPtr();
    RcNetElemList_t_& list = ensureList();
    cursor_ = -1;
    const std::uint32_t id = element->getId();
    if (isPending(id) || list.getElem(id))
        refuse(Err_SameId, QStringLiteral("try to add a second elment with id: %1 in Rc3dElemList_t_::add").arg(id));
    if (pendingOrder_ == 2)
        pendingIds_.insert(id);
    pending_.push_back(element.release());
}

std::unique_ptr<CRc3dElem_t_> CRc3dElemList_t_::First() {
    cursor_ = -1;
    return Next();
}

std::unique_ptr<CRc3dElem_t_> CRc3dElemList_t_::Next() {
    if (!list_)
        return nullptr;
    flush();
    if (cursor_ < list_->getCount())
        ++cursor_;
    if (cursor_ >= list_->getCount())
        return nullptr;
    const ZqElementsABC_t_* element = (*list_)[cursor_];
    std::unique_ptr<RcElementsABC_t_> copy(dynamic_cast<RcElementsABC_t_*>(element->clone()));
    if (!copy)
        refuse(Err_UnknownType, QStringLiteral("element %1 is no pipe-net element").arg(element->getId()));
    const std::uint32_t kind = copy->getKind();
    return std::make_unique<CRc3dElem_t_>(kind, std::move(copy));
}

void CRc3dElemList_t_::clearInfo() {
    if (list_)
        list_->clearInfo();
}

void CRc3dElemList_t_::addInfo(const QString& sInfo) {
    ensureList().aInfo.push_back(sInfo);
}

long CRc3dElemList_t_::sizeInfo() const {
    return list_ ? static_cast<long>(list_->aInfo.size()) : 0;
}

QString CRc3dElemList_t_::Info(long lLine) const {
    const long count = sizeInfo();
    if (lLine < 0 || lLine >= count)
        refuse(Err_InfoIndex,
               QStringLiteral("lLine :%1 out of range [0, %2] in: property Info").arg(lLine).arg(count - 1));
    return list_->aInfo[static_cast<qsizetype>(lLine)];
}

bool CRc3dElemList_t_::linkCheck(RcNetElemList_t_& list) {
    // Clients set only the X and Y axes of an element; the third follows from them.
    for (ZqElementsABC_t_* e : list)
        if (e->getBase(2).isZero() && !e->isXbaseNotSet() && !e->isYbaseNotSet())
            e->setZbase();
    list.init(&frame_, corelib::ZqModulRC);
    return !frame_.hasMessages();
}

void CRc3dElemList_t_::failLinkCheck(const char* member) const {
    // The messages name the elements at fault; where in the program the refusal was raised tells the user nothing.
    QString text =
        core::localized("Das Netz ist nicht richtig verbunden (%1): ", "The net is not joined properly (%1): ")
            .arg(QLatin1String(member));
    QStringList found;
    for (const corelib::CZqErrMsg& message : frame_.messages())
        found << core::localized("Meldung %1: %2", "Message %1: %2").arg(message.m_lNum).arg(message.m_sMsg);
    text += found.isEmpty() ? core::localized("Die Prüfung nennt keine Ursache.", "The check names no cause.")
                            : found.join(QLatin1Char('\n'));
    refuse(Err_LinkCheck, text);
}

namespace {

QString writeDocument(RcNetElemList_t_& list) {
    corelib::CZqSaxWrite writer;
    writer.startDocument(CRc3dElemList_t_::xmlVersion);
    list.saveInfo(&writer);
    list.saveXml(writer, bldmodel::ZqXmlFlag_All);
    return writer.endDocument();
}

}  // namespace

QString CRc3dElemList_t_::Xml() {
    RcNetElemList_t_& list = ensureList();
    flush();
    if (!linkCheck(list))
        failLinkCheck("Xml");
    return writeDocument(list);
}

void CRc3dElemList_t_::writeXML(const QString& sPath) {
    RcNetElemList_t_& list = ensureList();
    flush();
    if (!linkCheck(list))
        failLinkCheck("writeXML");
    corelib::CZqSaxWrite writer;
    writer.startDocument(xmlVersion);
    list.saveInfo(&writer);
    list.saveXml(writer, bldmodel::ZqXmlFlag_All);
    writer.endDocument();
    writer.save(sPath);
}

void CRc3dElemList_t_::adoptRead(std::unique_ptr<RcNetElemList_t_> read, const char* member, const QString& file) {
    // What the link check found stays in the messages either way.
    if (!linkCheck(*read)) {
        if (!file.isEmpty())
            refuseFile(Err_LinkCheck, file,
                       core::localized("Ihre Elemente sind nicht richtig miteinander verbunden.",
                                       "Its elements are not joined together properly."));
        failLinkCheck(member);
    }
    clear();
    owned_ = std::move(read);
    list_ = owned_.get();
}

namespace {

std::unique_ptr<RcNetElemList_t_> readDocument(corelib::CZqSaxRead& reader) {
    auto read = std::make_unique<RcNetElemList_t_>();
    if (!reader.testBranch())
        return read;
    read->loadInfo(&reader);
    read->loadXml(reader, bldmodel::ZqXmlFlag_All);
    return read;
}

}  // namespace

void CRc3dElemList_t_::readXML(const QString& sPath) {
    corelib::CZqSaxRead reader;
    reader.startParse(sPath, xmlVersion);
    adoptRead(readDocument(reader), "readXML");
}

void CRc3dElemList_t_::putXml(const QString& sXml) {
    corelib::CZqSaxRead reader;
    reader.startParseXML(sXml, xmlVersion);
    adoptRead(readDocument(reader), "Xml");
}

void CRc3dElemList_t_::readAsc(const QString& sPath) {
    using core::localized;
    const auto refused = [&](std::int32_t code, const QString& cause) { refuseFile(code, sPath, cause); };
    ZQ_readAsc_t_ reader(sPath);
    if (reader.tooLarge())
        refused(Err_NoAccess, localized("Sie ist größer als %1 MB, mehr als ein Rohrnetz-Text hält.",
                                        "It is larger than %1 MB, more than a pipe-net text holds.")
                                  .arg(ascMaxFileSize >> 20));
    if (!reader.isGood())
        refused(Err_NoAccess,
                localized("Sie fehlt oder kann nicht gelesen werden.", "It is missing or cannot be read."));
    if (!reader.notAtEnd())
        refused(Err_NoAccess, localized("Die Datei ist leer.", "The file is empty."));
    RcAscNet net;
    if (!reader.readHeader(ascHeaderText, ascVersion))
        refused(Err_Inner, reader.errorMessage());
    // Only the header and the version, as a write leaves it that had no sound net to write: there is no net to take.
    if (!reader.notAtEnd())
        refused(Err_NoAccess, localized("Sie hält nach ihrer Kopfzeile und Version kein Element, also kein Netz.",
                                        "After its header and version it holds no element, hence no net."));
    if (!readAscNet(reader, net))
        refused(Err_Inner, reader.errorMessage());
    auto read = std::make_unique<RcNetElemList_t_>();
    read->aInfo = net.info;
    std::vector<ZqElementsABC_t_*> batch;
    std::unordered_set<std::uint32_t> ids;
    for (auto& element : net.elements) {
        if (!ids.insert(element->getId()).second)
            // A refusal of the file as a whole, as any other fault of its content: the code of a list's own
            // duplicate is for a second element added by the caller.
            refused(Err_Inner, localized("Zwei ihrer Elemente tragen dieselbe Nummer %1.",
                                         "Two of its elements bear the same number %1.")
                                   .arg(element->getId()));
    }
    for (auto& element : net.elements)
        batch.push_back(element.release());
    read->addBatch(std::move(batch));
    adoptRead(std::move(read), "readAsc", sPath);
}

void CRc3dElemList_t_::writeAsc(const QString& sPath) {
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    if (list_) {
        flush();
        if (!linkCheck(*list_))
            failLinkCheck("writeAsc");
        writeAscNet(writer, list_->aInfo, list_->items());
    }
    cursor_ = list_ ? list_->getCount() : -1;
    writer.save(sPath);
}

void CRc3dElemList_t_::getMessages(corelib::CZqErrList* ZqErrList) const {
    if (!ZqErrList)
        refuse(Err_NoErrList, QStringLiteral("ZqErrList is nothing or not a CZqErrList"));
    frame_.copyList(*ZqErrList, true);
}

}  // namespace pipecalc
