/// Gives a control its name in passing: `named("txtMin", panel.edit("Minimum:"))`.
#pragma once

#include <QString>

namespace uikit {

template <class Widget>
Widget* named(const QString& name, Widget* widget) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace uikit
