/// The columns in which elements travel to their forms: the kind without own columns, the product that goes with
/// a maker column, the mixer's variant, the root's calculation mode, fixed texts, every kind's layout against
/// what it fills, and the checks of a form without its pair or a valve without the pipe it sits on.
#include "bldmodel/document/data_container.h"
#include "datalink/source/datasource.h"
#include "filled_form.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/mask_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace pipecalc;

// The order of the members matters: the container is built on link, and pair holds bare pointers
// to the two sources. A test that replaces a source has to set pair again, or it would still point
// to the old one.
class Mask : public ::testing::Test {
protected:
    RcLinkContainer_t_ link;
    bldmodel::ZqDataContainer_t_ container{link};
    std::unique_ptr<datalink::CZQCMDatasource> common = pipecalc_tests::formSource(8);
    std::unique_ptr<datalink::CZQCMDatasource> specific = pipecalc_tests::formSource(40);
    bldmodel::ZqMaskPair_t_ pair{common.get(), specific.get()};
};

// The third argument gives the direction: true writes the element into the columns, false takes
// the columns back into the element.
TEST_F(Mask, AKindWithoutOwnColumnsFillsOnlyTheCommonOnes) {
    RcRKES_t_ boiler;
    boiler.setId(7);
    // Without a container and a pair nothing is filled, and the call merely tells which form the
    // kind has. A container without a pair, as in the last check, is an error.
    EXPECT_EQ(boiler.copyMaskData(nullptr, nullptr, true, 0, nullptr), RcMask_NONE) << "the kind alone";
    EXPECT_EQ(boiler.copyMaskData(&container, &pair, true, 0, nullptr), RcMask_NONE);
    // Column 6 of the common source carries the element's id.
    EXPECT_EQ(common->VA(6, 0), core::Variant(std::int32_t(7)));
    for (int c = 0; c < 40; ++c)
        EXPECT_TRUE(specific->VA(c, 0).isEmpty()) << c;
    EXPECT_THROW(boiler.copyMaskData(&container, nullptr, true, 0, nullptr), corelib::ZqExceptionError_t_);
}

TEST_F(Mask, TheMakerColumnTakesTheProductIdentificationWithIt) {
    RcRMIV_t_ mixer;
    mixer.setId(3);
    // Filled first, so that the columns not overwritten below hold the mixer's own values.
    mixer.copyMaskData(&container, &pair, true, 0, nullptr);
    // One character longer than the maker field holds; \"XYZ\" is what arrives.
    specific->setVA(1, 0, core::Variant(QStringLiteral("XYZW")));
    specific->setVA(2, 0, core::Variant(std::int16_t(5)));          // index: not listed
    specific->setVA(6, 0, core::Variant(QStringLiteral("TGA-1")));  // with the maker
    specific->setVA(7, 0, core::Variant(std::int32_t(42)));         // with the maker
    // The columns to take back, ended by -1. A null pointer in its place stands for all of them.
    const std::int16_t list[] = {1, -1};
    // Cleared so that the flag found afterwards can only come from this take.
    container.setChanged(false);
    mixer.copyMaskData(&container, &pair, false, 0, list);
    EXPECT_EQ(mixer.record.Herst.text(), "XYZ");
    // Still 0, as column 2 was changed but is not listed. Columns 6 and 7 are not listed either
    // and are taken nevertheless, because they go with the maker in column 1.
    EXPECT_EQ(mixer.record.I100, 0);
    EXPECT_EQ(mixer.record.TgaNr.trimmed(), "TGA-1");
    EXPECT_EQ(mixer.record.AnZub, 42);
    EXPECT_TRUE(container.getFlag(bldmodel::ZqDataContainer_t_::Changed));
    EXPECT_EQ(mixer.getKind(), std::uint32_t(RcElem_RMIV)) << "the variant is not listed";
}

// The variant is no field beside the others: taking column 14 back changes what getKind() returns
// on the same object.
TEST_F(Mask, TheMixerVariantColumnTurnsTheKind) {
    RcRMIV_t_ mixer;
    mixer.copyMaskData(&container, &pair, true, 0, nullptr);
    EXPECT_EQ(specific->VA(14, 0), core::Variant(std::int32_t(0)));
    specific->setVA(14, 0, core::Variant(std::int32_t(1)));
    container.setChanged(false);
    mixer.copyMaskData(&container, &pair, false, 0, nullptr);
    EXPECT_EQ(mixer.getKind(), std::uint32_t(RcElem_RMIT));
    EXPECT_TRUE(container.getFlag(bldmodel::ZqDataContainer_t_::Changed));
    // A copy is what undo falls back on, so it has to carry the variant and not the kind the class
    // starts with.
    std::unique_ptr<bldmodel::ZqElementsABC_t_> copy(mixer.clone());
    EXPECT_EQ(copy->getKind(), std::uint32_t(RcElem_RMIT)) << "undo keeps the variant";
    // Refused before anything is changed: the mixer remains the variant it was.
    specific->setVA(14, 0, core::Variant(std::int32_t(2)));
    EXPECT_THROW(mixer.copyMaskData(&container, &pair, false, 0, nullptr), std::exception) << "no third variant";
    EXPECT_EQ(mixer.getKind(), std::uint32_t(RcElem_RMIT));
}

TEST_F(Mask, TheRootsCalculationModeSetsBothFlagsOnEveryTake) {
    RcROOT_t_ root;
    root.net.nFlags = RcNet_Ideal | RcNet_Real;  // both, as no take leaves them
    root.copyMaskData(&container, &pair, true, 0, nullptr);
    // With both flags set the form shows the ideal mode, so this is also the mode that the next
    // take settles on.
    EXPECT_EQ(specific->VA(5, 0), core::Variant(std::int32_t(RcCalcMode_Ideal)));
    specific->setVA(5, 0, core::Variant(std::int32_t(RcCalcMode_Real)));
    // Column 5 not listed: the flags follow the current mode, the cell is not read.
    const std::int16_t other[] = {1, -1};
    // The cell says real, but its column is not listed. The take still clears the double setting
    // and leaves ideal alone.
    root.copyMaskData(&container, &pair, false, 0, other);
    EXPECT_EQ(root.net.nFlags & (RcNet_Ideal | RcNet_Real), std::uint32_t(RcNet_Ideal));
    // Now the cell is read, and real replaces ideal instead of joining it.
    root.copyMaskData(&container, &pair, false, 0, nullptr);
    EXPECT_EQ(root.net.nFlags & (RcNet_Ideal | RcNet_Real), std::uint32_t(RcNet_Real));
    specific->setVA(5, 0, core::Variant(std::int32_t(2)));
    // Caught by hand to compare the message; FAIL() keeps a call that does not throw from passing
    // unnoticed.
    try {
        root.copyMaskData(&container, &pair, false, 0, nullptr);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ZQ_UNREACH: unknown RcCalcMode_t_");
    }
}

// The comparison is made with the text as it stands in the cell, before it is cut or filled up.
// \"AB\" against the stored \"AB \" therefore counts as a change, although what is stored
// afterwards is \"AB \" again.
TEST_F(Mask, TextsCompareWithTheirBlanksAndKeepTheirLength) {
    RcRKO_t_ component;
    component.record.aKey.Main.assign(u"AB");  // "AB " as a fixed text of three
    component.copyMaskData(&container, &pair, true, 0, nullptr);
    EXPECT_EQ(specific->VA(2, 0), core::Variant(QStringLiteral("AB ")));
    struct Case {
        const char* what;
        QString cell;
        QString stored;
        bool changed;
    } const cases[] = {
        {"the same text with its blank", "AB ", "AB ", false},
        {"without the trailing blank", "AB", "AB ", true},
        {"too long: cut", "ABCDE", "ABC", true},
        {"empty: blanks", "", "   ", true},
    };
    for (const Case& c : cases) {
        // Each case starts from the same stored text, or the result of one would decide whether
        // the next counts as changed.
        component.record.aKey.Main.assign(u"AB");
        specific->setVA(2, 0, core::Variant(c.cell));
        container.setChanged(false);
        component.copyMaskData(&container, &pair, false, 0, nullptr);
        EXPECT_EQ(component.record.aKey.Main.text(), c.stored) << c.what;
        EXPECT_EQ(container.getFlag(bldmodel::ZqDataContainer_t_::Changed) != 0, c.changed) << c.what;
    }
}

TEST_F(Mask, APipeWhoseLengthComesFromTheDrawingShowsTheBendsOfItsDrawnRun) {
    // Two pipes of 1 m and 2 m with a bend between them.
    RcRR_t_ first, second;
    RcRGLA_t_ bend;
    first.setId(1);
    bend.setId(2);
    second.setId(3);
    // Positions count 2000 to the metre: the first pipe runs from 0 to 2000 and the second on to
    // 4000 across, which makes 1 m and 2 m.
    first.open(1).aPos = ZqVectorLong_t_(2000, 0, 0);
    second.open(0).aPos = ZqVectorLong_t_(2000, 0, 0);
    second.open(1).aPos = ZqVectorLong_t_(2000, 4000, 0);
    first.open(1).setNeighbour(&bend);
    bend.open(0).setNeighbour(&first);
    bend.open(1).setNeighbour(&second);
    second.open(0).setNeighbour(&bend);
    const struct {
        bool drawn;
        float length;
        std::int16_t bends;
    } cases[] = {{true, 3.0F, 1}, {false, 12.5F, 7}};
    // With the length from the drawing the form shows 1 + 2 = 3 m and one bend; without it, the
    // stored 12.5 and 7. The stored numbers are the same in both cases, so only the flag makes the
    // difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        first.record.nFlags = c.drawn ? RcElementRohr_t_::GraphLength : 0;
        first.record.LengthIn = 12.5F;
        first.record.RGLAin = 7;
        first.copyMaskData(&container, &pair, true, 0, nullptr);
        EXPECT_EQ(specific->VA(5, 0), core::Variant(c.length));
        EXPECT_EQ(specific->VA(9, 0), core::Variant(c.bends));
        // Taken back as shown, the pipe keeps what it holds and the net is unchanged.
        container.setChanged(false);
        // A shown value that comes back unaltered must not count as input, otherwise opening and
        // closing the form would overwrite the stored 7 with the drawn 1.
        first.copyMaskData(&container, &pair, false, 0, nullptr);
        EXPECT_FALSE(container.getFlag(bldmodel::ZqDataContainer_t_::Changed));
        EXPECT_EQ(first.record.RGLAin, 7) << "showing the drawn bends did not store them";
        EXPECT_FLOAT_EQ(first.record.LengthIn, 12.5F);
        // Another number is taken, as a length is.
        specific->setVA(9, 0, core::Variant(std::int16_t(4)));
        first.copyMaskData(&container, &pair, false, 0, nullptr);
        // 4 differs from both numbers shown, 1 and 7, so it is stored in either case and marks the
        // net as changed.
        EXPECT_EQ(first.record.RGLAin, 4);
        EXPECT_TRUE(container.getFlag(bldmodel::ZqDataContainer_t_::Changed));
    }
}

// Compares two descriptions of the same form: the layout given by describeMask and the cells that
// copyMaskData really fills. A column added to one of them alone fails here.
TEST_F(Mask, EveryKindFillsExactlyTheColumnsItsFormDescribes) {
    RcRHKE_t_ special;
    RcRVEE_t_ specialValve;
    special.setId(5);
    specialValve.setId(6);
    // The special radiator and its valve have to know each other, since the form of either needs
    // both.
    special.setJoined(&specialValve);
    specialValve.setJoined(&special);
    RcROOT_t_ root;
    RcRR_t_ pipe;
    RcRKO_t_ component;
    RcRP_t_ pump;
    RcRMIV_t_ mixer;
    RcRMIT_t_ mixerWithTemperatures;
    RcRHK_t_ radiator;
    RcRVB_t_ consumer;
    RcRKES_t_ boiler;
    // Calculated, so that they hold every result their forms show; the component shows the flow of the pipe the
    // run linked it to.
    pipe.setId(8);
    for (RcElementsABC_t_* calculated :
         std::initializer_list<RcElementsABC_t_*>{&special, &specialValve, &root, &pipe, &component, &pump, &mixer,
                                                  &mixerWithTemperatures, &radiator, &consumer, &boiler}) {
        // Starts and finishes a run without calculating, so the results are held with their
        // cleared values and their cells are filled.
        calculated->clearCalcPart(true);
        calculated->settleRun(true);
    }
    container.elements().add(&pipe);
    // The pipe must also be in the net's list, as done just above; the link alone does not bring
    // its flow into the form.
    component.setLinkedElemRef(1, &pipe);
    // Takes the pipe out of the list on every way out of the test, a failed ASSERT or an exception
    // included. It is declared after the pipe and so runs before the pipe is destroyed, while the
    // fixture's container lives on.
    struct Unlist {
        bldmodel::ZqElementList_t_& list;
        RcRR_t_& pipe;
        ~Unlist() { list.remove(&pipe, false); }
    } unlist{container.elements(), pipe};
    struct Case {
        RcElementsABC_t_* element;
        std::int32_t mask;
    } const cases[] = {
        {&root, RcMask_Root},           {&pipe, RcMask_Pipe},         {&component, RcMask_Component},
        {&pump, RcMask_Pump},           {&mixer, RcMask_Mixer},       {&mixerWithTemperatures, RcMask_Mixer},
        {&radiator, RcMask_Hk},         {&consumer, RcMask_Consumer}, {&special, RcMask_eHk},
        {&specialValve, RcMask_eValve}, {&boiler, RcMask_NONE}};
    for (const Case& c : cases) {
        const RcMaskLayout layout = describeMask(*c.element, container);
        EXPECT_EQ(layout.mask, c.mask) << c.element->getKind();
        // Fresh sources for each kind, since cells left by the previous one would count as filled.
        // The pair has to follow them.
        common = pipecalc_tests::formSource(8);
        specific = pipecalc_tests::formSource(40);
        pair = {common.get(), specific.get()};
        EXPECT_EQ(c.element->copyMaskData(&container, &pair, true, 0, nullptr), c.mask);
        // Checks both directions: a described cell must be filled and any other must be empty, in
        // both rows. The common source is only 8 columns wide, hence the second bound on the
        // column.
        for (auto [cells, columns] : {std::pair{common.get(), &layout.common}, {specific.get(), &layout.specific}})
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 40 && col < (cells == common.get() ? 8 : 40); ++col) {
                    const bool described = std::ranges::any_of(
                        *columns, [&](const RcMaskColumn& d) { return d.column == col && d.row == row; });
                    EXPECT_EQ(!cells->VA(col, row).isEmpty(), described)
                        << c.element->getKind() << " column " << col << " row " << row;
                }
    }
    specialValve.copyMaskData(&container, &pair, true, 0, nullptr);
    // The valve's form carries the radiator's id in column 1 and the valve's own in column 2.
    EXPECT_EQ(specific->VA(1, 0), core::Variant(std::int32_t(5))) << "the special valve names its radiator";
    EXPECT_EQ(specific->VA(2, 0), core::Variant(std::int32_t(6)));
    // Its room number goes to the radiator it belongs to.
    common->setVA(3, 0, core::Variant(QStringLiteral("R7")));
    // The valve passes the room on to its partner, so the value is looked for on the radiator.
    specialValve.copyMaskData(&container, &pair, false, 0, nullptr);
    EXPECT_EQ(special.roomNumber.Room.text().trimmed(), "R7");
    // Without its radiator the valve cannot fill the form, and an error is raised instead of a
    // half-filled one.
    specialValve.setJoined(nullptr);
    EXPECT_THROW(specialValve.copyMaskData(&container, &pair, true, 0, nullptr), corelib::ZqExceptionError_t_);
}

// The calculation links a component to the pipe whose flow it shows; an edit after it may take that pipe away
// while the link stays until the next run. The form follows the link only to an element the net still holds.
TEST_F(Mask, AComponentShowsTheFlowOfItsLinkedPipeOnlyWhileTheNetHoldsIt) {
    RcRKO_t_ component;
    component.setId(2);
    RcRR_t_ pipe;
    pipe.setId(1);
    pipe.hold(RcHeld_Results);  // as a run leaves it
    pipe.Ideal = 0.25F;
    pipe.Real = 0.2F;
    // Remains set for the whole test. Only the pipe's place in the element list changes, which is
    // what decides about the shown flow.
    component.setLinkedElemRef(1, &pipe);
    // Fills new sources and returns the two flows, with -1 for an empty cell, so that an unknown
    // flow can be told from a flow of 0.
    const auto shownFlows = [&] {
        common = pipecalc_tests::formSource(8);
        specific = pipecalc_tests::formSource(40);
        pair = {common.get(), specific.get()};
        EXPECT_EQ(component.copyMaskData(&container, &pair, true, 0, nullptr), RcMask_Component);
        const RcMaskLayout layout = describeMask(component, container);
        std::vector<float> flows;
        for (const char* label : {"Massenstrom ideal [kg/s]", "Massenstrom real [kg/s]"}) {
            // Found by its label in the layout, so the test does not depend on the column numbers.
            const auto at = std::ranges::find(layout.specific, QString::fromUtf8(label), &RcMaskColumn::label);
            EXPECT_NE(at, layout.specific.end()) << label;
            const core::Variant cell =
                at == layout.specific.end() ? core::Variant() : specific->VA(at->column, at->row);
            flows.push_back(cell.isEmpty() ? -1.0F : cell.toFloat());
        }
        return flows;
    };
    container.elements().add(&pipe);
    EXPECT_EQ(shownFlows(), (std::vector<float>{0.25F, 0.2F}));
    // The pipe still exists with its 0.25 and 0.2 and the component still points to it, yet the
    // flows must no longer be shown.
    container.elements().remove(&pipe, false);
    EXPECT_EQ(shownFlows(), (std::vector<float>{-1.0F, -1.0F})) << "the pipe is no longer in the net: none known";
}

// The net file keeps no outlet temperatures: a mixer read from it shows none, not 0 °C, until it is calculated again.
TEST_F(Mask, AMixerReadFromTheNetFileShowsNoOutletTemperaturesItDoesNotHold) {
    RcRMIV_t_ mixer;
    mixer.setId(4);
    mixer.clearCalcPart(true);  // as a run that comes through leaves it
    mixer.settleRun(true);
    mixer.TempToOut = 70;
    mixer.TempBackOut = 55;
    // Returns the two outlet cells as variants and not as numbers, because an empty cell is the
    // point of the test and would be lost in a conversion.
    const auto shown = [&](RcRMIV_t_& e) {
        common = pipecalc_tests::formSource(8);
        specific = pipecalc_tests::formSource(40);
        pair = {common.get(), specific.get()};
        e.copyMaskData(&container, &pair, true, 0, nullptr);
        const RcMaskLayout layout = describeMask(e, container);
        std::vector<core::Variant> values;
        for (const char* label : {"Vorlauftemperatur berechnet [°C]", "Rücklauftemperatur berechnet [°C]"}) {
            const auto at = std::ranges::find(layout.specific, QString::fromUtf8(label), &RcMaskColumn::label);
            EXPECT_NE(at, layout.specific.end()) << label;
            values.push_back(at == layout.specific.end() ? core::Variant() : specific->VA(at->column, at->row));
        }
        return values;
    };
    EXPECT_EQ(shown(mixer), (std::vector<core::Variant>{core::Variant(70.0F), core::Variant(55.0F)}));

    std::stringstream file(std::ios::in | std::ios::out | std::ios::binary);
    // The stream that is given sets the direction: the second one writes, the first one reads.
    mixer.io(nullptr, &file, 100);
    RcRMIV_t_ reopened;
    reopened.io(&file, nullptr, 100);
    // Shows that the mixer was really read, since empty temperatures alone would also fit an
    // object that took nothing from the stream.
    EXPECT_EQ(reopened.getId(), 4u);
    const std::vector<core::Variant> values = shown(reopened);
    EXPECT_TRUE(values[0].isEmpty() && values[1].isEmpty());

    reopened.clearCalcPart(true);  // as a calculation begins
    reopened.TempToOut = 65;
    reopened.settleRun(true);  // and comes through
    // Once a run has come through, the newly set value appears, so the emptiness before was due to
    // the missing results and not to the reading itself.
    EXPECT_EQ(shown(reopened)[0], core::Variant(65.0F));
}

// The valve has no neighbour on any end, so there is no pipe from which its form could be filled,
// and filling raises an error.
TEST_F(Mask, AValveOffItsPipeHasNoCarrier) {
    RcRVE_t_ valve;
    valve.setId(4);
    EXPECT_THROW(valve.copyMaskData(&container, &pair, true, 0, nullptr), corelib::ZqExceptionError_t_);
}

}  // namespace
