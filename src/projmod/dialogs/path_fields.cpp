#include "projmod/dialogs/path_fields.h"

#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/dialogs/folder_dialog.h"

#include <QRegularExpressionValidator>
#include <QToolButton>

namespace projmod {

QLineEdit* addFolderField(const forms::Panel& panel, const QString& name, const QString& caption) {
    constexpr int roomForAPath = 340;
    QLineEdit* field = panel.edit(caption);
    field->setObjectName(name);
    field->setMinimumWidth(roomForAPath);
    QToolButton* pick = panel.beside().toolButton(forms::icon("folder_open"), "Verzeichnis auswählen", [field] {
        if (const QString chosen = frmSelFolder(field->window()).showForm(field->text()); !chosen.isEmpty())
            field->setText(chosen);
    });
    forms::attach(field, pick);
    return field;
}

QLineEdit* addNameField(const forms::Panel& panel, const QString& name, const QString& caption) {
    QLineEdit* field = panel.edit(caption);
    field->setObjectName(name);
    const QRegularExpression allowed("[^" + QRegularExpression::escape(GetInvalidNameChars()) + "]*");
    field->setValidator(new QRegularExpressionValidator(allowed, field));
    return field;
}

QPushButton* addUsualButtons(forms::Dialog& dialog) {
    QPushButton* ok = dialog.addOk("Ok");
    dialog.addCancel("Abbruch");
    dialog.addHelp();
    forms::setHelpTopic(&dialog, projectCode);
    return ok;
}

bool isFilled(const QLineEdit* field) {
    return field->hasAcceptableInput() && !field->text().trimmed().isEmpty();
}

QString existingFolder(const QString& typed) {
    if (core::folderExists(typed))
        return QDir::cleanPath(QDir(core::resolvePath(typed)).absolutePath());
    core::ui().warn(messageText(Msg::DirectoryMissing, {typed}));
    return {};
}

}  // namespace projmod
