#pragma once

// The interfaces a component implements to receive pointer events. The event system sends each
// event to the first object, from the one under the pointer upwards, that has a component with
// the interface (enter and exit go to every object the pointer entered or left). These
// interfaces belong together, hence one header. Main thread only.

#include "engine/ui/PointerEventData.h"

namespace Engine {

#define LUMIVANE_POINTER_HANDLER(Interface, Method)       \
    class Interface {                                     \
      public:                                             \
        virtual void Method(PointerEventData& event) = 0; \
                                                          \
      protected:                                          \
        ~Interface() = default;                           \
    };

LUMIVANE_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter)
LUMIVANE_POINTER_HANDLER(IPointerExitHandler, OnPointerExit)
LUMIVANE_POINTER_HANDLER(IPointerDownHandler, OnPointerDown)
LUMIVANE_POINTER_HANDLER(IPointerUpHandler, OnPointerUp)
LUMIVANE_POINTER_HANDLER(IPointerClickHandler, OnPointerClick)
LUMIVANE_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag)
LUMIVANE_POINTER_HANDLER(IDragHandler, OnDrag)
LUMIVANE_POINTER_HANDLER(IEndDragHandler, OnEndDrag)

#undef LUMIVANE_POINTER_HANDLER

}  // namespace Engine
