/*
 * Carries the flag and colour settings between a cursor-driven XML document and plain structs.
 * Reading and writing walk the flag lists with the same visitor, so kinds and lines are matched by
 * position, not by name, and a struct belongs to a document laid out like the one it was read
 * from. The cursor is shared state: a visitor starts from a reset, and its callback has to leave
 * the cursor on the branch it was called with. The thresholds depend on the chosen colouring,
 * which is resolved through the flag lists to a line name.
 */
#include "netview/view_settings.h"

#include "bldmodel/document/link_container.h"
#include "corelib/xml/document.h"
#include "platform/core/variant.h"

#include <charconv>

namespace netview {

namespace {

using enum bldmodel::ZqXmlName_t_;

QString key(bldmodel::ZqXmlName_t_ k) {
    return bldmodel::ZqLinkContainer_t_::getXmlName(k);
}

// `from_chars` expects a decimal point whatever the locale and skips no leading blanks, hence the
// trimming. Text that does not start with a number gives 0, and what follows a number is ignored:
// "2.5 x" gives 2.5.
float readLevel(corelib::CZqXml& xml) {
    const QByteArray text = xml.getLeave(key(ZqXmlName_level)).toString(core::Notation::File).trimmed().toLatin1();
    float value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value, std::chars_format::general);
    return value;
}

/// Visits the kinds of every list in document order; `work` gets the list and kind positions.
template <class Work>
bool forEachKind(corelib::CZqXml& xml, const Work& work) {
    xml.reset();
    if (!xml.getFirstBranch(key(ZqXmlName_inscriptionInfo)) || !xml.getFirstBranch(key(ZqXmlName_allInscription)) ||
        !xml.getFirstBranch(key(ZqXmlName_inscriptionList))) {
        xml.reset();
        return false;
    }
    std::size_t list = 0;
    do {
        // The kind position -1 announces the list before its kinds, so that a list without any
        // still gets its place.
        work(list, std::size_t(-1));
        if (xml.getFirstBranch(key(ZqXmlName_inscriptionElemList))) {
            // The count runs on over all element lists of one list: two of them with 2 and 3 kinds
            // give the positions 0 to 4.
            std::size_t kind = 0;
            do {
                if (xml.getFirstBranch(key(ZqXmlName_inscriptionInfo))) {
                    // These loops rely on a `getNextBranch` that finds nothing more to leave the
                    // cursor on the parent, where the outer loop goes on; hence no `popBranch`.
                    do
                        work(list, kind++);
                    while (xml.getNextBranch(key(ZqXmlName_inscriptionInfo)));
                }
            } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemList)));
        }
        ++list;
    } while (xml.getNextBranch(key(ZqXmlName_inscriptionList)));
    xml.reset();
    return true;
}

}  // namespace

bool FlagSettings::read(corelib::CZqXml& xml) {
    lists.clear();
    xml.reset();
    if (!xml.getFirstBranch(key(ZqXmlName_inscriptionInfo)))
        return false;
    visible = bldmodel::readXmlSwitch(xml, ZqXmlName_visible);
    info = xml.getLeave(key(ZqXmlName_info)).toInt();
    quickInfo = xml.getLeave(key(ZqXmlName_quickInfo)).toInt();
    return forEachKind(xml, [&](std::size_t list, std::size_t kind) {
        if (kind == std::size_t(-1)) {
            lists.emplace_back();
            return;
        }
        FlagKind k;
        k.element = bldmodel::readXmlSwitch(xml, ZqXmlName_elem);
        k.visible = bldmodel::readXmlSwitch(xml, ZqXmlName_visible);
        k.name = xml.getLeave(key(ZqXmlName_name)).toInt();
        k.level = xml.getLeave(key(ZqXmlName_level)).toInt();
        if (xml.getFirstBranch(key(ZqXmlName_inscriptionElemPart))) {
            do {
                FlagLine line;
                line.name = xml.getLeave(key(ZqXmlName_name)).toInt();
                line.userName = xml.getLeave(key(ZqXmlName_userName)).toString();
                line.visible = bldmodel::readXmlSwitch(xml, ZqXmlName_visible);
                line.unitOn = bldmodel::readXmlSwitch(xml, ZqXmlName_unitOn);
                k.lines.push_back(std::move(line));
            } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemPart)));
        }
        // Headings are appended too, so the index here equals the position the visitor counts, by
        // which `write` finds the kind again.
        lists[list].push_back(std::move(k));
    });
}

// Writes the three general values, the visibility of kinds and lines, and the lines' `unitOn`.
// Names, levels and the element mark stay as the document has them.
void FlagSettings::write(corelib::CZqXml& xml) const {
    xml.reset();
    if (!xml.getFirstBranch(key(ZqXmlName_inscriptionInfo)))
        return;
    xml.setLeave(key(ZqXmlName_visible), bldmodel::xmlSwitch(visible));
    xml.setLeave(key(ZqXmlName_info), core::Variant(info));
    xml.setLeave(key(ZqXmlName_quickInfo), core::Variant(quickInfo));
    forEachKind(xml, [&](std::size_t list, std::size_t kind) {
        // Positions that the struct does not hold are passed over, so surplus kinds in the
        // document keep their values.
        if (kind == std::size_t(-1) || list >= lists.size() || kind >= lists[list].size())
            return;
        const FlagKind& k = lists[list][kind];
        xml.setLeave(key(ZqXmlName_visible), bldmodel::xmlSwitch(k.visible));
        if (!xml.getFirstBranch(key(ZqXmlName_inscriptionElemPart)))
            return;
        std::size_t n = 0;
        do {
            if (n < k.lines.size()) {
                xml.setLeave(key(ZqXmlName_visible), bldmodel::xmlSwitch(k.lines[n].visible));
                xml.setLeave(key(ZqXmlName_unitOn), bldmodel::xmlSwitch(k.lines[n].unitOn));
            }
            ++n;
        } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemPart)));
    });
}

std::int32_t ColorSettings::currentLine(corelib::CZqXml& xml) const {
    if (current < 0 || std::size_t(current) >= choices.size())
        return -1;
    const ColorChoice& c = choices[std::size_t(current)];
    // Both count from 1, so the 0 of an unset choice names nothing. An entry of 0 would also turn
    // `c.entry - 1` into a huge unsigned position.
    if (c.entry < 1 || c.line < 1)
        return -1;
    // A heading stands for the kinds below it: the line is counted in the first of them.
    std::int32_t found = -1;
    forEachKind(xml, [&](std::size_t list, std::size_t kind) {
        if (list != 0 || kind == std::size_t(-1) || kind < std::size_t(c.entry - 1) || found >= 0)
            return;
        if (!xml.getFirstBranch(key(ZqXmlName_inscriptionElemPart)))
            return;
        std::int32_t n = 0;
        do {
            if (++n == c.line)
                found = xml.getLeave(key(ZqXmlName_name)).toInt();
        } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemPart)));
    });
    return found;
}

namespace {

/// Visits the colour entries' items of one line name, with the cursor on each item.
template <class Work>
void forEachColorItem(corelib::CZqXml& xml, std::int32_t line, const Work& work) {
    xml.reset();
    // A negative line is the -1 of `currentLine`: without a resolved colouring no item is visited.
    if (line < 0 || !xml.getFirstBranch(key(ZqXmlName_colorElements))) {
        xml.reset();
        return;
    }
    if (xml.getFirstBranch(key(ZqXmlName_inscriptionElemList))) {
        do {
            if (xml.getFirstBranch(key(ZqXmlName_inscriptionElemPart))) {
                do {
                    if (xml.getLeave(key(ZqXmlName_name)).toInt() == line)
                        work();
                } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemPart)));
            }
        } while (xml.getNextBranch(key(ZqXmlName_inscriptionElemList)));
    }
    xml.reset();
}

bool isNumberType(const QString& t) {
    return t == QLatin1String("F") || t == QLatin1String("I");
}

}  // namespace

// Takes the thresholds from the first item of the current line that holds numbers; one whose
// branch is missing keeps its former value. Has to run again after `current` changes: `write`
// resolves the line from `current` and would otherwise put the former colouring's thresholds into
// the items of the new one.
void ColorSettings::readLevels(corelib::CZqXml& xml) {
    hasLevels = false;
    bool first = true;
    forEachColorItem(xml, currentLine(xml), [&] {
        if (!first || !isNumberType(xml.getLeave(key(ZqXmlName_type)).toString()))
            return;
        first = false;
        const auto levelOf = [&](bldmodel::ZqXmlName_t_ k, float& out) {
            if (xml.getFirstBranch(key(k))) {
                out = readLevel(xml);
                // Back to the item, from which the next lookup and the visitor's `getNextBranch`
                // start.
                xml.popBranch();
            }
        };
        levelOf(ZqXmlName_small, below);
        levelOf(ZqXmlName_same, same);
        levelOf(ZqXmlName_big, above);
        hasLevels = true;
    });
}

bool ColorSettings::read(corelib::CZqXml& xml) {
    choices.clear();
    xml.reset();
    if (!xml.getFirstBranch(key(ZqXmlName_colorElements))) {
        xml.reset();
        return false;
    }
    visible = bldmodel::readXmlSwitch(xml, ZqXmlName_visible);
    current = xml.getLeave(key(ZqXmlName_elem)).toInt();
    const auto areaType = [&](bldmodel::ZqXmlName_t_ k) {
        std::int32_t t = 0;
        if (xml.getFirstBranch(key(k))) {
            t = xml.getLeave(key(ZqXmlName_type)).toInt();
            xml.popBranch();
        }
        return t;
    };
    inNetType = areaType(ZqXmlName_inNet);
    outNetType = areaType(ZqXmlName_outNet);
    if (xml.getFirstBranch(key(ZqXmlName_colorDesc))) {
        do {
            ColorChoice c;
            c.name = xml.getLeave(key(ZqXmlName_name)).toInt();
            c.userName = xml.getLeave(key(ZqXmlName_userName)).toString();
            c.entry = xml.getLeave(key(ZqXmlName_elem)).toInt();
            c.line = xml.getLeave(key(ZqXmlName_type)).toInt();
            choices.push_back(std::move(c));
        } while (xml.getNextBranch(key(ZqXmlName_colorDesc)));
    }
    xml.reset();
    // Comes last because `currentLine` needs `current` and `choices`. If it finds no line, the
    // read still succeeds and `hasLevels` is false.
    readLevels(xml);
    return true;
}

void ColorSettings::write(corelib::CZqXml& xml) const {
    xml.reset();
    if (!xml.getFirstBranch(key(ZqXmlName_colorElements)))
        return;
    xml.setLeave(key(ZqXmlName_visible), bldmodel::xmlSwitch(visible));
    xml.setLeave(key(ZqXmlName_elem), core::Variant(current));
    const auto areaType = [&](bldmodel::ZqXmlName_t_ k, std::int32_t t) {
        if (xml.getFirstBranch(key(k))) {
            xml.setLeave(key(ZqXmlName_type), core::Variant(t));
            xml.popBranch();
        }
    };
    areaType(ZqXmlName_inNet, inNetType);
    areaType(ZqXmlName_outNet, outNetType);
    xml.reset();
    // Without levels the three fields hold defaults or the values of another colouring, which must
    // not reach the document.
    if (!hasLevels)
        return;
    // Unlike `readLevels`, this does not stop at the first item that holds numbers, so all entries
    // offering the line end up with equal thresholds.
    forEachColorItem(xml, currentLine(xml), [&] {
        if (!isNumberType(xml.getLeave(key(ZqXmlName_type)).toString()))
            return;
        const auto levelOf = [&](bldmodel::ZqXmlName_t_ k, float value) {
            if (xml.getFirstBranch(key(k))) {
                xml.setLeave(key(ZqXmlName_level), core::Variant(double(value)));
                xml.popBranch();
            }
        };
        levelOf(ZqXmlName_small, below);
        levelOf(ZqXmlName_same, same);
        levelOf(ZqXmlName_big, above);
    });
}

}  // namespace netview
