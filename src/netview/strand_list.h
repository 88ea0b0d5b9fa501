/// The strands of a calculated net beside the view: one row per strand, named by the consumer at its end, and the
/// chosen strand, which the view marks in the drawing whole (the consumer with its valves and every element of its
/// supply and return up to the active root) and the list gives by its calculation numbers, from the highest down:
/// for each number the element of the lowest id that bears it.
#pragma once

#include <QWidget>

#include <cstdint>

class QLabel;
class QSplitter;
class QTableWidget;

namespace netview {

class NetView;

class StrandList : public QWidget {
    Q_OBJECT
public:
    explicit StrandList(NetView& view, QWidget* parent = nullptr);

    /// Reads both lists anew from the net; the chosen strand stays chosen while its consumer is in the net.
    void refresh();
    /// Chooses the strand that ends at this consumer, or runs through this element; 0 clears the choice.
    void showStrand(std::uint32_t id);
    std::uint32_t strand() const { return nStrand; }
    QTableWidget* strands() const { return pStrands; }
    QTableWidget* elements() const { return pElements; }

Q_SIGNALS:
    /// An element of the strand was double-clicked.
    void elementChosen(std::uint32_t id);

protected:
    void showEvent(QShowEvent* event) override;
    /// Out of sight the list marks nothing: a strand marked in the drawing with no list beside it reads as a
    /// selection. The choice stays, and is marked again when the list is shown.
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Reads both lists from the net as it stands.
    void read();
    /// `marked`: whether the drawing shows marks now.
    void fillElements(bool marked);
    /// Gives the strands their columns' whole width beside the elements, until the user moves the split.
    void fitStrands();
    /// Gives the note the height the longer of its texts needs at the dock's width.
    void fitNote(int width);

    NetView& rView;
    std::uint32_t nStrand = 0;
    /// The net changed while the list was out of sight.
    bool bStale = false;
    /// The user has moved the split between the two lists.
    bool bSplitMoved = false;
    bool bFilling = false;  ///< the lists are being made: a move of the current row is none of the user's
    QLabel* pNote;
    QSplitter* pSplit;
    QTableWidget* pStrands;
    QTableWidget* pElements;
};

}  // namespace netview
