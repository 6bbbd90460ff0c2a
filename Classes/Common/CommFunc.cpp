/*
 * Gathers small helpers for maps, nodes, fonts, time, chance, links and item or app data. They
 * keep no state between calls: what they return comes from their arguments, the settings, the
 * plist files, the clock and the random source. Lookups that find nothing give a substitute, such
 * as an item marked as not existing or the developer page address. The random app picker changes
 * the buttons of a node directly and keeps the numbers it hands out distinct within one call.
 */
#include "Common/CommFunc.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Host/OpenUrl.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/particles/ParticleSmoke.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"

namespace common {

using engine::Value;
using engine::ValueMap;

namespace {

constexpr std::size_t kDateBufferLimit = 99;  // the date text always fitted in 100 bytes

// The date format is filled in without printf, so a format can never read past its arguments.
std::string formatDate(const char* format, const int (&fields)[3]) {
    // Fields are used up in the order year, month, day, without padding: "%d/%d/%d" on 5 March
    // 2024 gives "2024/3/5". A fourth %d, a width such as %02d or a lone % at the end drops the
    // whole text and returns an empty string.
    std::string out;
    std::size_t used = 0;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            out += *p;
        } else if (p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[1] == 'd' && used < 3) {
            out += std::to_string(fields[used++]);
            ++p;
        } else {
            engine::log("CommFunc::getNowTimeYMD: unsupported conversion in format [%s]", format);
            return {};
        }
    }
    if (out.size() > kDateBufferLimit) out.resize(kDateBufferLimit);
    return out;
}

// Keeps only the characters a query value may hold as they are; everything else is escaped.
std::string encodeQueryValue(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const char raw : text) {
        // Bytes from 0x80 up are negative where char is signed, and the shift below would then
        // index outside the table. As unsigned, the two UTF-8 bytes of "é" become "%C3%A9".
        const auto c = static_cast<unsigned char>(raw);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool CommFunc::mapKeyExists(const ValueMap& map, const std::string& key) { return map.find(key) != map.end(); }

// Switches cascading on for the node and its whole subtree, so that opacity set at the top reaches
// every level. Children added afterwards are not covered.
void CommFunc::setCascadeOpacity(engine::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) {
        child->setCascadeOpacityEnabled(true);
        if (child->getChildrenCount() > 0) setCascadeOpacity(child);
    }
}

engine::TTFConfig CommFunc::getMainFontConfig(const char* fontPath, float size) {
    engine::TTFConfig config;
    config.fontFilePath = fontPath ? fontPath : "";
    // The fraction is cut off, not rounded: 24.9 gives 24.
    config.fontSize = static_cast<int>(size);
    config.glyphs = engine::GlyphCollection::DYNAMIC;
    config.customGlyphs = nullptr;
    config.distanceFieldEnabled = false;
    config.outlineSize = 0;
    return config;
}

int CommFunc::getNowTime() { return static_cast<int>(engine::WallClock::now()); }

Value CommFunc::getNowTimeYMD(const char* format) {
    const std::tm local = engine::LocalTime::at(engine::WallClock::now());
    // std::tm counts years from 1900 and months from 0, so 124 and 2 stand for March 2024.
    const int fields[3] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return Value(formatDate(format, fields));
}

float CommFunc::getRandomDecimalFraction() {
    // The low 23 bits become the mantissa of a number in [1, 2).
    const uint32_t bits = (static_cast<uint32_t>(engine::Random::drawLrand48()) & 0x007FFFFFu) | 0x3F800000u;
    float value;
    // Copying the bytes is the defined way to read an integer's bits as a float. A mantissa of
    // 0x400000 reads as 1.5 and returns 0.5; the result can be 0 but never reaches 1.
    std::memcpy(&value, &bits, sizeof value);
    return value - 1.0f;
}

bool CommFunc::execProbability(int percent) {
    // The draw runs from 1 to 100 and equality counts as a hit: 30 succeeds on draws 1 to 30, 0
    // never succeeds and 100 always does.
    const int draw = static_cast<int>(engine::Random::draw32() % 100u) + 1;
    engine::log("確率 %d が %d より小さかったらtrue", draw, percent);
    return draw <= percent;
}

Value CommFunc::getShareText(const char* message) {
    const std::string ios = engine::Settings::get("RG_SHARE_IOS_URL");
    const std::string android = engine::Settings::get("RG_SHARE_ANDROID_URL");
    return Value(std::string(message ? message : "") + " #Kestrova【iOS版】 " + ios + " 【Android版】 " + android);
}

// The base address is joined as it stands, and the path brings its own leading slash, so the
// setting should not end in one. Only the app id is escaped.
std::string CommFunc::reviewUrl() {
    return engine::Settings::get("RG_STORE_WEB_URL") +
           "/store/apps/details?id=" + encodeQueryValue(engine::Settings::get("RG_APP_ID"));
}

// The string behind this pointer lives only until the end of the statement.
void CommFunc::reviewJump() { Ext::OpenUrl::show(reviewUrl().c_str()); }

engine::ParticleSystem* CommFunc::getParticleSmoke() {
    engine::ParticleSmoke* smoke = engine::ParticleSmoke::create();
    if (!smoke) {
        engine::log("CommFunc::getParticleSmoke: the smoke could not be created");
        return nullptr;
    }
    // Grouped particles move along with their emitter, so smoke already in the air follows when
    // the node is moved.
    smoke->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    const engine::Color4F opaqueWhite{255.0f, 255.0f, 255.0f, 255.0f};
    smoke->setStartColor(opaqueWhite);
    smoke->setEndColor(opaqueWhite);
    smoke->setScale(2.0f);
    smoke->setSpeed(40.0f);
    return smoke;
}

// Steps through lower to upper and wraps at both ends; note that upper comes first in the
// arguments. With upper 5 and lower 1, going up from 5 gives 1 and going down from 1 gives 5.
int CommFunc::getNextNumber(int value, int upper, int lower, bool up) {
    const int next = up ? value + 1 : value - 1;
    if (next > upper) return lower;
    if (next < lower) return upper;
    return next;
}

int CommFunc::getNextNumber(int value, int upper, int lower) {
    const int next = value + 1;
    return next > upper ? lower : next;
}

// An entry in the item file wins over the built-in range of pieces. Check item_exists before
// reading anything else, since an unknown number returns that key alone.
ValueMap CommFunc::getItemInfo(int number, const char* /*unused*/) {
    engine::log("アイテム番号:%d", number);
    const ValueMap items = engine::FileUtils::getValueMapFromFile("text/items.plist");
    const std::string key = std::to_string(number);
    if (mapKeyExists(items, key)) {
        const ValueMap& entry = items.at(key).mapRef();
        ValueMap info{{"item_exists", Value(true)}};
        for (const char* k : {"path", "thumb_path", "name_path"}) {
            auto it = entry.find(k);
            // A key the entry lacks is still filled in, as a null value, so all three can be
            // looked up in the result.
            info[k] = it == entry.end() ? Value::Null : it->second;
        }
        return info;
    }
    // Pieces are numbered from 1 in their file names: 105 gives "item_piece_05.png". Their result
    // holds a text but no name_path.
    if (number >= 101 && number <= 128) {
        char path[32];
        char thumb[32];
        std::snprintf(path, sizeof path, "item_piece_%02d.png", number - 100);
        std::snprintf(thumb, sizeof thumb, "s_item_piece_%02d.png", number - 100);
        return {{"item_exists", Value(true)},
                {"path", Value(path)},
                {"thumb_path", Value(thumb)},
                {"text", Value("絵かと思ったら、何かの\n破片みたいだ")}};
    }
    return {{"item_exists", Value(false)}};
}

Value CommFunc::getAppUrl(int number) {
    const ValueMap apps = engine::FileUtils::getValueMapFromFile("apps.plist");
    char key[16];
    // The keys have at least three digits, so 7 is looked up as "007". An unknown app and an entry
    // without an android link both end at the fallback below.
    std::snprintf(key, sizeof key, "%03d", number);
    auto it = apps.find(key);
    if (it != apps.end()) {
        const ValueMap& entry = it->second.mapRef();
        auto link = entry.find("android");
        if (link != entry.end()) return link->second;
    }
    return Value(engine::Settings::get("RG_DEVELOPER_PAGE_URL"));
}

}  // namespace common

namespace common {

void CommFunc::setRandomApp(engine::Node* node, int excluded) { setRandomApp(node, std::vector<int>{excluded}); }

// The list is taken by value because it grows with each number drawn; the caller's list stays as
// it was. Numbers run from 1 to the count of entries in the app file.
void CommFunc::setRandomApp(engine::Node* node, std::vector<int> excluded) {
    if (!node) return;
    const int count = static_cast<int>(engine::FileUtils::getValueMapFromFile("apps.plist").size());
    auto isExcluded = [&](int number) {
        for (int other : excluded) {
            engine::log("ランダムの数字:%d, 除外する数字:%d", number, other);
            if (number == other) return true;
        }
        return false;
    };
    for (engine::Node* child : node->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child);
        if (!button) {
            engine::log("CommFunc::setRandomApp: a child that is not a button is left as it is");
            continue;
        }
        // Drawing until a free number comes would never end once every number is taken.
        int free = 0;
        for (int number = 1; number <= count; ++number) {
            // Counted one by one because the list may hold duplicates or numbers outside the
            // range: with 5 apps, excluding 2, 2 and 9 still leaves 4 free.
            free += std::find(excluded.begin(), excluded.end(), number) == excluded.end();
        }
        // This also covers an empty app file, where the modulo below would divide by zero. The
        // remaining buttons keep their picture and tag.
        if (free == 0) {
            engine::log("CommFunc::setRandomApp: no app left for the remaining buttons (%d apps)", count);
            return;
        }
        int drawn;
        do {
            drawn = static_cast<int>(engine::Random::draw32() % static_cast<uint32_t>(count)) + 1;
        } while (isExcluded(drawn));
        excluded.push_back(drawn);
        char frameName[32];
        std::snprintf(frameName, sizeof frameName, "icons/%02d.png", drawn);
        // A node can have only one parent, so each button state gets a sprite of its own, even
        // though both show the same frame.
        button->setBackgroundSpriteForState(engine::ui::Scale9Sprite::createWithSpriteFrameName(frameName),
                                            engine::Control::State::NORMAL);
        button->setBackgroundSpriteForState(engine::ui::Scale9Sprite::createWithSpriteFrameName(frameName),
                                            engine::Control::State::HIGHLIGHTED);
        // The tag records which app the button now shows.
        button->setTag(drawn);
    }
}

}  // namespace common
