// Nets drawn by random edits through the mouse, written as the exchange text and read back through the element
// list object, which links and checks them: every element comes back with its kind, its openings where they were
// and its neighbours. The nets lie around the origin on a 0.5 m raster, so openings at the origin and on the axes
// are common. OMNIVAR_RANDOM_EDIT_SEEDS and OMNIVAR_RANDOM_EDITS make long runs, as for the other random edits.
#include "corelib/messages/message_list.h"
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/asc_net.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/elements/element_base.h"

#include "random_edits.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

using netview_tests::click;
using netview_tests::doubleClick;
using netview_tests::level;
using netview_tests::moveTo;
using netview_tests::RandomEdits;

class ExchangeText : public RandomEdits {
protected:
    static std::string described(const bldmodel::ZqElementsABC_t_* e) {
        if (!e)
            return "none";
        const auto vec = [](const corelib::ZqVectorFloat_t_& v) {
            return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
        };
        std::string out = std::to_string(e->getId()) + " of kind " + std::to_string(e->getKind()) + ", X " +
                          vec(e->getBase(0)) + ", Y " + vec(e->getBase(1)) + ":";
        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
            out += " " + at(e->open(n).aPos) + " to " + std::to_string(e->open(n).lNeighbourID) + " facing " +
                   vec(e->open(n).aOpenX) + ";";
        return out;
    }

    /// What differs between the net and what its text reads back as; empty when nothing does.
    std::string roundTrip() {
        // The elements of the net: those of the calculation and the universal pipes, not the picture's own.
        std::vector<bldmodel::ZqElementsABC_t_*> written;
        for (bldmodel::ZqElementsABC_t_* e : container().elements())
            if (dynamic_cast<pipecalc::RcElementsABC_t_*>(e) || e->getKind() == bldmodel::ZqVirtual_universalPipe)
                written.push_back(e);
        const QString path = folder.filePath("netz.asc");
        // Written from copies through the element list object, which links and checks them as any client's net.
        pipecalc::RcNetElemList_t_ copies;
        {
            std::vector<bldmodel::ZqElementsABC_t_*> batch;
            for (const bldmodel::ZqElementsABC_t_* e : written)
                batch.push_back(e->clone());
            copies.addBatch(std::move(batch));
        }
        pipecalc::CRc3dElemList_t_ writer;
        writer.putElemList(&copies);
        try {
            writer.writeAsc(path);
        } catch (const core::Error& error) {
            // A net the check refuses as it stands is no net to exchange; it is counted and named below.
            if (error.number() - core::errc::objectBase == pipecalc::CRc3dElemList_t_::Err_LinkCheck) {
                // Named by the message number and the kinds of the elements it names.
                corelib::CZqErrList messages;
                writer.getMessages(&messages);
                for (const corelib::CZqErrMsg& m : messages.m_colErrMsg) {
                    std::string cause = "message " + std::to_string(m.m_lNum) + " on kinds";
                    for (std::size_t f = 0; f < m.m_colDbFieldList.size(); f += 2)
                        if (const bldmodel::ZqElementsABC_t_* e =
                                copies.getElem(std::uint32_t(m.m_colDbFieldList[f].toInt())))
                            cause += " " + std::to_string(e->getKind());
                    ++refused[cause];
                }
                ++refusedNets;
                return {};
            }
            return std::string("the net is not written: ") + error.what();
        }
        pipecalc::CRc3dElemList_t_ back;
        try {
            back.readAsc(path);
        } catch (const std::exception& error) {
            std::string out = std::string("the text is not read back: ") + error.what();
            corelib::CZqErrList messages;
            back.getMessages(&messages);
            for (const corelib::CZqErrMsg& m : messages.m_colErrMsg)
                out += "; " + std::to_string(m.m_lNum) + " " + m.m_sMsg.toStdString();
            // What was written and what the text holds without the check, for the elements named.
            pipecalc::ZQ_readAsc_t_ reader(path);
            pipecalc::RcAscNet net;
            if (reader.readHeader(pipecalc::ascHeaderText, pipecalc::ascVersion))
                pipecalc::readAscNet(reader, net);
            for (const corelib::CZqErrMsg& m : messages.m_colErrMsg)
                for (std::size_t f = 0; f < 1 && f < m.m_colDbFieldList.size(); ++f) {
                    const std::uint32_t id = std::uint32_t(m.m_colDbFieldList[f].toInt());
                    // The element and its neighbours, as written and as read.
                    std::vector<std::uint32_t> ids{id};
                    if (const bldmodel::ZqElementsABC_t_* e = copies.getElem(id))
                        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
                            if (e->open(n).lNeighbourID != 0)
                                ids.push_back(e->open(n).lNeighbourID);
                    for (const std::uint32_t shown : ids) {
                        out += "\n  written " + described(copies.getElem(shown));
                        for (const auto& e : net.elements)
                            if (e->getId() == shown)
                                out += "\n  read    " + described(e.get());
                    }
                }
            return out;
        }
        std::string out = compare(written, back, "text", true);
        // The XML form of the same list comes back as the text does.
        pipecalc::CRc3dElemList_t_ fromXml;
        try {
            fromXml.putXml(writer.Xml());
        } catch (const std::exception& error) {
            return out + std::string("the XML form is not read back: ") + error.what();
        }
        return out + compare(written, fromXml, "XML", false);
    }

    /// What differs between the elements written and those of `back`, read from the `form`.
    std::string compare(const std::vector<bldmodel::ZqElementsABC_t_*>& written, pipecalc::CRc3dElemList_t_& back,
                        const std::string& form, bool count) {
        std::string out;
        std::size_t compared = 0;
        for (const bldmodel::ZqElementsABC_t_* e : written) {
            ++compared;
            const std::string name =
                form + ": element " + std::to_string(e->getId()) + " of kind " + std::to_string(e->getKind());
            const bldmodel::ZqElementsABC_t_* r = back.elemList()->getElem(e->getId());
            if (!r) {
                out += name + " is gone; ";
                continue;
            }
            // Of the variants only a root's travels, as its block.
            if (r->getKind() != e->getKind() || r->getOpenCount() != e->getOpenCount() ||
                (e->getKind() == pipecalc::RcElem_ROOT && (r->getMutant() == 0) != (e->getMutant() == 0))) {
                out += name + " comes back as kind " + std::to_string(r->getKind()) + "; ";
                continue;
            }
            // A universal pipe carries the places of its ends ("Pos", "Pos2"); only one whose two ends lie at one
            // point is placed by its neighbours in the text. The XML form keeps its places.
            const bool universal = e->getKind() == bldmodel::ZqVirtual_universalPipe;
            const bool placed = !count || !universal || e->open(0).aPos != e->open(1).aPos;
            if (count && universal && placed)
                ++universalPlaced;
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                const bldmodel::ZqOpenPoint_t_& was = e->open(n);
                const bldmodel::ZqOpenPoint_t_& is = r->open(n);
                // The body of a special radiator comes back with its return leg where it was drawn.
                if (placed && is.aPos != was.aPos)
                    out += name + " has opening " + std::to_string(n) + " at " + at(is.aPos) + ", not at " +
                           at(was.aPos) + "; ";
                if (is.lNeighbourID != was.lNeighbourID)
                    out += name + " has at opening " + std::to_string(n) + " the neighbour " +
                           std::to_string(is.lNeighbourID) + ", not " + std::to_string(was.lNeighbourID) + "; ";
                if (!count)
                    continue;
                if (placed && was.aPos.isZero() && n > 0 && !e->open(0).aPos.isZero())
                    ++laterAtOrigin;
                if (placed && was.aPos.isZero())
                    ++atOrigin;
                else if (placed && (was.aPos.x == 0 || was.aPos.y == 0))
                    ++onAxis;
            }
        }
        if (std::size_t(back.size()) != compared)
            out += form + ": " + std::to_string(back.size()) + " elements read for " + std::to_string(compared) +
                   " written; ";
        return out;
    }

    /// Universal pipes whose ends came back from the places the text holds for them.
    long universalPlaced = 0;
    long atOrigin = 0;
    /// Openings after the first at the origin, while the first is elsewhere: a position the text leaves out.
    long laterAtOrigin = 0;
    long onAxis = 0;
    /// States of the net that the link check of the exchange refuses before anything is written, and the first
    /// such refusal.
    long refusedNets = 0;
    std::map<std::string, long> refused;
};

// Each net is drawn as a user draws it; the link check of the exchange once refused them, as linking turned an
// opening to face along its neighbour's instead of against it.
TEST_F(ExchangeText, ElementsJoinedAsDrawnAreWrittenAndReadBack) {
    const std::vector<std::pair<std::string, std::function<void()>>> nets = {
        {"a floor end on the end of a pipe",
         [&] {
             drawFrom(pipecalc::RcMode_PipeTo, {0, 0, 0}, {{4000, 0, 0}});
             escape();
             view().startMode(pipecalc::RcMode_Floor);
             level(view(), {4000, 0, 0});
             click(view(), {4000, 0, 0});
             doubleClick(view(), {4000, 0, 0});
         }},
        {"a pipe from the valve of a special radiator dragged to the left",
         [&] {
             dragBody(pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {-4000, 0, 0});
             escape();
             drawFrom(pipecalc::RcMode_PipeTo, {0, 0, 0}, {{4000, 0, 0}});
         }},
        {"a root whose pair leaves it at an angle",
         [&] {
             placeRoot({0, 0, 0}, {4000, 2000, 0});
         }},
    };
    int count = 0;
    for (const auto& [name, draw] : nets) {
        SCOPED_TRACE(name);
        open(QString("net%1").arg(++count));
        draw();
        escape();
        ASSERT_EQ(faults(), "");
        // The element drawn last is joined to the one before.
        std::size_t linked = 0;
        for (const bldmodel::ZqElementsABC_t_* e : netElements())
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
                linked += e->open(n).hasNeighbour() ? 1 : 0;
        EXPECT_GE(linked, 2U);
        refusedNets = 0;
        refused.clear();
        EXPECT_EQ(roundTrip(), "");
        std::string causes;
        for (const auto& [cause, count] : refused)
            causes += cause + "; ";
        EXPECT_EQ(refusedNets, 0) << causes;
    }
}

TEST_F(ExchangeText, NetsDrawnAtRandomComeBackElementForElement) {
    const testing_support::WalkSize size = testing_support::walkSize(120);
    long checks = 0;
    for (const unsigned seed : size.seeds) {
        open(QString("kinds%1").arg(seed));
        drawEveryKind();
        // A supply run that ends at the origin, and so a pipe whose second opening lies there.
        drawFrom(pipecalc::RcMode_PipeTo, {1000, -1000, 0}, {{0, -1000, 0}, {0, 0, 0}});
        escape();
        ASSERT_EQ(faults(), "");
        seedEdits(seed);
        testing_support::WalkLog log(seed, "edit");
        if (const std::string f = roundTrip(); !f.empty()) {
            log.fail("the net of every kind: " + f);
            return;
        }
        // Its universal pipe, drawn from (-4; -4; 0) m to (-2; -4; 0) m, carries both places in its block.
        if (seed == size.seeds.front()) {
            QFile text(folder.filePath("netz.asc"));
            ASSERT_TRUE(text.open(QIODevice::ReadOnly));
            const QByteArray written = text.readAll();
            const qsizetype block = written.indexOf("VIRT\r\n");
            ASSERT_GE(block, 0);
            const QByteArray virt = written.mid(block, written.indexOf("\r\n}\r\n", block) - block);
            EXPECT_TRUE(virt.contains("\tPos\r\n\t{\r\n\t\t-4\r\n\t\t-4\r\n\t\t0\r\n\t}\r\n")) << virt.toStdString();
            EXPECT_TRUE(virt.contains("\tPos2\r\n\t{\r\n\t\t-2\r\n\t\t-4\r\n\t\t0\r\n\t}\r\n")) << virt.toStdString();
        }
        for (int i = 0; i < size.steps; ++i) {
            log.add(edit(kinds[std::size_t(any(int(kinds.size())))]));
            escape();
            // Only a net that hangs together is exchanged; the other random edits look after the rest.
            if (!faults().empty())
                continue;
            ++checks;
            if (const std::string f = roundTrip(); !f.empty()) {
                log.fail(f);
                return;
            }
        }
    }
    if (refusedNets > 0) {
        std::cout << refusedNets << " of " << checks << " states not written, as the link check refuses them:";
        for (const auto& [cause, count] : refused)
            std::cout << "\n  " << cause << ": " << count;
        std::cout << std::endl;
    }
    EXPECT_GT(checks - refusedNets, 0);
    EXPECT_GT(atOrigin, 0) << "no opening at the origin was exchanged";
    EXPECT_GT(laterAtOrigin, 0) << "no second opening at the origin was exchanged";
    EXPECT_GT(onAxis, 0) << "no opening on an axis was exchanged";
    EXPECT_GT(universalPlaced, 0) << "no universal pipe came back from its places";
}

}  // namespace
