/*
 * Puts the recording audio back end on top of the dialog fixture's set-up, answers questions about
 * effects from its recorded calls, and sends content writes through a copy of the sample pack.
 */
#include "game/quests/QuestsFixture.h"

#include <algorithm>

namespace questtest {

void QuestsFixture::SetUp() {
    DialogFixture::SetUp();
    audio = engine::RecordingAudioBackend::install();
}

void QuestsFixture::useContentCopy() {
    // The copy is made once per fixture, however many files a test writes; use() is repeated on
    // each call.
    if (!copied_) content_.copySample();
    copied_ = true;
    content_.use();
}

void QuestsFixture::writeContent(const std::string& path, const engine::Value& value) {
    useContentCopy();
    content_.write(path, value);
}

void QuestsFixture::writeContentText(const std::string& path, const std::string& text) {
    useContentCopy();
    content_.write(path, text);
}

std::vector<std::string> QuestsFixture::effects() const {
    std::vector<std::string> paths;
    for (const auto& call : audio->callsOf(engine::AudioOp::PlayEffect)) paths.push_back(call.path);
    return paths;
}

bool QuestsFixture::effectPlayed(const std::string& path) const {
    const std::vector<std::string> played = effects();
    return std::find(played.begin(), played.end(), path) != played.end();
}

}  // namespace questtest
