/// A window with a tree grid and a field beside it, and the user's hands.
#pragma once

#include "datalink/source/datasource.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/grid/view/cell_editor.h"
#include "support/windows.h"

#include <QVBoxLayout>

namespace grid {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Position; a failed comparison then prints (3, 4).
inline void PrintTo(Position at, std::ostream* stream) {
    *stream << "(" << at.col << ", " << at.row << ")";
}
}  // namespace grid

namespace gridctl {

using grid::Position;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace testing_support;

// A test must call create first: until then grid is null, and engine() and what builds on it would
// dereference it.
class GridTest : public testing::Test {
protected:
    void create(GridProperties properties) {
        // The layout makes the grid a child of the window, which deletes it. As errors is declared
        // before window, it still exists if the grid reports something while being destroyed.
        grid = new CGridctlCtrl(std::move(properties));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(field);
        on(&CGridctlCtrl::zqError, [this](auto, const corelib::CZqErrObject& error) { errors << error.sDesc; });
        show(window, {620, 300});
        grid->setFocus();
    }

    // An error that a test provokes on purpose must be fetched with takeErrors before this runs,
    // or the test fails.
    void TearDown() override {
        EXPECT_THAT(errors, IsEmpty());
        EXPECT_THAT(ui().errors, IsEmpty()) << ui().shown().toStdString();
    }

    template <class Signal, class Handler>
    void on(Signal signal, Handler handler) {
        // Without a context object the connection lasts until the grid is destroyed, after the
        // test body, so what the handler refers to must live that long.
        QObject::connect(grid, signal, handler);
    }

    CZqUGCtrl& engine() const { return grid->engine(); }
    Position current() const { return engine().current(); }
    QString textAt(Position at) const { return engine().fetch(at).text().trimmed(); }
    QPoint centerOf(Position at) const { return engine().cellRect(at).center(); }

    QStringList column(int col) const {
        QStringList texts;
        for (int row = 0; row < engine().sheet().rowCount(); ++row)
            texts << textAt({col, row});
        return texts;
    }

    void clickCell(Position at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(engine().viewport(), Qt::LeftButton, modifiers, centerOf(at));
        settle();
    }

    void enterAt(Position at, const QString& text) {
        engine().gotoCell(at);
        type(text);
        press(Qt::Key_Return);
    }

    QStringList takeErrors() { return std::exchange(errors, {}); }

    QStringList errors;
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    CGridctlCtrl* grid = nullptr;
};

}  // namespace gridctl
