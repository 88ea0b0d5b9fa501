/*
 * Turns operations on element paths into reads and writes of the variant, facade, plant and strand
 * records. A path supplies the keys, a seek with them positions the one recordset kept for that
 * kind, and the code that follows works on the record found there. Another seek or a children()
 * call in between can therefore change what it acts on. New, pasted and moved elements end in
 * place(), which rewrites the order numbers of their siblings.
 */
#include "energymod/tree/element_store.h"

#include "corehub/database/container.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/defaults.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"

namespace energymod {

using corelib::IZqRecordset;

std::vector<CVLIndizes_t_> CKeyVariante_t_::elements() const {
    std::vector<CVLIndizes_t_> named;
    for (const auto& [kind, name] : {std::pair(evFassade, m_sFassade), std::pair(evStrangTW, m_sTrinkwasser),
                                     std::pair(evStrangH, m_sHeizung), std::pair(evStrangL, m_sLueftung)})
        if (!name.trimmed().isEmpty())
            named.emplace_back(m_sVariante, kind, name);
    return named;
}

// A facade fits on a facade or on the building, a heating strand on a heating strand or the
// heating plant, but not on a strand for hot water.
bool canPlace(ElemVar_t_ element, ElemVar_t_ target) {
    return IsElemVLEditable(element) && (target == element || target == ElemVLToParentElemVL(element));
}

// Only the variant comes from the target: facade F1 of V1 placed at the building of V2 becomes F1
// of V2. A variant's path is just its own name.
CVLIndizes_t_ placedAt(const CVLIndizes_t_& element, const CVLIndizes_t_& target) {
    return target.child(element.kind(), element.name());
}

CVLCommon_t_::CVLCommon_t_(CData_t_& data)
    : data_(data), variants_(data.Variante()->clone()), facades_(data.EVCalc().Fassade()->clone()),
      plants_(data.Anlage()->clone()), strands_(data.Strang()->clone()) {}

IZqRecordset& CVLCommon_t_::GetElemVLZqRs(ElemVar_t_ eElemVL) const {
    if (!IsElemVLEditable(eElemVL))
        throw core::Error(
            QString("VLCommon->GetElemVLZqRs: Für das ElemVar %1 existiert kein ZqRecordset").arg(eElemVL));
    // Past the check above, what is neither a variant nor a facade is taken for a strand; the
    // three strand kinds share one recordset.
    return *(eElemVL == evVariante ? variants_ : eElemVL == evFassade ? facades_ : strands_);
}

std::vector<CVLIndizes_t_> CVLCommon_t_::children(const CVLIndizes_t_& parent) {
    if (parent.kind() == evVariante)
        return {parent.child(evGebaeude), parent.child(evAnlage)};
    if (parent.kind() == evAnlage && GetVisStraenge(parent.variant()))
        return {parent.child(evAnlageTW), parent.child(evAnlageL), parent.child(evAnlageH)};
    // The plants node gets here only when its variant shows no strands, and then has no children
    // even if plant records exist.
    if (parent.kind() == evAnlage || !ElemVLHasChildren(parent.kind()))
        return {};

    const ElemVar_t_ kind = ElemVLToChildElemVL(parent.kind());
    IZqRecordset& records = GetElemVLZqRs(kind);
    // Sorts by number and keeps equal numbers in reading order. Kinds without an order number all
    // get 0 and so stay as the table delivers them, and a duplicate number loses no element.
    std::multimap<int, CVLIndizes_t_> ordered;
    for (bool more = records.readBlockOf(parent.GetArrayIndizes()); more; more = records.Next())
        ordered.emplace(ElemVLWithOrderNum(kind) ? records.integer("OrderNum") : 0,
                        parent.child(kind, records.text(ElemVLToStrIndex(kind))));
    std::vector<CVLIndizes_t_> elements;
    for (const auto& [number, element] : ordered)
        elements.push_back(element);
    return elements;
}

bool CVLCommon_t_::hasRecords(const CVLIndizes_t_& parent) {
    if (!IsElemVLAnlage(parent.kind()) && parent.kind() != evGebaeude)
        throw core::Error(QString("VLCommon->hasRecords: Das ElemVar %1 hat keine Datensätze").arg(parent.kind()));
    IZqRecordset& records = GetElemVLZqRs(ElemVLToChildElemVL(parent.kind()));
    // Must stand before the read, which moves the recordset; the old position returns when the
    // guard goes out of scope.
    const corelib::KeepPosition keep(records);
    return records.readBlockOf(parent.GetArrayIndizes());
}

// Also positions the recordset: recordOf(), remove() and copyToClipboard() go on with the record
// found, while add() sets no keys itself and writes its new record under those of the failed seek.
bool CVLCommon_t_::exists(const CVLIndizes_t_& element) {
    return GetElemVLZqRs(element.kind()).seek(element.GetArrayIndizes());
}

// The result is the shared recordset of the kind, so it stands for this element only until the
// next seek in it.
IZqRecordset& CVLCommon_t_::recordOf(const CVLIndizes_t_& element) {
    if (!exists(element))
        throw core::Error("'" + element.name() + "' ist nicht mehr vorhanden.");
    return GetElemVLZqRs(element.kind());
}

bool CVLCommon_t_::GetVisStraenge(const QString& sVariante) {
    return data_.Projekt()->integer("eAnforderung") != energycalc::EV_NiedrigeTemperatur &&
           variants_->seek({sVariante}) && variants_->integer("eePArt") == energycalc::EV_EpBerechnen;
}

// Moves the variants recordset although it is const; an unknown variant gives false.
bool CVLCommon_t_::hasVentilation(const QString& sVariante) const {
    return variants_->seek({sVariante}) && variants_->integer("eLuftAnlage") != energycalc::EV_KeineAnlage;
}

bool CVLCommon_t_::canPlaceAt(const CVLIndizes_t_& element, const CVLIndizes_t_& target) const {
    // A variant ventilated through its windows has no ventilation strands: choosing that drops them, and the
    // new-element dialog makes none there. One pasted in would still be assessed, and credit the building with a fan
    // or a heat recovery that its balance does not have.
    return canPlace(element.kind(), target.kind()) && (element.kind() != evStrangL || hasVentilation(target.variant()));
}

// Existing elements are left alone, defaults included. With V1 present, a call for V1 and a new
// facade Nord adds just Nord.
void CVLCommon_t_::create(const CKeyVariante_t_& names) {
    const CVLIndizes_t_ variant(names.m_sVariante);
    IZqRecordset& facades = *data_.EVCalc().Fassade();
    data_.transact([&] {
        if (add(variant)) {
            WriteDefValuesVariante(data_, variant.name());
            // A named facade gets its defaults in the loop below, so this set is for a new variant
            // that comes without one.
            if (names.m_sFassade.trimmed().isEmpty())
                CreateDefFassaden(facades, variant.name());
        }
        for (const CVLIndizes_t_& element : names.elements()) {
            if (!add(element))
                continue;
            if (element.kind() == evFassade)
                CreateDefFassaden(facades, variant.name(), element.name());
            else
                data_.EVCalc4701().createDefaultStrang(variant.name(), plantKindOf(element.kind()), element.name());
        }
    });
}

// The result tells create() whether defaults are due. CreateAnlage() seeks in the plants alone, so
// the strand keys from exists() still hold at update().
bool CVLCommon_t_::add(const CVLIndizes_t_& element) {
    if (exists(element))
        return false;
    CreateAnlage(element);
    GetElemVLZqRs(element.kind()).update();
    // The parent is not among the siblings, which puts the element first.
    place(element, element.parent());
    return true;
}

/// A plant gets its record only with its first strand.
void CVLCommon_t_::CreateAnlage(const CVLIndizes_t_& element) {
    if (IsElemVLStrang(element.kind()) && !plants_->seek(element.parent().GetArrayIndizes()))
        plants_->update();
}

void CVLCommon_t_::rename(const CVLIndizes_t_& element, const QString& name) {
    IZqRecordset& record = recordOf(element);
    // Only the name changes, not the order number, so a numbered element keeps its place.
    record.setValue(ElemVLToZqRSKey(element.kind()), name);
    record.rename();
}

void CVLCommon_t_::remove(const CVLIndizes_t_& element) {
    if (!exists(element))
        return;
    data_.transact([&] {
        GetElemVLZqRs(element.kind()).del();
        // Closes the gap: when the second of 1, 2, 3 is deleted, the third becomes 2.
        RenumberOrderNum(children(element.parent()));
    });
}

void CVLCommon_t_::move(const CVLIndizes_t_& element, const CVLIndizes_t_& to, const CVLIndizes_t_& target) {
    data_.transact([&] {
        if (to != element) {
            // A strand that moves to another variant may be the first of its plant there, so the
            // plant record has to come before the strand's new keys.
            CreateAnlage(to);
            IZqRecordset& record = recordOf(element);
            record.setTemplate(to.GetArrayIndizes());
            record.rename();
            // Has to follow the rename: the old parent must no longer list the element, and
            // children() moves the recordset behind `record`.
            RenumberOrderNum(children(element.parent()));
        }
        place(to, target);
    });
    // Not reached when the transaction throws, so a failed move keeps the clipboard.
    globals_.ZqClipboard() = {};
}

// The element goes right behind `target`, or to the front if that is no sibling. With A, B, C,
// placing C at A gives A, C, B. Its record must exist already, since children() and the
// renumbering read it.
void CVLCommon_t_::place(const CVLIndizes_t_& element, const CVLIndizes_t_& target) {
    std::vector<CVLIndizes_t_> siblings = children(element.parent());
    std::erase(siblings, element);
    const auto before = std::ranges::find(siblings, target);
    siblings.insert(before == siblings.end() ? siblings.begin() : before + 1, element);
    RenumberOrderNum(siblings);
}

void CVLCommon_t_::RenumberOrderNum(const std::vector<CVLIndizes_t_>& siblings) {
    for (int number = 0; const CVLIndizes_t_& sibling : siblings) {
        // Siblings are of one kind, so a kind without order numbers ends this at the first one.
        if (!ElemVLWithOrderNum(sibling.kind()))
            return;
        IZqRecordset& record = recordOf(sibling);
        record.setValue("OrderNum", ++number);
        record.update();
    }
}

void CVLCommon_t_::copyToClipboard(const CVLIndizes_t_& element) {
    if (!exists(element))
        throw core::Error("Konnte den Record nicht mehr finden, der kopiert werden soll");
    IZqRecordset& record = GetElemVLZqRs(element.kind());
    globals_.ZqDbContainer().clearClipboards();
    record.addLineToClipboard(record.ActualPos());
    globals_.ZqClipboard() = {record.clone()};
}

std::optional<CVLIndizes_t_> CVLCommon_t_::clipboardElement() const {
    const applib::CZqClipboard& clipboard = globals_.ZqClipboard();
    // evStrangTW stands for all strands here, since they share a table; the kind is settled below
    // from the record's plant.
    for (const ElemVar_t_ kind : {evVariante, evFassade, evStrangTW}) {
        if (!clipboard.zqrs || clipboard.zqrs->TblName().compare(ElemVLToStrTab(kind), Qt::CaseInsensitive) != 0)
            continue;
        const corelib::RecordsetPtr copied = clipboard.zqrs->clone();
        if (!copied->copyFirstFromClipboard(*clipboard.zqrs))
            break;
        const bool isStrand = IsElemVLStrang(kind);
        // A strand record with V1, H and Strang 1 gives the path V1, evStrangH, Strang 1.
        return CVLIndizes_t_(copied->text("Variante"))
            .child(isStrand ? strandElement(plant::AnlageKeyStrToEnum(copied->text("Anlage"))) : kind,
                   copied->text(ElemVLToStrIndex(kind)));
    }
    return std::nullopt;
}

void CVLCommon_t_::paste(const CVLIndizes_t_& to, const CVLIndizes_t_& target) {
    const corelib::RecordsetPtr source = globals_.ZqClipboard().zqrs;
    IZqRecordset& records = GetElemVLZqRs(to.kind());
    data_.transact([&] {
        CreateAnlage(to);
        records.readBlockOf(to.parent().GetArrayIndizes());
        // Thrown inside the transaction, so that a plant record added just above does not stay
        // behind.
        if (!source || !records.copyFirstFromClipboard(*source))
            throw core::Error("Das ZqClipboard ist leer!");
        // Taken before setTemplate() replaces the keys, because updateFromClipboard() needs the
        // source's keys beside the new ones.
        const corelib::Values oldKeys = records.Template();
        records.setTemplate(to.GetArrayIndizes());
        records.updateFromClipboard(*source, oldKeys);
        place(to, target);
    });
}

}  // namespace energymod
