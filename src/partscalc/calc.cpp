/*
 * Runs the calculation over two sides, the module file and its catalogue, each with a leased
 * connection and the tables opened on it. `init` fills both before it publishes the state; from
 * then on the accessors pick a side by kind. A calculation takes the current row of the element
 * table, files its findings as messages, and stores the result together with the multi-surface
 * elements that depend on it. The result is also kept in memory, and the diffusion results are
 * served from there.
 */
#include "partscalc/calc.h"

#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "corelib/messages/frame.h"
#include "partscalc/first_start.h"
#include "partscalc/server/access.h"
#include "partscalc/server/component_database.h"
#include "partscalc/server/old_format.h"
#include "platform/core/paths.h"

namespace partscalc {

using corelib::entryPoint;
using corelib::RecordsetPtr;
using Outcome = ZqCalc::Outcome;

namespace {

// Message fields go by position: group and short name first, then either the sum of the shares or,
// for a finding with a row above 0, its row, group and name.
void report(corelib::ZqFrame_t_& frame, const ElementKey& element, const Finding& finding) {
    core::Variant::Array fields{element.Gruppe, element.KurzBez};
    if (finding.number == ZqCalc_RW_MEHRELEM_SUM_NOT_100)
        fields.emplace_back(finding.shareSum);
    else if (finding.row > 0)
        fields.insert(fields.end(), {finding.row, finding.group, finding.name});
    const bool isWarning = finding.number == ZqCalc_RW_WALL_THICK_ZERO || finding.number == ZqCalc_RW_A_NEGATIV;
    frame.ZqErrorMsg(corelib::ZqModulBT, finding.number,
                     isWarning ? corelib::ZqErrKindWarning : corelib::ZqErrKindError, std::move(fields));
}

}  // namespace

struct ZqCalc::State {
    struct Side {
        // Declared before `tables` and so destroyed after them, since the tables work on this
        // connection.
        corehub::ConnectionLease connection;
        std::optional<ComponentDatabase> tables;
    };

    Side project;
    Side catalogue;
    corelib::ZqFrame_t_ frame;
    Kind lastKind = corelib::ZqDbKind_Project;
    CalculatedElement last;

    Side& side(Kind eKind) { return ofKind(eKind, project, catalogue); }
    // The dereference holds because `init` sets `state_` only after both sides have their tables.
    ComponentDatabase& tables(Kind eKind) { return *side(eKind).tables; }

    // A multi-surface element takes its values from the elements it is made of, so each one that uses the element
    // just stored is worked out again. One that cannot be calculated now keeps what it has, as it would when shown.
    static void recalculateUsers(ComponentDatabase& database, const ElementKey& changed) {
        const std::vector<ElementKey> users = database.multiSurfaceUsers(changed);
        for (const ElementKey& user : users) {
            const std::optional<BtElement_t_> element = database.element(user);
            if (!element)
                continue;
            const CalculatedElement calculated =
                ElementCalculator(database).calculate(*element, ElementCalculator::Scope::Complete);
            if (!calculated.failed())
                database.store(calculated);
        }
    }

    Outcome calculateCurrent(Kind eKind) {
        ComponentDatabase& database = tables(eKind);
        // Cleared first, so that a run that stops early leaves no results of an earlier element.
        last = {};
        lastKind = eKind;
        Outcome outcome = Outcome::NoElement;
        entryPoint(0, [&] {
            const BtElement_t_ element = database.elementTable.current();
            // Only checks that the key is stored; the calculation takes the recordset's current
            // row, not the one found here.
            if (!database.element(element.id))
                return;
            last = ElementCalculator(database).calculate(element, ElementCalculator::Scope::Complete);
            for (const Finding& finding : last.findings)
                report(frame, element.id, finding);
            // Stands after the reporting, so that a failure has its messages too, and before the
            // transaction, so that nothing is written.
            if (last.failed()) {
                outcome = Outcome::Failed;
                last.valid = false;
                return;
            }
            side(eKind).connection->transact([&] {
                // Stored before the users are worked out, because they take the new values from
                // the database. One transaction holds both steps.
                database.store(last);
                recalculateUsers(database, element.id);
            });
            outcome = last.valid ? Outcome::Valid : Outcome::Incomplete;
        });
        return outcome;
    }
};

ZqCalc::ZqCalc() = default;
ZqCalc::~ZqCalc() = default;

ZqCalc::State& ZqCalc::state() const {
    return initialized(state_);
}

void ZqCalc::init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath) {
    if (state_)
        return;
    entryPoint(0, [&] {
        // Built aside and moved into `state_` at the end: an exception on the way leaves `state_`
        // empty, so `init` can be tried again.
        auto s = std::make_unique<State>();
        // A damaged catalogue is refused by its name and its fault, as the module file is, before anything reads it.
        if (const QString catalogue = ZqDbContainer.catalogPath(sProjectPath, "BT"); core::fileExists(catalogue))
            corehub::requireSoundFile(catalogue, catalogueDatabase());
        s->project.connection = {ZqDbContainer, sProjectPath};
        s->catalogue.connection = {ZqDbContainer, ZqDbContainer.getZqCatalogConnection(sProjectPath, "BT")};
        // Counts on across both sides, towards twice the table count.
        int done = 0;
        for (State::Side* side : {&s->project, &s->catalogue}) {
            // Checked before any table of that side is opened.
            if (side->connection->getConnectionVersion() > corehub::firstVersion)
                throw corelib::ZqExceptionError_t_("connection has newer version");
            side->tables.emplace(*side->connection, [&] {
                if (willOpen)
                    willOpen(++done, 2 * ComponentDatabase::tableCount);
            });
        }
        // Needs both sides open. Moving the `unique_ptr` below leaves the state at its address, so
        // the catalogue tables passed here stay where they are.
        s->project.tables->setCatalogue(*s->catalogue.tables);
        state_ = std::move(s);
        if (willOpen)
            willOpen(0, 0);
    });
}

RecordsetPtr ZqCalc::Baustoff(Kind eKind) const {
    return state().tables(eKind).materialTable.recordset();
}

RecordsetPtr ZqCalc::Element(Kind eKind) const {
    return state().tables(eKind).elementTable.recordset();
}

RecordsetPtr ZqCalc::Wand(Kind eKind) const {
    return state().tables(eKind).layerTable.recordset();
}

RecordsetPtr ZqCalc::FensterTueren(Kind eKind) const {
    return state().tables(eKind).windowTable.recordset();
}

RecordsetPtr ZqCalc::Mehrflaechen(Kind eKind) const {
    return state().tables(eKind).partTable.recordset();
}

RecordsetPtr ZqCalc::Gruppe(Kind eKind) const {
    return state().tables(eKind).memberTable.recordset();
}

corehub::ConnectionPtr ZqCalc::ZqConnection(Kind eKind) const {
    return state().side(eKind).connection.get();
}

std::vector<ElementKey> ZqCalc::multiSurfaceUsers(Kind eKind, const ElementKey& key) const {
    ComponentDatabase& database = state().tables(eKind);
    return database.element(key) ? std::vector<ElementKey>() : database.multiSurfaceUsers(key);
}

std::vector<ElementKey> ZqCalc::groupUsers(Kind eKind, const ElementKey& key) const {
    ComponentDatabase& database = state().tables(eKind);
    return database.element(key) ? std::vector<ElementKey>() : database.groupUsers(key);
}

ElementSource& ZqCalc::elements(Kind eKind) const {
    return state().tables(eKind);
}

ZqCalc::Outcome ZqCalc::calculate(Kind eKind) {
    return state().calculateCurrent(eKind);
}

const DiffusionResults& ZqCalc::getWasserdampfDiffResults() const {
    static const DiffusionResults none;
    State& s = state();
    const BtElement_t_ current = s.tables(s.lastKind).elementTable.current();
    // Compared by key, so moving the recordset away gives the empty results and moving it back
    // brings the others again. The reference points into `last`, which the next calculation
    // overwrites.
    return keyOf(current) == keyOf(s.last.element) ? s.last.diffusion : none;
}

void ZqCalc::startMessages() {
    state().frame.startMessages();
}

void ZqCalc::getMessages(corelib::CZqErrList& ZqErrList, bool bClear) {
    // Copied before the clearing, which would otherwise leave nothing to hand over.
    state().frame.copyList(ZqErrList, bClear);
    if (bClear)
        startMessages();
}

void ZqCalc::convert(const QString& sPath, Kind eKind) {
    const OldFormat format{.folder = "bt", .firstTable = 1001};
    // The targets are the recordsets of the chosen side. `willConvert` is passed on as it stands,
    // so it has to be set before the call.
    convertTables(state().tables(eKind).recordsets(), format, sPath, willConvert);
}

}  // namespace partscalc
