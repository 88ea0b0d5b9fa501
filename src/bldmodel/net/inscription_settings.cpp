/*
 * Reads the inscription and colour settings of a net from an XML tree into lists and builds tables
 * that find an entry by its number. initFlagDataPointer fills the inscription lists and must run
 * first, because the colour part copies the selected list and checks itself against it. initNames
 * runs the whole chain: inscriptions, default colour settings if the tree has none, colour
 * conditions, border levels, and last the list behind the quick info. The tables and list pointers
 * refer into vectors owned by the caller's structures or by this object, so refilling those
 * vectors means rebuilding them. The methods share one cursor in the tree; those that move it
 * mostly end with a reset to leave it at a known place. conditionColor then turns a value into a
 * colour from the conditions read here.
 */
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/records/settings_leaf.h"

#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/net/xml_names.h"
#include "bldmodel/records/canvas.h"
#include "corelib/errors/exception.h"
#include "corelib/xml/document.h"
#include "datalink/units/units.h"
#include "platform/core/ui.h"

#include <cmath>

namespace bldmodel {

namespace {

QString key(ZqXmlName_t_ n) {
    return xmlName(n);
}

// Reads a leaf of the branch the cursor stands in, so the caller must have entered the right
// branch before.
std::int32_t readInt(corelib::CZqXml& xml, ZqXmlName_t_ n) {
    return ZqSettingsLeaf_t_(xml, key(n)).toInt();
}

/// Enters the first branch of the name, which the settings must hold; the check names the branch as the settings
/// reader always has, blank included.
void enterFirst(corelib::CZqXml& xml, ZqXmlName_t_ n, bool inner = false) {
    // On success the cursor stays inside the branch found, and the reads that follow are relative
    // to it.
    if (xml.getFirstBranch(key(n)))
        return;
    static constexpr const char* names[] = {"inscriptionInfo", "allInscription", "inscriptionList",
                                            "inscriptionElemList"};
    // Names other than the first three are reported as inscriptionElemList, so a call with a new
    // name needs its own entry here.
    const char* name = n == ZqXmlName_inscriptionInfo   ? names[0]
                       : n == ZqXmlName_allInscription  ? names[1]
                       : n == ZqXmlName_inscriptionList ? names[2]
                                                        : names[3];
    corelib::failCheck(
        QStringLiteral("ZQ_PARANOIA_CHECK: (*pXml)->%1getFirstBranch(getXmlName(QUELLONLib::ZqXmlName_%2))")
            .arg(inner ? QStringLiteral(" ") : QString(), QLatin1String(name)));
}

std::int32_t typeOf(const QString& text) {
    return static_cast<std::int32_t>(datalink::CZqCMUnits::StrToEnumTyp(text));
}

// The lists keep the type as a plain integer, so these are cast once to be compared with eType
// directly.
constexpr std::int32_t typText = static_cast<std::int32_t>(datalink::eTyp::TypA);
constexpr std::int32_t typEnum = static_cast<std::int32_t>(datalink::eTyp::TypEnum);
constexpr std::int32_t typInt = static_cast<std::int32_t>(datalink::eTyp::TypI);
constexpr std::int32_t typFloat = static_cast<std::int32_t>(datalink::eTyp::TypF);

}  // namespace

// Inscriptions

void indexByName(ZqElementInfoList_t_* list, std::vector<ZqElementInfo_t_*>& module,
                 std::vector<ZqElementInfo_t_*>& kernel) {
    // The tables receive addresses of the list's own entries. They hold until the list grows, is
    // cleared or is destroyed, so it must be complete before this call.
    ZQ_CHECK(list);
    // Numbers below 1000 index the kernel table directly, the others the module table after taking
    // off 1000. An entry 1003 asks for 1003 - 999 = 4 module slots and lands in slot 3.
    std::size_t moduleCount = 0, kernelCount = 0;
    for (const ZqElementInfo_t_& entry : *list) {
        const std::int32_t lPos = entry.eName;
        ZQ_CHECK(lPos >= 0L);
        if (lPos < 1000)
            kernelCount = std::max(kernelCount, std::size_t(lPos) + 1);
        else
            moduleCount = std::max(moduleCount, std::size_t(lPos) - 999);
    }
    // The global flag and the universal pipe look up their own entries by number: a kernel part that is
    // there at all has a slot for each of them.
    if (kernelCount > 0)
        kernelCount = std::max(kernelCount, std::size_t(ZqFlagName_UniversalPipe) + 1);
    // Numbers without an entry keep a null slot, which a lookup has to expect.
    module.assign(moduleCount, nullptr);
    kernel.assign(kernelCount, nullptr);
    // Of two entries with the same number the later one in the list takes the slot.
    for (ZqElementInfo_t_& entry : *list) {
        if (entry.eName < 1000)
            kernel[std::size_t(entry.eName)] = &entry;
        else
            module[std::size_t(entry.eName) - 1000] = &entry;
    }
}

// Drops the tables and pointers together with the lists they point into. Both lists are empty
// afterwards, which is what makes initNames read everything again.
void ZqInscriptionSettings_t_::forgetLists(ZqInstallationInfo_t_& inst, ZqColorElements_t_& colors) {
    aFlagInfo.clear();
    aQuickInfo.clear();
    pListFlag = nullptr;
    pListQuickInfo = nullptr;
    inst.aInscriptionList.clear();
    colors.aColorList.clear();
    clearColorInfo();
}

// Rereads the inscription settings from the tree. The colour copy is not rebuilt here, so a
// changed selection reaches it through reloadColorDataPointer.
void ZqInscriptionSettings_t_::initFlagDataPointer(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst, ViewHost* host) {
    ++nFlagReads;
    aFlagInfo.clear();
    aQuickInfo.clear();
    pListFlag = nullptr;
    pListQuickInfo = nullptr;
    // The pointers into this list were set to null just before, so none outlives the entries if a
    // check below fails.
    inst.aInscriptionList.clear();

    enterFirst(xml, ZqXmlName_inscriptionInfo);
    const std::int16_t shown = ZqSettingsLeaf_t_(xml, key(ZqXmlName_visible)).toInt16();
    inst.bVisible = shown != 0;
    if (host)
        host->isFlaged(inst.bVisible);
    inst.lInfo = readInt(xml, ZqXmlName_info);
    inst.lQuickInfo = readInt(xml, ZqXmlName_quickInfo);

    enterFirst(xml, ZqXmlName_allInscription);
    enterFirst(xml, ZqXmlName_inscriptionList);
    // The nested loops enter a first branch and step with getNextBranch, without a popBranch of
    // their own. They rely on the cursor being back at the parent once no sibling is left.
    do {
        ZqElementInfoList_t_ list;
        list.bFrame = readXmlSwitch(xml, ZqXmlName_frame);
        list.lScreen = readInt(xml, ZqXmlName_screen);
        list.lPrint = readInt(xml, ZqXmlName_print);
        // The kinds of several inscriptionElemList branches end up in one flat list, in the order
        // of the tree.
        enterFirst(xml, ZqXmlName_inscriptionElemList, true);
        do {
            enterFirst(xml, ZqXmlName_inscriptionInfo, true);
            do {
                ZqElementInfo_t_ kind;
                kind.bElement = readXmlSwitch(xml, ZqXmlName_elem);
                kind.bVisible = readXmlSwitch(xml, ZqXmlName_visible);
                kind.eName = readInt(xml, ZqXmlName_name);
                kind.lLevel = readInt(xml, ZqXmlName_level);
                // A kind without parts is kept with an empty item list. Its place counts, because
                // the colour list is later matched with this one position by position.
                if (xml.getFirstBranch(key(ZqXmlName_inscriptionElemPart))) {
                    do {
                        ZqInfo_t_ item;
                        item.bVisible = readXmlSwitch(xml, ZqXmlName_visible);
                        item.eName = readInt(xml, ZqXmlName_name);
                        item.sUserName = xml.getLeave(key(ZqXmlName_userName)).toString();
                        item.sType = xml.getLeave(key(ZqXmlName_type)).toString();
                        item.eType = typeOf(item.sType);
                        item.bUnitOn = readXmlSwitch(xml, ZqXmlName_unitOn);
                        item.sUnitType = xml.getLeave(key(ZqXmlName_unitType)).toString();
                        item.eUnitType =
                            static_cast<std::int32_t>(datalink::CZqCMUnits::StrToEnumTypDerEinheit(item.sUnitType));
                        item.lUnitKind = readInt(xml, ZqXmlName_unitKind);
                        item.sUnitText = xml.getLeave(key(ZqXmlName_unitText)).toString();
                        // Only an item without a unit type keeps the text stored with it.
                        if (item.sUnitType != QLatin1String("?"))
                            item.sUnitText = datalink::CZqCMUnits::GetUnitText(item.sUnitType, item.lUnitKind);
                        item.lPrec = readInt(xml, ZqXmlName_prec);
                        kind.aList.push_back(std::move(item));
                    } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemPart)));
                }
                list.push_back(std::move(kind));
            } while (xml.getNextBranch(key(ZqXmlName_inscriptionInfo)));
        } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemList)));
        // Appending may move the earlier lists, so pointers into them are taken after the outer
        // loop has ended.
        inst.aInscriptionList.push_back(std::move(list));
    } while (xml.getNextBranch(key(ZqXmlName_inscriptionList)));
    xml.reset();

    // A stored position beyond the lists falls back to the first one.
    if (inst.lInfo < 0 || std::size_t(inst.lInfo) >= inst.aInscriptionList.size())
        inst.lInfo = 0;
    // The loop above ran at least once, so there is a first list to fall back on and the index is
    // valid.
    pListFlag = &inst.aInscriptionList[std::size_t(inst.lInfo)];
    indexByName(pListFlag, aFlagInfo.module, aFlagInfo.kernel);
    // In the colour-like mode this finds the colour copy as it stands now, or none on a first
    // read. Callers that rebuild the colours afterwards run it again.
    initQuickInfoDataPointer(inst);
}

// Chooses the list behind the quick info. It may be the same object as the inscription list or the
// colour copy, so it has to be chosen anew whenever one of them is rebuilt.
void ZqInscriptionSettings_t_::initQuickInfoDataPointer(ZqInstallationInfo_t_& inst) {
    aQuickInfo.clear();
    pListQuickInfo = nullptr;
    ZqElementInfoList_t_* list = nullptr;
    switch (inst.lQuickInfo) {
    case ZqQuickInfoMode_color_like: list = pListColor.get(); break;
    case ZqQuickInfoMode_off: return;
    case ZqQuickInfoMode_flag_like: list = pListFlag; break;
    default:
        // A position outside the lists leaves the quick info without a list, unlike lInfo, which
        // falls back to the first one.
        if (inst.lQuickInfo >= 0 && std::size_t(inst.lQuickInfo) < inst.aInscriptionList.size())
            list = &inst.aInscriptionList[std::size_t(inst.lQuickInfo)];
        break;
    }
    if (!list)
        return;
    pListQuickInfo = list;
    indexByName(pListQuickInfo, aQuickInfo.module, aQuickInfo.kernel);
}

void ZqInscriptionSettings_t_::invertVisibleFlag(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst, ViewHost* host) {
    enterFirst(xml, ZqXmlName_inscriptionInfo);
    // A stored 0 becomes visible and every other number becomes hidden.
    inst.bVisible = ZqSettingsLeaf_t_(xml, key(ZqXmlName_visible)).toInt16() == 0;
    // setCurLeave is given no name: it writes to the leaf read just before, so no other read may
    // come between the two.
    xml.setCurLeave(xmlSwitch(inst.bVisible));
    if (host)
        host->isFlaged(inst.bVisible);
    xml.reset();
}

// Colours

void ZqInscriptionSettings_t_::initNames(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst, ZqColorElements_t_& colors,
                                         ViewHost* host, const Borders& borders) {
    // Filled lists are taken as current, so a second call skips the reading. The missing colour
    // branch must be written before initColorDataPointer, which demands it.
    if (inst.aInscriptionList.empty())
        initFlagDataPointer(xml, inst, host);
    initColorData(xml, inst, host);
    if (colors.aColorList.empty()) {
        initColorDataPointer(xml, colors, host, true);
        initBorderColorData(xml, colors, borders);
    }
    // The colour copy exists by now, so the colour-like mode that found no list in the first read
    // gets one here.
    initQuickInfoDataPointer(inst);
}

// Spreads the colours evenly from 0 to 765 and cuts off fractions: a count of 4 gives 0, 255, 510,
// 765, and a count of 3 gives 0, 382, 765. One value gets colour 0, and a count of 0 gives an
// empty list.
std::vector<std::int32_t> ZqInscriptionSettings_t_::enumColors(std::int32_t count) {
    const double step = count <= 1 ? 765.0 : 765.0 / double(count - 1);
    std::vector<std::int32_t> out;
    for (std::int32_t k = 0; k < count; ++k)
        out.push_back(static_cast<std::int32_t>(step * k));
    return out;
}

void ZqInscriptionSettings_t_::initColorData(corelib::CZqXml& xml, const ZqInstallationInfo_t_& inst, ViewHost* host) {
    // Existing colour settings are left untouched; the defaults below are for a tree that has
    // none.
    if (xml.getFirstBranch(key(ZqXmlName_colorElements))) {
        xml.reset();
        return;
    }
    xml.reset();
    ZQ_CHECK(!inst.aInscriptionList.empty());
    // The defaults follow the first list, while reloadColorDataPointer compares them with the
    // selected one. Its checks pass when the lists agree in their kinds, the order of these and
    // the number of items.
    const ZqElementInfoList_t_ first = inst.aInscriptionList.front();
    xml.pushBranch(key(ZqXmlName_colorElements));
    writeColorHead(xml);
    // The three conditions of an item, each closed after its level.
    const auto closeWith = [&](const core::Variant& level) {
        xml.addLeave(key(ZqXmlName_level), level);
        xml.popBranch();
    };
    // The three push helpers leave their branch open with the colour written, and closeWith adds
    // the level and closes it. Leaving one open would nest the next condition inside it.
    const auto conditions = [&](const core::Variant& small, const core::Variant& same, const core::Variant& big) {
        pushBranchSmall(xml);
        closeWith(small);
        pushBranchSame(xml);
        closeWith(same);
        pushBranchBig(xml);
        closeWith(big);
    };
    for (const ZqElementInfo_t_& kind : first) {
        xml.pushBranch(key(ZqXmlName_inscriptionElemList));
        xml.addLeave(key(ZqXmlName_elem), xmlSwitch(kind.bElement));
        xml.addLeave(key(ZqXmlName_name), core::Variant(kind.eName));
        xml.addLeave(key(ZqXmlName_level), core::Variant(kind.lLevel));
        for (const ZqInfo_t_& item : kind.aList) {
            xml.pushBranch(key(ZqXmlName_inscriptionElemPart));
            xml.addLeave(key(ZqXmlName_name), core::Variant(item.eName));
            // Colouring starts switched off for each item, whatever its visibility as an
            // inscription.
            xml.addLeave(key(ZqXmlName_visible), core::Variant(std::int16_t(0)));
            xml.addLeave(key(ZqXmlName_type), core::Variant(item.sType));
            if (item.eType == typText) {
                conditions(core::Variant(QString()), core::Variant(QString()), core::Variant(QString()));
            } else if (item.eType == typEnum) {
                // Asked with -1, the host answers with the number of values as text. Without a
                // host, or with text that is no number, the count is 0 and the item gets no
                // conditions.
                const std::int32_t n = host ? host->getEnumName(kind.eName, item.eName, -1).toInt() : 0;
                const std::vector<std::int32_t> colorsOf = enumColors(n);
                // A host that names fewer values than it reported would be asked on for ever.
                std::int32_t k = 0;
                // Here e is the number asked for and k counts the names received. If n is 3 and
                // the host names 0, 2 and 5, the levels are 0, 2, 5 with the colours 0, 382, 765,
                // so gaps use up no colour.
                std::int32_t e = 0;
                for (; k < n && e < n + enumExtraQuestions; ++e) {
                    const QString text = host->getEnumName(kind.eName, item.eName, e);
                    if (text.isEmpty())
                        continue;
                    xml.pushBranch(key(ZqXmlName_same));
                    xml.addLeave(key(ZqXmlName_color), core::Variant(colorsOf[std::size_t(k)]));
                    xml.addLeave(key(ZqXmlName_level), core::Variant(e));
                    xml.popBranch();
                    ++k;
                }
                if (k < n)
                    core::ui().warn(QString("Die Aufzählung %1 der Elementart %2 nennt nur %3 von %4 Werten; "
                                            "nach %5 Fragen wurde aufgehört.")
                                        .arg(item.eName)
                                        .arg(kind.eName)
                                        .arg(k)
                                        .arg(n)
                                        .arg(e));
            } else {
                // With these levels conditionColor gives blue below 0, red above 0 and blue at 0
                // itself. The middle level is -1 because a 0 there would give its colour to the
                // whole range between the borders.
                conditions(core::Variant(std::int32_t(0)), core::Variant(std::int16_t(-1)),
                           core::Variant(std::int32_t(0)));
            }
            xml.popBranch();
        }
        xml.popBranch();
    }
    xml.reset();
}

// Reads the colour settings into the list and then rebuilds the copy and the table. The
// colorElements branch must exist, and the inscriptions must have been read before.
void ZqInscriptionSettings_t_::initColorDataPointer(corelib::CZqXml& xml, ZqColorElements_t_& colors, ViewHost* host,
                                                    bool descNames) {
    colors.aColorList.clear();
    aColorInfo.clear();
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(ZqXmlName_colorElements)));
    const std::int16_t shown = ZqSettingsLeaf_t_(xml, key(ZqXmlName_visible)).toInt16();
    colors.bVisible = shown != 0;
    if (host)
        host->isColored(colors.bVisible);
    // Each of the two calls returns to colorElements, which the searches that follow start from.
    readBranchNet(xml, ZqXmlName_inNet, colors.inNet);
    readBranchNet(xml, ZqXmlName_outNet, colors.outNet);
    // The colouring choices are read when the colour dialog opens; a leaf there that is no number is damage now.
    if (xml.getFirstBranch(key(ZqXmlName_colorDesc))) {
        do {
            for (ZqXmlName_t_ n : {ZqXmlName_name, ZqXmlName_elem, ZqXmlName_type})
                (void)readInt(xml, n);
            for (ZqXmlName_t_ n : {ZqXmlName_frame, ZqXmlName_visible})
                (void)ZqSettingsLeaf_t_(xml, key(n)).toInt16();
        } while (xml.getNextBranch(key(ZqXmlName_colorDesc)));
    }
    // A second pass stores the host's names for the colour choices in the tree. An empty answer
    // leaves the stored name as it is.
    if (descNames && host && xml.getFirstBranch(key(ZqXmlName_colorDesc))) {
        do {
            const QString text = host->getColorDescName(readInt(xml, ZqXmlName_name));
            if (!text.isEmpty())
                xml.setLeave(key(ZqXmlName_userName), core::Variant(text));
        } while (xml.getNextBranch(key(ZqXmlName_colorDesc)));
    }
    if (xml.getFirstBranch(key(ZqXmlName_inscriptionElemList))) {
        do {
            ZqColorElementInfo_t_ entry;
            entry.bElement = readXmlSwitch(xml, ZqXmlName_elem);
            entry.eName = readInt(xml, ZqXmlName_name);
            if (xml.getFirstBranch(key(ZqXmlName_inscriptionElemPart))) {
                do {
                    ZqColorInfo_t_ item;
                    item.eName = readInt(xml, ZqXmlName_name);
                    item.bVisible = readXmlSwitch(xml, ZqXmlName_visible);
                    item.sType = xml.getLeave(key(ZqXmlName_type)).toString();
                    item.eType = typeOf(item.sType);
                    // Reads the condition whose branch the cursor is in. The item's type decides
                    // which of the three level fields is filled, so eType has to be set before.
                    const auto read = [&](ZqXmlName_t_ n) {
                        ZqColorCondition_t_ c;
                        c.lColor = readInt(xml, ZqXmlName_color);
                        if (item.eType == typText)
                            c.sLevel = xml.getLeave(key(ZqXmlName_level)).toString();
                        else if (item.eType == typEnum)
                            c.lEnumLevel = readInt(xml, ZqXmlName_level);
                        else
                            c.fLevel = ZqSettingsLeaf_t_(xml, key(ZqXmlName_level)).toFloat();
                        item.aConditionList.push_back(c);
                        (void)n;
                    };
                    if (item.eType == typEnum) {
                        // An enumeration whose host named no values has no conditions and keeps its colour.
                        if (xml.getFirstBranch(key(ZqXmlName_same))) {
                            do
                                read(ZqXmlName_same);
                            while (xml.getNextBranch(key(ZqXmlName_same)));
                        }
                    } else {
                        // The order fixes the positions: 0 is small, 1 is same, 2 is big.
                        // conditionColor and initBorderColorData address the conditions by these
                        // numbers.
                        for (ZqXmlName_t_ n : {ZqXmlName_small, ZqXmlName_same, ZqXmlName_big}) {
                            ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(n)));
                            read(n);
                            // One branch of each name is read, so the cursor is brought back by
                            // hand; the enumeration above leaves its branches through
                            // getNextBranch instead.
                            xml.popBranch();
                        }
                    }
                    entry.aList.push_back(std::move(item));
                } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemPart)));
            }
            colors.aColorList.push_back(std::move(entry));
        } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemList)));
    }
    xml.reset();
    // The list has been refilled, so the table needs the addresses of the new entries.
    reloadColorDataPointer(colors);
}

void ZqInscriptionSettings_t_::initColorDataPointer(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst,
                                                    ZqColorElements_t_& colors, ViewHost* host) {
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(ZqXmlName_inscriptionInfo)));
    // The mode is reread first because the last step picks its list by it. Neither the names of
    // the choices nor the borders from the net are renewed on this path.
    inst.lQuickInfo = readInt(xml, ZqXmlName_quickInfo);
    xml.reset();
    initColorDataPointer(xml, colors, host, false);
    initColorData(xml, inst, host);
    // Reading the colours replaced the colour copy, to which the quick info may still have
    // pointed.
    initQuickInfoDataPointer(inst);
}

// In the colour-like mode the quick info points to the list destroyed here. A caller must set that
// pointer to null or run initQuickInfoDataPointer before it is used again.
void ZqInscriptionSettings_t_::clearColorInfo() {
    pListColor.reset();
    aColorListInfo.clear();
    aColorInfo.clear();
}

void ZqInscriptionSettings_t_::reloadColorDataPointer(ZqColorElements_t_& colors) {
    clearColorInfo();
    ZQ_CHECK(pListFlag);
    // The copy takes over the texts, units and levels of the selected inscriptions; just the
    // visibility is replaced by that of the colour settings, so the original list stays unchanged.
    pListColor = std::make_unique<ZqElementInfoList_t_>(*pListFlag);
    indexByName(pListColor.get(), aColorListInfo.module, aColorListInfo.kernel);
    // Both lists are walked with one index, so they must match in length, order and kind. A
    // mismatch stops here instead of mixing the settings of two kinds.
    ZQ_CHECK(pListColor->size() == colors.aColorList.size());
    std::int32_t kernelMax = -1;
    std::int32_t moduleMax = -1;
    for (std::size_t i = 0; i < pListColor->size(); ++i) {
        ZqElementInfo_t_& dest = (*pListColor)[i];
        const ZqColorElementInfo_t_& src = colors.aColorList[i];
        ZQ_CHECK(src.eName == dest.eName);
        ZQ_CHECK(src.bElement == dest.bElement);
        ZQ_CHECK(src.eName >= 0);
        (src.eName < ZqNameTable_t_<ZqColorElementInfo_t_>::moduleStart ? kernelMax : moduleMax) =
            std::max(src.eName < 1000 ? kernelMax : moduleMax, src.eName);
        // A kind that is no element in the net's settings is hidden as a whole, and its items are
        // not compared.
        if (!src.bElement) {
            dest.bVisible = false;
            continue;
        }
        ZQ_CHECK(src.aList.size() == dest.aList.size());
        // A kind is visible when at least one of its items is; with no items it is hidden.
        bool any = false;
        for (std::size_t j = 0; j < src.aList.size(); ++j) {
            dest.aList[j].bVisible = src.aList[j].bVisible;
            any = any || src.aList[j].bVisible;
        }
        dest.bVisible = any;
    }
    // The highest number sets the size: -1 for no kernel entry gives an empty table, and 1004
    // gives 5 module slots.
    aColorInfo.kernel.assign(std::size_t(kernelMax + 1), nullptr);
    aColorInfo.module.assign(moduleMax >= 1000 ? std::size_t(moduleMax - 1000 + 1) : 0, nullptr);
    for (ZqColorElementInfo_t_& entry : colors.aColorList) {
        if (entry.eName < 1000)
            aColorInfo.kernel[std::size_t(entry.eName)] = &entry;
        else
            aColorInfo.module[std::size_t(entry.eName - 1000)] = &entry;
    }
}

void ZqInscriptionSettings_t_::initBorderColorData(corelib::CZqXml& xml, ZqColorElements_t_& colors,
                                                   const Borders& borders) {
    // With colouring off the levels stay as stored, which is why switching it on has to come
    // through here again.
    if (!colors.bVisible)
        return;
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(ZqXmlName_colorElements)));
    // The elem leaf holds the position of the chosen colour description, whose frame switch says
    // whether the borders come from the net.
    const std::int32_t position = readInt(xml, ZqXmlName_elem);
    ZQ_PARANOIA_CHECK(xml.getBranchNo(position, key(ZqXmlName_colorDesc)));
    const bool fromNet = readXmlSwitch(xml, ZqXmlName_frame);
    float min = 0;
    float max = 0;
    // If there is no callback or it returns false, the stored levels stay in force.
    if (fromNet && borders && borders(min, max)) {
        for (ZqColorElementInfo_t_& entry : colors.aColorList) {
            if (!entry.bElement)
                continue;
            for (ZqColorInfo_t_& item : entry.aList) {
                if (!item.bVisible)
                    continue;
                // The net's smallest and largest values replace the outer two levels; the middle
                // one is kept. The change is made in the list and not in the tree, so the stored
                // levels survive.
                if ((item.eType == typInt || item.eType == typFloat) && item.aConditionList.size() >= 3) {
                    item.aConditionList[0].fLevel = min;
                    item.aConditionList[2].fLevel = max;
                }
                // The first visible item of a kind ends the search, even when its type takes no
                // numeric borders.
                break;
            }
        }
    }
    xml.reset();
}

void ZqInscriptionSettings_t_::invertColorFlag(corelib::CZqXml& xml, ZqColorElements_t_& colors, ViewHost* host,
                                               const Borders& borders) {
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(ZqXmlName_colorElements)));
    colors.bVisible = ZqSettingsLeaf_t_(xml, key(ZqXmlName_visible)).toInt16() == 0;
    // This writes to the visible leaf read just above. The new state must be in colors before
    // initBorderColorData, which does nothing while colouring is off.
    xml.setCurLeave(xmlSwitch(colors.bVisible));
    xml.reset();
    initBorderColorData(xml, colors, borders);
    // The host redraws the net when it hears of the switch: by then the borders must be those of the net, or
    // every element is coloured against the levels stored in the settings.
    if (host)
        host->isColored(colors.bVisible);
}

void ZqInscriptionSettings_t_::writeColorHead(corelib::CZqXml& xml) {
    // Every read of the colour settings expects these two leaves and both net branches, so they
    // are written even for settings that start switched off.
    xml.addLeave(key(ZqXmlName_visible), core::Variant(std::int16_t(0)));
    xml.addLeave(key(ZqXmlName_elem), core::Variant(std::int32_t(0)));
    pushBranchNet(xml, ZqXmlName_inNet, ZqColorType_color);
    pushBranchNet(xml, ZqXmlName_outNet, ZqColorType_visible);
}

void ZqInscriptionSettings_t_::pushBranchNet(corelib::CZqXml& xml, std::int32_t name, std::int32_t type) {
    xml.pushBranch(key(ZqXmlName_t_(name)));
    xml.addLeave(key(ZqXmlName_type), core::Variant(type));
    xml.addLeave(key(ZqXmlName_color), core::Variant(std::int32_t(ZqRainBowColor_black)));
    xml.popBranch();
}

// Enters the area's branch and leaves it again, so the caller's cursor is back where it was.
void ZqInscriptionSettings_t_::readBranchNet(corelib::CZqXml& xml, std::int32_t name, ZqColorArea_t_& area) {
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(ZqXmlName_t_(name))));
    area.eType = readInt(xml, ZqXmlName_type);
    area.lColor = readInt(xml, ZqXmlName_color);
    xml.popBranch();
}

namespace {

// Leaves the branch open on purpose: the caller still has to add the level and close it.
void pushCondition(corelib::CZqXml& xml, ZqXmlName_t_ name, ZqRainBowColor_t_ color) {
    xml.pushBranch(key(name));
    xml.addLeave(key(ZqXmlName_color), core::Variant(std::int32_t(color)));
}

}  // namespace

void ZqInscriptionSettings_t_::pushBranchSmall(corelib::CZqXml& xml) {
    pushCondition(xml, ZqXmlName_small, ZqRainBowColor_blue);
}

void ZqInscriptionSettings_t_::pushBranchSame(corelib::CZqXml& xml) {
    pushCondition(xml, ZqXmlName_same, ZqRainBowColor_green);
}

void ZqInscriptionSettings_t_::pushBranchBig(corelib::CZqXml& xml) {
    pushCondition(xml, ZqXmlName_big, ZqRainBowColor_red);
}

// Picks the colour for one value by the item's type. The fallback is returned for an enumeration
// value without a condition and for other items with fewer than three conditions.
std::int32_t ZqInscriptionSettings_t_::conditionColor(const ZqColorInfo_t_& item, const core::Variant& value,
                                                      std::int32_t fallback) {
    const ZqColorConditionList_t_& c = item.aConditionList;
    if (item.eType == typEnum) {
        const std::int32_t v = value.toInt();
        for (const ZqColorCondition_t_& condition : c)
            if (condition.lEnumLevel == v)
                return condition.lColor;
        return fallback;
    }
    if (c.size() < 3)
        return fallback;
    if (item.eType == typText) {
        // Trailing blanks are cut from the value but not from the stored level, so "AB  " matches
        // a level "AB". The comparison is case-sensitive, and text sorted before or after the
        // level takes the small or big colour.
        QString text = value.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        const int order = QString::compare(text, c[1].sLevel, Qt::CaseSensitive);
        return order < 0 ? c[0].lColor : order == 0 ? c[1].lColor : c[2].lColor;
    }
    const float v = value.toFloat();
    // The borders themselves belong to the range between: a value equal to one of them goes on to
    // the steps below.
    if (v < c[0].fLevel)
        return c[0].lColor;
    if (v > c[2].fLevel)
        return c[2].lColor;
    // A middle level of 0 switches the gradient off, and each value within the borders gets the
    // middle colour.
    if (c[1].fLevel == 0)
        return c[1].lColor;
    const float span = c[2].fLevel - c[0].fLevel;
    // The colour number runs linearly between the outer two colours, with the fraction cut off.
    // With borders 0 and 10 and colours 0 and 765, a value of 2.5 gives 191.25, hence 191. The
    // test also keeps the division from a zero span.
    if (span > 0)
        return static_cast<std::int32_t>((v - c[0].fLevel) / span * float(c[2].lColor - c[0].lColor) +
                                         float(c[0].lColor));
    // This is the case of equal borders with the value exactly on them, where no gradient can be
    // formed.
    return c[0].lColor;
}

}  // namespace bldmodel
