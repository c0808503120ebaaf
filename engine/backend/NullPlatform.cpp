/*
 * Gives input its frame boundary when there is no window.
 */
#include "engine/backend/NullPlatform.h"

#include "engine/input/Input.h"

namespace romp {

void NullPlatform::PollEvents() {
  Input::Get().SyncFrame();
}

}  // namespace romp
