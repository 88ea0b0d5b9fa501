/*
 * Hands the calculation library a factory that returns a new `NetWindow` per call.
 */
#include "netview/window_class.h"

#include "netview/net_window.h"
#include "pipecalc/net/window_factory.h"

namespace netview {

void installNetWindowClass() {
    pipecalc::installWindowFactory([] { return std::make_unique<NetWindow>(); });
}

}  // namespace netview
