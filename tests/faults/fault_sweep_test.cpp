// Every fallible platform call that the program makes on six of the user's paths, made
// to fail in turn: the program must survive each with nothing lost.
//
// The cases are the path's own: a run with nothing failing records the sites the path
// calls from, and then each site fails in a run of its own, on a fresh frame. Each path
// is one case, one process, which thus knows every site any of its runs reached. The
// first call from the site is the one that fails, wherever it comes in the run: a
// platform failure passes (a quota that was full frees again), and the program must
// then go on with the later calls from the same place. A site that one run reaches and
// another does not (a drag takes a move step more now and then: Wine reports the
// pointer where an older event left it, once) is printed; one first seen in a run that
// fails another site, before its failure, is failed too.
#include <cstdio>
#include <map>
#include <vector>
#include "FaultSweepKit.h"

namespace
{
// A call every run of the path makes: the seam sees the path at all.
Call CallOfEveryRun(Path path)
{
    switch (path)
    {
    case Path::Detach: return Call::kRB_DELETEBAND;
    case Path::Redock: return Call::kRB_INSERTBANDA;
    case Path::PickUp: return Call::kSetCapture;
    case Path::ViewToolbar: return Call::kRB_SHOWBAND;
    case Path::DoubleClickRedock: return Call::kRB_INSERTBANDA;
    case Path::EscapeDragOut: return Call::kRB_INSERTBANDA;
    }
    return Call::Count;
}

// The sites of a path, each named by its kind and its place among the sites of that
// kind in the order they were found: "GetWindowRect #3".
class SiteList
{
public:
    // Adds the site when it is new; whether it was.
    bool Add(const CallSite& site)
    {
        if (m_names.count(site) != 0)
            return false;
        m_names[site] = std::string(CallName(site.call)) + " #" + std::to_string(++m_nOfKind[site.call]);
        m_sites.push_back(site);
        return true;
    }
    bool Has(const CallSite& site) const { return m_names.count(site) != 0; }
    const std::string& NameOf(const CallSite& site) const { return m_names.at(site); }
    // Grows while the sweep runs: index, never iterate.
    size_t Size() const { return m_sites.size(); }
    const CallSite& At(size_t i) const { return m_sites[i]; }

private:
    std::vector<CallSite> m_sites;
    std::map<CallSite, std::string> m_names;
    std::map<Call, int> m_nOfKind;
};

class FaultSweep : public FaultSweepKit, public ::testing::WithParamInterface<Path>
{
protected:
    // One site failed on a fresh frame, and what must hold after; false when the run
    // never reached the site.
    bool FailAndCheck(Path path, const CallSite& site, const std::string& name, SiteList* pSites);
};

bool FaultSweep::FailAndCheck(Path path, const CallSite& site, const std::string& name, SiteList* pSites)
{
    // Printed before the run: a crash, which ends the process, names its site.
    printf("[ FAILING  ] %s: %s (%s)\n", PathName(path), name.c_str(), DescribeSite(site).c_str());
    fflush(stdout);
    SCOPED_TRACE(std::string(PathName(path)) + ": " + name + " failed (" + DescribeSite(site) + ")");
    RestartFrame();
    Prepare(path);
    if (HasFatalFailure())
        return true;
    const std::vector<SiteCalls> calls = Run(path, &site);
    if (!FaultSeam::Injected())
        return false;
    // Sites reached before the failure that the first run did not reach.
    for (const SiteCalls& call : calls)
    {
        if (call.site == site)
            break;
        if (pSites->Add(call.site))
        {
            printf("[ SOMETIMES] %s: %s (%s) not reached by the first run; failed in its turn\n", PathName(path),
                   pSites->NameOf(call.site).c_str(), DescribeSite(call.site).c_str());
        }
    }

    // After the one failure: each bar in one place and showing as before or as asked, no
    // empty frame or band, no capture left, a plain detach and re-dock that work, and
    // the USER and GDI objects back where they were.
    EXPECT_EQ(Breaches(path), "");
    const std::string recovery = RecoverAndCycle();
    EXPECT_EQ(recovery, "");
    if (!recovery.empty())
        return true;
    const GuiObjectCounts recovered = CountGuiObjects();
    EXPECT_EQ(recovered.nUser, m_guiStart.nUser);
    // The program makes no GDI object on these paths but the paint's DC, which it gives
    // back, and Wine's window DCs are all made (FaultSweepKit): the GDI count is the
    // frame's own at its start, and stays so through another cycle.
    EXPECT_EQ(recovered.nDcsInUse, m_guiStart.nDcsInUse) << "DCs in use, at the start and now";
    EXPECT_EQ(recovered.nGdi, m_guiStart.nGdi) << "GDI objects, at the start and now";
    EXPECT_EQ(RecoverAndCycle(), "");
    const GuiObjectCounts again = CountGuiObjects();
    EXPECT_EQ(again.nUser, m_guiStart.nUser);
    EXPECT_EQ(again.nDcsInUse, m_guiStart.nDcsInUse) << "DCs in use, at the start and after one more cycle";
    EXPECT_EQ(again.nGdi, m_guiStart.nGdi) << "GDI objects, at the start and after one more cycle";
    return true;
}

// Each site the path calls from, failed in turn.
TEST_P(FaultSweep, EverySiteFailsAndNothingIsLost)
{
    const Path path = GetParam();

    // The path with nothing failing: it works, and it shows the sites.
    RestartFrame();
    Prepare(path);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<SiteCalls> recorded = Run(path);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Breaches(path), "") << "with nothing failing";
    SiteList sites;
    bool bSeen = false;
    for (const SiteCalls& call : recorded)
    {
        sites.Add(call.site);
        bSeen = bSeen || call.site.call == CallOfEveryRun(path);
    }
    ASSERT_TRUE(bSeen) << "the seam did not see the path's " << CallName(CallOfEveryRun(path));
    for (const SiteCalls& call : recorded)
    {
        printf("[ SITE     ] %s: %s (%s), %d calls\n", PathName(path), sites.NameOf(call.site).c_str(),
               DescribeSite(call.site).c_str(), call.nCalls);
    }

    int nFailed = 0, nUnreached = 0;
    for (size_t i = 0; i < sites.Size(); ++i)
    {
        const CallSite site = sites.At(i);
        const std::string name = sites.NameOf(site);
        if (FailAndCheck(path, site, name, &sites))
            ++nFailed;
        else
        {
            ++nUnreached;
            printf("[ SOMETIMES] %s: %s (%s) not reached in its own run; not failed\n", PathName(path), name.c_str(),
                   DescribeSite(site).c_str());
        }
        if (HasFatalFailure())
            return;
    }
    printf("[ SWEPT    ] %s: %d of the path's %zu sites failed in turn, %d not reached again\n", PathName(path),
           nFailed, sites.Size(), nUnreached);
}

INSTANTIATE_TEST_SUITE_P(Paths, FaultSweep,
                         ::testing::Values(Path::Detach, Path::Redock, Path::PickUp, Path::ViewToolbar,
                                           Path::DoubleClickRedock, Path::EscapeDragOut),
                         [](const ::testing::TestParamInfo<Path>& info) { return PathName(info.param); });
}
