// What the dialogs hand to the host activity: the picture book's share text and picture, and
// the store page the settings' review button opens.
#include <string>
#include <vector>

#include "GameDialog/PicBook/PicBookDetailDialog.h"
#include "GameDialog/SettingDialog.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Settings.h"
#include "engine/scene/Node.h"
#include "jvm/JvmTestSupport.h"

namespace {

using host::HostCall;
using testsupport::activityClass;

// Fixes the content root and both share links, so the expected share text and picture path can be
// written out in full.
class DialogHostCallsTest : public testsupport::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
        engine::Settings::set("RG_SHARE_IOS_URL", "https://ios.example/k");
        engine::Settings::set("RG_SHARE_ANDROID_URL", "https://android.example/k");
    }
};

TEST_F(DialogHostCallsTest, APictureBookShareSendsTheNamesShareTextWithThePagesPicture) {
    struct Case {
        const char* what;
        engine::ValueMap record;
        int network;
        std::vector<std::string> args;  // empty: no host call
    };
    // The path is put together from the record: rarity "nomal" and no 3 give "nomal_no03.png",
    // with the number padded to two digits.
    const std::string picture = "ccbResources/PicBookDialog/EnemyDetail/Character/nomal_no03.png";
    const std::string text = "ぴよ #Kestrova【iOS版】 https://ios.example/k 【Android版】 https://android.example/k";
    const engine::ValueMap named = {
        {"no", engine::Value(3)}, {"rarity", engine::Value("nomal")}, {"name", engine::Value("ぴよ")}};
    // Without a name the text is empty, links included, but the picture is still sent.
    const engine::ValueMap unnamed = {{"no", engine::Value(3)}, {"rarity", engine::Value("nomal")}};
    const Case cases[] = {
        {"twitter", named, 2, {text, picture, "com.twitter"}},
        {"facebook", named, 3, {text, picture, "com.facebook.katana"}},
        {"without a name", unnamed, 2, {"", picture, "com.twitter"}},
        {"line", named, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicBookDetailDialog* detail = PicBookDetailDialogCreator::createLayer(2, 3);
        ASSERT_NE(detail, nullptr);
        detail->setCharacterInfo(c.record);
        auto* sender = engine::Node::create();
        // The sender's tag picks the network: 2 is Twitter, 3 is Facebook, and 1 is Line, which
        // makes no host call.
        sender->setTag(c.network);
        // Cleared after the dialog is built, so that the comparison covers the button press alone.
        host::HostCallLog::clear();
        detail->onSNS(sender, engine::ControlEvent::TOUCH_UP_INSIDE);
        std::vector<HostCall> expected;
        // For a row without arguments the expected list stays empty, so any host call at all fails
        // the row.
        if (!c.args.empty()) expected.push_back({activityClass(), "snsPost", c.args});
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(DialogHostCallsTest, TheSettingsReviewButtonOpensTheGamesStorePage) {
    engine::Settings::set("RG_STORE_WEB_URL", "https://store.example");
    engine::Settings::set("RG_APP_ID", "org.example.raise");
    SettingDialog* dialog = SettingDialogCreator::createLayer();
    ASSERT_NE(dialog, nullptr);
    host::HostCallLog::clear();
    // The null sender shows that this handler needs none.
    dialog->onReview(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    // The page address is the store setting, then "/store/apps/details?id=", then the app id
    // setting.
    const HostCall page{
        activityClass(), "showOpenUrl", {"https://store.example/store/apps/details?id=org.example.raise"}};
    EXPECT_EQ(calls(), std::vector<HostCall>{page});
}

}  // namespace
