/// The status bar at 1200 pixels: the connect mode's hint naming the main it would join, the count of the selection
/// and a refusal with its reason are each shown whole, none over another, in a bar as high as without the result.
#include "bldmodel/modes/view_modes.h"
#include "example_window.h"
#include "netview/net_view.h"
#include "pipecalc/net/display_names.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

namespace neteditor {
namespace {

class StatusRoom : public ExampleWindow {
protected:
    QLabel* label(const char* name) { return window.findChild<QLabel*>(name); }
    /// The label's place in the window.
    QRect placeOf(const QLabel* l) { return QRect(l->mapTo(&window, QPoint(0, 0)), l->size()); }
};

TEST_F(StatusRoom, TheConnectHintTheCountAndARefusalAreShownWholeAt1200Pixels) {
    window.resize(1200, 800);
    QApplication::processEvents();
    const int withoutResult = window.statusBar()->height();
    QLabel* hint = label("hint");
    QLabel* count = label("selection");
    QLabel* result = label("outcome");
    ASSERT_TRUE(hint && count && result);
    view().startMode(bldmodel::ZqMode_Select);
    Q_EMIT view().selectionCount(12);
    hint->setText(QStringLiteral("Klick: Vorlaufleitung wählen, an die angeschlossen wird. An Vorlaufleitung 12 in "
                                 "2,80 m Höhe."));
    view().showEditOutcome(QStringLiteral("1 Verbraucher konnte nicht angeschlossen werden: seine Anschlussleitung "
                                          "kann dort nicht gelegt werden."));
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(1200, 800));
    const QRect bar(window.statusBar()->mapTo(&window, QPoint(0, 0)), window.statusBar()->size());
    for (QLabel* l : {hint, count, result}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_TRUE(l->isVisibleTo(&window));
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << "shown whole";
        EXPECT_TRUE(bar.contains(placeOf(l))) << "within the bar";
    }
    EXPECT_FALSE(placeOf(hint).intersects(placeOf(count)));
    EXPECT_FALSE(placeOf(hint).intersects(placeOf(result)));
    EXPECT_FALSE(placeOf(count).intersects(placeOf(result)));

    // The bar is as high with a result as without: the drawing above does not jump when one comes or goes.
    EXPECT_EQ(window.statusBar()->height(), withoutResult);
    view().showEditOutcome(QString());
    ASSERT_TRUE(result->text().isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(window.statusBar()->height(), withoutResult);

    // Every mode's hint has the room of its line.
    for (std::int32_t n = 0; n < 256; ++n) {
        QString tip, status;
        pipecalc::userHint(n, tip, status);
        if (status.isEmpty())
            continue;
        hint->setText(status);
        QApplication::processEvents();
        EXPECT_LE(hint->fontMetrics().horizontalAdvance(status), hint->contentsRect().width())
            << "hint " << n << " shown whole: " << status.toStdString();
    }
}

}  // namespace
}  // namespace neteditor
