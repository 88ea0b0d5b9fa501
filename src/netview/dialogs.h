/// The questions the net's model asks, as Qt dialogs.
#pragma once

#include "bldmodel/records/canvas.h"

class QDialog;
class QDialogButtonBox;
class QWidget;

namespace netview {

/// The buttons "OK" and "Abbrechen" at the foot of a dialog, tied to its accept and reject.
QDialogButtonBox* okCancel(QDialog& dialog);

class NetDialogs : public bldmodel::Dialogs {
public:
    explicit NetDialogs(QWidget* parent) : pParent(parent) {}

    /// The next view dialog opens on the page of the background instead of the view.
    void openViewOnBackground(bool background) { bViewOnBackground = background; }
    /// The folder in which the view dialog's choice of a plan starts: that of the open net.
    void startPlanChoiceIn(const QString& folder) { sPlanFolder = folder; }

    QString askDxfFileName(const QString& proposed) override;
    bool editGroupData(corelib::CZqXml& data) override;
    bool askRotateMirror(bldmodel::ZqRotateMirror_t_& values) override;
    void saveFailed() override;
    std::uint32_t chooseRoot(const QString& rootsXml) override;
    bool allowRootChange() override;
    bool editFlags(corelib::CZqXml& settings) override;
    bool editColors(corelib::CZqXml& settings) override;
    bool showOptions(bldmodel::ZqOptions_t_& options) override;
    bool showView(bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset* viewSettings) override;
    bool showFlagMove(std::int32_t& scope, std::int32_t& kind) override;
    void noRoot() override;
    bool querySelection(bool empty) override;
    bool queryDelSelection(std::int32_t count) override;
    bool querySaveNow(const QString& netKind, const QString& path) override;
    bool queryAllVisible() override;
    void setBusy(bool busy) override;

    /// Whether the save under way is one the user agreed to at the timed save's question; it is told as a save by
    /// hand is.
    bool saveAgreed() const { return bSaveAgreed; }

private:
    QWidget* pParent;
    bool bViewOnBackground = false;
    QString sPlanFolder;
    bool bSaveAgreed = false;
};

}  // namespace netview
