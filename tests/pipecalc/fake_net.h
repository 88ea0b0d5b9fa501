/// A net for the records' tests: plain rows, a fluid state and a message list.
#pragma once

#include "pipecalc/records/net_access.h"
#include "pipecalc/vdi/calc_errors.h"

#include <map>
#include <vector>

namespace pipecalc_tests {

using namespace pipecalc;

/// The fluid row the checks are computed with; not the water of the catalogue.
inline RcWaermZust_t_ testFluid() {
    RcWaermZust_t_ state;
    state.aKey.Main = "H2O";
    state.fTemp = 60;
    state.fRho = 983.2F;
    state.fEta = 4.67e-4F;
    state.fCp = 4185;
    return state;
}

// Every override answers from the public fields at the time of the call, so a test can change a
// row or flag between two calls and the next one sees it. The row lookups return copies.
class FakeNet : public RcNetAccess {
public:
    corelib::ZqFrame_t_ messages;
    std::optional<RcWaermZust_t_> fluid = testFluid();
    std::uint32_t flags = RcNetFlag_Ideal | RcNetFlag_HeatLoss;
    float supply = 70;
    float ret = 50;
    bool returnPass = false;
    std::vector<RcRohrReihe_t_> pipes;
    std::vector<RcDaemmReihe_t_> insulations;
    bool componentCatalogue = false;
    std::vector<RcKompNenn_t_> components;
    std::map<std::int32_t, std::int32_t> types;
    std::vector<RcStratReihe_t_> strategies;

    corelib::ZqFrame_t_& frame() override { return messages; }
    // Points into the fluid member itself, so the pointer is good only while fluid keeps its
    // value; a test that resets fluid gets the null case.
    const RcWaermZust_t_* fluidState() const override { return fluid ? &*fluid : nullptr; }
    std::uint32_t netFlags() const override { return flags; }
    float supplyTemp() const override { return supply; }
    float returnTemp() const override { return ret; }
    bool returnPassRunning() const override { return returnPass; }
    std::optional<RcRohrReihe_t_> findPipeSeries(const ZqSub1Key_t_& key, float dn) override {
        // The diameter must match exactly as a float, the first matching row wins, and a miss
        // leaves no message.
        for (const RcRohrReihe_t_& row : pipes)
            if (row.aKey == key && row.fDN == dn)
                return row;
        return std::nullopt;
    }
    std::optional<RcDaemmReihe_t_> findInsulation(const ZqSub1Key_t_& key, float dn, std::int32_t id) override {
        // Takes the first row that is large enough, not the closest, so rows have to be listed by
        // ascending diameter: for dn 18, rows 15, 22, 28 give 22, but 28 listed before 22 gives
        // 28.
        for (const RcDaemmReihe_t_& row : insulations)
            if (row.aKey == key && row.fDiameter >= dn)
                return row;
        // Unlike the other lookups here, this one reports its own miss, with the caller's id as
        // argument.
        message(RCALC_IE_DAEMM_NOT_FOUND, corelib::ZqErrKindError, {core::Variant(id)});
        return std::nullopt;
    }
    // Independent of the components list: filling that list alone leaves this false.
    bool hasComponentCatalogue() const override { return componentCatalogue; }
    std::optional<RcKompNenn_t_> findComponentSize(const ZqSub2Key_t_& key, float dn) override {
        for (const RcKompNenn_t_& row : components)
            if (row.aKey == key && row.fDN == dn)
                return row;
        return std::nullopt;
    }
    std::optional<std::int32_t> elementType(std::int32_t id) const override {
        const auto found = types.find(id);
        return found == types.end() ? std::nullopt : std::optional(found->second);
    }

    std::vector<RcStratReihe_t_> strategyRows(const ZqMainKey_t_& key) override {
        // Matches keep the order of strategies; an unknown key gives an empty list.
        std::vector<RcStratReihe_t_> rows;
        for (const RcStratReihe_t_& row : strategies)
            if (row.aKey == key)
                rows.push_back(row);
        return rows;
    }

    /// The numbers of the messages given so far, in order.
    std::vector<std::int32_t> numbers() const {
        // A number given twice appears twice, so tests can check repeats as well as order.
        std::vector<std::int32_t> result;
        for (const corelib::CZqErrMsg& message : messages.messages())
            result.push_back(message.m_lNum);
        return result;
    }
};

}  // namespace pipecalc_tests
