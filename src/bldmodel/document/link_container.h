/// What ties the net of one window to the world around it: the roots of its nets and their strands,
/// the element symbols, the settings document with the inscription and colour tables built from it, the
/// net file, and every question and notice that goes to the host view. A net kind derives its own.
#pragma once

#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/xml_names.h"
#include "bldmodel/records/settings.h"
#include "bldmodel/records/values.h"
#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corelib {
class CZqXml;
}
namespace datalink {
class CZQCMDatasource;
}

namespace bldmodel {

using corelib::ZqVectorLong_t_;
class ZqDataContainer_t_;
class ZqElementsABC_t_;
class ZqElementList_t_;
struct ZqMaskPair_t_;
class Zq3dData_t_;
class Zq3dReverse_t_;
class ZqDxfLayerContainer_t_;
class ViewHost;
class StatusBar;
class Dialogs;

/// Which elements a group operation takes.
enum ZqGroupData_t_ : std::int32_t { ZqGroupData_all = 0, ZqGroupData_all_visible = 1, ZqGroupData_selected = 2 };

class ZqLinkContainer_t_ : public ZqNetKindContext_t_ {
public:
    enum class ErrorType { LoadInfo = 0, SaveInfo = 1, NetKindIndex = 2, RootKindIndex = 3 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        Error_t_(ErrorType type, const QString& info, Position where = Position::current());
    };

    /// An element kind and variant that is a root of a net kind.
    struct ZqRootKind_t_ {
        std::uint32_t lKind;
        std::uint32_t lMutant;
    };
    struct ZqNetKindRoots_t_ {
        std::vector<ZqRootKind_t_> aActive;
        std::vector<ZqRootKind_t_> aPassive;
    };

    /// Builds the name of the window's files.
    static constexpr QLatin1String separator{"_"};
    static constexpr QLatin1String extension{".zq3"};
    /// Version of the settings document.
    static constexpr int settingsVersion = 100;

    explicit ZqLinkContainer_t_(std::int16_t netKindCount);
    ZqLinkContainer_t_(const ZqLinkContainer_t_&) = delete;
    ZqLinkContainer_t_& operator=(const ZqLinkContainer_t_&) = delete;
    ~ZqLinkContainer_t_() override;

    // Settings document and net file

    /// Reads the settings document base path + "_" + name + ".zq3", then the net file. A document that does not
    /// parse, is empty, of a newer version, or holds a value that does not read is kept beside it as a copy,
    /// reported once with its path, and replaced by the defaults.
    virtual void loadData(const QString& name, std::int32_t version);
    /// Whether the window's settings came from its document; false when the document was new or empty, or did not
    /// read, and the window started with the defaults. A view keeps the zoom and place it reads back only in the
    /// first case: the defaults know nothing of where the net lies.
    bool settingsFromFile() const { return bSettingsFromFile; }
    /// Writes it back; throws when it cannot be written.
    virtual void saveData();
    virtual void reloadData() {}
    /// Saves the net file; false and both flags kept when nothing was saved.
    virtual bool saveNet(std::int32_t reason);
    /// Reads the element symbols; a net without symbols passes an empty extension.
    virtual void loadElementSymbols();
    /// Writes the net as a DXF file, to the file the user chooses; false when he cancels.
    virtual bool exportDxf();
    bool writeDxf(const QString& suffix, ZqDxfLayerContainer_t_& layers);
    corelib::CZqXml& settings() { return *pXml; }
    /// The window branch "windowCommon" with its settings.
    void loadWindowCommon();
    void saveWindowCommon();
    /// Gives the current mode and the one before it the start point the window was saved with; a host that starts
    /// the stored mode only once the net is read calls it again then.
    void restoreStartPoint();
    /// Whether the window's settings held a start point.
    bool hasSavedStart() const { return oSavedStart.has_value(); }

    // Host

    void setWinData(ViewHost* view, StatusBar* statusBar, Dialogs* dialogs);
    ViewHost* view() const { return pView; }
    StatusBar* statusBar() const { return pStatusBar; }
    Dialogs* dialogs() const { return pDialogs; }
    virtual QString getElementName(std::uint32_t kind, std::uint32_t mutant);
    /// The text of an enumeration value of a net kind's item (`flagName` the kind, `flagPart` the item, both from
    /// 1000). The host is asked once for each value up to the one wanted; a negative value, the host's question for
    /// the count, is not kept.
    virtual QString getEnumName(std::int32_t flagName, std::int32_t flagPart, std::int32_t value);
    /// Shows a user hint: its status text in the status bar, its tip in the view. The texts are asked for once
    /// while the hint stays the same. In a mode that shows the selection the status text ends with the number of
    /// selected elements, written straight after it (0 without a selection); the host's hint texts end in no digit,
    /// so the number can be told from the text.
    virtual void showUserInfo(std::int32_t hint);
    /// The same with `detail`, a sentence that tells more of the place under the pointer (which element a click
    /// takes, why a place is refused), written after the hint's status text. It ends in no digit; empty, the hint
    /// stands alone.
    void showUserInfo(std::int32_t hint, const QString& detail);
    /// The status line anew for the hint shown: what it counts has changed.
    void tellStatus();
    /// The tip and the status text of a user hint. The building model names none; a net kind names its modes'.
    virtual void getUserInfo(std::int32_t hint, QString& tip, QString& status);
    virtual void sendNames(std::int32_t current, std::int32_t previous);
    virtual void openDataMask(ZqElementsABC_t_* element);
    /// Has the view show the element of that number.
    virtual void showMask(std::uint32_t id);
    virtual void showQuickinfo(std::uint32_t id);
    /// Sends the window's state to the host again: undo state, mode names, colouring, inscriptions, DXF
    /// background. Mode changes sent meanwhile do not close the host's data mask.
    void recallEvents();
    bool isRecallingEvents() const { return bRecallEvents; }
    /// A key the window passes to the net before it handles it; the answer is the key left to handle.
    virtual std::int32_t keyDown(std::int32_t key) { return key; }
    void initVisibleRangeInStatusBar();
    /// Tells the status bar and the view of a measured segment from `from` to `to` at `level` (internal units):
    /// kind 0 none, 1 a point, 2 a segment with its length. Nothing without a status bar; the view shows the
    /// draw info only while the window's draw-info switch is on.
    void notifyStatusBar(std::int32_t kind, bool dxf, std::int32_t level, const ZqVectorLong_t_& from,
                         const ZqVectorLong_t_& to);

    // Inscriptions and colours

    /// The flag, quick-info and colour tables built from the settings document.
    ZqInscriptionSettings_t_& labels() { return aLabels; }
    /// Brings the inscription and colour state of the window up to date with the settings document.
    void initNames();
    /// After the flag settings in the document changed.
    void reloadFlags();
    /// After the colour settings in the document changed.
    void reloadColors();
    /// Flags or colouring on and off.
    void invertFlags();
    void invertColors();
    /// The colour branch's current colouring (its position among the descriptions), and the switch to it:
    /// the item the description names becomes the one that colours the entry.
    std::int32_t currentColorDesc();
    void setColorDesc(std::int32_t position);
    /// The smallest and largest value of the current colouring over the net; false when the net has none. Here the
    /// element list's border values as the window's document shows them.
    virtual bool colorBorders(float& min, float& max);

    // Roots and strands

    void addActiveRootKind(std::uint32_t kind, std::uint32_t mutant, std::int16_t netKind);
    void addPassiveRootKind(std::uint32_t kind, std::uint32_t mutant, std::int16_t netKind);
    std::int16_t getNetKindCount() const { return static_cast<std::int16_t>(aNetKind.size()); }
    std::int32_t getActiveRootKindCount(std::int16_t netKind) const;
    std::int32_t getPassiveRootKindCount(std::int16_t netKind) const;
    /// The root kind at `index` of the net kind's active or passive list.
    const ZqRootKind_t_& getActiveRootKind(std::int16_t index, std::int16_t netKind) const;
    const ZqRootKind_t_& getPassiveRootKind(std::int16_t index, std::int16_t netKind) const;
    virtual bool isRoot(const ZqElementsABC_t_* element, std::int16_t netKind) const;
    virtual bool isActiveRoot(const ZqElementsABC_t_* element, std::int16_t netKind) const;
    /// The active root of a net kind; false when there is none.
    virtual bool getCurrentRoot(ZqElementsABC_t_*& root, bool ask, std::int16_t netKind);
    /// The element is made the active root of its net kind; the former one becomes passive.
    virtual void activateRoot(ZqElementsABC_t_*& root, std::int16_t netKind);
    /// The two roots exchange their roles, as one undo step.
    virtual void swapRoots(ZqElementsABC_t_*& rpNew, ZqElementsABC_t_*& rpOld, std::int16_t netKind);
    virtual bool queryRootChange();
    /// The element and its parents up to the active root, into the strand list; the element, or null.
    virtual ZqElementsABC_t_* initStrangList(std::uint32_t id, std::int16_t netKind);
    /// Null at an active root, else the parent.
    virtual ZqElementsABC_t_* getNextStrangElement(ZqElementsABC_t_* element, std::int16_t netKind);
    /// Of the strand list, the element with the smallest serial number above `number`.
    virtual ZqElementsABC_t_* getNextStrangLeaf(std::uint32_t number);
    /// The ids from `start` up its parents to `end`, an active root or the end of the chain.
    virtual void getNetLoop(ZqIdList_t_& list, ZqElementsABC_t_* end, ZqElementsABC_t_* start, std::int16_t netKind);
    void drawStrangElementList(Zq3dData_t_& data);
    virtual void redraw(Zq3dData_t_&) {}
    /// The rows of the strand list and of one strand for the host's lists. A net kind that offers them
    /// overrides both; here both lists are empty.
    virtual void getStrangList(datalink::CZQCMDatasource& source);
    virtual void getStrangElementList(std::uint32_t id, datalink::CZQCMDatasource& source);

    // Group data

    /// Copies the fields `nums` of the data source into the elements that match the element `id` (the same
    /// kind for index `nIndex`, or the same virtual mark with `sameWorkFlag`), among the scope the user
    /// chooses, as one undo step. Nothing happens when the user cancels or there is no such element.
    virtual void groupData(std::uint32_t id, ZqMaskPair_t_* source, std::uint16_t nIndex,
                           const std::vector<std::int16_t>& nums, const QStringList& names, bool sameWorkFlag);

    // Data dropped onto the window

    virtual bool isValidDropData(const QString&) { return false; }
    virtual bool isValidDropDataPos(const QString&, const ZqPoint_t_&) { return false; }
    virtual void doDropData(const QString&, const ZqPoint_t_&) {}

    // Notices from the document

    /// The elements to which a take of the element's form hands values on, so that one step holds their change too.
    /// The building model's elements hand nothing on.
    virtual std::vector<ZqElementsABC_t_*> getMaskPartners(ZqElementsABC_t_*) { return {}; }

    /// Whether the element, as it is about to be placed, would run as a pipe through a body that stands in the net,
    /// or is a body that would take up the room of another or have a standing pipe run through it; the building
    /// model has no bodies. What is being placed with it does not stand yet.
    virtual bool meetsABody(const ZqElementsABC_t_&) const { return false; }
    virtual void wasAdded(ZqElementsABC_t_*) {}
    virtual void wasChanged(ZqElementsABC_t_*) {}
    virtual void willRemoved(ZqElementsABC_t_*) {}

    /// The element and leaf names of the net file, 0 … 88.
    static QString getXmlName(std::int32_t name);

    ZqDataContainer_t_* pData = nullptr;

    /// Indexes an inscription list by name number: names from 1000 into `module`, below into `kernel`.
    static void initFlagDataPointer(ZqElementInfoList_t_* list, std::vector<ZqElementInfo_t_*>& module,
                                    std::vector<ZqElementInfo_t_*>& kernel);

private:
    /// The start point read with the window's settings: the 2D point and the 3D one.
    std::optional<std::pair<ZqPoint_t_, ZqVectorLong_t_>> oSavedStart;
    /// The status text of the current hint as the status bar shows it in the current mode.
    QString statusText() const;
    /// The building model's part of a new settings document; the cursor ends at the root.
    void writeDefaultSettings();
    void loadNet();
    /// The root made active, or the two roots' roles exchanged, within `step`; the references become the elements
    /// that took their places.
    void activateRootIn(ZqElementsABC_t_*& root, std::int16_t netKind, Zq3dReverse_t_& step);
    void swapRootsIn(ZqElementsABC_t_*& rpNew, ZqElementsABC_t_*& rpOld, std::int16_t netKind, Zq3dReverse_t_& step);

protected:
    void checkNetKind(std::int16_t netKind) const;
    /// The dialog step of the group data: the element, with the chosen scope and the field index list ending
    /// in -1; null when there is no such element or the user cancelled.
    ZqElementsABC_t_* groupData(std::uint32_t id, const std::vector<std::int16_t>& nums, const QStringList& names,
                                std::int32_t& scope, std::vector<std::int16_t>& index);

    // Builders of the default settings; the cursor of the settings document moves as each says.

    /// At the root; leaves the cursor in "allInscription".
    void startInscriptionInfo();
    /// Leaves the cursor in the list's "inscriptionElemList".
    void startInscriptionList();
    /// An element entry that stays open for its items.
    void startElem(std::int32_t name, std::int32_t level, bool visible);
    /// A closed heading entry.
    void addBranch(std::int32_t name, std::int32_t level, bool visible);
    void addElemData(std::int32_t name, const QString& type, const QString& unitType, std::int32_t unitKind,
                     std::int32_t prec, const QString& unitText, bool visible, bool unitOn);
    void endElem();
    void endInscriptionList();
    void endInscriptionInfo() { endInscriptionList(); }
    /// Enters "colorElements", made with its defaults when missing.
    void startColorDesc(ZqInstallationInfo_t_& info, ZqColorElements_t_& colors);
    void addColorDesc(std::int32_t name, std::int32_t elem, std::int32_t type, bool frame, bool visible);
    void endColorDesc();
    void pushBranchNet(std::int32_t name, std::int32_t type);
    /// Reads the colour area of the branch `name` below the current branch of `xml`.
    static void readBranchNet(corelib::CZqXml& xml, std::int32_t name, ZqColorArea_t_& area);
    /// Open a condition branch with its default colour; the caller adds its level and closes it.
    void pushBranchSmall();
    void pushBranchSame();
    void pushBranchBig();

    /// For a settings document that cannot be read: keeps it as a copy beside its file, tells the user, and starts
    /// the window with the defaults, written at once. A derived container whose own part does not read calls it too,
    /// and then writes its own defaults.
    /// `cause` says why the file could not be used; the warning names it with the file and its kept copy.
    void startWithDefaultSettings(const QString& cause);

    ZqInscriptionSettings_t_::Borders borders();

    std::unique_ptr<corelib::CZqXml> pXml;
    ZqInscriptionSettings_t_ aLabels;
    QString sSettingsPath;
    bool bSettingsFromFile = false;
    int nSettingsVersion = settingsVersion;
    ViewHost* pView = nullptr;
    StatusBar* pStatusBar = nullptr;
    Dialogs* pDialogs = nullptr;
    std::int32_t lUserInfo = -1;
    bool bRecallEvents = false;
    QString sUserTip;
    QString sUserStatus;
    QString sUserDetail;
    std::vector<ZqNetKindRoots_t_> aNetKind;
    std::vector<std::vector<QString>> aElementName;
    /// By kind − 1000, item − 1000 and value.
    std::vector<std::vector<std::vector<QString>>> aEnumName;
};

}  // namespace bldmodel
