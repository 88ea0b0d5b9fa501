// The calculation object's net going to and coming from XML and RC-ASC files, through an element-list object.

#include "corelib/errors/exception.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/automation/server/sorted_lists.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/valves/net_makers.h"

namespace pipecalc {

// Creates an empty net on first use, so callers need no null test. The reference ends when net_ is
// replaced, as readNet does; don't keep it across a read.
RcNetElemList_t_& CZqCalc::net() {
    if (!net_)
        net_ = std::make_unique<RcNetElemList_t_>();
    return *net_;
}

QStringList CZqCalc::usedMakers() {
    return netMakers(net());
}

std::optional<std::vector<CZqCalc::JoinedConsumer>> CZqCalc::usedJoinedConsumer() const {
    state();  // only an opened object answers
    // The radiator module sizes the consumers in these two modes.
    constexpr std::int32_t joinedModes[] = {6, 7};
    ZqHkSortList_t_ sorted;
    // Tested directly because this const method must not create a net through net(); without one
    // the result is nullopt.
    if (net_) {
        for (bldmodel::ZqElementsABC_t_* element : *net_) {
            const std::uint32_t kind = element->getKind();
            if (kind != RcElem_RVB && kind != RcElem_RHK && kind != RcElem_RHKE)
                continue;
            auto* consumer = dynamic_cast<RcElementsABC_t_*>(element);
            RcElementHk_t_* pHk = consumer ? consumer->getRadiatorData() : nullptr;
            ZQ_CHECK(pHk);
            if (std::find(std::begin(joinedModes), std::end(joinedModes), pHk->CaMod) == std::end(joinedModes))
                continue;
            ZqHkSort_t_ entry;
            entry.pElem = element;
            entry.room = consumer->roomNumber;
            // The radiator's designation is its number in the room, not the type text of its record.
            entry.sDesignation = consumer->HkNr.text();
            // Two consumers with designation "1" in the same room end as one entry with nCount 2,
            // which keeps the pElem of the first. Entries stay sorted by room, then designation,
            // and the columns below take over that order.
            sorted.addCount(entry);
        }
    }
    if (sorted.isEmpty())
        return std::nullopt;
    std::vector<JoinedConsumer> columns;
    for (const ZqHkSort_t_& entry : sorted) {
        columns.push_back({entry.room.Buil.text(), entry.room.Flor.text(), entry.room.Unit.text(),
                           entry.room.Room.text(), entry.sDesignation, entry.nCount});
    }
    return columns;
}

bool CZqCalc::askUserBreak() const {
    // Starts as false, so the run goes on unless a receiver of the event sets it.
    bool breakOff = false;
    queryUserBreak(breakOff);
    return breakOff;
}

// With aList given, the data goes there and the object's own net stays untouched. Without it, a
// temporary list is read first and net_ is replaced last, so an exception during reading leaves
// the old net in place.
template <class Read>
void CZqCalc::readNet(CRc3dElemList_t_* aList, Read read) {
    if (aList) {
        read(*aList);
        return;
    }
    CRc3dElemList_t_ temporary;
    read(temporary);
    corelib::CZqErrList messages;
    // Reading can leave messages without throwing, so they are checked before the net is taken
    // over.
    temporary.getMessages(&messages);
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
    // The net is only lent: the list gets a plain pointer while net_ remains the owner. If there
    // is no net yet, net() supplies an empty one.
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
