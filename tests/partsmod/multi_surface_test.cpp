#include "gridctl/engine/bound_grid.h"
#include "partsmod/editors/multi_surface_editor.h"
#include "support/components.h"
#include "support/windows.h"

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;
using namespace partscalc;
constexpr auto project = corelib::ZqDbKind_Project;

/// Answers as an element control on the multi-surface element would; the kind can be made one it does not know.
class ShownElement final : public ElementHost {
public:
    ElementState state() const override { return shown; }
    std::optional<QString> recalculate() override { return std::nullopt; }
    void savePosition() override {}
    void restorePosition() override {}

    ElementState shown{project, ZQ_GR_MehrflaechenElement, "MF1", false};
};

class MultiSurface : public Test, public ExampleComponents {
protected:
    MultiSurface() {
        put(components.Element(project), {ZQ_GR_MehrflaechenElement, "MF1"}, {{"Name", "Mehrflächen"}});
        put(components.Mehrflaechen(project), {ZQ_GR_MehrflaechenElement, "MF1", 1},
            {{"WaGruppe", ZQ_GR_Aussenwand}, {"WaKurzBez", "AW1"}, {"Anteil", 100}});
        components.Element(project)->seek({ZQ_GR_MehrflaechenElement, "MF1"});
    }

    /// The element's name and U-value in the first row.
    QString firstRow() const {
        auto& rows = control<uikit::Grid>(editor, "zqtgrMehrflaechenelement");
        rows.ZqRedrawAll();
        settle();
        return rows.engine().fetch({2, 0}).text().trimmed() + '|' + rows.engine().fetch({3, 0}).text().trimmed();
    }

    const CBTData_t_ data{components};
    ShownElement host;
    UCMehrflaechen_t_ editor{data, host};
};

TEST_F(MultiSurface, AnElementThatCannotBeLookedUpIsToldAndItsRowStaysBlank) {
    editor.ReadBlockZqRs();
    editor.CreateCM();
    editor.refresh(true);
    show(editor, {700, 300});
    EXPECT_EQ(firstRow(), "Kalksandstein mit 14 cm WDVS|0,23");
    EXPECT_THAT(ui().errors, IsEmpty());

    // A kind as a damaged file may carry it, far beyond those there are.
    host.shown.kind = static_cast<corelib::ZqDbKind_t_>(7);
    EXPECT_EQ(firstRow(), "|0,00");
    EXPECT_THAT(ui().shown(), HasText("UCMehrflaechen_t_-> m_ZqDsMehrflaechenelement_UnboundDataGet: unknown eKind"));
    ui().errors.clear();
}

}  // namespace
}  // namespace partsmod
