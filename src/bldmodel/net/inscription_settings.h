/// The inscription and colour state of a net window, read from its settings document: which data items the
/// flags and the quick info show for each element kind, and by which item and thresholds the elements are
/// coloured. Lookups go by name number in one step: names below 1000 are the building model's own kinds, from
/// 1000 on those of the net kind built on it.
#pragma once

#include "bldmodel/records/settings.h"
#include "platform/core/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace corelib {
class CZqXml;
}

namespace bldmodel {

class ViewHost;

enum ZqQuickInfoMode_t_ : std::int32_t {
    ZqQuickInfoMode_flag_like = -1,
    ZqQuickInfoMode_off = -2,
    ZqQuickInfoMode_color_like = -3,
};

/// The entries of one list by name number.
template <class Entry>
struct ZqNameTable_t_ {
    std::vector<Entry*> kernel;  ///< names 0 … 999
    std::vector<Entry*> module;  ///< names from 1000, at name − 1000
    static constexpr std::int32_t moduleStart = 1000;

    /// Null for a name the list does not hold.
    Entry* find(std::int32_t name) const {
        if (name < 0)
            return nullptr;
        const auto& table = name < moduleStart ? kernel : module;
        const std::size_t slot = std::size_t(name < moduleStart ? name : name - moduleStart);
        return slot < table.size() ? table[slot] : nullptr;
    }
    void clear() {
        kernel.clear();
        module.clear();
    }
    bool isEmpty() const { return kernel.empty() && module.empty(); }
};

/// Indexes an inscription list by name number: names from 1000 into `module`, below into `kernel`.
void indexByName(ZqElementInfoList_t_* list, std::vector<ZqElementInfo_t_*>& module,
                 std::vector<ZqElementInfo_t_*>& kernel);

class ZqInscriptionSettings_t_ {
public:
    /// How many questions beyond the reported count the enumeration loop asks before it gives up.
    static constexpr std::int32_t enumExtraQuestions = 256;

    // Inscriptions

    /// Reads the inscription branch into `info` and builds the flag and quick-info tables.
    void initFlagDataPointer(corelib::CZqXml& xml, ZqInstallationInfo_t_& info, ViewHost* host);
    /// Drops every flag and colour list read so far, so that the next reading builds them afresh.
    void forgetLists(ZqInstallationInfo_t_& info, ZqColorElements_t_& colors);
    void initQuickInfoDataPointer(ZqInstallationInfo_t_& info);
    /// Flags on or off, in `info` and in the document.
    void invertVisibleFlag(corelib::CZqXml& xml, ZqInstallationInfo_t_& info, ViewHost* host);

    // Colours

    /// The smallest and largest colour value of the net; false when the net has none.
    using Borders = std::function<bool(float& min, float& max)>;

    /// Inscriptions when not read yet, the default colour branch, the colours, and the quick info.
    void initNames(corelib::CZqXml& xml, ZqInstallationInfo_t_& info, ZqColorElements_t_& colors, ViewHost* host,
                   const Borders& borders);
    /// Writes the default "colorElements" branch from the first inscription list when the document has none.
    void initColorData(corelib::CZqXml& xml, const ZqInstallationInfo_t_& info, ViewHost* host);
    void initColorDataPointer(corelib::CZqXml& xml, ZqColorElements_t_& colors, ViewHost* host, bool descNames);
    /// After the colour dialog changed the document.
    void initColorDataPointer(corelib::CZqXml& xml, ZqInstallationInfo_t_& info, ZqColorElements_t_& colors,
                              ViewHost* host);
    void reloadColorDataPointer(ZqColorElements_t_& colors);
    void initBorderColorData(corelib::CZqXml& xml, ZqColorElements_t_& colors, const Borders& borders);
    void invertColorFlag(corelib::CZqXml& xml, ZqColorElements_t_& colors, ViewHost* host, const Borders& borders);

    // Branches of the colour settings

    /// The head of a new "colorElements" branch, into the current branch: colouring off, the first colour
    /// description, and the two areas, those in the net coloured by value and those outside drawn as usual.
    static void writeColorHead(corelib::CZqXml& xml);
    /// Writes the colour area branch `name` ("inNet", "outNet") with its type, in black.
    static void pushBranchNet(corelib::CZqXml& xml, std::int32_t name, std::int32_t type);
    /// Reads the colour area branch `name` below the current branch; the branch must be there.
    static void readBranchNet(corelib::CZqXml& xml, std::int32_t name, ZqColorArea_t_& area);
    /// Open the condition branch "small", "same" or "big" with its default colour, blue, green or red. The branch
    /// stays current: the caller adds its level and closes it.
    static void pushBranchSmall(corelib::CZqXml& xml);
    static void pushBranchSame(corelib::CZqXml& xml);
    static void pushBranchBig(corelib::CZqXml& xml);

    /// The rainbow position a value gets by the item's conditions; `fallback` when no condition applies.
    static std::int32_t conditionColor(const ZqColorInfo_t_& info, const core::Variant& value, std::int32_t fallback);
    /// The colours of `count` named enumeration values, spread from red to blue.
    static std::vector<std::int32_t> enumColors(std::int32_t count);

    ZqElementInfoList_t_* pListFlag = nullptr;
    ZqNameTable_t_<ZqElementInfo_t_> aFlagInfo;
    /// How often the flag settings were read: each reading may give every flag other lines.
    std::uint32_t nFlagReads = 0;
    ZqElementInfoList_t_* pListQuickInfo = nullptr;
    ZqNameTable_t_<ZqElementInfo_t_> aQuickInfo;
    std::unique_ptr<ZqElementInfoList_t_> pListColor;
    ZqNameTable_t_<ZqElementInfo_t_> aColorListInfo;
    ZqNameTable_t_<ZqColorElementInfo_t_> aColorInfo;

private:
    void clearColorInfo();
};

}  // namespace bldmodel
