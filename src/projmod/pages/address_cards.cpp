/*
 * Shows a card file as a sorted list beside the fields of one card, and copies the chosen card
 * into a project's address. The current record of `cards_` is the state that everything shares:
 * list() walks all records to fill the tree, showCard() then seeks the selected one, and the
 * fields, remove() and apply() act on whichever record is current. Adding and deleting therefore
 * end in list(), which brings record and selection together again.
 */
#include "projmod/pages/address_cards.h"

#include "projmod/pages/addresses.h"
#include "projmod/storage/questions.h"

#include <QHeaderView>

namespace projmod {
namespace {

/// In the card file it holds a running number instead of a role.
constexpr const char* keyField = "AdressBez";
constexpr QSize roomySize(820, 440);

// Copies by position, starting after the target's key, so both recordsets need the same column
// order. With one key column, field 0 keeps its value and copying starts at field 1.
void copyAddress(const corelib::IZqRecordset& from, corelib::IZqRecordset& to) {
    for (int field = to.KeyCount(); field < to.fieldCount(); ++field)
        to.setValue(field, from.Value(field));
}

// Gives an empty key for a null item, so showCard() needs no check of its own when nothing is
// selected.
QString keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

}  // namespace

AddressCards::AddressCards(corelib::RecordsetPtr cards, corelib::RecordsetPtr address, const QString& role,
                           QWidget* parent)
    : Dialog("AdressKartei", "Adress-Kartei: " + role, parent), cards_(std::move(cards)), address_(std::move(address)) {
    auto [left, right] = body().columns();
    list_ = left.tree({"Name", "Ort"});
    list_->setRootIsDecorated(false);
    list_->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto buttons = left.row();
    buttons.button("Neu", [this] { add(false); });
    buttons.button("Aus dem Projekt aufnehmen", [this] { add(true); });
    remove_ = buttons.button("Löschen", [this] { remove(); });
    card_ = right.group("Adresse");
    addAddressFields(card_);
    take_ = addOk("Übernehmen");
    addCancel("Schließen");
    resize(roomySize);

    if (!cards_->readBlock(0))
        cards_->clearVars();
    bind({cards_});
    // Keeps the row's texts in step with the fields. The row is not sorted anew until the next
    // list().
    cm().onChange([this] {
        if (QTreeWidgetItem* item = list_->currentItem())
            label(*item);
    });
    connect(list_, &QTreeWidget::currentItemChanged, this, core::handler([this] { showCard(); }));
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &AddressCards::accept);
    list({});
}

bool AddressCards::apply() {
    if (!list_->currentItem())
        return false;
    copyAddress(*cards_, *address_);
    address_->update();
    return true;
}

// Signals stay blocked while the tree is rebuilt, so showCard() runs once, at the end, when items
// and selection are complete.
void AddressCards::list(const QString& selectedKey) {
    QSignalBlocker quiet(list_);
    list_->clear();
    QTreeWidgetItem* selected = nullptr;
    for (bool more = cards_->readBlock(0); more; more = cards_->Next()) {
        auto* item = new QTreeWidgetItem(list_);
        item->setData(0, Qt::UserRole, cards_->text(keyField));
        label(*item);
        if (keyOf(item) == selectedKey)
            selected = item;
    }
    list_->sortItems(0, Qt::AscendingOrder);
    list_->setCurrentItem(selected ? selected : list_->topLevelItem(0));
    showCard();
}

void AddressCards::label(QTreeWidgetItem& item) const {
    const QString name = cards_->text("Name");
    item.setText(0, name.isEmpty() ? "(ohne Namen)" : name);
    item.setText(1, cards_->text("Ort"));
}

void AddressCards::showCard() {
    const bool chosen = cards_->seek({keyOf(list_->currentItem())});
    // An empty card file has no card to show, only blank fields.
    if (!chosen)
        cards_->clearVars();
    cm().RefreshCtls();
    card_.setEnabled(chosen);
    remove_->setEnabled(chosen);
    take_->setEnabled(chosen);
}

void AddressCards::add(bool fromProject) {
    // What is being typed belongs to the current card, and the seeks below leave that card.
    cm().WriteValueFocus();
    int number = 1;
    // Takes the lowest free number: with cards 1, 2 and 4 it stops at 3.
    while (cards_->seek({QString::number(number)}))
        ++number;
    if (fromProject)
        copyAddress(*address_, *cards_);
    // The key is not set here; the code counts on the failed seek having left the new number in
    // the record.
    cards_->update();
    list(QString::number(number));
    findChild<QWidget*>("zqtbName")->setFocus();
}

void AddressCards::remove() {
    cm().WriteValueFocus();
    // The button is enabled only while a card is chosen, so there is a current item to name.
    if (!confirmLoss(
            QString("Soll die Adresse '%1' aus der Kartei gelöscht werden?").arg(list_->currentItem()->text(0))))
        return;
    cards_->del();
    list({});
}

}  // namespace projmod
