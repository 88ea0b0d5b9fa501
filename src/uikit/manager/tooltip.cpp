#include "uikit/manager/tooltip.h"

#include "platform/core/error.h"
#include "platform/core/twips.h"
#include "platform/forms/controls.h"
#include "uikit/manager/control_manager.h"
#include "uikit/manager/edit_tools.h"

#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QTreeWidget>

namespace uikit {
namespace {

constexpr int headingRow = -1;
constexpr int slack = 8;            ///< pixels that keep a line which just fits from wrapping
constexpr int widestTooltip = 520;  ///< pixels

/// Whose tooltip is up, if any.
QPointer<QWidget> shownFor;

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
        if (event->type() == QEvent::MouseMove && QToolTip::isVisible())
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
    const int needed = QFontMetrics(QToolTip::font()).size(0, tip.text).width() + slack;
    const bool sized = tip.width > 0 && tip.height > 0;
    const int width = sized ? core::toPixels(tip.width) : std::min(needed, widestTooltip);
    const QString body = isFormattedText(tip.text) ? tip.text : forms::labelMarkup(tip.text);
    // A size from the settings is that of the window the text was written in, so the text stands as it was laid out.
    const QString height = sized ? QString(" height=%1").arg(core::toPixels(tip.height)) : QString();
    QToolTip::showText(
        QCursor::pos(),
        QString("<table width=%1%2 cellspacing=0><tr><td>%3</td></tr></table>").arg(width).arg(height, body), owner,
        area);
    shownFor = owner;
}

void HideTooltip() {
    QToolTip::hideText();
    shownFor = nullptr;
}

void HideTooltipOf(const QWidget* control) {
    if (shownFor && (shownFor == control || control->isAncestorOf(shownFor)))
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
