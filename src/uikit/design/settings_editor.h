/// Lets a developer edit the settings of a form's bound controls, one column at a time.
#pragma once

#include "uikit/design/property_frame.h"
#include "uikit/grid/grid.h"

class QMenu;
class QSpinBox;

namespace uikit {

class CzqFormatPage;
class FieldChooser;

/// It writes into the controls' declarations: when applied, and when another control or column is chosen.
/// The form shows the result once it binds again.
class CCMPropPage final : public QWidget {
    Q_OBJECT
public:
    explicit CCMPropPage(const QString& databaseFolder, QWidget* parent = nullptr);

    /// Lists the declared controls whose names begin with "zq", and hides itself if there are none.
    /// With `bSameContainer` and no name, the control chosen so far stays chosen.
    void SetParams(const QWidgetList& colControls, const QString& sSelCtlName = {}, bool bSameContainer = false);
    /// Takes the host's changed state as its own, then stores the page. Storing leaves that state as it is: only
    /// showing a control or column again clears it. Throws, and stores nothing, if a number field holds something
    /// else.
    void ApplyChanges(bool bChanged);
    void Clear();

    /// The widest text that a value of this type and length can show.
    static QString GetMaxText(datalink::eTyp tTyp, int nMaxCountChar);
    static QString GetZqUnitCaption(const QString& sUnit) { return '[' + sUnit + ']'; }

Q_SIGNALS:
    void OnChanged(bool bChanged);

private:
    enum Source { NoSource, GivenSource, UnboundSource };

    // settings_editor_layout.cpp
    void addControlList(const forms::Panel& panel);
    void addFlags(const forms::Panel& panel);
    void addLimitsAndTexts(const forms::Panel& panel);
    void addColumnRow(const forms::Panel& panel);
    forms::LineEdit* edit(const forms::Panel& panel, const QString& name, const QString& caption);
    QCheckBox* check(const forms::Panel& panel, const QString& name, const QString& text, const QString& tip = {});

    // settings_editor.cpp
    Grid* grid() const { return qobject_cast<Grid*>(control_.data()); }
    bool hasPlainGrid() const { return grid() && !grid()->TreeModus(); }
    bool canPropose() const;
    Settings& settings() { return properties_.column(column_); }
    void SetChanged(bool changed);
    bool storeIfChanged();
    void chooseControl(int row);
    void showControl(QWidget* control);
    void chooseColumn(int column);
    void PropertiesToPage();
    void PageToProperties();
    void UpdateDSNumber();
    int sourceNumber() const;
    void warnAboutProposals(const Settings& edited);
    void computeWidth();

    // settings_editor_tools.cpp
    void addMenus(const forms::Panel& panel);
    void addTool(QMenu* menu, const QString& name, const QString& caption, forms::Action action,
                 const std::function<bool()>& enabled);
    void addToolTipTools(QMenu* menu, int number);
    void copyColumn();
    void pasteColumn();

    std::vector<QPointer<QWidget>> controls_;
    QPointer<QWidget> control_;
    datalink::CZQCMProperties properties_;  ///< of `control_`
    int row_ = -1;
    int column_ = 0;
    bool changed_ = false;

    QListWidget* list_;
    forms::Label* typeName_;
    forms::Options* source_;
    forms::LineEdit* sourceNumber_;
    FieldChooser* field_;
    CzqFormatPage* format_;
    QCheckBox* noProposals_;
    QCheckBox* locked_;
    QCheckBox* doubleClick_;
    QCheckBox* testMin_;
    QCheckBox* testMax_;
    QCheckBox* copyGroupData_;
    forms::LineEdit* min_;
    forms::LineEdit* max_;
    forms::LineEdit* acceptedKeys_;
    forms::LineEdit* refusedKeys_;
    forms::LineEdit* caption_;
    forms::LineEdit* plainToolTip_;
    forms::Panel columnRow_;
    QSpinBox* columnNumber_;
    forms::LineEdit* width_;
    QCheckBox* widthFixed_;
};

/// The control manager's property page, which holds the editor.
class PPzqCC final : public PropertyPage {
public:
    explicit PPzqCC(const QString& databaseFolder);

    /// Only the first call counts. Null stands for a manager in a report, which has no form to edit.
    void SelectionChanged(QWidget* form);
    void ApplyChanges() override;

private:
    CCMPropPage* editor_;
    forms::Label* refusal_;
    bool setUp_ = false;
};

}  // namespace uikit
