/// The hand-over of an element to the object that shows it to clients: each kind makes the object registered for
/// its type number and gives it a copy of itself to own. The objects live with the calculation interface, which
/// registers them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace pipecalc {

class RcElementsABC_t_;

/// An element as its clients see it; it owns the copy it shows.
class RcElementObject {
public:
    virtual ~RcElementObject() = default;
    virtual const RcElementsABC_t_& element() const = 0;
};

using RcElementObjectFactory = std::function<std::unique_ptr<RcElementObject>(std::unique_ptr<RcElementsABC_t_>)>;

/// Null removes the entry.
void registerElementObject(std::uint32_t type, RcElementObjectFactory factory);
/// The object of the element's type holding a copy of it; null when no object is registered for the type.
std::unique_ptr<RcElementObject> makeElementObject(const RcElementsABC_t_& element);

}  // namespace pipecalc
