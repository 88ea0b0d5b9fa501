/// One drawing object: the properties that all entities share, and the data of its kind.
///
/// A kind is added in three places: its data struct in a header of its own, one alternative in
/// `EntityData` below, and its `KindInfo` registration in its own .cpp (kinds.h).
#pragma once

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/curves.h"
#include "bldmodel/cadkit/dimension.h"
#include "bldmodel/cadkit/faces.h"
#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/insert.h"
#include "bldmodel/cadkit/line_point.h"
#include "bldmodel/cadkit/mline_leader.h"
#include "bldmodel/cadkit/polyline.h"
#include "bldmodel/cadkit/rays_mtext.h"
#include "bldmodel/cadkit/spline.h"
#include "bldmodel/cadkit/text.h"
#include "bldmodel/cadkit/viewport_image.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace cadkit {

/// Type codes of the entity kinds. Callers switch on them, and the undo and display code keeps them.
enum class EntityType : int {
    None = 0,
    Point = 1,
    Line = 2,
    Circle = 3,
    Arc = 4,
    Trace = 5,
    Solid = 6,
    Text = 7,
    Shape = 8,
    Attdef = 11,
    Attrib = 12,
    Polyline = 13,
    Vertex = 14,
    Line3d = 16,  ///< made by the program, never read or written
    Face3d = 17,
    Dimension = 18,
    Insert = 23,
    Viewport = 26,
    Image = 27,  ///< made by the program
    Leader = 30,
    Mline = 31,
    Mtext = 32,
    Ray = 33,
    Xline = 34,
    Ellipse = 35,
    Spline = 36,
    Tolerance = 41,
};

/// A value attached to an entity by the program: a real, an integer or a text.
using AttachedValue = std::variant<double, int, QString>;

/// A kind's data held on the heap with value semantics. The kinds of many fields live so, so
/// that an entity stays small: a drawing holds hundreds of thousands of them.
template <class T>
class Boxed {
public:
    Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}  // NOLINT: converts like the value
    Boxed(const Boxed& other) : value_(std::make_unique<T>(*other.value_)) {}
    Boxed& operator=(const Boxed& other) {
        if (this != &other)
            value_ = std::make_unique<T>(*other.value_);
        return *this;
    }
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(Boxed&&) noexcept = default;
    ~Boxed() = default;

    T& get() { return *value_; }
    const T& get() const { return *value_; }

private:
    std::unique_ptr<T> value_;
};

/// The data of the entity's kind. `std::monostate` for an entity that has none yet. A kind larger
/// than a line goes into a `Boxed`; `Entity::as` and assignment do not see the difference.
using EntityData =
    std::variant<std::monostate, Line, PointEnt, Boxed<Text>, Arc, Circle, Boxed<Ellipse>, Boxed<Face3d>, Boxed<Solid>,
                 Boxed<Trace>, Boxed<Shape>, Ray, Xline, Boxed<Mtext>, Boxed<Tolerance>, Boxed<Insert>, Boxed<Attrib>,
                 Boxed<Attdef>, Boxed<Polyline>, Boxed<Vertex>, Boxed<Dimension>, Boxed<Mline>, Boxed<Leader>,
                 Boxed<Spline>, Boxed<Viewport>, Boxed<Image>>;

namespace detail {
template <class T, class Variant>
struct HoldsBoxed;
template <class T, class... Kinds>
struct HoldsBoxed<T, std::variant<Kinds...>> : std::bool_constant<(std::is_same_v<Boxed<T>, Kinds> || ...)> {};
}  // namespace detail

struct Entity {
    std::uint32_t handle = 0;  ///< group 5; 0 = none
    EntityType type = EntityType::None;
    QString layer_name = QStringLiteral("0");           ///< group 8
    QString linetype_name = QStringLiteral("BYLAYER");  ///< group 6
    double elevation = 0;                               ///< group 38
    double thickness = 0;                               ///< group 39
    Color color{kByLayer};                              ///< group 62
    /// Group 62 was 0, "by block". Outside blocks reading holds that as 0, as it holds white, and an insert's
    /// attributes and a polyline's vertices keep the file's numbers; the mark has such a 0 written as 0 again,
    /// where any other 0 is white. Setting a colour clears it.
    bool read_by_block = false;
    int paper_space = 0;          ///< group 67: 1 = paper space
    Vec3 extrusion{0, 0, 1};      ///< groups 210, 220, 230
    int aux_code = -1;            ///< kept and copied, never in a file
    int invisible = 0;            ///< group 60
    double linetype_scale = 1.0;  ///< group 48
    EntityData data;
    std::vector<AttachedValue> attached_list;

    template <class T>
    T* as() {
        if constexpr (detail::HoldsBoxed<T, EntityData>::value) {
            Boxed<T>* boxed = std::get_if<Boxed<T>>(&data);
            return boxed ? &boxed->get() : nullptr;
        } else {
            return std::get_if<T>(&data);
        }
    }
    template <class T>
    const T* as() const {
        return const_cast<Entity*>(this)->as<T>();
    }

    /// Stores a colour number, refusing 257-8999 and above 9008. Gives the previous colour, or the
    /// refused number itself.
    int setColor(int number);
    /// Stores the absolute value; gives the previous thickness.
    double setThickness(double value) {
        const double previous = thickness;
        thickness = value < 0 ? -value : value;
        return previous;
    }
};

}  // namespace cadkit
