#pragma once
// A dialog fixture that records every sound call and opens a dialog on the main screen.
#include "engine/audio/RecordingAudioBackend.h"
#include "game/dialogs/DialogFixture.h"

namespace booktest {

class RecordedDialogFixture : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        audio = engine::RecordingAudioBackend::install();
    }

    // The dialog a creator made, shown on the main screen with its opening done; posts and sounds cleared.
    template <class Dialog, class Make>
    Dialog* openOnMainScreen(Make make) {
        startMainScreen();
        Dialog* dialog = make();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->show();
        advance(1.0);
        clearPosts();
        audio->clearCalls();
        return dialog;
    }

    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace booktest
