/*
 * Checks the net's element kinds as stored data and as linked parts: stream and XML round trips,
 * the block store they are allocated from, copies and pairs, walks along strands, colours, result
 * rows and the openings offered to a new neighbour. `filled` makes an element with recognisable
 * values, `allKinds` drives the tests that must hold for every listed kind, and `kindBytes`
 * predicts stream sizes. Connected nets are built by hand with `link`. Lists filled here borrow
 * their elements from the stack or from a unique_ptr, whereas lists loaded from XML hold elements
 * of their own and are emptied with clearAndDestroy.
 */
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net_fixture.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/elements/consumer_mass.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/fake_net.h"
#include "platform/core/sanitizer.h"
#include "support/pipe_net.h"
#include "support/support.h"

#include <algorithm>
#include <memory>
#include <sstream>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing_support::HasText;

namespace {

constexpr std::int16_t fileVersion = 100;
// The stream, XML and store tests run over this list. A kind added here needs a case in
// `kindBytes` too, unless its own part is a plain pipe record, which the default there assumes.
const std::vector<std::uint32_t> allKinds{RcElem_RVB, RcElem_RR,   RcElem_RHK, RcElem_RHKE, RcElem_RKES, RcElem_RGLA,
                                          RcElem_RT,  RcElem_RX,   RcElem_RUP, RcElem_RMIV, RcElem_RMIT, RcElem_RBL,
                                          RcElem_RP,  RcElem_RVEE, RcElem_RBO, RcElem_RVE,  RcElem_RKO,  RcElem_ROOT};

/// An element of every kind with values of its own in the common part and in its record.
std::unique_ptr<RcElementsABC_t_> filled(std::uint32_t kind) {
    std::unique_ptr<RcElementsABC_t_> e(createRcElement(kind, 1));
    // Distinct kinds give distinct ids, which the XML test needs to find each element again after
    // loading.
    e->setId(kind - 990);
    e->roomNumber = corelib::ZqRaumNrTeile_t_("A  .EG   .1   .12  ");
    e->HkNr = "3";
    e->Los = "L2";
    e->Gleichzeitigkeit = 0.75F;
    e->TempToIn = 70;
    e->TempBackIn = 55;
    e->TempToOut = 68;
    e->TempBackOut = 52;
    e->hold(e->allHeld());  // as a run leaves them
    e->Ideal = 0.125F;
    e->Real = 0.25F;
    e->CorrElemNum = 4;
    // The accessors return null for a kind without such a record, so one function can fill every
    // kind and the blocks that do not apply are skipped.
    if (RcElementRohr_t_* pipe = e->getPipeData()) {
        pipe->RohrKey = {"STD", "ST"};
        pipe->Strategie.Main = "R10";
        pipe->qLoss = 12.5F;
    }
    if (RcElementHk_t_* hk = e->getRadiatorData()) {
        hk->Qbed = 1200;
        hk->tRca = 44;
    }
    if (RcElementVentil_t_* valve = e->getValveData(0)) {
        valve->Herst = "Bei";
        valve->kv = 0.5F / 3600;
    }
    if (RcElementPumpe_t_* pump = e->getPumpData()) {
        pump->aKey.Main = "BSP";
        pump->pCa = 20000;
        // The cast is unchecked. It holds as long as no kind but RcRP_t_ returns a pump record;
        // the component block below rests on the same rule for RcRKO_t_.
        static_cast<RcRP_t_&>(*e).Desc = "Umwälzpumpe";
    }
    if (RcElementKomp_t_* component = e->getComponentData()) {
        component->aKey = {"BSP", "ARM", "SF"};
        component->zeta = 2;
        static_cast<RcRKO_t_&>(*e).Desc = "Schmutzfänger";
    }
    if (auto* pipe = dynamic_cast<RcRR_t_*>(e.get()))
        pipe->nSide = RcRR_t_::Side_Return;
    if (auto* root = dynamic_cast<RcROOT_t_*>(e.get())) {
        root->Desc = "Haus";
        root->net.Qver = 84.5F;
    }
    // The cube part is a second base shared by several kinds, so it is looked for by dynamic_cast
    // rather than by kind number.
    if (auto* cube = dynamic_cast<ZqCubeLikeABC_t_*>(e.get()))
        cube->CubeSize = ZqVectorLong_t_(2000, 200, 1000);
    return e;
}

// The bytes a kind writes beyond the element base and the calculation part. The stream test adds
// the three up and compares the sum with what io reports, so a field added to a kind's stream has
// to be counted here as well. A pump, for example, counts 30 plus the size of its pump record.
std::uint32_t kindBytes(std::uint32_t kind) {
    switch (kind) {
    case RcElem_RVB:
    case RcElem_RHK:
    case RcElem_RHKE: return ZqCubeLikeABC_t_::cubeSize + RcElementHk_t_::streamSize;
    // This kind has a cube but no radiator record, so it must not share the case above.
    case RcElem_RKES: return ZqCubeLikeABC_t_::cubeSize;
    case RcElem_RMIV:
    case RcElem_RMIT:
    case RcElem_RVEE:
    case RcElem_RVE: return RcElementVentil_t_::streamSize;
    case RcElem_RP: return 30 + RcElementPumpe_t_::streamSize;
    case RcElem_RKO: return 30 + RcElementKomp_t_::streamSize;
    case RcElem_RR: return 2 + RcElementRohr_t_::streamSize;
    case RcElem_ROOT: return 30 + RcNetParams_t_::streamSize;
    // Bends, tees, crosses and the other kinds left over stream a pipe record and nothing else of
    // their own.
    default: return RcElementRohr_t_::streamSize;
    }
}

}  // namespace

TEST(Elements, EveryKindStreamsItsPartsAndComesBackWithTheSameData) {
    for (std::uint32_t kind : allKinds) {
        const std::unique_ptr<RcElementsABC_t_> e = filled(kind);
        std::ostringstream common;
        // A calculation part on its own, with the same number of openings, gives the size of that
        // section without the element around it.
        RcCalcPart plain(e->getOpenCount());
        const std::uint32_t calcBytes = plain.ioCalcPart(nullptr, &common);
        std::ostringstream out;
        const std::uint32_t written = e->io(nullptr, &out, fileVersion);
        // The returned count must agree with the bytes that really reached the stream, since the
        // sums below are made from returned counts.
        ASSERT_EQ(written, out.str().size()) << kind;

        const std::unique_ptr<RcElementsABC_t_> bare(createRcElement(kind, 1));
        std::ostringstream bareOut;
        // The qualified call goes round the virtual override and writes the element base alone,
        // without the calculation part and the kind's record.
        const std::uint32_t baseBytes = bare->bldmodel::ZqElementsABC_t_::io(nullptr, &bareOut, fileVersion);
        EXPECT_EQ(written, baseBytes + calcBytes + kindBytes(kind)) << kind;
        // The sum has no term for the number of openings, so this part is equally long for a floor
        // end with one opening and a cross with four.
        EXPECT_EQ(calcBytes, 4u + 16u + 6u + RcCalcPart::blockSize);

        std::istringstream in(out.str());
        const std::unique_ptr<RcElementsABC_t_> back(createRcElement(kind, 1));
        // Reading must consume exactly what was written. A count that differs would shift whatever
        // follows this element in a longer stream.
        EXPECT_EQ(back->io(&in, nullptr, fileVersion), written) << kind;
        // An answer of 2 means equal data and 1 a difference, as the root and pump comparisons
        // further down show.
        EXPECT_EQ(back->hasSameData(e.get()), 2) << kind;
        // Checked separately, so that the round trip of these two values does not depend on what
        // hasSameData compares.
        EXPECT_EQ(back->Real, 0.25F) << kind;
        EXPECT_EQ(back->CorrElemNum, 4) << kind;
    }
}

TEST(Elements, EveryKindExchangesItsXmlFields) {
    bldmodel::ZqElementList_t_ list;
    installPipeNetFactory(list);
    // The owner of the elements; `list` merely points at them and must not destroy them.
    std::vector<std::unique_ptr<RcElementsABC_t_>> originals;
    for (std::uint32_t kind : allKinds) {
        originals.push_back(filled(kind));
        list.add(originals.back().get());
    }
    bldmodel::ZqElementList_t_ loaded;
    pipecalc_tests::reloadByXml(list, loaded);
    ASSERT_EQ(loaded.getCount(), static_cast<long>(allKinds.size()));
    for (const auto& original : originals) {
        auto* back = dynamic_cast<RcElementsABC_t_*>(loaded.getElem(original->getId()));
        ASSERT_NE(back, nullptr);
        const std::uint32_t kind = original->getKind();
        EXPECT_EQ(back->getKind(), kind);
        EXPECT_EQ(back->roomNumber, original->roomNumber) << kind;
        EXPECT_EQ(back->Los, original->Los) << kind;
        EXPECT_EQ(back->Ideal, 0.125F) << kind;
        // The radiator number is compared for consumers alone, although `filled` sets it on every
        // kind.
        if (back->calcKind == RcCalcKind_Consumer) {
            EXPECT_EQ(back->HkNr, original->HkNr) << kind;
        }
        if (RcElementRohr_t_* pipe = back->getPipeData()) {
            EXPECT_EQ(pipe->Strategie.Main.text(), "R10") << kind;
            EXPECT_EQ(pipe->qLoss, 12.5F) << kind;
        }
        if (RcElementHk_t_* hk = back->getRadiatorData()) {
            EXPECT_EQ(hk->hasSameData(*original->getRadiatorData()), 2) << kind;
        }
        if (RcElementVentil_t_* valve = back->getValveData(0)) {
            // The same expression as in `filled`, compared exactly: the XML text has to carry
            // enough digits to give back the same float.
            EXPECT_EQ(valve->kv, 0.5F / 3600) << kind;
        }
        if (kind == RcElem_RMIV || kind == RcElem_RMIT) {
            EXPECT_EQ(back->TempToIn, 70.0F);
            EXPECT_EQ(back->TempBackOut, 52.0F);
        }
        if (kind == RcElem_RP) {
            // Trimmed because the description may come back padded with blanks.
            EXPECT_EQ(static_cast<RcRP_t_*>(back)->Desc.trimmed(), "Umwälzpumpe");
        }
        if (kind == RcElem_RKO) {
            EXPECT_EQ(static_cast<RcRKO_t_*>(back)->record.zeta, 2.0F);
        }
        if (kind == RcElem_RR) {
            EXPECT_EQ(static_cast<RcRR_t_*>(back)->nSide, RcRR_t_::Side_Return);
            EXPECT_EQ(back->CorrElemNum, 4);
            EXPECT_EQ(back->Gleichzeitigkeit, 0.75F);
        }
        if (auto* cube = dynamic_cast<ZqCubeLikeABC_t_*>(back)) {
            EXPECT_EQ(cube->CubeSize, ZqVectorLong_t_(2000, 200, 1000)) << kind;
        }
        if (kind == RcElem_ROOT) {
            EXPECT_EQ(static_cast<RcROOT_t_*>(back)->Desc.trimmed(), "Haus");
            EXPECT_EQ(static_cast<RcROOT_t_*>(back)->net.Qver, 84.5F);
        }
    }
    // The loaded elements have no other owner, unlike those in `list`, which go with `originals`.
    loaded.clearAndDestroy();
}

TEST(Elements, ConstructionClonesAndAccessors) {
    const std::unique_ptr<RcElementsABC_t_> mixer(createRcElement(RcElem_RMIT));
    const std::unique_ptr<bldmodel::ZqElementsABC_t_> copy(mixer->clone());
    EXPECT_NE(dynamic_cast<RcRMIT_t_*>(copy.get()), nullptr);
    EXPECT_EQ(mixer->getValveData(0)->typ, RcVdiVentType_Fest);
    // An index past the last valve gives null rather than an error, so a caller can count upwards
    // until null.
    EXPECT_EQ(mixer->getValveData(1), nullptr);
    // An opening can be its own other end, as here and at both openings of the stopper. The root,
    // in contrast, pairs 1 with 3 and throws for 4.
    EXPECT_EQ(mixer->otherEnd(2), 2);

    RcRBL_t_ stopper;
    EXPECT_EQ(stopper.otherEnd(0), 0);
    EXPECT_EQ(stopper.otherEnd(1), 1);
    RcRBO_t_ floorEnd;
    EXPECT_EQ(floorEnd.getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_End), 0u);
    EXPECT_TRUE(floorEnd.isNetEnd() && floorEnd.isFloorEnd());

    // An unknown kind number yields null, so callers that take kinds from outside have to check
    // the result.
    EXPECT_EQ(createRcElement(999), nullptr);

    RcROOT_t_ root;
    EXPECT_EQ(root.Desc.trimmed(), "Start");
    EXPECT_EQ(root.net.keyMedium.Main.text(), "H2O");
    EXPECT_EQ(root.net.nFlags, RcNet_Ideal | RcNet_HeatLoss | RcNet_Iterate | RcNet_Reduction | RcNet_Presetting);
    EXPECT_EQ(root.otherEnd(1), 3);
    EXPECT_THAT(testing_support::errorOf([&] { root.otherEnd(4); }).description(), HasText("unknown open"));
    RcROOT_t_ other = root;
    // A different pRef still counts as the same data, whereas the changed tRue below does not.
    other.net.pRef = 5;
    EXPECT_EQ(other.hasSameData(&root), 2);
    other.net.tRue = 50.5F;
    EXPECT_EQ(other.hasSameData(&root), 1);
}

/// Elements are made in a store of their own, on whole cache lines. Blocks of every kind's size are handed out,
/// given back in another order and handed out again: each starts on a line, and no element's data is touched by
/// making or deleting the others.
TEST(Elements, EachLiesOnCacheLinesOfItsOwnThroughMakingAndDeleting) {
    // `live` and `bytes` run in parallel: bytes[i] is the stream of live[i] taken when it was
    // made. Deleted elements are reset in place and not erased, because erasing would shift the
    // indices.
    std::vector<std::unique_ptr<bldmodel::ZqElementsABC_t_>> live;
    std::vector<std::string> bytes;
    const auto streamed = [](bldmodel::ZqElementsABC_t_& e) {
        std::ostringstream out;
        e.io(nullptr, &out, fileVersion);
        return out.str();
    };
    const auto keep = [&](std::unique_ptr<bldmodel::ZqElementsABC_t_> e) {
        // The address is checked before the element is streamed and stored; 64 is the line size
        // the store has to respect.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(e.get()) % 64, 0U) << "kind " << e->getKind();
        bytes.push_back(streamed(*e));
        live.push_back(std::move(e));
    };
    // Three rounds over 18 kinds make 54 elements, so blocks of different sizes lie mixed before
    // any is freed.
    for (int round = 0; round < 3; ++round)
        for (const std::uint32_t kind : allKinds)
            keep(filled(kind));
    // The elements at even indices go, 27 of the 54. The survivors keep neighbours on freed
    // blocks, which the next loop can fill again.
    for (std::size_t i = 0; i < live.size(); i += 2)
        live[i].reset();
    for (const std::uint32_t kind : allKinds)
        keep(filled(kind));
    // Index 1 is odd and therefore still alive. A clone comes from the store as well and must meet
    // the same alignment.
    keep(std::unique_ptr<bldmodel::ZqElementsABC_t_>(live[1]->clone()));
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i]) {
            // Any write across a block's edge during the making and deleting above would show as a
            // changed stream here.
            EXPECT_EQ(streamed(*live[i]), bytes[i]) << "element " << i;
        }
}

// With the address sanitizer elements take the general heap, and the sanitizer watches their blocks itself.
constexpr bool storeBypassed = core::addressSanitizer;

/// A net that is deleted and read again lies as it did the first time: freed blocks are taken again in the order
/// they were given back, not the other way round. Blocks freed by earlier tests may come first.
TEST(Elements, FreedBlocksAreTakenAgainInTheOrderTheyWereGivenBack) {
    // On the general heap the order of addresses is not the store's doing, so there would be
    // nothing to check.
    if (storeBypassed)
        GTEST_SKIP() << "elements take the general heap";
    constexpr int count = 40;
    std::vector<std::unique_ptr<RcElementsABC_t_>> first;
    for (int i = 0; i < count; ++i)
        first.emplace_back(createRcElement(RcElem_RR, 1));
    // The addresses are noted before each reset and serve as plain values afterwards; they are
    // compared, not dereferenced. The loop's order is the order of giving back.
    std::vector<const void*> given;
    for (auto& e : first)
        given.push_back(e.get()), e.reset();
    std::vector<std::unique_ptr<RcElementsABC_t_>> second;
    std::vector<const void*> again;
    // Pipes are made until all 40 noted addresses have come up again. Others may come first and
    // are kept alive in `second`, as freeing them would put them back into circulation. The limit
    // of 100,000 ends the loop if an address never returns, and the comparison then fails on the
    // length.
    while (again.size() < given.size() && second.size() < 100'000) {
        second.emplace_back(createRcElement(RcElem_RR, 1));
        if (std::find(given.begin(), given.end(), second.back().get()) != given.end())
            again.push_back(second.back().get());
    }
    // Comparing the vectors tests the addresses and their order in one go; a store that reused the
    // last freed block first would give the reverse.
    EXPECT_EQ(again, given);
}

/// A net made after a larger one of other kinds was deleted lies in one run in the order it is made, as on a fresh
/// start, rather than spread over the blocks the other one left in its own sizes and order.
TEST(Elements, ANetMadeAfterAnotherWasDeletedLiesInOneRun) {
    if (storeBypassed)
        GTEST_SKIP() << "elements take the general heap";
    {
        // Kinds of four block sizes, more of each than the comb below takes.
        static constexpr std::uint32_t mix[]{RcElem_RR,  RcElem_RR,  RcElem_RR, RcElem_RGLA, RcElem_RT,
                                             RcElem_RHK, RcElem_RVE, RcElem_RR, RcElem_RR,   RcElem_RVE};
        std::vector<std::unique_ptr<RcElementsABC_t_>> other;
        // 2,000 passes over the ten entries make 10,000 pipes, 4,000 valves and 2,000 each of
        // bends, tees and radiators. The comb takes 4,000 pipes and 1,000 each of tees, bends and
        // radiators. The whole lot is deleted at the end of this scope, before the comb is begun.
        for (std::size_t i = 0; i < 20'000; ++i)
            other.emplace_back(createRcElement(mix[i % std::size(mix)], 1));
    }
    // A comb: per radiator a pipe of the main, a tee, and a branch of pipe, pipe, bend, pipe and the radiator.
    struct Kind {
        std::uint32_t type;
        // Kept beside the kind because createRcElement returns a base pointer, from which the real
        // size cannot be had. Both members of an entry must name the same class.
        std::size_t bytes;
    };
    static constexpr Kind comb[]{{RcElem_RR, sizeof(RcRR_t_)},     {RcElem_RT, sizeof(RcRT_t_)},
                                 {RcElem_RR, sizeof(RcRR_t_)},     {RcElem_RR, sizeof(RcRR_t_)},
                                 {RcElem_RGLA, sizeof(RcRGLA_t_)}, {RcElem_RR, sizeof(RcRR_t_)},
                                 {RcElem_RHK, sizeof(RcRHK_t_)}};
    std::vector<std::unique_ptr<RcElementsABC_t_>> net;
    for (std::size_t i = 0; i < 1'000 * std::size(comb); ++i)
        net.emplace_back(createRcElement(comb[i % std::size(comb)].type, 1));
    // Blocks left free by earlier tests may come first; the second half follows on block after block, but where a
    // chunk ends.
    std::size_t apart = 0;
    // Of 7,000 elements the pairs from index 3,500 on are looked at, which is 3,499 steps from one
    // element to the next.
    for (std::size_t i = net.size() / 2; i + 1 < net.size(); ++i) {
        // The size rounded up to whole lines of 64 bytes: 200 becomes 263 / 64 = 4 lines, so 256.
        // The next element must start right behind that.
        const std::size_t block = (comb[i % std::size(comb)].bytes + 63) / 64 * 64;
        if (reinterpret_cast<const char*>(net[i + 1].get()) != reinterpret_cast<const char*>(net[i].get()) + block)
            ++apart;
    }
    // A few gaps are allowed for the ends of chunks. Blocks scattered by the deleted net would
    // give far more.
    EXPECT_LE(apart, 4u) << "of " << net.size() / 2 << " elements";
}

/// Giving a block back twice would let two later elements share it; the store stops the program instead. A second
/// delete of an element through its base fails too, before it reaches the store.
TEST(ElementsDeathTest, ABlockGivenBackTwiceStopsTheProgram) {
    // In this style the death test's child process runs the test program anew up to the statement
    // instead of going on from a fork, so it does not inherit the state of other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using bldmodel::ZqElementsABC_t_;
    // Each pointer is kept in a volatile before its first delete, so that the compiler does not refuse the second.
    const auto giveTwice = [](std::size_t bytes) {
        // The operators are called directly, so a raw block without an element or destructor
        // reaches the store. The size is passed to both, as the store sorts its blocks by size.
        void* volatile block = ZqElementsABC_t_::operator new(bytes);
        ZqElementsABC_t_::operator delete(block, bytes);
        ZqElementsABC_t_::operator delete(block, bytes);
    };
    // Who notices the second return depends on the build: the store itself, or the address
    // sanitizer when the store is bypassed. The expected text changes with it.
    EXPECT_DEATH(giveTwice(200), storeBypassed ? "double-free" : "ZQ_UNREACH");
    const auto deleteTwice = [] {
        RcElementsABC_t_* volatile e = createRcElement(RcElem_RR, 1);
        delete e;
        delete e;
    };
    EXPECT_DEATH(deleteTwice(), "");
}

/// The number a record names its element by in the calculation's messages follows the element's number however
/// that changes; it is read straight from the record, so no getter has to put it there first.
TEST(Elements, RecordsKeepTheirElementsNumberWithoutBeingAsked) {
    // Reads the field in the record directly. Going through an accessor such as getRadiatorData
    // could set the number on the way and hide that it had been missing.
    const auto numberOf = [](const bldmodel::ZqElementsABC_t_& e) -> std::int32_t {
        if (const auto* pipe = dynamic_cast<const RcRR_t_*>(&e))
            return pipe->record.lElemNr;
        if (const auto* valve = dynamic_cast<const RcRVE_t_*>(&e))
            return valve->record.lElemNr;
        if (const auto* pump = dynamic_cast<const RcRP_t_*>(&e))
            return pump->record.lElemNr;
        if (const auto* radiator = dynamic_cast<const RcCubeConsumer*>(&e))
            return radiator->record.lElemNr;
        // ADD_FAILURE does not leave the function, so a value has to be returned; -1 equals none
        // of the numbers expected below.
        ADD_FAILURE() << "no record with a number in kind " << e.getKind();
        return -1;
    };
    for (const std::uint32_t kind : {RcElem_RR, RcElem_RVE, RcElem_RP, RcElem_RHK}) {
        const std::unique_ptr<RcElementsABC_t_> e(createRcElement(kind, 1));
        e->setId(9);
        EXPECT_EQ(numberOf(*e), 9) << kind;

        const std::unique_ptr<RcElementsABC_t_> other(createRcElement(kind, 1));
        other->setId(4);
        // All the data of `e` are taken over, and its record carries the number 9. The target's
        // own 4 must survive that.
        other->changeCopy(e.get());
        EXPECT_EQ(numberOf(*other), 4) << "a copy of another's data keeps its own number, kind " << kind;

        std::ostringstream out;
        ASSERT_GT(e->io(nullptr, &out, fileVersion), 0u);
        std::istringstream in(out.str());
        const std::unique_ptr<RcElementsABC_t_> streamed(createRcElement(kind, 1));
        // setId is never called on this element, so the number in its record can come from reading
        // alone.
        streamed->io(&in, nullptr, fileVersion);
        EXPECT_EQ(numberOf(*streamed), 9) << kind;

        const std::unique_ptr<bldmodel::ZqElementsABC_t_> copy(e->clone());
        // Clone and original must have separate records: numbering the clone 11 leaves the
        // original at 9.
        copy->setId(11);
        EXPECT_EQ(numberOf(*copy), 11) << kind;
        EXPECT_EQ(numberOf(*e), 9) << kind;
    }

    // Loading from XML is one more way to get a number. A valve stands for it here, with the
    // factory installed on the list it is written from.
    bldmodel::ZqElementList_t_ list;
    installPipeNetFactory(list);
    const std::unique_ptr<RcElementsABC_t_> valve(createRcElement(RcElem_RVE));
    valve->setId(17);
    list.add(valve.get());
    bldmodel::ZqElementList_t_ loaded;
    pipecalc_tests::reloadByXml(list, loaded);
    ASSERT_NE(loaded.getElem(17), nullptr);
    EXPECT_EQ(numberOf(*loaded.getElem(17)), 17);
    loaded.clearAndDestroy();
}

TEST(Elements, AssignmentKeepsItsOwnCorrespondingElement) {
    RcRR_t_ a;
    RcRR_t_ b;
    RcRR_t_ partner;
    partner.setId(7);
    a.setCorrElem(&partner, true);
    // Assignment takes over the partner's number, 7, but not the pointer: the partner corresponds
    // to `a`, and a copied pointer would tie `b` to an element that knows nothing of it.
    b = a;
    EXPECT_EQ(b.CorrElemNum, 7);
    EXPECT_EQ(b.pCorrElem, nullptr);

    bldmodel::ZqElementList_t_ list;
    a.setId(3);
    // The lookup needs both directions: `a` names 7, and element 7 has to name 3 back.
    partner.CorrElemNum = 3;
    list.add(&a);
    list.add(&partner);
    EXPECT_EQ(a.getCorrElem(list), &partner);
    partner.CorrElemNum = 8;
    EXPECT_EQ(a.getCorrElem(list), nullptr);  // it does not name this one back
}

TEST(Elements, SpecialRadiatorAndItsValveStayPairedThroughResets) {
    RcRHKE_t_ radiator;
    RcRVEE_t_ valve;
    radiator.setId(1);
    valve.setId(2);
    pairSpecialRadiator(radiator, valve);
    radiator.record.Qbed = 800;
    // The pair shares records instead of copying them. The pointers are equal, so a value set on
    // the radiator is at once visible through the valve, and the other way round.
    EXPECT_EQ(valve.getRadiatorData(), &radiator.record);
    EXPECT_EQ(radiator.getValveData(0), &valve.record);
    // Both forms of the reset are run, one after the other. Neither may cut the pair, although a
    // reset clears other calculation data.
    for (bool results : {true, false}) {
        radiator.clearCalc(results);
        valve.clearCalc(results);
        EXPECT_EQ(radiator.pCorrElem, &valve);
        EXPECT_EQ(valve.pCorrElem, &radiator);
        EXPECT_EQ(valve.CorrElemNum, 1);
        EXPECT_EQ(valve.getRadiatorData(), &radiator.record);
    }

    // After a copy the pair is found again by id.
    const std::unique_ptr<bldmodel::ZqElementsABC_t_> radiatorCopy(radiator.clone());
    const std::unique_ptr<bldmodel::ZqElementsABC_t_> valveCopy(valve.clone());
    bldmodel::ZqElementList_t_ list;
    list.add(radiatorCopy.get());
    list.add(valveCopy.get());
    auto& copied = static_cast<RcRHKE_t_&>(*radiatorCopy);
    // The clones still carry the ids 1 and 2 and stand in a list of their own. The search runs in
    // that list, so the copied radiator finds the copied valve and not the original.
    reconnectSpecialRadiator(copied, list);
    EXPECT_EQ(copied.valve(), valveCopy.get());
    EXPECT_EQ(static_cast<RcRVEE_t_&>(*valveCopy).getRadiatorData()->Qbed, 800.0F);
}

TEST(Elements, TheValveOfASpecialRadiatorIsNamedInTheMessagesOfItsOwnCalculation) {
    // The valve calculates with its radiator's record: a mass out of range names the element the calculation
    // was at, so that the message leads the user to it, and the radiator keeps its own name afterwards.
    FakeNet net;
    RcRHKE_t_ radiator;
    RcRVEE_t_ valve;
    radiator.setId(1);
    valve.setId(2);
    pairSpecialRadiator(radiator, valve);
    // The messages are collected by the net, so both elements must be bound to it before anything
    // is calculated.
    radiator.setNet(&net);
    valve.setNet(&net);
    radiator.record.CaMod = RcRadcorMode_mass;
    radiator.record.m = 2e10F;
    // The radiator's record, whose number is 1, is calculated under the valve's id 2. That name
    // holds for this call only: the direct call on the radiator afterwards has to report 1 again,
    // which it would not if the number were left changed.
    calcConsumerMass(valve, valve.getRadiatorData(), false, valve.id());
    radiator.getRadiatorData()->getMassIn();
    std::vector<std::pair<std::int32_t, std::int32_t>> named;
    for (const corelib::CZqErrMsg& message : net.messages.messages())
        named.emplace_back(message.m_lNum, message.m_colDbFieldList.front().toInt());
    EXPECT_EQ(named, (std::vector<std::pair<std::int32_t, std::int32_t>>{{RCALC_RE_MASS_OUT_OF_RANGE, 2},
                                                                         {RCALC_RE_MASS_OUT_OF_RANGE, 1}}));
}

TEST(Elements, PipeWalksTheValvesJoinedIntoIt) {
    RcRR_t_ pipe;
    EXPECT_EQ(pipe.getValveData(0), nullptr);
    pipe.setCalcFlag(RcCalcFlag_Joined);
    // The joined flag promises elements in aJoinedElems. With the flag set and the list empty the
    // pipe throws, while without the flag it simply has no valve.
    EXPECT_THROW(pipe.getValveData(0), corelib::ZqExceptionError_t_);
    RcRVE_t_ first;
    RcRKO_t_ component;
    RcRVE_t_ second;
    pipe.aJoinedElems = {&first, &component, &second};
    EXPECT_EQ(pipe.getValveData(0), &first.record);
    // The index counts valves, not list entries: the component between them has no valve record,
    // so `second` is valve 1 although it is the third entry.
    EXPECT_EQ(pipe.getValveData(1), &second.record);
    EXPECT_EQ(pipe.getValveData(2), nullptr);
}

namespace {

/// Links two elements at the given openings both ways.
void link(bldmodel::ZqElementsABC_t_& a, std::uint16_t at, bldmodel::ZqElementsABC_t_& b, std::uint16_t bt) {
    // setNeighbour writes one side, so the link takes two calls. Walks that arrive from the other
    // element rely on the second.
    a.open(at).setNeighbour(&b);
    b.open(bt).setNeighbour(&a);
}

}  // namespace

TEST(Elements, StraightStrandPassesJointsAndStopsAtTees) {
    RcRR_t_ p1, p2, p3;
    RcRGLA_t_ bend;
    RcRT_t_ tee;
    p1.setId(1);
    bend.setId(2);
    p2.setId(3);
    tee.setId(4);
    p3.setId(5);
    // With 2000 units to a metre, the first pipe is 1 m long and the second, 3000 units along y,
    // is 1.5 m. Together they give the 2.5 expected below.
    p1.open(1).aPos = ZqVectorLong_t_(2000, 0, 0);
    p2.open(0).aPos = ZqVectorLong_t_(2000, 0, 0);
    p2.open(1).aPos = ZqVectorLong_t_(2000, 3000, 0);
    link(p1, 1, bend, 0);
    link(bend, 1, p2, 0);
    link(p2, 1, tee, 0);
    link(tee, 1, p3, 0);

    bldmodel::ZqElementList_t_ strand;
    // The walk starts in the middle and goes both ways. It passes the bend to reach p1 and stops
    // before the tee, which leaves p1, bend and p2; p3 lies behind the tee.
    p2.addToList(&strand, true, false);
    EXPECT_EQ(strand.getCount(), 3);
    EXPECT_EQ(strand.getElem(5), nullptr);
    const pipecalc::RcRR_t_::DrawnRun run = pipecalc::RcRR_t_::drawnRun(strand);
    EXPECT_FLOAT_EQ(run.length, 2.5F);
    EXPECT_EQ(run.bends, 1);
    // Measuring stores nothing; storing the run is a step of its own.
    EXPECT_EQ(p2.record.LengthIn, 0.0F);
    // Old values that must be replaced, not added to: a sum on top of them would give 9.5 and 5.
    p2.record.LengthIn = 7;
    p2.record.RGLASum = 4;
    p2.sumStrandLength(strand);
    EXPECT_FLOAT_EQ(p2.record.LengthIn, 2.5F);
    EXPECT_EQ(p2.record.RGLASum, 1);

    bldmodel::ZqElementList_t_ pipesOnly;
    // With the second argument false the bend is still passed but not collected, so both pipes are
    // found and the bend is missing.
    p1.addToList(&pipesOnly, false, false);
    EXPECT_EQ(pipesOnly.getCount(), 2);
    EXPECT_EQ(pipesOnly.getElem(2), nullptr);

    // A ring ends where it meets what it has collected.
    RcRR_t_ q1, q2;
    q1.setId(10);
    q2.setId(11);
    // The two pipes close on each other, so there is no free end and no tee to stop the walk.
    // Without the check against the list it would run for ever.
    link(q1, 1, q2, 0);
    link(q2, 1, q1, 0);
    bldmodel::ZqElementList_t_ ring;
    q1.addToList(&ring, true, false);
    EXPECT_EQ(ring.getCount(), 2);
    // The list is what the walk checks itself against, so calling without one is refused by an
    // exception.
    EXPECT_THROW(q1.addToList(nullptr, true, true), corelib::ZqExceptionError_t_);
    EXPECT_EQ(ring.getCount(), 2);
}

TEST(Elements, PipeSideColoursAndArrows) {
    bldmodel::Zq3dData_t_ unbound;  // a document of no window: the calls at hand never use it
    bldmodel::Zq3dData_t_* noDocument = &unbound;
    RcRR_t_ pipe;
    EXPECT_EQ(pipe.getColor(*noDocument, 0), 11);
    pipe.nSide = RcRR_t_::Side_Flow;
    EXPECT_EQ(pipe.getColor(*noDocument, 0), 12);
    pipe.nSide = RcRR_t_::Side_Return;
    pipe.setDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet);
    // A return pipe outside the net gets 32, the same as the return connection of a special
    // radiator in that state.
    EXPECT_EQ(pipe.getColor(*noDocument, 0), 32);
    pipe.nSide = RcRR_t_::Side_ArrowA | RcRR_t_::Side_ArrowB;
    EXPECT_EQ(pipe.arrowKinds(), (std::array<std::int32_t, 3>{0, 3, 6}));
}

TEST(Elements, ConsumerColourTellsIncompleteData) {
    bldmodel::Zq3dData_t_ unbound;  // a document of no window: the calls at hand never use it
    bldmodel::Zq3dData_t_* noDocument = &unbound;
    RcRHK_t_ radiator;
    // In this mode the colour depends on the radiator number: with the room set but the number
    // empty it is 12, and once the number is there it is 11.
    radiator.record.CaMod = RcRadcorMode_power_Radcor;
    radiator.roomNumber = corelib::ZqRaumNrTeile_t_("A  .EG   .1   .12  ");
    EXPECT_EQ(radiator.getColor(*noDocument, 0), 12);  // no radiator number
    radiator.HkNr = "1";
    EXPECT_EQ(radiator.getColor(*noDocument, 0), 11);
    radiator.record.CaMod = RcRadcorMode_power;
    radiator.setDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet);
    EXPECT_EQ(radiator.getColor(*noDocument, 0), 28);
}

TEST(Elements, EveryStrandIsWalkedOnceAndWrittenByItsFirstPipe) {
    RcRR_t_ p1, p2, p3;
    RcRGLA_t_ bend;
    RcRT_t_ tee;
    p1.setId(4);
    bend.setId(5);
    p2.setId(2);
    tee.setId(6);
    p3.setId(7);
    link(p1, 1, bend, 0);
    link(bend, 1, p2, 0);
    link(p2, 1, tee, 0);
    link(tee, 1, p3, 0);
    std::vector<std::pair<std::uint32_t, long>> visits;
    // p1 and p2 lie on one strand, which is visited once, from the pipe with the lowest id: p2
    // with id 2, although p1 with id 4 comes first in the input. Its count of 3 includes the bend.
    // p3 behind the tee is a strand of its own.
    forEachStrand({&p1, &p2, &p3}, [&](RcRR_t_& first, const bldmodel::ZqElementList_t_& strand) {
        visits.emplace_back(first.getId(), strand.getCount());
    });
    EXPECT_THAT(visits, testing::ElementsAre(std::make_pair(2u, 3L), std::make_pair(7u, 1L)));
}

TEST(Elements, KindTestsOnLinks) {
    RcRT_t_ tee;
    RcRR_t_ branch;
    RcRBL_t_ stopper;
    tee.setId(1);
    branch.setId(2);
    stopper.setId(3);
    link(tee, 2, branch, 0);
    link(branch, 1, stopper, 0);
    for (bldmodel::ZqElementsABC_t_* e : std::initializer_list<bldmodel::ZqElementsABC_t_*>{&tee, &branch, &stopper})
        e->clearResults(true);
    // The stopper is found through the pipe in between, not just as a direct neighbour. Marked as
    // a floor end, it no longer counts as one.
    EXPECT_TRUE(tee.hasStopperBranch());
    stopper.setCalcFlag(RcCalcFlag_FloorEnd);
    EXPECT_FALSE(tee.hasStopperBranch());
    EXPECT_FALSE(tee.isFullyLinked());  // openings 1 and 2 are free
    EXPECT_TRUE(branch.isFullyLinked());
    RcRVE_t_ valve;
    EXPECT_FALSE(valve.isFullyLinked());

    RcRR_t_ a, b;
    a.setCorrElem(&b, true);
    a.setCalcFlag(MASS_MAXIMUM);
    // The flag was set on `a` and not on its partner, and syncing takes it off again.
    a.syncCorrFlag();
    EXPECT_FALSE(a.getCalcFlag(MASS_MAXIMUM));
    tee.Gleichzeitigkeit = 0.5F;
    tee.setCalcFlag(MASS_MAXIMUM);
    // An element without a partner loses the flag too, and its Gleichzeitigkeit goes from 0.5 back
    // to 1.
    tee.syncCorrFlag();
    EXPECT_EQ(tee.Gleichzeitigkeit, 1.0F);
    EXPECT_FALSE(tee.getCalcFlag(MASS_MAXIMUM));

    RcRR_t_ joined;
    joined.aJoinedElems = {&valve};
    // Merging has to bring the list and the flag together, since a pipe consults its joined
    // elements for valves when the flag is set.
    a.mergeJoinedList(joined);
    EXPECT_TRUE(a.getCalcFlag(RcCalcFlag_Joined));
    EXPECT_EQ(a.aJoinedElems.size(), 1u);

    // Cutting off the children also frees the opening, so a later walk cannot reach the branch
    // through the tee.
    tee.clearChildren();
    EXPECT_TRUE(tee.getCalcFlag(RcCalcFlag_CutOff));
    EXPECT_EQ(tee.open(2).pNeighbour, nullptr);
}

TEST(Elements, CopiesSameDataGroupRowsAndValveKinds) {
    // Declared first and so destroyed last: the radiator and its copy both keep a plain pointer to
    // it.
    FakeNet net;
    RcRHK_t_ radiator;
    radiator.setNet(&net);
    radiator.CubePos = ZqVectorLong_t_(10, 20, 30);
    const std::unique_ptr<bldmodel::ZqElementsABC_t_> copy(radiator.clone());
    const auto& copied = static_cast<const RcRHK_t_&>(*copy);
    EXPECT_EQ(copied.CubePos, radiator.CubePos);
    EXPECT_EQ(copied.record.pNet, &net);  // until the copy learns a net of its own

    RcRP_t_ pump, other;
    EXPECT_EQ(pump.hasSameData(&other), 2);
    other.Desc = "anders";
    EXPECT_EQ(pump.hasSameData(&other), 1);
    // The description is put back so that pNull is the one difference left for the next
    // comparison.
    other.Desc = pump.Desc;
    other.record.pNull = 1;
    EXPECT_EQ(pump.hasSameData(&other), 1);

    RcRVE_t_ thermostatic, lockshield;
    thermostatic.record.typ = RcVdiVentType_Therm;
    lockshield.record.typ = RcVdiVentType_Verschr;
    bldmodel::ZqElementsABC_t_* candidate = &lockshield;
    // Two valves are of the same class but fall into one group only if their valve type agrees as
    // well.
    EXPECT_FALSE(thermostatic.isGroupDataSameKind(candidate, 0));
    lockshield.record.typ = RcVdiVentType_Therm;
    EXPECT_TRUE(thermostatic.isGroupDataSameKind(candidate, 0));

    // Values as a run leaves them; an element that holds no results gives none of them.
    RcGroupData rows;
    pump.DNout = 0.025F;
    pump.record.pCa = 30000;
    pump.hold(RcHeld_Results);
    pump.writeGroupData(rows);
    thermostatic.record.DNca = 0.015F;
    thermostatic.record.pDrop = 900;
    thermostatic.hold(RcHeld_Results);
    thermostatic.writeGroupData(rows);
    RcRR_t_ pipe;
    pipe.DNout = 0.02F;
    pipe.DropLine = 120;
    pipe.ValveLine = 40;
    // Written twice, before and after its results are marked as held. The rows are then pump 0,
    // valve 1, the pipe without results 2 and the same pipe with results 3.
    pipe.writeGroupData(rows);
    pipe.hold(RcHeld_Results);
    pipe.writeGroupData(rows);
    ASSERT_EQ(rows.size(), 4u);
    // A pump adds pressure, so its 30000 appears as a negative drop.
    EXPECT_EQ(rows[0].drop, -30000.0F);
    EXPECT_EQ(rows[1].dimension, 0.015F);
    EXPECT_EQ(rows[1].drop, 900.0F);
    // Empty values, not zeros: a zero would look like a calculated result. The held row below
    // shows the contrast, where an Ideal that was never set does appear as 0.
    for (auto value : {rows[2].dimension, rows[2].drop, rows[2].dropLine, rows[2].valveLine, rows[2].ideal,
                       rows[2].real, rows[2].staticPressure, rows[2].tempMed, rows[2].tempToOut})
        EXPECT_EQ(value, std::nullopt);
    EXPECT_EQ(rows[3].drop, 120.0F);
    EXPECT_EQ(rows[3].ideal, 0.0F);
    EXPECT_EQ(rows[3].tempToOut, std::nullopt);  // not in the net file, held on its own
    RcLeafData leaves;
    std::int32_t row = 0;
    RcRR_t_ never;
    never.ValveLine = 40;
    never.writeLeafData(leaves, row);
    pipe.writeLeafData(leaves, row);
    // An element without results still takes its row, so the counter stands at 2 after two calls.
    // Numbers in the rows start at 1, one above their index.
    EXPECT_EQ(row, 2);
    EXPECT_EQ(leaves[1].number, 2);
    EXPECT_EQ(leaves[0].valveLine, std::nullopt);
    EXPECT_EQ(leaves[1].valveLine, 40.0F);
}

TEST(Elements, ASpecialRadiatorOffersItselfAtItsConnectionsButNoOpening) {
    // A plain radiator offers its free connection; a special radiator is linked through its valve only.
    RcRHK_t_ plain;
    RcRHKE_t_ special;
    for (RcElementsABC_t_* radiator :
         {static_cast<RcElementsABC_t_*>(&plain), static_cast<RcElementsABC_t_*>(&special)}) {
        radiator->open(0).aPos = ZqVectorLong_t_(0, 0, 0);
        radiator->open(1).aPos = ZqVectorLong_t_(2000, 0, 0);
        radiator->open(0).aOpenX = {-1, 0, 0};
        radiator->open(1).aOpenX = {1, 0, 0};
    }
    bldmodel::ZqOpeningList_t_ atPlain;
    plain.getTargetOpenCondition(nullptr, ZqVectorLong_t_(0, 0, 0), atPlain);
    ASSERT_FALSE(atPlain.empty());
    EXPECT_EQ(atPlain[0].eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_Free);
    bldmodel::ZqOpeningList_t_ atSpecial;
    // The point is the one at which the plain radiator offers a free opening. Here the list holds
    // a single extra entry that names the element itself.
    special.getTargetOpenCondition(nullptr, ZqVectorLong_t_(0, 0, 0), atSpecial);
    ASSERT_EQ(atSpecial.size(), 1u);
    EXPECT_EQ(atSpecial[0].eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_Extra);
    EXPECT_EQ(atSpecial[0].pElem, &special);
}

TEST(Elements, SpecialRadiatorIsALeafWhenItsValveLeadsToTheReturn) {
    RcRHKE_t_ radiator;
    RcRVEE_t_ valve;
    RcRR_t_ pipe;
    RcROOT_t_ root;
    radiator.setId(1);
    valve.setId(2);
    pipe.setId(3);
    root.setId(4);
    pairSpecialRadiator(radiator, valve);
    link(valve, 1, pipe, 0);
    link(pipe, 1, root, 1);
    // The way to the root runs from the valve through the pipe, since the radiator has no links of
    // its own. It ends at the root's opening 1.
    EXPECT_TRUE(radiator.isSerialLeaf(0));
    pipe.setCalcFlag(VORLAUF);
    EXPECT_FALSE(radiator.isSerialLeaf(0));
    // Cleared again so that the flag set next is the only reason left for a refusal.
    pipe.clearCalcFlag(VORLAUF);
    radiator.setDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet);
    EXPECT_FALSE(radiator.isSerialLeaf(0));

    bldmodel::Zq3dData_t_ unbound;  // a document of no window: the calls at hand never use it
    bldmodel::Zq3dData_t_* noDocument = &unbound;
    EXPECT_EQ(radiator.getColor(*noDocument, 0), 28);
    EXPECT_EQ(radiator.getColor(*noDocument, 1), 32);
    EXPECT_THAT(testing_support::errorOf([&] { radiator.getColor(*noDocument, 3); }).description(),
                HasText("unknown Pos"));
    RcRHKE_t_ unplaced;
    // With neither valve nor neighbours there is nothing to take a frame from, and the call
    // reports that by returning false.
    EXPECT_FALSE(unplaced.setBase(nullptr, nullptr));
}

TEST(Elements, AfterLoadingAMissingFrameComesFromTheNeighbours) {
    RcRR_t_ pipe;
    RcRP_t_ pump;
    RcRVE_t_ valve;
    pipe.setId(1);
    pump.setId(2);
    valve.setId(3);
    pipe.setBaseAxis(0, {0, 1, 0});
    pipe.setBaseAxis(1, {-1, 0, 0});
    // Takes no arguments and works from the other two axes, so it has to come after them.
    pipe.setZbase();
    pipe.open(1).aOpenX = {0, -1, 0};
    link(pipe, 1, pump, 0);
    EXPECT_FALSE(pump.init(1, nullptr, 6));
    EXPECT_EQ(pump.getBase(0).y, 1.0F);
    // The pump's far opening points the same way as the pipe's end it is attached to, so the run
    // goes straight on through the pump.
    EXPECT_EQ(pump.open(1).aOpenX.y, -1.0F);

    // Linked from the valve's side only, which is enough, as the valve looks for the frame through
    // its own opening.
    valve.open(0).setNeighbour(&pipe);
    EXPECT_FALSE(valve.init(0, nullptr, 6));
    EXPECT_EQ(valve.getBase(0).y, 1.0F);
    EXPECT_EQ(valve.getBase(1).x, -1.0F);

    RcRVE_t_ loose;
    // With 0 as first argument an element that finds no neighbour returns true, where the linked
    // valve returned false. With 1 it returns false even without a neighbour.
    EXPECT_TRUE(loose.init(0, nullptr, 6));
    EXPECT_FALSE(loose.init(1, nullptr, 6));
}

TEST(Elements, RootOffersItsOpeningsAtItsPoints) {
    RcROOT_t_ root;
    // Openings 0 and 2 share one point and 1 and 3 another, 400 units further along x, so a query
    // at one point can find two openings.
    root.open(0).aPos = root.open(2).aPos = ZqVectorLong_t_(0, 0, 0);
    root.open(1).aPos = root.open(3).aPos = ZqVectorLong_t_(400, 0, 0);
    RcRR_t_ pipe;
    root.open(0).setNeighbour(&pipe);
    bldmodel::ZqOpeningList_t_ supply;
    root.getTargetOpenCondition(nullptr, ZqVectorLong_t_(0, 0, 0), supply);
    ASSERT_EQ(supply.size(), 2u);
    // Opening 0 is taken by the pipe and is offered as a division; opening 2 at the same point is
    // still free. The entries come in the order of the openings.
    EXPECT_EQ(supply[0].eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_Division);
    EXPECT_EQ(supply[1].eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_Free);
    bldmodel::ZqOpeningList_t_ between;
    root.getTargetOpenCondition(nullptr, ZqVectorLong_t_(200, 0, 0), between);
    // Halfway between the points there is no opening, and the root offers itself instead.
    ASSERT_EQ(between.size(), 1u);
    EXPECT_EQ(between[0].eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_Extra);
    // The position is dropped onto the line between the two points: 150 along x is kept, and the
    // 90 beside it is lost.
    EXPECT_EQ(root.getTargetPos(nullptr, ZqVectorLong_t_(150, 90, 0)), ZqVectorLong_t_(150, 0, 0));
}

TEST(Elements, JointsWriteTheirTextIntoTheirBend) {
    // A two-way joint turns its text between its X base and its second opening; a tee and a cross between the
    // reversed X base and their reversed branch; every other kind across its X base.
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    bldmodel::Zq3dData_t_& document = window.document;
    bldmodel::Zq3dInscriptionContainer_t_* lines = document.getInscriptions();
    ASSERT_NE(lines, nullptr);
    const ZqVectorFloat_t_ x(1, 0, 0);
    const ZqVectorFloat_t_ side(0, 1, 0);
    RcRGLA_t_ joint;
    RcRT_t_ tee;
    RcRX_t_ cross;
    RcRUP_t_ transition;
    // The text stands halfway between the two directions: for the joint between (1, 0, 0) and (0, 1, 0), along
    // (1, 1, 0); for a tee and a cross between (-1, 0, 0) and the reversed branch (0, 1, 0), along (-1, 1, 0).
    struct Case {
        RcElementsABC_t_* element;
        std::uint16_t opening;
        ZqVectorFloat_t_ halfway;
    };
    for (const Case& c : {Case{&joint, 1, {1, 1, 0}}, Case{&tee, 2, {-1, 1, 0}}, Case{&cross, 2, {-1, 1, 0}},
                          Case{&transition, 0, {}}}) {
        SCOPED_TRACE(c.element->getKind());
        c.element->setBaseAxis(0, x);
        c.element->setBaseAxis(1, side);
        c.element->setZbase();
        // Tee and cross get the negative side because their branch is reversed again when the text
        // is placed, which brings all three to halfway directions with positive y.
        if (c.element != &transition)
            c.element->open(c.opening).aOpenX = c.element == &joint ? side : -side;
        if (c.element == &transition)
            lines->setDirPerpendicular(document, x, 400);
        else
            lines->setDirSame(document, c.halfway, 400);
        // The container itself works out the expected offset, with the same distance of 400. It
        // has to be read now, as the calls below overwrite it.
        const bldmodel::ZqPoint_t_ expected = lines->getOffset();
        lines->setDirPerpendicular(document, x, 400);
        if (c.element != &transition) {
            EXPECT_NE(lines->getOffset(), expected) << "the case tells the bend from the plain way";
        }
        // Moves the offset elsewhere first. Otherwise the value left from the setup could satisfy
        // the last check even if getInscription set no direction at all.
        lines->setDirSame(document, {0, 0, 1}, 50);
        EXPECT_FALSE(c.element->getInscription(document, nullptr, nullptr, nullptr, false));
        EXPECT_EQ(lines->getOffset(), expected);
    }
}
