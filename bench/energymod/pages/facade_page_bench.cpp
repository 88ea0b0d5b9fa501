/// An edit on the facade page of a large building: from Enter in a cell to the repainted results.
#include "applib/modules/module_properties.h"
#include "energycalc/databases.h"
#include "energymod/features.h"
#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/tree/variants_tree.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/recording_ui.h"
#include "support/energy_project.h"
#include "support/ratio.h"
#include "uikit/grid/grid.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

namespace {

using namespace energymod;

constexpr int facadeCount = 20;
constexpr int areaColumn = 9;
// Counted from 0, as gotoCell takes it. The stored components are numbered from 1, so records are
// sought with wallRow + 1: grid row 1 is component 2.
constexpr int wallRow = 1;  ///< the rows alternate between windows and walls

/// The energy window on a file of one variant with 20 facades of 50 components, showing the first facade.
class FacadeWindow {
public:
    FacadeWindow() : file_{"EV", QDir(folder_.path()).filePath("Haus.zq3"), "Haus"} {
        QDir().mkpath(file_.sProjectPfad);
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        energycalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3");
        partscalc::createExampleFile(file_.sProjectPfad + "/Haus_BT.zq3");
        corehub::createDatabase(file_.path(), energycalc::moduleDatabase(),
                                [](corehub::CZqConnection& file) { bench::EnergyProject::fill(file, 1, facadeCount); });

        main_ = std::make_unique<CEVUCMain>(allFeatures());
        properties_.emplace(file_, main_->GetActiveBar());
        if (!main_->FormLoad(*properties_))
            throw core::Error("the energy file did not open");
        main_->FormActivate();
        main_->resize(1280, 800);
        main_->show();
        corelib::IZqRecordset& variant = *main_->data().Variante();
        variant.setValue("fVolumen", 5000);
        variant.update();
        // Picks facade 0 of variant 0 in the tree, which brings up its page. The grid is looked up
        // by object name only after the events have run, and a null result stops here instead of
        // at the first typed key.
        main_->infoPane().GetVariantenTree().SelectNode(CVLIndizes_t_("0", evFassade, "0"));
        settle();
        grid_ = main_->findChild<uikit::Grid*>("zqTreGrdBauteil");
        if (!grid_)
            throw core::Error("the facade page is not shown");
    }

    ~FacadeWindow() { main_->FormQueryUnload(applib::UnloadMode::Program); }

    /// Types a new area of a wall, up to the Enter that takes it.
    void typeArea() {
        grid_->setFocus();
        grid_->engine().gotoCell({areaColumn, wallRow});
        // The area rises by one each time, so an edit does not repeat the stored value: 12 becomes
        // 13, sent as the keys 1 and 3. The focus widget is asked for again before each key, as
        // typing may hand the focus to an editor. For digits the Unicode value equals Qt's key
        // code.
        for (const QChar digit : QString::number(++area_)) {
            QKeyEvent press(QEvent::KeyPress, digit.unicode(), Qt::NoModifier, digit);
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    }
    void pressEnter() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        // The waiting belongs to the measured time: what Enter only posts, such as paint events,
        // is handled here.
        settle();
    }
    /// The same change without the page: stored, calculated with its commit, and the window painted once.
    void changeAreaAndRepaint() {
        const corelib::RecordsetPtr wall = main_->data().EVCalc().Didiraz()->clone();
        if (!wall->seek({"0", "0", wallRow + 1}))
            throw core::Error("no wall");
        wall->setValue("A_BT", ++area_);
        wall->update();
        benchmark::DoNotOptimize(main_->data().calcEnEVAll());
        main_->repaint();
    }
    /// That the edit reached the file.
    float storedArea() const {
        const corelib::RecordsetPtr wall = main_->data().EVCalc().Didiraz()->clone();
        // A missing row gives 0, which differs from area_, as that starts at 12 and only grows.
        return wall->seek({"0", "0", wallRow + 1}) ? wall->single("A_BT") : 0;
    }
    int area() const { return area_; }

private:
    static void settle() {
        // Handling one event can post others, so a single pass may leave some behind; the fixed
        // count also ends when events keep coming.
        for (int round = 0; round < 4; ++round)
            QApplication::processEvents();
    }

    // Stands before file_, whose path is built from it, and is therefore destroyed after the
    // window.
    QTemporaryDir folder_;
    applib::ModuleFile file_;
    std::unique_ptr<CEVUCMain> main_;
    // Optional because it needs the bar of main_, which exists only once the constructor's body
    // has made the window.
    std::optional<applib::CZqModulProp> properties_;
    uikit::Grid* grid_ = nullptr;
    int area_ = 12;
};

bench::Body enterInCell() {
    return [](benchmark::State& state) {
        core::RecordingUi ui;
        // Set before the window is made, and so still in force while its destructor unloads it.
        const core::UiScope scope(ui);
        FacadeWindow window;
        for ([[maybe_unused]] auto iteration : state) {
            state.PauseTiming();
            window.typeArea();
            state.ResumeTiming();
            window.pressEnter();
        }
        if (window.storedArea() != static_cast<float>(window.area()))
            state.SkipWithError("the typed area was not stored");
    };
}

bench::Body calculationAndRepaint() {
    return [](benchmark::State& state) {
        core::RecordingUi ui;
        const core::UiScope scope(ui);
        FacadeWindow window;
        for ([[maybe_unused]] auto iteration : state)
            window.changeAreaAndRepaint();
    };
}

// The typing is left out of the first time, so Enter with all that the page does may take at most
// twice the bare calculation and repaint.
const bench::Ratio edit("Facade page: Enter in a cell : calculation with commit and a repaint", 2, enterInCell(),
                        calculationAndRepaint());

}  // namespace
