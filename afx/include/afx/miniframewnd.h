// CMiniFrameWnd: a small tool-window frame. A press on its caption activates it, as a
// caption press does, and moves it with the mouse in a loop of its own (capture held,
// WM_ENTERSIZEMOVE, one WM_MOVING per step with the proposed rectangle,
// WM_EXITSIZEMOVE), so the move behaves the same whether or not a window manager runs.
// The move ends at once when the window is destroyed, minimized, hidden or disabled
// mid-move, or its owner minimized. Escape ends a move by the caption with the window
// back where it began; the frame then hears of it in OnMoveCancelled, still inside the
// caption press. The window menu's Move (SC_MOVE, also when another program sends it)
// runs the same loop from the keyboard: the cursor goes to the caption and the window
// follows it, the arrow keys move both by 8 pixels, Enter or a click ends the move and
// Escape puts the window back. A disabled frame starts no move, whoever asks, as the
// platform's own move would not.
//
// A window manager may also move the window itself (its Alt+drag, or its own Move), with
// no WM_ENTERSIZEMOVE and no WM_MOVING: the window system reports the new place only
// once the move is over. Such a move is told to the frame (OnForeignMoveEnded) as it
// ends; one that moved a disabled frame is undone, as the platform's own move would not
// have moved it. A window manager's answer to a move the program asked for that comes
// after a newer move (it answers each one, late) leaves the window where the newer move
// put it.
//
// A frame that comes to rest (after any move, by anyone, and when the displays change)
// with too little of its caption inside the work area of every monitor for the user to
// take hold of it is brought back, the least way, so that its whole caption shows. A
// frame partly off the screen whose caption can still be reached stays where it is.
#ifndef AFX_MINIFRAMEWND_H
#define AFX_MINIFRAMEWND_H

#include "framewnd.h"

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd = NULL, UINT nID = 0);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // How far a window must move so that the user can reach its caption (rcCaption,
    // screen coordinates) on one of the work areas: FALSE when it can already, or
    // there is no work area.
    static BOOL PASCAL CaptionReachOffset(const RECT& rcCaption, const RECT* prcWork, int nWork, POINT* pptOffset);

protected:
    // Moves the window with the mouse, as a press on the caption at point does, but
    // leaves the activation where it is: for a press that began in another window and
    // goes on here. The window must be enabled.
    void MoveByCaption(CPoint point);
    // Escape has ended a move by the caption; the window is back where the move began.
    virtual void OnMoveCancelled();
    // A move that this frame's own loop did not make (a window manager's: it moves the
    // window itself, and sends no WM_MOVING) has ended, at WM_EXITSIZEMOVE or where the
    // window system reports the window's new place, with the window where it left it.
    // Never for a disabled window. The window may be destroyed here.
    virtual void OnForeignMoveEnded();
    // Inside a step of the move loop (its WM_MOVING): the cursor the step moves the window
    // to and the keys held with it (MK_CONTROL, MK_SHIFT), as the input that made the
    // step says; FALSE at any other time.
    BOOL GetMoveStep(CPoint* pptCursor, UINT* pnKeyFlags) const;

    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg LRESULT OnEnterSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInMove;      // between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE
    BOOL m_bForeignMove; // and the move is not the frame's own loop's
    BOOL m_bUserMoving; // the position change under way ends a window manager's move, made by the user
    BOOL m_bReportedMove; // the position change under way is the window manager's report of the window's place
    CRect m_rcBeforeWindowManagerMove;
    CPoint m_ptRefusedMoveTo; // where the last window manager's move undone would have put the window

    // The places the window was moved to, other than by the window manager's reports,
    // oldest first, whose answers may still come.
    struct PlaceAsked
    {
        CPoint pt;
        DWORD dwTick; // when
    };
    std::vector<PlaceAsked> m_placesAsked;

    // Whether a position change (at its WM_WINDOWPOSCHANGING) is the window system's report
    // of where the window manager has put the window; *prcWindow is where the window is now.
    BOOL IsWindowManagerReport(const WINDOWPOS& wndpos, CRect* prcWindow) const;
    // Whether such a report ends a window manager's move, made by the user.
    BOOL IsUserMoveEnding(const WINDOWPOS& wndpos, const CRect& rcWindow) const;
    // Whether a report of the window at pt is the window manager's answer to a move that a
    // newer one has overtaken; forgets the places whose answers have come.
    BOOL IsOvertakenAnswer(CPoint pt);
    void RememberPlaceAsked(CPoint pt);
    void ForgetPlacesAskedBefore(DWORD dwNow); // all asked kLateAnswerMs or longer before

    void KeepCaptionInReach();
    void ActivateForPress();

    // What the move loop does next with the queue.
    enum class MoveTurn
    {
        Input, // *pMsg is the user's input (or a mouse message posted to the window): act on it
        Again, // something else was dispatched, or came in between: look again
        Quiet, // nothing came for a while
        Stop,  // a quit, a close of the window, or a mouse message posted for another window:
               // the move ends, the message stays queued
    };
    // The move loop's queue policy: which message to take next, and what to leave.
    static MoveTurn PASCAL TakeMoveMessage(HWND hWnd, MSG* pMsg);

    struct MoveState; // one move, as the loop and its steps share it
    MoveState* m_pMove; // the move under way, NULL when none

    // Runs the move, by the mouse with its button down or from the keyboard; returns
    // when it ends, TRUE when Escape ended it and the window is still there. Static
    // because the window, and with it the object, may be destroyed by any message
    // dispatched during the move: pWnd is used only while its window lives.
    static BOOL PASCAL TrackMove(CMiniFrameWnd* pWnd, CPoint ptStart, BOOL bKeyboard);
    // The move's steps, one for each kind of input the loop takes.
    static void PASCAL StepByMouse(MoveState& move, const MSG& msg);
    static void PASCAL StepByKey(MoveState& move, UINT nChar);
    static void PASCAL StepOnQuietTurn(MoveState& move);
    // Moves the window with the cursor to ptTo: WM_MOVING, then the window.
    static void PASCAL StepTo(MoveState& move, CPoint ptTo, UINT nKeyFlags);
    static void PASCAL PlaceCursor(MoveState& move, CPoint pt);
};

#endif
