/// The number box keeps what is typed, as the dialogs' tests show; its arrows and its width still follow the range
/// its field allows.
#include "uikit/input/number_box.h"

#include "platform/core/locale.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using uikit::NumberBox;

TEST(NumberBoxes, TheArrowsStayWithinTheRangeAndTheBoxIsAsWideAsItsRangeNeeds) {
    NumberBox box;
    box.setAllowedRange(0.01, 10);
    box.setDecimals(3);
    box.setSingleStep(0.05);
    box.setSuffix(" m");
    QDoubleSpinBox plain;
    plain.setRange(0.01, 10);
    plain.setDecimals(3);
    plain.setSuffix(" m");
    EXPECT_EQ(box.sizeHint(), plain.sizeHint());
    EXPECT_EQ(box.minimumSizeHint(), plain.minimumSizeHint());

    const struct {
        double from;
        int steps;
        double to;
    } cases[] = {{9.98, 1, 10}, {10, 1, 10}, {0.03, -1, 0.01}, {25, -1, 10}, {-3, 1, 0.01}, {5, 2, 5.1}};
    for (const auto& [from, steps, to] : cases) {
        box.setValue(from);
        box.stepBy(steps);
        EXPECT_DOUBLE_EQ(box.value(), to) << from << " " << steps;
    }
}

TEST(NumberBoxes, TheRefusalQuotesWhatWasTypedNotTheBoxsOwnFormatOfIt) {
    const struct {
        const char* typed;
        double setAfter;  ///< a value given by the program after typing; 0 for none
        const char* quoted;
    } cases[] = {{"370", 0, "370"}, {"-3,5", 0, "-3,5"}, {"+400", 0, "+400"}, {"370", 400, "400,0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        NumberBox box;
        box.setAllowedRange(0, 360);
        box.setDecimals(1);
        box.setSuffix(QStringLiteral("°"));
        box.setField(QStringLiteral("Drehung α"));
        box.selectAll();
        QTest::keyClicks(&box, QString::fromUtf8(c.typed));
        // Leaving the box shows the value in the box's own format.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
        if (c.setAfter == 0 && std::string(c.typed) == "370") {
            EXPECT_EQ(box.text(), QStringLiteral("370,0°"));
        }
        if (c.setAfter != 0)
            box.setValue(c.setAfter);
        ASSERT_TRUE(box.outsideRange());
        EXPECT_EQ(box.refusal().toStdString(),
                  QStringLiteral("Die Eingabe \"%1\" im Feld \"Drehung α\" liegt außerhalb des erlaubten Bereichs: "
                                 "erlaubt sind Werte von 0° bis 360°. Es wurde nichts übernommen.")
                      .arg(QString::fromUtf8(c.quoted))
                      .toStdString());
    }
}

TEST(NumberBoxes, ATypographicMinusIsTheMinusNotADroppedKey) {
    for (const char16_t minus : {u'-', u'\u2212', u'\u2013', u'\uFF0D'}) {
        SCOPED_TRACE(int(minus));
        NumberBox box;
        box.setAllowedRange(0, 360);
        box.setDecimals(1);
        box.setField(QStringLiteral("Drehung α"));
        box.selectAll();
        for (const QChar key : QString(QChar{minus}) + "3,5") {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(&box, &press);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
        EXPECT_DOUBLE_EQ(box.value(), -3.5);
        // Below the range: the dialog refuses it, quoting it as typed.
        ASSERT_TRUE(box.outsideRange());
        EXPECT_TRUE(box.refusal().startsWith(QString("Die Eingabe \"%1\" ").arg(QString(QChar{minus}) + "3,5")))
            << box.refusal().toStdString();
    }
}

// The box writes its number as the suite writes every number: by the region's decimal separator where the region
// names one, else by the program's language; a plain spin box followed the language alone. So it reads as the status
// line and the messages beside it, from its first showing on and after a value is typed and left.
TEST(NumberBoxes, ItsNumberIsWrittenAsTheSuiteWritesNumbers) {
    const QByteArray kept = qgetenv("LC_ALL");
    const struct {
        core::Language language;
        const char* region;  ///< LC_ALL, which the C library and the suite ask first
        const char* first;
        const char* typed;
        const char* left;
    } cases[] = {
        {core::Language::German, "C.UTF-8", "0,00 °", "45,5", "45,50 °"},
        {core::Language::English, "de_DE.UTF-8", "0,00 °", "45.5", "45,50 °"},
        {core::Language::German, "en_US.UTF-8", "0.00 °", "-1234,5", "-1234.50 °"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        core::setLanguage(c.language);
        qputenv("LC_ALL", c.region);
        NumberBox box;
        box.setAllowedRange(-360, 360);
        box.setValue(0);
        box.setSuffix(QStringLiteral(" °"));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.first));
        box.selectAll();
        QTest::keyClicks(&box, QString::fromUtf8(c.typed));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.left));
    }
    qputenv("LC_ALL", kept);
    core::setLanguage(core::Language::German);
}

}  // namespace
