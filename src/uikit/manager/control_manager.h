/// Binds the declared controls of one form to their data, keeps them in step with it, and tells the form
/// what the user has done.
#pragma once

#include "datalink/settings/enums_collection.h"
#include "uikit/manager/sources.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QTreeWidgetItem;
class QWidget;

namespace uikit {

class BoundControl;

/// A control of the form, given by its name or by itself.
class ControlRef {
public:
    ControlRef(const char* name) : name_(name) {}
    ControlRef(QString name) : name_(std::move(name)) {}
    template <std::convertible_to<QWidget*> Widget>
    ControlRef(const Widget& widget) : widget_(widget) {}

    /// Throws if the form has no such control.
    QWidget* in(const QWidget& form) const;
    /// As the control is called on its form.
    QString name() const;

private:
    QString name_;
    QWidget* widget_ = nullptr;
};

/// A list of them: `{"zqtbBreite", "zqtbHoehe", addButton}`.
struct Controls : std::vector<ControlRef> {
    Controls() = default;
    Controls(std::initializer_list<ControlRef> controls) : vector(controls) {}
    Controls(const QStringList& names) : vector(names.begin(), names.end()) {}
};

struct CreateOptions {
    datalink::RecordsetPtr proposals{};  ///< the table "ZqIntelliSense"; without it nothing is proposed
    QString parentName{};                ///< under which that table keeps this form's proposals
    datalink::RowValues keyValues{};     ///< the rows at which chained grids start
};

enum class TabCtrl_t_ { tcFirst, tcLast };
using enum TabCtrl_t_;

/// Control names are compared without regard to case. The operations show their failures instead of
/// throwing; unless said otherwise they pass over a name that no bound control has.
class CzqControlManager : public QObject {
    Q_OBJECT

public:
    /// Serves the declared widgets inside `container`, but not those of forms set into it that have a
    /// manager of their own. `name` tells in error reports which manager is meant.
    CzqControlManager(QWidget* container, const QString& name);
    /// Reports a missing `Free`.
    ~CzqControlManager() override;

    // Binding

    void Create(const Sources& arrDatasources = {}, const CreateOptions& options = {});
    /// True while `Create` runs, during which events already arrive.
    bool IsCallCreate() const { return creating_; }
    bool MustCallFree() const { return mustCallFree_; }
    /// Ends the binding, after storing the value that is being edited. `Create` may follow again.
    void Free(bool bWriteValueFocus = true);

    /// A data source that holds one default value for each declared control with this source number, in a
    /// column named by its `field`. For values that are not fields of a table; hand it to `Create`.
    datalink::DatasourcePtr variables(int source = 1) const;
    /// These controls, which have no binding, ask for their tooltips with `FetchNoZqCtrlTooltip`.
    void CreateNoZqCtrlsTooltip(const Controls& arrNoZqCtrls);
    /// Runs `work` on every `DoCalc`, and shows a failure inside it.
    void onChange(std::function<void(const QString& sCtlName)> work);
    void onChange(std::function<void()> work);

    /// Runs a change that the user makes to stored values, and all that follows from it (`AfterValueChange`,
    /// `DoCalc` and what their handlers store), in one transaction of the recordset's database. A handler that
    /// finds the outcome must not be stored calls `refuse`: then nothing of the change stays, the controls show
    /// what is stored, and the user is told why. A change inside a change is part of the outer one. Without a
    /// recordset, as for values held in memory, the transaction is that of the proposals' file.
    void change(const datalink::RecordsetPtr& records, const std::function<void()>& work);
    /// Only while a change runs; the first reason is shown.
    void refuse(const QString& why);
    bool isChanging() const { return changing_; }
    /// Whether the change under way has been refused, and will be taken back.
    bool isRefusing() const { return changing_ && refusal_.has_value(); }

    // Values

    /// Shows the stored values again: of all controls, the named ones, or those that the source feeds.
    void RefreshCtls();
    void RefreshCtls(std::initializer_list<QString> names) { RefreshCtls(QStringList(names)); }
    void RefreshCtls(const QStringList& names);
    void RefreshCtls(const Source& source);
    void RefreshCtl(const QString& sCtlName);
    /// Fetches the entries anew, then the value.
    void RefreshCombobox(const QString& sComboboxName);
    /// Stores what the controls show. No event follows.
    void WriteCtl(const QString& sCtlName) { WriteCtl(QStringList{sCtlName}); }
    void WriteCtl(const QStringList& names);
    /// Finishes the edit in the control that has the focus, as leaving it would.
    void WriteValueFocus();
    /// Shows a text box in another unit of the quantity with that code.
    void ChangeUnit(const QString& sCtlName, const QString& sTypDerEinheit, int nID, bool bRedraw = true);

    // Sources

    datalink::RecordsetPtr GetZqRecordsetCtl(const QString& sCtlName) const;
    datalink::DatasourcePtr GetZqDatasource(const QString& sCtlName) const;
    /// Valid until `Free`.
    datalink::CZQCMProperties* GetZqCMProperties(const QString& sCtlName) const;
    void ChangeZqRecordset(const QString& sCtlName, const datalink::RecordsetPtr& NewZqRecordset,
                           bool bRefresh = false);
    /// In every control that the old recordset feeds. Nothing is read again.
    void ChangeZqRecordsetZqRs(datalink::RecordsetPtr OldZqRecordset, const datalink::RecordsetPtr& NewZqRecordset);
    void ChangeZqRsZqIntelliSense(const datalink::RecordsetPtr& proposals) { options_.proposals = proposals; }

    // States. Captions and units go with their controls.

    void VisibleCtl(const QString& sCtlName, bool bVisible);
    void VisibleCtls(const Controls& vCtls, bool bVisible);
    void LockedCtl(const QString& sCtlName, bool bLocked);
    void LockedCtls(const QStringList& names, bool bLocked);
    /// These two report a name that no bound control has.
    bool IsLockedCtl(const QString& sCtlName) const;
    bool IsVisibleCtl(const QString& sCtlName) const;
    /// Bound or not. A group that holds one of the exceptions stays as it is.
    void SetEnabledCtls(bool bEnabled, const Controls& ctls, const Controls& aNotAttentionControls = {});
    /// All controls and groups of the form.
    Controls GetControls() const;
    /// Enables the editing tools of the menu bar that fit the control.
    void RefreshPopupAB(const QString& sCtlName);

    // Grids. These two report a name that no grid has.

    /// Into a numbered grid, in the current row's place; other fields keep that row's values.
    void InsertRecordInNumZqTreGrd(const QString& sNameZqTreGrd, const QStringList& aFields,
                                   const datalink::RowValues& aValues);
    /// Asks, and deletes the selected rows.
    void MultiDeleteZqTreGrd(const QString& sNameZqTreGrd);

    // Focus. Tab, Enter and Down find their way into and out of nested forms by themselves.

    /// The form's first or last control that can take the focus now; null if there is none.
    QWidget* GetTabCtrl(TabCtrl_t_ TabCtrl) const;
    void SetFocusTabCtrl(TabCtrl_t_ TabCtrl) const;

    // For the bound controls

    const Sources& sources() const { return sources_; }
    const QString& ParentName() const { return options_.parentName; }
    const datalink::RecordsetPtr& GetZqRsZqIntelliSense() const { return options_.proposals; }
    /// Null if no bound control, labels aside, has that name.
    std::shared_ptr<BoundControl> FindZQCMClass(const QString& sCtlName) const;
    /// Kind by kind, and within a kind in the order of binding. Labels are not among them.
    std::vector<std::shared_ptr<BoundControl>> GetAllZQCMClasses() const;
    /// `AfterValueChange`, then `DoCalc`.
    void RaiseDoCalc(const QString& sCtlName, int nCol = -1, int lZqRsPos = -1);
    /// `AfterDeleteRowZqTreGrd02`, then `AfterDeleteRowZqTreGrd`.
    void RaiseAfterDeleteRowZqTreGrd02(const QString& sZqTreGrdName, datalink::CZQCMDatasource& ZqDatasource,
                                       datalink::RowValues& arrDelRowValues);

Q_SIGNALS:
    // Connect directly: references carry the handler's answer back. Columns and rows are -1 but in grids.

    void AfterValueChange(const QString& sCtlName);
    /// A refused change has been taken back, and the controls show what is stored again.
    void ChangeTakenBack();
    /// The user has changed a value, and it is stored.
    void DoCalc(const QString& sCtlName, bool bChangeValue, int nCol, int lZqRsPos);
    /// A date has been chosen in the calendar.
    void ChooseAfterDblClick(const QString& sCtlName);

    /// These two arrive holding what the control's declaration says.
    void FetchEnumsCollection(const QString& sCtlName, int nCol, datalink::CEnumsCollection& EnumsCollection);
    void FetchEnumBitFieldMask(const QString& sCtlName, int nCol, int& lEnumBitFieldMask);
    void DSUnboundDataGet(const QString& sCtlName, datalink::RowValues& arrRowValues);
    void DSUnboundDataSet(const QString& sCtlName, datalink::RowValues& arrRowValues, bool bAddNew);

    /// The size is in twips; with 0 it follows from the text.
    void BeforeShowZqToolTip(const QString& sCtlName, int col, int lZqDsRow, QString& sTooltipText, int& nWidth,
                             int& nHeight);
    void FetchToolTipInTree(const QString& sTreeName, QTreeWidgetItem* node, QString& sTooltipText);
    /// The position within the control is in twips.
    void FetchNoZqCtrlTooltip(const QString& sCtlName, int lX, int lY, QString& sTooltipText);
    void BeforeShowPopupMenu(const QString& sCtlName, bool& bCancel);

    // Grids

    void AfterCreateZqDS(const QString& sCtlName, datalink::CZQCMDatasource& ZqDatasource);
    void AfterEnabledARTools(const QString& sCtlName, int iCol, int lRow);
    void BeforeAdjustSuccHierZqTreGrd(const QString& sZqTreGrd, bool& bHaveAdjust, bool bWillMakeEmpty);
    void BeforeRedrawSuccHierZqTreGrd(const QString& sZqTreGrd);

    /// A text in `sDelMsg` replaces the usual question.
    void BeforeDeleteZqTreGrd(const QString& sZqTreGrdName, bool& bCancel, QString& sDelMsg);
    void BeforeDeleteRowZqTreGrd02(const QString& sZqTreGrdName, datalink::CZQCMDatasource& ZqDatasource, int lZqDsPos,
                                   const core::Variant& vKeyValue, bool& bCancel);
    void AfterDeleteRowZqTreGrd02(const QString& sZqTreGrdName, datalink::CZQCMDatasource& ZqDatasource,
                                  datalink::RowValues& arrDelRowValues);
    void AfterDeleteRowZqTreGrd(const QString& sZqTreGrdName, datalink::CZQCMDatasource& ZqDatasource,
                                const core::Variant& vKeyValue);
    void AfterDeleteZqTreGrd(const QString& sZqTreGrdName);

    void BeforeCopyZqClipboard02(const QString& sZqTreGrdName, bool bCut, bool& bCancel);
    void BeforeCopyRowZqClipboard(const QString& sZqTreGrdName, corelib::IZqRecordset& zqrs, int lZqRsPos, bool bCut,
                                  const core::Variant& vKeyValue, bool& bCancel);
    void AfterCopyRowZqClipboard(const QString& sZqTreGrdName, corelib::IZqRecordset& zqrs, int lZqRsPos, bool bCut,
                                 const core::Variant& vKeyValue);
    void AfterCopyZqClipboard(const QString& sZqTreGrdName, bool bCut);

    void BeforePasteZqClipboard02(const QString& sZqTreGrdName, bool& bCancel);
    void BeforePasteRowZqClipboard(const QString& sZqTreGrdName, corelib::IZqRecordset& zqrs,
                                   const core::Variant& vClipboardKeyValue, const core::Variant& vNewKeyValue,
                                   bool& bCancel);
    void AfterPasteRowZqClipboard(const QString& sZqTreGrdName, corelib::IZqRecordset& zqrs,
                                  const core::Variant& vClipboardKeyValue, const core::Variant& vNewKeyValue);
    void AfterPasteZqClipboard(const QString& sZqTreGrdName);

private:
    void checkBeforeCreate(const Sources& arrDatasources) const;
    void CreateZQCMClasses();
    void InitHierarchicalZqTreGrds();
    void releaseAll();
    std::vector<QWidget*> declaredWidgets() const;
    std::shared_ptr<BoundControl> required(const QString& sCtlName, std::int32_t errorNumber) const;
    /// Null for a widget that is not bound.
    std::shared_ptr<BoundControl> boundTo(const QWidget* widget) const;
    void refreshWhere(const std::function<bool(const BoundControl&)>& wanted);

    QWidget* container_;
    Sources sources_;
    CreateOptions options_;
    std::vector<std::shared_ptr<BoundControl>> controls_;  ///< in the order of binding
    std::vector<std::unique_ptr<QObject>> tooltipWatchers_;
    bool creating_ = false;
    bool changing_ = false;
    std::optional<QString> refusal_;
    bool created_ = false;
    bool mustCallFree_ = false;
};

}  // namespace uikit
