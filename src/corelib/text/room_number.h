/// A room's identity: building, storey, flat and room, as one text and in parts.
#pragma once

#include "corelib/text/fixed_string.h"

namespace corelib {

struct ZqRaumNrTeile_t_;

/// The form that is stored and shown, "BBB.SSSSS.FFFF.RRRR". The separators are points or blanks.
class ZqRaumNr_t_ : public ZqFixedString_t_<19> {
public:
    using ZqFixedString_t_::ZqFixedString_t_;
    ZqRaumNr_t_() = default;
    explicit ZqRaumNr_t_(const ZqRaumNrTeile_t_& parts);
    /// Leaves the separators as they are.
    ZqRaumNr_t_& operator=(const ZqRaumNrTeile_t_& parts);

    /// Step the room part within 1 to 9999. False, with nothing changed, if it is no such number or at the end.
    bool next();
    bool prev();

    void setPoints(bool points);
    /// Each part within its own field.
    void toRight() override;
    void toLeft() override;

private:
    bool step(int by);
};

/// The form that is compared. Numbers are in order only if they are aligned to the right.
struct ZqRaumNrTeile_t_ {
    ZqFixedString_t_<3> Buil;
    ZqFixedString_t_<5> Flor;
    ZqFixedString_t_<4> Unit;
    ZqFixedString_t_<4> Room;

    ZqRaumNrTeile_t_() = default;
    ZqRaumNrTeile_t_(const ZqFixedString_t_<3>& building, const ZqFixedString_t_<5>& storey,
                     const ZqFixedString_t_<4>& flat, const ZqFixedString_t_<4>& room);
    ZqRaumNrTeile_t_(const ZqRaumNr_t_& number);
    /// The text is split at the fixed places, whatever its separators are.
    explicit ZqRaumNrTeile_t_(const QString& text);
    explicit ZqRaumNrTeile_t_(const char* utf8);

    void toRight();
    void toLeft();

    /// Read if the first argument is given, else write.
    std::uint32_t io(std::istream* input, std::ostream* output);
    void io(CZqSaxRead* reader, CZqSaxWrite* writer);

    auto operator<=>(const ZqRaumNrTeile_t_&) const = default;
};

}  // namespace corelib
