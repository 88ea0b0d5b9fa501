/// The options of a repair or clean-up of databases, and the dialog that asks for them.
#pragma once

#include "platform/forms/form.h"

namespace projmod {

class UCDBRepBer_t_ final : public forms::Form {
public:
    explicit UCDBRepBer_t_(QWidget* parent = nullptr);

    /// Whether the standard catalogues are cleaned too.
    bool StandardKataloge() const;

private:
    QCheckBox* cbStandardKataloge;
};

class frmRepKomp_t_ final : public forms::Dialog {
public:
    explicit frmRepKomp_t_(QWidget* parent = nullptr);

    /// False if the user cancels; the argument then stays as it is.
    bool showForm(bool& bStandardKataloge);

private:
    UCDBRepBer_t_* options_;
};

}  // namespace projmod
