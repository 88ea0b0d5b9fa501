/*
 * Reads and writes the records of the DXF symbol tables: layers, linetypes, viewports, views,
 * coordinate systems, text styles, application ids and block records; dimension styles are read
 * here too. The table readers run through readRecords, which fills one record at a time from the
 * group stream, mostly by way of the member lists that tie a group code to a field. Layers and
 * linetypes are then merged into the caller's list by name, while the other tables are appended as
 * they come. The record writers switch the output to bare codes, let recordStart write the
 * keyword, handle and markers, and then write their own groups.
 */
#include "bldmodel/cadkit/table_io.h"

#include "bldmodel/cadkit/groups.h"
#include "bldmodel/cadkit/members.h"
#include "bldmodel/cadkit/named_list.h"

#include <algorithm>

namespace cadkit {
namespace {

// The common course of a table: groups other than 0 go to the record in hand; a group 0 with the
// record keyword closes it and starts the next; "ENDTAB" closes it and ends the table; any other
// group 0, or the end of the stream, ends the table without the record in hand.
template <class R, class Apply, class Close>
void readRecords(GroupReader& in, std::string_view keyword, const R& fresh, std::vector<R>& list, Apply apply,
                 Close close) {
    // The first group is fetched before anything is looked at, so the stream must already stand on
    // the group 0 that opens the first record. Were it still before that group, the first keyword
    // would close and store a record that was never begun.
    R record = fresh;
    while (in.next()) {
        if (in.code() != 0) {
            apply(record, in);
            continue;
        }
        if (in.value() == keyword) {
            // Closing comes before the move because `close` may still correct the record. The
            // moved-from object is then set back to `fresh`, so no value leaks from one record
            // into the next.
            close(record, false);
            list.push_back(std::move(record));
            record = fresh;
        } else {
            // After the return the group 0 that ended the table is still the current one, so the
            // caller can look at it.
            if (in.value() == "ENDTAB") {
                close(record, true);
                list.push_back(std::move(record));
            }
            return;
        }
    }
}

// For tables whose groups each map to one field and need no work on closing. Whether readMember
// knew the code is not looked at, so unknown groups are dropped silently.
template <class R>
void readSimple(GroupReader& in, std::string_view keyword, std::span<const Member<R>> members, const R& fresh,
                std::vector<R>& list) {
    readRecords(
        in, keyword, fresh, list, [&](R& r, const GroupReader& g) { readMember<R>(members, r, g); }, [](R&, bool) {});
}

// Writes the handle itself, so the member lists used for writing must leave group 5 out or it
// would appear twice.
void recordStart(GroupWriter& out, std::string_view keyword, std::uint32_t handle, std::string_view marker) {
    out.text(0, keyword);
    // Handle 0 means none, as for entities; other readers refuse it as a handle.
    if (handle != 0)
        out.handle(5, handle);
    out.text(100, std::string_view("AcDbSymbolTableRecord"));
    out.text(100, marker);
}

/// Table records write their codes bare; entity writers around them keep theirs.
struct BareCodes {
    explicit BareCodes(GroupWriter& out) : out(out), before(out.codes()) { out.setCodes(GroupWriter::Codes::Bare); }
    ~BareCodes() { out.setCodes(before); }
    GroupWriter& out;
    GroupWriter::Codes before;
};

// Used for reading only. writeLayer names its groups itself, so a field added here must be added
// there as well.
const Member<Layer> kLayerMembers[] = {text(2, &Layer::name), handle(5, &Layer::handle), text(6, &Layer::linetype),
                                       colour(62, &Layer::color, 3), integer(70, &Layer::flags, 3)};

// Used for reading only. Where just x and y are listed, z keeps the default of a new Vport. Group
// 68 is stored at first, but readVportTable sets `active` again from the name when the record
// closes.
const Member<Vport> kVportMembers[] = {
    text(2, &Vport::name),
    handle(5, &Vport::handle),
    coord(10, &Vport::lower_left, &Vec3::x),
    coord(20, &Vport::lower_left, &Vec3::y),
    coord(11, &Vport::upper_right, &Vec3::x),
    coord(21, &Vport::upper_right, &Vec3::y),
    coord(12, &Vport::view_center, &Vec3::x),
    coord(22, &Vport::view_center, &Vec3::y),
    coord(13, &Vport::snap_base, &Vec3::x),
    coord(23, &Vport::snap_base, &Vec3::y),
    coord(14, &Vport::snap_spacing, &Vec3::x),
    coord(24, &Vport::snap_spacing, &Vec3::y),
    coord(15, &Vport::grid_spacing, &Vec3::x),
    coord(25, &Vport::grid_spacing, &Vec3::y),
    CADKIT_POINT(Vport, 16, view_direction),
    CADKIT_POINT(Vport, 17, view_target),
    real(40, &Vport::view_height),
    real(41, &Vport::aspect_ratio),
    real(42, &Vport::lens_length),
    real(43, &Vport::front_clip),
    real(44, &Vport::back_clip),
    real(50, &Vport::snap_rotation),
    real(51, &Vport::view_twist),
    integer(68, &Vport::active),
    integer(69, &Vport::viewport_id),
    integer(70, &Vport::flags),
    integer(71, &Vport::view_mode),
    integer(72, &Vport::circle_zoom),
    integer(74, &Vport::ucs_icon),
    integer(75, &Vport::snap_on),
    integer(76, &Vport::grid_on),
    integer(77, &Vport::snap_style),
    integer(78, &Vport::snap_isopair),
};

// Includes the handle, which kViewWritten leaves to recordStart. A new field has to go into both
// lists to survive reading and writing.
const Member<View> kViewMembers[] = {
    text(2, &View::name),
    handle(5, &View::handle),
    coord(10, &View::view_center, &Vec3::x),
    coord(20, &View::view_center, &Vec3::y),
    CADKIT_POINT(View, 11, view_direction),
    CADKIT_POINT(View, 12, view_target),
    real(40, &View::view_height),
    real(41, &View::view_width),
    real(42, &View::lens_length),
    real(43, &View::front_clip),
    real(44, &View::back_clip),
    real(50, &View::view_twist),
    integer(70, &View::flags),
    integer(71, &View::view_mode),
};
// The writer's order differs from the reader's.
const Member<View> kViewWritten[] = {
    text(2, &View::name),
    integer(70, &View::flags, 3),
    real(40, &View::view_height),
    real(41, &View::view_width),
    coord(10, &View::view_center, &Vec3::x),
    coord(20, &View::view_center, &Vec3::y),
    CADKIT_POINT(View, 11, view_direction),
    CADKIT_POINT(View, 12, view_target),
    real(42, &View::lens_length),
    real(43, &View::front_clip),
    real(44, &View::back_clip),
    real(50, &View::view_twist),
    integer(71, &View::view_mode, 3),
};

const Member<Ucs> kUcsMembers[] = {integer(70, &Ucs::flags, 3),   text(2, &Ucs::name),
                                   handle(5, &Ucs::handle),       CADKIT_POINT(Ucs, 10, origin),
                                   CADKIT_POINT(Ucs, 11, x_axis), CADKIT_POINT(Ucs, 12, y_axis)};

// Serves reading and writing, so the order here is the order in the written file. The handle must
// stay last: writeStyle takes the first nine entries to leave it out, and a field added before it
// means raising that nine.
const Member<Style> kStyleMembers[] = {text(2, &Style::name),           integer(70, &Style::flags, 3),
                                       real(40, &Style::height),        real(41, &Style::width_factor),
                                       real(50, &Style::oblique_angle), integer(71, &Style::generation_flags, 3),
                                       real(42, &Style::last_height),   text(3, &Style::font_file),
                                       text(4, &Style::bigfont_file),   handle(5, &Style::handle)};

const Member<AppId> kAppIdMembers[] = {integer(70, &AppId::flags, 3), text(2, &AppId::name), handle(5, &AppId::handle)};

const Member<BlockRecord> kBlockRecordMembers[] = {text(2, &BlockRecord::name), handle(5, &BlockRecord::handle)};

// `started` is the number of elements opened by group 49 so far, and `lt.dashes` holds at least
// that many. The groups that follow a 49 describe the element it opened. The counter belongs to
// the caller because it must outlive a single group and be reset between records.
bool applyLtypeGroup(Ltype& lt, int& started, const GroupReader& in) {
    // Gives the element opened last: after two groups 49, `started` is 2 and index 1 is meant.
    // Before the first 49 it gives element 0, creating it if needed, and that 49 then fills in the
    // length of the same element.
    const auto current = [&]() -> LtypeDash& {
        if (lt.dashes.empty())
            lt.dashes.emplace_back();
        return lt.dashes[static_cast<std::size_t>(std::max(started, 1) - 1)];
    };
    // Keeps the whole part only, cut toward zero: 1.75 becomes 1 and -1.75 becomes -1. A value
    // that cannot be read leaves the field as it was.
    const auto whole = [&](double& field) {
        if (const auto v = in.real())
            field = std::trunc(*v);
    };
    switch (in.code()) {
    case 2: lt.name = in.text(); return true;
    case 3: lt.description = in.text(); return true;
    case 5: lt.handle = in.handle(); return true;
    case 40: lt.pattern_length = in.real().value_or(0); return true;
    case 70: lt.flags = in.integer().value_or(0); return true;
    case 72: lt.alignment = in.integer().value_or(0); return true;
    // A negative count becomes 0, so the later comparison with the elements read starts from a
    // sensible number.
    case 73:
        // As the file says; the elements actually read decide what is held.
        lt.dash_count = std::max(0, in.integer().value_or(0));
        return true;
    case 49:
        // An unreadable length opens no element, so the groups after it still go to the one
        // before.
        if (const auto v = in.real()) {
            // The size may already exceed `started` by one, when a detail group came before the
            // first 49; then that element is reused rather than a second one added.
            if (static_cast<std::size_t>(started) >= lt.dashes.size())
                lt.dashes.resize(static_cast<std::size_t>(started) + 1);
            lt.dashes[static_cast<std::size_t>(started)].length = *v;
            ++started;
        }
        return true;
    case 74: current().element_type = in.integer().value_or(0); return true;
    case 75: current().shape_number = in.integer().value_or(0); return true;
    case 340: current().style_handle = in.integer().value_or(0); return true;
    case 46: whole(current().scale); return true;
    case 50: whole(current().rotation); return true;
    case 44: whole(current().x_offset); return true;
    case 45: whole(current().y_offset); return true;
    default: return false;
    }
}

}  // namespace

// Collects the whole table before touching `list`, because readRecords only appends. If the table
// is cut off, the records closed before that point are still merged.
void readLayerTable(GroupReader& in, std::vector<Layer>& list) {
    std::vector<Layer> read;
    readSimple<Layer>(in, "LAYER", kLayerMembers, Layer{.name = kNoName}, read);
    // The last definition of a name wins; layer "0" leads.
    for (Layer& layer : read) {
        // Also removes entries that were in `list` before this table was read. The new definition
        // takes the place at the end, not the old one: reading A, B, A leaves B, A.
        std::erase_if(list, [&](const Layer& l) { return sameName(l.name, layer.name); });
        if (layer.name == QStringLiteral("0"))
            list.insert(list.begin(), std::move(layer));
        else
            list.push_back(std::move(layer));
    }
}

void readLtypeTable(GroupReader& in, std::vector<Ltype>& list) {
    std::vector<Ltype> read;
    int started = 0;
    Ltype fresh;
    // A record without a group 2 or 3 keeps these values, so it can be told from one that the file
    // did name.
    fresh.name = kNoName;
    fresh.description = QStringLiteral("Unknown");
    readRecords(
        in, "LTYPE", fresh, read, [&](Ltype& lt, const GroupReader& g) { applyLtypeGroup(lt, started, g); },
        [&](Ltype& lt, bool last) {
            // Elements are held as read; a count beyond them cannot be believed.
            lt.dashes.resize(static_cast<std::size_t>(started));
            if (last || lt.dash_count > started)
                lt.dash_count = started;
            // The counter lives outside the record, so without this reset the next linetype would
            // start writing at the index where this one stopped.
            started = 0;
        });
    for (Ltype& lt : read) {
        // Same merging as for layers, except that the leading entry is CONTINUOUS, found with
        // sameName rather than by exact comparison.
        std::erase_if(list, [&](const Ltype& l) { return sameName(l.name, lt.name); });
        if (sameName(lt.name, QStringLiteral("CONTINUOUS")))
            list.insert(list.begin(), std::move(lt));
        else
            list.push_back(std::move(lt));
    }
}

void readVportTable(GroupReader& in, std::vector<Vport>& list) {
    readRecords(
        in, "VPORT", Vport{}, list,
        [](Vport& vp, const GroupReader& g) {
            // Group 73 is not in kVportMembers: whatever value it carries, fast_zoom becomes 0,
            // and writeVport likewise writes 0.
            if (g.code() == 73)
                vp.fast_zoom = 0;
            else
                readMember<Vport>(kVportMembers, vp, g);
        },
        [](Vport& vp, bool) {
            // "*Active" is how newer files spell it.
            vp.active = vp.name.compare(QLatin1String("*ACTIVE"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        });
}

// Appends straight to `list`: a name that is already there is not replaced, unlike for layers and
// linetypes. The same goes for the coordinate system, style, application id and block record
// tables below.
void readViewTable(GroupReader& in, std::vector<View>& list) {
    readSimple<View>(in, "VIEW", kViewMembers, View{.name = kNoName}, list);
}

void readUcsTable(GroupReader& in, std::vector<Ucs>& list) {
    readSimple<Ucs>(in, "UCS", kUcsMembers, Ucs{.name = kNoName}, list);
}

void readStyleTable(GroupReader& in, std::vector<Style>& list) {
    readSimple<Style>(in, "STYLE", kStyleMembers, Style{}, list);
}

void readAppIdTable(GroupReader& in, std::vector<AppId>& list) {
    readSimple<AppId>(in, "APPID", kAppIdMembers, AppId{}, list);
}

void readBlockRecordTable(GroupReader& in, std::vector<BlockRecord>& list) {
    readSimple<BlockRecord>(in, "BLOCK_RECORD", kBlockRecordMembers, BlockRecord{}, list);
}

// Dimension style groups go through readDimStyleGroup instead of a member list; the course of the
// table and its end are the same as for the others.
void readDimStyleTable(GroupReader& in, std::vector<DimStyle>& list) {
    readRecords(
        in, "DIMSTYLE", DimStyle{}, list, [](DimStyle& s, const GroupReader& g) { readDimStyleGroup(s, g); },
        [](DimStyle&, bool) {});
}

void writeLayer(GroupWriter& out, const Layer& layer) {
    BareCodes bare(out);
    recordStart(out, "LAYER", layer.handle, "AcDbLayerTableRecord");
    out.integer(70, layer.flags, 3);
    out.text(2, layer.name);
    // The stored colour passes through dxfColorNumber on its way out, so it is not written as
    // held.
    out.integer(62, dxfColorNumber(layer.color), 3);
    out.text(6, layer.linetype);
}

// Gives false for a linetype that is not simple, before any group is out, so the caller can still
// write something else in its place. writeSolidLtype can do that under the same name and handle.
bool writeLtype(GroupWriter& out, const Ltype& lt) {
    if (!lt.isSimple())
        return false;
    BareCodes bare(out);
    recordStart(out, "LTYPE", lt.handle, "AcDbLinetypeTableRecord");
    out.integer(70, lt.flags, 3);
    out.text(2, lt.name);
    out.text(3, lt.description.isEmpty() ? QStringLiteral(" ") : lt.description);
    out.integer(72, lt.alignment, 3);
    // Group 73 has to agree with the number of groups 49 that follow. With a count of 4 but 3
    // elements held, 3 is written and the loop stays inside the list.
    const int count = std::min<int>(lt.dash_count, static_cast<int>(lt.dashes.size()));
    out.integer(73, count, 3);
    out.real(40, lt.pattern_length);
    for (int i = 0; i < count; ++i) {
        const LtypeDash& d = lt.dashes[static_cast<std::size_t>(i)];
        out.real(49, d.length);
        out.integer(74, d.element_type, 3);
        out.real(46, d.scale);
        out.real(50, d.rotation);
        out.real(44, d.x_offset);
        out.real(45, d.y_offset);
    }
    return true;
}

// Writes the head of a linetype with no elements and length 0, so entities that name it still find
// it but the pattern is gone. No check with isSimple is needed, because `dashes` is not used.
void writeSolidLtype(GroupWriter& out, const Ltype& lt) {
    BareCodes bare(out);
    recordStart(out, "LTYPE", lt.handle, "AcDbLinetypeTableRecord");
    out.integer(70, lt.flags, 3);
    out.text(2, lt.name);
    out.text(3, lt.description.isEmpty() ? QStringLiteral(" ") : lt.description);
    out.integer(72, lt.alignment, 3);
    out.integer(73, 0, 3);
    out.real(40, 0.0);
}

bool writeVport(GroupWriter& out, const Vport& vp) {
    // A viewport of the paper that is switched on has its status 1 as well, but written under "*ACTIVE" it would
    // come back as one more viewport of the model.
    if (vp.active != 1 || vp.on_paper)
        return false;
    BareCodes bare(out);
    recordStart(out, "VPORT", vp.handle, "AcDbViewportTableRecord");
    out.integer(70, vp.flags, 3);
    // The stored name is not used. This spelling is what makes readVportTable set `active` to 1
    // when the file is read again; the status itself is not written as group 68.
    out.text(2, std::string_view("*ACTIVE"));
    // The y code lies 10 above the x code and the z code 20 above: 16 writes groups 16, 26 and 36,
    // the codes that kVportMembers reads back.
    const auto xy = [&](int code, const Vec3& p) {
        out.real(code, p.x);
        out.real(code + 10, p.y);
    };
    const auto xyz = [&](int code, const Vec3& p) {
        xy(code, p);
        out.real(code + 20, p.z);
    };
    xy(10, vp.lower_left);
    xy(11, vp.upper_right);
    xy(12, vp.view_center);
    xy(13, vp.snap_base);
    xy(14, vp.snap_spacing);
    xy(15, vp.grid_spacing);
    xyz(16, vp.view_direction);
    xyz(17, vp.view_target);
    out.real(40, vp.view_height);
    out.real(41, vp.aspect_ratio);
    out.real(42, vp.lens_length);
    out.real(43, vp.front_clip);
    out.real(44, vp.back_clip);
    out.real(50, vp.snap_rotation);
    out.real(51, vp.view_twist);
    out.integer(71, vp.view_mode, 3);
    out.integer(72, vp.circle_zoom, 3);
    out.integer(73, 0, 3);
    out.integer(74, vp.ucs_icon, 3);
    out.integer(75, vp.snap_on, 3);
    out.integer(76, vp.grid_on, 3);
    out.integer(77, vp.snap_style, 3);
    out.integer(78, vp.snap_isopair, 3);
    return true;
}

void writeView(GroupWriter& out, const View& view) {
    BareCodes bare(out);
    recordStart(out, "VIEW", view.handle, "AcDbViewTableRecord");
    // Goes by kViewWritten, as kViewMembers contains the handle that recordStart has just written.
    writeMembers<View>(out, kViewWritten, view);
}

void writeUcs(GroupWriter& out, const Ucs& ucs) {
    BareCodes bare(out);
    recordStart(out, "UCS", ucs.handle, "AcDbUCSTableRecord");
    out.integer(70, ucs.flags, 3);
    out.text(2, ucs.name);
    const auto xyz = [&](int code, const Vec3& p) {
        out.real(code, p.x);
        out.real(code + 10, p.y);
        out.real(code + 20, p.z);
    };
    xyz(10, ucs.origin);
    xyz(11, ucs.x_axis);
    xyz(12, ucs.y_axis);
}

void writeStyle(GroupWriter& out, const Style& style) {
    BareCodes bare(out);
    recordStart(out, "STYLE", style.handle, "AcDbTextStyleTableRecord");
    // Nine of the ten entries: the tenth is the handle, already written by recordStart.
    writeMembers<Style>(out, std::span(kStyleMembers).first(9), style);
}

void writeAppId(GroupWriter& out, const AppId& appid) {
    BareCodes bare(out);
    recordStart(out, "APPID", appid.handle, "AcDbRegAppTableRecord");
    out.integer(70, appid.flags, 3);
    out.text(2, appid.name);
}

void writeBlockRecord(GroupWriter& out, const BlockRecord& record) {
    BareCodes bare(out);
    recordStart(out, "BLOCK_RECORD", record.handle, "AcDbBlockTableRecord");
    out.text(2, record.name);
}

// Writes only the opening of a table; its records and the ENDTAB that readRecords looks for have
// to follow from the caller.
void writeTableStart(GroupWriter& out, TableKind kind, std::uint32_t handle) {
    std::string_view name;
    switch (kind) {
    case TableKind::Vport: name = "VPORT"; break;
    case TableKind::Ltype: name = "LTYPE"; break;
    case TableKind::Layer: name = "LAYER"; break;
    case TableKind::Style: name = "STYLE"; break;
    case TableKind::View: name = "VIEW"; break;
    case TableKind::Ucs: name = "UCS"; break;
    case TableKind::AppId: name = "APPID"; break;
    case TableKind::DimStyle: name = "DIMSTYLE"; break;
    case TableKind::BlockRecord: name = "BLOCK_RECORD"; break;
    // The name is settled before the first group is written, so a kind not listed leaves the
    // output untouched instead of with a nameless table.
    default: return;
    }
    out.text(0, std::string_view("TABLE"));
    out.text(2, name);
    out.handle(5, handle);
    out.text(100, std::string_view("AcDbSymbolTable"));
}

}  // namespace cadkit
