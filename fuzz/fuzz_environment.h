/// For the targets whose code builds message frames: a frame built without a parent reads the environment file of a
/// first start, so each process gets one in a home of its own before its first run.
#pragma once

#include "corelib/project/environment.h"
#include "fuzz_support.h"

namespace fuzz {

inline void firstStartEnvironment() {
    static const bool written = [] {
        qputenv("OMNIVAR_HOME", scratchFolder().toUtf8());
        corelib::createDefaultEnvironment();
        return true;
    }();
    (void)written;
}

}  // namespace fuzz
