#include "QuestsFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

namespace questtest {

void QuestsFixture::SetUp() {
    DialogFixture::SetUp();
    audio = engine::RecordingAudioBackend::install();
}

void QuestsFixture::useContentCopy() {
    namespace fs = std::filesystem;
    if (!copied_) {
        fs::copy(RG_TEST_CONTENT, content_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        copied_ = true;
    }
    engine::FileUtils::setContentRoot(content_.path());
}

void QuestsFixture::writeContent(const std::string& path, const engine::Value& value) {
    useContentCopy();
    ASSERT_TRUE(engine::PropertyList::writeToFile(value, content_.file(path)));
}

void QuestsFixture::writeContentText(const std::string& path, const std::string& text) {
    useContentCopy();
    std::ofstream(content_.file(path)) << text;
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
