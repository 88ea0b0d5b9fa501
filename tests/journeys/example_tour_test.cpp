#include "energymod/panes/data_pane.h"
#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/tree/tree_view.h"
#include "energymod/tree/variants_tree.h"
#include "journey_fixture.h"
#include "partsmod/main_control.h"
#include "printout/preview/preview_window.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidgetItemIterator>

namespace journeys {
namespace {

using namespace testing_support;

/// A name that serves as a file name.
QString nameFor(const QString& text) {
    return QString(text).remove('&').replace(QRegularExpression("[^A-Za-z0-9äöüÄÖÜß]+"), "_").left(40);
}

/// Goes through every page of the example, opening each tab, and through every dialog that shows its data.
class ExampleTour : public Journey {
protected:
    static constexpr int maxTabDepth = 3;

    /// Takes a picture of `shown` for each combination of the tabs within `root`, checking it each time.
    /// Pages may be made anew as their tabs are clicked, so tab bars are known by where they stand.
    void visitTabs(QWidget& root, QWidget& shown, const QString& name, QStringList seen = {}) const {
        const auto placeOf = [&root](const QTabBar* tabs) {
            QString place;
            for (const QObject* at = tabs; at && at != &root; at = at->parent())
                place += at->objectName().isEmpty() ? QString(at->metaObject()->className()) : at->objectName();
            return place;
        };
        QPointer<QTabBar> bar;
        for (QTabBar* tabs : root.findChildren<QTabBar*>())
            if (tabs->isVisible() && tabs->count() > 1 && !seen.contains(placeOf(tabs))) {
                bar = tabs;
                break;
            }
        if (!bar || seen.size() >= maxTabDepth)
            return expectTidy(shown, name);
        seen << placeOf(bar);
        for (int tab = 0; bar && tab < bar->count(); ++tab) {
            if (!bar->isTabVisible(tab) || !bar->isTabEnabled(tab))
                continue;
            const QString caption = bar->tabText(tab);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            settle();
            visitTabs(root, shown, name + "_" + nameFor(caption), seen);
        }
    }

    /// Clicks each node of the tree in turn and visits the tabs that it shows.
    void visitNodes(QTreeWidget& tree, QWidget& pages, const QString& name) const {
        QList<QTreeWidgetItem*> nodes;
        for (QTreeWidgetItemIterator node(&tree); *node; ++node)
            nodes << *node;
        for (int i = 0; i < nodes.size(); ++i) {
            regainFocus();
            tree.expandAll();
            QTreeWidgetItem* node = nodes[i];
            tree.scrollToItem(node);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
            settle();
            visitTabs(pages, *window,
                      QString("%1_%2_%3").arg(name).arg(i, 2, 10, QChar('0')).arg(nameFor(node->text(0))));
        }
    }

    /// Ticks every box of a print dialog, shows the preview, and takes a picture of each of its pages.
    void previewAll(const QString& printTool, const QString& name) const {
        const NextDialog printing([&](QDialog& dialog) {
            for (QRadioButton* option : dialog.findChildren<QRadioButton*>())
                if (option->isVisible() && option->text().contains("alle"))
                    QTest::mouseClick(option, Qt::LeftButton, {}, {8, option->height() / 2});
            for (int round = 0; round < 2; ++round)  // the dependent boxes open up in the second
                for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                    if (box->isVisible() && box->isEnabled() && !box->isChecked())
                        QTest::mouseClick(box, Qt::LeftButton, {}, {8, box->height() / 2});
            expectTidy(dialog, name + "_print");
            EXPECT_TRUE(preview(dialog, [&](printout::PreviewWindow& pages) { picturePages(pages, name); }));
            click(dialog, "Schließen");
        });
        pressTool(printTool);
        regainFocus();
        EXPECT_TRUE(printing.opened());
    }

    static void picturePages(QDialog& preview, const QString& name) {
        show(preview, {1280, 800});
        auto* number = preview.findChild<QSpinBox*>();
        ASSERT_TRUE(number);
        EXPECT_GT(number->maximum(), 1);
        expectTidy(preview, name + "_preview");
        for (int page = 2; page <= number->maximum(); ++page) {
            number->setValue(page);
            settle();
            if (!qEnvironmentVariableIsEmpty("OMNIVAR_SCREENSHOTS"))
                expectTidy(preview, QString("%1_page_%2").arg(name).arg(page, 3, 10, QChar('0')));
        }
    }

    /// Runs the tool and takes a picture of the dialog that it opens.
    void visitDialog(const QString& tool, const QString& name) const {
        const NextDialog dialog([&](QDialog& shown) { visitTabs(shown, shown, name); });
        pressTool(tool);
        regainFocus();
        EXPECT_TRUE(dialog.opened()) << tool.toStdString();
    }
};

TEST_F(ExampleTour, TheProjectManagerShowsEachNodeOfTheExample) {
    QStringList nodes{{}, "Beispiel.zq3"};
    // The project's own file has no node: the project's stands for it. A module's file ends in its two-letter
    // code; the net's files beside them belong to the net editor.
    const QRegularExpression moduleFile(QStringLiteral("_[A-Za-z]{2}\\.zq3$"));
    for (const QString& file : QDir(path("Beispiel.zq3")).entryList({"*.zq3"}, QDir::Files))
        if (!file.endsWith("_PR.zq3") && moduleFile.match(file).hasMatch())
            nodes << "Beispiel.zq3/" + file;
    ASSERT_GE(nodes.size(), 4);
    for (const QString& node : nodes) {
        choose(node);
        visitTabs(manager(), *window, "project_" + nameFor(node.isEmpty() ? "Projekte" : node));
    }
    EXPECT_EQ(told(), "");
}

TEST_F(ExampleTour, TheComponentsModuleShowsEachGroupDialogAndReport) {
    openModule("Beispiel.zq3/Beispiel_BT.zq3");
    auto& components = active<partsmod::CBTUCMain>();
    QTreeWidget* groups = nullptr;
    for (QTreeWidget* tree : components.findChildren<QTreeWidget*>())
        if (tree->isVisible())
            groups = tree;
    ASSERT_TRUE(groups);
    for (const QString kind : {"Lokaler Katalog", "Globaler Katalog"}) {
        clickTab(kind);
        visitNodes(*groups, *groups, "components_" + nameFor(kind));
    }
    visitDialog("BaustCat", "components_materials");
    previewAll("tPrint", "components");
    EXPECT_EQ(told(), "");
}

TEST_F(ExampleTour, TheEnergyModuleShowsEachNodeDialogAndReport) {
    openModule("Beispiel.zq3/Beispiel_EV.zq3");
    auto& energy = active<energymod::CEVUCMain>();
    visitNodes(energy.infoPane().GetVariantenTree().view(), energy.dataPane(), "energy");
    for (const char* tool : {"Anlage", "HerstKat"})
        visitDialog(tool, QString("energy_") + tool);
    previewAll("tDrucken", "energy");
    EXPECT_EQ(told(), "");
}

TEST_F(ExampleTour, EachModuleWindowOpensInsideTheMainWindow) {
    for (const QSize size : {QSize(1280, 800), QSize(900, 620)}) {
        closeModules();
        show(*window, size);
        for (const char* node : {"Beispiel.zq3/Beispiel_BT.zq3", "Beispiel.zq3/Beispiel_EV.zq3"}) {
            openModule(node);
            const QRect opened = window->barOwner()->geometry();
            EXPECT_TRUE(window->area().viewport()->rect().contains(opened))
                << node << " at " << size.width() << ": " << opened.width() << "x" << opened.height() << "+"
                << opened.x() << "+" << opened.y();
        }
    }
    // A window that the main window could not hold at its own size fills it, and grows with it.
    show(*window, {1280, 800});
    EXPECT_EQ(window->barOwner()->size(), window->area().viewport()->size());
    EXPECT_EQ(told(), "");
}

TEST_F(ExampleTour, ModuleWindowsOpenWideEnoughForTheirWidestPages) {
    const auto choose = [&](QTreeWidget& tree, const QString& text) {
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        regainFocus();
        tree.scrollToItem(found[0]);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found[0]).center());
        settle();
    };
    const auto expectWhole = [](const QWidget& module, const char* page) {
        for (const QScrollArea* area : module.findChildren<QScrollArea*>())
            if (area->objectName() != "dataPaneScroller") {
                EXPECT_FALSE(area->isVisible() && area->horizontalScrollBar()->isVisible()) << page;
            }
    };
    show(*window, {1280, 800});
    openModule("Beispiel.zq3/Beispiel_BT.zq3");
    auto& components = active<partsmod::CBTUCMain>();
    for (QTreeWidget* tree : components.findChildren<QTreeWidget*>())
        if (tree->isVisible())
            choose(*tree, "Fenster/Türen");
    expectWhole(components, "Fenster/Türen");
    closeModules();

    openModule("Beispiel.zq3/Beispiel_EV.zq3");
    auto& energy = active<energymod::CEVUCMain>();
    expectWhole(energy, "Projekt");
    // The energy module's data pane keeps its width; the facade's page, laid out wider, scrolls sideways in it and
    // keeps the least width it needs.
    const auto* pane = energy.findChild<QScrollArea*>("dataPaneScroller");
    ASSERT_TRUE(pane);
    EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
    choose(energy.infoPane().GetVariantenTree().view(), "Bauteile : Wände");
    expectWhole(energy, "Bauteile : Wände");
    EXPECT_NEAR(pane->width(), 663, 1);
    EXPECT_TRUE(pane->horizontalScrollBar()->isVisible());
    EXPECT_GE(pane->widget()->width(), pane->widget()->minimumSizeHint().width());
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace journeys
