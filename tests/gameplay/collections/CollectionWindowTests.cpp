#include <gtest/gtest.h>

#include <vector>

#include "gameplay/collections/HookCollection.h"
#include "gameplay/collections/LongObjectCollection.h"
#include "gameplay/collections/SlideCollection.h"

namespace Lumivane::Gameplay::Collections {
namespace {

// A span that counts the judging passes that visit it.
struct CountedSpan {
    int time;
    int end_time;
    int visits = 0;

    int Time() const { return time; }
    int EndTime() const { return end_time; }
    double Position() const { return time; }
    double EndPosition() const { return end_time; }
    void UpdateJudging(int, const Notes::GroupSettings&, Notes::INoteJudgeQueue*) { ++visits; }
    void RecomputePosition(const Notes::IScrollTimeline&) {}
    void UpdateDisplay(double, int, const Notes::GroupSettings&, Notes::INotePresenter&) {}
    void Restart(int) {}
    void Clear() {}
    bool AnyViewShown() const { return false; }
};

class CountedCollection : public LongObjectCollection<CountedSpan> {
  public:
    CountedCollection(int early_ms, int late_ms) : LongObjectCollection(early_ms, late_ms) {}
};

// The hook window [t - 600, t + 400] visits a segment from 1000 to 3000 at every t in [600, 3600]
// (from its registration at time - 400 to past its last late update); the slide window
// [t - 650, t + 325] at every t in [675, 3650].
TEST(CollectionWindowTest, LongWindowsIncludeTheirBounds) {
    const HookCollection hooks;
    const SlideCollection slides;
    struct Case {
        int early;
        int late;
        int first;
        int last;
    };
    for (const Case& c : {Case{hooks.WindowEarlyMs(), hooks.WindowLateMs(), 600, 3600},
                          Case{slides.WindowEarlyMs(), slides.WindowLateMs(), 675, 3650}}) {
        CountedSpan span{1000, 3000};
        std::vector<CountedSpan*> items{&span};
        CountedCollection collection(c.early, c.late);
        collection.Build(items);
        collection.RebuildIndices();
        const Notes::GroupSettings judged{true, true};
        for (const int t : {c.first - 1, c.first, 2000, c.last, c.last + 1}) {
            const int before = span.visits;
            collection.Judge(t, judged, nullptr);
            EXPECT_EQ(span.visits - before, t >= c.first && t <= c.last ? 1 : 0) << t;
        }
        collection.Judge(2000, Notes::GroupSettings{false, true}, nullptr);
        EXPECT_EQ(span.visits, 3);
    }
}

// A span whose scroll position falls along it (a negative speed) is stored as [end, start].
TEST(CollectionWindowTest, FallingPositionsAreStoredLowFirst) {
    struct Falling : CountedSpan {
        double Position() const { return 500; }
        double EndPosition() const { return 100; }
    };
    Falling span{{1000, 2000}};
    class FallingCollection : public LongObjectCollection<Falling> {
      public:
        FallingCollection() : LongObjectCollection(0, 0) {}
    } collection;
    collection.Build({&span});
    collection.RebuildIndices();
    auto inside = collection.PositionTree().Find(200, 300);
    EXPECT_TRUE(inside.Next());
    auto outside = collection.PositionTree().Find(501, 600);
    EXPECT_FALSE(outside.Next());
}

// The display pass visits the spans near the judgement line (at note speed 1, 1000 scroll units behind
// and 4000 ahead, or in time up to 500 ms ahead) and those still shown after the last pass, so that
// they can be taken down; a span far from both is left alone.
TEST(CollectionWindowTest, DisplayVisitsWhatIsNearOrStillShown) {
    struct Shown : CountedSpan {
        int displays = 0;
        bool shown = false;
        void UpdateDisplay(double position, int, const Notes::GroupSettings&, Notes::INotePresenter&) {
            ++displays;
            shown = position >= time - 1000 && position <= end_time;
        }
        bool AnyViewShown() const { return shown; }
    };
    class ShownCollection : public LongObjectCollection<Shown> {
      public:
        ShownCollection() : LongObjectCollection(0, 0) {}
    } collection;
    Shown near{{1000, 1100}};
    Shown later{{10000, 10100}};
    Shown far{{50000, 50100}};
    collection.Build({&near, &later, &far});
    collection.RebuildIndices();
    const Notes::GroupSettings displayed{true, true};
    class : public Notes::INotePresenter {
      public:
        void Display(Notes::LaneTapNote&, double, int) override {}
        void Display(Notes::Track&, double, int) override {}
        void Display(Notes::TrackTapNote&, double, int) override {}
        void Display(Notes::HookNote&, double, int) override {}
        void Display(Notes::CatchNote&, double, int) override {}
        void Display(Notes::SlideNote&, double, int) override {}
        void Release(Notes::VisualObject&) override {}
    } presenter;
    const auto display = [&](int t) { collection.Display(t, t, displayed, presenter); };

    display(0);
    EXPECT_EQ(near.displays, 1);
    EXPECT_EQ(later.displays, 0);
    display(10000);
    EXPECT_EQ(later.displays, 1);
    EXPECT_TRUE(later.shown);
    // Past the window but shown: visited once more, which takes it down.
    display(30000);
    EXPECT_EQ(later.displays, 2);
    EXPECT_FALSE(later.shown);
    display(30000);
    EXPECT_EQ(later.displays, 2);
    // Shown after the first pass, so taken down by the second, then left alone.
    EXPECT_EQ(near.displays, 2);
    EXPECT_EQ(far.displays, 0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Collections
