/// The floor plan under the net: the window's view-settings file that remembers which DXF lies
/// under it and where, and the dialog in which the user chooses the file, its unit and position,
/// the colours and the layers shown.
#pragma once

#include "corehub/database/connection.h"
#include "corelib/messages/message_list.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;

namespace netview {
class NetView;
}

namespace neteditor {

/// The view settings of one net window, kept in "<base>_dxf.zq3" beside the net: one record per
/// background with "DxfPath", "PosX", "PosY", "PosZ" (m), "DxfUnit" (metres per drawing unit),
/// "DxfVisible" and "DxfColored".
class DxfSettings {
public:
    static QString filePath(const QString& basePath);
    /// Opens (and makes, when missing) the file of the net and binds it to the view's window.
    /// Loads the background it names, from the cache when that matches.
    void attach(netview::NetView& view, const QString& basePath, corelib::CZqErrList& messages);
    corelib::IZqRecordset* recordset() const { return pSettings.get(); }

private:
    corehub::ConnectionPtr pConnection;
    corelib::RecordsetPtr pSettings;
};

/// Puts the report of a background's load into the window's message list, one message a line: warnings for
/// what of the plan is missing, an error for a load that failed.
void reportDxfMessages(const QStringList& lines, bool loaded, corelib::CZqErrList& messages);

class DxfBackgroundDialog : public QDialog {
    Q_OBJECT
public:
    DxfBackgroundDialog(netview::NetView& view, DxfSettings& settings, corelib::CZqErrList& messages,
                        QWidget* parent = nullptr);

    /// Stores the choices, loads the background when the file or its unit changed, and shows it.
    void apply();

private:
    void chooseFile();
    /// Reads the file now, so that its layers can be chosen before the dialog closes.
    bool load();
    void fillLayers();
    void takeLayers();

    netview::NetView& rView;
    DxfSettings& rSettings;
    corelib::CZqErrList& rMessages;
    QLineEdit* pPath;
    QComboBox* pUnit;
    QDoubleSpinBox* pPos[3];
    QCheckBox* pShown;
    QCheckBox* pColored;
    QListWidget* pLayers;
};

}  // namespace neteditor
