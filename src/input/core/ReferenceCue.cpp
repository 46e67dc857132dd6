/*
 * Maps frames between a handler's space and a target space, one axis at a time. The overloads
 * without a universe only shift by Origin; those with one go through MapAxes, which hands each
 * axis its own extent, origin, pivot and flip bit. ForwardAxis takes the steps of InverseAxis back
 * in reverse order, so the two cancel out up to rounding.
 */
#include "input/core/ReferenceCue.h"

namespace Halvoric::Input {
namespace {

// The steps stay separate (divide, shift by the pivot, negate, multiply): folding them into one
// expression changes the last bits of the result.
float InverseAxis(float v, float u, float o, float p, bool flip) {
    float a = v + o;
    if (u != 0.0F) {
        // With v 200, origin 50, extent 1000, pivot 1 and flip: 250 / 1000 - 1 = -0.75, negated
        // 0.75, result 750.
        float q = a / u - p;
        if (flip)
            q = -q;
        a = u * q;
    }
    return a;
}

float ForwardAxis(float v, float u, float o, float p, bool flip) {
    float a = v;
    if (u != 0.0F) {
        float q = a / u;
        // The sign turns before the pivot is added, the reverse of InverseAxis: 750 gives 0.75,
        // -0.75, 0.25, 250 and, less the origin 50, again 200.
        if (flip)
            q = -q;
        a = u * (q + p);
    }
    return a - o;
}

template <typename Axis>
InputFrame MapAxes(const ReferenceCue& cue, const InputFrame& frame, const InputVector& universe, Axis axis) {
    if (frame.IsNull)
        return frame;
    const InputVector& v = frame.Vector;
    // Starting from a copy keeps the frame's time; only the vector is replaced.
    InputFrame result = frame;
    result.Vector = {
        axis(v.X, universe.X, cue.Origin.X, cue.Pivot.X, HasFlag(cue.Flags, ReferenceFlag::FlipX)),
        axis(v.Y, universe.Y, cue.Origin.Y, cue.Pivot.Y, HasFlag(cue.Flags, ReferenceFlag::FlipY)),
        axis(v.Z, universe.Z, cue.Origin.Z, cue.Pivot.Z, HasFlag(cue.Flags, ReferenceFlag::FlipZ)),
        axis(v.W, universe.W, cue.Origin.W, cue.Pivot.W, HasFlag(cue.Flags, ReferenceFlag::FlipW))};
    return result;
}

}  // namespace

InputFrame ReferenceCue::Transform(const InputFrame& frame) const {
    if (frame.IsNull)
        return frame;
    return InputFrame(frame.Time, frame.Vector - Origin);
}

InputFrame ReferenceCue::InverseTransform(const InputFrame& frame) const {
    if (frame.IsNull)
        return frame;
    return InputFrame(frame.Time, frame.Vector + Origin);
}

InputFrame ReferenceCue::Transform(const InputFrame& frame, const InputVector& universe) const {
    return MapAxes(*this, frame, universe, ForwardAxis);
}

InputFrame ReferenceCue::InverseTransform(const InputFrame& frame, const InputVector& universe) const {
    return MapAxes(*this, frame, universe, InverseAxis);
}

}  // namespace Halvoric::Input
