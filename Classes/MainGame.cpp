/*
 * Runs the main screen: a physics scene with one layer that carries the menus, the prey, the EXP
 * items, the dialogs and the main character, and that reacts to the rest of the game through
 * notifications. createScene stores two flags on the layer before adding it; onEnter acts on
 * showIntro and onEnterTransitionDidFinish on showRestart. init prepares the touch listener and
 * the pictures, onEnter registers the observers and then builds the children, and onExit takes
 * both registrations back. Prey and EXP items are direct children found by their tags, while
 * dialogs that are closed together sit in dialogContainer.
 */
#include "MainGame.h"

#include <vector>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "Common/TypewriterLayer.h"
#include "GameDialog/GeneralDialog.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/StatusClocks.h"
#include "GameItems/SubMessage.h"
#include "GameNotifications.h"
#include "MainCharacter.h"
#include "MainGameLoader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using common::DataManager;
using engine::NotificationCenter;

namespace {

// Negative y points down the screen, so presented EXP items fall towards the wall.
constexpr float kGravityY = -50.0f;
constexpr float kPhysicsSpeed = 6.0f;
constexpr const char* kOwnSheet = "ccbResources/MainGame/MainGame.plist";
constexpr float kWallY = 50.0f;
constexpr engine::PhysicsMaterial kWallMaterial(1.0f, 0.35f, 1.0f);
constexpr float kRewardDialogDelay = 0.7f;

// Each row is a sheet and its picture. A null picture means the sheet is loaded by its plist
// alone, so init has to choose between the two overloads.
constexpr const char* kSheets[][2] = {
    {"ccbResources/Common.plist", "ccbResources/Common.png"},
    {"ccbResources/TextBox/Characters/hati/hatiParts.plist", nullptr},
    {"ccbResources/TextBox/Characters/rufus/rufusParts.plist", nullptr},
    {"ccbResources/TextBox/Characters/volk/volkParts.plist", nullptr},
};
constexpr const char* kTextures[] = {
    "ccbResources/TextBox/Characters/rufus/rufus.png",
    "ccbResources/TextBox/Characters/volk/volk.png",
    "ccbResources/bg_forest.jpg",
    "ccbResources/bg_house.jpg",
};
// Each key names both an ending and a story; init uses the same string for the two lookups.
constexpr const char* kEndingKeys[] = {"gameclear_7a", "gameclear_7b", "gameclear_7c", "gameclear_7d"};

}  // namespace

// --- creation ---

engine::Scene* MainGame::createScene() { return createScene(false, false); }

engine::Scene* MainGame::createScene(bool showRestart) { return createScene(showRestart, false); }

engine::Scene* MainGame::createScene(bool showRestart, bool showIntro) {
    engine::log("MainGame::createScene");
    // The scene needs physics because giveWallItsBody attaches a body to the floor.
    engine::Scene* scene = engine::Scene::createWithPhysics();
    if (engine::PhysicsWorld* world = scene->getPhysicsWorld()) {
        world->setGravity(engine::Vec2(0.0f, kGravityY));
        world->setSpeed(kPhysicsSpeed);
    }
    MainGame* layer = readLayout(kClassName, MainGameLoader::loader(), kLayoutFile);
    if (!layer) {
        // Without its layout the screen still plays, only without background and floor.
        engine::log("MainGame::createScene: %s gave no main screen; going on without it", kLayoutFile);
        layer = MainGame::create();
        if (!layer) return scene;
    }
    // Both flags must be set before the layer enters the running scene, as they are read in the
    // enter callbacks and not in init.
    layer->showRestart = showRestart;
    layer->showIntro = showIntro;
    scene->addChild(layer, 0, kSceneTag);
    return scene;
}

// onExit already removes the listener, but a layer that was created and never entered gets no
// onExit. Its listener has been registered since init, and its callbacks hold this layer's
// pointer.
MainGame::~MainGame() { removeTouchListener(); }

bool MainGame::init() {
    if (!engine::Layer::init()) return false;
    engine::log("MainGame::init");

    touchListener = engine::EventListenerTouchOneByOne::create();
    // Touches are passed on, so other listeners such as those of buttons still receive them.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    // A listener with a fixed priority is not tied to a node, so it has to be removed explicitly
    // through removeTouchListener.
    getEventDispatcher()->addEventListenerWithFixedPriority(touchListener.get(), kTouchPriority);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const auto& sheet : kSheets) {
        if (sheet[1]) {
            frames->addSpriteFramesWithFile(sheet[0], sheet[1]);
        } else {
            frames->addSpriteFramesWithFile(sheet[0]);
        }
    }
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // The picture depends on the level at the time the screen is made: level 3 loads
    // "hati/lv3.png".
    textures->addImage("ccbResources/TextBox/Characters/hati/lv" +
                       std::to_string(DataManager::getInstance()->getMainCharacterLevel()) + ".png");
    for (const char* texture : kTextures) textures->addImage(texture);

    DataManager* data = DataManager::getInstance();
    for (const char* ending : kEndingKeys) {
        // An ending that is already open also opens the story of the same key. This is repeated
        // each time the screen is made and does not touch endings that are still closed.
        if (data->isOpenEnding(ending)) data->setOpenStory(ending, true);
    }
    return true;
}

void MainGame::removeTouchListener() {
    // The reset below makes a second call do nothing, which matters because onExit and the
    // destructor both come here.
    if (!touchListener) return;
    getEventDispatcher()->removeEventListener(touchListener.get());
    touchListener.reset();
}

bool MainGame::isFirstPlay() {
    DataManager* data = DataManager::getInstance();
    // Both conditions count, so a player who starts again at level 1 after a clear is treated as a
    // returning one and gets prey and the daily bonus check.
    return data->getMainCharacterLevel() == 1 && data->getTotalGameClear() <= 0;
}

// --- stage ---

void MainGame::onEnter() {
    engine::Layer::onEnter();
    engine::log("MainGame::onEnter");
    // The observers come before the children and before the field is filled, so that notifications
    // posted during the setup already reach this layer.
    registerObservers();

    const int now = common::CommFunc::getNowTime();
    engine::log("現在の時間(UNIXTIME):%d", now);

    menuLayer = MenuLayerCreator::createUi();
    if (menuLayer) addChild(menuLayer, kMenuLayerZ, kMenuLayerTag);

    // The menu buttons come before the field is filled, so that they hear the badges of new prey.
    menuButtonLayer = MenuButtonLayerCreator::createUi();
    if (menuButtonLayer) addChild(menuButtonLayer, kMenuButtonLayerZ, kMenuButtonLayerTag);

    // On a first play the field stays empty here and no countdown is resumed.
    if (!isFirstPlay()) restoreCountdownOrFillField(now);

    subMessage = SubMessageCreator::createUi();
    if (subMessage) {
        addChild(subMessage, kSubMessageZ, kSubMessageTag);
        subMessage->setVisible(false);
    }

    dialogContainer = engine::Node::create();
    dialogContainer->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    dialogContainer->setPosition(0.0f, 0.0f);
    addChild(dialogContainer, kDialogContainerZ, kDialogContainerTag);

    mainCharacter = MainCharacter::create();
    if (mainCharacter) {
        mainCharacter->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(mainCharacter, 0, kMainCharacterTag);
    }

    giveWallItsBody();

    // This comes after the children are built, because startIntroConversation may post the
    // tutorial's start at once, and its observer then runs while onEnter is still under way. The
    // music is not started in this branch; __textBoxOpening does that when the conversation ends.
    if (showIntro) {
        startIntroConversation();
    } else {
        common::Sounds::playBgm();
    }
    schedule(&MainGame::__updateQuestClearCheck, kQuestCheckInterval);
}

void MainGame::registerObservers() {
    struct Observer {
        const char* name;
        void (MainGame::*handler)(engine::Ref*);
    };
    // One row for each notification and its handler. A new event needs only a row here, since
    // onExit removes all observers of this layer together.
    const Observer observers[] = {
        {GameNotification::kEnemyTouch, &MainGame::enemyTouchedEvent},
        {GameNotification::kEnemySummonStart, &MainGame::completeEnemySummonInterval},
        {GameNotification::kExpItemGet, &MainGame::expItemGot},
        {GameNotification::kEvolutionChoiced, &MainGame::levelUpEvolutionChoiced},
        {GameNotification::kExpItemPresent, &MainGame::expItemPresentEvent},
        {GameNotification::kRestart, &MainGame::restartLevelReset},
        {GameNotification::kEvolutionDialogClose, &MainGame::evolutionDialogCloseEvent},
        {GameNotification::kEvolutionBeforeTalkEnd, &MainGame::levelUpTalkEnd},
        {GameNotification::kEvolutionAfterTalkEnd, &MainGame::levelUpAfterTalkEnd},
        {GameNotification::kGameCleared, &MainGame::gameClearedCallBack},
        {GameNotification::kTextBoxStart, &MainGame::textBoxStartEvent},
        {GameNotification::kTextBoxEnd, &MainGame::textBoxEndEvent},
        {GameNotification::kSnsShareLevelUp, &MainGame::snsShareLevelUpCallback},
        {GameNotification::kSnsSharePicBook, &MainGame::snsSharePicBookCallback},
        {GameNotification::kRewardPointReceiveDialog, &MainGame::rewardPointReceiveDialogEvent},
        {GameNotification::kTutorialStart, &MainGame::tutorialStartEvent},
        {GameNotification::kMainMenuPrepareAd, &MainGame::callPrepareAdDelegate},
    };
    NotificationCenter* center = NotificationCenter::getInstance();
    for (const Observer& observer : observers) center->addObserver(this, observer.handler, observer.name);
}

void MainGame::restoreCountdownOrFillField(int now) {
    const int interval = common::SimFunc::getEnemySummonsInterval();
    const int rest =
        StatusClocks::restoredSummonRest(now, DataManager::getInstance()->getEnemyPrevSummonsTime(), interval);
    // A positive rest means the wave is still due, so the countdown resumes with the remaining
    // time. At zero or below the wave is overdue and the prey appears immediately.
    if (rest > 0) {
        if (menuLayer) menuLayer->adventStartCountDown(rest);
    } else {
        enemiesSummonsSimultaneous();
    }
}

void MainGame::giveWallItsBody() {
    // The wall comes from the layout, so a bare layer has none.
    if (!wall) return;
    // The content size does not include the node's scale, so it is multiplied in: a 64 x 10
    // picture scaled by 10 and 1 needs a body of 640 x 10.
    const engine::Size size(wall->getContentSize().width * wall->getScaleX(),
                            wall->getContentSize().height * wall->getScaleY());
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(size, kWallMaterial, engine::Vec2::ZERO);
    if (body) {
        // A body that is not dynamic stays where it is under gravity and collisions while falling
        // items land on it.
        body->setDynamic(false);
        body->setRotationEnable(false);
        body->setEnabled(true);
        wall->setPhysicsBody(body);
    } else {
        // Its picture is missing or unreadable: presented EXP items then fall through the field.
        engine::log("MainGame: the floor \"wall\" has no size; it gets no physics body");
    }
    // The position is set with or without a body, so the picture stands in the same place either
    // way.
    wall->setPosition(engine::Director::getInstance()->getWinSize().width / 2, kWallY);
}

void MainGame::startIntroConversation() {
    auto* talk = Typewriter::TypewriterLayer::create(this, kScriptFile, "tutorial_text_1", true);
    if (!talk) {
        // Without the first conversation the tutorial still has to start.
        engine::log("MainGame: the first conversation \"tutorial_text_1\" cannot be played; the tutorial starts now");
        __textBoxOpening(nullptr);
        return;
    }
    // The tutorial starts from this callback, when the conversation closes; the branch above calls
    // the same method directly.
    talk->setCallBackHandlerClose(this, &MainGame::__textBoxOpening);
    addChild(talk, kConversationZ, kConversationTag);
}

void MainGame::__textBoxOpening(engine::Node* /*talk*/) {
    // Both ways out of the introduction meet here. The node is not used, which is why the fallback
    // may pass null.
    NotificationCenter::getInstance()->postNotification(GameNotification::kTutorialStart);
    common::Sounds::playBgm(common::Sounds::kMainBgm, true);
    engine::log("MainGame::__textBoxOpening");
}

void MainGame::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::log("MainGame::onEnterTransitionDidFinish");
    // Bonus and restart wait for the end of the transition, when the children from onEnter exist
    // and the screen is fully shown.
    if (!isFirstPlay()) common::SimFunc::checkDailyBonus();
    // The restart request takes the same path as the game-cleared notification, whose handler is
    // called here with a null object.
    if (showRestart) gameClearedCallBack(nullptr);
    // Set last, so the flag turns true only after the bonus check and the restart request have
    // run.
    touchReady = true;
}

void MainGame::onExit() {
    // onEnter registers this layer with the notification center, so the registration has to end
    // here; a later notification would otherwise call into a layer that has left the stage.
    NotificationCenter::getInstance()->removeAllObservers(this);
    removeTouchListener();
    engine::Layer::onExit();
}

// --- layout ---

std::span<const common::MemberBinding<MainGame>> MainGame::layoutMembers() {
    // The table is static because the returned span refers to it without owning it. Each row ties
    // a name in the layout to the member that receives the node.
    static constexpr common::MemberBinding<MainGame> members[] = {
        common::bindMember<&MainGame::bgImage>("bgImage"),
        common::bindMember<&MainGame::wall>("wall"),
        common::bindMember<&MainGame::whiteLayer>("whiteLayer"),
    };
    return members;
}

const common::LayoutLogLines& MainGame::layoutLogLines() {
    // Only this line is given; the other log lines keep their defaults.
    static const common::LayoutLogLines lines{.nodeLoaded = "MainGame::onNodeLoaded"};
    return lines;
}

std::span<const char* const> MainGame::unloadedSheets() {
    static constexpr const char* kOwn[] = {kOwnSheet};
    return kOwn;
}

void MainGame::completedAnimationSequenceNamed(const char* name) {
    engine::log("MainGame::completedAnimationSequenceNamed %s", name ? name : "");
}

// --- field and dialogs ---

int MainGame::__getEnemyCount() const {
    // Only direct children are looked at, so prey must be added to this layer itself, with its
    // tag, to be counted.
    int count = 0;
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kEnemyTag) ++count;
    }
    return count;
}

int MainGame::__getExpItemCount() const {
    constexpr float kFieldLeft = 0.0f;
    constexpr float kFieldRight = 640.0f;
    int count = 0;
    for (engine::Node* child : getChildren()) {
        const float x = child->getPositionX();
        // Items that have left the field sideways do not count. Both edges belong to the field: an
        // item at x 640 is counted, one at 641 is not.
        if (child->getTag() == kExpItemTag && x >= kFieldLeft && x <= kFieldRight) ++count;
    }
    return count;
}

void MainGame::__setAllEnemyVisible(bool visible) {
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kEnemyTag) child->setVisible(visible);
    }
}

void MainGame::__setAllExpItemVisible(bool visible) {
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kExpItemTag) continue;
        // EXP items are hidden through their own method rather than setVisible; a child that has
        // the tag but is not an ExpItem is left alone.
        if (auto* item = dynamic_cast<ExpItem*>(child)) item->setExpItemVisible(visible);
    }
}

void MainGame::setFieldVisible(bool visible) {
    // The main character and the dialogs are not affected, so they stay on view while the menus,
    // prey and items are hidden.
    if (menuLayer) menuLayer->setVisible(visible);
    if (menuButtonLayer) menuButtonLayer->setVisible(visible);
    __setAllEnemyVisible(visible);
    __setAllExpItemVisible(visible);
}

// Opening hides the field, but the matching close callback only logs. The field returns through
// evolutionDialogCloseEvent, so whatever opens such a popup relies on that notification being
// posted.
void MainGame::__callBackPopupOpen(engine::Node* /*popup*/) { setFieldVisible(false); }

void MainGame::__callBackPopupClose(engine::Node* /*popup*/) { engine::log("MainGame  removeAllChildren"); }

void MainGame::evolutionDialogCloseEvent(engine::Ref* /*object*/) { setFieldVisible(true); }

// A text box hides just the EXP items; prey and menus stay visible.
void MainGame::textBoxStartEvent(engine::Ref* /*object*/) { __setAllExpItemVisible(false); }

void MainGame::textBoxEndEvent(engine::Ref* /*object*/) { __setAllExpItemVisible(true); }

// Step 0 means no tutorial, and so does a missing message box.
bool MainGame::isTutorialRunning() const { return subMessage && subMessage->getTutorialStep() > 0; }

bool MainGame::hasOpenDialog() const { return dialogContainer && dialogContainer->getChildrenCount() > 0; }

std::optional<int> MainGame::secondsToNextWave() const {
    // An empty result means there is no countdown to ask, which a caller can tell apart from a
    // time of 0.
    if (!menuLayer) return std::nullopt;
    return menuLayer->getAdventTimeLeft();
}

void MainGame::setMenuButtonsVisible(bool visible) {
    if (menuButtonLayer) menuButtonLayer->setVisible(visible);
}

void MainGame::removeAllDialog() {
    // The buttons stay disabled while the dialogs close and are enabled again at the end, whatever
    // their state was before the call.
    if (menuButtonLayer) menuButtonLayer->setMenuButtonEnabled(false);
    if (dialogContainer) {
        // Hiding removes a dialog from the container, so a copy is walked.
        std::vector<engine::RefPtr<engine::Node>> dialogs;
        // The counted references keep each dialog alive until the loop is over, even after its
        // parent has let go of it.
        for (engine::Node* child : dialogContainer->getChildren()) dialogs.emplace_back(child);
        for (const auto& dialog : dialogs) hideDialog(dialog.get());
    }
    if (menuButtonLayer) menuButtonLayer->setMenuButtonEnabled(true);
}

void MainGame::rewardPointReceiveDialogEvent(engine::Ref* /*object*/) {
    engine::log("リワードでポイントを受け取った 今はMetapsのみ");
    scheduleOnce(&MainGame::updateShowGeneralDialog, kRewardDialogDelay);
}

void MainGame::updateShowGeneralDialog(float /*dt*/) { showGeneralDialogOverScene("quest_item_present"); }

void MainGame::showGeneralDialog(const char* textKey) {
    // The dialog shows itself; when none can be made for the key, nothing happens.
    if (GeneralDialog* dialog = GeneralDialogCreator::createLayer(textKey)) dialog->show();
}

void MainGame::showGeneralDialogOverScene(const char* textKey) {
    if (GeneralDialog* dialog = GeneralDialogCreator::createLayer(textKey)) dialog->showPriority();
}

void MainGame::hideDialog(engine::Node* dialog) {
    // A modal layer closes through its own hide, while another kind of node is simply taken out of
    // its parent, with its actions and schedules stopped. The argument must not be null, since the
    // second branch uses it unchecked.
    if (auto* modal = dynamic_cast<ModalLayer*>(dialog)) {
        modal->hide();
    } else {
        dialog->removeFromParentAndCleanup(true);
    }
}

void MainGame::__updateQuestClearCheck(float /*dt*/) {
    // Runs at every quest check interval. The two menu notifications go out only when the check
    // reports a cleared quest, so an ordinary pass has no effect on the menu.
    if (!common::SimFunc::checkClearQuest()) return;
    NotificationCenter::getInstance()->postNotification(GameNotification::kMenuBatch3On);
    NotificationCenter::getInstance()->postNotification(GameNotification::kMenuBatch9On);
}
