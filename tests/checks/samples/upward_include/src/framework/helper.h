#pragma once

#include "app/game_app.h"
#include "platform/core/thing.h"
