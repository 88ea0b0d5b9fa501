/*
 * Copies one element from the global catalogue to the project, first its own record and then the
 * detail rows of its group, both under the same keys. It works on clones of the recordsets. The
 * user is asked before the transaction begins, so none is open while the question waits.
 */
#include "partsmod/elements/take_over.h"

#include "platform/core/ui.h"

namespace partsmod {

using corelib::ZqDbKind_Catalog;
using corelib::ZqDbKind_Project;

namespace {

bool mayReplace(const QString& shortName, const QString& name) {
    const QString question = QString("Der lokale Katalog enthält bereits das Element '%1' (%2).\n\n"
                                     "Soll es samt Aufbau durch das Element des globalen Katalogs ersetzt werden?\n"
                                     "Bei 'Nein' wird das vorhandene Element übernommen.")
                                 .arg(shortName, name);
    return core::ui().message({question, core::Icon::Question, core::Buttons::YesNo, 1}) == core::Answer::Yes;
}

void copyBlock(const RecordsetPtr& from, const RecordsetPtr& to, const corelib::Values& keys) {
    // Without source rows the target is left alone. Otherwise the recordset already stands on the
    // first row, hence the test at the end of the loop.
    if (!from->readBlockOf(keys))
        return;
    to->readBlockOf(keys);
    do {
        to->setTemplate(from->Template());
        to->update();
    } while (from->Next());
    if (to->Numeric())
        to->updateBlock();
}

}  // namespace

void copyIntoProject(const CBTData_t_& data, BtElemGroup_t_ group, const QString& shortName) {
    const corelib::Values keys{group, shortName};
    const RecordsetPtr source = data.ZqBtCalc().Element(ZqDbKind_Catalog)->clone();
    const RecordsetPtr target = data.ZqBtCalc().Element(ZqDbKind_Project)->clone();
    const bool exists = target->seek(keys);
    // An element missing from the global catalogue ends the call before any question is put.
    if (!source->seek(keys) || (exists && !mayReplace(shortName, target->text("Name"))))
        return;
    target->transact([&] {
        // The old record goes first, since the new one takes the same keys.
        if (exists)
            target->del();
        copyBlock(source, target, keys);
        copyBlock(data.BtElemGroupToZqRs(group, ZqDbKind_Catalog)->clone(),
                  data.BtElemGroupToZqRs(group, ZqDbKind_Project)->clone(), keys);
    });
}

}  // namespace partsmod
