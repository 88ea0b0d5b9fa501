/*
 * Adds envelope sums together and lays the results of a facade or a variant out as a flat float
 * array, where a value is known by its position alone. Both toArray methods fill an ArrayWriter
 * from front to back, so the order of their calls is the numbering: a value put in or taken out
 * moves all that follow. A monthly series takes 13 entries, its twelve months and a year value.
 * The YearSeries methods choose that year value, partly by whether a balance was made.
 */
#include "energycalc/results.h"

#include <algorithm>

namespace energycalc {
namespace {

/// Fills an array of results from its first entry on.
template <std::size_t Size>
class ArrayWriter {
public:
    void add(std::initializer_list<double> values) {
        // at() throws std::out_of_range as soon as more than Size values are added. Doubles become
        // floats only here.
        for (const double value : values)
            values_.at(next_++) = static_cast<float>(value);
    }
    void addSeries(const Monthly& months, double thirteenth) {
        for (const double value : months)
            add({value});
        add({thirteenth});
    }
    void addSeries(const YearSeries& series) { addSeries(series.months, series.year); }
    void addClasses(const EnvelopeSums& envelope) {
        // The quantity is the outer loop: nine areas come first, then nine annual losses, then
        // nine HT, each in the order of ComponentClass.
        for (const auto member : {&ClassSums::area, &ClassSums::annualLoss, &ClassSums::HT}) {
            for (const ClassSums& sums : envelope.classes)
                add({sums.*member});
        }
    }
    // Skipped entries keep the 0 they were initialised with.
    void skip(std::size_t count) { next_ += count; }
    const std::array<float, Size>& values() const { return values_; }

private:
    std::array<float, Size> values_{};
    std::size_t next_ = 0;
};

}  // namespace

Monthly& Monthly::operator+=(const Monthly& other) {
    std::ranges::transform(*this, other, begin(), std::plus());
    return *this;
}

double EnvelopeSums::annualLoss() const {
    double sum = 0;
    for (const ClassSums& sums : classes)
        sum += sums.annualLoss;
    return sum;
}

EnvelopeSums& EnvelopeSums::operator+=(const EnvelopeSums& other) {
    // HT already includes the thermal bridges, so the class sums are kept beside it and never
    // added into it.
    HT += other.HT;
    HTWindowsDoors += other.HTWindowsDoors;
    area += other.area;
    inclinedRoofArea += other.inclinedRoofArea;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        classes[i].area += other.classes[i].area;
        classes[i].annualLoss += other.classes[i].annualLoss;
        classes[i].HT += other.classes[i].HT;
    }
    windowPower += other.windowPower;
    opaquePower += other.opaquePower;
    annexGains += other.annexGains;
    return *this;
}

std::array<float, FacadeResults::size> FacadeResults::toArray() const {
    ArrayWriter<size> out;
    // 8 values, 27 of the classes, 1 for the bridges and 12 pairs of months make up the 60 of
    // `size`.
    out.add({floorResistance, groundArea, floorDimension, HT, HTWindowsDoors, area, bridgeArea, annualLoss()});
    out.addClasses(*this);
    out.add({HTBridges()});
    for (int month = 0; month < monthCount; ++month)
        out.add({windowPower[month], annexGains[month]});
    return out.values();
}

YearSeries VariantResults::annexGains() const {
    return {envelope.annexGains, balanced ? envelope.annexGains.year() : 0};
}

YearSeries VariantResults::opaqueGains() const {
    // Without a balance the months are in W, but the year still comes from the balance, so that
    // watts are not summed as if they were kWh.
    return {balanced ? balance.opaqueGains : envelope.opaquePower, balance.opaqueGains.year()};
}

YearSeries VariantResults::windowPower() const {
    return {envelope.windowPower, balanced ? envelope.windowPower.year() : 0};
}

YearSeries VariantResults::utilisation() const {
    // Shares are averaged: twelve months of 0.9 give 0.9 for the year, not 10.8.
    return {balance.utilisation, balance.utilisation.mean()};
}

std::array<float, VariantResults::size> VariantResults::toArray() const {
    ArrayWriter<size> out;
    for (const Monthly* series :
         {&balance.demand, &balance.losses, &balance.transmission, &balance.bridges, &balance.ventilation,
          &balance.internalGains, &balance.solarGains, &balance.gains, &balance.setBack})
        out.addSeries(*series, series->year());
    out.addSeries(annexGains());
    out.addSeries(opaqueGains());
    // Eleven series of 13 entries come before, so this leaves entry 143, counted from 0, at 0.
    out.skip(1);
    out.add({fQh, specificDemand, fQTW});
    out.skip(2);
    out.addSeries(utilisation());
    out.add({envelope.HT, envelope.HTWindowsDoors, specificHT, maximumHT, balance.H, envelope.HTBridges()});
    out.addSeries(windowPower());
    out.add({balance.internalPower, primaryEnergy.annual, primaryEnergy.specific, primaryEnergy.maximum});
    out.add({fAUmfass, fAN});
    out.addClasses(envelope);
    out.add({fFensterAnteil, compactness, airChange.total});
    out.skip(1);
    out.add({balance.HV});
    // Entries 219 to 231 stay 0, which puts the plant's air change at 232, the last of the 233.
    out.skip(monthCount + 1);
    out.add({airChange.plant});
    return out.values();
}

}  // namespace energycalc
