/// Handing a project archive to the user's mail program.
#pragma once

#include <QString>

#include <functional>

namespace projmod {

/// The setting that holds the address to which project mails go.
inline constexpr const char* mailRecipientKey = "mail/DefaultMailRecipient";

/// Opens a new mail for the user to complete and send. Where the desktop cannot attach a file, its path goes to
/// the clipboard. `failed` runs after the user has been told that no mail program took the mail, which the desktop
/// may tell only once the call has returned.
void SendEMailByMailClient(const QString& sAttachment, const QString& sWorker,
                           const std::function<void()>& failed = {});

}  // namespace projmod
