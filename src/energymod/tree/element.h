/// The kinds of element in the variants tree: project → variants → building → facades, and plants → strands.
/// The mappings throw for a kind that they do not apply to.
#pragma once

#include <QString>

#include <cstdint>

namespace plant {
enum class PlantKind : std::int32_t;
}

namespace energymod {

/// The numbers are stored in the start configuration.
enum ElemVar_t_ : std::int32_t {
    evProjekt,
    evVariante,
    evFassade,
    evAnlageTW,  ///< the plants for hot water, heating and ventilation
    evAnlageH,
    evAnlageL,
    evStrangTW,  ///< one of their strands
    evStrangH,
    evStrangL,
    evGebaeude,
    evAnlage,           ///< all plants of a variant
    evPseudoNode = 99,  ///< nothing below the variant
};

bool IsElemVLAnlage(ElemVar_t_ kind);
bool IsElemVLStrang(ElemVar_t_ kind);
/// The building or the plants node.
bool IsElemVLVariantenTeil(ElemVar_t_ kind);
/// Named by the user, who may also rename, copy, move and delete it.
bool IsElemVLEditable(ElemVar_t_ kind);
bool ElemVLHasChildren(ElemVar_t_ kind);
/// Its children are of several kinds and are no records.
bool ElemVLHasFixChildren(ElemVar_t_ kind);
bool ElemVLWithOrderNum(ElemVar_t_ kind);

ElemVar_t_ ElemVLToParentElemVL(ElemVar_t_ kind);
ElemVar_t_ ElemVLToChildElemVL(ElemVar_t_ kind);

/// What stands before the key in a node's text.
QString ElemVLToNodeLabel(ElemVar_t_ kind);
QString ElemVLToText(ElemVar_t_ kind);
QString ElemVLToArticle(ElemVar_t_ kind, bool bUpper);
/// "existiert" or "existieren".
QString ElemVLToExistStr(ElemVar_t_ kind);

QString ElemVLToStrTab(ElemVar_t_ kind);
/// The column of the kind's own key, and its place among the table's keys.
QString ElemVLToStrIndex(ElemVar_t_ kind);
int ElemVLToZqRSKey(ElemVar_t_ kind);
/// "TW", "H" or "L", for a plant or a strand.
QString ElemVLToAnlage(ElemVar_t_ kind);

/// `None` for what is neither a plant nor a strand.
plant::PlantKind plantKindOf(ElemVar_t_ kind);
/// `evPseudoNode` for what is none of the three plants.
ElemVar_t_ plantElement(plant::PlantKind kind);
ElemVar_t_ strandElement(plant::PlantKind kind);

/// "Variante : V1"
QString IndexToNodeText(const QString& key, ElemVar_t_ kind);
/// What follows the first colon; all of a text that has none.
QString NodeTextToIndex(const QString& text);

/// A key without the blanks that pad it in a table.
QString unpadded(QString key);
/// Whether the database takes them for one key.
bool sameKey(const QString& left, const QString& right);

}  // namespace energymod
