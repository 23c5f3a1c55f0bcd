// Makes one chosen platform call of the program fail, as the platform fails it, and
// counts the calls of each kind.
//
// While the seam is armed on a thread, the calls that thread makes through this
// program's import table are counted by kind; the Nth call of the chosen kind is not
// made at all: it returns the function's failure result, with its error code set
// (SetLastError), as the platform answers when the desktop heap, the USER or GDI quota or
// a message queue is full. Calls the platform makes inside itself (the rebar control's
// own) are not seen, and neither are calls from other threads (the test driver's).
//
// The seam replaces the entries of user32 and gdi32 functions in the test program's own
// import table, which all of the program's code calls through; the program's code is
// unchanged. The rebar's messages are kinds of their own: a SendMessageA of one of them
// to a rebar that fails is answered 0, as the control answers a band it cannot read,
// insert, delete or show.
#ifndef MORVANE_TESTS_FAULTSEAM_H
#define MORVANE_TESTS_FAULTSEAM_H

#include <array>

enum class Call
{
    // Windows
    CreateWindowExA,
    DestroyWindow,
    SetParent,
    SetWindowPos,
    ShowWindow,
    UpdateWindow,
    RedrawWindow,
    SetWindowLongPtrA_, // SetWindowLongPtrA (SetWindowLongA in a 32-bit program)
    SetWindowsHookExA,
    RegisterClassA,
    LoadCursorA,
    AdjustWindowRectEx,
    // Geometry the paths read
    GetWindowRect,
    GetClientRect,
    GetCursorPos,
    MapWindowPoints,
    // Input and activation
    SetCapture,
    ReleaseCapture,
    SetForegroundWindow,
    SetActiveWindow,
    SetFocus,
    PostMessageA,
    // The rebar's band messages
    RbGetBandInfo,
    RbShowBand,
    RbDeleteBand,
    RbInsertBand,
    // GDI objects
    BeginPaint,
    GetDC,
    GetWindowDC,
    CreateCompatibleDC,
    CreateCompatibleBitmap,
    CreateSolidBrush,
    CreatePen,
    CreateFontIndirectA,
    Count
};
const int kCallKinds = static_cast<int>(Call::Count);
using CallCounts = std::array<int, kCallKinds>;

const char* CallName(Call call);

class FaultSeam
{
public:
    // Puts the seam into the import table (once; later calls do nothing). FALSE when
    // the table could not be changed.
    static bool Install();
    // Whether the program imports the function behind call at all; one it does not
    // import, none of its code can call.
    static bool Imported(Call call);

    // Counts this thread's calls from now on; with nFailAt > 0 the call of kind fail
    // numbered nFailAt (from 1) fails.
    static void Arm(Call fail = Call::Count, int nFailAt = 0);
    // Stops counting; the counts since Arm.
    static CallCounts Disarm();
    // Whether the chosen call has been made to fail since Arm.
    static bool Injected();

    // The test's own calls while the seam is armed (a step that looks at the windows)
    // are neither counted nor failed while one of these lives.
    class Quiet
    {
    public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    };
};

#endif
