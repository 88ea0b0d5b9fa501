#include "platform/core/metafile.h"

#include "platform/core/encoding.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace core {
namespace {

constexpr quint32 placeableKey = 0x9AC6CDD7;
constexpr qsizetype placeableHeaderSize = 22;
constexpr quint16 headerWords = 9;
/// Larger than any picture of a product or a logo, and small enough to be held twice over.
constexpr qsizetype largestMetafile = 64 * 1024 * 1024;
constexpr int screenDpi = 96;
/// Pictures whose size says nothing are drawn this large, in pixels on the longer side.
constexpr int fallbackExtent = 400;
constexpr int largestExtent = 8000;

/// The record kinds that are drawn; the others leave the picture as it is.
enum Record : quint16 {
    EndOfFile = 0x0000,
    SaveDC = 0x001E,
    SetBkMode = 0x0102,
    SetPolyFillMode = 0x0106,
    RestoreDC = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDIBits = 0x0F43,
    // Records that make objects which are not drawn but take a place in the table.
    CreatePalette = 0x00F7,
    DibCreatePatternBrush = 0x0142,
    CreatePatternBrush = 0x01F9,
    CreateRegion = 0x06FF,
};

/// The parameters of one record, read as the format lays them out: 16-bit words, little-endian.
class Parameters {
public:
    Parameters(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype words() const { return bytes_.size() / 2; }
    qint16 at(qsizetype word) const {
        return 2 * word + 2 <= bytes_.size() ? qFromLittleEndian<qint16>(bytes_.data() + 2 * word) : qint16{0};
    }
    quint16 unsignedAt(qsizetype word) const { return static_cast<quint16>(at(word)); }
    QColor colorAt(qsizetype word) const {
        const quint32 ref = unsignedAt(word) | (quint32{unsignedAt(word + 1)} << 16);
        return QColor(ref & 0xff, (ref >> 8) & 0xff, (ref >> 16) & 0xff);
    }
    QPoint pointAt(qsizetype word) const { return {at(word), at(word + 1)}; }
    /// Bytes from `word` on.
    QByteArrayView bytesFrom(qsizetype word) const {
        return 2 * word <= bytes_.size() ? bytes_.sliced(2 * word) : QByteArrayView();
    }

private:
    QByteArrayView bytes_;
};

struct Font {
    int height = 0;
    int escapement = 0;  ///< tenths of a degree
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    QString face;
};

using Object = std::variant<std::monostate, QPen, QBrush, Font>;

/// What SaveDC keeps.
struct State {
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    Font font;
    QColor textColor = Qt::black;
    QColor backColor = Qt::white;
    bool opaqueBack = true;
    quint16 textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPoint position;
    QRect window;
};

/// A bitmap as the format stores it, without the file header that a reader wants in front.
QImage deviceIndependentBitmap(QByteArrayView bitmap) {
    if (bitmap.size() < 40)
        return {};
    const auto headerSize = qFromLittleEndian<quint32>(bitmap.data());
    const auto bitCount = qFromLittleEndian<quint16>(bitmap.data() + 14);
    const auto compression = qFromLittleEndian<quint32>(bitmap.data() + 16);
    const auto colorsUsed = qFromLittleEndian<quint32>(bitmap.data() + 32);
    if (headerSize < 40 || headerSize > quint32(bitmap.size()) || colorsUsed > 256)
        return {};
    quint32 palette = bitCount <= 8 ? 4 * (colorsUsed ? colorsUsed : 1U << bitCount) : 4 * colorsUsed;
    constexpr quint32 bitfields = 3;
    if (compression == bitfields && headerSize == 40)
        palette += 12;
    QByteArray file("BM");
    const auto append32 = [&](quint32 value) { file.append(reinterpret_cast<const char*>(&value), 4); };
    append32(quint32(14 + bitmap.size()));
    append32(0);
    append32(14 + headerSize + palette);
    file.append(bitmap.data(), bitmap.size());
    return QImage::fromData(file, "BMP");
}

class Player {
public:
    Player(QPainter& painter, QRect frame, quint16 objects) : painter_(painter), objects_(objects) {
        state_.window = frame;
        applyWindow();
        applyPen();
        painter_.setBrush(state_.brush);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    void play(quint16 function, const Parameters& p) {
        switch (function) {
        case SaveDC:
            saved_.push_back(state_);
            painter_.save();
            break;
        case RestoreDC: restore(p.at(0)); break;
        case SetBkMode: state_.opaqueBack = p.at(0) == 2; break;
        case SetBkColor: state_.backColor = p.colorAt(0); break;
        case SetTextColor: state_.textColor = p.colorAt(0); break;
        case SetTextAlign: state_.textAlign = p.unsignedAt(0); break;
        case SetPolyFillMode: state_.fillRule = p.at(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case SetWindowOrg:
            state_.window.moveTopLeft({p.at(1), p.at(0)});
            applyWindow();
            break;
        case SetWindowExt:
            state_.window.setSize({p.at(1), p.at(0)});
            applyWindow();
            break;
        case CreatePenIndirect: add(pen(p)); break;
        case CreateBrushIndirect: add(brush(p)); break;
        case CreateFontIndirect: add(font(p)); break;
        case CreatePalette:
        case CreateRegion: add(std::monostate{}); break;
        case DibCreatePatternBrush:
        case CreatePatternBrush: add(QBrush(Qt::gray, Qt::Dense4Pattern)); break;
        case SelectObject: select(p.unsignedAt(0)); break;
        case DeleteObject:
            if (p.unsignedAt(0) < objects_.size())
                objects_[p.unsignedAt(0)] = std::monostate{};
            break;
        case MoveTo: state_.position = {p.at(1), p.at(0)}; break;
        case LineTo: {
            const QPoint to(p.at(1), p.at(0));
            painter_.drawLine(state_.position, to);
            state_.position = to;
            break;
        }
        case Polyline:
        case Polygon: {
            const QPolygon points = polygon(p, 1, p.unsignedAt(0));
            function == Polygon ? painter_.drawPolygon(points, state_.fillRule) : painter_.drawPolyline(points);
            break;
        }
        case PolyPolygon: polyPolygon(p); break;
        case Rectangle: painter_.drawRect(box(p, 0)); break;
        case RoundRect: painter_.drawRoundedRect(box(p, 2), p.at(1) / 2.0, p.at(0) / 2.0); break;
        case Ellipse: painter_.drawEllipse(box(p, 0)); break;
        case Arc:
        case Pie:
        case Chord: arc(function, p); break;
        case IntersectClipRect: painter_.setClipRect(box(p, 0), Qt::IntersectClip); break;
        case TextOut: {
            const int count = p.at(0);
            const qsizetype after = 1 + (count + 1) / 2;
            text({p.at(after + 1), p.at(after)}, p.bytesFrom(1).first(std::min<qsizetype>(count, 2 * (p.words() - 1))));
            break;
        }
        case ExtTextOut: extTextOut(p); break;
        case StretchDIBits: {
            // ROP, usage, source height, width, y, x, destination height, width, y, x, then the bitmap.
            const QRect source(p.at(6), p.at(5), p.at(4), p.at(3));
            bitmap(QRect(p.at(10), p.at(9), p.at(8), p.at(7)), source, p.bytesFrom(11));
            break;
        }
        case DibStretchBlt: {
            const QRect source(p.at(5), p.at(4), p.at(3), p.at(2));
            bitmap(QRect(p.at(9), p.at(8), p.at(7), p.at(6)), source, p.bytesFrom(10));
            break;
        }
        case DibBitBlt: {
            const QRect place(p.at(7), p.at(6), p.at(5), p.at(4));
            bitmap(place, QRect(p.at(3), p.at(2), place.width(), place.height()), p.bytesFrom(8));
            break;
        }
        default: break;
        }
    }

private:
    void applyWindow() {
        if (state_.window.width() != 0 && state_.window.height() != 0)
            painter_.setWindow(state_.window);
    }

    void applyPen() {
        QPen pen = state_.pen;
        // A pen of no width is one pixel wide whatever the scale.
        pen.setCosmetic(pen.width() == 0);
        painter_.setPen(pen);
    }

    void restore(int which) {
        // A negative number counts back from the last state saved, a positive one names it.
        const int depth = static_cast<int>(saved_.size());
        const int keep = which < 0 ? depth + which : which - 1;
        while (static_cast<int>(saved_.size()) > std::max(keep, 0)) {
            state_ = saved_.back();
            saved_.pop_back();
            painter_.restore();
        }
        applyWindow();
        applyPen();
        painter_.setBrush(state_.brush);
    }

    void add(Object object) {
        for (Object& slot : objects_) {
            if (std::holds_alternative<std::monostate>(slot)) {
                slot = std::move(object);
                return;
            }
        }
        if (objects_.size() < 0xffff)
            objects_.push_back(std::move(object));
    }

    void select(quint16 index) {
        if (index >= objects_.size())
            return;
        const Object& object = objects_[index];
        if (const auto* pen = std::get_if<QPen>(&object)) {
            state_.pen = *pen;
            applyPen();
        } else if (const auto* brush = std::get_if<QBrush>(&object)) {
            state_.brush = *brush;
            painter_.setBrush(*brush);
        } else if (const auto* font = std::get_if<Font>(&object)) {
            state_.font = *font;
        }
    }

    static QPen pen(const Parameters& p) {
        constexpr std::array styles{Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                    Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
        const int style = p.at(0) & 0x0f;
        QPen pen(p.colorAt(3), std::abs(p.at(1)));
        pen.setStyle(style < int(styles.size()) ? styles[style] : Qt::SolidLine);
        return pen;
    }

    static QBrush brush(const Parameters& p) {
        constexpr std::array hatches{Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        switch (p.at(0)) {
        case 0: return QBrush(p.colorAt(1));
        case 2: {
            const int hatch = p.at(3);
            return QBrush(p.colorAt(1), hatch >= 0 && hatch < int(hatches.size()) ? hatches[hatch] : Qt::SolidPattern);
        }
        default: return Qt::NoBrush;
        }
    }

    static Font font(const Parameters& p) {
        Font font;
        font.height = p.at(0);
        font.escapement = p.at(2);
        font.weight = p.at(4);
        const QByteArrayView flags = p.bytesFrom(5);
        font.italic = !flags.empty() && flags[0];
        font.underline = flags.size() > 1 && flags[1];
        font.strikeOut = flags.size() > 2 && flags[2];
        QByteArrayView face = p.bytesFrom(9).first(std::min<qsizetype>(32, 2 * std::max<qsizetype>(p.words() - 9, 0)));
        if (const qsizetype end = face.indexOf('\0'); end >= 0)
            face = face.first(end);
        font.face = fromWindows1252(face);
        return font;
    }

    static QPolygon polygon(const Parameters& p, qsizetype from, qsizetype count) {
        QPolygon points;
        count = std::min(count, (p.words() - from) / 2);
        for (qsizetype i = 0; i < count; ++i)
            points << p.pointAt(from + 2 * i);
        return points;
    }

    void polyPolygon(const Parameters& p) {
        const qsizetype polygons = p.unsignedAt(0);
        if (polygons > p.words())
            return;
        QPainterPath path;
        path.setFillRule(state_.fillRule);
        qsizetype at = 1 + polygons;
        for (qsizetype i = 0; i < polygons; ++i) {
            const qsizetype count = p.unsignedAt(1 + i);
            path.addPolygon(polygon(p, at, count));
            path.closeSubpath();
            at += 2 * count;
        }
        painter_.drawPath(path);
    }

    /// The rectangle given bottom, right, top, left from `word` on.
    static QRect box(const Parameters& p, qsizetype word) {
        return QRect(QPoint(p.at(word + 3), p.at(word + 2)), QPoint(p.at(word + 1), p.at(word))).normalized();
    }

    void arc(quint16 function, const Parameters& p) {
        const QRectF bounds = box(p, 4);
        if (bounds.isEmpty())
            return;
        const QPointF centre = bounds.center();
        const auto angle = [&](QPointF point) {
            // Counterclockwise as seen, with y growing downwards.
            const double radians =
                std::atan2(-(point.y() - centre.y()) / bounds.height(), (point.x() - centre.x()) / bounds.width());
            return radians * 180 / std::numbers::pi;
        };
        const double start = angle(QPointF(p.at(3), p.at(2)));
        double span = angle(QPointF(p.at(1), p.at(0))) - start;
        if (span <= 0)
            span += 360;
        const int qtStart = static_cast<int>(std::lround(start * 16));
        const int qtSpan = static_cast<int>(std::lround(span * 16));
        if (function == Arc)
            painter_.drawArc(bounds, qtStart, qtSpan);
        else if (function == Pie)
            painter_.drawPie(bounds, qtStart, qtSpan);
        else
            painter_.drawChord(bounds, qtStart, qtSpan);
    }

    void extTextOut(const Parameters& p) {
        constexpr quint16 opaque = 0x0002;
        constexpr quint16 clipped = 0x0004;
        const QPoint at(p.at(1), p.at(0));
        const int count = p.at(2);
        const quint16 options = p.unsignedAt(3);
        qsizetype word = 4;
        QRect rect;
        if (options & (opaque | clipped)) {
            rect = QRect(QPoint(p.at(4), p.at(5)), QPoint(p.at(6), p.at(7))).normalized();
            word += 4;
        }
        if (options & opaque)
            painter_.fillRect(rect, state_.backColor);
        painter_.save();
        if (options & clipped)
            painter_.setClipRect(rect, Qt::IntersectClip);
        text(at,
             p.bytesFrom(word).first(std::clamp<qsizetype>(count, 0, 2 * std::max<qsizetype>(p.words() - word, 0))));
        painter_.restore();
    }

    void text(QPoint at, QByteArrayView bytes) {
        // Text needs the fonts of a running program; without one the picture is drawn without its words.
        if (bytes.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        constexpr quint16 updatePosition = 0x0001;
        constexpr quint16 horizontal = 0x0006;
        constexpr quint16 right = 0x0002;
        constexpr quint16 centre = 0x0006;
        constexpr quint16 vertical = 0x0018;
        constexpr quint16 bottom = 0x0008;
        constexpr quint16 baseline = 0x0018;
        const Font& given = state_.font;
        QFont font(given.face.isEmpty() ? QStringLiteral("Sans Serif") : given.face);
        // A negative height is that of the letters, a positive one that of the whole cell.
        font.setPixelSize(std::max(1, given.height < 0 ? -given.height : given.height * 8 / 10));
        font.setWeight(QFont::Weight(std::clamp(given.weight == 0 ? 400 : given.weight, 100, 900)));
        font.setItalic(given.italic);
        font.setUnderline(given.underline);
        font.setStrikeOut(given.strikeOut);
        const QString words = fromWindows1252(bytes);
        const QFontMetricsF metrics(font, painter_.device());
        const double width = metrics.horizontalAdvance(words);
        const quint16 align = state_.textAlign;
        if (align & updatePosition)
            at = state_.position;
        double x = (align & horizontal) == centre ? -width / 2 : (align & horizontal) == right ? -width : 0;
        double y = (align & vertical) == baseline ? 0
                   : (align & vertical) == bottom ? -metrics.descent()
                                                  : metrics.ascent();
        painter_.save();
        painter_.translate(at);
        if (given.escapement != 0)
            painter_.rotate(-given.escapement / 10.0);
        painter_.setFont(font);
        if (state_.opaqueBack)
            painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), state_.backColor);
        painter_.setPen(state_.textColor);
        painter_.drawText(QPointF(x, y), words);
        painter_.restore();
        if (align & updatePosition)
            state_.position.rx() += static_cast<int>(std::lround(width));
    }

    void bitmap(QRect place, QRect source, QByteArrayView bits) {
        const QImage image = deviceIndependentBitmap(bits);
        if (image.isNull())
            return;
        // The rows of a bitmap count from the bottom.
        const QRect from(source.x(), image.height() - source.y() - source.height(), source.width(), source.height());
        painter_.drawImage(QRectF(place.normalized()), image, from.isEmpty() ? image.rect() : from);
    }

    QPainter& painter_;
    std::vector<Object> objects_;
    State state_;
    std::vector<State> saved_;
};

struct Layout {
    qsizetype recordsFrom = 0;
    QRect frame;   ///< logical units
    QSize pixels;  ///< at the screen's resolution
    quint16 objects = 0;
};

std::optional<Layout> layoutOf(QByteArrayView bytes) {
    Layout layout;
    int unitsPerInch = 0;
    if (qFromLittleEndian<quint32>(bytes.data()) == placeableKey) {
        const auto at = [&](qsizetype offset) { return qFromLittleEndian<qint16>(bytes.data() + offset); };
        layout.frame = QRect(QPoint(at(6), at(8)), QPoint(at(10) - 1, at(12) - 1)).normalized();
        unitsPerInch = qFromLittleEndian<quint16>(bytes.data() + 14);
        layout.recordsFrom = placeableHeaderSize;
    }
    const char* header = bytes.data() + layout.recordsFrom;
    const auto totalWords = qFromLittleEndian<quint32>(header + 6);
    layout.objects = qFromLittleEndian<quint16>(header + 10);
    // A file shorter than its header says has been cut off.
    if (layout.recordsFrom + 2 * qsizetype{totalWords} > bytes.size())
        return std::nullopt;
    layout.recordsFrom += 2 * qsizetype{headerWords};

    if (layout.frame.isEmpty()) {
        // Without the placeable header the window that the records set is the picture's frame.
        for (qsizetype at = layout.recordsFrom; at + 10 <= bytes.size();) {
            const auto words = qFromLittleEndian<quint32>(bytes.data() + at);
            const auto function = qFromLittleEndian<quint16>(bytes.data() + at + 4);
            if (words < 3 || function == EndOfFile)
                break;
            if (function == SetWindowExt)
                layout.frame.setSize({qFromLittleEndian<qint16>(bytes.data() + at + 8),
                                      qFromLittleEndian<qint16>(bytes.data() + at + 6)});
            at += 2 * qsizetype{words};
        }
        layout.frame = layout.frame.normalized();
        if (layout.frame.isEmpty())
            return std::nullopt;
    }
    const QSize size = layout.frame.size();
    layout.pixels = unitsPerInch > 0
                        ? QSize(size.width() * screenDpi / unitsPerInch, size.height() * screenDpi / unitsPerInch)
                        : size.scaled(fallbackExtent, fallbackExtent, Qt::KeepAspectRatio);
    return layout;
}

}  // namespace

bool isMetafile(QByteArrayView bytes) {
    qsizetype start = 0;
    if (bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.data()) == placeableKey)
        start = placeableHeaderSize;
    if (bytes.size() < start + 2 * qsizetype{headerWords})
        return false;
    const char* header = bytes.data() + start;
    const auto type = qFromLittleEndian<quint16>(header);
    const auto size = qFromLittleEndian<quint16>(header + 2);
    const auto version = qFromLittleEndian<quint16>(header + 4);
    return (type == 1 || type == 2) && size == headerWords && (version == 0x0100 || version == 0x0300);
}

std::optional<MetafilePicture> drawMetafile(QByteArrayView bytes, QSize fitInto) {
    if (!isMetafile(bytes) || bytes.size() > largestMetafile)
        return std::nullopt;
    const std::optional<Layout> layout = layoutOf(bytes);
    if (!layout)
        return std::nullopt;
    QSize size = fitInto.isEmpty() ? layout->pixels : layout->pixels.scaled(fitInto, Qt::KeepAspectRatio);
    size = size.boundedTo({largestExtent, largestExtent}).expandedTo({1, 1});

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setViewport(image.rect());
        Player player(painter, layout->frame, layout->objects);
        for (qsizetype at = layout->recordsFrom; at < bytes.size();) {
            if (at + 6 > bytes.size())
                return std::nullopt;
            const auto words = qFromLittleEndian<quint32>(bytes.data() + at);
            const auto function = qFromLittleEndian<quint16>(bytes.data() + at + 4);
            if (function == EndOfFile)
                break;
            // A record that claims more than is left, or less than its own head, is damage.
            if (words < 3 || qsizetype{words} > (bytes.size() - at) / 2)
                return std::nullopt;
            player.play(function, Parameters(bytes.sliced(at + 6, 2 * qsizetype{words} - 6)));
            at += 2 * qsizetype{words};
        }
    }
    MetafilePicture picture{size, std::vector<quint32>(std::size_t(size.width()) * size.height())};
    for (int row = 0; row < size.height(); ++row) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(row));
        std::copy(line, line + size.width(), picture.argb.begin() + std::ptrdiff_t(row) * size.width());
    }
    return picture;
}

}  // namespace core
