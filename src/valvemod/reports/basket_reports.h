/// The two parts of the valve module's printout: the basket with every valve sized again, and the summary that
/// counts the valves by maker, valve kind, valve type and nominal size.
#pragma once

#include "platform/report/report.h"
#include "printout/frame/layout_rules.h"

namespace pipecalc {
class CZqValveCalc;
}

namespace valvemod {

/// One valve of the basket as printed, in the units it is printed in.
struct BasketLine {
    int ZeilenNr = 0;
    QString RaumNr;
    QString HkNr;
    QString HsLang;
    QString TypBez;
    QString Bauform;
    QString Antrieb;
    float DN = 0;             ///< mm; 0 when the valve does not offer the stored size
    float m = 0;              ///< kg/h
    float pDrosselDruck = 0;  ///< mbar
    float pSolldruck = 0;     ///< mbar
    float kv = 0;             ///< m³/h
    float xp = 0;             ///< K
    QString Einstell;
    float HKAnteil = 0;  ///< %
    float pRest = 0;     ///< mbar
};

/// Sizes every valve of the basket again. Empty for an empty basket.
std::vector<BasketLine> basketLines(pipecalc::CZqValveCalc& calc);

/// A line of the summary: the valves of one type and size.
struct SummaryLine {
    QString KurzHerst;
    QString KurzI100;
    QString I110;
    QString Bez;
    float DN = 0;  ///< m
    int Anzahl = 0;
};

/// Ordered by maker, kind, type and size.
std::vector<SummaryLine> summaryLines(pipecalc::CZqValveCalc& calc);

/// Set in "Arial Narrow", or in the font that stands in for it where it is not installed.
std::unique_ptr<report::Report> basketReport(const std::vector<BasketLine>& lines,
                                             bool narrowInstalled = printout::modARCommon::hasArialNarrow());
/// The maker's and the kind's names come from the catalogue.
std::unique_ptr<report::Report> summaryReport(pipecalc::CZqValveCalc& calc, const std::vector<SummaryLine>& lines);

}  // namespace valvemod
