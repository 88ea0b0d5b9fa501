/// "Auswahl löschen" and the Delete key with no selection in sight say so on the status bar instead of nothing; a
/// deletion that follows takes that word back.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "example_window.h"
#include "pipecalc/elements/element_types.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>

namespace neteditor {
namespace {

TEST_F(ExampleWindow, DeletingWithNothingSelectedSaysSoAndADeletionTakesItBack) {
    QApplication::setActiveWindow(&window);
    auto* del = window.findChild<QAction*>(QStringLiteral("deleteSelection"));
    auto* outcome = window.findChild<QLabel*>(QStringLiteral("outcome"));
    ASSERT_TRUE(del && outcome);
    const auto count = [this] { return view().container().elements().getCount(); };
    const struct {
        const char* road;
        std::function<void()> press;
    } roads[] = {
        {"the button", [&] { del->trigger(); }},
        {"the key", [&] { QTest::keyClick(&view(), Qt::Key_Delete); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        outcome->clear();
        // The free mode keeps the selection out of the picture, so there is nothing to delete.
        view().startMode(bldmodel::ZqMode_Free);
        view().setFocus();
        const auto before = count();
        r.press();
        EXPECT_EQ(count(), before);
        EXPECT_EQ(outcome->text(), QStringLiteral("Es sind keine Elemente ausgewählt."));

        std::uint32_t pipe = 0;
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (!pipe && e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
                pipe = e->getId();
        ASSERT_NE(pipe, 0u);
        view().startMode(bldmodel::ZqMode_Select);
        view().selectOnly(pipe);
        EXPECT_EQ(outcome->text(), QString()) << "something selected takes the word back";
        view().setFocus();
        testing_support::ui().answers.push_back(
            core::Answer::Yes);  // to "Soll das ausgewählte Element gelöscht werden?"
        r.press();
        EXPECT_EQ(view().container().elements().getElem(pipe), nullptr) << "the selected pipe is deleted";
        EXPECT_EQ(outcome->text(), QString());
    }
}

}  // namespace
}  // namespace neteditor
