#include "bldmodel/cadkit/reader.h"

#include "bldmodel/cadkit/block_io.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/messages.h"
#include "bldmodel/cadkit/table_io.h"

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace cadkit {
namespace {

SectionReader& blocksReader() {
    static SectionReader reader;
    return reader;
}

/// Where each section begins: the position after its name. The first section of a name wins.
struct SectionIndex {
    std::optional<GroupReader::Position> header, tables, blocks, entities;
    bool any = false;
};

/// Which section a name after "SECTION" opens: HEADER, TABLES and ENTITIES are taken by the beginning of the name,
/// so that a name with a blank behind it still opens its section; BLOCKS only by the whole name.
int sectionKind(std::string_view name, int header, int tables, int blocks, int entities, int none) {
    if (name.starts_with("HEADER"))
        return header;
    if (name.starts_with("TABLES"))
        return tables;
    if (name == "BLOCKS")
        return blocks;
    if (name.starts_with("ENTITIES"))
        return entities;
    return none;
}

SectionIndex indexSections(GroupReader& in) {
    SectionIndex index;
    while (in.next()) {
        if (!in.is(0, "SECTION"))
            continue;
        if (!in.next())
            break;
        if (in.code() != 2)
            continue;
        index.any = true;
        const auto here = in.position();
        std::optional<GroupReader::Position>* slots[] = {&index.header, &index.tables, &index.blocks, &index.entities,
                                                         nullptr};
        auto* slot = slots[sectionKind(in.value(), 0, 1, 2, 3, 4)];
        if (slot && !*slot)
            *slot = here;
    }
    return index;
}

bool isBinary(QByteArrayView bytes) {
    // The binary form opens with a sentinel line that ends in this text and a SUB character.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 32));
    return head.indexOf(QByteArrayView("Binary DXF\r\n\x1a")) >= 0;
}

Encoding encodingOf(const Header& header, ReadResult& result) {
    // From AC1021 on, texts are UTF-8 whatever the code page says.
    if (header.acadver.size() == 6 && header.acadver.startsWith(QLatin1String("AC")) &&
        header.acadver.mid(2).toInt() >= 1021)
        return Encoding::Utf8;
    const QString page = header.dwgcodepage;
    if (!page.isEmpty() && page.compare(QLatin1String("ANSI_1252"), Qt::CaseInsensitive) != 0)
        result.warnings.push_back(
            {0, QStringLiteral("Die Codepage %1 wird als Windows-1252 gelesen; Umlaute können falsch erscheinen.")
                    .arg(page)});
    return Encoding::Windows1252;
}

/// Tables as read from one file, before they are merged into a drawing.
struct TableLists {
    std::vector<Vport> vports;
    std::vector<Ltype> ltypes;
    std::vector<Layer> layers;
    std::vector<Style> styles;
    std::vector<View> views;
    std::vector<Ucs> ucss;
    std::vector<AppId> appids;
    std::vector<DimStyle> dimstyles;
    std::vector<BlockRecord> block_records;
};

/// Passes over the rest of a table, up to the group 0 that ends it.
void skipTable(GroupReader& in) {
    while (in.next())
        if (in.code() == 0 && (in.value() == "ENDTAB" || in.value() == "ENDSEC" || in.value() == "SECTION"))
            return;
}

/// Reads every table of the section; the first table of each kind wins. False when the stream
/// ended before the section did.
bool readTables(GroupReader& in, TableLists& lists) {
    std::vector<std::string> seen;
    if (!in.next())
        return false;
    for (;;) {
        // A section that begins ends this one, ENDSEC or not.
        if (in.is(0, "ENDSEC") || in.is(0, "SECTION"))
            return true;
        if (!in.is(0, "TABLE")) {
            if (!in.next())
                return false;
            continue;
        }
        // The head: the table's name, handle, markers and count, up to the first record's keyword.
        std::string name;
        while (in.next() && in.code() != 0)
            if (in.code() == 2 && name.empty())
                name = std::string(in.value());
        if (in.atEnd())
            return false;
        if (in.value() == "ENDTAB" || in.value() == "ENDSEC" || in.value() == "SECTION")
            continue;
        const bool first = std::find(seen.begin(), seen.end(), name) == seen.end();
        if (!first || in.value() != name) {
            skipTable(in);
            continue;
        }
        seen.push_back(name);
        if (name == "VPORT")
            readVportTable(in, lists.vports);
        else if (name == "LTYPE")
            readLtypeTable(in, lists.ltypes);
        else if (name == "LAYER")
            readLayerTable(in, lists.layers);
        else if (name == "STYLE")
            readStyleTable(in, lists.styles);
        else if (name == "VIEW")
            readViewTable(in, lists.views);
        else if (name == "UCS")
            readUcsTable(in, lists.ucss);
        else if (name == "APPID")
            readAppIdTable(in, lists.appids);
        else if (name == "DIMSTYLE")
            readDimStyleTable(in, lists.dimstyles);
        else if (name == "BLOCK_RECORD")
            readBlockRecordTable(in, lists.block_records);
        else
            skipTable(in);
        if (in.atEnd())
            return false;
        if (in.code() == 0 && in.value() != "ENDTAB")
            continue;  // a table that ended at another group 0: look at that group again
        if (!in.next())
            return false;
    }
}

template <class R, class Add>
void merge(Drawing& d, std::vector<R>& records, TableKind kind, Add add) {
    for (R& r : records) {
        if (r.name == kNoName)
            r.name = d.uniqueName(kind);
        add(std::move(r));
    }
    records.clear();
}

/// Puts the file's record `name` ("STANDARD", in whatever case the file spells it) in the place of the drawing's own,
/// which keeps its handle; only the first of the file's records of that name, as a second one would be refused by
/// the name. False when the record is another.
template <class R>
bool takeStandard(NamedList<R>& list, R& record, bool& taken, QLatin1String name = QLatin1String("STANDARD")) {
    if (taken || record.name.compare(name, Qt::CaseInsensitive) != 0)
        return false;
    R* own = list.find(record.name);
    if (!own)
        return false;
    record.handle = own->handle;
    *own = std::move(record);
    taken = true;
    return true;
}

void mergeTables(Drawing& d, TableLists& lists) {
    for (Vport& vp : lists.vports) {
        if (vp.name == kNoName || vp.name.compare(QLatin1String("*ACTIVE"), Qt::CaseInsensitive) == 0) {
            vp.name = d.uniqueName(TableKind::Vport);
            vp.active = 1;
        }
        d.addVport(std::move(vp));
    }
    // So does the solid linetype, which every drawing holds from the start as well.
    bool solidTaken = false;
    merge(d, lists.ltypes, TableKind::Ltype, [&](Ltype r) {
        if (!takeStandard(d.ltypes, r, solidTaken, QLatin1String("CONTINUOUS")))
            d.addLtype(std::move(r));
    });
    merge(d, lists.layers, TableKind::Layer, [&](Layer r) {
        // Every drawing holds its layer "0" from the start; the file's own takes its place with its colour,
        // linetype and flags, so that a plan whose layer "0" is off, frozen or coloured shows it so. The record
        // keeps its handle.
        if (Layer* zero = r.name == QLatin1String("0") ? d.layers.find(r.name) : nullptr) {
            zero->flags = r.flags;
            zero->color = r.color;
            zero->linetype = std::move(r.linetype);
            return;
        }
        d.addLayer(std::move(r));
    });
    // The text style and the dimension style "STANDARD" are in every drawing from the start too, and the file's own
    // take their places as layer "0" does: a plan's standard text in romans.shx at width 0.8, or its dimensions at
    // scale 50, would otherwise come back in txt at width 1 and dimensions without a block be drawn at scale 1.
    bool styleTaken = false;
    merge(d, lists.styles, TableKind::Style, [&](Style r) {
        if (!takeStandard(d.styles, r, styleTaken))
            d.addStyle(std::move(r));
    });
    merge(d, lists.views, TableKind::View, [&](View r) { d.addView(std::move(r)); });
    merge(d, lists.ucss, TableKind::Ucs, [&](Ucs r) { d.addUcs(std::move(r)); });
    merge(d, lists.appids, TableKind::AppId, [&](AppId r) { d.addAppId(std::move(r)); });
    bool dimStyleTaken = false;
    merge(d, lists.dimstyles, TableKind::DimStyle, [&](DimStyle r) {
        if (!takeStandard(d.dimstyles, r, dimStyleTaken))
            d.addDimStyle(std::move(r));
    });
    // Block records come from the BLOCKS section; those of the file are not kept.
}

/// A warning of the toolkit's report `key`: the user reads `detail`, or without one the key's
/// sentence; the key and the reporting routine stay in the report.
void warnReport(ReadResult& result, int line, const char* key, const char* location, const QString& detail = {}) {
    const QString k = QString::fromLatin1(key);
    result.warnings.push_back(
        {line, detail.isEmpty() ? reportSentence(k) : detail, reportText(k, 0, QString::fromLatin1(location))});
}

/// What the passes after reading need to know of the entities read, noted as each entity is read:
/// the layer names that entities used and the layer table lacked then, in the order they came, and
/// where the viewports are. This spares the passes a walk over the whole entity list, which for a
/// large drawing no longer sits in the cache.
struct ReadLayers {
    std::size_t from = 0;  ///< the entities [from, to) of the list were noted so
    std::size_t to = 0;
    std::vector<QString> missing;
    QSet<QString> seen;
    std::vector<std::size_t> viewports;

    void check(const Drawing& drawing, const QString& name) {
        if (!drawing.layers.contains(name) && !seen.contains(name)) {
            seen.insert(name);
            missing.push_back(name);
        }
    }
};

void readEntities(ReadContext& c, ReadLayers& layers) {
    Header& header = c.drawing.header;
    header.reading_extents = Box3{};
    layers.from = layers.to = c.drawing.entities().size();
    c.drawing.reserveEntities(layers.from + c.in.recordsAhead());
    if (!c.in.next()) {
        warnReport(c.result, c.in.line(), "UNKENTITY", "wq_dxfi_read_entities_section",
                   QStringLiteral("Die Datei endet im Abschnitt ENTITIES."));
        return;
    }
    for (;;) {
        if (c.in.atEnd()) {
            c.result.warnings.push_back(
                {c.in.line(),
                 QStringLiteral("Die Datei endet im Abschnitt ENTITIES ohne ENDSEC; das bis dahin Gelesene bleibt.")});
            return;
        }
        if (c.in.code() == 0 && (c.in.value() == "ENDSEC" || c.in.value() == "EOF"))
            return;
        if (c.in.is(0, "SECTION")) {
            c.result.warnings.push_back(
                {c.in.line(), QStringLiteral("Der Abschnitt ENTITIES endet ohne ENDSEC; der nächste beginnt hier.")});
            return;
        }
        if (c.in.code() != 0) {
            c.in.next();
            continue;
        }
        const int line = c.in.line();
        Entity entity;
        if (readEntity(c, entity)) {
            if (const KindInfo* kind = kindByType(entity.type); kind && kind->grow)
                kind->grow(entity, header.reading_extents);
            layers.check(c.drawing, entity.layer_name);
            if (entity.type == EntityType::Viewport)
                layers.viewports.push_back(c.drawing.entities().size());
            if (c.settleAsRead && c.mapColors)
                fixEntityColor(entity);
            c.drawing.addEntity(std::move(entity));
            layers.to = c.drawing.entities().size();
        } else if (c.in.atEnd() && entity.type != EntityType::None) {
            warnReport(c.result, line, "UNKENTITY", "wq_dxfi_read_entities_section",
                       QStringLiteral("Das Objekt ab Zeile %1 ist unvollständig und wird übergangen.").arg(line));
        }
    }
}

void setUpVportFromLimits(Vport& vp, const Header& h) {
    vp.active = 1;
    vp.view_center = {(h.limmin.x + h.limmax.x) * 0.5, (h.limmin.y + h.limmax.y) * 0.5, 0};
    vp.view_height = std::fabs(h.limmax.y - h.limmin.y);
    // Limits without height would divide by zero; the ratio then stays.
    if (vp.view_height > kTolerance)
        vp.aspect_ratio = std::fabs(h.limmax.x - h.limmin.x) / vp.view_height;
}

}  // namespace

QString ReadResult::skippedText() const {
    return kindCountText(skipped);
}

QString ReadResult::warningText() const {
    QStringList lines;
    for (const Warning& w : warnings)
        lines << (w.line > 0 ? QStringLiteral("Zeile %1: %2").arg(w.line).arg(w.text) : w.text);
    return lines.join(QLatin1Char('\n'));
}

bool readEntity(ReadContext& context, Entity& entity) {
    GroupReader& in = context.in;
    const KindInfo* kind = kindByName(in.value());
    if (!kind) {
        ++context.result.skipped[in.text()];
        while (in.next())
            if (in.code() == 0)
                return false;
        return false;
    }
    entity.type = kind->type;
    return kind->read(in, entity);
}

void registerBlocksReader(SectionReader reader) {
    blocksReader() = std::move(reader);
}

namespace {

/// `createPaperViewports` for the viewport entities at `positions` of the list, in list order.
void createPaperViewports(Drawing& drawing, const std::vector<std::size_t>& positions) {
    drawing.setUpBasePaperViewport();
    int number = 0;
    const QString base = QStringLiteral("wqBasePaperVP");
    for (const std::size_t position : positions) {
        const Entity& e = drawing.entities()[position];
        const KindInfo* kind = kindByType(e.type);
        if (!kind || !kind->paperViewport)
            continue;
        Vport vp;
        int id = 0;
        if (!kind->paperViewport(e, vp, id))
            continue;
        if (id == 1) {
            // The base record takes the entity's fields over its own and keeps the rest: its name, handle and, for
            // an entity without height, its aspect ratio.
            if (Vport* target = drawing.vports.find(base))
                kind->paperViewport(e, *target, id);
            continue;
        }
        vp.name = QStringLiteral("wqPAPERSPACE%1").arg(number++, 2, 10, QLatin1Char('0'));
        vp.on_paper = true;
        drawing.addVport(std::move(vp));
    }
}

/// The positions of the viewport entities among the entities [from, to).
void appendViewports(const Drawing& drawing, std::size_t from, std::size_t to, std::vector<std::size_t>& positions) {
    for (std::size_t i = from; i < to; ++i)
        if (drawing.entities()[i].type == EntityType::Viewport)
            positions.push_back(i);
}

}  // namespace

void createPaperViewports(Drawing& drawing) {
    std::vector<std::size_t> positions;
    appendViewports(drawing, 0, drawing.entities().size(), positions);
    createPaperViewports(drawing, positions);
}

void loadXrefs(Drawing& drawing, const QString& folder, std::vector<Warning>& warnings) {
    std::vector<QString> done;
    for (const Block& block : drawing.blocks) {
        if (!block.isXref())
            continue;
        const QString path = xrefFilePath(block.xref_path.trimmed(), folder);
        if (std::find(done.begin(), done.end(), core::pathKey(path)) != done.end())
            continue;
        done.push_back(core::pathKey(path));
        if (!QFileInfo(path).isFile()) {
            warnings.push_back({0, QStringLiteral("Die externe Referenz \"%1\" des Blocks \"%2\" fehlt (%3).")
                                       .arg(block.xref_path, block.name, path)});
            continue;
        }
        QByteArray bytes;
        try {
            bytes = core::readFile(path);
        } catch (const core::Error& e) {
            warnings.push_back({0, e.description()});
            continue;
        }
        std::vector<Warning> ignored;
        GroupReader in(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), ignored);
        const SectionIndex index = indexSections(in);
        if (!index.tables)
            continue;
        Header header;
        if (index.header) {
            in.seek(*index.header);
            readHeaderSection(in, header);
        }
        ReadResult scratch;
        in.setEncoding(encodingOf(header, scratch));
        in.seek(*index.tables);
        TableLists lists;
        readTables(in, lists);
        const QString prefix = xrefLayerPrefix(block.xref_path.trimmed()) + QLatin1Char('|');
        for (Layer& r : lists.layers) {
            r.name = prefix + r.name;
            drawing.addLayer(std::move(r));
        }
        for (Ltype& r : lists.ltypes) {
            r.name = prefix + r.name;
            drawing.addLtype(std::move(r));
        }
        for (Style& r : lists.styles) {
            r.name = prefix + r.name;
            drawing.addStyle(std::move(r));
        }
        for (DimStyle& r : lists.dimstyles) {
            r.name = prefix + r.name;
            drawing.addDimStyle(std::move(r));
        }
    }
}

void fixEntityColor(Entity& entity) {
    if (entity.color.number == 7)
        entity.setColor(0);
}

void fixBlockColors(Block& block) {
    for (Entity& e : block.entities) {
        // One mapping per entity: a 7 that became 0 must not become 9008 as well.
        if (e.color.number == 7)
            e.setColor(0);
        else if (e.color.number == 0)
            e.setColor(kDisplayByBlock);
    }
}

namespace {

void fixLayerColors(Drawing& drawing) {
    for (Layer& layer : drawing.layers)
        if (layer.color.number == 7)
            layer.color.number = 0;
}

}  // namespace

void fixColors(Drawing& drawing) {
    for (Entity& e : drawing.entities())
        fixEntityColor(e);
    fixLayerColors(drawing);
    for (Block& block : drawing.blocks)
        fixBlockColors(block);
}

void checkLayers(Drawing& drawing) {
    for (const Entity& e : drawing.entities())
        if (!drawing.layers.contains(e.layer_name))
            drawing.addLayer(Layer{.name = e.layer_name});
}

namespace {

/// As `checkLayers`, with the entities read from the file already checked: the layers come in
/// the same order as a walk over the whole list would add them.
void checkLayers(Drawing& drawing, const ReadLayers& read) {
    const auto checkRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (const QString& name = drawing.entities()[i].layer_name; !drawing.layers.contains(name))
                drawing.addLayer(Layer{.name = name});
    };
    checkRange(0, read.from);
    for (const QString& name : read.missing)
        if (!drawing.layers.contains(name))
            drawing.addLayer(Layer{.name = name});
    checkRange(read.to, drawing.entities().size());
}

}  // namespace

void activateDefaultVport(Drawing& drawing) {
    if (Vport* vp = drawing.vports.find(QStringLiteral("0")))
        setUpVportFromLimits(*vp, drawing.header);
}

ReadResult wq_dxf_read(QByteArrayView bytes, Drawing& drawing, const QString& folder, bool rawColors) {
    installMessageFile();
    ReadResult result;
    if (isBinary(bytes)) {
        result.status = ReadResult::Status::Failed;
        result.warnings.push_back(
            {0, QStringLiteral("Binäre DXF-Dateien werden nicht unterstützt. Bitte als ASCII-DXF speichern.")});
        return result;
    }
    GroupReader in(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), result.warnings);
    Drawing work = drawing;
    // The viewports that the file activates decide; the earlier ones come back if it activates none.
    std::vector<QString> wasActive;
    for (Vport& vp : work.vports)
        if (vp.active == 1) {
            wasActive.push_back(vp.name);
            vp.active = 0;
        }

    // What the drawing held before is settled after reading, what the file adds as it is read.
    const std::size_t entitiesBefore = work.entities().size();
    const std::size_t blocksBefore = work.blocks.size();
    const bool xrefBlockBefore =
        std::any_of(work.blocks.begin(), work.blocks.end(), [](const Block& block) { return block.isXref(); });
    ReadContext context{in, work, result, folder, true};
    context.mapColors = !rawColors;
    ReadLayers layers;
    // Sections are taken in the order header, tables, entities, blocks, which fixes the code page
    // and the order of handles. Where the file has them in that order (blocks aside), one pass
    // reads them as they come; a section that comes too early is read when its turn is due.
    enum Kind { Header, Tables, Entities, Blocks, Kinds };
    std::array<std::optional<GroupReader::Position>, Kinds> waiting;
    std::array<bool, Kinds> done{};
    std::size_t blocksAhead = 0;
    bool any = false;
    // A file cut inside a section is told with the line it ends at, whichever section that is.
    const auto warnCut = [&](std::string_view section) {
        if (!in.damaged())
            result.warnings.push_back(
                {in.position().line - 1, QStringLiteral("Die Datei endet im Abschnitt %1; sie ist unvollständig.")
                                             .arg(QLatin1String(section.data(), qsizetype(section.size())))});
    };
    const auto read = [&](int kind) {
        done[static_cast<std::size_t>(kind)] = true;
        switch (kind) {
        case Header:
            readHeaderSection(in, work.header);
            if (in.atEnd())
                warnCut("HEADER");
            result.version = work.header.acadver;
            result.code_page = work.header.dwgcodepage;
            result.encoding = encodingOf(work.header, result);
            in.setEncoding(result.encoding);
            break;
        case Tables: {
            TableLists lists;
            if (!readTables(in, lists))
                warnReport(result, in.line(), "ABEND", "wq_dxfi_read_tables_section");
            mergeTables(work, lists);
            break;
        }
        case Entities: readEntities(context, layers); break;
        case Blocks:
            // Where the walk passed over the section first, its blocks were counted: the lists
            // take them without growing on the way, which for large drawings would touch about
            // twice the memory they end up with.
            if (blocksAhead > 0) {
                work.blocks.reserve(work.blocks.size() + blocksAhead);
                work.block_records.reserve(work.block_records.size() + blocksAhead);
            }
            if (blocksReader())
                blocksReader()(context);
            break;
        }
    };
    const auto due = [&](int kind) {
        for (int before = 0; before < kind; ++before)
            if (!done[static_cast<std::size_t>(before)])
                return false;
        return true;
    };
    // A section reader stops on the group 0 that ends its section; where that is the next
    // section's start, the walk looks at it again rather than passing over it.
    bool again = false;
    // The section of a kind not read that the walk is passing over, until its ENDSEC.
    std::optional<std::string> passing;
    while (again || in.next()) {
        again = false;
        if (!in.is(0, "SECTION")) {
            if (waiting[Blocks] && in.is(0, "BLOCK"))
                ++blocksAhead;
            if (in.is(0, "ENDSEC"))
                passing.reset();
            continue;
        }
        passing.reset();
        if (!in.next())
            break;
        if (in.code() != 2)
            continue;
        any = true;
        const std::string_view name = in.value();
        const int kind = sectionKind(name, Header, Tables, Blocks, Entities, Kinds);
        if (kind == Kinds)
            passing = std::string(name);
        if (kind == Kinds || done[static_cast<std::size_t>(kind)] || waiting[static_cast<std::size_t>(kind)])
            continue;
        if (due(kind)) {
            read(kind);
            again = in.is(0, "SECTION");
        } else {
            waiting[static_cast<std::size_t>(kind)] = in.position();
        }
    }
    if (passing)
        warnCut(*passing);
    if (in.damaged()) {
        result.status = ReadResult::Status::Failed;
        return result;
    }
    if (!any) {
        result.status = ReadResult::Status::Failed;
        result.warnings.push_back({0, QStringLiteral("Keine DXF-Datei")});
        return result;
    }
    if (!done[Header] && !waiting[Header])
        in.setEncoding(result.encoding = encodingOf(work.header, result));
    for (int kind = Header; kind < Kinds; ++kind)
        if (const auto& at = waiting[static_cast<std::size_t>(kind)]) {
            in.seek(*at);
            read(kind);
        }
    if (!done[Entities])
        warnReport(result, 0, "NOENTITIES", "wq_dxfi_read_entities_section");

    std::vector<std::size_t> viewports;
    appendViewports(work, 0, layers.from, viewports);
    viewports.insert(viewports.end(), layers.viewports.begin(), layers.viewports.end());
    appendViewports(work, layers.to, work.entities().size(), viewports);
    createPaperViewports(work, viewports);
    // The blocks read were looked at for external references as they were read.
    if (xrefBlockBefore || context.xrefBlockRead)
        loadXrefs(work, folder, result.warnings);
    const bool anyActive =
        std::any_of(work.vports.begin(), work.vports.end(), [](const Vport& vp) { return vp.active == 1; });
    if (!anyActive) {
        if (wasActive.empty())
            activateDefaultVport(work);
        else
            for (const QString& name : wasActive)
                if (Vport* vp = work.vports.find(name))
                    vp->active = 1;
    }
    if (!rawColors) {
        for (std::size_t i = 0; i < entitiesBefore; ++i)
            fixEntityColor(work.entities()[i]);
        fixLayerColors(work);
        for (std::size_t i = 0; i < blocksBefore; ++i)
            fixBlockColors(work.blocks[i]);
    }
    checkLayers(work, layers);

    if (in.damaged()) {
        result.status = ReadResult::Status::Failed;
        return result;
    }
    drawing = std::move(work);
    if (!result.warnings.empty() || !result.skipped.empty())
        result.status = ReadResult::Status::Incomplete;
    return result;
}

std::optional<int> readEntitiesOfType(QByteArrayView bytes, Drawing& drawing, EntityType type) {
    ReadResult result;
    GroupReader in(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), result.warnings);
    const SectionIndex index = indexSections(in);
    if (!index.entities || in.damaged())
        return std::nullopt;
    Header header;
    if (index.header) {
        in.seek(*index.header);
        readHeaderSection(in, header);
    }
    in.setEncoding(encodingOf(header, result));
    in.seek(*index.entities);
    ReadContext context{in, drawing, result, {}};
    int count = 0;
    in.next();
    while (!in.atEnd() && !(in.code() == 0 && (in.value() == "ENDSEC" || in.value() == "EOF"))) {
        if (in.code() != 0) {
            in.next();
            continue;
        }
        Entity entity;
        if (readEntity(context, entity) && entity.type == type) {
            drawing.appendEntity(std::move(entity));
            ++count;
        }
    }
    return count;
}

bool readBlockOfName(QByteArrayView bytes, Drawing& drawing, const QString& name) {
    if (isBinary(bytes))
        return false;
    ReadResult result;
    GroupReader in(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), result.warnings);
    const SectionIndex index = indexSections(in);
    if (!index.blocks || in.damaged())
        return false;
    Header header;
    if (index.header) {
        in.seek(*index.header);
        readHeaderSection(in, header);
    }
    in.setEncoding(encodingOf(header, result));
    in.seek(*index.blocks);
    Drawing work = drawing;
    ReadContext context{in, work, result, {}};
    if (!readNamedBlock(context, name) || in.damaged())
        return false;
    drawing = std::move(work);
    return true;
}

ReadResult readDxfFile(const QString& path, Drawing& drawing, bool rawColors) {
    QByteArray bytes;
    try {
        bytes = core::readFile(path);
    } catch (const core::Error& e) {
        ReadResult result;
        result.status = ReadResult::Status::Failed;
        const QString key = QStringLiteral("NOFILE");
        result.warnings.push_back({0, reportSentence(key) + QLatin1Char(' ') + e.description(),
                                   reportText(key, 1, QStringLiteral("wq_dxf_open"))});
        return result;
    }
    return wq_dxf_read(bytes, drawing, QFileInfo(core::resolvePath(path)).absolutePath(), rawColors);
}

}  // namespace cadkit
