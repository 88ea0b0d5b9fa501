// The view dialog (projection, visible height range, DXF background) and the re-placement of the flags, each
// taking over what the user confirmed and leaving the host to draw again what depends on it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"
#include "corelib/records/recordset.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace bldmodel {

namespace {

Dialogs& windowDialogs(ZqDataContainer_t_* container) {
    Dialogs* dialogs = container ? container->link().dialogs() : nullptr;
    if (!dialogs)
        corelib::failCheck(QStringLiteral("Das Fenster hat keine Dialoge."));
    return *dialogs;
}

/// What the view dialog compares before and after: the background's file, its place and its height range (m).
struct DxfRecord {
    QString path;
    ZqVectorFloat_t_ pos;
    float upper = 0;
    float lower = 0;
};

DxfRecord placeOf(const corelib::IZqRecordset& rs) {
    const auto number = [&rs](const char* column) { return float(rs.real(QString::fromLatin1(column))); };
    return {{},
            ZqVectorFloat_t_(number("PosX"), number("PosY"), number("PosZ")),
            number("upperVisible"),
            number("lowerVisible")};
}

/// Stores a range given upside down the right way up, its bounds as they were typed.
void turnRangeRound(corelib::IZqRecordset& rs) {
    const double upper = rs.real(QStringLiteral("upperVisible"));
    const double lower = rs.real(QStringLiteral("lowerVisible"));
    if (upper >= lower)
        return;
    rs.setValue(QStringLiteral("upperVisible"), lower);
    rs.setValue(QStringLiteral("lowerVisible"), upper);
    rs.update();
}

/// Moves each flag of `order` that covers another flag or a pipe to the nearest clear place around it: an
/// earlier flag keeps its place, a later one gives way.
void separateFlags(Zq3dData_t_& data, std::vector<ZqElementsABC_t_*> order, std::int16_t index, bool visible,
                   Zq3dReverse_t_& record) {
    ZqCalcElementList_t_* elements = data.getElemList();
    if (!elements)
        return;
    // A pipe inside a run writes the run's flag as well without being collected; where it stands where it was
    // drawn (no user placed it), it gives way too, after the collected ones.
    if (visible) {
        std::vector<ZqElementsABC_t_*> sorted(order);
        std::sort(sorted.begin(), sorted.end());
        for (ZqElementsABC_t_* e : *elements)
            if (!std::binary_search(sorted.begin(), sorted.end(), e) && e->isVisible(data, -1) &&
                !e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription) &&
                e->getInscriptionRect(std::int16_t(0), index)->isJustified() &&
                !e->storedInscriptionRect(index == 1 ? 1 : 0).isJustified()) {
                record.willChanged(e);
                order.push_back(e);
            }
    }
    std::vector<ZqElementsABC_t_*> sorted(order);
    std::sort(sorted.begin(), sorted.end());
    Zq2dSearchListABC_t_* search = data.getInfoSearchList();
    const auto boxesOf = [index](ZqElementsABC_t_* e) {
        std::vector<ZqRect_t_*> boxes;
        for (std::int16_t k = 0; ZqRect_t_* r = e->getInscriptionRect(k, index); ++k)
            if (r->isJustified())
                boxes.push_back(r);
        return boxes;
    };
    // Flags of elements that keep theirs stand where they stand; the others take their turn in `order`.
    std::vector<ZqRect_t_> taken;
    for (ZqElementsABC_t_* e : *elements)
        if (!std::binary_search(sorted.begin(), sorted.end(), e) &&
            !e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription) && e->isVisible(data, -1))
            for (const ZqRect_t_* r : boxesOf(e))
                taken.push_back(*r);
    std::vector<ZqElementsABC_t_*> shown;
    for (ZqElementsABC_t_* e : *elements)
        if (e->isVisible(data, -1))
            shown.push_back(e);

    // A millimetre on the screen between two flags, and between a flag and a pipe.
    constexpr std::int32_t gap = 100;
    const auto clearOfFlags = [&](const ZqRect_t_& r) {
        const ZqRect_t_ wide(r.x1 - gap, r.y1 - gap, r.x2 + gap, r.y2 + gap);
        return std::none_of(taken.begin(), taken.end(), [&](const ZqRect_t_& t) { return wide.intersect(t); });
    };
    const auto clearOfPipes = [&](const ZqRect_t_& r) {
        const ZqRect_t_ wide(r.x1 - gap, r.y1 - gap, r.x2 + gap, r.y2 + gap);
        return std::none_of(shown.begin(), shown.end(),
                            [&](ZqElementsABC_t_* e) { return e->isNear(data, wide, false); });
    };
    // The places around the given one in steps of the flag's height, nearest first.
    constexpr std::int32_t reach = 12;
    std::vector<std::pair<std::int32_t, std::int32_t>> around;
    for (std::int32_t dy = -reach; dy <= reach; ++dy)
        for (std::int32_t dx = -reach; dx <= reach; ++dx)
            if (dx != 0 || dy != 0)
                around.emplace_back(dx, dy);
    std::stable_sort(around.begin(), around.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    for (ZqElementsABC_t_* e : order) {
        if (e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription))
            continue;
        for (ZqRect_t_* r : boxesOf(e)) {
            const ZqRect_t_ at = *r;
            if (clearOfFlags(at) && clearOfPipes(at)) {
                taken.push_back(at);
                continue;
            }
            // The first place that is clear of flags and pipes wins, else the first clear of flags at least.
            const std::int32_t step = std::max<std::int32_t>(at.y2 - at.y1 + gap, 2 * gap);
            std::optional<ZqRect_t_> best, fallback;
            for (const auto& [dx, dy] : around) {
                const ZqRect_t_ c(at.x1 + dx * step, at.y1 + dy * step, at.x2 + dx * step, at.y2 + dy * step);
                if (!clearOfFlags(c))
                    continue;
                if (!fallback)
                    fallback = c;
                if (clearOfPipes(c)) {
                    best = c;
                    break;
                }
            }
            const std::optional<ZqRect_t_> to = best ? best : fallback;
            if (!to) {
                taken.push_back(at);
                continue;
            }
            // Off the picture at the old place, then drawn at the new one, which it keeps as a placed flag.
            data.setMode(1);
            data.textVisible(false);
            e->draw2d(data);
            data.textVisible(true);
            data.setMode(0);
            if (search)
                search->remove(e);
            *r = *to;
            e->draw2d(data);
            taken.push_back(*to);
        }
    }
}

}  // namespace

bool Zq3dData_t_::showViewDlg(bool& viewChanged) {
    ZqDataContainer_t_* dc = pDataContainer;
    Dialogs& dialogs = windowDialogs(dc);
    ZqLinkContainer_t_& link = dc->link();
    corelib::IZqRecordset* rs = dc->calcData() ? dc->calcData()->pViewSettings : nullptr;
    // The status bar shows the range in force afterwards, also when the dialog was cancelled or failed.
    const auto body = [&]() -> bool {
        const bool adjusted = dc->adjustDxf();
        DxfRecord old;
        if (adjusted && getFlag(DxfVisible)) {
            old = placeOf(*rs);
            old.path = rs->text(QStringLiteral("DxfPath"));
        }
        ZqViewValues_t_ values;
        values.projKind = eProjection;
        values.projAlpha = fAlpha;
        values.projBeta = fBeta;
        values.viewAll = getFlag(AllVisible) != 0;
        values.dxfOn = getFlag(DxfVisible) != 0;
        values.dxfColored = getFlag(DxfColored) != 0;
        values.layers = dc->dxf().isEmpty() ? nullptr : &dc->dxf().layers();
        if (!dialogs.showView(values, rs))
            return false;

        bool changed = values.projKind != eProjection || values.projAlpha != fAlpha || values.projBeta != fBeta;
        if (changed)
            setProjection(values.projKind, values.projAlpha, values.projBeta);

        const bool onRecord = rs && rs->Ok();
        const QString path = onRecord ? rs->text(QStringLiteral("DxfPath")) : QString();
        const bool newFile = path != old.path;
        if (newFile)
            dc->discardDxf();
        // The window takes the recordset's position as it stands, also when it points at no record.
        if (rs)
            dc->lDxfNumber = rs->ActualPos();
        if (values.dxfReload)
            dc->resetDxf();

        if (!values.dxfOn || !onRecord) {
            resetFlag(DxfVisible);
        } else {
            setFlag(DxfVisible);
            if (values.dxfReload || newFile) {
                const ZqBusy_t_ busy(&dialogs);
                dc->loadDxf(false, true);
            } else {
                const DxfRecord now = placeOf(*rs);
                const bool moved = now.pos.x != old.pos.x || now.pos.y != old.pos.y || now.pos.z != old.pos.z;
                if (!adjusted || moved || now.upper != old.upper || now.lower != old.lower) {
                    changed = true;
                    vDxfPos = ZqVectorFrame_t_::calcMeterToInternal(now.pos);
                    turnRangeRound(*rs);
                }
            }
        }

        values.dxfColored ? setFlag(DxfColored) : resetFlag(DxfColored);
        if (values.viewAll || !(rs && rs->Ok())) {
            setFlag(AllVisible);
        } else {
            // Also without a background shown, a range upside down would hide everything: it is turned round.
            turnRangeRound(*rs);
            lUpperVisible = ZqVectorFrame_t_::calcMeterToInternal(rs->real(QStringLiteral("upperVisible")));
            lLowerVisible = ZqVectorFrame_t_::calcMeterToInternal(rs->real(QStringLiteral("lowerVisible")));
            resetFlag(AllVisible);
        }
        viewChanged = changed;
        return true;
    };
    bool confirmed = false;
    try {
        confirmed = body();
    } catch (...) {
        link.initVisibleRangeInStatusBar();
        throw;
    }
    link.initVisibleRangeInStatusBar();
    return confirmed;
}

bool Zq3dData_t_::showFlagMoveDlg() {
    ZqDataContainer_t_* dc = pDataContainer;
    Dialogs& dialogs = windowDialogs(dc);
    std::int32_t scope = dc->hasSelected() ? ZqFlagMoveScope_selected : ZqFlagMoveScope_visible;
    std::int32_t kind = dc->flagMove;
    if (pInscriptions)
        pInscriptions->initDebugFlags();
    if (!dialogs.showFlagMove(scope, kind))
        return false;
    dc->flagMove = kind;

    const std::int16_t index = getInfoRectIndex();
    auto record = std::make_unique<Zq3dReverse_t_>(ZqMode_ShowFlagMove);
    const ZqBusy_t_ busy(&dialogs);
    ZqNameTable_t_<ZqElementInfo_t_>& flags = dc->link().labels().aFlagInfo;
    ZqElementInfo_t_** kernel = flags.kernel.empty() ? nullptr : flags.kernel.data();
    ZqElementInfo_t_** module = flags.module.empty() ? nullptr : flags.module.data();

    std::vector<ZqElementsABC_t_*> chosen;
    const auto take = [&](ZqElementsABC_t_* e) {
        if (pInscriptions)
            pInscriptions->setTestMode();
        if (e->getInscription(*this, nullptr, kernel, module, false))
            chosen.push_back(e);
    };
    if (scope == ZqFlagMoveScope_selected) {
        for (std::uint32_t id : dc->selected())
            if (ZqElementsABC_t_* e = pElemList->getElem(id))
                take(e);
    } else {
        for (ZqElementsABC_t_* e : *pElemList)
            if (scope != ZqFlagMoveScope_visible || e->isVisible(*this, -1))
                take(e);
    }
    if (pInscriptions)
        pInscriptions->resetTestMode();

    drawSelection(false);
    // Each flag comes off the picture and out of the flag search, and forgets its place.
    std::vector<std::pair<std::uint32_t, std::size_t>> numbered;
    setMode(1);
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        ZqElementsABC_t_* e = chosen[k];
        record->willChanged(e);
        textVisible(false);
        e->draw2d(*this);
        textVisible(true);
        if (pInfoSearchList)
            pInfoSearchList->remove(e);
        e->resetInscriptionRect(index);
        if (!e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet) && e->getSerialNum(0) > 0)
            numbered.emplace_back(e->getSerialNum(0), k);
    }
    setMode(0);
    // Numbered elements place their flags first, in number order, so that a later flag gives way to an earlier
    // one; of several elements with one number the first collected goes.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < numbered.size(); ++k)
        if (k == 0 || numbered[k].first != numbered[k - 1].first)
            chosen[numbered[k].second]->draw2d(*this);
    for (ZqElementsABC_t_* e : chosen) {
        const ZqRect_t_* box = e->getInscriptionRect(std::int16_t(0), index);
        if (box && !box->isJustified())
            e->draw2d(*this);
    }
    std::vector<ZqElementsABC_t_*> order;
    order.reserve(chosen.size());
    for (std::size_t k = 0; k < numbered.size(); ++k)
        if (k == 0 || numbered[k].first != numbered[k - 1].first)
            order.push_back(chosen[numbered[k].second]);
    for (ZqElementsABC_t_* e : chosen)
        if (std::find(order.begin(), order.end(), e) == order.end())
            order.push_back(e);
    separateFlags(*this, std::move(order), index, scope != ZqFlagMoveScope_selected, *record);

    dc->saveUndo(std::move(record), true);
    ZqModeABC_t_* mode = dc->currentMode();
    if (mode && mode->getFlag(ZqModeABC_t_::ZqModeFlag_ShowsSelection))
        drawSelection(true);
    return true;
}

}  // namespace bldmodel
