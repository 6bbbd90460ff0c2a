#pragma once
// Small helpers shared by the whole game: content-record tests, opacity cascading, the main
// font, clocks and dates, random draws, the share text and review link, the smoke effect,
// wrap-around counters and the readers of "text/items.plist" and "apps.plist".
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {
class Node;
class ParticleSystem;
struct TTFConfig;
}  // namespace engine

namespace common {

class CommFunc {
public:
    static bool mapKeyExists(const engine::ValueMap& map, const std::string& key);
    // Turns opacity cascading on for the node and every node below it.
    static void setCascadeOpacity(engine::Node* node);
    static engine::TTFConfig getMainFontConfig(const char* fontPath, float size);

    // Seconds since the Unix epoch, and today's local date formatted with `format`, whose
    // only conversions are three "%d" (year, month, day) and "%%".
    static int getNowTime();
    static engine::Value getNowTimeYMD(const char* format);
    // In [0, 1), in steps of 2^-23.
    static float getRandomDecimalFraction();
    // True when a draw from 1 to 100 is at most `percent`.
    static bool execProbability(int percent);

    static engine::Value getShareText(const char* message);
    static std::string reviewUrl();
    static void reviewJump();
    // A new smoke effect, not added to any node.
    static engine::ParticleSystem* getParticleSmoke();

    // value ± 1, wrapping from one bound to the other.
    static int getNextNumber(int value, int upper, int lower, bool up);
    static int getNextNumber(int value, int upper, int lower);

    static engine::ValueMap getItemInfo(int number, const char* unused);
    static engine::Value getAppUrl(int number);
    // Gives each child button of `node` the icon of a random other app, none twice and none excluded.
    static void setRandomApp(engine::Node* node, int excluded);
    static void setRandomApp(engine::Node* node, std::vector<int> excluded);

    static constexpr const char* kMainFont = "fonts/UDTypos515Std-Regular.otf";
};

}  // namespace common
