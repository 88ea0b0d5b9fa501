/*
 * Translates between the source's variants and what a cell holds, in both directions.
 * VariantToCell fills a cell for display, while CellToVariant and ParamToVariant turn a cell or a
 * control's notice back into a value. A number is ambiguous on its own, so the cell type decides
 * whether it means a list item or a check state.
 */
#include "gridctl/sources/bound_source.h"

#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/sources/drop_items.h"

namespace gridctl {
namespace {

constexpr char unknownValue[] = "???";

// A grayed state travels as Int16, the others as Boolean. VariantToCell relies on this split: a
// Boolean gives 0 or 1, an integer in a check box column gives grayed.
core::Variant checkValue(int state) {
    return state == grid::check_state::grayed ? core::Variant(static_cast<std::int16_t>(state))
                                              : core::Variant(state != 0);
}

}  // namespace

bool BoundSource::deleteRow(int) {
    ZQ_UNREACH("DeleteRow nicht verwenden. Funktioniert wahrscheinlich nicht.");
}

void BoundSource::VariantToCell(grid::Position at, const core::Variant& value, grid::Cell& cell,
                                const grid::Cell& defaults) {
    using Type = core::Variant::Type;
    if (value.isText())
        return cell.setText(value.toString());
    if (value.type() == Type::Boolean)
        return cell.setNumber(value.toBool() ? 1 : 0);
    if (value.type() != Type::Int16 && value.type() != Type::Int32)
        return cell.setText(unknownValue);

    // Cleared first, so that a number reported below shows as an empty cell and not as text left
    // from the defaults.
    cell.setText({});
    if (!defaults.has(grid::property::type)) {
        complain(at, "CellType für VT_I2 oder VT_I4 nicht gesetzt!");
    } else if (defaults.type() == grid::cell_type::dropList) {
        // With the items 3;Red and 4;Blue, the number 4 shows Blue; a number that is not listed
        // shows nothing.
        cell.setText(GetDLTextByNumber(grid_.listItems(at, defaults), value.toInt()));
    } else if (defaults.type() == grid::cell_type::checkBox) {
        cell.setNumber(grid::check_state::grayed);
        if (value.toInt() != grid::check_state::grayed)
            complain(at, "Der Variant für eine Checkbox hat den Datentyp VT_I2 oder VT_I4. Der Wert des Variants ist "
                         "aber ungleich 2 (Wert bei einer Checkbox wenn UG_CB_STATEGRAYED)");
    } else {
        complain(at, QString("Unbekannter Celltyp '%1' für den Datentyp VT_I2 oder VT_I4").arg(defaults.type()));
    }
}

QString BoundSource::GetCellPosText(grid::Position at) {
    return QString("(Spalte %1, Zeile %2)").arg(at.col).arg(at.row);
}

void BoundSource::complain(grid::Position at, const QString& text) {
    // For each value: the message names the cell, and a programmer who sees it has a column to mend.
    programmerMessage(QString("VariantToCell %1: %2").arg(GetCellPosText(at), text));
}

core::Variant BoundSource::CellToVariant(grid::Position at, const grid::Cell& cell) {
    if (cell.type() == grid::cell_type::normal)
        return cell.text();
    // The cell must carry its type here, which is why CZqDtaSrc::write merges the column's
    // defaults in first. Text that matches no item becomes the number 0.
    if (cell.type() == grid::cell_type::dropList)
        return GetDLNumberByText(grid_.listItems(at, cell), cell.text());
    if (cell.type() == grid::cell_type::checkBox)
        return checkValue(static_cast<int>(cell.number()));
    return unknownValue;
}

core::Variant BoundSource::ParamToVariant(const grid::CellNotice& notice) {
    if (notice.type == grid::cell_type::dropList)
        return notice.value;
    if (notice.type == grid::cell_type::checkBox)
        return checkValue(notice.value);
    programmerMessage(QString("ParamToVariant %1: ParamToVariant %2 ").arg(GetCellPosText(notice.at)).arg(notice.type));
    check(false, "FALSE");
    return {};
}

}  // namespace gridctl
