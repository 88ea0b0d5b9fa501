/// The paper-space viewport entity (VIEWPORT), read but never written, and the program's picture
/// reference (image), which has no file form.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>
#include <QStringList>

namespace cadkit {

/// VIEWPORT. Points of the view plane keep z at 0. Its view settings come as extended data of the application in group
/// 1001; the n-th group 1040 or 1070 of that data fills the n-th field of its kind.
struct Viewport {
    Vec3 center;                ///< groups 10, 20, 30
    double width = 0;           ///< group 40
    double height = 0;          ///< group 41
    int status = 0;             ///< group 68
    int id = 0;                 ///< group 69: 1 is the overall paper-space viewport
    QString app_name;           ///< group 1001, at most 4 characters
    QString control;            ///< the last group 1002, at most 5 characters
    int xdata_version = 0;      ///< 1st 1070
    Vec3 view_target;           ///< 1st 1010/1020/1030
    Vec3 view_direction;        ///< 2nd 1010/1020/1030
    double twist = 0;           ///< 1st 1040
    double view_height = 0;     ///< 2nd 1040
    Vec3 view_center;           ///< 3rd, 4th 1040
    double lens_length = 0;     ///< 5th 1040
    double front_clip = 0;      ///< 6th 1040
    double back_clip = 0;       ///< 7th 1040
    int view_mode = 0;          ///< 2nd 1070
    int circle_zoom = 0;        ///< 3rd 1070
    int fast_zoom = 0;          ///< 4th 1070
    int ucs_icon = 0;           ///< 5th 1070
    int snap = 0;               ///< 6th 1070
    int grid = 0;               ///< 7th 1070
    int snap_style = 0;         ///< 8th 1070
    int snap_isopair = 0;       ///< 9th 1070
    double snap_angle = 0;      ///< 8th 1040
    Vec3 snap_base;             ///< 9th, 10th 1040
    Vec3 snap_spacing;          ///< 11th, 12th 1040
    Vec3 grid_spacing;          ///< 13th, 14th 1040
    int hidden_in_plot = 0;     ///< 10th 1070
    QStringList frozen_layers;  ///< groups 1003
};

/// A picture placed by the program. Kinds 100 to 103 carry a decoded picture, which the display
/// owns; the record keeps only where it came from and where it lies.
struct Image {
    int kind = 0;
    QString file_name;
    double first_real = 1.0;
    double second_real = 0;
    Box3 extents{Vec3{}, Vec3{}};
};

}  // namespace cadkit
