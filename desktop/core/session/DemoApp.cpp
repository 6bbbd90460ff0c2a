/*
 * Builds two scenes in code and lets the user go back and forth between them through one-second
 * fades. launch settles the view, the design size and the frame interval, then runs the first
 * scene; a tap there leads to the second, whose button leads back. Each switch builds the next
 * scene anew, so text typed into the name box does not survive a round trip. Both builders take
 * the window size from the Director, so the design resolution has to be set before either runs.
 */
#include "desktop/core/session/DemoApp.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/particles/ParticleSmoke.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"

namespace desktop {
namespace {
using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

constexpr const char* kSheet = "ccbResources/MainGame/Menus.plist";

engine::Label* makeLabel(const std::string& text, float size, const Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(engine::TTFConfig("fonts/UDTypos515Std-Regular.otf", size),
                                                        text, engine::TextHAlignment::CENTER);
    label->setPosition(at);
    return label;
}

// The two builders refer to each other, so this one is declared ahead of firstScene.
engine::Scene* secondScene();

// Logs what the name box reports.
class NameBoxDelegate : public engine::ui::EditBoxDelegate {
public:
    void editBoxReturn(engine::ui::EditBox* box) override { engine::log("DemoApp: name \"%s\"", box->getText()); }
};

// The edit box is given a bare pointer, so the delegate is a function static: it outlives any box,
// and boxes from later visits share it.
NameBoxDelegate& nameBoxDelegate() {
    static NameBoxDelegate delegate;
    return delegate;
}

// The first scene: a picture hanging from the top centre and a tap that fades to the second.
engine::Scene* firstScene() {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create(Color4B(40, 60, 110, 255)));

    engine::Texture2D* banner =
        engine::TextureCache::getInstance()->addImage("ccbResources/Evolution/evolution_bg_5.png");
    // If the banner does not load, a 560 × 400 texture made in code takes its place and the layout
    // below still works.
    engine::Sprite* picture =
        banner ? engine::Sprite::createWithTexture(banner)
               : engine::Sprite::createWithTexture(engine::Texture2D::createWithSize("demo:banner", 560, 400));
    // Anchored at the middle of its top edge and placed at the window's height, the picture
    // touches the top however tall the window is. At a height of 1136, a 400-high picture covers y
    // 736 to 1136.
    picture->setAnchorPoint(Vec2(0.5f, 1.0f));
    picture->setPosition(win.width / 2.0f, win.height);
    scene->addChild(picture);

    engine::LayerColor* panel = engine::LayerColor::create(Color4B(255, 255, 255, 160), 520.0f, 220.0f);
    // A colour layer is placed by its lower left corner: x 60 to 580 leaves equal margins in the
    // 640-wide design, and y 300 to 520 holds both labels, at 470 and 360.
    panel->setPosition(60.0f, 300.0f);
    scene->addChild(panel);
    engine::Label* title = makeLabel("デスクトップで育てよう", 40.0f, Vec2(win.width / 2.0f, 470.0f));
    title->setTextColor(Color4B(30, 30, 60, 255));
    scene->addChild(title);
    scene->addChild(makeLabel("Tap anywhere to fade to the next scene", 24.0f, Vec2(win.width / 2.0f, 360.0f)));

    // The sheet has to be loaded before sprites can be made by frame name. A frame that is not
    // found gives null, and that digit is left out.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Advent/Num/emerge_nb" + std::to_string(i) + ".png";
        if (engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(name)) {
            // The five digits stand at x 200, 260, 320, 380 and 440, centred on 320. They turn by
            // 0 to 60 degrees in steps of 15, and the odd ones are mirrored, so rotation and
            // flipping can be checked at a glance.
            digit->setPosition(200.0f + 60.0f * static_cast<float>(i), 220.0f);
            digit->setRotation(static_cast<float>(i * 15));
            digit->setFlippedX(i % 2 == 1);
            scene->addChild(digit);
        }
    }

    engine::ParticleSmoke* smoke = engine::ParticleSmoke::create();
    smoke->setPosition(win.width / 2.0f, 120.0f);
    scene->addChild(smoke);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that, onTouchEnded would not be called and the tap
    // would do nothing.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {
        engine::log("DemoApp: tap; fading to the second scene");
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, secondScene()));
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    return scene;
}

// The second scene: a name box, a nine-slice panel and a button that fades back.
engine::Scene* secondScene() {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create(Color4B(250, 230, 200, 255)));
    engine::Label* text = makeLabel("二番目の場面です\nTap the box, type, press return", 32.0f,
                                    Vec2(win.width / 2.0f, win.height - 200.0f));
    text->setTextColor(Color4B(80, 40, 20, 255));
    scene->addChild(text);

    // The inner rectangle, x 40 to 600 and y 40 to 1096 of the image, is the part that stretches,
    // while the borders keep their size. The panel is skipped if the image does not load.
    if (engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::create("ccbResources/Evolution/evolution_bg_5.png",
                                                                           engine::Rect(40, 40, 560, 1056))) {
        panel->setPreferredSize(engine::Size(520.0f, 160.0f));
        panel->setPosition(win.width / 2.0f, win.height / 2.0f + 120.0f);
        scene->addChild(panel);
    }
    engine::LayerColor* boxBack = engine::LayerColor::create(Color4B(255, 255, 255, 255), 400.0f, 60.0f);
    // Placed by its corner, while the edit box is placed by its centre. In a 640-wide window both
    // cover x 120 to 520 and 30 either side of mid-height, so the white lies exactly behind the
    // box.
    boxBack->setPosition(120.0f, win.height / 2.0f - 30.0f);
    scene->addChild(boxBack);
    engine::ui::EditBox* box = engine::ui::EditBox::create(engine::Size(400.0f, 60.0f), nullptr);
    // The name gives a script's press step something to look for; a type step needs the box to be
    // in editing first.
    box->setName("nameBox");
    box->setPosition(Vec2(win.width / 2.0f, win.height / 2.0f));
    box->setFontColor(Color3B(30, 30, 30));
    box->setPlaceHolder("名前");
    box->setDelegate(&nameBoxDelegate());
    scene->addChild(box);

    engine::ControlButton* back = engine::ControlButton::create("戻る", "fonts/UDTypos515Std-Regular.otf", 40.0f);
    back->setTitleColorForState(Color3B(120, 40, 20), engine::Control::State::NORMAL);
    back->setPosition(win.width / 2.0f, 200.0f);
    back->addTargetWithActionForControlEvents(
        nullptr,
        [](engine::Ref*, engine::Control::EventType) {
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, firstScene()));
        },
        engine::ControlEvent::TOUCH_UP_INSIDE);
    scene->addChild(back);
    return scene;
}
}  // namespace

bool DemoApp::launch() {
    engine::Director* director = engine::Director::getInstance();
    // HostSession sets a view before it launches the app, and that one is kept; a view is made
    // here only when there is none.
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("Raise Game demo");
        director->setOpenGLView(view);
    }
    const engine::Size frame = view->getFrameSize();
    const float ratio = frame.width / frame.height;
    view->setDesignResolutionSize(
        640.0f, 1136.0f,
        static_cast<double>(ratio) > 0.74 ? engine::ResolutionPolicy::SHOW_ALL : engine::ResolutionPolicy::FIXED_WIDTH);
    // HostSession reads this interval back as its frame length, so it also decides how many frames
    // a script's seconds become.
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(firstScene());
    return true;
}

// Stops the Director's animation only; the scene stays in place and enterForeground starts it
// again.
void DemoApp::enterBackground() { engine::Director::getInstance()->stopAnimation(); }

void DemoApp::enterForeground() { engine::Director::getInstance()->startAnimation(); }

}  // namespace desktop
