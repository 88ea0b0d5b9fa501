#include "pipecalc/net/mask_data.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "corelib/errors/exception.h"
#include "corelib/records/recordset.h"
#include "datalink/rooms/room_tables.h"
#include "datalink/source/datasource.h"
#include "datalink/units/units.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/link_container.h"

#include <algorithm>
#include <cmath>

namespace pipecalc {

using bldmodel::ZqDataContainer_t_;

RcMaskIo::RcMaskIo(Direction_t_ direction, ZqDataContainer_t_* container, datalink::CZQCMDatasource* source,
                   const std::int16_t* fields, int firstColumn)
    : eDirection(direction), pContainer(container), pSource(source), pFields(fields), nColumn(firstColumn) {}

bool RcMaskIo::listed(int column) const {
    if (!pFields)
        return true;
    for (const std::int16_t* f = pFields; *f >= 0; ++f)
        if (*f == column || (bMarkerOn && *f == nMarker))
            return true;
    return false;
}

core::Variant RcMaskIo::read() {
    return pSource->ValueNoConv(nColumn, 0);
}

void RcMaskIo::write(const core::Variant& value, int row) {
    if (!pSource->setValueNoConv(row == 0 ? nColumn : nColumn - 1, row, value))
        corelib::failCheck(QStringLiteral("Die Spalte %1 der Maske lässt sich nicht schreiben.").arg(nColumn));
}

void RcMaskIo::changed() {
    if (pContainer)
        pContainer->setChanged(true);
}

void RcMaskIo::describe(const QString& label, RcCell type, bool input, int length, int row) {
    columns.push_back({row == 0 ? nColumn : nColumn - 1, row, type, input, length, label, nEnumeration, aUnit, false,
                       nModes, bScratch, nLowest, nHighest});
}

void RcMaskIo::forget() {
    nEnumeration = 0;
    aUnit = {};
    nModes = 0;
    nLowest = -std::numeric_limits<double>::infinity();
    nHighest = std::numeric_limits<double>::infinity();
    bScratch = false;
}

void RcMaskIo::reserved(const QString&) {
    ++nColumn;
}

void RcMaskIo::cell(const QString& label, RcCell type, bool input, int length, const core::Variant& value,
                    const std::function<void()>& take) {
    if (eDirection == Describe)
        describe(label, type, input, length);
    else if (filling())
        write(value);
    else if (taking() && input && listed(nColumn))
        take();
    forget();
    ++nColumn;
}

namespace {

/// Takes the cell's value where it differs from the element's; `changed` marks the net.
template <class T, class Changed>
void takeNumber(T& value, T cell, Changed changed) {
    if (cell != value) {
        changed();
        value = cell;
    }
}

}  // namespace

void RcMaskIo::textCell(const QString& label, int length, const QString& value, bool input,
                        const std::function<void(const QString&)>& set) {
    cell(label, RcCell::Text, input, length, core::Variant(value), [&] {
        // The cell compares with the fixed text, blanks included: a cell without them counts as a change. What
        // is stored is cut or filled to the text's length.
        const QString text = read().toString(core::Notation::File);
        if (text != value) {
            changed();
            set(text.left(length).leftJustified(length, u' '));
        }
    });
}

void RcMaskIo::outsideTextCell(const QString& label, int length, const QString& value,
                               const std::function<void(const QString&)>& take) {
    cell(label, RcCell::Text, true, length, core::Variant(value), [&] { take(read().toString(core::Notation::File)); });
}

void RcMaskIo::longCell(const QString& label, std::int32_t& value, bool input) {
    cell(label, RcCell::Long, input, 0, core::Variant(value),
         [&] { takeNumber(value, read().toInt(), [this] { changed(); }); });
}

void RcMaskIo::shortCell(const QString& label, std::int16_t& value, bool input) {
    cell(label, RcCell::Short, input, 0, core::Variant(value),
         [&] { takeNumber(value, read().toInt16(), [this] { changed(); }); });
}

void RcMaskIo::floatCell(const QString& label, float& value, bool input) {
    cell(label, RcCell::Float, input, 0, core::Variant(value),
         [&] { takeNumber(value, read().toFloat(), [this] { changed(); }); });
}

void RcMaskIo::booleanCell(const QString& label, bool value, bool input, const std::function<void(bool)>& set) {
    cell(label, RcCell::Boolean, input, 0, core::Variant(value), [&] {
        // Only a real Boolean false is false; a cell of any other type counts as true.
        const core::Variant stored = read();
        const bool* held = stored.held<bool>();
        const bool on = !(held && !*held);
        if (on != value) {
            changed();
            set(on);
        }
    });
}

void RcMaskIo::quietBooleanCell(const QString& label, bool value, const std::function<void(bool)>& set) {
    if (eDirection == Describe) {
        describe(label, RcCell::Boolean, true);
    } else if (filling()) {
        write(core::Variant(value));
    } else if (taking()) {
        const core::Variant cell = read();
        const bool* held = cell.held<bool>();
        set(!(held && !*held));
    }
    ++nColumn;
}

void RcMaskIo::out(const QString& label, const core::Variant& value) {
    if (eDirection == Describe) {
        RcCell type = RcCell::Float;
        switch (value.type()) {
        case core::Variant::Type::Text: type = RcCell::Text; break;
        case core::Variant::Type::Int32: type = RcCell::Long; break;
        case core::Variant::Type::Int16: type = RcCell::Short; break;
        case core::Variant::Type::Double: type = RcCell::Double; break;
        case core::Variant::Type::Boolean: type = RcCell::Boolean; break;
        default: break;
        }
        describe(label, type, false);
    } else if (filling()) {
        write(value);
    }
    forget();
    ++nColumn;
}

void RcMaskIo::outAgain(const QString& label, const core::Variant& value) {
    const int column = nColumn;
    out(label, value);
    if (eDirection == Describe && !columns.empty() && columns.back().column == column)
        columns.back().again = true;
}

void RcMaskIo::result(const QString& label, bool held, const core::Variant& value) {
    out(label, held || eDirection == Describe ? value : core::Variant());
}

void RcMaskIo::result(const QString& label, const RcElementsABC_t_& holder, const core::Variant& value) {
    result(label, holder.holdsResults(), value);
}

void RcMaskIo::resultAgain(const QString& label, const RcElementsABC_t_& holder, const core::Variant& value) {
    const int column = nColumn;
    result(label, holder, value);
    if (eDirection == Describe && !columns.empty() && columns.back().column == column)
        columns.back().again = true;
}

void RcMaskIo::outRow1(const QString& label, float value) {
    if (eDirection == Describe)
        describe(label, RcCell::Float, false, 0, 1);
    else if (filling())
        write(core::Variant(value), 1);
}

void RcMaskIo::outRow1(const QString& label, std::optional<float> value) {
    if (eDirection == Describe)
        describe(label, RcCell::Float, false, 0, 1);
    else if (filling())
        write(value ? core::Variant(*value) : core::Variant(), 1);
}

void RcMaskIo::scratchLong(const QString& label, std::int32_t value) {
    std::int32_t scratch = value;
    bScratch = true;
    longCell(label, scratch, true);
    // The identifiers only show the pair: nothing of the element changes.
    (void)scratch;
}

std::int32_t maskOfKind(std::uint32_t kind) {
    switch (kind) {
    case RcElem_ROOT: return RcMask_Root;
    case RcElem_RR: return RcMask_Pipe;
    case RcElem_RVB: return RcMask_Consumer;
    case RcElem_RHK: return RcMask_Hk;
    case RcElem_RHKE: return RcMask_eHk;
    case RcElem_RVE: return RcMask_Valve;
    case RcElem_RVEE: return RcMask_eValve;
    case RcElem_RKO: return RcMask_Component;
    case RcElem_RP: return RcMask_Pump;
    case RcElem_RMIV:
    case RcElem_RMIT: return RcMask_Mixer;
    default: return RcMask_NONE;
    }
}

namespace {

// Elements keep kv in m³/s like every volume flow; engineers read and type it in m³/h.
const datalink::DisplayUnit kvPerHour{datalink::Unit::VolumeStream, datalink::uvs_m3_h};

// What a typed value may be. The calculation reads temperatures from -273 to 300 °C, a given mass flow up to
// 1e10 kg/s and holds pressures up to 1e10 Pa. It takes a consumer's demand, mass flow and spread by their size alone,
// so a sign there would be calculated as something other than what was typed; sizes, lengths, counts, weights, volumes,
// loss coefficients and pressure drops have no negative values at all, and shares (simultaneity, valve authority) lie
// from 0 to 1.
constexpr double coldest = -273;
constexpr double hottest = 300;
constexpr double mostMass = 1e10;
constexpr double mostPressure = 1e10;

/// A result of the net file that the element does not hold (never calculated, or a copy no run has reached) shows
/// empty rather than as 0.
std::optional<float> heldValue(const RcElementsABC_t_& e, float value) {
    return e.holdsResults() ? std::optional(value) : std::nullopt;
}

void temperature(RcMaskIo& io) {
    io.within(coldest, hottest);
}
void notNegative(RcMaskIo& io) {
    io.within(0);
}
void pressure(RcMaskIo& io) {
    io.within(0, mostPressure);
}
void share(RcMaskIo& io) {
    io.within(0, 1);
}

RcLinkContainer_t_* pipeLink(ZqDataContainer_t_* container) {
    return container ? dynamic_cast<RcLinkContainer_t_*>(&container->link()) : nullptr;
}

/// The other pipe of a supply and return pair, when both point to each other.
RcRR_t_* partnerOf(RcRR_t_& pipe, ZqDataContainer_t_* container) {
    if (!container || pipe.CorrElemNum == 0)
        return nullptr;
    auto* other = dynamic_cast<RcRR_t_*>(container->elements().getElem(std::uint32_t(pipe.CorrElemNum)));
    if (!other || other == &pipe || other->getWorkFlag(0x2) || other->getKind() != pipe.getKind() ||
        other->CorrElemNum != pipe.id())
        return nullptr;
    return other;
}

/// The partner that stands for a pipe's straight run. The calculation pairs one pipe of each run, the one it
/// calculated the run by; the other pieces of the run share that pipe's pressures, so their difference to the
/// return is the same. A pipe paired on its own is its own run's pair.
std::pair<RcRR_t_*, RcRR_t_*> runPair(RcRR_t_& pipe, ZqDataContainer_t_* container) {
    if (RcRR_t_* own = partnerOf(pipe, container))
        return {&pipe, own};
    if (!container)
        return {nullptr, nullptr};
    bldmodel::ZqElementList_t_ run;
    pipe.addToList(&run, true, false);
    std::pair<RcRR_t_*, RcRR_t_*> found{nullptr, nullptr};
    for (long i = 0; i < run.getCount(); ++i) {
        auto* piece = dynamic_cast<RcRR_t_*>(run[i]);
        if (!piece || piece == &pipe || (found.first && found.first->id() < piece->id()))
            continue;
        if (RcRR_t_* other = partnerOf(*piece, container))
            found = {piece, other};
    }
    return found;
}

/// The pipe a valve sits on, as drawn: the calculation's links exist only during and after a run.
RcElementsABC_t_* valveCarrier(RcElementsABC_t_& valve) {
    return valve.getOpenCount() > 0 ? dynamic_cast<RcElementsABC_t_*>(valve.open(0).pNeighbour) : nullptr;
}

/// The consumer a valve belongs to: a radiator beside the valve's pipe, else a consumer, looked for at the
/// pipe's opening 0 and then 1, through a two-way joint.
RcElementsABC_t_* consumerOfValve(RcElementsABC_t_& valve) {
    RcElementsABC_t_* carrier = valveCarrier(valve);
    if (!carrier)
        return nullptr;
    for (std::uint32_t kind : {std::uint32_t(RcElem_RHK), std::uint32_t(RcElem_RVB)})
        for (std::uint16_t n = 0; n < 2; ++n)
            if (auto* found = dynamic_cast<RcElementsABC_t_*>(RcLinkContainer_t_::findConnected(carrier, n, kind)))
                return found;
    return nullptr;
}

/// The supply and return valve of a consumer, when there is a link container to find them.
std::pair<RcRVE_t_*, RcRVE_t_*> valvesOf(RcElementsABC_t_& consumer, ZqDataContainer_t_* container) {
    RcRVE_t_* supply = nullptr;
    RcRVE_t_* ret = nullptr;
    if (RcLinkContainer_t_* link = pipeLink(container))
        link->getValvePair(&consumer, supply, ret);
    return {supply, ret};
}

const bldmodel::ZqRoomTables_t_* roomTablesOf(ZqDataContainer_t_* container) {
    const bldmodel::ZqCalcData_t_* calc = container ? container->calcData() : nullptr;
    return calc && calc->roomTables.isOpen() ? &calc->roomTables : nullptr;
}

/// Sets the first `levels` parts of the room number as the keys of a table and reads their block; true when
/// there is such a record.
bool findLevel(corelib::IZqRecordset& table, const corelib::ZqRaumNrTeile_t_& room, int levels) {
    const QString keys[] = {room.Buil.text(), room.Flor.text(), room.Unit.text(), room.Room.text()};
    for (int i = 0; i < levels; ++i)
        table.setValue(table.position(QString::fromLatin1(datalink::roomLevelNames[std::size_t(i)])),
                       core::Variant(keys[i]));
    return table.readBlock(levels, true) && table.Ok();
}

/// A new record of the level, with the keys of the room number down to it.
void addLevel(corelib::IZqRecordset& table, const corelib::ZqRaumNrTeile_t_& room, int levels) {
    const QString keys[] = {room.Buil.text(), room.Flor.text(), room.Unit.text(), room.Room.text()};
    table.clearVars();
    for (int i = 0; i < levels; ++i)
        table.setValue(table.position(QString::fromLatin1(datalink::roomLevelNames[std::size_t(i)])),
                       core::Variant(keys[i]));
}

/// Takes the room name of the form into the room table: a room that does not exist yet is made, with the flat,
/// storey and building above it that are missing, unless its new name is as empty as the one it has. The name
/// lives in the table, not in the net; whatever fails leaves the tables as they are.
void takeRoomName(const bldmodel::ZqRoomTables_t_& tables, const corelib::ZqRaumNrTeile_t_& room,
                  const QString& typed) {
    try {
        corelib::IZqRecordset& rooms = tables.rooms();
        const QString name = typed.trimmed();
        // The levels made for a new room and its name are written together, or not at all.
        rooms.transact([&] {
            if (findLevel(rooms, room, 4)) {
                if (name == rooms.text(QStringLiteral("Name")))
                    return;
            } else {
                if (name.isEmpty())
                    return;
                if (!findLevel(*tables.apLevels[2], room, 3)) {
                    if (!findLevel(*tables.apLevels[1], room, 2)) {
                        if (!findLevel(*tables.apLevels[0], room, 1)) {
                            addLevel(*tables.apLevels[0], room, 1);
                            tables.apLevels[0]->update();
                        }
                        addLevel(*tables.apLevels[1], room, 2);
                        tables.apLevels[1]->update();
                    }
                    addLevel(*tables.apLevels[2], room, 3);
                    tables.apLevels[2]->update();
                }
                addLevel(rooms, room, 4);
            }
            rooms.setValue(rooms.position(QStringLiteral("Name")), core::Variant(name));
            rooms.update();
        });
    } catch (const std::exception&) {
        // The name stays as it was; the element's own data are taken all the same.
    }
}

void commonColumns(RcElementsABC_t_& e, RcMaskIo& io, ZqDataContainer_t_* container) {
    if (!io.active())
        return;
    io.text(QStringLiteral("Gebäude"), e.roomNumber.Buil);
    io.text(QStringLiteral("Geschoss"), e.roomNumber.Flor);
    io.text(QStringLiteral("Wohnung"), e.roomNumber.Unit);
    io.text(QStringLiteral("Raum"), e.roomNumber.Room);
    const bool carries = e.calcKind == 2 || e.getKind() == RcElem_RVEE;
    if (carries)
        io.text(QStringLiteral("Heizkörper-Nr."), e.HkNr);
    else
        io.out(QStringLiteral("Heizkörper-Nr."), core::Variant(QString()));
    // The room's name lives in the project's room tables; without them the form only shows that it has none.
    if (const bldmodel::ZqRoomTables_t_* tables = roomTablesOf(container))
        io.outsideTextCell(QStringLiteral("Raumname"), roomNameLength, roomNameOf(*tables, e.roomNumber),
                           [&](const QString& typed) { takeRoomName(*tables, e.roomNumber, typed); });
    else
        io.out(QStringLiteral("Raumname"), core::Variant(QString()));
    io.out(QStringLiteral("Element-Id"), core::Variant(e.id()));
    io.out(QStringLiteral("Element-Nr."), core::Variant(std::int32_t(e.getStoredSerialNum())));
}

void rootColumns(RcROOT_t_& root, RcMaskIo& io, ZqDataContainer_t_* container) {
    RcNetParams_t_& net = root.net;
    io.text(QStringLiteral("Bezeichnung"), root.Desc);
    io.text(QStringLiteral("Medium"), net.keyMedium.Main);
    temperature(io);
    io.floatCell(QStringLiteral("Vorlauftemperatur [°C]"), net.tVor);
    temperature(io);
    io.floatCell(QStringLiteral("Rücklauftemperatur [°C]"), net.tRue);
    std::int32_t mode = net.getFlag(RcNet_Ideal) ? RcCalcMode_Ideal : RcCalcMode_Real;
    io.namedBy(RcFlagName_Mass_Art);
    io.longCell(QStringLiteral("Berechnungsart"), mode);
    // The mode's two flags are set again on every take, from the current mode when the column is not taken.
    if (io.taking()) {
        if (mode == RcCalcMode_Ideal) {
            net.setFlag(RcNet_Ideal, true);
            net.setFlag(RcNet_Real, false);
        } else if (mode == RcCalcMode_Real) {
            net.setFlag(RcNet_Ideal, false);
            net.setFlag(RcNet_Real, true);
        } else {
            ZQ_UNREACH("unknown RcCalcMode_t_");
        }
    }
    io.flagCell(QStringLiteral("Ventile berechnen"), net.nFlags, std::uint32_t(RcNet_Presetting));
    io.flagCell(QStringLiteral("Wärmeverlust berechnen"), net.nFlags, std::uint32_t(RcNet_HeatLoss));
    io.flagCell(QStringLiteral("Rohrnennweiten reduzieren"), net.nFlags, std::uint32_t(RcNet_Reduction));
    io.longCell(QStringLiteral("Druckbezugselement"), net.pRef);
    notNegative(io);
    io.floatCell(QStringLiteral("Zeta Kessel"), net.Zkes);
    pressure(io);
    io.floatCell(QStringLiteral("Absolutdruck Kessel [Pa]"), net.pAkes);
    io.reserved();
    // The net's totals are the final pass's: a net nobody calculated shows none of them.
    io.result(QStringLiteral("Differenzdruck [Pa]"), root, core::Variant(net.pDiff));
    io.result(QStringLiteral("Kesseldruck [Pa]"), root, core::Variant(net.pKes));
    io.result(QStringLiteral("Massenstrom ideal [kg/s]"), root, core::Variant(net.mIdeal));
    // A run in the ideal mode gives no real mass flow: the 0 it stores there is none.
    io.result(QStringLiteral("Massenstrom real [kg/s]"), root.holdsReal(), core::Variant(net.mReal));
    io.result(QStringLiteral("Rücklauftemperatur berechnet [°C]"), root.holdsReturnTemp(), core::Variant(net.tRca));
    io.result(QStringLiteral("Wärmebedarf [W]"), root, core::Variant(net.Qbed));
    io.result(QStringLiteral("Wärmeverlust [W]"), root, core::Variant(net.Qver));
    io.result(QStringLiteral("Wasserinhalt Rohre [m³]"), root, core::Variant(net.Vwas));
    io.result(QStringLiteral("Wasserinhalt Heizkörper [m³]"), root, core::Variant(net.Vhk));
    io.result(QStringLiteral("Wasserinhalt gesamt [m³]"), root, core::Variant(net.Vwas + net.Vhk));
    io.result(QStringLiteral("Gewicht Rohre [kg]"), root, core::Variant(net.gRohr));
    io.result(QStringLiteral("Gewicht Heizkörper [kg]"), root, core::Variant(net.gHk));
    (void)container;
}

void pipeColumns(RcRR_t_& pipe, RcMaskIo& io, ZqDataContainer_t_* container) {
    RcElementRohr_t_& r = pipe.record;
    RcRR_t_* partner = partnerOf(pipe, container);
    const bool back = (pipe.nSide & RcRR_t_::Side_Return) != 0;
    const std::int32_t partnerId = partner ? partner->id() : 0;
    io.scratchLong(QStringLiteral("Vorlauf-Id"), back ? partnerId : pipe.id());
    io.scratchLong(QStringLiteral("Rücklauf-Id"), back ? pipe.id() : partnerId);
    io.reserved();
    io.flagCell(QStringLiteral("Länge aus Zeichnung"), r.nFlags, std::uint16_t(RcElementRohr_t_::GraphLength));
    // A length from the drawing is that of the pipe's straight run. It is shown, never stored by showing it, and
    // taken back as it was shown it leaves the pipe as it is.
    // The bends of such a run are its two-way joints, which the calculation counts in place of a typed number.
    const bool fromDrawing = r.getFlag(RcElementRohr_t_::GraphLength) != 0;
    float length = r.LengthIn;
    float drawn = 0;
    std::int16_t bends = r.RGLAin;
    std::int16_t drawnBends = 0;
    if (fromDrawing) {
        bldmodel::ZqElementList_t_ run;
        pipe.addToList(&run, true, false);
        const RcRR_t_::DrawnRun shown = RcRR_t_::drawnRun(run);
        length = drawn = shown.length;
        bends = drawnBends = shown.bends;
    }
    notNegative(io);
    io.floatCell(QStringLiteral("Länge [m]"), length);
    if (!io.filling() && !(fromDrawing && length == drawn))
        r.LengthIn = length;
    io.text(QStringLiteral("Rohrhersteller"), r.RohrKey.Main);
    io.text(QStringLiteral("Rohrmaterial"), r.RohrKey.Sub1);
    notNegative(io);
    io.floatCell(QStringLiteral("Nennweite vorgegeben [m]"), r.DNin);
    io.outRow1(QStringLiteral("Nennweite berechnet [m]"), heldValue(pipe, pipe.DNout));
    notNegative(io);
    io.shortCell(QStringLiteral("Anzahl Bögen"), bends);
    if (!io.filling() && !(fromDrawing && bends == drawnBends))
        r.RGLAin = bends;
    io.text(QStringLiteral("Strategie"), r.Strategie.Main);
    io.reserved();
    io.namedBy(RcFlagName_Daem_Art);
    io.longCell(QStringLiteral("Dämmart"), r.IsoType);
    io.text(QStringLiteral("Dämmung Hersteller"), r.IsoKey.Main);
    io.text(QStringLiteral("Dämmung Produkt"), r.IsoKey.Sub1);
    notNegative(io);
    io.floatCell(QStringLiteral("Dämmdicke vorgegeben [m]"), r.IsoDin);
    io.outRow1(QStringLiteral("Dämmdicke berechnet [m]"), heldValue(pipe, r.IsoDout));
    io.reserved();
    io.outRow1(QStringLiteral("Nennweite der Dämmung [m]"), heldValue(pipe, r.IsoDN));
    io.reserved();
    temperature(io);
    io.floatCell(QStringLiteral("Umgebungstemperatur [°C]"), r.TempEnv);
    if (io.taking() && back && partner) {
        pipe.Gleichzeitigkeit = partner->Gleichzeitigkeit;
        pipe.calcFlags = (pipe.calcFlags & ~std::uint32_t(MASS_MAXIMUM)) | partner->getCalcFlag(MASS_MAXIMUM);
    }
    share(io);
    io.floatCell(QStringLiteral("Gleichzeitigkeit"), pipe.Gleichzeitigkeit);
    io.flagCell(QStringLiteral("Maximaler Massenstrom"), pipe.calcFlags, std::uint32_t(MASS_MAXIMUM));
    if (partner && (io.filling() || io.taking())) {
        partner->Gleichzeitigkeit = pipe.Gleichzeitigkeit;
        partner->calcFlags = (partner->calcFlags & ~std::uint32_t(MASS_MAXIMUM)) | pipe.getCalcFlag(MASS_MAXIMUM);
    }
    io.flagCell(QStringLiteral("Zeta berechnen"), r.nFlags, std::uint16_t(RcElementRohr_t_::CalcZeta));
    io.flagCell(QStringLiteral("Wärmeverlust berechnen"), r.nFlags, std::uint16_t(RcElementRohr_t_::CalcQverlust));
    io.reserved();
    // What the calculation found for the pipe shows only while the pipe holds it: a pipe nobody calculated, or not
    // since it was drawn or copied, shows none rather than 0 m/s and "zu langsam".
    io.result(QStringLiteral("Geschwindigkeit [m/s]"), pipe, core::Variant(pipe.w));
    io.namedBy(RcFlagName_Geschw_Art);
    io.result(QStringLiteral("Geschwindigkeitsbereich"), pipe, core::Variant(pipe.wStatus));
    io.result(QStringLiteral("Massenstrom ideal [kg/s]"), pipe, core::Variant(pipe.Ideal));
    io.result(QStringLiteral("Massenstrom real [kg/s]"), pipe.holdsReal(), core::Variant(pipe.Real));
    io.result(QStringLiteral("Wärmeverlust [W]"), pipe, core::Variant(r.qLoss));
    io.result(QStringLiteral("Mediumtemperatur [°C]"), pipe, core::Variant(pipe.TempMed));
    io.result(QStringLiteral("Summe Zeta"), pipe, core::Variant(r.SumZeta));
    io.reserved();
    io.result(QStringLiteral("R-Wert [Pa/m]"), pipe, core::Variant(pipe.R));
    io.result(QStringLiteral("Statischer Druck [Pa]"), pipe, core::Variant(pipe.Static));
    io.result(QStringLiteral("Druckverlust Strang [Pa]"), pipe, core::Variant(pipe.DropLine));
    io.result(QStringLiteral("Druckverlust Ventile [Pa]"), pipe, core::Variant(pipe.ValveLine));
    if (const auto [paired, other] = runPair(pipe, container); paired) {
        // The difference needs both static pressures.
        io.result(QStringLiteral("Druckdifferenz zum Partner [Pa]"),
                  pipe.holdsResults() && paired->holdsResults() && other->holdsResults(),
                  core::Variant(std::fabs(double(paired->Static) - double(other->Static))));
        io.result(QStringLiteral("Drosseldruck Partner [Pa]"),
                  other->holdsResults() && (paired == &pipe || pipe.holdsResults()), core::Variant(other->Throttle));
    } else {
        io.result(QStringLiteral("Druckdifferenz zum Partner [Pa]"), pipe, core::Variant(0.0f));
        io.result(QStringLiteral("Drosseldruck Partner [Pa]"), pipe, core::Variant(0.0f));
    }
}

/// The radiator's columns. `calculated` is the element that the calculation runs through for it, when that is
/// another one: a special radiator is calculated through its valve, which carries its flow and holds what the run
/// wrote into its record.
void radiatorPart(RcElementsABC_t_* pElem, RcMaskIo& io, const RcElementsABC_t_* calculated = nullptr) {
    ZQ_CHECK(pElem);
    RcElementHk_t_* pHk = pElem->getRadiatorData();
    ZQ_CHECK(pHk);
    RcElementsABC_t_* element = pElem;
    RcElementHk_t_* hk = pHk;
    io.jump(5);
    io.namedBy(RcFlagName_LeistTyp);
    io.longCell(QStringLiteral("Berechnungsart"), hk->CaMod);
    // Each mode finds the design flow from its own fields: the given mass, the demand over the net's spread, over
    // the given temperatures or over the given spread, or the demand and the radiator characteristic.
    const std::uint32_t characteristic =
        radcorModes({RcRadcorMode_power_room_temp, RcRadcorMode_power_Radcor, RcRadcorMode_power_Radcor_DIN});
    io.readBy(radcorModes({RcRadcorMode_mass}));
    io.within(0, mostMass);
    io.floatCell(QStringLiteral("Massenstrom [kg/s]"), hk->m);
    io.readBy(radcorModes({RcRadcorMode_power, RcRadcorMode_power_back_to_temp, RcRadcorMode_power_temp_diff}) |
              characteristic);
    notNegative(io);
    io.floatCell(QStringLiteral("Wärmebedarf [W]"), hk->Qbed);
    io.readBy(radcorModes({RcRadcorMode_power_back_to_temp}));
    temperature(io);
    io.floatCell(QStringLiteral("Vorlauftemperatur [°C]"), hk->tVor);
    io.readBy(radcorModes({RcRadcorMode_power_back_to_temp}));
    temperature(io);
    io.floatCell(QStringLiteral("Rücklauftemperatur [°C]"), hk->tRue);
    io.readBy(radcorModes({RcRadcorMode_power_temp_diff}));
    notNegative(io);
    io.floatCell(QStringLiteral("Spreizung [K]"), hk->tDel);
    io.readBy(characteristic);
    temperature(io);
    io.floatCell(QStringLiteral("Raumtemperatur [°C]"), hk->tRaum);
    io.readBy(characteristic);
    notNegative(io);
    io.floatCell(QStringLiteral("Normleistung [W]"), hk->Qnorm);
    io.readBy(characteristic);
    notNegative(io);
    io.floatCell(QStringLiteral("Heizkörperexponent"), hk->HkEx);
    io.reserved();
    io.namedBy(RcFlagName_HkArt);
    io.longCell(QStringLiteral("Heizkörperart"), hk->Art);
    notNegative(io);
    io.floatCell(QStringLiteral("Wasserinhalt [m³]"), hk->Vwas);
    notNegative(io);
    io.floatCell(QStringLiteral("Leergewicht [kg]"), hk->gHk);
    notNegative(io);
    io.floatCell(QStringLiteral("Zeta"), hk->zeta);
    pressure(io);
    io.floatCell(QStringLiteral("Zusatzdruckverlust [Pa]"), hk->pAdd);
    io.flagCell(QStringLiteral("Reserveheizkörper"), hk->nFlags, std::uint16_t(1));
    io.reserved();
    io.out(QStringLiteral("Hersteller"), core::Variant(hk->Herst.text()));
    io.out(QStringLiteral("Produkt"), core::Variant(hk->Prod.text()));
    io.out(QStringLiteral("Typ"), core::Variant(hk->typ.text()));
    io.out(QStringLiteral("Länge [mm]"), core::Variant(hk->dim.x));
    io.out(QStringLiteral("Höhe [mm]"), core::Variant(hk->dim.y));
    io.out(QStringLiteral("Tiefe [mm]"), core::Variant(hk->dim.z));
    io.out(QStringLiteral("Gliederzahl"), core::Variant(hk->nGl));
    const RcElementsABC_t_& held = calculated ? *calculated : *element;
    io.result(QStringLiteral("Massenstrom ideal [kg/s]"), held, core::Variant(held.Ideal));
    io.result(QStringLiteral("Massenstrom real [kg/s]"), held.holdsReal(), core::Variant(held.Real));
    // What the radiator gives at the temperatures the run found for it: pipe heat loss and a spread of its own make
    // it differ from the demand.
    io.result(QStringLiteral("Leistung effektiv berechnet [W]"), held, core::Variant(hk->Qeff));
    io.result(QStringLiteral("Vorlauftemperatur berechnet [°C]"), held, core::Variant(hk->tVca));
    io.result(QStringLiteral("Rücklauftemperatur berechnet [°C]"), held, core::Variant(hk->tRca));
    io.result(QStringLiteral("Druckverlust [Pa]"), held, core::Variant(hk->p));
}

void valvePart(RcElementsABC_t_* pElem, RcElementVentil_t_* pValve, RcMaskIo& io, ZqDataContainer_t_* container) {
    ZQ_CHECK(pElem);
    ZQ_CHECK(pValve);
    RcElementsABC_t_* carrier = pElem;
    RcElementVentil_t_* valve = pValve;
    io.jump(5);
    io.text(QStringLiteral("Ventilhersteller"), valve->Herst);
    io.shortCell(QStringLiteral("Index Hauptgruppe I"), valve->I100);
    io.shortCell(QStringLiteral("Index Hauptgruppe II"), valve->I110);
    io.namedBy(RcFlagName_ValveType);
    io.shortCell(QStringLiteral("Ventilart"), valve->typ);
    notNegative(io);
    io.floatCell(QStringLiteral("Nennweite vorgegeben [m]"), valve->DN);
    // The product's hidden identification goes with the maker column.
    io.followMarker(5, true);
    io.text(QStringLiteral("TGA-Nr."), valve->TgaNr);
    io.longCell(QStringLiteral("Antrieb"), valve->AnZub);
    io.longCell(QStringLiteral("Gehäuse"), valve->GeZub);
    io.longCell(QStringLiteral("Nennweite Zubehör"), valve->DnZub);
    io.shortCell(QStringLiteral("Material Zubehör Index"), valve->MaZubI);
    io.longCell(QStringLiteral("Material Zubehör"), valve->MaZub);
    io.followMarker(-1, false);
    io.reserved();
    share(io);
    io.floatCell(QStringLiteral("Autorität min."), valve->AuMin);
    share(io);
    io.floatCell(QStringLiteral("Autorität max."), valve->AuMax);
    pressure(io);
    io.floatCell(QStringLiteral("Druckverlust max. [Pa]"), valve->pMax);
    notNegative(io);
    io.floatCell(QStringLiteral("xp min. [K]"), valve->xpMin);
    notNegative(io);
    io.floatCell(QStringLiteral("xp max. [K]"), valve->xpMax);
    io.text(QStringLiteral("Einstellung"), valve->Einst);
    pressure(io);
    io.floatCell(QStringLiteral("Solldifferenzdruck [Pa]"), valve->p);
    // The form is laid out as it is filled: both see the pipe's first inscription element.
    RcElementsABC_t_* shown = carrier;
    if (!io.taking() && carrier->getKind() == RcElem_RR) {
        bldmodel::ZqElementList_t_ list;
        if (carrier->getInscriptionElem(&list) && !list.isEmpty())
            if (auto* first = dynamic_cast<RcElementsABC_t_*>(list[0]))
                shown = first;
    }
    // Always read and stored as it comes, without counting as a change of the net.
    io.quietBooleanCell(QStringLiteral("Zusatzparameter"), valve->MaxP != 0,
                        [&](bool on) { valve->MaxP = on ? 1 : 0; });
    io.reserved();
    io.result(QStringLiteral("Nennweite berechnet [m]"), *carrier, core::Variant(valve->DNca));
    io.shownIn(kvPerHour);
    io.result(QStringLiteral("kv-Wert [m³/h]"), *carrier, core::Variant(valve->kv));
    io.result(QStringLiteral("Einstellung berechnet"), *carrier, core::Variant(valve->EinCa.text()));
    io.result(QStringLiteral("Massenstrom ideal [kg/s]"), *shown, core::Variant(shown->Ideal));
    io.result(QStringLiteral("Massenstrom real [kg/s]"), shown->holdsReal(), core::Variant(shown->Real));
    // The share is the user's, as the sizing of a one-pipe valve may give it; authority and xp are the sizing's.
    io.out(QStringLiteral("Heizkörperdurchfluss [%]"), core::Variant(valve->HkDu));
    io.result(QStringLiteral("Autorität"), *carrier, core::Variant(valve->Au));
    io.result(QStringLiteral("Druckverlust [Pa]"), *carrier, core::Variant(valve->pDrop));
    io.result(QStringLiteral("xp [K]"), *carrier, core::Variant(valve->xp));
    io.resultAgain(QStringLiteral("xp [K]"), *carrier, core::Variant(valve->xp));
    io.result(QStringLiteral("Solldifferenzdruck berechnet [Pa]"), *carrier, core::Variant(valve->pCa));
    if (auto* pipe = dynamic_cast<RcRR_t_*>(shown))
        if (RcRR_t_* partner = partnerOf(*pipe, container))
            io.result(QStringLiteral("Drosseldruck Partner [Pa]"), *partner, core::Variant(partner->Throttle));
}

void consumerHead(RcElementsABC_t_& consumer, RcMaskIo& io, ZqDataContainer_t_* container) {
    io.scratchLong(QStringLiteral("Element-Id"), consumer.id());
    RcRVE_t_* supply = nullptr;
    RcRVE_t_* ret = nullptr;
    if (RcLinkContainer_t_* link = pipeLink(container))
        link->getValvePair(&consumer, supply, ret);
    if (supply)
        io.scratchLong(QStringLiteral("Vorlaufventil-Id"), supply->id());
    else
        io.reserved();
    if (ret)
        io.scratchLong(QStringLiteral("Rücklaufventil-Id"), ret->id());
    else
        io.reserved();
}

/// The element the last calculation linked at the first opening, while it is still that element of the net: an
/// edit after the calculation may have taken it away, and the link is renewed only by the next calculation. The
/// link is compared, not followed, until the net's list confirms it.
const RcElementsABC_t_* linkedInNet(const RcElementsABC_t_& e, ZqDataContainer_t_* container) {
    if (!container || e.getOpenCount() == 0)
        return nullptr;
    const bldmodel::ZqOpenPoint_t_& o = e.open(0);
    if (!o.pLinkedElem)
        return nullptr;
    bldmodel::ZqElementsABC_t_* named = container->elements().getElem(o.lLinkedElemNum);
    return named == o.pLinkedElem ? asCalcElement(named) : nullptr;
}

void componentColumns(RcRKO_t_& e, RcMaskIo& io, ZqDataContainer_t_* container) {
    RcElementKomp_t_& k = e.record;
    io.text(QStringLiteral("Bezeichnung"), e.Desc);
    io.text(QStringLiteral("Hersteller"), k.aKey.Main);
    io.text(QStringLiteral("Gruppe"), k.aKey.Sub1);
    io.text(QStringLiteral("Produkt"), k.aKey.Sub2);
    notNegative(io);
    io.floatCell(QStringLiteral("Nennweite vorgegeben [m]"), k.DN);
    notNegative(io);
    io.floatCell(QStringLiteral("Zeta"), k.zeta);
    pressure(io);
    io.floatCell(QStringLiteral("Druckverlust vorgegeben [Pa]"), k.pDrop);
    io.shownIn(kvPerHour);
    notNegative(io);
    io.floatCell(QStringLiteral("kv-Wert [m³/h]"), k.kv);
    std::int16_t count = std::int16_t(k.Anz);
    // The count is kept without a sign.
    notNegative(io);
    io.shortCell(QStringLiteral("Anzahl"), count);
    k.Anz = std::uint16_t(count);
    io.reserved();
    io.result(QStringLiteral("Nennweite berechnet [m]"), e, core::Variant(k.DNca));
    io.result(QStringLiteral("Druckverlust berechnet [Pa]"), e, core::Variant(k.pDrCa));
    const RcElementsABC_t_* at = linkedInNet(e, container);
    // Without the linked element the flow is no longer known, and shows empty as one nobody calculated.
    io.result(QStringLiteral("Massenstrom ideal [kg/s]"), at && at->holdsResults(),
              core::Variant(at ? at->Ideal : 0.0f));
    io.result(QStringLiteral("Massenstrom real [kg/s]"), at && at->holdsReal(), core::Variant(at ? at->Real : 0.0f));
}

void pumpColumns(RcRP_t_& e, RcMaskIo& io) {
    RcElementPumpe_t_& p = e.record;
    io.text(QStringLiteral("Bezeichnung"), e.Desc);
    io.flagCell(QStringLiteral("Feste Pumpe"), p.nFlags, std::uint16_t(RcElementPumpe_t_::isFix));
    pressure(io);
    io.floatCell(QStringLiteral("Förderhöhe vorgegeben [Pa]"), p.p);
    io.longCell(QStringLiteral("Startelement"), p.Start);
    io.longCell(QStringLiteral("Endelement"), p.End);
    io.reserved();
    io.result(QStringLiteral("Massenstrom [kg/s]"), e, core::Variant(p.mCa));
    io.result(QStringLiteral("Förderhöhe berechnet [Pa]"), e, core::Variant(p.pCa));
    io.result(QStringLiteral("Startelement berechnet"), e, core::Variant(p.StCa));
    io.result(QStringLiteral("Endelement berechnet"), e, core::Variant(p.EnCa));
}

void mixerColumns(RcRMIV_t_& e, RcMaskIo& io) {
    RcElementVentil_t_& v = e.record;
    io.text(QStringLiteral("Hersteller"), v.Herst);
    io.shortCell(QStringLiteral("Index Hauptgruppe I"), v.I100);
    io.shortCell(QStringLiteral("Index Hauptgruppe II"), v.I110);
    io.namedBy(RcFlagName_ValveType);
    io.shortCell(QStringLiteral("Ventilart"), v.typ);
    notNegative(io);
    io.floatCell(QStringLiteral("Nennweite vorgegeben [m]"), v.DN);
    io.followMarker(1, true);
    io.text(QStringLiteral("TGA-Nr."), v.TgaNr);
    io.longCell(QStringLiteral("Antrieb"), v.AnZub);
    io.longCell(QStringLiteral("Gehäuse"), v.GeZub);
    io.longCell(QStringLiteral("Nennweite Zubehör"), v.DnZub);
    io.shortCell(QStringLiteral("Material Zubehör Index"), v.MaZubI);
    io.longCell(QStringLiteral("Material Zubehör"), v.MaZub);
    io.followMarker(-1, false);
    temperature(io);
    io.floatCell(QStringLiteral("Vorlauftemperatur [°C]"), e.TempToIn);
    // A net file keeps no outlet temperatures: a net read from one shows none until it is calculated again.
    const auto held = [&](float value, std::uint32_t bit) {
        return e.holds(bit) ? std::optional(value) : std::nullopt;
    };
    io.outRow1(QStringLiteral("Vorlauftemperatur berechnet [°C]"), held(e.TempToOut, RcHeld_TempToOut));
    temperature(io);
    io.floatCell(QStringLiteral("Rücklauftemperatur [°C]"), e.TempBackIn);
    io.outRow1(QStringLiteral("Rücklauftemperatur berechnet [°C]"), held(e.TempBackOut, RcHeld_TempBackOut));
    // The variant is the element's kind: a mixer with temperatures is one kind further on.
    std::int32_t variant = std::int32_t(e.getKind()) - RcElem_RMIV;
    io.namedBy(RcFlagName_Mix_Art);
    io.longCell(QStringLiteral("Mischerart"), variant);
    if (io.taking())
        e.setVariant(variant);
    io.reserved();
    io.result(QStringLiteral("Massenstrom ideal [kg/s]"), e, core::Variant(e.Ideal));
    io.result(QStringLiteral("Massenstrom real [kg/s]"), e.holdsReal(), core::Variant(e.Real));
    io.result(QStringLiteral("Nennweite berechnet [m]"), e, core::Variant(v.DNca));
    io.result(QStringLiteral("Druckverlust [Pa]"), e, core::Variant(v.pDrop));
    io.shownIn(kvPerHour);
    io.result(QStringLiteral("kv-Wert [m³/h]"), e, core::Variant(v.kv));
}

void specificColumns(RcElementsABC_t_& e, RcMaskIo& io, ZqDataContainer_t_* container) {
    if (!io.active())
        return;
    switch (e.getKind()) {
    case RcElem_ROOT: rootColumns(static_cast<RcROOT_t_&>(e), io, container); break;
    case RcElem_RR: pipeColumns(static_cast<RcRR_t_&>(e), io, container); break;
    case RcElem_RVB:
    case RcElem_RHK:
        consumerHead(e, io, container);
        radiatorPart(&e, io);
        break;
    case RcElem_RHKE: {
        auto& radiator = static_cast<RcRHKE_t_&>(e);
        io.scratchLong(QStringLiteral("Element-Id"), e.id());
        RcRVEE_t_* valve = radiator.valve();
        if (valve)
            io.scratchLong(QStringLiteral("Ventil-Id"), valve->id());
        else
            io.reserved();
        radiatorPart(&e, io, valve);
        break;
    }
    case RcElem_RVEE: {
        auto* pJoined = dynamic_cast<RcElementsABC_t_*>(e.getJoined());
        ZQ_CHECK(pJoined);
        RcElementsABC_t_* radiator = pJoined;
        io.scratchLong(QStringLiteral("Heizkörper-Id"), radiator->id());
        io.scratchLong(QStringLiteral("Element-Id"), e.id());
        valvePart(&e, e.getValveData(0), io, container);
        break;
    }
    case RcElem_RVE: {
        RcElementsABC_t_* carrier = valveCarrier(e);
        RcElementsABC_t_* consumer = consumerOfValve(e);
        const auto [supply, ret] = consumer ? valvesOf(*consumer, container) : std::pair<RcRVE_t_*, RcRVE_t_*>{};
        if (consumer && (supply == &e || ret == &e)) {
            io.scratchLong(QStringLiteral("Verbraucher-Id"), consumer->id());
            if (supply)
                io.scratchLong(QStringLiteral("Vorlaufventil-Id"), supply->id());
            else
                io.reserved();
            if (ret)
                io.scratchLong(QStringLiteral("Rücklaufventil-Id"), ret->id());
            else
                io.reserved();
        }
        valvePart(carrier, e.getValveData(0), io, container);
        break;
    }
    case RcElem_RKO: componentColumns(static_cast<RcRKO_t_&>(e), io, container); break;
    case RcElem_RP: pumpColumns(static_cast<RcRP_t_&>(e), io); break;
    case RcElem_RMIV:
    case RcElem_RMIT: mixerColumns(static_cast<RcRMIV_t_&>(e), io); break;
    default: break;
    }
}

bool isConsumerKind(std::uint32_t kind) {
    return kind == RcElem_RVB || kind == RcElem_RHK || kind == RcElem_RHKE;
}

/// Gives a consumer the room number, drawn again so that its picture follows.
void giveRoom(RcElementsABC_t_& consumer, const corelib::ZqRaumNrTeile_t_& room, ZqDataContainer_t_* container) {
    bldmodel::Zq3dData_t_* document = container ? container->document() : nullptr;
    if (document)
        document->netEditing().undrawAndRemove(&consumer, false);
    consumer.roomNumber = room;
    if (document)
        document->netEditing().drawAndAdd(&consumer);
}

/// After a take the room number goes to the elements that belong to the same consumer.
void spreadRoomNumber(RcElementsABC_t_& e, ZqDataContainer_t_* container) {
    switch (e.getKind()) {
    case RcElem_RVB:
    case RcElem_RHK: {
        const auto [supply, ret] = valvesOf(e, container);
        for (RcRVE_t_* v : {supply, ret})
            if (v)
                v->roomNumber = e.roomNumber;
        break;
    }
    case RcElem_RVE: {
        RcElementsABC_t_* consumer = consumerOfValve(e);
        if (!consumer)
            break;
        giveRoom(*consumer, e.roomNumber, container);
        const auto [supply, ret] = valvesOf(*consumer, container);
        if (supply == &e || ret == &e)
            for (RcRVE_t_* v : {supply, ret})
                if (v)
                    v->roomNumber = e.roomNumber;
        break;
    }
    case RcElem_RHKE:
        if (auto* joined = dynamic_cast<RcElementsABC_t_*>(e.getJoined()))
            joined->roomNumber = e.roomNumber;
        break;
    case RcElem_RVEE:
        if (auto* joined = dynamic_cast<RcElementsABC_t_*>(e.getJoined()))
            giveRoom(*joined, e.roomNumber, container);
        break;
    default: break;
    }
}

}  // namespace

std::int32_t RcElementsABC_t_::copyMaskData(ZqDataContainer_t_* container, bldmodel::ZqMaskPair_t_* ppData, bool toMask,
                                            std::uint16_t, const std::int16_t* fields) {
    const std::int32_t mask = maskOfKind(getKind());
    if (!container)
        return mask;
    ZQ_CHECK(ppData);
    bldmodel::ZqMaskPair_t_* pair = ppData;
    const RcMaskIo::Direction_t_ direction = toMask ? RcMaskIo::Fill : RcMaskIo::Take;
    bldmodel::Zq3dData_t_* document = container->document();
    const bool redraw = !toMask && document && isConsumerKind(getKind());
    if (redraw)
        document->netEditing().undrawAndRemove(this, false);
    try {
        RcMaskIo common(direction, container, pair->common, fields, 0);
        commonColumns(*this, common, container);
        RcMaskIo specific(direction, container, pair->specific, fields, 1);
        specificColumns(*this, specific, container);
    } catch (...) {
        if (redraw)
            document->netEditing().drawAndAdd(this);
        throw;
    }
    if (!toMask)
        spreadRoomNumber(*this, container);
    if (redraw)
        document->netEditing().drawAndAdd(this);
    return mask;
}

QString roomNameOf(const bldmodel::ZqRoomTables_t_& tables, const corelib::ZqRaumNrTeile_t_& room) {
    if (!tables.isOpen())
        return {};
    try {
        return findLevel(tables.rooms(), room, 4) ? tables.rooms().text(QStringLiteral("Name")) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<RcElementsABC_t_*> maskPartners(RcElementsABC_t_& element, ZqDataContainer_t_* container) {
    std::vector<RcElementsABC_t_*> out;
    const auto add = [&](RcElementsABC_t_* e) {
        if (e && e != &element && std::ranges::find(out, e) == out.end())
            out.push_back(e);
    };
    switch (element.getKind()) {
    case RcElem_RR: add(partnerOf(static_cast<RcRR_t_&>(element), container)); break;
    case RcElem_RVB:
    case RcElem_RHK: {
        const auto [supply, ret] = valvesOf(element, container);
        add(supply);
        add(ret);
        break;
    }
    case RcElem_RVE:
        if (RcElementsABC_t_* consumer = consumerOfValve(element)) {
            add(consumer);
            const auto [supply, ret] = valvesOf(*consumer, container);
            add(supply);
            add(ret);
        }
        break;
    case RcElem_RHKE:
    case RcElem_RVEE: add(dynamic_cast<RcElementsABC_t_*>(element.getJoined())); break;
    default: break;
    }
    return out;
}

RcMaskLayout describeMask(RcElementsABC_t_& element, ZqDataContainer_t_& container) {
    RcMaskLayout layout;
    layout.mask = maskOfKind(element.getKind());
    RcMaskIo common(RcMaskIo::Describe, &container, nullptr, nullptr, 0);
    commonColumns(element, common, &container);
    RcMaskIo specific(RcMaskIo::Describe, &container, nullptr, nullptr, 1);
    specificColumns(element, specific, &container);
    layout.common = std::move(common.columns);
    layout.specific = std::move(specific.columns);
    return layout;
}

}  // namespace pipecalc
