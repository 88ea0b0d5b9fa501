/*
 * Exercises a net of pipes, tees and roots through its editing, undo, saving and mouse operations,
 * and checks it with the list's own consistency test, element counts and byte snapshots. Most
 * tests run on the Net fixture, which owns a sandbox folder and a window opened on it. A change is
 * noted in a Zq3dReverse_t_ step that saveUndo takes over; undo and redo are then compared with
 * netBytes taken before and after. Undo, corrections and root swaps can put another object in an
 * element's place, so tests keep ids and look elements up again. The tests outside the fixture
 * build a link container, undo stack, record or pipe directly.
 */
#include "bldmodel/modes/select_modes.h"
#include "bldmodel/modes/transform_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "cadkit/fixture.h"
#include "corelib/messages/frame.h"
#include "corelib/project/environment.h"
#include "corelib/xml/document.h"
#include "net_fixture.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <optional>
#include <random>
#include <set>
#include <stdexcept>

namespace bldmodel {
namespace {

using testing::NetWindow;
using testing_support::errorOf;
using testing_support::HasText;
using namespace testkinds;

/// Takes the write permission of a folder away, and where that does not bind (the super-user), marks it
/// immutable.
class ReadOnlyFolder {
public:
    // Permission bits are tried first and then probed, because the super-user writes past them.
    // The chattr call runs only if the folder can still be written, and its exit code decides
    // whether the destructor has a flag to take back.
    explicit ReadOnlyFolder(QString path) : sPath(std::move(path)) {
        // Read and execute stay, so the folder can still be entered and the files in it can still
        // be read while it is locked.
        QFile::setPermissions(sPath, QFile::ReadOwner | QFile::ExeOwner);
        if (!writable())
            return;
        bImmutable = QProcess::execute("chattr", {"+i", sPath}) == 0;
    }
    // The immutable flag has to go before the permissions, since the system refuses a permission
    // change on a folder that still carries it. The owner then gets all three rights, whatever the
    // folder had before.
    ~ReadOnlyFolder() {
        if (bImmutable)
            QProcess::execute("chattr", {"-i", sPath});
        QFile::setPermissions(sPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Probes the folder anew on each call. It returns false where neither measure took effect, and
    // the calling test then skips itself instead of expecting a failure that cannot happen.
    bool holds() const { return !writable(); }

private:
    // Finds out by creating a file instead of reading permission bits, because the bits do not
    // tell what the current user can really do. The probe is removed afterwards; after a failed
    // open there is nothing to remove.
    bool writable() const {
        QFile probe(sPath + "/.probe");
        const bool ok = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return ok;
    }
    QString sPath;
    // True only after chattr +i reported success, so the destructor does not run chattr for a flag
    // that was not set.
    bool bImmutable = false;
};

// The members depend on their order. The sandbox comes first, then the environment file, then the
// window that works in the sandbox folder. Destruction runs backwards, so the window is gone
// before its folder is.
class Net : public ::testing::Test {
protected:
    testing_support::Sandbox sandbox;
    // The fixture's own home needs the environment file that the net's message frames read.
    const bool environment = (corelib::createDefaultEnvironment(), true);
    std::unique_ptr<NetWindow> window = std::make_unique<NetWindow>(sandbox.folder.path());

    // Goes through the current window on each call, so after reopen() it gives the new window's
    // list. Element pointers taken before a reopen belong to the closed window and must not be
    // used.
    ZqCalcElementList_t_& list() { return window->container.elements(); }
    // The old window is destroyed first, so that two windows do not work in the same folder at
    // once. Assigning the new window without the reset would build it while the old one is still
    // open.
    void reopen() {
        window.reset();
        window = std::make_unique<NetWindow>(sandbox.folder.path());
    }
    /// Root at the origin, a pipe along x, a riser from its middle and a branch from the riser's middle.
    void buildScriptedNet() {
        // A failed ASSERT in this helper ends the helper and not the test that called it. The
        // pipes also have to come in this order: the riser starts on the first pipe and the branch
        // starts on the riser, so both need something to divide.
        auto* root = new TestRoot();
        ASSERT_TRUE(window->place(root));
        ASSERT_TRUE(window->pipe({0, 0, 0}, {4000, 0, 0}));
        ASSERT_TRUE(window->pipe({2000, 0, 0}, {2000, 0, 3000}));
        ASSERT_TRUE(window->pipe({2000, 0, 1500}, {2000, 3000, 1500}));
    }
    /// The root kinds of net kind 0 (active mutant 1, passive 0) and two roots placed, both active: `first` (a plain
    /// root when none is given) at the origin and a plain one 5 m along y. The ids of the two.
    std::pair<std::uint32_t, std::uint32_t> placeTwoRoots(ZqElementsABC_t_* first = nullptr) {
        // The arguments are kind, variant and index of the net kind. The kinds are registered
        // before the roots are placed, and getCurrentRoot and swapRoots later tell active from
        // passive by these variants.
        window->link.addActiveRootKind(Root, 1, 0);
        window->link.addPassiveRootKind(Root, 0, 0);
        if (!first)
            first = new TestRoot();
        auto* second = new TestRoot();
        second->open(0).aPos = ZqVectorLong_t_(0, 5000, 0);
        // A fatal ASSERT cannot be used in a lambda that returns a value, so a failure is recorded
        // with ADD_FAILURE and 0 is returned as id. Callers therefore check HasFailure() before
        // they look up either id.
        const auto placed = [&](ZqElementsABC_t_* root) -> std::uint32_t {
            if (window->place(root))
                return root->getId();
            ADD_FAILURE() << "a root was not placed";
            return 0;
        };
        const std::uint32_t firstId = placed(first);
        return {firstId, placed(second)};
    }
};

TEST_F(Net, AScriptedNetStaysConsistentAndABranchRemovedUnitesTheRiser) {
    buildScriptedNet();
    EXPECT_TRUE(list().test(nullptr, 0));
    // Three pipes were drawn. The riser splits the first at x = 2000 and the branch splits the
    // riser at z = 1500, which gives 3 + 2 = 5 pipes and one tee for each split.
    EXPECT_EQ(window->ofKind(Pipe).size(), 5u);  // the first pipe and the riser are divided
    EXPECT_EQ(window->ofKind(Tee).size(), 2u);
    const ZqElementsABC_t_* branch = window->container.document()->findElem(ZqVectorLong_t_(2000, 2000, 1500), true);
    ASSERT_NE(branch, nullptr);
    window->erase(branch->getId());
    EXPECT_TRUE(list().test(nullptr, 0));
    EXPECT_EQ(window->ofKind(Tee).size(), 1u);
    // The point at z = 2500 lies on the upper half of the divided riser, which began at z = 1500.
    // Finding a pipe there that runs from 0 to 3000 shows that the two halves became one pipe
    // again, not just that the tee is gone.
    const ZqElementsABC_t_* riser = window->container.document()->findElem(ZqVectorLong_t_(2000, 0, 2500), true);
    ASSERT_NE(riser, nullptr);
    EXPECT_EQ(riser->open(0).aPos, ZqVectorLong_t_(2000, 0, 0));
    EXPECT_EQ(riser->open(1).aPos, ZqVectorLong_t_(2000, 0, 3000));
}

TEST_F(Net, TheDrawingGoesToTheFileTheUserChoosesAndNowhereWhenHeCancels) {
    buildScriptedNet();
    // Stands in for the user: it notes the path it was offered and gives back a prepared answer,
    // where an empty string means that the dialog was cancelled.
    struct Asking : testing::RefusingDialogs {
        QString proposed;
        QString answer;
        QString askDxfFileName(const QString& path) override {
            proposed = path;
            return answer;
        }
    } dialogs;
    window->link.setWinData(&window->host, nullptr, &dialogs);
    const QString proposed = window->container.calcData()->sModulPath + "_net.dxf";
    const QString chosen = sandbox.folder.path() + "/anders.dxf";
    // The cancelled case has to run first. The second pass really writes the chosen file, and with
    // the order turned round that file would still be there when the cancelled pass checks that
    // nothing was written.
    for (const QString& answer : {QString(), chosen}) {
        dialogs.answer = answer;
        EXPECT_EQ(window->link.exportDxf(), !answer.isEmpty());
        EXPECT_EQ(dialogs.proposed, proposed);
        EXPECT_FALSE(QFile::exists(proposed));
        EXPECT_EQ(QFile::exists(chosen), !answer.isEmpty());
    }
}

TEST_F(Net, ARunOfPipesEndsAtItsFittings) {
    buildScriptedNet();
    // The right half of the first pipe runs from the tee at x = 2000 to 4000. These two pipes
    // carry on to 5000 and 6000 without a fitting in between, so the run has three pipes, with its
    // ends at 2000 and 6000.
    ASSERT_TRUE(window->pipe({4000, 0, 0}, {5000, 0, 0}));
    ASSERT_TRUE(window->pipe({5000, 0, 0}, {6000, 0, 0}));
    Zq3dData_t_& document = window->document;
    ZqElementsABC_t_* middle = document.findElem(ZqVectorLong_t_(4500, 0, 0), false);
    ASSERT_NE(middle, nullptr);
    ZqNetEditing_t_& editing = window->container.netEditing();
    EXPECT_TRUE(editing.findWayElements(middle));
    EXPECT_EQ(window->container.found().getCount(), 3);  // from the tee to the free end
    editing.findWayEndElements(middle);
    // Both searches fill the same found list, so the count of the whole run has to be read before
    // the ends are searched. The reference stays on that list, which is why the later search from
    // the tee shows up in it as well.
    ZqElementList_t_& ends = window->container.found();
    ASSERT_EQ(ends.getCount(), 2);
    EXPECT_EQ(ends[0]->open(0).aPos, ZqVectorLong_t_(2000, 0, 0));
    EXPECT_EQ(ends[1]->open(1).aPos, ZqVectorLong_t_(6000, 0, 0));
    ZqElementsABC_t_* tee = window->ofKind(Tee).front();
    editing.findWayEndElements(tee);
    EXPECT_TRUE(ends.isEmpty());  // both of its first openings lead to pipes
}

TEST_F(Net, ARunWithAThirdEndIsRefused) {
    // A leads to B, but B's own links lead to two elements that end runs: B would be the second end twice over,
    // which consistent links never give.
    std::vector<ZqElementsABC_t_*> pipes;
    // The pipes lie 3000 apart so that none joins another when placed. The links the test needs
    // are set by hand afterwards, and in one direction only.
    for (std::int32_t y : {0, 3000, 6000, 9000})
        pipes.push_back(window->pipe({0, y, 0}, {2000, y, 0}));
    // window->pipe gives null when it fails. All four are checked before any of them is
    // dereferenced.
    ASSERT_EQ(std::count(pipes.begin(), pipes.end(), nullptr), 0);
    ZqElementsABC_t_* a = pipes[0];
    ZqElementsABC_t_* b = pipes[1];
    for (ZqElementsABC_t_* fitting : {pipes[2], pipes[3]})
        fitting->setWorkFlag(ZqElementsABC_t_::ZqWork_Consumer);
    a->open(1).setNeighbour(b);
    b->open(0).setNeighbour(pipes[2]);
    b->open(1).setNeighbour(pipes[3]);
    ZqNetEditing_t_& editing = window->container.netEditing();
    // Collecting the run still succeeds and finds a and b, because the two consumers stop it. The
    // contradiction comes to light only when the ends of the same run are asked for.
    ASSERT_TRUE(editing.findWayElements(a));
    EXPECT_EQ(window->container.found().getCount(), 2);
    EXPECT_THAT(errorOf([&] { editing.findWayEndElements(a); }).description(),
                HasText("ZQ_UNREACH: extreme unknown error"));
}

TEST_F(Net, TheCorrespondingPipeRunsAtTheDoublePipeDistance) {
    // The three pipes are parallel, of equal length and run the same way, at 400 and 900 from the
    // supply. Only the distance is left to tell the partner from the third pipe.
    ZqElementsABC_t_* supply = window->pipe({0, 0, 0}, {4000, 0, 0});
    ZqElementsABC_t_* back = window->pipe({0, 400, 0}, {4000, 400, 0});
    ASSERT_TRUE(window->pipe({0, 900, 0}, {4000, 900, 0}));
    ASSERT_TRUE(supply && back);
    std::uint16_t corrOpen = 0, startOpen = 0;
    ZqElementsABC_t_* start = nullptr;
    // corrOpen, start and startOpen are results. The search begins at opening 1 of the supply and
    // finds the partner at once, so start comes back as the supply itself and both opening numbers
    // are 1.
    EXPECT_EQ(window->container.netEditing().findCorresponding(corrOpen, supply, 1, start, startOpen), back);
    EXPECT_EQ(corrOpen, 1);
    EXPECT_EQ(start, supply);
    EXPECT_EQ(startOpen, 1);
    // With the distance set to 900 the pipe at 400 no longer fits. The check asks only that it is
    // not the answer and leaves open what is found instead.
    window->container.lDoubleDistance = 900;
    EXPECT_NE(window->container.netEditing().findCorresponding(corrOpen, supply, 1, start, startOpen), back);
}

TEST_F(Net, UndoingEveryStepGivesTheEmptyNetAndRedoingGivesItBack) {
    const QByteArray empty = window->netBytes();
    buildScriptedNet();
    // The seed is fixed, and the raw numbers are reduced with % instead of a standard
    // distribution, whose results may differ between libraries. A failing step can so be repeated
    // from the trace of step, operation and id.
    std::mt19937 random(11);
    for (int step = 0; step < 40; ++step) {
        // Fetched anew in each step, because the operations below add, divide, replace and remove
        // pipes and leave older pointers stale.
        std::vector<ZqElementsABC_t_*> pipes = window->ofKind(Pipe);
        ZqElementsABC_t_* p = pipes[random() % pipes.size()];
        const unsigned op = random() % 4;
        SCOPED_TRACE(::testing::Message() << "step " << step << " op " << op << " id " << p->getId());
        switch (op) {
        case 0: {
            // Continue a free end straight on, or branch off the middle of a pipe.
            const ZqVectorLong_t_ a = p->open(0).aPos, b = p->open(1).aPos;
            // A free end is continued by the pipe's own length: one from x = 2000 to 4000 gets a
            // successor from 4000 to 6000. Otherwise a branch rises from the middle by 700 to
            // 1100, in steps of 100. The result is not checked, since a pipe that is refused must
            // leave a consistent net too.
            if (!p->open(1).hasNeighbour())
                window->pipe(b, b + (b - a));
            else
                window->pipe((a + b) / 2, (a + b) / 2 + ZqVectorLong_t_(0, 0, 700 + std::int32_t(random() % 5) * 100));
            break;
        }
        case 1:
            // Keeps the net from running out of pipes, because the choice of p takes a remainder
            // by pipes.size() and needs at least one. Removing a pipe can also unite the
            // neighbours at its ends, so the number may fall by more than one.
            if (pipes.size() > 3)
                window->erase(p->getId());
            break;
        case 2: {
            auto step2 = std::make_unique<Zq3dReverse_t_>(3);
            ZqElementsABC_t_* copy = p->clone();
            // The clone keeps the id, which replace demands of a successor. The changed serial
            // number makes the exchange visible in the net's bytes, so undo and redo have
            // something to restore.
            copy->setSerialNum(p->getStoredSerialNum() + 1);
            window->document.netEditing().replace(p, copy, step2.get());
            window->container.saveUndo(std::move(step2), true);
            break;
        }
        case 3: {
            // A corrected copy of another variant takes the pipe's place; an unchanged copy is dropped.
            auto step3 = std::make_unique<Zq3dReverse_t_>(3);
            ZqElementList_t_ copies;
            ZqElementsABC_t_* corrected = p->clone();
            // Adding one modulo 3 gives a different variant whatever the pipe has now: 0 becomes
            // 1, 1 becomes 2 and 2 becomes 0. The copy therefore counts as changed.
            corrected->setMutant((p->getMutant() + 1) % 3);
            copies.add(corrected);
            // Takes the pipe after p and wraps from the last to the first. With a single pipe this
            // is p itself, and no second copy is added.
            const ZqElementsABC_t_* other =
                pipes[(std::find(pipes.begin(), pipes.end(), p) - pipes.begin() + 1) % pipes.size()];
            if (other != p)
                copies.add(other->clone());
            // The id is read before the correction, as p is out of the net afterwards. The check
            // below compares pointers: the net must hold the very copy that was handed in, so the
            // list of copies is cleared without destroying its elements.
            const std::uint32_t id = p->getId();
            window->document.netEditing().correctElements(step3.get(), copies, true);
            copies.clear();
            window->container.saveUndo(std::move(step3), true);
            EXPECT_EQ(list().getElem(id), corrected);
            break;
        }
        }
        ASSERT_TRUE(list().test(nullptr, 0)) << "step " << step;
    }
    // Makes sure the random part really recorded steps. Without a lower bound the round trip below
    // would also pass for a net that had hardly changed.
    EXPECT_GT(window->container.undoStack().getCount(), 25u);
    const QByteArray full = window->netBytes();
    // undo() returns false when no step is left, which ends the loop. It goes back past the random
    // steps and through the scripted net, so the bytes must match those taken before anything was
    // placed.
    while (window->container.undo())
        ASSERT_TRUE(list().test(nullptr, 0));
    EXPECT_EQ(window->netBytes(), empty);
    while (window->container.redo())
        ASSERT_TRUE(list().test(nullptr, 0));
    EXPECT_EQ(window->netBytes(), full);
}

// The corrected half and the pipe it was divided from share a line, and its neighbours touch its
// ends. The copy must still replace nothing but the half, so the tees and the variants of the
// other pipes are checked along with it.
TEST_F(Net, ACorrectedCopyReplacesOnlyTheElementWhoseOpeningsItShares) {
    buildScriptedNet();
    const QByteArray before = window->netBytes();
    // The right half of the first pipe starts at the tee that the riser made.
    ZqElementsABC_t_* half = window->document.findElem(ZqVectorLong_t_(3000, 0, 0), true);
    ASSERT_NE(half, nullptr);
    const std::uint32_t id = half->getId();
    auto step = std::make_unique<Zq3dReverse_t_>(3);
    ZqElementList_t_ copies;
    ZqElementsABC_t_* corrected = half->clone();
    corrected->setMutant(1);
    copies.add(corrected);
    window->document.netEditing().correctElements(step.get(), copies, true);
    copies.clear();
    window->container.saveUndo(std::move(step), true);
    EXPECT_EQ(list().getElem(id), corrected);
    EXPECT_EQ(window->ofKind(Tee).size(), 2u);
    std::size_t changed = 0;
    // The pipes were made with variant 0 and the copy has variant 1, so the sum of the variants
    // counts the changed pipes. A sum of 1 means that exactly one was replaced.
    for (const ZqElementsABC_t_* p : window->ofKind(Pipe))
        changed += p->getMutant();
    EXPECT_EQ(changed, 1u);
    EXPECT_TRUE(list().test(nullptr, 0));
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(Net, ACorrectedCopyLeavesTheRingOfJoinedElementsWhole) {
    // Two joined elements, as a body and its valve: a copy of another element that lands on one of them does not
    // take its place, and the member's own corrected copy takes its place in the ring as well.
    auto [member, partner] = window->joinedPipes();
    ASSERT_TRUE(member && partner);
    ASSERT_TRUE(list().test(nullptr, 0));
    const std::uint32_t id = member->getId();
    // The foreign copy comes first because it must leave the member where it is, so that the
    // second pass starts from the same ring. The member's own copy then does replace it.
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "its own copy" : "a copy of another element");
        const QByteArray before = window->netBytes();
        const std::uint32_t mutant = member->getMutant();
        ZqElementsABC_t_* corrected = member->clone();
        corrected->setMutant((member->getMutant() + 1) % 3);
        if (!own) {
            // With a new id and no partner the copy is a different element that merely has the
            // same openings. That is what tells it from the member's own copy, which keeps the id
            // and the partner of the original.
            corrected->setId(window->document.getNewId());
            corrected->setJoinedId(0);
        }
        auto step = std::make_unique<Zq3dReverse_t_>(3);
        ZqElementList_t_ copies;
        copies.add(corrected);
        window->document.netEditing().correctElements(step.get(), copies, true);
        copies.clear();
        window->container.saveUndo(std::move(step), true);
        ZqElementsABC_t_* now = list().getElem(id);
        ASSERT_NE(now, nullptr);
        // Comparing the variant with the one noted before covers both passes: it must have changed
        // for the member's own copy and must be the same after the foreign one.
        EXPECT_EQ(now->getMutant() != mutant, own);
        // The ring is checked from both sides. The element now in the net must point at the
        // partner, and the partner's pointer must have moved to that element too, or it would
        // still refer to the one replaced.
        EXPECT_EQ(now->getJoined(), partner);
        EXPECT_EQ(partner->getJoined(), now);
        EXPECT_TRUE(list().test(nullptr, 0));
        if (own) {
            ASSERT_TRUE(window->container.undo());
            EXPECT_EQ(window->netBytes(), before);
            EXPECT_TRUE(list().test(nullptr, 0));
        }
        // After the exchange and the undo the old pointer no longer stands for the element in the
        // net, so the next pass looks it up by id.
        member = list().getElem(id);
    }
}

TEST_F(Net, AnElementOfAnotherNetKindIsNotJoined) {
    ASSERT_TRUE(window->pipe({0, 0, 0}, {4000, 0, 0}));
    const auto otherKind = [] {
        // The pipe starts exactly where the placed one ends, at x = 4000. Position alone would
        // join them, and only the net kind, 1 against 0, speaks against it.
        auto* p = new TestPipe({4000, 0, 0}, {6000, 0, 0});
        p->open(0).nNetKind = p->open(1).nNetKind = 1;
        return p;
    };
    Zq3dData_t_& document = window->document;
    const long before = list().getCount();
    {
        // A trial leaves nothing behind and names the opening.
        ZqElementsABC_t_* trial = otherKind();
        trial->setId(document.getNewId());
        Zq3dReverse_t_ record(1);
        bool final = false;
        EXPECT_FALSE(document.netEditing().add(trial, &record, nullptr, final, nullptr, nullptr, true));
        EXPECT_TRUE(record.isEmpty());
        EXPECT_EQ(list().getCount(), before);
        // Opening 0 is the one that lies on the end of the placed pipe, so it is named as the one
        // that failed. The other opening, at x = 6000, touches nothing.
        EXPECT_EQ(document.netEditing().targets().getErrOpening(), 0);
        EXPECT_EQ(document.netEditing().targets().getTarget(0).aResult.eOpeningKind, 15);
        // A refused trial is not taken into the net and still belongs to the caller, who has to
        // delete it.
        delete trial;
    }
    // For good it stays, unjoined and recorded.
    ZqElementsABC_t_* placed = otherKind();
    placed->setId(document.getNewId());
    auto step = std::make_unique<Zq3dReverse_t_>(1);
    bool final = true;
    // With false as its last argument, add reports the failed join through its result but still
    // puts the element into the net. It must therefore not be deleted here, unlike the trial
    // above, and the step has a note that undo can use.
    EXPECT_FALSE(document.netEditing().add(placed, nullptr, step.get(), final, nullptr, nullptr, false));
    EXPECT_FALSE(step->isEmpty());
    EXPECT_EQ(list().getElem(placed->getId()), placed);
    EXPECT_FALSE(placed->open(0).hasNeighbour());
    window->container.saveUndo(std::move(step), true);
    EXPECT_TRUE(list().test(nullptr, 0));
    // One of the same kind joins.
    EXPECT_TRUE(window->pipe({2000, 0, 0}, {2000, 0, 1500}));
}

TEST_F(Net, AUniversalPipeTakesTheNetKindOfWhatItJoins) {
    ZqElementsABC_t_* pipe = window->pipe({0, 0, 0}, {4000, 0, 0});
    ASSERT_NE(pipe, nullptr);
    // The kind is changed on the placed pipe directly, so the universal pipe meets a neighbour
    // whose kind differs from the 0 that the other pipes here are made with.
    for (auto& o : pipe->openings())
        o.nNetKind = 1;
    auto* universal = new ZqUniversalPipe_t_();
    universal->open(0).aPos = ZqVectorLong_t_(4000, 0, 0);
    universal->open(1).aPos = ZqVectorLong_t_(6000, 0, 0);
    ASSERT_TRUE(window->place(universal));
    // Opening 0 alone touches the other pipe, yet both openings take over kind 1 and the variant
    // follows it. What is joined to the far end later thus meets the same kind.
    EXPECT_EQ(universal->getMutant(), 1u);
    EXPECT_EQ(universal->open(0).nNetKind, 1);
    EXPECT_EQ(universal->open(1).nNetKind, 1);
    EXPECT_TRUE(universal->open(0).hasNeighbour());
}

TEST_F(Net, ASelectionTakesTheAdditionalElementsOfItsMainsAndWholeRingsOfPartners) {
    using E = ZqElementsABC_t_;
    std::vector<std::uint32_t> pipes;
    // Gives five pipes, at y = 0, 3000, 6000, 9000 and 12000, too far apart to join each other.
    for (std::int32_t y = 0; y < 15000; y += 3000)
        pipes.push_back(window->pipe({0, y, 0}, {4000, y, 0})->getId());
    // Hangs an additional element on a main. The link goes one way: the extra's opening points at
    // the main, while the main gets just the mark that it has extras. Link and mark are set before
    // the extra enters the net.
    const auto hang = [&](std::uint32_t mainId, std::int32_t x) {
        auto* extra = new TestRoot();
        extra->setWorkFlag(E::ZqWork_Extra);
        extra->open(0).aPos = list().getElem(mainId)->open(0).aPos + ZqVectorLong_t_(x, 0, 0);
        extra->setId(window->document.getNewId());
        extra->open(0).setNeighbour(list().getElem(mainId));
        list().getElem(mainId)->setDbFlag(E::ZqGetExtra);
        window->document.netEditing().drawAndAdd(extra);
        return extra->getId();
    };
    const std::uint32_t first = hang(pipes[0], 1000), second = hang(pipes[0], 3000);
    // This extra and its main are not selected. They are there to show that the selection does not
    // reach into pipes that have nothing to do with the chosen ones.
    hang(pipes[1], 2000);
    // Pipes 2, 3 and 4 are partners in one ring.
    E* a = list().getElem(pipes[2]);
    E* b = list().getElem(pipes[3]);
    E* c = list().getElem(pipes[4]);
    a->setJoined(b);
    b->setJoined(c);
    c->setJoined(a);

    ZqModeBranch_t_ mode(window->container);
    // Two elements are chosen: the main with two extras and the middle member of the ring. Two
    // extras and the two other partners have to come in, which makes six.
    mode.aCurFoundList.add(list().getElem(pipes[0]));
    mode.aCurFoundList.add(b);
    mode.completeCurFoundList();
    std::vector<std::uint32_t> taken;
    for (E* e : mode.aCurFoundList)
        taken.push_back(e->getId());
    std::vector<std::uint32_t> expected{pipes[0], pipes[2], pipes[3], pipes[4], first, second};
    // The found list is compared in the order it has, and only the expectation is sorted. The
    // completed list must therefore come out by ascending id and without duplicates.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(taken, expected) << "the second pipe and its extra were not found";

    // Without extras or partners the found list stays as it is.
    mode.aCurFoundList.clear();
    // Starts from an extra instead of a main. The main it hangs on must not be drawn in, since the
    // completion goes from main to extras and not back.
    mode.aCurFoundList.add(list().getElem(first));
    mode.completeCurFoundList();
    ASSERT_EQ(mode.aCurFoundList.getCount(), 1);
    EXPECT_EQ(mode.aCurFoundList[0]->getId(), first);
}

TEST_F(Net, ExtraElementsLeaveWithTheirMainAndItsMarkWithTheLastOfThem) {
    using E = ZqElementsABC_t_;
    ZqElementsABC_t_* main = window->pipe({0, 0, 0}, {4000, 0, 0});
    ASSERT_NE(main, nullptr);
    const std::uint32_t mainId = main->getId();
    const auto hang = [&](std::int32_t x) {
        auto* extra = new TestRoot();
        extra->setWorkFlag(E::ZqWork_Extra);
        extra->open(0).aPos = ZqVectorLong_t_(x, 0, 0);
        extra->setId(window->document.getNewId());
        extra->open(0).setNeighbour(list().getElem(mainId));
        list().getElem(mainId)->setDbFlag(E::ZqGetExtra);
        window->document.netEditing().drawAndAdd(extra);
        return extra->getId();
    };
    const std::uint32_t first = hang(1000), second = hang(3000);
    ASSERT_TRUE(list().test(nullptr, 0));
    window->erase(first);
    // The second extra still hangs on the main, so the mark has to stay. The main is looked up by
    // id each time instead of through the first pointer.
    EXPECT_TRUE(list().getElem(mainId)->getDbFlag(E::ZqGetExtra));
    window->erase(second);
    EXPECT_FALSE(list().getElem(mainId)->getDbFlag(E::ZqGetExtra));
    EXPECT_TRUE(list().test(nullptr, 0));

    hang(1000);
    hang(2000);
    const long count = list().getCount();
    // Removing the main takes its extras along; with a list for them nothing is destroyed.
    auto step = std::make_unique<Zq3dReverse_t_>(2);
    ZqElementList_t_ removed;
    // The list given last receives the main and its two extras, which then belong to the caller.
    // The element count falls by the same three.
    window->document.netEditing().remove(list().getElem(mainId), step.get(), nullptr, true, &removed);
    window->container.saveUndo(std::move(step), true);
    EXPECT_EQ(removed.getCount(), 3);
    EXPECT_EQ(list().getCount(), count - 3);
    // The removed elements are destroyed before undo is called. Undo must still bring back all
    // three, so the step cannot lean on these objects and has to hold its own state of them.
    removed.clearAndDestroy();
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(list().getCount(), count);
    EXPECT_TRUE(list().test(nullptr, 0));
}

TEST_F(Net, AnElementThatStillNeedsItsOrientationIsPlacedProvisionally) {
    Zq3dData_t_& document = window->document;
    auto* pipe = new TestPipe({0, 0, 0}, {4000, 0, 0});
    pipe->setId(document.getNewId());
    pipe->setWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen);
    bool final = true;
    ZqElementsABC_t_* element = pipe;
    // A trial with neither of the two records cannot place an element whose orientation is open,
    // and so it ends in an error instead of a plain false.
    EXPECT_THAT(errorOf([&] {
                    document.netEditing().add(element, nullptr, nullptr, final, nullptr, nullptr, true);
                }).description(),
                HasText("3dDataError: element need a orientation"));
    Zq3dReverse_t_ provisional(1);
    auto record = std::make_unique<Zq3dReverse_t_>(1);
    EXPECT_TRUE(document.netEditing().add(element, &provisional, record.get(), final, nullptr, nullptr, false));
    // final goes in as true and comes back as false: the element is in the net, but for now only.
    // Its note is therefore in the provisional record, and the one meant for undo stays empty.
    EXPECT_FALSE(final);
    EXPECT_FALSE(element->getWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen));
    EXPECT_FALSE(provisional.isEmpty());
    EXPECT_TRUE(record->isEmpty());

    // An element put in place of another must carry its id; the dying one is noted first.
    auto* stranger = new TestPipe({0, 0, 0}, {4000, 0, 0});
    stranger->setId(element->getId() + 1);
    Zq3dReverse_t_ step(3);
    EXPECT_THROW(document.netEditing().replace(element, stranger, &step), corelib::ZqExceptionError_t_);
    // The note is written before the id is checked, so the step is not empty although replace
    // threw. The old element is still in the list, and the stranger was not taken over and has to
    // be deleted here.
    EXPECT_FALSE(step.isEmpty());
    EXPECT_EQ(list().getElem(element->getId()), element);
    delete stranger;
}

TEST_F(Net, ChangingTheVariantOfAllElementsOfAKindIsOneStep) {
    buildScriptedNet();
    const QByteArray before = window->netBytes();
    const std::size_t pipes = window->ofKind(Pipe).size();
    auto step = std::make_unique<Zq3dReverse_t_>(4);
    // This form of replace takes a kind and turns its variant 0 into variant 1. The exchanges
    // share one record, so the single undo below has to bring back all of them.
    window->document.netEditing().replace(step.get(), Pipe, 0, 1);
    window->container.saveUndo(std::move(step), true);
    for (const ZqElementsABC_t_* p : window->ofKind(Pipe))
        EXPECT_EQ(p->getMutant(), 1u);
    EXPECT_EQ(window->ofKind(Pipe).size(), pipes);
    EXPECT_TRUE(list().test(nullptr, 0));
    // Still hit where they were drawn.
    EXPECT_NE(window->document.findElem(ZqVectorLong_t_(2000, 2000, 1500), true), nullptr);
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(Net, APreviewThatIsTakenBackLeavesTheNetAsItWas) {
    buildScriptedNet();
    const QByteArray before = window->netBytes();
    Zq3dReverse_t_ preview(1);
    for (std::int32_t x = 0; x < 8; ++x) {
        // Takes back the pipe of the previous round before the next one is drawn; in the first
        // round the record is empty. Without it the previews would pile up at the same free end,
        // with lengths from 500 to 4000.
        preview.reverse(window->document, nullptr);
        ZqElementsABC_t_* work = new TestPipe({4000, 0, 0}, {4000 + 500 * (x + 1), 0, 0});
        work->setWorkFlag(ZqElementsABC_t_::ZqWork_Adding);
        window->document.netEditing().addTest(work, preview, true);
    }
    // The last preview is still in the net at this point. That the bytes differ proves that
    // previews are really entered, so the comparison after the final reverse means something.
    EXPECT_NE(window->netBytes(), before);
    preview.reverse(window->document, nullptr);
    EXPECT_EQ(window->netBytes(), before);
    EXPECT_TRUE(list().test(nullptr, 0));
}

TEST_F(Net, AModeWorksOnNoDeletedElementOnceItsPreviewIsTakenBack) {
    auto owned = std::make_unique<ZqModeABC_t_>(20, window->container);
    // The container takes over the mode, so a reference is kept for the test. It is good for as
    // long as the container holds this mode.
    ZqModeABC_t_& mode = *owned;
    window->container.setMode(std::move(owned));
    ZqElementsABC_t_* placed = window->pipe({0, 0, 0}, {2000, 0, 0});
    ASSERT_TRUE(placed);
    const std::uint32_t placedId = placed->getId();

    // A pipe drawn as the preview goes with it.
    mode.aMouse.vStart = ZqVectorLong_t_(0, 2000, 0);
    mode.aMouse.vCur = ZqVectorLong_t_(3000, 2000, 0);
    ASSERT_TRUE(mode.addStandardPipe(new TestPipe(), false));
    ASSERT_TRUE(mode.pWork);
    mode.undraw();
    EXPECT_EQ(mode.pWork, nullptr);

    // A placed pipe that the preview changed comes back as its former copy.
    mode.aReverse.willChanged(placed);
    mode.pWork = placed;
    mode.undraw();
    // Taking the preview back puts the noted copy in the pipe's place, so the pointer placed may
    // no longer be valid. The mode must have moved on to the element that now carries the id.
    EXPECT_EQ(mode.pWork, list().getElem(placedId));
    ASSERT_TRUE(mode.pWork);

    // One the preview left alone stays what the mode works on.
    mode.aMouse.vStart = ZqVectorLong_t_(0, 4000, 0);
    mode.aMouse.vCur = ZqVectorLong_t_(3000, 4000, 0);
    ZqElementsABC_t_* kept = mode.pWork;
    ZqElementsABC_t_* preview = new TestPipe();
    preview->open(0).aPos = mode.aMouse.vStart;
    preview->open(1).aPos = mode.aMouse.vCur;
    ASSERT_TRUE(mode.add(preview, false, true));
    mode.undraw();
    // The preview did not touch the element the mode worked on, so even the pointer must be the
    // same as before and not just the id.
    EXPECT_EQ(mode.pWork, kept);
    EXPECT_TRUE(list().test(nullptr, 0));
}

TEST_F(Net, SavedNetsReopenWithTheirSettingsAndGiveNewIdsAboveTheHighest) {
    buildScriptedNet();
    const std::uint32_t highest = list().getMaxId();
    ASSERT_TRUE(window->link.saveNet(0));
    window->link.saveData();
    EXPECT_FALSE(window->container.getFlag(ZqDataContainer_t_::Changed));
    EXPECT_EQ(window->host.pictures.size(), 1u);
    const QByteArray saved = window->netBytes();
    reopen();
    EXPECT_EQ(window->netBytes(), saved);
    EXPECT_TRUE(window->link.settings().getFirstBranch("windowCommon"));
    EXPECT_EQ(window->link.settings().getLeave("rasterSize").toInt(), 200);
    // Reading the raster size went down into the windowCommon branch. The reset leaves it again,
    // so that later use of the settings starts from the top.
    window->link.settings().reset();
    // The pipe starts at a free end and so needs no tee and divides nothing. It is the only new
    // element, which is why the highest id grows by exactly one.
    ASSERT_TRUE(window->pipe({4000, 0, 0}, {6000, 0, 0}));
    EXPECT_EQ(list().getMaxId(), highest + 1);
}

TEST_F(Net, ASaveThatFailsReportsItKeepsTheFlagsAndTheOldFile) {
    buildScriptedNet();
    ASSERT_TRUE(window->link.saveNet(0));
    QFile file(window->netPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    // Changes the net after the first save, so that the file and the net differ. Otherwise a file
    // that was overwritten after all could not be told from one left alone.
    ASSERT_TRUE(window->pipe({4000, 0, 0}, {6000, 0, 0}));
    window->container.setFlag(ZqDataContainer_t_::TimedSaveDue);
    {
        // Has its own block so that the folder can be written again before the checks below and
        // the clean-up of the sandbox. A locked folder refuses new files but not writing into an
        // existing one, so the failure expected here rests on the save creating a file in the
        // folder.
        ReadOnlyFolder readOnly(sandbox.folder.path());
        if (!readOnly.holds())
            GTEST_SKIP() << "no way to make a folder read-only here";
        EXPECT_FALSE(window->link.saveNet(0));
    }
    EXPECT_THAT(sandbox.ui.shown(), HasText("nicht gespeichert"));
    EXPECT_TRUE(window->container.getFlag(ZqDataContainer_t_::Changed));
    EXPECT_TRUE(window->container.getFlag(ZqDataContainer_t_::TimedSaveDue));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
}

TEST_F(Net, ANewWindowWritesItsDefaultSettingsAtOnce) {
    // Reads the file from disk into a separate object. Nothing has been saved by the test yet, so
    // what is found was written when the fixture opened the window.
    corelib::CZqXml settings;
    ASSERT_TRUE(settings.init(sandbox.folder.filePath("net_net.zq3"), 100));
    // inBranch tells whether the branch was there. Without the outer check a missing branch would
    // skip the lambda, and the expectations in it would pass unnoticed.
    EXPECT_TRUE(settings.inBranch("inscriptionInfo", [&] {
        EXPECT_EQ(settings.leaveInt("quickInfo"), -1);
        EXPECT_EQ(settings.getBranchCount("allInscription"), 1);
    }));
    // Colouring off at the first description; elements in the net coloured by value, those outside drawn as usual.
    EXPECT_TRUE(settings.inBranch("colorElements", [&] {
        EXPECT_EQ(settings.leaveInt("visible"), 0);
        EXPECT_EQ(settings.leaveInt("elem"), 0);
        for (const auto& [area, type] : {std::pair{"inNet", 1}, std::pair{"outNet", 0}})
            EXPECT_TRUE(settings.inBranch(area, [&] {
                EXPECT_EQ(settings.leaveInt("type"), type) << area;
                EXPECT_EQ(settings.leaveInt("color"), 766) << area;
            })) << area;
    }));
    EXPECT_TRUE(settings.inBranch("windowCommon", [&] {
        EXPECT_EQ(settings.leaveInt("undoElemCount"), 10000);
        EXPECT_EQ(settings.leaveInt("mode"), 6);
        EXPECT_EQ(settings.leaveInt("rasterOn"), -1);
    }));
    // Saves twice on purpose. A save that added its branch instead of replacing it would leave
    // more than one windowCommon in the file.
    window->link.saveData();
    window->link.saveData();
    corelib::CZqXml again;
    ASSERT_TRUE(again.init(sandbox.folder.filePath("net_net.zq3"), 100));
    EXPECT_EQ(again.getBranchCount("windowCommon"), 1);
}

TEST_F(Net, OneRootOfANetKindIsActiveAndSwappingThemIsOneStep) {
    const auto [firstId, secondId] = placeTwoRoots();
    ASSERT_FALSE(HasFailure());
    ZqElementsABC_t_* root = nullptr;
    EXPECT_TRUE(window->link.getCurrentRoot(root, false, 0));
    EXPECT_EQ(root, list().getElem(firstId));
    EXPECT_EQ(list().getElem(secondId)->getMutant(), 0u);  // demoted
    ZqElementsABC_t_* chosen = list().getElem(secondId);
    // Counted after getCurrentRoot, because demoting the second root has already put a step on the
    // stack. The swap must add exactly one more, although it changes both roots.
    const std::size_t steps = window->container.undoStack().getCount();
    window->link.swapRoots(chosen, root, 0);
    EXPECT_EQ(window->container.undoStack().getCount(), steps + 1);
    EXPECT_EQ(list().getElem(secondId)->getMutant(), 1u);
    EXPECT_EQ(list().getElem(firstId)->getMutant(), 0u);
    window->container.undo();
    EXPECT_EQ(list().getElem(firstId)->getMutant(), 1u);
    // The window's container knows one net kind, so the highest valid index is 0. The message
    // gives the index asked for before that limit: 1/0.
    EXPECT_THAT(errorOf([&] { window->link.addActiveRootKind(Root, 1, 1); }).description(),
                HasText("index for net kind incorrect (is/want): 0..\n1/0"));
}

TEST(RootKinds, AreFoundByIndexAndABadIndexNamesItselfAndTheHighestValidOne) {
    // Net kind 0 has passive root kinds only; net kind 1 one active kind.
    ZqLinkContainer_t_ link(2);
    link.addPassiveRootKind(Root, 0, 0);
    link.addPassiveRootKind(Tee, 2, 0);
    link.addActiveRootKind(Root, 1, 1);
    EXPECT_EQ(link.getActiveRootKindCount(0), 0);
    EXPECT_EQ(link.getPassiveRootKindCount(0), 2);
    EXPECT_EQ(link.getActiveRootKindCount(1), 1);
    EXPECT_EQ(link.getPassiveRootKindCount(1), 0);
    EXPECT_EQ(link.getPassiveRootKind(1, 0).lKind, Tee);
    EXPECT_EQ(link.getPassiveRootKind(1, 0).lMutant, 2u);
    EXPECT_EQ(link.getActiveRootKind(0, 1).lKind, Root);
    EXPECT_EQ(link.getActiveRootKind(0, 1).lMutant, 1u);

    using Type = ZqLinkContainer_t_::ErrorType;
    // The text holds the index asked for and the highest valid one, which is the count less one.
    // An empty list therefore gives 0/-1, and two passive kinds give 2/1 for index 2. The getters
    // take the index of the root kind first and that of the net kind second.
    struct Case {
        std::function<void()> call;
        Type type;
        const char* text;
    };
    const char* const rootKind = "ZqLinkContainerError: index for root kind incorrect (is/want): 0..\n";
    const char* const netKind = "ZqLinkContainerError: index for net kind incorrect (is/want): 0..\n";
    const Case cases[] = {
        {[&] { link.getActiveRootKind(0, 0); }, Type::RootKindIndex, "0/-1"},  // an empty list
        {[&] { link.getActiveRootKind(1, 1); }, Type::RootKindIndex, "1/0"},
        {[&] { link.getPassiveRootKind(-1, 0); }, Type::RootKindIndex, "-1/1"},
        {[&] { link.getPassiveRootKind(2, 0); }, Type::RootKindIndex, "2/1"},
        {[&] { link.getActiveRootKind(0, 2); }, Type::NetKindIndex, "2/1"},
        {[&] { link.getPassiveRootKind(0, -1); }, Type::NetKindIndex, "-1/1"},
        {[&] { link.getActiveRootKindCount(2); }, Type::NetKindIndex, "2/1"},
        {[&] { link.getPassiveRootKindCount(-1); }, Type::NetKindIndex, "-1/1"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.text << " raised nothing";
        } catch (const ZqLinkContainer_t_::Error_t_& error) {
            EXPECT_EQ(error.type(), c.type) << c.text;
            // The wording is chosen by the expected type, so the type and the text of an error
            // have to agree. An exception of another class is not caught here and fails the test.
            const QString prefix = c.type == Type::RootKindIndex ? rootKind : netKind;
            EXPECT_EQ(error.description(), prefix + c.text);
        }
    }
}

TEST_F(Net, ASecondActiveRootIsDemotedInAStepThatUndoTakesBack) {
    const auto [firstId, secondId] = placeTwoRoots();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(list().getElem(secondId)->getMutant(), 1u);
    const QByteArray before = window->netBytes();
    const std::size_t steps = window->container.undoStack().getCount();
    ZqElementsABC_t_* root = nullptr;
    // What looks like a query changes the net: it finds two active roots, keeps the first and
    // demotes the second. That is why it has to leave an undo step of its own.
    EXPECT_TRUE(window->link.getCurrentRoot(root, false, 0));
    EXPECT_EQ(root, list().getElem(firstId));
    EXPECT_EQ(list().getElem(secondId)->getMutant(), 0u);
    EXPECT_EQ(window->container.undoStack().getCount(), steps + 1);
    const QByteArray after = window->netBytes();
    EXPECT_NE(after, before);
    EXPECT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
    EXPECT_TRUE(window->container.redo());
    EXPECT_EQ(window->netBytes(), after);
    // With one active root left, asking again changes nothing.
    root = nullptr;
    EXPECT_TRUE(window->link.getCurrentRoot(root, false, 0));
    EXPECT_EQ(window->container.undoStack().getCount(), steps + 1);
}

TEST_F(Net, ARootChoiceMadeWithTwoActiveRootsIsOneStepOrNoneWhenCancelled) {
    // Answers with the id of a root, where 0 stands for a cancelled dialog.
    struct Choosing : testing::RefusingDialogs {
        std::uint32_t answer = 0;
        std::uint32_t chooseRoot(const QString&) override { return answer; }
    } dialogs;
    // The second root comes in active, as a newly drawn one does; the choice demotes it and may then change roots.
    struct Case {
        const char* name;
        int chosen;  ///< 0: cancelled, 1: the first root, 2: the second
        std::uint32_t firstMutant, secondMutant;
    };
    // Both roots start with variant 1. Cancelling leaves 1/1. Choosing the first demotes the
    // second, 1/0. Choosing the second demotes it and then swaps the two, 0/1, and that too must
    // be a single step.
    for (const Case& c :
         {Case{"cancelled", 0, 1, 1}, Case{"the active root", 1, 1, 0}, Case{"the new root", 2, 0, 1}}) {
        reopen();
        // Each pass has a new window, so the dialogs have to be set on its link again.
        window->link.setWinData(&window->host, nullptr, &dialogs);
        const auto [firstId, secondId] = placeTwoRoots();
        ASSERT_FALSE(HasFailure());
        // A step taken back before the choice stays there to be redone when nothing changes.
        ASSERT_TRUE(window->pipe({10000, 0, 0}, {13000, 0, 0}));
        ASSERT_TRUE(window->container.undo());
        dialogs.answer = c.chosen == 0 ? 0 : c.chosen == 1 ? firstId : secondId;
        const QByteArray before = window->netBytes();
        const std::size_t steps = window->container.undoStack().getCount();
        ZqElementsABC_t_* root = nullptr;
        EXPECT_EQ(window->link.getCurrentRoot(root, true, 0), c.chosen != 0) << c.name;
        EXPECT_EQ(root, c.chosen == 0 ? nullptr : list().getElem(c.chosen == 1 ? firstId : secondId)) << c.name;
        EXPECT_EQ(list().getElem(firstId)->getMutant(), c.firstMutant) << c.name;
        EXPECT_EQ(list().getElem(secondId)->getMutant(), c.secondMutant) << c.name;
        if (c.chosen == 0) {
            EXPECT_EQ(window->container.undoStack().getCount(), steps) << c.name;
            EXPECT_EQ(window->netBytes(), before) << c.name;
            // Cancelling must not even leave an empty step. Recording a new step would give up the
            // pipe that was taken back above and could no longer be redone.
            EXPECT_TRUE(window->container.canRedo()) << c.name;
            continue;
        }
        EXPECT_EQ(window->container.undoStack().getCount(), steps + 1) << c.name;
        const QByteArray after = window->netBytes();
        ASSERT_TRUE(window->container.undo());
        EXPECT_EQ(window->netBytes(), before) << c.name << ": one undo gives both roots back as they were";
        ASSERT_TRUE(window->container.redo());
        EXPECT_EQ(window->netBytes(), after) << c.name;
    }
}

/// A root that can be joined from either side: two openings in one place, facing opposite ways.
class TwoSidedRoot : public TestRoot {
public:
    TwoSidedRoot() : TestRoot(2) {}
    // Each element class here returns its own type, because the net works with clones. The
    // inherited version would turn this root into one of its base class.
    ZqElementsABC_t_* clone() const override { return new TwoSidedRoot(*this); }
};

TEST_F(Net, SwappingRootsKeepsALinkAtTheOpeningThatHadIt) {
    const auto [firstId, secondId] = placeTwoRoots(new TwoSidedRoot());
    ASSERT_FALSE(HasFailure());
    // The pipe leaves the origin along +x and so meets just one of the two openings that share
    // this place. The checks that follow fix that it is opening 0.
    ASSERT_TRUE(window->pipe({0, 0, 0}, {4000, 0, 0}));
    ZqElementsABC_t_* root = nullptr;
    ASSERT_TRUE(window->link.getCurrentRoot(root, false, 0));
    ASSERT_EQ(root, list().getElem(firstId));
    ASSERT_TRUE(root->open(0).hasNeighbour());
    ASSERT_FALSE(root->open(1).hasNeighbour());
    const QByteArray before = window->netBytes();
    ZqElementsABC_t_* chosen = list().getElem(secondId);
    window->link.swapRoots(chosen, root, 0);
    const ZqElementsABC_t_* demoted = list().getElem(firstId);
    EXPECT_EQ(demoted->getMutant(), 0u);
    EXPECT_TRUE(demoted->open(0).hasNeighbour());
    // The free side stays free: its direction is the pipe's own, so a link there would not meet.
    EXPECT_FALSE(demoted->open(1).hasNeighbour());
    corelib::ZqFrame_t_ frame;
    EXPECT_TRUE(list().test(&frame, 0));
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
}

/// A pipe that fails when it is moved.
class UnmovablePipe : public testkinds::TestPipe {
public:
    using TestPipe::TestPipe;
    // The copy has to fail as well. With the inherited clone it would be a plain TestPipe, and a
    // move that works on copies would go through.
    ZqElementsABC_t_* clone() const override { return new UnmovablePipe(*this); }
    void transform(const ZqVectorLong_t_&, const ZqVectorLong_t_&, const ZqMatrix_t_&,
                   const ZqVectorFloat_t_&) override {
        throw std::runtime_error("cannot be moved");
    }
};

TEST_F(Net, AMoveThatFailsOnTheWayFreesWhatItTookOutOfTheNet) {
    // What is left unfreed shows only under the leak checker of the sanitizer build.
    ASSERT_TRUE(window->pipe({0, 0, 0}, {2000, 0, 0}));
    ASSERT_TRUE(window->pipe({0, 2000, 0}, {2000, 2000, 0}));
    ASSERT_TRUE(window->place(new UnmovablePipe(ZqVectorLong_t_(0, 4000, 0), ZqVectorLong_t_(2000, 4000, 0))));
    for (ZqElementsABC_t_* e : window->ofKind(Pipe))
        window->container.selected().add(e->getId());
    ASSERT_EQ(window->container.selected().getCount(), 3);
    window->container.setMode(std::make_unique<ZqModeSelectMove_t_>(window->container));
    auto* move = dynamic_cast<ZqModeSelectMove_t_*>(window->container.currentMode());
    ASSERT_TRUE(move);
    // The displacement is set directly, in place of the mouse clicks that would give it.
    move->aMove = ZqVectorLong_t_(0, 1000, 0);
    EXPECT_THROW(move->transformSelectedList(), std::runtime_error);
}

TEST_F(Net, AMoveThatFailsWhileTyingAFittingFreesTheFittingAndTheClone) {
    // The tee made for the branch is already tied to the moved pipe's clone when the run refuses it: both are
    // outside the net and point at each other. What is left unfreed shows under the leak checker.
    ZqElementsABC_t_* run = new UndividablePipe(ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(4000, 0, 0));
    ASSERT_TRUE(window->place(run));
    ZqElementsABC_t_* branch = window->pipe({2000, 2000, 0}, {2000, 4000, 0});
    ASSERT_TRUE(branch);
    window->container.selected().add(branch->getId());
    window->container.setMode(std::make_unique<ZqModeSelectMove_t_>(window->container));
    auto* move = dynamic_cast<ZqModeSelectMove_t_*>(window->container.currentMode());
    ASSERT_TRUE(move);
    move->aMove = ZqVectorLong_t_(0, -2000, 0);
    EXPECT_THROW(move->transformSelectedList(), std::runtime_error);
    // No element of the net is left pointing at something outside it.
    const std::set<const ZqElementsABC_t_*> inNet(list().begin(), list().end());
    for (const ZqElementsABC_t_* e : list()) {
        for (const ZqOpenPoint_t_& o : e->openings())
            EXPECT_TRUE(!o.pNeighbour || inNet.contains(o.pNeighbour));
        EXPECT_TRUE(!e->getJoined() || inNet.contains(e->getJoined()));
    }
}

TEST_F(Net, AStrandRunsFromAnElementUpItsParentsToTheActiveRoot) {
    window->link.addActiveRootKind(Root, 1, 0);
    auto* root = new TestRoot();
    ASSERT_TRUE(window->place(root));
    ZqElementsABC_t_* a = window->pipe({0, 0, 0}, {1000, 0, 0});
    ZqElementsABC_t_* b = window->pipe({1000, 0, 0}, {2000, 0, 0});
    ASSERT_TRUE(a && b);
    a->setParentRef(1);
    b->setParentRef(1);
    a->setSerialNum(4);
    b->setSerialNum(9);
    EXPECT_EQ(window->link.initStrangList(b->getId(), 0), b);
    // The strand consists of b, its parent a and the root. The loop asked for below leaves the
    // root out and lists the pipes from the root's side outwards.
    EXPECT_EQ(window->container.strand().getCount(), 3);
    // Gives the element of the strand with the next higher serial number: after 4 comes b with 9,
    // and after 9 there is none.
    EXPECT_EQ(window->link.getNextStrangLeaf(4), b);
    EXPECT_EQ(window->link.getNextStrangLeaf(9), nullptr);
    ZqIdList_t_ loop;
    window->link.getNetLoop(loop, nullptr, b, 0);
    EXPECT_EQ(std::vector<std::uint32_t>(loop.begin(), loop.end()),
              (std::vector<std::uint32_t>{a->getId(), b->getId()}));
}

TEST(UndoStack, DropsItsOldestStepsBeyondItsAtomLimit) {
    Zq3dUndo_t_ stack(5);
    // Builds a step with the given number of atoms. The ids differ because notes are kept per id,
    // and the second note for the same pipe must not raise the count.
    const auto stepOf = [](int atoms) {
        auto step = std::make_unique<Zq3dReverse_t_>(1);
        for (int i = 0; i < atoms; ++i) {
            TestPipe pipe;
            pipe.setId(std::uint32_t(i + 1));
            step->willChanged(&pipe);
            step->willChanged(&pipe);  // a later note of the same id changes nothing
        }
        return step;
    };
    stack.push(stepOf(2));
    stack.push(stepOf(2));
    EXPECT_EQ(stack.getAtomCount(), 4u);
    // The stack would now hold 2 + 2 + 3 = 7 atoms, over its limit of 5. The oldest step goes,
    // which leaves two steps with 2 + 3 = 5, so reaching the limit exactly is allowed.
    stack.push(stepOf(3));
    EXPECT_EQ(stack.getCount(), 2u);
    EXPECT_EQ(stack.getAtomCount(), 5u);
    stack.push(stepOf(9));  // the newest stays even when it alone is too big
    EXPECT_EQ(stack.getCount(), 1u);
    EXPECT_EQ(stack.pop()->getAtomCount(), 9u);
    EXPECT_TRUE(stack.isEmpty());
}

/// A record that takes over the notes of a later one keeps its own, older state of an id and appends the others in
/// their order, whether it had notes of its own or none; the later record ends empty.
TEST(UndoRecord, TakingOverLaterNotesKeepsTheOlderStateOfAnId) {
    for (const bool ownNotes : {false, true}) {
        SCOPED_TRACE(ownNotes ? "with notes of its own" : "empty");
        TestPipe one, two, added;
        one.setId(1);
        two.setId(2);
        added.setId(3);
        Zq3dReverse_t_ record, later;
        one.setSerialNum(10);
        if (ownNotes)
            record.willChanged(&one);
        // The serial number changes between the two notes, so the recorded state tells where it
        // came from: 10 from the record's own note, 11 from the later one.
        one.setSerialNum(11);
        later.willChanged(&one);
        later.willChanged(&two);
        later.willAdded(&added);
        record.takeOver(later);
        EXPECT_TRUE(later.isEmpty());
        std::vector<std::uint32_t> ids;
        for (const auto& atom : record.atoms())
            ids.push_back(atom.lId);
        // The order is the same in both passes. With notes of its own the record holds id 1
        // already and gets 2 and 3 appended; without any it takes over all three as they stood.
        EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3}));
        const ZqElementsABC_t_* before = &one;
        // The pointer is passed in and out: it names the element asked for and comes back pointing
        // at the state that was noted.
        ASSERT_TRUE(record.getFirstChangeOf(before));
        EXPECT_EQ(before->getStoredSerialNum(), ownNotes ? 10u : 11u);
        EXPECT_FALSE(record.wasNotAdded(&added));
        EXPECT_TRUE(record.notes(2));
        EXPECT_TRUE(record.hasNetChange());
    }
}

TEST_F(Net, SymbolsTakeTheirStartsFromTheCacheViewByView) {
    // The window reads its symbols when it is opened, so the fixture's own one is closed and a new
    // one is made after the files are in place.
    window.reset();
    corelib::createDefaultEnvironment();
    const QString folder = corelib::readEnvironment().ProgPath + "/rc/";
    QDir().mkpath(folder);
    Zq3dCommandContainer_t_ journal;
    std::vector<std::int32_t> starts;
    for (int symbol = 0; symbol < 3; ++symbol) {
        // The write position before a symbol is added is where that symbol starts. These numbers
        // are what the window must later hand out for the views.
        starts.push_back(journal.getWritePos());
        journal.add(Zq3dCommandContainer_t_::Zq3dCommand_Line);
        journal.add(ZqVectorLong_t_(0, 0, 0));
        journal.add(ZqVectorLong_t_(symbol, 1, 0));
        journal.add(Zq3dCommandContainer_t_::Zq3dCommand_End);
    }
    std::ostringstream out(std::ios::binary);
    journal.save(out, false);
    QFile cache(folder + "symbol.bin");
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    cache.write(QByteArray::fromStdString(out.str()));
    cache.close();
    corelib::CZqXml description(100);
    description.addLeave("symbol-description", "rc");
    // The first variant names a drawing for views 1 and 4, the second for view 0 alone. None of
    // the drawings is written by this test, so the starts have to come from the cache, in the
    // order the paths are listed.
    description.addBranch("element", [&] {
        description.addBranch("mutant", [&] {
            description.addBranch("view", std::int32_t(1), [&] { description.addLeave("path", "a.dxf"); });
            description.addBranch("view", std::int32_t(4), [&] { description.addLeave("path", "b.dxf"); });
        });
        description.addBranch("mutant", [&] {
            description.addBranch("view", std::int32_t(0), [&] { description.addLeave("path", "c.dxf"); });
        });
    });
    description.save(folder + "symbol.sym");
    window = std::make_unique<NetWindow>(sandbox.folder.path(), "sym", "bin");
    const auto& symbols = window->container.symbols();
    ASSERT_EQ(symbols.size(), 1u);
    ASSERT_EQ(symbols[0].aMutants.size(), 2u);
    const std::int32_t* first = symbols[0].aMutants[0].alStartPos;
    // The six views form two groups of three. Views 0 to 2 take the start given for view 1, and
    // views 3 to 5 the one given for view 4, so a view without a drawing borrows from its own
    // group.
    EXPECT_EQ(std::vector<std::int32_t>(first, first + 6),
              (std::vector<std::int32_t>{starts[0], starts[0], starts[0], starts[1], starts[1], starts[1]}));
    const std::int32_t* second = symbols[0].aMutants[1].alStartPos;
    EXPECT_EQ(second[5], starts[2]);  // comfort symbols fall back to the plain ones
}

TEST_F(Net, WithoutACacheSymbolsAreReadFromTheirDrawingsAndCached) {
    window.reset();
    corelib::createDefaultEnvironment();
    const QString folder = corelib::readEnvironment().ProgPath + "/rc/";
    // symbols.dxf is a folder in spite of its ending, and the single drawings lie in it.
    QDir().mkpath(folder + "symbols.dxf");
    // A cache that is already there would be used in place of the drawings, so it has to be gone
    // for the first start.
    QFile::remove(folder + "symbol.bin");
    const auto drawing = [&](const QString& name, int length) {
        const std::string dxf =
            cadkit_test::section("ENTITIES", cadkit_test::line("0", 0, 0, length, 0)) + cadkit_test::eof();
        core::writeFile(folder + "symbols.dxf/" + name, QByteArray::fromStdString(dxf));
    };
    drawing("a.dxf", 100);
    drawing("b.dxf", 200);
    const auto describe = [&](const QString& secondPath) {
        corelib::CZqXml description(100);
        description.addLeave("symbol-description", "rc");
        description.addBranch("element", [&] {
            description.addBranch("mutant", [&] {
                description.addBranch("view", std::int32_t(2), [&] { description.addLeave("path", "a.dxf"); });
                description.addBranch("view", std::int32_t(4), [&] { description.addLeave("path", secondPath); });
            });
        });
        description.save(folder + "symbol.sym");
    };
    describe("b.dxf");
    window = std::make_unique<NetWindow>(sandbox.folder.path(), "sym", "bin");
    const std::int32_t* pos = window->container.symbols().at(0).aMutants.at(0).alStartPos;
    // The first drawing is written at the very beginning of the commands, so its start is 0 and
    // serves view 0 as well. The second follows it and must start later.
    EXPECT_EQ(pos[0], 0);
    EXPECT_EQ(pos[2], 0);
    EXPECT_GT(pos[4], 0);
    EXPECT_EQ(pos[3], pos[4]);
    // Copied because pos points into data of the current window, which is replaced below.
    const std::vector<std::int32_t> read(pos, pos + 6);
    ASSERT_TRUE(QFile::exists(folder + "symbol.bin"));

    // The cache is taken on the next start: the drawings are not opened again.
    QFile::remove(folder + "symbols.dxf/b.dxf");
    window = std::make_unique<NetWindow>(sandbox.folder.path(), "sym", "bin");
    pos = window->container.symbols().at(0).aMutants.at(0).alStartPos;
    EXPECT_EQ(std::vector<std::int32_t>(pos, pos + 6), read);

    // A missing drawing without a cache is the window's load error, and writes no cache.
    QFile::remove(folder + "symbol.bin");
    window.reset();
    // The window is built inside the call, as the error comes from its constructor. Both the cache
    // and one drawing are gone by now, so there is no source left for the second symbol.
    EXPECT_THAT(testing_support::errorOf([&] { NetWindow broken(sandbox.folder.path(), "sym", "bin"); }).description(),
                testing_support::HasText("symbol data"));
    EXPECT_FALSE(QFile::exists(folder + "symbol.bin"));
}

namespace {

/// A pipe whose mask data is its serial number, field 1 of the copy.
class NumberedPipe : public testkinds::TestPipe {
public:
    using TestPipe::TestPipe;
    ZqElementsABC_t_* clone() const override { return new NumberedPipe(*this); }
    // The field list ends at the first negative number and may be null. The change is reported to
    // the container only if the number was not 7 before, which is how an element that already
    // matches can stay out of the step.
    std::int32_t copyMaskData(ZqDataContainer_t_* container, ZqMaskPair_t_*, bool, std::uint16_t,
                              const std::int16_t* fields) override {
        for (const std::int16_t* f = fields; f && *f >= 0; ++f)
            if (*f == 1 && getStoredSerialNum() != 7) {
                setSerialNum(7);
                container->setChanged(true);
            }
        return 0;
    }
};

class GroupDialogs : public bldmodel::testing::RefusingDialogs {
public:
    bool confirm = true;
    std::int32_t scopeShown = -1;
    std::int32_t scopeChosen = -1;  ///< -1 keeps the one shown
    // Notes the scope it is offered, puts in another one if the test asks for it, and answers with
    // confirm, where false means cancelled. The data is reset after reading so that the new value
    // is set from the top.
    bool editGroupData(corelib::CZqXml& data) override {
        core::Variant v;
        data.getFirstLeave("scope", v);
        scopeShown = v.toInt();
        if (scopeChosen >= 0) {
            data.reset();
            data.setLeave("scope", core::Variant(scopeChosen));
        }
        return confirm;
    }
};

}  // namespace

TEST_F(Net, GroupDataCopiesTheChosenFieldsToTheMatchingElementsAsOneStep) {
    GroupDialogs dialogs;
    window->link.setWinData(&window->host, nullptr, &dialogs);
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 3; ++i) {
        auto* p = new NumberedPipe(ZqVectorLong_t_(0, i * 3000, 0), ZqVectorLong_t_(2000, i * 3000, 0));
        ASSERT_TRUE(window->place(p));
        ids.push_back(p->getId());
    }
    const QByteArray before = window->netBytes();
    const std::size_t steps = window->container.undoStack().getCount();
    // Looks the element up on each call, since copying the data and undoing it may put another
    // object under the same id.
    const auto serial = [&](std::uint32_t id) { return list().getElem(id)->getStoredSerialNum(); };

    dialogs.confirm = false;
    window->link.groupData(ids[0], nullptr, 0, {1}, {"Nummer"}, false);
    EXPECT_EQ(dialogs.scopeShown, ZqGroupData_all_visible);
    EXPECT_EQ(window->netBytes(), before);

    // Only the selected ones, when there is a selection.
    dialogs.confirm = true;
    window->container.selected().add(ids[1]);
    // Adding an id does not by itself tell the container that there is a selection. The flag is
    // cleared here by hand, and the dialog then offers the selected elements instead of the
    // visible ones.
    window->container.resetFlag(ZqDataContainer_t_::SelectionVoid);
    window->link.groupData(ids[0], nullptr, 0, {1}, {"Nummer"}, false);
    EXPECT_EQ(dialogs.scopeShown, ZqGroupData_selected);
    EXPECT_EQ(serial(ids[0]), 0u);
    EXPECT_EQ(serial(ids[1]), 7u);
    EXPECT_EQ(serial(ids[2]), 0u);
    EXPECT_EQ(window->container.undoStack().getCount(), steps + 1);

    // The user widens the scope: the rest follow; what was the same already is no part of the step.
    dialogs.scopeChosen = ZqGroupData_all;
    window->link.groupData(ids[0], nullptr, 0, {1}, {"Nummer"}, false);
    EXPECT_EQ(serial(ids[0]), 7u);
    EXPECT_EQ(serial(ids[2]), 7u);
    ASSERT_EQ(window->container.undoStack().getCount(), steps + 2);
    ASSERT_TRUE(window->container.undo());
    // The second step changed the first and third pipe only, as this one already had 7. Undoing
    // that step must therefore leave its 7 alone, and the next undo takes it back.
    EXPECT_EQ(serial(ids[1]), 7u);
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
    // The dialogs live in this test body, while the window lives until the fixture is destroyed,
    // so the link must let go of them first.
    window->link.setWinData(&window->host, nullptr, nullptr);
}

TEST(FlagTables, IndexListsByNameNumber) {
    ZqElementInfoList_t_ list;
    // Numbers from 1000 on go to the module table, less 1000, and the smaller ones to the kernel
    // table. Here the highest are 3 and 1002, which gives sizes 4 and 3, with null in the places
    // that no entry names.
    for (std::int32_t name : {3, 1002, 0, 3})
        list.push_back(ZqElementInfo_t_{.eName = name});
    std::vector<ZqElementInfo_t_*> module, kernel;
    ZqLinkContainer_t_::initFlagDataPointer(&list, module, kernel);
    ASSERT_EQ(kernel.size(), 4u);
    ASSERT_EQ(module.size(), 3u);
    EXPECT_EQ(kernel[3], &list[3]);  // a later entry of the same number wins
    EXPECT_EQ(kernel[1], nullptr);
    EXPECT_EQ(module[2], &list[1]);
    list.push_back(ZqElementInfo_t_{.eName = -1});
    // A negative number has no place in either table and is refused with an error.
    EXPECT_THROW(ZqLinkContainer_t_::initFlagDataPointer(&list, module, kernel), corelib::ZqExceptionError_t_);
}

TEST_F(Net, UnreadableSettingsAreKeptAsACopyAndReportedOnce) {
    const QString settings = sandbox.folder.filePath("net_net.zq3");
    window.reset();
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<not xml");
    file.close();
    window = std::make_unique<NetWindow>(sandbox.folder.path());
    ASSERT_EQ(sandbox.ui.messages.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(settings + ".damaged"));
    // The window opens in spite of the broken file and works with default settings, which is why a
    // branch that the file does not have can be found.
    EXPECT_TRUE(window->link.settings().getFirstBranch("windowCommon"));
    // The warning names the file, the cause and the kept copy.
    const QString warning = sandbox.ui.shown();
    EXPECT_TRUE(warning.contains(settings)) << warning.toStdString();
    EXPECT_TRUE(warning.contains("Ursache: Das XML der Datei ist in Zeile 1, Spalte 8 fehlerhaft oder bricht dort ab."))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains("Kopie: " + QDir::toNativeSeparators(settings + ".damaged"))) << warning.toStdString();
}

/// Draws pipes: the first click fixes the start, every further click places a pipe to the mouse and starts the
/// next one there; between clicks the pipe follows the mouse as a preview.
class PipeMode : public ZqModeABC_t_ {
public:
    using ZqModeABC_t_::ZqModeABC_t_;

    // The former preview goes first, even when no new one follows, or it would stay in the net. No
    // pipe is drawn before the first click has fixed a start, nor while the mouse stands on that
    // start, where it would have no length.
    void tie() override {
        reversePreview();
        if (nCounter == 0 || aMouse.vCur == aMouse.vStart)
            return;
        ZqElementsABC_t_* work = new TestPipe(aMouse.vStart, aMouse.vCur);
        work->setWorkFlag(ZqElementsABC_t_::ZqWork_Adding);
        pData->netEditing().addTest(work, aPreview, true);
    }
    // The preview must be gone before the pipe is placed, as it lies on the same line. The counter
    // is compared before it is raised: the first click sees 0 and just fixes the start, the second
    // sees 1 and places a pipe.
    void down() override {
        reversePreview();
        if (nCounter++ > 0 && aMouse.vCur != aMouse.vStart) {
            auto step = std::make_unique<Zq3dReverse_t_>(lModeId);
            ZqElementsABC_t_* pipe = new TestPipe(aMouse.vStart, aMouse.vCur);
            pipe->setId(pData->getNewId());
            bool final = true;
            if (!pData->netEditing().add(pipe, nullptr, step.get(), final, nullptr, nullptr, true))
                delete pipe;
            container().saveUndo(std::move(step), true);
        }
        aMouse.vStart = aMouse.vCur;
    }
    /// Ends the chain: the next click starts anew.
    void doubleClick() override {
        reversePreview();
        nCounter = 0;
    }
    // Called before each tie, click and double click. On an empty record it changes nothing, so it
    // does not matter whether a preview is shown.
    void reversePreview() override { aPreview.reverse(*container().document(), nullptr); }

private:
    Zq3dReverse_t_ aPreview{0};
};

TEST_F(Net, PipesDrawnWithTheMouseUndoAndRedoToTheSameBytes) {
    const QByteArray empty = window->netBytes();
    window->container.setMode(std::make_unique<PipeMode>(20, window->container));
    // The clicks are a little off the grid on purpose. Without the raster the ends would miss each
    // other and the pipes would not join.
    window->container.setFlag(ZqDataContainer_t_::rasterOn);
    Zq3dData_t_& document = window->document;
    ZqPoint_t_ start;
    ZqVectorLong_t_ start3d;
    // Model points as the view would hand them over, a little off the grid; the mode snaps them. An empty
    // point stands for a double click that ends a chain.
    const std::optional<ZqVectorLong_t_> clicks[] = {ZqVectorLong_t_(10, -20, 0),
                                                     ZqVectorLong_t_(3990, 30, 0),
                                                     ZqVectorLong_t_(8020, 0, 0),
                                                     {},
                                                     ZqVectorLong_t_(2000, 10, 0),
                                                     ZqVectorLong_t_(2000, 0, 2970),
                                                     {},
                                                     ZqVectorLong_t_(2000, 0, 1590),
                                                     ZqVectorLong_t_(1990, 2410, 1600)};
    for (const auto& click : clicks) {
        if (!click) {
            document.doubleClick();
            continue;
        }
        const ZqPoint_t_ at = document.projectionStandard(*click);
        // The mouse approaches in quarters of the way from the last start, so a preview is drawn
        // and taken back several times before each click.
        for (int step = 1; step <= 4; ++step)
            document.tie(start, start3d, at, start3d + (*click - start3d) * step / 4);
        document.down(start, start3d, at, *click);
        document.up(at, *click);
        ASSERT_TRUE(list().test(nullptr, 0));
    }
    document.tie(start, start3d, {0, 0}, {4000, 2500, 4000});  // a last preview, taken back below
    // The preview is an ordinary pipe in the net while it is shown. It has to go before the pipes
    // are counted and the bytes are taken.
    window->container.currentMode()->reversePreview();
    // Snapped to the grid of 200, the first chain gives two pipes, from 0 to 4000 to 8000. The
    // riser at x = 2000 divides the first and makes four, and the branch at z = 1600 divides the
    // riser and makes six. Each division brings one tee.
    EXPECT_EQ(window->ofKind(Pipe).size(), 6u);
    EXPECT_EQ(window->ofKind(Tee).size(), 2u);
    const QByteArray drawn = window->netBytes();
    while (window->container.undo())
        ASSERT_TRUE(list().test(nullptr, 0));
    EXPECT_EQ(window->netBytes(), empty);
    while (window->container.redo())
        ASSERT_TRUE(list().test(nullptr, 0));
    EXPECT_EQ(window->netBytes(), drawn);
}

TEST(PairFitting, ThePartnersOffsetKeepsOnlyItsPartAcrossTheNeighboursOpening) {
    // The neighbour ends at (4000,0,0), opening along +x; the partner runs along y = 400.
    TestPipe neighbour({0, 0, 0}, {4000, 0, 0});
    neighbour.open(1).aOpenX = {1, 0, 0};
    struct Case {
        const char* what;
        ZqVectorLong_t_ partnerEnd;
        ZqVectorLong_t_ offset;
        ZqVectorFloat_t_ direction, normal;
    };
    const Case cases[] = {
        {"beside the end", {4000, 400, 0}, {0, 400, 0}, {0, 400, 0}, {0, 0, 400}},
        {"ahead of the end: only the part across, at the partner's distance",
         {4300, 400, 0},
         {0, 400, 0},
         {0, 400, 0},
         {0, 0, 400}},
        {"along the opening: the offset itself", {4400, 0, 0}, {400, 0, 0}, {400, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        TestPipe partner({c.partnerEnd.x - 4000, c.partnerEnd.y, 0}, c.partnerEnd);
        ZqVectorLong_t_ offset;
        ZqVectorFloat_t_ direction, normal;
        // In the second case the partner's end lies (300, 400, 0) from the neighbour's. The
        // opening points along x, so the 300 drops out and (0, 400, 0) is left, with (0, 0, 400)
        // as its cross product with the opening. In the third case nothing lies across, so the
        // offset is kept whole and the normal is zero.
        ZqModeABC_t_::calculateCorrespondingVector(offset, direction, normal, &partner, 1, &neighbour, 1);
        EXPECT_EQ(offset, c.offset) << c.what;
        EXPECT_EQ(direction, c.direction) << c.what;
        EXPECT_EQ(normal, c.normal) << c.what;
    }
}

TEST_F(Net, AnEndIsDrawnBackUntilItTouchesNothingAndTheNetStaysAsItWas) {
    ASSERT_TRUE(window->pipe({0, 0, 0}, {4000, 0, 0}));
    window->container.setMode(std::make_unique<PipeMode>(20, window->container));
    ZqModeABC_t_& mode = *window->container.currentMode();
    const QByteArray before = window->netBytes();
    struct Case {
        const char* what;
        ZqVectorLong_t_ from, to;
        std::int16_t steps;
        bool freed;
        ZqVectorLong_t_ lastEnd;
    };
    const Case cases[] = {
        {"a free end is tried once, where it is", {0, 8000, 0}, {4000, 8000, 0}, 5, true, {4000, 8000, 0}},
        // Two units a try along the larger component: the second try is off the pipe.
        {"an end on a pipe", {2000, 4000, 0}, {2000, 0, 0}, 5, true, {2000, 2, 0}},
        {"an end on a pipe with one try only", {2000, 4000, 0}, {2000, 0, 0}, 1, false, {2000, 0, 0}},
        {"an element without length", {4000, 0, 0}, {4000, 0, 0}, 5, false, {4000, 0, 0}},
    };
    for (const Case& c : cases) {
        // The element lives on the stack and dies at the end of the pass. The trials must take it
        // out of the net again, which the bytes and the consistency test confirm after each case.
        TestPipe element(c.from, c.to);
        EXPECT_EQ(mode.setElemWithoutNeighbour1byShorten(&element, c.steps), c.freed) << c.what;
        // The end stays where the last try put it, even when no try succeeded. An element without
        // length has no direction to be drawn back along, so it fails where it is.
        EXPECT_EQ(element.open(1).aPos, c.lastEnd) << c.what;
        EXPECT_EQ(window->netBytes(), before) << c.what;
        EXPECT_TRUE(list().test(nullptr, 0)) << c.what;
    }
}

TEST_F(Net, MouseEventsReachTheModeUnlessTheMouseIsLocked) {
    struct CountingMode : ZqModeABC_t_ {
        using ZqModeABC_t_::ZqModeABC_t_;
        int ties = 0, downs = 0;
        void tie() override { ++ties; }
        void down() override {
            ++downs;
            aMouse.vStart = aMouse.vCur;
        }
    };
    auto owned = std::make_unique<CountingMode>(1, window->container);
    CountingMode* mode = owned.get();
    window->container.setMode(std::move(owned));
    window->container.setFlag(ZqDataContainer_t_::rasterOn);
    ZqPoint_t_ start;
    ZqVectorLong_t_ start3d;
    window->document.tie(start, start3d, {10, 10}, {1230, 0, 0});
    window->document.tie(start, start3d, {11, 10}, {1210, 0, 0});  // the same grid point
    // The positions 1230 and 1210 both snap to 1200, so the second move brings nothing new and the
    // mode is not called for it.
    EXPECT_EQ(mode->ties, 1);
    EXPECT_EQ(mode->aMouse.vCur, ZqVectorLong_t_(1200, 0, 0));
    window->document.down(start, start3d, {11, 10}, {1430, 0, 0});
    EXPECT_EQ(mode->downs, 1);
    EXPECT_EQ(start3d, ZqVectorLong_t_(1400, 0, 0));
    window->document.setFlag(Zq3dData_t_::MouseLocked);
    window->document.tie(start, start3d, {50, 50}, {5000, 0, 0});
    // The second call comes from the click, whose grid point 1400 was new. The move made under the
    // lock adds none.
    EXPECT_EQ(mode->ties, 2);
    window->document.setMousPos({12, -7});
    // The lock is still set here, so it holds back the mode's events but not the mouse position
    // that goes to the host.
    EXPECT_EQ(window->host.mouse, ZqPoint_t_(12, -7));
}

TEST_F(Net, AnElementPointingAtAPartnerThatNamesNoOneFollowsItWhenItIsExchangedOrRemoved) {
    // A ring cut on the way: the first pipe points at the second, which names no partner itself.
    for (const bool exchanged : {true, false}) {
        SCOPED_TRACE(exchanged ? "exchanged" : "removed");
        // The second pass works 10000 further along y, clear of the pipes that the first pass left
        // in the net.
        const std::int32_t y = exchanged ? 0 : 10000;
        ZqElementsABC_t_* a = window->pipe({0, y, 0}, {4000, y, 0});
        ZqElementsABC_t_* b = window->pipe({0, y + 3000, 0}, {4000, y + 3000, 0});
        ASSERT_TRUE(a && b);
        const std::uint32_t bId = b->getId();
        a->setJoined(b);
        ASSERT_EQ(b->getJoinedId(), 0u);
        if (exchanged) {
            ZqElementsABC_t_* copy = b->clone();
            window->document.netEditing().undrawAndExchange(b, copy);
            EXPECT_EQ(a->getJoined(), copy);
        } else {
            window->document.netEditing().undrawAndRemove(b, true);
            EXPECT_EQ(a->getJoined(), nullptr);
        }
        // The pointer and the id of a partner are kept apart. The removal clears the pointer but
        // leaves the id, and an exchange keeps it too, as the clone has the id of the original.
        EXPECT_EQ(a->getJoinedId(), bId);
        // Clears the id that is left, so that the first pipe no longer names a partner when the
        // next pass begins.
        a->setJoinedId(0);
    }
}

// The removal of an element looks for the pointers to it only while some pointer holds it: a copy of a pointer
// counts, one set elsewhere, cleared or destroyed no longer does.
TEST_F(Net, AnElementIsFoundByEveryPointerThatStillHoldsItWhenItIsRemoved) {
    ZqElementsABC_t_* a = window->pipe({0, 20000, 0}, {4000, 20000, 0});
    ZqElementsABC_t_* b = window->pipe({0, 23000, 0}, {4000, 23000, 0});
    ZqElementsABC_t_* c = window->pipe({0, 26000, 0}, {4000, 26000, 0});
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(b->isJoinedTarget());
    a->setJoined(b);
    // An undo copy taken while the pointer stood keeps it after the original lets go.
    std::unique_ptr<ZqElementsABC_t_> copy(a->clone());
    // From here on just the copy still holds b, while a holds c, so both count as targets.
    a->setJoined(c);
    EXPECT_TRUE(b->isJoinedTarget());
    EXPECT_TRUE(c->isJoinedTarget());
    // Setting the id to 0 also drops the pointer. It was the last one on b, which is then no
    // longer a target.
    copy->setJoinedId(0);
    EXPECT_FALSE(b->isJoinedTarget());
    copy->setJoined(b);
    // Destroying an element that holds a pointer must release it just as clearing it does, or b
    // would be searched for on its removal without need.
    copy.reset();
    EXPECT_FALSE(b->isJoinedTarget());
    // A member of the net that still points at the element is found although the element names no partner.
    window->document.netEditing().undrawAndRemove(c, true);
    EXPECT_EQ(a->getJoined(), nullptr);
    a->setJoinedId(0);
}

}  // namespace
}  // namespace bldmodel
