/*
 * Gives the components of a plant access to their strand, and gives devices the handling of
 * manufacturers' products. A device asks its strand for the product's XML by its key, checks the
 * branch and leaves the reading of values to a callback; writing works in the same way.
 */
#include "energymod/plant/components/component.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {

// `plantKind` and `area` go through here, so they too throw for a component that has not been put
// into a strand.
C4701Strang& Component::strand() const {
    if (!Strang)
        throw core::Error(core::errc::objectNotSet, "Die Komponente gehört zu keinem Strang");
    return *Strang;
}

PlantKind Component::plantKind() const {
    return strand().AnlageTyp;
}

float Component::area() const {
    return strand().An;
}

// One part of the key is enough, and a manufacturer of nothing but blanks counts as none.
bool Device::hasProductKey() const {
    return !KeyProdHerst.trimmed().isEmpty() || KeyProdHauptI != 0 || KeyProdHauptII != 0;
}

bool Device::readProduct(const ProductGroup& group, const std::function<void(corelib::CZqXml&)>& read) {
    const QString text = strand().getHerstXML(group.name, *this);
    // The flag is set afresh on each call, so a product that is found clears an earlier failure.
    // If none is found, the strand gets a message, the old names go and the result is false
    // without `read` being called.
    productMissing_ = text.isEmpty();
    if (productMissing_) {
        strand().addMessage(Message::ProductNotFound, {group.name, KeyProdHerst, KeyProdHauptI, KeyProdHauptII});
        clearNames();
        return false;
    }
    corelib::CZqXml xml;
    xml.initXML(text, xmlVersion);
    readFirstBranch(xml, [&](const QString& name) {
        // Checked before `read` runs, so that no values are taken from a product of another group.
        if (name != group.branch)
            throw core::Error(group.wrongBranchError + name);
        read(xml);
    });
    return true;
}

// Copies the names only; the product key of this device stays as it is.
void Device::takeNames(const Device& other) {
    Hersteller = other.Hersteller;
    HerstellerHaupt = other.HerstellerHaupt;
    HerstellerTyp = other.HerstellerTyp;
}

QString Device::makeText() const {
    return "(Fabrikat:" + Hersteller.trimmed() + ',' + HerstellerHaupt.trimmed() + ',' + HerstellerTyp.trimmed() + ')';
}

void Device::writeNames(corelib::CZqXml& xml) const {
    addLeaves(xml, {{"Hersteller", Hersteller}, {"HerstHaupt", HerstellerHaupt}, {"HerstellerTyp", HerstellerTyp}});
}

void Device::writeProductKey(corelib::CZqXml& xml) const {
    addLeaves(xml,
              {{"KeyProdHerst", KeyProdHerst}, {"KeyProdHauptI", KeyProdHauptI}, {"KeyProdHauptII", KeyProdHauptII}});
}

// The names and the basis `Catalogue` come first, then whatever the caller's `writeValues` adds,
// all inside the one branch.
void Device::writeProduct(corelib::CZqXml& xml, const QString& branch, const std::function<void()>& writeValues) const {
    xml.addBranch(branch, [&] {
        writeNames(xml);
        addLeaves(xml, {{"CalcValue", Basis::Catalogue}});
        writeValues();
    });
}

}  // namespace plant
