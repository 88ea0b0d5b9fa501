/*
 * Looks a switch up in the settings under its group and name and tells whether its value equals a
 * given text. The debug and stress variants only fix the group. A missing switch is stored with
 * its default on the way, so even a query can write and can throw.
 */
#include "corelib/errors/switches.h"

#include "platform/core/settings.h"

namespace corelib::zq_ini {

Error_t_::Error_t_(const QString& name, Position where)
    : ClassError(ErrorType::CannotCreateKey, "IniError: Couldn't create key in registry: " + name, where) {}

bool readIni(const QString& group, const QString& name, const QString& compareText, const QString& defaultText) {
    const QString key = group + '/' + name;
    const std::optional<QString> stored = core::setting(key);
    if (!stored) {
        try {
            core::setSetting(key, defaultText);
        } catch (const core::Error& cause) {
            // Without the debug hook, which would read a switch in turn.
            Error_t_ error(name);
            error.addErrorInfo(cause.description());
            throw error;
        }
    }
    // A switch just created answers by its default too, since `stored` is still empty.
    return stored.value_or(defaultText).compare(compareText, Qt::CaseInsensitive) == 0;
}

bool readDebugIni(const QString& name, const QString& compareText, const QString& defaultText) {
    return readIni("debug", name, compareText, defaultText);
}

bool readStressIni(const QString& name, const QString& compareText, const QString& defaultText) {
    return readIni("stress", name, compareText, defaultText);
}

}  // namespace corelib::zq_ini
