// The data form of a net nobody calculated leaves every calculated field empty, the pipe's velocity range
// included, rather than 0 and "zu langsam"; after "Berechnen" the same fields show the run's values.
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

}  // namespace
