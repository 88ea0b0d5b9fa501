#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "corelib/project/environment.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/automation/server/class_table.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/vdi/calc_errors.h"
#include "platform/core/error.h"
#include "support/support.h"

#include "object_elements.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace pipecalc;
using namespace pipecalc_tests;

TEST(CalcEvents, AnySinkMayBreakAndAFailingOneDoesNotStopTheOthers) {
    CZqCalc calc;
    EXPECT_FALSE(calc.askUserBreak());  // nobody connected
    std::vector<int> heard;
    const int first = calc.queryUserBreak.connect([&](bool& flag) {
        heard.push_back(1);
        flag = true;
    });
    calc.queryUserBreak.connect([&](bool& flag) { heard.push_back(flag ? 2 : -2); });  // leaves it as it found it
    EXPECT_TRUE(calc.askUserBreak());
    calc.willDoCalc.connect([&](std::int32_t) { throw std::runtime_error("sink failed"); });
    calc.willDoCalc.connect([&](std::int32_t phase) { heard.push_back(phase == analyze_net ? 3 : -3); });
    calc.willDoCalc(analyze_net);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    calc.queryUserBreak.disconnect(first);
    EXPECT_FALSE(calc.askUserBreak());
}

TEST(CalcClass, NetTravelsThroughTheClassAndHandedListsLeaveItAlone) {
    CZqCalc calc;  // none of the exchange members needs the object opened
    EXPECT_FALSE(calc.GetXML().contains("<Elem"));

    CRc3dElemList_t_ source;
    auto a = pipe(1, 0, 1, 0, 2);
    auto b = pipe(2, 1, 2, 1, 0);
    source.add(&a);
    source.add(&b);
    const QString path = testing_support::tempPath("netz.asc");
    source.writeAsc(path);

    calc.readAsc(path);
    EXPECT_EQ(calc.net().getCount(), 2);
    const QString xml = calc.GetXML();

    CRc3dElemList_t_ handed;
    calc.readAsc(path, &handed);
    EXPECT_EQ(handed.size(), 2);
    CZqCalc other;
    other.PutXML(nullptr, xml);
    EXPECT_EQ(other.GetXML(), xml);

    // A file that does not read keeps the net.
    const QString broken = testing_support::tempPath("broken.asc");
    auto dangling = pipe(5, 0, 1, 0, 9);
    CRc3dElemList_t_ bad;
    bad.add(&dangling);
    EXPECT_THROW(bad.writeAsc(broken), core::Error);
    EXPECT_THROW(calc.readAsc(broken), core::Error);
    EXPECT_EQ(calc.net().getCount(), 2);
}

TEST(CalcClass, ClassTableMakesEveryClassByItsName) {
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<CZqCalc>>(createObject(u"pipecalc.ZqCalc")));
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<CRc3dElemList_t_>>(createObject(u"pipecalc.Rc3dElemList_t_.1")));
    // Each element kind is made by exactly one class, which names the kind it makes.
    std::multiset<std::uint32_t> kinds;
    for (const ZqClassEntry& entry : classTable()) {
        if (!entry.name.startsWith("Rc3dElem_") || entry.name == "Rc3dElemList_t_")
            continue;
        auto made = createObject(QString("pipecalc." + entry.name));
        auto* element = std::get_if<std::unique_ptr<CRc3dElem_t_>>(&made);
        ASSERT_NE(element, nullptr) << entry.name.toStdString();
        EXPECT_EQ((*element)->className(), entry.name);
        kinds.insert((*element)->element().getKind());
    }
    std::multiset<std::uint32_t> everyKind;
    for (std::uint32_t kind = RcElem_RVB; kind <= RcElem_ROOT; ++kind)
        everyKind.insert(kind);
    EXPECT_EQ(kinds, everyKind);
    EXPECT_THROW(createObject(u"pipecalc.Zq3dWin"), core::Error);  // nothing installed the window
    EXPECT_THROW(createObject(u"pipecalc.ZqCalcX"), core::Error);
    EXPECT_THROW(createObject(u"ZqCalc"), core::Error);
}

namespace {

class JoinedConsumers : public testing::Test {
protected:
    JoinedConsumers() {
        corelib::createDefaultEnvironment();
        createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3");
        quick::createModuleFile(base + quick::moduleSuffix);
    }

    void addRadiator(long id, const char* room, const char* number, const char* type, std::int32_t mode) {
        CRc3dElem_t_ radiator(RcElem_RHK);
        radiator.putId(id);
        radiator.putRaumNrRaum(room);
        radiator.putHkNr(number);
        radiator.element().getRadiatorData()->typ.assign(QString(type));
        radiator.element().getRadiatorData()->CaMod = mode;
        calc.net().add(radiator.takeElemPtr().release());
    }

    const QString base = testing_support::tempPath("Haus.zq3/Netz");
    corehub::CZqDbContainer container;
    CZqCalc calc;
};

}  // namespace

TEST_F(JoinedConsumers, CountsPerRoomAndRadiatorNumberOrderedByRoom) {
    EXPECT_THROW(calc.usedJoinedConsumer(), core::Error);  // not opened
    calc.initRv(container, base);
    EXPECT_FALSE(calc.usedJoinedConsumer().has_value());  // nothing, not an empty list

    // Grouped by the radiator's own number: the type text of its record plays no part.
    addRadiator(1, "2", "a", "HK 22", 6);
    addRadiator(2, "1", "a", "HK 22", 6);
    addRadiator(3, "2", "b", "HK 22", 6);
    addRadiator(4, "2", "A", "", 7);       // the number compares without regard to case
    addRadiator(5, "2", "a", "HK 22", 1);  // sized by the net, not by the radiator module
    const auto columns = calc.usedJoinedConsumer();
    ASSERT_TRUE(columns.has_value());
    std::vector<std::tuple<QString, QString, std::int32_t>> entries;
    for (const CZqCalc::JoinedConsumer& column : *columns)
        entries.emplace_back(column.sRaum, column.sHkNr, column.nCount);
    EXPECT_EQ(entries, (std::vector<std::tuple<QString, QString, std::int32_t>>{
                           {"1   ", "a  ", 1}, {"2   ", "a  ", 2}, {"2   ", "b  ", 1}}));
}

TEST_F(JoinedConsumers, AnObjectOpenedForTheValvesAloneCalculatesNoNetAndSaysSo) {
    calc.initRv(container, base);
    calc.startMessages();
    EXPECT_FALSE(calc.calc());
    corelib::CZqErrList messages;
    calc.getMessages(messages);
    ASSERT_EQ(messages.m_colErrMsg.size(), 1u);
    EXPECT_EQ(messages.m_colErrMsg.front().m_lNum, RCALC_RE_NO_START_ELEM);
    EXPECT_EQ(messages.m_colErrMsg.front().m_eKind, corelib::ZqErrKindError);
}
