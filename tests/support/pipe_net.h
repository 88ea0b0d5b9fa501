/// Pipe nets built in code for the calculation's tests and benchmarks: the test catalogue and the comb, on top of
/// the net builder.
#pragma once

#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "corelib/project/module_kind.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/net_builder.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <string>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace pipecalc_tests {

using namespace pipecalc;

using At = pipecalc::NetAt;
using PipeNet = pipecalc::NetBuilder;

/// The catalogue rows of a text in the form of the test catalogue file: one row a line, `#` starts a comment.
inline RcCalcCatalog parseCatalog(const QString& text) {
    RcCalcCatalog catalog;
    for (const QString& raw : text.split('\n')) {
        const QStringList f = raw.section('#', 0, 0).split(' ', Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        const auto num = [&](int i) { return f.value(i).toFloat(); };
        if (f[0] == "fluid" && f.size() == 6) {
            RcWaermZust_t_ s;
            s.aKey.Main = f[1];
            s.fTemp = num(2);
            s.fRho = num(3);
            s.fEta = num(4);
            s.fCp = num(5);
            catalog.fluidStates.push_back(s);
        } else if (f[0] == "pipe" && f.size() == 7) {
            RcRohrReihe_t_ r;
            r.aKey = {f[1], f[2]};
            r.fDN = num(3);
            r.fDi = num(4);
            r.fK = num(5);
            r.fGewicht = num(6);
            catalog.pipes.push_back(r);
        } else if (f[0] == "strategy" && f.size() == 7) {
            RcStratReihe_t_ s;
            s.aKey.Main = f[1];
            s.fDN = num(2);
            s.fR = num(3);
            s.fW = num(4);
            s.fWMin = num(5);
            s.fWMax = num(6);
            catalog.catalogStrategies.push_back(s);
        } else {
            throw std::runtime_error("bad catalogue line: " + raw.toStdString());
        }
    }
    return catalog;
}

inline RcCalcCatalog loadCatalog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no catalogue at " + path.toStdString());
    return parseCatalog(QString::fromUtf8(file.readAll()));
}

/// Writes `from` as the element XML of the automation objects and reads that into `into`, with the pipe net's kinds.
inline void reloadByXml(bldmodel::ZqElementList_t_& from, bldmodel::ZqElementList_t_& into) {
    corelib::CZqSaxWrite writer;
    writer.startDocument(100);
    from.saveXml(writer, bldmodel::ZqXmlFlag_All);
    corelib::CZqSaxRead reader;
    reader.startParseXML(writer.endDocument(), 100);
    pipecalc::installPipeNetFactory(into);
    into.loadXml(reader, bldmodel::ZqXmlFlag_All);
}

/// Links each element's second opening to the next one's first, as a line of pipes and fittings runs.
inline void linkInLine(PipeNet& net, std::initializer_list<RcElementsABC_t_*> line) {
    for (auto a = line.begin(), b = std::next(a); a != line.end() && b != line.end(); ++a, ++b)
        net.link(*a, 2, *b, 1);
}

/// The tests' own catalogue rows, read once.
inline const RcCalcCatalog& testCatalog() {
    static const RcCalcCatalog rows = loadCatalog(":/pipecalc_tests/pipe_catalog.txt");
    return rows;
}

/// The messages of a run, one a line: number, text and each field in brackets.
inline std::string frameTexts(const corelib::ZqFrame_t_& frame) {
    std::string result;
    for (const corelib::CZqErrMsg& m : frame.messages()) {
        result += std::to_string(m.m_lNum) + " " + m.m_sMsg.toStdString();
        for (const auto& v : m.m_colDbFieldList)
            result += " [" + v.toString().toStdString() + "]";
        result += "\n";
    }
    return result;
}

/// The numbers of a run's messages, in their order.
inline std::vector<std::int32_t> frameNumbers(const corelib::ZqFrame_t_& frame) {
    std::vector<std::int32_t> result;
    for (const corelib::CZqErrMsg& m : frame.messages())
        result.push_back(m.m_lNum);
    return result;
}

/// A comb: a trunk of `count` branches, one tee per branch but the last, a branch pipe up to a radiator of
/// `watts` and back. Supply at z 0, return at z 1; trunk pipes of `trunkM` m, branch pipes of `branchM` m.
struct Comb {
    RcROOT_t_* root = nullptr;
    std::vector<RcElementsABC_t_*> radiators;
    std::vector<RcRR_t_*> supplyPipes;
    std::vector<RcRR_t_*> returnPipes;
};

/// With `withValves` every radiator gets the sample's thermostatic valve on its supply pipe and its lockshield
/// valve on its return pipe.
inline Comb buildComb(PipeNet& net, int count, const std::function<float(int)>& watts, double trunkM = 2,
                      double branchM = 3, bool withValves = false) {
    Comb comb;
    comb.root = net.root({0, 0, 0}, {0, 0, 1});
    RcElementsABC_t_* upstreamS = comb.root;
    RcElementsABC_t_* upstreamR = comb.root;
    std::uint16_t openS = 1;
    std::uint16_t openR = 2;
    for (int i = 0; i < count; ++i) {
        const double x = trunkM * (i + 1);
        RcRR_t_* ts = net.pipe({x - trunkM, 0, 0}, {x, 0, 0});
        RcRR_t_* tr = net.pipe({x, 0, 1}, {x - trunkM, 0, 1});
        net.link(upstreamS, openS, ts, 1);
        net.link(tr, 2, upstreamR, openR);
        comb.supplyPipes.push_back(ts);
        comb.returnPipes.push_back(tr);
        RcElementsABC_t_* feedS = ts;
        RcElementsABC_t_* feedR = tr;
        std::uint16_t feedOpenS = 2;
        std::uint16_t feedOpenR = 1;
        if (i + 1 < count) {
            auto* teeS = net.point(RcElem_RT, {x, 0, 0});
            auto* teeR = net.point(RcElem_RT, {x, 0, 1});
            net.link(ts, 2, teeS, 1);
            net.link(teeR, 1, tr, 1);
            feedS = teeS;
            feedR = teeR;
            feedOpenS = 3;
            feedOpenR = 3;
            upstreamS = teeS;
            upstreamR = teeR;
            openS = 2;
            openR = 2;
        } else {
            // The last branch turns off the trunk through a bend, as a drawn net would.
            auto* bendS = net.point(RcElem_RGLA, {x, 0, 0});
            auto* bendR = net.point(RcElem_RGLA, {x, 0, 1});
            net.link(ts, 2, bendS, 1);
            net.link(bendR, 1, tr, 1);
            feedS = bendS;
            feedR = bendR;
            feedOpenS = 2;
            feedOpenR = 2;
        }
        RcRR_t_* bs = net.pipe({x, 0, 0}, {x, branchM, 0});
        RcElementsABC_t_* radiator = net.consumer({x, branchM, 0}, {x, branchM, 1}, watts(i));
        RcRR_t_* br = net.pipe({x, branchM, 1}, {x, 0, 1});
        net.link(feedS, feedOpenS, bs, 1);
        net.link(bs, 2, radiator, 1);
        net.link(radiator, 2, br, 1);
        net.link(br, 2, feedR, feedOpenR);
        if (withValves) {
            net.valveOn(bs, 2, 1, 0.015F, RcVdiVentType_Therm);
            net.valveOn(br, 2, 2, 0.015F, RcVdiVentType_Verschr);
        }
        comb.radiators.push_back(radiator);
        comb.supplyPipes.push_back(bs);
        comb.returnPipes.push_back(br);
    }
    return comb;
}

}  // namespace pipecalc_tests
