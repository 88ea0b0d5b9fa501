/*
 * Runs the options, flag and colour dialogs through the container's link and puts accepted values
 * into effect. Each method gives up with false when there is no container or no dialogs, or when
 * the user cancels. The options travel in a local struct, so a cancel leaves the container
 * untouched; flags and colours are edited in the link's settings and then reloaded from there.
 */
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/snap/geometry.h"

#include <charconv>
#include <system_error>

namespace bldmodel {

std::int32_t Zq3dData_t_::rasterUnits(float metres) {
    // Printed with two decimals and read back, so that the raster holds whole centimetres.
    char text[64];
    // The text has no terminating zero, so `printed.ptr` marks its end for the reading. 0.126
    // becomes "0.13" and is converted as 0.13.
    const auto printed = std::to_chars(text, text + sizeof text, double(metres), std::chars_format::fixed, 2);
    double rounded = 0;
    std::from_chars(text, printed.ptr, rounded);
    return ZqVectorFrame_t_::calcMeterToInternal(rounded);
}

// True only when the comfort symbols were switched over; an accepted change of anything else also
// gives false.
bool Zq3dData_t_::showOptionsDlg() {
    ZqDataContainer_t_* dc = pDataContainer;
    if (!dc || !dc->link().dialogs())
        return false;
    using F = ZqDataContainer_t_::ZqDataFlags_t_;
    ZqOptions_t_ o;
    o.saveTimerOn = dc->getFlag(F::TimedSaveOn) != 0;
    o.saveTimerTime = dc->nSaveInterval;
    o.rasterOn = dc->getFlag(F::rasterOn) != 0;
    o.rasterSize = float(ZqVectorFrame_t_::calcInternalToMeter(dc->lRasterSize));
    o.toolBoxOn = dc->getFlag(F::ToolBoxOn) != 0;
    o.toolTipOn = dc->getFlag(F::ToolTipsOn) != 0;
    o.drawInfoOn = dc->getFlag(F::DrawInfoOn) != 0;
    o.symbolsLoaded = !dc->symbols().empty();
    o.comfortSymbolOn = dc->getFlag(F::ComfortSymbols) != 0;
    if (!dc->link().dialogs()->showOptions(o))
        return false;
    const auto follow = [dc](std::uint32_t flag, bool on) { on ? dc->setFlag(flag) : dc->resetFlag(flag); };
    // Switching the timer off also drops a save already due, or `querySaveNow` would still ask for
    // it.
    if (o.saveTimerOn)
        dc->setFlag(F::TimedSaveOn);
    else
        dc->resetFlag(F::TimedSaveOn | F::TimedSaveDue);
    dc->nSaveInterval = o.saveTimerTime;
    follow(F::rasterOn, o.rasterOn);
    dc->lRasterSize = rasterUnits(o.rasterSize);
    follow(F::ToolBoxOn, o.toolBoxOn);
    follow(F::ToolTipsOn, o.toolTipOn);
    follow(F::DrawInfoOn, o.drawInfoOn);
    // Read before `follow` overwrites the flag, else no change could be seen.
    const bool comfortBefore = dc->getFlag(F::ComfortSymbols) != 0;
    follow(F::ComfortSymbols, o.comfortSymbolOn);
    return comfortBefore != o.comfortSymbolOn;
}

bool Zq3dData_t_::showFlagDlg() {
    ZqDataContainer_t_* dc = pDataContainer;
    if (!dc || !dc->link().dialogs())
        return false;
    ZqLinkContainer_t_& link = dc->link();
    if (pInscriptions)
        pInscriptions->initDebugFlags();
    if (!link.dialogs()->editFlags(link.settings()))
        return false;
    // Named, so that it lives until the return and spans the reload.
    const ZqBusy_t_ busy(link.dialogs());
    link.reloadFlags();
    return true;
}

bool Zq3dData_t_::showColorDlg() {
    ZqDataContainer_t_* dc = pDataContainer;
    if (!dc || !dc->link().dialogs())
        return false;
    ZqLinkContainer_t_& link = dc->link();
    if (!link.dialogs()->editColors(link.settings()))
        return false;
    const ZqBusy_t_ busy(link.dialogs());
    link.setColorDesc(link.currentColorDesc());
    return true;
}

}  // namespace bldmodel
