/*
 * Grows screen rectangles around points or other rectangles, and moves a rectangle's two corners
 * to or from a document.
 */
#include "bldmodel/records/values.h"

#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"

#include <utility>

namespace bldmodel {

ZqRect_t_& ZqRect_t_::add(const ZqPoint_t_& p) {
    // The empty rectangle must not take part in min and max: (5,7) added to (0,0)-(-1,-1) would
    // give (0,0)-(5,7) instead of (5,7)-(5,7).
    if (!isJustified())
        return *this = ZqRect_t_(p, p);
    x1 = std::min(x1, p.x);
    y1 = std::min(y1, p.y);
    x2 = std::max(x2, p.x);
    y2 = std::max(y2, p.y);
    return *this;
}

ZqRect_t_& ZqRect_t_::add(const ZqRect_t_& r) {
    if (!r.isJustified())
        return *this;
    if (!isJustified())
        return *this = r;
    add(ZqPoint_t_(r.x1, r.y1));
    return add(ZqPoint_t_(r.x2, r.y2));
}

void ZqRect_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer) {
    ZQ_CHECK(reader || writer);
    // One lambda serves both directions, so the names and their order cannot drift apart; with
    // both arguments given, the reader wins.
    const auto corner = [&](const char* name, std::int32_t& x, std::int32_t& y) {
        if (reader) {
            reader->readBranch(name);
            x = reader->readLeaveInt("X");
            y = reader->readLeaveInt("Y");
        } else {
            writer->pushBranch(name);
            writer->addLeave("X", x);
            writer->addLeave("Y", y);
            writer->popBranch();
        }
    };
    corner("LU", x1, y1);
    corner("RD", x2, y2);
}

}  // namespace bldmodel
