#include "window_fixture.h"

#include "projmod/pages/addresses.h"

namespace projmod {
namespace {

using namespace testing_support;

TEST_F(ProjectWindow, TheCardFileStartsEmptyAndFillsTheProjectsAddress) {
    newProject("Haus");
    const auto openCards = [&](const std::function<void(QDialog&)>& work) {
        const NextDialog cards(work);
        click(*window->findChild<Adressen*>(), "Adress-Kartei");
        regainFocus();
        EXPECT_TRUE(cards.opened());
    };
    openCards([](QDialog& dialog) {
        expectTidy(dialog, "address_cards");
        EXPECT_FALSE(control(dialog, "zqtbName").isEnabled());
        click(dialog, "Neu");
        type("Planungsbüro Nord");
        click(dialog, "Übernehmen");
    });
    EXPECT_EQ(told(), "");
    EXPECT_EQ(window->findChild<Adressen*>()->findChild<QLineEdit*>("zqtbName")->text().trimmed(), "Planungsbüro Nord");

    // The card stays in the file for the next project.
    newProject("Villa");
    openCards([](QDialog& dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "zqtbName").text().trimmed(), "Planungsbüro Nord");
        click(dialog, "Schließen");
    });
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace projmod
