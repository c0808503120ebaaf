/*
 * Defines the shared reference to the run's advertisement manager, empty until one claims it.
 */
#include "game/session/Interstitials.h"

namespace romp {

Ref<Interstitials> Interstitials::Instance;

}  // namespace romp
