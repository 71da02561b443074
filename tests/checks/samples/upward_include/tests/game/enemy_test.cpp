#include "game/entities/enemy.h"

#include "app/scenes/enemy_template.h"
#include "framework/base/constants.h"
