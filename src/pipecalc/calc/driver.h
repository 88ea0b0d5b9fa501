/// The pipe-net calculation of one net: finds the real root, runs the phases in their fixed order, asks the
/// connected sinks before each phase whether to stop and tells them which phase starts, and leaves every element
/// that the root reaches in the net again, whichever way the run ends.
#pragma once

#include "pipecalc/calc/calc_net.h"

#include <memory>

namespace pipecalc {

class ValveCatalogue;

/// The phases, as the sinks are told them.
enum RcCalcStatus_t_ : std::int32_t {
    read_net = 0,
    analyze_net = 1,
    pipe_pre_dim = 2,
    real_calc = 3,
    pump_dim = 4,
    pipe_reduc_dim = 5,
    valve_dim = 6,
};

/// What a client of the calculation hears. Both default to doing nothing.
class RcCalcEvents {
public:
    virtual ~RcCalcEvents() = default;
    virtual void willDoCalc(std::int32_t phase) { (void)phase; }
    /// Setting `stop` asks the run to end before the next phase.
    virtual void queryUserBreak(bool& stop) { (void)stop; }
};

/// A calculation as "Berechnen" runs it, for the editor and the calculation class alike: the catalogue's rows, and
/// its valve data for presetting and sizing the valves. Answers as `RcCalc::calc`.
bool calculateNet(bldmodel::ZqCalcElementList_t_& list, corelib::ZqFrame_t_& frame, RcCalcCatalog catalog,
                  const ValveCatalogue& valves, RcCalcEvents* events = nullptr);

class RcCalc {
public:
    RcCalc(bldmodel::ZqCalcElementList_t_& list, corelib::ZqFrame_t_& frame, RcCalcCatalog catalog);
    ~RcCalc();

    /// The valve catalogue the valves of a run are sized from, null for none; not owned. Without one every valve
    /// counts with its fully open drop and presetting reports that it cannot set a valve.
    void setValveCatalogue(const ValveCatalogue* catalogue) { pValves = catalogue; }

    /// Sinks are called in the order they were connected; not owned.
    void connect(RcCalcEvents* sink) { aSinks.push_back(sink); }

    /// The first element of type 1018 and mutant 1 that is not virtual; null when there is none.
    RcROOT_t_* findRootElement();
    /// Finds the root and runs; message 19 when there is none. True only when the run left no message at all, so a
    /// single warning answers false.
    bool calc();
    /// Runs on the root found last; the root must exist.
    void run();
    /// Reads and analyses the net as a run does, and stops there: the findings that keep a run from sizing
    /// anything, a demand too large for any flow, and the warning for each consumer or stray pipe that a run leaves
    /// out. It changes the elements' calculation
    /// values as a run does. Message 19 without a root; true without any message.
    bool check();

    /// The net of the last run, null before it.
    RcNet_t_* net() const { return pNet.get(); }

    /// Whether the run may go on into a phase: the sinks are asked first; phase -1 only asks.
    bool phaseStep(std::int32_t phase);
    bool checkUserBreak();

private:
    void runPhases();
    /// The first two phases: the net read into the calculation and analysed, and the consumers it leaves out named.
    void readAndAnalyze(RcNet_t_& net);
    /// Marks the pipes of each side and sets the calculated flags.
    void markSides();
    /// After a failed run every element the root reaches is in the net again.
    void restoreNet();
    /// The values of the elements the run cleared are held when it came through, and none of them when refused.
    void settleHeldValues(bool cameThrough);
    /// Notes the side every element stood on before the run clears it.
    void noteSides();
    /// Gives the elements the run left outside the net back the side they stood on: what a run does not reach
    /// stays as the last run that reached it left it.
    void keepSidesOutside();
    /// Warns of each consumer that the analysis found outside the net, that no message names yet and that hangs
    /// from no other root, and of each pipe with a free end that hangs from no root and from no such consumer.
    void nameLooseConsumers();
    /// After an analysis without error: the consumers whose demand asks a flow beyond what any run can hold,
    /// whatever temperatures the run feeds them with.
    void nameTooLargeDemands();
    /// After a run that drove pressures out of their range: names the consumer with the largest flow first.
    void nameLargestDemand();

    bldmodel::ZqCalcElementList_t_* pList;
    corelib::ZqFrame_t_* pFrame;
    RcCalcCatalog aCatalog;
    RcROOT_t_* pRoot = nullptr;
    std::unique_ptr<RcNet_t_> pNet;
    std::vector<RcCalcEvents*> aSinks;
    const ValveCatalogue* pValves = nullptr;
    std::vector<std::pair<RcElementsABC_t_*, std::uint32_t>> aSidesBefore;
};

/// What a run of the net in `list` would refuse before it sizes anything, found on a copy of the net, so that the
/// drawn elements and their results stay as they are; the findings go to the frame. `version` is the version of
/// the net's file. True without any message.
bool checkForCalc(bldmodel::ZqCalcElementList_t_& list, std::int16_t version, corelib::ZqFrame_t_& frame,
                  RcCalcCatalog catalog);

}  // namespace pipecalc
