/// How the transmission heat or the area of a facade or of the whole envelope divides among the classes of component.
///
///     CEVTransmissGrafik{EVTortenGrafiktyp::Flaeche, EVTortenGrafikDarst::Absolut}.drawGrafik(results.envelope)
#pragma once

#include "energycalc/results.h"
#include "platform/chart/chart.h"

namespace energymod {

enum class EVTortenGrafiktyp : std::int32_t { Transmission, Flaeche };
/// Shares in a pie, or bars of the values; "specific" is H_T and exists for the transmission only.
enum class EVTortenGrafikDarst : std::int32_t { Prozentual, Absolut, Spezifisch };

struct CEVTransmissGrafik {
    EVTortenGrafiktyp eGrafik = EVTortenGrafiktyp::Transmission;
    EVTortenGrafikDarst eGrafikDarst = EVTortenGrafikDarst::Prozentual;

    /// `sums` is a `FacadeResults`, or the `envelope` of a variant's results.
    chart::Chart drawGrafik(const energycalc::EnvelopeSums& sums) const;
};

}  // namespace energymod
