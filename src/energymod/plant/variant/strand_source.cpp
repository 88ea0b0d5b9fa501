/*
 * Turns the stored strand rows of a variant into strand objects and answers what these ask about
 * their building and each other. `withRows` opens a working copy, which the rows of a plant enter
 * when they are first needed; calls nested inside it share that copy. Questions about other
 * strands go through `ask`, so they work with or without an open copy. `initStrang` gives a strand
 * its sizes, `readStrangFromDB` adds the components and refreshes it, and that refresh can come
 * back here through `storeStrand` or `otherStrand`.
 */
#include "energymod/plant/variant/strand_source.h"

#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/variant/cross_checks.h"
#include "energymod/plant/variant/hub.h"

#include <QScopeGuard>

namespace plant {
namespace {

/// Brings a strand's part of `whole` and its percentage in line: from the one that was typed, else evenly.
void share(float& amount, float& percent, double whole, bool percentTyped, bool amountTyped, int strandCount) {
    // A typed percentage wins if both are typed. With only the amount typed, 50 of 200 m² gives 25
    // %.
    if (amountTyped && !percentTyped) {
        percent = quotient(amount, whole) * 100;
        return;
    }
    // With nothing typed, one of four strands gets 25 %, so 50 of 200 m². The count is at least 1,
    // as the row itself is among those counted.
    if (!percentTyped)
        percent = 100.0 / strandCount;
    amount = 0.01 * percent * whole;
}

}  // namespace

float VariantFacts::demandOf(PlantKind kind) const {
    return kind == PlantKind::HotWater ? fQTW : kind == PlantKind::Heating ? fQh : 0;
}

StrandSource::StrandSource(PlantHub& hub, corelib::CZqErrList& errList, const PlantResults& results)
    : hub_(hub), errList_(errList), results_(results), tables_(hub.EVCalc()) {}

VariantFacts StrandSource::variant() const {
    if (copy_)
        return copy_->variant;
    if (DBKind == TableSet::Catalogue)
        return {.eLuftAnlage = static_cast<AirSystem>(tables_.catalogueVariant().eLuftAnlage)};
    const energycalc::EvVariante_t_ row = tables_.variant();
    return {row.Variante.trimmed(), row.fAN, row.fQTW, row.fQh, static_cast<AirSystem>(row.eLuftAnlage)};
}

void StrandSource::withRows(const std::function<void()>& work) {
    // Joining the open copy leaves writing back to the outermost call, so inner work sees earlier
    // changes that are not stored yet.
    if (copy_)
        return work();
    copy_ = WorkingCopy{DBKind, variant(), tables_.isResidential(), tables_.variant().has(energycalc::EV_fpRed)};
    // Drops the copy on a throw too, which skips `writeBack`; the next call then reads the tables
    // afresh.
    const auto drop = qScopeGuard([this] { copy_.reset(); });
    work();
    writeBack();
}

// Runs a question on the open copy or on one of its own. The answer has to own its data, because
// pointers into the entries end with the copy.
template <class Question>
auto StrandSource::ask(Question question) {
    decltype(question()) answer{};
    withRows([&] { answer = question(); });
    return answer;
}

void StrandSource::writeBack() {
    // Uses the table set noted at the start, so a change of `DBKind` during the work does not
    // redirect the rows. Plants that were not loaded are left out, and the commit comes only after
    // all stores have returned.
    corehub::Transaction transaction(tables_.connection(copy_->set));
    for (PlantKind kind : plantKinds) {
        if (const auto& loaded = copy_->plants[kind]) {
            for (const Entry& entry : *loaded)
                tables_.storeStrand(copy_->set, entry.row);
        }
    }
    transaction.commit();
}

std::vector<StrandSource::Entry>& StrandSource::entries(PlantKind kind) {
    auto& loaded = copy_.value().plants[kind];
    if (!loaded) {
        // Set before reading, so that a plant without strands also counts as loaded and is not
        // queried again. The list does not grow later, which keeps pointers to its entries valid
        // while the copy is open.
        loaded.emplace();
        for (StrandRow& row : tables_.strands(copy_->set, kind))
            loaded->push_back({std::move(row)});
    }
    return *loaded;
}

StrandSource::Entry* StrandSource::find(PlantKind kind, const QString& name) {
    if (kind == PlantKind::None)
        return nullptr;
    const QString wanted = name.trimmed();
    for (Entry& entry : entries(kind)) {
        const QString key = entry.row.Strang.trimmed();
        if (corehub::KeyText{key} == corehub::KeyText{wanted})
            return &entry;
    }
    return nullptr;
}

StrandSource::Entry* StrandSource::findDefined(PlantKind kind, const QString& name) {
    Entry* entry = name.isEmpty() && !entries(kind).empty() ? &entries(kind).front() : find(kind, name);
    return entry && !entry->row.XML.isEmpty() ? entry : nullptr;
}

QStringList StrandSource::strandNames(PlantKind kind) {
    QStringList names;
    for (const Entry& entry : entries(kind))
        names << entry.row.Strang.trimmed();
    return names;
}

void StrandSource::updateShares(PlantKind kind, StrandRow& row) {
    const VariantFacts& building = copy_->variant;
    const int count = strandCount(kind);
    share(row.An, row.fAn, building.An, row.lFlag & AreaShareTyped, row.lFlag & AreaTyped, count);
    share(row.Q, row.fQ, building.demandOf(kind), row.lFlag & DemandShareTyped, row.lFlag & DemandTyped, count);
    row.qn = quotient(row.Q, row.An);
}

void StrandSource::updateAllShares() {
    for (PlantKind kind : plantKinds)
        for (Entry& entry : entries(kind))
            updateShares(kind, entry.row);
}

void StrandSource::resetShares(PlantKind kind) {
    for (Entry& entry : entries(kind)) {
        // With the flags gone, the next `updateShares` splits area and demand evenly; the amounts
        // stay as they were until then.
        entry.row.lFlag &= ~(AreaShareTyped | DemandShareTyped | AreaTyped | DemandTyped);
        entry.row.fAn = 100.0 / strandCount(kind);
    }
}

std::shared_ptr<C4701Strang> StrandSource::initStrang(PlantKind kind, const QString& name) {
    const VariantFacts& building = copy_.value().variant;
    auto strand = std::make_shared<C4701Strang>();
    strand->data = this;
    strand->ErrList = &errList_;
    strand->AnlageTyp = kind;
    strand->eLuftAnlage = building.eLuftAnlage;

    // A catalogue strand stays nameless: it is only looked at, and its refresh must not rewrite the catalogue.
    const bool project = copy_->set == TableSet::Project;
    if (Entry* entry = project ? find(kind, name) : nullptr) {
        updateShares(kind, entry->row);
        strand->Variante = building.name;
        strand->Bezeichnung = entry->row.Strang.trimmed();
        strand->An = entry->row.An;
        strand->Qabs = entry->row.Q;
        if (strand->An == 0 && building.An > 0)
            strand->addMessage(Message::StrandWithoutArea);
        if (strand->Qabs == 0 && building.demandOf(kind) > 0)
            strand->addMessage(Message::StrandWithoutDemand);
    }

    if (kind == PlantKind::Heating) {
        // May read and refresh the variant's hot-water and ventilation strands before this one is
        // finished.
        strand->qh_TW = gainOf(PlantKind::HotWater);
        strand->qh_L = gainOf(PlantKind::Ventilation);
    } else if (kind == PlantKind::Ventilation) {
        strand->qh_H = quotient(building.fQh, building.An);
    }
    strand->bfpRed = project && !copy_->fullFactorOnly &&
                     (kind == PlantKind::HotWater ? reducedFactor.hotWater : reducedFactor.heatingAndVentilation);
    return strand;
}

std::shared_ptr<C4701Strang> StrandSource::readStrangFromDB(PlantKind kind, const QString& name) {
    const Entry* entry = find(kind, name);
    if (!entry || entry->row.XML.isEmpty())
        return nullptr;
    const auto strand = initStrang(kind, name);
    strand->importXML(entry->row.XML);
    // The fan's branch carries a kind of ventilation too, but the variant's holds.
    if (copy_->set == TableSet::Project)
        strand->eLuftAnlage = copy_->variant.eLuftAnlage;
    // Comes after the import, which can bring a transfer system, and before the refresh, which has
    // to see the final parts: only supply and exhaust air keeps one.
    if (kind == PlantKind::Ventilation) {
        if (strand->eLuftAnlage != AirSystem::SupplyAndExhaust)
            strand->Uebergabe.reset();
        else if (!strand->Uebergabe)
            setDefaultUebergabe(*strand);
    }
    strand->Refresh();
    return strand;
}

const StrandSource::Summary& StrandSource::summaryOf(PlantKind kind, Entry& entry) {
    if (!entry.summary) {
        // A bare strand is enough here. It has no `data` and is not refreshed, so a summary does
        // not set off further questions between strands.
        C4701Strang strand;
        strand.AnlageTyp = kind;
        strand.Bezeichnung = entry.row.Strang.trimmed();
        strand.importXML(entry.row.XML);
        entry.summary = {{strand.EtaWRG(), strand.na4701()},
                         ExistErzeugerTyp(strand.Erzeuger, GeneratorKind::ExhaustWaterPump)};
    }
    return *entry.summary;
}

float StrandSource::gainOf(PlantKind kind) {
    WorkingCopy& copy = copy_.value();
    if (copy.set != TableSet::Project ||
        corehub::KeyText{results_.gainsOf[kind]} == corehub::KeyText{copy.variant.name})
        return results_.gains[kind];
    // The last assessment was another variant's, as after a click from one variant's strand to another's, when the
    // page is shown before its variant is calculated. Its credits would give the heating strand figures that looking
    // again changes, so they are worked out from this variant's strands, as the assessment does; a strand that asks
    // for them meanwhile gets the part summed so far, as it does there.
    if (!copy.gains[kind]) {
        // Makes the optional hold a value before any strand is read; otherwise a strand asking for
        // this gain would start the loop again without end.
        copy.gains[kind] = 0;
        for (const QString& name : strandNames(kind)) {
            const auto strand = readStrangFromDB(kind, name);
            if (!strand)
                continue;
            strand->Refresh();
            // The gain is read after this step and weighted by area: 8 kWh/(m²·a) on 50 of 200 m²
            // adds 2.
            if (coversAllHeating(*strand))
                strand->calcNaForAllHeizleistung();
            *copy.gains[kind] += quotient(strand->An, copy.variant.An) * strand->qh();
        }
    }
    return *copy.gains[kind];
}

bool StrandSource::isResidential() {
    return copy_ ? copy_->residential : tables_.isResidential();
}

float StrandSource::remainingHeatingDemand() {
    const VariantFacts building = variant();
    const float hotWater = copy_ ? gainOf(PlantKind::HotWater) : results_.gains[PlantKind::HotWater];
    // 12000 kWh/a on 150 m² are 80, and a hot-water gain of 5 leaves 75 kWh/(m²·a). The result
    // goes below 0 where the gain is larger.
    return (building.An > 0 ? building.fQh / building.An : 0) - hotWater;
}

void StrandSource::addPlausText(const QString& text) {
    hub_.addPlausText(text);
}

QString StrandSource::productXML(const QString& group, const ProductKey& key) {
    return tables_.productXML(group, key);
}

int StrandSource::strandCount(PlantKind kind) {
    return ask([&] { return static_cast<int>(entries(kind).size()); });
}

std::optional<VentilationData> StrandSource::getLueftungsData(const QString& sStrang) {
    return ask([&] {
        Entry* entry = findDefined(PlantKind::Ventilation, sStrang);
        return entry ? std::optional(summaryOf(PlantKind::Ventilation, *entry).ventilation) : std::nullopt;
    });
}

bool StrandSource::bWPAWExist() {
    return ask([&] {
        return std::ranges::any_of(entries(PlantKind::HotWater), [&](Entry& entry) {
            return !entry.row.XML.isEmpty() && summaryOf(PlantKind::HotWater, entry).hasExhaustAirPump;
        });
    });
}

std::shared_ptr<C4701Strang> StrandSource::otherStrand(PlantKind kind, const QString& name) {
    return ask([&] {
        Entry* entry = findDefined(kind, name);
        // The refresh in `readStrangFromDB` may store new XML, which clears `refreshed`. The
        // strand is assigned only after that, so it stays cached, and later callers share the same
        // object.
        if (entry && !entry->refreshed)
            entry->refreshed = readStrangFromDB(kind, entry->row.Strang);
        return entry ? entry->refreshed : nullptr;
    });
}

void StrandSource::storeStrand(PlantKind kind, const QString& name, const QString& xml) {
    withRows([&] {
        Entry* entry = find(kind, name);
        // Equal XML leaves early, which keeps the summary and the refreshed strand; a name without
        // a row is ignored.
        if (!entry || entry->row.XML == xml)
            return;
        entry->row.XML = xml;
        entry->summary.reset();
        entry->refreshed.reset();
    });
}

}  // namespace plant
