/*
 * Fills a selection list whose stored values come from the place in a sixteen-part circle, so the
 * coarse and the fine list share their numbers.
 */
#include "partscalc/rules/compass.h"

namespace partscalc {

void AddEnumsHimmelsrichtung(datalink::CEnumsCollection& colEnums, bool bGroundContact, bool bEightDirections,
                             bool bEmptyEntry, bool bHorizontal) {
    static constexpr std::array directions{"N", "NNO", "NO", "NOO", "O", "SOO", "SO", "SSO",
                                           "S", "SSW", "SW", "SWW", "W", "NWW", "NW", "NNW"};
    constexpr int horizontal = 17;
    constexpr int groundContact = 19;

    if (bEmptyEntry)
        colEnums.AddEnum(0, "");
    // A step of 2 skips the intermediate directions without renumbering: "O" has index 4 and so
    // value 5 in both lists.
    for (int i = 0; i < std::ssize(directions); i += bEightDirections ? 2 : 1)
        colEnums.AddEnum(i + 1, directions[i]);
    if (bHorizontal)
        colEnums.AddEnum(horizontal, "HO = Horizontal");
    if (bGroundContact)
        colEnums.AddEnum(groundContact, "ERD = erdreich berührt");
}

}  // namespace partscalc
