#include "projmod/dialogs/name_dialogs.h"

#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/core/twips.h"
#include "platform/core/ui.h"
#include "platform/forms/form.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"

#include <QRegularExpressionValidator>

namespace projmod {
namespace {

constexpr int pathWidth = core::toPixels(6600);
constexpr int nameWidth = core::toPixels(3300);

class NameDialog final : public forms::Dialog {
public:
    NameDialog(const QString& title, const QString& prompt, const QString& proposal)
        : Dialog(title), name_(body().edit(prompt)) {
        name_->setObjectName("zqtbName");
        name_->setMinimumWidth(nameWidth);
        name_->setText(proposal);
        name_->selectAll();
        allowOnlyNames(*name_);

        const auto enableOk = [this, ok = addOk("Ok")] { ok->setEnabled(!name().isEmpty()); };
        connect(name_, &QLineEdit::textChanged, this, enableOk);
        enableOk();
        addCancel();
    }

    void showPlace(const QString& path, const QString& helpTopic) {
        QLineEdit* place = body().edit("Pfad:", path);
        place->setMinimumWidth(pathWidth);
        forms::setLocked(place, true);
        forms::setHelpTopic(this, helpTopic);
        addHelp();
    }

    void lockName() {
        name_->deselect();
        forms::setLocked(name_, true);
    }

    QString ask(std::function<bool(const QString&)> accepts = {}) {
        accepts_ = std::move(accepts);
        return run() ? name() : QString();
    }

protected:
    bool apply() override { return !accepts_ || accepts_(name()); }

private:
    /// Blanks before or after a name are typed by mistake; no folder or file is named with them.
    QString name() const { return name_->text().trimmed(); }

    QLineEdit* name_;
    std::function<bool(const QString&)> accepts_;
};

bool isFreeProjectName(const QString& folder, const QString& name) {
    if (!IsValidName(name)) {
        core::ui().inform(corelib::ConvertMsg("Der Projektname '@@1, Name des Projekts@@' enhält ungültige "
                                              "Zeichen.@@n@@ Nicht erlaubt sind: @@2, Zeichenfolge@@",
                                              {name, GetInvalidNameChars()}));
        return false;
    }
    if (core::folderExists(corelib::CPRFunc_t_::ProjNameToPath(folder, name))) {
        core::ui().inform(GetMsg(Msg::EnteredProjectExists));
        return false;
    }
    return true;
}

}  // namespace

QString frmInput::GetName(const QString& sCaption, const QString& sBezeichnung, const QString& sDefaultName) {
    return NameDialog(sCaption, sBezeichnung, sDefaultName).ask();
}

QString frmNewModul::GetModulName(const QString& sPath, const QString& sName, bool bChangeName) {
    NameDialog dialog("Neue Anlage", "Name:", sName);
    dialog.showPlace(sPath, "PR#12200");
    if (!bChangeName)
        dialog.lockName();
    return dialog.ask();
}

QString frmNewProject::GetProjectPath(const QString& sDefaultPath) {
    NameDialog dialog("Neues Projekt anlegen", "Projektname:", {});
    dialog.showPlace(sDefaultPath, "PR#12250");
    const QString name = dialog.ask([&](const QString& typed) { return isFreeProjectName(sDefaultPath, typed); });
    return name.isEmpty() ? name : corelib::CPRFunc_t_::ProjNameToPath(sDefaultPath, name);
}

void allowOnlyNames(QLineEdit& field) {
    const QRegularExpression allowed("[^" + QRegularExpression::escape(GetInvalidNameChars()) + "]*");
    field.setValidator(new QRegularExpressionValidator(allowed, &field));
}

}  // namespace projmod
