/// The floor plan under the net: the window's view-settings file that remembers which DXF lies
/// under it and where, and the view dialog in which the user chooses the projection, the height range
/// and the plan's file, unit, position, colours and layers.
#pragma once

#include "corehub/database/connection.h"
#include "corelib/messages/message_list.h"

#include <QTemporaryDir>

#include <memory>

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
    /// Opens the file of the net and binds it to the view's window. Loads the background it names, from the cache
    /// when that matches. A net without the file works on an empty one kept aside: the file beside the net is
    /// written only once the view dialog gives it a plan to remember.
    void attach(netview::NetView& view, const QString& basePath, corelib::CZqErrList& messages);
    corelib::IZqRecordset* recordset() const { return pSettings.get(); }
    /// The view dialog of the window, on the page of the plan when asked. Takes over what the user confirms,
    /// reports a plan it read and keeps the plan shown before when the new one cannot be read. False when
    /// cancelled.
    bool editView(netview::NetView& view, netview::NetDialogs& dialogs, corelib::CZqErrList& messages,
                  bool onBackground, bool* reported = nullptr);

private:
    /// Opens the file at `path` and binds its table to the view's window.
    void bind(netview::NetView& view, const QString& path);
    /// Puts the file kept aside beside the net and binds that one.
    void keep(netview::NetView& view);

    corehub::ConnectionPtr pConnection;
    corelib::RecordsetPtr pSettings;
    QString sPath;  ///< the file beside the net
    /// Holds the file of a net that has none beside it yet.
    std::unique_ptr<QTemporaryDir> pAside;
};

/// Puts the report of a background's load into the window's message list, one message a line, each with the
/// number and kind of its cause from 9100 on: warnings for what of the plan is missing, errors for why a load
/// failed, notes for the plan's unit and size and where it was moved to. A plan that was read but is not to be
/// shown (`shown` false) is told so at the end.
void reportDxfMessages(const QStringList& lines, bool loaded, corelib::CZqErrList& messages, bool shown = true);

/// What a message of that report means and what the user can do about it; empty for a number that is none of them.
/// Where the meaning depends on it, the text follows whether a plan is shown now (`planShown`).
QString dxfMessageDescription(std::int32_t number, bool planShown = true);

}  // namespace neteditor
