/*
 * Copies outer walls from the catalogue into the project and compares the element's name and layer
 * materials before and after. A short name that the project already has leads to a question whose
 * answer is preset; a new one is copied without asking.
 */
#include "partsmod/elements/take_over.h"
#include "support/components.h"

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;
using namespace partscalc;
constexpr auto project = corelib::ZqDbKind_Project;
constexpr auto catalogue = corelib::ZqDbKind_Catalog;

class TakingOver : public Test, public ExampleComponents {
protected:
    /// The element's name and its layers' materials, as the project has them.
    QString inProject(const QString& shortName) const {
        // Element and layers are read through clones, so the recordsets that the code under test
        // shares are not the ones moved here.
        const RecordsetPtr element = components.Element(project)->clone();
        if (!element->seek({ZQ_GR_Aussenwand, shortName}))
            return "-";
        QStringList found{element->text("Name")};
        const RecordsetPtr layers = components.Wand(project)->clone();
        for (bool more = layers->readBlockOf({ZQ_GR_Aussenwand, shortName}); more; more = layers->Next())
            found << layers->text("BSName");
        return found.join('|');
    }

    const CBTData_t_ data{components};
};

TEST_F(TakingOver, OntoAShortNameOfTheProjectAsksAndReplacesElementAndLayersOnlyOnYes) {
    put(components.Element(catalogue), {ZQ_GR_Aussenwand, "AW1"}, {{"Name", "Katalogwand"}});
    // The catalogue wall has a single layer while the project's has more, so layers left over from
    // the old wall would show in the result.
    put(components.Wand(catalogue), {ZQ_GR_Aussenwand, "AW1", 1},
        {{"BsGruppe", ZQ_BS_GR_Putze}, {"BSName", "Gipsputz"}, {"Dicke", 0.01}});
    const QString before = inProject("AW1");
    ASSERT_THAT(before.toStdString(), StartsWith("Kalksandstein mit 14 cm WDVS|Kalkgipsputz|"));

    // No comes first: after Yes the wall is replaced and could no longer match its earlier state.
    const std::pair<core::Answer, QString> cases[] = {{core::Answer::No, before},
                                                      {core::Answer::Yes, "Katalogwand|Gipsputz"}};
    for (const auto& [answer, expected] : cases) {
        ui().answers = {answer};
        copyIntoProject(data, ZQ_GR_Aussenwand, "AW1");
        // The exchange empties the list, so each turn counts just its own question.
        EXPECT_THAT(std::exchange(ui().messages, {}), SizeIs(1));
        EXPECT_EQ(inProject("AW1"), expected);
    }
}

TEST_F(TakingOver, ANewShortNameIsCopiedWithItsLayersUnasked) {
    ASSERT_EQ(inProject("W02"), "-");
    copyIntoProject(data, ZQ_GR_Aussenwand, "W02");
    EXPECT_EQ(inProject("W02"), "Porenbeton 30 cm|Gipsputz|Porenbetonstein 350|Leichtputz");
    EXPECT_THAT(ui().messages, IsEmpty());
}

}  // namespace
}  // namespace partsmod
