#pragma once
// The form the main character has just become: its picture, the number of items it gives
// for a share, and share buttons (tags 1 LINE, 2 Twitter, 3 Facebook). The first Twitter or
// Facebook share asks the main screen for the reward. Closing opens the review request, or
// runs the after-evolution road (AfterEvolutionRoad).
#include <span>
#include <string>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class EvolutionDialog : public common::LayoutDialog<EvolutionDialog> {
public:
    static constexpr const char* kClassName = "EvolutionDialog";
    static constexpr int kShareLine = 1;
    static constexpr int kShareTwitter = 2;
    static constexpr int kShareFacebook = 3;

    static std::span<const common::MemberBinding<EvolutionDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<EvolutionDialog>> layoutHandlers();

    void onEnter() override;
    void onExit() override;

    void setCharacterInfo(const engine::ValueMap& record);
    void onSNS(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);
    void sharedCallback(engine::Ref* object);
    // Posts "sim_evolution_after_talk_end" with no object.
    void __textBoxClose(engine::Ref* object);

    // The review request is asked for after every evolution but the very first of the first
    // playthrough, until the player has reviewed.
    static bool reviewIsDue();

    void setCharacterKey(const char* key) { characterKey_ = engine::Value(key ? key : ""); }
    bool isShared() const { return shared_; }
    const std::string& getCharacterPicturePath() const { return characterPicturePath_; }
    const std::string& getNamePicturePath() const { return namePicturePath_; }
    engine::Sprite* getPresentCounts() const { return presentItemCounts_.get(); }
    engine::Node* getCharaPosition() const { return charaPosition_.get(); }
    engine::Sprite* getNamePlate() const { return charaNameBase_.get(); }
    engine::ControlButton* getMetapsButton() const { return metapsBtn_.get(); }

private:
    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Sprite> charaNameBase_;
    engine::RefPtr<engine::Node> charaPosition_;
    engine::RefPtr<engine::Sprite> presentItemCounts_;
    engine::RefPtr<engine::ControlButton> twitterBtn_;
    engine::RefPtr<engine::ControlButton> fbBtn_;
    engine::Value characterKey_;
    bool shared_ = false;
    std::string characterPicturePath_;
    std::string namePicturePath_;
    engine::ValueMap record_;
};

using EvolutionDialogLoader = common::DialogLoader<EvolutionDialog>;

class EvolutionDialogCreator {
public:
    static EvolutionDialog* createLayer(const char* characterKey);
};
