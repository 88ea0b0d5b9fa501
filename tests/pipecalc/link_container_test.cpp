/*
 * Exercises what pipe-net elements and their link container offer to the window around them:
 * inscription lines, default settings, start values, DXF layers, strands and dropped radiator
 * data. The cases mostly build elements on the stack, join them by hand through the neighbours of
 * their open ends, and read the outcome from a container or list passed in. Where a calculation
 * would have run first, hold(RcHeld_Results) marks the element as calculated and the fields are
 * then written directly. Neighbours and partners are plain pointers that must be set on both
 * elements, and look-ups go by element id, so ids come first.
 */
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/records/settings.h"
#include "corelib/xml/document.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/default_labels.h"
#include "pipecalc/net/link_container.h"
#include "support/support.h"

using namespace pipecalc;
using testing_support::HasText;

namespace {

/// Hears the radiator-count notices of a net: room and radiator number, and whether it came.
struct HkCountNotices : pipecalc::RcWindowEvents {
    // Must be filled before a radiator is added or removed: raiseChangeHkCount calls it unchecked,
    // and an empty std::function throws std::bad_function_call.
    std::function<void(const QString& room, const QString& radiator, bool added)> heard;
    // The first three strings are dropped, so two notices that differ only in them look the same
    // to a test.
    void raiseChangeHkCount(const QString&, const QString&, const QString&, const QString& room,
                            const QString& radiator, bool added) override {
        heard(room, radiator, added);
    }
    void raiseShowNoUnlinkedHkSelected() override {}
    void raiseConnectedErrors(const corelib::CZqErrList&) override {}
};

// Sets nothing but the line code and leaves the other members at their defaults, so whether a line
// is accepted depends on the flag and the element alone.
bldmodel::ZqInfo_t_ item(std::int32_t code) {
    bldmodel::ZqInfo_t_ info;
    info.eName = code;
    return info;
}

}  // namespace

// The mixer answers from the temperatures given to it: no results are held here, yet both lines
// carry their value. A length means nothing to a mixer, so that flag is refused with false.
TEST(Inscriptions, MixerShowsItsGivenTemperaturesForTheDefaultLines) {
    RcRMIV_t_ mixer;
    mixer.TempToIn = 70;
    mixer.TempBackIn = 50;
    bldmodel::Zq3dInscriptionContainer_t_ container;
    // Refers to the container instead of holding one of its own, which is why the lines can be
    // read from container after the calls.
    const RcElementsABC_t_::Inscription out{container, nullptr};
    EXPECT_TRUE(mixer.addInscriptionLine(out, item(RcFlagName_Vor_TempIn)));
    EXPECT_TRUE(mixer.addInscriptionLine(out, item(RcFlagName_Rueck_TempIn)));
    // An ASSERT, because the next two checks index the lines and would read past the end if one
    // were lacking.
    ASSERT_EQ(container.getCount(), 2u);
    EXPECT_EQ(container.lines()[0].vValue.toFloat(), 70.0F);
    EXPECT_EQ(container.lines()[1].vValue.toFloat(), 50.0F);
    EXPECT_FALSE(mixer.addInscriptionLine(out, item(RcFlagName_Laenge)));
}

// Whatever line a user switches on in the lists a new net offers, the element's kind must be able to write it.
TEST(Inscriptions, EveryKindWritesEveryLineItsDefaultListOffers) {
    // Collects the lines of every element tried below. Its content is not looked at; the return
    // value of addInscriptionLine decides.
    bldmodel::Zq3dInscriptionContainer_t_ container;
    const RcElementsABC_t_::Inscription out{container, nullptr};
    // Looks up the default entry whose flag equals list and asks the element for each of its
    // parts. A failure names the element and the line flag, since many kinds pass through the same
    // check.
    const auto checkList = [&](RcElementsABC_t_& e, std::int32_t list, const QString& what) {
        bool found = false;
        for (const RcLabelEntry& entry : defaultLabelEntries()) {
            if (entry.flag != list)
                continue;
            found = true;
            for (const RcLabelPart& part : entry.parts)
                EXPECT_TRUE(e.addInscriptionLine(out, item(part.flag))) << what.toStdString() << " line " << part.flag;
        }
        // A list flag from rcFlagNameFirst upwards must have a default entry, and a lower one must
        // have none. Without this, a kind whose list is missing from the defaults would pass with
        // no line tried.
        EXPECT_EQ(found, list >= rcFlagNameFirst) << what.toStdString();
    };
    // Chooses which lists an element is tried with. Pipes return early with three fixed lists;
    // other kinds are asked through inscriptionList().
    const auto check = [&](RcElementsABC_t_& e, const QString& what) {
        if (dynamic_cast<RcRR_t_*>(&e)) {
            // A pipe is shown with the list of its side, or with that of pipe pairs.
            for (std::int32_t list : {RcFlagName_RR2, RcFlagName_RRTO, RcFlagName_RRBK})
                checkList(e, list, what);
            return;
        }
        checkList(e, e.inscriptionList(), what);
    };
    // Counts through the kind codes, so a kind placed between RcElem_RVB and RcElem_ROOT is
    // covered without a change here, provided createRcElement can build it.
    for (std::uint32_t kind = RcElem_RVB; kind <= RcElem_ROOT; ++kind) {
        const std::unique_ptr<RcElementsABC_t_> e(createRcElement(kind));
        // Stops the test at a kind that cannot be created, since the pointer is dereferenced right
        // below.
        ASSERT_TRUE(e) << kind;
        // A valve's list depends on its type, so one object is tried with every type code up to
        // lastValveType. The record is taken by reference: the change has to reach the element
        // that check() asks.
        auto valveTypes = [&](RcElementVentil_t_& record) {
            for (std::int32_t typ = RcVdiVentType_UNDEF; typ <= lastValveType; ++typ) {
                record.typ = static_cast<RcVdiVentType_t_>(typ);
                check(*e, QStringLiteral("kind %1 valve type %2").arg(kind).arg(typ));
            }
        };
        // The two valve classes are probed one after the other because the record is reached
        // through the concrete class, not through the base.
        if (auto* valve = dynamic_cast<RcRVE_t_*>(e.get()))
            valveTypes(valve->record);
        else if (auto* oneValve = dynamic_cast<RcRVEE_t_*>(e.get()))
            valveTypes(oneValve->record);
        else
            check(*e, QStringLiteral("kind %1").arg(kind));
    }
}

// Pins down single lines by kind: which are accepted, which are refused, and where the shown value
// comes from. The second half is about pipes that take their values from a partner.
TEST(Inscriptions, EachKindKnowsTheLinesOfItsList) {
    bldmodel::Zq3dInscriptionContainer_t_ container;
    const RcElementsABC_t_::Inscription out{container, nullptr};
    RcRHK_t_ radiator;
    radiator.hold(RcHeld_Results);  // as a run leaves it
    radiator.record.p = 345;
    EXPECT_TRUE(radiator.addInscriptionLine(out, item(RcFlagName_Druckab)));
    // A new line is appended at the end, so back() is the one just asked for.
    EXPECT_EQ(container.lines().back().vValue.toFloat(), 345.0F);
    RcRHKE_t_ special;
    // The special radiator refuses the pressure line that the plain radiator accepts, so the two
    // cannot share one list.
    EXPECT_FALSE(special.addInscriptionLine(out, item(RcFlagName_Druckab)));
    EXPECT_EQ(special.inscriptionList(), RcFlagName_RHKE);

    RcRVE_t_ valve;
    valve.record.typ = RcVdiVentType_Therm;
    // The list follows record.typ at the time of the call: the same object answers with another
    // list once its type is changed below.
    EXPECT_EQ(valve.inscriptionList(), RcFlagName_RTV);
    valve.record.typ = RcVdiVentType_Fest;
    EXPECT_EQ(valve.inscriptionList(), RcFlagName_RFest);
    EXPECT_FALSE(valve.addInscriptionLine(out, item(RcFlagName_HK_Anteil)));
    valve.record.MaxP = 1;
    // Counted anew because the container still holds the radiator's line from above; an absolute
    // number would break as soon as a line is added earlier in the test.
    const std::size_t before = container.getCount();
    EXPECT_TRUE(valve.addInscriptionLine(out, item(RcFlagName_DrossB)));
    EXPECT_EQ(container.getCount(), before + 1);  // a yes/no item adds one line

    RcRP_t_ pump;
    EXPECT_FALSE(pump.addInscriptionLine(out, item(RcFlagName_mIdeal)));
    // A pipe reads the pressures of its partner on the other side as the net's elements hold it; the link the
    // last run left is not followed, and an edit since then may have taken the partner away.
    RcRR_t_ pipe;
    RcRR_t_ partner;
    RcRR_t_ copy;
    // A pipe names its partner by number, as the copy does below through CorrElemNum, so the three
    // need different ids before they are tied together.
    pipe.setId(1);
    partner.setId(2);
    copy.setId(3);
    for (RcRR_t_* calculated : {&pipe, &partner, &copy})
        calculated->hold(RcHeld_Results);
    partner.Static = 1000;
    partner.Throttle = 250;
    pipe.Static = 1600;
    // Set on both pipes, so that each names the other. The copy further down shows the one-sided
    // case.
    pipe.setCorrElem(&partner, true);
    partner.setCorrElem(&pipe, true);
    bldmodel::ZqElementList_t_ net;
    net.add(&pipe);
    net.add(&partner);
    // The last member hands over the net's elements, in which the partner is looked up by its
    // number. The plain out above has no such list.
    const RcElementsABC_t_::Inscription inNet{container, nullptr, nullptr, &net};
    EXPECT_TRUE(pipe.addInscriptionLine(inNet, item(RcFlagName_pDiff)));
    // The pipe's own static value less the partner's: 1600 - 1000 = 600.
    EXPECT_EQ(container.lines().back().vValue.toDouble(), 600.0);
    EXPECT_TRUE(pipe.addInscriptionLine(inNet, item(RcFlagName_pRest)));
    // The throttle shown is the partner's 250; the pipe's own was not set.
    EXPECT_EQ(container.lines().back().vValue.toFloat(), 250.0F);
    // A copy of the pipe names the same partner, which names only the original back: it shows that partner too.
    copy.Static = 1100;
    // Only the number is written, and the partner goes on naming pipe 1. The look-up must not ask
    // for a link back: 1100 - 1000 = 100 is expected all the same.
    copy.CorrElemNum = partner.id();
    net.add(&copy);
    EXPECT_TRUE(copy.addInscriptionLine(inNet, item(RcFlagName_pDiff)));
    EXPECT_EQ(container.lines().back().vValue.toDouble(), 100.0);
    EXPECT_TRUE(copy.addInscriptionLine(inNet, item(RcFlagName_pRest)));
    EXPECT_EQ(container.lines().back().vValue.toFloat(), 250.0F);
    // The partner lives on the stack, so the list may only let go of it. Both pipes still name
    // number 2, which the list no longer resolves.
    net.remove(&partner, false);
    for (RcRR_t_* shown : {&pipe, &copy})
        for (const std::int32_t line : {RcFlagName_pDiff, RcFlagName_pRest}) {
            // The line is still accepted when the partner is gone, but it carries 0 and not the
            // last known 600 or 250.
            EXPECT_TRUE(shown->addInscriptionLine(inNet, item(line)));
            EXPECT_EQ(container.lines().back().vValue.toDouble(), 0.0)
                << "pipe " << shown->id() << " line " << line << ": the partner is gone";
        }
    EXPECT_FALSE(pipe.addInscriptionLine(out, item(RcFlagName_HK_Nr)));
}

// Writes the defaults once and reads them in three ways: branch by branch, through the window's
// tables, and through a second container that starts from a copy of the settings.
TEST(LinkContainer, NewWindowSettingsHoldDefaultsAndComeBack) {
    RcLinkContainer_t_ link;
    link.settings() = corelib::CZqXml(100);
    link.writeNewWindowSettings();
    corelib::CZqXml& xml = link.settings();
    // The calls build on one another: a branch that is found becomes the place from which the next
    // search and count start. Their order is therefore part of the check, and reset() leads back
    // to the top before another branch is sought there.
    ASSERT_TRUE(xml.getFirstBranch("inscriptionInfo"));
    ASSERT_TRUE(xml.getFirstBranch("allInscription"));
    EXPECT_EQ(xml.getBranchCount("inscriptionList"), 4);
    ASSERT_TRUE(xml.getFirstBranch("inscriptionList"));
    ASSERT_TRUE(xml.getFirstBranch("inscriptionElemList"));
    EXPECT_EQ(xml.getBranchCount("inscriptionInfo"), 27);
    xml.reset();
    ASSERT_TRUE(xml.getFirstBranch("colorElements"));
    EXPECT_EQ(xml.getBranchCount("colorDesc"), 12);
    // The tables below read this same object, so its position has to be at the top again.
    xml.reset();

    // The window's tables build from them: each kind shows its number, and the colour entries follow the
    // first list one to one.
    bldmodel::ZqInstallationInfo_t_ info;
    bldmodel::ZqColorElements_t_ colours;
    bldmodel::ZqInscriptionSettings_t_ tables;
    tables.initNames(xml, info, colours, nullptr, {});
    // An ASSERT, since the first list is indexed next.
    ASSERT_EQ(info.aInscriptionList.size(), 4u);
    // The same 27 as the inscriptionInfo branches counted above, so no entry is lost between the
    // settings and the table.
    EXPECT_EQ(info.aInscriptionList[0].size(), 27u);
    EXPECT_EQ(colours.aColorList.size(), 27u);
    // The flag of the third default entry. It serves as key in both the flag table and the colour
    // table, so moving the default entries about changes what is tested from here on.
    const std::int32_t pipeList = defaultLabelEntries()[2].flag;
    const bldmodel::ZqElementInfo_t_* pipe = tables.aFlagInfo.find(pipeList);
    ASSERT_TRUE(pipe);
    // No element kind shows its flag until the user switches it on; of the headings only the global flag's is on.
    for (const auto& list : info.aInscriptionList)
        for (const bldmodel::ZqElementInfo_t_& entry : list)
            EXPECT_EQ(entry.bVisible, !entry.bElement && entry.eName == 0) << entry.eName;
    // The kind is off while its first line, the number, is on and the second is off. Switching the
    // kind on therefore shows the number without a further choice.
    EXPECT_FALSE(pipe->bVisible);
    ASSERT_FALSE(pipe->aList.empty());
    EXPECT_EQ(pipe->aList[0].eName, RcFlagName_Nr);
    EXPECT_TRUE(pipe->aList[0].bVisible);
    EXPECT_FALSE(pipe->aList[1].bVisible);
    ASSERT_TRUE(tables.aColorInfo.find(pipeList));

    RcLinkContainer_t_ reopened;
    // Hands over only the settings, so that whatever readStartData finds must have been written
    // into them by writeNewWindowSettings.
    reopened.settings() = corelib::CZqXml(link.settings());
    reopened.readStartData();
    EXPECT_EQ(reopened.startData.consumerConditions, link.startData.consumerConditions);
    // Two empty sets would compare equal as well; the count shows that the conditions really came
    // through.
    EXPECT_EQ(reopened.startData.consumerConditions[ConsumerType_Hk].aList.size(), 8u);
    EXPECT_EQ(reopened.startData.startValues, link.startData.startValues);

    // The names are found by number in separate ranges, and a number without a name, such as 4999,
    // is an error and not an empty text.
    EXPECT_EQ(RcLinkContainer_t_::getXmlName(5025), "StartValues");
    EXPECT_EQ(RcLinkContainer_t_::getXmlName(0), "inscriptionInfo");
    EXPECT_THAT(testing_support::errorOf([] { RcLinkContainer_t_::getXmlName(4999); }).description(),
                HasText("unknown XML name"));
}

// Six calls follow and two of them may be heard: the adding and the removal in the first mode. The
// others stay silent because of the mode, the flag, the blank radiator number, or because the
// element is a pipe.
TEST(LinkContainer, RadiatorCountNoticeForRadiatorsByTheirCharacteristic) {
    RcLinkContainer_t_ link;
    std::vector<std::pair<QString, bool>> notices;
    HkCountNotices events;
    events.heard = [&](const QString& room, const QString& hk, bool added) {
        // The parts of a room number are padded with blanks, so they are trimmed before they are
        // compared.
        notices.emplace_back(room.trimmed() + "/" + hk.trimmed(), added);
    };
    link.pEvents = &events;
    RcRHK_t_ radiator;
    // One text with the parts separated by dots and padded; the last part is the room, which gives
    // \"12/2\" together with the radiator number.
    radiator.roomNumber = corelib::ZqRaumNrTeile_t_("A  .EG   .1   .12  ");
    radiator.HkNr = "2";
    radiator.record.CaMod = RcRadcorMode_power_Radcor;
    link.wasAdded(&radiator);
    link.willRemoved(&radiator);
    // With this mode the radiator is not counted, though its room and number are the same as
    // before.
    radiator.record.CaMod = RcRadcorMode_power;
    link.wasAdded(&radiator);
    radiator.record.CaMod = RcRadcorMode_power_Radcor_DIN;
    link.setFlag(RcLinkContainer_t_::NoHkCountNotice);
    link.wasAdded(&radiator);
    // Taken back before the next call, so that the silence there is due to the blank radiator
    // number and not to the flag.
    link.resetFlag(RcLinkContainer_t_::NoHkCountNotice);
    radiator.HkNr = "";
    link.wasAdded(&radiator);
    RcRR_t_ pipe;
    link.wasAdded(&pipe);
    // Must hold before the two notices are indexed.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], std::make_pair(QString("12/2"), true));
    EXPECT_FALSE(notices[1].second);

    EXPECT_TRUE(RcLinkContainer_t_::isLimitElem(&radiator));
    EXPECT_FALSE(RcLinkContainer_t_::isLimitElem(&pipe));
}

// The chain is radiator, bend, pipe. Neighbours are entered on both sides by hand, as joining one
// end does not appear on the other by itself.
TEST(LinkContainer, ConnectedElementBehindAJointAndNewPipes) {
    RcRHK_t_ radiator;
    RcRGLA_t_ bend;
    RcRR_t_ pipe;
    radiator.setId(1);
    bend.setId(2);
    pipe.setId(3);
    radiator.open(0).setNeighbour(&bend);
    bend.open(0).setNeighbour(&radiator);
    bend.open(1).setNeighbour(&pipe);
    pipe.open(0).setNeighbour(&bend);
    // The search passes through the bend, which is not of the wanted kind, and ends at the pipe
    // behind it. End 1 of the radiator has no neighbour and gives nullptr, whereas a null start
    // element is an error.
    EXPECT_EQ(RcLinkContainer_t_::findConnected(&radiator, 0, RcElem_RR), &pipe);
    EXPECT_EQ(RcLinkContainer_t_::findConnected(&radiator, 1, RcElem_RR), nullptr);
    EXPECT_THROW(RcLinkContainer_t_::findConnected(nullptr, 0, RcElem_RR), corelib::ZqExceptionError_t_);

    RcLinkContainer_t_ link;
    link.startData.startValues.aPipe = {"STD", "CU"};
    // The new pipe belongs to the caller, hence the unique_ptr.
    const std::unique_ptr<RcRR_t_> supply(link.createSupplyPipe());
    const std::unique_ptr<RcRR_t_> ret(link.createReturnPipe());
    EXPECT_EQ(supply->nSide, 5);
    EXPECT_EQ(ret->nSide, 10);
    // The key part is a fixed text filled up with blanks: \"CU\" from the start values comes back
    // as \"CU \".
    EXPECT_EQ(ret->record.RohrKey.Sub1.text(), "CU ");
    EXPECT_TRUE(supply->record.getFlag(RcElementRohr_t_::GraphLength));
}

// Start values are copied into an element by the element itself, which picks what concerns it from
// the container's start data.
TEST(LinkContainer, ANewPipeOrValveTakesTheWindowsStartValues) {
    RcLinkContainer_t_ link;
    link.startData.startValues.aPipe = {"STD", "CU"};
    link.startData.startValues.aStrategy.Main = "R10";
    link.startData.startValues.EnviroTemp = 15;
    // Each start record gets a different maker, so the maker found on a valve tells which record
    // it was filled from.
    link.startData.valveStartValues[RcValveStart_Therm].ValveMain = "HEI";
    link.startData.valveStartValues[RcValveStart_Therm].ValveDN = 0.015F;
    link.startData.valveStartValues[RcValveStart_Other].ValveMain = "OVE";
    link.startData.valveStartValues[RcValveStart_SpecialRadiator].ValveMain = "SRV";

    RcRR_t_ pipe;
    pipe.getStartValues(link);
    EXPECT_EQ(pipe.record.RohrKey.Sub1.text(), "CU ");
    EXPECT_EQ(pipe.record.Strategie.Main.text(), "R10");
    EXPECT_EQ(pipe.record.TempEnv, 15.0F);
    EXPECT_TRUE(pipe.record.getFlag(RcElementRohr_t_::GraphLength));

    // A valve takes the start record of its valve kind and of the element it is.
    RcRVE_t_ thermostatic;
    thermostatic.record.typ = RcVdiVentType_Therm;
    thermostatic.getStartValues(link);
    EXPECT_EQ(thermostatic.record.Herst.text(), "HEI");
    EXPECT_EQ(thermostatic.record.DN, 0.015F);
    RcRVE_t_ strand;
    // This valve type has no record of its own among those set here and falls to
    // RcValveStart_Other.
    strand.record.typ = RcVdiVentType_Strangreg;
    strand.getStartValues(link);
    EXPECT_EQ(strand.record.Herst.text(), "OVE");
    // No type is set: being the valve of a special radiator is enough to choose that start record.
    RcRVEE_t_ special;
    special.getStartValues(link);
    EXPECT_EQ(special.record.Herst.text(), "SRV");

    // Kinds without start values, and a window of another kind of net, change nothing.
    RcRGLA_t_ bend;
    bend.getStartValues(link);
    EXPECT_TRUE(bend.record.RohrKey.isEmpty());
    // getStartValues accepts any net context, so the pipe itself has to notice one that is not a
    // pipe net. It must then leave even the GraphLength flag alone.
    struct OtherNet : bldmodel::ZqNetKindContext_t_ {
    } other;
    RcRR_t_ untouched;
    untouched.getStartValues(other);
    EXPECT_TRUE(untouched.record.RohrKey.isEmpty());
    EXPECT_FALSE(untouched.record.getFlag(RcElementRohr_t_::GraphLength));
}

TEST(LinkContainer, DxfLayersFollowTheModelsOwn) {
    bldmodel::ZqDxfLayerContainer_t_ layers;
    // Taken before the pipe net adds its layers. The dxfLayer constants are offsets from this
    // number, not absolute layer numbers.
    const std::int32_t own = layers.getLayerCount();
    addPipeNetDxfLayers(layers);
    ASSERT_EQ(layers.getLayerCount(), own + 5);
    EXPECT_EQ(layers.getLayer(own + RcElementsABC_t_::dxfLayerHot).sName, "ZQ-PIPE-HOT");
    EXPECT_EQ(layers.getLayer(own + RcElementsABC_t_::dxfLayerCold).lColor, 16);
    EXPECT_EQ(layers.getLayer(own + RcElementsABC_t_::dxfLayerConnection).sName, "ZQ-CONNECTION");

    RcRR_t_ pipe;
    // A pipe without a side belongs to no layer, shown by -1; the return side puts it on the cold
    // one. For the other kinds below a newly made element is enough.
    EXPECT_EQ(pipe.dxfLayer(), -1);
    pipe.nSide = RcRR_t_::Side_Return;
    EXPECT_EQ(pipe.dxfLayer(), RcElementsABC_t_::dxfLayerCold);
    EXPECT_EQ(RcRT_t_().dxfLayer(), RcElementsABC_t_::dxfLayerConnection);
    EXPECT_EQ(RcRVB_t_().dxfLayer(), RcElementsABC_t_::dxfLayerRadiator);
    EXPECT_EQ(RcRP_t_().dxfLayer(), RcElementsABC_t_::dxfLayerComponent);
}

#include "pipecalc/elements/element_object.h"

namespace {

// The smallest object the registry can hand out: it owns the copy it receives and gives it out
// read-only, so the test can tell the copy from the original.
class ShownElement : public RcElementObject {
public:
    explicit ShownElement(std::unique_ptr<RcElementsABC_t_> copy) : copy_(std::move(copy)) {}
    const RcElementsABC_t_& element() const override { return *copy_; }

private:
    std::unique_ptr<RcElementsABC_t_> copy_;
};

}  // namespace

// The registry is reached through free functions and outlasts the test. The first check relies on
// no object being registered for this kind yet, and the last lines restore that state.
TEST(ElementObjects, TheObjectOfTheKindHoldsACopy) {
    RcRVE_t_ valve;
    valve.setId(4);
    valve.record.kv = 0.001F;
    EXPECT_EQ(makeElementObject(valve), nullptr);
    registerElementObject(RcElem_RVE, [](std::unique_ptr<RcElementsABC_t_> copy) -> std::unique_ptr<RcElementObject> {
        return std::make_unique<ShownElement>(std::move(copy));
    });
    const std::unique_ptr<RcElementObject> shown = makeElementObject(valve);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(&shown->element(), &valve);
    EXPECT_EQ(shown->element().getId(), 4u);
    // Changed after the object was made: the object must go on showing 0.001, which it would not
    // if it referred to the original.
    valve.record.kv = 0;
    // getValveData cannot be called on a const element, so the cast is needed merely to read.
    EXPECT_EQ(const_cast<RcElementsABC_t_&>(shown->element()).getValveData(0)->kv, 0.001F);
    // Registering null takes the factory away again, and makeElementObject returns null as it did
    // at the start.
    registerElementObject(RcElem_RVE, nullptr);
    EXPECT_EQ(makeElementObject(valve), nullptr);
}

TEST(Inscriptions, RootShowsTheNetsParameters) {
    RcROOT_t_ root;
    root.net.Vwas = 0.01F;
    root.net.Vhk = 0.02F;
    bldmodel::Zq3dInscriptionContainer_t_ container;
    const RcElementsABC_t_::Inscription out{container, nullptr};
    // The water content is a calculated total: it shows once a run has left it in the root.
    EXPECT_TRUE(root.addInscriptionLine(out, item(RcFlagName_SWasserInhalt)));
    // Without held results the line is still accepted but stays empty; a 0 would look like a
    // calculated total.
    EXPECT_TRUE(container.lines().back().vValue.isEmpty());
    root.setHeld(RcHeld_Results, true);
    EXPECT_TRUE(root.addInscriptionLine(out, item(RcFlagName_SWasserInhalt)));
    // The sum of both parts, 0.01 + 0.02, compared with a tolerance because it is added up in
    // float.
    EXPECT_FLOAT_EQ(container.lines().back().vValue.toFloat(), 0.03F);
    EXPECT_TRUE(root.addInscriptionLine(out, item(RcFlagName_Mass_Art)));
    EXPECT_EQ(container.lines().back().vValue.toInt(), 1);
    EXPECT_FALSE(root.addInscriptionLine(out, item(RcFlagName_Laenge)));
    EXPECT_EQ(root.inscriptionList(), RcFlagName_ROOT);
}

#include "bldmodel/document/data_container.h"

// The net is radiator, valve, pipe, root, with a side pipe on the valve's other end. The strand
// takes in all five, the side pipe included.
TEST(LinkContainer, StrandRunsFromTheElementToTheActiveRoot) {
    RcLinkContainer_t_ link;
    bldmodel::ZqDataContainer_t_ container(link);
    // Needed besides the constructor argument: the container knows the link from there, and this
    // gives the link its way back to the elements.
    link.pData = &container;
    RcRHKE_t_ radiator;
    RcRVEE_t_ valve;
    RcRR_t_ pipe, side;
    RcROOT_t_ root;
    radiator.setId(1);
    valve.setId(2);
    pipe.setId(3);
    root.setId(4);
    side.setId(5);
    // Radiator and valve are tied as a pair and not through open ends like the rest.
    pairSpecialRadiator(radiator, valve);
    valve.open(0).setNeighbour(&pipe);
    pipe.open(0).setNeighbour(&valve);
    pipe.open(1).setNeighbour(&root);
    root.open(0).setNeighbour(&pipe);
    valve.open(1).setNeighbour(&side);
    side.open(0).setNeighbour(&valve);
    for (bldmodel::ZqElementsABC_t_* e :
         std::initializer_list<bldmodel::ZqElementsABC_t_*>{&radiator, &valve, &pipe, &root, &side})
        container.elements().add(e);

    bldmodel::ZqElementList_t_ strand;
    EXPECT_EQ(link.collectStrand(1, strand), &valve);  // a special radiator counts through its valve
    EXPECT_EQ(strand.getCount(), 5);
    EXPECT_NE(strand.getElem(4), nullptr);
    // An unknown id gives nullptr and also empties the list, so the strand of the previous call
    // cannot be mistaken for the answer.
    EXPECT_EQ(link.collectStrand(99, strand), nullptr);
    EXPECT_EQ(strand.getCount(), 0);

    bldmodel::ZqIdList_t_ loop;
    link.collectNetLoop(loop, &pipe, &root);
    EXPECT_TRUE(loop.isInList(3));
    EXPECT_FALSE(loop.isInList(4));  // the active root ends the loop
    // The elements were declared after the container and are destroyed before it, so the list is
    // emptied while they still exist.
    container.elements().clear();
}

#include "datalink/source/datasource.h"
#include "pipe_window.h"

namespace {

using pipecalc_tests::PipeWindow;

// Enters the neighbour on both sides; a join known to one side would be found from there alone.
void join(bldmodel::ZqElementsABC_t_& a, std::uint16_t at, bldmodel::ZqElementsABC_t_& b, std::uint16_t bt) {
    a.open(at).setNeighbour(&b);
    b.open(bt).setNeighbour(&a);
}

const QString dropText = R"(<?xml version="1.0"?><Talvero version="100"><DragHkListData>
    <Geb V="A"/><Stock V="EG"/><Wohn V="1"/><Raum V="12"/><Hk V="2"/><DIN V="0"/><HkArt V="2"/>
    <Count V="0"/><Herst V="BSP"/><Prod V="pk"/><Typ V="22"/><Length V="1.2"/><Height V="0.6"/>
    <Thick V="0.1"/></DragHkListData></Talvero>)";

}  // namespace

// Validity of the text, validity of the position and the drop itself are checked apart, then the
// undo.
TEST(LinkContainer, RadiatorDataDroppedOnAConsumerIsOneUndoStep) {
    PipeWindow w;
    RcRR_t_* pipe = w.add<RcRR_t_>({0, 0, 0}, {0, 0, 4000});
    pipe->nSide = RcRR_t_::Side_Flow;
    auto* radiator = w.add<RcRVB_t_>({0, 0, 4000}, {2000, 0, 4000});
    join(*pipe, 1, *radiator, 0);
    // Kept because pointers do not survive the drop or the undo for certain; after each the
    // radiator is looked up again by its id.
    const std::uint32_t id = radiator->getId();
    // Halfway along the radiator, which runs from 0 to 2000, turned into the point of the drawing
    // that a drop reports.
    const bldmodel::ZqPoint_t_ onRadiator = w.document.projectionStandard({1000, 0, 4000});
    const bldmodel::ZqPoint_t_ nowhere = w.document.projectionStandard({9000, 0, 9000});
    std::vector<QString> notices;
    HkCountNotices events;
    events.heard = [&](const QString& room, const QString&, bool added) {
        notices.push_back(room.trimmed() + (added ? "+" : "-"));
    };
    w.link.pEvents = &events;

    EXPECT_TRUE(w.link.isValidDropData(dropText));
    EXPECT_FALSE(w.link.isValidDropData("kein XML"));
    EXPECT_EQ(w.link.consumerAt(onRadiator), radiator);
    // The position is judged without the text: an empty text passes on the radiator, and a good
    // one fails beside it.
    EXPECT_TRUE(w.link.isValidDropDataPos({}, onRadiator));
    EXPECT_FALSE(w.link.isValidDropDataPos(dropText, nowhere));
    w.link.doDropData(dropText, nowhere);
    // A drop that hits no consumer must not leave an empty undo step.
    EXPECT_FALSE(w.container.canUndo());

    w.link.doDropData(dropText, onRadiator);
    radiator = dynamic_cast<RcRVB_t_*>(w.container.elements().getElem(id));
    ASSERT_NE(radiator, nullptr);
    EXPECT_EQ(radiator->roomNumber.Room.trimmed(), "12");
    EXPECT_EQ(radiator->HkNr.trimmed(), "2");
    EXPECT_EQ(radiator->record.CaMod, RcRadcorMode_power_Radcor);
    EXPECT_EQ(notices, (std::vector<QString>{"12+"}));  // before the drop its number was blank
    ASSERT_TRUE(w.container.canUndo());
    w.container.undo();
    radiator = dynamic_cast<RcRVB_t_*>(w.container.elements().getElem(id));
    ASSERT_NE(radiator, nullptr);
    EXPECT_TRUE(radiator->roomNumber.Room.trimmed().isEmpty());

    // A text that does not parse changes nothing.
    w.link.doDropData("kein XML", onRadiator);
    radiator = dynamic_cast<RcRVB_t_*>(w.container.elements().getElem(id));
    EXPECT_TRUE(radiator->HkNr.trimmed().isEmpty());
}

TEST(LinkContainer, StrandRowsForTheHost) {
    PipeWindow w;
    RcRR_t_* low = w.add<RcRR_t_>({0, 0, 0}, {0, 0, 2000});
    RcRR_t_* high = w.add<RcRR_t_>({0, 0, 2000}, {0, 0, 6000});
    auto* radiator = w.add<RcRVB_t_>({0, 0, 6000}, {2000, 0, 6000});
    join(*low, 1, *high, 0);
    join(*high, 1, *radiator, 0);
    // Set by hand, since the rows are sorted by them.
    low->setSerialNum(1);
    high->setSerialNum(2);
    radiator->setSerialNum(3);
    // The values as a run leaves them.
    for (RcElementsABC_t_* e : std::initializer_list<RcElementsABC_t_*>{low, high, radiator})
        e->hold(RcHeld_Results);
    high->Throttle = 150;
    high->DNout = 0.02F;
    high->DropLine = 40;
    high->Real = 0.3F;
    radiator->DNout = 0.015F;
    radiator->record.p = 900;
    radiator->Real = 0.1F;

    // The 15 columns must be there beforehand; the list fills rows into them.
    datalink::CZQCMDatasource rows(std::vector<datalink::ColumnSettings>(15), datalink::dstVariantArray);
    w.link.getStrangElementList(99, rows);  // no such element: the rows stay as they were
    EXPECT_EQ(rows.GetCountRows(), 0);
    w.link.getStrangElementList(radiator->getId(), rows);
    ASSERT_EQ(rows.GetCountRows(), 3);
    // From the highest serial number down: id, number, kind, variant, a blank, the kind's size, real mass flow, …,
    // the line drop of a pipe in the middle kind column, a consumer's own drop in the last, valve line, throttle.
    const auto row = [&](int r) {
        std::vector<QString> cells;
        // Cells are compared as text in file notation, so numbers of different types and the blank
        // fit into one expected row.
        for (int c = 0; c < 15; ++c)
            cells.push_back(rows.VA(c, r).toString(core::Notation::File));
        return cells;
    };
    const auto idText = [](const bldmodel::ZqElementsABC_t_* e) { return QString::number(e->getId()); };
    // The radiator's 900 stands in column 12, and in column 11 there is 0.
    EXPECT_EQ(row(0), (std::vector<QString>{idText(radiator), "3", QString::number(RcElem_RVB), "0", " ", "0.015",
                                            "0.1", "0", "0", "0", "0", "0", "900", "0", "0"}));
    // For the pipe it is the other way round: its line drop of 40 is in column 11, column 12 is 0,
    // and its throttle of 150 closes the row.
    EXPECT_EQ(row(1), (std::vector<QString>{idText(high), "2", QString::number(RcElem_RR), "0", " ", "0.02", "0.3", "0",
                                            "0", "0", "0", "40", "0", "0", "150"}));
    EXPECT_EQ(rows.VA(0, 2).toInt(), int(low->getId()));

    w.link.getStrangList(rows);
    // This list starts with the lower pipe, while the element list started with the radiator. The
    // 150 in column 3 of the next row is the throttle of the upper pipe.
    EXPECT_EQ(rows.VA(0, 0).toInt(), 1);
    EXPECT_EQ(rows.VA(1, 0).toInt(), int(low->getId()));
    EXPECT_EQ(rows.VA(3, 1).toFloat(), 150.0F);

    bldmodel::ZqLinkContainer_t_ plain(1);
    // A net without strands lists none and no elements for any.
    plain.getStrangList(rows);
    EXPECT_EQ(rows.GetCountRows(), 0);
    // Set up anew, because the call before has emptied the source and a count of 0 would prove
    // nothing.
    rows.InitVariantArray(3, false);
    plain.getStrangElementList(1, rows);
    EXPECT_EQ(rows.GetCountRows(), 0);
    // A key the net has no use for is handed back unchanged.
    EXPECT_EQ(plain.keyDown(65), 65);
    EXPECT_FALSE(plain.isValidDropData(dropText));
}
