/*
 * Builds the prologue scene and steps it page by page until the main game takes over. Page 0
 * starts when the scene's transition has finished; from then on StoryLayer passes each accepted
 * touch to advance(), which sets the next text and runs the next timeline. mPage indexes both
 * kPages and the list in the text file, so the two must keep the same order.
 */
#include "Opening.h"

#include "Common/Sounds.h"
#include "Host/AdManager.h"
#include "MainGame.h"
#include "OpeningLoader.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"

namespace {

struct Page {
    bool firstLabel;
    const char* timeline;
};

// The size is fixed by kPageCount: with fewer rows the rest would hold a null timeline, with more
// it would not compile. Index 2, for example, writes to label 1 and runs "text0201".
constexpr Page kPages[Opening::kPageCount] = {
    {true, "text0101"}, {false, "text0102"}, {true, "text0201"}, {false, "text0202"},
    {true, "text0301"}, {false, "text0302"}, {true, "text0401"}, {false, "text0402"},
};

}  // namespace

engine::Scene* Opening::createScene() { return makeScene(false); }

engine::Scene* Opening::createScene(bool toMainGame) { return makeScene(toMainGame); }

engine::Scene* Opening::makeScene(bool introFlag) {
    engine::log("Opening::createScene(%d)", introFlag ? 1 : 0);
    engine::Scene* scene = engine::Scene::create();
    Opening* layer = readStoryLayout<Opening, OpeningLoader>(kClassName, kLayoutFile);
    if (!layer) return scene;
    // Set only after the layer is built, so code that runs while the layout is read still sees
    // false.
    layer->mIntroFlag = introFlag;
    layer->ignoreAnchorPointForPosition(false);
    // With the top left corner as anchor the layer hangs from the window's top: 640 high in a
    // window of 960, it covers 320 to 960.
    layer->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    layer->setPosition(engine::Vec2(0.0f, engine::Director::getInstance()->getWinSize().height));
    scene->addChild(layer);
    return scene;
}

bool Opening::init() {
    if (!initStoryLayer()) return false;
    engine::log("Opening::init");
    common::Sounds::stopBgm();
    return true;
}

void Opening::onEnter() {
    StoryLayer::onEnter();
    formatLabel(mLabel1.get());
    formatLabel(mLabel2.get());
}

void Opening::onEnterTransitionDidFinish() {
    StoryLayer::onEnterTransitionDidFinish();
    Ads::AdManager::hideBanner();
    setText(kPages[0].firstLabel);
    runLayoutAnime(kPages[0].timeline);
    common::Sounds::playBgm(kMusic, true);
}

void Opening::onExit() {
    Ads::AdManager::showBanner();
    StoryLayer::onExit();
}

void Opening::advance() {
    // Counted up before the test: from 0 it goes to page 1, while from 7 it reaches 8, which is
    // past the end and leaves the scene.
    ++mPage;
    engine::log("カレントナンバー:%d", mPage);
    if (mPage < kPageCount) {
        const Page& page = kPages[mPage];
        setText(page.firstLabel);
        runLayoutAnime(page.timeline);
        return;
    }
    // The layer stays on the stage during the fade, so an open gate would let another touch create
    // a second main scene.
    closeTouchGate();
    engine::Scene* next = MainGame::createScene(false, mIntroFlag);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

void Opening::setText(bool firstLabel) {
    const engine::ValueVector pages = engine::FileUtils::getValueVectorFromFile(kTextFile);
    // A list that is too short leaves the label's former text; the caller still runs the timeline,
    // so the story goes on.
    if (mPage < 0 || static_cast<std::size_t>(mPage) >= pages.size()) {
        engine::log("Opening::setText: \"%s\" has no page %d", kTextFile, mPage);
        return;
    }
    showText((firstLabel ? mLabel1 : mLabel2).get(), pages[static_cast<std::size_t>(mPage)].asString());
}

void Opening::setSpriteVisible(int tag, bool visible) {
    if (!mSprites) return;
    for (engine::Node* child : mSprites->getChildren()) child->setVisible(child->getTag() == tag ? visible : !visible);
}

const common::LayoutLogLines& Opening::layoutLogLines() {
    static const common::LayoutLogLines lines = storyLogLines(kClassName);
    return lines;
}

std::span<const common::MemberBinding<Opening>> Opening::layoutMembers() {
    static constexpr common::MemberBinding<Opening> members[] = {
        common::bindMember<&Opening::mSprites>("sprites"),
        common::bindMember<&Opening::mWhiteLayer>("whiteLayer"),
        common::bindMember<&Opening::mLabel1>("textLabel01"),
        common::bindMember<&Opening::mLabel2>("textLabel02"),
    };
    return members;
}

std::span<const char* const> Opening::unloadedSheets() {
    // Static because the returned span only points at the array.
    static constexpr const char* kSheets[] = {kSheetFile};
    return kSheets;
}
