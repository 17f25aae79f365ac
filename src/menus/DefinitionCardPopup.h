#pragma once
// The definition card: a word with its parts of speech and senses (a gloss, and an example where
// the dictionary has one), the base forms an inflected word was found through, or a friendly note
// that the word has no definition. Opened with the word as its one input value; it closes on the
// back key, on a tap outside the card and on its close button.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "framework/definitions/WordDefinition.h"
#include "framework/ui/Popup.h"

namespace engine {
class ScrollView;
}

namespace Lexiweave {

class DefinitionCardPopup : public Tallowcraft::Popup {
public:
    static constexpr const char* kPopupId = "definition";
    static constexpr const char* kNoDefinitionText =
        "No definition for this word in the offline dictionary \u2014 it counts all the same.";

    // One line of the card.
    struct Row {
        enum class Kind { Note, Heading, Sense, Example };
        Kind kind = Kind::Note;
        std::string text;
        bool operator==(const Row&) const = default;
    };
    // Senses a part of speech shows before the rest are counted.
    static constexpr int kMaxSensesPerGroup = 6;

    // What the card says for a definition, top to bottom. At most maxSenses senses a part of
    // speech; the rest are counted in one line.
    static std::vector<Row> Compose(const WordDefinition& definition, int maxSenses);
    // The card as plain text, for a terminal: the title (the word as asked, in capitals), then the
    // rows, a part of speech after a blank line, its senses and examples indented.
    static std::string PlainText(const std::string& word, const std::vector<Row>& rows);

    engine::Ref<engine::TextLabel> titleText;
    // Where the rows go: a vertical layout inside the scroll view's content.
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::ScrollView> scroll;
    // A row of each kind to copy (inactive objects with a text label).
    engine::Ref<engine::SceneObject> noteTemplate;
    engine::Ref<engine::SceneObject> headingTemplate;
    engine::Ref<engine::SceneObject> senseTemplate;
    engine::Ref<engine::SceneObject> exampleTemplate;
    int maxSensesPerGroup = kMaxSensesPerGroup;
    // Finds a word's definition (the offline dictionary); unset, every word has none.
    std::function<WordDefinition(const std::string&)> lookup;

    // Fills the card for a word (what opening it with the word does).
    void ShowWord(const std::string& word);
    const std::string& Word() const { return word; }
    const std::vector<Row>& Rows() const { return rows; }

    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    engine::SceneObject* TemplateFor(Row::Kind kind) const;

    std::string word;
    std::vector<Row> rows;
    std::vector<engine::Ref<engine::SceneObject>> rowObjects;
};

}  // namespace Lexiweave
