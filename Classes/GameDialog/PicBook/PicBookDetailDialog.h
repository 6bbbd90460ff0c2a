#pragma once
// The picture book's page of one form or one kind of prey: name and large pictures,
// description, stars and the tab's completion rate, with share, tab and back buttons. It
// leaves by opening the list again.
#include <span>
#include <string>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class PicBookDetailDialog : public common::LayoutDialog<PicBookDetailDialog> {
public:
    static constexpr const char* kClassName = "PicBookDetailDialog";
    // Share buttons' tags.
    static constexpr int kShareLine = 1;
    static constexpr int kShareTwitter = 2;
    static constexpr int kShareFacebook = 3;
    // The large picture's tag under "charaPosition"; the lit star's under each star slot.
    static constexpr int kCharacterPictureTag = 1;
    static constexpr int kLitStarTag = 1;

    static std::span<const common::MemberBinding<PicBookDetailDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<PicBookDetailDialog>> layoutHandlers();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Fills the page from a copy of one record.
    void setCharacterInfo(const engine::ValueMap& record);

    void onTab(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onSNS(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);

    void setPage(int tab, int no) {
        tab_ = tab;
        no_ = no;
    }
    int getTab() const { return tab_; }
    bool isReady() const { return ready_; }
    const std::string& getCharacterImagePath() const { return characterImagePath_; }
    const std::string& getNameImagePath() const { return nameImagePath_; }

private:
    // Leaves for the list of `tab`, hiding the tab button pressed for it; stays when no list
    // can be made.
    void showList(int tab, engine::Node* pressedTab = nullptr);

    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> dialogBase_;
    engine::RefPtr<engine::Node> frames_;
    engine::RefPtr<engine::Sprite> mainCharaFrame_;
    engine::RefPtr<engine::Sprite> enemyFrame_;
    engine::RefPtr<engine::Sprite> charaNameBase_;
    engine::RefPtr<engine::Node> charaPosition_;
    engine::RefPtr<engine::Node> enemyInfo_;
    engine::RefPtr<engine::Node> mainCharaInfo_;
    engine::RefPtr<engine::Node> stars_;
    engine::RefPtr<engine::Label> completeLabel_;
    engine::RefPtr<engine::Label> charaText_;
    int tab_ = 1;
    int no_ = 0;
    bool ready_ = false;
    std::string characterImagePath_;
    std::string nameImagePath_;
    engine::ValueMap record_;
};

// Registered as "PicBookDetailDialog"; makes the dialog for the layout reader.
using PicBookDetailDialogLoader = common::DialogLoader<PicBookDetailDialog>;

class PicBookDetailDialogCreator {
public:
    // The page of number `no` in `tab`, unshown; null (with a log line) when the layout cannot
    // be read.
    static PicBookDetailDialog* createLayer(int tab, int no);
};
