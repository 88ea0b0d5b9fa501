/// The single-line text kind (TEXT).
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <vector>

namespace cadkit {

/// TEXT.
struct Text {
    Vec3 insertion_point;                             ///< groups 10, 20, 30
    double height = 0;                                ///< group 40, drawing units
    QString text;                                     ///< group 1; empty for none
    double rotation = 0;                              ///< group 50, degrees
    double x_scale = 1.0;                             ///< group 41, relative width
    double oblique_angle = 0;                         ///< group 51, degrees
    QString style_name = QStringLiteral("STANDARD");  ///< group 7
    int generation_flags = 0;                         ///< group 71
    int horizontal_alignment = 0;                     ///< group 72
    int vertical_alignment = 0;                       ///< group 73
    Vec3 alignment_point;                             ///< groups 11, 21, 31
};

/// One character of a text as it is shown, with the lines that the text's codes put over it.
struct ShownCharacter {
    char32_t c = 0;
    bool underline = false;
    bool overline = false;
};

/// A single-line text as it is meant to be seen: %%d is °, %%p ±, %%c ⌀, %%% a percent sign and
/// %%nnn the character of code nnn; %%u and %%o switch underline and overline on and off. Letters
/// of the codes count in either case; any other %% stays as it stands.
std::vector<ShownCharacter> shownText(const QString& text);

}  // namespace cadkit
