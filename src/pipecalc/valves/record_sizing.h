/// The valve catalogue and the valve sizing as the valve record of a net uses them: the record finds its
/// catalogue valve through `VdiRecordCatalogue`, and `VdiRecordSizing` sizes it and writes the results and
/// messages back into the record and its net.
#pragma once

#include "pipecalc/records/valve_record.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include <map>
#include <tuple>

namespace pipecalc {

class VdiRecordCatalogue final : public RcValveCatalogue {
public:
    explicit VdiRecordCatalogue(const ValveCatalogue& catalogue) : catalogue_(&catalogue) {}

    std::vector<RcValveArticle> articles(const corelib::ZqFixedString_t_<3>& maker, std::int16_t i100,
                                         std::int16_t i110) override;
    std::optional<RcValveBasicData> basicData(const corelib::ZqFixedString_t_<3>& maker, std::int16_t i100,
                                              std::int16_t i110, std::int16_t i700) override;
    void readTypeData(const RcValveBasicData& valve) override;

    /// The rows of the valve that was found last.
    const std::optional<VdiValveData>& current() const { return current_; }

private:
    const ValveCatalogue* catalogue_;
    VdiProductKey product_;
    std::optional<VdiValveData> current_;
};

class VdiRecordSizing final : public RcValveSizing {
public:
    explicit VdiRecordSizing(VdiRecordCatalogue& catalogue) : catalogue_(&catalogue) {}

    /// In a net: with the net asking for the largest drops, the larger of the largest admissible drop and the open
    /// drop; fully open for thermostatic, strand and lockshield valves while the net counts valves open or has
    /// no presetting; else the drop at the presetting.
    float getPressDrop(RcElementVentil_t_& valve, const RcValveElement& element) override;
    float calcVdiSetting(RcElementVentil_t_& valve, const RcValveElement& element, float excess) override;
    float selectVdiThermValve(RcElementVentil_t_& valve, const RcValveElement& element, float available,
                              float smallest) override;
    /// Also marks a thermostatic, strand or lockshield valve counted fully open as open.
    float keepCountedDrop(RcElementVentil_t_& valve, const RcValveElement& element) override;
    /// Sets a differential-pressure or overflow valve to the pressure difference `pressure` (Pa) the net has at its
    /// measuring points; answers false when the valve has no catalogue valve.
    bool selectVdiValve(RcElementVentil_t_& valve, const RcValveElement& element, double pressure);
    /// Sizes the valve for the element's flow, with its given presetting or for its given drop; answers the drop.
    float calcVdiPressDrop(RcElementVentil_t_& valve, const RcValveElement& element);

private:
    /// The catalogue rows of the record's valve for the element, none when there is no catalogue valve.
    const VdiValveData* find(RcElementVentil_t_& valve, const RcValveElement& element);
    /// The drop of the valve fully open for the element's flow.
    static float openDrop(RcElementVentil_t_& valve, const VdiValveData& data, const RcValveElement& element);
    static VdiSizingInput inputOf(RcElementVentil_t_& valve, const RcValveElement& element);
    /// The input of the state the net counts the valve in, outside the largest-drop pass: fully open, at the
    /// presetting found or at the one entered.
    static VdiSizingInput countedInput(RcElementVentil_t_& valve, const RcValveElement& element);
    /// Writes the results and hands the findings to the net.
    static float take(RcElementVentil_t_& valve, const VdiValveData& data, const VdiSizingResult& result);

    VdiRecordCatalogue* catalogue_;
    /// What a catalogue lookup found, by whether the record takes any kind, the kind of element holding it, the
    /// record's product, article number and size: a run asks for the same valve in every pass, and reads its rows
    /// only once.
    struct Found {
        std::optional<VdiValveData> data;
        std::int16_t typ = 0;
        RcTgaNr_t_ tga;
        std::int32_t refusal = 0;  ///< the message of a lookup that found nothing to take
    };
    using FoundKey = std::tuple<bool, std::int32_t, QString, std::int16_t, std::int16_t, QString, float>;
    std::map<FoundKey, Found> found_;
};

}  // namespace pipecalc
