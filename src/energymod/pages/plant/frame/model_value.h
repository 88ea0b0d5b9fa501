/// What a control of a plant page shows of the model, and where its input goes.
///
///     const Part<C4701Speicher> storage([this] { return strand().Speicher.get(); });
///     storage(&C4701Speicher::V)                                // a field
///     storage(&C4701Speicher::qbs, &C4701Speicher::setQbs)      // a getter and a setter; lambdas serve too
///     storage(&C4701Speicher::VSpeicher)                        // only shown
#pragma once

#include "platform/core/variant.h"

#include <functional>
#include <type_traits>

namespace energymod {

/// Values are in the stored unit of the control: name the model's unit as a free text, or use a quantity whose
/// base unit is the model's, such as `Unit::Relation` for a fraction.
struct ModelValue {
    std::function<core::Variant()> read;                ///< Empty shows the control's default
    std::function<void(const core::Variant&)> write{};  ///< absent for a value that is only shown
};

template <class Type>
core::Variant toCell(const Type& value) {
    if constexpr (std::is_enum_v<Type>)
        return static_cast<std::int32_t>(value);
    else
        return value;
}

template <class Type>
Type fromCell(const core::Variant& cell) {
    if constexpr (std::is_same_v<Type, bool>)
        return cell.toBool();
    else if constexpr (std::is_same_v<Type, QString>)
        return cell.toString().trimmed();
    else if constexpr (std::is_floating_point_v<Type>)
        return cell.toFloat();
    else
        return static_cast<Type>(cell.toInt());
}

/// The way to a component of the strand, which is looked up at every use and may be absent.
template <class Component>
class Part {
public:
    explicit Part(std::function<Component*()> find) : find_(std::move(find)) {}
    template <std::derived_from<Component> Derived>
    Part(const Part<Derived>& other) : find_([other] { return other.get(); }) {}

    Component* get() const { return find_(); }
    Component* operator->() const { return find_(); }
    explicit operator bool() const { return find_() != nullptr; }

    template <class Get>
    ModelValue operator()(Get get) const {
        if constexpr (std::is_member_object_pointer_v<Get>)
            return (*this)(get, [get](Component& component, const auto& value) { component.*get = value; });
        else
            return {reader(get)};
    }

    template <class Get, class Set>
    ModelValue operator()(Get get, Set set) const {
        using Type = std::remove_cvref_t<std::invoke_result_t<Get, Component&>>;
        return {reader(get), [find = find_, set](const core::Variant& cell) {
                    if (Component* component = find())
                        std::invoke(set, *component, fromCell<Type>(cell));
                }};
    }

private:
    template <class Get>
    auto reader(Get get) const {
        return [find = find_, get] {
            Component* component = find();
            return component ? toCell(std::invoke(get, *component)) : core::Variant();
        };
    }

    std::function<Component*()> find_;
};

}  // namespace energymod
