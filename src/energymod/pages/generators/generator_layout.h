/// The pieces from which the page of each kind of generator is described: lines of values, their groups and the
/// rules that open or show them.
#pragma once

#include "datalink/settings/enums_collection.h"
#include "energymod/pages/plant/frame/generator_page.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"

#include <functional>
#include <optional>
#include <vector>

namespace plant {
class C4701Kessel;
class C4701Fern;
class C4701Heizregister;
class C4701WRG;
class C4701WP;
class C4701Solar;
}  // namespace plant

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

/// What decides which controls take input and which are shown.
struct State {
    Basis basis;
    PlantKind plant;
    GeneratorKind kind;
    bool bivalent;
    const C4701Erzeuger* generator;
};
using Rule = std::function<bool(const State&)>;

/// What a help text may depend on.
struct TipCase {
    PlantKind plant;
    GeneratorKind kind;
};
/// `nullopt` leaves the control's own text.
using Help = std::function<std::optional<QString>(const TipCase&)>;

/// The lines of a help text, joined as the tooltip shows them.
inline QString lines(std::initializer_list<const char*> parts) {
    QStringList joined;
    for (const char* part : parts)
        joined << QString::fromUtf8(part);
    return joined.join("\r\n");
}
inline Help fixedHelp(QString text) {
    return [text](const TipCase&) { return std::optional(text); };
}
/// A help text that cites another clause for heating than for hot water.
inline Help byPlant(QString hotWater, QString heating) {
    return [hotWater, heating](const TipCase& c) {
        return std::optional(c.plant == PlantKind::Heating ? heating : hotWater);
    };
}
/// The same, but only hot water and heating have a text; other plants keep the control's own.
inline Help byWaterOrHeating(QString hotWater, QString heating) {
    return [hotWater, heating](const TipCase& c) -> std::optional<QString> {
        if (c.plant == PlantKind::Heating)
            return heating;
        if (c.plant == PlantKind::HotWater)
            return hotWater;
        return std::nullopt;
    };
}
/// One text per kind of generator; other kinds keep the control's own.
inline Help byKind(std::vector<std::pair<GeneratorKind, QString>> texts) {
    return [texts](const TipCase& c) -> std::optional<QString> {
        for (const auto& [kind, text] : texts)
            if (kind == c.kind)
                return text;
        return std::nullopt;
    };
}

inline bool always(const State&) {
    return true;
}
/// The inputs of the standard's values are the user's to choose unless a product gives them.
inline bool notCatalogue(const State& s) {
    return s.basis != Basis::Catalogue;
}
inline bool heating(const State& s) {
    return s.plant == PlantKind::Heating;
}
inline bool bivalent(const State& s) {
    return s.bivalent && heating(s);
}
inline bool bivalentTyped(const State& s) {
    return bivalent(s) && s.basis != Basis::Standard;
}
inline bool typedBasis(const State& s) {
    return s.basis != Basis::Standard;
}
inline bool directBasis(const State& s) {
    return s.basis == Basis::Direct;
}
inline bool manualOnly(const State& s) {
    return s.basis == Basis::Manual;
}
inline bool manualOrCatalogue(const State& s) {
    return isOneOf(s.basis, Basis::Manual, Basis::Catalogue);
}
/// The catalogue had no product for the generator's key: what the product would have given is not known.
inline bool productMissing(const State& s) {
    return s.generator && s.generator->productMissing();
}

/// One line of a generator page: a value of the model, perhaps with the box that makes it the user's.
/// A strand of the variant that a generator draws on.
struct StrandRef {
    PlantKind kind = PlantKind::None;
    QString name;  ///< empty for none, or for the first of its kind
};
using OfferedStrands = std::vector<StrandRef> (*)(CData_t_&, const C4701Strang&);

/// A choice of one of the variant's strands, offered as a list that is made afresh at each showing.
template <class G>
struct StrandLink {
    OfferedStrands offered = nullptr;
    QString none;  ///< the text of the first entry, which stands for no strand of the list
    /// Entries show the strand's name alone, and the first one stands in while none is chosen. An empty list
    /// shows `none`.
    bool namesOnly = false;
    std::function<StrandRef(G&)> get{};
    std::function<void(G&, const StrandRef&)> set{};
};

template <class G>
struct Line {
    /// A `Grid` lists the strands of its `link`, one per row, and the row chosen is the strand.
    enum class Kind { Number, Choice, Check, Grid };
    using Bind = std::function<ModelValue(const Part<G>&)>;

    QString name;
    QString caption;
    Settings settings{};
    Bind value;
    Bind flag{};  ///< the box "manuell"; the value is locked while it is clear
    Kind kind = Kind::Number;
    uikit::Entries entries = uikit::Entries(datalink::CEnumsCollection());
    Rule shown = always;
    /// For a line with a box: whether the box takes input with manual input. Otherwise: whether the value does.
    Rule open = notCatalogue;
    StrandLink<G> link{};       ///< instead of `value`
    Rule boxOpen = manualOnly;  ///< whether the box takes input
    QString box{};              ///< the name of the box where it is not "zqcb" and the value's name without "zq"
    /// Where set, the model has no figure for the value while this holds: its field stays empty rather than show the
    /// 0 the model reads.
    Rule unknown{};
    Help help{};         ///< in place of the settings' tooltip
    bool boxTip = true;  ///< the box explains itself; otherwise it has no help
    /// Where set, the value takes input whenever this holds and its box is ticked, whether or not the box itself
    /// may be changed: a value the user made their own stays theirs to edit under the standard's basis.
    Rule valueOpen{};
    /// Where set, the control is greyed out while this fails, rather than only locked: it does not apply.
    Rule active{};
    bool beside = false;  ///< continues the line before, in the next column of a table
    int heading = 0;      ///< in a table, the heading under which a line's value stands if not the first
};

/// A frame of lines. Frames are drawn without a caption; its name tells what it holds to a screen reader.
template <class G>
struct Group {
    QString name;
    std::vector<Line<G>> lines;
    QStringList headings{};  ///< of the columns, for a group that stands as a table
};

/// The page of one kind of generator.
template <class G>
struct Layout {
    QString page;
    const char* productGroup = nullptr;  ///< for a page that offers the maker's products
    bool names = false;                  ///< shows maker and type without a product key
    std::vector<Group<G>> groups;
    /// The help of controls that are no lines of a group, such as the maker's name.
    std::vector<std::pair<QString, QString>> tips{};
    /// What else follows in the generator once the value of that control is in it; `offered` tells whether the
    /// page's grid of strands has any.
    std::function<void(G&, const QString& name, const State&, bool offered)> follows{};
    /// What the generator must take as its page shows it, where what it holds is no longer possible; tells whether
    /// anything changed. `offered` are the strands of the page's grid.
    std::function<bool(G&, const State&, const std::vector<StrandRef>& offered)> settle{};
    /// For maker and type without a product key: when they apply; otherwise they are greyed out.
    Rule namesActive = always;
    /// Names that controls of the page had in earlier versions, with their names now: the values that the fields
    /// offered from earlier input are kept under the new name.
    std::vector<std::pair<QString, QString>> formerNames{};
};

template <class G, class... Access>
typename Line<G>::Bind bound(Access... access) {
    return [=](const Part<G>& generator) { return generator(access...); };
}

/// A value that the model works out and the page only shows.
template <class G, class Get>
typename Line<G>::Bind shownOnly(Get get) {
    return [=](const Part<G>& generator) { return generator(get); };
}

template <class G>
Line<G> choice(QString name, QString caption, typename Line<G>::Bind value, uikit::Entries entries,
               Rule open = notCatalogue, Rule shown = always) {
    return {.name = std::move(name),
            .caption = std::move(caption),
            .value = std::move(value),
            .kind = Line<G>::Kind::Choice,
            .entries = std::move(entries),
            .shown = std::move(shown),
            .open = std::move(open)};
}

template <class G>
Line<G> check(QString name, QString caption, typename Line<G>::Bind value, Rule open = notCatalogue) {
    return {.name = std::move(name),
            .caption = std::move(caption),
            .value = std::move(value),
            .kind = Line<G>::Kind::Check,
            .open = std::move(open)};
}

template <class G>
Line<G> helped(Line<G> line, Help help) {
    line.help = std::move(help);
    return line;
}

/// The help of the operation beside a peak generator, and of the bivalence point, wherever they are asked.
inline QString operationHelp() {
    return lines({"Arbeitsweise des Wärmeerzeugers zur Spitzenlastabdeckung. ",
                  "vgl. Kapitel 5.3.4.1.2 Bivalente Anlagen Seite 72 DIN V 4701-10:2001-02"});
}
inline QString bivalencePointHelp() {
    return lines({"Außentemperatur, bis zu der die Heizlast ausschließlich ",
                  "mit dem Grundlast-Wärmeerzeuger gedeckt wird, unterhalb ",
                  "des Bivalenzpunktes arbeitet ein weiterer Wärmeerzeuger ",
                  "alternativ oder parallel zur Deckung der Spitzenlast.",
                  "vgl. Kapitel 5.3.4.1.2 Bivalente Anlagen Seite 72 DIN V 4701-10:2001-02"});
}

inline uikit::Entries listOf(void (*fill)(datalink::CEnumsCollection&)) {
    return uikit::Entries([fill](datalink::CEnumsCollection& list) { fill(list); });
}

inline uikit::Entries locations() {
    return uikit::Entries([](datalink::CEnumsCollection& list) { FillEnumColEinbauort(list, false, false); });
}

inline const Settings percent{
    .unit = {datalink::Unit::Relation, datalink::ur_Perc100}, .decimals = 1, .min = 0, .maxChars = 5};
inline const Settings perArea{.unit = "kWh/m²a", .decimals = 2, .maxChars = 7};
inline const Settings powerPerArea{.unit = "W/m²", .decimals = 1, .maxChars = 5};
inline const Settings factor{.decimals = 3, .maxChars = 7};
inline Settings celsius(int decimals, datalink::Limit min = {}, datalink::Limit max = {}, int maxChars = 5) {
    return {.unit = "°C", .decimals = decimals, .min = min, .max = max, .maxChars = maxChars};
}
inline Settings tip(Settings settings, const QString& text) {
    settings.toolTip = text;
    return settings;
}

// The layouts. Captions and help texts are those of the forms; the clauses are of DIN V 4701-10:2001-02.

Layout<plant::C4701Kessel> boilerLayout(plant::GeneratorKind kind);
/// District heat and combined heat and power share one page.
Layout<plant::C4701Fern> districtLayout(plant::GeneratorKind kind);
Layout<plant::C4701Heizregister> registerLayout(plant::GeneratorKind kind);
Layout<plant::C4701WRG> recoveryLayout(plant::GeneratorKind kind);
/// Water/water and brine/water.
Layout<plant::C4701WP> waterPumpLayout(plant::GeneratorKind kind);
Layout<plant::C4701WP> airWaterLayout(plant::GeneratorKind kind);
Layout<plant::C4701WP> exhaustLayout(plant::GeneratorKind kind);
Layout<plant::C4701WP> airAirLayout(plant::GeneratorKind kind);
Layout<plant::C4701Solar> solarLayout(plant::GeneratorKind kind);

}  // namespace energymod::generators
