/// The object through which a client builds or inspects one pipe-net element: it owns one element of its kind
/// and reads or writes its stored fields at the moment of each call, without recalculating or checking them
/// against each other. Positions cross the interface in metres; the element keeps internal units.
#pragma once

#include "pipecalc/elements/element_object.h"
#include "platform/core/variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace pipecalc {

class RcElementsABC_t_;
class ZqCubeLikeABC_t_;

/// The element kinds that have an object, with the names clients create them by.
struct RcElemKindInfo {
    std::uint32_t kind;       ///< 1001 … 1018
    const char* code;         ///< "RT", "RR", …
    std::uint16_t openCount;  ///< as the kind's constructor makes it
};

/// Null for a number that is no element kind.
const RcElemKindInfo* findElemKind(std::uint32_t kind);
/// "Rc3dElem_RT_t_" and so on.
QString elemClassName(std::uint32_t kind);
/// A new element of the kind as its default constructor makes it (a net root as virtual root, mutant 0);
/// throws for an unknown kind.
std::unique_ptr<RcElementsABC_t_> makeDefaultElement(std::uint32_t kind);

class CRc3dElem_t_ : public RcElementObject {
public:
    /// Error numbers the index checks raise, added to the base of object errors.
    enum : std::int32_t { Err_DescIndex = 0, Err_OpenIndex = 1, Err_WrongKind = 2 };

    explicit CRc3dElem_t_(std::uint32_t kind);
    CRc3dElem_t_(std::uint32_t kind, std::unique_ptr<RcElementsABC_t_> element);
    CRc3dElem_t_(CRc3dElem_t_&&) noexcept;
    ~CRc3dElem_t_() override;

    const RcElementsABC_t_& element() const override { return *element_; }
    RcElementsABC_t_& element() { return *element_; }
    QString className() const { return elemClassName(kind_); }

    long Name() const;
    long Mutant() const;
    void putMutant(long value);
    /// A new default element in place of the held one; every value is lost, the id included.
    void clear();
    /// Hands the held element to the caller and holds a new default one.
    std::unique_ptr<RcElementsABC_t_> takeElemPtr();
    /// Holds `element` from now on. Any kind is taken; the kind's own members then refuse to work on it. Null
    /// leaves the held element as it is.
    void putElemPtr(std::unique_ptr<RcElementsABC_t_> element);

    long Id() const;
    void putId(long value);
    long NumUser() const;
    void putNumUser(long value);
    void GetXbase(float& x, float& y, float& z) const;
    void PutXbase(float x, float y, float z);
    void GetYbase(float& x, float& y, float& z) const;
    void PutYbase(float x, float y, float z);
    long JoinedId() const;
    void putJoinedId(long value);
    static constexpr long DescPosCount() { return 2; }
    void GetDescPos(long idx, long& x1, long& y1, long& x2, long& y2) const;
    void PutDescPos(long idx, long x1, long y1, long x2, long y2);
    bool NotInNet() const;
    void putNotInNet(bool on);
    bool Extra() const;
    void putExtra(bool on);
    bool DescOff() const;
    void putDescOff(bool on);

    // Openings, counted from 0; each checks the index against the element's current count.

    void GetOpenPos(long idx, double& x, double& y, double& z) const;
    void PutOpenPos(long idx, double x, double y, double z);
    void GetOpenXbase(long idx, float& x, float& y, float& z) const;
    void PutOpenXbase(long idx, float x, float y, float z);
    void GetOpenYbase(long idx, float& x, float& y, float& z) const;
    void PutOpenYbase(long idx, float x, float y, float z);
    long OpenId(long idx) const;
    void putOpenId(long idx, long value);
    /// From 1; 65535 when not set. The put keeps the low 16 bits.
    long OpenToRoot() const;
    void putOpenToRoot(long value);

    // Texts come back blank-padded to their width; puts cut to it.

    QString RaumNrGeb() const;
    void putRaumNrGeb(const QString& text);
    QString RaumNrStock() const;
    void putRaumNrStock(const QString& text);
    QString RaumNrWohnung() const;
    void putRaumNrWohnung(const QString& text);
    QString RaumNrRaum() const;
    void putRaumNrRaum(const QString& text);
    QString HkNr() const;
    void putHkNr(const QString& text);
    QString Los() const;
    void putLos(const QString& text);

    float OpenLength(long idx) const;  ///< m
    void putOpenLength(long idx, float value);
    float OpenZeta(long idx) const;
    void putOpenZeta(long idx, float value);
    float Open_pDrop(long idx) const;  ///< Pa
    void putOpen_pDrop(long idx, float value);
    float Open_tDrop(long idx) const;  ///< K
    void putOpen_tDrop(long idx, float value);
    /// The mass flows, none for an element that holds no results (never calculated, or a copy no run has reached).
    std::optional<float> Ideal() const;  ///< kg/h
    void putIdeal(float value);
    std::optional<float> Real() const;  ///< kg/h
    void putReal(float value);

    // The cuboid of consumers, radiators, special radiators and boilers, in metres.

    void getCubePos(double& x, double& y, double& z) const;
    void setCubePos(double x, double y, double z);
    void getCubeSize(float& x, float& y, float& z) const;
    void putCubeSize(float x, float y, float z);

    // The kind's own members, by their names ("DNin", "TempTo", "CalcMode", …). Each fails clearly when the object
    // holds an element of another kind, and for a name its kind does not have.

    core::Variant get(QStringView member) const;
    void put(QStringView member, const core::Variant& value);
    /// The heater size of consumers and special radiators, as stored.
    void getSizeHeater(float& x, float& y, float& z) const;
    void putSizeHeater(float x, float y, float z);

protected:
    /// Throws "Idx: 2 out of range [0, 1] in: GetDescPos" and the like.
    [[noreturn]] void failIndex(std::int32_t code, long idx, long count, const char* member) const;
    /// The element as the kind's own type, or a clear failure when another kind's element is held.
    template <class T>
    T& kindElement(const char* member) const;
    void checkOpen(long idx, const char* member) const;
    /// The held element when it is of the object's kind.
    RcElementsABC_t_& ownKind(QStringView member) const;

private:
    std::uint32_t kind_;
    std::unique_ptr<RcElementsABC_t_> element_;
};

}  // namespace pipecalc
