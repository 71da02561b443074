#include "platform/core/thing.h"

#include "game/core/locator.h"
