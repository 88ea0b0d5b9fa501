/*
 * Runs a calculator that adds up areas or volumes from parts, each with a formula and variables.
 * The lists, the formula field and the variable grid are views of `parts_` and `current_`:
 * commands change `parts_`, then `SelectPartAndCalc` refills the lists, shows one part and
 * recalculates. Edits in the grid come back through `takeVariables`. `updating_` is set while the
 * views are filled, so that their signals are not mistaken for the user's actions. `apply` hands
 * the result over only if there is no fault and the sum is not negative.
 */
#include "uikit/calculator/calculator.h"

#include "corelib/math/parser.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "uikit/calculator/shape_list.h"
#include "uikit/messages/error_list_view.h"

#include <QScopedValueRollback>

namespace uikit {
namespace {

// `ShowSelectedPart` builds its rows in this order and `takeVariables` reads them by these
// numbers, so the two must change together.
enum Column { NameColumn, ValueColumn, DescriptionColumn };
constexpr int shownDecimals = 2;

}  // namespace

// With no part selected this is true as well. Locked means a read-only formula and no adding or
// deleting of variables.
bool UCCalcArea::isLocked() {
    return !currentPart() || currentPart()->kind != userDefinedKind;
}

// False means that the grid refused to end the edit.
bool UCCalcArea::finishEdit() {
    return !grid_->EditInProgress() || grid_->EndEdit();
}

// Commands

void UCCalcArea::Reset() {
    // The open cell belongs to the part shown, and `takeVariables` writes to whichever part is
    // current. The edit is therefore ended before `parts_` or the selection changes.
    finishEdit();
    parts_ = {};
    SelectPartAndCalc({});
    // Showing no part has put "0" into the field; after a reset it is to be empty.
    formula_->clear();
}

void UCCalcArea::AddCatalogPart(PartPosition at) {
    finishEdit();
    // The catalogue needs a current row, whose number is the index into the shapes of this
    // measure.
    parts_.insert(at, Part::of(shapeCatalogue(measure_).at(catalogue_->currentRow())));
    SelectPartAndCalc(at);
}

void UCCalcArea::removePart(sumKind_t_ list) {
    finishEdit();
    const int index = lists_[list]->currentRow();
    if (index < 0)
        return;
    parts_.remove({list, index});
    // Selects the part before the removed one: after removing 3 that is 2, after removing 0 it is
    // the one that moved up to 0. If the list is now empty, `SelectPartAndCalc` turns 0 into -1,
    // no part.
    SelectPartAndCalc({list, std::max(0, index - 1)});
}

void UCCalcArea::drop(const QString& origin, PartPosition at) {
    if (origin == catalogue_->objectName())
        return AddCatalogPart(at);
    // The source is recognised by its object name alone and the loop runs on after a match, so the
    // names of the lists and the catalogue must differ.
    for (const sumKind_t_ list : sumKinds) {
        if (origin == lists_[list]->objectName()) {
            parts_.move({list, lists_[list]->currentRow()}, at);
            SelectPartAndCalc(at);
        }
    }
}

void UCCalcArea::apply() {
    if (!finishEdit())
        return;
    if (!faults_.isEmpty()) {
        // A copy, which stays valid if a recalculation clears `faults_` before `goToFault` is done
        // with it.
        const corelib::CZqErrMsg fault = faults_.m_colErrMsg.front();
        core::ui().warn("Das Ergebnis kann nicht übernommen werden, solange eine Formel fehlerhaft ist.\n\n" +
                        fault.m_sMsg);
        goToFault(fault);
        return;
    }
    // No area or volume that takes the result can be less than nothing; the parts stay, so that the user can mend
    // the deduction that is too large.
    if (GetSum() < 0) {
        core::ui().warn(QString("Das Ergebnis kann nicht übernommen werden, solange es kleiner als 0 ist: Es wird "
                                "mehr abgezogen als addiert (%1 %2).")
                            .arg(sum_->text(), measure_ == Measure::Area ? "m²" : "m³"));
        return;
    }
    Q_EMIT OnApply();
}

// Showing

void UCCalcArea::RefreshPartLists() {
    const QScopedValueRollback quiet(updating_, true);
    for (const sumKind_t_ list : sumKinds) {
        lists_[list]->clear();
        for (const Part& part : parts_[list])
            lists_[list]->addShape(part.name, part.kind);
    }
}

void UCCalcArea::SelectPartAndCalc(PartPosition position) {
    RefreshPartLists();
    // A position behind the last row selects the last one: 3 in a list of three becomes 2.
    position.index = std::min(position.index, lists_[position.list]->count() - 1);
    ActivatePartList(position);
}

void UCCalcArea::ActivatePartList(PartPosition position) {
    const QScopedValueRollback quiet(updating_, true);
    lists_[position.list]->setFocus();
    ShowSelectedPart(position);
}

void UCCalcArea::follow(sumKind_t_ list) {
    if (updating_)
        return;
    // The row is read first, because ending the edit can recalculate and jump to a faulty part,
    // which changes the selection. `current_` still names the part that was being edited.
    const int row = lists_[list]->currentRow();
    finishEdit();
    ShowSelectedPart({list, row});
}

void UCCalcArea::ShowSelectedPart(PartPosition position) {
    const QScopedValueRollback quiet(updating_, true);
    current_ = position;
    const Part* part = currentPart();
    // Only one part is shown at a time, so a selection left in another list would mislead.
    for (ShapeList* list : lists_)
        list->clearSelection();
    lists_[position.list]->setCurrentRow(position.index, QItemSelectionModel::ClearAndSelect);

    std::vector<datalink::RowValues> rows;
    if (part) {
        drawing_->load(GetPicturePath(part->kind));
        for (const auto& [name, value, description] : part->variables)
            rows.push_back({name, static_cast<float>(value), description});
    } else {
        drawing_->clear();
    }
    formula_->setText(part ? part->formula : "0");
    forms::setLocked(formula_, isLocked());
    // `updating_` is still set, so `takeVariables` does not write these rows back into the part.
    variables_->SetVariantArray(std::move(rows));
    grid_->setAllowAddNew(!isLocked());
    grid_->setAllowDelete(!isLocked());
    cm().RefreshCtl(grid_->objectName());
    if (part && !part->variables.empty() && isLocked())
        grid_->engine().gotoCell({ValueColumn, 0});
    Recalculate();
}

// Calculating

void UCCalcArea::takeVariables() {
    Part* part = currentPart();
    if (!part || updating_)
        return;
    // Rebuilt from all rows, which covers added, deleted and renamed variables alike.
    part->variables.clear();
    for (const datalink::RowValues& row : variables_->GetVariantArray())
        part->variables.push_back({row[NameColumn].toString(), core::ownDigits(row[ValueColumn].toFloat()),
                                   row[DescriptionColumn].toString()});
    Recalculate();
}

void UCCalcArea::Recalculate() {
    const PartValue part = currentPart() ? evaluate(*currentPart()) : PartValue();
    const PartsSum sum = parts_.sum();
    // If the current part is sound but another is faulty, the faulty one is shown instead. That
    // calls this method again, and the shown part's own fault then ends the recursion. So past
    // this line an empty `faults_` means that no part is faulty, which `apply` relies on.
    if (!part.fault && sum.faulty)
        return ActivatePartList(*sum.faulty);

    partValue_->setNumber(part.value, shownDecimals);
    sum_->setNumber(core::ownDigits(sum.value), shownDecimals);
    faults_.clear();
    if (part.fault)
        faults_.addError(*part.fault);
    faults_.setZqTGrErr(faultView_->m_ZqTreGrd());
}

void UCCalcArea::goToFault(const corelib::CZqErrMsg& fault) {
    using namespace corelib;
    const core::Variant::Array& items = fault.m_colDbFieldList;
    switch (fault.m_lNum) {
    // Every row with the name is visited, so the cursor ends on the last: with a, b, a and a fault
    // in a, on row 2.
    case ZqParserError_invalidVariableName:
    case ZqParserError_variableUsed:
        for (int row = 0; row < variables_->GetCountRows(); ++row)
            if (variables_->ValueNoConv(NameColumn, row).toString() == items.at(0).toString())
                grid_->engine().gotoCell({NameColumn, row});
        return grid_->setFocus();
    case ZqParserError_invalidNumber:
    case ZqParserError_unexpectedId:
    case ZqParserError_unexpectedNone:
    case ZqParserError_invalidFunctionParam:
        // Here the first position lies just before the faulty text: 3 and 7 select four characters
        // from 4.
        return SelectFormulaText(items.at(1).toInt() + 1, items.at(2).toInt() - items.at(1).toInt());
    case ZqParserError_divisionBy0:
    case ZqParserError_unexpectedEnd:
        // Here both positions belong to the faulty text: 3 and 7 select five characters from 3.
        return SelectFormulaText(items.at(0).toInt(), items.at(1).toInt() - items.at(0).toInt() + 1);
    default: return;
    }
}

void UCCalcArea::SelectFormulaText(int lStart, int lLength) {
    formula_->setFocus();
    // The start is kept within the text: with five characters, 9 becomes 5 and -1 becomes 0.
    formula_->setSelection(std::clamp(lStart, 0, static_cast<int>(formula_->text().size())), lLength);
}

}  // namespace uikit
