#pragma once
// The loaders of the UI widgets and effects that every default library holds:
// "ControlButton", "Scale9Sprite", "ScrollView", "Menu", "MenuItem" and "ParticleSystem".
#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/MenuLoaders.h"
#include "engine/layout/ParticleSystemLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"
