/*
 * Writes a net of pipes and tees to a file and times five operations on it at two sizes: load,
 * redraw, preview, undo with redo, and save. Loading works on a bare element list, while the other
 * four open the net in a window through GridWindow. Each body prepares its net before its loop, so
 * that only the operation itself is measured.
 */
#include "bldmodel/net_fixture.h"
#include "support/ratio.h"

#include <QTemporaryDir>

#include <sstream>

namespace bldmodel {
namespace {

using namespace testkinds;

/// Length of a run pipe and of a branch, internal units.
constexpr std::int32_t runLength = 1000;
constexpr std::int32_t branchLength = 500;
/// Tees per row of the grid.
constexpr std::int32_t teesPerRow = 100;

// The base has to be set first, because both openings take their direction from getBase(0):
// opening 0 gets the vector itself and opening 1 its opposite.
void frame(ZqElementsABC_t_& pipe) {
    pipe.setXbase();
    pipe.setYbase();
    pipe.setZbase();
    pipe.initOpen(0, pipe.getBase(0));
    pipe.initOpen(1, -pipe.getBase(0));
}

// A connection consists of two links, one on each side. Both are set here so that the net can be
// followed from either element.
void join(ZqElementsABC_t_& a, std::uint16_t i, ZqElementsABC_t_& b, std::uint16_t j) {
    a.open(i).setNeighbour(&b);
    b.open(j).setNeighbour(&a);
}

/// Rows of pipes along x with a tee and a branch along y after each pipe: about `count` elements.
void writeGrid(const QString& path, std::int32_t count) {
    ZqElementList_t_ list;
    std::uint32_t id = 1;
    // Each cell holds three elements and the division drops the rest: a count of 2,000 gives 666
    // cells and 1,998 elements.
    const std::int32_t cells = count / 3;
    ZqElementsABC_t_* previous = nullptr;
    for (std::int32_t c = 0; c < cells; ++c) {
        const std::int32_t row = c / teesPerRow, column = c % teesPerRow;
        // Rows lie 2,000 units apart and a branch is 500 long, so branches do not touch the next
        // row. Cell 250 is in row 2, column 50: its pipe runs from x = 50,000 to 51,000 at y =
        // 4,000.
        const std::int32_t y = row * 4 * branchLength;
        const ZqVectorLong_t_ from(column * runLength, y, 0), to((column + 1) * runLength, y, 0);
        auto* pipe = new TestPipe(from, to);
        frame(*pipe);
        pipe->setId(id++);
        // The first pipe of a row has no predecessor, which leaves the rows unconnected to each
        // other. Within a row, opening 2 of the last tee leads to the start of the next pipe.
        if (column > 0 && previous)
            join(*previous, 2, *pipe, 0);
        auto* tee = new TestTee(to, {0, 1, 0}, {1, 0, 0});
        tee->setId(id++);
        join(*pipe, 1, *tee, 1);
        auto* branch = new TestPipe(to, to + ZqVectorLong_t_(0, branchLength, 0));
        frame(*branch);
        branch->setId(id++);
        // With this the tee is complete: opening 0 holds the branch, 1 the pipe before it and 2
        // waits for the next cell.
        join(*tee, 0, *branch, 0);
        for (ZqElementsABC_t_* e : {static_cast<ZqElementsABC_t_*>(pipe), static_cast<ZqElementsABC_t_*>(tee),
                                    static_cast<ZqElementsABC_t_*>(branch)})
            list.add(e);
        previous = tee;
    }
    list.save(path, 100);
    // The elements come from plain new, so they are released here, after the file has been
    // written.
    list.clearAndDestroy();
}

/// A window on a grid net of about `count` elements.
struct GridWindow {
    explicit GridWindow(std::int32_t count) {
        // The file must exist before the window is made on its folder.
        writeGrid(folder.filePath("net_rcd.zq3"), count);
        window = std::make_unique<testing::NetWindow>(folder.path());
        window->screen.log.clear();
    }
    // Members are destroyed in reverse order, so the window goes before the folder it works in.
    // The reference below also needs the sandbox to be constructed first.
    testing_support::Sandbox sandbox;
    QTemporaryDir& folder = sandbox.folder;
    std::unique_ptr<testing::NetWindow> window;
};

bench::Body loading(std::int32_t count) {
    return [count](benchmark::State& state) {
        const QTemporaryDir folder;
        const QString path = folder.filePath("net_rcd.zq3");
        writeGrid(path, count);
        for (auto _ : state) {
            ZqElementList_t_ list;
            list.setFactory(make);
            list.load(path, 100);
            // Init follows the load because it works on the elements the load has put into the
            // list.
            list.init(nullptr, 0);
            benchmark::DoNotOptimize(list.getCount());
            list.clearAndDestroy();
        }
    };
}

bench::Body redrawing(std::int32_t count) {
    return [count](benchmark::State& state) {
        GridWindow grid(count);
        // Only the recording: what a view does for window data, without a surface behind it.
        grid.window->canvas.setScreen(nullptr);
        for (auto _ : state)
            grid.window->document.redraw(true);
    };
}

bench::Body previewing(std::int32_t count) {
    return [count](benchmark::State& state) {
        GridWindow grid(count);
        Zq3dData_t_& document = grid.window->document;
        Zq3dReverse_t_ preview(1);
        // The free end of the first branch: the preview pipe leaves it along y.
        const ZqVectorLong_t_ start(runLength, branchLength, 0);
        std::int32_t step = 0;
        for (auto _ : state) {
            // Takes back the preview of the round before, so the document never gathers more than
            // one.
            preview.reverse(document, nullptr);
            // The length runs through 50 values: step 0 gives 100, step 49 gives 590 and step 50
            // starts at 100 again.
            ZqElementsABC_t_* work = new TestPipe(start, start + ZqVectorLong_t_(0, 100 + 10 * (step++ % 50), 0));
            work->setWorkFlag(ZqElementsABC_t_::ZqWork_Adding);
            document.netEditing().addTest(work, preview, true);
            grid.window->screen.log.clear();
        }
        // The last preview is still in the document after the loop and is taken back before the
        // window goes.
        preview.reverse(document, nullptr);
    };
}

bench::Body undoing(std::int32_t count) {
    return [count](benchmark::State& state) {
        GridWindow grid(count);
        const ZqVectorLong_t_ start(runLength, branchLength, 0);
        // This pipe is the one step that each round undoes and redoes, so every round begins from
        // the same net.
        grid.window->pipe(start, start + ZqVectorLong_t_(0, 700, 0));
        for (auto _ : state) {
            grid.window->container.undo();
            grid.window->container.redo();
            grid.window->screen.log.clear();
        }
    };
}

bench::Body saving(std::int32_t count) {
    return [count](benchmark::State& state) {
        GridWindow grid(count);
        for (auto _ : state)
            grid.window->container.elements().save(grid.window->netPath(), 100);
    };
}

const bench::Ratio loadRatio("Net: load and init 20,000 : 2,000 elements", 15, loading(20'000), loading(2'000));
const bench::Ratio redrawRatio("Net: redraw 20,000 : 2,000 elements", 15, redrawing(20'000), redrawing(2'000));
// A round changes a single pipe at either size; only the net around it is ten times larger.
const bench::Ratio previewRatio("Net: pipe preview on a mouse move 20,000 : 2,000 elements", 2, previewing(20'000),
                                previewing(2'000));
const bench::Ratio undoRatio("Net: undo and redo of one step 20,000 : 2,000 elements", 2, undoing(20'000),
                             undoing(2'000));
const bench::Ratio saveRatio("Net: save 20,000 : 2,000 elements", 15, saving(20'000), saving(2'000));

}  // namespace
}  // namespace bldmodel
