// The frame's layout: control bars take their place along the edges first, the pane
// (AFX_IDW_PANE_FIRST) gets the rest, and a resize lays the frame out again.
#include "AfxKit.h"
#include "afxext.h"

namespace
{
// A bar of a fixed thickness along the edge its style names.
class CFixedBar : public CControlBar
{
public:
    // The alignment is stored directly because SetUp creates the bars with plain window styles,
    // which carry no CBRS_ flags.
    CFixedBar(DWORD dwAlign, int nThickness) : m_nThickness(nThickness) { m_dwStyle = dwAlign; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        // A stretched bar asks for far more length than the frame has and relies on the layout to
        // cut it to the space there is.
        const int nLength = bStretch ? 32767 : 10;
        return bHorz ? CSize(nLength, m_nThickness) : CSize(m_nThickness, nLength);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

private:
    int m_nThickness;
};


// Sets up a real frame for each test, with a pane and three bars on the top, left and bottom
// edges. The thicknesses 30, 40 and 20 all differ, so a mixed-up edge shows in the numbers.
class FrameLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitApplication();
        m_pFrame = new CFrameWnd; // ends with its window
        ASSERT_TRUE(m_pFrame->Create(NULL, "layout", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 450)));
        // The handle is kept apart because m_pFrame dangles once the window is gone, while
        // IsWindow can still be asked about the handle.
        m_hWndFrame = m_pFrame->m_hWnd;
        ASSERT_TRUE(m_pane.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame, AFX_IDW_PANE_FIRST));
        struct
        {
            CFixedBar* pBar;
            UINT nID;
        } bars[] = { { &m_top, 0xE800 }, { &m_left, 0xE801 }, { &m_bottom, 0xE802 } };
        for (const auto& bar : bars)
            ASSERT_TRUE(bar.pBar->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame, bar.nID));
    }
    void TearDown() override
    {
        // The pane and bars are members of the fixture and outlive the frame, so their windows are
        // ended here, ahead of their parent's.
        for (CWnd* pWnd : { static_cast<CWnd*>(&m_top), static_cast<CWnd*>(&m_left),
                            static_cast<CWnd*>(&m_bottom), &m_pane })
            pWnd->DestroyWindow();
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
    }

    // Every bar hugs its edge and the pane fills exactly what they leave.
    void ExpectLaidOut(bool bTopShown)
    {
        CRect rcClient;
        ::GetClientRect(m_hWndFrame, &rcClient);
        const int nTop = bTopShown ? 30 : 0;
        // With a client area of 580 by 360 and the top bar shown, the pane must run from (40, 30)
        // to (580, 340); with the bar hidden its top is 0.
        EXPECT_EQ(RectInParent(m_pane.m_hWnd), CRect(40, nTop, rcClient.right, rcClient.bottom - 20));
        if (bTopShown)
        {
            const CRect rcTop = RectInParent(m_top.m_hWnd);
            EXPECT_EQ(rcTop.top, 0);
            EXPECT_EQ(rcTop.Height(), 30);
            // The bar asked for a length of 32767, so this shows that it was cut to the client
            // width.
            EXPECT_EQ(rcTop.right, rcClient.right);
        }
        const CRect rcLeft = RectInParent(m_left.m_hWnd);
        EXPECT_EQ(rcLeft.left, 0);
        EXPECT_EQ(rcLeft.Width(), 40);
        const CRect rcBottom = RectInParent(m_bottom.m_hWnd);
        EXPECT_EQ(rcBottom.bottom, rcClient.bottom);
        EXPECT_EQ(rcBottom.Height(), 20);
        EXPECT_EQ(rcBottom.right, rcClient.right);
    }

    CFrameWnd* m_pFrame = nullptr;
    HWND m_hWndFrame = NULL;
    CWnd m_pane;
    CFixedBar m_top{ CBRS_ALIGN_TOP, 30 };
    CFixedBar m_left{ CBRS_ALIGN_LEFT, 40 };
    CFixedBar m_bottom{ CBRS_ALIGN_BOTTOM, 20 };
};
}

TEST_F(FrameLayout, BarsFirstThenThePaneGetsTheRest)
{
    m_pFrame->RecalcLayout();
    ExpectLaidOut(true);
}

TEST_F(FrameLayout, ResizingLaysTheFrameOutAgain)
{
    // These are outer sizes: wide and low, then narrow and high, then the 600 by 400 the frame was
    // created with.
    const SIZE sizes[] = { { 800, 300 }, { 300, 500 }, { 600, 400 } };
    for (const SIZE& size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        ::SetWindowPos(m_hWndFrame, NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        // SetWindowPos sends WM_SIZE before it returns, so the new layout must already be in place
        // with neither a RecalcLayout call nor a message pump.
        ExpectLaidOut(true);
    }
}

TEST_F(FrameLayout, HiddenBarTakesNoPlace)
{
    m_top.ShowWindow(SW_HIDE);
    m_pFrame->RecalcLayout();
    ExpectLaidOut(false);
    // Showing the bar again must give it its place back, moving the pane's top from 0 to 30.
    m_top.ShowWindow(SW_SHOW);
    m_pFrame->RecalcLayout();
    ExpectLaidOut(true);
}
