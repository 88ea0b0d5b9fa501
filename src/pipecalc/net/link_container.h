/// The link container of a pipe-net window: the building model's window machinery with what a heating net adds:
/// start values and consumer conditions in the window's settings, the default inscription lists of a new window,
/// consumers as strand ends, the radiator-count notice, dropped radiator data, and small net queries.
#pragma once

#include "bldmodel/document/dxf_output.h"
#include "bldmodel/document/link_container.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/start_values.h"

#include <functional>

namespace corelib {
class CZqErrList;
}

namespace pipecalc {

class RcElementsABC_t_;
class RcRVE_t_;

/// The events of a pipe-net window that the net's own code raises: the window implements it and tells its clients.
class RcWindowEvents {
public:
    virtual ~RcWindowEvents() = default;
    /// A consumer with a complete room and radiator number that is sized by its characteristic came or went.
    virtual void raiseChangeHkCount(const QString& building, const QString& storey, const QString& flat,
                                    const QString& room, const QString& radiator, bool added) = 0;
    /// The connect mode found nothing to connect among the selection.
    virtual void raiseShowNoUnlinkedHkSelected() = 0;
    /// The connect mode's findings.
    virtual void raiseConnectedErrors(const corelib::CZqErrList& errors) = 0;
};

class RcLinkContainer_t_ : public bldmodel::ZqLinkContainer_t_,
                           public RcPipeSeriesSource_t_,
                           public RcStartValueSource_t_,
                           public RcEnumNames_t_ {
public:
    enum Flag_t_ : std::uint32_t { NoHkCountNotice = 0x1 };
    /// The undo action of dropped radiator data, the one the window's copy of mask data uses too.
    static constexpr std::int32_t dropUndoAction = 29;
    /// The name part and version of the settings file, "<base path>_rcf.zq3".
    static constexpr const char* settingsName = "rcf";
    static constexpr std::int32_t settingsFileVersion = 100;

    RcLinkContainer_t_();

    RcNetStartData startData;
    /// The window that hears of the net; not owned, null without one.
    RcWindowEvents* pEvents = nullptr;
    /// Handed over by the window when it is bound; the window does not interpret it.
    std::int32_t lCount = 0;
    /// Set by `loadData` when the window had no settings of its own yet and was given those of a new window.
    bool bNewWindow = false;

    void setFlag(std::uint32_t bits) { nFlags |= bits; }
    void resetFlag(std::uint32_t bits) { nFlags &= ~bits; }
    std::uint32_t getFlag(std::uint32_t bits) const { return nFlags & bits; }

    /// Loads the window's settings; a new window gets the default lists, colourings and consumer layouts and is
    /// saved at once. A document whose own part does not read is kept as a copy and replaced by these defaults.
    void loadData(const QString& name, std::int32_t version) override;
    void saveData() override;
    void reloadData() override;
    /// The hints of the building model's modes and of the pipe net's own.
    void getUserInfo(std::int32_t hint, QString& tip, QString& status) override;
    /// Over the elements whose entry has a colouring line with a number.
    bool colorBorders(float& min, float& max) override;
    /// The net as "<base path>_rc.dxf" with the pipe net's layers after the building model's.
    bool exportDxf() override;
    /// The body of the net that a consumer's body `element` would stand on or in; null when none does, or when
    /// `element` is no consumer.
    const bldmodel::ZqElementsABC_t_* bodyInTheWay(const bldmodel::ZqElementsABC_t_& element) const;
    /// A pipe through a body, a body through a pipe, and a body of a consumer, radiator, special radiator or boiler
    /// on or in another: what no tool places by hand.
    bool meetsABody(const bldmodel::ZqElementsABC_t_& element) const override;
    void wasAdded(bldmodel::ZqElementsABC_t_* element) override;
    std::vector<bldmodel::ZqElementsABC_t_*> getMaskPartners(bldmodel::ZqElementsABC_t_* element) override;
    void willRemoved(bldmodel::ZqElementsABC_t_* element) override;

    /// The window's start values, for a new pipe and for a new valve of the element kind `elementType`.
    void applyPipeStartValues(RcElementRohr_t_& pipe) const override { startData.applyPipeStartValues(pipe); }
    /// Asks the names as the window's flag settings do; the names it keeps are all it adds.
    QString enumText(std::int32_t list, std::int32_t item, std::int32_t value) const override {
        return const_cast<RcLinkContainer_t_*>(this)->getEnumName(list, item, value);
    }
    void applyValveStartValues(std::int32_t elementType, RcElementVentil_t_& valve) const override {
        startData.applyValveStartValues(elementType, valve);
    }

    /// Consumers end the strands.
    static bool isLimitElem(const bldmodel::ZqElementsABC_t_* element);
    /// The pipe net's keys from 5000, the building model's below.
    static QString getXmlName(std::int32_t name);
    bool isValidDropData(const QString& text) override { return parseDragHkListData(text); }
    /// Whether a consumer lies under the point; the text is not looked at.
    bool isValidDropDataPos(const QString& text, const bldmodel::ZqPoint_t_& at) override;
    /// Gives the consumer under the point the room, radiator number and radiator data of the dropped text and
    /// its valves the room, as one undo step. A text that does not parse leaves the data as they were.
    void doDropData(const QString& text, const bldmodel::ZqPoint_t_& at) override;
    /// The consumer under a screen point, null when there is none.
    RcElementsABC_t_* consumerAt(const bldmodel::ZqPoint_t_& at) const;

    /// The elements of the strand list by serial number, one row each.
    void getStrangList(datalink::CZQCMDatasource& source) override;
    /// The strand through the element, from its highest serial number down, one row each.
    void getStrangElementList(std::uint32_t id, datalink::CZQCMDatasource& source) override;

    /// The settings of a new window: inscription lists, colourings, consumer layouts, start values.
    void writeNewWindowSettings();
    /// The four default inscription lists and the twelve colourings, in place of any stored before.
    void writeDefaultLabels();
    /// The four default inscription lists in place of any stored before; the colourings stay.
    void writeDefaultLabelLists();
    /// The colour list built from the inscription lists, with the twelve default colourings. A colour branch
    /// already stored keeps its head (what colours the net and what lies outside it) and its colourings.
    void writeDefaultColourList();
    /// Start values and consumer conditions into the settings document, and back.
    void writeStartData();
    void readStartData();

    /// The element of a type at an opening, also behind a two-way joint.
    static bldmodel::ZqElementsABC_t_* findConnected(bldmodel::ZqElementsABC_t_* pStart, std::uint16_t opening,
                                                     std::uint32_t type);
    /// The valves on the consumer's supply and return pipes nearest to it.
    void getValvePair(bldmodel::ZqElementsABC_t_* consumer, RcRVE_t_*& supply, RcRVE_t_*& ret) const;
    RcRVE_t_* findValveNearConsumer(bldmodel::ZqElementsABC_t_* pParent) const;
    /// The strand through an element, from it to the active root on both sides, into `list` (emptied first); a
    /// special radiator counts through its valve. Null when there is no such element.
    RcElementsABC_t_* collectStrand(std::uint32_t id, bldmodel::ZqElementList_t_& list) const;
    /// The ids of the loop from `a` through `b` back to a root.
    void collectNetLoop(bldmodel::ZqIdList_t_& ids, bldmodel::ZqElementsABC_t_* a, bldmodel::ZqElementsABC_t_* b) const;
    /// A new pipe of the flow or the return side with the window's start values.
    RcRR_t_* createSupplyPipe() const;
    RcRR_t_* createReturnPipe() const;

private:
    /// The net's own part of the settings document, once the building model's is read.
    void readNetSettings();
    void addStrandPath(bldmodel::ZqElementsABC_t_* e, bldmodel::ZqElementsABC_t_* from,
                       bldmodel::ZqElementList_t_& list) const;
    void notifyHkCount(bldmodel::ZqElementsABC_t_* element, bool added);

    std::uint32_t nFlags = 0;
    bool bLoading = false;
};

/// The layers of the pipe net's DXF output, after the building model's own.
void addPipeNetDxfLayers(bldmodel::ZqDxfLayerContainer_t_& layers);

}  // namespace pipecalc
