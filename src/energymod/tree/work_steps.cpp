/*
 * A single table gives each step its caption and the kind of node it goes to, and the functions
 * read it by the step's number. `stepNode` turns that kind into a path within a variant,
 * `stepPages` into the pages to show.
 */
#include "energymod/tree/work_steps.h"

#include "platform/core/error.h"

namespace energymod {
namespace {

struct Step {
    const char* text;
    ElemVar_t_ node;
};

// A step's number is its place here, counted from 0, so step 3 is "Didiraz". Inserting a row
// shifts the numbers after it.
constexpr std::array<Step, 19> steps{{
    {"Projekt", evProjekt},
    {"Variante", evVariante},
    {"Gebäude", evGebaeude},
    {"Didiraz", evFassade},
    {"Didiraz Ergebnis", evFassade},
    {"Anlage", evAnlage},
    {"Trinkwasser", evAnlageTW},
    {"Trinkwasserstrang", evStrangTW},
    {"Trinkwasserstrang-Ergebnis", evStrangTW},
    {"Trinkwassertechnik-Ergebnis", evAnlageTW},
    {"Lüftung", evAnlageL},
    {"Lüftungsstrang", evStrangL},
    {"Lüftungsstrang-Ergebnis", evStrangL},
    {"Lüftungstechnik-Ergebnis", evAnlageL},
    {"Heizung", evAnlageH},
    {"Heizungsstrang", evStrangH},
    {"Heizungsstrang-Ergebnis", evStrangH},
    {"Heizungstechnik-Ergebnis", evAnlageH},
    {"Anlagentechnik Ergebnis", evAnlage},
}};

// Numbers outside 0 to 18 throw, which covers every function that reads a step through here.
const Step& stepAt(int step) {
    if (step < 0 || step >= std::ssize(steps))
        throw core::Error("Unbekannte EVUserControls_t_");
    return steps[step];
}

}  // namespace

void FillEnumStepList(datalink::CEnumsCollection& list) {
    for (int step = 0; step < std::ssize(steps); ++step)
        list.AddEnum(step, StepListEnumToStr(step));
}

QString StepListEnumToStr(int step) {
    return stepAt(step).text;
}

ElemVar_t_ stepTarget(int step) {
    return stepAt(step).node;
}

CVLIndizes_t_ stepNode(int step, const QString& variant) {
    switch (const ElemVar_t_ kind = stepTarget(step)) {
    case evProjekt: return {};
    case evVariante: return CVLIndizes_t_(variant);
    // Step 7 in variant V1 gives V1, `evStrangTW` and "Strang 1".
    default: return CVLIndizes_t_(variant, kind, kind == evFassade ? "Fassade" : "Strang 1");
    }
}

CShowUC_t_ stepPages(int step) {
    const ElemVar_t_ kind = stepAt(step).node;
    CShowUC_t_ request{{PageKind::CEVUCTDaten, containerOf(kind)}};
    // The facade needs its own page besides the one for its container.
    if (kind == evFassade)
        request.m_arrEVUserControls.push_back(PageKind::CEVUC4108Fassade);
    return request;
}

}  // namespace energymod
