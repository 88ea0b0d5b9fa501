/*
 * Asks for a new key when a record is pasted, offering the old key if it is still free. ShowForm
 * keeps a copy of the record, and each check for an existing key puts that copy with another key
 * into the recordset's value array. The array is therefore restored once the dialog has closed.
 */
#include "uikit/grid/paste_dialog.h"

#include "corelib/records/recordset.h"
#include "datalink/format/message_format.h"
#include "platform/core/ui.h"

#include <QScreen>

namespace uikit {
namespace {

constexpr char oldBox[] = "zqtbOldValue";
constexpr char newBox[] = "zqtbNewValue";

}  // namespace

frmZqTreGrdZqClipboardPaste_t_::frmZqTreGrdZqClipboardPaste_t_(datalink::CZQCMDatasource& source, QWidget& grid)
    : Dialog("ZqClip", "Neuen Schlüsselwert eingeben", &grid), records_(source.GetZqRecordset(0)),
      keyField_(source.GetVarPos(0)), gridCorner_(grid.mapToGlobal(QPoint())) {
    const auto addBox = [&](const char* name, const QString& caption, bool locked) {
        // Both boxes copy the settings of the key column, so that a key is typed and shown here as
        // it is in the grid.
        Settings settings = source.ZqCMProperties().column(0);
        settings.field = name;
        settings.source = 1;
        settings.locked = locked;
        return body().bind(name, body().edit(caption), settings);
    };
    addBox(oldBox, "Alter Wert", true);
    newKey_ = addBox(newBox, "Neuer Wert", false);
    ok_ = addOk("Ok");
    addCancel();
    connect(newKey_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.trimmed().isEmpty()); });
    keys_ = cm().variables();
    bind({keys_});
}

std::optional<core::Variant> frmZqTreGrdZqClipboardPaste_t_::ShowForm() {
    record_ = records_->Template();
    const core::Variant old = record_[keyField_];
    const bool taken = exists(old);
    keys_->setValueNoConv(oldBox, datalink::currentRow, old);
    // A free key is proposed as it is. A taken one is not, and the box is emptied after
    // RefreshCtls, which would otherwise leave the default value showing.
    keys_->setValueNoConv(newBox, datalink::currentRow, taken ? keys_->GetDefValue(1) : old);
    newKey_->setFocus();
    cm().RefreshCtls();
    if (taken)
        newKey_->clear();
    // Set outright, because textChanged is not emitted when the text stays the same.
    ok_->setEnabled(!taken);

    const bool accepted = run();
    // Remembered for the next record, which showEvent then uses instead of the place above the
    // grid.
    place_ = pos();
    records_->setTemplate(record_);
    return accepted ? std::optional(keys_->ValueNoConv(newBox)) : std::nullopt;
}

bool frmZqTreGrdZqClipboardPaste_t_::apply() {
    // The typed text has to be in the variables before the key is read from them.
    cm().WriteCtl(newBox);
    // Elsewhere the key is looked up as it is typed there, without blanks around it.
    if (const core::Variant typed = keys_->ValueNoConv(newBox); typed.isText())
        keys_->setValueNoConv(newBox, datalink::currentRow, typed.toString().trimmed());
    // The question comes up for an existing key only, and a yes accepts the key for overwriting.
    if (!exists(keys_->ValueNoConv(newBox)) ||
        core::ui().confirm(
            datalink::ConvertMsg("Der eingegebene Wert existiert bereits!@@n@@Soll er überschrieben werden?")))
        return true;
    // The key stays to be looked at, and the next one typed replaces it: appended to it, in a box as short as a
    // key, the keys would be refused and the same key asked about again.
    newKey_->setFocus();
    newKey_->selectAll();
    return false;
}

void frmZqTreGrdZqClipboardPaste_t_::showEvent(QShowEvent* event) {
    // The frame's size is reliable only once the window is shown, so the move comes afterwards.
    // With the grid's corner at y 400 and a frame 150 high, the dialog starts at y 250.
    Dialog::showEvent(event);
    const QRect above(gridCorner_ - QPoint(0, frameSize().height()), frameSize());
    move(place_.value_or(forms::fitToScreen(above, screen()->availableGeometry())));
}

bool frmZqTreGrdZqClipboardPaste_t_::exists(const core::Variant& key) {
    // Starts from the kept record, so that the other key fields are those of the record to be
    // pasted and not left over from an earlier search.
    records_->setTemplate(record_);
    records_->setValue(keyField_, key);
    return records_->goTo(false);
}

}  // namespace uikit
