/// Names one element of the variants tree by its kind and keys.
///
///     CVLIndizes_t_ project;
///     CVLIndizes_t_ variant("V1");
///     CVLIndizes_t_ building("V1", evGebaeude);
///     CVLIndizes_t_ strand("V1", evStrangH, "Strang 1");
#pragma once

#include "corelib/records/field.h"
#include "energymod/tree/element.h"

namespace energymod {

class CVLIndizes_t_ {
public:
    CVLIndizes_t_() = default;
    /// A facade or strand without a name leaves the path at the variant.
    explicit CVLIndizes_t_(const QString& sVariante, ElemVar_t_ eSuccVariante = evPseudoNode,
                           const QString& sSuccVariante = {});

    /// Of the element that the path ends at.
    ElemVar_t_ kind() const;
    const QString& variant() const { return variant_; }
    /// The name of the variant, facade or strand that the path ends at; empty for the other kinds.
    const QString& name() const { return kind() == evVariante ? variant_ : key_; }
    /// That of the project is the project.
    CVLIndizes_t_ parent() const;
    /// `name` counts only for a kind that has one.
    CVLIndizes_t_ child(ElemVar_t_ childKind, const QString& name = {}) const;

    /// Whether both keys are empty, so that it names the project.
    bool IsInit() const { return variant_.isEmpty() && key_.isEmpty(); }
    /// The kind of the element below the variant.
    ElemVar_t_ GetSuccVariante() const { return successor_; }
    QString GetIndex(ElemVar_t_ ElemVar) const;
    /// Any kind but the variant also becomes the successor.
    void SetIndex(ElemVar_t_ ElemVar, const QString& sIndex = {});
    /// The keys of the element's record: variant, then facade, or plant and strand, as far as they apply.
    corelib::Values GetArrayIndizes() const;

    /// Keys compare as in the database.
    bool operator==(const CVLIndizes_t_& other) const;

private:
    QString variant_;
    QString key_;
    ElemVar_t_ successor_ = evPseudoNode;
};

}  // namespace energymod
