/*
 * Nets of pipes, valves, radiators, boilers and roots are built in memory, written as RC-ASC text
 * or as XML, read back and compared with what was set. Small nets go straight through writeAscNet
 * and readText, which skips the link check, so their elements may name neighbours that do not
 * exist. Tests of files, messages and links go through CRc3dElemList_t_, which also checks the
 * links and so needs ends that name each other. The refusal tests compare error code and wording,
 * then make sure that the net or the file that was there before is unchanged. Temp files and the
 * recorded user messages outlive a single call, so the tests remove or clear them where a leftover
 * would change the result.
 */
#include "corelib/messages/message_list.h"
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/asc_net.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/vdi/valve_types.h"
#include "platform/core/error.h"
#include "support/support.h"

#include "object_elements.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so this result alone
// does not tell the two apart.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so a test can put one broken text after another at the same path. The file
// is flushed and closed when it goes out of scope, before the caller lets a reader open it. The
// fatal assertion leaves this helper only; the calling test runs on.
void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

/// Elements placed along X with ends at the given metres, neighbours by id, holding their results as a run leaves
/// them.
CRc3dElem_t_ placed(std::uint32_t kind, long id, double from, double to, long before, long after) {
    CRc3dElem_t_ p(kind);
    p.putId(id);
    p.element().hold(RcHeld_Results);
    p.PutXbase(1, 0, 0);
    p.PutYbase(0, 1, 0);
    // Positions go in as metres and are held in internal units, 2000 to the metre: 0.5 reads back
    // as 1000 and 2 as 4000.
    p.PutOpenPos(0, from, 0, 0);
    // The facing is fixed at -x for the first opening and +x for the second. It does not turn
    // round when `from` is larger than `to`.
    p.PutOpenXbase(0, -1, 0, 0);
    // A neighbour of 0 leaves the end free. The list writes pipes whose outer ends have 0, but
    // refuses one that names an element it does not hold.
    p.putOpenId(0, before);
    // A kind with one opening ignores `to` and `after`. On a kind with more than two, the further
    // openings keep their defaults and the test has to place them itself.
    if (p.element().getOpenCount() > 1) {
        p.PutOpenPos(1, to, 0, 0);
        p.PutOpenXbase(1, 1, 0, 0);
        p.putOpenId(1, after);
    }
    return p;
}

/// The elements of an RC-ASC text, read without the link check.
RcAscNet readText(const QByteArray& text, ZqAscError expected = AscErr_None) {
    // The reader's verdict and its error code are both checked here, so a caller that expects a
    // refusal can drop the result. A caller that expects elements still has to check their number
    // before indexing, because the checks in here do not stop the test.
    ZQ_readAsc_t_ reader(text);
    RcAscNet net;
    // The header has to be consumed before the blocks, and the && keeps the net from being read
    // after a refused header.
    const bool ok = reader.readHeader(ascHeaderText, ascVersion) && readAscNet(reader, net);
    EXPECT_EQ(ok, expected == AscErr_None);
    EXPECT_EQ(reader.errorCode(), expected) << text.toStdString();
    return net;
}

QByteArray withHeader(const char* body) {
    return QByteArray("(C)Talvero RC-ASC-Version\r\n100\r\n") + body;
}

}  // namespace

TEST(AscNet, PipeAndValveKeepTheirKeysFlagsAndValues) {
    auto pipe = placed(RcElem_RR, 3, 0.5, 2, 0, 0);
    RcElementsABC_t_& e = pipe.element();
    RcElementRohr_t_& rec = *e.getPipeData();
    rec.RohrKey.Main.assign(QStringLiteral("WIC"));
    rec.RohrKey.Sub1.assign(QStringLiteral("CU"));
    rec.Strategie.Main.assign(QStringLiteral("R10"));
    rec.clearFlag(RcElementRohr_t_::CalcZeta);  // a new pipe has it set
    rec.DNin = 0.0156789f;
    e.Throttle = 55.5712f;
    e.roomNumber.Flor.assign(QStringLiteral("EG"));

    // The valve names pipe 3 but pipe 3 does not name the valve. A link check would look at both
    // sides; this test reads without one and only wants the number to travel.
    auto valve = placed(RcElem_RVE, 4, 2, 2, 3, 0);
    RcElementVentil_t_& v = *valve.element().getValveData(0);
    v.typ = RcVdiVentType_Strangreg;
    v.MaxP = 3;
    v.I100 = 5;

    auto oneTube = placed(RcElem_RVE, 5, 2, 2, 0, 0);
    oneTube.element().getValveData(0)->typ = RcVdiVentType_Einrohr;

    auto root = placed(RcElem_ROOT, 9, 0, 0, 0, 0);
    ASSERT_EQ(root.Mutant(), 0);
    RcNetParams_t_& net = dynamic_cast<RcROOT_t_&>(root.element()).net;
    // One flag is switched on and two are switched off, so that a reader setting all of them or
    // none of them is noticed.
    net.setFlag(RcNet_Real, true);
    net.setFlag(RcNet_Ideal, false);
    net.setFlag(RcNet_HeatLoss, false);

    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    // The elements come back in the order in which they are passed here; the indexes 0 to 3 below
    // rely on it.
    writeAscNet(writer, {"Netz"}, {&e, &valve.element(), &oneTube.element(), &root.element()});
    const QByteArray text = QByteArray::fromStdString(writer.text());
    EXPECT_TRUE(text.contains("\tMatProd\r\n\t\"WIC\"\r\n"));
    // The index I100 travels as quoted text three characters wide, filled with blanks on the
    // right: 5 becomes "5  ".
    EXPECT_TRUE(text.contains("\tGroup\r\n\t\"5  \"\r\n"));
    EXPECT_TRUE(text.contains("\tTyp\r\n\t3\r\n"));
    // The root with mutant 0 has a block keyword of its own, from which the reader must arrive at
    // mutant 0 again.
    EXPECT_TRUE(text.contains("ROOTVIRT\r\n"));

    RcAscNet back = readText(text);
    ASSERT_EQ(back.elements.size(), 4u);
    EXPECT_EQ(back.info, QStringList{"Netz"});
    auto& p = dynamic_cast<RcElementsABC_t_&>(*back.elements[0]);
    EXPECT_EQ(p.getId(), 3u);
    EXPECT_EQ(p.open(1).aPos.x, 4000);
    EXPECT_EQ(p.open(0).aPos.x, 1000);
    EXPECT_EQ(p.getPipeData()->RohrKey.Main.text(), "WIC");
    EXPECT_EQ(p.getPipeData()->Strategie.Main.text(), "R10");
    // A new pipe starts with this flag set, so a cleared flag that got lost on the way would come
    // back as true.
    EXPECT_FALSE(p.getPipeData()->getFlag(RcElementRohr_t_::CalcZeta));
    // The comparison of floats is exact. This value and the throttle have six significant digits,
    // so a text that carried fewer would fail here.
    EXPECT_EQ(p.getPipeData()->DNin, 0.0156789f);
    EXPECT_EQ(p.Throttle, 55.5712f);
    // The floor part has a fixed width of five characters: the two of "EG" come back followed by
    // three blanks.
    EXPECT_EQ(p.roomNumber.Flor.text(), "EG   ");

    auto& sv = *dynamic_cast<RcElementsABC_t_&>(*back.elements[1]).getValveData(0);
    EXPECT_EQ(sv.typ, RcVdiVentType_Strangreg);
    EXPECT_EQ(sv.MaxP, 3);
    EXPECT_EQ(sv.I100, 5);
    EXPECT_EQ(back.elements[1]->open(0).lNeighbourID, 3u);
    EXPECT_EQ(dynamic_cast<RcElementsABC_t_&>(*back.elements[2]).getValveData(0)->typ, RcVdiVentType_Einrohr);

    auto& r = dynamic_cast<RcROOT_t_&>(*back.elements[3]);
    EXPECT_EQ(r.getMutant(), 0u);
    EXPECT_TRUE(r.net.getFlag(RcNet_Real));
    EXPECT_FALSE(r.net.getFlag(RcNet_Ideal));
    EXPECT_FALSE(r.net.getFlag(RcNet_HeatLoss));
}

TEST(AscNet, BoilerCuboidFollowsTheDistanceOfItsOpenings) {
    // One metre between the openings is 2000 units and gives a cuboid 2800 long; 0.1 m is 200
    // units and gives 1200. The other two sides stay at 1200 in both cases.
    for (const auto& [apart, length] : {std::pair{1.0, 2800}, std::pair{0.1, 1200}}) {
        auto boiler = placed(RcElem_RKES, 1, 0, apart, 0, 0);
        ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
        writeAscNet(writer, {}, {&boiler.element()});
        RcAscNet back = readText(QByteArray::fromStdString(writer.text()));
        ASSERT_EQ(back.elements.size(), 1u);
        const auto& size = dynamic_cast<ZqCubeLikeABC_t_&>(*back.elements[0]).CubeSize;
        EXPECT_EQ((std::array{size.x, size.y, size.z}), (std::array{length, 1200, 1200})) << apart;
    }
}

TEST(AscNet, BrokenFilesAreRefusedAtTheirLine) {
    // Keywords are case-sensitive, so "rr" opens no block. Opening 3 of a VIRT block and opening 2
    // of an RVE block are out of range. MatProd wants its full three characters, as in "WIC", and
    // "WI" has two. An axis must have length 1, not 2. The block with ID 4 has no closing brace
    // before the text ends.
    const std::vector<std::pair<const char*, ZqAscError>> cases = {
        {"rr\r\n{\r\n}\r\n", AscErr_TopKeyword},
        {"VIRT\r\n{\r\nOpen\r\n{\r\nN\r\n3\r\n}\r\n}\r\n", AscErr_OpenNumber},
        {"RR\r\n{\r\nMatProd\r\n\"WI\"\r\n}\r\n", AscErr_Width},
        {"RR\r\n{\r\nXBase\r\n{\r\n2\r\n0\r\n0\r\n}\r\n}\r\n", AscErr_UnitLength},
        {"RR\r\n{\r\nID\r\n4\r\n", AscErr_CutShort},
        {"RVE\r\n{\r\nOpen\r\n{\r\nN\r\n2\r\n}\r\n}\r\n", AscErr_OpenNumber},
    };
    // The comparison with the expected code happens inside readText, so the returned net is not
    // needed.
    for (const auto& [body, error] : cases)
        readText(withHeader(body), error);
}

TEST(AscNet, AnEmptyFileAndOneOfOnlyItsHeaderAreRefusedAndTheNetThereStays) {
    const QString headerOnly = testing_support::tempPath("leer.asc");
    // Writing a list without elements is not an error and leaves a file of just the header. It is
    // the reader that refuses such a file.
    CRc3dElemList_t_().writeAsc(headerOnly);
    const QString empty = testing_support::tempPath("nichts.asc");
    writeText(empty, {});
    CRc3dElemList_t_ back;
    // The list holds one pipe before the refused reads, so that a read which clears the list
    // before it looks at the file shows up in the size.
    auto a = placed(RcElem_RR, 1, 0, 1, 0, 0);
    back.add(&a);
    for (const auto& [path, cause] : {std::pair{headerOnly, "kein Element, also kein Netz"}, {empty, "leer"}}) {
        // Both files give the same code, so the cause in the text is what tells an empty file from
        // one without elements.
        const auto [code, text] = failure([&] { back.readAsc(path); });
        EXPECT_EQ(code, CRc3dElemList_t_::Err_NoAccess);
        EXPECT_TRUE(text.contains("Die Datei '" + QFileInfo(path).fileName() + "' im Ordner") && text.contains(cause))
            << text.toStdString();
        EXPECT_EQ(back.size(), 1);
    }
}

namespace {

/// Two joined pipes 1 and 2 written to `path`, with the info line `info` when one is given; the file's bytes.
QByteArray writeTwoPipes(const QString& path, const QString& info = {}) {
    CRc3dElemList_t_ list;
    // The two ends at 1 m name each other, 1 to 2 and 2 to 1, and the outer ends are free. That is
    // what lets the list pass its link check when it writes.
    auto a = placed(RcElem_RR, 1, 0, 1, 0, 2);
    auto b = placed(RcElem_RR, 2, 1, 2.5, 1, 0);
    list.add(&a);
    list.add(&b);
    if (!info.isEmpty())
        list.addInfo(info);
    list.writeAsc(path);
    return readAll(path);
}

}  // namespace

TEST(AscNet, ListExchangeRefusesBadFilesAndKeepsTheNet) {
    const QString path = testing_support::tempPath("netz.asc");
    const QByteArray written = writeTwoPipes(path, "Netz Nord");
    EXPECT_TRUE(written.startsWith("(C)Talvero RC-ASC-Version\r\n100\r\nINFO\r\n"));

    CRc3dElemList_t_ back;
    back.readAsc(path);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.Info(0), "Netz Nord");
    // Openings are counted from 0, so this is the far end of pipe 1, where pipe 2 begins.
    EXPECT_EQ(back.First()->OpenId(1), 2);

    // A second block with the same id: nothing of the read is kept.
    QByteArray twice = written;
    // Pipe 2 gets the number of pipe 1, which gives the file two blocks with id 1.
    twice.replace("\tID\r\n\t2\r\n", "\tID\r\n\t1\r\n");
    const QString twicePath = testing_support::tempPath("twice.asc");
    writeText(twicePath, twice);
    EXPECT_EQ(failure([&] { back.readAsc(twicePath); }).first, CRc3dElemList_t_::Err_Inner);
    EXPECT_EQ(back.size(), 2);

    // Cut short inside a block, and a newer version: named by the file, the line and the cause in words.
    for (const auto& [broken, said] :
         {std::pair{written.left(written.size() - 8), QString("In Zeile 94: Die Datei endet mitten in einem Block")},
          {QByteArray(written).replace("\r\n100\r\n", "\r\n101\r\n"),
           QString("In Zeile 2: Ihre Version \"101\" kennt dieses Programm nicht")}}) {
        writeText(twicePath, broken);
        const auto [code, text] = failure([&] { back.readAsc(twicePath); });
        EXPECT_EQ(code, CRc3dElemList_t_::Err_Inner);
        EXPECT_TRUE(text.startsWith("Die Datei 'twice.asc' im Ordner") && text.contains(said)) << text.toStdString();
        EXPECT_EQ(back.size(), 2);
    }
    EXPECT_EQ(failure([&] { back.readAsc(testing_support::tempPath("none.asc")); }).first,
              CRc3dElemList_t_::Err_NoAccess);
    // A file beyond what the reader takes says so, rather than that it could not be opened.
    const QString hugePath = testing_support::tempPath("huge.asc");
    {
        // The inner scope closes the file before the reader opens it.
        QFile huge(hugePath);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte more than the largest size the reader accepts.
        ASSERT_TRUE(huge.resize(ascMaxFileSize + 1));  // sparse: no disk is used
    }
    const auto [hugeCode, hugeText] = failure([&] { back.readAsc(hugePath); });
    EXPECT_EQ(hugeCode, CRc3dElemList_t_::Err_NoAccess);
    EXPECT_TRUE(hugeText.contains("größer als 512 MB")) << hugeText.toStdString();
    EXPECT_EQ(back.size(), 2);
    QFile::remove(hugePath);

    // A net whose links do not hold writes nothing; the old file stays.
    CRc3dElemList_t_ broken;
    auto dangling = placed(RcElem_RR, 7, 0, 1, 0, 99);
    broken.add(&dangling);
    // `path` still holds the net written at the start of the test. The refusal has to come before
    // that file is replaced, which the next line checks byte for byte.
    EXPECT_EQ(failure([&] { broken.writeAsc(path); }).first, CRc3dElemList_t_::Err_LinkCheck);
    EXPECT_EQ(readAll(path), written);
}

TEST(AscNet, ARefusedFileTellsTheUserOnlyWhatIsWrongWithItAndKeepsItsCodeForTheLog) {
    // A valid text of two joined pipes from which the damaged ones below are derived.
    const QByteArray written = writeTwoPipes(testing_support::tempPath("gut.asc"));
    struct Case {
        const char* name;
        QByteArray text;  ///< none: the file is missing
        std::int32_t code;
        const char* cause;
    };
    // The second pipe renumbered: the first names a neighbour that is not there.
    const QByteArray unlinked = QByteArray(written).replace("\tID\r\n\t2\r\n", "\tID\r\n\t3\r\n");
    for (const Case& c : {Case{"leer.asc", "", CRc3dElemList_t_::Err_NoAccess, "Die Datei ist leer."},
                          Case{"fehlt.asc", {}, CRc3dElemList_t_::Err_NoAccess, "Sie fehlt"},
                          Case{"kurz.asc", written.left(written.size() - 8), CRc3dElemList_t_::Err_Inner,
                               "endet mitten in einem Block"},
                          Case{"lose.asc", unlinked, CRc3dElemList_t_::Err_LinkCheck,
                               "Ihre Elemente sind nicht richtig miteinander verbunden."}}) {
        SCOPED_TRACE(c.name);
        const QString path = testing_support::tempPath(c.name);
        // A QByteArray made from "" is empty but not null, while one made from {} is null. So
        // leer.asc is written as an empty file and fehlt.asc is not written at all.
        if (!c.text.isNull())
            writeText(path, c.text);
        CRc3dElemList_t_ back;
        // The code is taken from the error as thrown, since the text shown to the user further
        // down no longer carries it.
        EXPECT_EQ(failure([&] { back.readAsc(path); }).first, c.code);
        // The same file is read once through the list and once through the CZqCalc object; both
        // ways must show the user the same kind of message.
        for (const std::function<void()>& read :
             std::vector<std::function<void()>>{[&] { back.readAsc(path); }, [&] { CZqCalc().readAsc(path); }}) {
            // The recorded messages are shared by the whole test program. Without clearing them,
            // the message of the first read could satisfy the checks meant for the second.
            testing_support::ui().messages.clear();
            testing_support::ui().errors.clear();
            // guarded catches the error that the read throws and turns it into the message that is
            // examined next.
            core::guarded(read);
            const QString shown = testing_support::ui().shown().trimmed();
            EXPECT_TRUE(shown.startsWith("Die Datei '" + QString(c.name) + "' im Ordner")) << shown.toStdString();
            EXPECT_TRUE(shown.contains(c.cause)) << shown.toStdString();
            // These words belong to the internal trace of an error and must not reach the user.
            EXPECT_FALSE(shown.contains("catched") || shown.contains("->") || shown.contains("Number"))
                << shown.toStdString();
        }
        corelib::CZqErrList found;
        back.getMessages(&found);
        // Expected empty for an empty, missing or cut file, and filled for the file whose links do
        // not hold: there the single findings tell which element is wrong.
        EXPECT_EQ(found.isEmpty(), c.code != CRc3dElemList_t_::Err_LinkCheck) << "the link check's messages stay";
    }
}

TEST(AscNet, SpecialRadiatorTravelsAsOneBlockWithItsValve) {
    auto radiator = placed(RcElem_RHKE, 7, 1, 2, 0, 8);
    // 0.5005 m is 1001 units, an odd number, so a position rounded to whole millimetres or coarser
    // would not come back as the same value.
    auto valve = placed(RcElem_RVEE, 8, 0.5005, 4, 7, 0);
    // The body's return leg ends away from the valve, as drawn: (0,5005; 0,1; 0,4) m.
    radiator.element().open(1).aPos = corelib::ZqVectorLong_t_(1001, 200, 800);
    RcElementHk_t_& hk = *radiator.element().getRadiatorData();
    hk.CaMod = RcRadcorMode_power_Radcor;
    hk.Qbed = 850.5f;
    valve.element().getValveData(0)->Herst.assign(QStringLiteral("OVE"));
    valve.element().getValveData(0)->HkDu = 35;
    // Pairing ties the two parts to each other. The writer needs it: a valve of this kind without
    // its radiator is refused.
    pairSpecialRadiator(dynamic_cast<RcRHKE_t_&>(radiator.element()), dynamic_cast<RcRVEE_t_&>(valve.element()));

    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    writeAscNet(writer, {}, {&radiator.element(), &valve.element()});
    const QByteArray text = QByteArray::fromStdString(writer.text());
    EXPECT_EQ(text.count("ERadiator\r\n"), 1);  // the radiator has no block of its own
    // HkDu is a float, yet its item "Part" is written as a whole number without a decimal point.
    EXPECT_TRUE(text.contains("\tPart\r\n\t35\r\n")) << text.toStdString();

    RcAscNet back = readText(text);
    ASSERT_EQ(back.elements.size(), 2u);
    auto* r = dynamic_cast<RcRHKE_t_*>(back.elements[0].get());
    auto* v = dynamic_cast<RcRVEE_t_*>(back.elements[1].get());
    ASSERT_TRUE(r && v);
    EXPECT_EQ(r->getId(), 7u);
    EXPECT_EQ(v->getId(), 8u);
    // Each part must point to the other one of the pair just read, not to the elements that were
    // written.
    EXPECT_EQ(r->getJoined(), v);
    EXPECT_EQ(v->getJoined(), r);
    EXPECT_EQ(r->getRadiatorData()->Qbed, 850.5f);
    EXPECT_EQ(r->getRadiatorData()->CaMod, RcRadcorMode_power_Radcor);
    EXPECT_EQ(r->open(1).aPos, corelib::ZqVectorLong_t_(1001, 200, 800));  // where it was drawn
    EXPECT_EQ(v->open(0).aPos, corelib::ZqVectorLong_t_(1001, 0, 0));
    EXPECT_EQ(v->getValveData(0)->Herst.text(), "OVE");
    EXPECT_EQ(v->getValveData(0)->HkDu, 35.0f);

    // Valve items belong inside the valve's sub-block.
    readText(withHeader("ERadiator\r\n{\r\n\tProd\r\n\t\"OVE\"\r\n}\r\n"), AscErr_Keyword);
    // The one closing brace ends the valve's sub-block, so the ERadiator block itself is still
    // open when the text ends.
    readText(withHeader("ERadiator\r\n{\r\nRVE\r\n{\r\n\tID\r\n\t8\r\n}\r\n"), AscErr_CutShort);

    // A block with one of its two parts is refused naming the element it does hold, not as a second element
    // numbered 0.
    struct Lone {
        const char* body;
        ZqAscError code;
        const char* named;
    };
    // The first text holds two lone valves, 8 and 9, and the message must name 8: reading stops at
    // the first incomplete block.
    for (const Lone& c :
         {Lone{"ERadiator\r\n{\r\nRVE\r\n{\r\nID\r\n8\r\n}\r\n}\r\nERadiator\r\n{\r\nRVE\r\n{\r\nID\r\n9\r\n}\r\n}\r\n",
               AscErr_NoRadiator, "Das Ventil 8 eines Sonderheizkörpers"},
          Lone{"ERadiator\r\n{\r\nRHK\r\n{\r\nID\r\n7\r\n}\r\n}\r\n", AscErr_NoValve,
               "Der Sonderheizkörper 7 (\"ERadiator\") steht ohne sein Ventil"}}) {
        SCOPED_TRACE(c.body);
        const QByteArray lone = withHeader(c.body);
        // The reader is set up by hand instead of through readText, because its message is needed
        // besides its code.
        ZQ_readAsc_t_ reader(lone);
        RcAscNet net;
        ASSERT_TRUE(reader.readHeader(ascHeaderText, ascVersion));
        EXPECT_FALSE(readAscNet(reader, net));
        EXPECT_EQ(reader.errorCode(), c.code);
        EXPECT_TRUE(reader.errorMessage().contains(c.named)) << reader.errorMessage().toStdString();

        // The same text once more as a file, to see that the list passes the reader's words on.
        const QString path = testing_support::tempPath("einzeln.asc");
        writeText(path, lone);
        CRc3dElemList_t_ list;
        const QString shown = failure([&] { list.readAsc(path); }).second;
        EXPECT_TRUE(shown.contains(c.named)) << shown.toStdString();
        // This is the wording for two elements with one number. It would appear if the absent
        // radiators of both blocks were taken over as elements numbered 0.
        EXPECT_FALSE(shown.contains("dieselbe Nummer")) << shown.toStdString();
    }
}

#include "pipecalc/automation/objects/kind_members.h"

// Every kind with every member it has set to a value of its own: what the file carries must come back so that
// writing it again gives the same text, line for line.
TEST(AscNet, EveryKindWithItsMembersSetWritesTheSameTextAfterReading) {
    const auto filledElement = [](std::uint32_t kind, long id, std::int32_t valveType) {
        // The neighbours 3 and 4 do not exist. They are there so that the file has numbers to
        // carry, and reading without the link check lets them pass.
        CRc3dElem_t_ object = placed(kind, id, 0.5, 2.25, 3, 4);
        RcElementsABC_t_& e = object.element();
        std::int32_t n = 3;
        for (const RcKindMember& m : kindMembers(kind)) {
            // The count goes up before it is used, so the first member gets 4, the next 5 and so
            // on. Different values make two swapped items visible, which equal ones would hide. A
            // member that refuses its number gets 1 instead, and the count still moves on.
            ++n;
            try {
                m.put(e, core::Variant(n));
            } catch (const core::Error&) {
                m.put(e, core::Variant(1));  // an enumeration that takes only its own values
            }
        }
        // Set after the loop, so that no value put there can replace the type this file is meant
        // to test.
        if (RcElementVentil_t_* valve = e.getValveData(0))
            valve->typ = static_cast<std::int16_t>(valveType);
        // The full form of a room number: its four parts, filled with blanks to their widths and
        // separated by points.
        e.roomNumber = corelib::ZqRaumNrTeile_t_("A  .EG   .1   .12  ");
        e.HkNr = "3";
        e.Los = "L2";
        e.Throttle = 55.5712F;
        e.Static = 1234.5F;
        return object;
    };
    // The blocks of one file each: a special radiator travels with its valve.
    std::vector<std::vector<CRc3dElem_t_>> files;
    // The loop takes the kinds as consecutive numbers from RcElem_RVB to RcElem_ROOT. A kind
    // numbered outside this range is not covered unless the bounds are changed.
    for (std::uint32_t kind = RcElem_RVB; kind <= RcElem_ROOT; ++kind) {
        if (kind == RcElem_RHKE || kind == RcElem_RVEE)
            continue;
        // A valve's type decides which of its values the file carries.
        for (std::int32_t typ = RcVdiVentType_UNDEF; typ <= (kind == RcElem_RVE ? lastValveType : 0); ++typ) {
            // An RVE gets a separate file for each type up to lastValveType; for the other kinds
            // the loop goes no further than type 0.
            files.emplace_back();
            files.back().push_back(filledElement(kind, 7, typ));
        }
    }
    files.emplace_back();
    files.back().push_back(filledElement(RcElem_RHKE, 7, 0));
    files.back().push_back(filledElement(RcElem_RVEE, 8, RcVdiVentType_Einrohr));
    // Paired only after both stand in the vector: adding the second may move the first to new
    // storage, and the parts refer to each other.
    pairSpecialRadiator(dynamic_cast<RcRHKE_t_&>(files.back()[0].element()),
                        dynamic_cast<RcRVEE_t_&>(files.back()[1].element()));

    for (std::vector<CRc3dElem_t_>& file : files) {
        // These are pointers into `file`, so nothing may be added to it from here on.
        std::vector<bldmodel::ZqElementsABC_t_*> elements;
        for (CRc3dElem_t_& object : file)
            elements.push_back(&object.element());
        const std::uint32_t kind = elements[0]->getKind();
        ZQ_writeAsc_t_ first(ascHeaderText, ascVersion);
        writeAscNet(first, {"Netz"}, elements);
        const QByteArray text = QByteArray::fromStdString(first.text());
        RcAscNet back = readText(text);
        ASSERT_EQ(back.elements.size(), elements.size()) << kind;
        std::vector<bldmodel::ZqElementsABC_t_*> read;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            EXPECT_EQ(back.elements[i]->getKind(), elements[i]->getKind());
            read.push_back(back.elements[i].get());
        }
        ZQ_writeAsc_t_ again(ascHeaderText, ascVersion);
        // The info lines and elements for the second text come from the read net alone, so
        // whatever was lost or altered in reading makes the two texts differ.
        writeAscNet(again, back.info, read);
        // Comparing whole texts covers the items of every kind without a list of them here, and a
        // new item is included as soon as the writer puts it out.
        EXPECT_EQ(QByteArray::fromStdString(again.text()), text) << kind << " " << text.toStdString();
    }
}

TEST(AscNet, InfoTheReaderWouldRefuseIsRefusedByTheWriter) {
    // The reader passes over the tab before an info line and then counts its quotes and the carriage return.
    struct Case {
        int length;
        int lines;
        bool written;
    };
    // A line of 253 characters makes 256 with its two quotes and the carriage return, which is the
    // most that fits; 254 makes 257 and is refused. The number of lines has its own limit, with
    // 10000 accepted and 10001 refused.
    for (const Case c :
         {Case{252, 1, true}, Case{253, 1, true}, Case{254, 1, false}, Case{10, 10000, true}, Case{10, 10001, false}}) {
        const QStringList info(c.lines, QString(c.length, 'x'));
        ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
        if (!c.written) {
            EXPECT_THROW(writeAscNet(writer, info, {}), core::Error) << c.length << " " << c.lines;
            continue;
        }
        writeAscNet(writer, info, {});
        // A text the writer lets through at the limit must also pass the reader, so this fails
        // when the two limits drift apart.
        const RcAscNet back = readText(QByteArray::fromStdString(writer.text()));
        EXPECT_EQ(back.info, info) << c.length << " " << c.lines;
    }
}

TEST(AscNet, AValvesTypedItemsAreTakenByTheTypeItsBlockGivesWhereverThatStands) {
    auto valve = placed(RcElem_RVE, 4, 2, 2, 3, 0);
    RcElementVentil_t_& v = *valve.element().getValveData(0);
    v.typ = RcVdiVentType_Therm;
    v.Au = 0.4F;
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    writeAscNet(writer, {}, {&valve.element()});
    const QByteArray written = QByteArray::fromStdString(writer.text());
    // The type item as the writer puts it for a thermostatic valve, whose code is 2.
    const QByteArray thermostatic = "\tTyp\r\n\t2\r\n";
    // The replacements below look for exactly these items. If the writer's form changes, the test
    // stops here rather than running on a text that was not altered.
    ASSERT_TRUE(written.contains(thermostatic));
    ASSERT_TRUE(written.contains("\tAutOut\r\n"));
    struct Case {
        const char* code;
        float authority;
        std::int32_t mayTakeExcess;
    };
    // The type goes last in the block, after the items it decides on.
    for (const Case& c : {Case{"2", 0.4F, 0}, Case{"5", 0.0F, 7}, Case{"6", 0.0F, 0}}) {
        QByteArray text = written;
        // The type leaves its place and AddPress stands there instead, so the block now holds
        // items of two types ahead of the type itself.
        text.replace(thermostatic, "\tAddPress\r\n\t7\r\n");
        // The last brace of the text closes the valve's block. It is replaced by the type item
        // followed by a new brace, which makes the type the final item.
        text.replace(text.lastIndexOf('}'), 1, QByteArray("\tTyp\r\n\t") + c.code + "\r\n}");
        const RcAscNet back = readText(text);
        ASSERT_EQ(back.elements.size(), 1u) << c.code;
        const RcElementVentil_t_& read = *dynamic_cast<RcElementsABC_t_&>(*back.elements[0]).getValveData(0);
        EXPECT_EQ(read.Au, c.authority) << c.code;
        EXPECT_EQ(read.MaxP, c.mayTakeExcess) << c.code;
    }
}

TEST(AscNet, APipeInscribedByAnotherPipeWritesThatPipesKeysAndResults) {
    CRc3dElemList_t_ list;
    auto a = placed(RcElem_RR, 1, 0, 1, 0, 2);
    auto b = placed(RcElem_RR, 2, 1, 2.5, 1, 0);
    auto lone = placed(RcElem_RR, 3, 5, 6, 0, 0);
    // Sets values on both sides of the item "Factor": the floor belongs to the part of the block
    // that stays the pipe's own, the maker, the factor and R to the part taken from the inscribing
    // pipe.
    const auto give = [](CRc3dElem_t_& p, const char* maker, float factor, float r, const char* floor) {
        RcElementsABC_t_& e = p.element();
        e.getPipeData()->RohrKey.Main.assign(QString::fromLatin1(maker));
        e.Gleichzeitigkeit = factor;
        e.R = r;
        e.roomNumber.Flor.assign(QString::fromLatin1(floor));
    };
    give(a, "WIC", 0.7F, 120, "EG");
    give(b, "KAN", 0.9F, 80, "OG");
    give(lone, "GEB", 0.5F, 60, "DG");
    list.add(&a);
    list.add(&b);
    list.add(&lone);
    const QString path = testing_support::tempPath("strang.asc");
    // Writing goes through the list, which knows how the pipes are joined.
    list.writeAsc(path);

    RcAscNet back = readText(readAll(path));
    ASSERT_EQ(back.elements.size(), 3u);
    auto& second = dynamic_cast<RcElementsABC_t_&>(*back.elements[1]);
    // Pipe 2 shows the inscription of its strand's first pipe: from "Factor" on its block carries pipe 1's values,
    // before it (its ends, its room) its own.
    EXPECT_EQ(second.getPipeData()->RohrKey.Main.text(), "WIC");
    EXPECT_EQ(second.Gleichzeitigkeit, 0.7F);
    EXPECT_EQ(second.R, 120.0F);
    // 2.5 m is 5000 units: pipe 2 keeps its own end although its keys come from pipe 1.
    EXPECT_EQ(second.open(1).aPos.x, 5000);
    EXPECT_EQ(second.roomNumber.Flor.text(), "OG   ");
    // Pipe 1 is the first of its strand and pipe 3 is joined to nothing, so both carry their own
    // values.
    for (const auto& [index, maker, factor] : {std::tuple{0, "WIC", 0.7F}, std::tuple{2, "GEB", 0.5F}}) {
        auto& own = dynamic_cast<RcElementsABC_t_&>(*back.elements[static_cast<std::size_t>(index)]);
        EXPECT_EQ(own.getPipeData()->RohrKey.Main.text(), maker);
        EXPECT_EQ(own.Gleichzeitigkeit, factor);
    }
}

namespace {

/// Opening positions of an element, internal units.
std::vector<corelib::ZqVectorLong_t_> openPositions(const bldmodel::ZqElementsABC_t_& e) {
    // The positions are collected in the order of the openings, so two swapped openings count as a
    // difference.
    std::vector<corelib::ZqVectorLong_t_> out;
    for (std::uint16_t i = 0; i < e.getOpenCount(); ++i)
        out.push_back(e.open(i).aPos);
    return out;
}

}  // namespace

// A position at the origin is left out of the text as a default; the second opening must come back there and not
// at the first one.
TEST(AscNet, AnOpeningAtTheOriginComesBackThere) {
    auto toOrigin = placed(RcElem_RR, 1, 1, 0, 0, 0);
    auto radiator = placed(RcElem_RHK, 2, -2, 0, 0, 0);
    auto boiler = placed(RcElem_RKES, 3, 1, 0, 0, 0);
    auto root = placed(RcElem_ROOT, 4, 0.5, 0.5, 0, 0);
    // A root's first and third openings stand at one place, its second and fourth at another.
    root.element().open(2).aPos = root.element().open(0).aPos;
    // Positions set by hand: the helper that builds the elements reaches only the first two
    // openings, and a root has four.
    for (std::uint16_t i : {1, 3})
        root.element().open(i).aPos = corelib::ZqVectorLong_t_(0, 0, 0);
    for (CRc3dElem_t_* object : {&toOrigin, &radiator, &boiler, &root}) {
        RcElementsABC_t_& e = object->element();
        ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
        writeAscNet(writer, {}, {&e});
        const QByteArray text = QByteArray::fromStdString(writer.text());
        // Makes sure the position really was left out. With "Pos2" in the text, the comparison
        // below would say nothing about how the reader fills in an omitted one.
        EXPECT_FALSE(text.contains("Pos2")) << text.toStdString();
        RcAscNet back = readText(text);
        ASSERT_EQ(back.elements.size(), 1u);
        EXPECT_EQ(openPositions(*back.elements[0]), openPositions(e)) << e.getKind();
    }
    // The boiler's cuboid is as long as its openings are apart.
    EXPECT_EQ(dynamic_cast<ZqCubeLikeABC_t_&>(*readText([&] {
                                                   // The net read here is a temporary that lasts until
                                                   // the whole comparison is done, so the size has to
                                                   // be taken within this expression. The boiler's
                                                   // openings are 1 m apart, which gives 2800.
                                                   ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
                                                   writeAscNet(writer, {}, {&boiler.element()});
                                                   return QByteArray::fromStdString(writer.text());
                                               }())
                                                   .elements[0])
                  .CubeSize.x,
              2800);

    // Two pipes meeting at the origin link again after the whole list has been written and read.
    const QString path = testing_support::tempPath("ursprung.asc");
    CRc3dElemList_t_ list;
    // The second end of this pipe and the first end of the next both lie at the origin. The link
    // check of the read can match them only if both come back there.
    auto a = placed(RcElem_RR, 1, -1, 0, 0, 2);
    auto b = placed(RcElem_RR, 2, 0, 1, 1, 0);
    list.add(&a);
    list.add(&b);
    list.writeAsc(path);
    CRc3dElemList_t_ back;
    back.readAsc(path);
    ASSERT_EQ(back.size(), 2);
    // Starting values other than 0, so that a call which left them untouched would not pass for
    // the origin.
    double x = 1, y = 1, z = 1;
    back.First()->GetOpenPos(1, x, y, z);
    EXPECT_EQ((std::array{x, y, z}), (std::array{0.0, 0.0, 0.0}));
}

// Each value the reader would refuse is refused when it is written, naming the element and the item; the old file
// stays.
TEST(AscNet, ValuesTheReaderWouldRefuseAreRefusedByTheWriterWithTheirCause) {
    // `spoil` changes one thing in an otherwise writable pair of a pipe and a valve, and `said` is
    // the part of the message that has to name it.
    struct Case {
        const char* name;
        std::function<void(RcElementsABC_t_& pipe, RcElementsABC_t_& valve, QStringList& info)> spoil;
        const char* said;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // In the messages a control character is shown as a blank, so "Netz\tNord" appears as "Netz
    // Nord" with the character's code behind it. Info lines are counted from 1, so the second
    // entry is "Info-Zeile 2". A catalogue index has three characters including its sign: 1234
    // needs four, and so does -100.
    const std::vector<Case> cases = {
        {"NaN", [&](auto& p, auto&, auto&) { p.R = nan; }, "Element 1: Der Eintrag \"R\" hat den Wert nan"},
        {"infinity",
         [&](auto& p, auto&, auto&) {
             p.getRcOpening(2).OpenLength = -inf;
             p.holdOpenValue(2, RcOpenValue_Length);
         },
         "Element 1: Der Eintrag \"Length\" hat den Wert -inf"},
        {"temperature", [&](auto& p, auto&, auto&) { p.getPipeData()->TempEnv = inf; }, "\"Temp\" hat den Wert inf"},
        {"axis",
         [](auto& p, auto&, auto&) {
             p.setBaseAxis(0, {2, 0, 0});
         },
         "Element 1: Die Richtung \"XBase\" (2, 0, 0) hat nicht die Länge 1."},
        {"tab in info",
         [](auto&, auto&, auto& info) {
             info = {"gut", "Netz\tNord"};
         },
         "Info-Zeile 2: Der Text \"Netz Nord\" enthält ein Steuerzeichen (Code 9)"},
        {"control in text", [](auto&, auto& v, auto&) { v.getValveData(0)->Herst.assign(QString("O\x01V")); },
         "Element 2: Der Text \"O V\" enthält ein Steuerzeichen (Code 1)"},
        {"room number", [](auto& p, auto&, auto&) { p.roomNumber.Room.assign(QString("1\n2")); },
         "Steuerzeichen (Code 10)"},
        {"info line outside the code page", [](auto&, auto&, auto& info) { info = {"Wärme ≥ 2 kW"}; },
         "Info-Zeile 1: Der Text \"Wärme ≥ 2 kW\" enthält das Zeichen \"≥\", das der Zeichensatz"},
        {"room number outside the code page", [](auto& p, auto&, auto&) { p.roomNumber.Room.assign(QString("Łódź")); },
         "Element 1: Raumnummer: Der Text \"Łódź\" enthält das Zeichen \"Ł\""},
        {"catalogue key outside the code page",
         [](auto& p, auto&, auto&) { p.getPipeData()->RohrKey.Main.assign(QString("Łód")); },
         "Element 1: Eintrag \"MatProd\": Der Text \"Łód\" enthält das Zeichen \"Ł\""},
        {"character beyond the plane of most",
         [](auto&, auto& v, auto&) { v.getValveData(0)->Herst.assign(QString("A😀")); },
         "Element 2: Eintrag \"Prod\": Der Text \"A😀\" enthält das Zeichen \"😀\""},
        {"catalogue index of four digits", [](auto&, auto& v, auto&) { v.getValveData(0)->I100 = 1234; },
         "Element 2: Der Eintrag \"Group\" hat den Wert 1234, der nicht in 3 Zeichen passt."},
        {"negative catalogue index of four characters", [](auto&, auto& v, auto&) { v.getValveData(0)->I110 = -100; },
         "Element 2: Der Eintrag \"Name\" hat den Wert -100, der nicht in 3 Zeichen passt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pipe and the valve are built anew for each case, so that a value spoilt in one does
        // not trigger the refusal expected in the next.
        auto pipe = placed(RcElem_RR, 1, 0, 1, 0, 2);
        auto valve = placed(RcElem_RVE, 2, 1, 1, 1, 0);
        QStringList info;
        c.spoil(pipe.element(), valve.element(), info);
        ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
        try {
            writeAscNet(writer, info, {&pipe.element(), &valve.element()});
            // Reached only when the writer accepted the spoilt net; the text it produced is shown
            // to help find out why.
            ADD_FAILURE() << "written: " << writer.text();
        } catch (const core::Error& error) {
            EXPECT_TRUE(error.description().contains(c.said)) << error.description().toStdString();
        }
    }

    // A special radiator's valve without its radiator would read back with a radiator of nothing but defaults.
    auto valve = placed(RcElem_RVEE, 8, 3, 4, 0, 0);
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    const auto [code, text] = failure([&] { writeAscNet(writer, {}, {&valve.element()}); });
    EXPECT_TRUE(text.contains("Element 8: Das Ventil 8 eines Sonderheizkörpers hat keinen Heizkörper."))
        << text.toStdString();

    // Through the list: the refusal reaches the caller and the file written before stays as it was.
    const QString path = testing_support::tempPath("vorher.asc");
    const QByteArray before = writeTwoPipes(path);
    CRc3dElemList_t_ list;
    auto a = placed(RcElem_RR, 1, 0, 1, 0, 0);
    // The one pipe of this list is properly linked, so the refusal comes from the value and not
    // from the link check.
    a.element().w = nan;
    list.add(&a);
    const auto [listCode, listText] = failure([&] { list.writeAsc(path); });
    EXPECT_TRUE(listText.contains("\"w\" hat den Wert nan")) << listText.toStdString();
    // The refusal has to come before the old file is touched; a writer that truncated it first
    // would leave it empty or half written.
    EXPECT_EQ(readAll(path), before);
}

// The XML document keeps a line's tabs and line ends; any other control character would be dropped from it.
TEST(AscNet, AnInfoLineTheDocumentWouldChangeIsRefusedWhenWritten) {
    // An XML parser turns a bare CR LF into a single LF, so the pair returns unchanged only when
    // the document carries it in an escaped form.
    const QString kept = QString("Netz\tNord\r\nHaus -99");
    CRc3dElemList_t_ list;
    auto a = placed(RcElem_RR, 1, 0, 1, 0, 0);
    list.add(&a);
    list.addInfo(kept);
    CRc3dElemList_t_ back;
    back.putXml(list.Xml());
    ASSERT_EQ(back.sizeInfo(), 1);
    EXPECT_EQ(back.Info(0), kept);

    // This is the second info line of the list, after the one that was accepted, and the message
    // must name it as such.
    list.addInfo(QString("Netz") + QChar(0x01) + QString("Nord"));
    const QString path = testing_support::tempPath("steuer.xml");
    // A file left by an earlier run would make the check at the end fail although nothing was
    // written now.
    QFile::remove(path);
    // The document as a string and the document as a file must refuse the same line in the same
    // words.
    for (const std::function<void()>& write :
         std::vector<std::function<void()>>{[&] { list.Xml(); }, [&] { list.writeXML(path); }}) {
        const auto [code, text] = failure(write);
        EXPECT_TRUE(text.contains("Info-Zeile 2: Der Text \"Netz Nord\" enthält ein Steuerzeichen (Code 1)"))
            << text.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

// The count of info lines in the XML document is 16 bits wide and read back only up to 10000.
TEST(AscNet, MoreInfoLinesThanADocumentHoldsAreRefusedWhenWritten) {
    // 10000 is the last number accepted and 10001 the first refused. 40000 no longer fits into a
    // signed 16-bit count: it would wrap to 40000 - 65536 = -25536.
    for (const int lines : {10000, 10001, 40000}) {
        SCOPED_TRACE(lines);
        CRc3dElemList_t_ list;
        auto a = placed(RcElem_RR, 1, 0, 1, 0, 0);
        list.add(&a);
        // Each line holds its own number, so the lines differ from one another.
        for (int i = 0; i < lines; ++i)
            list.addInfo(QString::number(i));
        const QString path = testing_support::tempPath("info.xml");
        QFile::remove(path);
        if (lines <= 10000) {
            CRc3dElemList_t_ back;
            back.putXml(list.Xml());
            EXPECT_EQ(back.sizeInfo(), lines);
            continue;
        }
        for (const std::function<void()>& write :
             std::vector<std::function<void()>>{[&] { list.Xml(); }, [&] { list.writeXML(path); }}) {
            const auto [code, text] = failure(write);
            EXPECT_TRUE(text.contains(
                QString("Das Netz hat %1 Info-Zeilen; ein XML-Dokument hält höchstens 10000.").arg(lines)))
                << text.toStdString();
        }
        // Neither the call for the string nor the one for the file may leave a file behind.
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A document whose count of info lines is out of range, one that wrapped below zero among them, and a net whose
// links do not hold are refused in words that name what is wrong, and nothing of where the program noticed it.
TEST(AscNet, RefusalsOfTheXmlFormSayWhatIsWrongWithWhat) {
    CRc3dElemList_t_ list;
    auto a = placed(RcElem_RR, 1, 0, 1, 0, 0);
    list.add(&a);
    list.addInfo("Netz");
    const QString xml = list.Xml();
    // -25536 is what a count of 40000 becomes in 16 bits, and 10001 is one above the limit.
    for (const char* count : {"-25536", "10001"}) {
        SCOPED_TRACE(count);
        QString spoilt = xml;
        spoilt.replace("<Lines V=\"1\"/>", QString("<Lines V=\"%1\"/>").arg(count));
        // Without this check, a changed form of the item would leave the document as it was, and
        // the test would look for a refusal of a valid text.
        ASSERT_NE(spoilt, xml);
        CRc3dElemList_t_ back;
        const auto [code, text] = failure([&] { back.putXml(spoilt); });
        // The whole text is compared, so nothing may stand before or after the sentence, such as a
        // trace of where the error arose.
        EXPECT_EQ(text, QString("Das Dokument nennt %1 Info-Zeilen (\"Lines\"); es hält 0 bis 10000.").arg(count));
    }

    CRc3dElemList_t_ broken;
    // Element 7 names a neighbour 99 that is not in the list, which the link check finds before a
    // document is made.
    auto dangling = placed(RcElem_RR, 7, 0, 1, 0, 99);
    broken.add(&dangling);
    const auto [code, text] = failure([&] { broken.Xml(); });
    EXPECT_EQ(code, CRc3dElemList_t_::Err_LinkCheck);
    EXPECT_TRUE(text.startsWith("Das Netz ist nicht richtig verbunden (Xml): Meldung ")) << text.toStdString();
    // The message has to carry the number of the element concerned, so that the user can find it
    // in the net.
    EXPECT_TRUE(text.contains("7")) << text.toStdString();
    EXPECT_FALSE(text.contains("catched") || text.contains("links do not")) << text.toStdString();
}
