// CFrameWnd: a top-level frame with a menu, accelerators, control bars laid out along
// its edges and one pane (the child AFX_IDW_PANE_FIRST) in what they leave free.
// Commands reach the frame, then the application.
//
// The windows a frame owns (its floating frames, its dialogs) behave as owned tool
// windows do on Windows, whether or not the platform keeps them so itself:
// - a shown owned window always lies above the frame in z-order, whatever raised the
//   frame; minimizing the frame hides them, and restoring it shows again the other
//   windows it hid;
// - an owned frame (a floating frame) is shown exactly while its owner is shown and not
//   minimized and it has something visible to show: the owner's minimize, restore, hide
//   and show put each one right, and a show against that does not happen, whoever asks;
// - while the program is active, the frame and its floating frames draw their captions
//   active together;
// - keys for a menu pressed in an owned frame without a menu of its own (Alt, F10)
//   open the owner's menu, and accelerators reach the owner (CWinApp::PreTranslateMessage);
// - in modal state (BeginModalState, as CDialog::DoModal does) the frame and every
//   window it owns are disabled, and EndModalState gives each back what it had; a press
//   on any of them leaves the active window (the dialog) above the others, also where a
//   window manager raised the window pressed.
#ifndef AFX_FRAMEWND_H
#define AFX_FRAMEWND_H

#include <string>
#include <vector>
#include "barstyles.h"
#include "wnd.h"

class CControlBar;
class CMiniDockFrameWnd;

#define FWS_ADDTOTITLE 0x00008000L

struct CCreateContext; // frames here have no document and no view class

class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL,
                DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);

    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Lays the bars out when the program next idles: a layout that could not be made now
    // (its client area could not be read) is made then.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    enum { idleLayout = 0x2 };
    UINT m_nIdleFlags;
    BOOL IsFrameWnd() const override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Control bars whose dock site is this frame.
    CControlBar* GetControlBar(UINT nID) const;
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // Floating: bars float in frames of this class, made when a bar is floated.
    CRuntimeClass* m_pFloatingFrameClass;
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // Makes a floating frame, hidden, with its window rectangle at rectWindow (screen
    // coordinates); an empty one is sized by the frame's RecalcLayout.
    CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle, const RECT& rectWindow = CRect(0, 0, 0, 0));

    HACCEL m_hAccelTable;

    // Modal state nests; the outermost EndModalState enables again what the outermost
    // BeginModalState disabled, and nothing else.
    void BeginModalState();
    void EndModalState();

    // Puts the shown windows this frame owns above it, where the X server shows them
    // too, keeping their order among themselves with the active one on top; now, and
    // (Delay...) once more shortly, for a raise of the frame that comes with no message.
    void KeepOwnedWindowsAbove();
    void DelayKeepOwnedWindowsAbove();

    // Whether the frame holds anything visible (a floating frame: a visible bar).
    virtual BOOL HasVisibleContent() const;
    // Whether the frame may be shown now: a frame owned by another frame only while
    // that frame is shown and not minimized and it has visible content.
    BOOL CanBeShown() const;
    // Shows the frame (without activating it) or hides it, as CanBeShown says.
    void UpdateVisibility();
    // Each frame this frame owns shows or hides as its CanBeShown says.
    void UpdateOwnedVisibility();

protected:
    std::vector<CControlBar*> m_listControlBars;
    std::string m_strTitle;
    BOOL m_bInRecalcLayout;
    int m_cModalStack;
    std::vector<HWND> m_arrDisabledWnds;  // what the modal state disabled
    BOOL m_bInKeepOwnedAbove;
    BOOL m_bOwnedHiddenByMinimize;
    BOOL m_bSyncActive;      // the frame and its floating frames draw as active
    BOOL m_bInSyncCaptions;

    // The frame whose floating frames share its caption state: the owner of a floating
    // frame, else this frame.
    CFrameWnd* GetCaptionGroupFrame();
    BOOL IsInCaptionGroup(HWND hWnd);
    void SyncCaptions();
    // KeepOwnedWindowsAbove's work; bEvenInOrder: also when Wine's z-order has them above.
    void StackOwnedWindows(BOOL bEvenInOrder);
    // Puts this frame's group (its owner frame and the windows that owns, or this frame
    // and its own) back in order on the screen, the active window on top: for a window
    // manager that raised one of them, against the order, with no message.
    void RestackGroup();
    static void CALLBACK OnKeepOwnedAboveTimer(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);

    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowWindow(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);

    DECLARE_MESSAGE_MAP()
};

#endif
