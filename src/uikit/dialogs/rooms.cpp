/*
 * Implements three modal dialogs: one defines a building with its storeys, one picks a node from
 * the room tree, and one offers guide temperatures. In the first two, the position of a key says
 * what it stands for: building, storey, flat, room. The number of keys leading to a node therefore
 * selects the table, the key column and the icon of the level below. The order numbers written
 * with new storeys are the ones by which the tree sorts them. Callers get their results only after
 * the user has confirmed.
 */
#include "uikit/dialogs/rooms.h"

#include "corelib/records/recordset.h"
#include "datalink/rooms/room_tables.h"
#include "platform/core/ui.h"
#include "platform/forms/form.h"
#include "platform/forms/icons.h"
#include "uikit/input/length_limit.h"
#include "uikit/input/number_box.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace uikit {
namespace {

using corelib::IZqRecordset;
using corelib::Values;
using datalink::orderField;
using datalink::roomLevels;

/// "99.UG" fills the five characters of a storey's key; a hundredth storey would need a sixth.
constexpr int mostStoreys = 99;

// Keeps references to both recordsets, which must outlive the dialog. Nothing is written before
// apply().
class frmGebSchnellDef_t_ final : public forms::Dialog {
public:
    frmGebSchnellDef_t_(IZqRecordset& buildings, IZqRecordset& storeys)
        : Dialog("Gebäude-Schnelldefinition"), buildings_(buildings), storeys_(storeys) {
        name_ = body().edit("Gebäude", "1");
        name_->setObjectName("Gebäude");
        name_->setValidator(new QRegularExpressionValidator(QRegularExpression("[^*']*"), this));
        // The limit comes from the first field of the building table, which therefore has to be
        // the building's key.
        limitLength(*name_, buildings.fields().front().size);
        basements_ = body().field("Untergeschosse", storeyCount("Untergeschosse"));
        upperStoreys_ = body().field("Obergeschosse", storeyCount("Obergeschosse"));
        attic_ = body().checkBox("Dachgeschoss");
        addOkCancel();
    }

private:
    /// Whole storeys, no more than a storey's key can number.
    NumberBox* storeyCount(const QString& field) {
        auto* box = new NumberBox(this);
        box->setObjectName(field);
        box->setField(field);
        // Without decimals, the int casts in storeyNames() cut nothing off.
        box->setDecimals(0);
        box->setAllowedRange(0, mostStoreys);
        return box;
    }

    /// From the bottom up. Each fits the five characters of a storey's key.
    QStringList storeyNames() const {
        QStringList names;
        for (int level = int(basements_->value()); level > 0; --level)
            names << QString("%1.UG").arg(level);
        names << "EG";
        for (int level = 1; level <= int(upperStoreys_->value()); ++level)
            names << QString("%1.OG").arg(level);
        if (attic_->isChecked())
            names << "DG";
        return names;
    }

    static void append(IZqRecordset& table, const Values& keys, int order) {
        table.seek(keys);
        table.setTemplate(keys);
        table.setValue(orderField, order);
        table.update();
    }

    bool apply() override {
        if (!numbersWithinRange(*this))
            return false;
        // Trimmed before the test, so a name made only of spaces counts as empty.
        const QString building = name_->text().trimmed();
        if (building.isEmpty()) {
            core::ui().warn("Bitte geben Sie eine Bezeichnung für das Gebäude ein.");
            name_->setFocus();
            return false;
        }
        // One transaction covers the building and its storeys, so that a failure halfway does not
        // leave a building with only some of them.
        buildings_.transact([&] {
            append(buildings_, {building}, 1);
            // Numbers the storeys from 1 at the bottom. In an example with two basements, 2.UG
            // gets 1 and EG gets 3.
            for (int order = 1; const QString& storey : storeyNames())
                append(storeys_, {building, storey}, order++);
        });
        return true;
    }

    IZqRecordset& buildings_;
    IZqRecordset& storeys_;
    forms::LineEdit* name_;
    NumberBox* basements_;
    NumberBox* upperStoreys_;
    QCheckBox* attic_;
};

// The whole tree is read in the constructor; after that the dialog works on the tree items alone.
// The root shows the project and is not part of any key.
class frmSelRoomTree_t_ final : public forms::Dialog {
public:
    frmSelRoomTree_t_(bool onlyRooms, const QString& project, const RoomRecordsets& tables, const RoomIndex& start)
        : Dialog("Raum auswählen"), tables_{tables.ZqRsGeb, tables.ZqRsStock, tables.ZqRsWohn, tables.ZqRsRaum} {
        constexpr int leastHeight = 320;
        tree_ = body().tree();
        tree_->setMinimumHeight(leastHeight);
        QPushButton* ok = addOk();
        addCancel();
        // Connected before goTo() sets the current item, so the OK button has the right state from
        // the start. If only rooms count, it stays disabled until the path has a fourth key.
        connect(tree_, &QTreeWidget::currentItemChanged, this,
                [=, this] { ok->setEnabled(!onlyRooms || !selected().strRaum.isEmpty()); });
        // Goes through the button rather than accepting directly: click() does nothing while the
        // button is disabled, so a double click cannot choose a storey where a room is required.
        connect(tree_, &QTreeWidget::itemDoubleClicked, ok, &QPushButton::click);

        auto* root = new QTreeWidgetItem(tree_, {project});
        root->setIcon(0, forms::icon("project"));
        addChildren(root, {});
        goTo(root, start);
    }

    // Climbs from the current item and stops before the root, which has no parent. value() yields
    // an empty string for missing levels: storey EG in building 1 gives {"1", "EG", "", ""}, and
    // the root gives four empty keys.
    RoomIndex selected() const {
        QStringList keys;
        for (const QTreeWidgetItem* node = tree_->currentItem(); node && node->parent(); node = node->parent())
            keys.prepend(node->text(0));
        return {keys.value(0), keys.value(1), keys.value(2), keys.value(3)};
    }

private:
    QStringList namesBelow(const Values& parent) const {
        // The number of parent keys is both the index of the table and the column of the name.
        // Parent {"1"} gives level 1, so the storey table is read and its column 1 taken.
        const int level = static_cast<int>(parent.size());
        IZqRecordset& table = *tables_[level];
        const corelib::KeepPosition keep(table);
        const bool ordered = table.Column(orderField) >= 0;
        // Entries with equal order keep the sequence in which they were inserted. A table without
        // the order column uses 0 throughout and so keeps its own sequence.
        std::multimap<int, QString> byOrder;
        for (bool more = table.readBlockOf(parent); more; more = table.Next())
            byOrder.emplace(ordered ? table.integer(orderField) : 0, table.Value(level).toString());
        QStringList names;
        for (const auto& entry : byOrder)
            names << entry.second;
        return names;
    }

    // Calls itself for each name until the keys reach a room. The names of a level are collected
    // before it descends, so no table is being stepped through while another is read.
    void addChildren(QTreeWidgetItem* parent, const Values& keys) {
        static constexpr std::array<const char*, roomLevels> icons = {"home", "list", "folder", "document"};
        for (const QString& name : namesBelow(keys)) {
            // The item shows the trimmed name, but the key passed down is the one that was read,
            // so the lookup in the next table uses the stored spelling.
            auto* node = new QTreeWidgetItem(parent, {name.trimmed()});
            node->setIcon(0, forms::icon(icons[keys.size()]));
            Values own = keys;
            own.emplace_back(name);
            if (own.size() < roomLevels)
                addChildren(node, own);
        }
    }

    /// As far as the keys lead.
    void goTo(QTreeWidgetItem* node, const RoomIndex& index) {
        for (const QString& key : {index.strGeb, index.strStock, index.strWohn, index.strRaum}) {
            int child = 0;
            // Skips children until one matches, ignoring case and outer spaces. If none does, as
            // is usual for an empty key, the search ends at the last match: {"1", "eg", "", ""}
            // selects EG in building 1, and an unknown building selects the root.
            while (child < node->childCount() &&
                   node->child(child)->text(0).compare(key.trimmed(), Qt::CaseInsensitive))
                ++child;
            if (child == node->childCount())
                break;
            node = node->child(child);
        }
        node->setExpanded(true);
        tree_->setCurrentItem(node);
    }

    // In the order of the levels, like the icons and the members of RoomIndex.
    std::array<datalink::RecordsetPtr, roomLevels> tables_;
    QTreeWidget* tree_;
};

struct GuideTemperature {
    const char* use;
    float celsius;
};

/// The usual design values for heating loads in Germany.
constexpr GuideTemperature guideTemperatures[] = {
    {"Wohn- und Schlafräume, Küchen", 20},
    {"Büroräume, Sitzungszimmer, Schalterhallen", 20},
    {"Hotelzimmer", 20},
    {"Verkaufsräume und Läden", 20},
    {"Unterrichtsräume", 20},
    {"Theater- und Konzerträume", 20},
    {"Bade- und Duschräume, Umkleideräume", 24},
    {"WC-Räume", 20},
    {"Beheizte Nebenräume (Flure, Treppenhäuser)", 15},
    {"Unbeheizte Nebenräume (Keller, Abstellräume)", 10},
};

}  // namespace

// The result of run() is not needed, since apply() has already written the rows.
void defineBuilding(IZqRecordset& buildings, IZqRecordset& storeys) {
    frmGebSchnellDef_t_(buildings, storeys).run();
}

bool chooseInRoomTree(bool bOnlyRoomsSel, const QString& sProjName, const RoomRecordsets& tables, RoomIndex& index) {
    frmSelRoomTree_t_ dialog(bOnlyRoomsSel, sProjName, tables, index);
    if (!dialog.run())
        return false;
    index = dialog.selected();
    return true;
}

std::optional<float> chooseRoomTemperature() {
    constexpr int leastWidth = 420;
    forms::Dialog frmRaumLuftTemp("Richtwerte für Raumlufttemperaturen");
    QTreeWidget* list = frmRaumLuftTemp.body().tree({"Raumart", "Temperatur"});
    list->setRootIsDecorated(false);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise override this exception for the
    // first.
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->setMinimumWidth(leastWidth);
    for (const auto& [use, celsius] : guideTemperatures)
        new QTreeWidgetItem(list, {use, core::numberText(celsius) + " °C"});
    // Gives the list a current row even if the user never clicks one; the return below uses that
    // row as an index.
    list->setCurrentItem(list->topLevelItem(0));
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, frmRaumLuftTemp.addOk("Übernehmen"), &QPushButton::click);
    frmRaumLuftTemp.addCancel();
    if (!frmRaumLuftTemp.run())
        return {};
    // Rows and array entries share one index, so the list must be neither sorted nor filtered.
    return guideTemperatures[list->currentIndex().row()].celsius;
}

}  // namespace uikit
