/// All that the temperature chart, the Glaser diagram and the layer report show of one build-up.
#pragma once

#include "partscalc/enums.h"
#include "partscalc/physics/wall.h"

#include <QString>

namespace partscalc {

struct DiffusionLayer : Layer, LayerState {
    BtBsGroup_t_ group{};
    QString name;  ///< of the material
};

/// Of the condensation period. Without layers there is nothing to show.
struct DiffusionResults {
    double insideTemperature = 0;        ///< of the air, °C
    double outsideTemperature = 0;       ///< of the air, °C
    double innerSurfaceTemperature = 0;  ///< °C
    double outerSurfaceTemperature = 0;  ///< °C
    double highestSaturation = 0;        ///< at any face, Pa
    double thickness = 0;                ///< m
    double sd = 0;                       ///< m
    std::vector<DiffusionLayer> layers;  ///< from the inside
    std::vector<Segment> pressure;
    std::vector<Segment> saturation;

    bool isEmpty() const { return layers.empty(); }
};

}  // namespace partscalc
