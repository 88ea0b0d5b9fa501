/// A random walk of typing through the number fields and cells of a window, with input proposals present. Each step
/// types one random sequence of keys into one field or cell and leaves it with Tab, Enter or a click elsewhere:
/// once with the completion of proposals switched off and once with it on, each time over the same value, which
/// the field also remembers. With the completion on, the field must end with what the same keys give without it,
/// or, where a completion still stood when the field was left, with what typing the completed text gives.
#pragma once

#include "gridctl/engine/bound_grid.h"
#include "platform/forms/controls.h"
#include "platform/grid/view/cell_editor.h"
#include "support/random_walk.h"
#include "support/support.h"
#include "support/windows.h"
#include "uikit/grid/grid.h"
#include "uikit/manager/declaration.h"
#include "uikit/test_host.h"

#include <QApplication>
#include <QLineEdit>

#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <random>

namespace testing_support {

class TypingWalk {
public:
    /// `wander` takes the window to another page, or makes its fields take input, and says what it did; it may
    /// draw from the walk's numbers.
    using Wander = std::function<std::string(TypingWalk&)>;

    TypingWalk(QWidget& window, TestHost& host, unsigned seed, Wander wander)
        : window_(window), host_(host), random_(seed), log_(seed), wander_(std::move(wander)) {}

    int any(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return any(100) < percent; }

    /// Steps until `steps` have typed; false with the fault reported.
    bool run(int steps) {
        for (int typedSteps = 0, tries = 0; typedSteps < steps && tries < steps * 20; ++tries) {
            if (tries == 0 || chance(25))
                log_.add(wander_(*this));
            const std::optional<bool> typed = step();
            if (!typed)
                continue;
            if (!*typed)
                return false;
            ++typedSteps;
            ++typedInTotal;
        }
        return true;
    }

    WalkLog& log() { return log_; }

    /// The steps that typed, over every walk, and those in which a completion stood when the field was left.
    static inline int typedInTotal = 0;
    static inline int completedInTotal = 0;

private:
    enum class Leave { Tab, Enter, Click };

    /// A field or a cell that takes numbers.
    struct Target {
        QLineEdit* field = nullptr;
        uikit::Grid* grid = nullptr;
        grid::Position at{};
        datalink::ColumnSettings column;

        bool takesInput() const {
            if (field)
                return field->isVisible() && field->isEnabled() && !field->isReadOnly() && !forms::isLocked(field);
            return grid->isVisible() && grid->isEnabled() && grid->AllowUpdate();
        }
        std::string name() const {
            if (field)
                return field->objectName().toStdString();
            return grid->objectName().toStdString() + " " + std::to_string(at.col) + "," + std::to_string(at.row) +
                   " (" + column.typeCode().toStdString() + std::to_string(column.decimals) + ")";
        }
    };

    static bool isNumber(const datalink::ColumnSettings& column) {
        return (column.type == datalink::TypI || column.type == datalink::TypF) && !column.locked &&
               !column.noProposals;
    }

    static bool inGrid(const QWidget* widget) {
        for (; widget; widget = widget->parentWidget())
            if (qobject_cast<const uikit::Grid*>(widget))
                return true;
        return false;
    }

    std::vector<Target> targets() const {
        std::vector<Target> found;
        for (QLineEdit* field : window_.findChildren<QLineEdit*>()) {
            const uikit::Declaration* declared = uikit::declarationOf(field);
            if (!declared || declared->properties.columns().empty() || inGrid(field))
                continue;
            Target target{.field = field, .column = declared->properties.column(0)};
            if (isNumber(target.column) && target.takesInput())
                found.push_back(target);
        }
        for (uikit::Grid* grid : window_.findChildren<uikit::Grid*>()) {
            const uikit::Declaration* declared = uikit::declarationOf(grid);
            if (!declared || !grid->isVisible() || !grid->isEnabled() || !grid->AllowUpdate())
                continue;
            const gridctl::CZqUGCtrl& engine = grid->engine();
            // The row for a new record is left out: a value without a key there is dropped with the row.
            const int rows = engine.sheet().rowCount() - (grid->AllowAddNew() ? 1 : 0);
            for (int col = engine.leftColumn(); col <= engine.rightColumn(); ++col)
                for (int row = engine.topRow(); row <= std::min(engine.bottomRow(), rows - 1); ++row)
                    if (col >= 0 && col < std::ssize(declared->properties.columns()) && row >= 0 &&
                        isNumber(declared->properties.column(col)))
                        found.push_back({.grid = grid, .at = {col, row}, .column = declared->properties.column(col)});
        }
        return found;
    }

    /// A value the column takes, as the user writes it.
    QString valueFor(const datalink::ColumnSettings& column) {
        const double low = column.min.tested ? column.min.value : 0;
        const double high = column.max.tested ? column.max.value : std::max(low, 0.0) + 100;
        const double value = std::uniform_real_distribution<double>(low, high)(random_);
        const int decimals = column.type == datalink::TypI ? 0 : std::clamp(column.decimals, 0, 3);
        QString text = QLocale(QLocale::German).toString(value, 'f', any(decimals + 1));
        text.remove('.');
        if (column.maxChars > 0 && text.size() > column.maxChars)
            text = text.left(column.maxChars);
        return text.endsWith(',') ? text.chopped(1) : text;
    }

    /// Keys as a user in a hurry types them: mostly digits, now and then a separator, a minus, a letter, a blank,
    /// Backspace or Delete. Often the first is that of the value remembered.
    QString keysFor(const QString& remembered) {
        const QString others = QStringLiteral(",.-\u2212a \b\x7f");
        QString keys = chance(60) && !remembered.isEmpty() ? QString(remembered.front()) : QString();
        for (int count = 1 + any(6); keys.size() < count;)
            keys += chance(70) ? QChar(u'0' + any(10)) : others[any(static_cast<int>(others.size()))];
        return keys;
    }

    static QString shownKeys(const QString& keys) {
        return QString(keys).replace('\b', "<BS>").replace('\x7f', "<Del>");
    }

    static const char* nameOf(Leave leave) {
        return leave == Leave::Tab ? "Tab" : leave == Leave::Enter ? "Enter" : "a click elsewhere";
    }

    /// What the field or cell shows.
    static QString shown(const Target& target) {
        if (target.field)
            return target.field->text();
        const grid::CellEditor& editor = target.grid->engine().editor();
        if (editor.isVisible())
            return editor.text();
        return target.grid->engine().fetch(target.at).text().trimmed();
    }

    void focus(const Target& target) {
        if (target.field) {
            target.field->setFocus();
        } else {
            target.grid->setFocus();
            target.grid->engine().gotoCell(target.at);
        }
        settle();
    }

    void typeKeys(const QString& keys) {
        for (const QChar key : keys) {
            if (key == u'\b')
                press(Qt::Key_Backspace);
            else if (key == u'\x7f')
                press(Qt::Key_Delete);
            else
                type(key);
            settle();
        }
    }

    static void leave(Leave how, const Target& elsewhere) {
        if (how == Leave::Tab) {
            press(Qt::Key_Tab);
        } else if (how == Leave::Enter) {
            press(Qt::Key_Return);
        } else if (elsewhere.field) {
            QTest::mouseClick(elsewhere.field, Qt::LeftButton, {}, elsewhere.field->rect().center());
        } else {
            gridctl::CZqUGCtrl& engine = elsewhere.grid->engine();
            QTest::mouseClick(engine.viewport(), Qt::LeftButton, {}, engine.cellRect(elsewhere.at).center());
        }
        settle();
    }

    /// Types the keys over `start` with the completion on or off and leaves; what was shown before leaving and
    /// after.
    std::pair<QString, QString> typed(const Target& target, const QString& start, const QString& keys, bool complete,
                                      Leave how, const Target& elsewhere) {
        setCompletion(false);
        focus(target);
        typeKeys(start);
        press(Qt::Key_Tab);
        setCompletion(complete);
        focus(target);
        typeKeys(keys);
        const QString before = shown(target);
        leave(how, elsewhere);
        const QString after = shown(target);
        setCompletion(true);
        // A refusal of a value out of range is the program's answer to what was typed, not a fault of the walk.
        ui().messages.clear();
        return {before, after};
    }

    void setCompletion(bool on) { host_.bar.tool("tZqIntelliSense").setChecked(on); }

    /// Nothing if there was nothing to type into; else whether all held.
    std::optional<bool> step() {
        const std::vector<Target> all = targets();
        if (all.size() < 2)
            return std::nullopt;
        const Target target = all[static_cast<std::size_t>(any(static_cast<int>(all.size())))];
        // A click elsewhere goes to another field, or to another cell of the row: a click on another row may choose
        // another element, whose values the field then shows.
        std::vector<Target> others;
        for (const Target& other : all)
            if (target.field ? other.field && other.field != target.field
                             : other.grid == target.grid && other.at.row == target.at.row && other.at != target.at)
                others.push_back(other);
        const Leave how = static_cast<Leave>(any(others.empty() ? 2 : 3));
        const Target elsewhere =
            how == Leave::Click ? others[static_cast<std::size_t>(any(static_cast<int>(others.size())))] : target;
        const QString start = valueFor(target.column);
        const QString keys = keysFor(start);
        log_.add("over " + start.toStdString() + " type " + shownKeys(keys).toStdString() + " into " + target.name() +
                 ", then " + nameOf(how) + (how == Leave::Click ? " on " + elsewhere.name() : std::string()));

        const auto [plainBefore, plain] = typed(target, start, keys, false, how, elsewhere);
        if (!target.takesInput())
            return std::nullopt;
        const auto [completedBefore, completed] = typed(target, start, keys, true, how, elsewhere);
        if (completedBefore == plainBefore) {
            // Where the field's answer to the same text depends on what was typed before, as on the valve sheet,
            // where a value given frees or locks the others, the keys are typed once more without proposals.
            if (completed != plain && typed(target, start, keys, false, how, elsewhere).second != completed)
                return log_.fail("with proposals it shows \"" + completed.toStdString() + "\", without \"" +
                                 plain.toStdString() + "\" (before leaving both showed \"" + plainBefore.toStdString() +
                                 "\")");
            return true;
        }
        // A completion stood when the field was left: it was taken as if it had been typed.
        ++completedInTotal;
        if (!completedBefore.startsWith(plainBefore))
            return log_.fail("with proposals the keys gave \"" + completedBefore.toStdString() + "\", without \"" +
                             plainBefore.toStdString() + "\"");
        const auto [acceptedBefore, accepted] = typed(target, start, completedBefore, false, how, elsewhere);
        if (completed != accepted)
            return log_.fail("the completion \"" + completedBefore.toStdString() + "\" left as \"" +
                             completed.toStdString() + "\", typed out as \"" + accepted.toStdString() + "\"");
        return true;
    }

    QWidget& window_;
    TestHost& host_;
    std::mt19937 random_;
    WalkLog log_;
    Wander wander_;
};

/// The seeds and the typing steps per seed: OMNIVAR_TYPING_WALK_SEEDS ("1,2,3" or a count "20x") and
/// OMNIVAR_TYPING_WALK_STEPS.
inline WalkSize typingWalkSize(std::vector<unsigned> seeds, int steps) {
    WalkSize size{seedsAsked("OMNIVAR_TYPING_WALK_SEEDS", std::move(seeds)), steps};
    if (const int asked = qEnvironmentVariableIntValue("OMNIVAR_TYPING_WALK_STEPS"); asked > 0)
        size.steps = asked;
    return size;
}

/// Walks with each seed of the run, on the window that `window` gives for it (a fresh one, or the same each time),
/// and prints how much was typed. A failing seed does not end the run; the seeds that failed are listed at its end.
inline void walkEachTypingSeed(const std::function<QWidget&()>& window, TestHost& host,
                               const TypingWalk::Wander& wander) {
    const WalkSize size = typingWalkSize({1, 2}, 40);
    const auto started = std::chrono::steady_clock::now();
    std::optional<qsizetype> firstWidgets;
    walkEverySeed(size.seeds, [&](unsigned seed) {
        TypingWalk walk(window(), host, seed, wander);
        const bool held = walk.run(size.steps);
        // The pages a window retires are deleted later, by the event loop, which processing the events of a step
        // does not reach: without this every page ever shown stays, and a long run slows and grows without end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With those gone, a seed leaves about as many widgets as the first did.
        const qsizetype widgets = QApplication::allWidgets().size();
        if (!firstWidgets)
            firstWidgets = widgets;
        EXPECT_LE(widgets, *firstWidgets * 3 / 2 + 200) << "after seed " << seed << " widgets pile up";
        return held;
    });
    std::cout << size.seeds.size() << " seeds, " << TypingWalk::typedInTotal << " typing steps ("
              << TypingWalk::completedInTotal << " left with a completion) in "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()
              << " s\n";
}

}  // namespace testing_support
