// CCmdTarget: an object with a message map that commands can be routed to.
// CCmdUI: the question "is this command enabled, is it checked?" put to the command
// targets on behalf of one menu item or toolbar button.
#ifndef AFX_CMDTARGET_H
#define AFX_CMDTARGET_H

#include "object.h"
#include "msgmap.h"

struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;           // the object whose map holds the handler
    const AFX_MSGMAP_ENTRY* pEntry; // the entry found
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Runs the handler for command nID (nCode CN_COMMAND) or its update handler
    // (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI). With pHandlerInfo set, only looks the
    // handler up and reports where it is. Returns TRUE when a handler was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // First entry, from this class's map up to the root, for message and code and an
    // id within the entry's range; NULL when there is none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

    friend class CWnd;
};

class CCmdUI
{
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID;
    UINT m_nIndex;        // position of the item in its menu or toolbar
    HMENU m_hMenu;        // the menu being updated, or NULL
    CWnd* m_pOther;       // the toolbar being updated, or NULL
    BOOL m_bEnableChanged;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // Asks pTarget's routing for the state; with bDisableIfNoHndler, a command that no
    // target handles is disabled.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

#endif
