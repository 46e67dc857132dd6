#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>

#include "input/core/FakeHandler.h"
#include "input/core/InputEvent.h"
#include "input/core/ReferenceCue.h"

namespace Halvoric::Input {
namespace {

ReferenceCue TouchCue() {
    ReferenceCue cue;
    cue.PhysicalDimension.Length = 1;
    cue.RelativeUnit = RelativeUnit::Pixel;
    cue.Flags = ReferenceFlag::FlipY;
    cue.Pivot = InputVector(0.0F, 1.0F);
    return cue;
}

ReferenceCue ShiftedCue() {
    ReferenceCue cue;
    cue.Origin = InputVector(1.0F, 2.0F, 3.0F, 4.0F);
    cue.Flags = ReferenceFlag::FlipX | ReferenceFlag::FlipZ;
    cue.Pivot = InputVector(0.5F, 0.0F, 0.25F, 0.0F);
    return cue;
}

// Each transform in single precision, step by step: the touch cue maps top-left pixels to
// bottom-left ones and back (with the float error of the same steps), axes without extent are only
// shifted by the origin, and null frames pass through every transform unchanged.
TEST(ReferenceCueTest, TransformsMatchTheStepsExactly) {
    enum class Op { Inverse, Forward, InverseShift, ForwardShift };
    struct Case {
        const char* name;
        ReferenceCue cue;
        Op op;
        InputFrame in;
        InputFrame out;
    };
    const InputVector portrait(1080.0F, 2400.0F, 0.0F, 0.0F);
    const Case cases[] = {
        {"touch to screen", TouchCue(), Op::Inverse, InputFrame(1.5, {100.0F, 400.0F}),
         InputFrame(1.5, {100.0F, 2000.0F})},
        {"screen to touch", TouchCue(), Op::Forward, InputFrame(1.5, {100.0F, 2000.0F}),
         InputFrame(1.5, {100.0F, 400.00006F})},
        {"flipped x and no extent on z, w", ShiftedCue(), Op::Inverse,
         InputFrame(2.0, {539.0F, 1198.0F, 5.0F, 6.0F}), InputFrame(2.0, {0.0F, 1200.0F, 8.0F, 10.0F})},
        {"origin subtracted on every axis", ShiftedCue(), Op::Forward,
         InputFrame(2.0, {0.0F, 1200.0F, 8.0F, 10.0F}), InputFrame(2.0, {539.0F, 1198.0F, 5.0F, 6.0F})},
        {"origin added", ShiftedCue(), Op::InverseShift, InputFrame(3.0, {1.0F, 1.0F, 1.0F, 1.0F}),
         InputFrame(3.0, {2.0F, 3.0F, 4.0F, 5.0F})},
        {"origin removed", ShiftedCue(), Op::ForwardShift, InputFrame(3.0, {2.0F, 3.0F, 4.0F, 5.0F}),
         InputFrame(3.0, {1.0F, 1.0F, 1.0F, 1.0F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto apply = [&](const InputFrame& frame) {
            switch (c.op) {
                case Op::Inverse:
                    return c.cue.InverseTransform(frame, portrait);
                case Op::Forward:
                    return c.cue.Transform(frame, portrait);
                case Op::InverseShift:
                    return c.cue.InverseTransform(frame);
                case Op::ForwardShift:
                    return c.cue.Transform(frame);
            }
            return frame;
        };
        const InputFrame out = apply(c.in);
        EXPECT_EQ(out, c.out) << out.ToString();
        const InputFrame null_frame(7.25);
        EXPECT_EQ(apply(null_frame), null_frame);
    }
}

// The text forms of every value type.
TEST(InputValuesTest, TextForms) {
    Testing::FakeHandler handler;
    const InputIdentifier pointer{{&handler, 0}, 7};
    PhysicalDimension speed;
    speed.Time = -1;
    speed.Length = 1;
    PhysicalDimension length;
    length.Length = 1;
    PhysicalDimension all;
    all.Mass = 2;
    all.ThermodynamicTemperature = 1;
    all.LuminousIntensity = -3;

    const std::pair<std::string, std::string> cases[] = {
        {InputVector(1.0F, 2.5F, -0.0F, 123456.0F).ToString(), "(1, 2.5, 0, 1.2346E+05)"},
        {InputVector(0.000012345F, 99999.4F, 1.0F / 3.0F, -7.0F).ToString(),
         "(1.2345E-05, 99999, 0.33333, -7)"},
        {InputFrame(1.5).ToString(), "null@1.5"},
        {InputFrame(0.25, {1.0F, 2.0F}).ToString(), "(1, 2, 0, 0)@0.25"},
        {PhysicalDimension().ToString(), "1"},
        {length.ToString(), "L^1"},
        {speed.ToString(), "T^(-1)\u00B7L^1"},
        {all.ToString(), "M^2\u00B7\u0398^1\u00B7J^(-3)"},
        {pointer.Source.ToString(), "FakeHandler:Fake"},
        {pointer.ToString(), "FakeHandler:Fake,7"},
        {InputEvent{pointer, InputFrame(1.0), InputFrame(1.0, {1.0F, 2.0F})}.ToString(),
         "[FakeHandler:Fake,7] null@1 -> (1, 2, 0, 0)@1"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

// Pointers are told apart by handler identity, source number and id; the hash agrees. A frame made
// from a time alone is null with a zero vector; the vector operators work per component.
TEST(InputValuesTest, IdentityAndArithmetic) {
    Testing::FakeHandler a;
    Testing::FakeHandler b;
    const InputIdentifier base{{&a, 0}, 1};
    std::unordered_set<InputIdentifier> set{base, {{&a, 1}, 1}, {{&b, 0}, 1}, {{&a, 0}, 2}, {{&a, 0}, 1}};
    EXPECT_EQ(set.size(), 4u);
    EXPECT_NE(base, (InputIdentifier{{&a, 1}, 1}));
    EXPECT_EQ(std::hash<InputIdentifier>()(base), std::hash<InputIdentifier>()(InputIdentifier{{&a, 0}, 1}));

    const InputFrame null_frame(3.0);
    EXPECT_TRUE(null_frame.IsNull);
    EXPECT_EQ(null_frame.Vector, InputVector());
    EXPECT_FALSE(InputFrame(3.0, InputVector(1.0F)).IsNull);

    const InputVector v(1.0F, 2.0F, 3.0F, 4.0F);
    EXPECT_EQ(v + v, InputVector(2.0F, 4.0F, 6.0F, 8.0F));
    EXPECT_EQ(v - InputVector(1.0F), InputVector(0.0F, 2.0F, 3.0F, 4.0F));
    EXPECT_EQ(0.5F * v, InputVector(0.5F, 1.0F, 1.5F, 2.0F));
    EXPECT_EQ(-v, InputVector(-1.0F, -2.0F, -3.0F, -4.0F));
}

}  // namespace
}  // namespace Halvoric::Input
