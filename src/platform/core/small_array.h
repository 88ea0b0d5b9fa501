/// A short array held inside its owner while it fits, on the heap beyond that.
#pragma once

#include <QVarLengthArray>

#include <utility>

namespace core {

/// QVarLengthArray with a move assignment that gives back the heap block the target held before. Qt 6.4's
/// own takes over the other array's block and loses the previous one, so every array that is moved onto
/// after it outgrew its inline room leaks.
template <typename T, qsizetype Prealloc>
class SmallArray : public QVarLengthArray<T, Prealloc> {
    using Base = QVarLengthArray<T, Prealloc>;

public:
    using Base::Base;
    SmallArray() = default;
    SmallArray(const SmallArray&) = default;
    SmallArray(SmallArray&&) noexcept = default;
    SmallArray& operator=(const SmallArray&) = default;
    SmallArray& operator=(SmallArray&& other) noexcept {
        if (this != &other) {
            // Empty and squeezed, the array is back in its inline room and holds no block to lose.
            Base::clear();
            Base::squeeze();
            Base::operator=(std::move(static_cast<Base&>(other)));
        }
        return *this;
    }
};

}  // namespace core
