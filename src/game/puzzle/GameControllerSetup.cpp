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

    const std::string wordsPath =
        (contentDir.empty() || contentDir.back() == '/' ? contentDir : contentDir + "/") + "words.txt";
    std::string error;
    if (auto text = ContentRules::ReadRegularFile(wordsPath, ContentRules::kMaxDictionaryBytes, &error)) {
        controller.wordFile = TextAsset("words.txt", std::move(*text));
    } else {
        engine::Log::Warning("[GameController] No dictionary at " + wordsPath + " (" + error +
                             "); extra words are not recognised");
        controller.wordFile = TextAsset::Missing("words.txt");
    }
}

}  // namespace Lexiweave
