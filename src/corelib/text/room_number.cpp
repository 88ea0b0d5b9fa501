/*
 * Converts a room number between one text of 19 characters and its four parts, and steps or aligns
 * it. An edit of the text splits it into a temporary `ZqRaumNrTeile_t_`, changes that and assigns
 * it back, which leaves the separators alone. Until that last assignment the number itself is
 * untouched.
 */
#include "corelib/text/room_number.h"

#include "corelib/text/parts_io.h"

#include <algorithm>
#include <cstdlib>

namespace corelib {
namespace {

// Where the parts begin; a separator stands before each but the first.
constexpr int buildingAt = 0;
// Each start is the one before it plus that part's width and a separator: 0 + 3 + 1 = 4, 4 + 5 + 1
// = 10, 10 + 4 + 1 = 15. The widths are those of the members of `ZqRaumNrTeile_t_`.
constexpr int storeyAt = 4;
constexpr int flatAt = 10;
constexpr int roomAt = 15;

constexpr int lastRoom = 9999;

}  // namespace

ZqRaumNr_t_::ZqRaumNr_t_(const ZqRaumNrTeile_t_& parts) {
    *this = parts;
}

ZqRaumNr_t_& ZqRaumNr_t_::operator=(const ZqRaumNrTeile_t_& parts) {
    const auto place = [this](const ZqVirtualString_t_& part, int at) {
        // Copies the part without its terminating zero, which would overwrite the separator behind
        // it.
        std::copy_n(part.getBuffer(), part.getLength(), getBuffer() + at);
    };
    place(parts.Buil, buildingAt);
    place(parts.Flor, storeyAt);
    place(parts.Unit, flatAt);
    place(parts.Room, roomAt);
    return *this;
}

bool ZqRaumNr_t_::next() {
    return step(1);
}

bool ZqRaumNr_t_::prev() {
    return step(-1);
}

bool ZqRaumNr_t_::step(int by) {
    ZqRaumNrTeile_t_ parts(*this);
    const int room = std::atoi(parts.Room.view().toLatin1().constData());
    // A blank room gives 0. Without the first test, stepping up would turn it into room 1.
    if (room < 1 || room + by < 1 || room + by > lastRoom)
        return false;
    parts.Room = QString::number(room + by);
    // The assignment pads on the right, "13  ", so the number must be moved back to "  13".
    parts.Room.toRight();
    *this = parts;
    return true;
}

void ZqRaumNr_t_::setPoints(bool points) {
    for (const int at : {storeyAt, flatAt, roomAt})
        (*this)[at - 1] = points ? u'.' : u' ';
}

void ZqRaumNr_t_::toRight() {
    ZqRaumNrTeile_t_ parts(*this);
    parts.toRight();
    *this = parts;
}

void ZqRaumNr_t_::toLeft() {
    ZqRaumNrTeile_t_ parts(*this);
    parts.toLeft();
    *this = parts;
}

ZqRaumNrTeile_t_::ZqRaumNrTeile_t_(const ZqFixedString_t_<3>& building, const ZqFixedString_t_<5>& storey,
                                   const ZqFixedString_t_<4>& flat, const ZqFixedString_t_<4>& room)
    : Buil(building), Flor(storey), Unit(flat), Room(room) {}

ZqRaumNrTeile_t_::ZqRaumNrTeile_t_(const ZqRaumNr_t_& number) {
    // `mid` runs to the end of the text; `assign` cuts it to the width of the part.
    Buil.assign(number.view().mid(buildingAt));
    Flor.assign(number.view().mid(storeyAt));
    Unit.assign(number.view().mid(flatAt));
    Room.assign(number.view().mid(roomAt));
}

ZqRaumNrTeile_t_::ZqRaumNrTeile_t_(const QString& text) : ZqRaumNrTeile_t_(ZqRaumNr_t_(text)) {}

ZqRaumNrTeile_t_::ZqRaumNrTeile_t_(const char* utf8) : ZqRaumNrTeile_t_(ZqRaumNr_t_(utf8)) {}

void ZqRaumNrTeile_t_::toRight() {
    Buil.toRight();
    Flor.toRight();
    Unit.toRight();
    Room.toRight();
}

void ZqRaumNrTeile_t_::toLeft() {
    Buil.toLeft();
    Flor.toLeft();
    Unit.toLeft();
    Room.toLeft();
}

std::uint32_t ZqRaumNrTeile_t_::io(std::istream* input, std::ostream* output) {
    return ioParts(input, output, {&Buil, &Flor, &Unit, &Room});
}

void ZqRaumNrTeile_t_::io(CZqSaxRead* reader, CZqSaxWrite* writer) {
    ioParts(reader, writer, {{"Buil", Buil}, {"Flor", Flor}, {"Unit", Unit}, {"Room", Room}});
}

}  // namespace corelib
