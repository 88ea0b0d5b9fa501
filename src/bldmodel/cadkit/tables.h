/// The records of the symbol tables: layers, linetypes, text styles, views, coordinate systems,
/// viewports, application names, block records, multiline styles, materials.
#pragma once

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/matrix.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace cadkit {

/// Codes of the table kinds; they select the generated-name prefix and the table written.
enum class TableKind {
    Vport = 3,
    Ltype = 4,
    Layer = 5,
    Style = 6,
    View = 7,
    Ucs = 8,
    Fill = 9,
    AppId = 11,
    DimStyle = 12,
    MlStyle = 13,
    Material = 14,
    BlockRecord = 15
};

/// Name of a record that has none of its own; it is given a generated name where the kind has one,
/// and never written.
inline const QString kNoName = QStringLiteral("NONAME");

struct Layer {
    std::uint32_t handle = 0;
    QString name;
    /// 1 frozen, 2 frozen in new viewports, 4 locked, 64 referenced; 128 goes with 1.
    int flags = 0;
    Color color{0};
    QString linetype = QStringLiteral("CONTINUOUS");

    /// Keeps only the bits 2, 4, 8, 16, 32 and 64.
    void thaw() { flags &= 2 | 4 | 8 | 16 | 32 | 64; }
    void freeze() { flags |= 1 | 128; }
    void lock() { flags |= 4; }
};

struct LtypeDash {
    int element_type = 0;  ///< 74: 0 a plain dash, else a shape or text
    int style_handle = 0;  ///< 340
    int shape_number = 0;  ///< 75
    double length = 0;     ///< 49, negative for a gap
    double rotation = 0;   ///< 50
    double scale = 0;      ///< 46
    double x_offset = 0;   ///< 44
    double y_offset = 0;   ///< 45
    QString text;          ///< not in files
};

struct Ltype {
    std::uint32_t handle = 0;
    QString name = QStringLiteral("CONTINUOUS");
    int flags = 64;
    QString description = QStringLiteral("Solid Line");
    int alignment = 65;  ///< 'A'
    /// Elements in use; held as read, but never more than `dashes` has.
    int dash_count = 0;
    double pattern_length = 0;
    std::vector<LtypeDash> dashes;

    /// Has dashes, all of them plain. Only such linetypes are written.
    bool isSimple() const;
    /// The linetype as the display takes it: itself when simple, else a solid line
    /// ("CONTINUOUS", "Solid Line", flags 64, alignment 65, no dashes).
    Ltype reported() const;
};

/// What a view computes for a viewport each time it sets it up (`wq_compute_viewport`): the view
/// matrix, the projected target and window, the screen scale and offsets and the pixel rectangle.
/// Files never hold it; updating a viewport by name resets the screen part of it.
struct VportDisplay {
    /// Into view coordinates; points are row vectors multiplied from the left.
    Matrix4 view_matrix{std::array<double, 16>{}};
    /// Applied before `view_matrix` when `use_ucs_matrix` is 1.
    Matrix4 ucs_matrix;
    int use_ucs_matrix = 0;
    /// A copy of the view target: the origin of the projection.
    Vec3 view_origin;
    Vec3 view_origin_in_view;
    /// The view window's corners, projected.
    Vec3 window_min_in_view;
    Vec3 window_max_in_view;
    /// Screen position = `screen_scale` × projected coordinate + offset.
    double screen_offset_x = 0, screen_offset_y = 0;
    /// The smaller of `scale_x` and `scale_y`.
    double screen_scale = 1.0;
    /// The view window in view coordinates: centre ± half the view's width and height.
    double window_left = 0, window_bottom = 0, window_right = 1, window_top = 1;
    /// Pixels per unit of the projected window.
    double scale_x = 1.0, scale_y = 1.0;
    /// The viewport's rectangle in window pixels, y downwards.
    int pixel_left = 0, pixel_top = 0, pixel_right = 0, pixel_bottom = 0;
    int pixel_width = 0, pixel_height = 0;
    /// Added to the pixel rectangle; 0 again unless the fast-zoom value asks to keep them.
    int pixel_offset_x = 0, pixel_offset_y = 0;
};

/// A viewport: where a part of the drawing is shown and how. The display computes its screen state
/// from these fields each time it sets the viewport up.
struct Vport {
    std::uint32_t handle = 0;
    QString name = kNoName;
    int flags = 0;
    Vec3 lower_left{0, 0, 0};   ///< fractions of the window
    Vec3 upper_right{1, 1, 0};  ///< fractions of the window
    Vec3 view_center{6.0, 4.5, 0};
    Vec3 snap_base;
    Vec3 snap_spacing{1, 1, 0};
    Vec3 grid_spacing;
    Vec3 view_direction{0, 0, 1};
    Vec3 view_target;
    double view_height = 9.0;
    double aspect_ratio = 1.333333;
    double lens_length = 50.0;
    double front_clip = 0;
    double back_clip = 0;
    double snap_rotation = 0;
    double view_twist = 0;
    double factor = 1.0;
    int active = 0;  ///< 68; 1 for the viewport the writer writes
    int viewport_id = 0;
    int view_mode = 0;  ///< 1 places a paper-space viewport on the paper
    int circle_zoom = 100;
    int fast_zoom = 0;
    int ucs_icon = 1;
    int snap_on = 0;
    int grid_on = 0;
    int snap_style = 0;
    int snap_isopair = 0;
    // For a paper-space viewport, from its VIEWPORT entity.
    /// The record stands for a viewport of the paper (the sheet's base viewport or one of a drawing's viewport
    /// entities). It shows the drawing on the paper and is never written as a table record: the table's "*ACTIVE"
    /// records are the viewports of the model.
    bool on_paper = false;
    int paper_id = 0;
    double paper_width = 0;
    double paper_height = 0;
    Vec3 paper_center;
    VportDisplay shown;
    /// Kept for the caller, which alone knows what they mean; the toolkit only sets them up, reads and writes them
    /// (`wq_vport_get_extra`, `wq_vport_set_extra`). No file holds them.
    Matrix4 spare_matrix{std::array<double, 16>{}};
    int extra_count = 1;  ///< points of `extra_points` in use, at most 2
    std::array<Vec3, 2> extra_points{};
    double extra_real = 0.4;
    int extra_flag = 0;
    int extra_code = 4;
    QString extra_text;  ///< at most 127 characters
};

/// The extra block of a viewport as `wq_vport_get_extra` hands it out.
struct VportExtra {
    std::array<Vec3, 2> points{};
    int count = 0;
    double real = 0;
    int code = 0;
    int flag = 0;
    QString text;
};
/// Copies the first `extra_count` points, the count, the real, the code, the flag and the text out; a null record
/// leaves `out` as it is.
void wq_vport_get_extra(const Vport* record, VportExtra& out);
/// Sets the extra block; of the points the given count is taken, at most 2, and the text is cut to 127
/// characters. A null record is passed over.
void wq_vport_set_extra(Vport* record, std::span<const Vec3> points, int count, double real, int code, int flag,
                        const QString& text);

/// A named view that can be restored into a viewport.
struct View {
    std::uint32_t handle = 0;
    QString name;
    int flags = 0;  ///< 64 once restored
    double view_height = 0;
    double view_width = 0;
    Vec3 view_center;
    Vec3 view_direction;
    Vec3 view_target;
    double lens_length = 0;
    double front_clip = 0;
    double back_clip = 0;
    double view_twist = 0;
    int view_mode = 0;
};

/// A named user coordinate system.
struct Ucs {
    std::uint32_t handle = 0;
    QString name;
    int flags = 0;  ///< 64 once made current
    Vec3 origin;
    Vec3 x_axis;
    Vec3 y_axis;
};

/// A text style.
struct Style {
    std::uint32_t handle = 0;
    QString name = QStringLiteral("STANDARD");
    int flags = 0;
    double height = 0;  ///< fixed height; 0 = not fixed
    double width_factor = 1.0;
    double oblique_angle = 0;
    int generation_flags = 0;  ///< backwards, upside down
    double last_height = 0.2;
    QString font_file = QStringLiteral("txt");
    QString bigfont_file;
};

/// A registered application name.
struct AppId {
    QString name = kNoName;
    std::uint32_t handle = 0;
    int flags = 0;
};

struct BlockRecord {
    QString name = kNoName;
    std::uint32_t handle = 0;
};

struct MlStyleElement {
    double offset = 0;
    Color color{kByLayer};
    QString linetype;
};

/// A multiline style; no file holds it here.
struct MlStyle {
    QString name = kNoName;
    int flags = 0;
    QString description;
    double start_angle = 90.0;
    double end_angle = 90.0;
    int element_count = 0;
    Color fill_color{kDisplayByBlock};
    std::vector<MlStyleElement> elements;
};

/// A material; its settings are kept and handed over, nothing here interprets them.
struct Material {
    int material_id = -1;
    QString material_text;
    QString name = kNoName;
    int value_1 = 0, value_2 = 0, value_3 = 0, value_4 = 0;
    float factor = 1.0f;
    int value_5 = 0;
    int value_6 = 1;
};

}  // namespace cadkit
