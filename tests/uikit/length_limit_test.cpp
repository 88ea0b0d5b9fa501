/// Every way a text comes into a field of one line: a field of fixed length and a number box refuse what does not
/// fit whole, with the bell, and keep what they held; what fits comes in without a sound.
#include "platform/core/recording_ui.h"
#include "support/text_roads.h"
#include "uikit/input/length_limit.h"
#include "uikit/input/number_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class LimitedFields : public ::testing::Test {
protected:
    /// Brings `text` into `field` holding `held` by every road, and checks what the field then holds and sounds.
    void everyRoad(QLineEdit& field, const QString& held, const char* text, const char* shown, int bells) {
        field.show();
        for (const support::TextRoad& road : support::textRoads()) {
            SCOPED_TRACE(std::string(road.name) + ": " + text);
            field.setText(held);
            field.setFocus();
            field.end(false);
            ui.beeps = 0;
            road.bring(field, QString::fromUtf8(text));
            EXPECT_EQ(field.text(), QString::fromUtf8(shown));
            EXPECT_EQ(ui.beeps, bells);
        }
    }

    core::RecordingUi ui;
    core::UiScope scope{ui};
};

TEST_F(LimitedFields, AFieldOfFourCharactersRefusesWholeWithTheBellWhatItHasNoRoomFor) {
    QLineEdit room;
    uikit::limitLength(room, 4);
    everyRoad(room, "", "K1.0", "K1.0", 0);
    everyRoad(room, "K1", "05", "K105", 0);
    // Typed, each key past the fourth is refused on its own; brought at once, the text is refused whole.
    for (const support::TextRoad& road : support::textRoads()) {
        SCOPED_TRACE(road.name);
        room.setText("K1");
        room.setFocus();
        room.end(false);
        ui.beeps = 0;
        road.bring(room, "0567");
        const bool typed = road.keyByKey;
        EXPECT_EQ(room.text(), typed ? "K105" : "K1");
        EXPECT_EQ(ui.beeps, typed ? 2 : 1);
    }
    // A selection brought over makes room for what replaces it.
    room.setText("K1.0");
    room.setSelection(1, 3);
    ui.beeps = 0;
    QGuiApplication::clipboard()->setText("2.1");
    room.paste();
    EXPECT_EQ(room.text(), "K2.1");
    EXPECT_EQ(ui.beeps, 0);
    // What the program puts in is no input and sounds nothing.
    room.setText("K1.");
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(LimitedFields, ANumberBoxRefusesWholeWithTheBellWhatMakesNoNumber) {
    uikit::NumberBox box;
    box.setDecimals(1);
    box.setSuffix(QStringLiteral(" mm"));
    auto& field = *box.findChild<QLineEdit*>();
    box.show();
    const struct {
        const char* text;
        const char* shown;
        int bells;
    } cases[] = {{"12,5", "12,5 mm", 0}, {"12 m", " mm", 1}, {"1,25", " mm", 1}, {"x", " mm", 1}};
    for (const auto& c : cases)
        for (const support::TextRoad& road : support::textRoads()) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.text);
            // Typed, each key is judged on its own ("12 m" keeps "12"); a spin box takes no drops.
            if (std::string(road.name) == "typed" || std::string(road.name) == "a drop")
                continue;
            box.clear();
            box.setFocus();
            field.setCursorPosition(0);
            ui.beeps = 0;
            road.bring(field, QString::fromUtf8(c.text));
            EXPECT_EQ(field.text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(ui.beeps, c.bells);
        }
    // A key that makes no number sounds as well.
    box.clear();
    box.setFocus();
    field.setCursorPosition(0);
    ui.beeps = 0;
    QTest::keyClicks(&field, "1,25x");
    EXPECT_EQ(field.text(), "1,2 mm");
    EXPECT_EQ(ui.beeps, 2);
}

}  // namespace
