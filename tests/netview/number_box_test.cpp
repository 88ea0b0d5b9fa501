/// The dialogs' number boxes keep a number typed outside their field's range as typed, and the dialog refuses it
/// on OK: it names the field and the range, stays open on the field and takes nothing.
#include "netview/dialogs.h"
#include "netview/start_values_form.h"
#include "platform/core/recording_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace netview;

/// What a user does in the open dialog, and what was seen on the way.
struct Seen {
    QString afterTab;  ///< the box's text once it was left by Tab
    bool openAfterOk = false;
    bool focusedAfterOk = false;
    QString afterEnd;  ///< the box's text when the dialog ended
    QString title;     ///< the dialog's title
};

/// Types `typed` into the box and leaves it by Tab, presses OK, and then either presses Escape or types `mended`
/// and presses OK again.
void drive(const char* boxName, const QString& typed, const QString& mended, Seen& seen) {
    QTimer::singleShot(0, [=, &seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* box = dialog->findChild<QDoubleSpinBox*>(boxName);
        ASSERT_TRUE(box);
        seen.title = dialog->windowTitle();
        const auto typeIn = [box](const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        typeIn(typed);
        QTest::keyClick(box, Qt::Key_Tab);
        seen.afterTab = box->text();
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->click();
        seen.openAfterOk = dialog->isVisible();
        QWidget* focused = dialog->focusWidget();
        seen.focusedAfterOk = focused == box || (focused && box->isAncestorOf(focused));
        seen.afterEnd = box->text();
        if (mended.isEmpty()) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        } else {
            typeIn(mended);
            ok->click();
        }
        if (dialog->isVisible())
            dialog->reject();  // so that a failing case does not hang
    });
}

TEST(NumberBoxes, ANumberOutsideItsFieldIsKeptAsTypedRefusedOnOkAndNothingIsTaken) {
    pipecalc::RcNetStartData start;
    start.setDefaultConsumerConditions();
    start.startValues.EnviroTemp = 12.3F;
    start.startValues.IsoThick = 0.013F;
    bldmodel::ZqViewValues_t_ view;
    view.projAlpha = 30;
    bldmodel::ZqRotateMirror_t_ turn;
    turn.fAngle = 90;
    bldmodel::ZqOptions_t_ options;
    options.rasterSize = 0.2F;
    options.saveTimerTime = 10;
    start.valveStartValues[0].ValveKind = 7;
    NetDialogs dialogs(nullptr);

    const std::function<bool()> startValues = [&] {
        StartValuesForm form(start);
        if (form.exec() != QDialog::Accepted)
            return false;
        start = form.result();
        return true;
    };
    const struct Case {
        const char* box;
        const char* typed;
        const char* shown;  ///< after Tab: the number typed, not one cut down to fit
        const char* message;
        std::function<bool()> open;
        std::function<double()> taken;
        double before;
        const char* mended;
        double mendedValue;
    } cases[] = {
        {"enviroTemp", "400", "400,0 °C",
         "Die Eingabe \"400\" im Feld \"Umgebungstemperatur\" liegt außerhalb des erlaubten Bereichs: erlaubt sind "
         "Werte von -50 °C bis 100 °C. Es wurde nichts übernommen.",
         startValues, [&] { return double(start.startValues.EnviroTemp); }, 12.3F, "40", 40},
        {"enviroTemp", "-60", "-60,0 °C",
         "Die Eingabe \"-60\" im Feld \"Umgebungstemperatur\" liegt außerhalb des erlaubten Bereichs: erlaubt sind "
         "Werte von -50 °C bis 100 °C. Es wurde nichts übernommen.",
         startValues, [&] { return double(start.startValues.EnviroTemp); }, 12.3F, "-6", -6},
        {"isoThick", "2500", "2500,0 mm",
         "Die Eingabe \"2500\" im Feld \"Dämmdicke\" liegt außerhalb des erlaubten Bereichs: erlaubt sind Werte von "
         "0 mm bis 500 mm. Es wurde nichts übernommen.",
         startValues, [&] { return double(start.startValues.IsoThick); }, 0.013F, "25.5", 0.0255F},
        {"ProjAlpha", "400", "400,0 °",
         "Die Eingabe \"400\" im Feld \"Drehung α\" liegt außerhalb des erlaubten Bereichs: erlaubt sind Werte von "
         "-360 ° bis 360 °. Es wurde nichts übernommen.",
         [&] { return dialogs.showView(view, nullptr); }, [&] { return double(view.projAlpha); }, 30, "40", 40},
        {"angle", "400", "400,00 °",
         "Die Eingabe \"400\" im Feld \"Drehwinkel\" liegt außerhalb des erlaubten Bereichs: erlaubt sind Werte von "
         "-360 ° bis 360 °. Es wurde nichts übernommen.",
         [&] { return dialogs.askRotateMirror(turn); }, [&] { return double(turn.fAngle); }, 90, "45", 45},
        {"rasterSize", "25", "25,000 m",
         "Die Eingabe \"25\" im Feld \"Raster\" liegt außerhalb des erlaubten Bereichs: erlaubt sind Werte von "
         "0,01 m bis 10 m. Es wurde nichts übernommen.",
         [&] { return dialogs.showOptions(options); }, [&] { return double(options.rasterSize); }, 0.2F, "2,5", 2.5},
        // Whole-number boxes: a plain spin box dropped the last digit of "300" and "40000".
        {"saveTimerTime", "300", "300 min",
         "Die Eingabe \"300\" im Feld \"Zeitgesteuert speichern\" liegt außerhalb des erlaubten Bereichs: erlaubt "
         "sind Werte von 1 min bis 240 min. Es wurde nichts übernommen.",
         [&] { return dialogs.showOptions(options); }, [&] { return double(options.saveTimerTime); }, 10, "30", 30},
        {"valveKind0", "40000", "40000",
         "Die Eingabe \"40000\" im Feld \"Art (Thermostatventile)\" liegt außerhalb des erlaubten Bereichs: erlaubt "
         "sind Werte von 0 bis 32767. Es wurde nichts übernommen.",
         startValues, [&] { return double(start.valveStartValues[0].ValveKind); }, 7, "4", 4},
    };
    core::RecordingUi ui;
    const core::UiScope scope(ui);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        for (const bool mend : {false, true}) {
            SCOPED_TRACE(mend ? "mended and confirmed" : "escaped");
            ui.messages.clear();
            Seen seen;
            drive(c.box, QString::fromUtf8(c.typed), mend ? QString::fromUtf8(c.mended) : QString(), seen);
            const bool confirmed = c.open();
            EXPECT_EQ(seen.afterTab, QString::fromUtf8(c.shown));
            EXPECT_TRUE(seen.openAfterOk);
            EXPECT_TRUE(seen.focusedAfterOk);
            EXPECT_EQ(seen.afterEnd, QString::fromUtf8(c.shown));
            ASSERT_EQ(ui.messages.size(), 1U);
            EXPECT_EQ(ui.messages[0].text, QString::fromUtf8(c.message));
            // The refusal bears the dialog's name, as the dialog's other messages do.
            EXPECT_FALSE(seen.title.isEmpty());
            EXPECT_EQ(ui.messages[0].title, seen.title);
            EXPECT_EQ(confirmed, mend);
            EXPECT_FLOAT_EQ(float(c.taken()), float(mend ? c.mendedValue : c.before));
            // The next round starts from what the dialog holds now.
            if (mend) {
                start.startValues.EnviroTemp = 12.3F;
                start.startValues.IsoThick = 0.013F;
                view.projAlpha = 30;
                turn.fAngle = 90;
                options.rasterSize = 0.2F;
                options.saveTimerTime = 10;
                start.valveStartValues[0].ValveKind = 7;
            }
        }
    }
}

}  // namespace
