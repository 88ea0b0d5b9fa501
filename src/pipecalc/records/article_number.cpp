#include "pipecalc/records/article_number.h"

// The record keeps its key as a fixed string; the level rules are those of the catalogue.
namespace pipecalc {

int tgaLevel(const RcTgaNr_t_& number, int level) {
    return vdiGetKeyLevel(level, number.text());
}

void setTgaLevel(RcTgaNr_t_& number, int level, int value) {
    QString text = number.text();
    vdiSetKeyLevel(level, text, value);
    number = RcTgaNr_t_(text);
}

int compareTgaLevel(const RcTgaNr_t_& a, const RcTgaNr_t_& b, int level) {
    return vdiCompareKeyLevel(level, a.text(), b.text());
}

int compareTgaProduct(const RcTgaNr_t_& a, const RcTgaNr_t_& b) {
    return vdiCompareProductKeys(a.text(), b.text());
}

}  // namespace pipecalc
