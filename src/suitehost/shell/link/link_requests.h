/// What the CAD-link program may ask for: to open a module file, and to pass a message to its window.
#pragma once

#include <QJsonObject>

namespace suitehost {

class CfrmMDIParent;

/// `line` is one JSON object. Never throws: a malformed request is answered with "error".
QJsonObject answerLinkRequest(CfrmMDIParent& window, const QByteArray& line);

}  // namespace suitehost
