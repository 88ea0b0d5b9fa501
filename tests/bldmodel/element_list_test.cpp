/*
 * Checks the element list and its helpers: id order, lookup, the consistency tests, targets, user
 * numbers, net iterators, and storage as XML and as a binary file. Most tests fill an OwningList
 * through put(), which gives the element its id and hands it over, and then compare ids, pointers
 * or the text of the error thrown. Storage tests write a list, read it into a second one and
 * compare the binary streams of both, so that a difference in a streamed field shows. The file
 * tests share a temporary folder and one path, and damage the bytes of a good file before loading
 * it.
 */
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_iterators.h"
#include "bldmodel/net/num_user_list.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net/virtual_elements.h"
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "support/support.h"
#include "test_kinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sstream>

namespace bldmodel {
namespace {

using namespace testkinds;
using testing_support::errorOf;
using testing_support::HasText;

/// Owns what it holds.
struct OwningList : ZqElementList_t_ {
    // Reading XML or a file and createElem() have to build elements from their stored kind; the
    // factory of the test kinds does that here.
    OwningList() { setFactory(make); }
    // Deletes the elements still held, so an element on the stack must be taken out with remove(e,
    // false) before the list goes.
    ~OwningList() override { clearAndDestroy(); }
    // The id has to be set before add(), which sorts by it and refuses one already held. The
    // result is the index the element got.
    long put(ZqElementsABC_t_* e, std::uint32_t id) {
        e->setId(id);
        return add(e);
    }
};

std::vector<std::uint32_t> ids(const ZqElementList_t_& list) {
    std::vector<std::uint32_t> result;
    for (const ZqElementsABC_t_* e : list)
        result.push_back(e->getId());
    return result;
}

TEST(ElementList, KeepsIdOrderAndRefusesDuplicatesAndNull) {
    OwningList list;
    EXPECT_EQ(list.getMaxId(), 0u);
    EXPECT_EQ(list.put(new TestPipe, 7), 0);
    EXPECT_EQ(list.put(new TestPipe, 3), 0);
    // Indices follow the ids, not the order of adding: 3 went in front of 7, so 12 comes to index
    // 2.
    EXPECT_EQ(list.put(new TestPipe, 12), 2);
    // A refused element stays with the caller, hence the unique_ptr that frees it.
    auto duplicate = std::make_unique<TestPipe>();
    duplicate->setId(7);
    EXPECT_THAT(errorOf([&] { list.add(duplicate.get()); }).description(),
                HasText("ZqElementListError: element with same id: 7"));
    EXPECT_THAT(errorOf([&] { list.add(nullptr); }).description(),
                HasText("ZqElementListError: want to add null pointer"));
    EXPECT_EQ(ids(list), (std::vector<std::uint32_t>{3, 7, 12}));
    EXPECT_EQ(list.getMaxId(), 12u);
    EXPECT_EQ(list.remove(99, true), -1);
    ZqElementsABC_t_* kept = list.getElem(7);
    // Passing false takes the element out without deleting it, so the pointer fetched beforehand
    // stays valid and the test deletes it itself. The result 1 is its index among 3, 7, 12.
    EXPECT_EQ(list.remove(7, false), 1);
    EXPECT_EQ(list.getElem(7), nullptr);
    delete kept;
}

TEST(ElementList, AddMissingMergesInIdOrderAndSkipsHeldIds) {
    OwningList list;
    list.put(new TestPipe, 4);
    list.put(new TestPipe, 10);
    TestPipe a, b, c, d, twin;
    a.setId(12);
    b.setId(4);  // another object under an id the list holds: left out
    c.setId(1);
    d.setId(7);
    twin.setId(7);  // the second of one id: left out
    ZqElementsABC_t_* const held = list.getElem(4);
    // Unsorted on purpose, with one object given twice. Of the ids 12, 4, 1, 7, 7, 12 the list
    // takes 12, 1 and 7, and the first object of an id wins.
    list.addMissing({&a, &b, &c, &d, &twin, &a});
    EXPECT_EQ(ids(list), (std::vector<std::uint32_t>{1, 4, 7, 10, 12}));
    EXPECT_EQ(list.getElem(4), held);
    EXPECT_EQ(list.getElem(7), &d);
    EXPECT_EQ(list.getElem(1), &c);
    EXPECT_THAT(errorOf([&] { list.addMissing({nullptr}); }).description(),
                HasText("ZqElementListError: want to add null pointer"));
    // These three live on the stack, and the list would delete them in its destructor.
    for (ZqElementsABC_t_* e : {&a, &c, &d})
        list.remove(e, false);
    ZqElementList_t_ empty;
    empty.addMissing({&d, &c});
    EXPECT_EQ(ids(empty), (std::vector<std::uint32_t>{1, 7}));
}

TEST(ElementList, ForEachOfVisitsTheHeldElementsOfIdsInTheirOrder) {
    // The odd ids 1 to 79: every even id falls into a gap.
    OwningList list;
    // Gives 40 elements.
    for (std::uint32_t id = 1; id < 80; id += 2)
        list.put(new TestPipe, id);
    const std::vector<std::vector<std::uint32_t>> cases = {
        {},
        {0, 2, 80, 1000},                  // none held: before the first, in a gap, past the last
        {1, 3, 5, 7, 9, 11},               // a run from the start
        {1, 79},                           // the first and, far ahead, the last
        {0, 1, 2, 3, 40, 41, 77, 79, 81},  // held and missing mixed, with steps of all lengths
        {4, 6, 8, 9, 10, 63, 64, 65},
        {79, 80, 81},
    };
    std::vector<std::uint32_t> all;
    for (std::uint32_t id = 0; id < 82; ++id)
        all.push_back(id);
    std::vector<std::vector<std::uint32_t>> table = cases;
    table.push_back(all);
    for (const std::vector<std::uint32_t>& wanted : table) {
        ZqIdList_t_ idList;
        for (std::uint32_t id : wanted)
            idList.add(id);
        std::vector<ZqElementsABC_t_*> expected;
        // The expectation is built from the id list's own iteration and single lookups, so it
        // holds whatever order ZqIdList_t_ keeps its ids in.
        for (std::uint32_t id : idList)
            if (ZqElementsABC_t_* e = list.getElem(id))
                expected.push_back(e);
        std::vector<ZqElementsABC_t_*> visited;
        list.forEachOf(idList, [&](ZqElementsABC_t_* e) { visited.push_back(e); });
        EXPECT_EQ(visited, expected) << testing::PrintToString(wanted);
    }
}

TEST(ElementList, ScansKindsSerialNumbersAndAdditionalElements) {
    OwningList list;
    list.put(new TestPipe, 1);
    list.put(new TestPipe, 2);
    list.put(new TestTee, 3);
    list.put(new ZqGlobalFlag_t_, 4);
    list.getElem(1)->setSerialNum(5);
    list.getElem(2)->setSerialNum(9);
    list.getElem(2)->markNotInNet();
    EXPECT_EQ(list.getSerialElem(5, 0, true), list.getElem(1));
    EXPECT_EQ(list.getSerialElem(9, 0, true), nullptr);  // outside the net
    EXPECT_EQ(list.getSerialElem(6, 0, true), nullptr);
    EXPECT_EQ(list.getFirst(Pipe, 0), list.getElem(1));
    // getNext() takes no position: it goes on from where the list's last getFirst() or getNext()
    // stopped, so the order of these calls matters.
    EXPECT_EQ(list.getNext(Pipe, 0), list.getElem(2));
    EXPECT_EQ(list.getNext(Pipe, 0), nullptr);
    EXPECT_EQ(list.getFirst(ZqVirtual_globalFlag, 0), nullptr);  // virtual elements are not scanned
    // The second argument decides what a miss does: true throws, false returns null.
    EXPECT_THAT(errorOf([&] { list.getFirstZusElem(1u, true); }).description(),
                HasText("no zusatz element for element id: 1"));
    EXPECT_EQ(list.getFirstZusElem(1u, false), nullptr);
    auto* extra = new TestTee();
    extra->setWorkFlag(ZqElementsABC_t_::ZqWork_Extra);
    // What ties the extra to element 1 is the work flag together with the neighbour id of its
    // opening 0; no pointer is set, so the search goes by id.
    extra->open(0).lNeighbourID = 1;
    list.put(extra, 5);
    EXPECT_EQ(list.getFirstZusElem(1u, true), extra);
    EXPECT_EQ(list.getNextZusElem(1u), nullptr);
    // The caller owns what createElem() returns; the temporary unique_ptr deletes it at the end of
    // the statement.
    EXPECT_NE(dynamic_cast<ZqUniversalPipe_t_*>(std::unique_ptr<ZqElementsABC_t_>(list.createElem(6)).get()), nullptr);
    EXPECT_THAT(errorOf([&] { list.createElem(1); }).description(), HasText("ZQ_UNREACH: unknown element name"));
}

TEST(ElementList, TheNetTestFindsAMainElementWithoutItsExtras) {
    OwningList list;
    for (const std::uint32_t id : {1u, 2u}) {
        list.put(new TestPipe, id);
        // The flag announces that the element carries extras; the net test then looks for at least
        // one that names it.
        list.getElem(id)->setDbFlag(ZqElementsABC_t_::ZqGetExtra);
    }
    const auto hang = [&](std::uint32_t id, std::uint32_t main) {
        auto* extra = new TestTee();
        extra->setWorkFlag(ZqElementsABC_t_::ZqWork_Extra);
        list.put(extra, id);
        // Comes after put() and needs the main element in the list already, since getElem() has to
        // find it.
        extra->open(0).setNeighbour(list.getElem(main));
    };
    hang(3, 1);
    hang(4, 1);
    // Element 2 says it carries extras, but none names it.
    EXPECT_FALSE(errorOf([&] { list.test(nullptr, 0); }).description().isEmpty());
    ZqIdList_t_ touched;
    touched.add(1);
    // The form with an id list looks at the given elements: {1} passes although element 2 is still
    // without its extra, and adding 2 makes it fail.
    EXPECT_TRUE(list.test(touched, nullptr, 0));
    touched.add(2);
    EXPECT_FALSE(errorOf([&] { list.test(touched, nullptr, 0); }).description().isEmpty());
    hang(5, 2);
    EXPECT_TRUE(list.test(nullptr, 0));
    EXPECT_TRUE(list.test(touched, nullptr, 0));
}

TEST(ElementList, TheFullTestFindsAnElementWithoutAxes) {
    OwningList list;
    list.put(new TestPipe({0, 0, 0}, {4000, 0, 0}), 1);
    // The quick test passes over axes that are not set; the full one, as loading and saving run it, does not.
    EXPECT_TRUE(list.test(false, nullptr, 0));
    EXPECT_FALSE(errorOf([&] { list.test(true, nullptr, 0); }).description().isEmpty());
    EXPECT_FALSE(errorOf([&] { list.initNeighbourPointers(); }).description().isEmpty());
    // With a frame each missing axis is a message of its own: the element's three, then each opening's two.
    corelib::ZqFrame_t_ frame;
    // With a frame, findings are collected as messages and the run goes on; the calls above
    // without one stop at the first by throwing.
    list.init(&frame, 0);
    std::vector<std::int32_t> numbers;
    for (const corelib::CZqErrMsg& m : frame.messages())
        numbers.push_back(m.m_lNum);
    // Three axes of the element and two for each of its two openings: 3 + 2 * 2 = 7 messages.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3, 24, 25, 24, 25}));
}

TEST(ElementList, WithoutAFrameEachFindingNamesTheCheckThatFailed) {
    // A pipe with its frame and openings set, as a loaded one has them; each case spoils one thing.
    const auto framed = [] {
        auto* p = new TestPipe({0, 0, 0}, {4000, 0, 0});
        p->setXbase();
        p->setYbase();
        p->setZbase();
        p->initOpen(0, p->getBase(0));
        // The two ends of the pipe get opposite X directions.
        p->initOpen(1, -p->getBase(0));
        return p;
    };
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*spoil)(TestPipe&);
        const char* text;
    };
    // The expected text is the source expression of the failing check. Rewording such a check in
    // the list's code, even without changing its meaning, means changing this table too.
    const Case cases[] = {
        {"no X axis", [](TestPipe& p) { p.setBaseAxis(0, {}); }, "ZQ_CHECK: !rBase.aBase[0].isZero()"},
        {"no Z axis", [](TestPipe& p) { p.setBaseAxis(2, {}); }, "ZQ_CHECK: !rBase.aBase[2].isZero()"},
        {"Y along X", [](TestPipe& p) { p.setBaseAxis(1, p.getBase(0)); },
         "ZQ_CHECK: rBase.aBase[0].isPerpendicular(rBase.aBase[1])"},
        {"an opening without Y", [](TestPipe& p) { p.open(1).aOpenY = {}; }, "ZQ_CHECK: !rCurOpen.aOpenY.isZero()"},
        {"an unknown neighbour", [](TestPipe& p) { p.open(0).lNeighbourID = 99; },
         "ZQ_PARANOIA_CHECK: rOpen.pNeighbour = getElem(rOpen.lNeighbourID)"},
        {"an unknown joined element", [](TestPipe& p) { p.setJoinedId(99); },
         "ZQ_PARANOIA_CHECK: (*aIter2)->pJoined = getElem((*aIter2)->lJoinedId)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwningList list;
        TestPipe* pipe = framed();
        list.put(pipe, 1);
        // The unspoiled pipe has to pass first; otherwise the error below could come from the
        // setup and not from the spoiled part.
        ASSERT_NO_THROW(list.initNeighbourPointers());
        c.spoil(*pipe);
        EXPECT_THAT(errorOf([&] { list.initNeighbourPointers(); }).description(), HasText(c.text));
    }
}

TEST(Targets, ACopyOfTheContainerHoldsCopiesOfItsTargetsAndItsErrorOpening) {
    TestPipe pipe({0, 0, 0}, {4000, 0, 0});
    pipe.setId(1);
    ZqTargetContainer_t_ targets;
    targets.addTargets({&pipe}, {1000, 0, 0});
    targets.addTargets({}, {4000, 0, 0});
    targets.setErrOpening(1, 9);
    const ZqTargetContainer_t_ copy(targets);
    ZqTargetContainer_t_ assigned;
    assigned = targets;
    // Changing the original afterwards leaves both copies as they were.
    targets.getTarget(0).aFoundList.clear();
    targets.free();
    for (const ZqTargetContainer_t_* c : {&copy, static_cast<const ZqTargetContainer_t_*>(&assigned)}) {
        // A copy that is not const, for the calls below, and at the same time a copy of a copy.
        ZqTargetContainer_t_ held = *c;
        ASSERT_EQ(held.count(), 2u);
        ASSERT_EQ(held.getTarget(0).aFoundList.size(), 1u);
        // Targets are copied, but the elements they found are not: the pointer still leads to the
        // same pipe.
        EXPECT_EQ(held.getTarget(0).aFoundList[0].pElem, &pipe);
        EXPECT_TRUE(held.getTarget(1).aFoundList.empty());
        EXPECT_EQ(held.getErrOpening(), 1u);
        EXPECT_EQ(held.getTarget(1).aResult.eOpeningKind, 9);
    }
}

TEST(Targets, EveryConditionHasASecondAxisAcrossItsFirst) {
    using C = ZqOpenCondition_t_;
    EXPECT_FALSE(errorOf([] { C(C::ZqOpenCondition_NotSame, {1, 0, 0}, {}); }).description().isEmpty());
    // The axes (1, 0, 0) and (1, 1, 0) have the scalar product 1, so they are not perpendicular;
    // the line above fails on a zero second axis.
    EXPECT_FALSE(errorOf([] { C(C::ZqOpenCondition_Same, {1, 0, 0}, {1, 1, 0}); }).description().isEmpty());
    // A direction used up becomes a condition of its own, with a second axis made for it.
    for (const ZqVectorFloat_t_ used :
         {ZqVectorFloat_t_(0, 0, 1), ZqVectorFloat_t_(1, 0, 0), ZqVectorFloat_t_(0, 1, 0)}) {
        ZqOpenConditionList_t_ list;
        list.remove(used);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_TRUE(list[0].aOpenX.isPerpendicular(list[0].aOpenY));
        EXPECT_FALSE(list.isDirectPossible(used));
        EXPECT_TRUE(list.isDirectPossible(-used));
    }
}

TEST(NumUserList, WalksUserNumbersInOrderAndRefusesTwins) {
    OwningList list;
    const std::uint32_t numbers[] = {7, 0, 3};
    for (std::uint32_t i = 0; i < 3; ++i) {
        list.put(new TestPipe, i + 1);
        list.getElem(i + 1)->setSerialNum(numbers[i]);
    }
    ZqNumUserList_t_ numbered;
    // Assigning an element list builds the order by user number. The ids 1, 2, 3 have the numbers
    // 7, 0, 3: number 0 means none and is left out, so the walk gives id 3, then id 1.
    numbered = list;
    EXPECT_EQ(numbered.first(), list.getElem(3));
    EXPECT_EQ(numbered.next(), list.getElem(1));
    EXPECT_EQ(numbered.next(), nullptr);
    // Asking again past the end still gives null and does not start over.
    EXPECT_EQ(numbered.next(), nullptr);
    list.put(new TestPipe, 9);
    list.getElem(9)->setSerialNum(3);
    EXPECT_THAT(errorOf([&] { numbered = list; }).description(),
                HasText("ZqElementListError: element with same user number, id1/id2: 3/9"));
}

TEST(NetIterators, VisitChildrenAndLinkedOpeningsOnly) {
    TestTee tee;
    TestPipe a, b;
    a.setId(11);
    b.setId(12);
    tee.setChild(&a, 2);
    ZqNetChildIterator_t_ children(&tee);
    ASSERT_TRUE(children.Ok());
    EXPECT_EQ(children.getActCursor(), 2);
    EXPECT_EQ(children.Curr(), &a);
    // The return value cannot end a loop, as it is still the last child; Ok() has to be asked.
    EXPECT_EQ(++children, &a);  // the walk ends on the last child again
    EXPECT_FALSE(children.Ok());
    TestRoot root;
    EXPECT_FALSE(ZqNetChildIterator_t_(&root).Ok());  // one opening: no child reference

    // Only the linked numbers are set here, no pointers. The iterator made with true finds these
    // openings, the one made with false finds none.
    tee.open(0).lLinkedElemNum = 5;
    tee.open(2).lLinkedElemNum = 6;
    ZqNetOpeningIterator_t_ openings(&tee, true);
    std::vector<std::uint16_t> refs;
    for (; openings.Ok(); ++openings)
        refs.push_back(openings.CurrRef());
    // References count from 1, the openings from 0: openings 0 and 2 give 1 and 3.
    EXPECT_EQ(refs, (std::vector<std::uint16_t>{1, 3}));
    ZqNetOpeningIterator_t_ byPointer(&tee, false);
    EXPECT_FALSE(byPointer.Ok());
    EXPECT_EQ(byPointer.CurrRef(), 1);
}

TEST(ElementList, XmlRecordsReadBackAsTheyWereWritten) {
    OwningList list;
    list.put(new TestPipe({0, 0, 0}, {1000, 0, 0}), 1);
    static_cast<TestPipe*>(list.getElem(1))->setXbase();
    auto* flag = new ZqGlobalFlag_t_();
    // The line break inside the text has to survive the way through XML as well.
    flag->sInfo = "Hinweis\r\nzweite Zeile";
    list.put(flag, 2);
    auto* connector = new ZqUniversalPipe_t_();
    connector->setMutant(4);
    connector->aInfoRect[0] = ZqRect_t_(1, 2, 3, 4);
    list.put(connector, 3);
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    writer.pushBranch("net");
    list.saveXml(writer, ZqXmlFlag_All);
    writer.popBranch();
    const QString text = writer.endDocument();

    corelib::CZqSaxRead reader;
    reader.startParseXML(text, 100);
    // The elements were written inside the branch "net", so the reader has to enter it before
    // loadXml().
    reader.readBranch("net");
    OwningList back;
    back.loadXml(reader, ZqXmlFlag_All);
    ASSERT_EQ(back.getCount(), 3);
    std::ostringstream a(std::ios::binary), b(std::ios::binary);
    list.saveStream(a, 100);
    back.saveStream(b, 100);
    EXPECT_EQ(a.str(), b.str());
    // The value 4 given to setMutant() comes back as the net kind of opening 0.
    EXPECT_EQ(back.getElem(3)->open(0).nNetKind, 4);
}

TEST(ElementList, XmlNumbersThatDoNotFitTheirFieldAreRefused) {
    OwningList list;
    list.put(new ZqGlobalFlag_t_(), 2);
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    list.saveXml(writer, ZqXmlFlag_All);
    const QString text = writer.endDocument();
    const QRegularExpression id(R"(<ID V="[^"]*"/>)");
    ASSERT_TRUE(text.contains(id));
    // One below the range of an unsigned 32-bit id, one above its largest value 4294967295, and
    // one too large even for 64 bits.
    for (const char* value : {"-1", "4294967296", "52222222222222222222222"}) {
        QString damaged = text;
        damaged.replace(id, QString(R"(<ID V="%1"/>)").arg(value));
        corelib::CZqSaxRead reader;
        reader.startParseXML(damaged, 100);
        OwningList back;
        EXPECT_THAT(errorOf([&] { back.loadXml(reader, ZqXmlFlag_All); }).description(), HasText("value out of range"))
            << value;
        // The failed load leaves no half-read element in the list.
        EXPECT_TRUE(back.isEmpty()) << value;
    }
}

class NetFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    QString path = folder.filePath("net_rcd.zq3");

    QByteArray write(const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return bytes;
    }
    QByteArray read() {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Saves one pipe and one flag, despite the name, and returns the bytes of the file as the good
    // example that other tests compare with or damage.
    QByteArray twoPipes() {
        OwningList list;
        list.put(new TestPipe({0, 0, 0}, {1000, 0, 0}), 1);
        auto* flag = new ZqGlobalFlag_t_();
        flag->sInfo = "Strang Süd";
        list.put(flag, 2);
        list.save(path, 100);
        return read();
    }
};

TEST_F(NetFile, AnEmptyListIsTenBytesAndIsCreatedWhenMissing) {
    OwningList list;
    list.loadStart(path, 100);
    // The length has to be given because the literal contains zero bytes; without it the array
    // would end at the first of them.
    EXPECT_EQ(read(), QByteArray("\x64\x00\x0a\x00\x00\x00\x00\x00\x00\x00", 10));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(NetFile, RecordsReadBackAsTheyWereWritten) {
    const QByteArray bytes = twoPipes();
    OwningList list;
    list.load(path, 100);
    ASSERT_EQ(list.getCount(), 2);
    EXPECT_EQ(list.getElem(1)->open(1).aPos, ZqVectorLong_t_(1000, 0, 0));
    EXPECT_EQ(static_cast<ZqGlobalFlag_t_*>(list.getElem(2))->sInfo, "Strang Süd");
    std::ostringstream again(std::ios::binary);
    list.saveStream(again, 100);
    // Saving the loaded list again must give the very bytes of the file, which also covers fields
    // not checked singly above.
    EXPECT_EQ(QByteArray::fromStdString(again.str()), bytes);
}

TEST_F(NetFile, BadFilesAreRefusedAndLeftAlone) {
    const QByteArray good = twoPipes();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    QByteArray huge = good.left(10);
    huge.replace(2, 8, QByteArray("\x0a\x00\x00\x00\x00\x28\x6b\xee", 8));  // 4·10⁹ elements in ten bytes
    QByteArray eight = good.left(8);
    eight.replace(2, 4, QByteArray("\x08\x00\x00\x00", 4));
    QByteArray future = good;
    future[0] = char(101);
    // The flag's text claims 4 GiB: refused when the bytes run out, without taking that much memory first.
    QByteArray longText = good;
    // The text's length stands in the four bytes before it. The search stops ahead of the umlaut,
    // so it does not depend on how that is encoded.
    longText.replace(good.indexOf("Strang S") - 4, 4, QByteArray("\xff\xff\xff\xff", 4));
    const Case cases[] = {
        {"cut inside its records", good.left(good.size() - 9), "unvollständig"},
        {"claiming 4e9 elements", huge, "beschädigt"},
        {"of version 101", future, "neueren Programm-Version gespeichert (Version 101;"},
        {"of eight bytes", eight, "beschädigt"},
        {"whose flag text claims 4 GiB", longText, "beschädigt"},
    };
    for (const Case& c : cases) {
        write(c.bytes);
        OwningList list;
        EXPECT_THAT(errorOf([&] { list.loadStart(path, 100); }).description(), HasText(c.message)) << c.what;
        EXPECT_TRUE(list.isEmpty()) << c.what;
        // loadStart() creates a missing file, so it matters that it does not take an unreadable
        // one for missing and write an empty list over it.
        EXPECT_EQ(read(), c.bytes) << c.what;
    }
}

TEST_F(NetFile, APathThatCannotBeReadIsNotOverwritten) {
    // Something that exists but does not open as a file, as a locked file would.
    ASSERT_TRUE(QDir(folder.path()).mkdir("net_rcd.zq3"));
    OwningList list;
    EXPECT_THAT(
        errorOf([&] { list.loadStart(path, 100); }).description(),
        testing::AllOf(HasText("Die Datei 'net_rcd.zq3' im Ordner"), HasText("An ihrer Stelle liegt ein Ordner.")));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
}  // namespace bldmodel
