/// The whole program in its main window, from an empty home, worked by keys and the mouse as a user works it.
#pragma once

#include "corelib/project/environment.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/paths.h"
#include "printout/preview/page_view.h"
#include "printout/preview/preview_window.h"
#include "projmod/main/main_control.h"
#include "projmod/tree/file_tree.h"
#include "projmod/tree/project_tree.h"
#include "suitehost/product/product.h"
#include "suitehost/shell/windows/main_window.h"
#include "suitehost/shell/windows/module_window.h"
#include "support/windows.h"
#include "uikit/grid/grid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <optional>

namespace journeys {

class Journey : public testing::Test {
protected:
    void SetUp() override {
        testing_support::WarningWatch::noted().clear();
        ASSERT_TRUE(start());
    }

    void TearDown() override {
        if (window)
            window->close();
        window.reset();
        testing_support::settle();
        EXPECT_THAT(testing_support::WarningWatch::noted(), testing::IsEmpty());
        EXPECT_THAT(ui.errors, testing::IsEmpty()) << ui.shown().toStdString();
    }

    /// Starts the program afresh, as after closing it.
    bool start() {
        if (window)
            window->close();
        window.reset();
        testing_support::settle();
        window = std::make_unique<suitehost::CfrmMDIParent>(suitehost::omnivar());
        if (!window->load({}))
            return false;
        testing_support::show(*window, {1280, 800});
        return true;
    }

    // The project manager.

    projmod::CPRUCMain& manager() const { return *window->findChild<projmod::CPRUCMain*>(); }
    projmod::ProjectManagerTree& projects() const { return *window->findChild<projmod::ProjectManagerTree*>(); }

    /// A path below the projects' folder.
    static QString path(const QString& name = {}) {
        return QDir::cleanPath(corelib::ZqPaths().ProjectPath() + '/' + name);
    }

    /// Without a window manager nobody hands the focus back when a dialog or a wait window has closed.
    void regainFocus() const {
        testing_support::settle();
        testing_support::show(*window);
    }

    /// Clicks the node of that path in the project tree.
    void choose(const QString& name) const {
        regainFocus();
        if (window->barOwner() && &window->barOwner()->control() != &manager())
            window->ModulSelected({"PR"});
        auto& view = projects().view();
        QTreeWidgetItem* node = view.FindPathNode(path(name));
        ASSERT_TRUE(node) << name.toStdString();
        view.scrollToItem(node);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(node).center());
        testing_support::settle();
    }

    /// Runs `action`, and answers the dialog that asks for a name.
    void naming(const QString& name, const std::function<void()>& action) const {
        const testing_support::NextDialog dialog([&](QDialog& asking) {
            testing_support::expectTidy(asking, "name_dialog");
            auto& field = testing_support::control<QLineEdit>(asking, "zqtbName");
            field.setFocus();
            field.selectAll();
            testing_support::type(name);
            testing_support::click(asking, "Ok");
        });
        action();
        regainFocus();
        EXPECT_TRUE(dialog.opened());
    }

    void newProject(const QString& name) const {
        choose({});
        naming(name, [&] { testing_support::click(projects(), "Neues Projekt"); });
    }

    /// Opens the window of the new module file.
    void newModule(const QString& node, const QString& name) const {
        choose(node);
        naming(name, [&] { testing_support::click(projects(), "Neue Anlage"); });
    }

    /// The module file of that path, opened by a double click on its node.
    void openModule(const QString& node) const {
        choose(node);
        auto& view = projects().view();
        const QRect place = view.visualItemRect(view.FindPathNode(path(node)));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, place.center());
        regainFocus();
    }

    /// Packs the project into its archive with the options as offered; `shots` names the dialog's picture.
    void zip(const QString& project, const QString& shots) const {
        choose(project);
        const testing_support::NextDialog options([&](QDialog& dialog) {
            testing_support::expectTidy(dialog, shots + "_zip");
            testing_support::click(dialog, "Ok");
        });
        pressTool("tKomprimieren");
        regainFocus();
        EXPECT_TRUE(options.opened());
    }

    /// Unpacks the archive as the project `name`; `shots` names the dialog's picture.
    void unzip(const QString& archive, const QString& name, const QString& shots) const {
        choose(archive);
        const testing_support::NextDialog target([&](QDialog& dialog) {
            testing_support::expectTidy(dialog, shots + "_unzip");
            auto& field = testing_support::control<QLineEdit>(dialog, "zqtbProject");
            field.setFocus();
            field.selectAll();
            testing_support::type(name);
            testing_support::click(dialog, "Ok");
        });
        pressTool("tDekomprimieren");
        regainFocus();
        EXPECT_TRUE(target.opened());
    }

    void closeModules() const {
        while (window->moduleWindows().size() > 1)
            window->closeModuleWindow(*window->moduleWindows().last(), applib::UnloadMode::Program);
        testing_support::settle();
    }

    // Printing.

    /// From the open print dialog: "Vorschau ...", and once the preview has laid out its pages, `look` at it before
    /// it is closed. False if no preview came.
    static bool preview(QDialog& dialog, const std::function<void(printout::PreviewWindow&)>& look) {
        bool previewed = false;
        QTimer whenDone;
        // The report runs inside the preview's event loop and must not be held up until it is done.
        QObject::connect(&whenDone, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<printout::PreviewWindow*>(QApplication::activeModalWidget());
            auto* pages = preview ? preview->findChild<printout::PageView*>() : nullptr;
            if (!pages || pages->cursor().shape() == Qt::BusyCursor)
                return;
            whenDone.stop();
            previewed = true;
            look(*preview);
            preview->reject();
        });
        whenDone.start(50);
        testing_support::click(dialog, "Vorschau ...");
        return previewed;
    }

    /// From the open print dialog: "Export..." as a PDF file; `shot` names the export dialog's picture.
    static void exportPdf(QDialog& dialog, const QString& file, const QString& shot) {
        std::optional<testing_support::NextDialog> exporting;
        exporting.emplace([&](QDialog& asking) {
            testing_support::click(asking, "PDF - Format");
            auto& name = testing_support::control<QLineEdit>(asking, "txtFileName");
            name.setFocus();
            name.selectAll();
            testing_support::type(file);
            testing_support::expectTidy(asking, shot);
            testing_support::click(asking, "Exportieren");
            EXPECT_EQ(testing_support::control<QLabel>(asking, "lExportStatus").text(), "Fertig");
            testing_support::click(asking, "Schliessen");
        });
        testing_support::click(dialog, "Export...");
        EXPECT_TRUE(exporting->opened());
    }

    // Any module.

    /// The control of the active module window.
    template <class Control>
    Control& active() const {
        auto* control = dynamic_cast<Control*>(&window->barOwner()->control());
        if (!control)
            throw core::Error("another module is active: " + window->barOwner()->windowTitle());
        return *control;
    }

    /// The window of the module file with that path, brought to the front.
    void activate(const QString& node) const {
        suitehost::CfrmMDIChild* child = window->FindModulWindow(applib::ModuleFile::fromPath(path(node)));
        ASSERT_TRUE(child) << node.toStdString();
        window->activate(*child);
        regainFocus();
    }

    /// Clicks the tool bar's button for the tool, or else chooses it from its menu.
    void pressTool(const QString& name) const {
        regainFocus();
        for (QAction* tool : window->actions())
            if (tool->objectName().compare(name, Qt::CaseInsensitive) == 0) {
                for (QToolBar* bar : window->findChildren<QToolBar*>())
                    if (QWidget* button = bar->widgetForAction(tool); button && button->isVisible())
                        return QTest::mouseClick(button, Qt::LeftButton);
                tool->trigger();
                return;
            }
        ADD_FAILURE() << "no tool " << name.toStdString();
    }

    /// Replaces the field's text by typing, and leaves it with Enter.
    void typeInto(QWidget& field, const QString& text) const {
        regainFocus();
        testing_support::enter(field, text);
    }

    /// Types into a cell of a grid, as a user would, and leaves it with Enter.
    void typeInto(uikit::Grid& grid, int col, int row, const QString& text) const {
        goTo(grid, col, row);
        testing_support::type(text);
        testing_support::press(Qt::Key_Return);
    }

    void goTo(uikit::Grid& grid, int col, int row) const {
        regainFocus();
        grid.setFocus();
        grid.engine().gotoCell({col, row});
        testing_support::settle();
    }

    /// Opens the cell's list and takes the entry with that text.
    void pick(uikit::Grid& grid, int col, int row, const QString& text,
              Qt::MatchFlags match = Qt::MatchStartsWith) const {
        goTo(grid, col, row);
        testing_support::press(Qt::Key_F4);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_TRUE(popup);
        auto* list = qobject_cast<QListWidget*>(popup);
        if (!list)
            list = popup->findChild<QListWidget*>();
        ASSERT_TRUE(list);
        const QList<QListWidgetItem*> found = list->findItems(text, match);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        testing_support::settle();
        if (QApplication::activePopupWidget())
            testing_support::press(Qt::Key_Return);
    }

    static QString cell(uikit::Grid& grid, int col, int row) {
        return grid.engine().fetch({col, row}).text().trimmed();
    }

    /// Clicks the visible tab with that caption, in whichever tab bar it is.
    void clickTab(const QString& caption) const {
        regainFocus();
        for (QTabBar* tabs : window->findChildren<QTabBar*>())
            for (int tab = 0; tabs->isVisible() && tab < tabs->count(); ++tab)
                if (tabs->tabText(tab).remove('&') == caption) {
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
                    testing_support::settle();
                    return;
                }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }

    /// What a field of any open window shows.
    QString shown(const QString& name) const {
        return testing_support::control<QLineEdit>(*window, name).text().trimmed();
    }

    /// What has been shown since the last call.
    QString told() const {
        const QString shown = ui.shown();
        ui.messages.clear();
        ui.errors.clear();
        return shown;
    }

    core::RecordingUi& ui = testing_support::ui();
    testing_support::WarningWatch warnings;
    std::unique_ptr<suitehost::CfrmMDIParent> window;
};

}  // namespace journeys
