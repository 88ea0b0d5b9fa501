#include "applib/display.h"

#include "applib/globals.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace applib {

QColor ActiveControlBackColor() {
    return forms::colors::field;
}

QColor InActiveControlBackColor() {
    return forms::colors::lockedField;
}

QColor ActiveTextColor() {
    return forms::colors::text;
}

QColor InActiveTextColor() {
    return forms::colors::text;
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
    return screen.width() <= SmallScreenWidth || screen.height() <= SmallScreenHeight;
}

void CallHelpFile(int lContextID, const QString& sHelpFile) {
    core::ui().showHelp((sHelpFile.isEmpty() ? CZqGlobals().CurHelpFile() : sHelpFile) + '#' +
                        QString::number(lContextID));
}

void SaveDCAsBitmap(const QString& sBitmapFile, QSize largest, QWidget& widget, const QRect& area) {
    const bool fits = area.width() <= largest.width() && area.height() <= largest.height();
    const QSize size = fits ? area.size() : area.size().scaled(largest, Qt::KeepAspectRatio);
    const QImage picture = widget.grab(area).toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    core::writeFileWith(sBitmapFile, [&](QIODevice& file) {
        if (!picture.save(&file, "BMP"))
            throw core::Error("Das Bild '" + sBitmapFile + "' kann nicht geschrieben werden.");
    });
}

}  // namespace applib
