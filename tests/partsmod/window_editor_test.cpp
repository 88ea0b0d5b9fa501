/*
 * Types into the window editor as a user would and reads back the boxes, the element row and the
 * message list. The cases cover the joint length, a window that lacks its detail record, the
 * shares set by the sun protection, and the locked state while editing is off. SetUp selects the
 * windows' group first, since the boxes belong to its editor.
 */
#include "partsmod/elements/element_control.h"
#include "platform/forms/controls.h"
#include "uikit/messages/error_list_view.h"
#include "window_fixture.h"

#include <QComboBox>

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;
using namespace partscalc;

class WindowEditor : public PartsWindow {
protected:
    void SetUp() override {
        PartsWindow::SetUp();
        main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_FensterTueren, "");
        settle();
    }

    /// A new window, typed into the row for a new element.
    void addWindow(const QString& shortName) {
        // The last row is the empty one for a new element, hence the count minus one.
        const int row = elements().engine().sheet().rowCount() - 1;
        typeInto(elements(), 0, row, shortName);
        typeInto(elements(), 1, row, "Neues Fenster");
        elements().setFocus();
        elements().engine().gotoCell({1, row});
        settle();
    }

    QLineEdit& box(const QString& name) const { return control<QLineEdit>(*main, name); }
    bool locked(const QString& name) const { return forms::isLocked(&box(name)); }
};

TEST_F(WindowEditor, ANewWindowHasTwoJointsEachWayAndItsLengthFollowsThem) {
    addWindow("FX1");
    EXPECT_EQ(field("zqFugenW"), "2");
    EXPECT_EQ(field("zqFugenS"), "2");
    EXPECT_TRUE(locked("zqFugenL"));

    // The length is joints across times width plus joints upright times height: 2 × 1 + 2 × 2 =
    // 6,00. Without the upright ones 2 × 1 = 2,00 remains, and with neither the box opens for
    // typing.
    enter(box("zqtbBreite"), "1");
    enter(box("zqtbHoehe"), "2");
    EXPECT_EQ(field("zqFugenL"), "6,00");
    enter(box("zqFugenS"), "0");
    EXPECT_EQ(field("zqFugenL"), "2,00");
    enter(box("zqFugenW"), "0");
    EXPECT_FALSE(locked("zqFugenL"));  // typed from now on
    enter(box("zqFugenL"), "3,5");
    EXPECT_EQ(field("zqFugenL"), "3,50");
}

TEST_F(WindowEditor, AWindowWithoutItsRecordGetsOneWithoutAUValueAndIsAskedForIt) {
    // The window is closed while a second owner writes the element to the same file, and the inner
    // block ends that owner before the window opens again.
    close();
    {
        corehub::CZqDbContainer container;
        ZqCalc owner;
        owner.init(container, file.path());
        put(owner.Element(corelib::ZqDbKind_Project), {ZQ_GR_FensterTueren, "FA1"},
            {{"Name", "Altes Fenster"}, {"kWert", 1.3}});
    }
    open();
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_FensterTueren, "FA1");
    settle();
    const int row = elements().engine().current().row;
    EXPECT_EQ(field("zqkvGesamt"), "0,00");
    EXPECT_EQ(rowText(elements(), row, {3}), "1,30");  // typed, and kept while the window has none

    // Without a U-value of its own or a typed one, the window is asked for it.
    const uikit::Grid& messages = main->findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    EXPECT_EQ(messages.engine().sheet().rowCount(), 0);
    // Typing 0 removes the last U-value the window had, and that brings up the one message.
    typeInto(elements(), 3, row, "0");
    EXPECT_EQ(rowText(elements(), row, {3}), "0,00");
    EXPECT_EQ(messages.engine().sheet().rowCount(), 1);
}

TEST_F(WindowEditor, TheSunProtectionsPositionSetsTheConvectiveShares) {
    addWindow("FX1");
    // Starts from a share other than 0, so that the reset by the first position can be seen.
    enter(box("zqSchKonvek"), "30");
    auto& position = control<QComboBox>(*main, "zqSchLage");
    const std::pair<QString, QString> cases[] = {{"Innen", "50"}, {"Aussen", "5"}, {"Kein", "5"}};
    for (const auto& [text, share] : cases) {
        position.setFocus();
        position.setCurrentIndex(position.findText(text));
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand.
        Q_EMIT position.activated(position.currentIndex());
        settle();
        EXPECT_EQ(field("zqGLKonvek"), share) << text.toStdString();
        EXPECT_EQ(field("zqSchKonvek"), "0") << text.toStdString();
    }
}

TEST_F(WindowEditor, WhileEditingIsOffEveryBoxIsLockedAndNoValueHelpOpens) {
    // Editing is on after opening, so this click switches it off.
    clickButton("Editieren");
    for (const char* name :
         {"zqtbBreite", "zqRaAnteil", "zqkvGesamt", "zqFugenW", "zqFugenL", "zqSonnKorr", "zqaFugen", "zqtbExponentn"})
        EXPECT_TRUE(locked(name)) << name;
    EXPECT_FALSE(control<QComboBox>(*main, "zqSchLage").isEnabled());

    // Would catch a value help opened by F2 or the double click; opened() must stay false.
    const NextDialog dialog([](QDialog&) {});
    box("zqRaAnteil").setFocus();
    press(Qt::Key_F2);
    QTest::mouseDClick(&box("zqkvGesamt"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(dialog.opened());
}

}  // namespace
}  // namespace partsmod
