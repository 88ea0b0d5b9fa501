/// The net editor's window: menu, mode tool bar, the net view and its status bar.
#pragma once

#include "applib/windows/message_list.h"
#include "corelib/math/vectors.h"
#include "neteditor/dxf_background.h"
#include "neteditor/room_file.h"
#include "netview/dialogs.h"
#include "netview/mask_form.h"
#include "netview/net_view.h"
#include "netview/net_window.h"
#include "netview/strand_list.h"
#include "platform/core/ui.h"
#include "platform/store/use_lock.h"

#include <QActionGroup>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace uikit {
class CzqErrListView;
}

namespace neteditor {

/// The base path of the net a name typed in a file dialog means: the name without its net file's ending, or
/// without a bare ".zq3", either in any case ("haus9", "haus9.zq3" and "haus9_rcd.zq3" all name the net "haus9").
QString netBaseOf(const QString& typed);
/// Whether the name is that of one of the files a net keeps beside its net file (its window settings, its room
/// file...): such a name means no net of its own, and taking it as one would put a second net's files beside the
/// first's.
bool isNetCompanion(const QString& typed);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// How the start on the net the editor was started for ended.
    enum class Start {
        Opened,    ///< the window shows the net
        Declined,  ///< the user chose not to make the net that was not there
        Refused,   ///< the net cannot be opened, and the user was told why
    };

    MainWindow();
    ~MainWindow() override;

    /// Shows the window on the net named at the start (`given`, as typed; empty for the default net). The editor was
    /// started for that net alone: when it is not opened, the window is closed again, since one without a net would
    /// only offer commands that do nothing.
    Start start(const QString& given);
    /// Opens the net at the base path; false with a message when it could not be opened.
    bool openNet(const QString& basePath);
    netview::NetView& view() { return *pView; }

protected:
    void closeEvent(QCloseEvent* event) override;
    /// F1 in the message list describes the current message.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Who filled the message list, which tells what a message's first value is.
    enum class MessageSource { Other, Calculation, LinkCheck };

    void buildMenu();
    void buildLabelMenu(QMenu* view);
    void buildModeBar();
    void buildNetBar();
    void buildToolMenus();
    void buildMessageDock();
    /// Selects the element a message names and shows its data.
    void showMessagePlace(const corelib::CZqErrMsg& message);
    /// The number of the element a message of the list names; 0 for none.
    std::uint32_t messageElement(const corelib::CZqErrMsg& message) const;
    /// Shows the list as it is now filled, and notes what each element it names looks like.
    void listMessages();
    /// Brings the message list to the front of the docks, open, when it holds messages that nothing else tells of.
    void showMessages();
    /// The element bearing the number is the one the list's messages were made about, and in the net.
    bool leadsTo(std::uint32_t id);
    /// The element is one of the net, not a mode's preview that carries its number.
    bool inNet(std::uint32_t id);
    /// The net holds an element of its own, not only a mode's preview.
    bool hasElements();
    /// Says in the status bar why a message leads nowhere: it names no element, or `gone`, which is not in the net.
    void tellPlace(const QString& text, std::uint32_t gone);
    /// Takes that word back once it no longer holds; the outcome it stood over shows again.
    void dropPlace();
    /// Writes the result line, as said by the action under way.
    void setOutcome(const QString& text);
    /// A step, its undo or its redo that told nothing of itself takes away what the line said of an action before it.
    void dropEarlierOutcome();
    /// Shows what a calculation or a check ended with, for the net as it stands now.
    void showResult(const QString& text);
    /// Takes that result back once the net has changed since.
    void dropStaleResult();
    /// "Alles zeigen": the view fits all there is, or says that there is nothing to fit it to.
    void showAll();
    /// What the current message of the list means and what helps.
    void describeCurrentMessage();
    void editStartValues();
    void checkNet();
    /// The link check and, where the links hold, the calculation's analysis, both on a copy of the net: their
    /// worded messages go into `into`, `source` says how those name their elements. True for a sound net.
    bool findFaults(corelib::CZqErrList& into, MessageSource& source);
    /// After a step, lists of the check's findings those that still hold.
    void listHeldFindings();
    /// Runs the calculation of the active root's net; its messages go into the list.
    void calculate();
    void buildMaskDock();
    /// Shows the element's data in the form, which comes into view for them.
    void showData(std::uint32_t id);
    void buildStrandDock();
    /// The dock's entry under "Ansicht", which shows or hides it.
    void addDockEntry(QDockWidget* dock, const QString& text);
    void saveNet();
    /// The view dialog, on the page of the floor plan when asked.
    void editView(bool onBackground);
    QAction* modeAction(QToolBar* bar, std::int32_t mode, const QString& icon, const QString& text);
    void newNet();
    /// "Neu…" on the name of a net that is there: a new, empty net in its place.
    void replaceNet(const QString& basePath);
    void openNetAsked();
    /// Whether the net may go from the window, to make room for what `then` says ("ein neues Netz angelegt werden
    /// kann"): typing left in the data form is taken or, refused, dropped when the user agrees, and a changed net is
    /// offered for saving.
    bool queryClose(const QString& then);
    /// Takes what is typed into the data form and not taken yet; false when it stays there.
    bool settleTyping(const QString& then);
    /// Where "Neu…" and "Öffnen…" start.
    QString netFolder() const;
    /// Starts a mode through the window, which decides how each starts; the tool bar then shows the mode that runs.
    void startMode(std::int32_t mode);
    /// Ticks the button of the move mode the view is in.
    void showMoveMode();
    /// Presses the button of the mode that runs, or none when it has no button.
    void showMode(std::int32_t mode);
    /// The window's size and docks for the net's settings, once they are no longer as the window opens.
    std::optional<netview::NetView::Frame> frameToKeep() const;
    void takeFrame(const netview::NetView::Frame& frame);
    /// Greys the commands that need a net while the window has none, and gives them back with a net.
    void showNetCommands();
    /// A box over the window.
    void tell(core::Icon icon, const QString& text) const;

    netview::NetWindow* pWindow;
    netview::NetView* pView;
    netview::MaskForm* pMask = nullptr;
    netview::StrandList* pStrands = nullptr;
    netview::NetDialogs aDialogs;
    QActionGroup* pModes;
    std::map<std::int32_t, QAction*> aModeActions;
    /// The move modes' buttons by the move mode of the document.
    std::map<std::int32_t, QAction*> aMoveActions;
    QAction* pUndo = nullptr;
    QAction* pRedo = nullptr;
    QLabel* pHint;
    QLabel* pSelection;  ///< the number of selected elements, while the mode shows the selection
    QLabel* pOutcome;    ///< the result of the user's last action
    /// The view's action the result line was last written in, and the undo stack (top step, steps) last heard of.
    std::uint64_t nOutcomeAction = 0;
    std::pair<std::uint64_t, std::size_t> aStepsHeard;
    /// What the status bar says of the message double-clicked last, while it stands there.
    struct PlaceNotice {
        QString text;
        QString covered;         ///< the outcome it stands over
        std::uint32_t gone = 0;  ///< the element it names as no longer in the net
    };
    std::optional<PlaceNotice> oPlace;
    /// What a calculation or a check ended with, and the undo stack as it stood then: it tells of that net, and a
    /// step, its undo or its redo since makes it a word on a net that is no longer there.
    struct NetResult {
        QString text;
        std::uint64_t top = 0;  ///< the number of the step on top
        std::size_t steps = 0;  ///< the steps that can be taken back
    };
    std::optional<NetResult> oResult;
    /// That the net opened was made new and empty, while the net has no element and nothing else was said since.
    QString sNewNetNotice;
    applib::CZqErrList aMessages;
    MessageSource eMessageSource = MessageSource::Other;
    /// What tells an element the messages name from one that gets its number after an undo: its kind and where its
    /// openings lie, as last seen in the net. A step may move it; it stays the same element while it stays in the net.
    struct NamedElement {
        std::uint32_t kind = 0;
        std::uint32_t mutant = 0;
        std::vector<corelib::ZqVectorLong_t_> openings;
        bool present = true;  ///< in the net when last looked at
    };
    std::map<std::uint32_t, NamedElement> aNamed;
    /// What the last check found, while the list is the check's, and the undo stack as the list last followed it.
    std::vector<corelib::CZqErrMsg> aChecked;
    std::pair<std::uint64_t, std::size_t> aCheckedAt;
    DxfSettings aDxfSettings;
    RoomFile aRooms;
    uikit::CzqErrListView* pMessages = nullptr;
    /// Runs while a dock just shown may still take room from the view.
    QTimer aDockOpening;
    /// Runs while a view that lost part of its whole picture to a smaller size may hear that a dock took the room.
    QTimer aWholeLost;
    QSize aOpenSize;           ///< the size the window opens with
    bool bFrameTaken = false;  ///< the size and docks the first net kept are taken
    /// Marks the open net's file as in use, so that a second editor does not open it: the two would overwrite each
    /// other's work with every save. A save replaces the file, and the mark is taken anew on the new one.
    std::shared_ptr<store::UseLock> pNetLock;
};

}  // namespace neteditor
