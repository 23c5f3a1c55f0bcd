// The desktop the tests run on: the plain one, where Wine places and draws every window
// itself, or a window manager's (tools/test --wm NAME), which manages and decorates the
// program's top-level windows: it draws their title bars and close boxes, places them,
// keeps them on the screen and moves the main window itself.
#ifndef MORVANE_TESTS_DESKTOP_H
#define MORVANE_TESTS_DESKTOP_H

#include <cstdlib>

// The window manager's name, or NULL on the plain desktop.
inline const char* WindowManagerName()
{
    const char* pszName = std::getenv("MORVANE_WM");
    return pszName != NULL && *pszName != '\0' ? pszName : NULL;
}

// Skips the test under a window manager, where what it checks cannot happen; why says so.
#define SKIP_UNDER_WINDOW_MANAGER(why)                                                          \
    do                                                                                          \
    {                                                                                           \
        if (const char* pszWindowManager_ = WindowManagerName())                                \
            GTEST_SKIP() << "means nothing under the window manager " << pszWindowManager_      \
                         << ": " << why;                                                        \
    } while (0)

#endif
