/// The numbered elements of a net in the order of their user numbers, each number once.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/errors/exception.h"

namespace bldmodel {

class ZqElementsABC_t_;
class ZqElementList_t_;

class ZqNumUserList_t_ : public ZqSorted_t_<ZqElementsABC_t_*> {
public:
    enum class ErrorType { SameNumber = 0 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        Error_t_(ErrorType type, const QString& detail, Position where = Position::current());
    };

    /// Every element of the list with a user number; two with the same number are refused.
    ZqNumUserList_t_& operator=(const ZqElementList_t_& list);
    ZqElementsABC_t_* first();
    ZqElementsABC_t_* next();

    short compare(ZqElementsABC_t_* const& a, ZqElementsABC_t_* const& b) const override;
    ZqElementsABC_t_* clone(ZqElementsABC_t_* const& item) const override;

private:
    long nCursor = 0;
};

}  // namespace bldmodel
