#pragma once
// Two node classes with the same methods and a Ref class that is no node: the snippets beside
// this file hand one class's method to a target of another.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSelectors.h"

namespace compilefail {

class Ticker : public engine::Node {
public:
    void tick(float) {}
    void done() {}
    void onMenu(engine::Ref*) {}
    void onTap(engine::Ref*, engine::ControlEvent) {}
};

class Other : public engine::Node {
public:
    void tick(float) {}
    void done() {}
    void onMenu(engine::Ref*) {}
    void onTap(engine::Ref*, engine::ControlEvent) {}
};

class Unrelated : public engine::Ref {
public:
    void tick(float) {}
};

}  // namespace compilefail
