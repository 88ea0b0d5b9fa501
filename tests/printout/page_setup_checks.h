/// What the page set-up must show wherever the desktop puts it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRect>
#include <QStringList>

namespace printout_tests {

/// Every visible button of the page set-up lies inside `area`, and its three own buttons are among them.
inline void expectButtonsOnScreen(const QDialog& pageSetup, const QRect& area) {
    QStringList seen;
    for (const QPushButton* button : pageSetup.findChildren<QPushButton*>())
        if (button->isVisible()) {
            const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
            EXPECT_TRUE(area.contains(onScreen)) << button->text().toStdString() << " ends at " << onScreen.bottom();
            seen << button->text();
        }
    EXPECT_THAT(seen, testing::IsSupersetOf({"Schliessen", "Einrichten...", "Hilfe"}));
}

}  // namespace printout_tests
