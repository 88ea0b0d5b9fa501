// A calculation pairs each supply pipe with the return pipe beside it; the flag lines and the colouring that show a
// value of that partner read it from the net as it is now. An edit after the run may have deleted the partner, and
// only the next run pairs the pipes anew: until then the pipe shows what it would show without a partner, and
// taking the delete back shows the partner's values again.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/inscriptions.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/net_file.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using bldmodel::ZqElementsABC_t_;
using pipecalc::RcElementsABC_t_;

class PartnerValues : public netview_tests::RandomEdits {
protected:
    /// The example net, calculated as "Berechnen" does, with the lines that show the partner's pressures switched
    /// on in every list of the pipes and the valves, and the pipes coloured by what is left to throttle.
    void SetUp() override {
        RandomEdits::SetUp();
        pipecalc::createExampleNet(folder.filePath("haus") + pipecalc::rcNetFileSuffix);
        open("haus");
        bldmodel::ZqElementsABC_t_* root = nullptr;
        ASSERT_TRUE(view().link().getCurrentRoot(root, true, 0));
        corelib::ZqFrame_t_ frame;
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue());
        const pipecalc::ValveCatalogue valves(*connection);
        ASSERT_TRUE(
            pipecalc::calculateNet(container().elements(), frame, pipecalc::readCatalogue(catalogue()), valves));
        showPartnerLines(false);
    }

    /// The value of the line in the element's flag, as the window lays the flag out; none when it has no such line.
    std::optional<double> flagLine(ZqElementsABC_t_& e, std::int32_t line) {
        bldmodel::Zq3dData_t_& doc = view().document();
        bldmodel::Zq3dInscriptionContainer_t_* lines = doc.getInscriptions();
        if (!lines)
            return std::nullopt;
        lines->reset();
        lines->resetTestMode();
        auto& tables = view().link().labels().aFlagInfo;
        if (!e.getInscription(doc, nullptr, tables.kernel.empty() ? nullptr : tables.kernel.data(),
                              tables.module.empty() ? nullptr : tables.module.data(), false))
            return std::nullopt;
        for (const bldmodel::Zq3dInscription_t_* at = lines->first(); at; at = lines->next())
            if (at->lInfo == line)
                return at->vValue.toDouble();
        return std::nullopt;
    }
    /// The value the pipe is coloured by.
    std::optional<double> colourValue(ZqElementsABC_t_& e) {
        bldmodel::Zq3dData_t_& doc = view().document();
        const bldmodel::ZqColorInfo_t_* item = nullptr;
        core::Variant value;
        auto& pipe = static_cast<RcElementsABC_t_&>(e);
        if (!doc.colorItems() ||
            !pipe.colorValue(*doc.colorItems(), nullptr, doc.calcData(), doc.getElemList(), item, value))
            return std::nullopt;
        return value.toDouble();
    }

    struct Shown {
        std::optional<double> rest, difference, colour, valveRest;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& s, std::ostream* out) {
            const auto one = [&](const char* name, const std::optional<double>& v) {
                *out << name << " " << (v ? std::to_string(*v) : std::string("none")) << "; ";
            };
            one("rest", s.rest);
            one("difference", s.difference);
            one("colour", s.colour);
            one("valve's rest", s.valveRest);
        }
    };
    Shown shown(std::uint32_t pipe, std::uint32_t valve) {
        // The colour first: the flags of old refreshed the pipe's link as they were laid out.
        ZqElementsABC_t_* p = container().elements().getElem(pipe);
        ZqElementsABC_t_* v = container().elements().getElem(valve);
        if (!p || !v)
            return {};
        Shown out;
        out.colour = colourValue(*p);
        out.valveRest = flagLine(*v, pipecalc::RcFlagName_pRest);
        out.rest = flagLine(*p, pipecalc::RcFlagName_pRest);
        out.difference = flagLine(*p, pipecalc::RcFlagName_pDiff);
        return out;
    }
};

TEST_F(PartnerValues, APipeAndTheValvesOnItsStrandShowNothingOfAPartnerAnEditTookAway) {
    // A valve whose strand begins with a pipe that has a partner with something left to throttle.
    RcElementsABC_t_* first = nullptr;
    const RcElementsABC_t_* partner = nullptr;
    std::uint32_t valve = 0;
    for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RVE)) {
        auto* carrier = dynamic_cast<pipecalc::RcRR_t_*>(e->open(0).pNeighbour);
        if (!carrier)
            continue;
        bldmodel::ZqElementList_t_ strand;
        carrier->addToList(&strand, false, false);
        first = strand.getCount() > 0 ? dynamic_cast<RcElementsABC_t_*>(strand[0]) : nullptr;
        partner = first ? first->getCorrElem(container().elements()) : nullptr;
        if (partner && partner->Throttle > 0 && partner->Static != first->Static) {
            valve = e->getId();
            break;
        }
    }
    ASSERT_NE(valve, 0u) << "the calculated example net has a valve on a strand of a pipe pair";
    const std::uint32_t pipe = first->getId();
    const std::uint32_t gone = partner->getId();
    const double throttle = partner->Throttle;
    const double difference = std::fabs(double(first->Static) - partner->Static);

    const Shown paired = shown(pipe, valve);
    ASSERT_TRUE(paired.rest && paired.difference && paired.colour && paired.valveRest);
    EXPECT_FLOAT_EQ(float(*paired.rest), float(throttle));
    EXPECT_FLOAT_EQ(float(*paired.colour), float(throttle));
    EXPECT_FLOAT_EQ(float(*paired.valveRest), float(throttle));
    EXPECT_FLOAT_EQ(float(*paired.difference), float(difference));

    // The partner deleted through the window, as a user does: nothing of it is shown any more.
    select((partner->open(0).aPos + partner->open(1).aPos) / 2, false);
    // The pipe takes along what sits on it.
    ASSERT_TRUE(container().selected().isInList(gone));
    ASSERT_FALSE(container().selected().isInList(pipe));
    ASSERT_FALSE(container().selected().isInList(valve));
    QTest::keyClick(&view(), Qt::Key_Delete);
    ASSERT_EQ(container().elements().getElem(gone), nullptr);
    const Shown alone = shown(pipe, valve);
    EXPECT_EQ(alone, (Shown{0.0, 0.0, 0.0, 0.0}));

    // The delete taken back, the partner is there again with the results of the run, and done again gone.
    view().undo();
    ASSERT_NE(container().elements().getElem(gone), nullptr);
    EXPECT_EQ(shown(pipe, valve), paired);
    view().redo();
    ASSERT_EQ(container().elements().getElem(gone), nullptr);
    EXPECT_EQ(shown(pipe, valve), alone);
}

}  // namespace
