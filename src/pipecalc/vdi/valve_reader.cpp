/*
 * Imports a product-data file line by line into the valve tables. `readLine` dispatches on the
 * record kind, and the record methods check that their parent lines came before, read the fields
 * in file order, refuse duplicate keys and append rows. Checks that span several lines wait: type
 * data and presettings until the nominal size ends, article numbers until the product ends. The
 * first error leaves by an exception, so the caller has to supply the transaction, as `readVDI`
 * does. `groupRowsByKey` follows `read` and reports the presettings that were generated on the
 * way.
 */
#include "pipecalc/vdi/valve_reader.h"

#include "pipecalc/vdi/tga_key.h"

#include "platform/core/locale.h"

#include <QFile>

#include <cmath>

namespace pipecalc {
namespace {

const QString errorPrefix = "VdiOReadError";
constexpr double perHour = 3600;  // m³/h in m³/s
constexpr double pascalPerMillibar = 100;
constexpr double metresPerMillimetre = 0.001;
constexpr std::uint32_t progressEvery = 1000;
// These two bounds follow the fields of the article key: two digits for most levels, four for
// level 700.
constexpr std::int32_t largestLevel = 99;
constexpr std::int32_t largestValveIndex = 9999;
constexpr std::int32_t largestAccessory = 999;
constexpr std::int32_t largestVectorValue = 999;
constexpr int makerNameField = 30;
constexpr int valveIndexLevel = 700;
// Keeps a generated setting from landing on the given upper one through rounding.
constexpr double sameSetting = 1e-6;
// Smaller steps are raised to this, which limits how many rows one gap can produce.
constexpr double smallestStep = 0.1;
// Far beyond any value of a valve, and a float still holds it after the largest unit factor.
constexpr double largestValue = 1e30;

// The short English text that travels in the exception; `causeText` supplies the localized
// sentence for the user.
QString textOf(std::int32_t type) {
    switch (type) {
    case ErrWrongRecordOrder: return "Wrong record order";
    case ErrWrongValue: return "Wrong value";
    case ErrDuplicateKey: return "Duplicate key";
    case ErrWrongTgaNumber: return "Wrong TGA number";
    case ErrMissingTypeData: return "Missing type data";
    case ErrCutVector: return "Vector cut short";
    default: return corelib::vdiErrorText(type);
    }
}

// `position` matters for a wrong character alone: at 0 it concerns the record type, elsewhere a
// field.
QString causeText(std::int32_t type, std::uint32_t position) {
    using core::localized;
    switch (type) {
    case corelib::ErrHerstEmpty:
        return localized("Die Kurzbezeichnung des Herstellers ist leer.", "The maker's short name is empty.");
    case corelib::ErrTerminated: return localized("Das Einlesen wurde abgebrochen.", "The reading was stopped.");
    case corelib::ErrLineTooLong:
        return localized("Die Zeile ist länger als %1 Zeichen.", "The line is longer than %1 characters.")
            .arg(corelib::VdiLexer::maxLineLength);
    case corelib::ErrUnknownRecordType: return localized("Die Satzart ist unbekannt.", "The record type is unknown.");
    case corelib::ErrNumberFormat:
        return localized("Die Zahl ist falsch geschrieben.", "The number is written wrongly.");
    case corelib::ErrStringFormat: return localized("Der Text ist zu lang.", "The text is too long.");
    case corelib::ErrWrongCharacter:
        return position == 0 ? localized("Die Satzart ist falsch geschrieben.", "The record type is written wrongly.")
                             : localized("Das Feld enthält ein Zeichen, das kein Text enthalten kann: die Datei ist "
                                         "beschädigt.",
                                         "The field holds a character that no text can hold: the file is damaged.");
    case ErrWrongValue:
        return localized("Der Wert fehlt oder liegt außerhalb seines Bereichs.",
                         "The value is missing or out of its range.");
    case ErrDuplicateKey:
        return localized("Derselbe Satz steht schon weiter oben in der Datei.",
                         "The same record stands higher up in the file.");
    case ErrWrongTgaNumber: return localized("Die TGA-Nummer ist falsch.", "The TGA number is wrong.");
    case ErrMissingTypeData:
        return localized("Der Nennweite fehlen die Einstellungen, die ihr Ventiltyp braucht.",
                         "The nominal size lacks the settings that its valve type needs.");
    case ErrCutVector:
        return localized("Die Zeile bricht mitten in ihrem Vektor ab: die Datei ist abgeschnitten oder beschädigt.",
                         "The line ends in the middle of its vector: the file is cut or damaged.");
    default: return textOf(type);
    }
}

QString parentText(std::int32_t kind) {
    using core::localized;
    switch (kind) {
    case 10:
        return localized("Über der Zeile fehlt die Zeile 010 des Herstellers.",
                         "The maker's line 010 is missing above it.");
    case 100:
        return localized("Über der Zeile fehlt die Zeile 100 ihrer Hauptgruppe.",
                         "The line 100 of its main group is missing above it.");
    case 110:
        return localized("Über der Zeile fehlt die Zeile 110 ihres Produkts.",
                         "The line 110 of its product is missing above it.");
    // Stands for 700, the remaining parent that `failOrder` is called with.
    default:
        return localized("Über der Zeile fehlt die Zeile 700 ihrer Nennweite.",
                         "The line 700 of its nominal size is missing above it.");
    }
}

/// Adds a row that is new: the maker's old rows are gone and the keys of the file are checked for duplicates.
template <class Row>
void append(corehub::RowTable<Row>& table, const Row& row) {
    const corelib::RecordsetPtr& recordset = table.recordset();
    // The recordset carries one typed record as its buffer: it is filled first, then appended. The
    // cast to a reference throws if the table holds another record type.
    dynamic_cast<corehub::RowRecord<Row>&>(*recordset->attached()).row() = row;
    recordset->appendZqBaseObj();
}

/// The kinds of lines that the valve catalogue has no table for.
bool isSkipped(std::int32_t kind) {
    // These kinds are passed over before their parents or sub-number are checked, whereas a kind
    // that is neither listed here nor handled stops the import.
    return kind == 600 || kind == 610 || kind == 720 || kind == 810 || kind == 850 || kind == 860 || kind == 920 ||
           kind == 960 || kind == 970;
}

}  // namespace

// The maker code is cut to `makerCodeLength` and then loses its trailing blanks, so that it equals
// the key values stored in the tables.
Rc_VDIo_3805_Read_t_::Rc_VDIo_3805_Read_t_(QByteArray content, const QString& sHerst, ValveCatalogue& catalogue,
                                           WillReadVdi events)
    : lexer_(std::move(content), errorPrefix),
      herst_(sHerst.left(makerCodeLength).leftJustified(makerCodeLength, u' ')), catalogue_(&catalogue),
      events_(std::move(events)) {
    lexer_.refuseControlCharacters();
    // The catalogue keeps its texts without trailing blanks.
    while (herst_.endsWith(u' '))
        herst_.chop(1);
}

// The refusal's text carries the cause for the user; the technical message goes into the
// description.
VdiFileRefusal::VdiFileRefusal(const QString& path, const QString& cause, const QString& message)
    : core::Refusal(core::refusedFile(path, cause).text()) {
    setDescription(message);
}

QString Rc_VDIo_3805_Read_t_::causeOf(const corelib::VdiError& error) const {
    const std::int32_t type = error.type();
    const QString cause = type == ErrWrongRecordOrder ? parentText(missingParent_) : causeText(type, error.getPos());
    QString place;
    if (error.getLine() != 0 && error.getPos() != 0)
        place = core::localized("Zeile %1, Position %2: ", "Line %1, position %2: ")
                    .arg(error.getLine())
                    .arg(error.getPos());
    else if (error.getLine() != 0)
        place = core::localized("Zeile %1: ", "Line %1: ").arg(error.getLine());
    // The closing sentence relies on the reader running inside a transaction.
    return place + cause + core::localized(" Der Katalog bleibt, wie er war.", " The catalogue stays as it was.");
}

void Rc_VDIo_3805_Read_t_::report(int indexHI, const QString& textHI, int indexHII, const QString& textHII,
                                  int line) const {
    if (events_)
        events_(herst_, indexHI, textHI, indexHII, textHII, line);
}

void Rc_VDIo_3805_Read_t_::read() {
    read_ = true;
    if (herst_.trimmed().isEmpty())
        corelib::throwError(corelib::VdiError(errorPrefix, corelib::ErrHerstEmpty, 0, 0));
    while (lexer_.nextLine()) {
        readLine();
        if (lexer_.line() % progressEvery == 0)
            report(indexHI_, textHI_, indexHII_, textHII_, static_cast<int>(lexer_.line()));
    }
    // No further line closes the last product, so the end of the file must: otherwise its article
    // numbers would go unchecked and the presettings of its last size would not be written.
    endProduct();
}

void Rc_VDIo_3805_Read_t_::readLine() {
    const std::int32_t kind = lexer_.kind();
    const std::int32_t sub = lexer_.subNumber();
    if (isSkipped(kind))
        return;
    // Kind 710 uses its sub-number to choose a table; for the other kinds handled below, a
    // sub-number other than 0 makes the record type unknown.
    if (kind == 710)
        return read710(sub);
    if (sub != 0)
        lexer_.fail(corelib::ErrUnknownRecordType);
    switch (kind) {
    case 10: return read010();
    case 100: return read100();
    case 110: return read110();
    case 160: return read160();
    case 200:
    case 300:
    case 400:
    case 500: return readVariant(kind);
    case 250:
    case 350:
    case 450:
    case 550: return readVariantKind(kind);
    case 260:
    case 360:
    case 460:
    case 560: return readVariantVector(kind);
    case 700: return read700();
    case 760: return read760();
    case 800: return read800();
    case 900: return read900();
    default: lexer_.fail(corelib::ErrUnknownRecordType);
    }
}

// Takes the place explicitly, for errors that show only after their line has passed; `failHere`
// uses the current line.
void Rc_VDIo_3805_Read_t_::fail(std::int32_t type, const QString& text, std::uint32_t line,
                                std::uint32_t position) const {
    corelib::throwError(corelib::VdiError(errorPrefix, type, text, line, position));
}

void Rc_VDIo_3805_Read_t_::failHere(std::int32_t type, std::uint32_t position) const {
    fail(type, textOf(type), lexer_.line(), position);
}

void Rc_VDIo_3805_Read_t_::require() {
    // A number left out, or a line cut off before it, would read as 0 and pass for a value.
    if (lexer_.nextFieldEmpty())
        failHere(ErrWrongValue, lexer_.position());
}

double Rc_VDIo_3805_Read_t_::number() {
    require();
    // Taken before the read, which moves on to the next field, so that the error points at the
    // field at fault.
    const std::uint32_t position = lexer_.position();
    const double value = lexer_.readN();
    // The catalogue keeps its values as floats in SI units: a value that would turn infinite there is none.
    if (std::abs(value) > largestValue)
        failHere(ErrWrongValue, position);
    return value;
}

std::int32_t Rc_VDIo_3805_Read_t_::whole(std::int32_t least, std::int32_t most) {
    const std::uint32_t position = lexer_.position();
    const double value = number();
    // Accepts 2.0 but refuses 2.5. The range is checked before the cast, because converting a
    // double that does not fit the integer type is undefined.
    if (value != std::trunc(value) || value < least || value > most)
        failHere(ErrWrongValue, position);
    return static_cast<std::int32_t>(value);
}

// With `strictly` the bound itself is refused: a nominal size of 0 fails, while a step of 0
// passes.
double Rc_VDIo_3805_Read_t_::atLeast(double least, bool strictly) {
    const std::uint32_t position = lexer_.position();
    const double value = number();
    if (strictly ? value <= least : value < least)
        failHere(ErrWrongValue, position);
    return value;
}

// Callers pass 0 where they check the length themselves, as for the date and the article number.
QString Rc_VDIo_3805_Read_t_::text(int maxLen) {
    // Present, though it may be empty: a line cut off before its texts is refused.
    if (!lexer_.hasField())
        failHere(ErrWrongValue, lexer_.position());
    return lexer_.readA(maxLen);
}

std::int32_t Rc_VDIo_3805_Read_t_::optionalWhole(std::int32_t most) {
    if (lexer_.nextFieldEmpty()) {
        // The empty field still has to be stepped over, or the next read would meet it again.
        lexer_.skip();
        return 0;
    }
    return whole(0, most);
}

template <int Size>
void Rc_VDIo_3805_Read_t_::vector(VdiVector<Size>& target) {
    // A line may leave its vector out, or give its values alone, or both values and flags; anything between is
    // a line cut in its middle.
    const std::size_t left = lexer_.fieldsLeft();
    // With a `Size` of 10, a line may have 0, 10, or 20 and more fields left; 13 are refused, and
    // the position reported lies 13 further on, where the line breaks off.
    if (left != 0 && left != std::size_t{Size} && left < std::size_t{2 * Size})
        failHere(ErrCutVector, lexer_.position() + static_cast<std::uint32_t>(left));
    for (std::int32_t& value : target.Vec)
        value = optionalWhole(largestVectorValue);
    // When the line gives values alone, the flags read as empty fields and become false.
    for (bool& fixed : target.fix)
        fixed = optionalWhole(1) == 1;
}

void Rc_VDIo_3805_Read_t_::failOrder(std::int32_t parent) const {
    // Kept for `causeOf`, because the exception carries the error type and place but not which
    // parent was missing.
    missingParent_ = parent;
    failHere(ErrWrongRecordOrder, 1);
}

void Rc_VDIo_3805_Read_t_::requireMaker() const {
    if (!makerRead_)
        failOrder(10);
}

void Rc_VDIo_3805_Read_t_::requireProduct() const {
    requireMaker();
    // Product numbers start at 1, so 0 means that no 110 line has followed the last 100 line.
    if (indexHII_ == 0)
        failOrder(110);
}

void Rc_VDIo_3805_Read_t_::requireValve() const {
    requireProduct();
    // A 110 line closes the open size, so a 710 or 760 line directly after it fails here.
    if (!valve_)
        failOrder(700);
}

// The caller picks the set by how far a key must be unique: within the maker, the main group, the
// product or the nominal size.
void Rc_VDIo_3805_Read_t_::unique(std::set<Key>& keys, const Key& key) const {
    if (!keys.insert(key).second)
        failHere(ErrDuplicateKey, 1);
}

std::set<Rc_VDIo_3805_Read_t_::Key>& Rc_VDIo_3805_Read_t_::valveKeys() {
    // Only after `requireValve`.
    return valve_->keys;
}

void Rc_VDIo_3805_Read_t_::read010() {
    // A second 010 line would otherwise delete everything that the lines since the first one have
    // stored.
    if (makerRead_)
        failHere(ErrDuplicateKey, 1);
    VdiMaker maker{.HsKurz = herst_};
    maker.Nummer = whole(0, std::numeric_limits<std::int32_t>::max());
    maker.Name = text(makerNameField);
    const std::uint32_t datePosition = lexer_.position();
    maker.Datum = text(0);
    // An empty date passes; otherwise it must be exactly `dateLength` digits. The form is checked,
    // not whether such a day exists.
    const bool date =
        maker.Datum.isEmpty() || (maker.Datum.size() == dateLength &&
                                  std::ranges::all_of(maker.Datum, [](QChar c) { return c >= u'0' && c <= u'9'; }));
    if (!date)
        failHere(ErrWrongValue, datePosition);
    maker.Bemerkung = text(remarkLength);
    // Whatever the catalogue held of the maker goes, with all below it.
    const corelib::RecordsetPtr makers = catalogue_->makers.recordset();
    // Has to happen before the append, or the new maker row would be deleted along with the old
    // ones.
    if (makers->readBlockOf({herst_}))
        makers->del();
    append(catalogue_->makers, maker);
    makerRead_ = true;
}

void Rc_VDIo_3805_Read_t_::read100() {
    requireMaker();
    // Must run before `indexHI_` changes, since `endValve` uses it to tell whether the size being
    // closed is one-pipe.
    endProduct();
    VdiMainGroup group{.HsKurz = herst_};
    group.IndexHI = whole(1, largestLevel);
    group.Bez = text(nameLength);
    unique(makerKeys_, {100, group.IndexHI, 0});
    append(catalogue_->mainGroups, group);
    indexHI_ = group.IndexHI;
    textHI_ = group.Bez;
    // Product numbers may repeat in another main group, so this set starts afresh, while
    // `makerKeys_` lasts for the whole file.
    groupKeys_.clear();
    indexHII_ = 0;
    textHII_.clear();
}

void Rc_VDIo_3805_Read_t_::read110() {
    requireMaker();
    if (indexHI_ == 0)
        failOrder(100);
    endProduct();
    const std::int32_t index = whole(1, largestLevel);
    const VdiProduct row{{herst_, indexHI_, index}, text(nameLength)};
    // Product numbers are checked in the set of the group; `productKeys_` was just emptied by
    // `endProduct` and could not show a repeat.
    unique(groupKeys_, {110, index, 0});
    append(catalogue_->products, row);
    indexHII_ = index;
    textHII_ = row.Bez;
    report(indexHI_, textHI_, indexHII_, textHII_, static_cast<int>(lexer_.line()));
}

void Rc_VDIo_3805_Read_t_::read160() {
    requireProduct();
    VdiProductVector row{.key = product()};
    // Fields must be read in the order of the line, since each read moves the lexer on.
    row.Index = whole(1, largestLevel);
    row.Bez = text(nameLength);
    vector(row.vector);
    unique(productKeys_, {160, 0, row.Index});
    append(catalogue_->productVectors, row);
}

void Rc_VDIo_3805_Read_t_::readVariant(std::int32_t kind) {
    requireProduct();
    VdiVariant row{.key = product(), .Satzart = kind / 100};
    row.IndexPr = whole(1, largestLevel);
    row.Bez = text(nameLength);
    // The leading 500 stands for all four kinds, and `Satzart` tells them apart: number 5 on a 200
    // line is {500, 2, 5}, on a 300 line {500, 3, 5}, so both may occur in one product.
    unique(productKeys_, {500, row.Satzart, row.IndexPr});
    append(catalogue_->variants, row);
}

void Rc_VDIo_3805_Read_t_::readVariantKind(std::int32_t kind) {
    requireProduct();
    // Integer division drops the rest: 250 gives 2, the same `Satzart` as a 200 line.
    VdiVariantKind row{.key = product(), .Satzart = kind / 100};
    row.Index = whole(1, largestLevel);
    row.Bez = text(nameLength);
    unique(productKeys_, {550, row.Satzart, row.Index});
    append(catalogue_->variantKinds, row);
}

void Rc_VDIo_3805_Read_t_::readVariantVector(std::int32_t kind) {
    requireProduct();
    VdiVariantVector row{.key = product(), .Satzart = kind / 100};
    row.Index = whole(1, largestLevel);
    row.Bez = text(nameLength);
    vector(row.vector);
    unique(productKeys_, {560, row.Satzart, row.Index});
    append(catalogue_->variantVectors, row);
}

void Rc_VDIo_3805_Read_t_::read700() {
    requireProduct();
    // The size before is closed first, so a fault in it is raised before this line's fields are
    // read.
    endValve();
    VdiValveBasics row{.key = product()};
    row.IndexPr = whole(1, largestValveIndex);
    // Values change to SI units here: 15 mm becomes 0.015 m, 3.6 m³/h becomes 0.001 m³/s and 100
    // mbar becomes 10000 Pa. The lookup by nominal size compares in metres.
    row.DN = static_cast<float>(atLeast(0, true) * metresPerMillimetre);
    row.kvs = static_cast<float>(atLeast(0, false) / perHour);
    row.Diff = static_cast<float>(atLeast(0, false) * pascalPerMillibar);
    row.ArmaTyp = whole(RcVdiVentType_Therm, lastValveType);
    unique(productKeys_, {700, 0, row.IndexPr});
    append(catalogue_->valveBasics, row);
    // The line is remembered because missing type data shows only when the size ends, by which
    // time the lexer has moved on.
    valve_ = ValveState{.indexPr = row.IndexPr, .type = row.ArmaTyp, .line = lexer_.line()};
    // `endProduct` looks up level 700 of the product's article numbers in this set.
    productValves_.insert(row.IndexPr);
}

void Rc_VDIo_3805_Read_t_::read710(std::int32_t subNumber) {
    if (subNumber < 1 || subNumber > 5)
        lexer_.fail(corelib::ErrUnknownRecordType);
    requireValve();
    const VdiValveKey id{product(), valve_->indexPr, whole(1, largestLevel)};
    // The sub-number is part of the key, so the same index may occur once under each of the five
    // sub-numbers.
    unique(valveKeys(), {710, subNumber, id.Index});
    switch (subNumber) {
    case 1: {
        VdiTypeDataA row{.id = id};
        row.RegDiff = static_cast<float>(atLeast(0, false));
        row.EinstA = text(settingNameLength);
        // A setting may be negative and has no lower bound, unlike its step.
        row.FEinstA = static_cast<float>(number());
        row.SchrittA = static_cast<float>(atLeast(0, false));
        row.kvBypass = static_cast<float>(atLeast(0, false) / perHour);
        row.kv = static_cast<float>(atLeast(0, true) / perHour);
        row.PMax = static_cast<float>(atLeast(0, false) * pascalPerMillibar);
        // Written when the valve ends, with the presettings between them.
        valve_->rows.push_back(row);
        // `endValve` holds the counts `a` to `d` against what the valve type needs.
        ++valve_->a;
        break;
    }
    case 2: {
        VdiTypeDataB row{.id = id};
        row.PSoll = static_cast<float>(atLeast(0, true) * pascalPerMillibar);
        row.EinstB = text(settingNameLength);
        row.FEinstB = static_cast<float>(number());
        row.SchrittB = static_cast<float>(atLeast(0, false));
        append(catalogue_->typeB, row);
        ++valve_->b;
        break;
    }
    case 3: {
        VdiTypeDataC row{.id = id};
        row.kv = static_cast<float>(atLeast(0, true) / perHour);
        row.kvSchr = static_cast<float>(atLeast(0, false) / perHour);
        // Read without a lower bound, so a negative pressure is kept, unlike in `PSoll` or
        // `PWirk`.
        row.PAbw = static_cast<float>(number() * pascalPerMillibar);
        row.EinstC = text(settingNameLength);
        row.FEinstC = static_cast<float>(number());
        row.SchrittC = static_cast<float>(atLeast(0, false));
        row.VMax = static_cast<float>(atLeast(0, false) / perHour);
        append(catalogue_->typeC, row);
        ++valve_->c;
        break;
    }
    case 4: {
        VdiTypeDataD row{.id = id};
        row.Soll = static_cast<float>(atLeast(0, true) / perHour);
        row.EinstD = text(settingNameLength);
        row.FEinstD = static_cast<float>(number());
        row.SchrittD = static_cast<float>(atLeast(0, false));
        row.PWirk = static_cast<float>(atLeast(0, false) * pascalPerMillibar);
        append(catalogue_->typeD, row);
        ++valve_->d;
        break;
    }
    default: {
        // Sub-number 5, the one left after the check at the top. Fittings are not counted, as
        // `endValve` demands none.
        VdiFitting row{.id = id};
        row.RohrMat = text(2);
        row.RMatBez = text(20);
        row.IndAnsch = whole(0, largestAccessory);
        row.IndGeh = whole(0, largestAccessory);
        row.IndOber = whole(0, largestAccessory);
        row.DNAussen = static_cast<float>(atLeast(0, false) * metresPerMillimetre);
        row.Staerke = static_cast<float>(atLeast(0, false) * metresPerMillimetre);
        row.Anzahl = whole(0, largestAccessory);
        vector(row.vector);
        append(catalogue_->fittings, row);
        break;
    }
    }
}

void Rc_VDIo_3805_Read_t_::read760() {
    requireValve();
    VdiValveVector row{.id = {product(), valve_->indexPr, whole(1, largestLevel)}};
    row.ZubBez = text(nameLength);
    vector(row.vector);
    // Shares its set with the 710 lines of the size; the leading 760 keeps the two apart.
    unique(valveKeys(), {760, 0, row.id.Index});
    append(catalogue_->valveVectors, row);
}

void Rc_VDIo_3805_Read_t_::read800() {
    requireProduct();
    const std::uint32_t position = lexer_.position();
    const QString key = text(0);
    // Every level is digits or all question marks: no blank, no sign.
    const bool plain = std::ranges::all_of(key, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'?'; });
    // The key must name the product it stands under: in main group 1, product 5, it starts with
    // "0105". Question marks in these two levels read as `tgaAnyValue` and are refused too.
    if (!plain || key.size() != tgaKeyLength || vdiGetKeyLevel(100, key) != indexHI_ ||
        vdiGetKeyLevel(110, key) != indexHII_)
        failHere(ErrWrongTgaNumber, position);
    for (const int level : {160, 200, 250, 260, 300, 350, 360, 400, 450, 460, 500, 550, 560, 700, 760}) {
        // With only digits and question marks left, this catches mixed fields such as "1?"; a
        // field of question marks alone is an open level and passes.
        if (vdiGetKeyLevel(level, key) == tgaNoNumber)
            failHere(ErrWrongTgaNumber, position);
    }
    VdiTgaData data{.key = product(), .TgaNr = key};
    data.Text = text(remarkLength);
    data.ZusData = text(remarkLength);
    if (!productArticles_.insert(key).second)
        failHere(ErrDuplicateKey, 1);
    append(catalogue_->tgaNumbers, VdiTgaNumber{product(), key});
    append(catalogue_->tgaData, data);
    // Set aside for `endProduct`, since the 700 line that the key refers to may still follow
    // within the product.
    productTgas_.push_back({key, lexer_.line()});
}

void Rc_VDIo_3805_Read_t_::read900() {
    // Needs the maker alone and leaves the open product and size untouched, so the line may stand
    // between their lines.
    requireMaker();
    VdiAccessory row{.HsKurz = herst_};
    row.IndexZub = whole(1, largestAccessory);
    row.Text = text(remarkLength);
    unique(makerKeys_, {900, row.IndexZub, 0});
    append(catalogue_->accessories, row);
}

void Rc_VDIo_3805_Read_t_::endValve() {
    if (!valve_)
        return;
    // Taken out and reset at once, so that a further call before the next 700 line does nothing.
    const ValveState valve = std::move(*valve_);
    valve_.reset();
    // In main group 1 the type given on the 700 line is overridden: whatever it says, the size
    // needs at least one A row.
    const std::int32_t type = indexHI_ == 1 ? RcVdiVentType_Einrohr : valve.type;
    bool complete = true;
    // `DiffMitDurch`, for example, needs at least one row each of B, C and D. A type that is not
    // listed counts as complete.
    switch (type) {
    case RcVdiVentType_Therm:
    case RcVdiVentType_Verschr:
    case RcVdiVentType_Einrohr:
    case RcVdiVentType_Strangreg: complete = valve.a > 0; break;
    case RcVdiVentType_Diffdruck:
    case RcVdiVentType_Ueberstroem:
    case RcVdiVentType_DiffMitBegrenz: complete = valve.b > 0 && valve.c > 0; break;
    case RcVdiVentType_Durchregler: complete = valve.d > 0; break;
    case RcVdiVentType_DiffMitDurch:
    case RcVdiVentType_DiffUndBegrenz: complete = valve.b > 0 && valve.c > 0 && valve.d > 0; break;
    default: break;
    }
    if (!complete)
        fail(ErrMissingTypeData, textOf(ErrMissingTypeData), valve.line, 0);
    // A copy, because completion may replace the rows while `valve.rows` must still tell how many
    // the file gave.
    std::vector<VdiTypeDataA> rows = valve.rows;
    const std::size_t generated = RcVdiODA_710_t_::completeValve(rows);
    for (const VdiTypeDataA& row : rows)
        append(catalogue_->typeA, row);
    // Rows are generated only between two given ones, so `rows` is not empty here and `front` is
    // valid.
    if (generated > 0)
        completions_.push_back({rows.front().id, valve.rows.size(), generated});
}

void Rc_VDIo_3805_Read_t_::reportCompletions() const {
    for (const Completion& completion : completions_)
        reportCompleted(completion.valve, completion.given, completion.generated);
}

// Packs the result into the arguments of the progress callback. Size 3 of product 1/5 with 4 given
// and 12 generated rows arrives as 3, "1/5", 12, "4" and the line -1, which sets it apart from
// progress at a real line.
void Rc_VDIo_3805_Read_t_::reportCompleted(const VdiValveKey& valve, std::size_t given, std::size_t generated) const {
    report(valve.IndexPr, QString("%1/%2").arg(valve.key.IndexHI).arg(valve.key.IndexHII), static_cast<int>(generated),
           QString::number(given), -1);
}

// Runs before a new main group or product and at the end of the file. With no product open, the
// lists are empty and it changes nothing.
void Rc_VDIo_3805_Read_t_::endProduct() {
    endValve();
    for (const TgaLine& tga : productTgas_) {
        // An article number that leaves level 700 open reads as `tgaAnyValue`, which is no size of
        // the product, so it is refused here.
        if (!productValves_.contains(vdiGetKeyLevel(valveIndexLevel, tga.key)))
            fail(ErrWrongTgaNumber, textOf(ErrWrongTgaNumber), tga.line, 1);
    }
    productTgas_.clear();
    // Left in place, the old sizes would let an article number of the next product pass although
    // its own size is missing.
    productValves_.clear();
    productKeys_.clear();
    productArticles_.clear();
}

// Fills the gap between neighbouring presettings of equal `RegDiff` with interpolated rows.
// Settings 1 and 2 with step 0.5 and kv 10 and 20 gain one row at 1.5 with kv 15. When nothing is
// generated, `rows` keeps its order and indexes.
std::size_t RcVdiODA_710_t_::completeValve(std::vector<VdiTypeDataA>& rows) {
    const auto bySetting = [](const VdiTypeDataA& a, const VdiTypeDataA& b) {
        return std::tie(a.RegDiff, a.FEinstA) < std::tie(b.RegDiff, b.FEinstA);
    };
    std::vector<VdiTypeDataA> valve = rows;
    // Puts rows of equal `RegDiff` side by side in rising order of setting, which the comparison
    // of neighbours below depends on.
    std::ranges::stable_sort(valve, bySetting);
    std::vector<VdiTypeDataA> generated;
    for (std::size_t i = 0; i + 1 < valve.size(); ++i) {
        const VdiTypeDataA& lower = valve[i];
        const VdiTypeDataA& upper = valve[i + 1];
        if (lower.RegDiff != upper.RegDiff || lower.SchrittA <= 0)
            continue;
        // The lower row's step governs the gap; a step of 0.05 is raised to 0.1.
        const double step = std::max<double>(lower.SchrittA, smallestStep);
        const double span = double(upper.FEinstA) - lower.FEinstA;
        // Each setting is worked out from the lower one instead of being summed up, so rounding
        // does not accumulate. With two equal settings the loop ends at k = 1, before a division
        // by a span of 0.
        for (int k = 1;; ++k) {
            const double setting = lower.FEinstA + k * step;
            if (setting >= upper.FEinstA - sameSetting)
                break;
            const double share = (setting - lower.FEinstA) / span;
            // What is not interpolated, such as `PMax`, comes from the lower row; the copied index
            // is replaced further down.
            VdiTypeDataA row = lower;
            row.EinstA.clear();
            row.FEinstA = static_cast<float>(setting);
            // A step of 0 keeps a later pass from generating rows above this one again.
            row.SchrittA = 0;
            row.kv = static_cast<float>(lower.kv + share * (double(upper.kv) - lower.kv));
            row.kvBypass = static_cast<float>(lower.kvBypass + share * (double(upper.kvBypass) - lower.kvBypass));
            generated.push_back(row);
        }
    }
    if (generated.empty())
        return 0;
    valve.insert(valve.end(), generated.begin(), generated.end());
    std::ranges::stable_sort(valve, bySetting);
    // Given rows are renumbered as well: with nine rows generated between them, the indexes 1 and
    // 2 become 1 and 11.
    std::int32_t index = 0;
    for (VdiTypeDataA& row : valve)
        row.id.Index = ++index;
    rows = std::move(valve);
    return generated.size();
}

void RcVdiODA_710_t_::groupRowsByKey(const Rc_VDIo_3805_Read_t_& reader) {
    // A reader completes each valve as it ends, and the pass only reports them; otherwise it completes the rows
    // that the reader did not read itself.
    if (reader.hasRead()) {
        reader.reportCompletions();
        return;
    }
    ValveCatalogue& catalogue = reader.catalogue();
    const std::vector<VdiTypeDataA> rows = catalogue.typeA.read({reader.maker()});
    auto begin = rows.begin();
    while (begin != rows.end()) {
        const auto sameValve = [&](const VdiTypeDataA& row) {
            return row.id.key == begin->id.key && row.id.IndexPr == begin->id.IndexPr;
        };
        // Takes one run of rows as one valve, so the rows of a size must stand together in `rows`.
        const auto end = std::find_if_not(begin, rows.end(), sameValve);
        std::vector<VdiTypeDataA> valve(begin, end);
        const std::size_t given = valve.size();
        if (const std::size_t generated = completeValve(valve); generated > 0) {
            const corelib::RecordsetPtr table = catalogue.typeA.recordset();
            // Completion renumbers the given rows too, so the whole block of the size is replaced.
            // `begin` points into the vector read above and stays valid while the table changes.
            if (table->readBlockOf(
                    {begin->id.key.HsKurz, begin->id.key.IndexHI, begin->id.key.IndexHII, begin->id.IndexPr}))
                table->delBlock();
            for (const VdiTypeDataA& row : valve)
                append(catalogue.typeA, row);
            reader.reportCompleted(begin->id, given, generated);
        }
        begin = end;
    }
}

void readVDI(corehub::CZqConnection& connection, const QString& sPath, const QString& sHerst,
             const WillReadVdi& willReadVDI) {
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly))
        throw VdiFileRefusal(sPath, core::localized("Sie lässt sich nicht öffnen.", "It cannot be opened."),
                             "couldn't open file");
    // The file is read whole before the transaction starts, so one that cannot be opened leaves
    // the catalogue untouched.
    QByteArray content = file.readAll();
    ValveCatalogue catalogue(connection);
    // One transaction spans the import, because the 010 line deletes the maker's old rows long
    // before the rest of the file has been checked.
    connection.transact([&] {
        Rc_VDIo_3805_Read_t_ reader(std::move(content), sHerst, catalogue, willReadVDI);
        try {
            reader.read();
        } catch (const corelib::VdiError& error) {
            // Translated while the reader still exists, since `causeOf` needs the missing parent
            // that it remembers.
            throw VdiFileRefusal(sPath, reader.causeOf(error), error.description());
        }
        RcVdiODA_710_t_::groupRowsByKey(reader);
    });
}

}  // namespace pipecalc
