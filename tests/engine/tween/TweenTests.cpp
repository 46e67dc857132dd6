#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {
namespace {

// Each curve at its ends and at a point inside, against its closed form; back curves overshoot.
TEST(EaseTest, CurvesTable) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f) << static_cast<int>(c.ease) << " at " << c.t;
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(EaseValue(c.ease, -1.0f), 0.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f) << static_cast<int>(c.ease);
    }
}

// A tween over 2 s written at frame times: eased in between, the exact end value from its end on,
// and the tween dropped once finished.
TEST(TweenTest, ValuesAtGivenTimes) {
    for (const Ease ease : {Ease::Linear, Ease::InOutSine, Ease::OutBack, Ease::InCubic}) {
        TweenRunner runner;
        float value = -1.0f;
        const TweenHandle tween = runner.FromTo([&](float v) { value = v; }, 0.1f, 10.7f, 2.0f).SetEase(ease);
        EXPECT_EQ(value, -1.0f) << "nothing is written before the first update";
        const float steps[] = {0.0f, 0.5f, 0.5f, 0.75f, 0.25f, 1.0f};
        float time = 0.0f;
        for (const float step : steps) {
            runner.Update(step, step);
            time += step;
            const float expected = time >= 2.0f ? 10.7f : 0.1f + 10.6f * EaseValue(ease, time / 2.0f);
            EXPECT_FLOAT_EQ(value, expected) << static_cast<int>(ease) << " at " << time;
        }
        EXPECT_EQ(value, 10.7f);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(runner.ActiveCount(), 0u);
    }
}

// A To tween reads its start when its delay is over, so it continues from the value at that
// moment; vector and colour tweens interpolate every component.
TEST(TweenTest, ToStartsFromTheValueAfterTheDelay) {
    TweenRunner runner;
    float value = 3.0f;
    runner.To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    runner.Update(0.25f, 0.25f);
    EXPECT_EQ(value, 3.0f);
    value = 4.0f;
    runner.Update(0.25f, 0.25f);  // the delay ends: starts from 4
    EXPECT_EQ(value, 4.0f);
    runner.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 4.5f);

    Vector3 position{1.0f, 2.0f, 3.0f};
    runner.To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{3.0f, 2.0f, -1.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Vector2 size;
    runner.FromTo([&](Vector2 v) { size = v; }, Vector2{0.0f, 10.0f}, Vector2{10.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Color colour;
    runner.FromTo([&](Color c) { colour = c; }, Color::Black(), Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    runner.Update(0.5f, 0.5f);
    EXPECT_EQ(position, (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(size, (Vector2{5.0f, 5.0f}));
    EXPECT_EQ(colour, Color(0.5f, 0.25f, 0.0f, 0.5f));
}

// A fade-in, hold, fade-out sequence with callbacks: over small frames and in one long frame the
// callbacks and completions come in timeline order, and each child starts from the value the one
// before it left.
TEST(TweenTest, SequenceRunsItemsAndCallbacksInOrder) {
    for (const float frame : {0.05f, 10.0f}) {
        TweenRunner runner;
        float alpha = 0.0f;
        float scale = 0.0f;
        std::vector<std::string> events;
        SequenceHandle sequence = runner.Sequence();
        const TweenHandle fade_in = runner.To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f);
        fade_in.SetEase(Ease::Linear).OnComplete([&] { events.push_back("faded in"); });
        sequence.Append(fade_in)
            .AppendCallback([&] { events.push_back("hold " + std::to_string(alpha)); })
            .AppendInterval(1.0f)
            .Append(runner.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { events.push_back("faded out"); }))
            .Join(runner.FromTo([&](float s) { scale = s; }, 1.0f, 2.0f, 0.25f).OnComplete([&] {
                events.push_back("scaled");
            }))
            .InsertCallback(0.25f, [&] { events.push_back("quarter " + std::to_string(alpha)); });
        sequence.OnComplete([&] { events.push_back("done"); });
        EXPECT_EQ(runner.ActiveCount(), 1u) << "the tweens now belong to the sequence";

        float time = 0.0f;
        while (sequence.IsActive() && time < 5.0f) {
            runner.Update(frame, frame);
            time += frame;
            if (std::fabs(time - 0.25f) < 1e-4f) {
                EXPECT_FLOAT_EQ(alpha, 0.5f);
            }
            if (std::fabs(time - 1.75f) < 1e-4f) {
                EXPECT_FLOAT_EQ(alpha, 0.5f);
                EXPECT_EQ(scale, 2.0f);
            }
        }
        EXPECT_EQ(events, (std::vector<std::string>{"quarter 0.500000", "faded in", "hold 1.000000", "scaled",
                                                    "faded out", "done"}))
            << "frame " << frame;
        EXPECT_EQ(alpha, 0.0f);
        EXPECT_FALSE(fade_in.IsActive());
    }
}

// Kill without completing leaves the value where it is and never runs OnComplete; with complete it
// writes the end value and runs OnComplete once. Kills by target and id touch only their matches.
TEST(TweenTest, KillWithAndWithoutCompleting) {
    TweenRunner runner;
    float a = 0.0f;
    float b = 0.0f;
    int completions = 0;
    TweenHandle first = runner.FromTo([&](float v) { a = v; }, 0.0f, 10.0f, 1.0f).SetEase(Ease::Linear);
    first.OnComplete([&] { ++completions; });
    TweenHandle second = runner.FromTo([&](float v) { b = v; }, 0.0f, 10.0f, 1.0f).SetEase(Ease::Linear);
    second.OnComplete([&] { ++completions; });
    runner.Update(0.5f, 0.5f);
    first.Kill();
    second.Kill(true);
    runner.Update(1.0f, 1.0f);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(first.IsActive());
    second.Kill(true);
    EXPECT_EQ(completions, 1) << "a dead handle does nothing";

    int owner_a = 0;
    int owner_b = 0;
    float x = 0.0f;
    runner.FromTo([&](float v) { x = v; }, 0.0f, 1.0f, 1.0f).SetTarget(&owner_a);
    runner.FromTo([&](float v) { x = v; }, 0.0f, 1.0f, 1.0f).SetTarget(&owner_a).SetId(7);
    runner.FromTo([&](float v) { x = v; }, 0.0f, 1.0f, 1.0f).SetTarget(&owner_b).SetId(7);
    runner.Sequence().SetTarget(&owner_b);
    EXPECT_EQ(runner.KillByTarget(&owner_a), 2);
    EXPECT_EQ(runner.ActiveCount(), 2u);
    EXPECT_EQ(runner.KillById(7), 1);
    EXPECT_EQ(runner.KillAll(), 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

// A sequence killed from one of its own callbacks stops at once: later items never run.
TEST(TweenTest, SequenceKilledFromItsCallbackStops) {
    TweenRunner runner;
    std::vector<std::string> events;
    SequenceHandle sequence = runner.Sequence();
    sequence.AppendCallback([&] { events.push_back("first"); })
        .AppendCallback([&] {
            events.push_back("kill");
            sequence.Kill();
        })
        .AppendCallback([&] { events.push_back("never"); })
        .OnComplete([&] { events.push_back("never completes"); });
    runner.Update(1.0f, 1.0f);
    runner.Update(1.0f, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "kill"}));
}

// With the time scale at 0 a scaled tween stands still while an unscaled one plays on, as the
// pause menu and the settings panel need; sequences follow their own time mode.
TEST(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    Time::Reset();
    Time::SetTimeScale(0.0f);
    TweenRunner runner;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    float in_sequence = 0.0f;
    runner.FromTo([&](float v) { scaled = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    runner.FromTo([&](float v) { unscaled = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled(true);
    runner.Sequence()
        .Append(runner.FromTo([&](float v) { in_sequence = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear))
        .SetUnscaled(true);
    for (int frame = 0; frame < 5; ++frame) {
        Time::AdvanceFrame(0.1);
        runner.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    }
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(in_sequence, 0.5f);
    Time::Reset();
}

// A callback that throws is logged and kills only its own tween; a tween started from a completion
// callback plays from the next update; handles outlive their runner harmlessly.
TEST(TweenTest, FailuresAndLifetimes) {
    Log::ScopedCapture capture;
    TweenHandle survivor;
    {
        TweenRunner runner;
        float value = 0.0f;
        float next = 0.0f;
        const TweenHandle failing =
            runner.FromTo([](float) { throw std::runtime_error("setter failed"); }, 0.0f, 1.0f, 1.0f);
        runner.FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            runner.FromTo([&](float v) { next = v; }, 5.0f, 6.0f, 1.0f);
        });
        runner.Update(0.5f, 0.5f);
        EXPECT_TRUE(capture.Contains(LogLevel::Exception, "setter failed"));
        EXPECT_FALSE(failing.IsActive());
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(next, 0.0f);
        runner.Update(0.0f, 0.0f);
        EXPECT_EQ(next, 5.0f);
        survivor = runner.FromTo([](float) {}, 0.0f, 1.0f, 1.0f);
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    survivor.SetEase(Ease::Linear).Kill(true);
}

// Sequences take only fresh tweens of their own runner, once, and only before they start.
TEST(TweenTest, SequenceRejectsTweensItCannotOwn) {
    TweenRunner runner;
    TweenRunner other;
    const TweenHandle started = runner.FromTo([](float) {}, 0.0f, 1.0f, 1.0f);
    runner.Update(0.1f, 0.1f);
    const SequenceHandle sequence = runner.Sequence();
    EXPECT_THROW(sequence.Append(started), InvalidOperationException);
    EXPECT_THROW(sequence.Append(other.FromTo([](float) {}, 0.0f, 1.0f, 1.0f)), ArgumentException);
    EXPECT_THROW(sequence.Append(sequence), ArgumentException);
    const TweenHandle fresh = runner.FromTo([](float) {}, 0.0f, 1.0f, 1.0f);
    sequence.Append(fresh);
    EXPECT_THROW(runner.Sequence().Append(fresh), InvalidOperationException);
    runner.Update(0.1f, 0.1f);
    ASSERT_TRUE(sequence.IsActive());
    EXPECT_THROW(sequence.Append(runner.FromTo([](float) {}, 0.0f, 1.0f, 1.0f)), InvalidOperationException);
    EXPECT_THROW(sequence.AppendInterval(1.0f), InvalidOperationException);
    EXPECT_THROW(runner.To(
                     nullptr, [](float) {}, 1.0f, 1.0f),
                 ArgumentNullException);
}

}  // namespace
}  // namespace Engine
