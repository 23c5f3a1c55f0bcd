// Makes one chosen platform call of the program fail, as the platform fails it, and
// records where the program makes its calls.
//
// While the seam is armed on a thread, the calls that thread makes through this
// program's import table are recorded by kind and call site. A site is where in the
// program the call comes from: the return addresses of the innermost frames of the
// program's own code, as offsets into the program's image, so that a site has the same
// name in every process of one build. The first call from the chosen site is not made
// at all: it returns the function's failure result, with its error code set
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
#include <cstdint>
#include <string>
#include <vector>

// The functions the seam can fail, one row each: the module that exports it, its name,
// what it answers when it fails and the error code it sets then. The desktop heap and
// the USER and GDI quotas answer ERROR_NOT_ENOUGH_MEMORY or ERROR_NO_MORE_USER_HANDLES;
// a full message queue ERROR_NOT_ENOUGH_QUOTA.
#define FAULT_SEAM_FUNCTIONS(X)                                                  \
    X(user32, CreateWindowExA, NULL, ERROR_NO_MORE_USER_HANDLES)                 \
    X(user32, DestroyWindow, FALSE, ERROR_NOT_ENOUGH_MEMORY)                     \
    X(user32, SetParent, NULL, ERROR_NOT_ENOUGH_MEMORY)                          \
    X(user32, SetWindowPos, FALSE, ERROR_NOT_ENOUGH_MEMORY)                      \
    X(user32, ShowWindow, FALSE, ERROR_NOT_ENOUGH_MEMORY)                        \
    X(user32, UpdateWindow, FALSE, ERROR_NOT_ENOUGH_MEMORY)                      \
    X(user32, RedrawWindow, FALSE, ERROR_NOT_ENOUGH_MEMORY)                      \
    X(user32, SetWindowLongPtrA, 0, ERROR_NOT_ENOUGH_MEMORY)                     \
    X(user32, SetWindowsHookExA, NULL, ERROR_NOT_ENOUGH_MEMORY)                  \
    X(user32, RegisterClassA, 0, ERROR_NOT_ENOUGH_MEMORY)                        \
    X(user32, LoadCursorA, NULL, ERROR_NOT_ENOUGH_MEMORY)                        \
    X(user32, AdjustWindowRectEx, FALSE, ERROR_NOT_ENOUGH_MEMORY)                \
    X(user32, GetWindowRect, FALSE, ERROR_NOT_ENOUGH_MEMORY)                     \
    X(user32, GetClientRect, FALSE, ERROR_NOT_ENOUGH_MEMORY)                     \
    X(user32, GetCursorPos, FALSE, ERROR_NOT_ENOUGH_MEMORY)                      \
    X(user32, MapWindowPoints, 0, ERROR_NOT_ENOUGH_MEMORY)                       \
    X(user32, SetCapture, NULL, ERROR_NOT_ENOUGH_MEMORY)                         \
    X(user32, ReleaseCapture, FALSE, ERROR_NOT_ENOUGH_MEMORY)                    \
    X(user32, SetForegroundWindow, FALSE, ERROR_NOT_ENOUGH_MEMORY)               \
    X(user32, SetActiveWindow, NULL, ERROR_NOT_ENOUGH_MEMORY)                    \
    X(user32, SetFocus, NULL, ERROR_NOT_ENOUGH_MEMORY)                           \
    X(user32, PostMessageA, FALSE, ERROR_NOT_ENOUGH_QUOTA)                       \
    X(user32, BeginPaint, NULL, ERROR_NOT_ENOUGH_MEMORY)                         \
    X(user32, GetDC, NULL, ERROR_NOT_ENOUGH_MEMORY)                              \
    X(user32, GetWindowDC, NULL, ERROR_NOT_ENOUGH_MEMORY)                        \
    X(gdi32, CreateCompatibleDC, NULL, ERROR_NOT_ENOUGH_MEMORY)                  \
    X(gdi32, CreateCompatibleBitmap, NULL, ERROR_NOT_ENOUGH_MEMORY)              \
    X(gdi32, CreateSolidBrush, NULL, ERROR_NOT_ENOUGH_MEMORY)                    \
    X(gdi32, CreatePen, NULL, ERROR_NOT_ENOUGH_MEMORY)                           \
    X(gdi32, CreateFontIndirectA, NULL, ERROR_NOT_ENOUGH_MEMORY)

// The rebar's messages that fail as calls of their own, one row each.
#define FAULT_SEAM_REBAR_MESSAGES(X) \
    X(RB_GETBANDINFOA)               \
    X(RB_SHOWBAND)                   \
    X(RB_DELETEBAND)                 \
    X(RB_INSERTBANDA)

// The kinds of call, named kCreateWindowExA, ..., kRB_INSERTBANDA. The name is pasted,
// never expanded: kSetWindowLongPtrA also where the headers make the function
// SetWindowLongA (in a 32-bit program).
enum class Call
{
#define FAULT_SEAM_FUNCTION_KIND(module, function, failure, error) k##function,
#define FAULT_SEAM_MESSAGE_KIND(message) k##message,
    FAULT_SEAM_FUNCTIONS(FAULT_SEAM_FUNCTION_KIND) FAULT_SEAM_REBAR_MESSAGES(FAULT_SEAM_MESSAGE_KIND)
#undef FAULT_SEAM_FUNCTION_KIND
#undef FAULT_SEAM_MESSAGE_KIND
        Count
};

// The function as the program imports it (SetWindowLongA in a 32-bit program), or the message.
const char* CallName(Call call);

// Where a call comes from: its kind, and the return addresses of the innermost frames
// of the program's own code, innermost first, as offsets into the program's image (0
// past the outermost one found).
const int kSiteFrames = 3;
struct CallSite
{
    Call call = Call::Count;
    std::array<uintptr_t, kSiteFrames> frames = {};

    bool operator==(const CallSite& other) const { return call == other.call && frames == other.frames; }
    bool operator!=(const CallSite& other) const { return !(*this == other); }
    bool operator<(const CallSite& other) const
    {
        return call != other.call ? call < other.call : frames < other.frames;
    }
};
// "GetWindowRect at +0x1a2b3 < +0x4c5d6 < +0x7e8f9".
std::string DescribeSite(const CallSite& site);

// The sites a run called from, in the order of their first call, with how many calls
// each made.
struct SiteCalls
{
    CallSite site;
    int nCalls;
};

class FaultSeam
{
public:
    // Puts the seam into the import table (once; later calls do nothing). FALSE when
    // the table could not be changed.
    static bool Install();

    // Records this thread's calls from now on; with a site given, the first call from
    // it fails.
    static void Arm(const CallSite* pFail = nullptr);
    // Stops recording; the sites called from since Arm.
    static std::vector<SiteCalls> Disarm();
    // Whether the chosen call has been made to fail since Arm.
    static bool Injected();
};

#endif
