#include "ShellKit.h"

POINT CenterOf(const RECT& rc)
{
    return { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
}

void QueueClick(POINT pt)
{
    ::SetCursorPos(pt.x, pt.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, click, sizeof(INPUT));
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
    return { InputStep::Move(CenterOf(rcItem)), InputStep::Press(), InputStep::Release(), InputStep::Key(vkMnemonic) };
}

std::vector<InputStep> PickFromMenuByKeys(WORD vkPopup, WORD vkItem)
{
    return { InputStep::Key(VK_F10), InputStep::Key(vkPopup), InputStep::Key(vkItem) };
}
