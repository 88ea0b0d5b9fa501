/// The lines of a flag as the picture shows them: a line of an enumerated kind shows the name of its value, as the
/// colour dialog and the data form name it, not its number.
#include "bldmodel/net/xml_names.h"
#include "corelib/xml/document.h"
#include "mouse_net.h"
#include "pipecalc/elements/flag_names.h"
#include "scripted_dialogs.h"

#include <set>

namespace {

class FlagLines : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// Ticks the supply pipes' kind in every list, and in it the lines `items` beside the number.
    void showSupplyLines(const std::set<std::int32_t>& items) {
        corelib::CZqXml& xml = link().settings();
        const auto key = [](bldmodel::ZqXmlName_t_ n) { return bldmodel::xmlName(n); };
        xml.reset();
        ASSERT_TRUE(xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionInfo)));
        ASSERT_TRUE(xml.getFirstBranch(key(bldmodel::ZqXmlName_allInscription)));
        ASSERT_TRUE(xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionList)));
        do {
            ASSERT_TRUE(xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionElemList)));
            ASSERT_TRUE(xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionInfo)));
            do {
                if (xml.getLeave(key(bldmodel::ZqXmlName_name)).toInt() != pipecalc::RcFlagName_RRTO)
                    continue;
                xml.setLeave(key(bldmodel::ZqXmlName_visible), bldmodel::xmlSwitch(true));
                ASSERT_TRUE(xml.getFirstBranch(key(bldmodel::ZqXmlName_inscriptionElemPart)));
                do
                    if (items.count(xml.getLeave(key(bldmodel::ZqXmlName_name)).toInt()))
                        xml.setLeave(key(bldmodel::ZqXmlName_visible), bldmodel::xmlSwitch(true));
                while (xml.getNextBranch(key(bldmodel::ZqXmlName_inscriptionElemPart)));
                xml.popBranch();
            } while (xml.getNextBranch(key(bldmodel::ZqXmlName_inscriptionInfo)));
            xml.popBranch();
            xml.popBranch();
        } while (xml.getNextBranch(key(bldmodel::ZqXmlName_inscriptionList)));
        xml.reset();
        link().reloadFlags();
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
        view->refresh();
    }
    /// The texts of the flag that the pipe writes.
    std::vector<QString> linesOf(bldmodel::ZqElementsABC_t_* e) {
        std::vector<QString> out;
        for (const auto& line : e->winData(view->document()).aInscriptions[0].aLines)
            out.push_back(line.text);
        return out;
    }
};

TEST_F(FlagLines, AnEnumeratedLineShowsTheNameOfItsValue) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    showSupplyLines({pipecalc::RcFlagName_Daem_Art, pipecalc::RcFlagName_Geschw_Art});
    bldmodel::ZqElementsABC_t_* pipe = all(pipecalc::RcElem_RR).front();
    const std::vector<QString> lines = linesOf(pipe);
    ASSERT_EQ(lines.size(), 3u) << "the number and the two lines";
    // A pipe not yet calculated is uninsulated, the first value; its velocity nobody judged shows no value at all.
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8("ungedämmt"))) << lines[1].toStdString();
    EXPECT_FALSE(lines[2].contains(QStringLiteral("zu langsam"))) << lines[2].toStdString();
    // Once calculated, the first value of the status shows by its name too.
    auto* calculated = dynamic_cast<pipecalc::RcRR_t_*>(pipe);
    ASSERT_TRUE(calculated);
    calculated->hold(pipecalc::RcHeld_Results);
    calculated->wStatus = 0;
    view->refresh();
    const std::vector<QString> judged = linesOf(pipe);
    ASSERT_EQ(judged.size(), 3u);
    EXPECT_TRUE(judged[2].endsWith(QStringLiteral("zu langsam"))) << judged[2].toStdString();
}

}  // namespace
