/*
 * Keeps client sinks in numbered slots and passes each event to them. The typed fire functions all
 * go through one template, which picks the matching callback by member pointer and skips empty
 * slots and unset callbacks.
 */
#include "pipecalc/server/calc_events.h"

namespace pipecalc {

// The cookie is the slot index plus one, so 0 is never handed out. With cookies 1, 2 and 3
// connected, disconnecting 2 makes the next sink take 2; a cookie is therefore spent once
// disconnected.
int ZqCalcEvents::connect(ZqCalcSink sink) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) {
            slots_[i] = std::move(sink);
            return static_cast<int>(i) + 1;
        }
    }
    slots_.emplace_back(std::move(sink));
    return static_cast<int>(slots_.size());
}

// Empties the slot without erasing it, since erasing would shift the later sinks and make their
// cookies point at the wrong ones.
void ZqCalcEvents::disconnect(int cookie) {
    if (cookie >= 1 && static_cast<std::size_t>(cookie) <= slots_.size())
        slots_[static_cast<std::size_t>(cookie) - 1].reset();
}

template <class Member, class... Args>
void ZqCalcEvents::fire(Member member, Args&&... args) const {
    // A sink may connect or disconnect others while it is called: walk by index over what is there now.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
        if (!slots_[i] || !((*slots_[i]).*member))
            continue;
        try {
            ((*slots_[i]).*member)(args...);
        } catch (...) {
            // A failing sink is the client's affair; the others still hear the event.
        }
    }
}

void ZqCalcEvents::fireWillConvert(const QString& sTblName, std::int16_t nCur, std::int16_t nMax) const {
    fire(&ZqCalcSink::willConvert, sTblName, nCur, nMax);
}

void ZqCalcEvents::fireWillDoCalc(RcCalcStatus_t_ nCalcState) const {
    fire(&ZqCalcSink::willDoCalc, nCalcState);
}

// The flag starts as false, so without sinks the calculation goes on. A later sink can also clear
// what an earlier one set.
bool ZqCalcEvents::fireQueryUserBreak() const {
    bool breakOff = false;
    fire(&ZqCalcSink::queryUserBreak, breakOff);
    return breakOff;
}

void ZqCalcEvents::fireWillReadVDI(const QString& sHerst, std::int16_t nIndexHauptI, const QString& sHauptI,
                                   std::int16_t nIndexHauptII, const QString& sHauptII, std::int32_t lLine) const {
    fire(&ZqCalcSink::willReadVDI, sHerst, nIndexHauptI, sHauptI, nIndexHauptII, sHauptII, lLine);
}

void ZqCalcEvents::fireWillOpen(std::int16_t nCur, std::int16_t nMax) const {
    fire(&ZqCalcSink::willOpen, nCur, nMax);
}

void ZqCalcEvents::fireWillOpenNet(std::int32_t nCur, std::int32_t nMax) const {
    fire(&ZqCalcSink::willOpenNet, nCur, nMax);
}

}  // namespace pipecalc
