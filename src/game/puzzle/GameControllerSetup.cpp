#include "game/puzzle/GameControllerSetup.h"

#include "engine/core/Log.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentRules.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

void ApplyGameControllerSceneValues(GameController& controller, const std::string& contentDir) {
    controller.saveFileName = kGameControllerSaveFileName;
    controller.point = 10;
    // The component's default leaves every level open (handy while designing levels); a shipped
    // game unlocks them one by one.
    controller.debugDisableLocking = false;
    controller.packInfos = ContentLoader::LoadPacks(contentDir);

    const std::string folder = contentDir.empty() || contentDir.back() == '/' ? contentDir : contentDir + "/";
    const std::string wordsPath = folder + "words.txt";
    std::string error;
    if (auto text = ContentRules::ReadRegularFile(wordsPath, ContentRules::kMaxDictionaryBytes, &error)) {
        controller.wordFile = TextAsset("words.txt", std::move(*text));
    } else {
        engine::Log::Warning("[GameController] No dictionary at " + wordsPath + " (" + error +
                             "); extra words are not recognised");
        controller.wordFile = TextAsset::Missing("words.txt");
    }

    // The game's own levels (the daily puzzles, the levels past the shipped ones) need the ranked
    // word list; a content folder without one plays its own levels only.
    const std::string targetsPath = folder + "targets.txt";
    if (auto text = ContentRules::ReadRegularFile(targetsPath, ContentRules::kMaxDictionaryBytes, &error)) {
        controller.targetsFile = TextAsset("targets.txt", std::move(*text));
    } else {
        engine::Log::Info("[GameController] No ranked word list at " + targetsPath + " (" + error +
                          "); the game plays the levels of its content only");
        controller.targetsFile = TextAsset::Missing("targets.txt");
    }
    // The tour goes round again past the last shipped level, in a pack of its own.
    controller.endlessPack.packName = "World Tour";
    controller.endlessPack.color = ContentLoader::ParseColor("#5E60CE");
}

}  // namespace Lexiweave
