// The band classes' run-time class records, the floating frame as the library makes
// it, and SetBandInfo's copy of a band record.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>
#include "ShellKit.h"
#include "MainFrame.h"
#include "MiniReBarDockFrameWnd.h"

// Every block this test program allocates starts out dirty, as under a debug heap, so
// a member a constructor should clear cannot pass as zero by chance.
void* operator new(std::size_t nSize)
{
    // malloc may answer a request for 0 bytes with null, which the next test would take for a lack
    // of memory, so at least 1 byte is asked for.
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    std::memset(p, 0xCD, nSize);
    return p;
}

void operator delete(void* p) noexcept
{
    // The block came from malloc above, so it has to go back through free. The sized form below
    // must do the same, since the compiler may choose either.
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
bool AllZero(const void* p, size_t nSize)
{
    // Compares raw bytes, so padding between fields counts too: a record cleared field by field in
    // a dirty block could fail here.
    const unsigned char* pb = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < nSize; ++i)
    {
        if (pb[i] != 0)
            return false;
    }
    return true;
}
}

namespace
{
// What a run-time class record says, in one value that failures print whole.
struct Record
{
    // Held as a string so that == compares the characters and not the addresses of two literals.
    std::string name;
    int nSize;
    UINT wSchema;
    // Compared by address, which is enough because a class has a single run-time class record.
    const CRuntimeClass* pBase;
    bool bCreatable;
    bool operator==(const Record& other) const
    {
        return name == other.name && nSize == other.nSize && wSchema == other.wSchema && pBase == other.pBase &&
               bCreatable == other.bCreatable;
    }
};

Record RecordOf(const CRuntimeClass* pClass)
{
    // m_pBaseClass is a member only when MFC is linked statically; the DLL build of MFC has a
    // function pointer in its place. A null m_pfnCreateObject marks a class that cannot be created
    // by its record.
    return { pClass->m_lpszClassName, pClass->m_nObjectSize, pClass->m_wSchema, pClass->m_pBaseClass,
             pClass->m_pfnCreateObject != nullptr };
}

// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Record.
void PrintTo(const Record& record, std::ostream* os)
{
    *os << record.name << " (size " << record.nSize << ", schema " << record.wSchema << ", base "
        << (record.pBase != nullptr ? record.pBase->m_lpszClassName : "none")
        << (record.bCreatable ? ", creatable)" : ", not creatable)");
}
}

TEST(BandClasses, RuntimeClassRecords)
{
    // 0xFFFF is the schema MFC gives a class that is not declared serializable. The size is
    // compared with sizeof, so it follows any change to the class's members.
    EXPECT_EQ(RecordOf(RUNTIME_CLASS(CQuindle)),
              (Record{ "CQuindle", sizeof(CQuindle), 0xFFFF, RUNTIME_CLASS(CReBar), false }));
    EXPECT_EQ(RecordOf(RUNTIME_CLASS(CMiniReBarDockFrameWnd)),
              (Record{ "CMiniReBarDockFrameWnd", sizeof(CMiniReBarDockFrameWnd), 0xFFFF,
                       RUNTIME_CLASS(CMiniDockFrameWnd), true }));
    EXPECT_EQ(RecordOf(RUNTIME_CLASS(CMainFrame)),
              (Record{ "CMainFrame", sizeof(CMainFrame), 0xFFFF, RUNTIME_CLASS(CFrameWnd), false }));
    // Without a creation function in the record, CreateObject returns null and makes no object.
    EXPECT_EQ(RUNTIME_CLASS(CQuindle)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CMainFrame)->CreateObject(), nullptr);
}

TEST(BandClasses, NewRebarIsDraggingNothing)
{
    // Made on the heap on purpose: there the block is filled with 0xCD first, so a null handle
    // proves that the constructor set it.
    std::unique_ptr<CQuindle> pReBar(new CQuindle);
    EXPECT_EQ(pReBar->m_hwndDragChild, nullptr);
    EXPECT_EQ(pReBar->m_hWnd, nullptr);
}

TEST(BandClasses, LibraryMadeFloatingFrameHasNoWindowAndAnEmptyRecord)
{
    // Owned through CObject, whose virtual destructor lets the pointer delete the derived frame.
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CMiniReBarDockFrameWnd)->CreateObject());
    ASSERT_NE(pObject, nullptr);
    // The exact class is settled here because the static_cast below checks nothing.
    ASSERT_EQ(pObject->GetRuntimeClass(), RUNTIME_CLASS(CMiniReBarDockFrameWnd));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    auto* pFrame = static_cast<CMiniReBarDockFrameWnd*>(pObject.get());
    EXPECT_EQ(pFrame->m_hWnd, nullptr);
    EXPECT_EQ(pFrame->m_wndDockBar.m_hWnd, nullptr);
    EXPECT_TRUE(AllZero(&pFrame->m_rbbi, sizeof(pFrame->m_rbbi)));
#ifdef _WIN64
    // The twenty fields take 4 bytes each on x86, which makes 80. On x64 lpText, hwndChild,
    // hbmBack and lParam grow by 4 each to 96, and four alignment gaps of 4 bytes bring it to 112.
    // A build setting that adds the later chevron fields would break both numbers.
    EXPECT_EQ(sizeof(pFrame->m_rbbi), 112u) << "x64: the record in its form that ends with cxHeader";
#else
    EXPECT_EQ(sizeof(pFrame->m_rbbi), 80u) << "x86: the record in its form that ends with cxHeader";
#endif
}

using MainFrameRecord = MainFrameKit;

TEST_F(MainFrameRecord, FrameIsACMainFrameThatFloatsBarsInRebarFrames)
{
    EXPECT_EQ(Frame()->GetRuntimeClass(), RUNTIME_CLASS(CMainFrame));
    EXPECT_TRUE(Frame()->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    // MFC creates its floating frames from this record through CreateObject, which is why the
    // class has to be creatable.
    EXPECT_EQ(Frame()->m_pFloatingFrameClass, RUNTIME_CLASS(CMiniReBarDockFrameWnd));
    EXPECT_EQ(Quindle()->GetRuntimeClass(), RUNTIME_CLASS(CQuindle));
}

// --- SetBandInfo ------------------------------------------------------------------------

namespace
{
// Covers the mask flags from RBBIM_STYLE (1) up to RBBIM_HEADERSIZE (0x800).
const DWORD kAllFields = 0xFFF;

// A record whose every field has a value of its own, derived from nSeed.
REBARBANDINFOA Record(int nSeed, DWORD fMask, char* pszText)
{
    // This function hides the struct of the same name from here on. cbSize stays 0, and the later
    // comparison includes it.
    REBARBANDINFOA rbbi = {};
    rbbi.fMask = fMask;
    rbbi.fStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP | static_cast<UINT>(nSeed);
    rbbi.clrFore = RGB(nSeed, 2, 3);
    rbbi.clrBack = RGB(4, nSeed, 6);
    rbbi.lpText = pszText;
    // Neither a text length used below nor the 260 expected in the kept record, so a cch copied
    // from the caller would show.
    rbbi.cch = 77;
    rbbi.iImage = nSeed + 1;
    // Just a number made to look like a handle (0x1001 for seed 1): it may be stored and compared,
    // but belongs to no window.
    rbbi.hwndChild = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1000 + nSeed));
    rbbi.cxMinChild = 10u + static_cast<UINT>(nSeed);
    rbbi.cyMinChild = 20u + static_cast<UINT>(nSeed);
    rbbi.cx = 300u + static_cast<UINT>(nSeed);
    rbbi.hbmBack = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(0x2000 + nSeed));
    rbbi.wID = 40u + static_cast<UINT>(nSeed);
    rbbi.cyChild = 50u + static_cast<UINT>(nSeed);
    rbbi.cyMaxChild = 60u + static_cast<UINT>(nSeed);
    rbbi.cyIntegral = 7u + static_cast<UINT>(nSeed);
    rbbi.cxIdeal = 700u + static_cast<UINT>(nSeed);
    rbbi.lParam = 0xABC00 + nSeed;
    rbbi.cxHeader = 8u + static_cast<UINT>(nSeed);
    return rbbi;
}

// Compares the fields whatever fMask says, so a field outside the mask must be copied as well.
// lpText and cch are left out because the kept record describes the frame's own buffer; the test
// checks them itself.
void ExpectSameRecordButText(const REBARBANDINFOA& kept, const REBARBANDINFOA& given)
{
    EXPECT_EQ(kept.cbSize, given.cbSize);
    EXPECT_EQ(kept.fMask, given.fMask);
    EXPECT_EQ(kept.fStyle, given.fStyle);
    EXPECT_EQ(kept.clrFore, given.clrFore);
    EXPECT_EQ(kept.clrBack, given.clrBack);
    EXPECT_EQ(kept.iImage, given.iImage);
    EXPECT_EQ(kept.hwndChild, given.hwndChild);
    EXPECT_EQ(kept.cxMinChild, given.cxMinChild);
    EXPECT_EQ(kept.cyMinChild, given.cyMinChild);
    EXPECT_EQ(kept.cx, given.cx);
    EXPECT_EQ(kept.hbmBack, given.hbmBack);
    EXPECT_EQ(kept.wID, given.wID);
    EXPECT_EQ(kept.cyChild, given.cyChild);
    EXPECT_EQ(kept.cyMaxChild, given.cyMaxChild);
    EXPECT_EQ(kept.cyIntegral, given.cyIntegral);
    EXPECT_EQ(kept.cxIdeal, given.cxIdeal);
    EXPECT_EQ(kept.lParam, given.lParam);
    EXPECT_EQ(kept.cxHeader, given.cxHeader);
}

struct BandInfoCall
{
    DWORD fMask;
    std::string text;
    DWORD dwBarStyle;
};
}

TEST(SetBandInfo, KeepsItsOwnCopyOfRecordTextAndStyle)
{
    const std::string s259(259, 'a');
    // The letter changes right after character 259, so a text cut one character too late would end
    // in a 'c'.
    const std::string s300 = std::string(259, 'b') + std::string(41, 'c');
    struct Row
    {
        const char* pszCase;
        std::vector<BandInfoCall> calls;
        std::string expectedText;
    };
    // The rows with two calls show what the second replaces: the text gives way only when
    // RBBIM_TEXT is in the mask, even to an empty one, while the record and the bar style are
    // expected from the last call in each case.
    const Row rows[] = {
        { "every field and a text", { { kAllFields, "Toolbar", 0x2001 } }, "Toolbar" },
        { "text of 259 characters", { { kAllFields, s259, 0x2000 } }, s259 },
        { "text of 300 characters", { { kAllFields, s300, 0x2000 } }, s300.substr(0, 259) },
        { "empty text", { { kAllFields, "before", 0 }, { kAllFields, "", 0x2000 } }, "" },
        { "no RBBIM_TEXT", { { kAllFields, "first", 0x2000 }, { kAllFields & ~RBBIM_TEXT, "second", 0x1000 } }, "first" },
        { "second call with text", { { kAllFields, "first", 0x2000 }, { RBBIM_TEXT | RBBIM_STYLE, "second", 0x8000 } },
          "second" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszCase);
        // A new frame for each row, so no text or record is left over from the row before.
        std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CMiniReBarDockFrameWnd)->CreateObject());
        auto* pFrame = static_cast<CMiniReBarDockFrameWnd*>(pObject.get());
        REBARBANDINFOA lastGiven = {};
        int nSeed = 0;
        for (const BandInfoCall& call : row.calls)
        {
            // The caller's own buffer and record, scribbled over once the call is done.
            std::vector<char> callerText(call.text.begin(), call.text.end());
            callerText.push_back('\0');
            // Seeds run 1, 2 within a row, so a field kept from the first call differs from the
            // second's: cx is 301, then 302.
            REBARBANDINFOA given = Record(++nSeed, call.fMask, callerText.data());
            pFrame->SetBandInfo(&given, call.dwBarStyle);
            // Has to be taken before the scribbling. Its lpText dangles once callerText goes out
            // of scope, so only the other fields may be read afterwards.
            lastGiven = given;
            // The terminator is spared, so a frame that had kept the caller's pointer would not
            // run past the buffer while it lives.
            std::memset(callerText.data(), 'x', callerText.size() - 1);
            std::memset(&given, 0x5A, sizeof(given));
        }

        const REBARBANDINFOA& kept = pFrame->m_rbbi;
        ExpectSameRecordButText(kept, lastGiven);
        EXPECT_EQ(kept.lpText, pFrame->m_szBandText);
        // The size of the whole buffer with its terminator, not the length of the text: 260 holds
        // the 259 characters that the longest rows keep.
        EXPECT_EQ(kept.cch, 260u);
        EXPECT_EQ(pFrame->m_dwBarStyle, row.calls.back().dwBarStyle);
        EXPECT_EQ(std::string(pFrame->m_szBandText), row.expectedText);
    }
}
