/// The components window on the example file, shown at the size of a small screen, as the host opens it.
#pragma once

#include "applib/modules/module_properties.h"
#include "gridctl/engine/bound_grid.h"
#include "partsmod/main_control.h"
#include "support/components.h"
#include "support/windows.h"
#include "uikit/grid/grid.h"

#include <QLineEdit>

namespace partsmod {

class PartsWindow : public testing::Test {
protected:
    PartsWindow() {
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        partscalc::createExampleFile(file.path());
    }

    void SetUp() override { open(); }
    void TearDown() override {
        close();
        EXPECT_THAT(testing_support::ui().errors, testing::IsEmpty()) << testing_support::ui().shown().toStdString();
    }

    void open() {
        main = std::make_unique<CBTUCMain>();
        properties.emplace(file, main->GetActiveBar());
        ASSERT_TRUE(main->FormLoad(*properties)) << testing_support::ui().shown().toStdString();
        main->FormActivate();
        testing_support::show(*main, {1272, 700});
    }

    void close() {
        if (!main)
            return;
        main->FormQueryUnload(applib::UnloadMode::Program);
        main.reset();
        properties.reset();
    }

    uikit::Grid& grid(const QString& name) const { return testing_support::control<uikit::Grid>(*main, name); }
    uikit::Grid& elements() const { return grid("zqtgrBTElement"); }
    uikit::Grid& layers() const { return grid("zqtgrWandschicht"); }
    QString field(const QString& name) const { return testing_support::control<QLineEdit>(*main, name).text(); }

    static void clickAt(uikit::Grid& grid, int col, int row, bool twice = false) {
        QWidget* viewport = grid.engine().viewport();
        const QPoint point = grid.engine().cellRect({col, row}).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        if (twice) {
            // The grid reports a double click as the button comes up.
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
        }
        testing_support::settle();
    }

    /// Opens the cell's editor by typing into it, as a user would, and leaves it with Enter.
    static void typeInto(uikit::Grid& grid, int col, int row, const QString& text) {
        grid.setFocus();
        grid.engine().gotoCell({col, row});
        testing_support::settle();
        testing_support::type(text);
        testing_support::press(Qt::Key_Return);
    }

    /// What the cells of one row show, trimmed and joined by blanks.
    static QString rowText(uikit::Grid& grid, int row, std::initializer_list<int> columns) {
        QStringList texts;
        for (const int col : columns)
            texts << grid.engine().fetch({col, row}).text().trimmed();
        return texts.join(' ');
    }

    QAbstractButton* findChildButton(const QString& caption) const {
        for (QAbstractButton* button : main->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == caption)
                return button;
        return nullptr;
    }

    /// Clicks the button of the element control with that caption.
    void clickButton(const QString& caption) const {
        testing_support::click(*main, caption);
        testing_support::settle();
    }

    const applib::ModuleFile file{"BT", testing_support::tempPath("Haus.zq3"), "Haus"};
    std::unique_ptr<CBTUCMain> main;
    std::optional<applib::CZqModulProp> properties;
};

}  // namespace partsmod
