// The calculation object's net going to and coming from XML and RC-ASC files, through an element-list object.

#include "corelib/errors/exception.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/server/calc.h"

namespace pipecalc {

// Creates the empty net on first use. The reference holds only until a reading or conversion
// replaces `net_`, so fetch it anew afterwards.
RcNetElemList_t_& CZqCalc::net() {
    if (!net_)
        net_ = std::make_unique<RcNetElemList_t_>();
    return *net_;
}

bool CZqCalc::askUserBreak() const {
    bool breakOff = false;
    queryUserBreak(breakOff);
    return breakOff;
}

template <class Read>
void CZqCalc::readNet(CRc3dElemList_t_* aList, Read read) {
    // With a caller's list nothing is checked here: its messages stay in it for the caller to look
    // at.
    if (aList) {
        read(*aList);
        return;
    }
    CRc3dElemList_t_ temporary;
    read(temporary);
    corelib::CZqErrList messages;
    temporary.getMessages(&messages);
    // Both checks come before `net_` is touched, so a failed read or a reported message leaves the
    // old net in place.
    ZQ_CHECK(messages.isEmpty());
    std::unique_ptr<RcNetElemList_t_> taken = temporary.takeElemList();
    ZQ_CHECK(taken != nullptr);
    net_ = std::move(taken);
}

void CZqCalc::readXML(const QString& sPath, CRc3dElemList_t_* aList) {
    readNet(aList, [&](CRc3dElemList_t_& list) { list.readXML(sPath); });
}

void CZqCalc::PutXML(CRc3dElemList_t_* aList, const QString& newVal) {
    readNet(aList, [&](CRc3dElemList_t_& list) { list.putXml(newVal); });
}

void CZqCalc::readAsc(const QString& sPath, CRc3dElemList_t_* aList) {
    readNet(aList, [&](CRc3dElemList_t_& list) { list.readAsc(sPath); });
}

void CZqCalc::writeXML(const QString& sPath) {
    CRc3dElemList_t_ lent;
    // Goes through `net()` rather than `net_`, so that an object without a net lends an empty one
    // instead of a null pointer.
    lent.putElemList(&net());
    lent.writeXML(sPath);
}

QString CZqCalc::GetXML() {
    CRc3dElemList_t_ lent;
    lent.putElemList(&net());
    return lent.Xml();
}

void CZqCalc::writeAsc(const QString& sPath) {
    CRc3dElemList_t_ lent;
    lent.putElemList(&net());
    lent.writeAsc(sPath);
}

}  // namespace pipecalc
