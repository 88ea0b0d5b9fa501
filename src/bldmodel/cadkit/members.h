/// Tables "group code → member" through which each record kind is read and written.
///
///     constexpr Member<Line> kLineMembers[] = {
///         coord(10, &Line::start, &Vec3::x), coord(20, &Line::start, &Vec3::y), ...};
///
/// A reader offers each group to `readMember`; a writer writes the table in its order with
/// `writeMembers`. A group whose value is empty leaves a numeric member unchanged.
#pragma once

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/groups.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <span>

namespace cadkit {

enum class MemberKind {
    Real,       ///< "%.6f"
    WholeReal,  ///< read as a real and cut toward zero
    Coord,      ///< one coordinate of a point member
    Integer,    ///< decimal, written right-aligned in `width` columns
    Colour,     ///< a colour number, written through `dxfColorNumber`
    Text,
    Handle,  ///< hexadecimal
};

template <class R>
struct Member {
    int code = 0;
    MemberKind kind = MemberKind::Real;
    double R::*real = nullptr;
    Vec3 R::*point = nullptr;
    double Vec3::*axis = nullptr;
    int R::*integer = nullptr;
    Color R::*colour = nullptr;
    QString R::*text = nullptr;
    std::uint32_t R::*handle = nullptr;
    int width = 6;
    /// When set, the member is written only where this holds.
    bool (*written)(const R&) = nullptr;
};

template <class R>
constexpr Member<R> real(int code, double R::*m, bool (*written)(const R&) = nullptr) {
    return {.code = code, .kind = MemberKind::Real, .real = m, .written = written};
}
template <class R>
constexpr Member<R> coord(int code, Vec3 R::*m, double Vec3::*axis) {
    return {.code = code, .kind = MemberKind::Coord, .point = m, .axis = axis};
}
template <class R>
constexpr Member<R> integer(int code, int R::*m, int width = 6, bool (*written)(const R&) = nullptr) {
    return {.code = code, .kind = MemberKind::Integer, .integer = m, .width = width, .written = written};
}
template <class R>
constexpr Member<R> colour(int code, Color R::*m, int width = 4) {
    return {.code = code, .kind = MemberKind::Colour, .colour = m, .width = width};
}
template <class R>
constexpr Member<R> text(int code, QString R::*m, bool (*written)(const R&) = nullptr) {
    return {.code = code, .kind = MemberKind::Text, .text = m, .written = written};
}
template <class R>
constexpr Member<R> handle(int code, std::uint32_t R::*m) {
    return {.code = code, .kind = MemberKind::Handle, .handle = m};
}

/// Three members for the x, y and z of a point at codes c, c+10, c+20.
#define CADKIT_POINT(R, code, member)                                                                                  \
    ::cadkit::coord<R>((code), &R::member, &::cadkit::Vec3::x),                                                        \
        ::cadkit::coord<R>((code) + 10, &R::member, &::cadkit::Vec3::y),                                               \
        ::cadkit::coord<R>((code) + 20, &R::member, &::cadkit::Vec3::z)

/// Applies the current group to the member of its code. False when the table has no such code.
template <class R>
bool readMember(std::span<const Member<R>> members, R& record, const GroupReader& in) {
    for (const Member<R>& m : members) {
        if (m.code != in.code())
            continue;
        switch (m.kind) {
        case MemberKind::Real:
            if (const auto v = in.real())
                record.*m.real = *v;
            break;
        case MemberKind::WholeReal:
            if (const auto v = in.real())
                record.*m.real = std::trunc(*v);
            break;
        case MemberKind::Coord:
            if (const auto v = in.real())
                (record.*m.point).*m.axis = *v;
            break;
        case MemberKind::Integer:
            if (const auto v = in.integer())
                record.*m.integer = *v;
            break;
        case MemberKind::Colour:
            if (const auto v = in.integer())
                (record.*m.colour).number = *v;
            break;
        case MemberKind::Text: record.*m.text = in.text(); break;
        case MemberKind::Handle: record.*m.handle = in.handle(); break;
        }
        return true;
    }
    return false;
}

/// Writes every member in the table's order.
template <class R>
void writeMembers(GroupWriter& out, std::span<const Member<R>> members, const R& record) {
    for (const Member<R>& m : members) {
        if (m.written && !m.written(record))
            continue;
        switch (m.kind) {
        case MemberKind::Real:
        case MemberKind::WholeReal: out.real(m.code, record.*m.real); break;
        case MemberKind::Coord: out.real(m.code, (record.*m.point).*m.axis); break;
        case MemberKind::Integer: out.integer(m.code, record.*m.integer, m.width); break;
        case MemberKind::Colour: out.integer(m.code, dxfColorNumber(record.*m.colour), m.width); break;
        case MemberKind::Text: out.text(m.code, record.*m.text); break;
        case MemberKind::Handle: out.handle(m.code, record.*m.handle); break;
        }
    }
}

}  // namespace cadkit
