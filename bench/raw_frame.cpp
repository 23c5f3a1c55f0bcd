/*
 * Builds a frame window with a menu, two bars in a rebar and a view, then lays it out and tears it
 * down. CreateRawFrame fills a RawFrame with the handles and stores its address in the window,
 * where RawFrameProc finds it when the size, the rebar's height or the focus changes. The caller
 * therefore keeps the RawFrame at one address while the window lives. DestroyRawFrame releases the
 * handles and resets the structure.
 */
#include "raw_frame.h"

#include <vector>
#include "afxres.h"
#include "resource.h"

namespace
{
const char kFrameClass[] = "MorvaneRawFrame";
const char kViewClass[] = "MorvaneRawView";

LRESULT CALLBACK RawFrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // NULL while CreateWindowExA is still running, because the pointer is stored only after it
    // returns.
    RawFrame* pFrame = reinterpret_cast<RawFrame*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (message)
    {
    case WM_SIZE:
        // hReBar stays NULL until both bands are inserted, so earlier sizes lay nothing out. A
        // minimized frame has no client area to divide.
        if (pFrame != NULL && pFrame->hReBar != NULL && wParam != SIZE_MINIMIZED)
            LayoutRawFrame(*pFrame);
        break;
    case WM_NOTIFY:
        // Bands that wrap or change rows alter the rebar's height, and the view has to give up or
        // take back that space.
        if (pFrame != NULL && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(RBN_HEIGHTCHANGE))
            LayoutRawFrame(*pFrame);
        break;
    case WM_SETFOCUS:
        if (pFrame != NULL && pFrame->hView != NULL)
            ::SetFocus(pFrame->hView);
        return 0;
    case WM_DESTROY:
        if (pFrame != NULL && pFrame->bQuitOnDestroy)
            ::PostQuitMessage(0);
        break;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

INT_PTR CALLBACK RawDialogBarProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

void RegisterClasses(HINSTANCE hInst)
{
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(hInst, kFrameClass, &wc))
    {
        wc.lpfnWndProc = RawFrameProc;
        wc.hInstance = hInst;
        wc.lpszClassName = kFrameClass;
        ::RegisterClassA(&wc);
    }
    if (!::GetClassInfoA(hInst, kViewClass, &wc))
    {
        // wc may still hold the frame class's values, so it starts again from zero.
        wc = WNDCLASSA();
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kViewClass;
        ::RegisterClassA(&wc);
    }
}

// The toolbar from the RT_TOOLBAR layout and its bitmap; only About has a handler in
// the program, so only About is enabled, as the program shows it.
HWND CreateToolBar(RawFrame& frame, HINSTANCE hInst)
{
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(IDR_MAINFRAME), MAKEINTRESOURCEA(241) /* RT_TOOLBAR */);
    const WORD* pData = hRes != NULL ? static_cast<const WORD*>(::LockResource(::LoadResource(hInst, hRes))) : NULL;
    if (pData == NULL)
        return NULL;
    // The layout is an array of WORDs: image width at 1, height at 2, item count at 3, command IDs
    // from 4 on.
    const WORD cx = pData[1], cy = pData[2], nItems = pData[3];

    HWND hToolBar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, NULL,
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NOMOVEY |
        CCS_NODIVIDER, 0, 0, 0, 0, frame.hFrame, reinterpret_cast<HMENU>(AFX_IDW_TOOLBAR), hInst, NULL);
    if (hToolBar == NULL)
        return NULL;
    ::SendMessageA(hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);

    COLORMAP mapFace = { RGB(192, 192, 192), ::GetSysColor(COLOR_BTNFACE) };
    frame.hbmToolBar = ::CreateMappedBitmap(hInst, IDR_MAINFRAME, 0, &mapFace, 1);
    std::vector<TBBUTTON> buttons(nItems);
    // Separators take no image, so this index can lag behind i. IDs 10, 0, 20 give image 0, a
    // separator and image 1, and nImages ends at 2.
    int nImages = 0;
    for (WORD i = 0; i < nItems; ++i)
    {
        TBBUTTON& button = buttons[i];
        button = TBBUTTON();
        const WORD nID = pData[4 + i];
        if (nID == 0)
            button.fsStyle = TBSTYLE_SEP;
        else
        {
            button.iBitmap = nImages++;
            button.idCommand = nID;
            button.fsState = nID == ID_APP_ABOUT ? TBSTATE_ENABLED : 0;
            button.fsStyle = TBSTYLE_BUTTON;
        }
    }
    ::SendMessageA(hToolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(cx, cy));
    ::SendMessageA(hToolBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(cx + 7, cy + 7));
    // With a NULL hInst the second member is a bitmap handle, not a resource ID.
    TBADDBITMAP addBitmap = { NULL, reinterpret_cast<UINT_PTR>(frame.hbmToolBar) };
    ::SendMessageA(hToolBar, TB_ADDBITMAP, static_cast<WPARAM>(nImages), reinterpret_cast<LPARAM>(&addBitmap));
    ::SendMessageA(hToolBar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));

    // Wide enough for one row, then sized to its buttons.
    const DWORD dwButtonSize = static_cast<DWORD>(::SendMessageA(hToolBar, TB_GETBUTTONSIZE, 0, 0));
    ::SetWindowPos(hToolBar, NULL, 0, 0, 32767, HIWORD(dwButtonSize), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // With all items in one row, the last one's right and bottom edges give the size of the row.
    RECT rcLast = {};
    ::SendMessageA(hToolBar, TB_GETITEMRECT, nItems - 1, reinterpret_cast<LPARAM>(&rcLast));
    ::SetWindowPos(hToolBar, NULL, 0, 0, rcLast.right, rcLast.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return hToolBar;
}
}

// The bar's current window size becomes its band's width and minimum size, so the bar must be
// sized before this is called.
REBARBANDINFOA RawBandFor(HWND hWndChild)
{
    RECT rc = {};
    ::GetWindowRect(hWndChild, &rc);
    REBARBANDINFOA rbbi = {};
    rbbi.cbSize = sizeof(rbbi);
    rbbi.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
    rbbi.fStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP;
    rbbi.hwndChild = hWndChild;
    rbbi.cxMinChild = rbbi.cx = static_cast<UINT>(rc.right - rc.left);
    rbbi.cyMinChild = static_cast<UINT>(rc.bottom - rc.top);
    return rbbi;
}

// On failure the handles made so far stay in frame, and DestroyRawFrame can release them. A rebar
// that fails to take a band is not recorded, but goes with its parent window.
bool CreateRawFrame(RawFrame& frame, HINSTANCE hInst, const RECT& rc, bool bShow)
{
    RegisterClasses(hInst);
    char szTitle[64] = "";
    ::LoadStringA(hInst, IDR_MAINFRAME, szTitle, sizeof(szTitle));
    frame.hAccel = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(IDR_MAINFRAME));
    // Only rc.left is tested. The size must then be CW_USEDEFAULT too, since right minus left
    // would be meaningless; otherwise 100 to 900 gives a width of 800.
    const bool bDefault = rc.left == CW_USEDEFAULT;
    frame.hFrame = ::CreateWindowExA(0, kFrameClass, szTitle, WS_OVERLAPPEDWINDOW, rc.left, rc.top,
                                     bDefault ? CW_USEDEFAULT : rc.right - rc.left,
                                     bDefault ? CW_USEDEFAULT : rc.bottom - rc.top, NULL,
                                     ::LoadMenuA(hInst, MAKEINTRESOURCEA(IDR_MAINFRAME)), hInst, NULL);
    if (frame.hFrame == NULL)
        return false;
    ::SetWindowLongPtrA(frame.hFrame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&frame));

    frame.hView = ::CreateWindowExA(WS_EX_CLIENTEDGE, kViewClass, NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                    frame.hFrame, reinterpret_cast<HMENU>(AFX_IDW_PANE_FIRST), hInst, NULL);
    frame.hToolBar = CreateToolBar(frame, hInst);
    frame.hDialogBar = ::CreateDialogParamA(hInst, MAKEINTRESOURCEA(IDR_MAINFRAME), frame.hFrame, RawDialogBarProc, 0);
    if (frame.hView == NULL || frame.hToolBar == NULL || frame.hDialogBar == NULL)
        return false;
    ::SetWindowLongPtrA(frame.hDialogBar, GWLP_ID, AFX_IDW_DIALOGBAR);
    ::ShowWindow(frame.hDialogBar, SW_SHOWNA);

    HWND hReBar = ::CreateWindowExA(0, REBARCLASSNAMEA, NULL,
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_BANDBORDERS | CCS_NODIVIDER |
        CCS_NOPARENTALIGN | CCS_NORESIZE, 0, 0, 0, 0, frame.hFrame, reinterpret_cast<HMENU>(AFX_IDW_REBAR), hInst, NULL);
    if (hReBar == NULL)
        return false;
    REBARBANDINFOA toolBand = RawBandFor(frame.hToolBar);
    frame.dialogBand = RawBandFor(frame.hDialogBar);
    for (REBARBANDINFOA* pBand : { &toolBand, &frame.dialogBand })
    {
        if (!::SendMessageA(hReBar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pBand)))
            return false;
    }
    frame.hReBar = hReBar;
    // Done before the frame is shown, so that the children have their places at the first paint,
    // and also when bShow is false.
    LayoutRawFrame(frame);
    ::SetFocus(frame.hView);
    if (bShow)
    {
        ::ShowWindow(frame.hFrame, SW_SHOW);
        ::UpdateWindow(frame.hFrame);
    }
    return true;
}

// The width is set before the height is asked for, because the bands may wrap differently at a new
// width. In an 800 by 600 client area with a 60 pixel rebar, the view gets 800 by 540 at y 60.
void LayoutRawFrame(const RawFrame& frame)
{
    RECT rcClient;
    ::GetClientRect(frame.hFrame, &rcClient);
    const int cx = rcClient.right;
    RECT rcReBar;
    ::GetWindowRect(frame.hReBar, &rcReBar);
    if (rcReBar.right - rcReBar.left != cx)
        ::SetWindowPos(frame.hReBar, NULL, 0, 0, cx, rcReBar.bottom - rcReBar.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int cy = static_cast<int>(::SendMessageA(frame.hReBar, RB_GETBARHEIGHT, 0, 0));
    // In a client area lower than the rebar, the view's height becomes 0 instead of negative.
    if (cy > rcClient.bottom)
        cy = rcClient.bottom;
    ::SetWindowPos(frame.hReBar, NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(frame.hView, NULL, 0, cy, cx, rcClient.bottom - cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DestroyRawFrame(RawFrame& frame)
{
    // The window may already be gone, as when WM_CLOSE ended the message loop. Its children are
    // destroyed with it, and the bitmap is deleted only afterwards.
    if (frame.hFrame != NULL && ::IsWindow(frame.hFrame))
        ::DestroyWindow(frame.hFrame);
    if (frame.hbmToolBar != NULL)
        ::DeleteObject(frame.hbmToolBar);
    if (frame.hAccel != NULL)
        ::DestroyAcceleratorTable(frame.hAccel);
    // Reset last, since RawFrameProc still reads frame during DestroyWindow. A second call then
    // finds nothing to release.
    frame = RawFrame();
}
