/// The project manager in the real main window, with the files of a first start. The other modules only open.
#pragma once

#include "applib/modules/common_tools.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/store/database.h"
#include "projmod/common/names.h"
#include "projmod/main/main_control.h"
#include "projmod/tree/file_tree.h"
#include "projmod/tree/project_tree.h"
#include "suitehost/product/product.h"
#include "suitehost/shell/windows/main_window.h"
#include "suitehost/shell/windows/module_window.h"
#include "support/windows.h"

#include <QTabWidget>

namespace projmod {

/// Every row of every table, as text.
inline QStringList dataOf(const QString& file) {
    store::Database database(file);
    QStringList tables;
    // Sorted by name, so that two files with the same content give the same list whatever the
    // order in which their tables were made.
    for (store::Query names(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
         names.step();)
        tables << names.text(0);
    QStringList rows;
    for (const QString& table : tables) {
        QStringList columns;
        // quote() writes each value as an SQL literal, which keeps NULL apart from an empty text.
        // It also keeps the row readable, as joining with || yields NULL as soon as one part is
        // NULL.
        for (store::Query info(database, "SELECT name FROM pragma_table_info(?)", {table}); info.step();)
            columns << "quote(" + store::quoted(info.text(0)) + ")";
        // A row of table T with the values 1, NULL and 'x' comes out as "T: 1,NULL,'x'".
        const QString select = "SELECT " + columns.join(" || ',' || ") + " FROM " + store::quoted(table);
        // Sorted by the finished text, so the place of a row in the file doesn't count.
        for (store::Query row(database, select + " ORDER BY 1"); row.step();)
            rows << table + ": " + row.text(0);
    }
    return rows;
}

/// Holds its file open, as a real module does.
class IdleModule final : public applib::ModuleControl {
public:
    bool FormLoad(applib::CZqModulProp& properties) override {
        applib::addCommonTools(GetActiveBar(), 1);
        GetActiveBar().addBand({"bdMainMenu", {}, forms::Band::Kind::MenuBar});
        GetActiveBar().addBand({"bdZQPopup"});
        file_ = {properties.ZqGlobals().ZqDbContainer(), properties.FullModulPath()};
        return true;
    }
    bool FormQueryUnload(applib::UnloadMode) override {
        // Lets go of the file before the window closes, so that a test can move or delete it
        // afterwards.
        file_ = {};
        return true;
    }
    void ABToolClick(const QString&) override {}

private:
    corehub::ConnectionLease file_;
};

// A test begins with a loaded window and no messages, and fails if errors are left at its end.
// told() clears them, so an expected error must be read through it before the test is over.
class ProjectWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start());
        ASSERT_EQ(ui.shown(), "");
    }

    void TearDown() override { EXPECT_TRUE(ui.errors.empty()) << ui.shown().toStdString(); }

    // Can be called again to restart the program within a test: the old window is closed and
    // destroyed before the new one is built. False means that loading failed, and the window is
    // then not shown.
    bool start() {
        if (window)
            window->close();
        window.reset();
        suitehost::Product product = suitehost::omnivar();
        for (const char* code : {"EV", "BT"})
            product.modules[code] = [] { return std::make_unique<IdleModule>(); };
        // The manager made here refers to the fixture's table, so servers must be set before the
        // start and left in place while the window lives.
        if (servers)
            product.modules["PR"] = [this] { return std::make_unique<CPRUCMain>(*servers); };
        window = std::make_unique<suitehost::CfrmMDIParent>(product);
        if (!window->load({}))
            return false;
        testing_support::show(*window, {1280, 800});
        return true;
    }

    CPRUCMain& manager() const { return *window->findChild<CPRUCMain*>(); }
    ProjectManagerTree& tree() const { return *window->findChild<ProjectManagerTree*>(); }
    QTabWidget& tabs(const QString& name = "tsProject") const { return *window->findChild<QTabWidget*>(name); }
    QString path(const QString& name = {}) const {
        // cleanPath drops the slash left over by an empty name, so path() is the folder for
        // projects itself.
        return QDir::cleanPath(corelib::ZqPaths().ProjectPath() + '/' + name);
    }
    QStringList files(const QString& folder) const { return QDir(path(folder)).entryList({"*.zq3"}, QDir::Files); }

    /// Without a window manager, nobody hands the focus back when a dialog or a wait window has closed.
    void regainFocus() const {
        testing_support::settle();
        testing_support::show(*window);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        // The key goes to the window that has the focus, so the focus is fetched first, and again
        // afterwards because the key may have opened and closed a dialog.
        regainFocus();
        testing_support::press(key, modifiers);
        regainFocus();
    }

    void enter(QWidget& field, const QString& text) const {
        regainFocus();
        testing_support::enter(field, text);
    }

    /// As a click does.
    void choose(const QString& name) const {
        regainFocus();
        tree().setFocus();
        // An empty name selects the folder for projects.
        tree().view().setCurrentItem(tree().view().FindPathNode(path(name)));
        testing_support::settle();
    }

    /// Runs `action` and answers its name dialog.
    void naming(const QString& name, const std::function<void()>& action) const {
        // Has to exist before the action runs, as the dialog is answered while the action is still
        // under way.
        const testing_support::NextDialog dialog([&](QDialog& asking) {
            testing_support::control<QLineEdit>(asking, "zqtbName").setText(name);
            testing_support::click(asking, "Ok");
        });
        action();
        regainFocus();
        EXPECT_TRUE(dialog.opened());
    }

    void newProject(const QString& name) const {
        // New projects are made in the selected place, so the folder for projects is chosen first.
        choose({});
        naming(name, [&] { testing_support::click(tree(), "Neues Projekt"); });
    }

    /// Leaves the module's window open.
    void newModule(const QString& node, const QString& name) const {
        choose(node);
        naming(name, [&] { testing_support::click(tree(), "Neue Anlage"); });
    }

    void closeModules() const {
        // Closes from the last window back and stops at one, so the project manager's window stays
        // open for the rest of the test.
        while (window->moduleWindows().size() > 1)
            window->closeModuleWindow(*window->moduleWindows().last(), applib::UnloadMode::Program);
        testing_support::settle();
    }

    /// What has been shown since the last call.
    QString told() const {
        // Taken before the lists are cleared, as the text is built from them.
        const QString shown = ui.shown();
        ui.messages.clear();
        ui.errors.clear();
        return shown;
    }

    /// In place of the calculation servers of the program, if given before the start.
    std::optional<ServerTable> servers;
    // The Ui shared by the whole test program. Being a reference, it can also be cleared from
    // const methods such as told().
    core::RecordingUi& ui = testing_support::ui();
    std::unique_ptr<suitehost::CfrmMDIParent> window;
};

}  // namespace projmod
