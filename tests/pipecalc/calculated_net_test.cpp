/// Whether a net counts as calculated: a run that comes through marks the net's element list, an edit the
/// calculation depends on clears the mark, and the net file keeps it in the block after the elements, which the
/// calculation object reads when it opens the net.
#include "bldmodel/net/element_list.h"
#include "corehub/database/container.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/kept_calculation.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "support/pipe_project.h"
#include "support/sample_nets.h"
#include "support/support.h"
#include "support/valve_catalogue_file.h"

#include "pipe_window.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;
using bldmodel::ZqCalcElementList_t_;

constexpr std::uint32_t calculated = ZqCalcElementList_t_::ZqCalc_Calculated;

class CalculatedNet : public testing::Test, protected ValveCatalogueFile {
protected:
    PipeWindow w;
    TwoBranchNet n;
    const QString netFile = w.folder + "/net_rcd.zq3";

    CalculatedNet() {
        EXPECT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        std::vector<bldmodel::ZqElementsABC_t_*> all(n.net.list.begin(), n.net.list.end());
        n.net.list.clear();
        for (bldmodel::ZqElementsABC_t_* e : all)
            w.document.netEditing().drawAndAdd(e);
    }
    ~CalculatedNet() override { w.container.elements().clearAndDestroy(); }

    ZqCalcElementList_t_& list() { return w.container.elements(); }
    /// "Berechnen" as the editor runs it.
    void calculate() {
        corelib::ZqFrame_t_ frame;
        calculateOrKeep(list(), 100, frame, testCatalog(), *valves);
        ASSERT_FALSE(frame.hasCancelError()) << frameTexts(frame);
    }
    /// An edit of the element as the data form or a mode makes it: one undo step.
    void edit(RcElementsABC_t_& e, bool calcChange) {
        auto step = std::make_unique<bldmodel::Zq3dReverse_t_>(bldmodel::ZqMode_ChangeElem);
        step->willChanged(&e);
        e.Gleichzeitigkeit = e.Gleichzeitigkeit == 0.5F ? 0.75F : 0.5F;
        w.container.saveUndo(std::move(step), calcChange);
    }
    RcElementsABC_t_& element(std::uint32_t id) { return *dynamic_cast<RcElementsABC_t_*>(list().getElem(id)); }
    /// Saved as the window saves it, and read back as opening the net reads it.
    bool calculatedAfterAReopening() {
        EXPECT_TRUE(w.link.saveNet(0));
        ZqCalcElementList_t_ back;
        installPipeNetFactory(back);
        back.load(netFile, 100);
        back.clearAndDestroy();
        return back.getFlag(calculated) != 0;
    }
};

TEST_F(CalculatedNet, ARunThatComesThroughIsKeptOverASaveUntilAnEditTheCalculationReadsAndComesBackWithItsUndo) {
    EXPECT_FALSE(calculatedAfterAReopening());
    const QByteArray never = core::readFile(netFile);
    calculate();
    EXPECT_TRUE(list().getFlag(calculated));
    EXPECT_TRUE(calculatedAfterAReopening());

    // An inscription moved or a flag placed is no change of what the calculation reads.
    edit(element(n.a->getId()), false);
    EXPECT_TRUE(calculatedAfterAReopening());

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"an edit", [&] { edit(element(n.a->getId()), true); }},
        {"an undo of an edit from before the run", [&] { ASSERT_TRUE(w.container.undo()); }},
        {"the edit done again", [&] { ASSERT_TRUE(w.container.redo()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calculate();
        ASSERT_TRUE(list().getFlag(calculated));
        c.change();
        EXPECT_FALSE(list().getFlag(calculated));
        EXPECT_FALSE(calculatedAfterAReopening());
    }
    // A net no longer calculated is stored as one never calculated: its last record ends the file.
    EXPECT_EQ(core::readFile(netFile).size(), never.size());

    // Taking back the edit that came after the run gives the calculated net back, results and mark; doing it
    // again takes the mark away once more.
    calculate();
    EXPECT_TRUE(calculatedAfterAReopening());
    const QByteArray calculatedNet = core::readFile(netFile);
    edit(element(n.b->getId()), true);
    EXPECT_FALSE(calculatedAfterAReopening());
    ASSERT_TRUE(w.container.undo());
    EXPECT_TRUE(calculatedAfterAReopening());
    EXPECT_EQ(core::readFile(netFile), calculatedNet);
    ASSERT_TRUE(w.container.redo());
    EXPECT_FALSE(calculatedAfterAReopening());
}

TEST_F(CalculatedNet, TheCalculationObjectOpensASavedNetAsCalculatedOrNot) {
    const QString base = testing_support::tempPath("Haus.zq3/Netz");
    createPipeProject(base, testCatalog());
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "calculated" : "never calculated");
        if (run)
            calculate();
        ASSERT_TRUE(w.link.saveNet(0));
        QFile::remove(base + "_rcd.zq3");
        ASSERT_TRUE(QFile::copy(netFile, base + "_rcd.zq3"));
        corehub::CZqDbContainer databases;
        CZqCalc calc;
        calc.init(databases, base);
        EXPECT_EQ(calc.isCalced(), run);
    }
}

/// The net file as its header and its last bytes stand: `extra` bytes appended inside the total size.
QByteArray withBlock(QByteArray bytes, const QByteArray& extra) {
    bytes.append(extra);
    const std::uint32_t total = std::uint32_t(bytes.size());
    std::memcpy(bytes.data() + 2, &total, sizeof(total));
    return bytes;
}

TEST_F(CalculatedNet, AFileWithoutTheBlockReadsAsNotCalculatedAndADamagedBlockIsRefused) {
    ASSERT_TRUE(w.link.saveNet(0));
    const QByteArray older = core::readFile(netFile);
    std::uint32_t records = 0;
    std::memcpy(&records, older.constData() + 6, sizeof(records));
    calculate();
    ASSERT_TRUE(w.link.saveNet(0));
    // The block is the flag word alone; the records are those of the same net saved before.
    EXPECT_EQ(core::readFile(netFile).size(), older.size() + 4);
    EXPECT_EQ(core::readFile(netFile).right(4), QByteArray("\x01\x00\x00\x00", 4));

    struct Case {
        const char* name;
        QByteArray bytes;
        int flags;  ///< -1: refused
    };
    const Case cases[] = {
        {"written before the block", older, 0},
        {"with bytes after its total size", older + QByteArray("\x01\x00\x00\x00", 4), 0},
        {"a block longer than the flag word", withBlock(older, QByteArray("\x01\x00\x00\x00\x07\x00", 6)), 1},
        {"a block cut inside the flag word", withBlock(older, QByteArray("\x01\x00", 2)), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = w.folder + "/case_rcd.zq3";
        core::writeFile(path, c.bytes);
        ZqCalcElementList_t_ back;
        installPipeNetFactory(back);
        if (c.flags < 0) {
            EXPECT_THROW(back.load(path, 100), core::Refusal);
        } else {
            back.load(path, 100);
            EXPECT_EQ(int(back.getFlag(~0u)), c.flags);
            EXPECT_EQ(back.getCount(), long(records));
        }
        back.clearAndDestroy();
    }
}

}  // namespace
