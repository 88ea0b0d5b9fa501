// A failure inside a routine of a data source, of the settings or of the room walk reaches the user behind the
// routine's place, in the words the user has always read there.
#include "datalink/rooms/room_iterator.h"
#include "datalink/settings/control_properties.h"
#include "datalink/source/datasource.h"
#include "datalink/units/units.h"
#include "support/support.h"

namespace datalink {
namespace {

using core::Variant;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::ui;

// One call that has to fail, with two pieces of its message: the first must open the text, the
// second may stand anywhere in it.
struct Case {
    std::function<void()> act;
    const char* place;  ///< what the message begins with
    const char* cause;  ///< what it says further on
};

// Relies on the routines showing their failure through ui() instead of throwing it, with exactly
// one error for a call. A case with none or several ends the loop, because ASSERT_EQ returns from
// this function, and the cases after it do not run.
void expectEach(const std::vector<Case>& cases) {
    for (const Case& given : cases) {
        ui().errors.clear();
        given.act();
        // front() below needs an entry, so a wrong count has to stop here and not merely be noted.
        ASSERT_EQ(ui().errors.size(), 1u) << given.place;
        const std::string shown = ui().errors.front().description.toStdString();
        EXPECT_THAT(shown, StartsWith(given.place));
        // An empty cause is found in any text, so a case with "" checks the place alone.
        EXPECT_THAT(shown, HasSubstr(given.cause)) << given.place;
    }
    ui().errors.clear();
}

TEST(FailurePlaces, TheDataSourceNamesEachRoutineAsItAlwaysHas) {
    CZQCMDatasource layers({{.field = "Name", .type = TypA}, {.field = "Dicke"}}, dstVariantArray);
    // Row 0 is the only row, so row 5 in the ValueNoConv case and row 7 at the end both lie
    // outside.
    layers.SetVariantArray({{"Putz", 15.0F}});
    CZQCMDatasource constants({{.field = "a"}}, dstVar);
    constants.SetDSConst(0, 1);
    CZQCMDatasource two({{.field = "a"}, {.field = "b"}}, dstVar);

    // The cases run in this order on the same three sources, so a refused call has to leave its
    // source fit for the next one.
    expectEach({
        {[&] { layers.SetCountCols(0); }, "CZQCMDatasource->SetCountCols: ", "kleiner gleich 0"},
        {[&] {
             two.SetControls({two.ZqCMProperties(), two.ZqCMProperties()});
         },
         "CZQCMDatasource->SetControl: ", "Wenn mehrere Controls"},
        {[&] { constants.GetCountRows(); }, "CZQCMDatasource->GetRowCount: ", "Zeilenanzahl kann nur"},
        {[&] { layers.GetHeaderJoinCol(0, 0); }, "CZQCMDatasource->GetHeaderJoinCol: ", "Index außerhalb"},
        {[&] { layers.Copy(); }, "CZQCMDatasource->Copy(Spalte 0): ", "wird diese Funktion nicht"},
        // A property's reader and writer.
        {[&] { layers.ValueColRow("fehlt", 0); }, "CZQCMDatasource->Get ValueColRow: ", "fehlt"},
        {[&] { layers.setValueNoConv("Dicke", 5, 1.0F); }, "CZQCMDatasource->Let ValueNoConv: ", "Zeile: 5"},
        {[&] { layers.value(); }, "CZQCMDatasource->Get Value: ", "wird diese Funktion nicht"},
        {[&] { layers.setValue(1); }, "CZQCMDatasource->Let Value: ", "wird diese Funktion nicht"},
        // Routines that have always spelled the data source otherwise.
        {[&] { constants.SetUnrealCountRows(-2); }, "CZqCMDatasource->SetUnrealCountRows: ", "-2"},
        {[&] { layers.Sort(); }, "CZqCMDatasource->Sort: ", "keine Sortierung"},
        {[&] {
             // Two entries in the first list stand against one in the second.
             layers.FindVariantArray({0, 1}, {"Putz"});
         },
         "CZqCMDatasource->FindVariantArray: ", "Index"},
        {[&] { layers.ChangeFieldColName("fehlt", "neu"); }, "CZqCMDatasource->ChangeFieldColName: ", ""},
    });

    // Passed on to the routine that asked.
    layers.Sort("Name");
    // SortRowToRow throws to its caller, so expectEach, which counts the errors shown, cannot
    // check it.
    try {
        layers.SortRowToRow(7);
        // Reached only when the call returns normally; without it a missing failure would pass
        // unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const core::Error& error) {
        EXPECT_THAT(error.description().toStdString(), StartsWith("CZqCMDatasource->SortRowToRow: "));
    }
}

TEST(FailurePlaces, TheSettingsNameTheirRoutinesAsTheyAlwaysHave) {
    CZQCMProperties settings("zqDp", {{}});
    // The version digits stand alone with no setting behind them, which makes the read fail.
    ControlTexts control{"zqDp", "201", ""};
    // The SetTagString message carries the name of the setting in quotes. Its case is split there:
    // place ends at the opening quote, and cause takes up the closing one.
    expectEach({
        {[&] { settings.SetDimension(-1); }, "CZQCmProperties->SetDimension: ", "Index außerhalb"},
        {[&] { CZQCMProperties().Init(); }, "CZQCMProperties->Init: ", "Index außerhalb"},
        {[&] { settings.Assign(3, settings, 0); }, "CZQCMProperties->AssignOneColumn: ", "Index außerhalb"},
        {[&] { settings.SetTagString("201/01"); }, "CZqCMProperties->SetTagString (ZqProperty: '", "'): "},
        {[&] { settings.ReadCtlProperties(control); }, "CZQCMProperties->ReadCtlPropertiess(Controlname: zqDp): ", ""},
    });
}

// GotoRoom is called before init has handed over the tables, and this must end in a shown message.
TEST(FailurePlaces, TheRoomWalkNamesItsRoutinesAsItAlwaysHas) {
    CRoomIterator_t_ walk;  // without tables
    expectEach({
        {[&] { walk.GotoRoom("B", "EG", "", ""); }, "CRoomInterator->GotoRoom: ", "Objektvariable nicht festgelegt"},
    });
}

// CZqCMUnits throws core::Error itself, so the calls are caught here and ui() is not consulted.
// The whole text is compared, so the spacing and the differing prefixes count as well.
TEST(FailurePlaces, TheUnitsNameTheRoutineThatRefusesAKindOrAUnit) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { CZqCMUnits::StrToEnumTyp("i"); }, "CZqCMUnits->StrToEnumTyp: Unbekannter Type i"},
        {[] { CZqCMUnits::EnumTypToStr(static_cast<eTyp>(99)); }, "CZqCMUnits->EnumTypToStr: Unbekannter Type 99"},
        {[] { CZqCMUnits::StrToEnumTypDerEinheit("x"); },
         "CZqCMUnits->StrToEnumTypDerEinheit: Unbekannter Typ der Einheit x"},
        {[] { CZqCMUnits::GetValue(1, Unit::Power, -1); }, "CZqCMUnits->GetValue (Power): Unbekannte nID -1"},
        {[] { CZqCMUnits::SetValue(1, Unit::Length1, 9); }, "CZqCMUnits->SetValue(Length1): nID 9nicht definiert"},
        {[] { CZqCMUnits::GetText("X", 0); }, "mZQControlManager->GetText: Typ Xnicht gefunden."},
        {[] { CZqCMUnits::GetUnitText("x", 0); },
         "MzqUnits->GetUnitText: Typ oder Index x konnte nicht zugewiesen werden."},
        {[] { CZqCMUnits::unitCount(static_cast<Unit>(999)); },
         "MzqUnits->unitCount: Typ oder Index 999 konnte nicht zugewiesen werden."},
    };
    for (const auto& [act, message] : cases) {
        try {
            act();
            ADD_FAILURE() << "no failure: " << message;
        } catch (const core::Error& error) {
            // A std::string compared with a const char* compares the characters, not the pointers.
            EXPECT_EQ(error.description().toStdString(), message);
        }
    }
}

}  // namespace
}  // namespace datalink
