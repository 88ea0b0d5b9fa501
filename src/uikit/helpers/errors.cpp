#include "uikit/helpers/errors.h"

#include "corelib/messages/template.h"

namespace uikit {

void ShowErrObject(const corelib::CZqErrObject& error) {
    if (error.lNumber <= 0)
        return;
    corelib::CZqErrDialog dialog;
    dialog.addZqErrObject(error);
    dialog.show();
}

corelib::CZqErrObject NewErrObject(const core::Error& error) {
    corelib::CZqErrObject object;
    object.initZqBasicError(error);
    return object;
}

void ShowLoadError(const QString& cause) {
    core::ui().fail(
        (cause.isEmpty() ? cause : cause + "\r\n\r\n") +
        corelib::ConvertMsg(
            "Beim Laden ist ein Fehler aufgetreten. Dies kann folgende Ursachen haben: @@n@@@@n@@"
            "1. Die Anlage wurde von einer neueren Programm-Version bearbeitet.@@n@@@@n@@"
            "Installieren Sie die neueste Programm-Version.@@n@@@@n@@"
            "2. Die Datenbanken sind defekt.@@n@@@@n@@"
            "Reparieren Sie die Datenbanken durch 'Datenbanken reparieren/bereinigen' unter dem Menüpunkt: @@n@@"
            "'Projekt' in der Ravuveverurivuved.@@n@@"
            "Sollte dies keinen Erfolg haben, müssen Sie Ihre Sicherungskopie verwenden."));
}

}  // namespace uikit
