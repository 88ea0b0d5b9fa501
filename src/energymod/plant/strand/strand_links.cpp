// What a strand asks of the variant around it, and what it tells pages and reports.
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

#include <algorithm>

namespace plant {

// Answers false as long as no data source is attached to the strand; otherwise the question is
// passed on unchanged.
bool C4701Strang::bWPAWExist() const {
    return data && data->bWPAWExist();
}

// Finds the boiler of a hot water or heating strand that supplies this ventilation strand. A call
// from another plant type is a programming error and throws. Missing data, a blank name or any
// other kind gives null, as does a supplier without a boiler.
std::shared_ptr<C4701Kessel> C4701Strang::getHeizkessel(const QString& name, PlantKind kind) const {
    if (AnlageTyp != PlantKind::Ventilation)
        throw core::Error("C4701Strang->getHeizkessel: Darf nur von der Klasse Heizregister gerufen werden!");
    if (!data || name.trimmed().isEmpty() || !isOneOf(kind, PlantKind::HotWater, PlantKind::Heating))
        return nullptr;
    const auto supplier = data->otherStrand(kind, name);
    const auto boiler = supplier ? supplier->Erzeuger.first<C4701Kessel>() : nullptr;
    // The returned pointer shares ownership of the supplier strand, not just of the boiler, so the
    // strand lives as long as the caller holds its boiler.
    return boiler ? std::shared_ptr<C4701Kessel>(supplier, boiler.get()) : nullptr;
}

int C4701Strang::countHeizkessel(const QString& name, PlantKind kind) const {
    // Goes first because it rules out missing data and a missing supplier; the lookup below
    // dereferences both without testing them. It also passes on the exception for strands that are
    // not ventilation.
    if (!getHeizkessel(name, kind))
        return 0;
    const auto supplier = data->otherStrand(kind, name);
    return static_cast<int>(std::ranges::count_if(supplier->Erzeuger, [](const GeneratorPtr& generator) {
        return std::dynamic_pointer_cast<C4701Kessel>(generator) != nullptr;
    }));
}

// Changes a different strand from the one it is called on, which is why it can be const: the first
// boiler of the strand that `data` gives for an empty name gets the key.
void C4701Strang::setHerKesselKey(PlantKind kind, const ProductKey& key) const {
    if (kind == PlantKind::Ventilation)
        throw core::Error("C4701Strang->setHerKesselKey: Darf nur für Heizung und Trinkwasser gerufen werden!");
    const auto other = data ? data->otherStrand(kind, {}) : nullptr;
    const auto boiler = other ? other->Erzeuger.first<C4701Kessel>() : nullptr;
    // A boiler that already has a product keeps it.
    if (!boiler || boiler->hasProductKey())
        return;
    boiler->CalcValue = Basis::Catalogue;
    boiler->setProductKey(key);
    // The list has to hold the changed boiler before the next call, which builds the stored
    // document from that list.
    ReplaceErzeuger(other->Erzeuger, boiler);
    other->saveXMLInDatabase();
}

QString C4701Strang::getHerstXML(const QString& group, const ProductKey& key) const {
    return data ? data->productXML(group, key) : QString();
}

// The variant, plant type and strand name lead the field list, so further fields start at the
// fourth place of the message.
void C4701Strang::addMessage(Message number, const core::Variant::Array& furtherFields) const {
    AddErrMsg(ErrList, number, {Variante, AnlageTyp, Bezeichnung}, furtherFields);
}

void C4701Strang::addPlausText(const QString& text) const {
    if (data)
        data->addPlausText(text);
}

QString C4701Strang::getBeschreibung(Stage stage) const {
    switch (stage) {
    case Stage::Transfer: return Uebergabe ? Uebergabe->getBeschreibung() : QString();
    // A missing distribution is a statement in itself and gets a text, whereas the other missing
    // components give an empty string.
    case Stage::Distribution: return Verteilung ? Verteilung->getBeschreibung() : "dezentrales System";
    case Stage::Storage: return Speicher ? Speicher->getSpeicherBeschreibung() : QString();
    case Stage::Generation: return describeGenerators();
    }
    return {};
}

// Goes through the slots in the outer loop, so the text follows the order of the slots and not
// that of the list.
QString C4701Strang::describeGenerators() const {
    QString text;
    int described = 0;
    for (Slot slot : generatorSlots) {
        for (const GeneratorPtr& generator : Erzeuger) {
            if (generator->ID != slot)
                continue;
            ++described;
            // An electric element gets a special wording only as the second generator described;
            // in first or third place it uses its own description.
            if (described == 2 && generator->Typ() == GeneratorKind::Electric)
                text += AnlageTyp == PlantKind::HotWater ? "Spitzenlast: Elektroheizstab" : "elektrischer Heizer";
            else
                text += generator->getBeschreibung();

            // Counts what is still to come, to choose the separator. With three generators in
            // three different slots the values are 2, 1 and 0, which gives "A, B und C".
            const int following = std::min<int>(Erzeuger.size(), generatorSlots.size()) - described;
            if (following > 0)
                text += following == 1 ? " und " : ", ";
        }
    }
    return text;
}

BoldValues C4701Strang::getBoldValues() const {
    BoldValues bold;
    if (Verteilung) {
        const DesignTemperatures temperatures{Verteilung->H_tV, Verteilung->H_tR};
        // Design temperatures outside the standard pairs count as a departure even if the basis is
        // still Standard, but only for heating.
        const bool untabulated =
            AnlageTyp == PlantKind::Heating && std::ranges::count(standardTemperatures, temperatures) == 0;
        bold.distribution = Verteilung->CalcValue() != Basis::Standard || untabulated;
    }
    bold.storage = Speicher && Speicher->CalcValue != Basis::Standard;
    for (Slot slot : generatorSlots) {
        // A slot without a generator yields false, as any_of finds no match.
        bold.generators[code(slot)] = std::ranges::any_of(Erzeuger, [&](const GeneratorPtr& generator) {
            return generator->ID == slot && generator->CalcValue != Basis::Standard;
        });
    }
    return bold;
}

}  // namespace plant
