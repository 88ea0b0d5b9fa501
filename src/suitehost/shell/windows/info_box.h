/// The box that lists the installed modules with their version and date.
#pragma once

#include "platform/forms/form.h"
#include "suitehost/shell/product.h"

namespace suitehost {

class frmInfo_t_ : public forms::Dialog {
public:
    frmInfo_t_(const Product& product, const QString& activeModule);
};

}  // namespace suitehost
