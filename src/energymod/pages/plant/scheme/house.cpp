/*
 * Draws a house from the layers of one SVG file and finds which layer lies under a point.
 * `Enabled` sets flags in `shown_` and carries a switch on to dependent layers,
 * `chkLayerDependencies` adjusts the flags before each drawing, and `svg` joins the layers still
 * set into one document. The highlight takes a second path: `chkHighlightedElement` stores its hit
 * in `eMaxHausElement`, where 0 means none, and `Refresh` tints that layer over the finished
 * picture. Both must be given the same `area`, or the point is tested against a picture placed
 * differently from the one on screen.
 */
#include "energymod/pages/plant/scheme/house.h"

#include "platform/core/error.h"
#include "platform/forms/style.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <map>

namespace energymod {
namespace {

/// The layers that the rules are about.
enum Layer {
    // The values are the numbers in the drawing's group ids, "layer2" for 2, so they cannot be
    // renumbered here alone.
    BoilerRoom = 2,
    VentilationRoom = 3,
    StorageRoom = 4,
    HeatingPipeSpace = 6,
    HotWaterPipeSpace = 7,
    DuctSpace = 8,
    BufferRoom = 9,
    House = 10,
    InstantHeater = 11,
    SmallStorage = 12,
    HotWaterPipe = 15,
    CirculationPipe = 16,
    StorageCharging = 18,
    HotWaterStorage = 19,
    CombiHotWater = 22,
    Buffer = 26,
    WithoutBuffer = 27,
    BufferPipes = 28,
    HeatingPipe = 42,
    ElectricHeaters = 44,
    CellarRecovery = 50,
    Generators = 66,
    HotWaterGenerator = 67,
    HeatingGenerator = 68,
    HeatingCaption = 71,
    HotWaterCaption = 75,
};

/// Switching `layer` to `when` switches `other` to `to`.
struct Consequence {
    int layer;
    bool when;
    int other;
    bool to;
};

// `Enabled` follows these rules recursively, so no chain may lead back to its start. Switching 16
// on switches 15 on, which switches 11 off, and there it ends.
constexpr Consequence consequences[] = {
    {InstantHeater, true, HotWaterPipe, false},    {SmallStorage, true, HotWaterStorage, false},
    {HotWaterPipe, true, InstantHeater, false},    {HotWaterPipe, false, CirculationPipe, false},
    {CirculationPipe, true, HotWaterPipe, true},   {HotWaterStorage, true, SmallStorage, false},
    {ElectricHeaters, true, WithoutBuffer, false}, {ElectricHeaters, true, BufferPipes, false},
    {ElectricHeaters, true, HeatingPipe, false},
};

// The order decides ties, since a later layer must cover more pixels to win. The layers below
// `House` stand last because they are tried only while nothing else has been hit.
constexpr int hitTestOrder[] = {11, 12, 15, 16, 18, 19, 23, 24, 25, 28, 43, 45, 50, 59, 68, 67, 34, 35,
                                36, 31, 32, 33, 38, 39, 40, 41, 27, 26, 1,  2,  4,  5,  9,  6,  7};

/// The drawing, cut into its layers.
class Drawing {
public:
    static const Drawing& instance() {
        // Loaded at the first use and kept. If loading throws, the next call tries again.
        static const Drawing drawing;
        return drawing;
    }

    QByteArray document(const std::vector<int>& layers) const {
        QString text = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(viewBox="0 0 900 600">)" +
                       shared_;
        // Later layers paint over earlier ones. `at` throws for a layer that the drawing lacks.
        for (const int layer : layers)
            text += layers_.at(layer).markup;
        return (text + "</svg>").toUtf8();
    }

    QString title(int layer) const { return layers_.contains(layer) ? layers_.at(layer).title : QString(); }

private:
    struct Group {
        QString markup;
        QString title;
    };

    Drawing() {
        QFile file(":/energymod/plant_scheme.svg");
        QDomDocument whole;
        if (!file.open(QIODevice::ReadOnly) || !whole.setContent(&file))
            throw core::Error("C4701Haus->initResData: File:" + file.fileName() + " nicht gefunden!");
        const QDomElement root = whole.documentElement();
        // Only direct children of the root are split off; groups nested in a layer stay in its
        // markup. Whatever is not a group goes into `shared_` and so precedes the layers in every
        // document, even one of a single layer.
        for (QDomElement part = root.firstChildElement(); !part.isNull(); part = part.nextSiblingElement()) {
            QString markup;
            QTextStream stream(&markup);
            part.save(stream, 0);
            if (part.tagName() == "g")
                layers_[part.attribute("id").remove("layer").toInt()] = {markup,
                                                                         part.firstChildElement("title").text()};
            else
                shared_ += markup;
        }
    }

    QString shared_;
    std::map<int, Group> layers_;
};

/// The pixels `window` of the layer, when the picture fills `area`.
QImage rendered(int layer, const QRectF& area, const QRect& window, qreal pixelRatio = 1) {
    QImage image(window.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The whole picture is shifted so that `window` falls on the image. For a window at (449, 299)
    // and an area at the origin, the picture starts at (-449, -299) and all but the window is cut
    // off.
    QSvgRenderer(Drawing::instance().document({layer})).render(&painter, area.translated(-window.topLeft()));
    painter.end();
    return image;
}

/// How many of the nine pixels around `point` the layer covers.
int hits(int layer, QPointF point, const QRectF& area) {
    const QImage around = rendered(layer, area, QRect(point.toPoint() - QPoint(1, 1), QSize(3, 3)));
    int count = 0;
    for (int x = 0; x < around.width(); ++x)
        for (int y = 0; y < around.height(); ++y)
            count += qAlpha(around.pixel(x, y)) > 0;
    return count;
}

void paintHighlight(QPainter& painter, int layer, const QRectF& area) {
    constexpr qreal strength = 0.3;
    const QRect window = area.toAlignedRect();
    QImage tint = rendered(layer, area, window, painter.device()->devicePixelRatioF());
    QPainter dye(&tint);
    // SourceIn keeps the layer's shape and replaces its colour: an opaque pixel ends at alpha 0.3,
    // a half-covered edge at 0.15, an empty one at 0.
    dye.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QColor color = forms::colors::accent;
    color.setAlphaF(strength);
    dye.fillRect(tint.rect(), color);
    dye.end();
    painter.drawImage(window.topLeft(), tint);
}

// Guards the unchecked index into `shown_`.
void requireLayer(int element) {
    if (element < 1 || element > C4701Haus::layerCount)
        throw core::Error(core::errc::outOfRange, QString("C4701Haus: Es gibt keine Ebene %1").arg(element));
}

}  // namespace

void C4701Haus::Reset() {
    shown_.reset().set(House);
    eMaxHausElement = 0;
}

void C4701Haus::Enabled(int element, bool visible) {
    requireLayer(element);
    // The flag is set before the rules run, and each consequence goes through `Enabled` again, so
    // its own rules apply too.
    shown_.set(House).set(element, visible);
    for (const Consequence& rule : consequences)
        if (rule.layer == element && rule.when == visible)
            Enabled(rule.other, rule.to);
    if (element == Generators)
        shown_.set(HeatingGenerator).set(HotWaterGenerator).set(HotWaterCaption).set(HeatingCaption);
}

bool C4701Haus::isShown(int element) const {
    requireLayer(element);
    return shown_[element];
}

// The order matters: `StorageRoom`, set by the second rule, is read by the two after it. With 2, 7
// and 22 shown but neither 26 nor 50, layer 4 comes on, then 3 and 9. The changes stay in `shown_`
// after the drawing.
void C4701Haus::chkLayerDependencies() {
    if (!shown_[HotWaterStorage] || !shown_[HotWaterGenerator])
        shown_.reset(StorageCharging);
    // Empty rooms between heated ones are drawn as heated too.
    if (shown_[BoilerRoom] && shown_[CombiHotWater] && shown_[HotWaterPipeSpace])
        shown_.set(StorageRoom);
    if (shown_[BoilerRoom] && shown_[StorageRoom] && !shown_[CellarRecovery])
        shown_.set(VentilationRoom);
    if (shown_[BoilerRoom] && shown_[StorageRoom] && !shown_[Buffer])
        shown_.set(BufferRoom);
    if (shown_[HotWaterPipeSpace] && shown_[HeatingPipeSpace] && !shown_[CellarRecovery])
        shown_.set(DuctSpace);
}

QByteArray C4701Haus::svg() {
    chkLayerDependencies();
    std::vector<int> layers;
    for (int layer = 1; layer <= layerCount; ++layer)
        if (shown_[layer])
            layers.push_back(layer);
    return Drawing::instance().document(layers);
}

void C4701Haus::Refresh(QPainter& painter, const QRectF& area) {
    QSvgRenderer(svg()).render(&painter, area);
    if (eMaxHausElement != 0)
        paintHighlight(painter, eMaxHausElement, area);
}

bool C4701Haus::chkHighlightedElement(QPointF point, const QRectF& area) {
    int found = 0;
    int best = 0;
    for (const int layer : hitTestOrder) {
        // Layers below `House` can be hit even when they are not shown, but the first one hit
        // rules out the rest. Other layers count only while shown.
        if (bIsHuelle(layer) ? found != 0 : !shown_[layer])
            continue;
        if (const int count = hits(layer, point, area); count > best) {
            found = layer;
            best = count;
        }
    }
    // True only if the highlight changed, which includes its loss when nothing was hit.
    return std::exchange(eMaxHausElement, found) != found;
}

bool C4701Haus::bIsHuelle(int element) {
    return element >= 1 && element < House;
}

QString C4701Haus::getInfo(int element) {
    return Drawing::instance().title(element);
}

}  // namespace energymod
