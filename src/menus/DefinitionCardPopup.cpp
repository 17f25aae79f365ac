/*
 * Turns a word's definition into an ordered list of typed rows and shows them as text objects
 * inside a popup. OnShowing unpacks the word and hands it to ShowWord, which looks it up, has
 * Compose build the rows and copies one template per row under the content object. PlainText
 * renders the same kind of rows as a string, so the wording is decided in Compose and the
 * indentation in PlainText.
 */
#include "menus/DefinitionCardPopup.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "menus/internal/PopupRows.h"

namespace Lexiweave {

namespace {

// toupper is undefined for a negative char, so the byte is made unsigned first. In the default C
// locale only ASCII letters change and the bytes of a multi-byte UTF-8 letter pass through.
std::string Upper(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Lower(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::vector<DefinitionCardPopup::Row> DefinitionCardPopup::Compose(const WordDefinition& d, int maxSenses) {
    std::vector<Row> out;
    if (d.IsEmpty()) {
        out.push_back({Row::Kind::Note, kNoDefinitionText});
        return out;
    }
    if (!d.baseForms.empty()) {
        std::string forms;
        for (const std::string& f : d.baseForms) forms += (forms.empty() ? "" : ", ") + f;
        out.push_back({Row::Kind::Note, "A form of " + forms});
    }
    // Both sides are lowered before they are compared, so a lemma that differs from the word in
    // case alone adds nothing to the heading.
    const std::string self = Lower(d.word);
    for (const SenseGroup& g : d.groups) {
        std::string heading = PartOfSpeechName(g.partOfSpeech);
        // A sense reached through a base form says which one.
        if (!g.lemma.empty() && Lower(g.lemma) != self) heading += " \u00B7 " + g.lemma;
        out.push_back({Row::Kind::Heading, heading});
        // At least one sense is let through even when maxSenses is zero or negative. With 8 senses
        // and a limit of 6, six are listed and the rest become "and 2 more senses"; with 7 it is
        // "and 1 more sense".
        const int shown = std::min<int>(static_cast<int>(g.senses.size()), std::max(1, maxSenses));
        for (int i = 0; i < shown; ++i) {
            const WordSense& s = g.senses[static_cast<std::size_t>(i)];
            out.push_back({Row::Kind::Sense, std::to_string(i + 1) + ". " + s.gloss});
            if (!s.example.empty()) out.push_back({Row::Kind::Example, "\u201C" + s.example + "\u201D"});
        }
        const int more = static_cast<int>(g.senses.size()) - shown;
        // The count goes out as an Example row without an opening quotation mark, which is how
        // PlainText tells it from a real example.
        if (more > 0) {
            out.push_back(
                {Row::Kind::Example, "and " + std::to_string(more) + (more == 1 ? " more sense" : " more senses")});
        }
    }
    return out;
}

std::string DefinitionCardPopup::PlainText(const std::string& word, const std::vector<Row>& rows) {
    std::string out = Upper(word) + "\n";
    for (const Row& row : rows) {
        switch (row.kind) {
            case Row::Kind::Note: out += row.text + "\n"; break;
            case Row::Kind::Heading: out += "\n" + row.text + "\n"; break;
            case Row::Kind::Sense: out += "  " + row.text + "\n"; break;
            // An example under its gloss, past the number; the count of senses left out under them all.
            case Row::Kind::Example:
                out += (row.text.rfind("\u201C", 0) == 0 ? "     " : "  ") + row.text + "\n";
                break;
        }
    }
    return out;
}

void DefinitionCardPopup::VisitRefs(engine::RefVisitor& v) {
    Popup::VisitRefs(v);
    v(titleText)(content)(scroll)(noteTemplate)(headingTemplate)(senseTemplate)(exampleTemplate);
    for (auto& r : rowObjects) v(r);
}

engine::SceneObject* DefinitionCardPopup::TemplateFor(Row::Kind kind) const {
    switch (kind) {
        case Row::Kind::Note: return noteTemplate.Get();
        case Row::Kind::Heading: return headingTemplate.Get();
        case Row::Kind::Sense: return senseTemplate.Get();
        case Row::Kind::Example: return exampleTemplate.Get();
    }
    return nullptr;
}

void DefinitionCardPopup::ShowWord(const std::string& asked) {
    word = asked;
    const WordDefinition definition = lookup ? lookup(asked) : WordDefinition{asked, {}, {}};
    rows = Compose(definition, maxSensesPerGroup);
    if (titleText) titleText->SetText(Upper(asked));
    // The previous word's rows go first, or the new copies would join them.
    PopupRows::Clear(rowObjects);
    engine::SceneObject* parent = content.Get();
    // Without a content object the title and Rows() are still up to date; just the scene copies
    // are skipped.
    if (!parent) return;
    for (const Row& row : rows) {
        engine::SceneObject* source = TemplateFor(row.kind);
        if (!source) continue;
        engine::SceneObject* copy = GetScene().Copy(*source, parent, false);
        copy->SetActive(true);
        if (auto* label = copy->GetComponent<engine::TextLabel>()) label->SetText(row.text);
        rowObjects.emplace_back(copy);
    }
    // The copies have changed the content's height, so the layout is rebuilt before the scroll
    // position is set.
    if (engine::LayoutRect* rect = engine::LayoutRect::Of(*parent)) engine::Layout::Rebuild(*rect);
    // Every word starts at its first line.
    if (engine::ScrollView* s = scroll.Get()) {
        s->StopMovement();
        s->SetNormalizedPosition({0.0f, 1.0f});
    }
}

// Only the first value is read. any_cast on a pointer gives null for another type instead of
// throwing, so missing or mistyped input shows the card for an empty word.
void DefinitionCardPopup::OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) {
    std::string asked;
    if (inData && !inData->empty()) {
        if (const auto* s = std::any_cast<std::string>(&inData->front())) asked = *s;
    }
    ShowWord(asked);
}

}  // namespace Lexiweave
