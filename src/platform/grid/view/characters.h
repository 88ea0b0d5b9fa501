/// What a key stroke types. Ctrl with a letter types that letter's control code, 1 to 26.
#pragma once

#include <QKeyEvent>

namespace grid::character {

constexpr int control(char letter) {
    return letter - 'A' + 1;
}

inline constexpr int backspace = 8;
inline constexpr int escape = 27;

constexpr bool isPrintable(int code) {
    return code >= ' ' && code != 0x7F;
}

/// 0 for a key that types nothing. Tab and Enter are among those, so that 9 and 13 always mean Ctrl+I and Ctrl+M.
inline int of(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (modifiers == Qt::ControlModifier)
        return event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z ? control(static_cast<char>(event.key())) : 0;
    if (event.key() == Qt::Key_Escape)
        return escape;
    if (event.key() == Qt::Key_Backspace)
        return backspace;
    // Ctrl and Alt together are AltGr on some systems.
    if (modifiers == Qt::AltModifier || event.text().size() != 1)
        return 0;
    const int code = event.text().front().unicode();
    return isPrintable(code) ? code : 0;
}

}  // namespace grid::character
