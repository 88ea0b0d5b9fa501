/*
 * Operates the print dialog by clicking its buttons and compares the widgets with the options
 * recordset behind them, since a disabled choice may keep its stored value. The layout test
 * instead goes through the fixture's print(), which fills the same recordset directly. The preview
 * test lets a handler examine the window that a click opens.
 */
#include "print_fixture.h"

#include "support/windows.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;

struct PrintDialog : Test, PrintFixture {
    // Looks up by visible text and takes the first match. A missing button records a failure
    // besides returning false, so EXPECT_FALSE cannot pass on a misspelt text.
    static bool checked(const QWidget& dialog, const QString& text) {
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == text)
                return button->isChecked();
        ADD_FAILURE() << "no button " << text.toStdString();
        return false;
    }
    // Takes the object name, not the visible text. Qt also reports a control as disabled when its
    // parent is.
    static bool enabled(const QWidget& dialog, const QString& name) { return control(dialog, name).isEnabled(); }
};

TEST_F(PrintDialog, StartsWithTheModuleDefaultsAndOffersWhatTheSourceAllows) {
    current = {project, partscalc::ZQ_GR_Aussenwand, "AW2", false};
    frmBTAusdruck_t_ dialog(data, current);
    show(dialog);
    expectTidy(dialog, "parts_print_dialog");
    const corelib::RecordsetPtr options = dialog.BTPrint().ZqRsOptionen();
    EXPECT_EQ(dialog.windowTitle(), "Ausdruck");
    EXPECT_TRUE(checked(dialog, "lokaler Katalog"));
    for (const char* box :
         {"Projektbeschreibung", "Baustoffe", "Zusammenfassung", "Detailliert", "Temperaturverlauf", "Glaser-Diagramm"})
        EXPECT_TRUE(checked(dialog, box)) << box;
    EXPECT_EQ(options->integer("GrafikTemp"), -1);

    click(dialog, "aktuelles Didiraz");
    EXPECT_EQ(options->integer("eKindCat"), kcActualElement);
    for (const char* box : {"zqcbProjectDesc", "zqchBaustoffe", "zqcbBauteileZus"})
        EXPECT_FALSE(enabled(dialog, box)) << box;
    // The stored flag outlives the disabled box, while Baustoffe() answers false for a single
    // element; the earlier choice is therefore still there on return to the catalogue.
    EXPECT_TRUE(options->flag("bBaustoffe"));
    EXPECT_FALSE(dialog.BTPrint().Baustoffe());
    EXPECT_EQ(dialog.BTPrint().CurKurzbez(), "AW2");
    // For a single element this click leaves the box checked; under "lokaler Katalog" below, the
    // same click clears it.
    click(dialog, "Detailliert");
    EXPECT_TRUE(checked(dialog, "Detailliert"));
    EXPECT_TRUE(options->flag("bBauteileDet"));

    click(dialog, "lokaler Katalog");
    EXPECT_TRUE(enabled(dialog, "zqchBaustoffe"));
    click(dialog, "Detailliert");
    EXPECT_FALSE(options->flag("bBauteileDet"));
    EXPECT_FALSE(enabled(dialog, "zqchGrafikTemp"));
    EXPECT_FALSE(dialog.findChild<QGroupBox*>()->isEnabled() && enabled(dialog, "zqchGrafikGlaser"));
    EXPECT_EQ(options->integer("GrafikTemp"), -1);
    click(dialog, "Temperaturverlauf");  // disabled: nothing changes
    EXPECT_EQ(options->integer("GrafikTemp"), -1);
}

TEST_F(PrintDialog, PutsTheRecordsetsBackWhereTheElementControlHadThem) {
    const corelib::RecordsetPtr element = components.Element(project);
    const corelib::RecordsetPtr layers = components.Wand(project);
    element->readBlockOf({1});
    // Positions count from zero: position 1 of the two elements is AW2, and layer position 2 is
    // the row whose Zeile is 3.
    element->goToPos(1);
    layers->readBlockOf({1, "AW2"});
    layers->goToPos(2);
    EXPECT_THAT(textOf(print()), HasText("Bauteile detailliert"));
    EXPECT_EQ(element->BlockSize(), 2);
    EXPECT_EQ(element->text("KurzBez"), "AW2");
    EXPECT_EQ(layers->ActualPos(), 2);
    EXPECT_EQ(layers->integer("Zeile"), 3);
}

TEST_F(PrintDialog, PreviewsTheCurrentElement) {
    current = {project, partscalc::ZQ_GR_Aussenwand, "AW1", false};
    frmBTAusdruck_t_ dialog(data, current);
    show(dialog);
    click(dialog, "aktuelles Didiraz");
    QStringList contents;
    // Must exist before the click that opens the preview; it fills contents, which is compared
    // afterwards.
    const NextDialog preview([&](QDialog& window) {
        window.resize(1280, 800);
        expectTidy(window, "parts_preview");
        QTreeWidget& tree = *window.findChild<QTreeWidget*>();
        EXPECT_GE(tree.header()->sectionSize(0), tree.viewport()->width()) << "the heading spans the pane";
        for (QTreeWidgetItemIterator item(&tree); *item; ++item)
            contents << (*item)->text(0);
    });
    click(dialog, "Vorschau ...");
    EXPECT_TRUE(preview.opened());
    EXPECT_EQ(contents, QStringList({"Bauteile detailliert", "Aussenwand"}));
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace partsmod
