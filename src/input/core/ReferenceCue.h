#pragma once

// How a handler's coordinate space relates to a target space (the "universe", in practice the
// screen in pixels): unit, flipped axes, an origin added to the handler's coordinates and a pivot
// in fractions of the universe. Consumers map frames to screen pixels with InverseTransform. A
// handler's shared cue is built once and only read afterwards, so it may be read from any thread.
// Every transform is single precision, step by step, and leaves null frames unchanged.

#include "input/core/InputFrame.h"
#include "input/core/InputVector.h"
#include "input/core/PhysicalDimension.h"
#include "input/core/ReferenceFlag.h"
#include "input/core/RelativeUnit.h"

namespace Halvoric::Input {

class ReferenceCue {
  public:
    Input::PhysicalDimension PhysicalDimension;
    Input::RelativeUnit RelativeUnit = Input::RelativeUnit::None;
    ReferenceFlag Flags = ReferenceFlag::None;
    InputVector Origin;
    InputVector Pivot;

    // The frame with Origin subtracted.
    InputFrame Transform(const InputFrame& frame) const;
    // The frame with Origin added.
    InputFrame InverseTransform(const InputFrame& frame) const;
    // Universe space to handler space; universe holds the extent of the universe per axis.
    InputFrame Transform(const InputFrame& frame, const InputVector& universe) const;
    // Handler space to universe space; an axis whose extent is 0 is only shifted by the origin.
    InputFrame InverseTransform(const InputFrame& frame, const InputVector& universe) const;
};

}  // namespace Halvoric::Input
