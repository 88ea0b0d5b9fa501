#include "applib/globals.h"
#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "applib/modules/module_registry.h"
#include "applib/windows/error_window.h"
#include "applib/windows/help_window.h"
#include "applib/windows/window_ui.h"
#include "support/windows.h"

namespace applib {
namespace {

using namespace testing_support;

TEST(ModuleRegistry, LooksUpByCodeAndNumber) {
    EXPECT_EQ(CZqModulDefs::StrToModul("ev"), corelib::ZqModulEV);
    EXPECT_EQ(CZqModulDefs::BuildDBName("Haus", corelib::ZqModulWk), "Haus_WK.zq3");
    EXPECT_EQ(CZqModulDefs::GetAllModulExtensions().join(' '), "PR EV BT RV HL RB WB HK RC KL AC KC TR WI HX WK");
    EXPECT_THAT(errorOf([] { CZqModulDefs::GetExtension(corelib::ZqModulFb); }).description(), HasText("Modul '15'"));
    EXPECT_FALSE(CZqModulDefs::IsProjectModul("WO"));
    EXPECT_FALSE(CZqModulDefs::IsProjectModul("XY"));
    for (const auto& [code, lies] :
         {std::pair{"RB", true}, std::pair{"bt", true}, std::pair{"XY", false}, std::pair{"TRY", false}})
        EXPECT_EQ(CZqModulDefs::IsProjectDBModul(code), lies) << code;
    EXPECT_EQ(ui().shown(), "");
}

TEST(ModuleProperties, ABToolTakesThePictureAndCaptionOfAnotherOrNone) {
    forms::Bar bar;
    bar.addTool({.name = "tQuelle", .caption = "Quelle", .icon = "print"});
    bar.addTool({.name = "tZiel", .caption = "Ziel"});
    const CZqModulProp properties({"EV", "/projekte/Haus.zq3", "Haus"}, bar);
    properties.ABCopyPicture("tQuelle", "tZiel");
    EXPECT_EQ(bar.tool("tZiel").text(), "Quelle");
    EXPECT_FALSE(bar.tool("tZiel").icon().isNull());
    properties.ABCopyPicture("", "tZiel");
    EXPECT_EQ(bar.tool("tZiel").text(), "");
    EXPECT_TRUE(bar.tool("tZiel").icon().isNull());
}

TEST(ActiveBar, ShortcutsBecomeTheKeysThatStandForThem) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},       {1, "^a"},       {24, "^x"},        {27, "{F1}"},     {37, "{F11}"},       {38, "^{F1}"},
        {49, "+{F1}"}, {70, "+^{F11}"}, {71, "^{INSERT}"}, {73, "{DELETE}"}, {75, "%{BACKSPACE}"}};
    for (const auto& [code, keys] : cases)
        EXPECT_EQ(CZQActiveBar::ABKeyCodeToSendKeyStr(code), keys) << code;
    for (const int code : {76, -1})
        EXPECT_THAT(errorOf([&] { CZQActiveBar::ABKeyCodeToSendKeyStr(code); }).description(),
                    HasText(QString("Nicht zuweisbarer KeyCode %1").arg(code)));
    EXPECT_EQ(CZqGlobals::StrToZqLanguage("DE"), zqlGerman);
    EXPECT_EQ(CZqGlobals::StrToZqLanguage("en"), zqlEnglish);
    EXPECT_THAT(errorOf([] { CZqGlobals::StrToZqLanguage("fr"); }).description(), HasText("Unbekanntes LanguageInfo"));
}

TEST(ModuleRegistry, RefusesATableInWhichANeededKindHasSeveralFiles) {
    const auto shipped = CZqModulDefs::GetArrayZqModulDefs();
    std::vector table(shipped.begin(), shipped.end());
    std::ranges::find(table, "BT", &CZqModulDef::m_sExtension)->m_bMulti = true;
    EXPECT_THAT(errorOf([&] { checkModuleTable(table); }).description(), HasText("BT kommt in EV vor"));
}

TEST(ErrorWindow, UnfoldsItsDetails) {
    ErrDialog dialog({"Seite->Laden: Die Datei fehlt.", "page.cpp", "12", "heute", {"1:\tzuerst"}, "Linux"});
    show(dialog);
    expectTidy(dialog, "error_small");
    // Ok has the focus, Tab goes on to the other button and then through the details; Escape closes nothing.
    EXPECT_EQ(dialog.focusWidget()->objectName(), "Ok");
    QStringList order;
    for (QWidget* widget = dialog.focusWidget(); order.size() < 8; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
    EXPECT_EQ(order.join(' '), "Ok MoreInfo ZqError ZqFile ZqLine ZqDate ZqErrList ZqSysInfo");
    for (const auto* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    click(dialog, "weitere Informationen");
    EXPECT_TRUE(control(dialog, "ZqSysInfo").isVisible());
    expectTidy(dialog, "error_big");
}

TEST(WindowUi, AnErrorWhilePaintingIsShownAfterwardsAndOnce) {
    struct Failing : QWidget {
        void paintEvent(QPaintEvent*) override {
            core::guarded("Failing->Paint", [] { throw core::Error("x"); });
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    } widget;
    WindowUi windows;
    const core::UiScope scope(windows);
    const NextDialog dialog([](QDialog&) {});
    widget.grab();
    widget.grab();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.opened(); }));
    const NextDialog again([](QDialog&) {});
    widget.grab();
    settle();
    EXPECT_FALSE(again.opened());
}

TEST(WindowUi, ClosingAQuestionDeclinesIt) {
    WindowUi windows;
    const NextDialog escape([](QDialog&) { press(Qt::Key_Escape); });
    EXPECT_FALSE(windows.confirm("Löschen?"));
    const NextDialog enter([](QDialog&) { press(Qt::Key_Return); });
    EXPECT_EQ(windows.message({"?", {}, core::Buttons::AbortRetryIgnore, 2}), core::Answer::Ignore);
}

TEST(HelpWindow, ShowsAPageOrNamesTheMissingOne) {
    HelpWindow help(nullptr);
    help.showPage("shortcuts", {});
    EXPECT_THAT(help.toPlainText(), HasText("Zeile einfügen"));
    help.showPage("XY", {});
    EXPECT_THAT(ui().shown(), HasText("xy.html"));
}

}  // namespace
}  // namespace applib
