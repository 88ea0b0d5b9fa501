// Every pipe of a calculated straight run shows the run's results in the data form, the heat loss and the
// pressure difference to the return included: the run is calculated as one section, and a piece clicked on its
// own must not read "no heat loss" where the numbered piece beside it shows one.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "netview/mask_form.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/mask_data.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include "random_edits.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;

class SectionResults : public netview_tests::RandomEdits {
protected:
    void SetUp() override {
        RandomEdits::SetUp();
        pipecalc::createExampleNet(folder.filePath("haus") + pipecalc::rcNetFileSuffix);
        open("haus");
    }

    /// Calculates the net with the heat loss of the net and of every pipe switched on.
    void calculate() {
        for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_ROOT))
            static_cast<pipecalc::RcROOT_t_*>(e)->net.nFlags |= pipecalc::RcNet_HeatLoss;
        for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR))
            static_cast<pipecalc::RcRR_t_*>(e)->record.nFlags |= pipecalc::RcElementRohr_t_::CalcQverlust;
        corelib::ZqFrame_t_ frame;
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue());
        const pipecalc::ValveCatalogue valves(*connection);
        ASSERT_TRUE(
            pipecalc::calculateNet(container().elements(), frame, pipecalc::readCatalogue(catalogue()), valves));
    }

    /// What the form shows in the result fields for `element`, one text a label.
    std::vector<std::string> shown(ZqElementsABC_t_& element, const std::vector<QString>& labels) {
        mask->showElement(element.getId());
        const pipecalc::RcMaskLayout layout =
            pipecalc::describeMask(static_cast<pipecalc::RcElementsABC_t_&>(element), container());
        std::vector<std::string> texts;
        for (const QString& label : labels) {
            const auto at = std::ranges::find(layout.specific, label, &pipecalc::RcMaskColumn::label);
            EXPECT_NE(at, layout.specific.end()) << label.toStdString();
            auto* line =
                at == layout.specific.end() ? nullptr : qobject_cast<QLineEdit*>(mask->editor(false, at->column));
            texts.push_back(label.toStdString() + " " + (line ? line->text() : QStringLiteral("?")).toStdString());
        }
        return texts;
    }

    /// The pieces of each straight run of more than one pipe, the numbered piece first.
    std::vector<std::vector<ZqElementsABC_t_*>> runs() {
        std::vector<std::vector<ZqElementsABC_t_*>> out;
        std::set<std::uint32_t> seen;
        for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR)) {
            if (seen.contains(e->getId()))
                continue;
            bldmodel::ZqElementList_t_ list;
            static_cast<pipecalc::RcRR_t_*>(e)->addToList(&list, true, false);
            std::vector<ZqElementsABC_t_*> pipes;
            for (long i = 0; i < list.getCount(); ++i)
                if (ZqElementsABC_t_* p = list[i]; p->getKind() == pipecalc::RcElem_RR) {
                    seen.insert(p->getId());
                    pipes.push_back(p);
                }
            std::ranges::stable_partition(pipes, [](ZqElementsABC_t_* p) { return p->getStoredSerialNum() != 0; });
            if (pipes.size() > 1)
                out.push_back(pipes);
        }
        return out;
    }
};

TEST_F(SectionResults, EveryPieceOfARunShowsTheRunsResults) {
    calculate();
    const std::vector<QString> labels = {"Geschwindigkeit [m/s]",
                                         "Massenstrom real [kg/s]",
                                         "Wärmeverlust [W]",
                                         "Mediumtemperatur [°C]",
                                         "Summe Zeta",
                                         "R-Wert [Pa/m]",
                                         "Statischer Druck [Pa]",
                                         "Druckverlust Strang [Pa]",
                                         "Druckverlust Ventile [Pa]",
                                         "Druckdifferenz zum Partner [Pa]",
                                         "Drosseldruck Partner [Pa]"};
    const auto all = runs();
    ASSERT_FALSE(all.empty()) << "the example net has runs of more than one pipe";
    bool lossSeen = false;
    for (const auto& run : all) {
        ZqElementsABC_t_* numbered = run.front();
        ASSERT_NE(numbered->getStoredSerialNum(), 0) << numbered->getId();
        const std::vector<std::string> wanted = shown(*numbered, labels);
        lossSeen = lossSeen || QString::fromStdString(wanted[2]).remove(QRegularExpression("[^1-9]")) != "";
        for (std::size_t i = 1; i < run.size(); ++i) {
            SCOPED_TRACE("piece " + std::to_string(run[i]->getId()) + " of the run of " +
                         std::to_string(numbered->getId()));
            EXPECT_EQ(shown(*run[i], labels), wanted);
        }
    }
    EXPECT_TRUE(lossSeen) << "some run of the example net loses heat";
}

}  // namespace
