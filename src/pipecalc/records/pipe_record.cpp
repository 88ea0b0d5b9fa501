/*
 * Calculates the temperature change a pipe causes by heat loss and the pressure drop of its
 * joints, and keeps the pipe's entered data. calcDeltaT looks up the pipe series and insulation
 * row through pNet, gets the rule's thickness from calcDaemmDicke and passes the resulting
 * diameters to calcNtu. calcZetaDrop works from RGLASum, which resetResults sets back to the
 * entered count. Results stay in the record's fields; io and ioXml move them, except fZetaDrop,
 * together with the entered data.
 */
#include "pipecalc/records/pipe_record.h"

#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_leaves.h"
#include "pipecalc/vdi/calc_errors.h"

#include <cmath>
#include <numbers>

namespace pipecalc {
namespace {

constexpr double outerTransfer = 8.0;      ///< W/(m²·K)
constexpr double referenceLambda = 0.035;  ///< W/(m·K), the conductivity the rule's thicknesses are given for
constexpr double largestNtu = 50.0;

bool near(float a, float b) {
    return std::fabs(static_cast<double>(a) - b) <= realEps;
}

}  // namespace

// Answers 2 for equal entered data and 1 for different. Results such as qLoss or IsoDN are not
// compared, and the float inputs may differ by up to realEps.
int RcElementRohr_t_::hasSameData(const RcElementRohr_t_& o) const {
    const bool same = RohrKey == o.RohrKey && Strategie == o.Strategie && IsoKey == o.IsoKey &&
                      near(IsoDin, o.IsoDin) && IsoType == o.IsoType && RGLAin == o.RGLAin &&
                      near(TempEnv, o.TempEnv) && nFlags == o.nFlags && near(DNin, o.DNin) &&
                      near(LengthIn, o.LengthIn);
    return same ? 2 : 1;
}

void RcElementRohr_t_::copyCatalogKeys(const RcElementRohr_t_& other, bool force) {
    // This test must read RohrKey before it is overwritten below; copied earlier, a filled
    // RohrKey.Main would keep the insulation from being taken over. IsoType goes with IsoKey.
    if (force || (RohrKey.Main.isEmpty() && IsoKey.Main.isEmpty())) {
        IsoKey = other.IsoKey;
        IsoType = other.IsoType;
    }
    if (force || RohrKey.Main.isEmpty() || RohrKey.Sub1.isEmpty())
        RohrKey = other.RohrKey;
    if (force || (Strategie.isEmpty() && DNin <= realEps))
        Strategie = other.Strategie;
}

void RcElementRohr_t_::resetResults() {
    IsoDN = SumZeta = fZetaDrop = qLoss = Weight = Volume = IsoDout = 0;
    RGLASum = RGLAin;
    clearFlag(Spare10);
}

void RcElementRohr_t_::clear() {
    // Assigning a default record would also wipe the link to the net and the element number, so
    // both are saved and put back.
    RcNetAccess* net = pNet;
    const std::int32_t number = lElemNr;
    *this = RcElementRohr_t_{};
    nFlags = 0;
    pNet = net;
    lElemNr = number;
}

void RcElementRohr_t_::setDaemmung(const corelib::ZqSub1Key_t_& insulation, float thickness) {
    IsoKey = insulation;
    IsoDin = thickness;
    // calcDeltaT ignores IsoKey while the type is Unisoliert, so giving an insulation must change
    // that type; other types stay.
    if (IsoType == RcDaemmungType_Unisoliert)
        IsoType = RcDaemmungType_HeizAnlV;
}

// Requires 0.02 up to dn 0.02, 0.03 up to 0.035, dn itself up to 0.1 and 0.1 beyond, scaled by the
// row's conductivity. For dn 0.025 and fLambda 0.04 that is 0.03 * 0.04 / 0.035 = 0.0343, so a row
// of 0.02, 0.03, 0.04 gives 0.04. If no thickness is enough, the largest one is returned.
float RcElementRohr_t_::calcDaemmDicke(float dn, const RcDaemmReihe_t_* row) {
    if (!row)
        return 0;
    double base = 0.1;
    if (dn <= 0.02F)
        base = 0.02;
    else if (dn <= 0.035F)
        base = 0.03;
    else if (dn <= 0.1F)
        base = dn;
    // The thicknesses are stored as floats: the requirement is compared at their precision.
    const auto required = static_cast<float>(base * row->fLambda / referenceLambda);
    float largest = 0;
    for (float thickness : row->aValues) {
        largest = std::max(largest, thickness);
        if (largest >= required)
            break;
    }
    return largest;
}

double RcElementRohr_t_::calcNtu(double m, double length, double cp, double di, double da, double dOut, double lambdaR,
                                 double lambdaD) {
    // A layer thinner than realEps is skipped, which also avoids dividing by lambdaD, 0 for a bare
    // pipe.
    const double wall = da - di >= realEps ? std::log(da / di) / (2 * lambdaR) : 0.0;
    const double insulation = dOut - da >= realEps ? std::log(dOut / da) / (2 * lambdaD) : 0.0;
    const double outer = 1.0 / (outerTransfer * dOut);
    // Length 10, m 0.05, cp 4180 and a bare pipe of dOut 0.022 with negligible wall resistance
    // give about 0.026; with tIn 70 and TempEnv 20, calcDeltaT turns that into 1.3 K.
    const double n = length / m / cp * std::numbers::pi / (wall + insulation + outer);
    return std::min(n, largestNtu);
}

float RcElementRohr_t_::calcDeltaT(float tIn, float m, float length, float dn, bool backSide) {
    double dT = 0;
    auto element = [this] { return core::Variant(lElemNr); };
    if (dn > 0 && m > 0 && length > realEps && pNet) {
        const std::optional<RcRohrReihe_t_> series = pNet->findPipeSeries(RohrKey, dn);
        if (series && series->fDa > realEps) {
            std::optional<RcDaemmReihe_t_> insulation;
            double lambdaD = 0;
            if (IsoType != RcDaemmungType_Unisoliert) {
                insulation = pNet->findInsulation(IsoKey, dn, lElemNr);
                if (!insulation) {
                    IsoDout = 0;
                    return 0;
                }
                if (insulation->fLambda <= realEps) {
                    pNet->message(RCALC_RE_BAD_ISOL_LAMBDA, corelib::ZqErrKindError, {element()});
                    return 0;
                }
                lambdaD = insulation->fLambda;
                IsoDN = insulation->fDiameter;
            }
            switch (IsoType) {
            case RcDaemmungType_Norm: IsoDout = IsoDin; break;
            case RcDaemmungType_HeizAnlV: IsoDout = calcDaemmDicke(dn, &*insulation); break;
            case RcDaemmungType_HeizAnlV2: IsoDout = calcDaemmDicke(dn, &*insulation) / 2; break;
            default: IsoDout = 0; break;
            }
            // IsoDout holds a thickness, which counts on both sides of the pipe: 0.03 around fDa
            // 0.034 gives 0.094.
            const double outer = 2.0 * IsoDout + series->fDa;
            if (series->fLambda <= realEps) {
                pNet->message(RCALC_RE_BAD_MAT_LAMBDA, corelib::ZqErrKindError, {element()});
                return 0;
            }
            // The insulation fields above are filled even when heat loss is switched off for the
            // net or the pipe; dT then stays 0.
            if ((pNet->netFlags() & RcNetFlag_HeatLoss) && getFlag(CalcQverlust)) {
                const double n =
                    calcNtu(m, length, pNet->heatCapacity(), series->fDi, series->fDa, outer, series->fLambda, lambdaD);
                dT = (1 - std::exp(-n)) * (static_cast<double>(tIn) - TempEnv);
            }
        }
    }
    // A change as large as the net's whole supply-return spread is reported and dropped: at 70/55
    // that is 15 K or more. The outlet value serves only the message.
    if (pNet && std::fabs(static_cast<double>(pNet->supplyTemp()) - pNet->returnTemp()) <= std::fabs(dT)) {
        const double outlet = backSide ? tIn + dT : tIn - dT;
        pNet->message(RCALC_RE_TOO_LARGE_QLOSS, corelib::ZqErrKindError,
                      {element(), core::Variant(static_cast<float>(outlet))});
        dT = 0;
    }
    return static_cast<float>(dT);
}

float RcElementRohr_t_::calcZetaDrop(const RcPipeElementState& element) {
    fZetaDrop = 0;
    if (getFlag(CalcZeta) && element.sizeKnown && pNet) {
        if (const std::optional<RcRohrReihe_t_> series = pNet->findPipeSeries(RohrKey, element.dn)) {
            // RGLASum 6 and fZeta 0.5 give 3; with density 1000 and w 1 the drop is 0.5 * 3 * 1000
            // = 1500 Pa.
            SumZeta = static_cast<float>(RGLASum * static_cast<double>(series->fZeta));
            fZetaDrop = static_cast<float>(0.5 * SumZeta * pNet->density() * element.w * element.w);
        }
    }
    return fZetaDrop;
}

std::uint32_t RcElementRohr_t_::io(std::istream* input, std::ostream* output, std::int16_t) {
    RecordIo io(input, output);
    io.all(RohrKey.Main, RohrKey.Sub1, Strategie.Main, IsoKey.Main, IsoKey.Sub1);
    io.all(IsoDin, IsoType, RGLAin).pad(2);
    io.all(TempEnv, nFlags).pad(2);
    io.all(DNin, LengthIn, qLoss, Weight, Volume, IsoDout, SumZeta, RGLASum).pad(2);
    io(IsoDN);
    return io.bytes();
}

void RcElementRohr_t_::ioXml(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    ioXml(r, w, true);
}

bool RcElementRohr_t_::ioXml(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, bool resultsHeld) {
    RohrKey.Main.io(r, w, "Herst");
    RohrKey.Sub1.io(r, w, "Prod");
    Strategie.Main.io(r, w, "Strat");
    // The branch keeps the insulation's Herst and Prod apart from the pipe's own leaves of the
    // same names.
    xmlBeginBranch(r, w, "Daem");
    IsoKey.Main.io(r, w, "Herst");
    IsoKey.Sub1.io(r, w, "Prod");
    xmlReadFloatLeaf(r, w, "Dick", IsoDin);
    xmlReadLongLeaf(r, w, "typ", IsoType);
    bool read = xmlHeldFloatLeaf(r, w, "DNca", IsoDN, resultsHeld);
    read = xmlHeldFloatLeaf(r, w, "DiCa", IsoDout, resultsHeld) || read;
    xmlEndBranch(r, w);
    xmlReadShortLeaf(r, w, "Anz", RGLAin);
    xmlReadFloatLeaf(r, w, "tRaum", TempEnv);
    xmlFlagLeaf(r, w, "GrLen", nFlags, GraphLength, -1);
    xmlFlagLeaf(r, w, "CaZ", nFlags, CalcZeta, -1);
    xmlFlagLeaf(r, w, "CaQv", nFlags, CalcQverlust, -1);
    xmlReadFloatLeaf(r, w, "DN", DNin);
    xmlReadFloatLeaf(r, w, "Len", LengthIn);
    for (auto [name, value] : {std::pair{"Qver", &qLoss}, {"gRohr", &Weight}, {"Vwas", &Volume}, {"zeta", &SumZeta}})
        read = xmlHeldFloatLeaf(r, w, name, *value, resultsHeld) || read;
    std::int32_t joints = RGLASum;
    // Before a run the joints counted are those given, as the reset leaves them.
    xmlHeldLongLeaf(r, w, "AnzCa", joints, resultsHeld, RGLAin);
    RGLASum = static_cast<std::int16_t>(joints);
    return read;
}

}  // namespace pipecalc
