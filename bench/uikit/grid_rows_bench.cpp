/// Pasting and deleting at the top of a numbered block, where every other record gets a new key.
#include "corehub/database/container.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/recording_ui.h"
#include "support/ratio.h"
#include "uikit/form/form.h"
#include "uikit/grid/grid.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QtEndian>

namespace {

using namespace corehub::columns;
using Col = uikit::GridColumn;

// A form with a grid bound to `count` records, all under the wall "A" and numbered from 1 without
// gaps. The benchmark drives it by selection and key events alone and checks the outcome by the
// block size and the commit counter.
class Layers {
public:
    explicit Layers(int count) {
        corehub::createDatabase(path_, {{{.name = "Schicht",
                                          .keys = {text("Wand", 8), int32("nNr")},
                                          .data = {text("sStoff", 20), single("fDicke")},
                                          .numeric = true}}});
        connection_ = corehub::CZqDbContainer::openConnection(path_);
        records_ = connection_->getTable("Schicht");
        records_->readBlockOf({"A"});
        for (int key = 1; key <= count; ++key) {
            records_->setTemplate({"A", key, "Ziegel", 0.24F});
            records_->update();
        }
        records_->updateBlock();
        records_->First();
        grid_ = form_.body().grid("zqSchichten",
                                  {Col::integer("Nr.", {.field = "nNr"}), Col::text("Baustoff", {.field = "sStoff"}),
                                   Col::number("Dicke", {.field = "fDicke", .decimals = 2})});
        form_.bind({records_});
    }

    // Rows count from 0, so 500 rows are 0 to 499; `rows` must be at least 1.
    void selectFirst(int rows) {
        grid_->engine().sheet().selection.startRows(0);
        grid_->engine().sheet().selection.extendRows(rows - 1);
    }

    // Goes straight to the engine, whatever has the focus, and sendEvent returns only after the
    // key has been handled.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&grid_->engine(), &event);
    }

    int count() const { return records_->BlockSize(); }

    /// SQLite counts them in the file's header.
    quint32 commits() const {
        // The counter is a big-endian number of four bytes, so the first 28 bytes of the file are
        // enough.
        constexpr int changeCounterOffset = 24;
        QFile file(path_);
        file.open(QIODevice::ReadOnly);
        return qFromBigEndian<quint32>(file.read(changeCounterOffset + 4).constData() + changeCounterOffset);
    }

private:
    QString path_ = core::joinPath(core::scratchFolder(), "bench.zq3");
    corehub::ConnectionPtr connection_;
    corelib::RecordsetPtr records_;
    // Declared after the records and the connection, so the form is destroyed while what it is
    // bound to still exists.
    uikit::Form form_{"Schichten"};
    uikit::Grid* grid_;
};

bench::Body changing(int rows, int count, bool paste) {
    return [=](benchmark::State& state) {
        core::RecordingUi ui;
        const core::UiScope scope(ui);
        // Declared after the UI scope, so the last grid is gone before the scope ends.
        std::optional<Layers> layers;
        for (auto _ : state) {
            state.PauseTiming();
            // Every iteration needs a new table, as the change alters the number of records. The
            // previous one is destroyed first, and this too stays outside the timing.
            layers.emplace(count);
            layers->selectFirst(rows);
            layers->press(Qt::Key_C, Qt::ControlModifier);
            ui.answers = {core::Answer::Yes};
            const quint32 commits = layers->commits();
            state.ResumeTiming();

            paste ? layers->press(Qt::Key_V, Qt::ControlModifier) : layers->press(Qt::Key_Delete);
            // Pasting 500 rows into 2,000 must leave 2,500 records and deleting them 1,500, each
            // with the counter raised by exactly one.
            if (layers->count() != count + (paste ? rows : -rows) || layers->commits() != commits + 1)
                state.SkipWithError("not done in one commit");
        }
    };
}

// Both the block and the changed rows grow tenfold. Linear work gives a ratio of about 10, but
// visiting every record for each changed row would give 100, as 500 × 2,000 is a hundred times 50
// × 200.
const bench::Ratio ratios[] = {
    {"Grid: paste 500 rows into 2,000 : 50 into 200", 15, changing(500, 2000, true), changing(50, 200, true)},
    {"Grid: delete 500 rows of 2,000 : 50 of 200", 15, changing(500, 2000, false), changing(50, 200, false)},
};

}  // namespace
