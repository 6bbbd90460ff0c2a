#pragma once
// Ground for the quest, scratch and rewarded-video dialog tests: the dialog fixture with the
// recording audio back end, and a copy of the sample content whose files a test may replace.
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Value.h"
#include "game/dialogs/DialogFixture.h"
#include "support/ContentOverlay.h"

namespace questtest {

class QuestsFixture : public dialogtest::DialogFixture {
protected:
    void SetUp() override;

    // Reads content from a copy of the sample pack from now on.
    void useContentCopy();
    // Replaces one file of the copy (a property list) with `value`.
    void writeContent(const std::string& path, const engine::Value& value);
    void writeContentText(const std::string& path, const std::string& text);

    // Effects played, by path, in order.
    std::vector<std::string> effects() const;
    bool effectPlayed(const std::string& path) const;

    engine::RecordingAudioBackend* audio = nullptr;

private:
    testsupport::ContentOverlay content_;
    bool copied_ = false;
};

}  // namespace questtest
