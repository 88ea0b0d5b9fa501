/*
 * Follows messages from being raised to being shown as text. A frame gathers them, drops repeats
 * and copies them into a list on request; the list applies a looser comparison of its own, and the
 * templates put the arguments into the wording. The tests keep these two notions of "same message"
 * apart, since the frame tells an integer from an equal double and the list does not. The index is
 * also tested alone, with hashes that collide on purpose.
 */
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"
#include "corelib/messages/template.h"
#include "support/support.h"

namespace corelib {
namespace {

using core::Variant;
using namespace testing_support;
using testing::ElementsAre;

/// A frame reads the program's folders when it is built.
class Frame : public testing::Test {
protected:
    // Runs before the body of each test using this fixture, so the folders exist by the time a
    // ZqFrame_t_ is built.
    Frame() { createDefaultEnvironment(); }
};

TEST_F(Frame, DropsIdenticalMessagesAndKeepsTheOrder) {
    ZqFrame_t_ frame;
    // The second pass repeats the first and must add nothing. "a" and "A" count as different
    // arguments, which leaves two warnings.
    for (int pass = 0; pass < 2; ++pass) {
        frame.ZqErrorMsg(ZqModulRC, 2, ZqErrKindWarning, {"a", 1});
        frame.ZqErrorMsgFront(ZqModulRC, 1, ZqErrKindDefault);
        frame.ZqErrorMsg(ZqModulRC, 2, ZqErrKindWarning, {"A", 1});
    }
    EXPECT_EQ(frame.getErrKindCount(ZqErrKindWarning), 2);
    EXPECT_FALSE(frame.hasCancelError());
    frame.ZqErrorMsg(ZqModulEV, 3, ZqErrKindFatal, "Text", {});
    EXPECT_TRUE(frame.hasCancelError());
    EXPECT_FALSE(frame.hasMessage(ZqModulRC, 3));

    CZqErrList list;
    list.addError({ZqModulPR, 9, ZqErrKindError});
    // With false the frame's messages are appended, so 9 stays in front; the call with true
    // further down replaces the content.
    frame.copyList(list, false);
    std::vector<int> numbers;
    for (const CZqErrMsg& message : list.m_colErrMsg)
        numbers.push_back(message.m_lNum);
    EXPECT_THAT(numbers, ElementsAre(9, 1, 2, 2, 3));
    EXPECT_EQ(list.m_colErrMsg.back().m_sMsg, "Text");

    // Also forgets what was seen before, otherwise message 1 would be dropped as a repeat below.
    frame.startMessages();
    frame.ZqErrorMsg(ZqModulRC, 1, ZqErrKindDefault);
    frame.copyList(list, true);
    EXPECT_EQ(list.m_colErrMsg.size(), 1U);
    EXPECT_FALSE(frame.hasCancelError());
}

TEST_F(Frame, ALongListKeepsEachMessageOnceAcrossRestarts) {
    ZqFrame_t_ frame;
    // The second round expects the same counts as the first, which holds only if a restart leaves
    // no trace of the earlier messages.
    for (int round = 0; round < 2; ++round) {
        frame.startMessages();
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 3000; ++i) {
                frame.ZqErrorMsg(ZqModulEV, 5, ZqErrKindWarning, {"Wand", i});
                frame.ZqErrorMsg(ZqModulEV, 5, ZqErrKindWarning, {"Wand", static_cast<double>(i)});
                frame.ZqErrorMsgFront(ZqModulEV, 6, ZqErrKindError, {Variant(core::Date{i + 0.5})});
            }
        const std::vector<CZqErrMsg> messages = frame.messages();
        // The inner loop makes three messages for each of 3000 numbers, and the second pass adds
        // none. The integer and the double form of a number remain two messages.
        ASSERT_EQ(messages.size(), 9000U);
        EXPECT_EQ(frame.getErrKindCount(ZqErrKindWarning), 6000);
        // Every front insertion goes ahead of the previous one, so the dates stand in reverse:
        // 2999.5 comes first and 0.5 at index 2999. The warnings follow from index 3000 in the
        // order they were raised.
        EXPECT_EQ(messages.front().m_colDbFieldList, Variant::Array{Variant(core::Date{2999.5})});
        EXPECT_EQ(messages[3000].m_colDbFieldList, (Variant::Array{"Wand", 0}));
        EXPECT_EQ(messages[3001].m_colDbFieldList, (Variant::Array{"Wand", 0.0}));
        EXPECT_EQ(messages.back().m_colDbFieldList, (Variant::Array{"Wand", 2999.0}));
    }
}

TEST_F(Frame, GivesBackEveryArgumentAsItCameAndTellsApartTextsChangedLater) {
    Variant::Array many;
    for (int i = 0; i < 300; ++i)
        many.push_back(i);
    const std::vector<Variant::Array> argumentLists = {
        {Variant(), Variant::null(), true, std::int16_t{-7}, -70000, 1.5F, 2.25, Variant(core::Date{45000.5})},
        {QString(), "Wand", QByteArray("\0\1", 2), Variant(Variant::Array{"innen", 3})},
        many,
    };
    ZqFrame_t_ frame;
    for (const Variant::Array& arguments : argumentLists)
        frame.ZqErrorMsg(ZqModulBT, 4, ZqErrKindWarning, "Schicht", arguments);
    QString text = "Wand";
    frame.ZqErrorMsg(ZqModulBT, 5, ZqErrKindWarning, text, {text});
    // Changes the very string object that was passed before. The frame must neither take the next
    // message for a repeat nor let the stored "Wand" turn into "Band".
    text[0] = 'B';
    frame.ZqErrorMsg(ZqModulBT, 5, ZqErrKindWarning, text, {text});
    // Raising the same lists again must add nothing, which leaves the three lists plus the two
    // texts.
    for (const Variant::Array& arguments : argumentLists)
        frame.ZqErrorMsg(ZqModulBT, 4, ZqErrKindWarning, "Schicht", arguments);

    const std::vector<CZqErrMsg> messages = frame.messages();
    ASSERT_EQ(messages.size(), argumentLists.size() + 2);
    for (std::size_t i = 0; i < argumentLists.size(); ++i) {
        EXPECT_EQ(messages[i].m_colDbFieldList, argumentLists[i]) << i;
        // Types are compared separately, so that a std::int16_t coming back as a wider integer
        // would be noticed.
        for (std::size_t k = 0; k < argumentLists[i].size(); ++k)
            EXPECT_EQ(messages[i].m_colDbFieldList[k].type(), argumentLists[i][k].type()) << i << ", " << k;
    }
    EXPECT_EQ(messages[3].m_sMsg, "Wand");
    EXPECT_EQ(messages[3].m_colDbFieldList, Variant::Array{"Wand"});
    EXPECT_EQ(messages[4].m_sMsg, "Band");
    EXPECT_EQ(messages[4].m_colDbFieldList, Variant::Array{"Band"});
}

TEST(MessageIndex, AsksAboutEveryPlaceWithTheSameHash) {
    MessageIndex index;
    // Even places share the hash 7, which makes 1000 collisions; odd ones get a hash of their own,
    // such as 11999 for place 1999.
    for (std::int32_t place = 0; place < 2000; ++place)
        index.add(place % 2 == 0 ? 7U : static_cast<std::uint32_t>(10000 + place), place);
    std::vector<std::int32_t> asked;
    // Returning false means "not this one", so the search has to go on through all places with
    // that hash.
    EXPECT_FALSE(index.contains(7U, [&](std::int32_t place) {
        asked.push_back(place);
        return false;
    }));
    EXPECT_EQ(asked.size(), 1000U);
    EXPECT_TRUE(index.contains(7U, [](std::int32_t place) { return place == 1998; }));
    EXPECT_TRUE(index.contains(11999U, [](std::int32_t place) { return place == 1999; }));
    // The callback would accept any place, so false proves that it was not asked for an unknown
    // hash.
    EXPECT_FALSE(index.contains(2001U, [](std::int32_t) { return true; }));

    index.clear();
    EXPECT_FALSE(index.contains(7U, [](std::int32_t) { return true; }));
    index.add(7U, 3);
    EXPECT_TRUE(index.contains(7U, [](std::int32_t place) { return place == 3; }));
}

TEST(MessageList, RefusesAMessageWhoseFieldsBeginAnEarlierOne) {
    CZqErrList list;
    // Tells from the size whether the list took the message, since a refused one is dropped
    // without an error.
    const auto isTaken = [&](ZqErrKind kind, Variant::Array fields) {
        const std::size_t before = list.m_colErrMsg.size();
        list.addError({ZqModulEV, 5, kind, {}, std::move(fields)});
        return list.m_colErrMsg.size() > before;
    };
    EXPECT_TRUE(isTaken(ZqErrKindError, {"A", 1}));
    // Neither the kind nor the difference between 1 and 1.0 makes a message new here.
    EXPECT_FALSE(isTaken(ZqErrKindWarning, {"A", 1.0}));
    // The order of arrival matters: {"A"} is refused because {"A", 1} already begins with it,
    // while the longer {"A", 1, 2} is taken afterwards.
    EXPECT_FALSE(isTaken(ZqErrKindError, {"A"}));
    EXPECT_TRUE(isTaken(ZqErrKindError, {"A", 1, 2}));
    EXPECT_TRUE(isTaken(ZqErrKindError, {"a", 1}));
    list.clear();
    EXPECT_TRUE(isTaken(ZqErrKindError, {"A"}));
}

TEST(Message, FieldNamesAreUniqueAndInitAppends) {
    CZqErrMsg message(ZqModulEV, 15, ZqErrKindError, "Text");
    message.addField("Raum", "1");
    errorOf([&] { message.addField("Raum", "2"); });

    CZqErrMsg other;
    other.init(message);
    other.m_sMsg = "anders";
    // The wording is not part of the comparison; "anders" and "Text" still count as equal.
    EXPECT_TRUE(other.isEqual(message));
    // A second init does not replace the fields but adds them again, and the check for unique
    // names does not apply to it.
    other.init(message);
    EXPECT_THAT(other.m_colDbFieldList, ElementsAre("1", "1"));
    message.clear();
    // Would throw, as the second addField above does, if clear had kept the name.
    message.addField("Raum", "2");
}

TEST(Template, FillsInValuesAndLineBreaks) {
    // The words after the comma are only a hint for the reader and do not appear. Line breaks
    // inside an inserted value are left alone, so the "@@n@@" of the argument survives.
    EXPECT_EQ(expandTemplate("Finde@@n@@@@1, Pfad@@@@N@@nicht.", {"a@@n@@b"}), "Finde\r\na@@n@@b\r\nnicht.");
    // A single array argument is unfolded into the arguments themselves, counted from 1. Number 0
    // produces nothing, and 1.5 is written with a decimal comma.
    EXPECT_EQ(expandTemplate("@@ 2,@@@@0,fort@@ @@1,@@", {Variant(Variant::Array{"x", 1.5})}), "1,5 x");
    EXPECT_EQ(expandTemplate("ohne"), "ohne");
    const auto format = [](const Variant& value, const QString& settings) { return value.toString() + settings; };
    // The later placeholder for 2 supplies the settings "201/x" for the earlier one and prints
    // nothing itself; the text after it, "fort", is dropped.
    EXPECT_EQ(expandTemplate("p = @@2,Druck@@.@@2,201/x@@fort", {1, 7}, format), "p = 7201/x.");
}

TEST(Template, AFaultIsShownAndGivesNoText) {
    // The first row has three marks, which cannot form pairs. In the fourth, argument 2 exists but
    // is empty, and that is a fault as much as the absent argument 12.
    const std::pair<const char*, const char*> cases[] = {{"@@1,a@@ @@", "nicht durch 2 teilbar"},
                                                         {"@@1@@", "enthält kein ','"},
                                                         {"@@x,a@@", "kein ValuePlatzHalterNummer"},
                                                         {"@@2,a@@", "Für den Index 2"},
                                                         {"@@12,201/x@@", "Für den Index 12"},
                                                         {"@@1,201/x@@", "Anzahl der Formatierungs-Teilstrings"},
                                                         {"@@1,a@@@@2,201/x@@", "Konnte zu den Index '1'"},
                                                         {"@@1,@@@@1,@@@@2,201/x,y,z@@", "Zeichenfolge 'y'"}};
    for (const auto& [text, fault] : cases) {
        EXPECT_EQ(ConvertMsg(text, {"Wert", Variant()}), "");
        // Messages pile up over the cases, so the latest one belongs to this template.
        EXPECT_THAT(ui().messages.back().text, HasText(fault));
    }
}

}  // namespace
}  // namespace corelib
