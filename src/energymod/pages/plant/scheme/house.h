/// The plant scheme: a house in which every component is a layer of its own. The layers are the numbered groups of
/// `resources/plant_scheme.svg`; strands switch them on through `C4701Variante::setHausData`.
#pragma once

#include "energymod/plant/strand/house_scheme.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <bitset>

class QPainter;

namespace energymod {

class C4701Haus final : public plant::HouseScheme {
public:
    static constexpr int layerCount = 80;
    /// The size in which it is drawn; it looks best in this proportion.
    static constexpr QSizeF frame{900, 600};

    C4701Haus() { Reset(); }

    /// Leaves the bare house.
    void Reset();
    /// Throws for a layer outside 1 to 80.
    void Enabled(int element, bool visible) override;
    bool isShown(int element) const;

    /// Paints the layers that are shown, scaled to `area`.
    void Refresh(QPainter& painter, const QRectF& area);
    /// The same picture as a document, without the highlight.
    QByteArray svg();

    /// Finds and highlights the layer at `point` of a picture painted into `area`. True if the highlight has moved.
    bool chkHighlightedElement(QPointF point, const QRectF& area);
    /// What the last search found; 0 for nothing.
    int eMaxHausElement = 0;

    /// Whether the layer is a part of the house that may belong to the thermal envelope.
    static bool bIsHuelle(int element);
    /// Empty for a layer without a name.
    static QString getInfo(int element);

private:
    void chkLayerDependencies();

    std::bitset<layerCount + 1> shown_;
};

}  // namespace energymod
