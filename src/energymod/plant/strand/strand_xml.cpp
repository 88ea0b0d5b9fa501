// The document that holds a strand's components. See docs/plant.md.
#include "energymod/plant/components/leaves.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/electric_element.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"
#include "platform/core/ui.h"

#include <algorithm>

namespace plant {
namespace {

// Ties the name of an XML branch to its factory and to the plant types it fits. `heatsWater` is
// consulted for hot water and heating strands, `heatsAir` for ventilation.
struct GeneratorBranch {
    const char* name;
    GeneratorPtr (*create)();
    bool heatsWater;
    bool heatsAir;
};

// Each instantiation is a plain function returning the base pointer, so one table can hold the
// factories of different classes.
template <class Generator>
GeneratorPtr create() {
    return std::make_shared<Generator>();
}

// A generator class needs a row here before it can be read back: `importGenerators` throws on a
// name it does not find. "WP" is the one entry accepted in all plant types.
constexpr GeneratorBranch generatorBranches[] = {
    {"Kessel", create<C4701Kessel>, true, false},
    {"Solar", create<C4701Solar>, true, false},
    {"Speicher", create<C4701Speicher>, true, false},
    {"ElStab", create<C4701ElektroStab>, true, false},
    {"Fern", create<C4701Fern>, true, false},
    {"WP", create<C4701WP>, true, true},
    {"HeizReg", create<C4701Heizregister>, false, true},
    {"WRG", create<C4701WRG>, false, true},
};

// An unknown name ends the import with an exception, unlike a known component in the wrong plant,
// which is reported by a false result. Being noreturn, it lets callers use the search result after
// the check.
[[noreturn]] void failUnknownBranch(const QString& name) {
    throw core::Error(unknownBranch("C4701Strang", "des Strangs").arg(name));
}

}  // namespace

corelib::CZqXml C4701Strang::createXML() {
    corelib::CZqXml xml(xmlVersion);
    if (Uebergabe)
        Uebergabe->createXML(xml);
    // Storage is left out for ventilation and `Venti` for the other plants, the same rule by which
    // `importComponent` discards them on reading.
    if (Speicher && AnlageTyp != PlantKind::Ventilation)
        Speicher->createXML(xml);
    if (Verteilung)
        Verteilung->createXML(xml);
    // An empty list writes no branch at all, so importing that document does not enter
    // `importGenerators` and leaves the generators of the target strand alone.
    if (Erzeuger.exists()) {
        xml.addBranch("Erzeuger", [&] {
            for (const GeneratorPtr& generator : Erzeuger)
                generator->createXML(xml);
        });
    }
    if (Venti && AnlageTyp == PlantKind::Ventilation)
        Venti->createXML(xml);
    return xml;
}

// Without a data source nothing is stored and no error is raised. The plant type and strand name
// form the key.
void C4701Strang::saveXMLInDatabase() {
    if (data)
        data->storeStrand(AnlageTyp, Bezeichnung, createXML().XML());
}

void C4701Strang::importXML(const QString& text) {
    corelib::CZqXml xml;
    // Unreadable text throws before any component is touched, so the strand keeps what it had.
    if (!xml.initXML(text, xmlVersion))
        throw core::Error(QString("C4701Strang->importXML: Die Daten des Strangs '%1' in der Anlage '%2' sind "
                                  "beschädigt. Löschen Sie den Strang und legen Sie ihn neu an.")
                              .arg(Bezeichnung, AnlageTypEnumToStr(AnlageTyp)));
    importXML(xml);
}

void C4701Strang::importXML(corelib::CZqXml& xml) {
    xml.reset();
    bool fits = true;
    // The &= operator evaluates its right side even when `fits` is already false, so the remaining
    // branches are still read after a misfit.
    readBranches(xml, [&](const QString& name) { fits &= importComponent(xml, name); });
    if (fits)
        return;

    core::ui().fail("Beim Einlesen des Strangs:" + Bezeichnung + " in der \r\nAnlage: " +
                    AnlageTypEnumToStr(AnlageTyp) + " ist ein Fehler aufgetreten.\r\nStrang muß zurückgesetzt werden!");
    // The verdict comes after all branches are read, so components that did fit are in place by
    // now and are dropped along with the misfit.
    Erzeuger.clear();
    Speicher.reset();
    Verteilung.reset();
    Uebergabe.reset();
}

// Returns false if the component makes the strand unusable, which leads `importXML` to reset it.
bool C4701Strang::importComponent(corelib::CZqXml& xml, const QString& name) {
    if (name == "Erzeuger")
        return importGenerators(xml);
    if (name == "Raum") {
        attach(Uebergabe).importXML(xml);
        // The branch is read in any case; in a hot water strand its mere presence is a misfit.
        return AnlageTyp != PlantKind::HotWater;
    }
    if (name == "Netz") {
        attach(Verteilung).importXML(xml);
        return !Verteilung->bImportError;
    }
    if (name == "Speicher") {
        attach(Speicher).importXML(xml);
        // Storage in a ventilation strand is dropped quietly and the import still succeeds, so the
        // rest of the strand survives.
        if (AnlageTyp == PlantKind::Ventilation)
            Speicher.reset();
    } else if (name == "Venti") {
        attach(Venti).importXML(xml);
        if (AnlageTyp != PlantKind::Ventilation)
            Venti.reset();
    } else {
        failUnknownBranch(name);
    }
    return true;
}

bool C4701Strang::importGenerators(corelib::CZqXml& xml) {
    // Existing generators are replaced only if the branch has content; an empty "Erzeuger" branch
    // leaves them.
    if (hasBranches(xml))
        Erzeuger.clear();
    bool fits = true;
    readBranches(xml, [&](const QString& name) {
        const auto branch =
            std::ranges::find_if(generatorBranches, [&](const GeneratorBranch& known) { return name == known.name; });
        if (branch == std::end(generatorBranches))
            failUnknownBranch(name);
        const GeneratorPtr generator = branch->create();
        // Set before the import, so the generator can already reach its strand while it reads its
        // own branch.
        generator->Strang = this;
        generator->importXML(xml);
        Erzeuger.add(generator);
        // The generator has been added even if it does not fit; the caller clears the list on
        // false. For example, "HeizReg" in a heating strand has `heatsWater` false and so resets
        // the strand.
        fits &= AnlageTyp == PlantKind::Ventilation ? branch->heatsAir : branch->heatsWater;
    });
    return fits;
}

}  // namespace plant
