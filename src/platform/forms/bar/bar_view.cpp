/*
 * Builds menus and tool bars in a main window from the bands of a `Bar`, and turns what the user
 * does to them into a byte string that can be read back. `show` first clears what stands there,
 * then makes the widgets, and only then restores the arrangement, because restoring finds tool
 * bars by their object names. While the customise dialog is open, an event filter on the
 * application turns presses on buttons into drags and drops into calls of `insertTool` and
 * `removeTool`. Those two, `fill` and `toolsOn` work on the live actions of a tool bar, so
 * `arrangement` reads the state from the widgets and no second record of it is kept.
 */
#include "platform/forms/bar/bar_view.h"

#include "platform/core/locale.h"
#include "platform/core/text.h"
#include "platform/forms/bar/customise_dialog.h"
#include "platform/forms/controls.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QIODevice>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace forms {
namespace {

constexpr QSize toolIconSize(20, 20);
constexpr QSize emptyBarSize(60, 28);  ///< pixels; room to drop the first command on a bar of one's own
constexpr const char* ownProperty = "ownBar";
// Object names of the user's own bars begin with this; `restore` makes no own bar from a stored
// name that lacks it.
constexpr const char* ownPrefix = "bdOwn";
constexpr const char* buttonFormat = "application/x-omnivar-bar-button";

// The arrangement is a checksum and then, when the user has changed the bars, this marker with the changes,
// and the window's own record of its tool bars.
constexpr QByteArrayView changesMarker = "OVBARS1\n";
// The counts are checked against these limits before a loop trusts them, so a bad count is refused
// at once instead of growing the lists.
constexpr quint32 mostBars = 256;
constexpr quint32 mostTools = 1024;

/// Qt trusts the counts in a saved state, so a damaged one must not reach it.
QByteArray checksum(const QByteArray& state) {
    // The hash stands in front of the state it covers. Its length does not depend on the input,
    // which is why `restore` can hash nothing at all to learn how many bytes to skip.
    return QCryptographicHash::hash(state, QCryptographicHash::Md5);
}

// One tool bar that differs from what the bar lists for it. `name` is the object name, `caption`
// the title, and `tools` holds object names of commands with `Band::separator` between them, in
// the order shown.
struct StoredBar {
    QString name;
    QString caption;
    bool own = false;
    QStringList tools;
};

// Reader and writer both call this before anything else. The fixed byte order and stream version
// keep stored arrangements readable when the program runs with a later Qt or on another machine.
void prepare(QDataStream& stream) {
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setVersion(QDataStream::Qt_6_4);
}

/// False for changes that cannot be read; `stateAt` is where the window's record begins.
bool readChanges(const QByteArray& payload, std::vector<StoredBar>& bars, qint64& stateAt) {
    QDataStream in(payload);
    prepare(in);
    // The caller has already seen the marker at the start, so it is passed over without another
    // comparison.
    in.skipRawData(static_cast<int>(changesMarker.size()));
    quint32 count = 0;
    in >> count;
    if (count > mostBars)
        return false;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        // The entry is added before it is read, so after a failure the list may end in a half-read
        // bar. The caller must drop the whole list when the result is false.
        StoredBar& bar = bars.emplace_back();
        quint8 own = 0;
        quint32 tools = 0;
        in >> bar.name >> bar.caption >> own >> tools;
        if (tools > mostTools)
            return false;
        bar.own = own != 0;
        for (quint32 j = 0; j < tools && in.status() == QDataStream::Ok; ++j)
            in >> bar.tools.emplace_back();
    }
    // Counted from the start of the payload, marker included, so the caller can cut the window's
    // record out with it directly.
    stateAt = in.device()->pos();
    return in.status() == QDataStream::Ok;
}

// Order and length count too: the same commands in another order make a changed bar.
bool sameTools(const QStringList& shown, const QStringList& listed) {
    return std::ranges::equal(shown, listed, [](const QString& a, const QString& b) { return core::sameName(a, b); });
}

// The index before which a drop at `at` inserts: that of the first visible button whose middle
// lies beyond the point, or the number of actions if there is none. With two buttons 24 pixels
// wide at x 0 and 24, the middles are 11 and 35, so a drop at 20 gives 1 and one at 40 gives 2.
int dropPosition(const QToolBar& toolBar, QPoint at) {
    const QList<QAction*> actions = toolBar.actions();
    for (int i = 0; i < actions.size(); ++i) {
        const QWidget* button = toolBar.widgetForAction(actions[i]);
        // Actions without a visible button are passed over but still counted in `i`, since the
        // result is an index into the full list of actions.
        if (!button || !button->isVisible())
            continue;
        const QPoint middle = button->geometry().center();
        if (toolBar.orientation() == Qt::Horizontal ? at.x() < middle.x() : at.y() < middle.y())
            return i;
    }
    return static_cast<int>(actions.size());
}

// The order is that of `CustomiseText`, whose values `text` uses as indexes here. A text added to
// one must be added to the other at the same place.
const std::array<const char*, 26>& englishTexts() {
    static const std::array<const char*, 26> texts{
        "Customize",
        "Toolbars",
        "Commands",
        "Toolbars:",
        "New...",
        "Rename...",
        "Delete",
        "Reset...",
        "Categories:",
        "Commands:",
        "Description",
        "Close",
        "New Toolbar",
        "Toolbar name:",
        "OK",
        "Cancel",
        "Rename Toolbar",
        "Are you sure you want to delete the toolbar?",
        "Customize",
        "A toolbar with this name already exists. Please enter another name.",
        "Ctrl",
        "Shift",
        "Ins",
        "Del",
        "Backspace",
        "Alt"};
    return texts;
}

}  // namespace

BarView::BarView(QMainWindow& window) : window_(window) {}

BarView::~BarView() {
    // The dialog works through this view, so it goes first, while the members are still alive. Its
    // `destroyed` signal already ends customising; the call below covers the case without a dialog
    // and does no harm when repeated.
    delete dialog_;
    stopCustomising();
}

void BarView::show(Bar& bar, const QByteArray& arrangement) {
    // Stores the arrangement of the bar shown until now in that bar before its widgets go.
    clear();
    bar_ = &bar;
    connect(bar_, &Bar::floatRequested, this, &BarView::letFloat);
    window_.addActions(bar.tools());  // shortcuts work even for tools that no open menu shows
    // Popup bands get no widget of their own here; a menu is made for one when a tool in the menu
    // bar refers to it.
    for (const Band& band : bar.bands()) {
        if (band.kind == Band::Kind::MenuBar) {
            addMenus(band);
        } else if (band.kind != Band::Kind::Popup) {
            QToolBar& toolBar = addToolBar(band.name, band.caption, false);
            if (band.kind == Band::Kind::RightToolBar) {
                // The expanding spacer pushes the commands added after it to the right end. It is
                // no command of the bar, so `fill` and `toolsOn` pass over it, and `barBefore`
                // knows it by its size policy.
                auto* spacer = new QWidget;
                spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                toolBar.addWidget(spacer);
            }
            fill(toolBar, band.tools);
        }
    }
    // The bar's own layout is newer than what the window kept of it.
    const QByteArray own = bar.layoutData();
    restore(own.isEmpty() ? arrangement : own);
    connect(bar_, &Bar::layoutWanted, this, [this] { bar_->keepLayoutData(this->arrangement()); });
    connect(bar_, &Bar::layoutChanged, this, &BarView::restore);
}

void BarView::restore(const QByteArray& arrangement) {
    // An input shorter than the checksum, an empty one included, leaves an empty payload and then
    // fails the comparison below, so the tool bars stay as they are.
    const QByteArray payload = arrangement.mid(checksum({}).size());
    if (!arrangement.startsWith(checksum(payload)))
        return;
    std::vector<StoredBar> stored;
    qint64 stateAt = 0;
    // Without the marker the user had changed no bar: `stored` stays empty, `stateAt` stays 0, and
    // the whole payload is the window's record.
    if (payload.startsWith(changesMarker) && !readChanges(payload, stored, stateAt))
        return;

    // Back to what the bar lists, so that the stored differences apply to a known start. The loop
    // runs over a copy because `deleteToolBar` takes bars out of `toolBars_`.
    for (QToolBar* toolBar : QList(toolBars_)) {
        if (isOwn(*toolBar))
            deleteToolBar(*toolBar);
        else if (customisable(toolBar))
            resetToolBar(*toolBar);
    }
    for (StoredBar& bar : stored) {
        for (QString& tool : bar.tools)
            tool = bar_->currentName(tool);
        const auto shown = std::ranges::find(toolBars_, bar.name, &QObject::objectName);
        // An own bar is made only if its name is free among the shown tool bars and the bands, so
        // a second entry with the same name is dropped. Other entries must match a tool bar that
        // may be customised; what fits neither case is skipped.
        if (bar.own && shown == toolBars_.end() && !bar_->findBand(bar.name) && bar.name.startsWith(ownPrefix))
            fill(addToolBar(bar.name, bar.caption, true), bar.tools);
        else if (!bar.own && shown != toolBars_.end() && customisable(*shown))
            fill(**shown, bar.tools);
    }
    // Comes last because the window places tool bars by object name, and the user's own ones exist
    // only from here on.
    window_.restoreState(payload.mid(stateAt));
}

void BarView::clear() {
    if (dialog_)
        dialog_->close();
    // The dialog deletes itself later, from the event loop, so its `destroyed` signal would come
    // too late to take the event filter off.
    stopCustomising();
    // Must come before the tool bars are taken away, since `arrangement` reads them and needs
    // `bar_`.
    if (bar_)
        bar_->keepLayoutData(arrangement());
    // Takes off all actions of the window, including those that `show` did not add.
    for (QAction* tool : window_.actions())
        window_.removeAction(tool);
    // A click in one of these may be what swaps the bar, so they go later.
    window_.menuBar()->clear();
    for (QMenu* menu : std::exchange(menus_, {})) {
        menu->clear();
        menu->deleteLater();
    }
    for (QToolBar* toolBar : std::exchange(toolBars_, {})) {
        window_.removeToolBar(toolBar);
        // The bar remains a child of the window until the event loop deletes it. Without a name it
        // cannot be mistaken for a new bar of the same name when the window's state is saved or
        // restored.
        toolBar->setObjectName({});
        toolBar->deleteLater();
    }
    if (bar_)
        bar_->disconnect(this);
    bar_ = nullptr;
}

QByteArray BarView::arrangement() const {
    QByteArray payload;
    std::vector<StoredBar> changed;
    for (const QToolBar* toolBar : toolBars_) {
        // Without a bar `customisable` gives null for each tool bar, so `bar_` is not used below
        // in that case.
        if (!customisable(const_cast<QToolBar*>(toolBar)))
            continue;
        const QStringList tools = toolsOn(*toolBar);
        const Band* band = isOwn(*toolBar) ? nullptr : bar_->findBand(toolBar->objectName());
        // Only differences are stored. A bar that still stands as listed is left out and follows
        // the bar's own list when that changes later; an own bar has no band and is stored even
        // when empty.
        if (!band || !sameTools(tools, band->tools))
            changed.push_back({toolBar->objectName(), toolBar->windowTitle(), isOwn(*toolBar), tools});
    }
    if (!changed.empty()) {
        QDataStream out(&payload, QIODevice::WriteOnly);
        prepare(out);
        out.writeRawData(changesMarker.data(), static_cast<int>(changesMarker.size()));
        // The fields and their widths must match what `readChanges` takes out, in the same order.
        out << static_cast<quint32>(changed.size());
        for (const StoredBar& bar : changed) {
            out << bar.name << bar.caption << static_cast<quint8>(bar.own) << static_cast<quint32>(bar.tools.size());
            for (const QString& tool : bar.tools)
                out << tool;
        }
    }
    // Appended as it is, without a length: it runs from the end of the changes to the end of the
    // payload.
    payload += window_.saveState();
    return checksum(payload) + payload;
}

void BarView::addMenus(const Band& band) {
    for (const QString& name : band.tools) {
        QAction& tool = bar_->tool(name);
        // A tool that names a sub-band becomes a menu with the tool's text, and the menu is noted
        // in `menus_` so that `clear` can dispose of it. A tool without one stands in the menu bar
        // as a plain command.
        if (const QString subBand = Bar::subBandOf(tool); subBand.isEmpty())
            window_.menuBar()->addAction(&tool);
        else
            window_.menuBar()->addMenu(menus_.emplace_back(bar_->makeMenu(subBand, &window_)))->setText(tool.text());
    }
}

QToolBar& BarView::addToolBar(const QString& name, const QString& caption, bool own) {
    auto* toolBar = new QToolBar(caption);
    // A new bar of one's own goes before a bar that keeps to the right end of the line.
    const auto right = std::ranges::find_if(toolBars_, [&](const QToolBar* shown) {
        const Band* band = bar_->findBand(shown->objectName());
        return band && band->kind == Band::Kind::RightToolBar && window_.toolBarArea(shown) == Qt::TopToolBarArea;
    });
    if (own && right != toolBars_.end())
        window_.insertToolBar(*right, toolBar);
    else
        window_.addToolBar(toolBar);
    // Appended only after `right` has been used, because growing the list would invalidate that
    // iterator.
    toolBars_ << toolBar;
    // The name links the tool bar to its band, to its stored changes and to its entry in the
    // window's record.
    toolBar->setObjectName(name);
    toolBar->setIconSize(toolIconSize);
    toolBar->setProperty(ownProperty, own);
    // A bar made while the dialog is open must take drops at once, since `customise` has already
    // gone through the others.
    toolBar->setAcceptDrops(dialog_ != nullptr);
    toolBar->show();  // at once, so that the window can be laid out with it
    return *toolBar;
}

void BarView::fill(QToolBar& toolBar, const QStringList& tools) {
    // Goes through a copy of the actions and looks up the index anew for each one, as earlier
    // removals shift the rest. Widgets that are neither separators nor commands of the bar stay.
    for (QAction* shown : toolBar.actions())
        if (shown->isSeparator() || bar_->findTool(shown->objectName()) == shown)
            removeTool(toolBar, static_cast<int>(toolBar.actions().indexOf(shown)));
    // Names that the bar does not know are skipped by `insertTool`. A command listed twice ends up
    // at its last place: A, B, A gives B, A.
    for (const QString& name : tools)
        insertTool(toolBar, name, static_cast<int>(toolBar.actions().size()));
    // An own bar may be empty and would then leave no room to drop on.
    if (isOwn(toolBar))
        toolBar.setMinimumSize(emptyBarSize);
}

// The counterpart of `fill`: the list it gives, passed to `fill`, brings back the same commands
// and separators.
QStringList BarView::toolsOn(const QToolBar& toolBar) const {
    QStringList tools;
    for (QAction* shown : toolBar.actions()) {
        if (shown->isSeparator())
            tools << Band::separator;
        else if (bar_->findTool(shown->objectName()) == shown)
            tools << shown->objectName();
    }
    return tools;
}

void BarView::letFloat(const QString& bandName) {
    for (QToolBar* toolBar : toolBars_) {
        // A bar that is visible and docked stays where it is; a hidden or already floating one is
        // brought to the cursor.
        if (toolBar->objectName() != bandName || (toolBar->isVisible() && !toolBar->isFloating()))
            continue;
        // Changing the window flags hides a widget, so `show` has to follow.
        toolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        QRect place(QPoint(), toolBar->sizeHint());
        place.moveCenter(QCursor::pos());
        place.moveTopLeft(fitToScreen(place, window_.screen()->geometry()));
        toolBar->setGeometry(place);
        toolBar->show();
        // `fitToScreen` may have moved the bar away from the cursor, so the cursor is put on its
        // middle again.
        QCursor::setPos(place.center());
    }
}

QMenu* BarView::makeCustomiseMenu() {
    auto* menu = new QMenu(&window_);
    // These actions belong to the tool bars and follow their visibility, so the check marks need
    // no upkeep here.
    for (QToolBar* toolBar : toolBars_)
        menu->addAction(toolBar->toggleViewAction());
    menu->addSeparator();
    // In the words of the dialog that it opens.
    menu->addAction(text(CustomiseText::Title) + "...", this, &BarView::customise);
    return menu;
}

// Customising

QString BarView::text(CustomiseText which) const {
    // A missing or empty entry falls back to English by itself, so a string with gaps still
    // serves. In "A;;C" the second text is empty, and index 1 gives "Toolbars".
    const auto index = static_cast<qsizetype>(which);
    const QStringList texts = bar_ ? bar_->localeString().split(';') : QStringList();
    return index < texts.size() && !texts[index].isEmpty() ? texts[index] : QString(englishTexts().at(index));
}

bool BarView::isOwn(const QToolBar& toolBar) {
    return toolBar.property(ownProperty).toBool();
}

bool BarView::isCustomisable(const QToolBar& toolBar) const {
    return customisable(const_cast<QToolBar*>(&toolBar));
}

// Gives null for anything that is not a tool bar of this view, a null `object` included, so
// callers can pass whatever an event was sent to. Bars that keep to the right end are refused as
// well.
QToolBar* BarView::customisable(QObject* object) const {
    auto* toolBar = qobject_cast<QToolBar*>(object);
    if (!toolBar || !toolBars_.contains(toolBar) || !bar_)
        return nullptr;
    const Band* band = bar_->findBand(toolBar->objectName());
    return isOwn(*toolBar) || (band && band->kind == Band::Kind::ToolBar) ? toolBar : nullptr;
}

void BarView::customise() {
    if (!bar_)
        return;
    if (dialog_)
        return dialog_->activateWindow();
    dialog_ = new CustomiseDialog(*this, &window_);
    connect(dialog_, &QObject::destroyed, this, &BarView::stopCustomising);
    // A bar at the right end takes drops too, although it cannot be customised: `eventFilter`
    // passes them on to the bar before it.
    for (QToolBar* toolBar : toolBars_)
        toolBar->setAcceptDrops(customisable(toolBar) || rightEnd(toolBar));
    // The filter sits on the application because presses go to the buttons, not to the tool bars
    // that hold them.
    qApp->installEventFilter(this);
    dialog_->show();
}

void BarView::stopCustomising() {
    qApp->removeEventFilter(this);
    for (QToolBar* toolBar : toolBars_)
        toolBar->setAcceptDrops(false);
    pressed_ = nullptr;
}

// Compares with the titles of all tool bars shown here, not just the user's own.
QString BarView::refusal(const QString& caption, const QToolBar* renamed) const {
    for (const QToolBar* toolBar : toolBars_)
        if (toolBar != renamed && core::sameName(toolBar->windowTitle(), caption))
            return text(CustomiseText::NameTaken);
    return {};
}

QToolBar& BarView::addOwnToolBar(const QString& caption) {
    int number = 1;
    const auto taken = [&](const QString& name) {
        return bar_->findBand(name) || std::ranges::find(toolBars_, name, &QObject::objectName) != toolBars_.end();
    };
    // Takes the lowest free number: with 1 and 3 in use the new bar gets 2. Band names are checked
    // too, because a bar found by `findBand` would be treated as one of the bar's own.
    while (taken(ownPrefix + QString::number(number)))
        ++number;
    QToolBar& toolBar = addToolBar(ownPrefix + QString::number(number), caption, true);
    fill(toolBar, {});
    return toolBar;
}

void BarView::deleteToolBar(QToolBar& toolBar) {
    toolBars_.removeOne(&toolBar);
    window_.removeToolBar(&toolBar);
    // Frees the name at once, as `addOwnToolBar` may give it out again before the event loop
    // deletes this bar.
    toolBar.setObjectName({});
    toolBar.deleteLater();
}

void BarView::resetToolBar(QToolBar& toolBar) {
    if (const Band* band = bar_->findBand(toolBar.objectName()))
        fill(toolBar, band->tools);
}

void BarView::insertTool(QToolBar& toolBar, const QString& toolName, int position) {
    const QList<QAction*> shown = toolBar.actions();
    // A position outside the list means the end.
    QAction* before = position >= 0 && position < shown.size() ? shown[position] : nullptr;
    if (toolName == Band::separator) {
        toolBar.insertSeparator(before);
    } else if (QAction* tool = bar_->findTool(toolName); tool && tool != before) {
        // Qt moves an action that already stands on the bar. Inserting one before itself is left
        // out, because Qt would take it off first, no longer find the place, and put it at the
        // end.
        toolBar.insertAction(before, tool);
    }
}

void BarView::removeTool(QToolBar& toolBar, int position) {
    const QList<QAction*> shown = toolBar.actions();
    if (position < 0 || position >= shown.size())
        return;
    QAction* tool = shown[position];
    toolBar.removeAction(tool);
    // Separators were created by the tool bar and have no other use, so they are deleted. Commands
    // belong elsewhere and merely leave the bar.
    if (tool->isSeparator() && tool->parent() == &toolBar)
        tool->deleteLater();
}

bool BarView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (QToolBar* toolBar = customisable(watched))
            return dragOver(*toolBar, event, static_cast<QDropEvent*>(event)->position().toPoint());
        if (QToolBar* right = rightEnd(watched)) {
            // The drop counts as one past the last button of the bar before, so the command lands
            // at its end.
            if (QToolBar* toolBar = barBefore(*right, static_cast<QDropEvent*>(event)->position().toPoint()))
                return dragOver(*toolBar, event, QPoint(toolBar->width(), toolBar->height() / 2));
            static_cast<QDropEvent*>(event)->ignore();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: break;
    default: return false;
    }
    // While the dialog shows, a press on a command's button takes it up instead of running it.
    auto* button = qobject_cast<QToolButton*>(watched);
    // Presses elsewhere, and on buttons without a command, go through unchanged.
    QToolBar* toolBar = button ? customisable(button->parentWidget()) : nullptr;
    if (!toolBar || !button->defaultAction())
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        pressed_ = button->defaultAction();
        pressedAt_ = mouse->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove && pressed_ && (mouse->buttons() & Qt::LeftButton) &&
               (mouse->globalPosition().toPoint() - pressedAt_).manhattanLength() >=
                   QApplication::startDragDistance()) {
        dragButton(*toolBar, *std::exchange(pressed_, nullptr));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        pressed_ = nullptr;
    }
    // Presses, releases and moves with a button held are kept from the tool button, so the command
    // does not run. Moves without a button held pass.
    return event->type() != QEvent::MouseMove || mouse->buttons() != Qt::NoButton;
}

QToolBar* BarView::rightEnd(QObject* object) const {
    auto* right = qobject_cast<QToolBar*>(object);
    const Band* band = right && toolBars_.contains(right) && bar_ ? bar_->findBand(right->objectName()) : nullptr;
    return band && band->kind == Band::Kind::RightToolBar && !right->isFloating() ? right : nullptr;
}

QToolBar* BarView::barBefore(QToolBar& right, QPoint at) const {
    // Left of its first button, the bar that keeps to the right end is only the empty rest of its line.
    for (QAction* tool : right.actions())
        if (const QWidget* button = right.widgetForAction(tool);
            button && button->isVisible() && !tool->isSeparator() &&
            button->sizePolicy().horizontalPolicy() != QSizePolicy::Expanding) {
            // Over or beyond the first real button the point is no longer in the empty part, so no
            // other bar takes the drop.
            if (at.x() >= button->x())
                return nullptr;
            break;
        }
    // Looks for the nearest bar to the left in the same area and line. With bars at x 0 and 200
    // and the right one at 400, that is the one at 200; if it cannot be customised, the result is
    // null and the one at 0 is not tried.
    QToolBar* before = nullptr;
    for (QToolBar* shown : toolBars_) {
        if (shown == &right || !shown->isVisible() || shown->isFloating() ||
            window_.toolBarArea(shown) != window_.toolBarArea(&right) || shown->y() != right.y() ||
            shown->x() > right.x() || (before && shown->x() < before->x()))
            continue;
        before = shown;
    }
    return before ? customisable(before) : nullptr;
}

bool BarView::dragOver(QToolBar& toolBar, QEvent* event, QPoint at) {
    auto* drag = static_cast<QDropEvent*>(event);
    const QMimeData* data = drag->mimeData();
    const bool isCommand = data->hasFormat(commandFormat);
    // Foreign data is left to the normal handling. From here on the result is true, which ends the
    // event in the filter.
    if (!isCommand && !data->hasFormat(buttonFormat))
        return false;
    drag->setDropAction(isCommand ? Qt::CopyAction : Qt::MoveAction);
    drag->accept();
    if (event->type() != QEvent::Drop)
        return true;

    int position = dropPosition(toolBar, at);
    if (isCommand)
        return insertTool(toolBar, QString::fromUtf8(data->data(commandFormat)), position), true;
    // The source bar's object name and the index of the action, as `dragButton` wrote them. If
    // they no longer fit a shown bar, the drop changes nothing.
    const QStringList from = QString::fromUtf8(data->data(buttonFormat)).split('\n');
    const auto source = std::ranges::find(toolBars_, from.value(0), &QObject::objectName);
    const int index = from.value(1).toInt();
    if (source == toolBars_.end() || index < 0 || index >= (*source)->actions().size())
        return true;
    const QAction* moved = (*source)->actions()[index];
    // Taken before the removal, and by name, because `removeTool` deletes a separator and a new
    // one must be made at the target.
    const QString name = moved->isSeparator() ? QString(Band::separator) : moved->objectName();
    // Removal shifts what stands behind the old place. In A B C D, A dropped before D has position
    // 3, which becomes 2 and gives B C A D.
    if (*source == &toolBar && index < position)
        --position;
    removeTool(**source, index);
    insertTool(toolBar, name, position);
    return true;
}

void BarView::dragButton(QToolBar& toolBar, QAction& tool) {
    const int index = static_cast<int>(toolBar.actions().indexOf(&tool));
    auto* payload = new QMimeData;
    payload->setData(buttonFormat, (toolBar.objectName() + '\n' + QString::number(index)).toUtf8());
    auto* drag = new QDrag(&toolBar);
    drag->setMimeData(payload);
    if (QWidget* button = toolBar.widgetForAction(&tool))
        drag->setPixmap(button->grab());
    // `exec` returns only after the drag has ended, and the bar or the command may be deleted
    // meanwhile. The index is compared again afterwards, so a command that has since moved is left
    // alone.
    const QPointer<QToolBar> source = &toolBar;
    const QPointer<QAction> dragged = &tool;
    // Dropped off every bar, the command leaves the bar it came from.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction && source && dragged && toolBars_.contains(source) &&
        source->actions().indexOf(dragged) == index)
        removeTool(*source, index);
}

}  // namespace forms
