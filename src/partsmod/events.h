/// The line between an element control and those who work on its current element: editors, dialogs and printing.
#pragma once

#include "partsmod/data_context.h"

#include <QObject>

namespace partsmod {

/// What an element control shows.
struct ElementState {
    ZqDbKind_t_ kind = corelib::ZqDbKind_Project;
    BtElemGroup_t_ group = partscalc::ZQ_GR_Unbekannt;
    QString shortName{};  ///< empty unless the grid stands on an element
    bool editing = false;
};

/// All is synchronous. Without an element control the questions give the defaults of `ElementState`.
class CBTEvents_t_ : public QObject {
    Q_OBJECT

public:
    ZqDbKind_t_ FireOnGetZqDBKind() { return state().kind; }
    BtElemGroup_t_ FireOnGetCurBtElemGroup() { return state().group; }
    QString FireOnGetCurKurzbez() { return state().shortName; }
    bool FireOnGetIsBTElementOk() { return !state().shortName.isEmpty(); }
    bool FireOnGetIsBTElementEdit() { return state().editing; }

Q_SIGNALS:
    // To the element control

    void OnGetState(partsmod::ElementState& state);
    /// Something that the current element depends on has changed.
    void OnKWertCalc();
    /// Around a window that moves the element recordset.
    void OnSaveIterPosBTElement();
    void OnLoadIterPosBTElement();

    // To the editor

    void OnEnabledChange();
    /// Another element is current, or none. `OnRefreshCtlElemGroup` follows.
    void OnAfterChangeBTElement();
    void OnRefreshCtlElemGroup(bool bNewBTElement);

private:
    ElementState state() {
        ElementState answer;
        Q_EMIT OnGetState(answer);
        return answer;
    }
};

}  // namespace partsmod
