/// The sinks a client connects to the calculation class: progress of conversions, calculations, catalogue imports
/// and openings, and the question whether to break off a calculation. Sinks are called in the order they
/// connected, a freed place taken by the next to connect; one that throws does not keep the others from hearing.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pipecalc {

/// The phases of a net calculation, announced before each begins.
enum RcCalcStatus_t_ : std::int32_t {
    RcCalcStatus_read_net = 0,
    RcCalcStatus_analyze = 1,
    RcCalcStatus_pipe_pre_dim = 2,
    RcCalcStatus_real_calc = 3,
    RcCalcStatus_pump_dim = 4,
    RcCalcStatus_pipe_reduc_dim = 5,
    RcCalcStatus_valve_dim = 6,
};

/// What one client wants to hear; members left empty are not called.
struct ZqCalcSink {
    std::function<void(const QString& sTblName, std::int16_t nCur, std::int16_t nMax)> willConvert;
    std::function<void(RcCalcStatus_t_ nCalcState)> willDoCalc;
    /// Sees the flag as the sinks before it left it.
    std::function<void(bool& pbBreak)> queryUserBreak;
    std::function<void(const QString& sHerst, std::int16_t nIndexHauptI, const QString& sHauptI,
                       std::int16_t nIndexHauptII, const QString& sHauptII, std::int32_t lLine)>
        willReadVDI;
    std::function<void(std::int16_t nCur, std::int16_t nMax)> willOpen;
    std::function<void(std::int32_t nCur, std::int32_t nMax)> willOpenNet;
};

class ZqCalcEvents {
public:
    /// The cookie to disconnect with.
    int connect(ZqCalcSink sink);
    /// An unknown cookie is ignored.
    void disconnect(int cookie);

    void fireWillConvert(const QString& sTblName, std::int16_t nCur, std::int16_t nMax) const;
    void fireWillDoCalc(RcCalcStatus_t_ nCalcState) const;
    /// True when a sink asks to break off; every sink is asked.
    bool fireQueryUserBreak() const;
    void fireWillReadVDI(const QString& sHerst, std::int16_t nIndexHauptI, const QString& sHauptI,
                         std::int16_t nIndexHauptII, const QString& sHauptII, std::int32_t lLine) const;
    void fireWillOpen(std::int16_t nCur, std::int16_t nMax) const;
    void fireWillOpenNet(std::int32_t nCur, std::int32_t nMax) const;

private:
    template <class Member, class... Args>
    void fire(Member member, Args&&... args) const;

    std::vector<std::optional<ZqCalcSink>> slots_;
};

}  // namespace pipecalc
