/// The paper-space viewport entity (VIEWPORT), read but never written, and the program's picture
/// reference (image), which has no file form.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

/// The header of a PCX picture as it is held in memory, with these widths rather than the file's.
struct PcxHeader {
    std::uint8_t manufacturer = 0;
    std::uint8_t version = 0;
    std::uint8_t encoding = 0;
    std::uint8_t bits_per_pixel = 0;
    std::int32_t xmin = 0;
    std::int32_t ymin = 0;
    std::int32_t xmax = 0;
    std::int32_t ymax = 0;
    std::int32_t horizontal_resolution = 0;
    std::int32_t vertical_resolution = 0;
    std::array<std::uint8_t, 48> colour_map{};  ///< 16 colours of red, green and blue
    std::uint8_t reserved = ' ';
    std::uint8_t planes = 0;
    std::int32_t bytes_per_line = 0;
    std::int32_t palette_type = 0;
    std::array<char, 58> filler = blanks<58>();

private:
    template <std::size_t N>
    static constexpr std::array<char, N> blanks() {
        std::array<char, N> a{};
        a.fill(' ');
        return a;
    }
};

/// The decoded picture of an image: its header, palette and rows.
struct PcxArea {
    static constexpr int kRows = 800;
    std::array<std::int32_t, 9> work{};
    std::array<std::int32_t, 8> table_a{};
    std::array<std::int32_t, 8> table_b{};
    std::array<std::array<std::uint8_t, 3>, 256> palette{};  ///< red, green, blue
    /// The row buffers; empty where no rows are held, else `kRows` of them.
    std::vector<std::vector<std::uint8_t>> row_table;
    std::int32_t row_state = 0;
    std::array<std::int32_t, kRows> row_values{};
    std::int32_t row_count = 0;
    std::array<std::int32_t, 4> spare{};
    PcxHeader header;

    /// Gives up the row buffers: the table and the count are cleared, the rest is kept.
    void freeRows() {
        row_table.clear();
        row_table.shrink_to_fit();
        row_count = 0;
    }
};

/// A picture placed by the program. Kinds 100 to 103 carry a picture area; the record keeps where
/// the picture came from and where it lies.
struct Image {
    static constexpr qsizetype kFileNameLength = 128;
    int kind = 0;
    /// Always `kFileNameLength` characters, filled with blanks: a fresh record holds blanks only.
    QString file_name = QString(kFileNameLength, QLatin1Char(' '));
    double first_real = 1.0;
    double second_real = 0;
    Box3 extents{Vec3{}, Vec3{}};
    /// The picture area, meaningful for the kinds that carry one; shared by copies of the record
    /// and released with the last of them.
    std::shared_ptr<PcxArea> picture;

    static bool carriesPicture(int kind) { return kind >= 100 && kind <= 103; }
    bool carriesPicture() const { return carriesPicture(kind); }
};

/// A logical palette as the display's drawing interface takes it: version 0x300 and `entries`
/// colours of red, green, blue and flags.
struct LogicalPalette {
    std::uint16_t version = 0x300;
    std::vector<std::array<std::uint8_t, 4>> entries;
};

/// A palette of `count` entries, all black; none for a negative count.
LogicalPalette makePalette(int count);

}  // namespace cadkit
