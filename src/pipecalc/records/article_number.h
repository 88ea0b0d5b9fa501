/// The article number of a valve product: 36 characters, one decimal field per product-data record kind. A field of
/// only "?" stands for any value.
#pragma once

#include "corelib/text/fixed_string.h"
#include "pipecalc/vdi/tga_key.h"

namespace pipecalc {

using RcTgaNr_t_ = corelib::ZqFixedString_t_<36>;

/// The field of a record kind (100, 110, 160, …, 560, 700, 760); `tgaUnknownLevel`, `tgaAnyValue` or
/// `tgaNoNumber` where it has none.
int tgaLevel(const RcTgaNr_t_& number, int level);
/// `tgaAnyValue` fills the field with "?"; a number is written right-aligned with leading zeros.
void setTgaLevel(RcTgaNr_t_& number, int level, int value);
/// 1 when the field is equal or either side holds any value, 0 when different, -1 when either is no number.
int compareTgaLevel(const RcTgaNr_t_& a, const RcTgaNr_t_& b, int level);
/// The fields of the kinds 100 to 560 in order, up to the first that is not 1.
int compareTgaProduct(const RcTgaNr_t_& a, const RcTgaNr_t_& b);

}  // namespace pipecalc
