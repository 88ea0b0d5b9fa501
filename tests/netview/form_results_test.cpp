// The data form of a net nobody calculated leaves every calculated field empty, the pipe's velocity range
// included, rather than 0 and "zu langsam"; after "Berechnen" the same fields show the run's values, the real mass
// flow only where the run's mode gave it.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "netview/mask_form.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/mask_data.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include "random_edits.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class FormResults : public netview_tests::RandomEdits {
protected:
    void SetUp() override {
        RandomEdits::SetUp();
        pipecalc::createExampleNet(folder.filePath("haus") + pipecalc::rcNetFileSuffix);
        open("haus");
    }

    /// What the form shows in the fields of `labels`, for the first element of `kind`.
    std::vector<QString> shown(std::uint32_t kind, const std::vector<QString>& labels) {
        bldmodel::ZqElementsABC_t_* found = nullptr;
        for (bldmodel::ZqElementsABC_t_* e : container().elements())
            if (e->getKind() == kind) {
                found = e;
                break;
            }
        EXPECT_NE(found, nullptr) << kind;
        if (!found)
            return {};
        mask->showElement(found->getId());
        const pipecalc::RcMaskLayout layout =
            pipecalc::describeMask(*static_cast<pipecalc::RcElementsABC_t_*>(found), container());
        std::vector<QString> texts;
        for (const QString& label : labels) {
            const auto at = std::ranges::find(layout.specific, label, &pipecalc::RcMaskColumn::label);
            EXPECT_NE(at, layout.specific.end()) << label.toStdString();
            auto* line =
                at == layout.specific.end() ? nullptr : qobject_cast<QLineEdit*>(mask->editor(false, at->column));
            EXPECT_NE(line, nullptr) << label.toStdString();
            texts.push_back(line ? line->text() : QStringLiteral("?"));
        }
        return texts;
    }
};

TEST_F(FormResults, ShowNoneBeforeTheFirstRunAndTheRunsValuesAfterIt) {
    const struct {
        std::uint32_t kind;
        std::vector<QString> labels;
    } kinds[] = {
        {pipecalc::RcElem_RR,
         {"Geschwindigkeit [m/s]", "Geschwindigkeitsbereich", "Massenstrom ideal [kg/s]", "Mediumtemperatur [°C]",
          "R-Wert [Pa/m]", "Statischer Druck [Pa]", "Druckverlust Strang [Pa]"}},
        {pipecalc::RcElem_ROOT, {"Differenzdruck [Pa]", "Massenstrom ideal [kg/s]", "Wasserinhalt gesamt [m³]"}},
        {pipecalc::RcElem_RHK, {"Massenstrom ideal [kg/s]", "Leistung effektiv berechnet [W]"}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(shown(k.kind, k.labels), std::vector<QString>(k.labels.size())) << "nobody calculated the net";
    }

    bldmodel::ZqElementsABC_t_* root = nullptr;
    ASSERT_TRUE(view().link().getCurrentRoot(root, true, 0));
    corelib::ZqFrame_t_ frame;
    const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue());
    const pipecalc::ValveCatalogue valves(*connection);
    ASSERT_TRUE(pipecalc::calculateNet(container().elements(), frame, pipecalc::readCatalogue(catalogue()), valves));
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        for (const QString& text : shown(k.kind, k.labels))
            EXPECT_FALSE(text.isEmpty());
    }
}

// The example net is calculated in the ideal mode: a pipe, a valve and the net carry no real mass flow and show
// none, a radiator shows its design flow there. The window shows the same after a save and a reopening; once the net
// is calculated in the real mode every one of them shows it.
TEST_F(FormResults, ShowTheRealMassFlowOnlyWhereTheRunsModeGaveIt) {
    const QString real = QStringLiteral("Massenstrom real [kg/s]");
    const auto calculate = [&] {
        corelib::ZqFrame_t_ frame;
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue());
        const pipecalc::ValveCatalogue valves(*connection);
        ASSERT_TRUE(
            pipecalc::calculateNet(container().elements(), frame, pipecalc::readCatalogue(catalogue()), valves));
        container().setChanged(true);
    };
    const auto realShown = [&] {
        std::vector<bool> shownAt;
        for (const std::uint32_t kind :
             {pipecalc::RcElem_RR, pipecalc::RcElem_RVE, pipecalc::RcElem_ROOT, pipecalc::RcElem_RHK})
            shownAt.push_back(!shown(kind, {real}).at(0).isEmpty());
        return shownAt;
    };
    calculate();
    const std::vector<bool> ideal{false, false, false, true};
    EXPECT_EQ(realShown(), ideal);
    ASSERT_TRUE(view().save());
    open("haus");
    EXPECT_EQ(realShown(), ideal) << "reopened";

    bldmodel::ZqElementsABC_t_* root = nullptr;
    ASSERT_TRUE(view().link().getCurrentRoot(root, true, 0));
    auto& net = static_cast<pipecalc::RcROOT_t_*>(root)->net;
    net.setFlag(pipecalc::RcNet_Ideal, false);
    net.setFlag(pipecalc::RcNet_Real, true);
    EXPECT_EQ(realShown(), ideal) << "the mode changed, not yet calculated";
    calculate();
    EXPECT_EQ(realShown(), std::vector<bool>(4, true));
    ASSERT_TRUE(view().save());
    open("haus");
    EXPECT_EQ(realShown(), std::vector<bool>(4, true)) << "reopened";
}

}  // namespace
