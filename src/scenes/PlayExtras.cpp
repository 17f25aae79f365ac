#include "scenes/PlayExtras.h"

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/definitions/DefinitionStore.h"
#include "framework/services/AnalyticsConsent.h"
#include "framework/ui/ComfortSettingsPanel.h"
#include "framework/ui/FocusNavigator.h"
#include "framework/ui/OneLineText.h"
#include "framework/ui/PlayerSettings.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/SettingsPopup.h"
#include "framework/ui/TooltipView.h"
#include "game/board/ExtraWords.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/SwipeBackSetting.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "game/puzzle/GameController.h"
#include "menus/BonusBookPopup.h"
#include "menus/BonusWordBook.h"
#include "menus/DefinitionCardPopup.h"
#include "menus/KeyboardPlay.h"
#include "scenes/AccessibleTheme.h"
#include "scenes/MenuPopups.h"
#include "scenes/SceneKit.h"

namespace Lexiweave {

using namespace engine;
using namespace SceneKit;

namespace {

constexpr float kPopupFade = 0.25f;
const Color kBand = Color::FromHex(0x5B4BC4);
const Color kRing = Color::FromHex(0xFFB000);
const Color kRingEdge = Color::FromHex(0x1B1446);

// ------------------------------------------------------------------ shared popup parts

// A popup over a dimmed screen that a tap closes, with a card that keeps its own taps.
template <class P>
P* ModalPopup(Scene& scene, SceneObject* parent, const std::string& name) {
    SceneObject* root = Fill(scene, name, parent);
    auto* popup = root->AddComponent<P>();
    popup->animDuration = kPopupFade;
    popup->animType = Tallowcraft::Popup::AnimType::Fade;
    popup->canAndroidBackClosePopup = true;
    SceneObject* dim = Fill(scene, "Dim", root);
    auto* dimImage = Pic(dim, nullptr, kDim, true);
    auto* outside = dim->AddComponent<Button>();
    outside->targetGraphic = dimImage;
    // The dim stays as it is when pressed.
    outside->colors.pressedColor = Color::White();
    Ref<P> self(popup);
    OnClick(outside, [self] {
        if (self && self->IsShowing()) self->Hide(true);
    });
    root->SetActive(false);
    return popup;
}

SceneObject* CardOn(Scene& scene, SceneObject* popup, Vec2 size, float y) {
    SceneObject* card = Ui(scene, "Card", popup, size, {0, y});
    PlateLip(scene, card, 56, 14, Color::FromHex(0xC9C4B8));
    SlicedPlate(Fill(scene, "Face", card), 56, kTileLight, true);
    return card;
}

// The coloured band across a card's top, its title and a close button at its right end.
TextLabel* Band(Scene& scene, SceneObject* card, float width, const std::string& title, Tallowcraft::Popup& popup) {
    SceneObject* band = Ui(scene, "Band", card, {width, 150}, {0, -75}, {0.5f, 1});
    Plate(band, 56, kBand);
    Pic(Ui(scene, "Foot", band, {width, 56}, {0, 28}, {0.5f, 0}), nullptr, kBand);
    TextLabel* label = Bold(FittedLabel(Ui(scene, "Title", band, {width - 260, 100}), title, 62, Color::White()));
    RoundButton close = MakeRoundButton(scene, band, "CloseButton", {-85, 0}, 96, "\u2715", false, {1, 0.5f});
    close.glyph->SetFontSize(44);
    close.icon->SetColor(kBand);
    Ref<Tallowcraft::Popup> self(&popup);
    OnClick(close.button, [self] {
        if (self && self->IsShowing()) self->Hide(true);
    });
    return label;
}

// A clipped scroll view from `top` below the card's top to `bottom` above its foot; returns the
// content, which grows downwards.
SceneObject* ScrollArea(Scene& scene, SceneObject* card, float top, float bottom, ScrollView** scrollOut) {
    return VerticalScroll(scene, card, {24, bottom}, {-24, -top}, ScrollView::MovementType::Clamped, scrollOut);
}

// A wrapped text row for a vertical layout: as wide as the layout, as tall as its text.
SceneObject* TextRow(Scene& scene, SceneObject* parent, const std::string& name, int size, Color color, bool bold) {
    SceneObject* row = Ui(scene, name, parent, {700, 60});
    TextLabel* label = Label(row, "", size, color, TextAnchor::UpperLeft);
    label->SetHorizontalOverflow(HorizontalWrap::Wrap);
    label->SetLineSpacing(1.05f);
    label->raycastTarget = false;
    if (bold) Bold(label);
    auto* element = row->AddComponent<LayoutElement>();
    element->SetPreferredWidth(1);
    element->SetFlexibleWidth(1);
    row->SetActive(false);
    return row;
}

// ------------------------------------------------------------------ the definition card

DefinitionCardPopup* BuildDefinitionCard(Scene& scene, SceneObject* parent) {
    auto* popup = ModalPopup<DefinitionCardPopup>(scene, parent, "DefinitionCardPopup");
    const float w = 900;
    SceneObject* card = CardOn(scene, &popup->Object(), {w, 1180}, 60);
    popup->titleText = Band(scene, card, w, "", *popup);
    ScrollView* scroll = nullptr;
    SceneObject* content = ScrollArea(scene, card, 176, 40, &scroll);
    auto* column = content->AddComponent<VerticalLayout>();
    column->SetPadding({40, 40, 18, 30});
    column->SetSpacing(12);
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, false);
    content->AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    popup->content = content;
    popup->scroll = scroll;

    SceneObject* templates = Ui(scene, "RowTemplates", card, {10, 10});
    templates->SetActive(false);
    popup->noteTemplate = TextRow(scene, templates, "Note", 40, kMutedText, false);
    popup->headingTemplate = TextRow(scene, templates, "Heading", 44, kBand, true);
    popup->senseTemplate = TextRow(scene, templates, "Sense", 42, kPanelText, false);
    popup->exampleTemplate = TextRow(scene, templates, "Example", 38, kMutedText, false);
    // Room above each part of speech.
    LayoutRect::Of(*popup->headingTemplate)->SetSizeDelta({700, 70});
    return popup;
}

// ------------------------------------------------------------------ the bonus-word book

BonusBookPopup* BuildBonusBook(Scene& scene, SceneObject* parent) {
    auto* popup = ModalPopup<BonusBookPopup>(scene, parent, "BonusBookPopup");
    const float w = 900;
    SceneObject* card = CardOn(scene, &popup->Object(), {w, 1260}, 40);
    Band(scene, card, w, "Bonus words", *popup);

    // Two tabs side by side under the band.
    auto tab = [&](const std::string& name, const std::string& caption, float x, Ref<Button>& button,
                   Ref<Graphic>& face, Ref<TextLabel>& text) {
        SceneObject* obj = Ui(scene, name, card, {380, 96}, {x, -222}, {0.5f, 1});
        auto* plate = Plate(obj, 48, Color::White(), true);
        auto* b = obj->AddComponent<Button>();
        b->targetGraphic = plate;
        button = b;
        face = plate;
        text = Bold(FittedLabel(Ui(scene, "Caption", obj, {340, 70}), caption, 40, kPanelText));
    };
    tab("LevelTab", "This level", -200, popup->levelTab, popup->levelTabFace, popup->levelTabText);
    tab("AllTab", "All words", 200, popup->allTab, popup->allTabFace, popup->allTabText);
    popup->tabOnColor = kBand;
    popup->tabOffColor = Color::FromHex(0xE9E6F5);
    popup->tabOnTextColor = Color::White();
    popup->tabOffTextColor = kPanelText;

    popup->summaryText = FittedLabel(Ui(scene, "Summary", card, {780, 56}, {0, -310}, {0.5f, 1}), "", 36, kMutedText);
    ScrollView* scroll = nullptr;
    SceneObject* content = ScrollArea(scene, card, 350, 40, &scroll);
    auto* grid = content->AddComponent<GridLayout>();
    grid->SetCellSize({390, 112});
    grid->SetSpacing({20, 18});
    grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetPadding({0, 0, 10, 30});
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    content->AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    popup->list = content;
    popup->scroll = scroll;

    SceneObject* empty = Ui(scene, "Empty", card, {740, 200}, {0, -480}, {0.5f, 1});
    popup->emptyText = Label(empty, "", 40, kMutedText);
    popup->emptyText->SetHorizontalOverflow(HorizontalWrap::Wrap);

    // A word's row: a white chip with the word and, when found in more than one level, a count.
    SceneObject* row = Ui(scene, "BonusWord", card, {390, 112});
    PlateLip(scene, row, 30, 8, Color::FromHex(0xD6D2C6));
    auto* face = SlicedPlate(Fill(scene, "Face", row), 30, Color::White(), true);
    auto* button = row->AddComponent<Button>();
    button->targetGraphic = face;
    SceneObject* word = Ui(scene, "Word", row, {260, 70}, {28, 0}, {0, 0.5f});
    LayoutRect::Of(*word)->SetPivot({0, 0.5f});
    Bold(FittedLabel(word, "WORD", 44, kPanelText, TextAnchor::MiddleLeft));
    SceneObject* count = Ui(scene, "Count", row, {90, 60}, {-24, 0}, {1, 0.5f});
    LayoutRect::Of(*count)->SetPivot({1, 0.5f});
    Label(count, "", 36, kMutedText, TextAnchor::MiddleRight);
    row->SetActive(false);
    popup->rowTemplate = row;
    return popup;
}

// ------------------------------------------------------------------ the focus ring

// Four bars around the rect, a dark edge outside a bright one, so the ring shows on light cards
// and dark pictures alike.
FocusNavigator* BuildFocusRing(Scene& scene, SceneObject* root) {
    SceneObject* layer = Fill(scene, "FocusLayer", root);
    SceneObject* ring = Ui(scene, "FocusRing", layer, {100, 100});
    auto bar = [&](const std::string& name, Vec2 aMin, Vec2 aMax, Vec2 offMin, Vec2 offMax, Color c) {
        SceneObject* b = scene.CreateObject(name, ring);
        LayoutRect& r = LayoutRect::Ensure(*b);
        r.SetAnchors(aMin, aMax);
        r.SetOffsetMin(offMin);
        r.SetOffsetMax(offMax);
        Pic(b, nullptr, c)->raycastTarget = false;
    };
    const float edge = 4, bright = 8;
    for (const auto& [t, c] : {std::pair{0.0f, kRingEdge}, std::pair{edge, kRing}}) {
        const float in = t == 0.0f ? edge + bright : bright;
        bar("Top", {0, 1}, {1, 1}, {t, -t - in}, {-t, -t}, c);
        bar("Bottom", {0, 0}, {1, 0}, {t, t}, {-t, t + in}, c);
        bar("Left", {0, 0}, {0, 1}, {t, t}, {t + in, -t}, c);
        bar("Right", {1, 0}, {1, 1}, {-t - in, t}, {-t, -t}, c);
    }
    ring->SetActive(false);
    auto* focus = layer->AddComponent<FocusNavigator>();
    focus->ring = LayoutRect::Of(*ring);
    focus->ringMargin = 10;
    return focus;
}

// What the pointed-at control does: a dark pill with white words, over the focus ring's layer.
void BuildTooltips(Scene& scene, FocusNavigator& focus) {
    SceneObject* layer = &focus.Object();
    SceneObject* panel = Ui(scene, "Tooltip", layer, {200, 70});
    SlicedPlate(panel, 24, kPillDark.WithAlpha(0.94f));
    TextLabel* text = Label(Fill(scene, "Text", panel), "", 36, Color::White());
    text->raycastTarget = false;
    panel->SetActive(false);
    auto* view = layer->AddComponent<TooltipView>();
    view->panel = LayoutRect::Of(*panel);
    view->label = text;
    view->focus = &focus;
}

// ------------------------------------------------------------------ comfort settings

// A settings row's switch can be reached with the keyboard: the row is a button pressed through
// the switch, and pressing it flips the switch as a tap on the switch does.
void KeyboardToggle(SceneObject* row, Tallowcraft::ToggleSlider* toggle) {
    if (!row || !toggle) return;
    auto* button = row->AddComponent<Button>();
    button->targetGraphic = toggle->Object().GetComponent<Image>();
    Ref<Tallowcraft::ToggleSlider> ref(toggle);
    OnClick(button, [ref] {
        if (ref) ref->Toggle();
    });
}

// A row's caption, longer than the sound rows' ones, keeps to `width` from where it starts (short
// of what stands at the row's right) and shrinks to fit it.
constexpr float kCaptionHeight = 116;
void FitCaption(SceneObject& row, float width) {
    SceneObject* label = row.FindChild("Label");
    if (!label) return;
    LayoutRect& r = *LayoutRect::Of(*label);
    r.SetAnchoredPosition(r.AnchoredPosition() - Vec2{(r.SizeDelta().x - width) * 0.5f, 0});
    // Tall enough for two lines: a caption shrunk to fit one still grows with the text size.
    r.SetSizeDelta({width, kCaptionHeight});
    auto* fit = label->AddComponent<OneLineText>();
    fit->fullFontSize = 48;
    fit->minFontSize = 28;
    fit->maxLinesWhenGrown = 2;
    fit->Fit();
}

void AddComfortRows(Scene& scene, Tallowcraft::SettingsPopup& settings) {
    SceneObject* card = settings.Object().FindChild("Card");
    if (!card) return;
    // The card grows by the new rows; what stood under the sound row moves down with it.
    constexpr float kRowStep = 125;
    constexpr int kRows = 6;
    LayoutRect& cardRect = *LayoutRect::Of(*card);
    cardRect.SetSizeDelta(cardRect.SizeDelta() + Vec2{0, kRowStep * kRows});
    cardRect.SetAnchoredPosition(cardRect.AnchoredPosition() + Vec2{0, 20});
    for (const char* name : {"PrivacyPolicy", "DoneButton"}) {
        if (SceneObject* o = card->FindChild(name)) {
            LayoutRect& r = *LayoutRect::Of(*o);
            r.SetAnchoredPosition(r.AnchoredPosition() - Vec2{0, kRowStep * kRows});
        }
    }
    if (Tallowcraft::ToggleSlider* music = settings.musicToggle.Get())
        KeyboardToggle(card->FindChild("MusicRow"), music);
    if (Tallowcraft::ToggleSlider* sound = settings.soundToggle.Get())
        KeyboardToggle(card->FindChild("SoundRow"), sound);

    auto* panel = settings.Object().AddComponent<Tallowcraft::ComfortSettingsPanel>();
    float y = -360 - kRowStep;
    auto switchRow = [&](const std::string& glyph, const std::string& text, const std::string& name) {
        MenuPopups::SettingRow(scene, card, glyph, text, y);
        SceneObject* row = card->FindChild(text + "Row");
        Tallowcraft::ToggleSlider* toggle = MenuPopups::MakeSwitch(scene, row, name, {230, 0});
        FitCaption(*row, 340);
        KeyboardToggle(row, toggle);
        y -= kRowStep;
        return toggle;
    };
    panel->swipeBackToggle = switchRow("\u21A9", "Swipe back", "SwipeBackToggle");

    // Text size: smaller, the size, larger.
    MenuPopups::SettingRow(scene, card, "A", "Text size", y);
    SceneObject* sizeRow = card->FindChild("Text sizeRow");
    FitCaption(*sizeRow, 270);
    // The size between its two buttons, with room to grow with itself.
    RoundButton smaller = MakeRoundButton(scene, sizeRow, "TextSmallerButton", {93, 0}, 84, "\u2212", false);
    RoundButton larger = MakeRoundButton(scene, sizeRow, "TextLargerButton", {345, 0}, 84, "+", false);
    for (RoundButton* b : {&smaller, &larger}) b->icon->SetColor(kBand);
    panel->textSmallerButton = smaller.button;
    panel->textLargerButton = larger.button;
    panel->textSizeText =
        Bold(FittedLabel(Ui(scene, "TextSize", sizeRow, {168, 80}, {219, 0}), "100 %", 40, kPanelText));
    y -= kRowStep;

    panel->highContrastToggle = switchRow("\u25D0", "High contrast", "HighContrastToggle");
    panel->colorBlindToggle = switchRow("\u25C9", "Colour-blind colours", "ColorBlindToggle");
    panel->reducedMotionToggle = switchRow("\u223F", "Reduced motion", "ReducedMotionToggle");

    // The player's say over analytics, kept apart from the comfort settings it sits with.
    Tallowcraft::ToggleSlider* usage = switchRow("\u2261", "Share usage data", "UsageDataToggle");
    usage->defaultIsOn = AnalyticsConsent::Granted();
    usage->OnValueChanged = [](bool on) { AnalyticsConsent::Set(on); };
}

// ------------------------------------------------------------------ wiring

// Tapping a found word on a board opens its card. A tap while a target hint waits belongs to the
// hint; so does one on a tile no found word covers (it shows nothing a card could explain).
std::string FoundWordAt(const GameController& gc, bool listBoard, int row, int col) {
    const ActiveLevel* level = gc.CurrentActiveLevel();
    if (!level || !level->levelData || !level->levelSaveData) return {};
    const auto& words = level->levelData->Words();
    if (listBoard) {
        if (row < 0 || row >= static_cast<int>(words.size())) return {};
        const std::string& w = words[static_cast<std::size_t>(row)].Word();
        return level->levelSaveData->IsFound(w) ? w : std::string();
    }
    for (const WordData& w : words) {
        if (!level->levelSaveData->IsFound(w.Word())) continue;
        const int len = static_cast<int>(w.Word().size());
        const bool vertical = w.IsVerticalOnBoard();
        const int r0 = w.BoardRowStartIndex(), c0 = w.BoardColStartIndex();
        const bool covers =
            vertical ? col == c0 && row >= r0 && row < r0 + len : row == r0 && col >= c0 && col < c0 + len;
        if (covers) return w.Word();
    }
    return {};
}

}  // namespace

std::string DefinitionsPath() {
    if (auto p = Resources::PathOf(DefinitionStore::kResourceName)) return *p;
    return Resources::Root() + "/" + DefinitionStore::kResourceName;
}

std::function<WordDefinition(const std::string&)> DefinitionLookup() {
    auto store = std::make_shared<DefinitionStore>();
    auto opened = std::make_shared<bool>(false);
    return [store, opened](const std::string& word) {
        if (!*opened) {
            *opened = true;
            store->Open(DefinitionsPath());
        }
        WordDefinition d = store->Lookup(word);
        d.word = word;
        return d;
    };
}

void AddPlayExtras(Scene& scene, const PlayExtrasParts& parts) {
    // The stored text size and motion setting hold from the first frame.
    PlayerSettings::Apply();

    // The definitions file is opened once, on first use, and kept for the run.
    auto lookup = DefinitionLookup();

    // The card comes second so it draws over the book it is opened from.
    BonusBookPopup* book = BuildBonusBook(scene, parts.popups);
    DefinitionCardPopup* card = BuildDefinitionCard(scene, parts.popups);
    card->lookup = lookup;
    Ref<Tallowcraft::PopupManager> popupsRef(parts.popupManager);
    auto openCard = [popupsRef](const std::string& word) {
        if (!popupsRef || word.empty()) return;
        SoundManagerTav::PlaySound("button-low");
        popupsRef->Show(DefinitionCardPopup::kPopupId, Tallowcraft::PopupValues{std::any(word)});
    };
    book->openDefinition = openCard;
    parts.popupManager->popupInfos.push_back({BonusBookPopup::kPopupId, book});
    parts.popupManager->popupInfos.push_back({DefinitionCardPopup::kPopupId, card});
    // The manager has started already and initialised the popups it had then.
    book->Initialize();
    card->Initialize();

    // The book keeps every bonus word the game finds, in the same save as the word.
    auto* bookRecord = scene.CreateObject("BonusWordBook")->AddComponent<BonusWordBook>();
    Ref<BonusWordBook> bookRef(bookRecord);
    parts.game->OnExtraWordFound.Add([bookRef](const std::string& word) {
        if (bookRef) bookRef->Record(word);
    });

    // Found words on the boards open their cards; added before the game's own tile handler, so
    // a tap that reveals a target-hint letter is still seen as the hint's.
    Ref<GameController> gameRef(parts.game);
    auto tileHandler = [gameRef, openCard](bool listBoard) {
        return [gameRef, openCard, listBoard](int row, int col) {
            if (!gameRef || gameRef->PlayerSelectingHint()) return;
            openCard(FoundWordAt(*gameRef, listBoard, row, col));
        };
    };
    if (parts.grid) parts.grid->OnWordBoardCellClicked.Add(tileHandler(false));
    if (parts.list) parts.list->OnWordBoardCellClicked.Add(tileHandler(true));

    // The extra-words widget opens the book.
    if (ExtraWords* extra = parts.extraWords) {
        SceneObject* face =
            extra->Object().FindChild("Pulse") ? extra->Object().FindChild("Pulse")->FindChild("Face") : nullptr;
        auto* button = extra->Object().AddComponent<Button>();
        if (face) button->targetGraphic = face->GetComponent<Image>();
        OnClick(button, [popupsRef] {
            if (!popupsRef) return;
            SoundManagerTav::PlaySound("button-low");
            popupsRef->Show(BonusBookPopup::kPopupId);
        });
    }

    // A cancelled selection leaves no bubble behind.
    Ref<SelectedLetters> bubbleRef(parts.bubble);
    parts.wheel->OnSelectionCancelled.Add([bubbleRef] {
        if (bubbleRef) bubbleRef->Dismiss();
    });

    SceneObject* controls = scene.CreateObject("PlayExtras", parts.root);
    LayoutRect::Ensure(*controls);
    controls->AddComponent<SwipeBackSetting>()->wheel = parts.wheel;

    // The keyboard: play on the game screen, the focus ring everywhere.
    FocusNavigator* focus = BuildFocusRing(scene, parts.root);
    BuildTooltips(scene, *focus);
    auto* keys = controls->AddComponent<KeyboardPlay>();
    keys->game = parts.game;
    keys->wheel = parts.wheel;
    keys->grid = parts.grid;
    keys->list = parts.list;
    keys->focus = focus;

    if (parts.settings) AddComfortRows(scene, *parts.settings);

    // High contrast's band behind the top bar's captions, under everything the bar holds, and a
    // plate under the praise that fades with it.
    auto* theme = controls->AddComponent<ThemeSwitch>();
    auto solidUnder = [&](SceneObject* parent, const std::string& name, Vec2 size) {
        SceneObject* o = size.x > 0 ? Ui(scene, name, parent, size) : Fill(scene, name, parent);
        if (size.x > 0) {
            Plate(o, size.y * 0.5f, AccessibleTheme::HighContrastBand())->raycastTarget = false;
        } else {
            Pic(o, nullptr, AccessibleTheme::HighContrastBand())->raycastTarget = false;
        }
        o->SetAsFirstSibling();
        o->SetActive(false);
        theme->highContrastOnly.emplace_back(o);
    };
    if (SceneObject* area = parts.root->FindChild("TopBarArea")) {
        if (SceneObject* bar = area->FindChild("TopBar")) solidUnder(bar, "HighContrastBand", {0, 0});
    }
    if (SceneObject* flair = parts.game->flairTextContainer.Get()) {
        if (SceneObject* body = flair->FindChild("Body")) solidUnder(body, "HighContrastPlate", {560, 130});
    }
    theme->game = parts.game;
    theme->wheel = parts.wheel;
    theme->bubble = parts.bubble;
    if (parts.extraWords && parts.extraWords->alreadyFound) {
        theme->repeatFlash = parts.extraWords->alreadyFound->GetComponent<Image>();
    }
}

}  // namespace Lexiweave
