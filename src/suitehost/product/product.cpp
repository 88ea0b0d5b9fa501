#include "suitehost/product/product.h"

namespace suitehost {

Product omnivar() {
    Product product;
    return product;
}

}  // namespace suitehost
