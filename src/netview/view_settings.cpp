#include "netview/view_settings.h"

#include "bldmodel/net/link_container.h"
#include "corelib/xml/document.h"
#include "platform/core/variant.h"

#include <charconv>

namespace netview {

namespace {

enum Key : std::int32_t {
    inscriptionInfo = 0,
    visible = 1,
    info = 2,
    quickInfo = 3,
    allInscription = 4,
    inscriptionList = 5,
    inscriptionElemList = 9,
    elem = 10,
    name = 11,
    level = 12,
    inscriptionElemPart = 13,
    userName = 14,
    type = 15,
    unitOn = 16,
    colorElements = 21,
    colorDesc = 22,
    inNet = 23,
    outNet = 24,
    small = 26,
    same = 27,
    big = 28,
};

QString key(Key k) {
    return bldmodel::ZqLinkContainer_t_::getXmlName(k);
}

core::Variant switchValue(bool on) {
    return core::Variant(on ? std::int16_t(-1) : std::int16_t(0));
}

bool readSwitch(corelib::CZqXml& xml, Key k) {
    return xml.getLeave(key(k)).toInt16() != 0;
}

float readLevel(corelib::CZqXml& xml) {
    const QByteArray text = xml.getLeave(key(level)).toString(core::Notation::File).trimmed().toLatin1();
    float value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value, std::chars_format::general);
    return value;
}

/// Visits the kinds of every list in document order; `work` gets the list and kind positions.
template <class Work>
bool forEachKind(corelib::CZqXml& xml, const Work& work) {
    xml.reset();
    if (!xml.getFirstBranch(key(inscriptionInfo)) || !xml.getFirstBranch(key(allInscription)) ||
        !xml.getFirstBranch(key(inscriptionList))) {
        xml.reset();
        return false;
    }
    std::size_t list = 0;
    do {
        work(list, std::size_t(-1));
        if (xml.getFirstBranch(key(inscriptionElemList))) {
            std::size_t kind = 0;
            do {
                if (xml.getFirstBranch(key(inscriptionInfo))) {
                    do
                        work(list, kind++);
                    while (xml.getNextBranch(key(inscriptionInfo)));
                }
            } while (xml.getNextBranch(key(inscriptionElemList)));
        }
        ++list;
    } while (xml.getNextBranch(key(inscriptionList)));
    xml.reset();
    return true;
}

}  // namespace

bool FlagSettings::read(corelib::CZqXml& xml) {
    lists.clear();
    xml.reset();
    if (!xml.getFirstBranch(key(inscriptionInfo)))
        return false;
    visible = readSwitch(xml, Key::visible);
    info = xml.getLeave(key(Key::info)).toInt();
    quickInfo = xml.getLeave(key(Key::quickInfo)).toInt();
    return forEachKind(xml, [&](std::size_t list, std::size_t kind) {
        if (kind == std::size_t(-1)) {
            lists.emplace_back();
            return;
        }
        FlagKind k;
        k.element = readSwitch(xml, elem);
        k.visible = readSwitch(xml, Key::visible);
        k.name = xml.getLeave(key(name)).toInt();
        k.level = xml.getLeave(key(level)).toInt();
        if (xml.getFirstBranch(key(inscriptionElemPart))) {
            do {
                FlagLine line;
                line.name = xml.getLeave(key(name)).toInt();
                line.userName = xml.getLeave(key(Key::userName)).toString();
                line.visible = readSwitch(xml, Key::visible);
                line.unitOn = readSwitch(xml, Key::unitOn);
                k.lines.push_back(std::move(line));
            } while (xml.getNextBranch(key(inscriptionElemPart)));
        }
        lists[list].push_back(std::move(k));
    });
}

void FlagSettings::write(corelib::CZqXml& xml) const {
    xml.reset();
    if (!xml.getFirstBranch(key(inscriptionInfo)))
        return;
    xml.setLeave(key(Key::visible), switchValue(visible));
    xml.setLeave(key(Key::info), core::Variant(info));
    xml.setLeave(key(Key::quickInfo), core::Variant(quickInfo));
    forEachKind(xml, [&](std::size_t list, std::size_t kind) {
        if (kind == std::size_t(-1) || list >= lists.size() || kind >= lists[list].size())
            return;
        const FlagKind& k = lists[list][kind];
        xml.setLeave(key(Key::visible), switchValue(k.visible));
        if (!xml.getFirstBranch(key(inscriptionElemPart)))
            return;
        std::size_t n = 0;
        do {
            if (n < k.lines.size()) {
                xml.setLeave(key(Key::visible), switchValue(k.lines[n].visible));
                xml.setLeave(key(Key::unitOn), switchValue(k.lines[n].unitOn));
            }
            ++n;
        } while (xml.getNextBranch(key(inscriptionElemPart)));
    });
}

std::int32_t ColorSettings::currentLine(corelib::CZqXml& xml) const {
    if (current < 0 || std::size_t(current) >= choices.size())
        return -1;
    const ColorChoice& c = choices[std::size_t(current)];
    if (c.entry < 1 || c.line < 1)
        return -1;
    // A heading stands for the kinds below it: the line is counted in the first of them.
    std::int32_t found = -1;
    forEachKind(xml, [&](std::size_t list, std::size_t kind) {
        if (list != 0 || kind == std::size_t(-1) || kind < std::size_t(c.entry - 1) || found >= 0)
            return;
        if (!xml.getFirstBranch(key(inscriptionElemPart)))
            return;
        std::int32_t n = 0;
        do {
            if (++n == c.line)
                found = xml.getLeave(key(name)).toInt();
        } while (xml.getNextBranch(key(inscriptionElemPart)));
    });
    return found;
}

namespace {

/// Visits the colour entries' items of one line name, with the cursor on each item.
template <class Work>
void forEachColorItem(corelib::CZqXml& xml, std::int32_t line, const Work& work) {
    xml.reset();
    if (line < 0 || !xml.getFirstBranch(key(colorElements))) {
        xml.reset();
        return;
    }
    if (xml.getFirstBranch(key(inscriptionElemList))) {
        do {
            if (xml.getFirstBranch(key(inscriptionElemPart))) {
                do {
                    if (xml.getLeave(key(name)).toInt() == line)
                        work();
                } while (xml.getNextBranch(key(inscriptionElemPart)));
            }
        } while (xml.getNextBranch(key(inscriptionElemList)));
    }
    xml.reset();
}

bool isNumberType(const QString& t) {
    return t == QLatin1String("F") || t == QLatin1String("I");
}

}  // namespace

void ColorSettings::readLevels(corelib::CZqXml& xml) {
    hasLevels = false;
    bool first = true;
    forEachColorItem(xml, currentLine(xml), [&] {
        if (!first || !isNumberType(xml.getLeave(key(type)).toString()))
            return;
        first = false;
        const auto levelOf = [&](Key k, float& out) {
            if (xml.getFirstBranch(key(k))) {
                out = readLevel(xml);
                xml.popBranch();
            }
        };
        levelOf(small, below);
        levelOf(Key::same, same);
        levelOf(big, above);
        hasLevels = true;
    });
}

bool ColorSettings::read(corelib::CZqXml& xml) {
    choices.clear();
    xml.reset();
    if (!xml.getFirstBranch(key(colorElements))) {
        xml.reset();
        return false;
    }
    visible = readSwitch(xml, Key::visible);
    current = xml.getLeave(key(elem)).toInt();
    const auto areaType = [&](Key k) {
        std::int32_t t = 0;
        if (xml.getFirstBranch(key(k))) {
            t = xml.getLeave(key(type)).toInt();
            xml.popBranch();
        }
        return t;
    };
    inNetType = areaType(inNet);
    outNetType = areaType(outNet);
    if (xml.getFirstBranch(key(colorDesc))) {
        do {
            ColorChoice c;
            c.name = xml.getLeave(key(name)).toInt();
            c.userName = xml.getLeave(key(userName)).toString();
            c.entry = xml.getLeave(key(elem)).toInt();
            c.line = xml.getLeave(key(type)).toInt();
            choices.push_back(std::move(c));
        } while (xml.getNextBranch(key(colorDesc)));
    }
    xml.reset();
    readLevels(xml);
    return true;
}

void ColorSettings::write(corelib::CZqXml& xml) const {
    xml.reset();
    if (!xml.getFirstBranch(key(colorElements)))
        return;
    xml.setLeave(key(Key::visible), switchValue(visible));
    xml.setLeave(key(elem), core::Variant(current));
    const auto areaType = [&](Key k, std::int32_t t) {
        if (xml.getFirstBranch(key(k))) {
            xml.setLeave(key(type), core::Variant(t));
            xml.popBranch();
        }
    };
    areaType(inNet, inNetType);
    areaType(outNet, outNetType);
    xml.reset();
    if (!hasLevels)
        return;
    forEachColorItem(xml, currentLine(xml), [&] {
        if (!isNumberType(xml.getLeave(key(type)).toString()))
            return;
        const auto levelOf = [&](Key k, float value) {
            if (xml.getFirstBranch(key(k))) {
                xml.setLeave(key(level), core::Variant(double(value)));
                xml.popBranch();
            }
        };
        levelOf(small, below);
        levelOf(Key::same, same);
        levelOf(big, above);
    });
}

}  // namespace netview
