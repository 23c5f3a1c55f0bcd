/*
 * Supplies the re-dock tests with band records to compare, the floating frame and docking area,
 * drag steps whose points are filled in mid-run, and a record of what the rebar receives. A drag
 * is built as a whole before it runs, so AppendLateMoves appends placeholder moves behind a Call
 * that later writes their points into the same vector, and AppendLateGlide puts one more Call in
 * front to fix both ends. DockSpy hooks the thread it is created on; its static callbacks reach
 * the spy through s_pActive, so only one may live at a time.
 */
#include "RedockKit.h"

#include <memory>

namespace
{
// The rebar marks a band whose header width was given (RBBIM_HEADERSIZE, which the saved
// record carries) with this style bit of its own and reports it back; the band looks the same.
const UINT kFixedHeaderMark = 0x40000000;
}

BandRecord SavedRecord(const CMiniReBarDockFrameWnd* pFrame)
{
    BandRecord band = { pFrame->m_rbbi, pFrame->m_szBandText };
    // The text travels by its contents in the second member. The pointer is cleared because tests
    // keep this record after the frame is destroyed.
    band.rbbi.lpText = NULL;
    return band;
}

void ExpectSameBand(const BandRecord& expected, const BandRecord& actual)
{
    const REBARBANDINFOA& e = expected.rbbi;
    const REBARBANDINFOA& a = actual.rbbi;
    // The mark is masked on both sides, so it does not matter which of the two records carries it.
    EXPECT_EQ(e.fStyle & ~kFixedHeaderMark, a.fStyle & ~kFixedHeaderMark);
    EXPECT_EQ(e.clrFore, a.clrFore);
    EXPECT_EQ(e.clrBack, a.clrBack);
    EXPECT_EQ(expected.text, actual.text);
    EXPECT_EQ(e.iImage, a.iImage);
    EXPECT_EQ(e.hwndChild, a.hwndChild);
    EXPECT_EQ(e.cxMinChild, a.cxMinChild);
    EXPECT_EQ(e.cyMinChild, a.cyMinChild);
    EXPECT_EQ(e.cx, a.cx);
    EXPECT_EQ(e.hbmBack, a.hbmBack);
    EXPECT_EQ(e.wID, a.wID);
    EXPECT_EQ(e.cyChild, a.cyChild);
    EXPECT_EQ(e.cyMaxChild, a.cyMaxChild);
    EXPECT_EQ(e.cyIntegral, a.cyIntegral);
    EXPECT_EQ(e.cxIdeal, a.cxIdeal);
    EXPECT_EQ(e.lParam, a.lParam);
    EXPECT_EQ(e.cxHeader, a.cxHeader);
}

CMiniReBarDockFrameWnd* RedockKit::FloatingFrame() const
{
    const std::vector<CMiniDockFrameWnd*> frames = FloatingFrames();
    EXPECT_LE(frames.size(), 1u);
    // No frame is a plain answer, while several have already failed the test above; both give
    // NULL, so callers check before use.
    if (frames.size() != 1)
        return NULL;
    EXPECT_TRUE(frames[0]->IsKindOf(RUNTIME_CLASS(CMiniReBarDockFrameWnd)));
    return static_cast<CMiniReBarDockFrameWnd*>(frames[0]);
}

RECT RedockKit::DockArea() const
{
    // PtInRect leaves out the right and bottom edges: a rebar bottom of 240 gives an area bottom
    // of 244, and row 243 is the last one inside.
    RECT rc = WindowRect(ReBar());
    ::InflateRect(&rc, CMiniReBarDockFrameWnd::kDockMargin, CMiniReBarDockFrameWnd::kDockMargin);
    return rc;
}

void AppendLateGlide(std::vector<InputStep>& steps, int nCount, std::function<POINT()> target)
{
    // Shared, because the two Calls that use these points run long after this function has
    // returned.
    auto from = std::make_shared<POINT>();
    auto to = std::make_shared<POINT>();
    steps.push_back(InputStep::Call([from, to, target] {
        ::GetCursorPos(from.get());
        *to = target();
    }));
    // Multiplying before dividing keeps the steps even and lands the last one exactly on the
    // target: from 100 to 200 in 4 steps gives 125, 150, 175, 200.
    AppendLateMoves(steps, nCount, [from, to, nCount](int i) {
        return POINT{ from->x + (to->x - from->x) * (i + 1) / nCount, from->y + (to->y - from->y) * (i + 1) / nCount };
    });
}

void AppendLateMoves(std::vector<InputStep>& steps, int nCount, std::function<POINT(int)> pointAt)
{
    // The driver reads a step's point only when the step before it is done, and a Call
    // runs on the UI thread before its own step is done: the moves after it can still be
    // filled in. The indexes stay valid however the vector grows before the run.
    const size_t nFirst = steps.size() + 1;
    // The Call writes through this address, so the caller's vector must outlive the run and be the
    // one that is run. Steps may be appended after these, but not inserted before them.
    std::vector<InputStep>* pSteps = &steps;
    steps.push_back(InputStep::Call([pSteps, nFirst, nCount, pointAt] {
        for (int i = 0; i < nCount; ++i)
            (*pSteps)[nFirst + static_cast<size_t>(i)].pt = pointAt(i);
    }));
    // Placeholders: the Call just ahead overwrites each 0,0 before its move is due.
    for (int i = 0; i < nCount; ++i)
        steps.push_back(InputStep::Move(0, 0));
}

DockSpy* DockSpy::s_pActive = NULL;

DockSpy::DockSpy(HWND hReBar)
    : m_hReBar(hReBar),
      m_hSentHook(::SetWindowsHookExA(WH_CALLWNDPROC, &SentHook, NULL, ::GetCurrentThreadId())),
      m_hReturnHook(::SetWindowsHookExA(WH_CALLWNDPROCRET, &ReturnHook, NULL, ::GetCurrentThreadId())),
      m_hQueueHook(::SetWindowsHookExA(WH_GETMESSAGE, &QueueHook, NULL, ::GetCurrentThreadId()))
{
    // A second spy would take the callbacks away from the first, and its end would leave the first
    // one deaf.
    EXPECT_EQ(s_pActive, nullptr);
    s_pActive = this;
}

DockSpy::~DockSpy()
{
    ::UnhookWindowsHookEx(m_hSentHook);
    ::UnhookWindowsHookEx(m_hReturnHook);
    ::UnhookWindowsHookEx(m_hQueueHook);
    s_pActive = NULL;
}

// Runs before the rebar's window procedure sees the message, so the child still has its size from
// before the insert, and an insert the rebar then refuses is recorded too.
LRESULT CALLBACK DockSpy::SentHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && s_pActive != NULL && pMsg->hwnd == s_pActive->m_hReBar && pMsg->message == RB_INSERTBANDA)
    {
        const REBARBANDINFOA* pInfo = reinterpret_cast<const REBARBANDINFOA*>(pMsg->lParam);
        const RECT rc = WindowRect(pInfo->hwndChild);
        // Recorded before onInsert is called, so the callback already finds this insert in the
        // list.
        s_pActive->inserts.push_back({ pMsg->wParam, pInfo->hwndChild, { rc.right - rc.left, rc.bottom - rc.top } });
        if (s_pActive->onInsert)
            s_pActive->onInsert();
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK DockSpy::ReturnHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Only floating frames are moved by steps that send WM_MOVING here.
    const CWPRETSTRUCT* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // The frame may be gone by now, since a re-dock destroys it while handling the step; only the
    // rectangle the message carries is used, not its window.
    if (code == HC_ACTION && s_pActive != NULL && pMsg->message == WM_MOVING && s_pActive->afterMoving)
        s_pActive->afterMoving(*reinterpret_cast<const RECT*>(pMsg->lParam));
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

LRESULT CALLBACK DockSpy::QueueHook(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    // Only removal counts: a press that is first peeked at with PM_NOREMOVE would otherwise be
    // listed twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && s_pActive != NULL && pMsg->hwnd == s_pActive->m_hReBar &&
        pMsg->message == WM_LBUTTONDOWN)
        s_pActive->presses.push_back(*pMsg);
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}
