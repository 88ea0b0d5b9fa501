/// Moves and stretches controls that were placed by hand, by a rule for each, when their parent grows.
///
///     ZQResizer resizer(this, "list\t2\t100\t50\t0\t0\rclose\t1\t2\r");
///     void resizeEvent(QResizeEvent*) override { resizer.Resize(); }
#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QWidgetList>

#include <array>
#include <optional>
#include <vector>

namespace uikit {

enum class eBehaviour { resNoResize, resNoResizeButMove, resResizeAndMove };
enum class eNoResizeButMove { resMoveWithWidth, resMoveWithHeight, resMoveWithWidthAndHeight };
using enum eBehaviour;
using enum eNoResizeButMove;

struct ResizeRule {
    QString CtlName;
    eBehaviour Behaviour = resNoResize;
    /// When only moving, the first is an `eNoResizeButMove`. Else they are the percentages of the parent's
    /// growth that go to width, height, left and top.
    std::array<int, 4> SpecifiedBehaviour{};
};
using ResizeRules = std::vector<ResizeRule>;

class ZQResizer : public QObject {
    Q_OBJECT
public:
    /// The text has a line for each rule, ended by a carriage return, with tabs between its six fields.
    explicit ZQResizer(QWidget* parent, QString ResizeCtlProperties = {});

    /// The first call only takes note of the rules and of the parent's size, below which nothing shrinks.
    /// A failure is shown.
    void Resize(const QWidgetList& ctls);
    /// For all named widgets inside the parent.
    void Resize() { Resize(controls()); }

    const QString& ResizeCtlProperties() const { return text_; }
    void setResizeCtlProperties(const QString& text) { text_ = text; }
    /// A rule for every control that the parent has now, in the order of their names.
    ResizeRules GetResizeCtlProperties() const;
    /// Keeps the rules that do something, and resets the others in `table`.
    void SetResizeCtlProperties(ResizeRules& table);

private:
    QWidgetList controls() const;
    QSize parentSize() const;
    void fitToControls(ResizeRules& table) const;
    void apply(const ResizeRule& rule, QWidget* control, QSize growth, const QWidgetList& ctls);
    void shift(QWidget* control, const std::array<int, 4>& percentages, QSize growth);

    QString text_;
    std::optional<ResizeRules> rules_;
    QSize startSize_;  ///< twips, like the next two
    QSize lastSize_;
    /// Half a pixel must not be rounded away at every step of a drag.
    QHash<const QWidget*, QRectF> places_;
};

}  // namespace uikit
