/// The descriptions of a plant's strands, stage by stage: transfer, distribution, storage and generation.
#pragma once

#include <QWidget>

#include <array>

class QPlainTextEdit;

namespace plant {
class C4701Strang;
}

namespace energymod {

class StrandDescriptions : public QWidget {
    Q_OBJECT
public:
    explicit StrandDescriptions(QWidget* parent = nullptr);

    /// Each description that `append` adds is preceded by the strand's name.
    bool bShowName = false;

    void clearForm();
    /// Appends the strand's four descriptions, each followed by an empty line; an empty one adds nothing.
    void append(const plant::C4701Strang& strand);
    QString text(int stage) const;

private:
    std::array<QPlainTextEdit*, 4> texts_{};
};

}  // namespace energymod
