#pragma once
// A short message in a frame that closes on the first touch that ends after its opening,
// wherever it lies. The text comes from "gameInfo/GeneralDialogText.plist" by key, or is
// given by the caller; without either the layout's own text stays.
#include <span>
#include <string>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"

class GeneralDialog : public common::LayoutDialog<GeneralDialog> {
public:
    static constexpr const char* kClassName = "GeneralDialog";
    static constexpr const char* kTextFile = "gameInfo/GeneralDialogText.plist";
    // The key that createLayer(bool, text) looks up before showing the given text.
    static constexpr const char* kGivenTextKey = "textDesignation_yanen";

    static std::span<const common::MemberBinding<GeneralDialog>> layoutMembers();
    static std::span<const char* const> unloadedTextures();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Set by the creator before the dialog is shown.
    void setTextKey(const std::string& key) { textKey_ = engine::Value(key); }
    void setGivenText(bool useGivenText, const std::string& text) {
        useGivenText_ = useGivenText;
        givenText_ = text;
    }

    bool isClosable() const { return closable_; }
    engine::Sprite* getFrame() const { return frame_.get(); }
    engine::Label* getLabel() const { return label_.get(); }

private:
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Label> label_;
    engine::Value textKey_;
    bool useGivenText_ = false;
    std::string givenText_;
    bool closable_ = false;
};

// Registered as "GeneralDialog"; makes the dialog for the layout reader.
using GeneralDialogLoader = common::DialogLoader<GeneralDialog>;

class GeneralDialogCreator {
public:
    // A message looked up by key; null (with a log line) when the layout cannot be read.
    static GeneralDialog* createLayer(const char* textKey);
    // A given text, shown unless the text file has the key "textDesignation_yanen".
    static GeneralDialog* createLayer(bool useGivenText, const char* text);
};
