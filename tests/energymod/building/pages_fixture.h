/// The energy window on the example house, with what the tests of the building pages need to work it.
#pragma once

#include "../window_fixture.h"
#include "corehub/database/schema.h"
#include "corehub/database/shared_tables.h"
#include "energymod/example/example_file.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/chart/chart_view.h"
#include "uikit/grid/grid.h"

#include <QFile>
#include <QTabBar>

namespace energymod {

class BuildingPages : public EnergyWindow {
protected:
    void SetUp() override {
        QFile::remove(file.path());
        createExampleFile(file.path());
        // The project's own file, which every project folder has beside the files of its modules.
        QFile::remove(projectFile());
        corehub::createDatabase(projectFile(), corehub::projectDatabase());
        reopen();
    }

    QString projectFile() const { return file.sProjectPfad + "/Haus_PR.zq3"; }

    template <class Widget = QWidget>
    Widget& get(const QString& name) const {
        return testing_support::control<Widget>(window(), name);
    }
    QTabBar& tabs() const { return get<QTabBar>("ts4108"); }
    void openTab(int index) const {
        QTest::mouseClick(&tabs(), Qt::LeftButton, {}, tabs().tabRect(index).center());
        testing_support::settle();
    }
    void openResults(const CVLIndizes_t_& node) const {
        select(node);
        openTab(tabs().count() - 1);
    }
    void click(const QString& name) const {
        get<QAbstractButton>(name).click();
        testing_support::settle();
    }
    /// Picks an entry from the open list.
    void choose(const QString& name, int value) const {
        auto& list = get<forms::ComboBox>(name);
        list.setFocus();
        list.setValue(value);
        Q_EMIT list.activated(list.currentIndex());
        testing_support::settle();
    }
    double number(const QString& name) const { return get<forms::LineEdit>(name).number().value(); }
    QString label(const QString& name) const { return get<QLabel>(name).text(); }
    template <class Chart>
    Chart shownChart() const {
        return std::get<Chart>(window().findChild<chart::ChartView*>()->chart());
    }
    /// Of the last calculation.
    energycalc::VariantResults results() const { return data().EVCalc().getCalcResultsVariante(false); }

    const CVLIndizes_t_ building{"Standard", evGebaeude};
    const CVLIndizes_t_ walls{"Standard", evFassade, "Wände"};
};

}  // namespace energymod
