/// Two panes and the bar between them, with rules for who gains when the window grows.
///
///     auto* splitter = body().fill(new zqSplitter2({.SplitterLeft = 3000, .SplitterOrientation = zqVertical}));
///     splitter->setPanes(tree, page);
///
/// All lengths are twips.
#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class QToolButton;

namespace uikit {

/// Of the bar: with `zqVertical` the panes stand side by side.
enum class zqSplitterOrientation { zqHorizontal, zqVertical };
/// With a single pane the bar runs along that edge, and dragging it resizes the splitter within its parent.
enum class zqSplitterStyle { zqDoublePane, zqSinglePaneLeft, zqSinglePaneTop, zqSinglePaneRight, zqSinglePaneBottom };
/// Which pane takes a change of the splitter's size.
enum class eZqResizeStyle { zqResizeRightOrBottomControl = 1, zqResizeLeftOrTopControl, zqResizeBothControls };
/// Which pane the button at the foot of the bar collapses.
enum class eZqJumpButton { zqjbNone, zqjbLeft, zqjbRight };
/// Open, or collapsed.
enum class eZqJumpButtonState { zqjbsMiddleSpl = 1, zqjbsBorderSpl };
using enum zqSplitterOrientation;
using enum zqSplitterStyle;
using enum eZqResizeStyle;
using enum eZqJumpButton;
using enum eZqJumpButtonState;

struct SplitterProperties {
    zqSplitterStyle Style = zqDoublePane;
    int MinHorizontalSize = 300;  ///< the least distance of a vertical bar from either edge
    int MinVerticalSize = 300;
    int SplitterHeight = 60;  ///< the bar's thickness
    int SplitterWidth = 60;
    int SplitterTop = 1080;  ///< the bar's position
    int SplitterLeft = 1402;
    zqSplitterOrientation SplitterOrientation = zqHorizontal;
    eZqResizeStyle ResizeStyle = zqResizeRightOrBottomControl;
    eZqJumpButton JumpButton = zqjbNone;  ///< only on a vertical bar between two panes
    /// With `zqResizeLeftOrTopControl`, moving a vertical bar resizes the window and not the right pane.
    bool ResizeForm = false;
    /// With `zqResizeLeftOrTopControl`, the width at which the right pane is held; 0 for none.
    int FixRightOrBottomSize = 0;
    bool BorderStyle = false;  ///< a line around the whole
    /// The size for which the bar's position is meant. Without one it is meant for the size first shown.
    QSize designSize{};
};

class zqSplitter2 : public QWidget {
    Q_OBJECT
public:
    explicit zqSplitter2(SplitterProperties properties = {}, QWidget* parent = nullptr);

    /// The left or upper pane (0) or the other (1): an empty widget to lay out, as with `forms::Panel::on`.
    QWidget* pane(int index) const { return panes_.at(index); }
    /// Lets each of the two fill its pane instead.
    void setPanes(QWidget* first, QWidget* second = nullptr);

    const SplitterProperties& properties() const { return properties_; }
    int Width() const;
    int Height() const;
    int SplitterLeft() const { return properties_.SplitterLeft; }
    int SplitterTop() const { return properties_.SplitterTop; }
    int SplitterWidth() const { return properties_.SplitterWidth; }
    int SplitterHeight() const { return properties_.SplitterHeight; }

    void setSplitterLeft(int left);
    void setSplitterTop(int top) { change(properties_.SplitterTop, top); }
    void setSplitterWidth(int width) { change(properties_.SplitterWidth, width); }
    void setSplitterHeight(int height) { change(properties_.SplitterHeight, height); }
    void setMinHorizontalSize(int size) { change(properties_.MinHorizontalSize, size); }
    void setMinVerticalSize(int size) { change(properties_.MinVerticalSize, size); }
    void setBorderStyle(bool border);
    void setStyle(zqSplitterStyle style);
    /// Refused with a message if it does not fit a single pane's edge.
    void setSplitterOrientation(zqSplitterOrientation orientation);
    void setResizeStyle(eZqResizeStyle style) { properties_.ResizeStyle = style; }
    void setResizeForm(bool resize) { properties_.ResizeForm = resize; }
    void setFixRightOrBottomSize(int size);

    void setJumpButton(eZqJumpButton button);
    /// These two throw if there is no jump button.
    eZqJumpButtonState JumpButtonState() const;
    void setJumpButtonState(eZqJumpButtonState state);
    /// Makes the button blink while the left pane, which lists the errors, is collapsed.
    void setErrorSignal(bool errors);
    bool ErrorSignal() const { return errorSignal_; }
    bool isBlinking() const { return blink_.isActive(); }

    void Refresh() { ArrangePanes(); }
    void Size(int Width, int Height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The panes have been placed after a change of size.
    void Resize();
    /// The user has moved the bar, and the window has kept its size.
    void SplitterMove();
    /// Connect directly; the handler may choose another place.
    void BeforeMoveJumpButton(int& nLeft, int& nTop, int& nWidth, int& nHeight);
    // On the strip that neither the panes nor the bar cover.
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int y);
    void MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, int X, int y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int y);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Pass { Plain, Resized, FixedSize };

    bool isVertical() const { return properties_.SplitterOrientation == zqVertical; }
    bool isDouble() const { return properties_.Style == zqDoublePane; }
    // Along the direction in which the bar moves.
    int& position() { return isVertical() ? properties_.SplitterLeft : properties_.SplitterTop; }
    int extent() const { return isVertical() ? Width() : Height(); }
    int thickness() const { return isVertical() ? properties_.SplitterWidth : properties_.SplitterHeight; }
    int minimum() const { return isVertical() ? properties_.MinHorizontalSize : properties_.MinVerticalSize; }
    int along(QPoint pixels) const;
    QRect band(int from, int length) const;

    void change(int& property, int value);
    void keepConsistent();
    void ArrangePanes(Pass pass = Pass::Plain);
    void redistribute(Pass pass);
    void PlaceSplitterBar();

    void beginDrag(QPoint mouse);
    void drag(QPoint mouse);
    void endDrag();
    void resizeSinglePane();
    void DoMoveSplitter();
    bool resizeHostForm();

    bool IsSplitterMinHorizontalSize() const;
    void jump();
    void showJumpPicture();
    void blink();

    SplitterProperties properties_;
    std::array<QWidget*, 2> panes_;
    std::array<int, 2> paneSizes_{};  ///< finer than the widgets' pixels
    QWidget* bar_;
    QWidget* feedback_;
    QToolButton* jumpButton_;
    QTimer blink_;
    int barStart_ = 0;
    std::optional<int> grabbedAt_;  ///< of the mouse on the screen, during a drag
    int feedbackAt_ = 0;
    std::optional<int> jumpBack_;
    bool sized_ = false;
    bool moving_ = false;
    bool errorSignal_ = false;
    bool flashing_ = false;
};

}  // namespace uikit
