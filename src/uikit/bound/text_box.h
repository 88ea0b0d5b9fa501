/// Bound text fields: of one line or several, and of rich text.
#pragma once

#include "uikit/bound/bound_control.h"
#include "uikit/input/proposals.h"
#include "uikit/input/text_input.h"

namespace uikit {

/// A control that is locked by becoming read-only, and shows its unit behind it.
class BoundField : public BoundControl {
public:
    void Locked(bool bLocked) override;
    void Enabled(bool bEnabled) override;

protected:
    using BoundControl::BoundControl;

    virtual void SetLockedLook(bool bLocked);
    void showUnit();
};

/// What the two kinds of text field share.
class BoundText : public BoundField {
public:
    void RefreshCtl() override;
    void WriteValue() override;
    void WriteValueFocus() override;
    void perform(EditTool tool) override;

protected:
    BoundText(Kind kind, QWidget* edit, CzqControlManager& manager);

    /// The second half of binding, once the source is known.
    void prepareAndRead();
    /// `commit`, unless it is running already.
    void CommitText();
    virtual void commit() = 0;
    /// The user has put text in.
    virtual void noteInput() {}

    void SetLockedLook(bool bLocked) override;
    ToolStates toolStates() override;
    void lostFocus() override { CommitText(); }
    bool keyPressed(QKeyEvent& key) override;
    bool otherEvent(QEvent& event) override { return filterInput(event); }
    void contextMenuRequested() override;

    /// The stored value as the field would show it.
    QString storedText() const;
    /// Puts the text into the column's format and stores it if it differs; true if it was stored. A key column is
    /// left to the form unless `keyToo`.
    bool storeIfChanged(bool keyToo = false);
    TextInput& input() const { return *input_; }

private:
    bool filterInput(QEvent& event);
    bool canPaste() const;

    std::unique_ptr<TextInput> input_;
    QString settled_;  ///< the text as it was last read or stored
    bool committing_ = false;
};

/// A field for a number, a text, a date or a time. With one line it proposes earlier inputs.
class CzqTextBox final : public BoundText {
public:
    CzqTextBox(QWidget* edit, CzqControlManager& manager) : BoundText(Kind::TextBox, edit, manager) {}

    void ChangeUnit(const QString& sTypDerEinheit, int nID, bool bRedraw);
    /// Opens the list of proposals.
    void ShowIntelligence(bool bSort);
    void perform(EditTool tool) override;

private:
    void bind() override;
    void commit() override;
    void noteInput() override { typed_ = true; }
    ToolStates toolStates() override;
    void gotFocus() override;
    void lostFocus() override;
    bool keyPressed(QKeyEvent& key) override;
    bool otherEvent(QEvent& event) override;

    /// A single-line field that can be typed in is ready to be typed over.
    void selectAll();
    bool singleLineKey(QKeyEvent& key);
    void typeWithProposal(QChar typed);
    bool doubleClicked();
    bool CanPropose();
    bool HasDblClickAction();
    ProposalPlace proposalPlace();

    bool typed_ = false;                    ///< the text is the user's, and worth remembering
    bool clickedIn_ = false;                ///< the focus came with a click that has not been let go yet
    std::optional<QStringList> proposals_;  ///< read at the first key
};

/// A field that can show formatted text. Only the plain text is stored.
class CzqRTextBox final : public BoundText {
public:
    CzqRTextBox(QWidget* edit, CzqControlManager& manager) : BoundText(Kind::RichText, edit, manager) {}

private:
    void bind() override;
    void commit() override;
    void storeAndCalc();
    bool keyPressed(QKeyEvent& key) override;
    bool otherEvent(QEvent& event) override;
    void clicked();
    void contextMenuRequested() override;
};

}  // namespace uikit
