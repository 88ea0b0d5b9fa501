/// The picture of a house with its plants, as far as a strand switches its layers.
#pragma once

namespace plant {

class HouseScheme {
public:
    virtual ~HouseScheme() = default;
    /// Shows or hides one of the layers 1 to 80. The picture may switch others along with it.
    virtual void Enabled(int element, bool visible) = 0;
};

/// What the hot-water strand tells the heating and ventilation strands about the picture.
struct HouseData {
    bool indirectStorage = false;
    bool combiBoiler = false;
    bool exhaustAirPump = false;
};

}  // namespace plant
