/*
 * Gives the application its look by installing a style, a palette and a font together. The style
 * passes drawing, sizes, icons and hints to Fusion and steps in for a few cases: group frames,
 * focused tool buttons, the height of input controls, window buttons and some hints. The same
 * palette function feeds the style, the application and the tool tips, so a colour changed there
 * reaches all three.
 */
#include "platform/forms/style.h"

#include "platform/forms/icons.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

namespace forms {
namespace {

constexpr int fontPoints = 9;
constexpr int controlHeight = 24;
constexpr int tooltipDelayMs = 500;
constexpr int cardInset = 3;  ///< from a group's frame to its contents
constexpr double cornerRadius = 3;

// Setting a role without naming a group sets it for all groups, disabled included. The disabled
// colour therefore has to come after the general one, or it would be overwritten; the same holds
// for Base below.
QPalette lightPalette() {
    QPalette palette(colors::window, colors::window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, colors::text);
        palette.setColor(QPalette::Disabled, role, colors::disabledText);
    }
    palette.setColor(QPalette::Base, colors::field);
    palette.setColor(QPalette::Disabled, QPalette::Base, colors::window);
    palette.setColor(QPalette::AlternateBase, colors::card);
    palette.setColor(QPalette::Mid, colors::line);
    palette.setColor(QPalette::Highlight, colors::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, colors::accent);
    palette.setColor(QPalette::PlaceholderText, colors::disabledText);
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfd, 0xf0));
    return palette;
}

/// Fusion with flat cards for groups and one height for all single-line controls.
class Style final : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    QPalette standardPalette() const override { return lightPalette(); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The title stands above the card.
        const int top = widget ? std::max(option->rect.top(), widget->contentsRect().top() - cardInset) : 0;
        // Moving the top edge shortens the card and leaves its bottom where it was. With a frame
        // that starts at 0 and contents that start at 22, the card begins at 19 and the title has
        // the space above. The card never starts above the frame, and without a widget it starts
        // at 0.
        QRectF card = option->rect;
        card.setTop(top);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(colors::line);
        // A group given a ground of its own shows it on its card.
        const bool ownGround = widget && widget->palette().isBrushSet(QPalette::Active, QPalette::Window) &&
                               widget->testAttribute(Qt::WA_SetPalette);
        painter->setBrush(ownGround ? widget->palette().color(QPalette::Window) : colors::card);
        // A pen 1 px wide is centred on its path. Half a pixel inwards puts the straight edges on
        // whole pixels: a rectangle 100 wide is outlined from 0.5 to 99.5, which stays sharp and
        // inside the rectangle.
        painter->drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
        painter->restore();
    }

    /// A tool button that has the focus is framed as a push button is; Fusion does not show it at all.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        // Fusion draws the button first, so that the focus frame lies on top of it.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ToolButton || !(option->state & State_HasFocus) || !(option->state & State_Enabled))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(option->palette.color(QPalette::Highlight));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
        painter->restore();
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // This is a lower bound: a control that Fusion makes 21 px high becomes 24, while one that
        // needs 30 for a larger font keeps its 30.
        if (type == CT_LineEdit || type == CT_ComboBox || type == CT_SpinBox || type == CT_PushButton)
            size.setHeight(std::max(size.height(), controlHeight));
        if (type == CT_ItemViewItem)
            size.rheight() += 4;
        return size;
    }

    /// The buttons of windows inside the main window and of bars too short for their tools. Qt's own are
    /// pictures that it reads through every image plugin there is.
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option, const QWidget* widget) const override {
        switch (picture) {
        case SP_ToolBarHorizontalExtensionButton: return icon("more_across");
        case SP_ToolBarVerticalExtensionButton: return icon("more_down");
        case SP_TitleBarMinButton: return icon("window_minimise");
        case SP_TitleBarMaxButton: return icon("window_maximise");
        case SP_TitleBarNormalButton: return icon("window_restore");
        case SP_TitleBarCloseButton: return icon("window_close");
        default: return QProxyStyle::standardIcon(picture, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
        // With 0 a combo box opens a plain list below itself instead of a menu over it, dialog
        // buttons carry no icons, and disabled text is drawn without an etched shadow.
        case SH_ComboBox_Popup:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText: return 0;
        case SH_ToolTip_WakeUpDelay: return tooltipDelayMs;
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }
};

}  // namespace

void applyStyle(QApplication& application) {
    // The application takes ownership of the style, so it is not deleted here.
    application.setStyle(new Style);
    application.setPalette(lightPalette());
    // Tool tips keep a palette of their own and would not follow the one set for the application.
    QToolTip::setPalette(lightPalette());

    QFont font;
    // The families are tried in this order, so a system that lacks the first falls back to a later
    // one.
    font.setFamilies({"Segoe UI", "Liberation Sans", "Helvetica Neue", "DejaVu Sans"});
    font.setPointSize(fontPoints);
    application.setFont(font);
}

}  // namespace forms
