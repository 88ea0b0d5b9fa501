#include "bldmodel/document/dxf_container.h"

#include "platform/core/locale.h"

#include "bldmodel/cadkit/clip.h"

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/cadkit/view_transform.h"
#include "bldmodel/cadkit/viewports.h"
#include "bldmodel/document/document.h"
#include "platform/core/files.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace bldmodel {

namespace {

using J = Zq3dCommandContainer_t_;

QString unitName(double metresPerUnit) {
    if (std::fabs(metresPerUnit - 1) < 1e-12)
        return QStringLiteral("m");
    if (std::fabs(metresPerUnit - 0.01) < 1e-12)
        return QStringLiteral("cm");
    if (std::fabs(metresPerUnit - 0.001) < 1e-12)
        return QStringLiteral("mm");
    return QStringLiteral("%1 m").arg(metresPerUnit);
}

/// "Einheit mm, Größe 11,30 m × 9,00 m, 1234 Linien": of a plan recorded in `box` (internal units), in the user's
/// number format of the moment it is shown, as every other number of the program.
QString sizeText(double metresPerUnit, const std::array<double, 4>& box, std::int64_t segments) {
    return QStringLiteral("Einheit %1, Größe %2 m × %3 m, %4 Linien")
        .arg(unitName(metresPerUnit))
        .arg(core::fixedText((box[2] - box[0]) / corelib::internalUnitsPerMetre, 2))
        .arg(core::fixedText((box[3] - box[1]) / corelib::internalUnitsPerMetre, 2))
        .arg(segments);
}

QString countsText(const std::map<QString, int>& counts) {
    QStringList parts;
    for (const auto& [kind, n] : counts)
        parts << QStringLiteral("%1: %2").arg(kind).arg(n);
    return parts.join(QStringLiteral(", "));
}

/// Device colour of a colour code, red in the lowest byte, for a white window: the index colour
/// "white" (7, held as 0) is drawn black. Codes take their slots of the computed colour table; a
/// layer that is off keeps its colour (held negative), so that it shows in it when the user shows the
/// layer. A cache read from disk may hold any number here, the most negative one included.
std::int32_t rgbOfColor(std::int32_t code) {
    const int index = int(std::min<std::int64_t>(std::abs(std::int64_t(code)), std::numeric_limits<int>::max()));
    const int slot = cadkit::wq_color_slot(cadkit::kComputedTable, 0, index);
    if (slot == 0 || slot == cadkit::kWhite)
        return 0;
    return std::int32_t(cadkit::colorIndexDevice(slot));
}

/// The reader's warnings, a line each, each naming the file and, where it has one, the line; a damaged file can give
/// thousands, so only the first are listed. The user reads a warning's text; its report, with the toolkit's key and
/// routine, is not for the list.
void addReadWarnings(const QString& path, const cadkit::ReadResult& read, QStringList& messages) {
    constexpr qsizetype listed = 20;
    qsizetype count = 0;
    for (const cadkit::Warning& w : read.warnings) {
        if (++count > listed)
            continue;
        messages << (w.line > 0 ? QStringLiteral("Zeile %1 der Datei \"%2\": %3").arg(w.line).arg(path, w.text)
                                : QStringLiteral("Datei \"%1\": %2").arg(path, w.text));
    }
    if (count > listed)
        messages << QStringLiteral("… und %1 weitere Warnungen beim Lesen").arg(count - listed);
}

/// What one reading of a DXF gives.
struct Recording {
    bool ok = false;
    QStringList messages;
    std::vector<ZqLayerInfo_t_> layers;
    std::array<double, 4> box{0, 0, -1, -1};
    std::int64_t segments = 0;
    std::vector<ZqDxfDash_t_> dashes;
};

/// The patterns of a recording: one per linetype slot and scale, in internal units.
class DashTable {
public:
    DashTable(std::vector<ZqDxfDash_t_>& patterns, double factor) : rPatterns(patterns), dFactor(factor) {}

    /// The style code of the run being drawn: 0 solid, else the code of its pattern.
    std::int32_t styleOf(cadkit::DisplayView& view) {
        const cadkit::DashPattern* pattern = cadkit::wq_run_pattern(view);
        if (!pattern)
            return 0;
        const auto key = std::make_pair(view.dash_slot, cadkit::wq_run_dash_scale(view));
        if (key == aLastKey)
            return lLastCode;
        aLastKey = key;
        auto found = aCodes.find(key);
        if (found == aCodes.end())
            found = aCodes.emplace(key, codeOf(*pattern, key.second * dFactor)).first;
        lLastCode = found->second;
        return lLastCode;
    }

private:
    std::int32_t codeOf(const cadkit::DashPattern& pattern, double scale) {
        const cadkit::DashCycle cycle = cadkit::dashCycle(pattern);
        // A pattern that would be shorter than an internal unit cannot show: the curve is solid.
        if (cycle.solid() || !(cycle.period * scale >= 1) || !std::isfinite(cycle.period * scale))
            return 0;
        ZqDxfDash_t_ dash;
        for (const double l : cycle.lengths)
            dash.aLengths.push_back(float(l * scale));
        dash.dStart = cycle.start * scale;
        // Looked up by value, not by walking the table: a plan whose curves each have a scale of their own
        // holds a pattern for nearly every curve.
        const auto [at, added] =
            aIndexOf.try_emplace(std::make_pair(dash.aLengths, dash.dStart), std::int32_t(rPatterns.size()));
        if (added)
            rPatterns.push_back(std::move(dash));
        return ZqDxfContainer_t_::dashStyleBase + at->second;
    }

    std::vector<ZqDxfDash_t_>& rPatterns;
    double dFactor;
    std::map<std::pair<int, double>, std::int32_t> aCodes;
    /// The index in `rPatterns` of each pattern there, by its lengths and start.
    std::map<std::pair<std::vector<float>, double>, std::int32_t> aIndexOf;
    std::pair<int, double> aLastKey{-1, 0};
    std::int32_t lLastCode = 0;
};

/// Reads the file and records its drawing into `journal`, which it begins anew, ending with the end
/// command. With `patterns` each curve of a linetype with gaps begins with the style code of its pattern; without,
/// as for the symbols, such a linetype is the plain dashed style 2.
Recording record(const QString& path, double metresPerUnit, const cadkit::StrokeFont* font, J& journal, bool patterns) {
    Recording out;
    if (!QFileInfo::exists(path)) {
        out.messages << QStringLiteral("Die DXF-Datei \"%1\" gibt es nicht.").arg(path);
        return out;
    }
    cadkit::Drawing drawing;
    const cadkit::ReadResult read = cadkit::readDxfFile(path, drawing);
    if (!read.ok()) {
        out.messages << QStringLiteral("Die DXF-Datei \"%1\" kann nicht gelesen werden.").arg(path);
        addReadWarnings(path, read, out.messages);
        return out;
    }
    const double factor = metresPerUnit * corelib::internalUnitsPerMetre;
    bool tooLarge = false;
    std::int64_t dropped = 0;
    // Draws the whole drawing into the journal, begun anew, with the drawing's point (-shiftX, -shiftY) at the
    // journal's origin.
    const auto drawAll = [&](double shiftX, double shiftY) {
        auto view = std::make_unique<cadkit::DisplayView>(drawing);
        view->font = font;
        view->model_space_only = true;
        // The picture asks for the extents of the whole drawing only, never for those of an entity.
        view->keep_extents = false;
        // The view is dropped once the journal holds its segments: nobody picks in it.
        view->pick.marks_cells = false;
        setUpDxfViewport(*view, drawing);
        journal.startWrite();
        tooLarge = false;
        dropped = 0;
        auto lastLayer = std::make_shared<int>(-1);
        auto lastColor = std::make_shared<int>(std::numeric_limits<int>::min());
        auto lastStyle = std::make_shared<int>(-1);
        auto lastRun = std::make_shared<std::uint32_t>(0);
        cadkit::DisplayView& v = *view;
        out.dashes.clear();
        auto table = std::make_shared<DashTable>(out.dashes, factor);
        // The symbols know solid and dashed lines: there a linetype with gaps is drawn dashed.
        const auto styleOf = [&v, patterns, table]() -> std::int32_t {
            // Outside a curve and with the first linetype the line is solid, as most of a plan is.
            if (patterns)
                return v.dash_run == 0 || v.current_linetype == 0 ? 0 : table->styleOf(v);
            const std::size_t slot = std::size_t(v.current_linetype);
            if (slot >= v.ltypes.size())
                return 0;
            const auto& dashes = v.ltypes[slot]->dashes;
            return std::any_of(dashes.begin(), dashes.end(), [](const auto& d) { return d.length < 0; }) ? 2 : 0;
        };
        const auto internal = [&, factor](double value) {
            const double r = std::nearbyint(value * factor);
            if (!(std::fabs(r) <= double(std::numeric_limits<std::int32_t>::max()))) {
                tooLarge = true;
                return std::int32_t(0);
            }
            return std::int32_t(r);
        };
        // An infinite line's stand-in segment is kept to the room the journal's integers have.
        const double reach = 1e9 / factor;
        const cadkit::Rect2 room{-shiftX - reach, -shiftY - reach, -shiftX + reach, -shiftY + reach};
        v.sink = [&, styleOf, internal, room, shiftX, shiftY, lastLayer, lastColor, lastStyle, lastRun,
                  patterns](double x1, double y1, double x2, double y2, int layer, int color) {
            if (v.unbounded) {
                cadkit::Seg2 inside, unused;
                cadkit::wq_clip_line_rect(room, {{x1, y1}, {x2, y2}}, 0, inside, unused);
                if (inside.start == inside.end) {
                    ++dropped;
                    return;
                }
                x1 = inside.start.x, y1 = inside.start.y, x2 = inside.end.x, y2 = inside.end.y;
            }
            if (layer != *lastLayer) {
                journal.add(J::Zq3dCommand_Layer);
                journal.add(std::int32_t(layer));
                *lastLayer = layer;
                *lastColor = std::numeric_limits<int>::min();
                *lastStyle = -1;
            }
            // Every curve with a pattern begins with its style command, so that the pattern is laid along it alone.
            const bool newRun = v.dash_run != *lastRun;
            *lastRun = v.dash_run;
            // Within a curve the linetype stays, and so does the style; the symbols ask at every segment.
            const std::int32_t style = patterns && !newRun && *lastStyle >= 0 ? *lastStyle : styleOf();
            if (style != *lastStyle || (newRun && style >= ZqDxfContainer_t_::dashStyleBase)) {
                journal.add(J::Zq3dCommand_Style);
                journal.add(style);
                *lastStyle = style;
            }
            if (color != *lastColor) {
                journal.add(J::Zq3dCommand_Color);
                journal.add(std::int32_t(color));
                *lastColor = color;
            }
            journal.add(J::Zq3dCommand_Line);
            journal.add(ZqVectorLong_t_(internal(x1 + shiftX), internal(y1 + shiftY), 0));
            journal.add(ZqVectorLong_t_(internal(x2 + shiftX), internal(y2 + shiftY), 0));
        };
        cadkit::wq_display_all(v);
        journal.add(J::Zq3dCommand_End);
        return view;
    };
    double shiftX = 0, shiftY = 0;
    std::unique_ptr<cadkit::DisplayView> drawn = drawAll(0, 0);
    if (tooLarge && drawn->warnings.isEmpty() && !drawn->grown.empty()) {
        // A plan in the coordinates of a survey grid lies far from its origin: it is drawn again with the lower
        // left corner of what was drawn at the origin.
        shiftX = -drawn->grown.min.x;
        shiftY = -drawn->grown.min.y;
        drawn = drawAll(shiftX, shiftY);
    }
    const cadkit::DisplayView& view = *drawn;

    if (!read.skipped.empty())
        out.messages << QStringLiteral("Nicht gelesen: %1").arg(countsText(read.skipped));
    if (!view.undrawn.empty())
        out.messages << QStringLiteral("Gelesen, aber nicht gezeichnet: %1").arg(countsText(view.undrawn));
    // A file read only in part (cut short, values refused) says so; the picture is then not the whole plan.
    addReadWarnings(path, read, out.messages);
    out.messages << view.warnings;
    if (!view.warnings.isEmpty())
        return out;
    if (tooLarge) {
        out.messages << QStringLiteral("Die Zeichnung ist für die Einheit %1 zu groß.").arg(unitName(metresPerUnit));
        return out;
    }
    if (shiftX != 0 || shiftY != 0)
        out.messages << QStringLiteral(
                            "Die Zeichnung liegt weit von ihrem Ursprung; ihre linke untere Ecke (%1 m, %2 m) "
                            "liegt im Nullpunkt.")
                            .arg(-shiftX * metresPerUnit, 0, 'f', 2)
                            .arg(-shiftY * metresPerUnit, 0, 'f', 2);
    if (view.grown.empty()) {
        out.messages << QStringLiteral("Die Zeichnung \"%1\" enthält keine darstellbaren Elemente.").arg(path);
        return out;
    }
    for (const cadkit::Layer* l : view.layers) {
        ZqLayerInfo_t_ info;
        info.sName = l->name;
        info.lColor = l->color.number;
        // A layer that the drawing switched off starts hidden; the user may show it.
        info.nVisible = l->color.number < 0 ? -1 : 1;
        out.layers.push_back(info);
    }
    const auto& g = view.grown;
    out.box = {(g.min.x + shiftX) * factor, (g.min.y + shiftY) * factor, (g.max.x + shiftX) * factor,
               (g.max.y + shiftY) * factor};
    out.segments = view.segments - dropped;
    // The line with the plan's size is made whenever the messages are shown, not here.
    out.ok = true;
    return out;
}

// --- Byte form of the cache ------------------------------------------------------------------

class Writer {
public:
    template <class T>
    void put(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            put(bits);
        } else {
            const T le = qToLittleEndian(v);
            bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
        }
    }
    void put(const QString& s) {
        put(std::uint16_t(s.size()));
        for (const QChar c : s)
            put(std::uint16_t(c.unicode()));
    }
    QByteArray bytes;
};

/// Every read checks the bytes left; a short file ends the load.
class Reader {
public:
    explicit Reader(QByteArrayView b) : data(b) {}
    template <class T>
    bool get(T& v) {
        if constexpr (std::is_floating_point_v<T>) {
            std::uint64_t bits;
            if (!get(bits))
                return false;
            std::memcpy(&v, &bits, sizeof v);
            return std::isfinite(v);
        } else {
            if (left() < qsizetype(sizeof(T)))
                return false;
            T raw;
            std::memcpy(&raw, data.constData() + pos, sizeof raw);
            v = qFromLittleEndian(raw);
            pos += qsizetype(sizeof(T));
            return true;
        }
    }
    bool get(QString& s) {
        std::uint16_t n = 0;
        if (!get(n) || left() < 2 * qsizetype(n))
            return false;
        s.resize(n);
        for (std::uint16_t i = 0; i < n; ++i) {
            std::uint16_t c = 0;
            get(c);
            s[i] = QChar(c);
        }
        return true;
    }
    qsizetype left() const { return data.size() - pos; }
    /// Fills the words; the caller has checked that the bytes are there.
    void getWords(std::vector<std::int32_t>& words) {
        qFromLittleEndian<std::int32_t>(data.constData() + pos, qsizetype(words.size()), words.data());
        pos += 4 * qsizetype(words.size());
    }

private:
    QByteArrayView data;
    qsizetype pos = 0;
};

std::vector<std::int32_t> wordsOf(const J& journal) {
    J copy = journal;
    std::vector<std::int32_t> words;
    const std::int32_t n = copy.getWritePos();
    words.reserve(std::size_t(n));
    if (n > 0)
        copy.startRead(0);
    for (std::int32_t i = 0; i < n; ++i)
        words.push_back(copy.getEnum());
    return words;
}

/// Whether the words form commands with their operands, layer indexes within the table, pattern styles naming
/// a pattern, and end with the end command.
bool wordsHoldTogether(std::span<const std::int32_t> w, std::size_t layerCount, std::size_t dashCount) {
    std::size_t i = 0;
    while (i < w.size()) {
        const std::int32_t c = w[i++];
        std::size_t operands = 0;
        switch (c) {
        case J::Zq3dCommand_Layer:
            if (i >= w.size() || w[i] < 0 || std::size_t(w[i]) >= layerCount)
                return false;
            operands = 1;
            break;
        case J::Zq3dCommand_Style:
            if (i < w.size() && w[i] >= ZqDxfContainer_t_::dashStyleBase &&
                std::size_t(w[i] - ZqDxfContainer_t_::dashStyleBase) >= dashCount)
                return false;
            operands = 1;
            break;
        case J::Zq3dCommand_Color:
        case J::Zq3dCommand_Thick: operands = 1; break;
        case J::Zq3dCommand_Point: operands = 3; break;
        case J::Zq3dCommand_Line: operands = 6; break;
        case J::Zq3dCommand_End: return i == w.size();
        default: return false;
        }
        if (w.size() - i < operands)
            return false;
        i += operands;
    }
    return false;
}

void putLayers(Writer& out, const std::vector<ZqLayerInfo_t_>& layers) {
    out.put(std::int32_t(layers.size()));
    for (const ZqLayerInfo_t_& l : layers) {
        out.put(l.sName);
        out.put(l.lColor);
        out.put(l.nVisible);
    }
}

bool getLayers(Reader& in, std::vector<ZqLayerInfo_t_>& layers) {
    std::int32_t n = 0;
    // A layer takes at least eight bytes.
    if (!in.get(n) || n < 0 || in.left() / 8 < n)
        return false;
    layers.resize(std::size_t(n));
    for (ZqLayerInfo_t_& l : layers)
        if (!in.get(l.sName) || !in.get(l.lColor) || !in.get(l.nVisible))
            return false;
    return true;
}

void putDashes(Writer& out, const std::vector<ZqDxfDash_t_>& dashes) {
    out.put(std::int32_t(dashes.size()));
    for (const ZqDxfDash_t_& d : dashes) {
        out.put(std::int32_t(d.aLengths.size()));
        for (const float l : d.aLengths)
            out.put(double(l));
        out.put(d.dStart);
    }
}

/// Each pattern alternates dash and gap with lengths that are not negative and add up to more than nothing, and
/// curves begin within it.
bool getDashes(Reader& in, std::vector<ZqDxfDash_t_>& dashes) {
    std::int32_t n = 0;
    // A pattern takes at least 4 + 2 · 8 + 8 bytes.
    if (!in.get(n) || n < 0 || in.left() / 28 < n)
        return false;
    dashes.resize(std::size_t(n));
    for (ZqDxfDash_t_& d : dashes) {
        std::int32_t count = 0;
        if (!in.get(count) || count < 2 || count % 2 != 0 || in.left() / 8 < count)
            return false;
        double period = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            double l = 0;
            if (!in.get(l) || l < 0 || l > std::numeric_limits<float>::max())
                return false;
            d.aLengths.push_back(float(l));
            period += l;
        }
        // The start was taken within the pattern before the lengths were rounded to floats.
        if (!in.get(d.dStart) || !(period > 0) || !(d.dStart >= 0 && d.dStart <= period * (1 + 1e-6)))
            return false;
    }
    return true;
}

/// The point moved by `by`, or nothing when that leaves the range of internal units: a plan near the edge of
/// that range, laid at a position far from the origin, draws what still fits instead of failing at every paint.
std::optional<ZqVectorLong_t_> movedBy(const ZqVectorLong_t_& p, const ZqVectorLong_t_& by) {
    const auto fits = [](std::int64_t v) {
        return v > std::numeric_limits<std::int32_t>::min() && v < std::numeric_limits<std::int32_t>::max();
    };
    const std::int64_t x = std::int64_t(p.x) + by.x, y = std::int64_t(p.y) + by.y, z = std::int64_t(p.z) + by.z;
    if (!fits(x) || !fits(y) || !fits(z))
        return std::nullopt;
    return ZqVectorLong_t_(std::int32_t(x), std::int32_t(y), std::int32_t(z));
}

/// Whether the box lies within the range of internal units, as every recorded point does, and is either empty
/// (as a new background's) or the right way round. An empty box holds numbers too: the view is fitted to them.
bool boxHoldsTogether(const std::array<double, 4>& box) {
    return std::all_of(box.begin(), box.end(),
                       [](double v) { return std::fabs(v) < double(std::numeric_limits<std::int32_t>::max()); }) &&
           (box[0] > box[2] || box[1] <= box[3]);
}

/// The head of the journal's stream form: version, package count, words used in the last package.
constexpr qsizetype journalHeadBytes = 10;

/// The bytes of the journal's stream form at the start of a cache, its head and packages; none when the file does
/// not begin with such a head.
std::optional<qsizetype> journalBytes(QByteArrayView head) {
    if (head.size() < journalHeadBytes)
        return std::nullopt;
    const std::int16_t version = qFromLittleEndian<std::int16_t>(head.data());
    const std::int32_t packages = qFromLittleEndian<std::int32_t>(head.data() + 2);
    if (version != J::nVer || packages < 0 || packages > J::maxPackages)
        return std::nullopt;
    return journalHeadBytes + 4 * qsizetype(J::packageSize) * packages;
}

/// Whether the file begins as a cache of this program does, of whatever version: with the journal's head, or with
/// the marker that led the caches before the journal did.
bool isOurCache(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(journalHeadBytes);
    if (journalBytes(head))
        return true;
    Reader in(head);
    std::uint32_t magic = 0;
    return in.get(magic) && magic == ZqDxfContainer_t_::cacheMagic;
}

/// The name of the cache when "<plan>.dxb" is a file of another program, which stays as it is.
QString otherCachePath(const QString& dxfPath) {
    const QFileInfo info(dxfPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".omnivar.dxb");
}

/// "<plan>.dxb", the name the cache has unless a file of another program holds it.
QString ownCachePath(const QString& dxfPath) {
    const QFileInfo info(dxfPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".dxb");
}

/// Where the layer table of a cache file begins: behind the journal's stream form, or in a cache of the versions
/// before the journal led the file, behind its header and journal; none in a file of another kind or of a version
/// unknown, or one cut short.
std::optional<qsizetype> layerTableAt(const QByteArray& bytes) {
    Reader in(bytes);
    std::uint32_t magic = 0;
    if (in.get(magic) && magic == ZqDxfContainer_t_::cacheMagic) {
        std::uint16_t version = 0;
        if (!in.get(version) || version < ZqDxfContainer_t_::oldestCacheVersion ||
            version >= ZqDxfContainer_t_::journalFirstVersion)
            return std::nullopt;
        const qsizetype headerBytes = 4 + 2 + 8 + 8 + 8 + 4 * 8 + 8;
        if (bytes.size() < headerBytes + 4)
            return std::nullopt;
        const std::int32_t count = qFromLittleEndian<std::int32_t>(bytes.constData() + headerBytes);
        const qsizetype layersAt = headerBytes + 4 + 4 * qsizetype(count);
        if (count < 0 || layersAt > bytes.size())
            return std::nullopt;
        return layersAt;
    }
    const std::optional<qsizetype> journalEnd = journalBytes(bytes);
    if (!journalEnd || *journalEnd > bytes.size())
        return std::nullopt;
    return journalEnd;
}

}  // namespace

void setUpDxfViewport(cadkit::DisplayView& view, cadkit::Drawing& drawing) {
    constexpr double lensLength = 500;
    cadkit::wq_set_display_mode(view, 0);
    cadkit::Vport own;
    own.name = QStringLiteral("0");
    // A new drawing holds a viewport "0" already; that one is then taken.
    drawing.addVport(own);
    const cadkit::Box3& e = drawing.header.reading_extents;
    const cadkit::Vec3 centre = e.empty() ? cadkit::Vec3{} : (e.min + e.max) * 0.5;
    const int slot = cadkit::wq_view_add_vports(view, own.name);
    if (slot >= 0) {
        cadkit::Vport& vp = *view.viewports.slots[std::size_t(slot)];
        cadkit::wq_vport_set_view({0, 0, 1}, centre, lensLength, vp);
        cadkit::wq_vport_set_corners(0, 0, 1, 1, vp);
        cadkit::wq_viewport_set_active(view, 1, slot);
        if (!e.empty())
            cadkit::wq_set_view_window(view, slot, {e.min.x, e.min.y, e.max.x, e.max.y});
        cadkit::wq_recompute_viewports(view, slot);
        for (int other = 0; other < cadkit::kViewportSlots; ++other)
            if (other != slot)
                cadkit::wq_viewport_set_active(view, 0, other);
    }
    cadkit::wq_reset_view(view);
    cadkit::wq_init_view(view, drawing);
}

int ZqLayerContainer_t_::find(const QString& name) const {
    for (std::size_t i = 0; i < aLayers.size(); ++i)
        if (aLayers[i].sName == name)
            return int(i);
    return -1;
}

void ZqLayerContainer_t_::setVisible(const QString& name, bool visible) {
    for (ZqLayerInfo_t_& l : aLayers)
        if (l.sName == name)
            l.nVisible = visible ? 1 : -1;
}

void ZqDxfContainer_t_::clear() {
    aJournal.startWrite();
    aViewBox = ZqRect_t_();
    aViewBox.unJustify();
    aLayers.layers().clear();
    aDashes.clear();
    aGrownBox = {0, 0, -1, -1};
    lSegments = 0;
    dMetresPerUnit = 0;
    bSized = false;
}

QStringList ZqDxfContainer_t_::messages() const {
    QStringList out = aMessages;
    if (bSized)
        out << sizeText(dMetresPerUnit, aGrownBox, lSegments);
    return out;
}

bool ZqDxfContainer_t_::loadDxf(const QString& path, const ZqDxfPlacement_t_& placement) {
    J journal;
    journal.startWrite();
    Recording r = record(path, placement.dMetresPerUnit, pFont, journal, true);
    aMessages = r.messages;
    sMessagesFile = path;
    bSized = r.ok;
    if (!r.ok)
        return false;
    aJournal = std::move(journal);
    aDashes = std::move(r.dashes);
    aLayers.layers() = std::move(r.layers);
    aGrownBox = r.box;
    lSegments = r.segments;
    dMetresPerUnit = placement.dMetresPerUnit;
    return true;
}

std::int32_t ZqDxfContainer_t_::loadDxfSymbol(const QString& path, Zq3dCommandContainer_t_& journal, bool startNew,
                                              const ZqDxfPlacement_t_& placement) {
    J block;
    block.startWrite();
    const Recording r = record(path, placement.dMetresPerUnit, pFont, block, false);
    aMessages = r.messages;
    bSized = false;
    if (!r.ok)
        return -1;
    aMessages << sizeText(placement.dMetresPerUnit, r.box, r.segments);
    if (startNew)
        journal.startWrite();
    const std::int32_t start = journal.getWritePos();
    const std::vector<std::int32_t> words = wordsOf(block);
    journal.add(std::span<const std::int32_t>(words));
    return start;
}

double ZqDxfDash_t_::period() const {
    double sum = 0;
    for (const float l : aLengths)
        sum += l;
    return sum;
}

namespace {

/// The segments of one curve with a pattern, gathered until the curve ends, so that the pattern is laid along the
/// whole curve: a whole number of patterns fills it, and each segment begins where the one before it ended.
class DashedCurve {
public:
    DashedCurve(Zq3dData_t_& document) : rDocument(document) {}

    void begin(const ZqDxfDash_t_* dash) {
        finish();
        pDash = dash;
    }
    bool active() const { return pDash != nullptr; }
    void add(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, const ZqPoint_t_& pa, const ZqPoint_t_& pb) {
        aSegments.push_back({a, b, pa, pb});
    }
    /// Paints what was gathered; the curve goes on with the same pattern.
    void flush() {
        if (aSegments.empty())
            return;
        const auto along = [](double dx, double dy) { return std::hypot(dx, dy); };
        double drawn = 0, recorded = 0;
        for (const Segment& s : aSegments) {
            drawn += along(double(s.pb.x) - s.pa.x, double(s.pb.y) - s.pa.y);
            recorded += along(double(s.b.x) - s.a.x, double(s.b.y) - s.a.y);
        }
        // Screen units per internal unit along this curve, and the pattern fitted to it.
        const double onScreen = recorded > 0 ? drawn / recorded : 0;
        const double period = pDash->period() * onScreen;
        const cadkit::DashFit fit = cadkit::fitDashes(drawn, period);
        if (fit.solid) {
            rDocument.drawStyle(0);
            for (const Segment& s : aSegments) {
                const ZqPoint_t_ pts[2] = {s.pa, s.pb};
                rDocument.drawLine(pts, 2);
            }
        } else {
            const double scale = onScreen * fit.stretch;
            const double cycle = period * fit.stretch;
            double at = pDash->dStart * scale;
            for (const Segment& s : aSegments) {
                rDocument.drawDash(pDash->aLengths, float(scale), float(std::fmod(at, cycle)));
                const ZqPoint_t_ pts[2] = {s.pa, s.pb};
                rDocument.drawLine(pts, 2);
                at += along(double(s.pb.x) - s.pa.x, double(s.pb.y) - s.pa.y);
            }
        }
        aSegments.clear();
    }
    void finish() {
        flush();
        pDash = nullptr;
    }

private:
    struct Segment {
        ZqVectorLong_t_ a, b;
        ZqPoint_t_ pa, pb;
    };
    Zq3dData_t_& rDocument;
    const ZqDxfDash_t_* pDash = nullptr;
    std::vector<Segment> aSegments;
};

}  // namespace

void ZqDxfContainer_t_::draw2d(Zq3dData_t_& document) const {
    if (!document.getFlag(Zq3dData_t_::DxfVisible) || aJournal.isEmpty())
        return;
    const bool colored = document.getFlag(Zq3dData_t_::DxfColored) != 0;
    document.setMode(0);
    document.setFlag(Zq3dData_t_::DxfDrawing);
    if (!colored)
        document.drawColor(18);
    const ZqVectorLong_t_ at = document.dxfPos();
    const auto& layers = aLayers.layers();
    J journal = aJournal;
    journal.startRead(0);
    bool visible = true;
    DashedCurve curve(document);
    for (;;) {
        const auto c = journal.getCommand();
        if (c != J::Zq3dCommand_Line)
            curve.flush();
        switch (c) {
        case J::Zq3dCommand_Layer: {
            const std::int32_t i = journal.getEnum();
            curve.finish();
            visible = i >= 0 && std::size_t(i) < layers.size() && layers[std::size_t(i)].nVisible >= 0;
            break;
        }
        case J::Zq3dCommand_Color: {
            const std::int32_t color = journal.getEnum();
            if (visible && colored)
                document.drawColorRGB(rgbOfColor(color));
            break;
        }
        case J::Zq3dCommand_Thick: {
            const std::int32_t t = journal.getEnum();
            if (visible)
                document.drawThick(t);
            break;
        }
        case J::Zq3dCommand_Style: {
            const std::int32_t s = journal.getEnum();
            curve.finish();
            if (!visible)
                break;
            if (s >= dashStyleBase && std::size_t(s - dashStyleBase) < aDashes.size())
                curve.begin(&aDashes[std::size_t(s - dashStyleBase)]);
            else
                document.drawStyle(s);
            break;
        }
        case J::Zq3dCommand_Point: {
            const std::optional<ZqVectorLong_t_> p = movedBy(journal.getVector(), at);
            if (visible && p)
                document.drawPoint(document.projectionStandard(*p));
            break;
        }
        case J::Zq3dCommand_Line: {
            const std::optional<ZqVectorLong_t_> a = movedBy(journal.getVector(), at);
            const std::optional<ZqVectorLong_t_> b = movedBy(journal.getVector(), at);
            if (visible && a && b) {
                const ZqPoint_t_ pts[2] = {document.projectionStandard(*a), document.projectionStandard(*b)};
                if (curve.active())
                    curve.add(*a, *b, pts[0], pts[1]);
                else
                    document.drawLine(pts, 2);
            }
            break;
        }
        case J::Zq3dCommand_End:
        // The journal was checked when it was recorded or loaded; a word that is no command ends it.
        default:
            curve.finish();
            document.resetColor();
            document.drawStyle(0);
            document.resetFlag(Zq3dData_t_::DxfDrawing);
            return;
        }
    }
}

void ZqDxfContainer_t_::draw3d(Zq3dData_t_& document) {
    aViewBox = ZqRect_t_();
    aViewBox.unJustify();
    if (aJournal.isEmpty() || aGrownBox[0] > aGrownBox[2])
        return;
    // Every line lies in the plane of the drawing inside the grown box, so the projected corners
    // bound the picture.
    const ZqVectorLong_t_ at = document.dxfPos();
    for (const int x : {0, 2})
        for (const int y : {1, 3})
            if (const std::optional<ZqVectorLong_t_> corner =
                    movedBy(ZqVectorLong_t_(std::int32_t(aGrownBox[std::size_t(x)]),
                                            std::int32_t(aGrownBox[std::size_t(y)]), 0),
                            at))
                aViewBox.add(document.projectionStandard(*corner));
    draw2d(document);
}

std::uint64_t ZqDxfContainer_t_::contentCheck(QByteArrayView bytes) {
    // Four lanes take 8-byte chunks in turn, so that the multiplications overlap; each step maps its lane one to one
    // for a given chunk and the chunk one to one for a given lane, so no single changed chunk leaves its lane, nor
    // the check, as it was.
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ULL;
    std::uint64_t lane[4] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                             0x082EFA98EC4E6C89ULL};
    const auto step = [](std::uint64_t h, std::uint64_t chunk) {
        h = (h ^ chunk) * k;
        return (h << 29) | (h >> 35);
    };
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 32; p += 32, left -= 32)
        for (int i = 0; i < 4; ++i)
            lane[i] = step(lane[i], qFromLittleEndian<std::uint64_t>(p + 8 * i));
    for (; left >= 8; p += 8, left -= 8)
        lane[0] = step(lane[0], qFromLittleEndian<std::uint64_t>(p));
    std::uint64_t last = 0;
    std::memcpy(&last, p, std::size_t(left));
    lane[1] = step(lane[1], qFromLittleEndian(last));
    lane[2] = step(lane[2], std::uint64_t(bytes.size()));
    std::uint64_t h = 0;
    for (std::uint64_t l : lane) {
        // Every bit of a lane is spread over the whole word before the lanes are joined.
        l ^= l >> 33;
        l *= 0xFF51AFD7ED558CCDULL;
        l ^= l >> 33;
        l *= 0xC4CEB9FE1A85EC53ULL;
        l ^= l >> 33;
        h = h * k + l;
    }
    return h;
}

QString ZqDxfContainer_t_::cachePath(const QString& dxfPath) {
    const QString own = ownCachePath(dxfPath);
    return QFileInfo::exists(own) && !isOurCache(own) ? otherCachePath(dxfPath) : own;
}

void ZqDxfContainer_t_::removeCache(const QString& dxfPath) {
    if (const QString cache = cachePath(dxfPath); isOurCache(cache))
        QFile::remove(cache);
}

namespace {

/// Stands in a cached message for the quoted name of the DXF; no name of a file holds it.
const QString fileMark = QStringLiteral("\"") + QChar(0) + QStringLiteral("\"");

/// The message with the quoted name of `file` replaced by the mark.
QString namingFileByMark(QString message, const QString& file) {
    return file.isEmpty() ? message : message.replace(QStringLiteral("\"%1\"").arg(file), fileMark);
}

/// The part of a cache behind the journal: the layer table, then the record of the drawing with its two checks.
/// `journalCheck` is that of the words the journal reads back.
QByteArray tailOf(const std::vector<ZqLayerInfo_t_>& layers, const QByteArray& record, std::uint64_t journalCheck) {
    Writer out;
    putLayers(out, layers);
    out.bytes += record;
    out.put(journalCheck);
    out.put(ZqDxfContainer_t_::contentCheck(out.bytes));
    return out.bytes;
}

/// The words that a load of the journal reads back: those written and the one behind them.
QByteArrayView wordsReadBack(const J& journal) {
    const std::span<const std::int32_t> words = journal.words();
    const std::size_t count = std::min(std::size_t(journal.getWritePos()) + 1, words.size());
    return {reinterpret_cast<const char*>(words.data()), qsizetype(4 * count)};
}

/// What follows the journal in a cache of ours, read and checked, without the journal itself.
struct CacheTail {
    std::vector<ZqLayerInfo_t_> layers;
    /// Where the record begins and ends in the tail.
    qsizetype recordAt = 0, recordEnd = 0;
    std::uint64_t journalCheck = 0;
};

/// False for a tail that does not hold together or fails its check.
bool readTail(const QByteArray& tail, CacheTail& out) {
    Reader in(tail);
    if (!getLayers(in, out.layers) || in.left() < 16)
        return false;
    out.recordAt = tail.size() - in.left();
    out.recordEnd = tail.size() - 16;
    std::uint64_t own = 0;
    Reader checks(QByteArrayView(tail).sliced(out.recordEnd));
    checks.get(out.journalCheck);
    checks.get(own);
    return own == ZqDxfContainer_t_::contentCheck(QByteArrayView(tail).first(tail.size() - 8));
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace

bool ZqDxfContainer_t_::saveBinary(const QString& path, std::int64_t dxfSize, std::int64_t dxfTime) const {
    Writer record;
    record.put(cacheMagic);
    record.put(cacheVersion);
    record.put(dxfSize);
    record.put(dxfTime);
    record.put(dMetresPerUnit);
    for (const double v : aGrownBox)
        record.put(v);
    record.put(lSegments);
    record.put(std::int32_t(aMessages.size()));
    for (const QString& m : aMessages)
        record.put(namingFileByMark(m, sMessagesFile).left(0xFFFF));
    putDashes(record, aDashes);
    const QByteArray tail =
        tailOf(aLayers.layers(), record.bytes, ZqDxfContainer_t_::contentCheck(wordsReadBack(aJournal)));
    try {
        // Written beside and renamed: a cache cut by a failure never takes the place of a whole one.
        core::writeFileStaged(path, [&](const QString& staged) {
            std::ofstream out(fsPath(staged), std::ios::binary | std::ios::trunc);
            // Saving the whole journal changes nothing of it; a copy would double a large plan's memory.
            const_cast<J&>(aJournal).save(out, false);
            out.write(tail.constData(), tail.size());
            out.close();
            if (!out)
                throw core::Error(core::errc::fileAccess, staged);
        });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ZqDxfContainer_t_::loadBinary(const QString& path, std::int64_t dxfSize, std::int64_t dxfTime, bool* damaged) {
    if (damaged)
        *damaged = false;
    std::ifstream in(fsPath(path), std::ios::binary);
    char head[journalHeadBytes];
    if (!in.read(head, journalHeadBytes))
        return false;
    const std::optional<qsizetype> journalEnd = journalBytes(QByteArrayView(head, journalHeadBytes));
    // A cache of the versions before the journal led the file, or none of ours.
    if (!journalEnd)
        return false;
    // The file claims to be our cache: what does not hold together from here on is damage, unless the record says
    // it belongs to another drawing or an older version.
    if (damaged)
        *damaged = true;
    in.seekg(0, std::ios::end);
    const std::int64_t fileSize = in.tellg();
    if (fileSize < *journalEnd)
        return false;
    QByteArray tail(qsizetype(fileSize - *journalEnd), Qt::Uninitialized);
    in.seekg(*journalEnd);
    if (!in.read(tail.data(), tail.size()))
        return false;
    CacheTail parts;
    const bool sound = readTail(tail, parts);
    Reader record(QByteArrayView(tail).sliced(parts.recordAt, parts.recordEnd - parts.recordAt));
    std::uint32_t magic = 0;
    std::uint16_t version = 0;
    std::int64_t size = 0, time = 0;
    if (!sound || !record.get(magic) || magic != cacheMagic || !record.get(version))
        return false;
    if (version != cacheVersion || !record.get(size) || !record.get(time) || size != dxfSize || time != dxfTime) {
        // Stale: the check held, so this is what was written, for another drawing or by an older version.
        if (damaged)
            *damaged = false;
        return false;
    }
    double unit = 0;
    std::array<double, 4> box{};
    std::int64_t segments = 0;
    std::int32_t messageCount = 0;
    if (!record.get(unit))
        return false;
    for (double& v : box)
        if (!record.get(v))
            return false;
    if (!boxHoldsTogether(box) || !record.get(segments) || !record.get(messageCount) || messageCount < 0 ||
        record.left() / 2 < messageCount)
        return false;
    QStringList messages;
    for (std::int32_t i = 0; i < messageCount; ++i) {
        QString m;
        if (!record.get(m))
            return false;
        messages << m;
    }
    std::vector<ZqDxfDash_t_> dashes;
    if (!getDashes(record, dashes) || record.left() != 0)
        return false;
    J journal;
    in.seekg(0);
    try {
        journal.load(in, false);
    } catch (const J::Error_t_&) {
        return false;
    }
    const std::span<const std::int32_t> words = journal.words();
    if (journal.getWritePos() < 1 || ZqDxfContainer_t_::contentCheck(wordsReadBack(journal)) != parts.journalCheck ||
        !wordsHoldTogether(words.first(std::size_t(journal.getWritePos())), parts.layers.size(), dashes.size()))
        return false;
    aJournal = std::move(journal);
    aLayers.layers() = std::move(parts.layers);
    aDashes = std::move(dashes);
    aGrownBox = box;
    lSegments = segments;
    dMetresPerUnit = unit;
    aMessages = messages;
    bSized = true;
    if (damaged)
        *damaged = false;
    return true;
}

bool ZqDxfContainer_t_::saveBinaryLayer(const QString& path) const {
    // The journal's head is read and its words passed over; the file keeps them as they are, and only what
    // follows them is written again: the layer table with the new switches (of the same length, since the layers
    // keep their names), the record and the checks.
    std::fstream file(fsPath(path), std::ios::binary | std::ios::in | std::ios::out);
    if (!file)
        return false;
    J journal;
    try {
        journal.load(file, true);
    } catch (const J::Error_t_&) {
        return false;
    }
    const std::streampos tailAt = file.tellg();
    file.seekg(0, std::ios::end);
    QByteArray tail(qsizetype(file.tellg() - tailAt), Qt::Uninitialized);
    file.seekg(tailAt);
    CacheTail parts;
    if (!file.read(tail.data(), tail.size()) || !readTail(tail, parts) ||
        parts.layers.size() != aLayers.layers().size())
        return false;
    for (std::size_t i = 0; i < parts.layers.size(); ++i)
        if (parts.layers[i].sName != aLayers.layers()[i].sName)
            return false;
    const QByteArray written =
        tailOf(aLayers.layers(), tail.mid(parts.recordAt, parts.recordEnd - parts.recordAt), parts.journalCheck);
    if (written.size() != tail.size())
        return false;
    file.seekp(0, std::ios::end);
    try {
        journal.save(file, true);
    } catch (const J::Error_t_&) {
        return false;
    }
    file.write(written.constData(), written.size());
    file.close();
    return bool(file);
}

bool ZqDxfContainer_t_::loadBinaryLayer(const QString& path) {
    std::vector<ZqLayerInfo_t_> stored;
    if (!storedLayers(path, stored))
        return false;
    takeVisibility(stored);
    return true;
}

bool ZqDxfContainer_t_::storedLayers(const QString& path, std::vector<ZqLayerInfo_t_>& stored) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(journalHeadBytes);
    std::optional<qsizetype> layersAt = journalBytes(head);
    QByteArray bytes;
    if (layersAt) {
        if (!file.seek(*layersAt))
            return false;
        bytes = file.readAll();
        layersAt = 0;
    } else {
        bytes = head + file.readAll();
        layersAt = layerTableAt(bytes);
    }
    if (!layersAt)
        return false;
    Reader layerReader(QByteArrayView(bytes).sliced(*layersAt));
    // A table cut short keeps nothing: half a layer would switch it at random. Nor does one with a switch that was
    // never written (1 shown, -1 hidden): the table is read here from a cache whose check may have failed, and a
    // bit flipped in a switch would otherwise hide a layer of the rebuilt picture, or show one, for good.
    if (getLayers(layerReader, stored) &&
        std::ranges::all_of(stored, [](const ZqLayerInfo_t_& l) { return l.nVisible == 1 || l.nVisible == -1; }))
        return true;
    stored.clear();
    return false;
}

void ZqDxfContainer_t_::takeVisibility(const std::vector<ZqLayerInfo_t_>& stored) {
    for (const ZqLayerInfo_t_& l : stored)
        if (const int at = aLayers.find(l.sName); at >= 0)
            aLayers.layers()[std::size_t(at)].nVisible = l.nVisible;
}

bool ZqDxfContainer_t_::load(const QString& dxfPath, const ZqDxfPlacement_t_& placement) {
    const QFileInfo info(dxfPath);
    const QString cache = cachePath(dxfPath);
    const std::int64_t size = info.size();
    const std::int64_t time = info.lastModified().toMSecsSinceEpoch();
    std::vector<ZqLayerInfo_t_> kept;
    bool brokenCache = false;
    bool switchesLost = false;
    // A file of another program under either name is never removed nor written over.
    const bool foreign = QFileInfo::exists(cache) && !isOurCache(cache);
    if (info.exists() && QFileInfo::exists(cache) && !foreign) {
        ZqDxfContainer_t_ cached;
        cached.setFont(pFont);
        bool damaged = false;
        if (cached.loadBinary(cache, size, time, &damaged) &&
            std::fabs(cached.dMetresPerUnit - placement.dMetresPerUnit) < 1e-12) {
            *this = std::move(cached);
            for (QString& m : aMessages)
                m.replace(fileMark, QStringLiteral("\"%1\"").arg(dxfPath));
            sMessagesFile = dxfPath;
            return true;
        }
        brokenCache = damaged;
        // The user's choice of layers outlives a changed drawing: layers of the same name keep it.
        switchesLost = !storedLayers(cache, kept);
        QFile::remove(cache);
    }
    if (!loadDxf(dxfPath, placement))
        return false;
    takeVisibility(kept);
    const QString own = ownCachePath(dxfPath);
    if (foreign)
        aMessages.prepend(QStringLiteral("Die Dateien \"%1\" und \"%2\" sind keine Zwischenspeicher dieses "
                                         "Programms und bleiben, wie sie sind; die Zeichnung wird bei jedem Öffnen "
                                         "neu eingelesen.")
                              .arg(own, cache));
    else if (!saveBinary(cache, size, time))
        aMessages.prepend(QStringLiteral("Der Zwischenspeicher \"%1\" kann nicht geschrieben werden.").arg(cache));
    else if (cache != own)
        aMessages.prepend(QStringLiteral("Die Datei \"%1\" ist kein Zwischenspeicher dieses Programms und bleibt, "
                                         "wie sie ist; der Zwischenspeicher steht in \"%2\".")
                              .arg(own, cache));
    // Said once, after the cache was written: the new cache does not carry it.
    // The layers the user switched live only in the cache: when its table is gone, the picture shows the
    // drawing's own switches again, and the user is told so.
    if (brokenCache)
        aMessages.prepend(
            (switchesLost ? QStringLiteral("Der Zwischenspeicher \"%1\" war beschädigt; die Zeichnung wurde neu "
                                           "eingelesen. Ihre Ebenen sind wieder so ein- und ausgeschaltet, wie die "
                                           "Zeichnung es vorgibt.")
                          : QStringLiteral("Der Zwischenspeicher \"%1\" war beschädigt; die Zeichnung wurde neu "
                                           "eingelesen."))
                .arg(cache));
    return true;
}

}  // namespace bldmodel
