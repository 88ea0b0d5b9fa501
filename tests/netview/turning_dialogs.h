/// The window's dialogs for the tests that turn or mirror a selection.
#pragma once

#include "scripted_dialogs.h"

namespace netview_tests {

/// Says yes to every question and turns or mirrors as the test sets.
struct TurningDialogs : ScriptedDialogs {
    bool askRotateMirror(bldmodel::ZqRotateMirror_t_& values) override {
        values = turn;
        return true;
    }
    bldmodel::ZqRotateMirror_t_ turn;
};

}  // namespace netview_tests
