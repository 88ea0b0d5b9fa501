/*
 * Checks the named members through which an automation object reads and writes its element, and
 * the forms in which their values are saved. The first tests call get and put on the object:
 * defaults, narrowing to the field's width, refused enumeration values, and an object whose
 * element was exchanged for one of another kind. The later ones take the member table from
 * kindMembers, apply it to elements directly and send them through XML or the net file and back.
 * There an outlet temperature may be held or not, and one that is not held reads as empty, not as
 * 0.
 */
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "platform/core/error.h"

#include <gtest/gtest.h>

using namespace pipecalc;

namespace {

// One member of one kind, with the value written and the value expected back. The table of
// defaults leaves put empty because that test writes nothing.
struct Case {
    std::uint32_t kind;
    const char16_t* member;
    core::Variant put;
    core::Variant expected;
};

std::string describe(const Case& c) {
    return elemClassName(c.kind).toStdString() + "." + QString::fromUtf16(c.member).toStdString();
}

// Text members read back at their full field width, so the expected values have to spell out the
// padding.
QString blanks(int n) {
    return QString(n, u' ');
}

}  // namespace

TEST(KindMembers, NewObjectsReadTheirKindsDefaults) {
    // Each row is read from a new object, so no row depends on another. A text default also shows
    // the width of its field: "Start" and 25 blanks make 30 characters.
    const Case cases[] = {
        {RcElem_RR, u"Gleichzeitigkeit", {}, 1.0F},
        {RcElem_RR, u"CalcZeta", {}, true},
        {RcElem_RR, u"CalcQverlust", {}, false},
        {RcElem_RR, u"To", {}, false},
        {RcElem_RR, u"RohrHerst", {}, blanks(3)},
        {RcElem_ROOT, u"MedId", {}, "H2O"},
        {RcElem_ROOT, u"TempTo", {}, 70.0F},
        {RcElem_ROOT, u"CalcMode", {}, std::int32_t{RcCalcMode_Ideal}},
        {RcElem_ROOT, u"Desc", {}, "Start" + blanks(25)},
        {RcElem_RHK, u"CalcMode", {}, std::int32_t{2}},
        {RcElem_RHKE, u"Typ", {}, blanks(20)},
        {RcElem_RP, u"IsFixed", {}, false},
        {RcElem_RKO, u"Count", {}, std::int32_t{1}},
        {RcElem_RVE, u"TgaNr", {}, blanks(36)},
        {RcElem_RVEE, u"AutorOk", {}, false},
        {RcElem_RMIT, u"TempToIn", {}, 0.0F},
    };
    for (const Case& c : cases) {
        CRc3dElem_t_ object(c.kind);
        EXPECT_EQ(object.get(c.member), c.expected) << describe(c);
    }
}

TEST(KindMembers, PutsKeepTheFieldsWidthAndSign) {
    // Numbers are cut to 16 bits and then read by the field's sign. 70000 - 65536 gives 4464;
    // 40000 does not fit a signed field and reads as 40000 - 65536 = -25536; -1 put into the
    // unsigned Count of RcElem_RKO reads as 65535. Texts are cut or filled up with blanks: "ABCDE"
    // becomes "ABC" in a field of three, "A" becomes "A" and two blanks.
    const Case cases[] = {
        {RcElem_RR, u"RGLAin", std::int32_t{70000}, std::int32_t{4464}},
        {RcElem_RR, u"RGLAin", std::int32_t{-1}, std::int32_t{-1}},
        {RcElem_RR, u"IsoType", std::int32_t{7}, std::int32_t{7}},
        {RcElem_RR, u"RohrHerst", "ABCDE", "ABC"},
        {RcElem_RR, u"RohrProd", "A", "A  "},
        {RcElem_RR, u"MASS_MAXIMUM", std::int32_t{1}, true},
        {RcElem_ROOT, u"MedId", "WATER", "WAT"},
        {RcElem_RHK, u"CountGl", std::int32_t{40000}, std::int32_t{-25536}},
        {RcElem_RHK, u"Reserve", std::int32_t{1}, true},
        {RcElem_RHK, u"Reserve", std::int32_t{0x10000}, false},  // only the low 16 bits count
        {RcElem_RVB, u"Art", std::int32_t{7}, std::int32_t{7}},
        {RcElem_RHKE, u"Herst", "AB", "AB "},
        {RcElem_RKO, u"Count", std::int32_t{-1}, std::int32_t{65535}},
        {RcElem_RP, u"Herst", "ABCD", "ABC"},
        {RcElem_RVE, u"Idx100", std::int32_t{70000}, std::int32_t{4464}},
        {RcElem_RVE, u"ZusParam", std::int32_t{1}, true},
        {RcElem_RMIV, u"EinstIn", "12345", "12345" + blanks(15)},
        {RcElem_RVEE, u"Type", std::int32_t{11}, std::int32_t{11}},
    };
    for (const Case& c : cases) {
        CRc3dElem_t_ object(c.kind);
        object.put(c.member, c.put);
        EXPECT_EQ(object.get(c.member), c.expected) << describe(c);
    }
}

TEST(KindMembers, ModeAndTypePutsRefuseUnknownValuesAndKeepThePreviousOne) {
    // The kept value is put first and has to survive the refused one. For the root and RcElem_RHK
    // it differs from the default tested above (Real against Ideal, 0 against 2), so a fall back
    // to the default would be noticed.
    const struct {
        std::uint32_t kind;
        const char16_t* member;
        std::int32_t kept, refused;
        const char* text;
    } cases[] = {
        {RcElem_ROOT, u"CalcMode", RcCalcMode_Real, 2, "unknown RcCalcMode_t_"},
        {RcElem_RHK, u"CalcMode", 0, 8, "unknown RcHkCalcMode_t_"},
        {RcElem_RVB, u"CalcMode", 7, -1, "unknown RcRadcorMode_t_"},
        {RcElem_RHKE, u"CalcMode", 7, 8, "unknown RcRadcorMode_t_"},
        {RcElem_RVE, u"Type", 4, 12, "unknown RcVdiVentType_t_"},
    };
    for (const auto& c : cases) {
        CRc3dElem_t_ object(c.kind);
        object.put(c.member, c.kept);
        try {
            object.put(c.member, c.refused);
            // Reached when put did not throw; it records the failure and lets the remaining rows
            // run.
            ADD_FAILURE() << c.text;
        } catch (const core::Error& e) {
            EXPECT_TRUE(e.description().contains(c.text)) << e.description().toStdString();
        }
        EXPECT_EQ(object.get(c.member).toInt(), c.kept) << c.text;
    }
    // The root's mode lives in two flags: Real clears Ideal and the reverse.
    CRc3dElem_t_ root(RcElem_ROOT);
    // A new root starts in Ideal mode, so this put has to clear one flag as well as set the other.
    root.put(u"CalcMode", RcCalcMode_Real);
    // A cast to a reference throws when the element is not a root, so no null check is needed.
    const auto& net = dynamic_cast<RcROOT_t_&>(root.element()).net;
    EXPECT_TRUE(net.getFlag(RcNet_Real));
    EXPECT_FALSE(net.getFlag(RcNet_Ideal));
}

TEST(KindMembers, AnElementOfAnotherKindMakesTheKindsMembersFail) {
    CRc3dElem_t_ pipe(RcElem_RR);
    CRc3dElem_t_ radiator(RcElem_RHK);
    pipe.putElemPtr(radiator.takeElemPtr());  // taken, as the element list relies on
    // Name() follows the element now held, while the member names still belong to the kind the
    // object was made for. The calls below run into that mismatch: DNin is a pipe's member, but
    // the element behind it is a radiator.
    EXPECT_EQ(pipe.Name(), RcElem_RHK);
    try {
        pipe.get(u"DNin");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.description().contains("Rc3dElem_RR_t_ holds an element of kind 1003")) << e.what();
    }
    EXPECT_THROW(pipe.put(u"DNin", 0.015F), core::Error);
    // Fails although a radiator is held, so the kind the object was made for counts here too.
    EXPECT_THROW(pipe.putSizeHeater(1, 1, 1), core::Error);
    EXPECT_THROW(radiator.get(u"DNin"), core::Error);  // no such member on a radiator
    float x = 0, y = 0, z = 0;
    // The radiator object still answers after its pointer was taken above: the sizes go in and
    // come back through it.
    radiator.putSizeHeater(1.2F, 0.6F, 0.1F);
    radiator.getSizeHeater(x, y, z);
    EXPECT_EQ(x, 1.2F);
    EXPECT_EQ(z, 0.1F);
}

#include "bldmodel/net/element_list.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/automation/objects/kind_members.h"
#include "support/pipe_net.h"

#include <algorithm>
#include <sstream>

// An element's XML form carries its whole record: every member of its kind reads the same after a round trip.
TEST(KindMembers, EveryMemberComesBackFromTheXmlForm) {
    bldmodel::ZqElementList_t_ list;
    installPipeNetFactory(list);
    std::vector<std::unique_ptr<RcElementsABC_t_>> originals;
    // Walks the kind numbers from RcElem_RVB to RcElem_ROOT inclusive, so each number in between
    // must be a kind that createRcElement can make.
    for (std::uint32_t kind = RcElem_RVB; kind <= RcElem_ROOT; ++kind) {
        std::unique_ptr<RcElementsABC_t_> e(createRcElement(kind, kind == RcElem_ROOT ? 1 : 0));
        // Kind 1003 gets id 3, and so on. The ids are distinct, which lets a loaded element be
        // matched with its original.
        e->setId(kind - 1000);
        // Counted up before use, so the first member gets 4 and the next 5. Numeric members thus
        // hold different values, and two fields exchanged in the XML would show.
        std::int32_t n = 3;
        for (const RcKindMember& m : kindMembers(kind)) {
            ++n;
            try {
                m.put(*e, core::Variant(n));
            } catch (const core::Error&) {
                m.put(*e, core::Variant(1));  // an enumeration that takes only its own values
            }
        }
        // The list gets the bare pointer while originals keeps ownership, so this list is not
        // destroyed at the end. The elements in loaded have no such owner and are.
        list.add(e.get());
        originals.push_back(std::move(e));
    }
    bldmodel::ZqElementList_t_ loaded;
    pipecalc_tests::reloadByXml(list, loaded);
    for (const auto& original : originals) {
        auto* back = dynamic_cast<RcElementsABC_t_*>(loaded.getElem(original->getId()));
        ASSERT_NE(back, nullptr);
        for (const RcKindMember& m : kindMembers(original->getKind()))
            EXPECT_EQ(m.get(*back), m.get(*original))
                << elemClassName(original->getKind()).toStdString() << "." << m.name.toStdString();
    }
    loaded.clearAndDestroy();
}

// The net file keeps no outlet temperatures. A mixer read from it answers them with nothing and writes them empty into
// the XML form, which reads back as holding none; once calculated again it answers and writes the numbers.
TEST(KindMembers, AMixerReadFromTheNetFileHoldsNoOutletTemperaturesInItsOtherForms) {
    const auto member = [](const char* name) {
        const std::vector<RcKindMember>& members = kindMembers(RcElem_RMIV);
        const auto at = std::ranges::find(members, QString::fromLatin1(name), &RcKindMember::name);
        EXPECT_NE(at, members.end()) << name;
        return *at;
    };
    const RcKindMember to = member("TempToOut"), back = member("TempBackOut");
    RcRMIV_t_ calculated;
    calculated.setId(4);
    calculated.TempToOut = 70;
    calculated.TempBackOut = 55;
    std::stringstream file(std::ios::in | std::ios::out | std::ios::binary);
    // The stream to read comes first and the one to write second; passing null for one of them
    // selects the direction.
    calculated.io(nullptr, &file, 100);
    auto* reopened = new RcRMIV_t_;
    reopened->io(&file, nullptr, 100);
    bldmodel::ZqElementList_t_ list;
    installPipeNetFactory(list);
    list.add(reopened);
    EXPECT_EQ(reopened->nHeldValues, 0U);
    EXPECT_TRUE(to.get(*reopened).isEmpty() && back.get(*reopened).isEmpty());

    const auto xmlOf = [](bldmodel::ZqElementList_t_& from) {
        corelib::CZqSaxWrite writer;
        writer.startDocument(100);
        from.saveXml(writer, bldmodel::ZqXmlFlag_All);
        return writer.endDocument();
    };
    const QString xml = xmlOf(list);
    EXPECT_TRUE(xml.contains(R"(<tToO V=""/><tBaO V=""/>)")) << xml.toStdString();
    bldmodel::ZqElementList_t_ loaded;
    pipecalc_tests::reloadByXml(list, loaded);
    auto* read = dynamic_cast<RcElementsABC_t_*>(loaded.getElem(4));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(to.get(*read).isEmpty() && back.get(*read).isEmpty()) << "an empty leaf holds no temperature";
    // Saving the reloaded mixer must give the same text, so an empty leaf does not turn into a 0
    // on its way through.
    EXPECT_EQ(xmlOf(loaded), xml);
    // A temperature put by a client is held, and written again.
    to.put(*read, core::Variant(62.0F));
    EXPECT_EQ(to.get(*read), core::Variant(62.0F));
    EXPECT_TRUE(xmlOf(loaded).contains(R"(<tToO V="62"/>)")) << xmlOf(loaded).toStdString();

    // The fields are set between clearCalcPart and settleRun, in the order of a run. The getter
    // gave nothing for this mixer before; after settleRun(true) it answers 65.
    reopened->clearCalcPart(true);  // as a calculation begins
    reopened->TempToOut = 65;
    reopened->TempBackOut = 50;
    reopened->settleRun(true);  // and comes through
    EXPECT_EQ(to.get(*reopened), core::Variant(65.0F));
    // A list of its own, since loaded already has an element 4, which holds the 62 put above.
    bldmodel::ZqElementList_t_ again;
    pipecalc_tests::reloadByXml(list, again);
    auto* recalculated = dynamic_cast<RcElementsABC_t_*>(again.getElem(4));
    ASSERT_NE(recalculated, nullptr);
    EXPECT_EQ(back.get(*recalculated), core::Variant(50.0F));
    // The mixer in list was made with new and the others by loading, so they are freed through
    // their lists. The one named calculated lives on the stack and was not added to a list.
    list.clearAndDestroy();
    loaded.clearAndDestroy();
    again.clearAndDestroy();
}
