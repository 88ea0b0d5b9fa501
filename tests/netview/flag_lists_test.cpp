/// How an element finds the list of its kind in the window's flag tables, and what it answers when asked only
/// whether it would write a flag.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/net/inscriptions.h"
#include "corelib/xml/document.h"
#include "mouse_net.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/example_net.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

namespace {

using bldmodel::ZqElementsABC_t_;

class FlagLists : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The example net fitted to the window, every kind's flag shown.
    void openExampleNet() {
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        openView("haus");
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
        view->zoomAll();
    }
    /// Takes every kind whose name comes after `last` out of the window's inscription lists but the first, which
    /// the colouring reads too.
    void dropKindsAfter(std::int32_t last) {
        corelib::CZqXml& xml = link().settings();
        const auto key = [](bldmodel::ZqXmlName_t_ k) { return bldmodel::ZqLinkContainer_t_::getXmlName(k); };
        // Found from the top again after each one taken out: taking a branch out moves the cursor to its parent.
        const auto dropOne = [&] {
            xml.reset();
            if (!xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionInfo)) ||
                !xml.getFirstBranch(key(bldmodel::ZqXmlName_allInscription)) ||
                !xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionList)))
                return false;
            for (bool first = true; first; first = false)
                if (!xml.getNextBranch(key(bldmodel::ZqXmlName_inscriptionList)))
                    return false;
            do {
                if (!xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionElemList)))
                    continue;
                do {
                    if (!xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionInfo)))
                        continue;
                    do {
                        if (xml.getLeave(key(bldmodel::ZqXmlName_name)).toInt() > last) {
                            xml.delCurBranch();
                            return true;
                        }
                    } while (xml.getNextBranch(key(bldmodel::ZqXmlName_inscriptionInfo)));
                } while (xml.getNextBranch(key(bldmodel::ZqXmlName_inscriptionElemList)));
            } while (xml.getNextBranch(key(bldmodel::ZqXmlName_inscriptionList)));
            return false;
        };
        while (dropOne()) {
        }
        xml.reset();
    }
    /// Asks the element for its lines with the window's tables of `tables`, as drawing the picture does with those of
    /// the flags.
    bool writesLines(ZqElementsABC_t_& e, bool test, bldmodel::ZqNameTable_t_<bldmodel::ZqElementInfo_t_>& tables) {
        bldmodel::Zq3dData_t_& doc = view->document();
        bldmodel::Zq3dInscriptionContainer_t_* lines = doc.getInscriptions();
        lines->reset();
        if (test)
            lines->setTestMode();
        else
            lines->resetTestMode();
        return e.getInscription(doc, nullptr, tables.kernel.empty() ? nullptr : tables.kernel.data(),
                                tables.module.empty() ? nullptr : tables.module.data(), false);
    }
};

TEST_F(FlagLists, AKindThatTheQuickInfoListDoesNotNameShowsNoLines) {
    openExampleNet();
    // Settings as an older net may keep them: the list of the quick info names the pipes and the root, and no kind
    // after them.
    dropKindsAfter(pipecalc::RcFlagName_ROOT);
    netview::FlagSettings settings;
    ASSERT_TRUE(settings.read(link().settings()));
    ASSERT_GE(settings.lists.size(), 2u);
    settings.quickInfo = 1;
    settings.write(link().settings());
    link().reloadFlags();
    auto& tables = link().labels().aQuickInfo;
    ASSERT_EQ(tables.module.size(), std::size_t(pipecalc::RcFlagName_ROOT - pipecalc::rcFlagNameFirst + 1));
    int pipes = 0, others = 0;
    for (ZqElementsABC_t_* e : view->container().elements()) {
        SCOPED_TRACE(e->getKind());
        const bool pipe = e->getKind() == std::uint32_t(pipecalc::RcElem_RR);
        if (pipe) {
            pipes += writesLines(*e, false, tables) ? 1 : 0;
        } else if (e->getKind() != std::uint32_t(pipecalc::RcElem_ROOT)) {
            EXPECT_FALSE(writesLines(*e, false, tables)) << "element " << e->getId();
            ++others;
        }
    }
    EXPECT_GT(pipes, 0) << "the pipes keep their lines";
    EXPECT_GT(others, 0);
}

TEST_F(FlagLists, APipeInscribedAloneAnswersWhetherItShowsAFlagOfItsOwn) {
    openExampleNet();
    const std::int16_t index = view->document().getInfoRectIndex();
    ZqElementsABC_t_* pipe = nullptr;
    for (const auto& [id, box] : flags())
        if (ZqElementsABC_t_* e = view->container().elements().getElem(id);
            e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
            pipe = e;
    ASSERT_TRUE(pipe) << "a pipe shows a flag";
    pipe->setWorkFlag(ZqElementsABC_t_::ZqWork_InscribedAlone);
    EXPECT_TRUE(writesLines(*pipe, true, link().labels().aFlagInfo));
    EXPECT_FALSE(view->document().getInscriptions()->isTestMode()) << "the question ends the test";
    // Drawn, but without a flag: its place in the picture says nothing of a flag.
    pipe->resetInscriptionRect(index);
    ASSERT_TRUE(pipe->winData(view->document()).aBox.isJustified());
    EXPECT_FALSE(writesLines(*pipe, true, link().labels().aFlagInfo));
    pipe->resetWorkFlag(ZqElementsABC_t_::ZqWork_InscribedAlone);
}

}  // namespace
