/*
 * Reads the binary net file of the old program and builds from it the elements of a pipe net. The
 * header gives a count for each kind of record; the tree and cube records then create the
 * elements, and the later blocks fill in their data, finding each element by its number. That
 * lookup needs the sorted index, which is why the index is built between the two stages. Openings
 * that have no direction by then take it from their neighbours, and the finished elements pass to
 * the list in one batch. A failed check names the record and the byte, and until the batch is
 * handed over `Conversion` owns the elements and deletes them.
 */
#include "pipecalc/automation/convert/rdb_reader.h"

#include "bldmodel/net/virtual_elements.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/vdi/tga_key.h"
#include "pipecalc/vdi/valve_types.h"
#include "platform/core/encoding.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;

namespace {

// The header has 15 counts of four bytes each, more than there are record kinds with a size to
// check.
constexpr int countSlots = 15;

/// A cursor over the bytes of the file that knows which record it is in; every read is checked against the end.
class Cursor {
public:
    // Keeps a pointer into the bytes and no copy, so the array must outlive the cursor.
    explicit Cursor(const QByteArray& data)
        : pData(reinterpret_cast<const unsigned char*>(data.constData())),
          nSize(static_cast<std::size_t>(data.size())) {}

    // Sets only what an error message names and does not move the cursor; an index of -1 leaves
    // the number out of the message.
    void at(RdbRecordKind_t_ kind, std::int64_t index) {
        eKind = kind;
        nIndex = index;
    }
    std::size_t left() const { return nSize - nPos; }
    std::size_t pos() const { return nPos; }

    [[noreturn]] void fail(const QString& check) const {
        QString where = rdbRecordName(eKind);
        if (nIndex >= 0)
            where += QStringLiteral(" %1").arg(nIndex);
        corelib::failCheck(QStringLiteral("%1 (%2, byte %3)").arg(check, where).arg(nPos));
    }
    // Compares with what is left instead of adding `n` to the position, so a large `n` cannot wrap
    // around. Because each move is checked here first, `nPos` never passes `nSize` and `left()`
    // cannot wrap either.
    void need(std::size_t n) const {
        if (left() < n)
            fail(QStringLiteral("ZQ_CHECK: !aDBFile.fail()"));
    }
    void skip(std::size_t n) {
        need(n);
        nPos += n;
    }
    // Puts the value together byte by byte, lowest first, so the result does not depend on the
    // byte order or alignment of the machine: the bytes 34 12 give 0x1234. The bits are then taken
    // over unchanged, which also serves signed numbers and floats.
    template <class T>
    T get() {
        static_assert(sizeof(T) == 2 || sizeof(T) == 4);
        need(sizeof(T));
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<std::uint32_t>(pData[nPos + i]) << (8 * i);
        nPos += sizeof(T);
        if constexpr (sizeof(T) == 2)
            return std::bit_cast<T>(static_cast<std::uint16_t>(bits));
        else
            return std::bit_cast<T>(bits);
    }
    std::int16_t i16() { return get<std::int16_t>(); }
    std::uint16_t u16() { return get<std::uint16_t>(); }
    std::int32_t i32() { return get<std::int32_t>(); }
    float f32() { return get<float>(); }
    /// A fixed-width field whose text ends at its first zero byte.
    QString text(std::size_t width) {
        // The whole field must be there, even if its text ends early.
        need(width);
        std::size_t n = 0;
        while (n < width && pData[nPos + n] != 0)
            ++n;
        // The old program wrote its texts in the Windows code page.
        QString s = core::fromWindows1252(
            QByteArrayView(reinterpret_cast<const char*>(pData + nPos), static_cast<qsizetype>(n)));
        // Moves on by the full width, not by the length of the text; bytes after the zero are
        // dropped. A field of 6 holding "EG" and a zero still takes 6 bytes.
        nPos += width;
        return s;
    }
    ZqVectorLong_t_ vecL() {
        const std::int32_t x = i32();
        const std::int32_t y = i32();
        return {x, y, i32()};
    }
    ZqVectorFloat_t_ vecF() {
        const float x = f32();
        const float y = f32();
        return {x, y, f32()};
    }

private:
    const unsigned char* pData;
    std::size_t nSize;
    std::size_t nPos = 0;
    RdbRecordKind_t_ eKind = RdbRecord_Header;
    std::int64_t nIndex = -1;
};

/// Part A of a tree element: the element of the building model.
struct TreePartA {
    ZqVectorLong_t_ second;
    ZqVectorLong_t_ first;
    ZqVectorFloat_t_ xBase;
    ZqVectorFloat_t_ yBase;
    float length = 0;  ///< m
    std::uint16_t flags = 0;
    std::uint16_t mutant = 0;
    std::int32_t reference = 0;
    float cube[3] = {0, 0, 0};  ///< length, depth, height
    std::int32_t number = 0;
    std::int32_t serial = 0;
    std::array<std::int32_t, 4> links{};
};

/// Part B: the calculation data of the element.
struct TreePartB {
    std::uint16_t calcKind = 0;
    QString building, storey, flat, room, radiator;
    std::uint16_t oldKind = 0;
    std::int32_t corr = 0;
    std::uint32_t calcFlags = 0;
    float values[4] = {0, 0, 0, 0};  ///< simultaneity, mixer supply and return temperature, start value
    std::uint16_t input = 0;
    float dn = 0;
    float results[6] = {0, 0, 0, 0, 0, 0};  ///< Static, DropLine, ValveLine, Throttle, R, w
    std::uint16_t wStatus = 0;
    float ideal = 0, real = 0, tempMed = 0;
};

// Reads 142 bytes in version 100 and 154 in the others, which also store the second point. For
// version 100 `second` stays unset here and `readTree` works it out. Skipped fields are not used,
// but their widths must stay exact, or each later field is read from the wrong place.
TreePartA readPartA(Cursor& c, std::int16_t version) {
    TreePartA a;
    if (version != 100)
        a.second = c.vecL();
    a.first = c.vecL();
    a.xBase = c.vecF();
    a.yBase = c.vecF();
    c.skip(4);
    a.length = c.f32();
    c.skip(8);
    a.flags = c.u16();
    a.mutant = c.u16();
    c.skip(2);
    a.reference = c.i32();
    c.skip(8);
    for (float& v : a.cube)
        v = c.f32();
    c.skip(12);
    a.number = c.i32();
    a.serial = c.i32();
    // Ten bytes for each of the four links, of which only the middle four, the neighbour's number,
    // are kept.
    for (std::int32_t& link : a.links) {
        c.skip(4);
        link = c.i32();
        c.skip(2);
    }
    return a;
}

// Reads 336 bytes in every version, right after part A.
TreePartB readPartB(Cursor& c) {
    TreePartB b;
    b.calcKind = c.u16();
    b.building = c.text(4);
    b.storey = c.text(6);
    b.flat = c.text(5);
    b.room = c.text(5);
    b.radiator = c.text(4);
    b.oldKind = c.u16();
    // 72 + 140 + 4 = 216 bytes that are passed over.
    c.skip(4 * 18 + 10 * 14 + 4);
    b.corr = c.i32();
    b.calcFlags = c.get<std::uint32_t>();
    for (float& v : b.values)
        v = c.f32();
    b.input = c.u16();
    b.dn = c.f32();
    for (float& v : b.results)
        v = c.f32();
    b.wStatus = c.u16();
    b.ideal = c.f32();
    b.real = c.f32();
    b.tempMed = c.f32();
    c.skip(24);
    return b;
}

/// Internal units of a length the file gives or leads to; one that is no number, or lies beyond what a point
/// holds, makes the file inconsistent.
std::int32_t toUnits(const Cursor& c, float v) {
    // Written as a negated "less than" so that NaN, for which every comparison is false, fails
    // too. The limit becomes 2^31 as a float, and the next smaller float, 2147483520, still fits
    // into the integer.
    if (!(std::fabs(v) < float(std::numeric_limits<std::int32_t>::max())))
        c.fail(QStringLiteral("ZQ_CHECK: length within the units"));
    return static_cast<std::int32_t>(std::lround(v));
}

ZqVectorLong_t_ toUnits(const Cursor& c, const ZqVectorFloat_t_& v) {
    return {toUnits(c, v.x), toUnits(c, v.y), toUnits(c, v.z)};
}

/// The element an old kind code stands for; mutant 1 of code 1 is a pipe of the building model.
ZqElementsABC_t_* makeElement(const Cursor& c, std::uint16_t code, std::uint16_t mutant) {
    std::uint32_t type = 0;
    std::uint32_t argument = 0;
    switch (code) {
    case 1:
        if (mutant == 1)
            return new bldmodel::ZqUniversalPipe_t_();
        type = RcElem_RR;
        break;
    case 2: type = RcElem_RGLA; break;
    case 6: type = RcElem_RUP; break;
    case 7: type = RcElem_RBO; break;
    case 8: type = RcElem_RT; break;
    case 9: type = RcElem_RX; break;
    case 12: type = RcElem_RMIV; break;
    case 13: type = RcElem_RMIT; break;
    case 14: type = RcElem_RBL; break;
    // One old code covers two kinds of element: mutant 8 becomes `RcElem_RHKE`, all other mutants
    // `RcElem_RHK`. `placeRadiator` relies on this split.
    case 18: type = mutant == 8 ? RcElem_RHKE : RcElem_RHK; break;
    case 19: type = RcElem_RVB; break;
    case 22:
        if (mutant != 1)
            c.fail(QStringLiteral("ZQ_CHECK: nMutant == ZQValveOne"));
        type = RcElem_RVEE;
        break;
    case 23: type = RcElem_RP; break;
    case 24: type = RcElem_RKES; break;
    case 25:
        type = RcElem_ROOT;
        argument = RcROOT_t_::Mutant_real;
        break;
    case 27:
        type = RcElem_ROOT;
        argument = RcROOT_t_::Mutant_virtual;
        break;
    default: c.fail(QStringLiteral("ZQ_UNREACH: unknown element type"));
    }
    ZqElementsABC_t_* e = createRcElement(type, argument);
    if (!e)
        c.fail(QStringLiteral("ZQ_CHECK: pNew"));
    return e;
}

/// The stored flags of the old model as database flags.
std::uint32_t dbFlagsOf(std::uint16_t flags) {
    std::uint32_t db = 0;
    if (flags & 0x0020)
        db |= 0x4;
    if (flags & 0x0004)
        db |= 0x8;
    if (flags & 0x0008)
        db |= 0x2;
    if (flags & 0x0080)
        db |= 0x1;
    return db;
}

// Zero or a negative number means that nothing is connected. A link for an opening the element
// does not have is ignored, because the file has four places whatever the element.
void setLink(ZqElementsABC_t_& e, std::uint16_t n, std::int32_t number) {
    if (n < e.getOpenCount())
        e.open(n).lNeighbourID = number > 0 ? static_cast<std::uint32_t>(number) : bldmodel::ZqNoNeighbour;
}

/// Openings 0 and 1 along the element's base, the second against it.
void alongBase(ZqElementsABC_t_& e) {
    const ZqVectorFloat_t_ x = e.getBase(0);
    const ZqVectorFloat_t_ y = e.getBase(1);
    if (e.getOpenCount() > 0) {
        e.open(0).aOpenX = x;
        e.open(0).aOpenY = y;
    }
    if (e.getOpenCount() > 1) {
        e.open(1).aOpenX = -x;
        e.open(1).aOpenY = -y;
    }
}

// The file stores two axes only; the third is their cross product, so the three are right-handed
// if the stored two are square to each other.
void setBase(ZqElementsABC_t_& e, const ZqVectorFloat_t_& x, const ZqVectorFloat_t_& y) {
    e.setBaseAxis(0, x);
    e.setBaseAxis(1, y);
    e.setBaseAxis(2, x % y);
}

// Components of `v` along the element's own axes. `global` undoes this as long as the axes are
// unit vectors square to each other.
ZqVectorFloat_t_ local(const ZqElementsABC_t_& e, const ZqVectorFloat_t_& v) {
    return {v * e.getBase(0), v * e.getBase(1), v * e.getBase(2)};
}

ZqVectorFloat_t_ global(const ZqElementsABC_t_& e, const ZqVectorFloat_t_& v) {
    return e.getBase(0) * v.x + e.getBase(1) * v.y + e.getBase(2) * v.z;
}

/// What one read of a file builds: the elements by number, in the order they were made.
class Conversion {
public:
    // Both arguments are kept by reference or pointer and must outlive the object.
    Conversion(const QByteArray& data, const RdbValveLookup& valves) : c(data), aValves(valves) {}
    // Finds something to delete only when the reading failed; after success `run` has emptied the
    // vector.
    ~Conversion() {
        for (ZqElementsABC_t_* e : aMade)
            delete e;
    }

    void run(RcNetElemList_t_& list);

private:
    void readHeader();
    void readTree(std::int64_t index);
    void readCube(std::int64_t index);
    void readNet();
    void readPipe();
    void readRadiator();
    void readValve();
    void readComponent();
    void readPump();
    void readInfo();
    void add(ZqElementsABC_t_* e);
    /// Sorts the elements made by number and refuses a number given twice.
    void index();
    // A binary search, so it works only after `index()` has sorted `aById`. The number is
    // converted just as it was when the element got its id, so the two compare equal; null means
    // that no element has it.
    ZqElementsABC_t_* find(std::int32_t number) const {
        const auto key = static_cast<std::uint32_t>(number);
        const auto it = std::lower_bound(aById.begin(), aById.end(), key,
                                         [](const Made& m, std::uint32_t id) { return m.id < id; });
        return it != aById.end() && it->id == key ? it->element : nullptr;
    }
    void placeRadiator(RcElementsABC_t_& e, ZqCubeLikeABC_t_& cube, const ZqVectorLong_t_& stored);
    void faceNeighbours();

    Cursor c;
    const RdbValveLookup& aValves;
    std::int16_t nVersion = 0;
    std::array<std::int32_t, countSlots> aCounts{};
    // Owns the elements, in the order of their records, until the list takes them over.
    std::vector<ZqElementsABC_t_*> aMade;
    /// The elements by number, with the record each came from; a small array that stays in the cache.
    struct Made {
        std::uint32_t id;
        RdbRecordKind_t_ kind;
        std::int64_t record;
        ZqElementsABC_t_* element;
    };
    std::vector<Made> aById;
    // The record being read now; `add` copies it beside the element so that `index` can still name
    // it later.
    RdbRecordKind_t_ eKind = RdbRecord_Tree;
    std::int64_t nRecord = 0;
    QStringList aInfo;
};

// The id must be set before, as it is copied into the index here. `readHeader` has reserved room
// for one entry per tree and cube record, so neither vector has to grow after the caller has
// released its pointer.
void Conversion::add(ZqElementsABC_t_* e) {
    aMade.push_back(e);
    aById.push_back({e->getId(), eKind, nRecord, e});
}

void Conversion::index() {
    // A stable sort keeps elements with the same number in reading order. The error below
    // therefore names the later of the two records as the one that repeats the number.
    std::stable_sort(aById.begin(), aById.end(), [](const Made& a, const Made& b) { return a.id < b.id; });
    const auto twice =
        std::adjacent_find(aById.begin(), aById.end(), [](const Made& a, const Made& b) { return a.id == b.id; });
    if (twice != aById.end()) {
        c.at(std::next(twice)->kind, std::next(twice)->record);
        c.fail(QStringLiteral("ZQ_CHECK: unique element number %1").arg(twice->id));
    }
}

void Conversion::readHeader() {
    c.at(RdbRecord_Header, -1);
    nVersion = c.i16();
    // Checked before anything else, because the sizes of the tree, radiator and valve records
    // depend on the version.
    if (nVersion < RdbLayout::firstVersion || nVersion > RdbLayout::lastVersion)
        c.fail(QStringLiteral("file has unknown version %1").arg(nVersion));
    for (std::int32_t& n : aCounts)
        n = c.i32();
    // The position in this array is the value of the record kind, as the loop below uses `k` for
    // both; the two orders have to stay the same.
    const std::array<std::uint64_t, 8> sizes{RdbLayout::treeSize(nVersion),
                                             RdbLayout::cubeSize,
                                             RdbLayout::netSize,
                                             RdbLayout::pipeSize,
                                             RdbLayout::radiatorSize(nVersion),
                                             RdbLayout::valveSize(nVersion),
                                             RdbLayout::componentSize,
                                             RdbLayout::pumpSize};
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        if (aCounts[k] < 0) {
            c.at(static_cast<RdbRecordKind_t_>(k), -1);
            c.fail(QStringLiteral("ZQ_CHECK: count %1 >= 0").arg(aCounts[k]));
        }
        // The sum is compared after every kind, so a false count fails here, before memory is
        // reserved for it. A count below 2^31 times a record size fits well into 64 bits, and the
        // sum never grows past the file size by more than one such product.
        total += static_cast<std::uint64_t>(aCounts[k]) * sizes[k];
        if (total > c.left()) {
            c.at(static_cast<RdbRecordKind_t_>(k), aCounts[k]);
            c.fail(QStringLiteral("ZQ_CHECK: records within the file"));
        }
    }
    const auto elements =
        static_cast<std::size_t>(aCounts[RdbRecord_Tree]) + static_cast<std::size_t>(aCounts[RdbRecord_Cube]);
    aMade.reserve(elements);
    aById.reserve(elements);
}

void Conversion::readTree(std::int64_t index) {
    c.at(RdbRecord_Tree, index);
    eKind = RdbRecord_Tree;
    nRecord = index;
    TreePartA a = readPartA(c, nVersion);
    const TreePartB b = readPartB(c);
    // Version 100 has no second point, and some of its sizes are smaller by 200 units than the
    // later steps expect. Both are made good here, before the element is created, so that the rest
    // of the method need not ask for the version.
    if (nVersion == 100) {
        const auto alongX = [&] {
            // Second point = first point + length along the first axis, with the length turned
            // from metres into internal units.
            a.second = a.first + toUnits(c, a.xBase * (a.length * corelib::internalUnitsPerMetre));
        };
        switch (b.oldKind) {
        case 1: alongX(); break;
        case 19:
        case 24:
        case 25:
        case 27:
            a.cube[0] += 200;
            alongX();
            break;
        case 18:
            // Here the second point lies diagonally opposite, at the far end and at the top. It is
            // worked out from the height before the 200 are added: with a length of 1000 and a
            // height of 600 it lies 1000 along and 600 up, and the stored height becomes 800.
            if (a.mutant == 5) {
                const ZqVectorFloat_t_ along = a.xBase * a.cube[0];
                const ZqVectorFloat_t_ up = (a.xBase % a.yBase) * a.cube[2];
                a.second = a.first + toUnits(c, along + up);
                a.cube[2] += 200;
            } else {
                if (a.mutant == 4)
                    a.cube[2] += 200;
                else if (a.mutant == 6)
                    a.cube[0] += 200;
                alongX();
            }
            break;
        default: break;
        }
    }
    ZqElementsABC_t_* made = makeElement(c, b.oldKind, a.mutant);
    // Holds the element until `add` takes it, so that an exception in between does not leak it.
    std::unique_ptr<ZqElementsABC_t_> owned(made);
    if (b.oldKind == 18 || b.oldKind == 19) {
        auto* cube = dynamic_cast<ZqCubeLikeABC_t_*>(made);
        if (!cube)
            c.fail(QStringLiteral("ZQ_CHECK: pCube"));
        // Fractions are cut off before the conversion, so nothing is left for it to round and it
        // only checks the range: 999.9 gives 999, not 1000.
        cube->CubeSize = ZqVectorLong_t_(toUnits(c, std::trunc(a.cube[0])), toUnits(c, std::trunc(a.cube[1])),
                                         toUnits(c, std::trunc(a.cube[2])));
    }
    made->setId(static_cast<std::uint32_t>(a.number));
    made->setSerialNum(static_cast<std::uint32_t>(a.serial));
    // A root got its mutant, real or virtual, when it was made; the value in the file must not
    // replace it.
    if (made->getKind() != RcElem_ROOT)
        made->setMutant(a.mutant);
    setBase(*made, a.xBase, a.yBase);
    made->setJoinedId(static_cast<std::uint32_t>(a.reference));
    made->setDbFlag(dbFlagsOf(a.flags));
    const bool pointLike = made->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike) != 0;
    for (std::uint16_t n = 0; n < made->getOpenCount(); ++n) {
        // Even openings lie at the first point and odd ones at the second, so a third opening
        // shares the place of the first. A point-like element has all its openings at the first
        // point.
        made->open(n).aPos = (pointLike || n % 2 == 0) ? a.first : a.second;
        // Openings beyond the four links in the file keep the neighbour they were created with.
        if (n < a.links.size())
            setLink(*made, n, a.links[n]);
    }
    auto* e = dynamic_cast<RcElementsABC_t_*>(made);
    if (!e) {
        // A pipe of the building model carries no calculation data.
        add(owned.release());
        return;
    }
    if (auto* pipe = dynamic_cast<RcRR_t_*>(e)) {
        // The two bits exclude each other here: if both are set, 0x8000 wins.
        if (a.flags & 0x8000)
            pipe->nSide = 0x15;
        else if (a.flags & 0x4000)
            pipe->nSide = 0x2A;
    }
    e->calcKind = b.calcKind;
    e->roomNumber.Buil = b.building;
    e->roomNumber.Flor = b.storey;
    e->roomNumber.Unit = b.flat;
    e->roomNumber.Room = b.room;
    e->HkNr = b.radiator;
    e->CorrElemNum = b.corr;
    e->calcFlags = b.calcFlags;
    e->Gleichzeitigkeit = b.values[0];
    e->TempToIn = b.values[1];
    e->TempBackIn = b.values[2];
    e->startValue = b.values[3];
    e->storeInputRef(b.input);
    e->DNout = b.dn;
    e->Static = b.results[0];
    e->DropLine = b.results[1];
    e->ValveLine = b.results[2];
    e->Throttle = b.results[3];
    e->R = b.results[4];
    e->w = b.results[5];
    e->wStatus = b.wStatus;
    e->Ideal = b.ideal;
    e->Real = b.real;
    e->TempMed = b.tempMed;
    add(owned.release());
}

// Reads 108 bytes. The kind comes near the end of the record, so all fields are read into locals
// first and the element is made afterwards. Only kinds 3 and 4 occur in this block, and they have
// a single position and a single link.
void Conversion::readCube(std::int64_t index) {
    c.at(RdbRecord_Cube, index);
    eKind = RdbRecord_Cube;
    nRecord = index;
    const ZqVectorLong_t_ pos = c.vecL();
    const ZqVectorFloat_t_ x = c.vecF();
    const ZqVectorFloat_t_ y = c.vecF();
    const std::uint16_t flags = c.u16();
    const std::uint16_t mutant = c.u16();
    c.skip(2);
    const std::int32_t reference = c.i32();
    c.skip(32);
    const std::int32_t link = c.i32();
    const std::int32_t number = c.i32();
    const std::uint16_t kind = c.u16();
    const std::int32_t serial = c.i32();
    c.skip(16);
    std::unique_ptr<RcElementsABC_t_> e;
    if (kind == 3)
        e.reset(createRcElement(RcElem_RVE));
    else if (kind == 4)
        e.reset(createRcElement(RcElem_RKO));
    else
        c.fail(QStringLiteral("ZQ_UNREACH: unknown element type"));
    e->setId(static_cast<std::uint32_t>(number));
    e->setSerialNum(static_cast<std::uint32_t>(serial));
    e->setMutant(mutant);
    setBase(*e, x, y);
    e->setJoinedId(static_cast<std::uint32_t>(reference));
    // The flag that becomes 0x4 sits at 0x2000 in these records and at 0x0020 in tree records,
    // which is why `dbFlagsOf` cannot be used.
    if (flags & 0x2000)
        e->setDbFlag(0x4);
    if (flags & 0x0080)
        e->setDbFlag(0x1);
    if (e->getOpenCount() > 0) {
        e->open(0).aPos = pos;
        setLink(*e, 0, link);
    }
    add(e.release());
}

void Conversion::readNet() {
    const std::int32_t owner = c.i32();
    auto* root = dynamic_cast<RcROOT_t_*>(find(owner));
    // Asked apart from the cast, so that the message tells an unknown number from an element that
    // is not a root.
    if (!find(owner))
        c.fail(QStringLiteral("ZQ_CHECK: pElem"));
    if (!root)
        c.fail(QStringLiteral("ZQ_CHECK: pNet"));
    RcNetParams_t_& p = root->net;
    p.nFlags = c.u16();
    p.tVor = c.f32();
    p.tRue = c.f32();
    p.keyMedium.Main = c.text(4);
    p.sMedium = c.text(31);
    p.pRef = c.i32();
    // The order of this list is the order of the fields in the file; moving an entry would put
    // values into the wrong members without any error.
    for (float* v : {&p.pLuft, &p.xpMin, &p.xpMax, &p.tRca, &p.Qbed, &p.Qver, &p.Vwas, &p.gRohr, &p.mReal, &p.mIdeal})
        *v = c.f32();
    c.skip(6);
    p.pDiff = c.f32();
    c.skip(32);
}

void Conversion::readPipe() {
    const std::int32_t number = c.i32();
    // Elements of a braced list are evaluated from left to right, so the five texts are read in
    // file order.
    const QString texts[5] = {c.text(4), c.text(4), c.text(4), c.text(4), c.text(4)};
    const float dick = c.f32();
    const std::uint16_t isoType = c.u16();
    const std::int16_t anz = c.i16();
    const float tRaum = c.f32();
    const std::int16_t internal = c.i16();
    float values[7];
    for (float& v : values)
        v = c.f32();
    const std::int16_t anzCa = c.i16();
    const float dnCa = c.f32();
    c.skip(12);
    ZqElementsABC_t_* found = find(number);
    // A record whose number is unknown or belongs to another kind of element, such as a pipe of
    // the building model, is passed over without an error. This is why the whole record is read
    // before the lookup: the cursor already stands at the next one.
    if (!found || found->getKind() != RcElem_RR)
        return;
    auto* pipe = dynamic_cast<RcRR_t_*>(found);
    if (!pipe)
        c.fail(QStringLiteral("ZQ_CHECK: pRR"));
    RcElementRohr_t_* r = pipe->getPipeData();
    if (!r)
        c.fail(QStringLiteral("ZQ_CHECK: pRohr"));
    r->RohrKey.Main = texts[0];
    r->RohrKey.Sub1 = texts[1];
    r->Strategie.Main = texts[2];
    r->IsoKey.Main = texts[3];
    r->IsoKey.Sub1 = texts[4];
    r->IsoDin = dick;
    r->IsoType = isoType;
    r->RGLAin = anz;
    r->TempEnv = tRaum;
    r->nFlags = static_cast<std::uint16_t>(internal);
    r->DNin = values[0];
    r->LengthIn = values[1];
    r->qLoss = values[2];
    r->Weight = values[3];
    r->Volume = values[4];
    r->IsoDout = values[5];
    r->SumZeta = values[6];
    r->RGLASum = anzCa;
    r->IsoDN = dnCa;
    // Pipes that were passed over above do not get here; their openings are left to
    // `faceNeighbours`.
    alongBase(*pipe);
}

// Turns the old description of a radiator, openings plus a mutant for the way it is connected,
// into the new one: a box with a corner, and openings that point into it. It needs the size, axes,
// openings and mutant that `readTree` has set, and resets the mutant to 0 once the corner is
// known.
void Conversion::placeRadiator(RcElementsABC_t_& e, ZqCubeLikeABC_t_& cube, const ZqVectorLong_t_& stored) {
    const ZqVectorFloat_t_ size(cube.CubeSize);
    const std::uint32_t kind = e.getKind();
    const std::uint32_t mutant = e.getMutant();
    if (nVersion <= 101) {
        // Copies, because the calls below overwrite the axes one after the other. Each exchange
        // keeps them right-handed: with y as the first axis and -z as the second, the third is y ×
        // -z = -x.
        const ZqVectorFloat_t_ x = e.getBase(0), y = e.getBase(1), z = e.getBase(2);
        if (kind == RcElem_RHKE) {
            e.setBaseAxis(0, y);
            e.setBaseAxis(1, z);
            e.setBaseAxis(2, x);
            // Moves the second opening by 100 units along the new first axis, which is the old
            // second one.
            if (e.getOpenCount() > 1)
                e.open(1).aPos = toUnits(c, ZqVectorFloat_t_(e.open(1).aPos) + e.getBase(0) * 100.0F);
        } else if (kind == RcElem_RHK && (mutant == 1 || mutant == 4)) {
            e.setBaseAxis(0, y);
            e.setBaseAxis(1, -z);
            e.setBaseAxis(2, -x);
        } else if (kind == RcElem_RHK && mutant == 9) {
            e.setBaseAxis(0, -x);
            e.setBaseAxis(1, -y);
        }
        // Mutant 0 of `RcElem_RHK` and mutant 1 of `RcElem_RVB` take their corner from the file,
        // and the radiator record has one only from version 102. In older versions there would be
        // nothing to place them by.
        if ((kind == RcElem_RHK && (mutant == 0 || mutant == 8)) || (kind == RcElem_RVB && mutant != 0))
            c.fail(QStringLiteral("ZQ_UNREACH: unknown mutant"));
    }
    const ZqVectorFloat_t_ p0(e.open(0).aPos);
    // With a single opening both points are the same, and so is the middle.
    const ZqVectorFloat_t_ p1(e.getOpenCount() > 1 ? e.open(1).aPos : e.open(0).aPos);
    const ZqVectorFloat_t_ mid = (p0 + p1) * 0.5F;
    const float l = size.x, d = size.y, h = size.z;
    // Except where the stored corner is used, the corner is `from` plus `offset`, the latter
    // measured along the element's own axes.
    ZqVectorFloat_t_ from;
    ZqVectorFloat_t_ offset;
    bool useStored = false;
    if (kind == RcElem_RVB) {
        if (mutant == 0) {
            from = mid;
            // Centred over the two openings: with a length of 1000 and a depth of 100 the corner
            // lies 500 back and 50 to the side of their middle.
            offset = {-l / 2, -d / 2, 0};
        } else if (mutant == 1) {
            useStored = true;
        } else {
            c.fail(QStringLiteral("ZQ_UNREACH: unknown mutant"));
        }
    } else if (kind == RcElem_RHKE) {
        from = p1;
        offset = {0, -d / 2, -100};
    } else if (kind == RcElem_RHK) {
        switch (mutant) {
        case 0: useStored = true; break;
        case 1:
        case 4:
            from = p1;
            offset = {0, -d / 2, -100};
            break;
        case 2:
            from = p0;
            offset = {-100, -d / 2, 0};
            break;
        case 3:
        case 6:
            from = mid;
            offset = {-l / 2, -d / 2, 0};
            break;
        case 5:
            from = p0;
            // The opening is 100 below the top: with a height of 600 the corner lies 500 below it.
            offset = {0, -d / 2, 100 - h};
            break;
        case 7:
            from = p0;
            offset = {0, -d / 2, -100};
            break;
        case 9:
            from = p1;
            offset = {-100, -d / 2, 0};
            break;
        default: c.fail(QStringLiteral("ZQ_UNREACH: unknown mutant"));
        }
    } else {
        c.fail(QStringLiteral("ZQ_UNREACH: unknown type"));
    }
    // The offset is turned into the directions of the drawing before it is added; the stored
    // corner is used as it is.
    cube.CubePos = useStored ? stored : toUnits(c, from + global(e, offset));
    e.setMutant(0);
    const ZqVectorFloat_t_ corner(cube.CubePos);
    for (std::uint16_t n = 0; n < 2 && n < e.getOpenCount(); ++n) {
        // The opening as seen from the corner, along the box's axes. The face it lies on, within 2
        // units, decides the direction, which points into the box. The order counts at edges:
        // bottom and top are asked before the ends. Mutant 7 puts opening 0 at (0, d/2, 100); with
        // a height of 600 and a length of 1000 that is the near end, so the direction is (1, 0,
        // 0).
        const ZqVectorFloat_t_ at = local(e, ZqVectorFloat_t_(e.open(n).aPos) - corner);
        ZqVectorFloat_t_ dir;
        if (at.z <= 2)
            dir = {0, 0, 1};
        else if (at.z >= h - 2)
            dir = {0, 0, -1};
        else if (at.x >= l - 2)
            dir = {-1, 0, 0};
        else if (at.x <= 2)
            dir = {1, 0, 0};
        else
            dir = at.y < d / 2 ? ZqVectorFloat_t_(0, 1, 0) : ZqVectorFloat_t_(0, -1, 0);
        const ZqVectorFloat_t_ g = global(e, dir);
        // The cross axis comes from a product with the x axis, or with the y axis if the direction
        // itself runs along x, since parallel vectors would give zero.
        const bool alongX = std::fabs(g.y) < 1e-6F && std::fabs(g.z) < 1e-6F;
        e.open(n).aOpenX = g;
        e.open(n).aOpenY = g % (alongX ? ZqVectorFloat_t_(0, 1, 0) : ZqVectorFloat_t_(1, 0, 0));
    }
}

void Conversion::readRadiator() {
    // Filled from version 102 on; `placeRadiator` refuses the older radiators that would need it.
    ZqVectorLong_t_ stored;
    if (nVersion >= 102)
        stored = c.vecL();
    const std::int32_t number = c.i32();
    // Read into a local record first, because the element is looked up only once the whole record
    // has been read; the values are copied after all three checks have passed.
    RcElementHk_t_ in;
    in.CaMod = c.u16();
    for (float* v : {&in.m, &in.Qbed, &in.Qnorm, &in.tDel, &in.tVor, &in.tRue, &in.HkEx, &in.tRaum, &in.zeta, &in.pAdd})
        *v = c.f32();
    in.nFlags = c.u16();
    in.tVca = c.f32();
    in.tRca = c.f32();
    in.mCa = c.f32();
    in.typ = c.text(21);
    for (float* v : {&in.QnorC, &in.Qeff, &in.Ant, &in.dim.x, &in.dim.y, &in.dim.z, &in.gHk, &in.Fl, &in.Vwas})
        *v = c.f32();
    in.nGl = c.i16();
    in.Herst = c.text(4);
    in.Prod = c.text(4);
    c.skip(8);
    auto* e = dynamic_cast<RcElementsABC_t_*>(find(number));
    if (!e)
        c.fail(QStringLiteral("ZQ_CHECK: pElem"));
    RcElementHk_t_* hk = e->getRadiatorData();
    if (!hk)
        c.fail(QStringLiteral("ZQ_CHECK: pHk"));
    auto* cube = dynamic_cast<ZqCubeLikeABC_t_*>(e);
    if (!cube)
        c.fail(QStringLiteral("ZQ_CHECK: pCube"));
    hk->CaMod = in.CaMod;
    hk->m = in.m;
    hk->Qbed = in.Qbed;
    hk->Qnorm = in.Qnorm;
    hk->tDel = in.tDel;
    hk->tVor = in.tVor;
    hk->tRue = in.tRue;
    hk->HkEx = in.HkEx;
    hk->tRaum = in.tRaum;
    hk->zeta = in.zeta;
    hk->pAdd = in.pAdd;
    hk->nFlags = in.nFlags;
    hk->tVca = in.tVca;
    hk->tRca = in.tRca;
    hk->mCa = in.mCa;
    hk->typ = in.typ;
    hk->QnorC = in.QnorC;
    hk->Qeff = in.Qeff;
    hk->Ant = in.Ant;
    hk->dim = in.dim;
    hk->gHk = in.gHk;
    hk->Fl = in.Fl;
    hk->Vwas = in.Vwas;
    hk->nGl = in.nGl;
    hk->Herst = in.Herst;
    hk->Prod = in.Prod;
    // Comes last and may still fail, for a mutant without a known position.
    placeRadiator(*e, *cube, stored);
}

void Conversion::readValve() {
    const std::int32_t number = c.i32();
    const QString maker = c.text(4);
    const QString product = c.text(4);
    const QString type = c.text(4);
    RcElementVentil_t_ in;
    in.DN = c.f32();
    // Two things in one word: the top bit says whether the product-data indices in the file count,
    // the other 15 are the valve's own flags.
    const std::uint16_t word = c.u16();
    in.Einst = c.text(11);
    for (float* v : {&in.pMax, &in.xpMin, &in.xpMax, &in.AuMin, &in.AuMax, &in.HkDu})
        *v = c.f32();
    in.MaxP = c.i32();
    for (float* v : {&in.p, &in.kv, &in.pDrop, &in.pOpen, &in.DNca})
        *v = c.f32();
    in.EinCa = c.text(11);
    in.Au = c.f32();
    in.xp = c.f32();
    in.pCa = c.f32();
    c.skip(12);
    std::uint16_t oldKind = 0;
    std::uint16_t i100 = 0, i110 = 0;
    // The indices of the product-data records 200, 250, 260, 300, 400, 450 and 700, in this order.
    std::array<std::int16_t, 7> levels{};
    // Older records end before these fields. The old kind then stays 0 and is still translated
    // into a valve type below.
    if (nVersion >= 103) {
        oldKind = c.u16();
        i100 = c.u16();
        i110 = c.u16();
        c.skip(2 + 60);
        // The seven indices lie in two groups, three and then four, with 60 unused bytes between
        // them.
        for (std::size_t k = 0; k < 3; ++k)
            levels[k] = c.i16();
        c.skip(60);
        for (std::size_t k = 3; k < 7; ++k)
            levels[k] = c.i16();
        c.skip(68);
        in.MaZubI = c.i16();
    }
    auto* e = dynamic_cast<RcElementsABC_t_*>(find(number));
    if (!e)
        c.fail(QStringLiteral("ZQ_CHECK: pElem"));
    RcElementVentil_t_* v = e->getValveData(0);
    if (!v)
        c.fail(QStringLiteral("ZQ_CHECK: pVent"));
    v->Herst = maker;
    if (word & 0x8000) {
        v->I100 = static_cast<std::int16_t>(i100);
        v->I110 = static_cast<std::int16_t>(i110);
    } else {
        // The lookup may be empty. Without one, or if it finds nothing, both indices become 0.
        const std::optional<RdbValveIndices> found = aValves ? aValves(maker, product, type) : std::nullopt;
        v->I100 = found ? found->i100 : 0;
        v->I110 = found ? found->i110 : 0;
        // Without valid indices in the file the valve is known by its product at most: its other records are open.
        levels.fill(static_cast<std::int16_t>(tgaAnyValue));
    }
    // The valve's product-data record indices go into the levels of its article number.
    QString key;
    vdiSetKeyLevel(100, key, v->I100);
    vdiSetKeyLevel(110, key, v->I110);
    // Same order as `levels`: the index read first goes to record 200, the last to 700.
    constexpr std::array<int, 7> fileLevels{200, 250, 260, 300, 400, 450, 700};
    for (std::size_t k = 0; k < fileLevels.size(); ++k)
        vdiSetKeyLevel(fileLevels[k], key, levels[k]);
    // The file has no index for these levels, so they are left open to any value.
    for (const int open : {160, 350, 360, 460, 500, 550, 560, 760})
        vdiSetKeyLevel(open, key, tgaAnyValue);
    v->TgaNr.assign(key);
    v->DN = in.DN;
    // The top bit has been used up above and is not kept: 0x8003 becomes 0x0003.
    v->nFlags = static_cast<std::uint16_t>(word & 0x7FFF);
    v->Einst = in.Einst;
    v->pMax = in.pMax;
    v->xpMin = in.xpMin;
    v->xpMax = in.xpMax;
    v->AuMin = in.AuMin;
    v->AuMax = in.AuMax;
    v->HkDu = in.HkDu;
    v->MaxP = in.MaxP;
    v->p = in.p;
    v->kv = in.kv;
    v->pDrop = in.pDrop;
    v->pOpen = in.pOpen;
    v->DNca = in.DNca;
    v->EinCa = in.EinCa;
    v->Au = in.Au;
    v->xp = in.xp;
    v->pCa = in.pCa;
    v->MaZubI = in.MaZubI;
    v->typ = static_cast<std::int16_t>(valveTypeOfOldCode(oldKind));
    // The kind of element has the last word on the type: for mixers and `RcElem_RVEE` it replaces
    // what the old code gave. It also decides which valves get their directions here; an
    // `RcElem_RVE` waits for `faceNeighbours`.
    switch (e->getKind()) {
    case RcElem_RMIV:
    case RcElem_RMIT:
        v->typ = RcVdiVentType_Fest;
        alongBase(*e);
        // The third opening stands square to the other two, pointing against the second base axis.
        if (e->getOpenCount() > 2) {
            e->open(2).aOpenX = -e->getBase(1);
            e->open(2).aOpenY = -e->getBase(0);
        }
        break;
    case RcElem_RVEE:
        v->typ = RcVdiVentType_Einrohr;
        alongBase(*e);
        break;
    case RcElem_RVE:
        // Among these elements this type is not kept and becomes `RcVdiVentType_Strangreg`; other
        // types stay as translated.
        if (v->typ == RcVdiVentType_Einrohr)
            v->typ = RcVdiVentType_Strangreg;
        break;
    default: c.fail(QStringLiteral("ZQ_UNREACH: unknown element name"));
    }
    e->setMutant(0);
}

// Fills in the data but no directions of openings, which come from the neighbours at the end.
void Conversion::readComponent() {
    const std::int32_t number = c.i32();
    const QString texts[3] = {c.text(4), c.text(4), c.text(4)};
    float values[5];
    for (float& v : values)
        v = c.f32();
    const std::int16_t anz = c.i16();
    const float dnCa = c.f32();
    c.skip(16);
    auto* e = dynamic_cast<RcElementsABC_t_*>(find(number));
    if (!e)
        c.fail(QStringLiteral("ZQ_CHECK: pElem"));
    RcElementKomp_t_* k = e->getComponentData();
    if (!k)
        c.fail(QStringLiteral("ZQ_CHECK: pKomp"));
    // The three texts form the key, from the main part to the second sub-key, in file order.
    k->aKey.Main = texts[0];
    k->aKey.Sub1 = texts[1];
    k->aKey.Sub2 = texts[2];
    k->DN = values[0];
    k->zeta = values[1];
    k->pDrop = values[2];
    k->kv = values[3];
    k->pDrCa = values[4];
    k->Anz = static_cast<std::uint16_t>(anz);
    k->DNca = dnCa;
}

void Conversion::readPump() {
    const std::int32_t number = c.i32();
    const QString texts[3] = {c.text(4), c.text(4), c.text(4)};
    const std::uint16_t flags = c.u16();
    const float p = c.f32();
    const float pNull = c.f32();
    std::int32_t numbers[4];
    for (std::int32_t& n : numbers)
        n = c.i32();
    const float mCa = c.f32();
    const float pCa = c.f32();
    c.skip(16);
    auto* e = dynamic_cast<RcElementsABC_t_*>(find(number));
    if (!e)
        c.fail(QStringLiteral("ZQ_CHECK: pElem"));
    RcElementPumpe_t_* pump = e->getPumpData();
    if (!pump)
        c.fail(QStringLiteral("ZQ_CHECK: pPump"));
    pump->aKey.Main = texts[0];
    pump->aKey.Sub1 = texts[1];
    pump->aKey.Sub2 = texts[2];
    pump->nFlags = flags;
    pump->p = p;
    pump->pNull = pNull;
    pump->StCa = numbers[0];
    pump->EnCa = numbers[1];
    pump->Start = numbers[2];
    pump->End = numbers[3];
    pump->mCa = mCa;
    pump->pCa = pCa;
    // A pump has its openings in line, like a pipe, so they can be set from the axes without a
    // neighbour.
    alongBase(*e);
}

// A count, then for each text its length and its bytes. The index is set for every entry, so that
// an error names the one that failed.
void Conversion::readInfo() {
    c.at(RdbRecord_Info, -1);
    const std::uint16_t n = c.u16();
    for (std::uint16_t i = 0; i < n; ++i) {
        c.at(RdbRecord_Info, i);
        const std::uint16_t length = c.u16();
        // A length of 0 is refused, so an entry always has at least one byte; its text may still
        // be empty if that byte is zero.
        if (length == 0)
            c.fail(QStringLiteral("ZQ_CHECK: nLen > 0"));
        aInfo.push_back(c.text(length));
    }
}

/// The file holds no directions for the openings of fittings and roots: each such opening faces the opening it is
/// linked to, with a cross axis square to it, as the drawing would have given it.
void Conversion::faceNeighbours() {
    // Goes through the elements once, in the order they were made. A direction found here can
    // serve as the source for an element that comes later in the same pass.
    for (ZqElementsABC_t_* e : aMade) {
        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
            bldmodel::ZqOpenPoint_t_& o = e->open(n);
            // Directions set by the record blocks are kept, and an opening without a neighbour has
            // nothing to face.
            if (!o.aOpenX.isZero() || !o.hasNeighbour())
                continue;
            const ZqElementsABC_t_* other = find(static_cast<std::int32_t>(o.lNeighbourID));
            if (!other)
                continue;
            for (std::uint16_t m = 0; m < other->getOpenCount(); ++m) {
                const bldmodel::ZqOpenPoint_t_& back = other->open(m);
                // The neighbour's opening must link back to this element, have a direction itself
                // and lie at exactly the same point. The last test picks the right one when two
                // elements are linked more than once.
                if (back.lNeighbourID != e->getId() || back.aOpenX.isZero() || !(back.aPos == o.aPos))
                    continue;
                o.aOpenX = -back.aOpenX;
                // The direction (1, 0, 0) gives (0, -1, 0). A vertical one is parallel to the z
                // axis and gives zero, so the y axis is used instead: (0, 0, 1) then gives (-1, 0,
                // 0).
                ZqVectorFloat_t_ across = o.aOpenX % ZqVectorFloat_t_(0, 0, 1);
                if (across.isZero())
                    across = o.aOpenX % ZqVectorFloat_t_(0, 1, 0);
                o.aOpenY = across.norm();
                break;
            }
        }
    }
}

void Conversion::run(RcNetElemList_t_& list) {
    // The batch is meant for an empty list; numbers are checked for repeats only within the file.
    ZQ_CHECK(list.getCount() == 0);
    readHeader();
    for (std::int64_t i = 0; i < aCounts[RdbRecord_Tree]; ++i)
        readTree(i);
    for (std::int64_t i = 0; i < aCounts[RdbRecord_Cube]; ++i)
        readCube(i);
    // From here on `find` works and no further element may be added.
    index();
    // The order of the blocks in the file; each method reads exactly one record and leaves the
    // cursor at the next.
    const std::array<std::pair<RdbRecordKind_t_, void (Conversion::*)()>, 6> blocks{{
        {RdbRecord_Net, &Conversion::readNet},
        {RdbRecord_Pipe, &Conversion::readPipe},
        {RdbRecord_Radiator, &Conversion::readRadiator},
        {RdbRecord_Valve, &Conversion::readValve},
        {RdbRecord_Component, &Conversion::readComponent},
        {RdbRecord_Pump, &Conversion::readPump},
    }};
    for (const auto& [kind, read] : blocks)
        for (std::int64_t i = 0; i < aCounts[kind]; ++i) {
            c.at(kind, i);
            (this->*read)();
        }
    if (aCounts[RdbRecord_Info] != 0)
        readInfo();
    // The records have to use up the file exactly. Bytes left over mean that the counts or the
    // layout do not fit, even though each single read succeeded.
    if (c.left() != 0) {
        c.at(RdbRecord_Info, -1);
        c.fail(QStringLiteral("ZQ_CHECK: end of file after the last record (%1 bytes more)").arg(c.left()));
    }
    // After all blocks, because pipes, valves, radiators and pumps supply the directions that the
    // others copy.
    faceNeighbours();
    // Already sorted by number, the elements go into the list in one merge.
    std::vector<ZqElementsABC_t_*> sorted;
    sorted.reserve(aById.size());
    for (const Made& m : aById)
        sorted.push_back(m.element);
    list.addBatch(std::move(sorted));
    // The list has the elements now; without this the destructor would delete them a second time.
    aMade.clear();
    list.aInfo = aInfo;
}

}  // namespace

QString rdbRecordName(RdbRecordKind_t_ kind) {
    switch (kind) {
    case RdbRecord_Tree: return QStringLiteral("tree element record");
    case RdbRecord_Cube: return QStringLiteral("cube record");
    case RdbRecord_Net: return QStringLiteral("net record");
    case RdbRecord_Pipe: return QStringLiteral("pipe record");
    case RdbRecord_Radiator: return QStringLiteral("radiator record");
    case RdbRecord_Valve: return QStringLiteral("valve record");
    case RdbRecord_Component: return QStringLiteral("component record");
    case RdbRecord_Pump: return QStringLiteral("pump record");
    case RdbRecord_Info: return QStringLiteral("info table");
    case RdbRecord_Header: return QStringLiteral("file header");
    }
    // Reached only by a value outside the enum, so that an error message still gets a name.
    return QStringLiteral("record");
}

void readRdbNet(const QByteArray& data, RcNetElemList_t_& list, const RdbValveLookup& valves) {
    Conversion conversion(data, valves);
    conversion.run(list);
}

void readRdbNetFile(const QString& path, RcNetElemList_t_& list, const RdbValveLookup& valves) {
    QFile file(path);
    // Only a failure to open is reported here. `readAll` returns an empty array when it cannot
    // read, and that fails at the version in the header.
    if (!file.open(QIODevice::ReadOnly))
        corelib::failCheck(QStringLiteral("ZQ_CHECK: aDBFile.is_open() (%1)").arg(path));
    readRdbNet(file.readAll(), list, valves);
}

}  // namespace pipecalc
