/*
 * Runs work in a trap that prefixes and shows failures, inside a guarded call for whatever escapes
 * it.
 */
#include "platform/core/error_context.h"

namespace core {

bool guardedWith(const QString& context, const std::function<void()>& work) noexcept {
    // Set only after work returns, since guarded also reports success for a failure shown here.
    bool done = false;
    guarded("core->guardedWith", [&] {
        try {
            work();
            done = true;
        } catch (Error& error) {
            error.prepend(context);
            error.show();
        } catch (const std::exception& error) {
            Error(context + QString::fromUtf8(error.what())).show();
        }
    });
    return done;
}

}  // namespace core
