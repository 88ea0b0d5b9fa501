/// Walks around one element of the calculation net: its children, and its linked openings.
#pragma once

#include <cstdint>

namespace bldmodel {

class ZqElementsABC_t_;
class ZqOpenPoint_t_;

/// The children hung on child references 1 … n-1.
class ZqNetChildIterator_t_ {
public:
    ZqNetChildIterator_t_() = default;
    explicit ZqNetChildIterator_t_(const ZqElementsABC_t_* element) { Reset(element); }

    ZqElementsABC_t_* Reset(const ZqElementsABC_t_* element);
    ZqElementsABC_t_* First();
    ZqElementsABC_t_* operator++();
    ZqElementsABC_t_* Curr() const;
    bool Ok() const { return bOk; }
    std::uint16_t getActCursor() const { return nCursor; }

private:
    const ZqElementsABC_t_* pElem = nullptr;
    std::uint16_t nCursor = 0xFFFF;
    bool bOk = false;
};

/// The openings linked into the calculation net, by reference from 1.
class ZqNetOpeningIterator_t_ {
public:
    /// `byNumber`: linked when the linked id is set, else when the linked pointer is.
    explicit ZqNetOpeningIterator_t_(bool byNumber) : bByNumber(byNumber) {}
    ZqNetOpeningIterator_t_(const ZqElementsABC_t_* element, bool byNumber) : bByNumber(byNumber) { Reset(element); }

    ZqOpenPoint_t_& Reset(const ZqElementsABC_t_* element);
    ZqOpenPoint_t_& First();
    ZqOpenPoint_t_& operator++();
    ZqOpenPoint_t_& Curr() const;
    bool Ok() const { return bOk; }
    std::uint16_t CurrRef() const { return nCursor; }

private:
    bool isLinked(std::uint16_t ref) const;

    const ZqElementsABC_t_* pElem = nullptr;
    std::uint16_t nCursor = 0xFFFF;
    bool bOk = false;
    bool bByNumber;
};

}  // namespace bldmodel
