#include "bldmodel/cadkit/block_io.h"

#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/kinds.h"

#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace cadkit {
namespace {

bool isGroup0(const GroupReader& in, std::string_view name) {
    return in.code() == 0 && in.value() == name;
}

/// The names at which a block ends. A BLOCK begins the next one even where ENDBLK is missing.
bool endsBlock(const GroupReader& in) {
    return isGroup0(in, "ENDBLK") || isGroup0(in, "ENDSEC") || isGroup0(in, "EOF") || isGroup0(in, "BLOCK");
}

/// External drawings being read, so that one that names itself, directly or through others, is not
/// read again and again.
thread_local QStringList xrefsOpen;

/// The entities of the external drawing `path` names; none when it cannot be read, with a warning.
std::vector<Entity> xrefEntities(ReadContext& context, const QString& path) {
    const QString file = xrefFilePath(path, context.folder);
    const QFileInfo info(file);
    if (!info.isFile()) {
        context.in.warn(QStringLiteral("Die externe Referenz \"%1\" fehlt (%2).").arg(path, file));
        return {};
    }
    const QString key = info.canonicalFilePath();
    if (xrefsOpen.contains(key)) {
        context.in.warn(
            QStringLiteral("Die externe Referenz \"%1\" verweist auf sich selbst; sie wird nicht erneut gelesen.")
                .arg(path));
        return {};
    }
    xrefsOpen.append(key);
    Drawing external;
    // Read raw: the colour pass of the block that takes the entities maps them once, 7 to 0 and 0 to "by block".
    const ReadResult result = readDxfFile(file, external, true);
    xrefsOpen.removeLast();
    if (!result.ok()) {
        context.in.warn(QStringLiteral("Die externe Referenz \"%1\" kann nicht gelesen werden.").arg(path));
        return {};
    }
    return std::move(external.entities());
}

/// Reads one block from the group after its "BLOCK" on; leaves the stream on the group 0 that
/// ended it. False when the stream ended inside the block, which is then dropped.
bool readBlock(ReadContext& context) {
    GroupReader& in = context.in;
    Block block;
    block.layer_name.clear();
    const int startLine = in.line();
    while (true) {
        if (!in.next()) {
            in.warn(startLine, QStringLiteral("Die Datei endet in einem Block; er wird nicht übernommen."));
            return false;
        }
        if (in.code() == 0)
            break;
        switch (in.code()) {
        case 1: block.xref_path = in.text(); break;
        case 2: block.name = in.text(); break;
        case 3: block.second_name = in.text(); break;
        case 5: block.handle = in.handle(); break;
        case 8: block.layer_name = in.name(); break;
        case 10:
        case 20:
        case 30:
            if (const auto v = in.real())
                (in.code() == 10 ? block.base_point.x : in.code() == 20 ? block.base_point.y : block.base_point.z) = *v;
            break;
        case 67:
            if (const auto v = in.integer())
                block.paper_space = *v;
            break;
        case 70:
            if (const auto v = in.integer())
                block.flags = *v;
            break;
        default: break;
        }
    }
    // The name indexes of long block lists are out of the cache by the time the block is appended.
    context.drawing.blocks.prefetch(block.name);
    context.drawing.block_records.prefetch(block.name);

    // The entities gather in the context's list, which keeps its room from block to block; the
    // block's own list is then made once, at its size.
    std::vector<Entity>& entities = context.blockEntities;
    entities.clear();
    bool xrefLoaded = false;
    while (!endsBlock(in)) {
        // An external drawing is loaded before the block's own first entity, once.
        if (block.isXref() && !xrefLoaded) {
            xrefLoaded = true;
            const QString prefix = xrefLayerPrefix(block.xref_path);
            for (Entity& e : xrefEntities(context, block.xref_path)) {
                e.layer_name = prefix + QLatin1Char('|') + e.layer_name;
                entities.push_back(std::move(e));
            }
        }
        Entity entity;
        if (readEntity(context, entity))
            entities.push_back(std::move(entity));
        else if (in.atEnd())
            break;
    }
    if (in.atEnd()) {
        entities.clear();
        in.warn(startLine,
                QStringLiteral("Die Datei endet im Block \"%1\"; er wird nicht übernommen.").arg(block.name));
        return false;
    }
    block.entities.assign(std::make_move_iterator(entities.begin()), std::make_move_iterator(entities.end()));
    entities.clear();
    context.xrefBlockRead = context.xrefBlockRead || block.isXref();
    context.drawing.blocks.append(std::move(block));
    return true;
}

bool holdsInsert(const Block& block) {
    return std::any_of(block.entities.begin(), block.entities.end(),
                       [](const Entity& e) { return e.as<Insert>() != nullptr; });
}

const bool blocksReaderRegistered = (registerBlocksReader(readBlocksSection), true);

}  // namespace

void readBlocksSection(ReadContext& context) {
    GroupReader& in = context.in;
    const int sectionLine = in.line();
    // The blocks the drawing already had take their handles first, as they come first in the list.
    const std::size_t before = context.drawing.blocks.size();
    if (context.settleAsRead)
        for (std::size_t i = 0; i < before; ++i)
            registerBlock(context.drawing, context.drawing.blocks[i]);
    // Only blocks that hold inserts can insert themselves. The blocks read are looked at while
    // they are still in the cache, so that a drawing of blocks without inserts is spared a walk
    // over all their entities afterwards.
    bool anyInsert = std::any_of(context.drawing.blocks.begin(), context.drawing.blocks.begin() + before, holdsInsert);
    bool current = false;
    while (current || in.next()) {
        current = false;
        if (in.code() != 0)
            continue;
        if (isGroup0(in, "ENDSEC") || isGroup0(in, "EOF"))
            break;
        if (isGroup0(in, "BLOCK")) {
            if (!readBlock(context))
                break;
            Block& block = context.drawing.blocks.items().back();
            anyInsert = anyInsert || holdsInsert(block);
            if (context.settleAsRead) {
                if (context.mapColors)
                    fixBlockColors(block);
                registerBlock(context.drawing, block);
            }
            // The block ended at a group that still counts: the next BLOCK, or the section's end.
            current = !isGroup0(in, "ENDBLK");
        }
    }
    if (in.atEnd() && !in.damaged())
        in.warn(sectionLine,
                QStringLiteral("Der Abschnitt BLOCKS endet nicht mit ENDSEC; die Datei ist unvollständig."));
    if (!context.settleAsRead)
        registerBlocks(context.drawing);
    if (!anyInsert)
        return;
    for (const QString& name : selfInsertingBlocks(context.drawing))
        in.warn(
            0, QStringLiteral("Der Block \"%1\" fügt sich selbst ein, unmittelbar oder über andere Blöcke.").arg(name));
}

bool readNamedBlock(ReadContext& context, const QString& name) {
    GroupReader& in = context.in;
    bool again = false;
    while (again || in.next()) {
        again = false;
        if (isGroup0(in, "ENDSEC") || isGroup0(in, "EOF"))
            return false;
        if (!isGroup0(in, "BLOCK"))
            continue;
        // The block's own header names it; the groups of its entities do not count.
        const GroupReader::Position start = in.position();
        bool found = false;
        while (in.next() && in.code() != 0)
            if (in.code() == 2 && in.text() == name)
                found = true;
        if (in.atEnd())
            return false;
        if (!found) {
            // The group 0 that ended the header may begin the next block or end the section.
            again = true;
            continue;
        }
        in.seek(start);
        if (!readBlock(context))
            return false;
        registerBlock(context.drawing, context.drawing.blocks.items().back());
        return true;
    }
    return false;
}

void registerBlock(Drawing& drawing, Block& block) {
    BlockRecord record;
    record.name = block.name;
    if (drawing.header.handling == 1)
        record.handle = drawing.nextHandle();
    drawing.block_records.append(std::move(record));
    block.handle = drawing.nextHandle();
    for (Entity& entity : block.entities)
        entity.handle = drawing.nextHandle();
}

void registerBlocks(Drawing& drawing) {
    for (Block& block : drawing.blocks)
        registerBlock(drawing, block);
}

QString xrefFilePath(const QString& xrefPath, const QString& drawingFolder) {
    QString path = xrefPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last extension is the file's; a dot in a folder name stays.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash && dot > 0 && path.at(dot - 1) != QLatin1Char('/') && path.at(dot - 1) != QLatin1Char('.'))
        path.truncate(dot);
    path += QStringLiteral(".dxf");
    const bool absolute = path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path.at(1) == QLatin1Char(':'));
    if (!absolute && !drawingFolder.isEmpty())
        path = drawingFolder + QLatin1Char('/') + path;
    // "..\PLAN.DWG" names the drawing's parent folder.
    return core::resolvePath(QDir::cleanPath(path));
}

QString xrefLayerPrefix(const QString& xrefPath) {
    QString name = xrefPath;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name;
}

QStringList selfInsertingBlocks(const Drawing& drawing) {
    // Blocks on a cycle of inserts are those of a strongly connected part of more than one block,
    // or that insert themselves directly. Tarjan's walk, without recursion, so that long chains of
    // blocks from a file cannot exhaust the stack.
    const auto& blocks = drawing.blocks.items();
    const std::size_t n = blocks.size();
    // The inserts inside blocks, as edges from block to block, grouped by their first block.
    std::vector<std::size_t> first(n + 1, 0);
    std::vector<std::size_t> targets;
    std::vector<bool> selfLoop(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        first[i] = targets.size();
        for (const Entity& e : blocks[i].entities)
            if (const Insert* insert = e.as<Insert>())
                if (const auto at = drawing.blocks.indexOf(insert->block_name)) {
                    targets.push_back(*at);
                    if (*at == i)
                        selfLoop[i] = true;
                }
    }
    first[n] = targets.size();
    if (targets.empty())
        return {};

    constexpr std::size_t kUnseen = static_cast<std::size_t>(-1);
    std::vector<std::size_t> order(n, kUnseen), low(n, 0);
    std::vector<bool> onStack(n, false), cyclic(n, false);
    std::vector<std::size_t> stack;
    std::size_t counter = 0;
    struct Frame {
        std::size_t node;
        std::size_t next;
    };
    for (std::size_t root = 0; root < n; ++root) {
        if (order[root] != kUnseen)
            continue;
        std::vector<Frame> frames{{root, 0}};
        order[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = true;
        while (!frames.empty()) {
            Frame& f = frames.back();
            if (first[f.node] + f.next < first[f.node + 1]) {
                const std::size_t to = targets[first[f.node] + f.next++];
                if (order[to] == kUnseen) {
                    order[to] = low[to] = counter++;
                    stack.push_back(to);
                    onStack[to] = true;
                    frames.push_back({to, 0});
                } else if (onStack[to]) {
                    low[f.node] = std::min(low[f.node], order[to]);
                }
                continue;
            }
            const std::size_t node = f.node;
            frames.pop_back();
            if (!frames.empty())
                low[frames.back().node] = std::min(low[frames.back().node], low[node]);
            if (low[node] != order[node])
                continue;
            std::vector<std::size_t> part;
            std::size_t member = kUnseen;
            do {
                member = stack.back();
                stack.pop_back();
                onStack[member] = false;
                part.push_back(member);
            } while (member != node);
            for (const std::size_t m : part)
                cyclic[m] = part.size() > 1 || selfLoop[m];
        }
    }
    QStringList names;
    for (std::size_t i = 0; i < n; ++i)
        if (cyclic[i])
            names.append(blocks[i].name);
    return names;
}

namespace {

template <class B>
auto findAttrib(B& block, const QString& tag) -> decltype(block.entities.front().template as<Attrib>()) {
    for (auto& entity : block.entities)
        if (auto* attrib = entity.template as<Attrib>(); attrib && attrib->tag == tag && !attrib->value.isEmpty())
            return attrib;
    return nullptr;
}

}  // namespace

std::optional<QString> blockAttribValue(const Block& block, const QString& tag) {
    if (const Attrib* attrib = findAttrib(block, tag))
        return attrib->value;
    return std::nullopt;
}

bool setBlockAttribValue(Block& block, const QString& tag, const QString& value) {
    Attrib* attrib = findAttrib(block, tag);
    if (!attrib)
        return false;
    attrib->value = value;
    return true;
}

namespace {

bool writtenInBlock(EntityType type) {
    using T = EntityType;
    switch (type) {
    case T::Point:
    case T::Line:
    case T::Circle:
    case T::Arc:
    case T::Trace:
    case T::Solid:
    case T::Text:
    case T::Shape:
    case T::Attdef:
    case T::Attrib:
    case T::Polyline:
    case T::Face3d:
    case T::Dimension:
    case T::Insert: return true;
    default: return false;
    }
}

}  // namespace

void writeBlock(GroupWriter& out, const Block& block) {
    const auto codes = out.codes();
    out.setCodes(GroupWriter::Codes::Bare);
    out.text(0, std::string_view("BLOCK"));
    out.handle(5, block.handle);
    out.text(100, std::string_view("AcDbEntity"));
    out.text(8, block.layer_name.isEmpty() ? QStringLiteral("0") : block.layer_name);
    out.text(100, std::string_view("AcDbBlockBegin"));
    out.text(2, block.name);
    if (!block.xref_path.isEmpty())
        out.text(1, block.xref_path);
    if (!block.second_name.isEmpty())
        out.text(3, block.second_name);
    out.integer(70, block.flags, 3);
    out.real(10, block.base_point.x);
    out.real(20, block.base_point.y);
    out.real(30, block.base_point.z);
    // A block writes the kinds that stand on their own: points, lines, circles, arcs, traces, solids, texts, shapes,
    // attribute definitions and attributes, polylines, 3D faces, dimensions and inserts. A stray VERTEX outside its
    // polyline, a viewport entity and the program's own 3D lines and images are not written; the kinds that came after
    // Release 12 are left out and counted, as the entity writer counts them.
    out.setCodes(GroupWriter::Codes::Aligned);
    for (const Entity& entity : block.entities) {
        if (writtenInBlock(entity.type))
            writeEntity(out, entity);
        else if (const KindInfo* kind = kindByType(entity.type); kind && !isRelease12Kind(entity.type))
            out.leaveOut(kind->name);
    }
    out.setCodes(codes);
}

void writeBlockEnd(GroupWriter& out, Drawing& drawing, const Block& block) {
    const auto codes = out.codes();
    out.setCodes(GroupWriter::Codes::Bare);
    out.text(0, std::string_view("ENDBLK"));
    out.handle(5, drawing.nextHandle());
    out.text(100, std::string_view("AcDbEntity"));
    out.text(8, block.layer_name.isEmpty() ? QStringLiteral("0") : block.layer_name);
    out.text(100, std::string_view("AcDbBlockEnd"));
    out.setCodes(codes);
}

}  // namespace cadkit
