#include "pipecalc/records/article_number.h"

#include <array>

namespace pipecalc {
namespace {

struct LevelPlace {
    int level;
    int position;
    int width;
};

constexpr std::array<LevelPlace, 17> places{{{100, 0, 2},
                                             {110, 2, 2},
                                             {160, 4, 2},
                                             {200, 6, 2},
                                             {250, 8, 2},
                                             {260, 10, 2},
                                             {300, 12, 2},
                                             {350, 14, 2},
                                             {360, 16, 2},
                                             {400, 18, 2},
                                             {450, 20, 2},
                                             {460, 22, 2},
                                             {500, 24, 2},
                                             {550, 26, 2},
                                             {560, 28, 2},
                                             {700, 30, 4},
                                             {760, 34, 2}}};

const LevelPlace* placeOf(int level) {
    for (const LevelPlace& place : places)
        if (place.level == level)
            return &place;
    return nullptr;
}

}  // namespace

int tgaLevel(const RcTgaNr_t_& number, int level) {
    const LevelPlace* place = placeOf(level);
    if (!place)
        return tgaUnknownLevel;
    const QStringView field = number.view().mid(place->position, place->width);
    if (field.count(u'?') == field.size())
        return tgaAnyValue;
    for (QChar c : field)
        if (!c.isDigit() && c != u'+' && c != u'-')
            return tgaNoNumber;
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? value : tgaNoNumber;
}

void setTgaLevel(RcTgaNr_t_& number, int level, int value) {
    const LevelPlace* place = placeOf(level);
    if (!place)
        return;
    const QString text = value == tgaAnyValue ? QString(place->width, u'?')
                                              : QString::number(value).rightJustified(place->width, u'0', true);
    for (int i = 0; i < place->width; ++i)
        number[place->position + i] = text[i].unicode();
}

int compareTgaLevel(const RcTgaNr_t_& a, const RcTgaNr_t_& b, int level) {
    const int left = tgaLevel(a, level);
    const int right = tgaLevel(b, level);
    if (left == tgaAnyValue || right == tgaAnyValue)
        return (left < tgaAnyValue || right < tgaAnyValue) ? -1 : 1;
    if (left < tgaAnyValue || right < tgaAnyValue)
        return -1;
    return left == right ? 1 : 0;
}

int compareTgaProduct(const RcTgaNr_t_& a, const RcTgaNr_t_& b) {
    for (const LevelPlace& place : places) {
        if (place.level > 560)
            break;
        const int result = compareTgaLevel(a, b, place.level);
        if (result != 1)
            return result;
    }
    return 1;
}

}  // namespace pipecalc
