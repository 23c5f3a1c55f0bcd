// CFrameWnd: a top-level frame with a menu, accelerators, control bars laid out along
// its edges and one pane (the child AFX_IDW_PANE_FIRST) in what they leave free.
// Commands reach the frame, then the application.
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

protected:
    std::vector<CControlBar*> m_listControlBars;
    std::string m_strTitle;
    BOOL m_bInRecalcLayout;

    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);

    DECLARE_MESSAGE_MAP()
};

#endif
