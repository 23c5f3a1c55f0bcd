/*
 * Finds handlers by walking message maps from the object's most derived class to its bases, so a
 * derived entry is met before a base one. FindMessageEntry only looks an entry up, while OnCmdMsg
 * can also run it.
 */
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The NULL pfnThunk ends the entry loops, which have no count to go by.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, NULL } };
    // A NULL pfnGetBaseMap makes this the last map of the chain.
    static const AFX_MSGMAP messageMap = { NULL, entries };
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk != NULL; ++pEntry)
        {
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode &&
                nID >= pEntry->nID && nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return NULL;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Codes are compared as unsigned: -1 becomes 0xFFFFFFFF.
    const UINT nCodeWanted = static_cast<UINT>(nCode);
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk != NULL; ++pEntry)
        {
            if (pEntry->nMessage != WM_COMMAND || pEntry->nCode != nCodeWanted ||
                nID < pEntry->nID || nID > pEntry->nLastID)
                continue;
            // With pHandlerInfo the call is a query: the first match is reported without being
            // run, even if it would decline the command.
            if (pHandlerInfo != NULL)
            {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = pEntry;
                return TRUE;
            }
            LRESULT lResult = 0;
            // An ON_COMMAND_EX handler that declines lets the search go on.
            if (pEntry->pfnThunk(this, nID, 0, pExtra, &lResult))
                return TRUE;
        }
    }
    return FALSE;
}
