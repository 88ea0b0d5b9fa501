/// What a calculation, a check or a connection ended with stays in the status bar while the modes' hints follow
/// the pointer.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "corelib/project/environment.h"
#include "example_window.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/main_window.h"
#include "netview/net_window.h"
#include "pipecalc/first_start.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/records/element_types.h"
#include "pipecalc/vdi/calc_errors.h"
#include "support/damaged_files.h"
#include "uikit/messages/error_list_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>

namespace neteditor {
namespace {

class Outcome : public ExampleWindow {
protected:
    QString outcome() { return window.findChild<QLabel*>("outcome")->text(); }
    /// The texts of every label in the status bar.
    QStringList statusTexts() {
        QStringList texts;
        for (const QLabel* label : window.statusBar()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
    void movePointer(const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, view().mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view(), &move);
    }
};

TEST_F(Outcome, TheResultOfACalculationACheckAndAConnectionOutlastsTheNextHint) {
    struct Step {
        const char* what;
        std::function<void()> run;
        QString result;
    };
    const Step steps[] = {
        {"calculation", [&] { window.findChild<QAction*>("calculate")->trigger(); },
         "Die Berechnung ist ohne Meldungen abgeschlossen."},
        {"check", [&] { window.findChild<QAction*>("checkNet")->trigger(); }, "Das Netz hängt richtig zusammen."},
        // Nothing is selected: the connect mode has nothing to join and gives way to the select mode, whose hint
        // comes at once.
        {"connection with nothing selected",
         [&] {
             view().container().selected().clear();
             view().startMode(pipecalc::RcMode_Connect);
             movePointer({200, 200});
             ASSERT_EQ(view().container().currentMode()->getName(), bldmodel::ZqMode_Select);
         },
         "Es ist kein Verbraucher mit offenen Anschlüssen ausgewählt."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        view().startMode(bldmodel::ZqMode_Show);
        step.run();
        EXPECT_EQ(outcome(), step.result);
        // The hints of a new mode and of the pointer's way come after it.
        view().startMode(bldmodel::ZqMode_Free);
        movePointer({220, 240});
        movePointer({260, 200});
        EXPECT_TRUE(statusTexts().contains(step.result)) << statusTexts().join(" | ").toStdString();
    }
}

TEST_F(Outcome, ACalculationsOrAChecksResultGoesOnceTheNetIsChanged) {
    const auto deletePipe = [&] {
        view().startMode(bldmodel::ZqMode_Select);
        view().container().selected().clear();
        for (const bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RR) {
                view().container().selected().add(e->getId());
                break;
            }
        ASSERT_EQ(view().container().selected().getCount(), 1);
        view().document().drawSelection(true);
        testing_support::ui().answers.push_back(core::Answer::Yes);
        view().deleteSelection();
    };
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a deletion", deletePipe},
        {"its undo", [&] { view().undo(); }},
        {"its redo", [&] { view().redo(); }},
    };
    for (const char* run : {"calculate", "checkNet"})
        for (const auto& step : edits) {
            SCOPED_TRACE(std::string(run) + " before " + step.what);
            view().startMode(bldmodel::ZqMode_Show);
            window.findChild<QAction*>(run)->trigger();
            const QString result = outcome();
            ASSERT_FALSE(result.isEmpty());
            // A mode and its hints leave it; the edit tells of a net the result was not found for.
            view().startMode(bldmodel::ZqMode_Free);
            movePointer({220, 240});
            ASSERT_EQ(outcome(), result);
            step.edit();
            EXPECT_EQ(outcome(), "");
        }
    // What an edit said after the result takes its place, and goes with the next edit in turn.
    window.findChild<QAction*>("calculate")->trigger();
    const QString leftOut = "2 Elemente der Auswahl konnten hier nicht kopiert werden.";
    view().showEditOutcome(leftOut);
    EXPECT_EQ(outcome(), leftOut);
    deletePipe();
    EXPECT_EQ(outcome(), "");
}

TEST_F(Outcome, EachConnectTellsWhatItDidAndWhyAConsumerWasNotJoined) {
    // As the connect mode reports them: the number of the message, the consumer's id and the reason, no text.
    const auto refused = [](std::initializer_list<std::int32_t> ids) {
        corelib::CZqErrList left;
        for (const std::int32_t id : ids)
            left.addError({corelib::ZqModulRC,
                           pipecalc::RCALC_RE_NOT_AUTO_CONNECTED,
                           corelib::ZqErrKindError,
                           QString(),
                           {core::Variant(id), core::Variant(QString("er liegt hinter dem Ende der Leitung"))}});
        return left;
    };
    auto* netWindow = window.findChild<netview::NetWindow*>();
    auto& list = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    Q_EMIT netWindow->connectedErrors(refused({7, 12}));
    ASSERT_EQ(list.engine().sheet().rowCount(), 2);
    EXPECT_EQ(list.engine().fetch({1, 0}).text().trimmed(),
              "Element 7: nicht automatisch verbunden, er liegt hinter dem Ende der Leitung");
    EXPECT_EQ(list.engine().fetch({1, 1}).text().trimmed(),
              "Element 12: nicht automatisch verbunden, er liegt hinter dem Ende der Leitung");
    EXPECT_EQ(outcome(), "2 Verbraucher konnten nicht angeschlossen werden; die Meldungen nennen die Gründe.");

    Q_EMIT netWindow->connectedErrors(refused({7}));
    EXPECT_EQ(outcome(), "1 Verbraucher konnte nicht angeschlossen werden: er liegt hinter dem Ende der Leitung.");
    // A later connect that joined all says so, and its list is empty.
    Q_EMIT netWindow->connectedErrors(corelib::CZqErrList());
    EXPECT_EQ(outcome(), "Die ausgewählten Verbraucher wurden angeschlossen.");
    EXPECT_EQ(list.engine().sheet().rowCount(), 0);
}

TEST_F(Outcome, ACopyThatLeftSomethingOutSaysSoUntilACopyThatDidAll) {
    // The later copy that placed all takes back what the one before said, but not the result of a calculation.
    const QString leftOut = "2 Elemente der Auswahl konnten hier nicht kopiert werden.";
    view().showEditOutcome(leftOut);
    view().startMode(bldmodel::ZqMode_Free);
    movePointer({220, 240});
    EXPECT_EQ(outcome(), leftOut);
    view().showEditOutcome(QString());
    EXPECT_EQ(outcome(), "");

    window.findChild<QAction*>("calculate")->trigger();
    const QString calculated = outcome();
    ASSERT_FALSE(calculated.isEmpty());
    view().showEditOutcome(QString());
    EXPECT_EQ(outcome(), calculated);
}

TEST_F(Outcome, ANetOpenedAfterAnotherListsNoneOfItsMessages) {
    auto& list = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    corelib::CZqErrList refused;
    refused.addError({corelib::ZqModulRC,
                      pipecalc::RCALC_RE_NOT_AUTO_CONNECTED,
                      corelib::ZqErrKindError,
                      QString(),
                      {core::Variant(7), core::Variant(QString("er liegt hinter dem Ende der Leitung"))}});
    // Nets without a floor plan, whose opening adds no message of its own: the example's net file alone, and a
    // new net.
    const QString copy = testing_support::tempPath("Netz/Kopie");
    ASSERT_TRUE(QFile::copy(base + "_rcd.zq3", copy + "_rcd.zq3"));
    for (const QString& next : {copy, testing_support::tempPath("Netz/Neu")}) {
        SCOPED_TRACE(next.toStdString());
        Q_EMIT window.findChild<netview::NetWindow*>()->connectedErrors(refused);
        ASSERT_EQ(list.engine().sheet().rowCount(), 1);
        ASSERT_TRUE(window.openNet(next));
        EXPECT_EQ(list.engine().sheet().rowCount(), 0) << "the messages told of the net open before";
        // The new net is named as new; nothing of the connection before stays.
        EXPECT_EQ(outcome(),
                  next == copy ? QString() : "Neues, leeres Netz angelegt: " + QDir::toNativeSeparators(next));
    }
}

/// The select mode's status line tells how many elements are selected, beside the hint; the free mode tells none.
TEST_F(Outcome, TheStatusLineCountsTheSelectionWhileTheModeShowsIt) {
    auto* count = window.findChild<QLabel*>("selection");
    auto* hint = window.findChild<QLabel*>("hint");
    ASSERT_TRUE(count && hint);
    view().container().selected().clear();
    view().startMode(bldmodel::ZqMode_Select);
    movePointer({200, 200});
    EXPECT_TRUE(count->isVisibleTo(&window));
    EXPECT_EQ(count->text(), "Ausgewählt: 0");
    int ids = 0;
    for (const bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (ids < 3 && e->getKind() == pipecalc::RcElem_RR) {
            view().container().selected().add(e->getId());
            ++ids;
        }
    ASSERT_EQ(ids, 3);
    movePointer({220, 240});
    EXPECT_EQ(count->text(), "Ausgewählt: 3");
    EXPECT_FALSE(hint->text().isEmpty());
    EXPECT_FALSE(hint->text().back().isDigit()) << hint->text().toStdString();
    // Deleted with the key while the pointer stands still, the selection is gone and the line says so at once.
    view().document().drawSelection(true);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    view().deleteSelection();
    ASSERT_EQ(view().container().selected().getCount(), 0);
    EXPECT_EQ(count->text(), "Ausgewählt: 0");
    view().startMode(bldmodel::ZqMode_Free);
    movePointer({260, 200});
    EXPECT_FALSE(count->isVisibleTo(&window));
}

/// At 1024 pixels an outcome longer than the window is wide does not fit its line: the window keeps its width, each
/// line stays within the bar and clear of the other, and the one cut short shows whole as its tooltip.
TEST_F(Outcome, LinesTooLongForTheStatusBarEndShortAndShowWholeAsTheirTooltip) {
    window.resize(1024, 768);
    auto* hint = window.findChild<QLabel*>("hint");
    auto* result = window.findChild<QLabel*>("outcome");
    ASSERT_TRUE(hint && result);
    const QString told = QStringLiteral("1 Verbraucher konnte nicht angeschlossen werden: er liegt hinter dem Ende "
                                        "der Leitung. Die Ansicht zeigt keine Beschriftungen (Ansicht → Beschriftung "
                                        "ein/aus). Die Meldungen nennen jeden Verbraucher, der nicht angeschlossen "
                                        "wurde, mit seinem Grund.");
    hint->setText(QStringLiteral("Klick: Beschriftung des Elements ein- oder ausschalten. Doppelklick: neu beginnen."));
    view().showEditOutcome(told);
    ASSERT_EQ(outcome(), told);
    ASSERT_GT(result->fontMetrics().horizontalAdvance(told), 1024) << "the result must not fit";
    QApplication::processEvents();
    EXPECT_EQ(window.width(), 1024);
    const QRect bar(window.statusBar()->mapTo(&window, QPoint(0, 0)), window.statusBar()->size());
    const auto placeOf = [&](const QLabel* l) { return QRect(l->mapTo(&window, QPoint(0, 0)), l->size()); };
    EXPECT_TRUE(bar.contains(placeOf(result)));
    EXPECT_TRUE(bar.contains(placeOf(hint)));
    EXPECT_FALSE(placeOf(hint).intersects(placeOf(result)));
    int cut = 0;
    for (QLabel* line : {hint, result}) {
        if (line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width())
            continue;
        ++cut;
        const QPoint middle = line->rect().center();
        QHelpEvent tip(QEvent::ToolTip, middle, line->mapToGlobal(middle));
        QApplication::sendEvent(line, &tip);
        EXPECT_EQ(QToolTip::text().toStdString(), line->text().toStdString());
    }
    EXPECT_GT(cut, 0);
}

}  // namespace
}  // namespace neteditor
