#include "projmod/storage/questions.h"

#include "corelib/messages/template.h"
#include "projmod/storage/module_files.h"

namespace projmod {
namespace {

constexpr int noButton = 1;

}  // namespace

bool confirmLoss(const QString& question, core::Icon icon) {
    return core::ui().message({question, icon, core::Buttons::YesNo, noButton}) == core::Answer::Yes;
}

core::Answer askToOverwrite(const QString& path, core::Buttons buttons) {
    const QString question = corelib::ConvertMsg("Die Datei @@n@@@@1, Dateipfad@@@@n@@exitiert bereits.@@n@@"
                                                 "Soll die Datei unwiderruflich überschrieben werden?",
                                                 {path});
    return core::ui().message({question, core::Icon::Information, buttons, noButton});
}

bool refusedAsInUse(const QString& path) {
    if (!ShareFile(path))
        return false;
    core::ui().inform(
        corelib::ConvertMsg("Auf das Modul@@n@@@@1, Pfad auf das Modul@@@@n@@wird noch zugegriffen!", {path}));
    return true;
}

}  // namespace projmod
