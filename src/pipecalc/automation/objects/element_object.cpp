/*
 * Lets a client work on one held element through plain numbers, texts and vectors. A table and a
 * switch turn a kind number into a class name and a new default element. Each object keeps the
 * kind it was made for, while the element inside can be exchanged for one of another kind. Fields
 * common to the elements are therefore read and written directly. Named members and heater sizes
 * first compare the held kind with the object's own, and the cuboid goes by the element's type.
 * Opening access checks its index before the index is narrowed or shifted.
 */
#include "pipecalc/automation/objects/element_object.h"

#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"
#include "pipecalc/automation/objects/kind_members.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/elements/shapes.h"

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;
using Frame = bldmodel::ZqVectorFrame_t_;

namespace {

// A new kind needs a row here and a case in makeDefaultElement: with the row alone it has a name
// but cannot be built, with the case alone it is built under an empty class name. The array size
// must match the rows, since a missing row would leave a zeroed entry that a lookup of kind 0
// would find.
constexpr std::array<RcElemKindInfo, 18> kindInfos = {{
    {RcElem_RVB, "RVB", 2},
    {RcElem_RR, "RR", 2},
    {RcElem_RHK, "RHK", 2},
    {RcElem_RHKE, "RHKE", 2},
    {RcElem_RKES, "RKES", 2},
    {RcElem_RGLA, "RGLA", 2},
    {RcElem_RT, "RT", 3},
    {RcElem_RX, "RX", 4},
    {RcElem_RUP, "RUP", 2},
    {RcElem_RMIV, "RMIV", 3},
    {RcElem_RMIT, "RMIT", 3},
    {RcElem_RBL, "RBL", 2},
    {RcElem_RP, "RP", 2},
    {RcElem_RVEE, "RVEE", 2},
    {RcElem_RBO, "RBO", 1},
    {RcElem_RVE, "RVE", 1},
    {RcElem_RKO, "RKO", 1},
    {RcElem_ROOT, "ROOT", 4},
}};

// Adds no blanks of its own: the text getters return exactly what the field's text() gives.
QString padded(const corelib::ZqVirtualString_t_& field) {
    return field.text();
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to delete.
const RcElemKindInfo* findElemKind(std::uint32_t kind) {
    for (const RcElemKindInfo& info : kindInfos)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

// An unknown kind gives a null string and no exception, unlike makeDefaultElement, so the name can
// be asked for while a failure message is being put together.
QString elemClassName(std::uint32_t kind) {
    const RcElemKindInfo* info = findElemKind(kind);
    return info ? QStringLiteral("Rc3dElem_%1_t_").arg(QLatin1String(info->code)) : QString();
}

// Gives a real element or throws, never null. The constructors, clear() and takeElemPtr() rely on
// this, because the other methods use the held element without a null test.
std::unique_ptr<RcElementsABC_t_> makeDefaultElement(std::uint32_t kind) {
    switch (kind) {
    case RcElem_RVB: return std::make_unique<RcRVB_t_>();
    case RcElem_RR: return std::make_unique<RcRR_t_>();
    case RcElem_RHK: return std::make_unique<RcRHK_t_>();
    case RcElem_RHKE: return std::make_unique<RcRHKE_t_>();
    case RcElem_RKES: return std::make_unique<RcRKES_t_>();
    case RcElem_RGLA: return std::make_unique<RcRGLA_t_>();
    case RcElem_RT: return std::make_unique<RcRT_t_>();
    case RcElem_RX: return std::make_unique<RcRX_t_>();
    case RcElem_RUP: return std::make_unique<RcRUP_t_>();
    case RcElem_RMIV: return std::make_unique<RcRMIV_t_>();
    case RcElem_RMIT: return std::make_unique<RcRMIT_t_>();
    case RcElem_RBL: return std::make_unique<RcRBL_t_>();
    case RcElem_RP: return std::make_unique<RcRP_t_>();
    case RcElem_RVEE: return std::make_unique<RcRVEE_t_>();
    case RcElem_RBO: return std::make_unique<RcRBO_t_>();
    case RcElem_RVE: return std::make_unique<RcRVE_t_>();
    case RcElem_RKO: return std::make_unique<RcRKO_t_>();
    // The root's constructor is told its mutant; the other kinds are built without arguments.
    case RcElem_ROOT: return std::make_unique<RcROOT_t_>(RcROOT_t_::Mutant_virtual);
    default: break;
    }
    // Has to leave by exception, as no return value follows.
    corelib::ZqExceptionError_t_::sendErrorInfo(CRc3dElem_t_::Err_WrongKind,
                                                QStringLiteral("unknown element kind %1").arg(kind));
}

// An unknown kind throws out of the constructor, so no object without an element comes into being.
CRc3dElem_t_::CRc3dElem_t_(std::uint32_t kind) : kind_(kind), element_(makeDefaultElement(kind)) {}

// The kind of a given element is not compared with `kind`; a mismatch shows when a kind's own
// member is first used. With null the default element is built, and then an unknown kind throws.
CRc3dElem_t_::CRc3dElem_t_(std::uint32_t kind, std::unique_ptr<RcElementsABC_t_> element)
    : kind_(kind), element_(element ? std::move(element) : makeDefaultElement(kind)) {}

// The source is left without an element, and nearly all methods would dereference null there.
// Destroy it, or give it an element again with clear() or putElemPtr() before further use.
CRc3dElem_t_::CRc3dElem_t_(CRc3dElem_t_&&) noexcept = default;
// Defined here because deleting the element needs its complete type, which the class's header
// merely forward-declares.
CRc3dElem_t_::~CRc3dElem_t_() = default;

// The upper bound shown is count - 1, so an element without openings reports the range as [0, -1].
void CRc3dElem_t_::failIndex(std::int32_t code, long idx, long count, const char* member) const {
    corelib::ZqExceptionError_t_::sendErrorInfo(
        code, QStringLiteral("Idx: %1 out of range [0, %2] in: %3").arg(idx).arg(count - 1).arg(QLatin1String(member)));
}

// Asks the element for its present count, not the table's openCount. It must run before the casts
// in the callers: 65536 cut to 16 bits would become 0 and silently reach the first opening.
void CRc3dElem_t_::checkOpen(long idx, const char* member) const {
    const long count = element_->openings().getOpenCount();
    if (idx < 0 || idx >= count)
        failIndex(Err_OpenIndex, idx, count, member);
}

// Goes by the C++ type of the held element and does not look at kind_, so one base class can serve
// several kinds. The reference is writable although the method is const, which lets getters and
// setters share it. As the template body stands in this source file, other source files cannot
// instantiate it for further types.
template <class T>
T& CRc3dElem_t_::kindElement(const char* member) const {
    T* typed = dynamic_cast<T*>(element_.get());
    if (!typed)
        corelib::ZqExceptionError_t_::sendErrorInfo(Err_WrongKind,
                                                    QStringLiteral("%1 holds an element of kind %2 in: %3")
                                                        .arg(className())
                                                        .arg(element_->getKind())
                                                        .arg(QLatin1String(member)));
    return *typed;
}

// Keeps accessors that were looked up for kind_ from running on an element of another kind, which
// the object can hold after putElemPtr() or the two-argument constructor.
RcElementsABC_t_& CRc3dElem_t_::ownKind(QStringView member) const {
    if (element_->getKind() != kind_)
        corelib::ZqExceptionError_t_::sendErrorInfo(Err_WrongKind,
                                                    QStringLiteral("%1 holds an element of kind %2 in: %3")
                                                        .arg(className())
                                                        .arg(element_->getKind())
                                                        .arg(member));
    return *element_;
}

namespace {

// The name must match exactly. The reference leads into the storage behind kindMembers(), which
// therefore has to outlive the call.
const RcKindMember& findMember(std::uint32_t kind, QStringView member, const QString& className) {
    for (const RcKindMember& m : kindMembers(kind))
        if (m.name == member)
            return m;
    corelib::ZqExceptionError_t_::sendErrorInfo(CRc3dElem_t_::Err_WrongKind,
                                                QStringLiteral("%1 has no member %2").arg(className).arg(member));
}

}  // namespace

// The name is looked up under the object's kind before the held element is checked. A name the
// kind lacks is thus reported as missing even when a foreign element is held; both failures carry
// Err_WrongKind.
core::Variant CRc3dElem_t_::get(QStringView member) const {
    const RcKindMember& m = findMember(kind_, member, className());
    return m.get(ownKind(member));
}

// Both checks come before the value is handed on, so a wrong name or a foreign element leaves the
// held element unchanged.
void CRc3dElem_t_::put(QStringView member, const core::Variant& value) {
    const RcKindMember& m = findMember(kind_, member, className());
    m.put(ownKind(member), value);
}

// Kinds without a heater are recognised by their null radiator data and fail as if the member did
// not exist. On failure x, y and z keep what the caller had in them.
void CRc3dElem_t_::getSizeHeater(float& x, float& y, float& z) const {
    RcElementHk_t_* hk = ownKind(u"getSizeHeater").getRadiatorData();
    if (!hk)
        corelib::ZqExceptionError_t_::sendErrorInfo(Err_WrongKind,
                                                    QStringLiteral("%1 has no member getSizeHeater").arg(className()));
    x = hk->dim.x, y = hk->dim.y, z = hk->dim.z;
}

void CRc3dElem_t_::putSizeHeater(float x, float y, float z) {
    RcElementHk_t_* hk = ownKind(u"putSizeHeater").getRadiatorData();
    if (!hk)
        corelib::ZqExceptionError_t_::sendErrorInfo(Err_WrongKind,
                                                    QStringLiteral("%1 has no member putSizeHeater").arg(className()));
    hk->dim = {x, y, z};
}

// Reports the kind of the held element, which differs from the one in className() while a foreign
// element is held.
long CRc3dElem_t_::Name() const {
    return static_cast<long>(element_->getKind());
}
long CRc3dElem_t_::Mutant() const {
    return static_cast<long>(element_->getMutant());
}
void CRc3dElem_t_::putMutant(long value) {
    element_->setMutant(static_cast<std::uint32_t>(value));
}

// The new element is complete before the old one is destroyed. References got earlier from
// element() are invalid afterwards.
void CRc3dElem_t_::clear() {
    element_ = makeDefaultElement(kind_);
}

// The default element is made first, so a throw there leaves the held one in place. After the swap
// `fresh` is the old element, and the object was at no point empty.
std::unique_ptr<RcElementsABC_t_> CRc3dElem_t_::takeElemPtr() {
    auto fresh = makeDefaultElement(kind_);
    std::swap(fresh, element_);
    return fresh;
}

// kind_ stays, so className() and the member lookup still follow the object's kind. The former
// element is destroyed, and references to it end here.
void CRc3dElem_t_::putElemPtr(std::unique_ptr<RcElementsABC_t_> element) {
    if (element)
        element_ = std::move(element);
}

long CRc3dElem_t_::Id() const {
    return static_cast<long>(element_->getId());
}
// The number is taken modulo 2^32: -1 reaches the element as 4294967295. Where long has 32 bits,
// Id() shows numbers above 2147483647 as negative.
void CRc3dElem_t_::putId(long value) {
    element_->renumber(static_cast<std::uint32_t>(value));
}
long CRc3dElem_t_::NumUser() const {
    return static_cast<long>(element_->getStoredSerialNum());
}
void CRc3dElem_t_::putNumUser(long value) {
    element_->setSerialNum(static_cast<std::uint32_t>(value));
}

void CRc3dElem_t_::GetXbase(float& x, float& y, float& z) const {
    const auto& v = element_->getBase(0);
    x = v.x, y = v.y, z = v.z;
}
// Replaces axis 0 and leaves axis 1 to PutYbase, so turning an element takes both calls.
void CRc3dElem_t_::PutXbase(float x, float y, float z) {
    element_->setBaseAxis(0, {x, y, z});
}
void CRc3dElem_t_::GetYbase(float& x, float& y, float& z) const {
    const auto& v = element_->getBase(1);
    x = v.x, y = v.y, z = v.z;
}
void CRc3dElem_t_::PutYbase(float x, float y, float z) {
    element_->setBaseAxis(1, {x, y, z});
}

long CRc3dElem_t_::JoinedId() const {
    return static_cast<long>(element_->getJoinedId());
}
void CRc3dElem_t_::putJoinedId(long value) {
    element_->setJoinedId(static_cast<std::uint32_t>(value));
}

// Coordinates are handed over as stored, without the metre conversion that positions get.
void CRc3dElem_t_::GetDescPos(long idx, long& x1, long& y1, long& x2, long& y2) const {
    if (idx < 0 || idx >= DescPosCount())
        failIndex(Err_DescIndex, idx, DescPosCount(), "GetDescPos");
    // The narrowing to 16 bits relies on the check above; 65536 would otherwise turn into index 0.
    const bldmodel::ZqRect_t_& r = *element_->getInscriptionRect(0, static_cast<std::int16_t>(idx));
    x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
}

void CRc3dElem_t_::PutDescPos(long idx, long x1, long y1, long x2, long y2) {
    if (idx < 0 || idx >= DescPosCount())
        failIndex(Err_DescIndex, idx, DescPosCount(), "PutDescPos");
    *element_->getInscriptionRect(0, static_cast<std::int16_t>(idx)) =
        bldmodel::ZqRect_t_(static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1), static_cast<std::int32_t>(x2),
                            static_cast<std::int32_t>(y2));
}

namespace {
// Putting false has to go through the reset call, so that a flag put earlier is cleared.
void putBit(RcElementsABC_t_& e, std::uint32_t bit, bool on) {
    if (on)
        e.setDbFlag(bit);
    else
        e.resetDbFlag(bit);
}
}  // namespace

bool CRc3dElem_t_::NotInNet() const {
    return element_->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet) != 0;
}
void CRc3dElem_t_::putNotInNet(bool on) {
    putBit(*element_, ZqElementsABC_t_::ZqDbFlag_NotInNet, on);
}
bool CRc3dElem_t_::Extra() const {
    return element_->getDbFlag(ZqElementsABC_t_::ZqGetExtra) != 0;
}
void CRc3dElem_t_::putExtra(bool on) {
    putBit(*element_, ZqElementsABC_t_::ZqGetExtra, on);
}
// True means that the flag is set and the inscription is off; the sense is not inverted on the
// way.
bool CRc3dElem_t_::DescOff() const {
    return element_->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription) != 0;
}
void CRc3dElem_t_::putDescOff(bool on) {
    putBit(*element_, ZqElementsABC_t_::ZqDbFlag_NoInscription, on);
}

void CRc3dElem_t_::GetOpenPos(long idx, double& x, double& y, double& z) const {
    checkOpen(idx, "GetOpenPos");
    const auto& p = element_->open(static_cast<std::uint16_t>(idx)).aPos;
    x = Frame::calcInternalToMeter(p.x);
    y = Frame::calcInternalToMeter(p.y);
    z = Frame::calcInternalToMeter(p.z);
}

// Moves this opening alone. The element's other openings and the neighbour's matching one stay
// where they are until they are put themselves.
void CRc3dElem_t_::PutOpenPos(long idx, double x, double y, double z) {
    checkOpen(idx, "PutOpenPos");
    const corelib::ZqVectorLong_t_ p(Frame::calcMeterToInternal(x), Frame::calcMeterToInternal(y),
                                     Frame::calcMeterToInternal(z));
    element_->open(static_cast<std::uint16_t>(idx)).aPos = p;
}

void CRc3dElem_t_::GetOpenXbase(long idx, float& x, float& y, float& z) const {
    checkOpen(idx, "GetOpenXbase");
    const auto& v = element_->open(static_cast<std::uint16_t>(idx)).aOpenX;
    x = v.x, y = v.y, z = v.z;
}
void CRc3dElem_t_::PutOpenXbase(long idx, float x, float y, float z) {
    checkOpen(idx, "PutOpenXbase");
    element_->open(static_cast<std::uint16_t>(idx)).aOpenX = {x, y, z};
}
void CRc3dElem_t_::GetOpenYbase(long idx, float& x, float& y, float& z) const {
    checkOpen(idx, "GetOpenYbase");
    const auto& v = element_->open(static_cast<std::uint16_t>(idx)).aOpenY;
    x = v.x, y = v.y, z = v.z;
}
void CRc3dElem_t_::PutOpenYbase(long idx, float x, float y, float z) {
    checkOpen(idx, "PutOpenYbase");
    element_->open(static_cast<std::uint16_t>(idx)).aOpenY = {x, y, z};
}

long CRc3dElem_t_::OpenId(long idx) const {
    checkOpen(idx, "get_OpenId");
    return static_cast<long>(element_->open(static_cast<std::uint16_t>(idx)).lNeighbourID);
}
// Sets one side of a link. The neighbour's opening needs its own put, and no check is made here
// that the id exists; the list object runs its link check when the net is written.
void CRc3dElem_t_::putOpenId(long idx, long value) {
    checkOpen(idx, "put_OpenId");
    element_->open(static_cast<std::uint16_t>(idx)).lNeighbourID = static_cast<std::uint32_t>(value);
}

long CRc3dElem_t_::OpenToRoot() const {
    return element_->getParentRef();
}
// With the mask -1 becomes 65535, the value for not set, and 65537 becomes 1.
void CRc3dElem_t_::putOpenToRoot(long value) {
    element_->setParentRef(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

QString CRc3dElem_t_::RaumNrGeb() const {
    return padded(element_->roomNumber.Buil);
}
// Building, floor, unit and room are separate fields, so putting one leaves the other three as
// they are.
void CRc3dElem_t_::putRaumNrGeb(const QString& text) {
    element_->roomNumber.Buil.assign(text);
}
QString CRc3dElem_t_::RaumNrStock() const {
    return padded(element_->roomNumber.Flor);
}
void CRc3dElem_t_::putRaumNrStock(const QString& text) {
    element_->roomNumber.Flor.assign(text);
}
QString CRc3dElem_t_::RaumNrWohnung() const {
    return padded(element_->roomNumber.Unit);
}
void CRc3dElem_t_::putRaumNrWohnung(const QString& text) {
    element_->roomNumber.Unit.assign(text);
}
QString CRc3dElem_t_::RaumNrRaum() const {
    return padded(element_->roomNumber.Room);
}
void CRc3dElem_t_::putRaumNrRaum(const QString& text) {
    element_->roomNumber.Room.assign(text);
}
QString CRc3dElem_t_::HkNr() const {
    return padded(element_->HkNr);
}
void CRc3dElem_t_::putHkNr(const QString& text) {
    element_->HkNr.assign(text);
}
QString CRc3dElem_t_::Los() const {
    return padded(element_->Los);
}
void CRc3dElem_t_::putLos(const QString& text) {
    element_->Los.assign(text);
}

// getRcOpening() counts from 1 while open() and the client count from 0, so idx 0 reads opening 1.
// The stored number is returned without asking whether it was ever put or calculated, unlike
// Ideal() and Real().
float CRc3dElem_t_::OpenLength(long idx) const {
    checkOpen(idx, "get_OpenLength");
    return element_->getRcOpening(static_cast<int>(idx) + 1).OpenLength;
}
// The mark belongs to one value of one opening: a length put at idx 0 marks the length of opening
// 1 and not its zeta or drops. Value and mark must use the same shifted number.
void CRc3dElem_t_::putOpenLength(long idx, float value) {
    checkOpen(idx, "put_OpenLength");
    element_->getRcOpening(static_cast<int>(idx) + 1).OpenLength = value;
    element_->holdOpenValue(static_cast<int>(idx) + 1, RcOpenValue_Length);  // what is put is written again
}
float CRc3dElem_t_::OpenZeta(long idx) const {
    checkOpen(idx, "get_OpenZeta");
    return element_->getRcOpening(static_cast<int>(idx) + 1).OpenZeta;
}
void CRc3dElem_t_::putOpenZeta(long idx, float value) {
    checkOpen(idx, "put_OpenZeta");
    element_->getRcOpening(static_cast<int>(idx) + 1).OpenZeta = value;
    element_->holdOpenValue(static_cast<int>(idx) + 1, RcOpenValue_Zeta);  // what is put is written again
}
float CRc3dElem_t_::Open_pDrop(long idx) const {
    checkOpen(idx, "get_Open_pDrop");
    return element_->getRcOpening(static_cast<int>(idx) + 1).Open_pDrop;
}
void CRc3dElem_t_::putOpen_pDrop(long idx, float value) {
    checkOpen(idx, "put_Open_pDrop");
    element_->getRcOpening(static_cast<int>(idx) + 1).Open_pDrop = value;
    element_->holdOpenValue(static_cast<int>(idx) + 1, RcOpenValue_pDrop);  // what is put is written again
}
float CRc3dElem_t_::Open_tDrop(long idx) const {
    checkOpen(idx, "get_Open_tDrop");
    return element_->getRcOpening(static_cast<int>(idx) + 1).Open_tDrop;
}
void CRc3dElem_t_::putOpen_tDrop(long idx, float value) {
    checkOpen(idx, "put_Open_tDrop");
    element_->getRcOpening(static_cast<int>(idx) + 1).Open_tDrop = value;
    element_->holdOpenValue(static_cast<int>(idx) + 1, RcOpenValue_tDrop);  // what is put is written again
}

// None is kept apart from a flow of 0, which is a valid result.
std::optional<float> CRc3dElem_t_::Ideal() const {
    return element_->holdsResults() ? std::optional(element_->Ideal) : std::nullopt;
}
// The number alone would not be enough, since Ideal() decides by holdsResults() and not by the
// value.
void CRc3dElem_t_::putIdeal(float value) {
    element_->Ideal = value;
    element_->hold(RcHeld_Results);  // what is put is written again
}
// Asks a question of its own, separate from the one in Ideal(), so callers should test each result
// by itself.
std::optional<float> CRc3dElem_t_::Real() const {
    return element_->holdsReal() ? std::optional(element_->Real) : std::nullopt;
}
void CRc3dElem_t_::putReal(float value) {
    element_->Real = value;
    element_->holdReal();  // what is put is written again
}

// Works for whatever cuboid element is held, even one of another kind than the object's; an
// element without a cuboid throws before x, y and z are touched.
void CRc3dElem_t_::getCubePos(double& x, double& y, double& z) const {
    const auto& p = kindElement<ZqCubeLikeABC_t_>("getCubePos").CubePos;
    x = Frame::calcInternalToMeter(p.x);
    y = Frame::calcInternalToMeter(p.y);
    z = Frame::calcInternalToMeter(p.z);
}

void CRc3dElem_t_::setCubePos(double x, double y, double z) {
    kindElement<ZqCubeLikeABC_t_>("setCubePos").CubePos = corelib::ZqVectorLong_t_(
        Frame::calcMeterToInternal(x), Frame::calcMeterToInternal(y), Frame::calcMeterToInternal(z));
}

// The size is stored in internal units like the position, so it is converted, whereas
// getSizeHeater() passes its numbers on unchanged. The metres are cut from double to float.
void CRc3dElem_t_::getCubeSize(float& x, float& y, float& z) const {
    const auto& s = kindElement<ZqCubeLikeABC_t_>("getCubeSize").CubeSize;
    x = static_cast<float>(Frame::calcInternalToMeter(s.x));
    y = static_cast<float>(Frame::calcInternalToMeter(s.y));
    z = static_cast<float>(Frame::calcInternalToMeter(s.z));
}

// The floats are widened so that the conversion runs on doubles, as it does for positions.
// Widening adds no precision: 0.1f goes in as about 0.1000000015.
void CRc3dElem_t_::putCubeSize(float x, float y, float z) {
    kindElement<ZqCubeLikeABC_t_>("putCubeSize").CubeSize =
        corelib::ZqVectorLong_t_(Frame::calcMeterToInternal(double(x)), Frame::calcMeterToInternal(double(y)),
                                 Frame::calcMeterToInternal(double(z)));
}

}  // namespace pipecalc
