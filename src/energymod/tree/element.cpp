#include "energymod/tree/element.h"

#include "corelib/records/field.h"
#include "energymod/plant/choices.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace energymod {
namespace {

constexpr std::int32_t unknownTableError = core::errc::objectBase + 10000;

/// Null where a word does not apply to the kind.
struct Words {
    const char* label = nullptr;
    const char* text = nullptr;
    const char* article = nullptr;
    const char* table = nullptr;
    const char* column = nullptr;
    const char* plant = nullptr;
};

constexpr std::array<Words, evAnlage + 1> wordsByKind{{
    {"Projekt"},
    {"Variante", "Variante", "Die", "EV_Variante", "Variante"},
    {"Bauteile", "Bauteile", "Die", "EV_Fassade", "Fassade"},
    {"Gruppe", nullptr, nullptr, "EV_Anlage", "Anlage", "TW"},
    {"Gruppe", nullptr, nullptr, "EV_Anlage", "Anlage", "H"},
    {"Gruppe", nullptr, nullptr, "EV_Anlage", "Anlage", "L"},
    {"Strang", "Trinkwasser", "Das", "EV_Strang", "Strang", "TW"},
    {"Strang", "Heizung", "Die", "EV_Strang", "Strang", "H"},
    {"Strang", "Lüftung", "Die", "EV_Strang", "Strang", "L"},
    {"Gebäude", "Gebäude"},
    {"Anlage", "Anlage"},
}};

QString notAssignable(const char* routine, ElemVar_t_ kind) {
    return QString("modVLC->%1: Variantenlistenelement %2 kann nicht zugewiesen werden").arg(routine).arg(kind);
}

const char* word(ElemVar_t_ kind, const char* Words::*which) {
    return kind >= evProjekt && kind <= evAnlage ? wordsByKind[kind].*which : nullptr;
}

QString requiredWord(ElemVar_t_ kind, const char* Words::*which, const char* routine,
                     std::int32_t errorNumber = core::errc::application) {
    if (const char* found = word(kind, which))
        return found;
    throw core::Error(errorNumber, notAssignable(routine, kind));
}

ElemVar_t_ counted(ElemVar_t_ first, plant::PlantKind kind) {
    if (std::ranges::find(plant::plantKinds, kind) == plant::plantKinds.end())
        return evPseudoNode;
    return static_cast<ElemVar_t_>(first + plant::code(kind) - plant::code(plant::PlantKind::HotWater));
}

}  // namespace

bool IsElemVLAnlage(ElemVar_t_ kind) {
    return kind >= evAnlageTW && kind <= evAnlageL;
}

bool IsElemVLStrang(ElemVar_t_ kind) {
    return kind >= evStrangTW && kind <= evStrangL;
}

bool IsElemVLVariantenTeil(ElemVar_t_ kind) {
    return kind == evGebaeude || kind == evAnlage;
}

bool IsElemVLEditable(ElemVar_t_ kind) {
    return kind == evVariante || kind == evFassade || IsElemVLStrang(kind);
}

bool ElemVLHasChildren(ElemVar_t_ kind) {
    return kind == evProjekt || kind == evVariante || IsElemVLAnlage(kind) || IsElemVLVariantenTeil(kind);
}

bool ElemVLHasFixChildren(ElemVar_t_ kind) {
    return kind == evVariante || kind == evAnlage;
}

bool ElemVLWithOrderNum(ElemVar_t_ kind) {
    if (!IsElemVLEditable(kind))
        throw core::Error(notAssignable("ElemVLWithOrderNum", kind));
    return !IsElemVLStrang(kind);
}

ElemVar_t_ ElemVLToParentElemVL(ElemVar_t_ kind) {
    if (kind == evVariante)
        return evProjekt;
    if (kind == evFassade)
        return evGebaeude;
    if (IsElemVLAnlage(kind))
        return evAnlage;
    if (IsElemVLStrang(kind))
        return plantElement(plantKindOf(kind));
    if (IsElemVLVariantenTeil(kind))
        return evVariante;
    throw core::Error(kind == evProjekt ? "Hat kein Parent" : "Unbekannte ElemVar_t_");
}

ElemVar_t_ ElemVLToChildElemVL(ElemVar_t_ kind) {
    if (!ElemVLHasChildren(kind))
        throw core::Error(QString("%1 hat keine Kinder").arg(kind));
    if (ElemVLHasFixChildren(kind))
        throw core::Error(QString("%1 hat mehere fixe Kinder").arg(kind));
    return kind == evProjekt ? evVariante : kind == evGebaeude ? evFassade : strandElement(plantKindOf(kind));
}

QString ElemVLToNodeLabel(ElemVar_t_ kind) {
    if (const char* label = word(kind, &Words::label))
        return label;
    throw core::Error("Unbekanntes ElemVar_t_");
}

QString ElemVLToText(ElemVar_t_ kind) {
    return requiredWord(kind, &Words::text, "ElemVLToText");
}

QString ElemVLToArticle(ElemVar_t_ kind, bool bUpper) {
    const QString article = requiredWord(kind, &Words::article, "ElemVLToArticle");
    return bUpper ? article : article.toLower();
}

QString ElemVLToExistStr(ElemVar_t_ kind) {
    requiredWord(kind, &Words::text, "ElemVLToExistStr");
    return kind == evFassade ? "existieren" : "existiert";
}

QString ElemVLToStrTab(ElemVar_t_ kind) {
    return requiredWord(kind, &Words::table, "ElemVLToStrTab", unknownTableError);
}

QString ElemVLToStrIndex(ElemVar_t_ kind) {
    return requiredWord(kind, &Words::column, "ElemVLToStrIndex");
}

int ElemVLToZqRSKey(ElemVar_t_ kind) {
    if (!IsElemVLEditable(kind))
        throw core::Error(QString("Funktion ElemVLToZqRSKey: ElemVar '%1' kann nicht konvertiert werden.").arg(kind));
    return kind == evVariante ? 0 : kind == evFassade ? 1 : 2;
}

QString ElemVLToAnlage(ElemVar_t_ kind) {
    if (const char* key = word(kind, &Words::plant))
        return key;
    throw core::Error(QString("Für ElemVar %1 ist der Aufruf nicht möglich.").arg(kind));
}

plant::PlantKind plantKindOf(ElemVar_t_ kind) {
    for (const plant::PlantKind candidate : plant::plantKinds)
        if (kind == plantElement(candidate) || kind == strandElement(candidate))
            return candidate;
    return plant::PlantKind::None;
}

ElemVar_t_ plantElement(plant::PlantKind kind) {
    return counted(evAnlageTW, kind);
}

ElemVar_t_ strandElement(plant::PlantKind kind) {
    return counted(evStrangTW, kind);
}

QString IndexToNodeText(const QString& key, ElemVar_t_ kind) {
    return ElemVLToNodeLabel(kind) + " : " + unpadded(key);
}

QString NodeTextToIndex(const QString& text) {
    const qsizetype colon = text.indexOf(':');
    const QString key = text.mid(colon + 1);
    return colon >= 0 && key.startsWith(' ') ? key.mid(1) : key;
}

QString unpadded(QString key) {
    return core::withoutTrailingBlanks(std::move(key));
}

bool sameKey(const QString& left, const QString& right) {
    return corelib::compareKeyValues(core::Variant(unpadded(left)), core::Variant(unpadded(right))) == 0;
}

}  // namespace energymod
