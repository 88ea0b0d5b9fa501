/// Dialogs that offer the standard values for an input from a fixed table.
#pragma once

#include <optional>

namespace uikit {

enum class ValueTable {
    Verglasung,    ///< transmission factor of glazing
    Sonnenschutz,  ///< the same of sun protection
    SSKonve,       ///< convective share of sun protection, %
    Gl_Konve,      ///< the same of glazing
    RaAnteil,      ///< share of the frame, %
    aFugen,        ///< air permeability of joints
    alRollad,      ///< of the joints of a roller-shutter box
    alRolDur,      ///< of a roller shutter and its lead-through
};

/// m²·K/W
struct RiRa {
    float Ri = 0;
    float Ra = 0;
};

struct TransparentComponent {
    float GWert = 0;
    float Exponent_n = 0;
    float UWert = 0;  ///< W/(m²·K)
};

// Each is modal, and gives nothing if the user cancels.

std::optional<float> chooseValue(ValueTable table);
std::optional<RiRa> chooseSurfaceResistances();
std::optional<TransparentComponent> chooseTransparentComponent(bool bShowUWert);

}  // namespace uikit
