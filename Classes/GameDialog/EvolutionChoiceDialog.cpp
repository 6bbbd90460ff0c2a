#include "GameDialog/EvolutionChoiceDialog.h"

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/Sounds.h"
#include "GameNotifications.h"
#include "engine/base/FileUtils.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"

namespace {

// Upper bound handed to boundedFormat for both the question key and the conversation key.
constexpr std::size_t kKeyLimit = 100;

// Read from the store at each call, so a change of form while the dialog is open would show in the
// next key built.
std::string storedFormKey() { return common::DataManager::getInstance()->getMainCharacterKey().asString(); }

}  // namespace

std::span<const common::MemberBinding<EvolutionChoiceDialog>> EvolutionChoiceDialog::layoutMembers() {
    static constexpr common::MemberBinding<EvolutionChoiceDialog> members[] = {
        common::bindMember<&EvolutionChoiceDialog::choice0_>("choice0"),
        common::bindMember<&EvolutionChoiceDialog::choice1_>("choice1"),
        common::bindMember<&EvolutionChoiceDialog::questionLabel_>("questionLabel"),
        common::bindMember<&EvolutionChoiceDialog::frame_>("dialogBase"),
    };
    return members;
}

std::span<const common::HandlerBinding<EvolutionChoiceDialog>> EvolutionChoiceDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<EvolutionChoiceDialog> handlers[] = {
        {"onChoice", &EvolutionChoiceDialog::onChoice},
    };
    return handlers;
}

std::span<const char* const> EvolutionChoiceDialog::unloadedTextures() {
    static constexpr const char* textures[] = {"ccbResources/Dialog/choicebutton.png",
                                               "ccbResources/Dialog/dialog_back_img.png"};
    return textures;
}

void EvolutionChoiceDialog::onEnter() {
    LayoutDialog::onEnter();
    const engine::ValueMap questions = engine::FileUtils::getValueMapFromFile(kQuestionFile);
    // A stored form "abc" looks up "charaKey_abc".
    const std::string key = boundedFormat(kKeyLimit, "charaKey_%s", storedFormKey().c_str());
    if (common::CommFunc::mapKeyExists(questions, key)) {
        const engine::ValueMap& question = questions.at(key).mapRef();
        // An entry missing from the question yields an empty string, which blanks that text; the
        // layout's own texts stay only when the whole question is missing.
        auto text = [&question](const char* name) {
            const auto it = question.find(name);
            return it == question.end() ? std::string() : it->second.asString();
        };
        if (questionLabel_) questionLabel_->setString(text("question"));
        if (choice0_) choice0_->setTitleForState(text("choice0"), engine::Control::State::NORMAL);
        if (choice1_) choice1_->setTitleForState(text("choice1"), engine::Control::State::NORMAL);
    } else {
        engine::log("EvolutionChoiceDialog: %s has no question %s; the layout's texts stay", kQuestionFile,
                    key.c_str());
    }
    if (questionLabel_)
        questionLabel_->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, kFontSize));
    // The fonts are applied whether or not a question was found, and a button absent from the
    // layout is skipped.
    for (engine::ControlButton* button : {choice0_.get(), choice1_.get()}) {
        if (!button) continue;
        button->setTitleTTFForState(common::CommFunc::kMainFont, engine::Control::State::NORMAL);
        button->setTitleTTFSizeForState(kFontSize, engine::Control::State::NORMAL);
    }
}

void EvolutionChoiceDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    // The opening waits for the end of the transition, so the fade does not run while the stage is
    // still changing.
    runOpening(frame_.get(), createOwnFadeInAction());
}

void EvolutionChoiceDialog::onChoice(engine::Ref* sender, engine::ControlEvent /*event*/) {
    common::Sounds::playSE(kForwardSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The tag is the answer itself. A sender that is not a node, or is null, counts as answer 0.
    const int answer = button ? button->getTag() : 0;
    common::DataManager* data = common::DataManager::getInstance();
    // Stored first: whoever hears of the answer reads it from the store.
    data->setEvolutionChoiced(answer);
    if (mode_ == kQuestionMode) {
        // The answer travels as the tag of a bare node, because a notification can carry only an
        // object. The node is never added to the stage; observers should read the tag during the
        // call and not keep the pointer.
        engine::Node* choice = engine::Node::create();
        choice->setTag(answer);
        engine::NotificationCenter::getInstance()->postNotification(GameNotification::kEvolutionChoiced, choice);
    } else if (mode_ == kTalkMode) {
        // Form "abc" with answer 1 gives "evolution_abc_1", the same pattern AfterEvolutionRoad
        // looks up. The string is a named, non-const local because the handler takes it by
        // non-const reference.
        std::string key =
            boundedFormat(kKeyLimit, "evolution_%s_%d", storedFormKey().c_str(), data->getEvolutionChoiced());
        lvupStringHandler_.call(key);
    }
    // Comes last, so observers and the handler run while the dialog has not yet been told to hide.
    hide();
}

// Posts the same notification as onChoice but with a null object, so observers must check it
// before reading a tag; the answer is then found in the store.
void EvolutionChoiceDialog::__textBoxClose(engine::Ref* /*object*/) {
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kEvolutionChoiced);
}

void EvolutionChoiceDialog::setBackground(const std::string& path) {
    engine::log("EvolutionChoiceDialog::setBackground");
    engine::Sprite* picture = path.empty() ? nullptr : engine::Sprite::create(path);
    if (!picture) {
        engine::log("EvolutionChoiceDialog::setBackground: no picture \"%s\"; none shown", path.c_str());
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    picture->setPosition(window.width / 2, window.height / 2);
    addChild(picture, -1);
}

EvolutionChoiceDialog* EvolutionChoiceDialogCreator::createLayer(int level) {
    EvolutionChoiceDialog* dialog = common::DialogCreator<EvolutionChoiceDialog>::createDialog();
    // Creation gives null when it fails, and that null is passed on to the caller, who must check
    // it.
    if (dialog) dialog->setLevel(level);
    return dialog;
}

// Builds on the question-mode version and overrides the mode afterwards, so any mode other than
// the default is in force only once this returns.
EvolutionChoiceDialog* EvolutionChoiceDialogCreator::createLayer(int level, int mode) {
    EvolutionChoiceDialog* dialog = createLayer(level);
    if (dialog) dialog->setMode(mode);
    return dialog;
}
