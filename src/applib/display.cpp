/*
 * Supplies colours, a screen test, help calls and widget pictures to the windows. The field
 * colours come from one set worked out from the primary screen's depth, whereas the room list's
 * colours are read from the application palette at each call and so follow a change of it.
 * Whatever asks for the screen needs a running QApplication.
 */
#include "applib/display.h"

#include "applib/globals.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/ui.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace applib {

ControlColors controlColorsFor(int bitsPerPixel) {
    // Depths are matched exactly: 8 gives the grey 192, while 24, 32 and also 16 give 220.
    const bool fewColours = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
    const int grey = fewColours ? 192 : 220;
    return {Qt::white, QColor(grey, grey, grey), Qt::black, Qt::black};
}

namespace {

const ControlColors& screenColors() {
    static const ControlColors colors = controlColorsFor(QApplication::primaryScreen()->depth());
    return colors;
}

}  // namespace

QColor ActiveControlBackColor() {
    return screenColors().activeBack;
}

QColor InActiveControlBackColor() {
    return screenColors().inactiveBack;
}

QColor ActiveTextColor() {
    return screenColors().activeText;
}

QColor InActiveTextColor() {
    return screenColors().inactiveText;
}

QColor ZqRoomlistSelectedItemBackColor() {
    return QApplication::palette().color(QPalette::Highlight);
}

QColor ZqRoomlistSelectedItemForeColor() {
    return QApplication::palette().color(QPalette::HighlightedText);
}

QColor ZqRoomlistUnselectedItemBackColor() {
    return QApplication::palette().color(QPalette::Base);
}

QColor ZqRoomlistUnselectedItemForeColor() {
    return QApplication::palette().color(QPalette::ButtonText);
}

bool IsSmallScreen() {
    const QSize screen = QApplication::primaryScreen()->size();
    // One direction is enough and the limits count as small: 1920 x 600 is small, 801 x 601 is
    // not. Qt gives the size in device-independent pixels, so a scaled display can count as small
    // despite many physical pixels.
    return screen.width() <= SmallScreenWidth || screen.height() <= SmallScreenHeight;
}

void CallHelpFile(int lContextID, const QString& sHelpFile) {
    // The number follows the file as an anchor, as in "#59999". With neither a named file nor an
    // active module, only that anchor is passed on.
    core::ui().showHelp((sHelpFile.isEmpty() ? CZqGlobals().CurHelpFile() : sHelpFile) + '#' +
                        QString::number(lContextID));
}

void SaveDCAsBitmap(const QString& sBitmapFile, QSize largest, QWidget& widget, const QRect& area) {
    const bool fits = area.width() <= largest.width() && area.height() <= largest.height();
    // An area that fits keeps its size and is never enlarged. Otherwise 800 x 400 with a limit of
    // 400 x 400 becomes 400 x 200.
    const QSize size = fits ? area.size() : area.size().scaled(largest, Qt::KeepAspectRatio);
    // The proportion is already in `size`, so it is ignored here to hit that size exactly. On a
    // dense screen the grab has more pixels than the area, and this step brings those down as
    // well.
    const QImage picture = widget.grab(area).toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    core::writeFileWith(sBitmapFile, [&](QIODevice& file) {
        if (!picture.save(&file, "BMP"))
            throw core::Error("Das Bild '" + sBitmapFile + "' kann nicht geschrieben werden.");
    });
}

}  // namespace applib
