#include "bldmodel/net/inscription_settings.h"

#include "bldmodel/document/canvas.h"
#include "bldmodel/net/link_container.h"
#include "corelib/errors/exception.h"
#include "corelib/xml/document.h"
#include "datalink/units/units.h"
#include "platform/core/ui.h"

#include <charconv>
#include <cmath>

namespace bldmodel {

namespace {

enum XmlName : std::int32_t {
    inscriptionInfo = 0,
    visible = 1,
    info = 2,
    quickInfo = 3,
    allInscription = 4,
    inscriptionList = 5,
    frame = 6,
    screen = 7,
    print = 8,
    inscriptionElemList = 9,
    elem = 10,
    name = 11,
    level = 12,
    inscriptionElemPart = 13,
    userName = 14,
    type = 15,
    unitOn = 16,
    unitType = 17,
    unitKind = 18,
    unitText = 19,
    prec = 20,
    colorElements = 21,
    colorDesc = 22,
    inNet = 23,
    outNet = 24,
    color = 25,
    small = 26,
    same = 27,
    big = 28,
};

QString key(XmlName n) {
    return ZqLinkContainer_t_::getXmlName(n);
}

/// The stored switch value: −1 on, 0 off.
std::int16_t switchValue(bool on) {
    return on ? std::int16_t(-1) : std::int16_t(0);
}

bool readSwitch(corelib::CZqXml& xml, XmlName n) {
    return xml.getLeave(key(n)).toInt16() != 0;
}

std::int32_t readInt(corelib::CZqXml& xml, XmlName n) {
    return xml.getLeave(key(n)).toInt();
}

std::int32_t typeOf(const QString& text) {
    return static_cast<std::int32_t>(datalink::CZqCMUnits::StrToEnumTyp(text));
}

constexpr std::int32_t typText = static_cast<std::int32_t>(datalink::eTyp::TypA);
constexpr std::int32_t typEnum = static_cast<std::int32_t>(datalink::eTyp::TypEnum);
constexpr std::int32_t typInt = static_cast<std::int32_t>(datalink::eTyp::TypI);
constexpr std::int32_t typFloat = static_cast<std::int32_t>(datalink::eTyp::TypF);

/// The leading decimal number of a text, with a point as decimal sign; 0 when it starts with none.
float leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    if (first != last && *first == '+')
        ++first;
    float value = 0;
    std::from_chars(first, last, value, std::chars_format::general);
    return value;
}

}  // namespace

// Inscriptions

void ZqInscriptionSettings_t_::initFlagDataPointer(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst, ViewHost* host) {
    aFlagInfo.clear();
    aQuickInfo.clear();
    pListFlag = nullptr;
    pListQuickInfo = nullptr;
    inst.aInscriptionList.clear();

    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(inscriptionInfo)));
    const std::int16_t shown = xml.getLeave(key(visible)).toInt16();
    inst.bVisible = shown != 0;
    if (host)
        host->isFlaged(inst.bVisible);
    inst.lInfo = readInt(xml, info);
    inst.lQuickInfo = readInt(xml, quickInfo);

    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(allInscription)));
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(inscriptionList)));
    do {
        ZqElementInfoList_t_ list;
        list.bFrame = readSwitch(xml, frame);
        list.lScreen = readInt(xml, screen);
        list.lPrint = readInt(xml, print);
        ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(inscriptionElemList)));
        do {
            ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(inscriptionInfo)));
            do {
                ZqElementInfo_t_ kind;
                kind.bElement = readSwitch(xml, elem);
                kind.bVisible = readSwitch(xml, visible);
                kind.eName = readInt(xml, name);
                kind.lLevel = readInt(xml, level);
                if (xml.getFirstBranch(key(inscriptionElemPart))) {
                    do {
                        ZqInfo_t_ item;
                        item.bVisible = readSwitch(xml, visible);
                        item.eName = readInt(xml, name);
                        item.sUserName = xml.getLeave(key(userName)).toString();
                        item.sType = xml.getLeave(key(type)).toString();
                        item.eType = typeOf(item.sType);
                        item.bUnitOn = readSwitch(xml, unitOn);
                        item.sUnitType = xml.getLeave(key(unitType)).toString();
                        item.eUnitType =
                            static_cast<std::int32_t>(datalink::CZqCMUnits::StrToEnumTypDerEinheit(item.sUnitType));
                        item.lUnitKind = readInt(xml, unitKind);
                        item.sUnitText = xml.getLeave(key(unitText)).toString();
                        // Only an item without a unit type keeps the text stored with it.
                        if (item.sUnitType != QLatin1String("?"))
                            item.sUnitText = datalink::CZqCMUnits::GetUnitText(item.sUnitType, item.lUnitKind);
                        item.lPrec = readInt(xml, prec);
                        kind.aList.push_back(std::move(item));
                    } while (xml.getNextBranch(key(inscriptionElemPart)));
                }
                list.push_back(std::move(kind));
            } while (xml.getNextBranch(key(inscriptionInfo)));
        } while (xml.getNextBranch(key(inscriptionElemList)));
        inst.aInscriptionList.push_back(std::move(list));
    } while (xml.getNextBranch(key(inscriptionList)));
    xml.reset();

    // A stored position beyond the lists falls back to the first one.
    if (inst.lInfo < 0 || std::size_t(inst.lInfo) >= inst.aInscriptionList.size())
        inst.lInfo = 0;
    pListFlag = &inst.aInscriptionList[std::size_t(inst.lInfo)];
    ZqLinkContainer_t_::initFlagDataPointer(pListFlag, aFlagInfo.module, aFlagInfo.kernel);
    initQuickInfoDataPointer(inst);
}

void ZqInscriptionSettings_t_::initQuickInfoDataPointer(ZqInstallationInfo_t_& inst) {
    aQuickInfo.clear();
    pListQuickInfo = nullptr;
    ZqElementInfoList_t_* list = nullptr;
    switch (inst.lQuickInfo) {
    case ZqQuickInfoMode_color_like: list = pListColor.get(); break;
    case ZqQuickInfoMode_off: return;
    case ZqQuickInfoMode_flag_like: list = pListFlag; break;
    default:
        if (inst.lQuickInfo >= 0 && std::size_t(inst.lQuickInfo) < inst.aInscriptionList.size())
            list = &inst.aInscriptionList[std::size_t(inst.lQuickInfo)];
        break;
    }
    if (!list)
        return;
    pListQuickInfo = list;
    ZqLinkContainer_t_::initFlagDataPointer(pListQuickInfo, aQuickInfo.module, aQuickInfo.kernel);
}

void ZqInscriptionSettings_t_::invertVisibleFlag(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst, ViewHost* host) {
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(inscriptionInfo)));
    inst.bVisible = xml.getLeave(key(visible)).toInt16() == 0;
    xml.setCurLeave(core::Variant(switchValue(inst.bVisible)));
    if (host)
        host->isFlaged(inst.bVisible);
    xml.reset();
}

// Colours

void ZqInscriptionSettings_t_::initNames(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst, ZqColorElements_t_& colors,
                                         ViewHost* host, const Borders& borders) {
    if (inst.aInscriptionList.empty())
        initFlagDataPointer(xml, inst, host);
    initColorData(xml, inst, host);
    if (colors.aColorList.empty()) {
        initColorDataPointer(xml, colors, host, true);
        initBorderColorData(xml, colors, borders);
    }
    initQuickInfoDataPointer(inst);
}

std::vector<std::int32_t> ZqInscriptionSettings_t_::enumColors(std::int32_t count) {
    const double step = count <= 1 ? 765.0 : 765.0 / double(count - 1);
    std::vector<std::int32_t> out;
    for (std::int32_t k = 0; k < count; ++k)
        out.push_back(static_cast<std::int32_t>(step * k));
    return out;
}

void ZqInscriptionSettings_t_::initColorData(corelib::CZqXml& xml, const ZqInstallationInfo_t_& inst, ViewHost* host) {
    if (xml.getFirstBranch(key(colorElements))) {
        xml.reset();
        return;
    }
    xml.reset();
    ZQ_CHECK(!inst.aInscriptionList.empty());
    const ZqElementInfoList_t_ first = inst.aInscriptionList.front();
    xml.pushBranch(key(colorElements));
    xml.addLeave(key(visible), core::Variant(std::int16_t(0)));
    xml.addLeave(key(elem), core::Variant(std::int32_t(0)));
    const auto area = [&](XmlName n, std::int32_t areaType) {
        xml.pushBranch(key(n));
        xml.addLeave(key(type), core::Variant(areaType));
        xml.addLeave(key(color), core::Variant(std::int32_t(ZqRainBowColor_black)));
        xml.popBranch();
    };
    area(inNet, ZqColorArea_color);
    area(outNet, ZqColorArea_visible);
    const auto condition = [&](XmlName n, std::int32_t c, const core::Variant& l) {
        xml.pushBranch(key(n));
        xml.addLeave(key(color), core::Variant(c));
        xml.addLeave(key(level), l);
        xml.popBranch();
    };
    for (const ZqElementInfo_t_& kind : first) {
        xml.pushBranch(key(inscriptionElemList));
        xml.addLeave(key(elem), core::Variant(switchValue(kind.bElement)));
        xml.addLeave(key(name), core::Variant(kind.eName));
        xml.addLeave(key(level), core::Variant(kind.lLevel));
        for (const ZqInfo_t_& item : kind.aList) {
            xml.pushBranch(key(inscriptionElemPart));
            xml.addLeave(key(name), core::Variant(item.eName));
            xml.addLeave(key(visible), core::Variant(std::int16_t(0)));
            xml.addLeave(key(type), core::Variant(item.sType));
            if (item.eType == typText) {
                condition(small, ZqRainBowColor_blue, core::Variant(QString()));
                condition(same, ZqRainBowColor_green, core::Variant(QString()));
                condition(big, ZqRainBowColor_red, core::Variant(QString()));
            } else if (item.eType == typEnum) {
                const std::int32_t n = host ? host->getEnumName(kind.eName, item.eName, -1).toInt() : 0;
                const std::vector<std::int32_t> colorsOf = enumColors(n);
                // A host that names fewer values than it reported would be asked on for ever.
                std::int32_t k = 0;
                std::int32_t e = 0;
                for (; k < n && e < n + enumExtraQuestions; ++e) {
                    const QString text = host->getEnumName(kind.eName, item.eName, e);
                    if (text.isEmpty())
                        continue;
                    condition(same, colorsOf[std::size_t(k)], core::Variant(e));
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
                condition(small, ZqRainBowColor_blue, core::Variant(std::int32_t(0)));
                condition(same, ZqRainBowColor_green, core::Variant(std::int16_t(-1)));
                condition(big, ZqRainBowColor_red, core::Variant(std::int32_t(0)));
            }
            xml.popBranch();
        }
        xml.popBranch();
    }
    xml.reset();
}

void ZqInscriptionSettings_t_::initColorDataPointer(corelib::CZqXml& xml, ZqColorElements_t_& colors, ViewHost* host,
                                                    bool descNames) {
    colors.aColorList.clear();
    aColorInfo.clear();
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(colorElements)));
    const std::int16_t shown = xml.getLeave(key(visible)).toInt16();
    colors.bVisible = shown != 0;
    if (host)
        host->isColored(colors.bVisible);
    const auto area = [&](XmlName n, ZqColorArea_t_& out) {
        ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(n)));
        out.eType = readInt(xml, type);
        out.lColor = readInt(xml, color);
        xml.popBranch();
    };
    area(inNet, colors.inNet);
    area(outNet, colors.outNet);
    if (descNames && host && xml.getFirstBranch(key(colorDesc))) {
        do {
            const QString text = host->getColorDescName(readInt(xml, name));
            if (!text.isEmpty())
                xml.setLeave(key(userName), core::Variant(text));
        } while (xml.getNextBranch(key(colorDesc)));
    }
    if (xml.getFirstBranch(key(inscriptionElemList))) {
        do {
            ZqColorElementInfo_t_ entry;
            entry.bElement = readSwitch(xml, elem);
            entry.eName = readInt(xml, name);
            if (xml.getFirstBranch(key(inscriptionElemPart))) {
                do {
                    ZqColorInfo_t_ item;
                    item.eName = readInt(xml, name);
                    item.bVisible = readSwitch(xml, visible);
                    item.sType = xml.getLeave(key(type)).toString();
                    item.eType = typeOf(item.sType);
                    const auto read = [&](XmlName n) {
                        ZqColorCondition_t_ c;
                        c.lColor = readInt(xml, color);
                        if (item.eType == typText)
                            c.sLevel = xml.getLeave(key(level)).toString();
                        else if (item.eType == typEnum)
                            c.lEnumLevel = readInt(xml, level);
                        else
                            c.fLevel = leadingNumber(xml.getLeave(key(level)).toString(core::Notation::File));
                        item.aConditionList.push_back(c);
                        (void)n;
                    };
                    if (item.eType == typEnum) {
                        // An enumeration whose host named no values has no conditions and keeps its colour.
                        if (xml.getFirstBranch(key(same))) {
                            do
                                read(same);
                            while (xml.getNextBranch(key(same)));
                        }
                    } else {
                        for (XmlName n : {small, same, big}) {
                            ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(n)));
                            read(n);
                            xml.popBranch();
                        }
                    }
                    entry.aList.push_back(std::move(item));
                } while (xml.getNextBranch(key(inscriptionElemPart)));
            }
            colors.aColorList.push_back(std::move(entry));
        } while (xml.getNextBranch(key(inscriptionElemList)));
    }
    xml.reset();
    reloadColorDataPointer(colors);
}

void ZqInscriptionSettings_t_::initColorDataPointer(corelib::CZqXml& xml, ZqInstallationInfo_t_& inst,
                                                    ZqColorElements_t_& colors, ViewHost* host) {
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(inscriptionInfo)));
    inst.lQuickInfo = readInt(xml, quickInfo);
    xml.reset();
    initColorDataPointer(xml, colors, host, false);
    initColorData(xml, inst, host);
    initQuickInfoDataPointer(inst);
}

void ZqInscriptionSettings_t_::clearColorInfo() {
    pListColor.reset();
    aColorListInfo.clear();
    aColorInfo.clear();
}

void ZqInscriptionSettings_t_::reloadColorDataPointer(ZqColorElements_t_& colors) {
    clearColorInfo();
    ZQ_CHECK(pListFlag);
    pListColor = std::make_unique<ZqElementInfoList_t_>(*pListFlag);
    ZqLinkContainer_t_::initFlagDataPointer(pListColor.get(), aColorListInfo.module, aColorListInfo.kernel);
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
        if (!src.bElement) {
            dest.bVisible = false;
            continue;
        }
        ZQ_CHECK(src.aList.size() == dest.aList.size());
        bool any = false;
        for (std::size_t j = 0; j < src.aList.size(); ++j) {
            dest.aList[j].bVisible = src.aList[j].bVisible;
            any = any || src.aList[j].bVisible;
        }
        dest.bVisible = any;
    }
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
    if (!colors.bVisible)
        return;
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(colorElements)));
    const std::int32_t position = readInt(xml, elem);
    ZQ_PARANOIA_CHECK(xml.getBranchNo(position, key(colorDesc)));
    const bool fromNet = readSwitch(xml, frame);
    float min = 0;
    float max = 0;
    if (fromNet && borders && borders(min, max)) {
        for (ZqColorElementInfo_t_& entry : colors.aColorList) {
            if (!entry.bElement)
                continue;
            for (ZqColorInfo_t_& item : entry.aList) {
                if (!item.bVisible)
                    continue;
                if ((item.eType == typInt || item.eType == typFloat) && item.aConditionList.size() >= 3) {
                    item.aConditionList[0].fLevel = min;
                    item.aConditionList[2].fLevel = max;
                }
                break;
            }
        }
    }
    xml.reset();
}

void ZqInscriptionSettings_t_::invertColorFlag(corelib::CZqXml& xml, ZqColorElements_t_& colors, ViewHost* host,
                                               const Borders& borders) {
    ZQ_PARANOIA_CHECK(xml.getFirstBranch(key(colorElements)));
    colors.bVisible = xml.getLeave(key(visible)).toInt16() == 0;
    xml.setCurLeave(core::Variant(switchValue(colors.bVisible)));
    xml.reset();
    initBorderColorData(xml, colors, borders);
    // The host redraws the net when it hears of the switch: by then the borders must be those of the net, or
    // every element is coloured against the levels stored in the settings.
    if (host)
        host->isColored(colors.bVisible);
}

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
        QString text = value.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        const int order = QString::compare(text, c[1].sLevel, Qt::CaseSensitive);
        return order < 0 ? c[0].lColor : order == 0 ? c[1].lColor : c[2].lColor;
    }
    const float v = value.toFloat();
    if (v < c[0].fLevel)
        return c[0].lColor;
    if (v > c[2].fLevel)
        return c[2].lColor;
    if (c[1].fLevel == 0)
        return c[1].lColor;
    const float span = c[2].fLevel - c[0].fLevel;
    if (span > 0)
        return static_cast<std::int32_t>((v - c[0].fLevel) / span * float(c[2].lColor - c[0].lColor) +
                                         float(c[0].lColor));
    return c[0].lColor;
}

}  // namespace bldmodel
