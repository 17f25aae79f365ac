#include "app/DefineCommand.h"

#include "app/AppDriver.h"
#include "engine/io/Resources.h"
#include "menus/DefinitionCardPopup.h"
#include "scenes/PlayExtras.h"

namespace Lexiweave {

int PrintDefinition(const std::string& word, std::ostream& out) {
    engine::Resources::SetRoot(AppDriver::FindResourcesRoot());
    // The card's own lookup and rows, so the terminal says what the game shows.
    const WordDefinition definition = DefinitionLookup()(word);
    out << DefinitionCardPopup::PlainText(
        word, DefinitionCardPopup::Compose(definition, DefinitionCardPopup::kMaxSensesPerGroup));
    out.flush();
    return definition.IsEmpty() ? 1 : 0;
}

}  // namespace Lexiweave
