// The preview's write schedule, driven by hand: the owner's event-loop turns
// and timer ticks are calls here, so every case is exact and no clock is read.
#include <gtest/gtest.h>

#include <vector>

#include "TempDir.h"
#include "document/MenuDocument.h"
#include "document/PreviewScheduler.h"
#include "document/commands/ItemCommands.h"
#include "menu/FlashMenuItem.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "xml/XMLManager.h"

namespace {

using Kind = CPreviewScheduler::WriteKind;

struct Bench {
    TempDir work;
    CMenuDocument doc{work.path() + "work/", LK_STAGE_DIR "/"};
    std::vector<Kind> writes;
    int soonAsked = 0;
    CPreviewScheduler scheduler{doc, {[this] { ++soonAsked; }, [this](Kind k) { writes.push_back(k); }}, true};

    Bench() {
        CXMLManager manager;
        doc.SetMenu(LoadMenuOrNull(manager, std::string(LK_FIXTURES_DIR) + "/menus/HorClassic/", false));
        // Setting the menu was a change; a quiet start for every case.
        scheduler.RunSoon();
        scheduler.Tick();
        scheduler.Tick();
        writes.clear();
        soonAsked = 0;
    }
    // An edit made in the document, as any editor makes one.
    void Edit(const char* text) {
        CFlashMenuItem* item = doc.Menu()->GetRootItem()->m_pFirstChild;
        doc.Push(MakeRenameItemCommand(doc.Menu(), item, text));
    }
};

TEST(PreviewScheduler, FirstEditIsWrittenOnTheNextTurnTheRestOfTheBurstAtTheTick) {
    Bench b;
    const int requests = b.scheduler.Requests();
    b.Edit("one");
    EXPECT_TRUE(b.writes.empty());  // never inside the edit itself
    EXPECT_EQ(b.soonAsked, 1);
    b.scheduler.RunSoon();
    EXPECT_EQ(b.writes, (std::vector<Kind>{Kind::Leading}));
    b.Edit("two");
    b.Edit("three");
    EXPECT_EQ(b.soonAsked, 1);  // the period is not quiet: they wait for the tick
    EXPECT_TRUE(b.scheduler.IsPending());
    b.scheduler.Tick();
    EXPECT_EQ(b.writes, (std::vector<Kind>{Kind::Leading, Kind::Tick}));
    b.scheduler.Tick();  // nothing more on the tick after
    EXPECT_EQ(b.writes.size(), 2u);
    EXPECT_EQ(b.scheduler.Requests(), requests + 3);
    // After a quiet period the next edit is a leading write again.
    b.Edit("four");
    EXPECT_EQ(b.soonAsked, 2);
}

TEST(PreviewScheduler, EditsBeforeTheTurnShareTheLeadingWrite) {
    Bench b;
    b.Edit("one");
    b.Edit("two");  // before the event loop turned
    EXPECT_EQ(b.soonAsked, 1);
    b.scheduler.Tick();  // a tick before the turn leaves the write to the turn
    EXPECT_TRUE(b.writes.empty());
    b.scheduler.RunSoon();
    b.scheduler.Tick();
    EXPECT_EQ(b.writes, (std::vector<Kind>{Kind::Leading}));
}

TEST(PreviewScheduler, LiveOffKeepsChangesInMemoryAndOnCatchesUp) {
    Bench b;
    b.scheduler.SetLive(false);
    b.Edit("while off");
    b.scheduler.RunSoon();
    b.scheduler.Tick();
    b.scheduler.Tick();
    EXPECT_TRUE(b.writes.empty());
    EXPECT_FALSE(b.scheduler.IsPending());  // the tick dropped what waited
    b.scheduler.SetLive(true);  // the preview catches up
    EXPECT_EQ(b.soonAsked, 1);
    b.scheduler.RunSoon();
    EXPECT_EQ(b.writes, (std::vector<Kind>{Kind::Leading}));
}

TEST(PreviewScheduler, WriteNowTakesThePlaceOfWhatWaits) {
    Bench b;
    b.Edit("opened");  // a replaced menu announces itself like any change
    b.scheduler.WriteNow();
    b.scheduler.RunSoon();  // the turn finds nothing left to do
    b.scheduler.Tick();
    EXPECT_EQ(b.writes, (std::vector<Kind>{Kind::Now}));
}

TEST(PreviewScheduler, NoMenuNoWrite) {
    Bench b;
    const int writes = b.scheduler.Writes();
    b.doc.SetMenu(nullptr);
    b.scheduler.RunSoon();
    b.scheduler.Tick();
    EXPECT_TRUE(b.writes.empty());
    EXPECT_EQ(b.scheduler.Writes(), writes);
}

}  // namespace
