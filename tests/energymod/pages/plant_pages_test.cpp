#include "../window_fixture.h"
#include "energymod/plant/variant/assessment.h"
#include "uikit/grid/grid.h"

#include <QTabBar>

namespace energymod {
namespace {

using namespace testing_support;
using plant::PlantKind;

class PlantPages : public EnergyWindow {
protected:
    template <class Widget = QWidget>
    Widget& get(const QString& name) const {
        return control<Widget>(window(), name);
    }
    void openTab(const QString& bar, const QString& caption) const {
        auto& tabs = get<QTabBar>(bar);
        for (int tab = 0; tab < tabs.count(); ++tab)
            if (tabs.tabText(tab) == caption)
                QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
        settle();
    }
    void press(const QString& button) const {
        get<QAbstractButton>(button).click();
        settle();
    }
    void enterNumber(const QString& name, const QString& text) const {
        enter(get(name), text);
        settle();
    }
    float eP() const { return data().Variante()->single("feP"); }

    const CVLIndizes_t_ plants{"Variante 1", evAnlage};

    /// The figures of the check: a house of 150 m² with the demands typed.
    void typeFigures() const {
        select(plants);
        for (const char* box : {"zqcbAN", "zqcbQTW", "zqcbQh"})
            press(box);
        enterNumber("zqfAN", "150");
        enterNumber("zqfQTW", "1875");
        enterNumber("zqfQh", "9000");
    }
    void addStrand(const QString& plantTab) const {
        select(plants);
        openTab("tsCEVUC4701AnlageDef", plantTab);
        press("cmdNeu");
    }
};

TEST_F(PlantPages, TwoNewStrandsWithTheDefaultBoilerGiveTheStandardsFigure) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    EXPECT_NEAR(eP(), 1.67f, 0.005f);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, EveryPageIsTidy) {
    data().transact([&] {
        data().Variante()->setValue("eLuftAnlage", energycalc::EV_ZuUndAbluftAnlage);
        data().Variante()->update();
    });
    typeFigures();
    for (const char* plant : {"Trinkwasser", "Heizung", "Lüftung"})
        addStrand(plant);
    for (const char* tab : {"Anlage", "Trinkwasser", "Lüftung", "Heizung"}) {
        openTab("tsCEVUC4701AnlageDef", tab);
        expectTidy(window(), QString("plant_definition_%1").arg(tab));
    }
    openTab("tsCEVUC4701Anlage", "Ergebnisse");
    expectTidy(window(), "plant_results");

    for (const ElemVar_t_ kind : {evStrangTW, evStrangH, evStrangL}) {
        select(CVLIndizes_t_("Variante 1", kind, "Strang 1"));
        auto& tabs = get<QTabBar>("tsTSys");
        for (int tab = 0; tab < tabs.count(); ++tab) {
            if (!tabs.isTabVisible(tab))
                continue;
            openTab("tsTSys", tabs.tabText(tab));
            expectTidy(window(), QString("strand_%1_%2").arg(kind).arg(tab));
        }
    }
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace energymod
