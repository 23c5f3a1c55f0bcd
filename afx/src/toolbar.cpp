#include <algorithm>
#include <vector>
#include "afxext.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace
{
// The layout block of an RT_TOOLBAR resource.
struct ToolBarData
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
    WORD aItems[1]; // wItemCount command ids, 0 for a separator
};

// Enables and checks one button of a toolbar.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const BOOL bEnabled = m_pOther->SendMessage(TB_ISBUTTONENABLED, m_nID) != 0;
        if (bEnabled != (bOn != FALSE))
            m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn != FALSE, 0));
    }
    void SetCheck(int nCheck) override
    {
        const BOOL bChecked = m_pOther->SendMessage(TB_ISBUTTONCHECKED, m_nID) != 0;
        if (bChecked != (nCheck != 0))
            m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck != 0, 0));
    }
};
}

CToolBar::CToolBar() : m_hbmImageWell(NULL)
{
}

CToolBar::~CToolBar()
{
    DestroyWindow(); // the control draws from the image well until it is gone
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_rcBorders = rcBorders;
    m_dwStyle = dwStyle & CBRS_ALL;
    // The bar's own styles are not the control's; the frame, not the control, places it.
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                             CCS_NODIVIDER | CCS_NORESIZE;
    if (!CWnd::Create(TOOLBARCLASSNAMEA, NULL, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    auto pData = static_cast<const ToolBarData*>(AfxLockResource(MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(RT_TOOLBAR)));
    if (pData == NULL || pData->wVersion != 1)
        return FALSE;

    // Light grey in the images is the button face, whatever colour that is here.
    COLORMAP mapFace = { RGB(192, 192, 192), ::GetSysColor(COLOR_BTNFACE) };
    HBITMAP hbm = ::CreateMappedBitmap(hInst, nIDResource, 0, &mapFace, 1);
    if (hbm == NULL)
        return FALSE;

    std::vector<TBBUTTON> buttons(pData->wItemCount);
    int nImages = 0;
    for (WORD i = 0; i < pData->wItemCount; ++i)
    {
        TBBUTTON& button = buttons[i];
        button = TBBUTTON();
        if (pData->aItems[i] == 0)
            button.fsStyle = TBSTYLE_SEP;
        else
        {
            button.iBitmap = nImages++;
            button.idCommand = pData->aItems[i];
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
    }

    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(pData->wWidth, pData->wHeight));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(pData->wWidth + 7, pData->wHeight + 7));
    TBADDBITMAP addBitmap = { NULL, reinterpret_cast<UINT_PTR>(hbm) };
    if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nImages), reinterpret_cast<LPARAM>(&addBitmap)) == -1 ||
        !SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
    {
        ::DeleteObject(hbm);
        return FALSE;
    }
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbm;
    return TRUE;
}

int CToolBar::GetButtonCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
    return static_cast<UINT>(button.idCommand);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A horizontal bar keeps its buttons on one row, a vertical one puts each on a row
    // of its own; the control is given room to do so, measured, and sized to fit.
    const int nCount = GetButtonCount();
    for (int i = 0; i < nCount; ++i)
    {
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        SendMessage(TB_GETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        const BYTE fsWrapped = bHorz ? (info.fsState & ~TBSTATE_WRAP) : (info.fsState | TBSTATE_WRAP);
        if (fsWrapped != info.fsState)
        {
            info.fsState = fsWrapped;
            SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        }
    }
    const DWORD dwButtonSize = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    SetWindowPos(NULL, 0, 0, bHorz ? 32767 : LOWORD(dwButtonSize), bHorz ? HIWORD(dwButtonSize) : 32767,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);

    CSize size;
    for (int i = 0; i < nCount; ++i)
    {
        CRect rcItem;
        if (SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rcItem)))
        {
            size.cx = std::max<LONG>(size.cx, rcItem.right);
            size.cy = std::max<LONG>(size.cy, rcItem.bottom);
        }
    }
    size.cx += m_rcBorders.left + m_rcBorders.right;
    size.cy += m_rcBorders.top + m_rcBorders.bottom;
    SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    return size;
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
    // A press with no button down is not the user's: the control lets go of the mouse
    // at once (it would otherwise keep it, and the user's next press, until a release).
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && HoldsCaptureWithoutButton())
        ::ReleaseCapture();
    return lResult;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    const int nCount = GetButtonCount();
    for (int i = 0; i < nCount; ++i)
    {
        const UINT nID = GetItemID(i);
        if (nID == 0)
            continue; // a separator
        state.m_nID = nID;
        state.m_nIndex = static_cast<UINT>(i);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
