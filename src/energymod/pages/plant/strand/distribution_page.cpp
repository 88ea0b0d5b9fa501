// The distribution of a strand: its pipe sections in a grid, the settings of its kind of plant, its pump and results.
#include <cmath>

#include "datalink/settings/enums_collection.h"
#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"
#include "uikit/grid/grid.h"

namespace energymod {
namespace {

using namespace plant;
using Col = uikit::GridColumn;
using uikit::Entries;

/// °C, the range of the heating circuit's flow and return fields.
constexpr int coldestCircuit = 0;
constexpr int hottestCircuit = 100;

/// The columns of the pipe sections.
enum Column { Nr, Bereich, Ort, Laenge, U, Tum, Tm, Fa, Qd, Qs, columnCount };

Entries allPipeKinds() {
    return Entries([](datalink::CEnumsCollection& list) {
        for (int kind = code(PipeKind::Main); kind <= code(PipeKind::Connection); ++kind)
            list.AddEnum(kind, LeitungsTypEnumToStr(static_cast<PipeKind>(kind), true));
    });
}

Entries allLocations() {
    return Entries([](datalink::CEnumsCollection& list) { FillEnumColEinbauort(list, true, true); });
}

/// What a row offers as its kind of pipe: the layout that the defaults give each kind of plant.
std::vector<PipeKind> pipeKindsOf(PlantKind plant, int row) {
    using enum PipeKind;
    switch (plant) {
    case PlantKind::HotWater:
        return row == 0   ? std::vector{Connection, UnderSinkStub, BathroomStub, SeveralTapsStub, Main}
               : row == 1 ? std::vector{Riser}
               : row == 2 ? std::vector{Connection, UnderSinkStub, BathroomStub, SeveralTapsStub}
                          : std::vector<PipeKind>{};
    case PlantKind::Heating:
        return row == 0   ? std::vector{Main}
               : row == 1 ? std::vector{Riser}
               : row == 2 ? std::vector{Connection}
                          : std::vector<PipeKind>{};
    case PlantKind::Ventilation:
        return row == 0 || row == 2 ? std::vector{Main, ExhaustDuct}
               : row == 1           ? std::vector{Connection}
                                    : std::vector<PipeKind>{};
    default: return {};
    }
}

/// Where a section may run: inside and outside first; only ventilation runs its ducts under the roof, which comes last.
std::vector<Location> sectionPlaces(PlantKind plant) {
    std::vector<Location> places{Location::Inside, Location::Cellar};
    if (plant == PlantKind::Ventilation)
        places.push_back(Location::Roof);
    return places;
}

class CEVUC4701TSysVer final : public PlantPage {
public:
    explicit CEVUC4701TSysVer(StrandEditorPtr editor) : PlantPage(std::move(editor), "CEVUC4701TSysVer") {
        const Part<C4701Verteilung> net([this] { return strand().Verteilung.get(); });
        const Part<C4701Pumpe> pump([this]() -> C4701Pumpe* {
            C4701Verteilung* distribution = strand().Verteilung.get();
            return distribution && distribution->Pumpe ? &*distribution->Pumpe : nullptr;
        });
        basisChoice(
            body().group("Berechnung"), {.bNichtBeruecksichtigt = true, .bDirekteingabe = true},
            [this] { return strand().Verteilung ? strand().Verteilung->CalcValue() : Basis::Ignored; },
            [this](Basis basis) { chooseBasis(basis); });

        auto network = body().group("Netz");
        // Number, kind of pipe and the figures from length to fa keep the width their texts need; location, loss
        // and gain share what the pane leaves, each at least as wide as its own texts.
        QStringList kinds;
        for (int row = 0; row < 3; ++row)
            for (const PipeKind kind : pipeKindsOf(plantKind(), row))
                kinds << LeitungsTypEnumToStr(kind, plantKind() != PlantKind::HotWater);
        QStringList places;
        for (const Location place : sectionPlaces(plantKind()))
            places << EinbauortEnumToStr(place, true, true);
        const auto figure = [this](const QString& head, const QString& unit, const QString& widest) {
            return columnRoom({head, unit.isEmpty() ? QString() : '[' + unit + ']', widest});
        };
        sections_ = fixedGrid(
            network, 2, "zqNetz",
            {Col::integer("Nr", {.field = "Nr", .maxChars = 3, .locked = true, .width = figure("Nr", {}, "999")})
                 .fixed(),
             Col::choice("Leitungstyp", {.field = "Bereich", .maxChars = 15, .width = columnRoom(kinds, true)},
                         allPipeKinds())
                 .fixed(),
             Col::choice("Ort", {.field = "Ort", .maxChars = 15, .width = columnRoom(places, true)}, allLocations()),
             Col::number("Länge", {.field = "Länge",
                                   .unit = "m",
                                   .decimals = 1,
                                   .min = 0,
                                   .maxChars = 6,
                                   .width = figure("Länge", "m", "9999,9")})
                 .fixed(),
             Col::number("U", {.field = "U",
                               .unit = "W/mK",
                               .decimals = 2,
                               .min = 0,
                               .maxChars = 4,
                               .blankZero = true,
                               .width = figure("U", "W/mK", "9,99")})
                 .fixed(),
             Col::number("tum", {.field = "tum",
                                 .unit = "°C",
                                 .decimals = 0,
                                 .maxChars = 5,
                                 .blankZero = true,
                                 .locked = true,
                                 .width = figure("tum", "°C", "99")})
                 .fixed(),
             Col::number("tm", {.field = "tm",
                                .unit = "°C",
                                .decimals = 1,
                                .maxChars = 5,
                                .blankZero = true,
                                .locked = true,
                                .width = figure("tm", "°C", "99,9")})
                 .fixed(),
             Col::number("fa", {.field = "fa",
                                .decimals = 2,
                                .maxChars = 5,
                                .blankZero = true,
                                .locked = true,
                                .width = figure("fa", {}, "9,99")})
                 .fixed(),
             Col::number("Qd", {.field = "qd",
                                .unit = "kWh/a",
                                .decimals = 2,
                                .maxChars = 6,
                                .locked = true,
                                .width = figure("Qd", "kWh/a", "999,99")}),
             Col::number("Qs", {.field = "qs",
                                .unit = "kWh/a",
                                .decimals = 2,
                                .maxChars = 6,
                                .locked = true,
                                .width = figure("Qs", "kWh/a", "999,99")})},
            2, 4);
        for (const int column : {Bereich, Ort})
            sections_->SetEventFetchDLItems(column, true);
        sectionTable_ = uikit::tableFor(*sections_);
        check(network, "zqcbDez", "Dezentrales System", net(&C4701Verteilung::bDez));

        // The settings of the kind of plant stand in the net's frame below its grid, without a frame of their own;
        // pump and results have frames without a caption.
        auto kind = network.section();
        if (plantKind() == PlantKind::HotWater) {
            check(kind, "zqcbZirk", "Zirkulation vorhanden",
                  net([](C4701Verteilung& n) { return n.TW_LaengeDef == Circulation::With; },
                      [](C4701Verteilung& n, bool with) {
                          n.TW_LaengeDef = with ? Circulation::With : Circulation::Without;
                      }));
            check(kind, "zqcbEHzg", "Rohrbegleitheizung", net(&C4701Verteilung::TW_EHzg));
        } else if (plantKind() == PlantKind::Heating) {
            choice(kind, "zqStrangAnordnung", "Stranganordnung",
                   Entries([](datalink::CEnumsCollection& list) { FillEnumColSLVerteilung(list); }),
                   net(&C4701Verteilung::H_SLVerteilung));
            const Settings temperature{
                .unit = "°C", .decimals = 0, .min = coldestCircuit, .max = hottestCircuit, .maxChars = 3};
            number(kind, "zqtV", "Vorlauftemperatur", temperature, net(&C4701Verteilung::H_tV));
            number(kind, "zqtR", "Rücklauftemperatur", temperature, net(&C4701Verteilung::H_tR));
            number(kind, "zqtm", "mittlere HK-Temperatur", {.unit = "°C", .decimals = 1, .maxChars = 6},
                   net(&C4701Verteilung::HKtm));
        } else {
            kind.setVisible(false);
        }
        kind_ = kind;

        pump_ = body().group({});
        choice(pump_, "zqPumpeRegelung", "Regelung",
               Entries([](datalink::CEnumsCollection& list) { FillEnumColPumpeRegelung(list); }),
               pump(&C4701Pumpe::Typ, [this](C4701Pumpe& p, PumpControl control) {
                   p.Typ = control;
                   strand().Verteilung->H_PumpenRegelung = control;
               }));
        number(pump_, "zqPumpeLaufzeit", "Laufzeit",
               {.unit = "h/a", .decimals = 0, .min = 0, .max = 8760, .maxChars = 5}, pump(&C4701Pumpe::t));
        number(pump_, "zqPumpeLeistung", "Leistung", {.unit = "W", .decimals = 0, .min = 0, .maxChars = 5},
               pump(&C4701Pumpe::p));
        number(pump_, "zqfp", "fp", {.decimals = 2, .min = 0, .maxChars = 5},
               pump(&C4701Pumpe::fp, &C4701Pumpe::setFp));

        auto results = body().group({});
        number(results, "zqqd", "Verteilverluste", {.unit = perAreaAndYear, .decimals = 3, .maxChars = 7},
               net(&C4701Verteilung::qdWE, &C4701Verteilung::setQdWE));
        number(results, "zqqHE", "Hilfsenergiebedarf", {.unit = perAreaAndYear, .decimals = 3, .min = 0, .maxChars = 7},
               net(&C4701Verteilung::qdHE, &C4701Verteilung::setQdHE));
        number(results, "zqqhTWd", "Gutschrift", {.unit = perAreaAndYear, .decimals = 3, .maxChars = 7},
               net(&C4701Verteilung::qhdWE, &C4701Verteilung::setQhdWE));

        setTip("zqqd", [this]() -> std::optional<QString> {
            const QString clause = plantKind() == PlantKind::HotWater  ? "Gl.5.1.2-5 Seite 36 DIN V 4701-10:2001-02 "
                                   : plantKind() == PlantKind::Heating ? "Gl.5.3.2-2 Seite 69 DIN V 4701-10:2001-02 "
                                                                       : "Gl.5.2.2-2 Seite 57 DIN V 4701-10:2001-02 ";
            return "flächenbezogene Wärmeabgabe des Leitungssystems nach \r\n" + clause;
        });
        // Only hot water credits the heat its pipes give off; the other plants have no text.
        setTip("zqqhTWd", [this] {
            return std::optional<QString>(plantKind() == PlantKind::HotWater
                                              ? "flächenbezogene Wärmegewinne des Leitungssystems nach \r\n"
                                                "Gl.5.1.2-2 Seite 35 DIN V 4701-10:2001-02 "
                                              : "");
        });
        setTip("zqStrangAnordnung",
               [] { return std::optional<QString>("Geben Sie die überwiegende Stranganordnung an"); });

        connect(sections_, &uikit::Grid::OnFetchDLItems, this, [this](int column, int row, QString& items) {
            guarded("zqNetz_OnFetchDLItems", [&] { items = sectionItems(column, row).value_or(items); });
        });
        connect(sections_, &uikit::Grid::OnFetchRowReadOnlyCells, this,
                [this](int row, int, std::vector<bool>& readOnly) {
                    guarded("zqNetz_OnFetchRowReadOnlyCells", [&] { lockCells(row, readOnly); });
                });
        connect(&cm(), &uikit::CzqControlManager::BeforeShowZqToolTip, this,
                [](const QString& control, int column, int, QString& text) {
                    static const QStringList heads{
                        {},
                        "Welcher Leitungstyp: Verteilleitung (V), Strangleitung(S) oder Stichleitung(SL)",
                        "Einbauort",
                        "Länge des Abschnittes",
                        "Wärmedurchgangskoeffizient",
                        "mittlere Umgebungstemperatur",
                        "mittlere Temperatur des Abschnittes",
                        "Wärmeverlustfaktor",
                        "Wärmeabgabe des Abschnittes"};
                    if (control == "zqNetz")
                        text = column >= 0 && column < heads.size() ? heads[column] : QString();
                });
    }

private:
    uikit::Sources gridSources() override { return {sectionTable_}; }

    C4701Verteilung* net() const { return strand().Verteilung.get(); }

    /// 1 starts again from the standard's defaults, 2 keeps what the user has entered, 3 has no sections.
    void chooseBasis(Basis basis) {
        switch (basis) {
        case Basis::Ignored: strand().Verteilung.reset(); return;
        case Basis::Standard:
            // The standard's basis starts again from its defaults: a new distribution of the plant's kind, with
            // its temperatures, locations and sections, replaces the one the user had set.
            setDefaultVerteilung(strand());
            setDefaultTS(strand());
            break;
        case Basis::Manual:
            if (!net())
                setDefaultVerteilung(strand());
            if (!net()->TSNetz)
                standardSections(*net());
            break;
        case Basis::Direct:
            if (!net())
                setDefaultVerteilung(strand());
            net()->TSNetz.reset();
            break;
        default: return;
        }
        net()->setCalcValue(basis);
        if (plantKind() == PlantKind::Heating && !net()->Pumpe) {
            net()->Pumpe = getDefaultPumpe(strand());
            net()->Pumpe->CalcValue = basis;
        }
    }

    void changed(const QString& name) override {
        C4701Verteilung* distribution = net();
        if (!distribution || name == "UCCalcVar")
            return;
        // Circulation, trace heating and a decentral system exclude each other: a change of one, either way, clears
        // the others, so that no stored pair of them outlives an edit.
        if (name == "zqcbEHzg")
            distribution->TW_LaengeDef = Circulation::Without;
        if (name == "zqcbZirk")
            distribution->TW_EHzg = false;
        if (name == "zqcbDez") {
            distribution->TW_EHzg = false;
            distribution->TW_LaengeDef = Circulation::Without;
        }
        // The one section of a decentral system is a stub: the main pipe in its place would lose nothing.
        if (name == "zqcbDez" && distribution->bDez && !isStub(distribution->TW_DezLTyp))
            distribution->TW_DezLTyp = PipeKind::Connection;
        // Either way the sections are others, which start from the standard's values: without them a typed
        // section would lose nothing.
        if (name == "zqcbDez" && plantKind() == PlantKind::HotWater && distribution->TSNetz)
            standardSections(*distribution);
        // The flow stays above the return, compared in whole degrees as the fields show them. The rule holds for
        // every plant, whose hidden fields keep what they hold. A flow raised beyond what its field takes would be
        // stored as a figure that the field cannot show, so the return that asks for it is refused.
        if (std::round(distribution->H_tV) <= std::round(distribution->H_tR)) {
            if (std::round(distribution->H_tR) + 1 > hottestCircuit)
                refuse(QString("Die Vorlauftemperatur muss über der Rücklauftemperatur liegen und kann höchstens %1 °C "
                               "betragen: erlaubt sind im Feld \"Rücklauftemperatur\" Werte von %2 °C bis %3 °C. Es "
                               "wurde nichts übernommen.")
                           .arg(hottestCircuit)
                           .arg(coldestCircuit)
                           .arg(hottestCircuit - 1));
            distribution->H_tV = distribution->H_tR + 1;
        }
        // Typed sections keep their lengths but circulate as their distribution does: a loop kept hot loses more.
        if (plantKind() == PlantKind::HotWater && distribution->CalcValue() == Basis::Manual && distribution->TSNetz)
            for (C4701TS& section : *distribution->TSNetz)
                section.TW_LaengeDef = distribution->TW_LaengeDef;
    }

    /// The sections of the standard with its values, which manual input may then change.
    void standardSections(C4701Verteilung& distribution) {
        const Basis basis = distribution.CalcValue();
        distribution.setCalcValue(Basis::Standard);
        setDefaultTS(strand());
        for (C4701TS& section : *distribution.TSNetz)
            section.U();
        distribution.setCalcValue(basis);
    }

    void showModel() override {
        std::vector<datalink::RowValues> rows;
        if (C4701Verteilung* distribution = net(); distribution && distribution->TSNetz) {
            int number = 0;
            for (C4701TS& section : *distribution->TSNetz)
                rows.push_back({++number, code(section.LeitungsTyp), code(section.Einbauort), section.l, section.U(),
                                section.tum(), section.tm, section.fa(), section.qdWE(), section.qhdWE()});
        }
        sectionTable_->SetVariantArray(rows);
        cm().RefreshCtl("zqNetz");
    }

    std::optional<QString> sectionItems(int column, int row) const {
        datalink::CEnumsCollection offered;
        if (column == Bereich) {
            for (const PipeKind kind : pipeKindsOf(plantKind(), row))
                offered.AddEnum(code(kind), LeitungsTypEnumToStr(kind, plantKind() != PlantKind::HotWater));
        } else if (column == Ort) {
            for (const Location place : sectionPlaces(plantKind()))
                offered.AddEnum(code(place), EinbauortEnumToStr(place, true, true));
        } else {
            return std::nullopt;
        }
        return offered.GetStrDLItems();
    }

    void lockCells(int row, std::vector<bool>& readOnly) const {
        const auto set = [&](int column, bool locked) {
            if (column < std::ssize(readOnly))
                readOnly[static_cast<std::size_t>(column)] = locked;
        };
        for (const int column : {Nr, Tum, Tm, Fa, Qd, Qs})
            set(column, true);
        const C4701Verteilung* distribution = net();
        // Only the pipe of a decentral hot-water system may be of another kind.
        set(Bereich, !(distribution && distribution->bDez && plantKind() == PlantKind::HotWater && row == 0 &&
                       distribution->CalcValue() == Basis::Manual));
        set(Ort, plantKind() == PlantKind::Ventilation ? row == 2 : row != 0);
        const bool typed = distribution && distribution->CalcValue() == Basis::Manual;
        set(Laenge, !typed);
        set(U, !typed);
    }

    void cellEdited(int column, int row) override {
        C4701Verteilung* distribution = net();
        if (!distribution || !distribution->TSNetz || row < 0 || row >= std::ssize(*distribution->TSNetz))
            return;
        C4701TS& section = (*distribution->TSNetz)[static_cast<std::size_t>(row)];
        const core::Variant cell = sectionTable_->VariantArray(column, row);
        switch (column) {
        case Bereich:
            // A decentral system takes only a stub; any other kind is refused.
            if (const auto kind = static_cast<PipeKind>(cell.toInt()); isStub(kind) && distribution->bDez) {
                section.LeitungsTyp = kind;
                distribution->TW_DezLTyp = kind;
            }
            break;
        case Ort: section.Einbauort = static_cast<Location>(cell.toInt()); break;
        case Laenge: section.l = cell.toFloat(); break;
        case U: section.setU(cell.toFloat()); break;
        default: break;
        }
        writeLocations();
    }

    /// The distribution keeps one location for each area; the sections of the standard are built from them.
    void writeLocations() {
        C4701Verteilung& distribution = *net();
        const auto& sections = *distribution.TSNetz;
        const auto rows = std::ssize(sections);
        const bool ventilation = plantKind() == PlantKind::Ventilation;
        // The one stub of a decentral hot-water system is built where the connections lie, not the mains.
        if (rows == 1 && plantKind() == PlantKind::HotWater && distribution.bDez) {
            distribution.OrtBereichA = sections[0].Einbauort;
            return;
        }
        if (rows > 0)
            distribution.OrtBereichV = sections[0].Einbauort;
        if (rows > 1) {
            const bool connection = rows == 2 && ventilation;
            (connection ? distribution.OrtBereichA : distribution.OrtBereichS) = sections[1].Einbauort;
        }
        // The exhaust duct lies with the mains: its row would carry the mains' location over to the connections,
        // which then come out at the temperature of supply air instead of the room's.
        if (rows > 2 && !ventilation)
            distribution.OrtBereichA = sections[2].Einbauort;
    }

    void EnableUC() override {
        const C4701Verteilung* distribution = net();
        const Basis basis = distribution ? distribution->CalcValue() : Basis::Ignored;
        const bool present = distribution != nullptr;
        const PlantKind plant = plantKind();
        pump_.setVisible(distribution && distribution->Pumpe);
        kind_.setVisible(plant != PlantKind::Ventilation);
        setShown({"zqqhTWd"}, plant == PlantKind::HotWater);
        sections_->setAllowUpdate(present);

        const bool direct = basis == Basis::Direct;
        const bool manual = basis == Basis::Manual;
        setOpen({"zqqd", "zqqhTWd", "zqqHE"}, direct);
        setOpen({"zqPumpeLaufzeit", "zqPumpeLeistung"}, manual);
        setOpen({"zqfp"}, manual && plant == PlantKind::Heating);
        setOpen({"zqPumpeRegelung"}, false);
        setOpen({"zqcbDez", "zqcbZirk", "zqcbEHzg", "zqStrangAnordnung"}, present && !direct);
        // The generators read the heating temperatures also where the distribution's results are typed.
        setOpen({"zqtV", "zqtR"}, present);
        // Without a distribution nothing applies. The heating temperatures and fp come back with one, as the
        // generators read them.
        setActive({"zqStrangAnordnung", "zqqd", "zqqhTWd", "zqPumpeRegelung", "zqfp", "zqqHE", "zqPumpeLaufzeit",
                   "zqPumpeLeistung", "zqcbEHzg", "zqcbDez", "zqcbZirk", "zqtV", "zqtR", "zqtm"},
                  present);
        if (!present)
            return;
        if (plant == PlantKind::HotWater)
            setOpen({"zqcbZirk", "zqcbEHzg"}, !direct && !distribution->bDez);
        if (direct)
            setOpen({"zqcbDez"}, false);
        // What does not apply is greyed out: the pump's control, shown only to be read, except under the
        // standard's basis for heating and under direct input; the riser layout except for heating; circulation and
        // trace heating of a decentral system; a decentral system under direct input.
        setActive({"zqPumpeRegelung"}, direct || (basis == Basis::Standard && plant == PlantKind::Heating));
        const bool hotWater = plant == PlantKind::HotWater;
        setActive({"zqStrangAnordnung"}, !direct && plant == PlantKind::Heating);
        setActive({"zqcbDez"}, !direct);
        if (direct)
            setActive({"zqcbZirk"}, hotWater);
        else
            setActive({"zqcbZirk", "zqcbEHzg"}, hotWater && !distribution->bDez);
    }

    uikit::Grid* sections_;
    datalink::DatasourcePtr sectionTable_;
    uikit::Panel kind_;
    uikit::Panel pump_;
};

}  // namespace

std::unique_ptr<PlantPage> makeDistributionPage(const StrandEditorPtr& editor) {
    return std::make_unique<CEVUC4701TSysVer>(editor);
}

}  // namespace energymod
