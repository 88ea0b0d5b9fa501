/*
 * Sets up a drawing with its standard table records and keeps its named tables, its header
 * settings and its list of entities consistent. Table records pass through one shared helper that
 * refuses empty and duplicate names and gives out handles. Entities live in an ordered list beside
 * an index sorted by handle, and both must change together, because lookup trusts the stored
 * positions. A single walk position is shared by the stepping functions, and adding or removing
 * entities moves it too. Additions and removals by handle are recorded for undo while the header's
 * undo switch is 1.
 */
#include "bldmodel/cadkit/drawing.h"

#include "bldmodel/cadkit/insert.h"
#include "bldmodel/cadkit/kinds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cadkit {
namespace {

QString prefixOf(TableKind kind) {
    switch (kind) {
    case TableKind::Vport: return QStringLiteral("wqVPORT");
    case TableKind::Ltype: return QStringLiteral("wqLTYPE");
    case TableKind::Layer: return QStringLiteral("wqLAYER");
    case TableKind::Style: return QStringLiteral("wqSTYLE");
    case TableKind::View: return QStringLiteral("wqVIEW");
    case TableKind::Ucs: return QStringLiteral("wqUCS");
    case TableKind::Fill: return QStringLiteral("wqFILL");
    case TableKind::AppId: return QStringLiteral("wqAPPID");
    case TableKind::DimStyle: return QStringLiteral("wqDIMSTYLE");
    case TableKind::MlStyle: return QStringLiteral("wqMLSTYLE");
    case TableKind::Material: return QStringLiteral("wqMATERIAL");
    case TableKind::BlockRecord: break;
    }
    return {};
}

// The default serves Fill and also BlockRecord, which has no case of its own here.
NameCounter counterOf(TableKind kind) {
    switch (kind) {
    case TableKind::AppId: return NameCounter::AppId;
    case TableKind::DimStyle: return NameCounter::DimStyle;
    case TableKind::Layer: return NameCounter::Layer;
    case TableKind::Ltype: return NameCounter::Ltype;
    case TableKind::Material: return NameCounter::Material;
    case TableKind::MlStyle: return NameCounter::MlStyle;
    case TableKind::Style: return NameCounter::Style;
    case TableKind::Ucs: return NameCounter::Ucs;
    case TableKind::View: return NameCounter::View;
    case TableKind::Vport: return NameCounter::Vport;
    default: return NameCounter::Fill;
    }
}

// The name is tested before a handle is drawn, so a refused record uses up no handle. With
// generated set, a record named kNoName is stored under a name made from the kind's prefix and
// counter; without it, the name is stored as given. The name must be final before the append,
// since the record is moved into the list there.
template <class R>
bool addRecord(Drawing& d, NamedList<R>& list, R record, TableKind kind, bool generated) {
    if (record.name.isEmpty() || list.contains(record.name))
        return false;
    record.handle = d.nextHandle();
    if (generated && record.name == kNoName)
        record.name = d.uniqueName(kind);
    list.append(std::move(record));
    return true;
}

}  // namespace

Drawing::Drawing() {
    Layer layer0{.name = QStringLiteral("0")};
    Layer icon{.name = QStringLiteral("WQUCSICON")};
    Vport vport0;
    vport0.name = QStringLiteral("0");
    // Registered in this order, which fixes their handles.
    addVport(vport0);
    addStyle(Style{});
    addLayer(layer0);
    addLtype(Ltype{});
    DimStyle standard;
    standard.name = QStringLiteral("STANDARD");
    addDimStyle(standard);
    addLayer(icon);

    struct Standard {
        const char* name;
        Vec3 direction;
    };
    // The last two directions are not unit vectors: {1, -1, 1} has a length of about 1.73. Code
    // that reads a view direction should not count on length 1.
    static constexpr std::array<Standard, 8> standardViews{{{"wqTopView", {0, 0, 1}},
                                                            {"wqBottomView", {0, 0, -1}},
                                                            {"wqBackView", {0, 1, 0}},
                                                            {"wqFrontView", {0, -1, 0}},
                                                            {"wqRightSideView", {1, 0, 0}},
                                                            {"wqLeftSideView", {-1, 0, 0}},
                                                            {"wqRightFrontView", {1, -1, 1}},
                                                            {"wqLeftFrontView", {-1, -1, 1}}}};
    for (const auto& s : standardViews) {
        View v;
        v.name = QString::fromLatin1(s.name);
        // The centre is half of the 12 by 9 extent set below, so the views cover 0 to 12 across
        // and 0 to 9 up.
        v.view_center = {6.0, 4.5, 0};
        v.view_height = 9.0;
        v.view_width = 12.0;
        v.lens_length = 500.0;
        v.view_direction = s.direction;
        addView(v);
    }
    Vport paper;
    paper.name = QStringLiteral("wqBasePaperVP");
    addVport(paper);
    // This finds the viewport by name in the table, so it has to come after the addVport call;
    // before it, the function would return without doing anything.
    setUpBasePaperViewport();
}

// The counters live in the header, so numbering goes on from whatever values the header holds.
// With the Style counter at 3, the result is "wqSTYLE3" and the counter is left at 4.
QString Drawing::uniqueName(TableKind kind) {
    int& counter = header.name_counters[static_cast<std::size_t>(counterOf(kind))];
    return prefixOf(kind) + QString::number(counter++);
}

bool Drawing::addLayer(Layer layer) {
    return addRecord(*this, layers, std::move(layer), TableKind::Layer, false);
}
bool Drawing::addLtype(Ltype ltype) {
    return addRecord(*this, ltypes, std::move(ltype), TableKind::Ltype, true);
}
bool Drawing::addStyle(Style style) {
    return addRecord(*this, styles, std::move(style), TableKind::Style, true);
}
bool Drawing::addView(View view) {
    return addRecord(*this, views, std::move(view), TableKind::View, true);
}
bool Drawing::addUcs(Ucs ucs) {
    return addRecord(*this, ucss, std::move(ucs), TableKind::Ucs, true);
}
bool Drawing::addAppId(AppId appid) {
    return addRecord(*this, appids, std::move(appid), TableKind::AppId, true);
}
bool Drawing::addDimStyle(DimStyle style) {
    return addRecord(*this, dimstyles, std::move(style), TableKind::DimStyle, true);
}
bool Drawing::addVport(Vport vport) {
    return addRecord(*this, vports, std::move(vport), TableKind::Vport, false);
}

// Only flags, colour and linetype are taken over. The stored record keeps its handle, and an
// unknown name returns false instead of adding a layer.
bool Drawing::updateLayer(const Layer& layer) {
    Layer* own = layers.find(layer.name);
    if (!own)
        return false;
    own->flags = layer.flags;
    own->color = layer.color;
    own->linetype = layer.linetype.isEmpty() ? QStringLiteral("CONTINUOUS") : layer.linetype;
    return true;
}

bool Drawing::updateVport(const Vport& vport) {
    Vport* own = vports.find(vport.name);
    if (!own)
        return false;
    // The assignment below overwrites the whole record, so the handle and the paper mark are saved
    // first and put back after it. Without this, the caller's values would replace the identity of
    // the stored viewport.
    const std::uint32_t handle = own->handle;
    const bool onPaper = own->on_paper;
    *own = vport;
    own->handle = handle;
    own->on_paper = onPaper;
    own->flags = 0;
    // The centre is worked out from the size, not taken from the caller: height 9 and aspect ratio
    // 4/3 give a width of 12 and a centre of (6, 4.5).
    own->view_center = {vport.aspect_ratio * vport.view_height / 2, vport.view_height / 2, 0};
    // The screen state is the view's to compute again.
    VportDisplay& shown = own->shown;
    shown.screen_scale = 1.0;
    shown.window_left = shown.window_bottom = 0;
    shown.window_right = shown.window_top = 1;
    shown.scale_x = shown.scale_y = 1.0;
    shown.pixel_left = shown.pixel_top = shown.pixel_right = shown.pixel_bottom = 0;
    shown.pixel_width = shown.pixel_height = 0;
    return true;
}

bool Drawing::removeLayer(const QString& name) {
    return !name.isEmpty() && layers.remove(name);
}

bool Drawing::removeVport(const QString& name) {
    return !name.isEmpty() && vports.remove(name);
}

// Can be called again after the header's paper limits change, as the values set here are derived
// afresh from them.
void Drawing::setUpBasePaperViewport() {
    Vport* vp = vports.find(QStringLiteral("wqBasePaperVP"));
    if (!vp)
        return;
    Vec3 low = header.plimmin;
    Vec3 high = header.plimmax;
    // One coordinate away from zero is enough for the limits to count as given. Limits that are
    // all zero fall back to a 12 by 9 sheet, with centre (6, 4.5) and aspect ratio 12 / 9, about
    // 1.33.
    const bool given = std::fabs(low.x) > kTolerance || std::fabs(low.y) > kTolerance ||
                       std::fabs(high.x) > kTolerance || std::fabs(high.y) > kTolerance;
    if (!given) {
        low = {0, 0, 0};
        high = {12, 9, 0};
    }
    const double cx = (low.x + high.x) / 2;
    const double cy = (low.y + high.y) / 2;
    const double w = std::fabs(high.x - low.x);
    const double h = std::fabs(high.y - low.y);
    vp->view_target = {cx, cy, 0};
    vp->view_direction = {0, 0, 1};
    vp->view_center = {cx, cy, 0};
    vp->view_height = h;
    // A sheet without height keeps the aspect ratio it had rather than dividing by zero.
    if (h > kTolerance)
        vp->aspect_ratio = w / h;
    vp->view_mode = 1;
    vp->active = 0;
    vp->on_paper = true;
    vp->paper_width = w;
    vp->paper_height = h;
    vp->paper_center = {cx, cy, 0};
}

// Writes into the caller's viewport, not into the viewport table; updateVport carries changes into
// the table, though it recomputes the view centre. When the name is unknown, the viewport is left
// untouched.
bool Drawing::restoreView(const QString& name, Vport& vport) {
    View* view = views.find(name);
    if (!view)
        return false;
    vport.view_height = view->view_height;
    // A view without height has no proportion to give; the viewport keeps its own.
    if (std::fabs(view->view_height) > kTolerance)
        vport.aspect_ratio = view->view_width / view->view_height;
    vport.view_center = view->view_center;
    vport.view_direction = view->view_direction;
    vport.view_target = view->view_target;
    vport.lens_length = view->lens_length;
    vport.front_clip = view->front_clip;
    vport.back_clip = view->back_clip;
    vport.view_twist = view->view_twist;
    vport.view_mode = view->view_mode;
    view->flags |= 64;
    return true;
}

// The origin and axes are copied into the header, so later changes to the table record do not
// reach it until this is called again. Only the ucs fields are set; the pucs fields, which
// entityFromHeader reads when tilemode is not 1, stay as they are.
bool Drawing::setCurrentUcs(const QString& name) {
    Ucs* ucs = ucss.find(name);
    if (!ucs)
        return false;
    ucs->flags |= 64;
    // The header's name field holds 31 characters.
    header.ucsname = ucs->name.left(kHeaderNameLength);
    header.ucsorg = ucs->origin;
    header.ucsxdir = ucs->x_axis;
    header.ucsydir = ucs->y_axis;
    return true;
}

bool Drawing::setDimStyleByName(const QString& name) {
    const DimStyle* style = dimstyles.find(name);
    if (!style)
        return false;
    header.current_dimstyle = *style;
    return true;
}

// Builds the common part of a new entity from the current header settings. The handle is left for
// addEntity to assign, and the caller sets the type and data.
Entity Drawing::entityFromHeader() const {
    Entity e;
    e.layer_name = header.clayer.isEmpty() ? QStringLiteral("0") : header.clayer;
    e.linetype_name = header.celtype.isEmpty() ? QStringLiteral("BYLAYER") : header.celtype;
    e.color.number = header.cecolor;
    const bool model = header.tilemode == 1;
    e.paper_space = model ? 0 : 1;
    const Vec3 xdir = model ? header.ucsxdir : header.pucsxdir;
    const Vec3 ydir = model ? header.ucsydir : header.pucsydir;
    // The plane through the origin and the points 10 units along both directions.
    const Vec3 normal = cross(xdir * 10, ydir * 10);
    if (const double n = length(normal); n > kTolerance)
        e.extrusion = normal * (1 / n);
    e.elevation = header.elevation;
    e.thickness = header.thickness;
    e.linetype_scale = header.ltscale;
    return e;
}

// Returns a detached copy that belongs to no drawing yet, or nothing when the kind is unknown, is
// not written, is outside Release 12, or the entity carries no data. The zero handle is replaced
// when the copy goes through addEntity.
std::optional<Entity> wq_copy_entity(const Entity& entity) {
    // The kinds that are written in Release 12 form are copied.
    const KindInfo* kind = kindByType(entity.type);
    if (!kind || !kind->write || !isRelease12Kind(entity.type))
        return std::nullopt;
    if (std::holds_alternative<std::monostate>(entity.data))
        return std::nullopt;
    Entity copy = entity;
    copy.handle = 0;
    copy.attached_list.clear();
    // The entities of an insert's attributes and of a polyline's vertices are copied as the entity is: without
    // handle and attached values.
    const auto unlinked = [](std::vector<Entity>& list) {
        for (Entity& e : list) {
            e.handle = 0;
            e.attached_list.clear();
        }
    };
    if (Insert* insert = copy.as<Insert>()) {
        insert->attribs_follow = 0;
        if (insert->attribs)
            unlinked(*insert->attribs);
    }
    if (Polyline* polyline = copy.as<Polyline>(); polyline && polyline->vertices)
        unlinked(*polyline->vertices);
    return copy;
}

Entity Drawing::lineEntity(const Vec3& start, const Vec3& end) const {
    Entity e = entityFromHeader();
    e.type = EntityType::Line;
    e.data = Line{start, end};
    return e;
}

Entity Drawing::pointEntity(const Vec3& position, int style) const {
    Entity e = entityFromHeader();
    e.type = EntityType::Point;
    e.data = PointEnt{position, 0, style};
    return e;
}

// Any handle the entity arrives with is overwritten. The return value is the new number of
// entities, not the handle.
std::size_t Drawing::addEntity(Entity entity) {
    entity.handle = nextHandle();
    // Kept apart because the entity is moved away before the undo record is made.
    const std::uint32_t handle = entity.handle;
    appendEntity(std::move(entity));
    if (header.undo_switch == 1)
        record({UndoRecord::Kind::Addition, handle, std::nullopt});
    return entities_.size();
}

void Drawing::appendEntity(Entity entity) {
    // The pair holds the handle and the position the entity is about to get, so it must be built
    // before the push_back.
    const std::pair<std::uint32_t, std::size_t> key{entity.handle, entities_.size()};
    // Rising handles go straight to the back of the index. A lower one, as when undo brings back
    // an old entity, is inserted in its sorted place, because lookup does a binary search.
    if (byHandle_.empty() || byHandle_.back() < key)
        byHandle_.push_back(key);
    else
        byHandle_.insert(std::upper_bound(byHandle_.begin(), byHandle_.end(), key), key);
    entities_.push_back(std::move(entity));
    // The walk stands on the entity added last, as the list's cursor stands on the item it took in.
    walkAt_ = entities_.size() - 1;
}

// Both lists grow by one item per entity, so both get the same room.
void Drawing::reserveEntities(std::size_t count) {
    entities_.reserve(count);
    byHandle_.reserve(count);
}

// The pointer leads into the entity list itself, so adding or removing entities can invalidate it.
// The same holds for the other walk functions and findEntity.
Entity* Drawing::walkFirst() {
    walkAt_ = 0;
    return entities_.empty() ? nullptr : &entities_.front();
}

Entity* Drawing::walkLast() {
    walkAt_ = entities_.empty() ? 0 : entities_.size() - 1;
    return entities_.empty() ? nullptr : &entities_.back();
}

// Returns null once past the last entity and puts the walk back on the first. Another call then
// gives the second entity, so a new pass should begin with walkFirst.
Entity* Drawing::walkNext() {
    if (entities_.empty())
        return nullptr;
    if (walkAt_ + 1 < entities_.size())
        return &entities_[++walkAt_];
    walkAt_ = 0;
    return nullptr;
}

// Mirrors walkNext: stepping back from the first entity gives null and leaves the walk on the last
// one.
Entity* Drawing::walkPrevious() {
    if (entities_.empty())
        return nullptr;
    // The upper bound guards the index before it is decremented; a position beyond the list is
    // treated like the beginning.
    if (walkAt_ > 0 && walkAt_ <= entities_.size() - 1)
        return &entities_[--walkAt_];
    walkAt_ = entities_.size() - 1;
    return nullptr;
}

// Removes the entity the walk stands on and hands it to the caller, without making an undo record.
// The walk then stands on the entity that followed: taking position 1 of three leaves it on the
// former third. After taking the last one it goes to the first.
std::optional<Entity> Drawing::takeCurrentEntity() {
    if (walkAt_ >= entities_.size())
        return std::nullopt;
    const auto position = entities_.begin() + static_cast<std::ptrdiff_t>(walkAt_);
    Entity taken = std::move(*position);
    entities_.erase(position);
    reindexEntities();
    if (walkAt_ >= entities_.size())
        walkAt_ = 0;
    return taken;
}

Entity* wq_rewind_entities(Drawing& drawing) {
    return drawing.walkFirst();
}

Entity* wq_last_entity(Drawing& drawing) {
    return drawing.walkLast();
}

Entity* wq_next_entity(Drawing& drawing) {
    return drawing.walkNext();
}

Entity* wq_previous_entity(Drawing& drawing) {
    return drawing.walkPrevious();
}

std::optional<Entity> wq_remove_current_entity(Drawing& drawing) {
    return drawing.takeCurrentEntity();
}

bool Drawing::removeEntity(std::uint32_t handle) {
    const std::size_t at = lookup(handle);
    if (at == entities_.size())
        return false;
    const auto position = entities_.begin() + static_cast<std::ptrdiff_t>(at);
    // Moved out before the erase so that the undo record can own it; with undo switched off it is
    // simply dropped.
    Entity removed = std::move(*position);
    entities_.erase(position);
    reindexEntities();
    // The search for the entity began at the first one, and the walk goes back there.
    walkAt_ = 0;
    if (header.undo_switch == 1)
        record({UndoRecord::Kind::Removal, handle, std::move(removed)});
    return true;
}

Entity* Drawing::findEntity(std::uint32_t handle) {
    const std::size_t at = lookup(handle);
    return at == entities_.size() ? nullptr : &entities_[at];
}

// Returns the entity's position, or the number of entities when the handle is not found. Searching
// for the handle paired with position 0 lands on the first index item with that handle.
std::size_t Drawing::lookup(std::uint32_t handle) const {
    const auto at =
        std::lower_bound(byHandle_.begin(), byHandle_.end(), std::pair<std::uint32_t, std::size_t>{handle, 0});
    return at != byHandle_.end() && at->first == handle ? at->second : entities_.size();
}

void Drawing::record(UndoRecord r) {
    undo_.push_back(std::move(r));
    // The oldest records are dropped from the front, so the latest undo_limit steps remain; a
    // limit of 0 keeps none.
    while (undo_.size() > static_cast<std::size_t>(header.undo_limit))
        undo_.erase(undo_.begin());
}

void Drawing::undoLast() {
    if (header.undo_switch != 1 || undo_.empty())
        return;
    UndoRecord last = std::move(undo_.back());
    undo_.pop_back();
    if (last.kind == UndoRecord::Kind::Addition) {
        // The switch is off during the removal, as removeEntity would otherwise record it and the
        // next undo would bring the entity back.
        header.undo_switch = 0;
        removeEntity(last.handle);
        header.undo_switch = 1;
    } else if (last.removed) {
        // appendEntity is used instead of addEntity, so the entity keeps its old handle and no new
        // record is made. It returns at the end of the list, not in its former place: with handles
        // 5, 6, 7, removing 5 and undoing gives the order 6, 7, 5.
        appendEntity(std::move(*last.removed));
    }
}

// Needed after every erase, since each entity behind the gap moves down one position and its
// stored index would point to the wrong entity. The list is gone through in full, so each removal
// costs more as the drawing grows.
void Drawing::reindexEntities() {
    byHandle_.clear();
    for (std::size_t i = 0; i < entities_.size(); ++i)
        byHandle_.emplace_back(entities_[i].handle, i);
    std::sort(byHandle_.begin(), byHandle_.end());
}

}  // namespace cadkit
