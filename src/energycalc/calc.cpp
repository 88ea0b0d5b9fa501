/*
 * Ties the calculation to the project file and the catalogue. init opens both databases with their
 * tables, and initCalc then supplies the calculator for the components, without which no balance
 * can run. A calculation loads the rows it needs, works on copies, writes them back and commits,
 * all in one transaction. Results per variant stay in memory, so they can be read again, or
 * updated in part by calcKennwerte and calcLuftwechsel, without a new balance.
 */
#include "energycalc/calc.h"

#include "corehub/database/container.h"
#include "corehub/database/row_table.h"
#include "corelib/messages/frame.h"
#include "energycalc/balance/climate.h"
#include "energycalc/balance/variant.h"
#include "energycalc/data/tables.h"
#include "energycalc/databases.h"
#include "partscalc/calc.h"
#include "partscalc/physics/element_calculator.h"
#include "partscalc/server/access.h"

namespace energycalc {

using corehub::RowTable;
using corelib::entryPoint;
using corelib::RecordsetPtr;

// The tables stand after the two leases and are therefore destroyed before them.
struct ZqCalc::State {
    corehub::ConnectionLease moduleFile;
    corehub::ConnectionLease catalogue;
    RowTable<EvProjekt_t_> projects;
    RowTable<EvVariante_t_> variants;
    RowTable<EvFassade_t_> facades;
    RowTable<EvBauteil_t_> components;
    RowTable<EvAnlage_t_> plants;
    RowTable<EvStrang_t_> strands;
    RowTable<EvCatHersteller_t_> makers;
    RowTable<EvCatVariante_t_> catalogueVariants;
    RowTable<EvCatAnlage_t_> cataloguePlants;
    RowTable<EvCatStrang_t_> catalogueStrands;

    // Not owned: it has to outlive this object's calculations. Null until initCalc.
    partscalc::ZqCalc* partsCalc = nullptr;
    corelib::ZqFrame_t_ frame;
    std::map<QString, VariantResults> results;  ///< by the variant's folded name

    // A project file without a project row yields a default one.
    EvProjekt_t_ project() const { return projects.find({}).value_or(EvProjekt_t_{}); }
    // Creates an empty entry for a variant that has none yet, so reading before the first
    // calculation gives default results. Names that fold to the same text share one entry.
    VariantResults& resultsOf(const EvVariante_t_& variant) { return results[partscalc::foldedName(variant.Variante)]; }

    /// Runs `work(setting)` as one transaction.
    template <class Work>
    auto calculate(Work work) {
        return entryPoint(0, [&] {
            // Checked before the transaction begins, so a call without initCalc touches no data.
            if (!partsCalc)
                throw corelib::ZqExceptionError_t_("isn't initialized");
            partscalc::ElementCalculator elements(partsCalc->elements(corelib::ZqDbKind_Project));
            corehub::Transaction transaction(*moduleFile);
            auto result = work(Setting{project(), elements, frame});
            // Reached only when the work has returned; an exception leaves the transaction
            // uncommitted.
            transaction.commit();
            return result;
        });
    }

    Facade load(const EvFassade_t_& row) const { return {row, components.read({row.Variante, row.Fassade})}; }

    void store(const Facade& facade) {
        // The facade's own row is changed, and its components are written under the key of variant
        // and facade.
        facades.change(facade.row);
        components.writeLines({facade.row.Variante, facade.row.Fassade}, facade.components);
    }

    // The variant is taken by value because calcVariante writes into it; the caller's row stays as
    // it was.
    const VariantResults& calculateVariant(EvVariante_t_ variant, const Setting& setting) {
        std::vector<Facade> envelope;
        for (const EvFassade_t_& row : facades.read({variant.Variante}))
            envelope.push_back(load(row));

        // Emptied before calculating, so that a calculation that throws leaves default results
        // behind and not those of an earlier run. The reference stays valid, since a map does not
        // move its entries.
        VariantResults& kept = resultsOf(variant) = {};
        // Keeps the row as it was read, for the case without a volume, where the other changed
        // columns must not reach the table.
        EvVariante_t_ stored = variant;
        const VariantResults calculated = calcVariante(variant, envelope, setting);
        if (hasVolume(variant)) {
            variants.change(variant);
        } else if (stored.fNettoVolumen != variant.fNettoVolumen) {
            // Without a volume nothing else is stored, but the air volume beside it must not keep its old value.
            stored.fNettoVolumen = variant.fNettoVolumen;
            variants.change(stored);
        }
        for (const Facade& facade : envelope)
            store(facade);
        // The results are kept only after the rows have been written.
        return kept = calculated;
    }
};

namespace {

// EvZone_LAST is the end marker and no zone itself.
void checkZone(EvZone_t_ eZone) {
    ZQ_CHECK(eZone >= EvZone_Deutschland);
    ZQ_CHECK(eZone < EvZone_LAST);
}

void checkMonth(int nMonat) {
    ZQ_CHECK(nMonat >= 1);
    ZQ_CHECK(nMonat <= 12);
}

}  // namespace

ZqCalc::ZqCalc() = default;
ZqCalc::~ZqCalc() = default;

ZqCalc::State& ZqCalc::state() const {
    return partscalc::initialized(state_);
}

void ZqCalc::init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    // A second call does nothing, even with another path.
    if (state_)
        return;
    entryPoint(0, [&] {
        // Two databases with six and four tables make 2 + 10 = 12 calls of `step`. The twelfth
        // exceeds 11 and reports 0 of 0, which marks the end.
        constexpr int steps = 11;
        int done = 0;
        const auto step = [&] {
            const bool finished = ++done > steps;
            if (willOpen)
                willOpen(finished ? 0 : done, finished ? 0 : steps);
        };
        const auto open = [&]<class... Rows>(corehub::CZqConnection& database, RowTable<Rows>&... tables) {
            // One step for the database, then one after each of its tables, in the order they are
            // passed.
            step();
            ((tables = RowTable<Rows>(database), step()), ...);
        };

        auto s = std::make_unique<State>();
        s->moduleFile = {ZqDbContainer, sProjectPath};
        s->catalogue = {ZqDbContainer, ZqDbContainer.getZqCatalogConnection(sProjectPath, "EV")};
        // Each database is upgraded before its tables are opened.
        upgradeModuleFile(*s->moduleFile);
        open(*s->moduleFile, s->projects, s->variants, s->facades, s->components, s->plants, s->strands);
        upgradeCatalogue(*s->catalogue);
        open(*s->catalogue, s->makers, s->catalogueVariants, s->cataloguePlants, s->catalogueStrands);
        // Set last: if opening fails, the object stays uninitialized and init can be called again.
        state_ = std::move(s);
    });
}

void ZqCalc::initCalc(partscalc::ZqCalc& ZqBtCalc) {
    State& s = state();
    // Fails here, and not in the first calculation, if the components were never opened.
    ZqBtCalc.elements(corelib::ZqDbKind_Project);
    s.partsCalc = &ZqBtCalc;
}

RecordsetPtr ZqCalc::Projekt() const {
    return state().projects.recordset();
}

RecordsetPtr ZqCalc::Variante(Kind eKind) const {
    // Both recordsets are fetched before ofKind picks one, so both tables have to be open.
    return partscalc::ofKind(eKind, state().variants.recordset(), state().catalogueVariants.recordset());
}

RecordsetPtr ZqCalc::Fassade() const {
    return state().facades.recordset();
}

RecordsetPtr ZqCalc::Didiraz() const {
    return state().components.recordset();
}

RecordsetPtr ZqCalc::Anlage(Kind eKind) const {
    return partscalc::ofKind(eKind, state().plants.recordset(), state().cataloguePlants.recordset());
}

RecordsetPtr ZqCalc::Strang(Kind eKind) const {
    return partscalc::ofKind(eKind, state().strands.recordset(), state().catalogueStrands.recordset());
}

RecordsetPtr ZqCalc::Hersteller() const {
    return state().makers.recordset();
}

corehub::ConnectionPtr ZqCalc::ZqConnection(Kind eKind) const {
    return partscalc::ofKind(eKind, state().moduleFile.get(), state().catalogue.get());
}

VariantResults ZqCalc::getCalcResultsVariante(bool bCalc) {
    State& s = state();
    // Hands out what was kept for the current variant without calculating; changes to the row
    // since then are not reflected.
    if (!bCalc)
        return s.resultsOf(s.variants.current());
    return s.calculate([&](const Setting& setting) { return s.calculateVariant(s.variants.current(), setting); });
}

FacadeResults ZqCalc::getCalcResultsFassade() {
    State& s = state();
    return s.calculate([&](const Setting& setting) {
        Facade facade = s.load(s.facades.current());
        // The facade calculation needs the volume of its variant; if that row is not found, the
        // default one supplies it. The kept results of the variant are not touched here.
        const float volume = s.variants.find({facade.row.Variante}).value_or(EvVariante_t_{}).fVolumen;
        const FacadeResults results = calcFassade(facade, volume, setting);
        s.store(facade);
        return results;
    });
}

std::vector<VariantSummary> ZqCalc::getCalcResultsVergleich() {
    State& s = state();
    return s.calculate([&](const Setting& setting) {
        std::vector<EvVariante_t_> variants = s.variants.read();
        // Stable, so variants with the same OrderNum keep the order in which they were read.
        std::ranges::stable_sort(variants, {}, &EvVariante_t_::OrderNum);
        std::vector<VariantSummary> summaries;
        // All variants run in one transaction, so if one of them throws, none of the new rows is
        // committed.
        for (const EvVariante_t_& variant : variants)
            summaries.push_back(summaryOf(variant, s.calculateVariant(variant, setting)));
        return summaries;
    });
}

bool ZqCalc::calc() {
    State& s = state();
    return s.calculate([&](const Setting& setting) {
        Facade facade = s.load(s.facades.current());
        // Brings the components up to date without calculating the facade itself. The rows are
        // stored even if one was reported.
        const bool complete = refreshComponents(facade, setting);
        s.store(facade);
        return complete;
    });
}

void ZqCalc::calcKennwerte(bool plantsComplete) {
    State& s = state();
    entryPoint(0, [&] {
        const EvVariante_t_ variant = s.variants.current();
        VariantResults& results = s.resultsOf(variant);
        // Uses the compactness and the envelope kept from the last calculation of this variant, so
        // that has to have run before.
        calcKennwerteVariante(s.project(), variant, results, plantsComplete);
        // Where the ordinance asks for no primary energy, nothing is done, and so nothing is written either.
        if (results.primaryEnergy.required)
            s.variants.change(variant);
    });
}

void ZqCalc::calcLuftwechsel() {
    State& s = state();
    entryPoint(0, [&] {
        const EvVariante_t_ variant = s.variants.current();
        // Replaces only the air change in the kept results; balance and demand stay as they are
        // until the next calculation.
        s.resultsOf(variant).airChange = calcLuftwechselVariante(variant);
        s.variants.change(variant);
    });
}

void ZqCalc::startMessages() {
    state().frame.startMessages();
}

void ZqCalc::getMessages(corelib::CZqErrList& ZqErrList, bool bClear) const {
    state().frame.copyList(ZqErrList, bClear);
}

float ZqCalc::Aussentemp(EvZone_t_ eZone, int nMonat) {
    return entryPoint(0, [&] {
        checkZone(eZone);
        checkMonth(nMonat);
        // Months count from 1 here and from 0 in the table. No state is read, so this also works
        // before init.
        return static_cast<float>(outsideTemperatures(eZone)[nMonat - 1]);
    });
}

std::optional<int> ZqCalc::Strahlung(EvZone_t_ eZone, int nMonat, ZqHimmelsrichtung_t_ eHimmelsrichtung, int eNeigung) {
    return entryPoint(0, [&]() -> std::optional<int> {
        checkZone(eZone);
        ZQ_CHECK(eNeigung >= 0);
        ZQ_CHECK(eNeigung <= 3);
        checkMonth(nMonat);
        // Nothing is returned where there is no table for this zone, direction and inclination,
        // which is different from an irradiance of 0.
        if (const auto& months = irradiance(eZone, getHimmelsrichtungIndex(eHimmelsrichtung), eNeigung))
            return core::roundToInt((*months)[nMonat - 1]);
        return std::nullopt;
    });
}

}  // namespace energycalc
