#include "partsmod/elements/element_control.h"

#include "datalink/settings/grid_support.h"
#include "gridctl/engine/bound_grid.h"
#include "partscalc/data/climate.h"
#include "partscalc/data/elements.h"
#include "partscalc/physics/element_calculator.h"
#include "partscalc/physics/wall.h"
#include "partscalc/rules/component_rules.h"
#include "partsmod/editors/editor.h"
#include "partsmod/elements/take_over.h"
#include "partsmod/functions.h"
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "uikit/grid/grid.h"
#include "uikit/layout/splitter.h"
#include "uikit/messages/error_list_view.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace partsmod {

using namespace partscalc;
using corelib::ZqDbKind_Catalog;
using corelib::ZqDbKind_Project;
using uikit::Grid;

namespace {

constexpr char gridName[] = "zqtgrBTElement";
constexpr int shortNameColumn = 0;
constexpr int nameColumn = 1;
constexpr std::array valueColumns{2, 3, 4, 5};

// Twips
constexpr int errorPaneWidth = 1402;
/// The element list and its editor keep this width; the message pane takes what the window gains beyond it.
constexpr int elementPaneWidth = 11000;
constexpr int leastListHeight = 1800;
constexpr int designListHeight = 3000;

constexpr std::array<CatalogueBrowser::Group, 7> groups{{
    {ZQ_GR_Aussenwand, "Aussenwand", "element_outer_wall"},
    {ZQ_GR_Innenwand, "Innenwand", "element_inner_wall"},
    {ZQ_GR_FussbodenDecken, "Fußboden/Decke", "element_floor"},
    {ZQ_GR_Daecher, "Dach", "element_roof"},
    {ZQ_GR_FensterTueren, "Fenster/Türen", "element_window"},
    {ZQ_GR_MehrflaechenElement, "Mehrflächen", "element_multi_surface"},
    {ZQ_GR_ElementGruppe, "Elementgruppen", "element_group"},
}};

std::optional<SurfaceResistances> usualResistances(BtElemGroup_t_ group) {
    switch (group) {
    case ZQ_GR_Aussenwand:
    case ZQ_GR_Daecher:
    case ZQ_GR_MehrflaechenElement: return SurfaceResistances{0.13, 0.04};
    case ZQ_GR_Innenwand: return SurfaceResistances{0.13, 0.13};
    case ZQ_GR_FussbodenDecken: return SurfaceResistances{0.1, 0.1};
    default: return std::nullopt;
    }
}

}  // namespace

CUCBTElement::CUCBTElement(const CBTData_t_& BTData, const ElementOptions& options, QWidget* parent)
    : Form("CUCBTElement", parent, forms::Frame::Bare), data_(BTData), onlyGlobal_(options.bOnlyGlobal) {
    addPanes(options.lastGroup);
    addGrid();
    addButtons();

    browser_->setGroup(options.group);
    browser_->setKind(catalogueFor(static_cast<BtElemGroup_t_>(browser_->group())));
    readGroup({});
    bind({elements()}, data_.ZqRsIntelligence());
    listenToGrid();
    errorSplitter_->setFixRightOrBottomSize(elementPaneWidth);
    showGroup(options.shortName);
    placeSplitter();
}

CUCBTElement::~CUCBTElement() {
    // What is still being typed is stored as the forms end, but nobody is left to calculate with it.
    for (QObject* sender : std::initializer_list<QObject*>{grid_, editorSplitter_, &cm()})
        sender->disconnect(this);
}

void CUCBTElement::addPanes(BtElemGroup_t_ lastGroup) {
    using namespace uikit;
    errorSplitter_ = body().fill(new zqSplitter2({.MinHorizontalSize = 0,
                                                  .MinVerticalSize = 0,
                                                  .SplitterWidth = 120,
                                                  .SplitterLeft = errorPaneWidth,
                                                  .SplitterOrientation = zqVertical,
                                                  .ResizeStyle = zqResizeLeftOrTopControl,
                                                  .JumpButton = zqjbLeft,
                                                  .ResizeForm = true}));
    errorView_ = new CzqErrListView;
    errorView_->setObjectName("CzqErrListView1");
    editorSplitter_ = new zqSplitter2({.SplitterHeight = 90, .SplitterTop = designListHeight});
    errorSplitter_->setPanes(errorView_, editorSplitter_);
    (new QVBoxLayout(editorSplitter_->pane(1)))->setContentsMargins({});
    connect(editorSplitter_, &zqSplitter2::Resize, this, [this] {
        if (!editor_)
            placeSplitter();
    });
    connect(&errors_, &applib::CZqErrList::ZqErrSelect, this,
            [this](const corelib::CZqErrMsg& message) { core::guarded([&] { showError(message); }); });

    browser_.emplace(forms::Panel::on(editorSplitter_->pane(0)), std::span(groups).first(lastGroup), "Lokaler Katalog",
                     "Globaler Katalog");
    browser_->onGroupChosen = [this] { showGroup(); };
    browser_->onCatalogueChosen = [this] { catalogueChosen(); };
}

void CUCBTElement::addGrid() {
    using Col = uikit::GridColumn;
    const auto uValue = [](const QString& caption, const QString& field, const QString& toolTip) {
        return Col::number(caption, {.field = field,
                                     .unit = "W/m²K",
                                     .decimals = 2,
                                     .min = 0,
                                     .maxChars = 4,
                                     .width = 66,
                                     .toolTip = toolTip})
            .fixed();
    };
    grid_ = browser_->page().grid(
        gridName,
        {Col::text("Kurzbez.", {.field = "KurzBez",
                                .maxChars = shortNameLength,
                                .width = 66,
                                .toolTip = "Kurzbezeichnung als Referenz\r\nfür Berechnungsprogramme"})
             .fixed(),
         Col::text("Didiraz", {.field = "Name", .maxChars = nameLength, .width = 200}),
         Col::number("F-Gew.", {.field = "FlaeGewi",
                                .unit = "kg/m²",
                                .decimals = 1,
                                .min = 0,
                                .maxChars = 6,
                                .width = 66,
                                .toolTip = "Flächengewicht"})
             .fixed(),
         uValue("U-Wert", "kWert", "U-Wert (k-Wert)"),
         Col::number("korr.", {.field = "kWertDtA",
                               .unit = "W/m²K",
                               .decimals = 2,
                               .width = 66,
                               .toolTip = "Sonnen- Außenflächenkorrektur\r\nfür DIN 4701"})
             .fixed()
             .computed([this](int) { return elements()->single("kWertnAS") - elements()->single("kWert"); }),
         uValue("U-korr", "kWertnAS", "korrigierter U-Wert\r\nfür DIN 4701")},
        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false});
    // The row for a new element locks the editor: Tab through the elements goes on to the editor of the last one.
    grid_->engine().SetTabLeavesBeforeNewRow(true);

    // Before the binding hears of it, and has the new element calculated.
    connect(grid_, &Grid::OnAfterUpdate, this, [this](int, int, bool bNew) {
        if (bNew)
            core::guarded([this] {
                SetBTElementDefaults();
                elements()->update();
            });
    });
}

void CUCBTElement::addButtons() {
    auto* bar = body().add(new QWidget);
    const forms::Panel row = forms::Panel::on(bar, forms::metrics::rowGap).row();
    const auto toggle = [&](const QString& text, const QString& icon, void (CUCBTElement::*toggled)()) {
        QPushButton* button = row.button(text, [] {});
        button->setIcon(forms::icon(icon));
        button->setCheckable(true);
        connect(button, &QPushButton::toggled, this, core::handler([this, toggled] { (this->*toggled)(); }));
        return button;
    };
    cbAufbau_ = toggle("Aufbau", "layers", &CUCBTElement::toggleEditor);
    row.button("Abbrechen", [this] { Q_EMIT OnClickClose(); });
    cbUebernehmen_ = row.button("Übernehmen", [this] { takeOver(); });
    cbUebernehmen_->setEnabled(false);
    cbEditieren_ = toggle("Editieren", "edit", &CUCBTElement::toggleEditing);
    row.stretch();
    row.button("Hilfe", [this] { forms::showHelpFor(editor_ ? static_cast<QWidget*>(editor_.get()) : this); });
    forms::setHelpTopic(this, "BT#2100");
}

void CUCBTElement::listenToGrid() {
    using Manager = uikit::CzqControlManager;
    const auto anotherElement = [this] { ShowBTElement(true); };
    connect(grid_, &Grid::OnRowChange, this, anotherElement);
    keepElementsInUse();
    connect(&cm(), &Manager::AfterDeleteZqTreGrd, this, [this] {
        if (!refuseRemovalInUse("gelöscht"))
            ShowBTElement(true);
    });
    connect(&cm(), &Manager::AfterPasteZqClipboard, this, anotherElement);
    connect(&cm(), &Manager::AfterCopyZqClipboard, this, [this](const QString&, bool bCut) {
        if (bCut && !refuseRemovalInUse("ausgeschnitten"))
            ShowBTElement(true);
    });
    // The editor reads the details afresh: a short name taken back is the element's again, and the editor read
    // the details of the refused one while the change was being tried.
    connect(&cm(), &Manager::ChangeTakenBack, this, [this] { ShowBTElement(true); });
    connect(&cm(), &Manager::DoCalc, this, [this](const QString&, bool, int nCol) {
        if (nCol == shortNameColumn && refuseRenameInUse())
            return;
        const std::optional<QString> refusal = ShowBTElement(nCol == shortNameColumn);
        if (refusal && cm().isChanging())
            cm().refuse(*refusal);
    });
    replaceElementsPastedOver();
    holdNewRowWithoutShortName();
    trimShortName();
    refuseEmptiedShortName();
    connect(grid_, &Grid::OnFetchRowReadOnlyCells, this, [this](int, int row, std::vector<bool>& readOnly) {
        core::guarded([&] {
            partscalc::atRow(*elements(), row, [&] {
                for (const int column : valueColumns)
                    readOnly[column] = elements()->integer("Flags") & ZQ_DISABLE_VALUES;
            });
        });
    });
    connect(grid_, &Grid::OnDClicked, this, core::handler([this] {
                if (EnabledUebernehmen() && !currentShortName().isEmpty())
                    takeOver();
            }));
    connect(grid_, &Grid::zqError, this, [this](corelib::ZqErrorKind_t_ kind, const corelib::CZqErrObject& error) {
        data_.zqErrThrow(kind, error);
    });
    // The headings explain their columns; the rows show what their cells show and no more.
    connect(&cm(), &Manager::BeforeShowZqToolTip, this, [](const QString& name, int col, int row, QString& tip) {
        if (name == gridName && (row >= 0 || col == nameColumn || col > valueColumns.back()))
            tip.clear();
    });
}

void CUCBTElement::keepElementsInUse() {
    // Multi-surface elements and element groups take their values from the elements they are made of, by their
    // names. Without one of them they can no longer be calculated, and they would go on showing the values of the
    // element that is gone.
    using Manager = uikit::CzqControlManager;
    connect(grid_, &Grid::OnBeforeUpdate, this, [this](int col, int, bool bNew, int lZqDsRow, bool&, core::Variant&) {
        if (bNew || col != shortNameColumn || lZqDsRow < 0)
            return;
        core::guarded([&] { atRow(*elements(), lZqDsRow, [&] { renamed_ = elements()->text("KurzBez"); }); });
    });
    connect(&cm(), &Manager::BeforeDeleteZqTreGrd, this, [this] { removed_.clear(); });
    connect(&cm(), &Manager::BeforeCopyZqClipboard02, this, [this] { removed_.clear(); });
    connect(&cm(), &Manager::BeforeDeleteRowZqTreGrd02, this,
            [this](const QString& name, datalink::CZQCMDatasource&, int, const core::Variant& key, bool&) {
                if (name == gridName)
                    removed_ << key.toString();
            });
    connect(&cm(), &Manager::BeforeCopyRowZqClipboard, this,
            [this](const QString& name, corelib::IZqRecordset&, int, bool bCut, const core::Variant& key, bool&) {
                if (name == gridName && bCut)
                    removed_ << key.toString();
            });
}

void CUCBTElement::replaceElementsPastedOver() {
    // The paste writes the copy's record and the details it has; an element pasted over would keep those of its own
    // that the copy lacks, its layers, window, partial areas or group rows under the copy's name and values, and be
    // neither element. Asked whether to overwrite, the user is given the copy whole, as a take-over gives it.
    using Manager = uikit::CzqControlManager;
    connect(&cm(), &Manager::BeforePasteRowZqClipboard, this,
            [this](const QString& name, corelib::IZqRecordset&, const core::Variant&, const core::Variant& key,
                   const bool& cancel) {
                if (name != gridName || cancel)
                    return;
                const RecordsetPtr replaced = elements()->clone();
                if (replaced->seek({group_, key}))
                    replaced->del();
            });
}

std::optional<QString> CUCBTElement::usersOf(const QStringList& shortNames) const {
    QStringList multiSurfaces;
    QStringList groups;
    QStringList used;
    const auto add = [](QStringList& users, const std::vector<ElementKey>& found) {
        for (const ElementKey& user : found)
            if (!users.contains("'" + user.KurzBez + "'"))
                users << "'" + user.KurzBez + "'";
    };
    for (const QString& shortName : shortNames) {
        const QString trimmed = shortName.trimmed();
        const std::vector<ElementKey> inMultiSurfaces = data_.ZqBtCalc().multiSurfaceUsers(kind_, {group_, trimmed});
        const std::vector<ElementKey> inGroups = data_.ZqBtCalc().groupUsers(kind_, {group_, trimmed});
        if (inMultiSurfaces.empty() && inGroups.empty())
            continue;
        used << "'" + trimmed + "'";
        add(multiSurfaces, inMultiSurfaces);
        add(groups, inGroups);
    }
    QStringList places;
    if (!multiSurfaces.isEmpty())
        places << (multiSurfaces.size() == 1 ? "im Mehrflächenelement " : "in den Mehrflächenelementen ") +
                      multiSurfaces.join(", ");
    if (!groups.isEmpty())
        places << (groups.size() == 1 ? "in der Elementgruppe " : "in den Elementgruppen ") + groups.join(", ");
    if (places.isEmpty())
        return std::nullopt;
    return QString("Das Bauteil %1 wird %2 verwendet").arg(used.join(", "), places.join(" und "));
}

bool CUCBTElement::refuseRemovalInUse(const QString& done) {
    const QStringList removed = std::exchange(removed_, {});
    std::optional<QString> users;
    core::guarded(this, [&] { users = usersOf(removed); });
    if (!users || !cm().isChanging())
        return false;
    cm().refuse(*users + " und kann deshalb nicht " + done + " werden.");
    return true;
}

bool CUCBTElement::refuseRenameInUse() {
    const std::optional<QString> renamed = std::exchange(renamed_, std::nullopt);
    std::optional<QString> users;
    if (renamed)
        core::guarded(this, [&] { users = usersOf({*renamed}); });
    if (!users || !cm().isChanging())
        return false;
    cm().refuse(*users + ". Seine Kurzbezeichnung kann deshalb nicht geändert werden.");
    return true;
}

void CUCBTElement::trimShortName() {
    // Other windows and modules look an element up by the short name that the user types there, without blanks
    // before or after it; with them, it would look like the name and never be found by it.
    connect(grid_, &Grid::OnBeforeUpdate, this,
            [this](int col, int, bool, int lZqDsRow, bool& cancel, core::Variant& value) {
                if (col != shortNameColumn || cancel || !value.isText())
                    return;
                const QString trimmed = value.toString().trimmed();
                if (trimmed == value.toString())
                    return;
                core::guarded(this, [&] {
                    QString own;
                    atRow(*elements(), lZqDsRow, [&] { own = elements()->text("KurzBez"); });
                    // The look-up does not tell upper from lower case: the element's own name in other letters
                    // is a rename of it, not another element's name.
                    if (trimmed == own) {
                        cancel = true;
                    } else if (trimmed.compare(own, Qt::CaseInsensitive) != 0 &&
                               elements()->clone()->seek({group_, trimmed})) {
                        cancel = true;
                        datalink::CZqTreGrdExt::ShowValueAlreadyExists(trimmed);
                    } else {
                        value = trimmed;
                    }
                });
            });
}

void CUCBTElement::refuseEmptiedShortName() {
    // The grid does not write a key that is left empty and shows the old one again, as if it had been kept. Told,
    // the user types another one, or takes the change back with Escape.
    connect(grid_, &Grid::OnEditFinish, this,
            [](int col, int, int lZqDsRow, const QString& text, bool& cancelFlag, bool& bAllowChanges) {
                if (col != shortNameColumn || lZqDsRow < 0 || cancelFlag || !text.trimmed().isEmpty())
                    return;
                core::ui().warn("Die Kurzbezeichnung darf nicht leer sein.");
                bAllowChanges = false;
            });
}

void CUCBTElement::holdNewRowWithoutShortName() {
    // The record of a new element begins with its short name; a new row that is left before it has one is dropped
    // with everything typed into it. The first time, the cursor stays in the row and goes to the short name. In a
    // group the name is the last column, and Enter after it would go straight on to the next row.
    connect(grid_, &Grid::OnAddNew, this, [this] { heldNewRow_ = -1; });
    connect(grid_, &Grid::OnBeforeUpdate, this,
            [this](int col, int row, bool bNew, int, bool&, const core::Variant& value) {
                if (bNew && col != shortNameColumn && !value.toString().trimmed().isEmpty())
                    heldNewRow_ = row;
            });
    connect(grid_, &Grid::OnCanMove, this, [this](int, int row, int, int newRow, bool& state) {
        if (row != heldNewRow_ || newRow == row)
            return;
        heldNewRow_ = -1;
        if (!grid_->IsCurrentRowAddNew())
            return;
        state = false;
        QMetaObject::invokeMethod(
            this,
            [this, row] {
                grid_->engine().startEdit({shortNameColumn, row});
            },
            Qt::QueuedConnection);
    });
}

ElementState CUCBTElement::state() const {
    return {kind_, group_, currentShortName(), cbEditieren_->isChecked()};
}

std::optional<QString> CUCBTElement::recalculate() {
    return ShowBTElement(false);
}

void CUCBTElement::savePosition() {
    savedKeys_ = {group_, currentShortName()};
}

void CUCBTElement::restorePosition() {
    core::guarded([this] { elements()->seek(savedKeys_); });
}

bool CUCBTElement::EnabledUebernehmen() const {
    return cbUebernehmen_->isEnabled();
}

void CUCBTElement::setEnabledUebernehmen(bool enabled) {
    cbUebernehmen_->setEnabled(enabled);
}

void CUCBTElement::SetCheckValue(bool pressed) {
    cbAufbau_->setChecked(pressed);
    cbEditieren_->setChecked(pressed);
}

void CUCBTElement::SetSelBTElement(BtElemGroup_t_ eBTElemGroup, const QString& sKurzbez) {
    if (eBTElemGroup == ZQ_GR_Unbekannt)
        return;
    // A group that the tree does not have is told, and the element is looked for in the group shown.
    if (!browser_->setGroup(eBTElemGroup))
        core::guarded("CBTUCMain->SetSelBTGroup",
                      [&] { throw core::Error("Unbekannte BtElemGroup_t_ " + QString::number(eBTElemGroup)); });
    finishInput();
    browser_->setKind(catalogueFor(static_cast<BtElemGroup_t_>(browser_->group())));
    showGroup(sKurzbez);
}

void CUCBTElement::showError(const corelib::CZqErrMsg& errMsg) {
    const core::Variant::Array& fields = errMsg.m_colDbFieldList;
    if (fields.size() < 2)
        return;
    if (const QString shortName = fields[1].toString().trimmed(); shortName != currentShortName())
        showGroup(shortName);
    selectRow(*grid_, grid_->engine().current().row);
    cbAufbau_->setChecked(true);
    if (editor_ && errMsg.m_lNum != ZqCalc_RW_ELEM_EMPTY && errMsg.m_lNum < ZqCalc_RW_MEHRELEM_SUM_NOT_100)
        editor_->showError(errMsg);
}

void CUCBTElement::finishInput() {
    // Refused, the value has been told and is left for what the user goes on to.
    if (!grid_->EndEdit())
        grid_->engine().cancelEdit();
    if (editor_)
        editor_->cm().WriteValueFocus();
}

void CUCBTElement::FreeCM() {
    finishInput();
    unloadEditor();
    grid_->disconnect(this);
    cm().Free();
}

QString CUCBTElement::currentShortName() const {
    QString shortName;
    partscalc::atRow(*elements(), grid_->GetCurrentZqDsRow(), [&] { shortName = elements()->text("KurzBez"); });
    return shortName;
}

ZqDbKind_t_ CUCBTElement::catalogueFor(BtElemGroup_t_ group) const {
    if (!data_.ZqBtCalc().Element(ZqDbKind_Project)->clone()->readBlockOf({group}))
        return ZqDbKind_Catalog;
    if (!onlyGlobal_)
        return ZqDbKind_Project;
    mBT::ShowMsgOnlyGlobalCatalog();
    return ZqDbKind_Catalog;
}

void CUCBTElement::catalogueChosen() {
    if (!onlyGlobal_ || browser_->kind() == ZqDbKind_Catalog)
        return showGroup();
    mBT::ShowMsgOnlyGlobalCatalog();
    browser_->setKind(ZqDbKind_Catalog);
}

void CUCBTElement::readGroup(const QString& shortName) {
    kind_ = browser_->kind();
    group_ = static_cast<BtElemGroup_t_>(browser_->group());
    if (shortName.trimmed().isEmpty() || !elements()->seek({group_, shortName}))
        elements()->readBlockOf({group_});
}

void CUCBTElement::showGroup(const QString& shortName) {
    finishInput();
    const forms::WaitCursor wait;
    readGroup(shortName);
    const int row = elements()->isEmpty() ? 0 : elements()->ActualPos();
    if (cm().GetZqRecordsetCtl(gridName) != elements())
        cm().ChangeZqRecordset(gridName, elements());
    grid_->ZqRedrawAll({.CurrentRow = row, .bEventRowChange = false, .otherRows = true});
    for (const int column : valueColumns)
        grid_->SetColVisible(column, group_ != ZQ_GR_ElementGruppe, column == valueColumns.back());
    ShowBTElement(true);
}

std::optional<QString> CUCBTElement::ShowBTElement(bool bNewBTElement) {
    using Outcome = ZqCalc::Outcome;
    Outcome outcome = Outcome::NoElement;
    const bool shown = core::guarded(this, [&] {
        data_.ZqBtCalc().startMessages();
        const bool onElement = elements()->goToPos(grid_->GetCurrentZqDsRow());
        if (!onElement && !grid_->IsCurrentRowAddNew()) {
            elements()->clearVars();
            elements()->setValue("Gruppe", group_);
            SetBTElementDefaults();
        }
        // The editor reads first, because it gives a new window its details.
        adjustEditor();
        if (bNewBTElement && editor_)
            editor_->ReadBlockZqRs();
        if (onElement)
            outcome = CalcBTElement();
        ShowBTErrors();
        if (editor_)
            editor_->refresh(bNewBTElement);
    });
    if (!shown)
        return "Die Eingabe wurde nicht gespeichert, weil das Bauteil nicht berechnet werden konnte.";
    if (outcome != Outcome::Failed)
        return std::nullopt;
    constexpr int rowField = 2;
    QStringList reasons;
    for (const corelib::CZqErrMsg& message : errors_.m_colErrMsg) {
        const core::Variant::Array& fields = message.m_colDbFieldList;
        if (fields.size() <= rowField + 2)
            continue;
        const Finding finding{static_cast<ZqCalcError_t_>(message.m_lNum), fields[rowField].toInt(),
                              fields[rowField + 1].toInt(), fields[rowField + 2].toString()};
        if (failsElement(group_, finding))
            reasons << message.m_sMsg;
    }
    return "Die Eingabe wurde nicht gespeichert, weil sich das Bauteil damit nicht berechnen lässt:\r\n" +
           reasons.join("\r\n");
}

ZqCalc::Outcome CUCBTElement::CalcBTElement() {
    const ZqCalc::Outcome outcome = data_.ZqBtCalc().calculate(kind_);
    grid_->ZqRedrawRow(grid_->engine().current().row);
    return outcome;
}

void CUCBTElement::ShowBTErrors() {
    data_.ZqBtCalc().getMessages(errors_);
    for (corelib::CZqErrMsg& message : errors_.m_colErrMsg)
        message.m_sMsg = mBT::messageText(message);
    errors_.setZqTGrErr(errorView_->m_ZqTreGrd());
    errorSplitter_->setErrorSignal(!errors_.isEmpty());
}

void CUCBTElement::SetBTElementDefaults() {
    const RecordsetPtr element = elements();
    if (const std::optional<SurfaceResistances> surfaces = usualResistances(group_)) {
        element->setValue("R_Innen", surfaces->inside);
        element->setValue("R_Aussen", surfaces->outside);
    }
    for (const auto& [field, value] : standardClimateFields())
        element->setValue(field, value);
}

void CUCBTElement::takeOver() {
    finishInput();
    const QString shortName = currentShortName();
    if (kind_ == ZqDbKind_Catalog && !onlyGlobal_ && !shortName.isEmpty())
        copyIntoProject(data_, group_, shortName);
    Q_EMIT OnClickUebernehmen(group_, shortName);
}

void CUCBTElement::adjustEditor() {
    if (editor_ && cbAufbau_->isChecked() && editor_->serves(group_))
        return;
    unloadEditor();
    if (!cbAufbau_->isChecked())
        return;
    editor_ = makeEditor(group_, data_, *this);
    editorSplitter_->pane(1)->layout()->addWidget(editor_.get());
    editor_->CreateCM();
    editor_->show();
}

bool CUCBTElement::focusNextPrevChild(bool next) {
    // One ring both ways: tree, catalogue tabs, elements, the fields of the editor, the messages, the buttons, and
    // from "Hilfe" to the tree again. A control that is greyed, locked or hidden is passed over; so is the list of
    // messages while its pane is closed, and an empty table that takes no rows, such as the layers of the row for a
    // new element or the messages of a sound one, as it shows no cursor and so no focus.
    const auto isStop = [this](QWidget* widget) {
        const auto* table = qobject_cast<const gridctl::CZqUGCtrl*>(widget);
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(window()) &&
               !widget->focusProxy() && !(table && table->sheet().rowCount() == 0) &&
               !(errorView_->isAncestorOf(widget) && errorView_->width() == 0);
    };
    // Every control in the ring's order, stops or not, so that Tab from a locked field that was clicked into goes
    // on to the stop beside it. A grid counts as one, whatever of its own holds the focus.
    const auto inGrid = [this](const QWidget* widget) {
        for (const QWidget* around = widget->parentWidget(); around && around != this; around = around->parentWidget())
            if (qobject_cast<const gridctl::CZqUGCtrl*>(around))
                return true;
        return false;
    };
    QList<QWidget*> chain;
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain())
        if (isAncestorOf(widget) && !inGrid(widget))
            chain << widget;
    const auto inside = [&](const QWidget* area) {
        QList<QWidget*> part;
        for (QWidget* widget : chain)
            if (area && area->isAncestorOf(widget))
                part << widget;
        return part;
    };
    QList<QWidget*> order;
    for (QWidget* widget : chain) {
        if (errorView_->isAncestorOf(widget) || (editor_ && editor_->isAncestorOf(widget)))
            continue;
        if (widget == cbAufbau_)
            order << inside(editor_.get()) << inside(errorView_);
        order << widget;
    }
    // Where the focus is: the innermost control that holds it or has it inside.
    const QWidget* focus = QApplication::focusWidget();
    int at = -1;
    for (int i = 0; focus && i < order.size(); ++i)
        if (order[i] == focus || order[i]->isAncestorOf(focus))
            at = i;
    const auto count = static_cast<int>(order.size());
    for (int step = 1; step <= count; ++step) {
        const int to = at < 0 ? (next ? step - 1 : count - step) : (at + (next ? step : count - step)) % count;
        if (isStop(order[to])) {
            order[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return Form::focusNextPrevChild(next);
}

QSize CUCBTElement::missingRoom() {
    const auto roomFor = [](const QWidget& editor) { return editor.sizeHint().expandedTo(editor.minimumSizeHint()); };
    if (!editor_)
        return {0, 0};
    // Windows and doors have the most fields side by side.
    if (!widestEditor_.isValid())
        widestEditor_ = roomFor(*makeEditor(partscalc::ZQ_GR_FensterTueren, data_, *this));
    return (widestEditor_.expandedTo(roomFor(*editor_)) - editor_->size()).expandedTo({0, 0});
}

void CUCBTElement::unloadEditor() {
    if (const std::unique_ptr<Editor> leaving = std::move(editor_))
        leaving->FreeCM();
}

void CUCBTElement::toggleEditor() {
    finishInput();
    ShowBTElement(false);
    placeSplitter();
}

void CUCBTElement::toggleEditing() {
    const bool editing = cbEditieren_->isChecked();
    finishInput();
    grid_->SetEditabled(editing);
    if (editor_)
        editor_->updateEnabled();
    if (editing)
        grid_->engine().startEdit({shortNameColumn, grid_->engine().current().row});
}

void CUCBTElement::placeSplitter() {
    editorSplitter_->setMinVerticalSize(editor_ ? leastListHeight : 0);
    editorSplitter_->setSplitterTop(editor_ ? editorSplitter_->SplitterHeight() + leastListHeight
                                            : editorSplitter_->Height());
}

}  // namespace partsmod
