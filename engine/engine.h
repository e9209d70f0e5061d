#pragma once

// Everything the game uses from the engine.
#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/easing.h"
#include "engine/base/log.h"
#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/editor/timeline.h"
#include "engine/physics/physics.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
