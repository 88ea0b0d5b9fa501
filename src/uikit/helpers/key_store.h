/// Named texts and whole numbers under keys, kept among the user's settings.
#pragma once

#include "platform/core/variant.h"

namespace uikit {

/// Names compare without regard to case. Nothing throws: `succeeded` tells how the last call went.
class CZQRegestry {
public:
    enum class Root { CurrentUser, LocalMachine };

    bool ExistKey(Root root, const QString& key);
    bool ExistField(Root root, const QString& key, const QString& name);
    void CreateKey(Root root, const QString& key);
    bool DeleteKey(Root root, const QString& key);
    /// True if the key exists, whether or not it had the value.
    bool DeleteField(Root root, const QString& key, const QString& name);
    /// Empty if there is none.
    core::Variant value(Root root, const QString& key, const QString& name);
    /// The key must exist. Anything but a text or a whole number is not written.
    void setValue(Root root, const QString& key, const QString& name, const core::Variant& value);

    bool succeeded() const { return succeeded_; }

private:
    bool succeeded_ = false;
};

}  // namespace uikit
