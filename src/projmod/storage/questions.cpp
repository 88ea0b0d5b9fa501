/*
 * Asks the user before data is overwritten or lost and turns the answer into a decision. The
 * askToOverwrite functions return the raw answer, which replacingAfter maps to a Replacing value,
 * calling refusedAsInUse when the answer was Yes.
 */
#include "projmod/storage/questions.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "projmod/common/names.h"
#include "projmod/storage/module_files.h"

namespace projmod {
namespace {

// Counted from 0, so that 1 marks No, the button after Yes, and a hasty Enter changes nothing.
constexpr int noButton = 1;

}  // namespace

bool confirmLoss(const QString& question, core::Icon icon) {
    return core::ui().message({question, icon, core::Buttons::YesNo, noButton}) == core::Answer::Yes;
}

core::Answer askToOverwriteModule(const QString& path, core::Buttons buttons) {
    const QString question = corelib::ConvertMsg(
        "Die @@1,Anlagenbeschreibung@@-Anlage @@2, Anlagenname@@ im Projektverzeichnis @@n@@@@3, Verzeichnisname@@ "
        "existiert bereits.@@n@@Soll die Anlage unwiderruflich überschrieben werden?",
        {applib::CZqModulDefs::GetModulDescription(moduleCodeOf(path)), corelib::CPRFunc_t_::FileNameToModulName(path),
         parentFolder(path)});
    return core::ui().message({question, core::Icon::Question, buttons, noButton});
}

core::Answer askToOverwrite(const QString& path, core::Buttons buttons) {
    const QString question = corelib::ConvertMsg("Die Datei @@n@@@@1, Dateipfad@@@@n@@exitiert bereits.@@n@@"
                                                 "Soll die Datei unwiderruflich überschrieben werden?",
                                                 {path});
    return core::ui().message({question, core::Icon::Information, buttons, noButton});
}

bool refusedAsInUse(const QString& path) {
    // ShareFile also answers true when its test fails, so a file whose state is unknown is refused
    // too.
    if (!ShareFile(path))
        return false;
    core::ui().inform(
        corelib::ConvertMsg("Auf das Modul@@n@@@@1, Pfad auf das Modul@@@@n@@wird noch zugegriffen!", {path}));
    return true;
}

Replacing replacingAfter(core::Answer answer, const QString& target) {
    if (answer == core::Answer::Cancel)
        return Replacing::stop;
    if (answer != core::Answer::Yes)
        return Replacing::no;
    // The target is tested after a Yes alone: a No leaves it untouched, so whether it is in use
    // does not matter then.
    return refusedAsInUse(target) ? Replacing::stop : Replacing::yes;
}

}  // namespace projmod
