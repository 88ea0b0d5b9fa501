/// The floor plan under the net: the window's view-settings file that remembers which DXF lies
/// under it and where, and the view dialog in which the user chooses the projection, the height range
/// and the plan's file, unit, position, colours and layers.
#pragma once

#include "corehub/database/connection.h"
#include "corelib/messages/message_list.h"

namespace netview {
class NetDialogs;
class NetView;
}  // namespace netview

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
    /// The view dialog of the window, on the page of the plan when asked. Takes over what the user confirms,
    /// reports a plan it read and keeps the plan shown before when the new one cannot be read. False when
    /// cancelled.
    bool editView(netview::NetView& view, netview::NetDialogs& dialogs, corelib::CZqErrList& messages,
                  bool onBackground);

private:
    corehub::ConnectionPtr pConnection;
    corelib::RecordsetPtr pSettings;
};

/// Puts the report of a background's load into the window's message list, one message a line: warnings for
/// what of the plan is missing, an error for a load that failed.
void reportDxfMessages(const QStringList& lines, bool loaded, corelib::CZqErrList& messages);

}  // namespace neteditor
