/// The dialogs of the building-components module that any module may open: tables of standard values, and the
/// picker of a component.
#pragma once

#include <QString>

#include <functional>

namespace partscalc {
class ZqCalc;
}

namespace uikit {

/// Each call is modal and answers whether the user took something over. A value help that is cancelled sets its
/// arguments to 0; the picker leaves them as they were.
class CBTForms_t_ {
public:
    using Picker = std::function<bool(partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez)>;
    /// The picker shows the editors of the building-components module, so the program hands it down from there.
    static void installPicker(Picker picker);

    /// Starts at the given element. Throws if no picker is installed.
    static bool ShowSelBTForm(partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez);
    /// Air permeability of joints.
    static bool ShowaFugen(float& saFugen);
    /// Share of the frame, %.
    static bool ShowRaAnteil(float& sRaAnteil);
    /// Transmission factors of sun protection and glazing.
    static bool ShowSonnenschutz(float& sSchFaktor);
    static bool ShowVerglasung(float& sGLFaktor);
    /// The exponent for the angle of incidence, alone or with the g-value.
    static bool ShowExponent(float& sExponent_n);
    static bool ShowExp_nGWert(float& sExponent_n, float& sGWert);
    /// Convective shares of sun protection and glazing, %.
    static bool ShowSSKonve(float& sSSKonve);
    static bool ShowGI_Konve(float& sGI_Konve);
};

}  // namespace uikit
