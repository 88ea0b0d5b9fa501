#include "platform/core/metafile.h"

#include "platform/core/encoding.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <variant>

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

/// The pen, brush, font and text settings that records select and set, in both forms of metafile.
struct Tools {
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    Font font;
    QColor textColor = Qt::black;
    QColor backColor = Qt::white;
    bool opaqueBack = true;
    quint16 textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
};

/// What SaveDC keeps.
struct State : Tools {
    QPoint position;
    QRect window;
};

/// A pen of a logical pen's style (its low four bits), width and colour.
QPen penOf(quint32 style, int width, QColor colour) {
    constexpr std::array styles{Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    QPen pen(colour, std::abs(width));
    const quint32 kind = style & 0x0f;
    pen.setStyle(kind < styles.size() ? styles[kind] : Qt::SolidLine);
    return pen;
}

/// A brush of a logical brush's style (solid, none, hatched), colour and hatch.
QBrush brushOf(quint32 style, QColor colour, quint32 hatch) {
    constexpr std::array hatches{Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    switch (style) {
    case 0: return QBrush(colour);
    case 2: return QBrush(colour, hatch < hatches.size() ? hatches[hatch] : Qt::SolidPattern);
    default: return Qt::NoBrush;
    }
}

/// Goes back to a state saved, as a RestoreDC asks: a negative number counts back from the last one saved, a
/// positive one names it.
template <class Saved>
void goBack(std::vector<Saved>& saved, Saved& state, QPainter& painter, qint32 which) {
    const qint64 keep = which < 0 ? qint64(saved.size()) + which : qint64{which} - 1;
    while (qint64(saved.size()) > std::max<qint64>(keep, 0)) {
        state = saved.back();
        saved.pop_back();
        painter.restore();
    }
}

void restoreAll(QPainter& painter, std::size_t saved) {
    for (std::size_t i = 0; i < saved; ++i)
        painter.restore();
}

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

/// The part of a bitmap that a record draws: from its left and from its top counted from the bottom row, as the rows
/// are stored. Records give these as they like, so they are kept wide until they are held to what a bitmap can be.
struct BitmapPart {
    qint64 x = 0, y = 0, width = 0, height = 0;
};

/// Draws the part of the bitmap over the place; an empty part stands for the whole bitmap.
void drawBitmapPart(QPainter& painter, const QRectF& place, const QImage& image, const BitmapPart& part) {
    QRect from = image.rect();
    if (part.width > 0 && part.height > 0) {
        // Far beyond any bitmap a part only draws nothing, and its corners must not overflow.
        static constexpr qint64 limit = 1 << 24;
        const auto held = [](qint64 v) { return int(std::clamp(v, -limit, limit)); };
        from = QRect(held(part.x), held(image.height() - part.y - part.height), held(part.width), held(part.height));
    }
    painter.drawImage(place.normalized(), image, from);
}

/// Letters are at most this high, in logical units.
constexpr qint64 largestLetters = 1 << 20;

/// The text-alignment bit that writes at the current position and moves it on.
constexpr quint16 updatePosition = 0x0001;

/// A text to write with what the picture's state says about it.
struct Words {
    const Font& font;
    quint16 align = 0;
    bool opaqueBack = false;
    QColor backColor;
    QColor textColor;
    QString text;
};

/// Writes the words at `at` as the alignment places them; answers their width in logical units.
double drawWords(QPainter& painter, const Words& words, QPointF at) {
    // Text needs the fonts of a running program; without one the picture is drawn without its words.
    if (words.text.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    constexpr quint16 horizontal = 0x0006;
    constexpr quint16 right = 0x0002;
    constexpr quint16 centre = 0x0006;
    constexpr quint16 vertical = 0x0018;
    constexpr quint16 bottom = 0x0008;
    constexpr quint16 baseline = 0x0018;
    const Font& given = words.font;
    QFont font(given.face.isEmpty() ? QStringLiteral("Sans Serif") : given.face);
    // A negative height is that of the letters, a positive one that of the whole cell.
    const qint64 height = given.height < 0 ? -qint64{given.height} : qint64{given.height} * 8 / 10;
    font.setPixelSize(int(std::clamp<qint64>(height, 1, largestLetters)));
    font.setWeight(QFont::Weight(std::clamp(given.weight == 0 ? 400 : given.weight, 100, 900)));
    font.setItalic(given.italic);
    font.setUnderline(given.underline);
    font.setStrikeOut(given.strikeOut);
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(words.text);
    const quint16 align = words.align;
    double x = (align & horizontal) == centre ? -width / 2 : (align & horizontal) == right ? -width : 0;
    double y = (align & vertical) == baseline ? 0
               : (align & vertical) == bottom ? -metrics.descent()
                                              : metrics.ascent();
    painter.save();
    painter.translate(at);
    if (given.escapement != 0)
        painter.rotate(-(given.escapement / 10.0));
    painter.setFont(font);
    if (words.opaqueBack)
        painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), words.backColor);
    // The letters are filled as outlines: the raster engine's glyph cache fails on the sizes, places and turns that
    // a picture's coordinates can give them.
    QPainterPath outlines;
    outlines.addText(QPointF(x, y), font, words.text);
    painter.fillPath(outlines, words.textColor);
    painter.restore();
    return width;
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

    /// A picture may end with states still saved: they are given back, so that the painter ends as it began.
    ~Player() { restoreAll(painter_, saved_.size()); }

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
            // A damaged record may give a negative count or more letters than it holds.
            const QByteArrayView letters = p.bytesFrom(1);
            const qsizetype count = std::clamp<qsizetype>(p.at(0), 0, letters.size());
            const qsizetype after = 1 + (count + 1) / 2;
            text({p.at(after + 1), p.at(after)}, letters.first(count));
            break;
        }
        case ExtTextOut: extTextOut(p); break;
        case StretchDIBits: {
            // ROP, usage, source height, width, y, x, destination height, width, y, x, then the bitmap.
            const BitmapPart source{p.at(6), p.at(5), p.at(4), p.at(3)};
            bitmap(QRect(p.at(10), p.at(9), p.at(8), p.at(7)), source, p.bytesFrom(11));
            break;
        }
        case DibStretchBlt: {
            const BitmapPart source{p.at(5), p.at(4), p.at(3), p.at(2)};
            bitmap(QRect(p.at(9), p.at(8), p.at(7), p.at(6)), source, p.bytesFrom(10));
            break;
        }
        case DibBitBlt: {
            const QRect place(p.at(7), p.at(6), p.at(5), p.at(4));
            bitmap(place, {p.at(3), p.at(2), place.width(), place.height()}, p.bytesFrom(8));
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
        goBack(saved_, state_, painter_, which);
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

    static QPen pen(const Parameters& p) { return penOf(p.unsignedAt(0), p.at(1), p.colorAt(3)); }

    static QBrush brush(const Parameters& p) {
        // A negative hatch is none of the six.
        return brushOf(p.unsignedAt(0), p.colorAt(1), p.at(3) < 0 ? 0xffff : p.unsignedAt(3));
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
        if (bytes.empty())
            return;
        const Words words{state_.font,      state_.textAlign, state_.opaqueBack,
                          state_.backColor, state_.textColor, fromWindows1252(bytes)};
        if (state_.textAlign & updatePosition)
            at = state_.position;
        const double width = drawWords(painter_, words, at);
        if (state_.textAlign & updatePosition)
            state_.position.rx() += static_cast<int>(std::lround(width));
    }

    void bitmap(QRect place, const BitmapPart& source, QByteArrayView bits) {
        const QImage image = deviceIndependentBitmap(bits);
        if (!image.isNull())
            drawBitmapPart(painter_, QRectF(place), image, source);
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

/// The picture's size in pixels: its own or as large as fits into `fitInto`, within what a picture may take.
QSize drawnSize(QSize own, QSize fitInto) {
    const QSize size = fitInto.isEmpty() ? own : own.scaled(fitInto, Qt::KeepAspectRatio);
    return size.boundedTo({largestExtent, largestExtent}).expandedTo({1, 1});
}

/// A picture's pixels before anything is drawn: clear, so that what the picture leaves out shows the ground.
QImage clearImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

MetafilePicture pictureOf(const QImage& image) {
    const QSize size = image.size();
    MetafilePicture picture{size, std::vector<quint32>(std::size_t(size.width()) * size.height())};
    for (int row = 0; row < size.height(); ++row) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(row));
        std::copy(line, line + size.width(), picture.argb.begin() + std::ptrdiff_t(row) * size.width());
    }
    return picture;
}

// ---- enhanced metafiles

/// The record types of enhanced metafiles that are played; the drawing ones that are not make the picture one
/// that cannot be shown, and the others (palettes, colour management, mapper flags …) leave it as it is.
enum EnhancedRecord : quint32 {
    EmrHeader = 1,
    EmrPolyBezier = 2,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrPolyBezierTo = 5,
    EmrPolylineTo = 6,
    EmrPolyPolyline = 7,
    EmrPolyPolygon = 8,
    EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11,
    EmrSetViewportOrgEx = 12,
    EmrEof = 14,
    EmrSetPixelV = 15,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetPolyFillMode = 19,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrMoveToEx = 27,
    EmrIntersectClipRect = 30,
    EmrSaveDC = 33,
    EmrRestoreDC = 34,
    EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrAngleArc = 41,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrRoundRect = 44,
    EmrArc = 45,
    EmrChord = 46,
    EmrPie = 47,
    EmrExtFloodFill = 53,
    EmrLineTo = 54,
    EmrArcTo = 55,
    EmrPolyDraw = 56,
    EmrBeginPath = 59,
    EmrEndPath = 60,
    EmrCloseFigure = 61,
    EmrFillPath = 62,
    EmrStrokeAndFillPath = 63,
    EmrStrokePath = 64,
    EmrSelectClipPath = 67,
    EmrAbortPath = 68,
    EmrGdiComment = 70,
    EmrFillRgn = 71,
    EmrFrameRgn = 72,
    EmrInvertRgn = 73,
    EmrPaintRgn = 74,
    EmrBitBlt = 76,
    EmrStretchBlt = 77,
    EmrMaskBlt = 78,
    EmrPlgBlt = 79,
    EmrSetDIBitsToDevice = 80,
    EmrStretchDIBits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutA = 83,
    EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85,
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89,
    EmrPolyPolyline16 = 90,
    EmrPolyPolygon16 = 91,
    EmrPolyDraw16 = 92,
    EmrCreateMonoBrush = 93,
    EmrCreateDibPatternBrushPt = 94,
    EmrExtCreatePen = 95,
    EmrPolyTextOutA = 96,
    EmrPolyTextOutW = 97,
    EmrSmallTextOut = 108,
    EmrAlphaBlend = 114,
    EmrTransparentBlt = 116,
    EmrGradientFill = 118,
};

constexpr quint32 enhancedSignature = 0x464D4520;  // " EMF"
constexpr qsizetype enhancedHeaderSize = 88;
/// The comment that carries records of the extended format, which this player does not read.
constexpr quint32 extendedCommentKey = 0x2B464D45;  // "EMF+"
constexpr quint32 stockObject = 0x80000000;

/// One record's data, after its type and size; every read outside it gives 0.
class EnhancedData {
public:
    explicit EnhancedData(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype size() const { return bytes_.size(); }
    quint32 u32(qsizetype at) const {
        return at >= 0 && at + 4 <= bytes_.size() ? qFromLittleEndian<quint32>(bytes_.data() + at) : 0;
    }
    qint32 i32(qsizetype at) const { return static_cast<qint32>(u32(at)); }
    qint16 i16(qsizetype at) const {
        return at >= 0 && at + 2 <= bytes_.size() ? qFromLittleEndian<qint16>(bytes_.data() + at) : qint16{0};
    }
    float f32(qsizetype at) const {
        const quint32 bits = u32(at);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? value : 0.0F;
    }
    QColor color(qsizetype at) const {
        const quint32 ref = u32(at);
        return QColor(ref & 0xff, (ref >> 8) & 0xff, (ref >> 16) & 0xff);
    }
    QPointF point(qsizetype at) const { return QPointF(i32(at), i32(at + 4)); }
    /// A rectangle stored left, top, right, bottom, both corners inside.
    QRectF box(qsizetype at) const {
        return QRectF(QPointF(i32(at), i32(at + 4)), QPointF(i32(at + 8), i32(at + 12))).normalized();
    }
    /// `count` bytes from `at`, none when they do not all lie inside.
    QByteArrayView slice(qsizetype at, qsizetype count) const {
        return at >= 0 && count >= 0 && at <= bytes_.size() && count <= bytes_.size() - at ? bytes_.sliced(at, count)
                                                                                           : QByteArrayView();
    }
    /// `count` points from `at`, of 32-bit or, `small`, of 16-bit coordinates; as many as the record holds.
    QPolygonF points(qsizetype at, qsizetype count, bool small) const {
        const qsizetype step = small ? 4 : 8;
        count = std::clamp<qsizetype>(count, 0, std::max<qsizetype>(bytes_.size() - at, 0) / step);
        QPolygonF out;
        out.reserve(count);
        for (qsizetype i = 0; i < count; ++i, at += step)
            out << (small ? QPointF(i16(at), i16(at + 2)) : point(at));
        return out;
    }

private:
    QByteArrayView bytes_;
};

/// What the picture's header says of its size: the frame in device units of the device it was made on.
struct EnhancedLayout {
    QRectF frame;
    QSize pixels;  ///< at the screen's resolution
    double pixelsPerMm = 0;
    quint32 handles = 0;
};

bool isEnhanced(QByteArrayView bytes) {
    return bytes.size() >= enhancedHeaderSize && qFromLittleEndian<quint32>(bytes.data()) == EmrHeader &&
           qFromLittleEndian<quint32>(bytes.data() + 40) == enhancedSignature;
}

std::optional<EnhancedLayout> enhancedLayoutOf(QByteArrayView bytes) {
    const auto length = qFromLittleEndian<quint32>(bytes.data() + 4);
    if (length < enhancedHeaderSize || qsizetype{length} > bytes.size())
        return std::nullopt;
    // Offsets from the end of the record's type and size, as for every record's data.
    const EnhancedData header(bytes.sliced(8, length - 8));
    const QRectF bounds = header.box(0);
    const QRectF frame = header.box(16);  // 0.01 mm
    const double deviceX = header.i32(64), deviceY = header.i32(68);
    const double mmX = header.i32(72), mmY = header.i32(76);
    EnhancedLayout layout;
    layout.handles = quint16(header.i16(48));
    if (deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0 && !frame.isEmpty()) {
        layout.pixelsPerMm = deviceX / mmX;
        const double perUnitX = deviceX / mmX / 100, perUnitY = deviceY / mmY / 100;
        layout.frame = QRectF(frame.left() * perUnitX, frame.top() * perUnitY, frame.width() * perUnitX,
                              frame.height() * perUnitY);
        constexpr double mmPerInch = 25.4;
        layout.pixels = QSize(int(std::lround(frame.width() / 100 / mmPerInch * screenDpi)),
                              int(std::lround(frame.height() / 100 / mmPerInch * screenDpi)));
    } else {
        layout.frame = bounds;
        layout.pixelsPerMm = double(screenDpi) / 25.4;
        // Bounds may span the whole range of their numbers, beyond what a size in pixels can count.
        layout.pixels = bounds.size().boundedTo({largestExtent, largestExtent}).toSize();
    }
    if (layout.frame.isEmpty())
        return std::nullopt;
    // A picture smaller than a pixel on the screen is still drawn, in one.
    layout.pixels = layout.pixels.expandedTo({1, 1});
    return layout;
}

class EnhancedPlayer {
public:
    EnhancedPlayer(QPainter& painter, const EnhancedLayout& layout, QSize image)
        : painter_(painter), pixelsPerMm_(layout.pixelsPerMm), objects_(std::min<quint32>(layout.handles, 0xffff)) {
        deviceToImage_ =
            QTransform::fromTranslate(-layout.frame.left(), -layout.frame.top()) *
            QTransform::fromScale(image.width() / layout.frame.width(), image.height() / layout.frame.height());
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        apply();
    }

    /// A picture may end with states still saved: they are given back, so that the painter ends as it began.
    ~EnhancedPlayer() { restoreAll(painter_, saved_.size()); }

    /// False for a record that draws in a way this player cannot.
    bool play(quint32 type, const EnhancedData& d) {
        switch (type) {
        case EmrHeader:
        case EmrEof: break;
        case EmrSetMapMode: change(state_.mapMode, d.u32(0)); break;
        case EmrSetWindowExtEx: change(state_.windowExt, d.point(0)); break;
        case EmrSetWindowOrgEx: change(state_.windowOrg, d.point(0)); break;
        case EmrSetViewportExtEx: change(state_.viewportExt, d.point(0)); break;
        case EmrSetViewportOrgEx: change(state_.viewportOrg, d.point(0)); break;
        case EmrSetWorldTransform: change(state_.world, transformAt(d, 0)); break;
        case EmrModifyWorldTransform: modifyWorld(transformAt(d, 0), d.u32(24)); break;
        case EmrSetBkMode: state_.opaqueBack = d.u32(0) == 2; break;
        case EmrSetBkColor: state_.backColor = d.color(0); break;
        case EmrSetTextColor: state_.textColor = d.color(0); break;
        case EmrSetTextAlign: state_.textAlign = quint16(d.u32(0)); break;
        case EmrSetPolyFillMode: state_.fillRule = d.u32(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case EmrSaveDC:
            saved_.push_back(state_);
            painter_.save();
            break;
        case EmrRestoreDC: restore(d.i32(0)); break;
        case EmrIntersectClipRect: painter_.setClipRect(d.box(0), Qt::IntersectClip); break;
        case EmrCreatePen: put(d.u32(0), pen(d.u32(4), d.i32(8), d.color(16))); break;
        case EmrExtCreatePen: put(d.u32(0), pen(d.u32(20), d.i32(24), d.color(32))); break;
        case EmrCreateBrushIndirect: put(d.u32(0), brushOf(d.u32(4), d.color(8), d.u32(12))); break;
        case EmrCreateMonoBrush:
        case EmrCreateDibPatternBrushPt: put(d.u32(0), QBrush(Qt::gray, Qt::Dense4Pattern)); break;
        case EmrExtCreateFontIndirectW: put(d.u32(0), font(d)); break;
        case EmrSelectObject: select(d.u32(0)); break;
        case EmrDeleteObject:
            if (d.u32(0) < objects_.size())
                objects_[d.u32(0)] = std::monostate{};
            break;
        case EmrMoveToEx:
            state_.position = d.point(0);
            if (path_)
                path_->moveTo(state_.position);
            break;
        case EmrLineTo: lineTo(d.point(0)); break;
        case EmrSetPixelV: painter_.fillRect(QRectF(d.point(0), QSizeF(1, 1)), d.color(8)); break;
        case EmrPolyline:
        case EmrPolyline16:
        case EmrPolygon:
        case EmrPolygon16:
        case EmrPolyBezier:
        case EmrPolyBezier16:
        case EmrPolylineTo:
        case EmrPolylineTo16:
        case EmrPolyBezierTo:
        case EmrPolyBezierTo16: poly(type, d); break;
        case EmrPolyPolyline:
        case EmrPolyPolyline16:
        case EmrPolyPolygon:
        case EmrPolyPolygon16: polyPoly(type, d); break;
        case EmrRectangle: shape([&](QPainterPath& p) { p.addRect(d.box(0)); }); break;
        case EmrEllipse: shape([&](QPainterPath& p) { p.addEllipse(d.box(0)); }); break;
        case EmrRoundRect:
            shape([&](QPainterPath& p) { p.addRoundedRect(d.box(0), d.i32(16) / 2.0, d.i32(20) / 2.0); });
            break;
        case EmrArc:
        case EmrChord:
        case EmrPie: arc(type, d); break;
        case EmrBeginPath:
            path_.emplace();
            path_->moveTo(state_.position);
            break;
        case EmrEndPath:
            if (path_)
                finished_ = std::exchange(path_, std::nullopt);
            break;
        case EmrCloseFigure:
            if (path_)
                path_->closeSubpath();
            break;
        case EmrAbortPath:
            path_.reset();
            finished_.reset();
            break;
        case EmrFillPath:
        case EmrStrokePath:
        case EmrStrokeAndFillPath: usePath(type); break;
        case EmrSelectClipPath:
            if (finished_) {
                finished_->setFillRule(state_.fillRule);
                painter_.setClipPath(*finished_, Qt::IntersectClip);
                finished_.reset();
            }
            break;
        case EmrExtTextOutW:
        case EmrExtTextOutA: extTextOut(type == EmrExtTextOutW, d); break;
        case EmrStretchDIBits:
            // Destination x, y; source x, y, width, height; bitmap header and bits; destination width, height.
            bitmap(QRectF(d.i32(16), d.i32(20), d.i32(64), d.i32(68)), {d.i32(24), d.i32(28), d.i32(32), d.i32(36)}, d,
                   40);
            break;
        case EmrBitBlt:
        case EmrStretchBlt:
        case EmrAlphaBlend: blt(type, d); break;
        case EmrSetDIBitsToDevice:
            // Destination x, y; source x, y, width, height; then the bitmap, drawn unstretched.
            bitmap(QRectF(d.i32(16), d.i32(20), d.i32(32), d.i32(36)), {d.i32(24), d.i32(28), d.i32(32), d.i32(36)}, d,
                   40);
            break;
        case EmrGdiComment:
            if (d.u32(4) == extendedCommentKey)
                extended_ = true;
            break;
        case EmrAngleArc:
        case EmrExtFloodFill:
        case EmrArcTo:
        case EmrPolyDraw:
        case EmrPolyDraw16:
        case EmrFillRgn:
        case EmrFrameRgn:
        case EmrInvertRgn:
        case EmrPaintRgn:
        case EmrMaskBlt:
        case EmrPlgBlt:
        case EmrPolyTextOutA:
        case EmrPolyTextOutW:
        case EmrSmallTextOut:
        case EmrTransparentBlt:
        case EmrGradientFill: return false;
        default: break;
        }
        return true;
    }

    /// Whether the picture was drawn in records of the extended format alone, which leaves nothing here.
    bool onlyExtended() const { return extended_ && !drew_; }

private:
    struct DrawState : Tools {
        QPointF position;
        quint32 mapMode = 1;
        QPointF windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
        QTransform world;
    };

    /// A part of the mapping from logical units to the picture, changed.
    template <class Value>
    void change(Value& part, Value value) {
        part = value;
        apply();
    }

    static QTransform transformAt(const EnhancedData& d, qsizetype at) {
        return QTransform(d.f32(at), d.f32(at + 4), d.f32(at + 8), d.f32(at + 12), d.f32(at + 16), d.f32(at + 20));
    }

    void modifyWorld(const QTransform& given, quint32 mode) {
        switch (mode) {
        case 1: state_.world = QTransform(); break;
        case 2: state_.world = given * state_.world; break;
        case 3: state_.world = state_.world * given; break;
        case 4: state_.world = given; break;
        default: return;
        }
        apply();
    }

    /// Logical units to the reference device's pixels by the mapping mode, window and viewport.
    QTransform page() const {
        double sx = 1, sy = 1;
        const double mm = pixelsPerMm_;
        switch (state_.mapMode) {
        case 2: sx = mm / 10, sy = -mm / 10; break;                    // 0.1 mm
        case 3: sx = mm / 100, sy = -mm / 100; break;                  // 0.01 mm
        case 4: sx = mm * 0.254, sy = -mm * 0.254; break;              // 0.01 inch
        case 5: sx = mm * 0.0254, sy = -mm * 0.0254; break;            // 0.001 inch
        case 6: sx = mm * 25.4 / 1440, sy = -mm * 25.4 / 1440; break;  // twips
        case 7:
        case 8:
            if (state_.windowExt.x() != 0 && state_.windowExt.y() != 0) {
                sx = state_.viewportExt.x() / state_.windowExt.x();
                sy = state_.viewportExt.y() / state_.windowExt.y();
                if (state_.mapMode == 7) {
                    const double s = std::min(std::fabs(sx), std::fabs(sy));
                    sx = std::copysign(s, sx);
                    sy = std::copysign(s, sy);
                }
            }
            break;
        default: break;
        }
        return QTransform::fromTranslate(-state_.windowOrg.x(), -state_.windowOrg.y()) * QTransform::fromScale(sx, sy) *
               QTransform::fromTranslate(state_.viewportOrg.x(), state_.viewportOrg.y());
    }

    void apply() {
        painter_.setTransform(state_.world * page() * deviceToImage_);
        QPen pen = state_.pen;
        // A pen of no width is one pixel wide whatever the scale.
        pen.setCosmetic(pen.widthF() == 0);
        painter_.setPen(pen);
        painter_.setBrush(state_.brush);
    }

    void restore(qint32 which) {
        goBack(saved_, state_, painter_, which);
        apply();
    }

    void put(quint32 index, Object object) {
        if (index < objects_.size())
            objects_[index] = std::move(object);
    }

    void select(quint32 index) {
        if (index & stockObject) {
            selectStock(index & ~stockObject);
        } else if (index < objects_.size()) {
            const Object& object = objects_[index];
            if (const auto* pen = std::get_if<QPen>(&object))
                state_.pen = *pen;
            else if (const auto* brush = std::get_if<QBrush>(&object))
                state_.brush = *brush;
            else if (const auto* font = std::get_if<Font>(&object))
                state_.font = *font;
        }
        apply();
    }

    void selectStock(quint32 which) {
        constexpr std::array greys{255, 192, 128, 64, 0};
        if (which < greys.size())
            state_.brush = QBrush(QColor(greys[which], greys[which], greys[which]));
        else if (which == 5)
            state_.brush = Qt::NoBrush;
        else if (which == 6 || which == 7)
            state_.pen = QPen(which == 6 ? Qt::white : Qt::black, 0);
        else if (which == 8)
            state_.pen = Qt::NoPen;
        else if (which >= 10 && which <= 17)
            state_.font = Font{};
    }

    static QPen pen(quint32 style, qint32 width, QColor colour) {
        QPen pen = penOf(style, width == std::numeric_limits<qint32>::min() ? 0 : width, colour);
        // Geometric pens give their ends and joins; cosmetic ones are round.
        constexpr std::array caps{Qt::RoundCap, Qt::SquareCap, Qt::FlatCap};
        constexpr std::array joins{Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
        pen.setCapStyle(caps[std::min<quint32>((style >> 8) & 0x0f, 2)]);
        pen.setJoinStyle(joins[std::min<quint32>((style >> 12) & 0x0f, 2)]);
        return pen;
    }

    static Font font(const EnhancedData& d) {
        // The handle, then the logical font: height, width, escapement, orientation, weight, three flags …, face.
        Font font;
        font.height = d.i32(4);
        font.escapement = d.i32(12);
        font.weight = d.i32(20);
        const QByteArrayView flags = d.slice(24, 3);
        font.italic = !flags.empty() && flags[0];
        font.underline = flags.size() > 1 && flags[1];
        font.strikeOut = flags.size() > 2 && flags[2];
        constexpr qsizetype faceAt = 32, faceChars = 32;
        QString face;
        for (qsizetype i = 0; i < faceChars; ++i) {
            const auto c = static_cast<char16_t>(d.i16(faceAt + 2 * i));
            if (c == 0)
                break;
            face.append(QChar(c));
        }
        font.face = face;
        return font;
    }

    /// Draws a closed shape, or adds it to the path being recorded.
    template <class Build>
    void shape(Build build) {
        QPainterPath outline;
        build(outline);
        if (path_) {
            path_->addPath(outline);
            return;
        }
        painter_.drawPath(outline);
        drew_ = true;
    }

    void lineTo(QPointF to) {
        if (path_)
            path_->lineTo(to);
        else
            painter_.drawLine(state_.position, to);
        drew_ = drew_ || !path_;
        state_.position = to;
    }

    static void addBeziers(QPainterPath& path, const QPolygonF& controls, qsizetype from) {
        for (qsizetype i = from; i + 2 < controls.size(); i += 3)
            path.cubicTo(controls[i], controls[i + 1], controls[i + 2]);
    }

    void poly(quint32 type, const EnhancedData& d) {
        const bool small = type >= EmrPolyBezier16;
        const QPolygonF points = d.points(20, d.u32(16), small);
        if (points.isEmpty())
            return;
        const bool bezier =
            type == EmrPolyBezier || type == EmrPolyBezier16 || type == EmrPolyBezierTo || type == EmrPolyBezierTo16;
        const bool fromPosition =
            type == EmrPolylineTo || type == EmrPolylineTo16 || type == EmrPolyBezierTo || type == EmrPolyBezierTo16;
        const bool closed = type == EmrPolygon || type == EmrPolygon16;
        QPainterPath line;
        line.moveTo(fromPosition ? state_.position : points.front());
        if (bezier)
            addBeziers(line, points, fromPosition ? 0 : 1);
        else
            for (qsizetype i = fromPosition ? 0 : 1; i < points.size(); ++i)
                line.lineTo(points[i]);
        if (closed)
            line.closeSubpath();
        if (fromPosition)
            state_.position = line.currentPosition();
        if (path_) {
            if (fromPosition)
                path_->connectPath(line);
            else
                path_->addPath(line);
            return;
        }
        if (closed) {
            line.setFillRule(state_.fillRule);
            painter_.drawPath(line);
        } else {
            painter_.strokePath(line, painter_.pen());
        }
        drew_ = true;
    }

    void polyPoly(quint32 type, const EnhancedData& d) {
        const bool small = type == EmrPolyPolyline16 || type == EmrPolyPolygon16;
        const bool closed = type == EmrPolyPolygon || type == EmrPolyPolygon16;
        const quint32 polygons = d.u32(16);
        const quint32 total = d.u32(20);
        if (polygons > quint32(d.size() / 4))
            return;
        qsizetype at = 24 + 4 * qsizetype{polygons};
        const QPolygonF all = d.points(at, total, small);
        QPainterPath shapes;
        shapes.setFillRule(state_.fillRule);
        qsizetype next = 0;
        for (quint32 i = 0; i < polygons; ++i) {
            const qsizetype count = std::min<qsizetype>(d.u32(24 + 4 * qsizetype{i}), all.size() - next);
            if (count <= 0)
                break;
            shapes.addPolygon(all.mid(next, count));
            if (closed)
                shapes.closeSubpath();
            next += count;
        }
        if (path_) {
            path_->addPath(shapes);
            return;
        }
        closed ? painter_.drawPath(shapes) : painter_.strokePath(shapes, painter_.pen());
        drew_ = true;
    }

    void arc(quint32 type, const EnhancedData& d) {
        const QRectF bounds = d.box(0);
        if (bounds.isEmpty())
            return;
        const QPointF centre = bounds.center();
        const auto angle = [&](QPointF point) {
            // Counterclockwise as seen, with y growing downwards.
            return std::atan2(-(point.y() - centre.y()) / bounds.height(), (point.x() - centre.x()) / bounds.width()) *
                   180 / std::numbers::pi;
        };
        const double start = angle(d.point(16));
        double span = angle(d.point(24)) - start;
        if (span <= 0)
            span += 360;
        QPainterPath outline;
        outline.arcMoveTo(bounds, start);
        if (type == EmrPie)
            outline.moveTo(centre), outline.arcTo(bounds, start, span), outline.closeSubpath();
        else
            outline.arcTo(bounds, start, span);
        if (type == EmrChord)
            outline.closeSubpath();
        if (path_) {
            path_->addPath(outline);
            return;
        }
        type == EmrArc ? painter_.strokePath(outline, painter_.pen()) : painter_.drawPath(outline);
        drew_ = true;
    }

    void usePath(quint32 type) {
        if (!finished_)
            return;
        finished_->setFillRule(state_.fillRule);
        if (type == EmrFillPath)
            painter_.fillPath(*finished_, painter_.brush());
        else if (type == EmrStrokePath)
            painter_.strokePath(*finished_, painter_.pen());
        else
            painter_.drawPath(*finished_);
        finished_.reset();
        drew_ = true;
    }

    void extTextOut(bool wide, const EnhancedData& d) {
        // After the bounds: graphics mode and two scales, then the text: reference point, count, offset of the
        // string from the record's start, options, rectangle.
        constexpr qsizetype recordHead = 8;
        constexpr quint32 opaque = 0x0002, clipped = 0x0004;
        const QPointF at = d.point(28);
        const quint32 count = d.u32(36);
        const qsizetype from = qsizetype{d.u32(40)} - recordHead;
        const quint32 options = d.u32(44);
        const QRectF rect = d.box(48);
        const QByteArrayView bytes = d.slice(from, qsizetype{count} * (wide ? 2 : 1));
        if (count > 0 && bytes.empty())
            return;
        QString words;
        if (wide)
            for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
                words.append(QChar(qFromLittleEndian<char16_t>(bytes.data() + i)));
        else
            words = fromWindows1252(bytes);
        if (options & opaque)
            painter_.fillRect(rect, state_.backColor);
        painter_.save();
        if (options & clipped)
            painter_.setClipRect(rect, Qt::IntersectClip);
        const QPointF start = state_.textAlign & updatePosition ? state_.position : at;
        const double width = drawWords(
            painter_, {state_.font, state_.textAlign, state_.opaqueBack, state_.backColor, state_.textColor, words},
            start);
        painter_.restore();
        if (state_.textAlign & updatePosition)
            state_.position.rx() += width;
        drew_ = drew_ || !words.isEmpty();
    }

    /// A bitmap whose header and bits lie at the offsets given from `at` on: header offset and size, bits offset
    /// and size, each from the record's start. `ownAlpha` takes the alpha of 32-bit pixels, which hold it
    /// premultiplied; `opacity` lies over the whole.
    void bitmap(QRectF place, const BitmapPart& source, const EnhancedData& d, qsizetype at, bool ownAlpha = false,
                double opacity = 1) {
        constexpr qsizetype recordHead = 8;
        const QByteArrayView header = d.slice(qsizetype{d.u32(at)} - recordHead, d.u32(at + 4));
        const QByteArrayView bits = d.slice(qsizetype{d.u32(at + 8)} - recordHead, d.u32(at + 12));
        if (header.empty() || bits.empty())
            return;
        QImage image = ownAlpha ? alphaBitmap(header, bits) : QImage();
        if (image.isNull()) {
            QByteArray whole(header.data(), header.size());
            whole.append(bits.data(), bits.size());
            image = deviceIndependentBitmap(whole);
        }
        if (image.isNull())
            return;
        painter_.save();
        painter_.setOpacity(opacity);
        drawBitmapPart(painter_, place, image, source);
        painter_.restore();
        drew_ = true;
    }

    /// A 32-bit bitmap with its alpha, rows from the bottom unless its height is negative; none for another kind.
    static QImage alphaBitmap(QByteArrayView header, QByteArrayView bits) {
        if (header.size() < 40)
            return {};
        const auto width = qFromLittleEndian<qint32>(header.data() + 4);
        const auto height = qFromLittleEndian<qint32>(header.data() + 8);
        const auto bitCount = qFromLittleEndian<quint16>(header.data() + 14);
        const auto compression = qFromLittleEndian<quint32>(header.data() + 16);
        constexpr quint32 plain = 0, bitfields = 3;
        if (bitCount != 32 || (compression != plain && compression != bitfields) || width <= 0 || height == 0 ||
            height == std::numeric_limits<qint32>::min())
            return {};
        const qint32 rows = std::abs(height);
        if (width > largestExtent * 4 || rows > largestExtent * 4 || qsizetype{width} * rows * 4 > bits.size())
            return {};
        QImage image(width, rows, QImage::Format_ARGB32_Premultiplied);
        for (qint32 row = 0; row < rows; ++row) {
            const qint32 stored = height > 0 ? rows - 1 - row : row;
            std::memcpy(image.scanLine(row), bits.data() + qsizetype{stored} * width * 4, std::size_t(width) * 4);
        }
        return image;
    }

    void blt(quint32 type, const EnhancedData& d) {
        // Destination x, y, width, height, raster operation, source x, y, transformation, background colour,
        // usage, then the bitmap's offsets; a stretch adds the source's width and height.
        const QRectF place(d.i32(16), d.i32(20), d.i32(24), d.i32(28));
        if (d.u32(80) == 0) {
            // Without a bitmap the operation paints the rectangle: with the brush, black or white.
            constexpr quint32 patternCopy = 0x00F00021, blackness = 0x00000042, whiteness = 0x00FF0062;
            const quint32 rop = d.u32(32);
            if (rop == patternCopy)
                painter_.fillRect(place.normalized(), painter_.brush());
            else if (rop == blackness || rop == whiteness)
                painter_.fillRect(place.normalized(), rop == blackness ? Qt::black : Qt::white);
            drew_ = true;
            return;
        }
        const BitmapPart source = type == EmrBitBlt ? BitmapPart{d.i32(36), d.i32(40), d.i32(24), d.i32(28)}
                                                    : BitmapPart{d.i32(36), d.i32(40), d.i32(92), d.i32(96)};
        if (type != EmrAlphaBlend) {
            bitmap(place, source, d, 76);
            return;
        }
        // The blend in place of the raster operation: its operation, flags, the alpha over all, and whether the
        // pixels carry their own.
        constexpr quint32 sourceAlpha = 0x01;
        const quint32 blend = d.u32(32);
        bitmap(place, source, d, 76, ((blend >> 24) & sourceAlpha) != 0, ((blend >> 16) & 0xff) / 255.0);
    }

    QPainter& painter_;
    double pixelsPerMm_;
    QTransform deviceToImage_;
    std::vector<Object> objects_;
    DrawState state_;
    std::vector<DrawState> saved_;
    std::optional<QPainterPath> path_;
    std::optional<QPainterPath> finished_;
    bool extended_ = false;
    bool drew_ = false;
};

/// The picture of a layout, as large as `fitInto` asks, that `play` draws with a painter onto a clear ground; none
/// without a layout, or when `play` answers false for records that are damaged or cannot be drawn. The two forms walk
/// their records each in their own way, since their heads, their units of length and what ends them differ.
template <class PictureLayout, class Play>
std::optional<MetafilePicture> drawLaidOut(const std::optional<PictureLayout>& layout, QSize fitInto, Play&& play) {
    if (!layout)
        return std::nullopt;
    const QSize size = drawnSize(layout->pixels, fitInto);
    QImage image = clearImage(size);
    {
        QPainter painter(&image);
        if (!play(painter, *layout, size))
            return std::nullopt;
    }
    return pictureOf(image);
}

std::optional<MetafilePicture> drawEnhanced(QByteArrayView bytes, QSize fitInto) {
    return drawLaidOut(enhancedLayoutOf(bytes), fitInto,
                       [&](QPainter& painter, const EnhancedLayout& layout, QSize size) {
                           EnhancedPlayer player(painter, layout, size);
                           for (qsizetype at = 0; at < bytes.size();) {
                               if (at + 8 > bytes.size())
                                   return false;
                               const auto type = qFromLittleEndian<quint32>(bytes.data() + at);
                               const auto length = qFromLittleEndian<quint32>(bytes.data() + at + 4);
                               // A record that claims more than is left, or less than its own head, is damage.
                               if (length < 8 || length % 4 != 0 || qsizetype{length} > bytes.size() - at)
                                   return false;
                               if (!player.play(type, EnhancedData(bytes.sliced(at + 8, length - 8))))
                                   return false;
                               at += length;
                               // Only the end record makes the picture whole.
                               if (type == EmrEof)
                                   return !player.onlyExtended();
                           }
                           return false;
                       });
}

std::optional<MetafilePicture> drawWindows(QByteArrayView bytes, QSize fitInto) {
    return drawLaidOut(layoutOf(bytes), fitInto, [&](QPainter& painter, const Layout& layout, QSize size) {
        painter.setViewport(QRect(QPoint(), size));
        Player player(painter, layout.frame, layout.objects);
        for (qsizetype at = layout.recordsFrom; at < bytes.size();) {
            if (at + 6 > bytes.size())
                return false;
            const auto words = qFromLittleEndian<quint32>(bytes.data() + at);
            const auto function = qFromLittleEndian<quint16>(bytes.data() + at + 4);
            if (function == EndOfFile)
                break;
            // A record that claims more than is left, or less than its own head, is damage.
            if (words < 3 || qsizetype{words} > (bytes.size() - at) / 2)
                return false;
            player.play(function, Parameters(bytes.sliced(at + 6, 2 * qsizetype{words} - 6)));
            at += 2 * qsizetype{words};
        }
        return true;
    });
}

bool isWindowsMetafile(QByteArrayView bytes) {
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

}  // namespace

bool isMetafile(QByteArrayView bytes) {
    return isWindowsMetafile(bytes) || isEnhanced(bytes);
}

std::optional<MetafilePicture> drawMetafile(QByteArrayView bytes, QSize fitInto) {
    if (bytes.size() > largestMetafile)
        return std::nullopt;
    if (isEnhanced(bytes))
        return drawEnhanced(bytes, fitInto);
    if (!isWindowsMetafile(bytes))
        return std::nullopt;
    return drawWindows(bytes, fitInto);
}

}  // namespace core
