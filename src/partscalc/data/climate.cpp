/*
 * Delivers the standard climate in two forms: written into an element's members, or as a list of
 * column names and values. Both take their numbers from the same two constants, so they agree as
 * long as a climate field is added to both.
 */
#include "partscalc/data/climate.h"

namespace partscalc {

void setStandardClimate(BtElement_t_& element) {
    // The standard values are whole numbers such as 1440, which a float holds exactly.
    const auto narrow = [](double value) { return static_cast<float>(value); };
    element.T_InnenW = narrow(standardWinter.insideTemperature);
    element.Phi_InnW = narrow(standardWinter.insideHumidity);
    element.T_AusseW = narrow(standardWinter.outsideTemperature);
    element.Phi_AusW = narrow(standardWinter.outsideHumidity);
    element.PeriodW = narrow(standardWinter.hours);
    element.T_InnenS = narrow(standardSummer.insideTemperature);
    element.Phi_InnS = narrow(standardSummer.insideHumidity);
    element.T_AusseS = narrow(standardSummer.outsideTemperature);
    element.Phi_AusS = narrow(standardSummer.outsideHumidity);
    element.PeriodS = narrow(standardSummer.hours);
}

std::vector<std::pair<QString, double>> standardClimateFields() {
    std::vector<std::pair<QString, double>> fields;
    // The suffix completes the column name: "T_Innen" and "W" give `T_InnenW`. The names must
    // match the element's members.
    for (const auto& [period, suffix] : {std::pair(standardWinter, "W"), std::pair(standardSummer, "S")}) {
        fields.emplace_back(QString("T_Innen") + suffix, period.insideTemperature);
        fields.emplace_back(QString("Phi_Inn") + suffix, period.insideHumidity);
        fields.emplace_back(QString("T_Ausse") + suffix, period.outsideTemperature);
        fields.emplace_back(QString("Phi_Aus") + suffix, period.outsideHumidity);
        fields.emplace_back(QString("Period") + suffix, period.hours);
    }
    return fields;
}

}  // namespace partscalc
