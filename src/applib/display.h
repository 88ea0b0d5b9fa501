/// Standard colours, the small-screen test, the help call and pictures of widgets.
#pragma once

#include <QColor>
#include <QRect>

class QWidget;

namespace applib {

/// The colours of fields that take input and of locked ones.
struct ControlColors {
    QColor activeBack;
    QColor inactiveBack;
    QColor activeText;
    QColor inactiveText;
};
/// Those for a screen of that many bits per pixel: a screen of few colours gets a grey that it can show.
ControlColors controlColorsFor(int bitsPerPixel);

// The screen's colours as found at the first call; a later change of its depth is not seen.
QColor ActiveControlBackColor();
QColor InActiveControlBackColor();
QColor ActiveTextColor();
QColor InActiveTextColor();
QColor ZqRoomlistSelectedItemBackColor();
QColor ZqRoomlistSelectedItemForeColor();
QColor ZqRoomlistUnselectedItemBackColor();
QColor ZqRoomlistUnselectedItemForeColor();

inline constexpr int SmallScreenWidth = 800;  ///< pixels
inline constexpr int SmallScreenHeight = 600;
/// Whether the screen is no larger than that in one of its directions.
bool IsSmallScreen();

inline constexpr int shortcutsHelpContext = 59999;
/// Opens a module's help page, the active module's unless one is named, at the anchor of that number.
void CallHelpFile(int lContextID, const QString& sHelpFile = {});

/// Saves `area` of the widget as a bitmap, shrunk in proportion if it is larger than `largest`.
void SaveDCAsBitmap(const QString& sBitmapFile, QSize largest, QWidget& widget, const QRect& area);

}  // namespace applib
