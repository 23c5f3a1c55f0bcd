// Message maps. Each entry binds a message (or a command, or a reflected notification)
// to a small thunk instantiated for the handler it names; the thunk unpacks wParam and
// lParam and calls the handler with its real types, so a handler of the wrong shape is
// a compile error rather than a cast. A map names its base class's map, and lookups
// walk that chain from the most derived class up.
#ifndef AFX_MSGMAP_H
#define AFX_MSGMAP_H

#include <windows.h>
#include <commctrl.h>
#include "geometry.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

#define afx_msg

// Commands travel with a notification code: CN_COMMAND runs a handler,
// CN_UPDATE_COMMAND_UI asks for the command's enabled and checked state.
#define CN_COMMAND            0
#define CN_UPDATE_COMMAND_UI  (static_cast<UINT>(-1))

// A notification sent to a parent comes back to the child that sent it as this message.
#define WM_REFLECT_BASE 0xBC00

// A thunk returns TRUE when the handler took the message; pExtra carries a command's
// CCmdUI, and pResult the message's result.
typedef BOOL (*AFX_PTHUNK)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, void* pExtra, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;     // command notification code or WM_NOTIFY code
    UINT nID;       // first command id
    UINT nLastID;   // last command id (same as nID for a single command)
    AFX_PTHUNK pfnThunk;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

namespace afx_thunk
{
template <class TMember> struct ClassOf;
template <class TClass, class TFunction> struct ClassOf<TFunction TClass::*> { using type = TClass; };

template <auto pfn> using Owner = typename ClassOf<decltype(pfn)>::type;

// Each thunk first pins the handler to the one signature its message has.
template <auto pfn> BOOL VoidNoArgs(CCmdTarget* p, WPARAM, LPARAM, void*, LRESULT*)
{
    void (Owner<pfn>::*handler)() = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)();
    return TRUE;
}

template <auto pfn> BOOL Create(CCmdTarget* p, WPARAM, LPARAM lParam, void*, LRESULT* pResult)
{
    int (Owner<pfn>::*handler)(LPCREATESTRUCT) = pfn;
    *pResult = (static_cast<Owner<pfn>*>(p)->*handler)(reinterpret_cast<LPCREATESTRUCT>(lParam));
    return TRUE;
}

template <auto pfn> BOOL FlagsPoint(CCmdTarget* p, WPARAM wParam, LPARAM lParam, void*, LRESULT*)
{
    void (Owner<pfn>::*handler)(UINT, CPoint) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(static_cast<UINT>(wParam), CPoint(lParam));
    return TRUE;
}

template <auto pfn> BOOL Moving(CCmdTarget* p, WPARAM wParam, LPARAM lParam, void*, LRESULT* pResult)
{
    void (Owner<pfn>::*handler)(UINT, LPRECT) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam));
    *pResult = TRUE;
    return TRUE;
}

template <auto pfn> BOOL Size(CCmdTarget* p, WPARAM wParam, LPARAM lParam, void*, LRESULT*)
{
    void (Owner<pfn>::*handler)(UINT, int, int) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(static_cast<UINT>(wParam),
        static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return TRUE;
}

CWnd* WndFromHandle(HWND hWnd);

template <auto pfn> BOOL WindowPos(CCmdTarget* p, WPARAM, LPARAM lParam, void*, LRESULT*)
{
    void (Owner<pfn>::*handler)(WINDOWPOS*) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(reinterpret_cast<WINDOWPOS*>(lParam));
    return TRUE;
}

template <auto pfn> BOOL Activate(CCmdTarget* p, WPARAM wParam, LPARAM lParam, void*, LRESULT*)
{
    void (Owner<pfn>::*handler)(UINT, CWnd*, BOOL) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(LOWORD(wParam), WndFromHandle(reinterpret_cast<HWND>(lParam)),
                                             HIWORD(wParam) != 0);
    return TRUE;
}

template <auto pfn> BOOL NcActivate(CCmdTarget* p, WPARAM wParam, LPARAM, void*, LRESULT* pResult)
{
    BOOL (Owner<pfn>::*handler)(BOOL) = pfn;
    *pResult = (static_cast<Owner<pfn>*>(p)->*handler)(wParam != 0);
    return TRUE;
}

template <auto pfn> BOOL SetCursor(CCmdTarget* p, WPARAM wParam, LPARAM lParam, void*, LRESULT* pResult)
{
    BOOL (Owner<pfn>::*handler)(CWnd*, UINT, UINT) = pfn;
    *pResult = (static_cast<Owner<pfn>*>(p)->*handler)(WndFromHandle(reinterpret_cast<HWND>(wParam)),
                                                       static_cast<SHORT>(LOWORD(lParam)), HIWORD(lParam));
    return TRUE;
}

template <auto pfn> BOOL SysCommand(CCmdTarget* p, WPARAM wParam, LPARAM lParam, void*, LRESULT*)
{
    void (Owner<pfn>::*handler)(UINT, LPARAM) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(static_cast<UINT>(wParam), lParam);
    return TRUE;
}

template <auto pfn> BOOL FocusChange(CCmdTarget* p, WPARAM wParam, LPARAM, void*, LRESULT*)
{
    void (Owner<pfn>::*handler)(CWnd*) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(WndFromHandle(reinterpret_cast<HWND>(wParam)));
    return TRUE;
}

template <auto pfn> BOOL Message(CCmdTarget* p, WPARAM wParam, LPARAM lParam, void*, LRESULT* pResult)
{
    LRESULT (Owner<pfn>::*handler)(WPARAM, LPARAM) = pfn;
    *pResult = (static_cast<Owner<pfn>*>(p)->*handler)(wParam, lParam);
    return TRUE;
}

template <auto pfn> BOOL CommandEx(CCmdTarget* p, WPARAM wParam, LPARAM, void*, LRESULT*)
{
    BOOL (Owner<pfn>::*handler)(UINT) = pfn;
    return (static_cast<Owner<pfn>*>(p)->*handler)(static_cast<UINT>(wParam));
}

template <auto pfn> BOOL UpdateCommandUI(CCmdTarget* p, WPARAM, LPARAM, void* pExtra, LRESULT*)
{
    void (Owner<pfn>::*handler)(CCmdUI*) = pfn;
    (static_cast<Owner<pfn>*>(p)->*handler)(static_cast<CCmdUI*>(pExtra));
    return TRUE;
}

template <auto pfn> BOOL NotifyEx(CCmdTarget* p, WPARAM, LPARAM lParam, void*, LRESULT* pResult)
{
    BOOL (Owner<pfn>::*handler)(NMHDR*, LRESULT*) = pfn;
    return (static_cast<Owner<pfn>*>(p)->*handler)(reinterpret_cast<NMHDR*>(lParam), pResult);
}
} // namespace afx_thunk

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, NULL } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, _messageEntries }; \
        static_cast<void>(sizeof(ThisClass)); /* maps with no entries never name it */ \
        return &messageMap; \
    }

#define AFX_WM_ENTRY(msg, thunk, handler) \
    { msg, 0, 0, 0, &afx_thunk::thunk<&ThisClass::handler> },

// int OnCreate(LPCREATESTRUCT lpCreateStruct)
#define ON_WM_CREATE()        AFX_WM_ENTRY(WM_CREATE, Create, OnCreate)
// void OnDestroy()
#define ON_WM_DESTROY()       AFX_WM_ENTRY(WM_DESTROY, VoidNoArgs, OnDestroy)
// void OnNcDestroy()
#define ON_WM_NCDESTROY()     AFX_WM_ENTRY(WM_NCDESTROY, VoidNoArgs, OnNcDestroy)
// void OnClose()
#define ON_WM_CLOSE()         AFX_WM_ENTRY(WM_CLOSE, VoidNoArgs, OnClose)
// void OnPaint()
#define ON_WM_PAINT()         AFX_WM_ENTRY(WM_PAINT, VoidNoArgs, OnPaint)
// void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE()          AFX_WM_ENTRY(WM_SIZE, Size, OnSize)
// void OnSetFocus(CWnd* pOldWnd)
#define ON_WM_SETFOCUS()      AFX_WM_ENTRY(WM_SETFOCUS, FocusChange, OnSetFocus)
// void OnMouseMove(UINT nFlags, CPoint point)
#define ON_WM_MOUSEMOVE()     AFX_WM_ENTRY(WM_MOUSEMOVE, FlagsPoint, OnMouseMove)
// void OnLButtonDown(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONDOWN()   AFX_WM_ENTRY(WM_LBUTTONDOWN, FlagsPoint, OnLButtonDown)
// void OnLButtonUp(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONUP()     AFX_WM_ENTRY(WM_LBUTTONUP, FlagsPoint, OnLButtonUp)
// void OnNcLButtonDown(UINT nHitTest, CPoint point), the point in screen coordinates
#define ON_WM_NCLBUTTONDOWN() AFX_WM_ENTRY(WM_NCLBUTTONDOWN, FlagsPoint, OnNcLButtonDown)
// void OnNcLButtonDblClk(UINT nHitTest, CPoint point), the point in screen coordinates
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM_ENTRY(WM_NCLBUTTONDBLCLK, FlagsPoint, OnNcLButtonDblClk)
// void OnMoving(UINT fwSide, LPRECT pRect)
#define ON_WM_MOVING()        AFX_WM_ENTRY(WM_MOVING, Moving, OnMoving)
// void OnWindowPosChanged(WINDOWPOS* lpwndpos)
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, WindowPos, OnWindowPosChanged)
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_ACTIVATE()      AFX_WM_ENTRY(WM_ACTIVATE, Activate, OnActivate)
// BOOL OnNcActivate(BOOL bActive)
#define ON_WM_NCACTIVATE()    AFX_WM_ENTRY(WM_NCACTIVATE, NcActivate, OnNcActivate)
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message); nHitTest may be HTERROR (-2)
#define ON_WM_SETCURSOR()     AFX_WM_ENTRY(WM_SETCURSOR, SetCursor, OnSetCursor)
// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND()    AFX_WM_ENTRY(WM_SYSCOMMAND, SysCommand, OnSysCommand)

// LRESULT OnMessage(WPARAM wParam, LPARAM lParam)
#define ON_MESSAGE(message, memberFxn) \
    { message, 0, 0, 0, &afx_thunk::Message<&ThisClass::memberFxn> },

// void OnCommand()
#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), \
      &afx_thunk::VoidNoArgs<&ThisClass::memberFxn> },

// BOOL OnCommandEx(UINT nID): FALSE lets the routing go on.
#define ON_COMMAND_EX(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), \
      &afx_thunk::CommandEx<&ThisClass::memberFxn> },

// void OnUpdateCommand(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), \
      &afx_thunk::UpdateCommandUI<&ThisClass::memberFxn> },

// A notification that the control sent to its parent, handled by the control's own
// class: BOOL OnNotify(NMHDR* pNotifyStruct, LRESULT* pResult), TRUE when the parent
// should not see it too.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, \
      &afx_thunk::NotifyEx<&ThisClass::memberFxn> },

#endif
