// The sample pack's layouts, each read as the game reads it: with the loader the game
// registers for that file, under the class name it registers it by, and the real reader. A
// layout naming a missing picture, frame or sheet, or a class the game has no loader for,
// only logs one line at run time; here any content fault the read says fails the check.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Common/DialogCreator.h"
#include "Common/LayoutCharacterLoader.h"
#include "Common/LayoutTypewriter.h"
#include "Common/LayoutTypewriterLoader.h"
#include "Common/TypewriterLayer.h"
#include "Ending.h"
#include "EndingLoader.h"
#include "GameDialog/DailyBonusDialog.h"
#include "GameDialog/EvolutionChoiceDialog.h"
#include "GameDialog/EvolutionDialog.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/ItemDialog.h"
#include "GameDialog/ItemUseDialog.h"
#include "GameDialog/PicBook/PicBookDetailDialog.h"
#include "GameDialog/PicBook/PicBookListDialog.h"
#include "GameDialog/QuestDialog.h"
#include "GameDialog/RecommendDialog.h"
#include "GameDialog/ReservationPrivilegeDialog.h"
#include "GameDialog/RestartDialog.h"
#include "GameDialog/ReviewDialog.h"
#include "GameDialog/ScratchDialog.h"
#include "GameDialog/SettingDialog.h"
#include "GameDialog/Story/StoryContents.h"
#include "GameDialog/Story/StoryDialog.h"
#include "GameDialog/Story/StoryLine.h"
#include "GameDialog/VideoDialog.h"
#include "GameItems/HelpArrow.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "Loading.h"
#include "LoadingLoader.h"
#include "MainGame.h"
#include "MainGameLoader.h"
#include "Opening.h"
#include "OpeningLoader.h"
#include "TextBox/TextBox.h"
#include "engine/base/ContentFaults.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/render/Label.h"
#include "support/ContentOverlay.h"
#include "support/ProcessReset.h"

namespace {

namespace fs = std::filesystem;

// One case of the check: a layout's path relative to the content root, and what it takes to read
// it. gameReads() builds the list, and readAsTheGameDoes() turns one entry into a node tree and
// its faults. The loader is held as a function, not as an object, so nothing is made while the
// list is built and each read calls it anew.
struct LayoutRead {
    std::string layout;
    std::string className;  // the name the game registers the loader under
    engine::NodeLoader* (*loader)();
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutRead. Without it a failing case would print the raw bytes of the struct instead of the
// layout's path.
void PrintTo(const LayoutRead& read, std::ostream* out) { *out << read.layout; }

// Gives each loader class a function of the one type LayoutRead::loader can hold. A pointer to a
// function returning a derived pointer does not convert to one returning the base pointer; the
// return statement here does convert.
template <class Loader>
engine::NodeLoader* make() {
    return Loader::loader();
}

// Path and class name come from the dialog's own declarations, so a change there reaches this
// check without an edit here.
template <class Dialog>
LayoutRead dialogRead() {
    return {common::DialogCreator<Dialog>::layoutPath(), Dialog::kClassName, &make<common::DialogLoader<Dialog>>};
}

// A layout added to the pack's ccbItems folder needs an entry here, or
// EveryLayoutOfThePackIsOneTheGameReads fails. File stems must differ between entries, because
// caseName() makes test names of them.
std::vector<LayoutRead> gameReads() {
    std::vector<LayoutRead> reads = {
        dialogRead<DailyBonusDialog>(),
        dialogRead<EvolutionChoiceDialog>(),
        dialogRead<EvolutionDialog>(),
        dialogRead<GeneralDialog>(),
        dialogRead<ItemDialog>(),
        dialogRead<ItemUseDialog>(),
        dialogRead<PicBookDetailDialog>(),
        dialogRead<PicBookListDialog>(),
        dialogRead<QuestDialog>(),
        dialogRead<RecommendDialog>(),
        dialogRead<ReservationPrivilegeDialog>(),
        dialogRead<RestartDialog>(),
        dialogRead<ReviewDialog>(),
        dialogRead<ScratchDialog>(),
        dialogRead<SettingDialog>(),
        dialogRead<StoryDialog>(),
        dialogRead<VideoDialog>(),
        {TextBox::kLayout, TextBox::kClassName, &make<TextBoxLoader>},
        {MainGame::kLayoutFile, MainGame::kClassName, &make<MainGameLoader>},
        {"ccbItems/Loading.ccbi", Loading::kClassName, &make<LoadingLoader>},
        {Opening::kLayoutFile, Opening::kClassName, &make<OpeningLoader>},
        {MenuLayer::kLayoutFile, MenuLayer::kClassName, &make<MenuLayerLoader>},
        {MenuButtonLayer::kLayoutFile, MenuButtonLayer::kClassName, &make<MenuButtonLayerLoader>},
        {SubMessage::kLayoutFile, SubMessage::kClassName, &make<SubMessageLoader>},
        {common::HelpArrow::kLayoutFile, LayoutHelpArrow::kClassName, &make<LayoutHelpArrowLoader>},
        {Typewriter::TypewriterLayer::kBoxFile, Typewriter::LayoutTypewriter::kClassName,
         &make<Typewriter::LayoutTypewriterLoader>},
        {"ccbItems/StoryButton.ccbi", "StoryContents", &make<StoryContentsLoader>},
        {"ccbItems/StoryLine.ccbi", "StoryContents", &make<StoryLineLoader>},
    };
    // The four endings share one class name and one loader; only the file differs, as in
    // ccbItems/EndingA.ccbi.
    for (const char* ending : {"A", "B", "C", "D"})
        reads.push_back({std::string("ccbItems/Ending") + ending + ".ccbi", Ending::kClassName, &make<EndingLoader>});
    // Here the class name carries the number too: type 3 gives ccbItems/Chara03.ccbi under
    // charaNode03, with the same loader class for all five. The fixed "0" gives two digits only
    // for types below 10.
    for (int type = 1; type <= 5; ++type) {
        const std::string n = "0" + std::to_string(type);
        reads.push_back({"ccbItems/Chara" + n + ".ccbi", "charaNode" + n, &make<LayoutCharacterLoader>});
    }
    return reads;
}

// Reads the layout with the game's loader for it; the root and the content faults said.
struct LayoutReadResult {
    // Null when the read gave no tree. Otherwise it keeps the tree in hand after the reader and
    // the library have gone out of scope.
    engine::RefPtr<engine::Node> root;
    std::vector<std::string> faults;
};

LayoutReadResult readAsTheGameDoes(const LayoutRead& read) {
    // The fault list is shared by the whole process; without the reset, faults of an earlier read
    // would be counted against this layout.
    engine::ContentFaults::reset();
    // A new library for each read, holding the default loaders and the one registered next.
    // Loaders registered for other layouts are therefore not there to serve this one.
    engine::RefPtr<engine::NodeLoaderLibrary> library(engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
    library->registerNodeLoader(read.className, read.loader());
    engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create(library.get()));
    LayoutReadResult result;
    result.root = engine::RefPtr<engine::Node>(reader->readNodeGraphFromFile(read.layout));
    // rfind with position 0 matches only at the start of the string, so a fault that merely
    // mentions these words further on is still kept.
    for (const std::string& fault : engine::ContentFaults::said()) {
        // The pack carries no font files: labels use the platform's font in their place.
        if (fault.rfind("Label: font file", 0) != 0) result.faults.push_back(fault);
    }
    return result;
}

// Code points of Japanese scripts (kana, CJK ideographs, full-width forms), apart from the
// counter and percent marks the game's own formats write into labels ("%dコ", "%d％").
std::vector<std::string> japaneseIn(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence, which the text is taken to hold in
        // valid form. The cast above matters: with a signed char, bytes from 0x80 up would be
        // negative and all count as length 1.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For "コ" (E3 82 B3) the lead gives 3, the next byte makes it 0xC2 and the
        // last 0x30B3. The bound on i + k stops a sequence cut off at the end of the text from
        // being read past it.
        char32_t code = length == 1 ? lead : static_cast<char32_t>(lead & (0x3F >> (length - 1)));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool japanese = (code >= 0x3040 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
                              (code >= 0xFF00 && code <= 0xFFEF);
        // The whole sequence is kept, not the code, so the result holds printable characters. "3コ"
        // yields an empty list, because the digit is in no range and the counter mark is exempt.
        if (japanese && code != U'コ' && code != U'％') found.push_back(text.substr(i, length));
        i += length;
    }
    return found;
}

// Walks the tree depth first, a parent before its children, and appends to texts without clearing
// it. The cast also accepts classes derived from Label. The node must not be null, since its
// children are asked for unconditionally.
void collectLabelTexts(const engine::Node* node, std::vector<std::string>& texts) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) texts.push_back(label->getString());
    for (const engine::Node* child : node->getChildren()) collectLabelTexts(child, texts);
}

class PackLayout : public ::testing::TestWithParam<LayoutRead> {};

TEST_P(PackLayout, ReadsAsTheGameReadsItWithoutAContentFault) {
    const LayoutReadResult read = readAsTheGameDoes(GetParam());
    // EXPECT rather than ASSERT, so that when no root came back the faults below are still printed
    // and can tell why.
    EXPECT_NE(read.root, nullptr) << GetParam().layout << " gave no " << GetParam().className;
    for (const std::string& fault : read.faults) ADD_FAILURE() << fault;
}

TEST_P(PackLayout, ItsTextsAreInTheLanguageOfThePack) {
    const LayoutReadResult read = readAsTheGameDoes(GetParam());
    // Has to stop the test here: collectLabelTexts() would dereference a null root.
    ASSERT_NE(read.root, nullptr);
    std::vector<std::string> texts;
    collectLabelTexts(read.root.get(), texts);
    for (const std::string& text : texts) EXPECT_TRUE(japaneseIn(text).empty()) << "\"" << text << "\"";
}

// googletest accepts only letters, digits and underscores in these names, so folder and extension
// are dropped: ccbItems/QuestDialog.ccbi becomes QuestDialog.
std::string caseName(const ::testing::TestParamInfo<LayoutRead>& info) {
    return fs::path(info.param.layout).stem().string();
}

// gameReads() runs while tests are being registered, before any test body, so it must not depend
// on state that a test sets up.
INSTANTIATE_TEST_SUITE_P(SamplePack, PackLayout, ::testing::ValuesIn(gameReads()), caseName);

TEST(PackLayouts, EveryLayoutOfThePackIsOneTheGameReads) {
    std::set<std::string> read;
    for (const LayoutRead& entry : gameReads()) read.insert(entry.layout);
    std::set<std::string> inPack;
    for (const auto& file : fs::directory_iterator(fs::path(RG_TEST_CONTENT) / "ccbItems"))
        inPack.insert("ccbItems/" + file.path().filename().string());
    // Compared as whole sets, so it fails both for a file no entry reads and for an entry whose
    // file is gone. Everything directly in the folder counts, whatever its extension.
    EXPECT_EQ(inPack, read);
}

// The check itself: each kind of fault, put into a copy of one layout, is reported.
struct Damage {
    const char* what;
    const char* layout;
    // Must occur in the layout as it stands; only its first occurrence is replaced.
    const char* from;
    const char* to;
    // Enough for one fault to contain this text; other faults may come with it.
    const char* reported;
};

TEST(PackLayouts, ADamagedLayoutIsReported) {
    const Damage damages[] = {
        {"misspelt picture", "ccbItems/QuestDialog.ccbi", "quest_base.png", "qeust_base.png", "qeust_base.png"},
        {"misspelt frame", "ccbItems/PicBookDetailDialog.ccbi", "\"picbook_base.png\"", "\"picbok_base.png\"",
         "picbok_base.png"},
        {"misspelt button background", "ccbItems/PicBookDetailDialog.ccbi", "share_line.png", "share_lien.png",
         "share_lien.png"},
        {"misspelt sheet", "ccbItems/StoryDialog.ccbi", "StoryDialog/Story.plist", "StoryDialog/Stroy.plist",
         "Stroy.plist"},
        {"misspelt root class", "ccbItems/ReviewDialog.ccbi", "\"class\": \"ReviewDialog\"",
         "\"class\": \"ReveiwDialog\"", "ReveiwDialog"},
        {"a child of a class without a loader", "ccbItems/GeneralDialog.ccbi", "\"member\": \"label\"",
         "\"member\": \"label\", \"class\": \"FancyLabel\"", "FancyLabel"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Frames and textures cached by the row before would otherwise still be there for this
        // one.
        testsupport::resetProcess();
        const LayoutRead* read = nullptr;
        // Kept in a named variable because read points into it until the end of the iteration.
        const std::vector<LayoutRead> reads = gameReads();
        for (const LayoutRead& entry : reads)
            if (entry.layout == damage.layout) read = &entry;
        ASSERT_NE(read, nullptr);
        std::ifstream in(fs::path(RG_TEST_CONTENT) / damage.layout);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(damage.from);
        // If the layout no longer holds the text, the row would damage nothing; this says so
        // instead of letting replace() throw on npos.
        ASSERT_NE(at, std::string::npos) << damage.from;
        text.replace(at, std::strlen(damage.from), damage.to);
        testsupport::ContentOverlay overlay;
        overlay.copySample({"ccbItems", "ccbResources"});
        // Written after the copy, so that the damaged text is what lies at the layout's path. The
        // overlay lives until the end of the iteration, and so throughout the read below.
        overlay.write(damage.layout, text);

        const LayoutReadResult result = readAsTheGameDoes(*read);
        bool reported = false;
        for (const std::string& fault : result.faults) reported |= fault.find(damage.reported) != std::string::npos;
        EXPECT_TRUE(reported) << "no fault names " << damage.reported;
    }
}
}  // namespace
