#pragma once
// Helpers for scenarios that drive a host session step by step.
#include <gtest/gtest.h>

#include <string>

#include "MainGame.h"
#include "desktop/core/script/Script.h"
#include "desktop/core/session/HostSession.h"
#include "engine/scene/Scene.h"

namespace scenario {

// The main screen of the running scene, or null.
inline MainGame* mainScreen(desktop::HostSession& session) {
    engine::Scene* scene = session.runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<MainGame*>(child)) return game;
    return nullptr;
}

// The first step of a one-line script (an empty step when it does not parse).
inline desktop::ScriptStep step(const std::string& text) {
    const desktop::ScriptParse parsed = desktop::parseScript(text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.ok && !parsed.script.steps.empty() ? parsed.script.steps.front() : desktop::ScriptStep{};
}

}  // namespace scenario
