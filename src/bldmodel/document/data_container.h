/// The model of one net window: its element list, document, selection, undo and redo, settings and the
/// inscription and colour settings, tied to the link container of the net kind.
#pragma once

#include "bldmodel/document/dxf_container.h"
#include "bldmodel/journal/command_container.h"
#include "bldmodel/net/calc_data.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/records/settings.h"
#include "bldmodel/records/values.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace corelib {
class IZqRecordset;
class ZqFrame_t_;
}  // namespace corelib

namespace bldmodel {

class Zq3dData_t_;
class ZqModeABC_t_;
class ZqLinkContainer_t_;
class ZqElementsABC_t_;
class ViewHost;
class Dialogs;

/// The symbols of one variant of an element kind: where each of the six views' commands start.
struct ZqSymbolMutantContainer_t_ {
    std::int32_t alStartPos[6] = {-1, -1, -1, -1, -1, -1};
};

/// The symbols of one element kind, one entry per variant.
struct ZqSymbolElementContainer_t_ {
    std::vector<ZqSymbolMutantContainer_t_> aMutants;
};

class ZqDataContainer_t_ {
public:
    enum ZqDataFlags_t_ : std::uint32_t {
        SelectionInverted = 1,
        rasterOn = 2,
        SelectionVoid = 4,
        ToolBoxOn = 8,
        ToolTipsOn = 16,
        TimedSaveOn = 32,
        TimedSaveDue = 64,
        Changed = 128,
        ComfortSymbols = 256,
        DrawInfoOn = 512,
    };
    static constexpr std::uint32_t initialFlags = 570;

    /// Registers itself with the link container.
    explicit ZqDataContainer_t_(ZqLinkContainer_t_& link);
    ZqDataContainer_t_(const ZqDataContainer_t_&) = delete;
    ZqDataContainer_t_& operator=(const ZqDataContainer_t_&) = delete;
    virtual ~ZqDataContainer_t_();

    /// Takes the calculation data over, adds the 3D mouse, binds the document, then loads the symbols,
    /// the settings and the net. The next id is the highest one + 1.
    void init(std::unique_ptr<ZqCalcData_t_> calcData, Zq3dData_t_& document, ViewHost* host);
    bool isInitialised() const { return pDocument != nullptr; }

    std::uint32_t getFlag(std::uint32_t mask) const { return lFlags & mask; }
    void setFlag(std::uint32_t mask) { setFlags(lFlags | mask); }
    void resetFlag(std::uint32_t mask) { setFlags(lFlags & ~mask); }
    bool hasSelected() const { return !getFlag(SelectionVoid) && !aSelected.isEmpty(); }
    void setChanged(bool changed);

    /// Pushes a finished step; an empty one is dropped. With `calcChange` the results become invalid.
    void saveUndo(std::unique_ptr<Zq3dReverse_t_> step, bool calcChange);
    /// A mode was started: the view closes its tool bar, unless the tool box is to stay.
    void closeToolBar();
    bool canUndo() const { return !aUndo.isEmpty(); }
    bool canRedo() const { return !aRedo.isEmpty(); }
    /// Takes back the newest step; false when there is none.
    bool undo();
    bool redo();
    /// Takes back the newest step as though it had never been made: unlike undo, no redo brings it back. False
    /// when there is none.
    bool withdraw();
    /// Saves the net when the user agrees to save a changed one. False when the window must stay. The question
    /// bears `title`, the window's own where it asks for one.
    bool queryClose(std::int32_t reason, const QString& title = QStringLiteral("Talvero"));
    /// The whole net test; findings go to the frame.
    bool testNet(corelib::ZqFrame_t_* frame = nullptr);
    /// After an edit: the elements the step touched and their neighbours.
    bool testNet(const Zq3dReverse_t_& step, corelib::ZqFrame_t_* frame = nullptr);

    /// The storey of the window's storey table that the view shows, counted from 0.
    std::int32_t visibleRangeIndex() const { return lVisibleRange; }
    void setVisibleRangeIndex(std::int32_t index) { lVisibleRange = index; }
    std::uint32_t nextId() { return lNextId++; }
    void setNextId(std::uint32_t id) { lNextId = id; }

    ZqLinkContainer_t_& link() const { return rLink; }
    ZqCalcElementList_t_& elements() { return aElements; }
    Zq3dData_t_* document() const { return pDocument; }
    ZqCalcData_t_* calcData() const { return pCalcData.get(); }
    ZqModeABC_t_* currentMode() const { return pCurMode.get(); }
    ZqModeABC_t_* previousMode() const { return pPrevMode.get(); }
    /// The element leaves the net, `replacement` takes its id or none does: no list of the window keeps a pointer
    /// to it, and when it is `destroyed` no mode works on it either.
    void forget(const ZqElementsABC_t_* gone, ZqElementsABC_t_* replacement, bool destroyed = true);
    /// The old current mode becomes the previous one.
    void setMode(std::unique_ptr<ZqModeABC_t_> mode);
    /// The previous mode becomes current and the current one previous.
    void swapModes() { std::swap(pCurMode, pPrevMode); }
    Zq3dUndo_t_& undoStack() { return aUndo; }
    ZqIdList_t_& selected() { return aSelected; }
    ZqIdList_t_& maskIds() { return aMaskIds; }
    ZqElementList_t_& found() { return aFound; }
    /// The editing of the net and the searches along it that editing needs; they fill the found list.
    ZqNetEditing_t_& netEditing() { return aNetEditing; }
    ZqElementList_t_& strand() { return aStrand; }
    Zq3dInscriptionContainer_t_& inscriptions() { return aInscriptions; }
    ZqInstallationInfo_t_& installationInfo() { return aInstallationInfo; }
    ZqColorElements_t_& colorElements() { return aColorElements; }
    std::vector<ZqSymbolElementContainer_t_>& symbols() { return aSymbols; }
    ZqDxfContainer_t_& dxf() { return aDxf; }
    /// Makes the view settings stand on the record of the current background; false when there is
    /// none. Moving to another record discards the recorded background.
    bool adjustDxf();
    /// Deletes the cache of the current background.
    void resetDxf();
    /// Loads the current background from its cache or its file and places it; with `keepLoaded` a
    /// background already loaded stays. False, and the background switched off, when there is none
    /// or it cannot be read; the reasons are in the background's messages.
    bool loadDxf(bool keepLoaded, bool fitView);
    /// Drops the recorded background, so that the next load reads it anew.
    void discardDxf();
    /// How often a background was read from its file or cache, for a host that reports each reading.
    std::uint32_t dxfReadCount() const { return nDxfReads; }
    /// The recorded drawings of the element symbols, one block per symbol.
    Zq3dCommandContainer_t_& symbolJournal() { return aSymbolJournal; }

    // Settings
    std::int32_t flagMove = 0;
    std::int32_t lDxfNumber = 0;
    std::int32_t lDoubleDistance = 400;  ///< internal units, 0.2 m
    std::int32_t lRasterSize = 200;      ///< internal units, 0.1 m
    std::int16_t nSaveInterval = 10;     ///< minutes
    std::int32_t lUndoSize = 10000;      ///< atoms
    std::int32_t lVisibleRange = 0;

private:
    void replay(Zq3dUndo_t_& from, Zq3dUndo_t_& to);
    /// Marks the net changed by the step, done, taken back or done again; the selection is void after it unless the
    /// step keeps it.
    void changedBy(const Zq3dReverse_t_& step);
    void setFlags(std::uint32_t flags);

    ZqLinkContainer_t_& rLink;
    ZqCalcElementList_t_ aElements;
    Zq3dData_t_* pDocument = nullptr;
    std::unique_ptr<ZqCalcData_t_> pCalcData;
    std::unique_ptr<ZqModeABC_t_> pCurMode;
    std::unique_ptr<ZqModeABC_t_> pPrevMode;
    Zq3dUndo_t_ aUndo;
    Zq3dUndo_t_ aRedo;
    ZqIdList_t_ aSelected;
    ZqIdList_t_ aMaskIds;
    ZqElementList_t_ aFound;
    ZqElementList_t_ aStrand;
    ZqNetEditing_t_ aNetEditing{aElements, aFound, lDoubleDistance, lNextId};
    std::vector<ZqSymbolElementContainer_t_> aSymbols;
    Zq3dCommandContainer_t_ aSymbolJournal;
    ZqDxfContainer_t_ aDxf;
    std::int32_t lDxfLoaded = -1;
    std::uint32_t nDxfReads = 0;
    Zq3dInscriptionContainer_t_ aInscriptions;
    ZqInstallationInfo_t_ aInstallationInfo;
    ZqColorElements_t_ aColorElements;
    std::uint32_t lFlags = initialFlags;
    std::uint32_t lNextId = 1;
};

}  // namespace bldmodel
