/// The status line's count of flags left out for want of room tells the picture as it is: once other lines are ticked,
/// the view zoomed or the net edited, it gives the new count, and gives way when none is left out.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "example_window.h"
#include "netview/shown_kinds.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/flag_names.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace neteditor {
namespace {

class FlagsLeftOutTold : public ExampleWindow {
protected:
    /// The status line once the window has followed what was done.
    QString outcome() {
        QApplication::processEvents();
        return window.findChild<QLabel*>("outcome")->text();
    }
    /// What the status line says of `left` flags left out.
    static QString toldOf(std::size_t left) {
        return left == 1 ? QStringLiteral("1 Beschriftung hat bei diesem Maßstab keinen Platz und fehlt; „Vergrößern“ "
                                          "zeigt sie.")
                         : QStringLiteral("%1 Beschriftungen haben bei diesem Maßstab keinen Platz und fehlen; "
                                          "„Vergrößern“ zeigt sie.")
                               .arg(left);
    }
    void placeAnew() {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->accept();
        });
        window.findChild<QAction*>("flagMove")->trigger();
    }
    /// Ticks the first `lines` lines of every kind, as "Beschriftung…" does.
    void tickLines(std::size_t lines) {
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view().link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list)
                for (std::size_t k = 0; k < kind.lines.size(); ++k)
                    kind.lines[k].visible = k < lines;
        settings.write(view().link().settings());
        view().link().reloadFlags();
    }
    std::size_t leftOut() { return view().document().flagsLeftOut(); }
};

TEST_F(FlagsLeftOutTold, TheCountFollowsTheTickedLinesAndTheZoom) {
    netview_tests::showEveryKind(view());
    if (!view().container().installationInfo().bVisible)
        view().link().invertFlags();
    view().zoomAll();
    view().zoomBy(0.5f);
    placeAnew();
    const std::size_t one = leftOut();
    ASSERT_GT(one, 1u) << "seen from afar, the flags of the example net want more room than lies near them";
    ASSERT_EQ(outcome(), toldOf(one));

    // Three lines a flag want more room still.
    tickLines(3);
    ASSERT_NE(leftOut(), one);
    EXPECT_EQ(outcome(), toldOf(leftOut())) << "after other lines were ticked";

    // Zoomed in until every flag finds its room, the line gives way, and stays away when zoomed out again.
    while (leftOut() > 0 && view().document().getZoom() < bldmodel::Zq3dData_t_::maxZoom / 2)
        view().zoomBy(2.0f);
    ASSERT_EQ(leftOut(), 0u);
    EXPECT_EQ(outcome(), QString());
    view().zoomAll();
    EXPECT_EQ(outcome(), QString()) << "the count gave way";
}

}  // namespace
}  // namespace neteditor
