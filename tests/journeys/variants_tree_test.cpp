#include "applib/modules/common_tools.h"
#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/tree/tree_view.h"
#include "energymod/tree/variants_tree.h"
#include "journey_fixture.h"

namespace journeys {
namespace {

using namespace testing_support;
using Tools = applib::CZQActiveBar;

/// The variants tree of the example, worked with the mouse and the menu bar's keys as a user does.
class VariantsTreeByHand : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        openModule("Beispiel.zq3/Beispiel_EV.zq3");
    }

    energymod::ElementTreeView& view() const {
        return active<energymod::CEVUCMain>().infoPane().GetVariantenTree().view();
    }

    void clickNode(const QString& text, Qt::MouseButton button = Qt::LeftButton) const {
        clickNode(view().findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0), button);
    }
    void clickNode(const energymod::CVLIndizes_t_& path) const { clickNode(view().FindNodeFromIndex(path)); }
    void clickNode(QTreeWidgetItem* node, Qt::MouseButton button = Qt::LeftButton) const {
        ASSERT_TRUE(node);
        view().scrollToItem(node);
        QTest::mouseClick(view().viewport(), button, {}, view().visualItemRect(node).center());
        settle();
    }

    /// Which of copy, paste and delete the menu bar offers.
    QString offered() const {
        QString states;
        for (const char* name : {Tools::MNU_COPY_TOOLNAME, Tools::MNU_PASTE_TOOLNAME, Tools::MNU_DELETE_TOOLNAME})
            for (const QAction* tool : window->actions())
                if (tool->objectName().compare(name, Qt::CaseInsensitive) == 0)
                    states += tool->isEnabled() ? '+' : '-';
        return states;
    }

    QString selected() const { return view().currentItem() ? view().currentItem()->text(0) : QString(); }
};

TEST_F(VariantsTreeByHand, CtrlCAndCtrlVAfterAClickCopyTheVariantOntoTheProjectAndEntfDeletesTheCopy) {
    clickNode("Variante : Standard");
    EXPECT_EQ(offered(), "+-+");
    press(Qt::Key_C, Qt::ControlModifier);
    // The project node takes a variant, but is itself neither copied nor deleted.
    clickNode("Projekt : Beispiel");
    EXPECT_EQ(offered(), "-+-");
    {
        const NextDialog copy([](QDialog& dialog) {
            EXPECT_EQ(control<QLineEdit>(dialog, "zqtbSrcVariante").text().trimmed(), "Standard");
            type("Kopie");
            press(Qt::Key_Return);
        });
        press(Qt::Key_V, Qt::ControlModifier);
        regainFocus();
        EXPECT_TRUE(copy.opened());
    }
    EXPECT_EQ(selected(), "Variante : Kopie");

    // The right click leaves the selection where it is, so the menu's commands are those of the copy.
    clickNode("Projekt : Beispiel", Qt::RightButton);
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    settle();
    EXPECT_EQ(selected(), "Variante : Kopie");
    EXPECT_EQ(offered(), "+++");

    clickNode("Variante : Kopie");
    ui.answers = {core::Answer::Yes};
    press(Qt::Key_Delete);
    EXPECT_EQ(told(), "Wollen Sie die Variante 'Kopie'\r\nwirklich unwiderruflich löschen?");
    EXPECT_TRUE(view().findItems("Variante : Kopie", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

TEST_F(VariantsTreeByHand, AVentilationStrandIsOfferedOnlyToTheVariantWithAVentilationSystem) {
    using energymod::CVLIndizes_t_;
    clickNode(CVLIndizes_t_("Effizienz", energymod::evStrangL, "Strang 1"));
    regainFocus();
    press(Qt::Key_C, Qt::ControlModifier);
    // "Standard" is ventilated through its windows.
    clickNode(CVLIndizes_t_("Standard", energymod::evAnlageL));
    regainFocus();
    EXPECT_EQ(offered(), "---");
    clickNode(CVLIndizes_t_("Effizienz", energymod::evAnlageL));
    regainFocus();
    EXPECT_EQ(offered(), "-+-");
}

}  // namespace
}  // namespace journeys
