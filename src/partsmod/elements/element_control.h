/// The module's working surface: the groups and catalogues of elements, the elements of one group, the editor of
/// the current element and the messages of its calculation.
#pragma once

#include "applib/windows/message_list.h"
#include "partsmod/element_host.h"
#include "partsmod/elements/catalogue_browser.h"
#include "uikit/form/form.h"

namespace uikit {
class CzqErrListView;
class zqSplitter2;
}  // namespace uikit

namespace partsmod {

class Editor;

struct ElementOptions {
    /// The groups from the outer walls up to this one are on offer.
    BtElemGroup_t_ lastGroup = partscalc::ZQ_GR_ElementGruppe;
    /// Where to start.
    BtElemGroup_t_ group = partscalc::ZQ_GR_Aussenwand;
    QString shortName{};
    /// For an element of the global catalogue, which can refer to no other.
    bool bOnlyGlobal = false;
};

/// It moves the recordsets of the calculation server, which all windows of a data context share.
class CUCBTElement : public uikit::Form, public ElementHost {
    Q_OBJECT

public:
    /// Where the user reads the name of a routine that shows the element, it is the module's, not this control's.
    static constexpr char placeName[] = "CBTUCMain";

    CUCBTElement(const CBTData_t_& BTData, const ElementOptions& options, QWidget* parent = nullptr);
    ~CUCBTElement() override;

    ElementState state() const override;
    std::optional<QString> recalculate() override;
    void savePosition() override;
    void restorePosition() override;

    bool EnabledUebernehmen() const;
    void setEnabledUebernehmen(bool enabled);

    /// Presses or releases "Aufbau" and "Editieren".
    void SetCheckValue(bool pressed);
    /// Goes to the element, in the local catalogue if that has any of the group. Group 0 does nothing.
    void SetSelBTElement(BtElemGroup_t_ eBTElemGroup, const QString& sKurzbez);
    /// Goes to the element and the row that the message is about.
    void showError(const corelib::CZqErrMsg& errMsg);
    /// Stores what is being typed in the table or in the editor. A refused value of the table is taken back, once
    /// the user has been told.
    void finishInput();
    /// The same, and ends the bindings.
    void FreeCM();
    /// By how much it would have to grow for the editor shown, and for the widest editor, to fit without
    /// scrolling. Its layout must be up to date.
    QSize missingRoom();

Q_SIGNALS:
    /// An element of the global catalogue has been copied into the project by now, unless `bOnlyGlobal`.
    void OnClickUebernehmen(partscalc::BtElemGroup_t_ BtElemGroup, const QString& sKurzbez);
    void OnClickClose();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void addPanes(BtElemGroup_t_ lastGroup);
    void addGrid();
    void addButtons();
    void listenToGrid();
    void holdNewRowWithoutShortName();
    void trimShortName();
    void refuseEmptiedShortName();
    void keepElementsInUse();
    void replaceElementsPastedOver();
    /// The refusal's beginning, naming the elements of the group shown that multi-surface elements or element
    /// groups are made of although they are no longer there.
    std::optional<QString> usersOf(const QStringList& shortNames) const;
    /// Refuses the change under way if an element deleted or cut in it is used; `done` says what was done to it.
    bool refuseRemovalInUse(const QString& done);
    /// Refuses the change under way if the element whose short name it changes is used under its old name.
    bool refuseRenameInUse();

    RecordsetPtr elements() const { return data_.ZqBtCalc().Element(kind_); }
    /// Empty on the row for a new element.
    QString currentShortName() const;

    ZqDbKind_t_ catalogueFor(BtElemGroup_t_ group) const;
    void catalogueChosen();
    void readGroup(const QString& shortName);
    /// Shows what the browser has selected.
    void showGroup(const QString& shortName = {});
    /// Calculates the current element and shows the outcome; the reason for taking back the change that led here,
    /// if the calculation failed.
    std::optional<QString> ShowBTElement(bool bNewBTElement);
    partscalc::ZqCalc::Outcome CalcBTElement();
    void ShowBTErrors();
    void SetBTElementDefaults();
    void takeOver();

    /// Loads, replaces or removes the editor, as the group and "Aufbau" ask.
    void adjustEditor();
    void unloadEditor();
    void toggleEditor();
    void toggleEditing();
    void placeSplitter();

    const CBTData_t_& data_;
    const bool onlyGlobal_;
    // What is shown. The browser is ahead of these while the input for the old element is being finished.
    ZqDbKind_t_ kind_ = corelib::ZqDbKind_Project;
    BtElemGroup_t_ group_ = partscalc::ZQ_GR_Aussenwand;
    corelib::Values savedKeys_;

    applib::CZqErrList errors_;
    std::optional<CatalogueBrowser> browser_;
    uikit::zqSplitter2* errorSplitter_ = nullptr;
    uikit::zqSplitter2* editorSplitter_ = nullptr;
    uikit::CzqErrListView* errorView_ = nullptr;
    gridctl::CGridctlCtrl* grid_ = nullptr;
    QPushButton* cbAufbau_ = nullptr;
    QPushButton* cbUebernehmen_ = nullptr;
    QPushButton* cbEditieren_ = nullptr;
    std::unique_ptr<Editor> editor_;
    QSize widestEditor_;   ///< measured once
    int heldNewRow_ = -1;  ///< the new row holds typed values but no short name
    // Of the change under way: the elements deleted or cut, and the short name that is being changed.
    QStringList removed_;
    std::optional<QString> renamed_;
};

}  // namespace partsmod
