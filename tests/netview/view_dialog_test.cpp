/// The view dialog as a form: what it shows of the record, what it writes back on confirmation, and the
/// layer switches and the flag re-placement's choices it hands over.
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/dxf_view.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/records/recordset.h"
#include "netview/view_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace netview;

// Runs the dialogs without showing them: the tests set the widgets, found by object name, and read
// the outcome. For the view dialog, SetUp stores one record in a temporary database and leaves the
// recordset standing on it, because the dialog works on the current record. The choices come back
// through take(), which fills the values, switches the layers and updates the record. The flag
// move dialog needs no record and is asked directly for its scope and kind.
class ViewForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath("net_dxf.zq3");
        corehub::createDatabase(path, bldmodel::dxfViewDatabase());
        connection = corehub::CZqDbContainer::openConnection(path);
        settings = connection->getTable(bldmodel::dxfViewTable);
        settings->clearVars();
        settings->setValue("Nr", 0);
        settings->setValue("DxfPath", QString("plan.dxf"));
        settings->setValue("DxfUnit", 0.001);
        settings->setValue("PosZ", 0.5);
        settings->setValue("lowerVisible", 0.0);
        settings->setValue("upperVisible", 3.0);
        settings->update();
        settings->readBlock(0);
        settings->goToPos(0);
    }
    // ASSERT macros need a function returning void, so a missing widget is reported with EXPECT
    // and its name.
    template <class W>
    W* child(QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Members are destroyed in reverse order: the recordset goes before its connection, and the
    // folder holding the database file goes last.
    QTemporaryDir folder;
    corehub::ConnectionPtr connection;
    corelib::RecordsetPtr settings;
};

TEST_F(ViewForm, ConfirmedItWritesTheRecordAndAnotherUnitReadsThePlanAgain) {
    bldmodel::ZqLayerContainer_t_ layers;
    layers.layers() = {{"WQUCSICON"}, {"Wände"}, {"Möblierung"}};
    bldmodel::ZqViewValues_t_ values;
    values.projKind = bldmodel::ZqProjection_Top;
    values.dxfOn = true;
    // The dialog switches the layers through this pointer, so the checks below read `layers`
    // itself.
    values.layers = &layers;
    ViewDialog dialog(values, settings.get(), nullptr);

    EXPECT_EQ(child<QComboBox>(dialog, "ProjKind")->currentText(), "Draufsicht");
    EXPECT_EQ(child<QLineEdit>(dialog, "DxfPath")->text(), "plan.dxf");
    EXPECT_EQ(child<QComboBox>(dialog, "DxfUnit")->currentText(), "mm");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dialog, "PosZ")->value(), 0.5);
    // The range is edited only when not everything is shown.
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "upperVisible")->isEnabled());
    // The toolkit's own layer is no layer of the plan.
    QListWidget* list = child<QListWidget>(dialog, "layers");
    // Three layers are loaded and two are listed, so a row lies one below its layer's index: row 1
    // is layers()[2], "Möblierung".
    ASSERT_EQ(list->count(), 2);

    child<QCheckBox>(dialog, "ViewAll")->setChecked(false);
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "upperVisible")->isEnabled());
    child<QDoubleSpinBox>(dialog, "upperVisible")->setValue(2.75);
    // Entry 1 is the unit 0.01. The record held 0.001, and this change is what asks for the plan
    // to be read again.
    child<QComboBox>(dialog, "DxfUnit")->setCurrentIndex(1);
    child<QDoubleSpinBox>(dialog, "PosX")->setValue(-4.25);
    list->item(1)->setCheckState(Qt::Unchecked);
    dialog.take(values);

    EXPECT_FALSE(values.viewAll);
    EXPECT_TRUE(values.dxfReload);
    // A layer switched on holds 1, one switched off a negative number.
    EXPECT_EQ(layers.layers()[1].nVisible, 1);
    EXPECT_LT(layers.layers()[2].nVisible, 0);
    // Read from the database again, so that the values checked are the stored ones and not those
    // left in the recordset.
    settings->readBlock(0);
    ASSERT_TRUE(settings->goToPos(0));
    EXPECT_DOUBLE_EQ(settings->real("upperVisible"), 2.75);
    EXPECT_DOUBLE_EQ(settings->real("DxfUnit"), 0.01);
    EXPECT_DOUBLE_EQ(settings->real("PosX"), -4.25);
    EXPECT_EQ(settings->text("DxfPath"), "plan.dxf");

    // The layers offered are those of the plan loaded, not of another file typed in.
    child<QLineEdit>(dialog, "DxfPath")->setText("other.dxf");
    // For a path other than the loaded plan's, a single row without a check box takes the place of
    // the layers.
    ASSERT_EQ(list->count(), 1);
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsUserCheckable);
    child<QLineEdit>(dialog, "DxfPath")->setText("plan.dxf");
    EXPECT_EQ(list->count(), 2);
}

TEST_F(ViewForm, WithoutARecordOnlyTheViewCanBeChosen) {
    // The table has one record, at position 0, so position 5 leaves the recordset without a
    // current one.
    settings->goToPos(5);
    ASSERT_FALSE(settings->Ok());
    bldmodel::ZqViewValues_t_ values;
    values.viewAll = false;
    ViewDialog dialog(values, settings.get(), nullptr);
    // The values came in with viewAll false. Without a record there is no range to apply, so the
    // box is ticked and locked, and take() returns true for it.
    EXPECT_TRUE(child<QCheckBox>(dialog, "ViewAll")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "ViewAll")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dialog, "DxfPath")->isEnabled());
    // The list's index is the projection's own number.
    child<QComboBox>(dialog, "ProjKind")->setCurrentIndex(bldmodel::ZqProjection_Side);
    dialog.take(values);
    EXPECT_EQ(values.projKind, bldmodel::ZqProjection_Side);
    EXPECT_TRUE(values.viewAll);
    EXPECT_FALSE(values.dxfReload);
}

// The scope is given at construction: opened for the visible flags, the choice of the selection is
// disabled.
TEST(FlagMoveForm, OffersTheSelectionOnlyWhenThereIsOneAndKeepsAnUnknownKind) {
    FlagMoveDialog none(bldmodel::ZqFlagMoveScope_visible, bldmodel::ZqFlagMove_easy, nullptr);
    EXPECT_FALSE(none.findChild<QRadioButton*>("scopeSelected")->isEnabled());
    EXPECT_EQ(none.scope(), bldmodel::ZqFlagMoveScope_visible);

    // Kind 3 has no choice of its own in the form. It must come back unchanged even after the
    // scope is switched.
    FlagMoveDialog some(bldmodel::ZqFlagMoveScope_selected, 3, nullptr);
    EXPECT_EQ(some.scope(), bldmodel::ZqFlagMoveScope_selected);
    some.findChild<QRadioButton*>("scopeVisible")->setChecked(true);
    EXPECT_EQ(some.scope(), bldmodel::ZqFlagMoveScope_visible);
    EXPECT_EQ(some.kind(), 3);
}

}  // namespace
