/*
 * Places two panes and the bar between them, and turns drags, jumps and changes of size into new
 * places for them. The bar's place lives in `properties_`, and `ArrangePanes` derives the panes,
 * the grab area and the jump button from it. On a resize event `redistribute` may move the bar
 * first, by the resize style. A drag or a jump ends in `DoMoveSplitter`, which may pass the
 * movement on to the host window. `paneSizes_`, `barStart_` and `jumpBack_` carry the former state
 * into the next pass, so the order of steps matters.
 */
#include "uikit/layout/splitter.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "platform/core/twips.h"
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_check.h"
#include "platform/forms/style.h"

#include <QBoxLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace uikit {
namespace {

using core::roundToInt;
using core::toPixels;
using core::toTwips;

constexpr QSize usualSize{2805, 2160};
constexpr int grabMargin = 20;  ///< by which the grab area is wider than the bar on either side
constexpr int jumpButtonSize = 280;
// A jump back puts the bar at least here: a remembered 1800 becomes 3000.
constexpr int leastReopened = 3000;
constexpr int blinkMilliseconds = 500;
/// What a single pane leaves free of its parent.
constexpr QSize parentReserve{240, 480};

QSize inPixels(QSize twips) {
    return {toPixels(twips.width()), toPixels(twips.height())};
}

// Empty for the double pane, whose bar may run either way. A bar along the left or right edge can
// only be vertical.
std::optional<zqSplitterOrientation> impliedOrientation(zqSplitterStyle style) {
    if (style == zqDoublePane)
        return {};
    return style == zqSinglePaneLeft || style == zqSinglePaneRight ? zqVertical : zqHorizontal;
}

// True if the bar lies before its pane, at 0. The double pane gives false too, so callers ask
// `isDouble` as well.
bool barLeads(zqSplitterStyle style) {
    return style == zqSinglePaneLeft || style == zqSinglePaneTop;
}

/// Unlike `std::clamp` it copes with bounds that cross.
int bounded(int value, int lowest, int highest) {
    // A splitter 500 wide with a minimum of 300 gives the bounds 300 and 200: then 100 becomes
    // 300, and 400 becomes 200.
    return value < lowest ? lowest : std::min(value, highest);
}

QWidget* hostFormOf(const QWidget* widget) {
    QWidget* host = widget->parentWidget();
    // The search starts at the parent, so a splitter that is itself a window has no host. An MDI
    // subwindow is a child widget to Qt and is asked for by type, or the search would run on to
    // the window around it.
    while (host && !host->isWindow() && !qobject_cast<QMdiSubWindow*>(host))
        host = host->parentWidget();
    if (!host)
        throw core::Error("Kein Formualar gefunden. Wenn die Eigenschaft ResizeForm = True ist, muss \n"
                          "der Splitter in einem Formular liegen.\nKeine Eigenschaft Parent im UCMain angegeben?");
    return host;
}

}  // namespace

zqSplitter2::zqSplitter2(SplitterProperties properties, QWidget* parent)
    : QWidget(parent), properties_(properties), panes_{new QWidget(this), new QWidget(this)}, bar_(new QWidget(this)),
      feedback_(new QWidget(this)), jumpButton_(new QToolButton(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bar_->setObjectName("imgSplitter");
    bar_->installEventFilter(this);
    feedback_->setAutoFillBackground(true);
    feedback_->setPalette(QPalette(forms::colors::accent));
    feedback_->hide();
    jumpButton_->setObjectName("cbJumpSpl");
    jumpButton_->setFocusPolicy(Qt::NoFocus);
    jumpButton_->setIconSize({14, 14});
    for (QWidget* part : std::initializer_list<QWidget*>{bar_, feedback_, jumpButton_})
        forms::markFloating(part);
    connect(jumpButton_, &QToolButton::clicked, this,
            core::handler("zqSplitter2->cbJumpSpl_Click", [this] { jump(); }));
    blink_.setInterval(blinkMilliseconds);
    connect(&blink_, &QTimer::timeout, this, &zqSplitter2::blink);

    // Must precede the test of `JumpButton` below, because it clears a button that the style or
    // orientation rules out.
    keepConsistent();
    // With a fixed size the bar starts at 0, and the given position is kept just as the place for
    // the jump button to go back to.
    if (properties_.FixRightOrBottomSize > 0) {
        if (properties_.JumpButton != zqjbNone)
            jumpBack_ = properties_.SplitterLeft;
        properties_.SplitterLeft = 0;
    }
    if (properties_.designSize.isValid()) {
        resize(inPixels(properties_.designSize));
        // Qt defers the resize event of a hidden widget. With the flag already set, the first
        // event shares out the difference from the design size instead of taking the bar's
        // position as it stands.
        sized_ = true;
    }
    ArrangePanes();
}

void zqSplitter2::setPanes(QWidget* first, QWidget* second) {
    for (const auto& [pane, content] : {std::pair(panes_[0], first), std::pair(panes_[1], second)}) {
        if (!content)
            continue;
        // A layout that the pane already has is kept, so a second call adds its widget to the
        // earlier content and does not replace it.
        if (!pane->layout())
            (new QVBoxLayout(pane))->setContentsMargins({});
        pane->layout()->addWidget(content);
    }
}

// Measured inside the border line, where `band` also counts from. `Size` sets the outer measure,
// which includes the line.
int zqSplitter2::Width() const {
    return toTwips(contentsRect().width());
}

int zqSplitter2::Height() const {
    return toTwips(contentsRect().height());
}

void zqSplitter2::Size(int Width, int Height) {
    resize(inPixels({Width, Height}));
}

QSize zqSplitter2::sizeHint() const {
    return inPixels(properties_.designSize.isValid() ? properties_.designSize : usualSize);
}

QSize zqSplitter2::minimumSizeHint() const {
    // Room for the minimum on both sides of the bar, by default 2 * 300 + 60 = 660 twips. Across
    // that direction nothing is demanded.
    const int least = toPixels(2 * minimum() + thickness());
    return isVertical() ? QSize(least, 0) : QSize(0, least);
}

// Properties

void zqSplitter2::change(int& property, int value) {
    property = value;
    ArrangePanes();
}

// Brings the dependent settings into line after a change of style, orientation, button or border.
// It must run before `ArrangePanes`, which reads the orientation and, through `contentsRect`, the
// margins. A jump button cleared here does not come back when the style changes again.
void zqSplitter2::keepConsistent() {
    properties_.SplitterOrientation = impliedOrientation(properties_.Style).value_or(properties_.SplitterOrientation);
    if (!isDouble() || !isVertical())
        properties_.JumpButton = zqjbNone;
    bar_->setCursor(isVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    jumpButton_->setVisible(properties_.JumpButton != zqjbNone);
    const int border = properties_.BorderStyle ? 1 : 0;
    setContentsMargins(border, border, border, border);
}

void zqSplitter2::setBorderStyle(bool border) {
    properties_.BorderStyle = border;
    keepConsistent();
    ArrangePanes();
}

void zqSplitter2::setStyle(zqSplitterStyle style) {
    SplitterProperties& p = properties_;
    p.Style = style;
    // A single pane leaves its bar's position at the very edge. Going from `zqSinglePaneLeft` to
    // the double pane, a position of 0 becomes 300 here, so that the first pane does not open with
    // no width.
    p.SplitterLeft = bounded(p.SplitterLeft, p.MinHorizontalSize, Width() - p.MinHorizontalSize);
    p.SplitterTop = bounded(p.SplitterTop, p.MinVerticalSize, Height() - p.MinVerticalSize);
    keepConsistent();
    ArrangePanes();
}

void zqSplitter2::setSplitterOrientation(zqSplitterOrientation orientation) {
    // A double pane implies nothing, so `value_or` yields the wanted orientation itself and the
    // test lets it through.
    if (impliedOrientation(properties_.Style).value_or(orientation) != orientation) {
        core::ui().message({.text = orientation == zqHorizontal
                                        ? "Cannot Set Orientation to Horizontal while the Style property is set to "
                                          "zqSinglePaneLeft or zqSinglePaneRight"
                                        : "Cannot Set Orientation to Vertical while the Style property is set to "
                                          "zqSinglePaneTop or zqSinglePaneBottom",
                            .title = "zqSplitter"});
        return;
    }
    properties_.SplitterOrientation = orientation;
    keepConsistent();
    ArrangePanes();
}

void zqSplitter2::setJumpButton(eZqJumpButton button) {
    properties_.JumpButton = button;
    keepConsistent();
    ArrangePanes();
}

void zqSplitter2::setSplitterLeft(int left) {
    const int old = std::exchange(properties_.SplitterLeft, left);
    // With a fixed size this pass may move the bar away from `left` again, so the test below reads
    // the property and not the argument.
    ArrangePanes(properties_.FixRightOrBottomSize != 0 ? Pass::FixedSize : Pass::Plain);
    if (properties_.SplitterLeft <= properties_.MinHorizontalSize && properties_.JumpButton != zqjbNone)
        jumpBack_ = old;
}

void zqSplitter2::setFixRightOrBottomSize(int size) {
    properties_.FixRightOrBottomSize = size;
    // Noted before the pass, which may collapse a pane. If the bar ends up clear of the edge,
    // `PlaceSplitterBar` drops the note again.
    if (properties_.JumpButton != zqjbNone && !jumpBack_)
        jumpBack_ = properties_.SplitterLeft;
    ArrangePanes(Pass::FixedSize);
}

// Layout

int zqSplitter2::along(QPoint pixels) const {
    return toTwips(isVertical() ? pixels.x() : pixels.y());
}

QRect zqSplitter2::band(int from, int length) const {
    const QRect room = contentsRect();
    // Both ends are converted and then subtracted, so bands that share an end in twips also meet
    // in pixels. Converting the length by itself could leave a gap or an overlap of a pixel.
    const int start = toPixels(from);
    const int size = toPixels(from + length) - start;
    return isVertical() ? QRect(room.x() + start, room.y(), size, room.height())
                        : QRect(room.x(), room.y() + start, room.width(), size);
}

void zqSplitter2::ArrangePanes(Pass pass) {
    const bool leads = barLeads(properties_.Style);
    // A single pane's bar position is derived from its edge at each pass, so a value set from
    // outside does not last.
    if (!isDouble())
        position() = leads ? 0 : extent() - thickness();
    else if (pass != Pass::Plain && properties_.ResizeStyle != zqResizeRightOrBottomControl)
        redistribute(pass);
    // Set only after `redistribute`, which must still see that the first resize has no earlier
    // size to compare with.
    sized_ = sized_ || pass == Pass::Resized;

    // The first pane stops half a thickness short of the bar's position. With an extent of 6000,
    // the bar at 3000 and a thickness of 60, the panes get 2970 and 2940, and 90 stay free between
    // them.
    paneSizes_[0] = std::max(0, leads ? extent() - thickness() : roundToInt(position() - thickness() / 2.0));
    paneSizes_[1] = std::max(0, extent() - position() - thickness());
    panes_[0]->setGeometry(band(leads ? thickness() : 0, paneSizes_[0]));
    panes_[1]->setGeometry(band(position() + thickness(), paneSizes_[1]));

    // What is left of a collapsed pane is too narrow to show anything, and must not take the focus.
    const bool collapsed = properties_.JumpButton != zqjbNone && IsSplitterMinHorizontalSize();
    panes_[0]->setVisible(paneSizes_[0] > 0 && !(collapsed && properties_.JumpButton == zqjbLeft));
    panes_[1]->setVisible(isDouble() && paneSizes_[1] > 0 && !(collapsed && properties_.JumpButton == zqjbRight));

    PlaceSplitterBar();
    update();
    // Comes last, so that handlers find the panes, the bar and the button in their new places.
    if (pass == Pass::Resized)
        Q_EMIT Resize();
}

void zqSplitter2::redistribute(Pass pass) {
    const int old = position();
    const int fixed = isVertical() ? properties_.FixRightOrBottomSize : 0;
    const bool firstGains = properties_.ResizeStyle == zqResizeLeftOrTopControl;
    // These are still the sizes of the previous pass, since `ArrangePanes` renews them only after
    // this call.
    const int both = paneSizes_[0] + paneSizes_[1];
    if (!sized_ && firstGains && fixed > 0) {
        position() = extent() - fixed - thickness();
    } else if (sized_ && firstGains) {
        // The second pane keeps its size: with 2940 and a thickness of 60, growing from 6000 to
        // 7000 moves the bar from 3000 to 4000.
        position() = extent() - paneSizes_[1] - thickness();
        // `moving_` turns the fixed size off while `DoMoveSplitter` resizes the window. Otherwise,
        // with 2000 fixed, the bar at 3000 and an extent of 6000, shrinking to 5500 leaves the bar
        // at 3000 and the right pane at 2440. Shrinking to 4500 moves the bar to 2440 and leaves
        // the right pane its 2000.
        if (fixed > 0 && !moving_ && position() < old) {
            // A right pane that is wider than its width, as a bar moved in a maximised window leaves it, gives
            // that surplus back first when the splitter shrinks: the left pane shrinks only beyond it.
            position() = std::max(position(), std::min(old, extent() - fixed - thickness()));
        } else if (fixed > 0 && !moving_ && position() >= old) {
            // A right pane that is still too narrow takes the growth, but pushes the bar back only when told to.
            const bool tooNarrow = extent() - position() + thickness() < fixed;
            position() = extent() - fixed - thickness();
            if (tooNarrow && pass != Pass::FixedSize)
                position() = std::max(position(), old);
        }
    } else if (sized_ && both > 0) {
        position() = roundToInt(static_cast<double>(extent()) * paneSizes_[0] / both);
    }
    // Only the near edge is guarded here. If the splitter is too small for the minimum and the
    // bar, `ArrangePanes` cuts the second pane to 0.
    position() = std::max(position(), minimum());
    // A pane that the window's size has collapsed opens again where it stood.
    if (properties_.JumpButton != zqjbNone && !jumpBack_ && pass == Pass::Resized && position() < old &&
        IsSplitterMinHorizontalSize())
        jumpBack_ = old;
}

void zqSplitter2::PlaceSplitterBar() {
    // The grab area laps over both panes, from 2980 to 3080 for a bar at 3000, and so has to be
    // raised above them.
    barStart_ = position() - grabMargin;
    const int barLength = thickness() + 2 * grabMargin;
    bar_->setGeometry(band(barStart_, barLength));
    bar_->raise();
    if (properties_.JumpButton == zqjbNone)
        return;

    int left = std::max(0, barStart_ + barLength - jumpButtonSize);
    int top = std::max(0, Height() - jumpButtonSize);
    int width = jumpButtonSize;
    int height = jumpButtonSize;
    Q_EMIT BeforeMoveJumpButton(left, top, width, height);
    // The handler may have written negative values into its references, so size and place are cut
    // off at 0.
    const QSize size = inPixels(QSize(width, height).expandedTo({0, 0}));
    jumpButton_->setGeometry({QPoint(std::max(0, toPixels(left)), std::max(0, toPixels(top))), size});
    jumpButton_->raise();
    showJumpPicture();
    // The way back is dropped once the bar is clear of the edge, or when the splitter is no wider
    // than that place. Before the first sizing the width says nothing yet, so the note is kept.
    if (sized_ && jumpBack_ && (!IsSplitterMinHorizontalSize() || Width() <= *jumpBack_))
        jumpBack_.reset();
}

void zqSplitter2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (properties_.BorderStyle) {
        painter.setPen(forms::colors::line);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    constexpr int dotsEachSide = 2;
    constexpr int dotDistance = 4;
    const QPoint step = isVertical() ? QPoint(0, dotDistance) : QPoint(dotDistance, 0);
    // The dots are centred in the free strip between the panes, which begins half a thickness
    // before the bar's position and is one and a half wide.
    const QPoint middle = band(position() - thickness() / 2, thickness() * 3 / 2).center();
    for (int dot = -dotsEachSide; dot <= dotsEachSide; ++dot)
        painter.fillRect(QRect(middle + dot * step, QSize(2, 2)), forms::colors::disabledText);
}

bool zqSplitter2::event(QEvent* event) {
    const auto* mouse = event->isSinglePointEvent() ? static_cast<QSinglePointEvent*>(event) : nullptr;
    const QPoint at = mouse ? mouse->position().toPoint() * core::twipsPerPixel : QPoint();
    switch (event->type()) {
    case QEvent::Resize: core::guarded([this] { ArrangePanes(Pass::Resized); }); break;
    case QEvent::MouseButtonPress: Q_EMIT MouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y()); break;
    case QEvent::MouseMove: Q_EMIT MouseMove(mouse->buttons(), mouse->modifiers(), at.x(), at.y()); break;
    // Qt sends press, release, double click and release, so `Click` is emitted both before and
    // after `DblClick`, but `MouseDown` only once.
    case QEvent::MouseButtonDblClick: Q_EMIT DblClick(); break;
    case QEvent::MouseButtonRelease:
        Q_EMIT MouseUp(mouse->button(), mouse->modifiers(), at.x(), at.y());
        Q_EMIT Click();
        break;
    default: break;
    }
    return QWidget::event(event);
}

// Dragging. Only a coloured strip follows the mouse; the panes move once, at the release.

bool zqSplitter2::eventFilter(QObject*, QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    core::guarded("zqSplitter2->DoMoveSplitter", [&] {
        const QPoint at = mouse->globalPosition().toPoint();
        const bool left = mouse->button() == Qt::LeftButton;
        if (left && event->type() == QEvent::MouseButtonPress)
            beginDrag(at);
        // Runs for the press and the release too: the strip gets its place at once, and
        // `feedbackAt_` takes in the point of release before `endDrag` uses it.
        if (grabbedAt_)
            drag(at);
        if (grabbedAt_ && left && event->type() == QEvent::MouseButtonRelease)
            endDrag();
    });
    // Mouse events on the bar end here, so they do not reach the splitter and cause its own mouse
    // signals.
    return true;
}

void zqSplitter2::beginDrag(QPoint mouse) {
    grabbedAt_ = along(mouse);
    // A single pane's bar may be pulled beyond the splitter.
    if (!isDouble() && parentWidget())
        feedback_->setParent(parentWidget());
    // `setParent` hides a widget, so showing it must come after.
    feedback_->show();
    feedback_->raise();
}

void zqSplitter2::drag(QPoint mouse) {
    const int origin = along(pos());
    int lowest = minimum();
    int highest = extent() - minimum();
    if (barLeads(properties_.Style)) {
        // The limits count from the splitter's own origin, so the parent's near edge lies at minus
        // `origin`.
        lowest = -origin;
    } else if (!isDouble()) {
        const QSize room = parentWidget() ? parentWidget()->size() : screen()->size();
        const QSize reach = room * core::twipsPerPixel - parentReserve;
        // In a parent 9000 wide, a splitter that starts at 1000 lets its bar go to 9000 - 240 -
        // 1000 = 7760.
        highest = (isVertical() ? reach.width() : reach.height()) - origin;
    }
    // Only the distance from the press counts, so it makes no difference where the bar was seized.
    feedbackAt_ = bounded(barStart_ + along(mouse) - *grabbedAt_, lowest, highest);
    const QRect place = band(feedbackAt_, thickness() + 2 * grabMargin);
    feedback_->setGeometry(feedback_->parentWidget() == this ? place : place.translated(pos()));
}

void zqSplitter2::endDrag() {
    grabbedAt_.reset();
    feedback_->hide();
    feedback_->setParent(this);
    // Read before the position changes. If the bar was already collapsed, the older place is kept,
    // not the one at the edge.
    const int wayBack = jumpBack_.value_or(properties_.SplitterLeft);
    if (isDouble())
        position() = feedbackAt_;
    else
        resizeSinglePane();
    // Asked before `DoMoveSplitter`, which may change the width and with it the answer. The way
    // back is stored afterwards, because a pass may itself set or clear `jumpBack_`.
    const bool collapsed = properties_.JumpButton != zqjbNone && IsSplitterMinHorizontalSize();
    DoMoveSplitter();
    if (collapsed)
        jumpBack_ = wayBack;
}

void zqSplitter2::resizeSinglePane() {
    const bool leads = barLeads(properties_.Style);
    // The edge opposite the bar stays put. For a leading bar pulled to -500, an extent of 6000
    // becomes 6500 and the splitter starts 500 further out.
    const QRect place = leads ? band(feedbackAt_, extent() - feedbackAt_) : band(0, feedbackAt_ + thickness());
    setGeometry(place.marginsAdded(contentsMargins()).translated(pos()));
}

void zqSplitter2::DoMoveSplitter() {
    moving_ = true;
    core::guarded("zqSplitter2->DoMoveSplitter", [this] {
        const bool windowFollows =
            properties_.ResizeForm && isVertical() && properties_.ResizeStyle == zqResizeLeftOrTopControl;
        // When the window takes the whole movement, its resize event has already run
        // `ArrangePanes`, and `SplitterMove` is not emitted.
        if (windowFollows && resizeHostForm())
            return;
        ArrangePanes();
        Q_EMIT SplitterMove();
    });
    moving_ = false;
}

/// True if the window has taken the whole movement, so that its resizing has placed the panes.
bool zqSplitter2::resizeHostForm() {
    QWidget* host = hostFormOf(this);
    if (host->isMaximized() || host->isMinimized())
        return false;

    const int wanted = properties_.SplitterLeft;
    const int fixed = properties_.FixRightOrBottomSize;
    const int newRight = Width() - wanted - thickness();
    // `barStart_` still holds the place from before the move, since no pass has run since then.
    const int oldRight = Width() - barStart_ - thickness();
    const int roomOnScreen = toTwips(screen()->size().width() - host->width());
    const int distance = oldRight - newRight;
    // With 3000 fixed and a right pane of 2500, moving the bar left first fills that pane. A new
    // width of 2800 leaves the window alone, and one of 3400 narrows it by the 400 in excess.
    int growth = distance;
    if (fixed != 0 && distance < 0 && oldRight < fixed)
        growth = newRight < fixed ? 0 : fixed - newRight;
    else if (fixed != 0 && distance >= 0)
        growth = std::min(distance, roomOnScreen);

    const int widthBefore = width();
    host->resize(host->width() + toPixels(growth), host->height());
    // The window may also have refused, being at its smallest.
    if (growth == distance && width() != widthBefore && width() - widthBefore == toPixels(growth))
        return true;
    // Resize events during the attempt may have moved the bar through `redistribute`, so the
    // wanted place is restored for the plain pass that follows.
    properties_.SplitterLeft = wanted;
    return false;
}

// The jump button

bool zqSplitter2::IsSplitterMinHorizontalSize() const {
    // Half the bar's thickness is allowed as slack. With a width of 6000, a minimum of 300 and a
    // thickness of 60, the right pane counts as collapsed from 5670 on.
    const double reach = minimum() + thickness() / 2.0;
    return properties_.JumpButton == zqjbLeft ? SplitterLeft() <= toTwips(x()) + reach
                                              : SplitterLeft() >= Width() - reach;
}

eZqJumpButtonState zqSplitter2::JumpButtonState() const {
    if (properties_.JumpButton == zqjbNone)
        throw core::Error("zqSplitter2->JumpButtonState: JumpButton nicht eingeschaltet.");
    return IsSplitterMinHorizontalSize() ? zqjbsBorderSpl : zqjbsMiddleSpl;
}

void zqSplitter2::setJumpButtonState(eZqJumpButtonState state) {
    if (state != JumpButtonState())
        jump();
}

void zqSplitter2::jump() {
    const bool left = properties_.JumpButton == zqjbLeft;
    if (jumpBack_) {
        position() = std::max(leastReopened, *jumpBack_);
        DoMoveSplitter();
        return;
    }
    // Collapsed without a split to go back to (opened so, or narrowed below it), the user drags the bar.
    if (IsSplitterMinHorizontalSize())
        return;
    // In a width of 6000 with a minimum of 300, collapsing the right pane puts the bar at 5700,
    // and the former place becomes the way back.
    const int wayBack = std::exchange(position(), left ? toTwips(x()) + minimum() : Width() - minimum());
    DoMoveSplitter();
    jumpBack_ = wayBack;
}

void zqSplitter2::setErrorSignal(bool errors) {
    errorSignal_ = errors;
    if (properties_.JumpButton != zqjbNone)
        showJumpPicture();
}

void zqSplitter2::showJumpPicture() {
    const bool left = properties_.JumpButton == zqjbLeft;
    const bool collapsed = IsSplitterMinHorizontalSize();
    if (!(collapsed && left && errorSignal_)) {
        blink_.stop();
        flashing_ = false;
    } else if (!blink_.isActive()) {
        // Started only when idle: each pass comes through here, and a restart would put off the
        // next change of picture during a steady resize.
        blink_.start();
    }
    // The arrow shows where a jump would take the bar: right for a collapsed left pane or an open
    // right one, left in the other two cases.
    jumpButton_->setIcon(forms::icon(flashing_ ? "jump_error" : collapsed == left ? "jump_right" : "jump_left"));
}

void zqSplitter2::blink() {
    flashing_ = !flashing_;
    showJumpPicture();
}

}  // namespace uikit
