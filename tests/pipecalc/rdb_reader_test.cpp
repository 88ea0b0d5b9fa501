/*
 * Tests the reader of the old binary net file by writing nets with writeRdbNet, changing chosen
 * bytes and reading the result back with readRdbNet. A file starts with a version and block
 * counts, followed by blocks of records of fixed size, and the tests compute offsets from
 * RdbLayout and from literal record sizes. An intact file must give a net that can be initialised
 * and calculated, while a damaged one must fail with a text naming the place and leave the list
 * empty. Further tests cover the kinds, indices and texts of valves, the older version 100 and the
 * pump record.
 */
#include "pipecalc/automation/convert/rdb_reader.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/vdi/tga_key.h"
#include "pipecalc/vdi/valve_types.h"
#include "support/pipe_net.h"
#include "support/rdb_file.h"
#include "support/sample_nets.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <array>
#include <cstring>
#include <limits>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

// The net is initialised before it is written, and a failure there throws, so that no test goes on
// with a half-built file.
QByteArray twoBranchFile() {
    TwoBranchNet n;
    if (!n.net.init())
        throw std::runtime_error(frameTexts(n.net.frame));
    return writeRdbNet(n.net.list, {"Altbau Nord", "Stand 1998"});
}

// Gives null when the number is unknown or belongs to another type of element.
RcElementsABC_t_* element(RcNetElemList_t_& list, std::int32_t id) {
    return dynamic_cast<RcElementsABC_t_*>(list.getElem(static_cast<std::uint32_t>(id)));
}

// An empty string means that the file was read. Only the reader's own error type is caught, so
// anything else it might throw fails the calling test.
std::string failureOf(const QByteArray& data, RcNetElemList_t_& list) {
    try {
        readRdbNet(data, list);
    } catch (const corelib::ZqExceptionError_t_& e) {
        return e.message().toStdString();
    }
    return {};
}

TEST(OldNetFile, TheTwoBranchNetConvertsAndCalculatesAsDrawn) {
    const TwoBranchNet n;
    // These numbers come from a second net built in the same way as the one in the file. They
    // match because the same construction numbers its elements alike and the file keeps the
    // numbers.
    struct {
        std::int32_t root, trunk, aSupply, bSupply, bReturn;
    } drawn{n.root->id(), n.trunk->id(), n.aSupply->id(), n.bSupply->id(), n.bReturn->id()};
    const QByteArray file = twoBranchFile();
    RcNetElemList_t_ list;
    readRdbNet(file, list);
    EXPECT_EQ(list.getCount(), 11);
    EXPECT_EQ(list.aInfo, QStringList({"Altbau Nord", "Stand 1998"}));

    corelib::ZqFrame_t_ frame;
    list.init(&frame, corelib::ZqModulRC);
    // A list that was read still has to be initialised before it can be calculated, and messages
    // from that step would make the figures below meaningless.
    ASSERT_FALSE(frame.hasMessages()) << frameTexts(frame);
    frame.startMessages();
    RcCalc calc(list, frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(frame);
    auto* root = dynamic_cast<RcROOT_t_*>(element(list, drawn.root));
    ASSERT_NE(root, nullptr);
    // The flows add up at the branching: 0.0238949 + 0.0119474 = 0.0358423.
    EXPECT_NEAR(element(list, drawn.trunk)->Ideal, 0.0358423, 1e-7);
    EXPECT_NEAR(element(list, drawn.aSupply)->Ideal, 0.0238949, 1e-7);
    EXPECT_NEAR(element(list, drawn.bSupply)->Ideal, 0.0119474, 1e-7);
    EXPECT_NEAR(element(list, drawn.trunk)->R, 130.295, 0.005);
    EXPECT_NEAR(element(list, drawn.bSupply)->w, 0.09902, 5e-6);
    EXPECT_NEAR(root->net.pDiff, 3109.72, 0.05);
    // Branch b has 55.57 Pa left over to throttle while a throttles nothing, so a is the branch
    // that sets the pressure difference at the root.
    EXPECT_NEAR(element(list, drawn.bReturn)->Throttle, 55.57, 0.1);
    EXPECT_NEAR(element(list, drawn.aSupply)->Throttle, 0, 0.1);
    EXPECT_NEAR(root->net.Vwas, 0.00638136, 1e-8);

    // The calculated net written again carries its results and its side marks through the next reading.
    const QByteArray again = writeRdbNet(list);
    RcNetElemList_t_ reread;
    readRdbNet(again, reread);
    EXPECT_FLOAT_EQ(dynamic_cast<RcROOT_t_*>(element(reread, drawn.root))->net.pDiff, root->net.pDiff);
    EXPECT_EQ(dynamic_cast<RcRR_t_*>(element(reread, drawn.trunk))->nSide, 0x15);
    EXPECT_FLOAT_EQ(element(reread, drawn.bSupply)->Throttle, element(list, drawn.bSupply)->Throttle);
}

TEST(OldNetFile, AShortOrInconsistentFileFailsAndLeavesTheListEmpty) {
    const QByteArray file = twoBranchFile();
    // Tries each proper prefix of the file, from no bytes up to one byte short; a new list per cut
    // keeps one failure from hiding what the next leaves behind.
    for (qsizetype cut = 0; cut < file.size(); ++cut) {
        RcNetElemList_t_ list;
        const std::string failure = failureOf(file.left(cut), list);
        ASSERT_FALSE(failure.empty()) << "cut at " << cut;
        ASSERT_EQ(list.getCount(), 0) << "cut at " << cut;
        ASSERT_TRUE(list.aInfo.isEmpty());
    }
    // Where the counts claim more than the file holds, the fault names the block; a cut inside the info table
    // names the line.
    RcNetElemList_t_ list;
    EXPECT_NE(failureOf(file.left(500), list).find("tree element record"), std::string::npos)
        << failureOf(file.left(500), list);
    // Three bytes short cuts into the second of the two info lines, which is number 1 as lines are
    // counted from 0.
    EXPECT_NE(failureOf(file.left(file.size() - 3), list).find("info table 1"), std::string::npos)
        << failureOf(file.left(file.size() - 3), list);

    // One byte too many is refused as well: the blocks announced by the counts have to end exactly
    // where the file ends.
    QByteArray longer = file;
    longer.append('\0');
    EXPECT_NE(failureOf(longer, list).find("end of file"), std::string::npos);

    QByteArray negative = file;
    // Two version bytes, then counts of four bytes each, low byte first: index 3 is the pipe count
    // and the last + 3 its highest byte, where 0x80 sets the sign.
    negative[2 + 3 * 4 + 3] = static_cast<char>(0x80);  // pipe count below zero
    EXPECT_NE(failureOf(negative, list).find("pipe record"), std::string::npos);

    QByteArray twice = file;
    // The element number lies at offset 106 of a tree record. Copying it 490 bytes on gives the
    // second record the number of the first, and the fault names that second record, number 1.
    const qsizetype number = RdbLayout::headerSize + 106;
    for (int i = 0; i < 4; ++i)
        twice[number + 490 + i] = file[number + i];
    EXPECT_NE(failureOf(twice, list).find("unique element number"), std::string::npos);
    EXPECT_NE(failureOf(twice, list).find("tree element record 1"), std::string::npos);

    // A size that is no number, or lies beyond what a point holds, is refused before it becomes one.
    const auto trees = qFromLittleEndian<std::int32_t>(file.constData() + 2);
    // A NaN makes every ordering comparison false, so a limit check has to be written such that a
    // failed comparison refuses the value.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), 3e9F}) {
        QByteArray sized = file;
        // The tree count is the first one after the version; the bad size goes into every tree
        // record, whichever the reader checks first.
        for (std::int32_t i = 0; i < trees; ++i)
            qToLittleEndian<float>(bad, sized.data() + RdbLayout::headerSize + i * RdbLayout::treeSize(103) + 82);
        EXPECT_NE(failureOf(sized, list).find("length within the units"), std::string::npos) << bad;
        EXPECT_EQ(list.getCount(), 0);
    }

    QByteArray newer = file;
    // One version above the 103 whose record size is used above; only the low byte needs changing.
    newer[0] = 104;
    EXPECT_NE(failureOf(newer, list).find("unknown version"), std::string::npos);
    EXPECT_EQ(list.getCount(), 0);
}

TEST(OldNetFile, ValvesTakeTheirKindFromTheOldCodeAndTheElementTheySitOn) {
    PipeNet n;
    RcROOT_t_* root = n.root({0, 0, 0}, {0, 0, 1});
    auto* valve = n.make<RcRVE_t_>(RcElem_RVE);
    auto* mixer = n.point<RcRMIV_t_>(RcElem_RMIV, {1, 0, 0});
    (void)root;
    const QByteArray file = writeRdbNet(n.list);
    // Tree elements: the root and the mixer; one cube record; one net; then the valve block, the valve's record
    // before the mixer's.
    const qsizetype valves = RdbLayout::headerSize + 2 * 490 + RdbLayout::cubeSize + RdbLayout::netSize;
    // The valve and the mixer get the same old code, but the element type has its say: code 15
    // leaves the valve undefined and still makes the mixer Fest, and codes 3 and 6 change the
    // valve alone.
    struct Case {
        std::uint16_t old;
        std::int16_t valve;
        std::int16_t mixer;
    };
    for (const Case& c :
         {Case{9, RcVdiVentType_Fest, RcVdiVentType_Fest}, Case{15, RcVdiVentType_UNDEF, RcVdiVentType_Fest},
          Case{3, RcVdiVentType_Strangreg, RcVdiVentType_Fest}, Case{6, RcVdiVentType_Diffdruck, RcVdiVentType_Fest}}) {
        QByteArray data = file;
        // Valve records are 328 bytes long, so the second start is that of the mixer's record.
        for (qsizetype record : {valves, valves + 328}) {
            data[record + 116] = static_cast<char>(c.old);
            data[record + 20 + 1] = 0;  // no indices in the file: the catalogue is asked
        }
        RcNetElemList_t_ list;
        // Stands in for the catalogue: it answers 7 and 8 for any valve, and these must arrive in
        // I100 and I110.
        readRdbNet(data, list, [](const QString&, const QString&, const QString&) {
            return std::optional<RdbValveIndices>(RdbValveIndices{7, 8});
        });
        auto* v = dynamic_cast<RcElementsABC_t_*>(list.getElem(valve->getId()))->getValveData(0);
        auto* m = dynamic_cast<RcElementsABC_t_*>(list.getElem(mixer->getId()))->getValveData(0);
        EXPECT_EQ(v->typ, c.valve) << c.old;
        EXPECT_EQ(m->typ, c.mixer) << c.old;
        EXPECT_EQ(v->I100, 7);
        EXPECT_EQ(v->I110, 8);
    }
    // Without a catalogue the indices stay 0.
    QByteArray data = file;
    // Clears the same mark as in the loop, now in the valve's record alone, and reads without a
    // lookup function.
    data[valves + 21] = 0;
    RcNetElemList_t_ list;
    readRdbNet(data, list);
    EXPECT_EQ(dynamic_cast<RcElementsABC_t_*>(list.getElem(valve->getId()))->getValveData(0)->I100, 0);
}

TEST(OldNetFile, AValvesRecordIndicesGoIntoItsArticleNumberAndItsTextsAreWindowsText) {
    PipeNet n;
    n.root({0, 0, 0}, {0, 0, 1});
    auto* valve = n.make<RcRVE_t_>(RcElem_RVE);
    valve->getValveData(0)->I100 = 3;
    valve->getValveData(0)->I110 = 4;
    const QByteArray file = writeRdbNet(n.list);
    // The root is the one tree element, the valve a cube record; then the net, then the valve block.
    const qsizetype record = RdbLayout::headerSize + 490 + RdbLayout::cubeSize + RdbLayout::netSize;
    // Writes a 16-bit value low byte first, as the file stores it.
    const auto put = [](QByteArray& data, qsizetype at, std::int16_t value) {
        data[at] = static_cast<char>(value & 0xFF);
        data[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    QByteArray data = file;
    // Offsets in the valve record with the values put there. The list of levels further down has
    // the same order, so offset 184 feeds level 200, 186 feeds 250, and 256 feeds 700.
    const std::array<std::pair<qsizetype, std::int16_t>, 7> indices{
        {{184, 1}, {186, 2}, {188, 5}, {250, 6}, {252, 7}, {254, 8}, {256, 12}}};
    for (const auto& [offset, value] : indices)
        put(data, record + offset, value);
    data[record + 4] = static_cast<char>(0x80);  // the maker's code: the euro sign of the Windows code page
    // The valid pass must come first: the other one clears the mark in the shared data and nothing
    // sets it again.
    for (const bool valid : {true, false}) {
        if (!valid)
            data[record + 21] = 0;
        RcNetElemList_t_ list;
        readRdbNet(data, list);
        const RcElementVentil_t_* v = dynamic_cast<RcElementsABC_t_*>(list.getElem(valve->getId()))->getValveData(0);
        const QString key = v->TgaNr.text();
        // Without valid indices levels 100 and 110 become 0, while the other levels become the any
        // value.
        EXPECT_EQ(vdiGetKeyLevel(100, key), valid ? 3 : 0) << valid;
        EXPECT_EQ(vdiGetKeyLevel(110, key), valid ? 4 : 0) << valid;
        // No index was written for level 160, so it is open in both passes.
        EXPECT_EQ(vdiGetKeyLevel(160, key), tgaAnyValue) << valid;
        const std::array<std::pair<int, int>, 7> levels{
            {{200, 1}, {250, 2}, {260, 5}, {300, 6}, {400, 7}, {450, 8}, {700, 12}}};
        for (const auto& [level, value] : levels)
            EXPECT_EQ(vdiGetKeyLevel(level, key), valid ? value : tgaAnyValue) << level << " " << valid;
        // Byte 0x80 is the euro sign, U+20AC, in the Windows code page; read as Latin-1 it would
        // become a control character.
        EXPECT_EQ(v->Herst.trimmed(), QString(QChar(0x20AC)));
    }
}

}  // namespace

namespace {

/// The same records in the layout of version 100: tree elements without their second point, the length in metres
/// at what is then offset 40.
QByteArray asVersion100(const QByteArray& file, float pipeLength) {
    // Keeps the counts in the header, as the number of records does not change; only the version
    // and the size of the tree records do.
    QByteArray out = file.left(RdbLayout::headerSize);
    out[0] = 100;
    out[1] = 0;
    const auto count = [&](int k) {
        std::int32_t n = 0;
        std::memcpy(&n, file.constData() + 2 + 4 * k, 4);
        return n;
    };
    qsizetype at = RdbLayout::headerSize;
    for (std::int32_t i = 0; i < count(0); ++i) {
        // The second point is the first 12 bytes of a 490-byte record, so 478 remain and offset 40
        // here was 52 before. The length is written into every tree record, the root's too.
        QByteArray record = file.mid(at + 12, 478);
        std::memcpy(record.data() + 40, &pipeLength, 4);
        out.append(record);
        at += 490;
    }
    // After the loop the position is at the end of the tree records, and the blocks behind them
    // are taken over unchanged.
    out.append(file.mid(at));
    return out;
}

TEST(OldNetFile, AVersion100PipeTakesItsSecondPointFromItsLength) {
    PipeNet n;
    n.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* pipe = n.pipe({1, 0, 0}, {2, 0, 0});
    const QByteArray file = asVersion100(writeRdbNet(n.list), 1.5F);
    RcNetElemList_t_ list;
    readRdbNet(file, list);
    const auto* read = dynamic_cast<RcRR_t_*>(list.getElem(pipe->getId()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->open(0).aPos, ZqVectorLong_t_(2000, 0, 0));
    // A metre is 2000 units, so the length of 1.5 puts the second point 3000 units from the first.
    // The pipe was drawn to 4000, which shows that the length counts and not the drawn end.
    EXPECT_EQ(read->open(1).aPos, ZqVectorLong_t_(2000 + 3000, 0, 0));
    EXPECT_EQ(read->record.RohrKey.Main.text().trimmed(), QString("STD"));

    // A pipe record that names an element that is no pipe is passed over.
    QByteArray other = writeRdbNet(n.list);
    // This net has no cube element, so the pipe block follows the two tree records and the net
    // record directly.
    const qsizetype pipes = RdbLayout::headerSize + 2 * 490 + RdbLayout::netSize;
    const std::int32_t rootId = 1;
    std::memcpy(other.data() + pipes, &rootId, 4);
    RcNetElemList_t_ skipped;
    readRdbNet(other, skipped);
    // The rest of the file is still read, but the real pipe gets no record and its key stays
    // empty.
    EXPECT_EQ(dynamic_cast<RcRR_t_*>(skipped.getElem(pipe->getId()))->record.RohrKey.Main.text().trimmed(), QString());
}

}  // namespace

namespace {

TEST(OldNetFile, APumpKeepsItsRecordThroughTheFile) {
    TwoBranchNet n(true);
    // Fixes the pump at 2000 Pa, less than the 3109.72 Pa the same net needs without it, to
    // provoke the message checked below.
    n.pump->record.setFlag(RcElementPumpe_t_::isFix);
    n.pump->record.p = 2000;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcNetElemList_t_ list;
    readRdbNet(writeRdbNet(n.net.list), list);
    corelib::ZqFrame_t_ frame;
    list.init(&frame, corelib::ZqModulRC);
    ASSERT_FALSE(frame.hasMessages()) << frameTexts(frame);
    frame.startMessages();
    RcCalc calc(list, frame, testCatalog());
    // The calculation fails with a single message, whose first field carries the pressure that
    // would be needed.
    EXPECT_FALSE(calc.calc());
    ASSERT_EQ(frame.messages().size(), 1U) << frameTexts(frame);
    EXPECT_EQ(frame.messages()[0].m_lNum, RCALC_RW_PUMP_TOO_SMALL);
    EXPECT_NEAR(frame.messages()[0].m_colDbFieldList.at(0).toDouble(), 3109.72, 0.05);
    const auto* pump = dynamic_cast<RcRP_t_*>(list.getElem(n.pump->getId()));
    ASSERT_NE(pump, nullptr);
    // The pump refers to the trunk by element number, which holds in the list read from the file
    // just as in the drawn net.
    EXPECT_EQ(pump->record.StCa, n.trunk->id());
    EXPECT_FLOAT_EQ(pump->record.pCa, 2000);
}

}  // namespace
