/// The 3D window of a net is a widget, so the library that has it installs the way to make one here; the class
/// table of the automation layer makes its windows through it.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace pipecalc {

using WindowFactory = std::function<std::unique_ptr<QObject>()>;

/// Null removes it.
void installWindowFactory(WindowFactory factory);
/// Empty while none is installed.
const WindowFactory& windowFactory();

}  // namespace pipecalc
