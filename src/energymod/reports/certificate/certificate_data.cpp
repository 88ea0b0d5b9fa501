/*
 * Holds the entries of an energy certificate in an XML document and gives access to them by
 * `CertEntry` or by the id of an energy carrier. `load` parses the stored text, then builds a new
 * document if nothing came out, or completes an older one. Reading and writing look below the root
 * when the branch is missing. The document keeps a current position that the methods share, so a
 * search starts with `reset`. `edited_` is raised by writing and put back where the class fills in
 * values itself.
 */
#include "energymod/reports/certificate/certificate_data.h"

#include "corelib/xml/dialect.h"
#include "energymod/plant/standard/texts.h"

namespace energymod {
namespace {

// Where an entry stands. The leaf alone would not do, as "Protokoll" occurs in four branches.
struct Place {
    const char* branch;
    const char* leaf;
};

/// In the order of `CertEntry`.
constexpr Place places[] = {
    {"Objekt", "AenderJahr"},
    {"Objekt", "WohnFl"},
    {"Objekt", "Traeger"},
    {"Objekt", "ArtWasser"},
    {"Objekt", "Erneuer"},
    {"Objekt", "ErneuerPro"},
    {"Anlage", "Protokoll"},
    {"Anlage", "WaermeBegr"},
    {"WaermeBr", "Protokoll"},
    {"Dichtheit", "Protokoll"},
    {"Luftwechsel", "MechLueft"},
    {"Luftwechsel", "AndereLueft"},
    {"Luftwechsel", "AndereLueftTxt"},
    {"SommerW", "SonneKen"},
    {"SommerW", "NichtWohn"},
    {"SommerW", "Protokoll"},
    {"Ausnahmen", "Einzelnachweis"},
    {"Ausnahmen", "EinzelnachweisText"},
    {"Ausnahmen", "Ausnahme"},
    {"Ausnahmen", "AusnahmeText"},
    {"Ausnahmen", "Befreiung"},
    {"Ausnahmen", "BefreiungText"},
    {"Ausnahmen", "Nachweise"},
    {"Ausnahmen", "Bescheide"},
    {"AdrFunk", "Zeile1"},
    {"AdrFunk", "Zeile2"},
    {"AdrFunk", "Zeile3"},
    {"AdrFunk", "Zeile4"},
};
// Compares the count only: with 28 rows, `AdresseZeile4` has to be 27. Two rows in the wrong order
// would pass and swap their entries.
static_assert(std::size(places) == static_cast<std::size_t>(CertEntry::AdresseZeile4) + 1);

// These ids serve both as branch ids in the document and, by a cast, as values of
// `plant::Carrier`.
constexpr int firstCarrier = 1;
constexpr int lastCarrier = 12;
const QString crlf = "\r\n";

const Place& placeOf(CertEntry entry) {
    return places[static_cast<std::size_t>(entry)];
}

/// The reader gives line ends as a single line feed.
QString withCrLf(QString text) {
    // Bringing all ends to a line feed first keeps an existing CR LF from becoming CR CR LF:
    // "a\r\nb\nc" ends as "a\r\nb\r\nc".
    text.replace(crlf, "\n");
    return text.replace('\n', crlf);
}

/// What a new document holds for the entry.
core::Variant defaultOf(CertEntry entry, const CertificateDefaults& defaults) {
    using enum CertEntry;
    // The type matters as much as the value, since the leaf is created from it. An entry not
    // listed here becomes a flag, so one with text or a number needs its own case.
    switch (entry) {
    case ObjektbeschrJahrBauAend: return defaults.constructionYear;
    case ObjektbeschrWohnflaeche:
    case ObjektbeschrNutzErneuerAnteil: return 0.0f;
    case ObjektbeschrEnergietraeger:
    case ObjektbeschrWarmwasserbereit:
    case ObjektbeschrNutzErneuer:
    case MindestluftAndersText:
    case AusnahmenEinzelnachweisText:
    case AusnahmenAusnahmeText:
    case AusnahmenBefreiungText:
    case AdresseZeile1:
    case AdresseZeile2:
    case AdresseZeile3:
    case AdresseZeile4: return QString();
    default: return false;
    }
}

}  // namespace

CertificateData::CertificateData() : document_(version) {}

// `defaults` is called only for a new or an older document, and then once.
void CertificateData::load(const QString& stored, const std::function<CertificateDefaults()>& defaults) {
    stored_ = stored;
    edited_ = false;
    corelib::CZqXml loaded;
    const bool wellFormed = loaded.initXML(stored, version);
    unreadable_ = !wellFormed && !stored.trimmed().isEmpty();
    document_ = std::move(loaded);
    if (document_.isEmpty()) {
        buildDefaults(defaults());
        return;
    }
    // The missing year marks an older document. `complete` adds it, so a document stored after
    // that is not completed again.
    if (!has("Objekt", "AenderJahr"))
        complete(defaults());
}

// Builds the full set of branches in which `set` later finds its leaves, so an entry added to
// `places` belongs here too.
void CertificateData::buildDefaults(const CertificateDefaults& defaults) {
    document_.reset();
    document_.addBranch("Objekt", [&] {
        document_.addLeave("AenderJahr", defaults.constructionYear);
        document_.addLeave("WohnFl", 0.0f);
        for (const char* leaf : {"Traeger", "ArtWasser", "Erneuer"})
            document_.addLeave(leaf, QString());
        document_.addLeave("ErneuerPro", 0.0f);
    });
    addCarrierNames();
    document_.addBranch("Anlage", [&] {
        document_.addLeave("Protokoll", false);
        document_.addLeave("WaermeBegr", false);
    });
    document_.addBranch("WaermeBr", [&] { document_.addLeave("Protokoll", false); });
    document_.addBranch("Dichtheit", [&] { document_.addLeave("Protokoll", false); });
    addVentilation();
    document_.addBranch("SommerW", [&] {
        for (const char* leaf : {"SonneKen", "NichtWohn", "Protokoll"})
            document_.addLeave(leaf, false);
    });
    addExceptions();
    document_.addBranch("AdrFunk", [&] {
        for (int line = 0; line < 4; ++line)
            document_.addLeave("Zeile" + QString::number(line + 1), defaults.responsible[line]);
    });
    reloadVentilation(defaults.mechanicalVentilation);
}

/// An older document kept street and place in lines 3 and 4, and had no carriers, ventilation or exceptions.
void CertificateData::complete(const CertificateDefaults& defaults) {
    document_.reset();
    const auto addYearAndArea = [&] {
        document_.addLeave("AenderJahr", defaults.constructionYear);
        document_.addLeave("WohnFl", 0.0f);
    };
    // The oldest documents keep their entries directly below the root, which then takes the new ones too.
    if (!document_.inBranch("Objekt", addYearAndArea)) {
        document_.reset();
        addYearAndArea();
    }
    addCarrierNames();
    addVentilation();
    addExceptions();
    // Follows the blocks above, which are added whole, and fills what is still lacking. It also
    // makes sure of the address lines before they are read and set below.
    addMissingEntries(defaults);
    const QString street = text(CertEntry::AdresseZeile3);
    const QString place = text(CertEntry::AdresseZeile4);
    set(CertEntry::AdresseZeile3, street + crlf + place);
    set(CertEntry::AdresseZeile4, defaults.today);
    reloadVentilation(defaults.mechanicalVentilation);
    // `set` has raised the flag and `reloadVentilation` puts back only what it found, so it is
    // cleared here: completing is not an edit.
    edited_ = false;
}

/// Whatever else an older document lacks gets the value of a new one, so that every entry can be written. Where the
/// branch is missing but others of its leaves stand below the root, as in the oldest documents, the root takes it.
void CertificateData::addMissingEntries(const CertificateDefaults& defaults) {
    // The position in the table is the `CertEntry` value, hence the cast below. A branch created
    // for one entry takes the next: without "AdrFunk", "Zeile1" adds it and the other three lines
    // join it.
    for (std::size_t index = 0; index < std::size(places); ++index) {
        const Place& place = places[index];
        if (has(place.branch, place.leaf))
            continue;
        const core::Variant value = defaultOf(static_cast<CertEntry>(index), defaults);
        const auto add = [&] { document_.addLeave(place.leaf, value); };
        document_.reset();
        if (document_.inBranch(place.branch, add))
            continue;
        document_.reset();
        // With no "SommerW" branch but "NichtWohn" below the root, a missing "SonneKen" goes to
        // the root too. Adding the branch would hide "NichtWohn", since `read` searches the root
        // only without it.
        const bool atRoot = std::ranges::any_of(places, [&](const Place& other) {
            return qstrcmp(other.branch, place.branch) == 0 && document_.findLeave(other.leaf).has_value();
        });
        if (atRoot)
            add();
        else
            document_.addBranch(place.branch, add);
    }
}

void CertificateData::addCarrierNames() {
    document_.reset();
    for (int id = firstCarrier; id <= lastCarrier; ++id)
        document_.addBranch("Energietraeger", id, [&] {
            document_.addLeave("Name", plant::EnergietraegerEnumToStr(static_cast<plant::Carrier>(id)));
        });
}

void CertificateData::addVentilation() {
    document_.reset();
    document_.addBranch("Luftwechsel", [&] {
        document_.addLeave("MechLueft", false);
        document_.addLeave("AndereLueft", false);
        document_.addLeave("AndereLueftTxt", QString());
    });
}

void CertificateData::addExceptions() {
    document_.reset();
    document_.addBranch("Ausnahmen", [&] {
        // The ending decides the type: "AusnahmeText" starts as empty text, "Ausnahme" as false,
        // in line with `defaultOf`.
        for (const char* leaf : {"Einzelnachweis", "EinzelnachweisText", "Ausnahme", "AusnahmeText", "Befreiung",
                                 "BefreiungText", "Nachweise", "Bescheide"})
            document_.addLeave(leaf, QString(leaf).endsWith("Text") ? core::Variant(QString()) : core::Variant(false));
    });
}

// As long as `keepsUnreadable()` holds, the text given to `load` is handed back unchanged instead
// of the document's own XML.
QString CertificateData::storedText() const {
    return keepsUnreadable() ? stored_ : Xml();
}

// The root counts only if the branch is missing; a branch that lacks the leaf gives false.
bool CertificateData::has(const QString& branch, const QString& leaf) const {
    bool found = false;
    document_.reset();
    const auto find = [&] { found = document_.findLeave(leaf).has_value(); };
    if (!document_.inBranch(branch, find))
        find();
    return found;
}

core::Variant CertificateData::read(const QString& branch, const core::Variant& id, const QString& leaf) const {
    std::optional<core::Variant> value;
    document_.reset();
    const auto find = [&] { value = document_.findLeave(leaf); };
    // Without the branch the root is searched, as the entries of the oldest documents stood there.
    if (!document_.inBranch(branch, id, find))
        find();
    // A missing leaf gives an empty value, which `text`, `flag` and `number` turn into an empty
    // string, false and 0.
    return value.value_or(core::Variant());
}

// Looks in the same places as `read`, so a value written is the one read back. The document counts
// as edited even if the value was equal.
void CertificateData::write(const QString& branch, const core::Variant& id, const QString& leaf,
                            const core::Variant& value) {
    document_.reset();
    const auto change = [&] { document_.setLeave(leaf, value); };
    if (!document_.inBranch(branch, id, change))
        change();
    edited_ = true;
}

QString CertificateData::text(CertEntry entry) const {
    const Place& place = placeOf(entry);
    const core::Variant value = read(place.branch, {}, place.leaf);
    return value.isEmpty() ? QString() : withCrLf(value.toString());
}

bool CertificateData::flag(CertEntry entry) const {
    const Place& place = placeOf(entry);
    const core::Variant value = read(place.branch, {}, place.leaf);
    return !value.isEmpty() && value.toBool();
}

float CertificateData::number(CertEntry entry) const {
    const Place& place = placeOf(entry);
    const core::Variant value = read(place.branch, {}, place.leaf);
    return value.isNumeric() ? value.toFloat() : 0.0f;
}

void CertificateData::set(CertEntry entry, const core::Variant& value) {
    const Place& place = placeOf(entry);
    write(place.branch, {}, place.leaf, value);
}

QString CertificateData::EnergietraegerName(int lPos) const {
    // Ids outside 1 to 12 read as empty, while `setEnergietraegerName` fails on them.
    if (lPos < firstCarrier || lPos > lastCarrier)
        return {};
    const core::Variant value = read("Energietraeger", lPos, "Name");
    return value.isEmpty() ? QString() : withCrLf(value.toString());
}

void CertificateData::setEnergietraegerName(int lPos, const QString& sVal) {
    if (lPos < firstCarrier || lPos > lastCarrier)
        corelib::xml::fail("ZqXml has no leave: Name");
    write("Energietraeger", lPos, "Name", sVal);
}

void CertificateData::reloadVentilation(bool mechanical) {
    // Each `set` below raises `edited_`. Putting the earlier state back means that this reload
    // does not count as an edit, and that an edit made before it is not forgotten.
    const bool edited = edited_;
    set(CertEntry::MindestluftMech, mechanical);
    set(CertEntry::MindestluftAnders, false);
    set(CertEntry::MindestluftAndersText, QString());
    edited_ = edited;
}

QString EnergiebedarfHinweis() {
    return "Die angegebenen Werte des Jahres-Primärenergiebedarfs und des Endenergiebedarfs sind vornehmlich für die "
           "überschlägig vergleichende Beurteilung von Gebäuden und Gebäudenentwürfen vorgesehen. Sie wurden auf der "
           "Grundlage von Planunterlagen ermittelt. Sie erlauben nur bedingt Rückschlüsse auf den tatsächlichen "
           "Energiebedarf, weil die Berechnung dieser Werte auf normierte Randbedingungen etwa hinsichtlich des "
           "Klimas, der Heizdauer, der Innentemperaturen, des Luftwechsels, der solaren und internen Wärmegewinne "
           "und des Warmwasserbedarfs zugrunde liegen. Die normierten Randbedingungen sind für die Anlagentechnik in "
           "DIN V 4701-10 : 2001-02 Nr. 5 und im Übrigen in DIN V 4108-6 : 2000-11 Anhang D festgelegt. Die Angaben "
           "beziehen sich auf Gebäude und sind nur bedingt auf einzelne Wohnungen oder Gebäudeteile übertragbar.";
}

QString TransVerlustHinweis() {
    return "Die Angaben des Transmissionswärmeverlusts sind vornehmlich zur überschlägig vergleichenden Beurteilung "
           "von Gebäuden und Gebäudeentwürfen vorgesehen. Sie wurden auf der Grundlage von Planunterlagen ermittelt. "
           "Sie erlauben nur bedingt Rückschlüsse auf den tatsächlchen Energieverbrauch, weil sich die "
           "Randbedingungen weitgehend auf normierte Werte stützen, das Klima und die Nutzung nicht einbezogen sind "
           "und die Einflüsse von Lüftung, solaren und internen Gewinnen sowie die gesamte Anlagentechnik nicht "
           "Gegenstand der Berechnungen sind.";
}

// Gives the four address lines. Country "D", postcode "12345" and place "Town" make "D-12345
// Town"; without a country it is "12345 Town", as a separator is added only after something. The
// third line holds two rows, parted by CR LF.
std::array<QString, 4> responsibleFrom(const QString& contact, const QString& name, const QString& street,
                                       const QString& country, const QString& postcode, const QString& place,
                                       const QString& today) {
    QString town = country.trimmed();
    if (!town.isEmpty())
        town += "-";
    town += postcode.trimmed();
    if (!town.isEmpty())
        town += " ";
    town += place.trimmed();
    return {contact.trimmed(), name.trimmed(), street.trimmed() + crlf + town, today};
}

}  // namespace energymod
