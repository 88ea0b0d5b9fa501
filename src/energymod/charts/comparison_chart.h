/// Values of several plants in several groups (cost groups, or consumption of energy and water) as bars: a group
/// of bars for each plant and a colour for each group. The plant pages keep one for their comparisons.
#pragma once

#include "platform/chart/chart.h"

namespace energymod {

class C4701AnlageGrafik {
public:
    enum Picture : std::int32_t { Consumption = 0, CostsStacked = 1, CostsSideBySide = 2 };

    Picture eGrafik = Consumption;
    bool bColor = true;  ///< the screen's colours; otherwise the greys of print
    QString aTitle;      ///< kept for the caller; the chart shows no title
    QString aLabel;

    /// Discards all values and names. Throws `errc::overflow` for a table beyond 16-bit positions.
    void InitClass(int nKostengruppen, int nAnzahlAnlagen);
    int m_nAnzahlAnlagen() const { return plants_; }
    int m_nKostengruppen() const { return groups_; }

    /// A value goes wherever its position (plants × group + plant) lies inside the table. The others throw
    /// `errc::outOfRange` for a position outside it, and before `InitClass`; `setDat` throws `errc::overflow` for a
    /// position beyond 16 bits.
    void setDat(int nAnlage, int nGruppe, float value);
    /// Group by group, one more position than there are values.
    std::vector<float> aDatArray() const { return values_; }
    QString AnlagenBez(int nAnlage) const;
    void setAnlagenBez(int nAnlage, const QString& name);
    QString KostenBez(int nGruppe) const;
    void setKostenBez(int nGruppe, const QString& name);

    /// In consumption, the last group is measured against a right axis in kg of water.
    chart::BarChart drawGrafik() const;

private:
    int position(int nAnlage, int nGruppe) const;

    int groups_ = 0;
    int plants_ = 0;
    std::vector<float> values_;
    QStringList plantNames_;
    QStringList groupNames_;
};

}  // namespace energymod
