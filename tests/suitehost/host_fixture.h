/// A main window whose modules only note what happens to them.
#pragma once

#include "applib/modules/common_tools.h"
#include "corelib/xml/document.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "suitehost/shell/windows/main_window.h"
#include "suitehost/shell/windows/module_window.h"
#include "support/windows.h"

#include <QMenuBar>

namespace suitehost {

// Plays any of the modules: the name given at opening chooses how its bar is built, and the public
// fields let a test make it refuse, fail or run code inside a handler. The unload, tool and
// message handlers log before they can throw, so a failed call still leaves its trace.
class TestModule : public applib::ProjectManagerControl {
public:
    bool FormLoad(applib::CZqModulProp& properties) override {
        using Kind = forms::Band::Kind;
        prop = &properties;
        forms::Bar& bar = GetActiveBar();
        applib::addCommonTools(bar, 1);
        bar.addTool({"tOwn", "Eigenes"});
        if (properties.Modulname() == "Fensterwerkzeug")
            bar.addTool({"tWindowOwn", "Fenster"});
        bar.addTool({.name = "tMenu", .caption = properties.Modul(), .subBand = "bdZQPopup"});
        if (properties.Modulname() != "Ohne Menü")
            bar.addBand({"bdMainMenu", "Menüleiste", Kind::MenuBar, {"tMenu"}});
        bar.addBand({"bdZQPopup", "ZQPopup", Kind::Popup, {"tOwn", "tExitModul"}});
        bar.addBand({"Standard", "Standard", Kind::ToolBar, {"tCut", "tCopy"}});
        // Thrown last, when the bar is already filled, so that a failed opening has something to
        // clear away.
        if (properties.Modulname() == "Defekt")
            throw core::Error("keine Datenbank");
        return true;
    }
    bool FormQueryUnload(applib::UnloadMode mode) override {
        log << "unload " + QString::number(static_cast<int>(mode));
        failIf("FormQueryUnload");
        return !refuses;
    }
    void ABToolClick(const QString& name) override {
        log << name;
        failIf("ABToolClick");
        if (onTool)
            onTool();
    }
    void ReceiveZqModulMsg(const QString& sender, corelib::CZqXml& message) override {
        log << sender << message.XML();
        // Runs before the failure, so one message can first tell the user something and then fail.
        if (onMessage)
            onMessage();
        failIf("ReceiveZqModulMsg");
    }
    // Answers with an empty text for success. The file is looked for first, so a missing one never
    // reaches ModulSelected and opens no window.
    QString OpenModul(const QString& path) override {
        return core::fileExists(path) && prop->ZqGlobals().ModulSelected(applib::ModuleFile::fromPath(path)) ? ""
                                                                                                             : "fehlt";
    }

    applib::CZqModulProp* prop = nullptr;
    // A message takes two entries, the sender and then the XML; a tool click or an unloading takes
    // one.
    QStringList log;
    bool refuses = false;
    std::function<void()> onTool;
    /// Runs while the module holds a message, as a dialog of its own would.
    std::function<void()> onMessage;
    /// The routine of the module that fails, with "kaputt".
    QString failsIn;

private:
    void failIf(const char* routine) const {
        if (failsIn == routine)
            throw core::Error("kaputt");
    }
};

class Host : public testing::Test {
protected:
    void SetUp() override {
        // Codes without a factory here, such as KL or RC, count as modules that are not installed.
        for (const char* code : {"PR", "EV", "BT"})
            product.modules[code] = [] { return std::make_unique<TestModule>(); };
        core::makeFolder(project);
    }

    bool start(const QStringList& arguments = {}) {
        // The old window is destroyed before the new one is built; the assignment alone would let
        // both exist for a moment.
        window.reset();
        window = std::make_unique<CfrmMDIParent>(product);
        return window->load(arguments);
    }

    QString makeFile(const QString& name) const {
        core::writeFile(core::joinPath(project, name), "");
        return core::joinPath(project, name);
    }

    TestModule& open(const QString& code, const QString& name) {
        EXPECT_TRUE(window->ModulSelected({code, project, name}));
        return active();
    }

    // The cast holds because SetUp registers no other kind of module.
    TestModule& active() const { return static_cast<TestModule&>(window->barOwner()->control()); }

    void clickTool(const QString& name) const {
        window->ReceiveABToolClick(name);
        testing_support::settle();
    }

    QString menuTitles() const {
        QStringList titles;
        for (const QAction* title : window->menuBar()->actions())
            titles << title->text();
        return titles.join(' ');
    }

    Product product;
    // The umlaut and the blank run through every path built from this folder.
    QString project = testing_support::tempPath("Büro 1/Haus.zq3");
    // Declared last and so destroyed first, while the product it was built from still exists.
    std::unique_ptr<CfrmMDIParent> window;
};

}  // namespace suitehost
