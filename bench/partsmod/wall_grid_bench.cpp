/// How long the components window keeps the user waiting after a thickness typed into the wall grid, against what
/// the edit must cost, and that the edit reaches the file in exactly one commit.
#include "applib/modules/module_properties.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "gridctl/engine/bound_grid.h"
#include "partscalc/calc.h"
#include "partscalc/first_start.h"
#include "partsmod/main_control.h"
#include "support/grid_edit.h"
#include "support/ratio.h"
#include "uikit/grid/grid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

constexpr auto project = corelib::ZqDbKind_Project;
constexpr int thicknessColumn = 2;
constexpr int editedLayer = 2;  ///< from 1

/// The window on the example file, standing on its first outer wall.
class Window {
public:
    Window() {
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        partscalc::createExampleFile(file_.path());
        if (!window_.FormLoad(properties_))
            throw core::Error("The components file does not open");
        window_.FormActivate();
        bench::showActive(window_);
        grid_ = window_.findChild<uikit::Grid*>("zqtgrWandschicht");
        if (!grid_)
            throw core::Error("The wall grid is missing");
        grid_->setFocus();
        QApplication::processEvents();
        calc_.init(container_, file_.path());
    }
    ~Window() { window_.FormQueryUnload(applib::UnloadMode::Program); }

    /// Starts the cell's editor with another thickness in mm; Enter is left to `enter`.
    void typeThickness() {
        grid_->engine().gotoCell({thicknessColumn, editedLayer - 1});
        bench::typeNumber(grid_->engine(), nextThickness());
    }
    void enter() { bench::pressEnter(grid_->engine()); }

    /// The same edit straight into the layer, the calculation that it needs in the same commit, and a repaint.
    void calculateAndRepaint() {
        calc_.ZqConnection(project)->transact([&] {
            calc_.Element(project)->seek({partscalc::ZQ_GR_Aussenwand, "AW1"});
            corelib::IZqRecordset& layers = *calc_.Wand(project);
            layers.seek({partscalc::ZQ_GR_Aussenwand, "AW1", editedLayer});
            layers.setValue("Dicke", nextThickness() / 1000.0);
            layers.update();
            layers.updateBlock();
            calc_.calculate(project);
        });
        window_.repaint();
    }

    /// SQLite counts them in the file's header.
    quint32 commits() const {
        constexpr int changeCounterOffset = 24;
        QFile file(file_.path());
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return qFromBigEndian<quint32>(file.read(changeCounterOffset + 4).constData() + changeCounterOffset);
    }
    /// As the file has it, read through a connection of its own.
    bool stored(int millimetres) const {
        const corehub::ConnectionPtr file = corehub::CZqDbContainer::openConnection(file_.path());
        const corelib::RecordsetPtr layers = file->getTable("BT_Wandschicht", false);
        return layers->seek({partscalc::ZQ_GR_Aussenwand, "AW1", editedLayer}) &&
               qRound(layers->real("Dicke") * 1000) == millimetres;
    }
    int lastThickness() const { return thickness_; }

private:
    int nextThickness() { return thickness_ = thickness_ == 180 ? 190 : 180; }

    QTemporaryDir folder_;
    const applib::ModuleFile file_{"BT", folder_.filePath("Haus.zq3"), "Haus"};
    partsmod::CBTUCMain window_;
    applib::CZqModulProp properties_{file_, window_.GetActiveBar()};
    uikit::Grid* grid_ = nullptr;
    corehub::CZqDbContainer container_;
    partscalc::ZqCalc calc_;
    int thickness_ = 0;
};

void fromEnter(benchmark::State& state) {
    Window window;
    bench::timeEnter(state, {.type = [&] { window.typeThickness(); },
                             .enter = [&] { window.enter(); },
                             .count = [&] { return qint64{window.commits()}; },
                             .stored = [&] { return window.stored(window.lastThickness()); },
                             .counted = "commits"});
}

void calculation(benchmark::State& state) {
    Window window;
    for ([[maybe_unused]] auto iteration : state)
        window.calculateAndRepaint();
}

const bench::Ratio
    enter("Wall grid: Enter to result counts exactly one commit : calculation with commit and full repaint", 2,
          fromEnter, calculation);

}  // namespace
