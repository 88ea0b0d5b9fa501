#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/plant/strand/strand.h"
#include "example_window.h"

namespace energymod {
namespace {

using namespace testing_support;

class DistributionPage : public ExampleWindow {
protected:
    void openDistribution(const QString& variant) const {
        select(heating(variant));
        openTab("tsTSys", "Verteilung");
    }
    void chooseBasis(const QString& text) const {
        auto& basis = get<forms::ComboBox>("UCCalcVar");
        const int entry = basis.findText(text);
        ASSERT_GE(entry, 0) << text.toStdString();
        basis.setFocus();
        basis.setCurrentIndex(entry);
        Q_EMIT basis.activated(entry);
        settle();
    }
    /// Types into the field and leaves it with Tab.
    void typeInto(const QString& name, const QString& text) const {
        auto& field = get(name);
        field.setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
        type(text);
        press(Qt::Key_Tab);
    }
    /// Flow and return of the heating strand of the current variant, as the file holds them.
    std::pair<float, float> storedTemperatures() const {
        StrandEditor editor(data(), plant::PlantKind::Heating, "Strang 1");
        return {editor.strand().Verteilung->H_tV, editor.strand().Verteilung->H_tR};
    }
    std::vector<energycalc::EvVariante_t_> variants() const { return StoredResults(data()).variants; }
};

// Effizienz's heating circuit runs at 35/28 °C with its mains inside the envelope. Whatever the user set under
// manual input, the standard's basis starts again from its defaults: 70/55 °C and the mains outside. The step that
// chooses it stores and counts that, so the result box shows the figure at once and a later look changes nothing.
TEST_F(DistributionPage, TheStandardsBasisStartsAgainFromItsDefaults) {
    openDistribution("Effizienz");
    chooseBasis("manuelle Eingabe");
    typeInto("zqtV", "45");
    typeInto("zqtR", "38");
    ASSERT_EQ(storedTemperatures(), std::pair(45.f, 38.f));

    chooseBasis("nach DIN4701-10");
    EXPECT_EQ(shown("zqtV"), "70");
    EXPECT_EQ(shown("zqtR"), "55");
    EXPECT_EQ(storedTemperatures(), std::pair(70.f, 55.f));
    const auto documents = strandDocuments();
    const QString strand = documents.at("Effizienz:H:Strang 1");
    EXPECT_TRUE(strand.contains("<Netz><Ort V=\"2\"/>")) << strand.toStdString();
    const auto figures = variants();
    const QString factor = shown("zqeP");
    EXPECT_NE(factor, "0,967");

    openTab("tsTSys", "Ergebnisse");
    select(CVLIndizes_t_("Effizienz", evStrangTW, "Strang 1"));
    openDistribution("Effizienz");
    EXPECT_EQ(shown("zqeP"), factor);
    EXPECT_EQ(shown("zqtV"), "70");
    EXPECT_EQ(strandDocuments(), documents);
    EXPECT_EQ(variants(), figures);
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// Flow and return fields take 0 to 100 °C, and a return at or above the flow raises the flow to the return + 1. A
// return that would so push the flow past 100 °C is refused with the reason, also one typed above the field's range,
// which the field would otherwise take as 100 without a word. 99 still fits.
TEST_F(DistributionPage, AReturnThatWouldRaiseTheFlowPastItsFieldIsRefused) {
    openDistribution("Standard");
    ASSERT_EQ(storedTemperatures(), std::pair(55.f, 45.f));
    const auto documents = strandDocuments();
    const auto figures = variants();
    for (const char* typed : {"100", "150"}) {
        SCOPED_TRACE(typed);
        ui().messages.clear();
        typeInto("zqtR", typed);
        EXPECT_EQ(ui().messages.size(), 1U);
        EXPECT_THAT(ui().shown().toStdString(), testing::HasSubstr("\"Rücklauftemperatur\" Werte von 0 °C bis 99 °C"));
        EXPECT_EQ(shown("zqtR"), "45");
        EXPECT_EQ(shown("zqtV"), "55");
        EXPECT_EQ(shown("zqeP"), "1,366");
        EXPECT_EQ(strandDocuments(), documents);
        EXPECT_EQ(variants(), figures);
    }

    ui().messages.clear();
    typeInto("zqtR", "99");
    EXPECT_EQ(storedTemperatures(), std::pair(100.f, 99.f));
    EXPECT_EQ(shown("zqtV"), "100");
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace energymod
