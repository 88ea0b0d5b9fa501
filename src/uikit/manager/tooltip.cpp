#include "uikit/manager/tooltip.h"

#include "platform/core/error.h"
#include "platform/core/twips.h"
#include "platform/forms/controls.h"
#include "uikit/manager/control_manager.h"
#include "uikit/manager/edit_tools.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

namespace uikit {
namespace {

constexpr int headingRow = -1;
/// Room around the text, as the text box of the window leaves it.
constexpr int textPadding = 100;  ///< twips
/// The window stands so far left of and below the mouse pointer.
constexpr QPoint offsetFromPointer{-2, 18};  ///< pixels
/// How often the shown window looks whether the mouse is still over its owner.
constexpr int ownerPoll = 1;  ///< ms
/// From the request to the appearance; every new request starts it again.
constexpr int showDelay = 500;  ///< ms

/// The one window that shows the tooltip of a control. It takes neither the focus nor the mouse, comes up a moment
/// after it is asked for, and stays until the mouse leaves the owner (or the part of it that the text belongs to),
/// whatever else is clicked or typed meanwhile.
class frmToolTip_t_ final : public QLabel {
public:
    frmToolTip_t_()
        : QLabel(nullptr,
                 Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint) {
        setObjectName("frmToolTip");
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(0);
        setIndent(0);
        setWordWrap(false);
        setAlignment(Qt::AlignCenter);
        closeTimer_.setInterval(ownerPoll);
        connect(&closeTimer_, &QTimer::timeout, this, [this] {
            if (!isMouseOverOwner())
                hideTip();
        });
        showTimer_.setInterval(showDelay);
        showTimer_.setSingleShot(true);
        connect(&showTimer_, &QTimer::timeout, this, [this] {
            if (!isMouseOverOwner())
                return hideTip();
            // Given now: a size given to the hidden window may yet be overtaken by the one it had when last shown.
            resize(size_);
            move(placeBeside(QCursor::pos()));
            show();
            raise();
            closeTimer_.start();
        });
    }

    QWidget* owner() const { return owner_; }

    /// The same text for the same owner stays where it is, shown or still to come.
    void showTip(const ToolTip& tip, QWidget* owner, const QRect& area) {
        if ((isVisible() || showTimer_.isActive()) && owner_ == owner && area_ == area && shown_ == tip.text)
            return;
        hideTip();
        shown_ = tip.text;
        setTextFormat(Qt::RichText);
        setText(isFormattedText(tip.text) ? tip.text : forms::labelMarkup(tip.text));
        const bool sized = tip.width > 0 && tip.height > 0;
        size_ = sized ? QSize(core::toPixels(tip.width), core::toPixels(tip.height))
                      : textSize() + QSize(core::toPixels(textPadding), core::toPixels(textPadding));
        owner_ = owner;
        area_ = area;
        showTimer_.start();
    }

    void hideTip() {
        showTimer_.stop();
        closeTimer_.stop();
        owner_ = nullptr;
        hide();
    }

private:
    /// The text's own size, without the frame; it is drawn inside the room around the text.
    QSize textSize() const {
        const int frame = 2 * frameWidth();
        return sizeHint() - QSize(frame, frame);
    }

    /// Moved back onto the screen where the pointer is near its edge, never turned to the other side.
    QPoint placeBeside(const QPoint& pointer) const {
        const QScreen* screen = QGuiApplication::screenAt(pointer);
        const QRect room = (screen ? screen : QGuiApplication::primaryScreen())->geometry();
        const QPoint wanted = pointer + offsetFromPointer;
        return {std::max(room.left(), std::min(wanted.x(), room.right() + 1 - width())),
                std::max(room.top(), std::min(wanted.y(), room.bottom() + 1 - height()))};
    }

    bool isMouseOverOwner() const {
        if (!owner_ || !owner_->isVisible())
            return false;
        const QPoint pointer = QCursor::pos();
        const QPoint inOwner = owner_->mapFromGlobal(pointer);
        if (!owner_->rect().contains(inOwner) || (!area_.isEmpty() && !area_.contains(inOwner)))
            return false;
        // An open list or menu has the mouse, even where the pointer is still on the owner beside it.
        if (const QWidget* popup = QApplication::activePopupWidget(); popup && popup != owner_->window())
            return false;
        // Another window in front of the owner hides it from the mouse; this one lets the mouse through.
        const QWidget* front = QApplication::topLevelAt(pointer);
        return front == owner_->window() || front == this;
    }

    QPointer<QWidget> owner_;
    QRect area_;
    QString shown_;
    QSize size_;
    QTimer showTimer_;
    QTimer closeTimer_;
};

QPointer<frmToolTip_t_> tipWindow;

/// Made with the first tooltip; it belongs to the window of the control whose text it shows.
frmToolTip_t_& toolTipWindow(QWidget* owner) {
    if (!tipWindow)
        tipWindow = new frmToolTip_t_;
    if (tipWindow->parentWidget() != owner->window())
        tipWindow->setParent(owner->window(), tipWindow->windowFlags());
    return *tipWindow;
}

/// Whose tooltip is up, if any.
QWidget* shownFor() {
    return tipWindow && tipWindow->isVisible() ? tipWindow->owner() : nullptr;
}

QString cellText(const HoveredCell& cell) {
    if (cell.row == headingRow && cell.sortable)
        return cell.sorted ? "Die Ausgabe ist nach dieser\nSpalte sortiert"
                           : "Anklicken, um nach dieser\nSpalte zu sortieren";
    const QString text = cell.text.trimmed();
    const bool abbreviated = cell.isList && text.contains('=') && !text.contains("\\=");
    return abbreviated || cell.clipped ? text : QString();
}

class CNoZqCtrlTooltip_t_ final : public QObject {
public:
    CNoZqCtrlTooltip_t_(QWidget* control, CzqControlManager& manager) : control_(control), manager_(manager) {
        control->installEventFilter(this);
        control->setMouseTracking(true);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            ask(static_cast<QHelpEvent*>(event)->pos());
            return true;
        }
        // In a chart the text depends on the place, so a tooltip that is up follows the mouse.
        if (event->type() == QEvent::MouseMove && shownFor() == control_)
            ask(static_cast<QMouseEvent*>(event)->pos());
        return false;
    }

private:
    void ask(const QPoint& position) {
        core::guarded("CNoZqCtrlTooltip->m_Ctrl_ObjectEvent", [&] {
            QString text;
            Q_EMIT manager_.FetchNoZqCtrlTooltip(control_->objectName(), core::toTwips(position.x()),
                                                 core::toTwips(position.y()), text);
            ShowTooltipText({text}, control_);
        });
    }

    QWidget* control_;
    CzqControlManager& manager_;
};

}  // namespace

bool isFormattedText(const QString& text) {
    return text.startsWith("<!DOCTYPE");
}

ToolTip GetTooltipText(const datalink::CZQCMProperties& properties, int nIndex) {
    const datalink::ColumnSettings& column = properties.column(nIndex);
    const int asked = toolTipLevel();
    const int level = asked >= 1 && asked <= datalink::toolTipLevels ? asked - 1 : 0;
    const auto [width, height] = column.toolTipSizes[level];
    // A settings string switches a tooltip off by giving it no size; settings in code need not give one.
    if (properties.GetCtlVersionNumber() != 0 && (width == 0 || height == 0))
        return {};
    return {std::array{column.toolTip, column.toolTip2, column.toolTip3}[level], width, height};
}

void ShowTooltipText(const ToolTip& tip, QWidget* owner, const QRect& area) {
    if (tip.text.isEmpty())
        return HideTooltip();
    toolTipWindow(owner).showTip(tip, owner, area);
}

void HideTooltip() {
    if (tipWindow)
        tipWindow->hideTip();
}

void HideTooltipOf(const QWidget* control) {
    if (QWidget* owner = tipWindow ? tipWindow->owner() : nullptr;
        owner && (owner == control || control->isAncestorOf(owner)))
        HideTooltip();
}

void ShowTooltipWithZQCMProperties(const datalink::CZQCMProperties& properties, int nIndex, CzqControlManager& manager,
                                   QWidget* control, const QString& fallback) {
    core::guarded("frmTooltip->ShowTooltipWithZQCMProperties", [&] {
        ToolTip tip = GetTooltipText(properties, nIndex);
        Q_EMIT manager.BeforeShowZqToolTip(control->objectName(), -1, -1, tip.text, tip.width, tip.height);
        ShowTooltipText(tip.text.isEmpty() ? ToolTip{fallback} : tip, control);
    });
}

void ShowToolTipTreeView(QTreeWidget& tree, const QPoint& position, CzqControlManager& manager) {
    QTreeWidgetItem* node = tree.itemAt(position);
    if (!node)
        return HideTooltip();
    const QRect area = tree.visualItemRect(node);
    QString text = node->text(0);
    Q_EMIT manager.FetchToolTipInTree(tree.objectName(), node, text);
    ShowTooltipText({text}, tree.viewport(), area);
}

void ShowToolTipZqTreGrd(QWidget* grid, CzqControlManager& manager, const datalink::CZQCMProperties& properties,
                         const HoveredCell& cell) {
    ToolTip tip = GetTooltipText(properties, cell.column);
    if (tip.text.isEmpty())
        tip.text = cellText(cell);
    if (properties.EnumTyp(cell.column) == datalink::TypEnum)
        tip.text.replace("\\=", "=");
    Q_EMIT manager.BeforeShowZqToolTip(grid->objectName(), cell.col, cell.row, tip.text, tip.width, tip.height);
    ShowTooltipText(tip, grid, cell.area);
}

std::unique_ptr<QObject> watchUnboundControl(QWidget* control, CzqControlManager& manager) {
    return std::make_unique<CNoZqCtrlTooltip_t_>(control, manager);
}

}  // namespace uikit
