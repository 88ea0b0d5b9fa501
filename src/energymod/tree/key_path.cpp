/*
 * Holds a path as a variant key, the kind below the variant and a second key, and derives the
 * element's kind, parent and record keys from these three. Keys lose their padding on the way in,
 * and kinds without a name of their own keep the second key empty.
 */
#include "energymod/tree/key_path.h"

#include "platform/core/error.h"

namespace energymod {
namespace {

bool hasSecondKey(ElemVar_t_ kind) {
    return kind == evFassade || IsElemVLStrang(kind);
}

bool hasNoKey(ElemVar_t_ kind) {
    return IsElemVLAnlage(kind) || IsElemVLVariantenTeil(kind) || kind == evPseudoNode;
}

}  // namespace

CVLIndizes_t_::CVLIndizes_t_(const QString& sVariante, ElemVar_t_ eSuccVariante, const QString& sSuccVariante)
    : variant_(unpadded(sVariante)) {
    if (!hasSecondKey(eSuccVariante) && !hasNoKey(eSuccVariante))
        throw core::Error(QString("ElemVar_t_ %1 kann nicht eSuccVariante sein").arg(eSuccVariante));
    if (eSuccVariante == evPseudoNode && !sSuccVariante.isEmpty())
        throw core::Error("Wenn eSuccVariante = ElemVar_t_.evPseudoNode übergeben wurde, \r\n"
                          "dann muss das zweite Elemente im Übergabearray ein Leerstring sein.");
    // An unnamed facade or strand skips this and keeps evPseudoNode, so the path ends at the
    // variant.
    if (hasNoKey(eSuccVariante) || !sSuccVariante.isEmpty())
        SetIndex(eSuccVariante, sSuccVariante);
}

// An empty variant key means the project, whatever the successor is.
ElemVar_t_ CVLIndizes_t_::kind() const {
    return variant_.isEmpty() ? evProjekt : successor_ == evPseudoNode ? evVariante : successor_;
}

CVLIndizes_t_ CVLIndizes_t_::parent() const {
    if (kind() == evProjekt || kind() == evVariante)
        return {};
    const ElemVar_t_ above = ElemVLToParentElemVL(kind());
    // The constructor refuses evVariante, so a path that ends at the variant is asked for with
    // evPseudoNode.
    return CVLIndizes_t_(variant_, above == evVariante ? evPseudoNode : above);
}

CVLIndizes_t_ CVLIndizes_t_::child(ElemVar_t_ childKind, const QString& name) const {
    return childKind == evVariante ? CVLIndizes_t_(name) : CVLIndizes_t_(variant_, childKind, name);
}

QString CVLIndizes_t_::GetIndex(ElemVar_t_ ElemVar) const {
    if (ElemVar == evVariante)
        return variant_;
    if (hasSecondKey(ElemVar))
        return key_;
    if (hasNoKey(ElemVar))
        return {};
    throw core::Error(QString("Für %1 kann kein Index geholt werden.").arg(ElemVar));
}

void CVLIndizes_t_::SetIndex(ElemVar_t_ ElemVar, const QString& sIndex) {
    if (ElemVar == evVariante) {
        // Successor and second key stay, so a whole branch can be moved to another variant name.
        variant_ = unpadded(sIndex);
        return;
    }
    if (!hasSecondKey(ElemVar) && !hasNoKey(ElemVar))
        throw core::Error(QString("Für %1 kann kein Index gesetzt werden.").arg(ElemVar));
    key_ = hasSecondKey(ElemVar) ? unpadded(sIndex) : QString();
    successor_ = ElemVar;
}

// A heating strand gives V1, H, Strang 1. The building adds nothing to V1, so its keys select all
// facades of the variant; the project has no keys.
corelib::Values CVLIndizes_t_::GetArrayIndizes() const {
    if (variant_.isEmpty())
        return {};
    corelib::Values keys{variant_};
    if (IsElemVLAnlage(successor_) || IsElemVLStrang(successor_))
        keys.emplace_back(ElemVLToAnlage(successor_));
    if (hasSecondKey(successor_))
        keys.emplace_back(key_);
    return keys;
}

bool CVLIndizes_t_::operator==(const CVLIndizes_t_& other) const {
    return kind() == other.kind() && sameKey(variant_, other.variant_) && sameKey(key_, other.key_);
}

}  // namespace energymod
