#include "energymod/plant/components/distribution.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

#include <algorithm>

namespace plant {

void RemoveTSByLeitungsTyp(PipeSections& sections, PipeKind kind) {
    if (!sections)
        return;
    if (const auto found = std::ranges::find(*sections, kind, &C4701TS::LeitungsTyp); found != sections->end())
        sections->erase(found);
}

void C4701Verteilung::setCalcValue(Basis basis) {
    // Reading stores the standard's U values, which manual input then starts from.
    if (basis_ == Basis::Standard && basis == Basis::Manual && TSNetz)
        std::ranges::for_each(*TSNetz, &C4701TS::U);
    basis_ = basis;
    if (Pumpe)
        Pumpe->CalcValue = basis;
}

void C4701Verteilung::setTemperatures(DesignTemperatures temperatures) {
    H_tV = temperatures.tV;
    H_tR = temperatures.tR;
}

void C4701Verteilung::Refresh() {
    if (basis_ == Basis::Standard)
        return rebuildFromStandard();

    if (plantKind() == PlantKind::HotWater) {
        adjustHotWaterSections();
        return providePump(!bDez && TW_LaengeDef != Circulation::Without);
    }
    if (TSNetz) {
        for (C4701TS& section : *TSNetz) {
            if (plantKind() == PlantKind::Heating)
                section.tm = HKtm();
            else if (plantKind() == PlantKind::Ventilation && section.LeitungsTyp == PipeKind::ExhaustDuct)
                section.Einbauort = OrtBereichV;
        }
    }
    if (plantKind() == PlantKind::Heating)
        providePump(!bDez);
}

void C4701Verteilung::rebuildFromStandard() {
    if (!isOneOf(plantKind(), PlantKind::HotWater, PlantKind::Heating, PlantKind::Ventilation))
        throw core::Error("C4701Verteilung->create4701Data(): Berechnungsart nicht gefunden");
    setDefaultTS(strand());
    if (plantKind() == PlantKind::Ventilation)
        return;
    Pumpe.reset();
    providePump(plantKind() == PlantKind::HotWater ? TW_LaengeDef != Circulation::Without : !bDez);
}

void C4701Verteilung::adjustHotWaterSections() {
    if (!TSNetz)
        return;
    if (!bDez) {
        if (TSNetz->size() <= 1)
            setDefaultTS(strand());
    } else if (TSNetz->size() > 1) {
        RemoveTSByLeitungsTyp(TSNetz, PipeKind::Riser);
        RemoveTSByLeitungsTyp(TSNetz, PipeKind::Connection);
    } else if (TSNetz->empty()) {
        TW_DezLTyp = PipeKind::Connection;
        setDefaultTS(strand());
    }
}

void C4701Verteilung::providePump(bool needed) {
    if (!needed)
        Pumpe.reset();
    else if (!Pumpe)
        Pumpe = getDefaultPumpe(strand());
}

float C4701Verteilung::sumOverSections(const std::function<float(C4701TS&)>& term) {
    float sum = 0;
    if (TSNetz) {
        for (C4701TS& section : *TSNetz)
            sum += term(section);
    }
    return sum;
}

float C4701Verteilung::qdWE() {
    if (basis_ == Basis::Direct)
        return qdWE_;
    if (!TSNetz)
        return qdWE_ = 0;
    if (!isOneOf(plantKind(), PlantKind::HotWater, PlantKind::Heating, PlantKind::Ventilation))
        throw core::Error("C4701Verteilung->qdWE: Berechnungstyp nicht festgelegt");
    // Trace heating makes up for what mains and risers lose; that counts as auxiliary energy.
    const float loss = sumOverSections(
        [&](C4701TS& section) { return !isTraceHeated() || isStub(section.LeitungsTyp) ? section.qdWE() : 0; });
    return area() != 0 ? qdWE_ = loss / area() : 0;
}

float C4701Verteilung::qhdWE() {
    if (basis_ == Basis::Direct)
        return qhdWE_;
    if (!TSNetz || area() == 0)
        return 0;
    return qhdWE_ = sumOverSections(&C4701TS::qhdWE) / area();
}

float C4701Verteilung::qdHE() {
    if (basis_ == Basis::Direct)
        return qdHE_;
    if (plantKind() == PlantKind::Ventilation)
        return qdHE_ = 0;
    if (!isTraceHeated())
        return qdHE_ = Pumpe ? Pumpe->qHE() : 0;
    const float loss = sumOverSections([](C4701TS& section) {
        return isOneOf(section.LeitungsTyp, PipeKind::Main, PipeKind::Riser) ? section.qdWE() : 0;
    });
    return qdHE_ = quotient(loss, area());
}

float C4701Verteilung::HKtm() const {
    return plantKind() == PlantKind::Heating ? T5_1_tm(HKExp(strand()), H_tV, H_tR) : 0;
}

QString C4701Verteilung::getBeschreibung() const {
    switch (plantKind()) {
    case PlantKind::HotWater:
        return QString("%1, Verteilung %2, %3%4")
            .arg(bDez ? "dezentrales System" : "gebäudezentrale Versorgung", EinbauortEnumToStr(OrtBereichS),
                 ZirkulationEnumToStr(TW_LaengeDef), TW_EHzg ? ", mit elektrischer Begleitheizung" : "");
    case PlantKind::Heating:
        return QString("%1 System, horizontale Verteilung %2, vertikale Stränge %3, "
                       "max. Vorlauf-/Rücklauftemperatur %4°C/%5°C, %6e Pumpe")
            .arg(bDez ? "dezentrales" : "zentrales", EinbauortEnumToStr(OrtBereichV),
                 SLVerteilungEnumToStr(H_SLVerteilung), core::numberText(H_tV), core::numberText(H_tR),
                 PumpeRegelungEnumToStr(H_PumpenRegelung));
    case PlantKind::Ventilation: {
        QString text = QString("%1 %2, Verteilleitungen %3, Luftwechsel %4 h-1, ")
                           .arg(bDez ? "dezentrale" : "zentrale", LuftAnlageEnumToStr(strand().eLuftAnlage),
                                EinbauortEnumToStr(OrtBereichV, true), core::numberText(strand().na4701()));
        if (const auto& fan = strand().Venti)
            text += StromartEnumToStr(fan->Stromart, CurrentWording::Word) + "ventilator " +
                    StromartEnumToStr(fan->Stromart, CurrentWording::Code);
        return text;
    }
    default: return {};
    }
}

void C4701Verteilung::createXML(corelib::CZqXml& xml) {
    xml.addBranch("Netz", [&] {
        addLeaves(xml, {{"Ort", OrtBereichV}, {"OrtS", OrtBereichS}, {"OrtA", OrtBereichA}, {"CalcValue", basis_}});
        if (plantKind() == PlantKind::HotWater)
            addLeaves(
                xml,
                {{"LDef", TW_LaengeDef}, {"TWB", TW_TWB}, {"Dez", bDez}, {"DezLTyp", TW_DezLTyp}, {"EHzg", TW_EHzg}});
        else if (plantKind() == PlantKind::Heating)
            addLeaves(
                xml,
                {{"SLVerteil", H_SLVerteilung}, {"PReg", H_PumpenRegelung}, {"tR", H_tR}, {"tV", H_tV}, {"Dez", bDez}});
        else if (plantKind() == PlantKind::Ventilation)
            addLeaves(xml, {{"Dez", bDez}});

        if (basis_ == Basis::Manual && TSNetz) {
            xml.addBranch("TSNetz", [&] {
                for (const C4701TS& section : *TSNetz)
                    section.createXML(xml);
            });
        }
        if (basis_ == Basis::Direct)
            addLeaves(xml, {{"qhdWE", qhdWE_}, {"qdWE", qdWE_}, {"qdHE", qdHE_}});
        if (isOneOf(basis_, Basis::Manual, Basis::Direct) && strand().carriesWater() && Pumpe)
            Pumpe->createXML(xml);
    });
}

void C4701Verteilung::importXML(corelib::CZqXml& xml) {
    bImportError = false;
    OrtBereichS = OrtBereichA = Location::Inside;
    if (!xml.takeFirstLeave())
        return;

    // Older files number the standard pairs of temperatures.
    const auto takeNumberedPair = [this](double number) {
        const int index = core::roundToInt(number) - 1;
        setTemperatures(standardTemperatures[index >= 0 && index < std::ssize(standardTemperatures) ? index : 1]);
    };
    // clang-format off
    readLeaves(xml, unknownLeaf("C4701Verteilung", "des Netzes"), {
        basisLeaf(basis_, [this] { setCalcValue(basis_); }),
        {"Ort", OrtBereichV}, {"OrtS", OrtBereichS}, {"OrtA", OrtBereichA}, {"Dez", bDez},
        {"LDef", TW_LaengeDef}, {"TWB", TW_TWB}, {"DezLTyp", TW_DezLTyp}, {"EHzg", TW_EHzg},
        {"SLVerteil", H_SLVerteilung}, {"PReg", H_PumpenRegelung}, {"tR", H_tR}, {"tV", H_tV},
        {"HKTemp", takeNumberedPair}, {"qhdWE", qhdWE_}, {"qdWE", qdWE_}, {"qdHE", qdHE_}});
    // clang-format on

    if (basis_ == Basis::Standard && strand().carriesWater())
        bImportError = hasBranches(xml);
    else
        readBranches(xml, [&](const QString& name) { importPart(xml, name); });
}

void C4701Verteilung::importPart(corelib::CZqXml& xml, const QString& name) {
    if (name == "TSNetz") {
        if (!TSNetz)
            TSNetz.emplace();
        readBranches(xml, [&](const QString& child) {
            if (child != "TS")
                throw core::Error(importError("C4701Verteilung", "des Netzes") + "BranchName " + child +
                                  " ist nicht bekannt.");
            C4701TS section;
            section.Strang = Strang;
            section.importXML(xml);
            TSNetz->push_back(section);
        });
    } else if (name == "Pumpe") {
        Pumpe = C4701Pumpe::fromXML(xml, Strang, basis_);
    } else if (name == "Venti") {
        C4701Venti& fan = strand().attach(strand().Venti);
        fan.CalcValue = basis_;
        fan.importXML(xml);
    } else {
        throw core::Error(importError("C4701Verteilung", "der Netzes") + '\'' + name + "' ist nicht bekannt.");
    }
}

}  // namespace plant
