/// How long the energy window keeps the user waiting after an edit in a facade, against what the edit must cost.
#include "applib/modules/module_properties.h"
#include "energymod/hub/data_hub.h"
#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/plant/choices.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/tree/variants_tree.h"
#include "gridctl/engine/bound_grid.h"
#include "support/energy_project.h"
#include "support/grid_edit.h"
#include "support/ratio.h"
#include "uikit/grid/grid.h"

#include <QApplication>

namespace {

using namespace energymod;

constexpr int facadeCount = 20;
constexpr int strandsPerPlant = 10;
constexpr int areaColumn = 9;
constexpr int editedRow = 2;  ///< a wall, from 1

/// The window on a building of 20 facades of 50 rows, whose plants have 10 strands each, showing its first facade.
class Window {
public:
    Window() {
        QDir().mkpath(project());
        bench::EnergyProject::createFiles(project(), 1, facadeCount);
        if (!window_.FormLoad(properties_))
            throw core::Error("The energy file does not open");
        CData_t_& data = window_.data();
        data.transact([&] {
            data.Variante()->setValue("eePArt", energycalc::EV_EpBerechnen);
            data.Variante()->setValue("eLuftAnlage", plant::code(plant::AirSystem::SupplyAndExhaust));
            data.Variante()->update();
            for (const plant::PlantKind kind : plant::plantKinds)
                for (int strand = 1; strand <= strandsPerPlant; ++strand)
                    data.EVCalc4701().createDefaultStrang("0", kind, QString("Strang %1").arg(strand));
        });
        window_.FormActivate();
        bench::showActive(window_);
        window_.infoPane().GetVariantenTree().SelectNode(CVLIndizes_t_("0", evFassade, "0"));
        QObject::connect(&data, &CData_t_::onCalcAll, [this] { ++calculations_; });
        QApplication::processEvents();
        grid_ = window_.findChild<uikit::Grid*>("zqTreGrdBauteil");
        grid_->setFocus();
        QApplication::processEvents();
    }
    ~Window() { window_.FormQueryUnload(applib::UnloadMode::Program); }

    /// Starts the cell's editor with another area; Enter is left to `enter`, and moves on to the next cell.
    void typeArea() {
        grid_->engine().gotoCell({areaColumn, editedRow - 1});
        bench::typeNumber(grid_->engine(), nextArea());
    }
    void enter() { bench::pressEnter(grid_->engine()); }

    /// The same edit straight into the record, the calculation that it needs, and a repaint of the whole window.
    void calculateAndRepaint() {
        corelib::IZqRecordset& components = *window_.data().EVCalc().Didiraz();
        components.seek({"0", "0", editedRow});
        components.setValue("A_BT", nextArea());
        components.update();
        window_.data().calcEnEVAll();
        window_.repaint();
    }

    int calculations() const { return calculations_; }
    bool stored(int area) const {
        const corelib::RecordsetPtr row = window_.data().EVCalc().Didiraz()->clone();
        return row->seek({"0", "0", editedRow}) && row->integer("A_BT") == area;
    }
    int lastArea() const { return area_; }

private:
    QString project() const { return folder_.filePath("Haus.zq3"); }
    int nextArea() { return area_ = area_ == 12 ? 13 : 12; }

    QTemporaryDir folder_;
    CEVUCMain window_;
    applib::CZqModulProp properties_{{"EV", project(), "Haus"}, window_.GetActiveBar()};
    uikit::Grid* grid_ = nullptr;
    int calculations_ = 0;
    int area_ = 12;  ///< m², as the file has it
};

void fromEnter(benchmark::State& state) {
    Window window;
    bench::timeEnter(state, {.type = [&] { window.typeArea(); },
                             .enter = [&] { window.enter(); },
                             .count = [&] { return qint64{window.calculations()}; },
                             .stored = [&] { return window.stored(window.lastArea()); },
                             .counted = "calculations"});
}

void calculation(benchmark::State& state) {
    Window window;
    for ([[maybe_unused]] auto iteration : state)
        window.calculateAndRepaint();
}

const bench::Ratio enter("Facade cell: Enter to repainted result : calculation with commit and full repaint", 2,
                         fromEnter, calculation);

}  // namespace
