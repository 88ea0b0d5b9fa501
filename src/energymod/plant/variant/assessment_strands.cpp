// Moving among the strands of a variant, and making, resetting and deleting them.
#include "corelib/xml/document.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/hub.h"
#include "energymod/plant/variant/strand_source.h"

#include <QDir>
#include <QScopedValueRollback>

namespace plant {

// source_ is tested first: while it is null nothing moves and the answer is false. The four moves
// below keep the same rule.
bool C4701Variante::setVariante(const QString& sVariante) {
    return source_ && tables().setVariante(DBKind(), sVariante);
}

bool C4701Variante::setAnlage(PlantKind eAnlage) {
    return source_ && tables().ReadAnlage(eAnlage, DBKind());
}

bool C4701Variante::setStrang(PlantKind eAnlage, const QString& sStrang) {
    return source_ && tables().setStrang(DBKind(), eAnlage, sStrang);
}

bool C4701Variante::FirstStrang() {
    return source_ && tables().Strang(DBKind()).First();
}

// First and Next move the shared strand recordset, the one getAktStrang reads, so a loop loads
// each strand between two moves.
bool C4701Variante::NextStrang() {
    return source_ && tables().Strang(DBKind()).Next();
}

PlantKind C4701Variante::getAktAnlageTyp() const {
    return AnlageKeyStrToEnum(tables().Strang(DBKind()).text("Anlage"));
}

// Takes kind and name from where the strand recordset stands, so a strand must have been gone to
// before. If none can be read under that name, one with default values takes its place.
std::shared_ptr<C4701Strang> C4701Variante::getAktStrang() {
    const PlantKind kind = getAktAnlageTyp();
    const QString name = tables().Strang(DBKind()).text("Strang");
    source().withRows([&] {
        aktStrang_ = source().readStrangFromDB(kind, name);
        if (aktStrang_)
            return;
        aktStrang_ = source().initStrang(kind, name);
        aktStrang_->createDefaultValues(kind);
        // Its refresh has stored it, but merely looking at a strand does not define it.
        source().storeStrand(kind, name, {});
    });
    return aktStrang_;
}

// The source is switched to the project for the whole call, and the rollback restores its table
// set even after an exception.
void C4701Variante::createDefaultStrang(const QString& sVariante, PlantKind eAnlage, const QString& sStrang) {
    const QScopedValueRollback inProject(source().DBKind, TableSet::Project);
    corehub::Transaction transaction(tables().connection(TableSet::Project));
    tables().provideStrand(sVariante, eAnlage, sStrang);
    // provideStrand has left the recordset on the strand, so the name is taken as stored, not as
    // passed in.
    const QString storedName = tables().Strang(TableSet::Project).text("Strang");
    source().withRows([&] {
        source().resetShares(eAnlage);
        const auto strand = source().initStrang(eAnlage, storedName);
        strand->createDefaultValues(eAnlage);
        strand->saveXMLInDatabase();
    });
    // An exception before this point leaves the transaction uncommitted, so the new row, the reset
    // shares and the XML are kept together or not at all.
    transaction.commit();
}

void C4701Variante::ResetStrangFlaeche(PlantKind eAnlage) {
    const QScopedValueRollback inProject(source().DBKind, TableSet::Project);
    source().withRows([&] { source().resetShares(eAnlage); });
}

// allPlants matches every kind in the loop, another value just its own. The |= still makes the
// call once `deleted` is true, so no later kind is skipped.
void C4701Variante::killAnlage(PlantKind eAnlage) {
    corehub::Transaction transaction(tables().connection(DBKind()));
    bool deleted = false;
    for (PlantKind kind : plantKinds) {
        if (isOneOf(eAnlage, allPlants, kind))
            deleted |= tables().deleteStrands(DBKind(), kind);
    }
    energycalc::EvVariante_t_ row = tables().variant();
    // The catalogue name goes only if project strands were really deleted and EV_ePUser is set.
    // CopyAnlage clears that flag when it enters the name.
    if (deleted && DBKind() == TableSet::Project && row.has(energycalc::EV_ePUser)) {
        row.aAnlageKat.clear();
        tables().storeVariant(row);
    }
    transaction.commit();
}

void C4701Variante::restoreStrands(PlantKind eAnlage) {
    if (!source_)
        return;
    source().withRows([&] {
        // Reading a strand brings it in line with the variant, and its refresh stores it with what its parts
        // correct (the fan's unit).
        for (const QString& name : source().strandNames(eAnlage))
            if (const auto strand = source().readStrangFromDB(eAnlage, name))
                strand->Refresh();
    });
}

// None leaves `items` untouched; otherwise they are replaced. A plant without strands yields one
// placeholder entry, so an empty list is no test for missing strands.
void C4701Variante::fillCombo(PlantKind eAnlage, QStringList& items) const {
    if (eAnlage == PlantKind::None)
        return;
    source().withRows([&] { items = source().strandNames(eAnlage); });
    if (items.isEmpty())
        items << "nicht vorhanden";
}

bool C4701Variante::bWPAWExist() const {
    return source().bWPAWExist();
}

std::optional<VentilationData> C4701Variante::getLueftungsData(const QString& sStrang) const {
    return source().getLueftungsData(sStrang);
}

// strandNames must follow the order of plantKinds, as one index serves both. A name that cannot be
// read is passed over.
void C4701Variante::setHausData(HouseScheme& house, TableSet set, const std::array<QString, 3>& strandNames) {
    const QScopedValueRollback inSet(source().DBKind, set);
    source().withRows([&] {
        // One HouseData goes through all strands, so each strand is handed what the earlier ones
        // left there, but nothing from the later ones.
        HouseData shared;
        for (std::size_t index = 0; index < plantKinds.size(); ++index) {
            if (const auto strand = source().readStrangFromDB(plantKinds[index], strandNames[index])) {
                strand->getGlobalHausData(shared);
                strand->setHausData(house, shared);
            }
        }
    });
}

// Writes the strand held in aktStrang_; moving on with setStrang or NextStrang does not change
// which one that is.
void C4701Variante::SaveXMLAsFile() const {
    if (!aktStrang_)
        throw core::Error(core::errc::objectNotSet, "C4701Variante->SaveXMLAsFile: Es ist kein Strang gewählt");
    aktStrang_->createXML().save(QDir(hub_->projectFolder()).filePath("Bericht.xml"));
}

}  // namespace plant
