/// Small metafiles made record by record, so that tests need no picture from elsewhere.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <initializer_list>
#include <span>
#include <vector>

namespace testing_support {

/// A placeable metafile of `width` × `height` logical units at 1000 to the inch.
class MetafileWriter {
public:
    MetafileWriter(qint16 width, qint16 height) : width_(width), height_(height) {
        record(0x020B, {0, 0});           // window origin
        record(0x020C, {height, width});  // window extent
    }

    /// A solid brush and an invisible pen; objects are numbered as they are made.
    MetafileWriter& brush(quint32 rgb) {
        const auto colour = colorRef(rgb);
        record(0x02FC, {0, static_cast<qint16>(colour & 0xffff), static_cast<qint16>(colour >> 16), 0});
        record(0x012D, {objects_++});
        record(0x02FA, {5, 0, 0, 0, 0});  // null pen
        record(0x012D, {objects_++});
        return *this;
    }
    MetafileWriter& rectangle(qint16 left, qint16 top, qint16 right, qint16 bottom) {
        record(0x041B, {bottom, right, top, left});
        return *this;
    }
    MetafileWriter& ellipse(qint16 left, qint16 top, qint16 right, qint16 bottom) {
        record(0x0418, {bottom, right, top, left});
        return *this;
    }

    /// A bitmap of one column, stored as the format does from the bottom row up, stretched over the rectangle.
    MetafileWriter& column(qint16 left, qint16 top, qint16 width, qint16 height,
                           std::initializer_list<quint32> fromTop) {
        const auto rows = static_cast<qint16>(fromTop.size());
        QByteArray dib;
        put32(dib, 40);
        put32(dib, 1);
        put32(dib, static_cast<quint32>(rows));
        put16(dib, 1);
        put16(dib, 24);
        for (int i = 0; i < 6; ++i)
            put32(dib, 0);
        for (auto row = std::rbegin(fromTop); row != std::rend(fromTop); ++row) {
            const quint32 rgb = *row;
            dib.append(char(rgb & 0xff)).append(char((rgb >> 8) & 0xff)).append(char((rgb >> 16) & 0xff)).append('\0');
        }
        std::vector<qint16> parameters{0x0020, 0x00CC, 0, rows, 1, 0, 0, height, width, top, left};
        for (qsizetype at = 0; at < dib.size(); at += 2)
            parameters.push_back(qFromLittleEndian<qint16>(dib.constData() + at));
        largest_ = std::max(largest_, appendRecord(records_, 0x0F43, parameters));
        return *this;
    }

    /// Black letters of `height` units, from their top left corner.
    MetafileWriter& text(qint16 left, qint16 top, qint16 height, const QByteArray& letters) {
        std::vector<qint16> font{static_cast<qint16>(-height), 0, 0, 0, 700, 0, 0, 0, 0};
        QByteArray face("DejaVu Sans");
        face.resize(32, '\0');
        for (qsizetype at = 0; at < face.size(); at += 2)
            font.push_back(qFromLittleEndian<qint16>(face.constData() + at));
        largest_ = std::max(largest_, appendRecord(records_, 0x02FB, font));
        record(0x012D, {objects_++});
        record(0x0102, {1});  // transparent behind the letters
        QByteArray padded = letters;
        if (padded.size() % 2)
            padded.append('\0');
        std::vector<qint16> out{static_cast<qint16>(letters.size())};
        for (qsizetype at = 0; at < padded.size(); at += 2)
            out.push_back(qFromLittleEndian<qint16>(padded.constData() + at));
        out.push_back(top);
        out.push_back(left);
        largest_ = std::max(largest_, appendRecord(records_, 0x0521, out));
        return *this;
    }

    QByteArray bytes() const {
        QByteArray body = records_;
        appendRecord(body, 0x0000, std::span<const qint16>());
        QByteArray file;
        put32(file, 0x9AC6CDD7);
        put16(file, 0);
        for (const qint16 value : {qint16{0}, qint16{0}, width_, height_})
            put16(file, static_cast<quint16>(value));
        put16(file, 1000);  // units to the inch
        put32(file, 0);
        quint16 checksum = 0;
        for (qsizetype at = 0; at < file.size(); at += 2)
            checksum ^= qFromLittleEndian<quint16>(file.constData() + at);
        put16(file, checksum);
        // The standard header: in memory, version 3, sizes in 16-bit words.
        put16(file, 1);
        put16(file, 9);
        put16(file, 0x0300);
        put32(file, static_cast<quint32>(9 + body.size() / 2));
        put16(file, static_cast<quint16>(objects_));
        put32(file, largest_);
        put16(file, 0);
        return file + body;
    }

private:
    static quint32 colorRef(quint32 rgb) { return ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff); }
    static void put16(QByteArray& to, quint16 value) { to.append(reinterpret_cast<const char*>(&value), 2); }
    static void put32(QByteArray& to, quint32 value) { to.append(reinterpret_cast<const char*>(&value), 4); }
    static quint32 appendRecord(QByteArray& to, quint16 function, std::span<const qint16> parameters) {
        const auto words = static_cast<quint32>(3 + parameters.size());
        put32(to, words);
        put16(to, function);
        for (const qint16 value : parameters)
            put16(to, static_cast<quint16>(value));
        return words;
    }
    void record(quint16 function, std::initializer_list<qint16> parameters) {
        largest_ =
            std::max(largest_, appendRecord(records_, function, std::span(parameters.begin(), parameters.size())));
    }

    qint16 width_;
    qint16 height_;
    QByteArray records_;
    qint16 objects_ = 0;
    quint32 largest_ = 3;
};

/// Small enhanced metafiles made record by record. Logical units are the pixels of a reference device of 1000
/// pixels to the inch, so that a picture of 1000 units is an inch wide, as the older writer's is.
class EnhancedMetafileWriter {
public:
    EnhancedMetafileWriter(qint32 width, qint32 height) : width_(width), height_(height) {}

    /// A solid brush and no pen; objects are numbered from 1 as they are made.
    EnhancedMetafileWriter& brush(quint32 rgb) {
        const quint32 handle = handles_++;
        record(39, {handle, 0, colorRef(rgb), 0});
        record(37, {handle});
        record(37, {0x80000008});  // the stock null pen
        return *this;
    }
    EnhancedMetafileWriter& rectangle(qint32 left, qint32 top, qint32 right, qint32 bottom) {
        record(43, {quint32(left), quint32(top), quint32(right), quint32(bottom)});
        return *this;
    }
    EnhancedMetafileWriter& ellipse(qint32 left, qint32 top, qint32 right, qint32 bottom) {
        record(42, {quint32(left), quint32(top), quint32(right), quint32(bottom)});
        return *this;
    }
    /// A closed figure of straight lines, recorded as a path and filled.
    EnhancedMetafileWriter& filledPath(std::initializer_list<std::pair<qint32, qint32>> points) {
        record(59, {});
        bool first = true;
        for (const auto& [x, y] : points) {
            record(first ? 27 : 54, {quint32(x), quint32(y)});
            first = false;
        }
        record(61, {});
        record(60, {});
        record(62, {0, 0, 0, 0});
        return *this;
    }
    /// A filled polygon of 16-bit points.
    EnhancedMetafileWriter& polygon16(std::initializer_list<std::pair<qint16, qint16>> points) {
        std::vector<quint32> data{0, 0, 0, 0, quint32(points.size())};
        for (const auto& [x, y] : points)
            data.push_back(quint32(quint16(x)) | (quint32(quint16(y)) << 16));
        record(86, data);
        return *this;
    }
    /// Logical units mapped by window and viewport, as the anisotropic mapping does.
    EnhancedMetafileWriter& mapping(std::pair<qint32, qint32> windowExt, std::pair<qint32, qint32> viewportExt,
                                    std::pair<qint32, qint32> viewportOrg = {0, 0}) {
        record(17, {8});
        record(9, {quint32(windowExt.first), quint32(windowExt.second)});
        record(11, {quint32(viewportExt.first), quint32(viewportExt.second)});
        record(12, {quint32(viewportOrg.first), quint32(viewportOrg.second)});
        return *this;
    }
    /// Black letters of `height` units, from their top left corner, transparent behind them.
    EnhancedMetafileWriter& text(qint32 left, qint32 top, qint32 height, const QString& letters) {
        const quint32 handle = handles_++;
        std::vector<quint32> font{handle, quint32(-height), 0, 0, 0, 700, 0, 0};
        QByteArray face;
        for (const QChar c : QStringLiteral("DejaVu Sans"))
            face.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        face.resize(64, '\0');
        for (qsizetype at = 0; at < face.size(); at += 4)
            font.push_back(qFromLittleEndian<quint32>(face.constData() + at));
        record(82, font);
        record(37, {handle});
        record(18, {1});
        QByteArray utf16;
        for (const QChar c : letters)
            utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        while (utf16.size() % 4)
            utf16.append('\0');
        // Bounds, graphics mode, scales; then the text: point, count, offset, options, rectangle, offset of widths.
        std::vector<quint32> data{0,      0, 0, 0, 1, 0, 0, quint32(left), quint32(top), quint32(letters.size()),
                                  8 + 68, 0, 0, 0, 0, 0, 0};
        for (qsizetype at = 0; at < utf16.size(); at += 4)
            data.push_back(qFromLittleEndian<quint32>(utf16.constData() + at));
        record(84, data);
        return *this;
    }
    /// A bitmap of one column, stored from the bottom row up, stretched over the rectangle; or, with no width and
    /// height, set unstretched at the place, a pixel to a unit.
    EnhancedMetafileWriter& column(qint32 left, qint32 top, qint32 width, qint32 height,
                                   std::initializer_list<quint32> fromTop) {
        const auto rows = quint32(fromTop.size());
        const bool stretched = width != 0 && height != 0;
        std::vector<quint32> data{0, 0, 0, 0, quint32(left), quint32(top), 0, 0, 1, rows};
        constexpr quint32 headerSize = 40;
        const quint32 headerAt = stretched ? 8 + 72 : 8 + 68;
        data.insert(data.end(), {headerAt, headerSize, headerAt + headerSize, 4 * rows, 0});
        if (stretched)
            data.insert(data.end(), {0x00CC0020, quint32(width), quint32(height)});
        else
            data.insert(data.end(), {0, rows});  // the first scan line and the count
        data.insert(data.end(), {headerSize, 1, rows, 1 | (24U << 16), 0, 0, 0, 0, 0, 0});
        for (auto row = std::rbegin(fromTop); row != std::rend(fromTop); ++row)
            data.push_back(*row & 0xffffff);
        record(stretched ? 81 : 80, data);
        return *this;
    }
    /// A 32-bit bitmap of one column whose pixels carry their alpha, premultiplied, blended over the rectangle.
    EnhancedMetafileWriter& blend(qint32 left, qint32 top, qint32 width, qint32 height,
                                  std::initializer_list<quint32> fromTop) {
        const auto rows = quint32(fromTop.size());
        constexpr quint32 identity = 0x3F800000;  // 1.0 as a float
        constexpr quint32 headerAt = 8 + 100, headerSize = 40;
        constexpr quint32 ownAlpha = 0x01FF0000;  // alpha from the pixels, none taken away over all
        std::vector<quint32> data{0,
                                  0,
                                  0,
                                  0,
                                  quint32(left),
                                  quint32(top),
                                  quint32(width),
                                  quint32(height),
                                  ownAlpha,
                                  0,
                                  0,
                                  identity,
                                  0,
                                  0,
                                  identity,
                                  0,
                                  0,
                                  0,
                                  0,
                                  headerAt,
                                  headerSize,
                                  headerAt + headerSize,
                                  4 * rows,
                                  1,
                                  rows};
        data.insert(data.end(), {headerSize, 1, rows, 1 | (32U << 16), 0, 0, 0, 0, 0, 0});
        for (auto row = std::rbegin(fromTop); row != std::rend(fromTop); ++row)
            data.push_back(*row);
        record(114, data);
        return *this;
    }
    /// Any record, its data given word by word.
    EnhancedMetafileWriter& record(quint32 type, std::vector<quint32> data) {
        put32(records_, type);
        put32(records_, quint32(8 + 4 * data.size()));
        for (const quint32 word : data)
            put32(records_, word);
        ++count_;
        return *this;
    }

    QByteArray bytes() const {
        QByteArray body = records_;
        put32(body, 14);  // end of file, with no palette
        put32(body, 20);
        for (quint32 word : {0U, 16U, 20U})
            put32(body, word);
        QByteArray file;
        put32(file, 1);
        put32(file, 88);
        for (const qint32 value : {0, 0, width_ - 1, height_ - 1})
            put32(file, quint32(value));
        // The frame in 0.01 mm: 2.54 of them to a pixel of the reference device.
        for (const qint32 value : {0, 0, width_ * 254 / 100, height_ * 254 / 100})
            put32(file, quint32(value));
        put32(file, 0x464D4520);
        put32(file, 0x10000);
        put32(file, quint32(88 + body.size()));
        put32(file, count_ + 2);
        put32(file, handles_);  // the handle count, and a reserved word of 0
        for (quint32 word : {0U, 0U, 0U, 10000U, 10000U, 254U, 254U})
            put32(file, word);
        return file + body;
    }

private:
    static quint32 colorRef(quint32 rgb) { return ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff); }
    static void put32(QByteArray& to, quint32 value) { to.append(reinterpret_cast<const char*>(&value), 4); }

    qint32 width_;
    qint32 height_;
    QByteArray records_;
    quint32 count_ = 0;
    quint32 handles_ = 1;
};

}  // namespace testing_support
