// The result box of the example project shows the figures of the variant whose node is selected, whatever node and
// page of it is shown: a click on a node or a tab only shows, and the box, the variants' stored rows and the file
// stay as they were.
#include "example_window.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

#include <set>

namespace energymod {
namespace {

using namespace testing_support;

/// The five figures of the result box as it shows them.
struct Box {
    QString limitQP;
    QString QP;
    QString limitHT;
    QString HT;
    QString eP;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "QP'' max " << box.limitQP.toStdString() << ", QP'' " << box.QP.toStdString() << ", HT'max "
               << box.limitHT.toStdString() << ", HT' " << box.HT.toStdString() << ", eP " << box.eP.toStdString();
}

class ResultBoxTour : public ExampleWindow {
protected:
    void SetUp() override {
        ExampleWindow::SetUp();
        window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
        show(window());
        tree().ExpandAllNodes();
        settle();
    }

    Box box() const {
        return {shown("zqtbJPZulHWert"), shown("zqtbJPBereWert"), shown("zqtbSPZulHWert"), shown("zqtbSPBereWert"),
                shown("zqeP")};
    }
    double number(const QString& name) const { return get<forms::LineEdit>(name).number().value_or(-1); }

    /// As the user clicks it, after scrolling the tree to it.
    void click(QTreeWidgetItem* node) const {
        ElementTreeView& view = tree().view();
        view.scrollToItem(node);
        settle();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(node).center());
        settle();
    }
    void click(const CVLIndizes_t_& node) const {
        QTreeWidgetItem* item = tree().view().FindNodeFromIndex(node);
        ASSERT_NE(item, nullptr) << node.variant().toStdString() << " " << node.kind();
        click(item);
    }

    QByteArray fileBytes() const {
        QFile energy(file.path());
        return energy.open(QIODevice::ReadOnly) ? energy.readAll() : QByteArray();
    }

    /// Remembers the file as it is now, with the figures that the box shows for each variant.
    void remember(std::map<QString, Box> figures) {
        figures_ = std::move(figures);
        stored_.emplace(data());
        strands_ = strandDocuments();
        bytes_ = fileBytes();
    }

    /// What has moved since `remember`, and what the page cuts off, each named with the step that did it.
    QStringList moved(const QString& step) const {
        const CVLIndizes_t_ selected = tree().GetVLIndizesSelNode();
        // The project node keeps the variant last worked on.
        const QString variant =
            selected.kind() == evProjekt ? unpadded(data().Variante()->text("Variante")) : selected.variant();
        const QString where = step + " (" + variant + "): ";
        QStringList found;
        if (box() != figures_.at(variant)) {
            std::ostringstream text;
            text << box() << " instead of " << figures_.at(variant);
            found << where + QString::fromStdString(text.str());
        }
        if (!(StoredResults(data()) == *stored_) || strandDocuments() != strands_)
            found << where + "the stored rows changed";
        if (fileBytes() != bytes_)
            found << where + "the file was written";
        for (const QTabBar* bar : window().dataPane().findChildren<QTabBar*>())
            for (int tab = 0; tab < bar->count(); ++tab)
                if (bar->isVisible() && bar->isTabVisible(tab) && !bar->rect().contains(bar->tabRect(tab)))
                    found << where + "the tab \"" + bar->tabText(tab) + "\" of " + bar->objectName() + " is cut off";
        return found;
    }

private:
    std::map<QString, Box> figures_;
    std::optional<StoredResults> stored_;
    std::map<QString, QString> strands_;
    QByteArray bytes_;
};

// The house of the example has a ground floor of 11 m × 9 m and a gabled attic, Ve = 11 m · 54.45 m² = 598.95 m³ and
// A = 431.42 m², so A/Ve = 0.7203 and A_N = 0.32 · Ve = 191.66 m². By the ordinance's limits, HT'max =
// 0.3 + 0.15 / (A/Ve) = 0.508 W/m²K and QP''max = 50.94 + 75.29 · A/Ve + 2600 / (100 + A_N) = 114.085 kWh/m²a for both
// variants. H_T is the sum of U · A · F_x over the envelope (the floor on the ground with F_x = 0.6, as B' = 4.95 m and
// R_f > 1) and the thermal bridges' 0.05 W/m²K over A: 146.34 W/K for "Standard" (U 0.228 of the walls, 0.190 of the
// roof, 1.3 of its windows) and 114.03 W/K for "Effizienz" (U 0.151, 0.127 and 0.9), so HT' = 0.339 and 0.264.
// With the tree scrolled, the plants of the two variants look alike: a click from one "Heizung" to the other shows
// the other variant's figures, and back again the first one's, and the page shows all the tabs of the variant.
TEST_F(ResultBoxTour, AClickOnAPlantShowsTheFiguresOfItsVariant) {
    ASSERT_EQ(tree().GetVLIndizesSelNode(), CVLIndizes_t_());
    const Box opened = box();

    const std::map<QString, QString> transmission{{"Standard", "0,339"}, {"Effizienz", "0,264"}};
    std::map<QString, Box> figures;
    for (const char* variant : {"Standard", "Effizienz"}) {
        SCOPED_TRACE(variant);
        click(CVLIndizes_t_(variant));
        const Box shown = box();
        EXPECT_EQ(shown.limitQP, "114,085");
        EXPECT_EQ(shown.limitHT, "0,508");
        EXPECT_EQ(shown.HT, transmission.at(variant));
        // QP'' = (Q_h + Q_TW) · e_P / A_N, of what the variant stores.
        const auto row =
            corehub::RowTable<energycalc::EvVariante_t_>(*data().EVCalc().ZqConnection(corelib::ZqDbKind_Project))
                .find({variant})
                .value();
        EXPECT_NEAR(number("zqtbJPBereWert"), (row.fQh + row.fQTW) * row.feP / row.fAN, 0.0015);
        EXPECT_NEAR(number("zqeP"), row.feP, 0.0005);
        figures[variant] = shown;
    }
    // The window opens on the project, with the figures of the variant that the tree lists first.
    EXPECT_EQ(opened, figures.at("Standard"));
    remember(figures);

    // The same node of the other variant keeps the page, which only shows the other variant's element.
    const std::pair<ElemVar_t_, const char*> hops[]{
        {evAnlageH, ""}, {evStrangH, "Strang 1"}, {evAnlageTW, ""}, {evStrangTW, "Strang 1"}, {evAnlage, ""}};
    QStringList found;
    for (const auto& [kind, name] : hops)
        for (const char* variant : {"Standard", "Effizienz", "Standard", "Effizienz"}) {
            const CVLIndizes_t_ node(variant, kind, name);
            click(node);
            found << moved(tree().view().FindNodeFromIndex(node)->text(0) + " of " + variant);
        }
    EXPECT_THAT(found, testing::IsEmpty());
}

// Every node of the tree is clicked once, and on its page every tab of every tab bar that comes into view. After each
// click the box shows the figures of the node's variant, and no stored row, strand or byte of the file has changed.
TEST_F(ResultBoxTour, EveryPageShownLeavesTheFiguresAndTheFileAsTheyWere) {
    std::map<QString, Box> figures;
    for (const char* variant : {"Effizienz", "Standard"}) {
        click(CVLIndizes_t_(variant));
        figures[variant] = box();
    }
    remember(figures);

    QStringList found;
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator node(&tree().view()); *node; ++node)
        nodes.push_back(*node);
    for (QTreeWidgetItem* node : nodes) {
        const QString name = "node " + node->text(0);
        click(node);
        found << moved(name);
        // Each tab bar in view, and within each tab the bars that it brings into view, as the plants' tabs do.
        std::set<const QTabBar*> seen;
        const std::function<void(QWidget&)> tourTabs = [&](QWidget& within) {
            for (QTabBar* bar : within.findChildren<QTabBar*>()) {
                if (!bar->isVisible() || !seen.insert(bar).second)
                    continue;
                for (int tab = 0; tab < bar->count(); ++tab) {
                    if (!bar->isTabVisible(tab) || !bar->isTabEnabled(tab))
                        continue;
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                    settle();
                    found << moved(name + ", tab \"" + bar->tabText(tab) + "\"");
                    tourTabs(*bar->parentWidget());
                }
            }
        };
        tourTabs(window().dataPane());
    }
    EXPECT_THAT(found, testing::IsEmpty());
    EXPECT_TRUE(ui().shown().isEmpty()) << ui().shown().toStdString();
}

// The arrow keys walk the tree from the project to its last node and back, the step bar's buttons from the project
// as far as they go and back, and its list goes to each of its steps in each variant. Each node they stop at shows
// its variant's figures.
TEST_F(ResultBoxTour, TheKeysAndTheStepBarShowEachVariantsFigures) {
    std::map<QString, Box> figures;
    for (const char* variant : {"Effizienz", "Standard"}) {
        click(CVLIndizes_t_(variant));
        figures[variant] = box();
    }
    click(CVLIndizes_t_());
    remember(figures);

    ElementTreeView& view = tree().view();
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator node(&view); *node; ++node)
        nodes.push_back(*node);
    QStringList found;
    const auto arrived = [&](const QString& step, QTreeWidgetItem* expected) {
        if (expected && view.currentItem() != expected)
            found << step + ": went to " + (view.currentItem() ? view.currentItem()->text(0) : "nothing");
        if (tree().GetVLIndizesSelNode() != ElementTreeView::pathOf(view.currentItem()))
            found << step + ": the node is not the one selected";
        found << moved(step);
    };
    for (const auto& [key, order] : {std::pair(Qt::Key_Down, nodes), {Qt::Key_Up, {nodes.rbegin(), nodes.rend()}}})
        for (QTreeWidgetItem* expected : std::vector(order.begin() + 1, order.end())) {
            QTest::keyClick(&view, key);
            settle();
            arrived(QString(key == Qt::Key_Down ? "down" : "up") + " to " + expected->text(0), expected);
        }

    for (const char* caption : {"weiter >>", "<< zurück"}) {
        QPushButton* button = nullptr;
        for (QPushButton* each : tree().findChildren<QPushButton*>())
            if (each->text() == caption)
                button = each;
        ASSERT_NE(button, nullptr) << caption;
        for (QTreeWidgetItem* before = nullptr; before != view.currentItem();) {
            before = view.currentItem();
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            arrived(QString(caption) + " to " + view.currentItem()->text(0), nullptr);
        }
    }

    auto& steps = get<QComboBox>("zqStepList");
    for (const char* variant : {"Standard", "Effizienz"})
        for (int step = 0; step < steps.count(); ++step) {
            click(CVLIndizes_t_(variant));
            steps.setCurrentIndex(step);
            Q_EMIT steps.activated(step);
            settle();
            arrived(QString(variant) + ", step \"" + steps.itemText(step) + "\"", nullptr);
        }
    EXPECT_THAT(found, testing::IsEmpty());
    EXPECT_TRUE(ui().shown().isEmpty()) << ui().shown().toStdString();
}

}  // namespace
}  // namespace energymod
