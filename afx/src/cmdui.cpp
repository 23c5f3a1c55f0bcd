/*
 * Carries one command's state to a menu item or a control window: DoUpdate asks the target's
 * update handlers first, then may fall back on whether the command itself has a handler.
 */
#include "afxwin.h"

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_hMenu(NULL), m_pOther(NULL), m_bEnableChanged(FALSE)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_hMenu != NULL)
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    else if (m_pOther != NULL)
        m_pOther->EnableWindow(bOn);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_hMenu != NULL)
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, NULL);
    // Enable sets the flag even when it disables, so a handler's own choice is not overridden
    // here.
    if (bDisableIfNoHndler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info = {};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
}
