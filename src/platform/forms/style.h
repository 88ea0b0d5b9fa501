/// The look of the whole program: its font, its colours and the widget style.
#pragma once

#include <QColor>

class QApplication;

namespace forms {

namespace colors {
inline constexpr QColor window{0xf1, 0xf3, 0xf6};
inline constexpr QColor card{0xfa, 0xfb, 0xfc};  ///< inside of a group
inline constexpr QColor line{0xcf, 0xd5, 0xdd};
inline constexpr QColor text{0x1c, 0x22, 0x2b};
inline constexpr QColor quietText{0x58, 0x62, 0x70};
inline constexpr QColor disabledText{0x8a, 0x92, 0x9d};
inline constexpr QColor accent{0x24, 0x62, 0xa3};
inline constexpr QColor good{0x1e, 0x7a, 0x3c};
inline constexpr QColor bad{0xb8, 0x28, 0x20};
inline constexpr QColor note{0xe8, 0xf0, 0xf9};
inline constexpr QColor field{0xff, 0xff, 0xff};
inline constexpr QColor lockedField{0xdc, 0xdc, 0xdc};
}  // namespace colors

/// Distances in pixels.
namespace metrics {
inline constexpr int margin = 10;
inline constexpr int columnGap = 8;
inline constexpr int rowGap = 5;
inline constexpr int sectionGap = 10;
}  // namespace metrics

/// Call once, before the first window is made.
void applyStyle(QApplication& application);

}  // namespace forms
