/*
 * Gives tests points to aim at in live windows, and the mouse and keyboard input to act on them.
 * CenterOf and NonClientPoint turn rectangles and hit tests into points. QueueClick and QueueKey
 * send their input at once, while the two menu pickers only build steps for the caller to run
 * later.
 */
#include "ShellKit.h"

POINT CenterOf(const RECT& rc)
{
    return { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
}

void QueueClick(POINT pt, bool bRight)
{
    ::SetCursorPos(pt.x, pt.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    // Neither event carries a position, so both act where the cursor is: SetCursorPos has to come
    // first.
    click[0].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    ::SendInput(2, click, sizeof(INPUT));
}

POINT NonClientPoint(HWND hWnd, LRESULT nHitTest)
{
    // Along the caption's middle row: down the window's middle to the caption first.
    const RECT rc = WindowRect(hWnd);
    const LONG xMiddle = (rc.left + rc.right) / 2;
    LONG yTop = rc.top;
    while (yTop < rc.bottom && ::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(xMiddle, yTop)) != HTCAPTION)
        ++yTop;
    LONG yBottom = yTop;
    while (yBottom < rc.bottom && ::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(xMiddle, yBottom)) == HTCAPTION)
        ++yBottom;
    const LONG y = (yTop + yBottom) / 2;
    LONG nSumX = 0, nCount = 0;
    for (LONG x = rc.left; x < rc.right; ++x)
    {
        if (::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == nHitTest)
        {
            nSumX += x;
            ++nCount;
        }
    }
    // Tested before the division below, which gives the mean column: hits at x = 180, 181 and 182
    // sum to 543, and 543 / 3 = 181.
    if (yTop == rc.bottom || nCount == 0)
        return { -1, -1 };
    return { nSumX / nCount, y };
}

void QueueKey(WORD vk)
{
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = vk;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, key, sizeof(INPUT));
}

std::vector<InputStep> PickFromMenu(HWND hWndFrame, int nPopup, WORD vkMnemonic)
{
    RECT rcItem = {};
    ::GetMenuItemRect(hWndFrame, ::GetMenu(hWndFrame), static_cast<UINT>(nPopup), &rcItem);
    // The rectangle was read just now, not when the steps run, so the frame must not move in
    // between.
    return { InputStep::Move(CenterOf(rcItem)), InputStep::Press(), InputStep::Release(), InputStep::Key(vkMnemonic) };
}

std::vector<InputStep> PickFromMenuByKeys(WORD vkPopup, WORD vkItem)
{
    return { InputStep::Key(VK_F10), InputStep::Key(vkPopup), InputStep::Key(vkItem) };
}
