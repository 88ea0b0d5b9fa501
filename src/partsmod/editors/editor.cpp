/*
 * Keeps the controls for one element's details in step with the records behind them. CreateCM
 * reads and binds the element and detail tables; from then on a changed value goes through
 * recalculate to the host, whose refusal is handed back to the control manager. When another
 * element becomes current, ReadBlockZqRs may fetch other recordsets, and the refresh that must
 * follow rebinds the controls to them. Writes by code go through change, so that values and
 * calculation stand or fall together.
 */
#include "partsmod/editors/editor.h"

#include "corelib/messages/message.h"
#include "gridctl/engine/bound_grid.h"
#include "partsmod/editors/group_editor.h"
#include "partsmod/editors/multi_surface_editor.h"
#include "partsmod/editors/wall_editor.h"
#include "partsmod/editors/window_editor.h"
#include "partsmod/elements/element_picker.h"
#include "uikit/components/value_help.h"

#include <QScopedValueRollback>
#include <QToolButton>

namespace partsmod {

using namespace partscalc;
using Manager = uikit::CzqControlManager;
using uikit::Grid;

Editor::Editor(const QString& name, BtElemGroup_t_ group, const CBTData_t_& BTData, ElementHost& host)
    : Form(name, nullptr, forms::Frame::Bare), context(BTData), host(host), group_(group) {}

// The base class is torn down after this body, and the lambdas connected here use members that are
// gone by then, so late signals must no longer arrive.
Editor::~Editor() {
    cm().disconnect(this);
    if (table)
        table->disconnect(this);
}

bool Editor::serves(BtElemGroup_t_ group) const {
    return group == group_ || (hasLayers(group) && hasLayers(group_));
}

void Editor::CreateCM() {
    // The buttons beside the fields and the chart's are reached by the Tab key as the fields are; a button is
    // greyed, and passed over, while its field is locked.
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setFocusPolicy(Qt::StrongFocus);
    ReadBlockZqRs();
    // Notes what the controls are bound to, so that refresh can tell when ReadBlockZqRs has
    // fetched other recordsets.
    boundElements_ = elements;
    boundDetails_ = details;
    bind({elements, details}, context.ZqRsIntelligence());
    bound();

    // Calls the host directly: the change is already undone, so a refusal has nothing left to take
    // back.
    connect(&cm(), &Manager::ChangeTakenBack, this, [this] { host.recalculate(); });
    // Values reported while refresh runs come from the records, not the user; calculating for them
    // would lead back into refresh.
    connect(&cm(), &Manager::AfterValueChange, this, [this] {
        if (!refreshing_)
            recalculate();
    });
}

void Editor::FreeCM() {
    cm().disconnect(this);
    cm().Free();
}

void Editor::showError(const corelib::CZqErrMsg& errMsg) {
    constexpr int rowField = 2;
    if (!table || errMsg.m_colDbFieldList.size() <= rowField)
        return;
    selectRow(*table, errMsg.m_colDbFieldList[rowField].toInt() - 1);
    table->setFocus();
}

void Editor::addGrid(const uikit::Panel& place, const QString& name, const std::vector<uikit::GridColumn>& columns) {
    table = place.source(detailSource).grid(name, columns);
    connect(table, &Grid::zqError, this, [this](corelib::ZqErrorKind_t_ kind, const corelib::CZqErrObject& error) {
        context.zqErrThrow(kind, error);
    });
}

uikit::Placed<forms::LineEdit> Editor::input(uikit::Placed<forms::LineEdit> field) {
    inputs_ << field->objectName();
    return field;
}

void Editor::addSurfaceResistances(const uikit::Panel& place) {
    const auto choose = [this] {
        const std::optional<uikit::RiRa> chosen = uikit::chooseSurfaceResistances();
        if (!chosen)
            return;
        // Both resistances are written in one change, so they are calculated once as a pair, and a
        // refusal takes both back.
        change(elements, [&] {
            elements->setValue("R_Innen", chosen->Ri);
            elements->setValue("R_Aussen", chosen->Ra);
            elements->update();
            recalculate();
        });
    };
    const uikit::Panel group = place.group("Wärmeübergang (R-Wert)");
    for (const QString side : {"Innen", "Aussen"})
        input(
            group.number("zqtbR_" + side, side, {.field = "R_" + side, .unit = "m²K/W", .decimals = 2, .maxChars = 4}))
            .valueHelp(choose);
}

void Editor::ReadBlockZqRs() {
    const ElementState shown = host.state();
    elements = context.ZqBtCalc().Element(shown.kind);
    details = context.BtElemGroupToZqRs(group_, shown.kind);
    // No element has a blank short name, so without one the block is empty.
    const corelib::Values keys{shown.group, shown.shortName};
    // Without stored details the variables are cleared and the element's keys become the template;
    // writeRow prepares a new row the same way, with the line number as a third key.
    if (!details->readBlockOf(keys)) {
        details->clearVars();
        details->setTemplate(keys);
    }
}

void Editor::setEnabledInput(bool enabled) {
    if (table && table->AllowUpdate() != enabled)
        table->SetEditabled(enabled);
    cm().LockedCtls(inputs_, !enabled);
}

void Editor::updateEnabled() {
    const ElementState shown = host.state();
    enabled_ = shown.onElement() && shown.editing;
    setEnabledInput(enabled_);
}

void Editor::refresh(bool bNewBTElement) {
    const QScopedValueRollback running(refreshing_, true);
    // Comparing the elements is enough for both tables, as ReadBlockZqRs fetches the two by the
    // same kind. The exchange hands over the old recordset and notes the new one in one step.
    if (boundElements_ != elements) {
        cm().ChangeZqRecordsetZqRs(std::exchange(boundElements_, elements), elements);
        cm().ChangeZqRecordsetZqRs(std::exchange(boundDetails_, details), details);
    }
    // With a grid, the single fields show the element and the details are redrawn below; without
    // one, the fields show the details. A new element puts the grid on row 0.
    cm().RefreshCtls(table ? elements : details);
    if (table)
        table->ZqRedrawAll({.CurrentRow = bNewBTElement ? std::optional(0) : std::nullopt, .otherRows = bNewBTElement});
    updateEnabled();
    refreshed();
}

void Editor::recalculate() {
    const std::optional<QString> refusal = host.recalculate();
    // Outside a change there is nothing to take back, so the refusal is dropped here.
    if (refusal && cm().isChanging())
        cm().refuse(*refusal);
}

void Editor::change(const RecordsetPtr& records, const std::function<void()>& work) {
    cm().change(records, work);
}

void Editor::writeRow(const Fields& fields) {
    const bool isNew = !details->goToPos(table->GetCurrentZqDsRow());
    change(details, [&] {
        if (isNew) {
            const ElementState shown = host.state();
            // Last moves to the final row, so a last Zeile of 4 gives 5 and an empty block gives
            // 1. The number must be read before clearVars empties the record.
            const int line = details->Last() ? details->integer("Zeile") + 1 : 1;
            details->clearVars();
            details->setTemplate({shown.group, shown.shortName, line});
        }
        for (const auto& [field, value] : fields)
            details->setValue(field, value);
        details->update();
        details->updateBlock();
        // The new row is the last of the block, so of 5 rows it is row 4. The grid moves there
        // before calculating, since the refresh that follows keeps the current row.
        if (isNew)
            table->ZqRedrawAll({.CurrentRow = details->BlockSize() - 1});
        recalculate();
    });
}

void Editor::afterUpdate(int column, std::function<void()> work) {
    connect(table, &Grid::OnAfterUpdate, this, [column, work = std::move(work)](int col) {
        if (col == column)
            core::guarded(work);
    });
}

void Editor::cellToolTips(int column, std::function<QString(int row)> text) {
    // FreeCM cuts this connection too, as it disconnects everything the manager sends here. The
    // handlers of afterUpdate hang on the grid and stay.
    connect(&cm(), &Manager::BeforeShowZqToolTip, this,
            [this, column, text = std::move(text)](const QString& name, int col, int row, QString& tip) {
                if (name == table->objectName() && col == column && row >= 0)
                    core::guarded([&] { tip = text(row); });
            });
}

void Editor::chooseElementFor(const QString& groupField, const QString& shortNameField, BtElemGroup_t_ lastGroup) {
    table->EndEdit();
    ElementKey start;
    if (onRow())
        start = {static_cast<BtElemGroup_t_>(details->integer(groupField)), details->text(shortNameField)};
    const std::optional<ElementKey> chosen = chooseElement(context, host, lastGroup, start);
    // The editor may have been locked while the window was open; the choice is then dropped.
    if (chosen && enabled_)
        writeRow({{groupField, chosen->Gruppe}, {shortNameField, chosen->KurzBez}});
    else
        recalculate();  // the elements may have been edited in the window
    table->setFocus();
}

std::unique_ptr<Editor> makeEditor(BtElemGroup_t_ group, const CBTData_t_& BTData, ElementHost& host) {
    if (hasLayers(group))
        return std::make_unique<UCWandaufbau_t_>(BTData, host);
    switch (group) {
    case ZQ_GR_FensterTueren: return std::make_unique<UCFensterTueren_t_>(BTData, host);
    case ZQ_GR_MehrflaechenElement: return std::make_unique<UCMehrflaechen_t_>(BTData, host);
    case ZQ_GR_ElementGruppe: return std::make_unique<UCElementGruppe_t_>(BTData, host);
    default: throw core::Error(QString("Für die BT-Gruppe %1 ist kein Formualar angegeben.").arg(group));
    }
}

void selectRow(Grid& grid, int row) {
    gridctl::CZqUGCtrl& engine = grid.engine();
    // If the grid does not go to the row, the old selection stays as it was.
    if (!engine.gotoCell({engine.current().col, row}))
        return;
    engine.sheet().selection.clear();
    engine.sheet().selection.startRows(row);
    engine.UpdateLeastOneRowSelected();
}

}  // namespace partsmod
