/// What the editors and the windows that an editor opens ask of the element control that shows them.
#pragma once

#include "partsmod/data_context.h"

#include <optional>

namespace partsmod {

/// What an element control shows.
struct ElementState {
    ZqDbKind_t_ kind = corelib::ZqDbKind_Project;
    BtElemGroup_t_ group = partscalc::ZQ_GR_Unbekannt;
    QString shortName{};  ///< empty unless the grid stands on an element
    bool editing = false;

    bool onElement() const { return !shortName.isEmpty(); }
};

/// The element control answers at once. An abstract class, because the editors that it makes use it.
class ElementHost {
public:
    virtual ~ElementHost() = default;

    virtual ElementState state() const = 0;
    /// Calculates the current element and shows the outcome. Gives the reason why the change that led here must not
    /// be stored, if the calculation failed.
    virtual std::optional<QString> recalculate() = 0;
    /// Around a window that moves the element recordset.
    virtual void savePosition() = 0;
    virtual void restorePosition() = 0;
};

}  // namespace partsmod
