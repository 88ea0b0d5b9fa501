#include "pipecalc/net/link_container.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/undo.h"
#include "corelib/xml/document.h"
#include "datalink/source/datasource.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/default_labels.h"
#include "pipecalc/net/display_names.h"
#include "pipecalc/net/mask_data.h"
#include "pipecalc/records/xml_keys.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace pipecalc {
namespace {

using bldmodel::ZqElementsABC_t_;
using Base = bldmodel::ZqLinkContainer_t_;
using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

/// Whether two bodies take up some of the same room, or one stands on the other. Bodies side by side that only
/// touch, within a millimetre, do not; one resting on top of another does.
bool bodiesOverlap(const ZqCubeLikeABC_t_& a, const ZqCubeLikeABC_t_& b) {
    struct Box {
        ZqVectorFloat_t_ centre;
        ZqVectorFloat_t_ axis[3];
        float half[3] = {};
    };
    const auto boxOf = [](const ZqCubeLikeABC_t_& e, Box& box) {
        const ZqVectorFloat_t_ size(e.CubeSize);
        const float along[3] = {size.x, size.y, size.z};
        box.centre = ZqVectorFloat_t_(e.CubePos);
        for (int i = 0; i < 3; ++i) {
            if (e.getBase(i).len() < 1e-6F)
                return false;
            box.axis[i] = e.getBase(i).norm();
            box.half[i] = std::fabs(along[i]) / 2;
            box.centre += box.axis[i] * (along[i] / 2);
        }
        return true;
    };
    Box A, B;
    if (!boxOf(a, A) || !boxOf(b, B))
        return false;
    // Internal units per millimetre.
    constexpr float touching = float(corelib::internalUnitsPerMetre) / 1000.0F;
    const ZqVectorFloat_t_ between = B.centre - A.centre;
    // Two boxes are apart when their shadows on one of these axes are.
    const auto apartAlong = [&](const ZqVectorFloat_t_& axis) {
        const float length = axis.len();
        if (length < 1e-4F)
            return false;
        const ZqVectorFloat_t_ l = axis / length;
        float reach = 0;
        for (int i = 0; i < 3; ++i)
            reach += A.half[i] * std::fabs(A.axis[i] * l) + B.half[i] * std::fabs(B.axis[i] * l);
        const bool upright = std::fabs(l.z) > 0.999F;
        return upright ? std::fabs(between * l) > reach + touching : std::fabs(between * l) >= reach - touching;
    };
    for (int i = 0; i < 3; ++i)
        if (apartAlong(A.axis[i]) || apartAlong(B.axis[i]))
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (apartAlong(A.axis[i] % B.axis[j]))
                return false;
    return true;
}

/// Whether the stored colour list has one item per entry of the first inscription list, as it is built.
bool coloursFitLabels(corelib::CZqXml& xml) {
    const auto name = [](std::int32_t n) { return RcLinkContainer_t_::getXmlName(n); };
    xml.reset();
    int entries = -1;
    if (xml.getFirstBranch(name(bldmodel::ZqXmlName_inscriptionInfo)) &&
        xml.getFirstBranch(name(bldmodel::ZqXmlName_allInscription)) &&
        xml.getFirstBranch(name(bldmodel::ZqXmlName_inscriptionList)) &&
        xml.getFirstBranch(name(bldmodel::ZqXmlName_inscriptionElemList)))
        entries = xml.getBranchCount(name(bldmodel::ZqXmlName_inscriptionInfo));
    xml.reset();
    int items = -2;
    if (xml.getFirstBranch(name(bldmodel::ZqXmlName_colorElements)))
        items = xml.getBranchCount(name(bldmodel::ZqXmlName_inscriptionElemList));
    xml.reset();
    return entries == items;
}

}  // namespace

void RcLinkContainer_t_::writeDefaultLabels() {
    writeDefaultLabelLists();
    corelib::CZqXml& xml = settings();
    xml.reset();
    while (xml.getFirstBranch(getXmlName(bldmodel::ZqXmlName_colorElements)))
        xml.delCurBranch();
    writeDefaultColourList();
}

void RcLinkContainer_t_::writeDefaultLabelLists() {
    corelib::CZqXml& xml = settings();
    // Lists of an earlier layout are replaced as a whole: the tables are built from this one only.
    xml.reset();
    while (xml.getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionInfo)))
        xml.delCurBranch();
    xml.reset();
    startInscriptionInfo();
    for (int list = 0; list < defaultLabelListCount; ++list) {
        startInscriptionList();
        for (const RcLabelEntry& entry : defaultLabelEntries()) {
            if (entry.kind == RcLabelEntry::Branch) {
                addBranch(entry.flag, entry.level, entry.flagBit);
                continue;
            }
            // A new window shows no element kind's flag until the user switches the kind on; its lines are
            // chosen all the same, so that switching it on shows the number.
            startElem(entry.flag, entry.level, false);
            for (const RcLabelPart& part : entry.parts)
                addElemData(part.flag, part.type, part.unitType, part.unitKind, part.precision, part.unitText,
                            part.visible, part.unitShown);
            endElem();
        }
        endInscriptionList();
    }
    xml.reset();
}

void RcLinkContainer_t_::writeDefaultColourList() {
    corelib::CZqXml& xml = settings();
    const QString& branch = getXmlName(bldmodel::ZqXmlName_colorElements);
    const QString& descName = getXmlName(bldmodel::ZqXmlName_colorDesc);
    // What the user chose in a stored colour branch: its leaves, its area branches and its colourings. The item
    // list is built anew from the inscription lists.
    std::vector<std::pair<QString, core::Variant>> headLeaves;
    std::vector<std::pair<QString, QString>> headBranches;
    std::vector<QString> descs;
    xml.reset();
    const bool stored = xml.getFirstBranch(branch);
    if (stored) {
        xml.forEachLeave(
            [&](const QString& name, const core::Variant& value) { headLeaves.emplace_back(name, value); });
        for (const std::int32_t area : {bldmodel::ZqXmlName_inNet, bldmodel::ZqXmlName_outNet}) {
            const QString& name = getXmlName(area);
            if (xml.getFirstBranch(name)) {
                headBranches.emplace_back(name, xml.getCurBranchXML());
                xml.popBranch();
            }
        }
        if (xml.getFirstBranch(descName)) {
            do
                descs.push_back(xml.getCurBranchXML());
            while (xml.getNextBranch(descName));
            xml.popBranch();
        }
        xml.reset();
        while (xml.getFirstBranch(branch))
            xml.delCurBranch();
    }
    xml.reset();
    // The colour entries follow the first list; the colourings go into the branch made with them.
    bldmodel::ZqInstallationInfo_t_ info;
    bldmodel::ZqColorElements_t_ colours;
    bldmodel::ZqInscriptionSettings_t_ tables;
    tables.initFlagDataPointer(xml, info, nullptr);
    tables.initColorData(xml, info, view());
    startColorDesc(info, colours);
    if (descs.empty())
        for (const RcColorDesc& colour : defaultColorDescs())
            addColorDesc(colour.criterion, colour.entry, colour.part, colour.frame, colour.visible);
    endColorDesc();
    if (!stored)
        return;
    ZQ_CHECK(xml.getFirstBranch(branch));
    for (const auto& [name, value] : headLeaves)
        if (!xml.setLeave(name, value))
            xml.addLeave(name, value);
    for (const auto& [name, text] : headBranches) {
        while (xml.getFirstBranch(name))
            xml.delCurBranch();
        xml.pushBranchXML(text);
        xml.popBranch();
    }
    for (const QString& text : descs) {
        xml.pushBranchXML(text);
        xml.popBranch();
    }
    xml.reset();
}

void addPipeNetDxfLayers(bldmodel::ZqDxfLayerContainer_t_& layers) {
    layers.add("ZQ-PIPE-HOT", 12);
    layers.add("ZQ-PIPE-COLD", 16);
    layers.add("ZQ-RADIATOR", 2);
    layers.add("ZQ-COMPONENT", 2);
    layers.add("ZQ-CONNECTION", 2);
}

bool RcLinkContainer_t_::exportDxf() {
    bldmodel::ZqDxfLayerContainer_t_ layers;
    addPipeNetDxfLayers(layers);
    return writeDxf("_rc", layers);
}

RcLinkContainer_t_::RcLinkContainer_t_() : Base(1) {
    addActiveRootKind(RcElem_ROOT, RcROOT_t_::Mutant_real, 0);
    addPassiveRootKind(RcElem_ROOT, RcROOT_t_::Mutant_virtual, 0);
}

void RcLinkContainer_t_::writeNewWindowSettings() {
    writeDefaultLabels();
    startData.setDefaultConsumerConditions();
    writeStartData();
}

void RcLinkContainer_t_::writeStartData() {
    corelib::CZqXml& xml = settings();
    xml.reset();
    startData.writeStartValues(xml);
    xml.reset();
    startData.writeConsumerConditions(xml);
    xml.reset();
}

void RcLinkContainer_t_::readStartData() {
    corelib::CZqXml& xml = settings();
    xml.reset();
    startData.readStartValues(xml);
    xml.reset();
    startData.readConsumerConditions(xml);
    xml.reset();
}

void RcLinkContainer_t_::loadData(const QString&, std::int32_t) {
    // The building model writes its own part of a new window and saves it; the net's part follows here.
    bLoading = true;
    try {
        Base::loadData(settingsName, settingsFileVersion);
    } catch (...) {
        bLoading = false;
        throw;
    }
    bLoading = false;
    try {
        readNetSettings();
    } catch (const core::Error& error) {
        // A value of the net's own part that does not read spoils the document as one of the model's part does.
        startData = RcNetStartData();
        bLoading = true;
        try {
            startWithDefaultSettings(error.description());
        } catch (...) {
            bLoading = false;
            throw;
        }
        bLoading = false;
        readNetSettings();
    }
}

void RcLinkContainer_t_::readNetSettings() {
    settings().reset();
    const QString& startValues = *pipeNetXmlName(RcXmlName_StartValues);
    bNewWindow = !settings().getFirstBranch(startValues);
    // Every save writes the branch: a document read from its file without it is damaged, not a new window's.
    if (bNewWindow && settingsFromFile())
        throw core::Error(core::errc::objectNotSet,
                          core::localized("Der Zweig „%1“ fehlt.", "The branch \"%1\" is missing.").arg(startValues));
    if (bNewWindow) {
        writeNewWindowSettings();
        saveData();
    } else {
        reloadData();
    }
    settings().reset();
    const bool current = settings().getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionInfo)) &&
                         settings().getFirstBranch(getXmlName(bldmodel::ZqXmlName_allInscription)) &&
                         settings().getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionList));
    settings().reset();
    const bool coloursCurrent = settings().getFirstBranch(getXmlName(bldmodel::ZqXmlName_colorElements)) &&
                                settings().getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionElemList));
    settings().reset();
    // A stored document keeps what it holds: only what is missing is added.
    if (!current)
        writeDefaultLabelLists();
    if (!coloursCurrent || (!current && !coloursFitLabels(settings())))
        writeDefaultColourList();
    if (!current || !coloursCurrent)
        saveData();
    initNames();
}

void RcLinkContainer_t_::saveData() {
    if (!bLoading)
        writeStartData();
    Base::saveData();
}

bool RcLinkContainer_t_::colorBorders(float& min, float& max) {
    if (!pData)
        return false;
    bool any = false;
    for (ZqElementsABC_t_* e : pData->elements()) {
        auto* rc = dynamic_cast<RcElementsABC_t_*>(e);
        const bldmodel::ZqColorInfo_t_* item = nullptr;
        core::Variant value;
        if (!rc || rc->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet) ||
            !rc->colorValue(labels().aColorInfo, this, pData->calcData(), &pData->elements(), item, value))
            continue;
        if (item->sType != QLatin1String("F") && item->sType != QLatin1String("I"))
            continue;
        const float v = value.toFloat();
        min = any ? std::min(min, v) : v;
        max = any ? std::max(max, v) : v;
        any = true;
    }
    return any;
}

void RcLinkContainer_t_::reloadData() {
    Base::reloadData();
    readStartData();
}

bool RcLinkContainer_t_::isLimitElem(const ZqElementsABC_t_* element) {
    const std::uint32_t kind = element ? element->getKind() : 0;
    return kind == RcElem_RVB || kind == RcElem_RHK || kind == RcElem_RHKE;
}

void RcLinkContainer_t_::getUserInfo(std::int32_t hint, QString& tip, QString& status) {
    userHint(hint, tip, status);
}

QString RcLinkContainer_t_::getXmlName(std::int32_t name) {
    if (const QString* key = pipeNetXmlName(name))
        return *key;
    return Base::getXmlName(name);
}

void RcLinkContainer_t_::notifyHkCount(ZqElementsABC_t_* element, bool added) {
    if (!isLimitElem(element) || getFlag(NoHkCountNotice) || !pEvents)
        return;
    auto* consumer = dynamic_cast<RcElementsABC_t_*>(element);
    if (!consumer)
        return;
    const corelib::ZqRaumNrTeile_t_& room = consumer->roomNumber;
    if (room.Buil.isEmpty() || room.Flor.isEmpty() || room.Unit.isEmpty() || room.Room.isEmpty() ||
        consumer->HkNr.isEmpty())
        return;
    const RcElementHk_t_* hk = consumer->getRadiatorData();
    if (!hk || (hk->CaMod != RcRadcorMode_power_Radcor && hk->CaMod != RcRadcorMode_power_Radcor_DIN))
        return;
    pEvents->raiseChangeHkCount(room.Buil.text(), room.Flor.text(), room.Unit.text(), room.Room.text(),
                                consumer->HkNr.text(), added);
}

const ZqElementsABC_t_* RcLinkContainer_t_::bodyInTheWay(const ZqElementsABC_t_& element) const {
    const auto* body = dynamic_cast<const RcCubeConsumer*>(&element);
    if (!body || !pData)
        return nullptr;
    for (const ZqElementsABC_t_* e : pData->elements()) {
        // A boiler's box takes up room as a consumer's body does.
        const auto* standing = dynamic_cast<const ZqCubeLikeABC_t_*>(e);
        if (!standing || standing == body ||
            e->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding | ZqElementsABC_t_::ZqWork_Virtual))
            continue;
        if (bodiesOverlap(*body, *standing))
            return e;
    }
    return nullptr;
}

namespace {

/// The body of a radiator, special radiator, consumer or boiler; asked by kind first, as a net holds many pipes.
const ZqCubeLikeABC_t_* bodyOf(const ZqElementsABC_t_& e) {
    const std::uint32_t kind = e.getKind();
    if (kind != RcElem_RHK && kind != RcElem_RHKE && kind != RcElem_RVB && kind != RcElem_RKES)
        return nullptr;
    return dynamic_cast<const ZqCubeLikeABC_t_*>(&e);
}

/// The straight line of a pipe or root between its first two openings; none for a body, a fitting, an element that
/// sits on a pipe, or one at a single point.
std::optional<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> pipeLine(const ZqElementsABC_t_& e) {
    if (e.getOpenCount() < 2 || !e.getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) ||
        e.getWorkFlag(ZqElementsABC_t_::ZqWork_Extra | ZqElementsABC_t_::ZqWork_Link |
                      ZqElementsABC_t_::ZqWork_PointLike) ||
        bodyOf(e))
        return std::nullopt;
    return std::pair{e.open(0).aPos, e.open(1).aPos};
}

/// Whether the element stands in the net as it is drawn: not one being placed, nor a helper of the view.
bool stands(const ZqElementsABC_t_& e, const ZqElementsABC_t_& placed) {
    return &e != &placed && e.getId() != placed.getId() &&
           !e.getWorkFlag(ZqElementsABC_t_::ZqWork_Adding | ZqElementsABC_t_::ZqWork_Virtual |
                          ZqElementsABC_t_::ZqWork_Copying | ZqElementsABC_t_::ZqWork_Moving);
}

}  // namespace

bool RcLinkContainer_t_::meetsABody(const ZqElementsABC_t_& element) const {
    if (!pData)
        return false;
    if (const auto line = pipeLine(element)) {
        for (const ZqElementsABC_t_* e : pData->elements())
            if (const ZqCubeLikeABC_t_* body = bodyOf(*e);
                body && stands(*e, element) && body->runsThrough(line->first, line->second))
                return true;
        return false;
    }
    const ZqCubeLikeABC_t_* body = bodyOf(element);
    if (!body)
        return false;
    for (const ZqElementsABC_t_* e : pData->elements()) {
        if (!stands(*e, element))
            continue;
        if (const ZqCubeLikeABC_t_* other = bodyOf(*e)) {
            if (bodiesOverlap(*body, *other))
                return true;
        } else if (const auto line = pipeLine(*e); line && body->runsThrough(line->first, line->second)) {
            return true;
        }
    }
    return false;
}

void RcLinkContainer_t_::wasAdded(ZqElementsABC_t_* element) {
    notifyHkCount(element, true);
}

void RcLinkContainer_t_::willRemoved(ZqElementsABC_t_* element) {
    notifyHkCount(element, false);
}

RcElementsABC_t_* RcLinkContainer_t_::consumerAt(const bldmodel::ZqPoint_t_& at) const {
    if (!pData || !pData->document())
        return nullptr;
    pData->document()->findMaskElement(at);
    for (ZqElementsABC_t_* e : pData->found()) {
        const std::uint32_t kind = e->getKind();
        if (kind == RcElem_RVB || kind == RcElem_RHK || kind == RcElem_RHKE)
            return dynamic_cast<RcElementsABC_t_*>(e);
    }
    return nullptr;
}

bool RcLinkContainer_t_::isValidDropDataPos(const QString&, const bldmodel::ZqPoint_t_& at) {
    return consumerAt(at) != nullptr;
}

void RcLinkContainer_t_::doDropData(const QString& text, const bldmodel::ZqPoint_t_& at) {
    RcElementsABC_t_* consumer = consumerAt(at);
    if (!consumer)
        return;
    bldmodel::Zq3dData_t_& document = *pData->document();
    auto undo = std::make_unique<bldmodel::Zq3dReverse_t_>(dropUndoAction);
    willRemoved(consumer);
    if (document.getFlag(bldmodel::Zq3dData_t_::MaskDrawn))
        document.drawMaskElems();
    document.netEditing().willChange(consumer, undo.get());
    parseDragHkListData(text, &consumer->roomNumber, &consumer->HkNr, consumer->getRadiatorData());
    document.netEditing().hasChanged(consumer);
    wasAdded(consumer);
    RcRVE_t_* supply = nullptr;
    RcRVE_t_* ret = nullptr;
    getValvePair(consumer, supply, ret);
    for (RcRVE_t_* valve : {supply, ret}) {
        if (!valve)
            continue;
        undo->willChanged(valve);
        valve->roomNumber = consumer->roomNumber;
    }
    pData->saveUndo(std::move(undo), true);
}

void RcLinkContainer_t_::getStrangList(datalink::CZQCMDatasource& source) {
    ZQ_CHECK(pData);
    source.InitVariantArray(static_cast<int>(pData->strand().getCount()), false);
    std::int32_t row = 0;
    for (ZqElementsABC_t_* e = getNextStrangLeaf(0); e; e = getNextStrangLeaf(e->getStoredSerialNum())) {
        const auto* rc = dynamic_cast<const RcElementsABC_t_*>(e);
        if (!rc)
            break;
        rc->addStrangRow(source, row);
    }
}

void RcLinkContainer_t_::getStrangElementList(std::uint32_t id, datalink::CZQCMDatasource& source) {
    ZQ_CHECK(pData);
    bldmodel::ZqElementList_t_& strand = pData->strand();
    if (!collectStrand(id, strand))
        return;
    // The first listed element of each serial number, in one pass.
    std::map<std::uint32_t, const RcElementsABC_t_*> bySerial;
    for (ZqElementsABC_t_* e : strand)
        if (const auto* rc = dynamic_cast<const RcElementsABC_t_*>(e))
            bySerial.emplace(rc->getStoredSerialNum(), rc);
    bySerial.erase(0);
    if (bySerial.empty())
        return;
    std::int32_t row = 0;
    for (auto it = bySerial.rbegin(); it != bySerial.rend(); ++it)
        it->second->addStrangElementRow(source, row);
}

ZqElementsABC_t_* RcLinkContainer_t_::findConnected(ZqElementsABC_t_* pStart, std::uint16_t opening,
                                                    std::uint32_t type) {
    ZQ_CHECK(pStart);
    ZqElementsABC_t_* n = pStart->open(opening).pNeighbour;
    if (!n || n->getKind() == type)
        return n;
    if (n->getKind() == RcElem_RGLA) {
        for (const bldmodel::ZqOpenPoint_t_& o : n->openings())
            if (o.pNeighbour && o.pNeighbour != pStart && o.pNeighbour->getKind() == type)
                return o.pNeighbour;
    }
    return nullptr;
}

void RcLinkContainer_t_::getValvePair(ZqElementsABC_t_* consumer, RcRVE_t_*& supply, RcRVE_t_*& ret) const {
    auto* a = dynamic_cast<RcRR_t_*>(findConnected(consumer, 0, RcElem_RR));
    auto* b = dynamic_cast<RcRR_t_*>(findConnected(consumer, 1, RcElem_RR));
    const auto flow = [](const RcRR_t_* p) { return p && (p->nSide & RcRR_t_::Side_Flow); };
    const auto back = [](const RcRR_t_* p) { return p && (p->nSide & RcRR_t_::Side_Return); };
    if (a && b) {
        if (flow(b))
            std::swap(a, b);
    } else {
        if (b && flow(b)) {
            a = b;
            b = nullptr;
        }
        if (a && back(a)) {
            b = a;
            a = nullptr;
        }
    }
    supply = a ? findValveNearConsumer(a) : nullptr;
    ret = b ? findValveNearConsumer(b) : nullptr;
}

RcRVE_t_* RcLinkContainer_t_::findValveNearConsumer(ZqElementsABC_t_* pParent) const {
    ZQ_CHECK(pParent);
    if (!pParent->getDbFlag(ZqElementsABC_t_::ZqGetExtra) || !pData)
        return nullptr;
    std::uint16_t k = bldmodel::ZqNoOpen;
    for (std::uint16_t i = 0; i < pParent->getOpenCount() && k == bldmodel::ZqNoOpen; ++i)
        if (findConnected(pParent, i, RcElem_RHK) || findConnected(pParent, i, RcElem_RVB))
            k = i;
    if (k == bldmodel::ZqNoOpen)
        return nullptr;
    const ZqVectorLong_t_ at = pParent->open(k).aPos;
    RcRVE_t_* nearest = nullptr;
    double best = 0;
    for (ZqElementsABC_t_* extra : pData->elements().getZusElems(pParent->getId())) {
        auto* valve = dynamic_cast<RcRVE_t_*>(extra);
        if (!valve)
            continue;
        const ZqVectorLong_t_ d = valve->open(0).aPos - at;
        const double distance =
            std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z);
        if (!nearest || distance < best) {
            nearest = valve;
            best = distance;
        }
    }
    return nearest;
}

namespace {

void addOnce(bldmodel::ZqElementList_t_& list, ZqElementsABC_t_* e) {
    if (e && !list.getElem(e->getId()))
        list.add(e);
}

/// The neighbour of a two-opening element on the other side from `from`.
ZqElementsABC_t_* onwards(const ZqElementsABC_t_& e, const ZqElementsABC_t_* from) {
    for (const bldmodel::ZqOpenPoint_t_& o : e.openings())
        if (o.pNeighbour && o.pNeighbour != from)
            return o.pNeighbour;
    return nullptr;
}

}  // namespace

void RcLinkContainer_t_::addStrandPath(ZqElementsABC_t_* e, ZqElementsABC_t_* f,
                                       bldmodel::ZqElementList_t_& list) const {
    while (e) {
        if (isActiveRoot(e, 0)) {
            addOnce(list, e);
            return;
        }
        if (e->getKind() != RcElem_ROOT)
            addOnce(list, e);
        addOnce(list, e->getJoined());
        if (e->getDbFlag(ZqElementsABC_t_::ZqGetExtra) && pData)
            for (ZqElementsABC_t_* extra : pData->elements().getZusElems(e->getId()))
                addOnce(list, extra);
        if (!f)
            return;
        ZqElementsABC_t_* next = nullptr;
        if (e->getKind() == RcElem_ROOT) {
            const std::uint16_t at = e->getOpenNumberOf(f->getId());
            if (at == bldmodel::ZqNoOpen)
                return;
            next = e->open(e->otherEnd(at)).pNeighbour;
        } else {
            const std::uint16_t parent = e->getParentRef();
            if (parent == 0 || parent == ZqElementsABC_t_::noParent || parent > e->getOpenCount())
                next = onwards(*e, f);
            else
                next = e->open(static_cast<std::uint16_t>(parent - 1)).pNeighbour;
        }
        if (next && list.getElem(next->getId()))
            return;
        f = e;
        e = next;
    }
}

RcElementsABC_t_* RcLinkContainer_t_::collectStrand(std::uint32_t id, bldmodel::ZqElementList_t_& list) const {
    list.clear();
    ZqElementsABC_t_* e = pData ? pData->elements().getElem(id) : nullptr;
    if (!e)
        return nullptr;
    if (e->getKind() == RcElem_RHKE && e->getJoined())
        e = e->getJoined();
    addStrandPath(e, nullptr, list);
    addStrandPath(e->getOpenCount() > 0 ? e->open(0).pNeighbour : nullptr, e, list);
    addStrandPath(e->getOpenCount() > 1 ? e->open(1).pNeighbour : nullptr, e, list);
    return dynamic_cast<RcElementsABC_t_*>(e);
}

void RcLinkContainer_t_::collectNetLoop(bldmodel::ZqIdList_t_& ids, ZqElementsABC_t_* a, ZqElementsABC_t_* b) const {
    const auto* consumer = dynamic_cast<const RcElementsABC_t_*>(a);
    if (consumer && consumer->hasHkData() && !ids.isInList(a->getId())) {
        ids.add(a->getId());
        const std::uint16_t towards = b ? a->getOpenNumberOf(b->getId()) : bldmodel::ZqNoOpen;
        if (towards != bldmodel::ZqNoOpen)
            collectNetLoop(ids, a, a->open(a->otherEnd(towards)).pNeighbour);
    } else if (a) {
        ids.add(a->getId());
    }
    while (b) {
        if (ids.isInList(b->getId()) || isActiveRoot(b, 0))
            return;
        ids.add(b->getId());
        ZqElementsABC_t_* next = nullptr;
        if (b->getKind() == RcElem_ROOT && b->getMutant() == RcROOT_t_::Mutant_virtual) {
            const std::uint16_t at = a ? b->getOpenNumberOf(a->getId()) : bldmodel::ZqNoOpen;
            if (at != bldmodel::ZqNoOpen)
                next = b->open(b->otherEnd(at)).pNeighbour;
        } else {
            const std::uint16_t p = b->getParentRef();
            if (p >= 1 && p <= b->getOpenCount())
                next = b->open(static_cast<std::uint16_t>(p - 1)).pNeighbour;
        }
        a = b;
        b = next;
    }
}

RcRR_t_* RcLinkContainer_t_::createSupplyPipe() const {
    auto* pipe = new RcRR_t_();
    pipe->nSide = RcRR_t_::newFlowPipe;
    pipe->getStartValues(*this);
    return pipe;
}

RcRR_t_* RcLinkContainer_t_::createReturnPipe() const {
    auto* pipe = new RcRR_t_();
    pipe->nSide = RcRR_t_::newReturnPipe;
    pipe->getStartValues(*this);
    return pipe;
}

std::vector<bldmodel::ZqElementsABC_t_*> RcLinkContainer_t_::getMaskPartners(bldmodel::ZqElementsABC_t_* element) {
    std::vector<bldmodel::ZqElementsABC_t_*> partners;
    if (auto* rc = dynamic_cast<RcElementsABC_t_*>(element))
        for (RcElementsABC_t_* other : maskPartners(*rc, pData))
            partners.push_back(other);
    return partners;
}

}  // namespace pipecalc
