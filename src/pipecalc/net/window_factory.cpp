/*
 * Holds the one window factory in a function-local static, built on first use, which both
 * functions share.
 */
#include "pipecalc/net/window_factory.h"

namespace pipecalc {

namespace {

WindowFactory& installed() {
    static WindowFactory factory;
    return factory;
}

}  // namespace

void installWindowFactory(WindowFactory factory) {
    installed() = std::move(factory);
}

const WindowFactory& windowFactory() {
    return installed();
}

}  // namespace pipecalc
