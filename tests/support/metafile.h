/// Small metafiles made record by record, so that tests need no picture from elsewhere.
#pragma once

#include <QByteArray>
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

}  // namespace testing_support
