// Closing the picture book, the story list or the settings gives today's bonus its chance.
#include <gmock/gmock.h>

#include <functional>

#include "Common/DataManager.h"
#include "GameDialog/DailyBonusDialog.h"
#include "GameDialog/PicBook/PicBookListDialog.h"
#include "GameDialog/SettingDialog.h"
#include "GameDialog/Story/StoryDialog.h"
#include "engine/scene/Director.h"
#include "game/book/RecordedDialogFixture.h"

namespace booktest {
namespace {

using ::testing::Contains;

class BookDialogsCloseTest : public RecordedDialogFixture {
protected:
    // The caller names the dialog type and the type of the maker is deduced. The close handler is
    // called directly with a null sender, as it needs no button to work.
    template <class Dialog, class Make>
    void openThenClose(Make make) {
        Dialog* dialog = openOnMainScreen<Dialog>(make);
        ASSERT_NE(dialog, nullptr);
        dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    }
};

TEST_F(BookDialogsCloseTest, ClosingPostsTheCloseNoticeThenLetsADueBonusAppear) {
    // Each row wraps its own instance of the template in a plain function, so that dialogs of
    // different types can share one loop.
    struct Row {
        const char* what;
        std::function<void()> openThenClose;
    };
    const Row rows[] = {
        {"picture book",
         [this] { openThenClose<PicBookListDialog>([] { return PicBookListDialogCreator::createLayer(1); }); }},
        {"story list", [this] { openThenClose<StoryDialog>([] { return StoryDialogCreator::createLayer(); }); }},
        {"settings", [this] { openThenClose<SettingDialog>([] { return SettingDialogCreator::createLayer(); }); }},
    };
    for (const Row& row : rows) {
        for (const bool due : {true, false}) {
            SCOPED_TRACE(std::string(row.what) + (due ? ", bonus due" : ", bonus granted"));
            // The stored flag says that today's bonus was already granted, hence the negation. It
            // is set before the close, which is when it decides whether the bonus appears.
            common::DataManager::getInstance()->setGrantDailyBonus(!due);
            row.openThenClose();
            EXPECT_THAT(postNames(), Contains("sim_main_menu_dialog_close"));
            // The count is tested first because front() must not be called on an empty list.
            // Exactly one child also shows that the closed dialog has left the container.
            const bool bonusShown = container->getChildrenCount() == 1 &&
                                    dynamic_cast<DailyBonusDialog*>(container->getChildren().front()) != nullptr;
            EXPECT_EQ(bonusShown, due);
            EXPECT_EQ(container->getChildrenCount(), due ? 1u : 0u);
            // Takes the scene down so that the next round opens on a fresh main screen.
            engine::Director::reset();
        }
    }
}

}  // namespace
}  // namespace booktest
