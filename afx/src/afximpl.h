// State the class library keeps per user-interface thread.
#ifndef AFX_IMPL_H
#define AFX_IMPL_H

#include <unordered_map>
#include <vector>
#include "afxwin.h"

struct AFX_THREAD_STATE
{
    std::unordered_map<HWND, CWnd*> permanentMap; // our windows
    std::unordered_map<HWND, CWnd*> temporaryMap; // foreign windows until the next idle
    CWnd* pWndInit = nullptr;  // the object whose window is being created
    HHOOK hHookCbt = nullptr;
    MSG lastSentMsg = {};      // the message being handled, for CWnd::Default
    std::vector<CFrameWnd*> frameList; // every frame, for idle updates of their bars
};

AFX_THREAD_STATE& AfxGetThreadState();

#endif
