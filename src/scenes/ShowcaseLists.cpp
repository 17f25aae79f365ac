/*
 * Builds a hidden page with two scrolling lists and the button that opens it. AddShowcaseLists
 * creates the objects, two inactive row templates and the page component, then fills in that
 * component's refs. Once the page is shown, the component makes the two list handlers, which fill
 * rows based on the templates from entry data. Opening and closing just switch the page object on
 * and off, and the component's enable and disable steps pass the back key between the page and the
 * canvas's quit behaviour. Taps on the recycling list end up in the status line.
 */
#include "scenes/ShowcaseLists.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/ui/ExpandableListHandler.h"
#include "framework/ui/QuitOnBackKey.h"
#include "framework/ui/RecyclableListHandler.h"
#include "framework/ui/Tween.h"

namespace Lexiweave {

using namespace engine;

namespace {

// Designer values of the page, in layout units of the 1080 x 1920 reference screen.
constexpr int kRecycledRows = 10000;
constexpr float kRowHeight = 110.0f;
// The closed row is 120 tall and an open one 120 + 150 = 270. The details text sits in the band
// from 130 to 250, so it lies below the closed row and inside the open one; change these two
// values together with the bands in FoldRowTemplate.
constexpr float kFoldHeight = 120.0f;
constexpr float kFoldExtra = 150.0f;
// This one is in seconds while the sign's turn below is in milliseconds, so the 250 there is
// slightly shorter than the 0.3 here.
constexpr float kExpandSeconds = 0.3f;
constexpr float kSignTurnMs = 250.0f;
const Color kPage = Color::FromHex(0x1E2A44);
const Color kTitle = Color::FromHex(0xFFFFFF);
const Color kSubtitle = Color::FromHex(0xAFC3E6);
// Used for the panel and again for the viewport image inside it, so the image that catches drags
// does not show as a separate area.
const Color kPanel = Color::FromHex(0xF4F1EA);
const Color kRowEven = Color::FromHex(0xFFFFFF);
const Color kRowOdd = Color::FromHex(0xE6ECF5);
const Color kRowText = Color::FromHex(0x2B2D42);
const Color kRowNumber = Color::FromHex(0x8A93A6);
const Color kFold = Color::FromHex(0x3CA2C8);
const Color kFoldOpen = Color::FromHex(0x2B7FA3);
const Color kDetails = Color::FromHex(0xE8F4FA);
const Color kButton = Color::FromHex(0xED553B);
const Color kOpenButton = Color::FromHex(0x47AB6C);

// Words of the expandable list, several of them anagrams of each other.
const char* const kWordBank[] = {
    "ALERT",  "ALTER", "ANGLE", "ARC",    "ARTS",   "CAR",    "CARET", "CART",   "CATER", "CRATE", "EARTH",
    "ENLIST", "GLEAN", "HATER", "HEART",  "INLETS", "LATER",  "LEAST", "LISTEN", "NOTE",  "NOTES", "ONSET",
    "OPTS",   "POST",  "POTS",  "RATS",   "REACT",  "SILENT", "SLATE", "SPOT",   "STALE", "STAR",  "STEAL",
    "STONE",  "STOP",  "TALES", "TINSEL", "TONE",   "TONES",  "TOPS",  "TRACE",  "WEAVE",
};

// The number is counted from 1 and is both shown in the row and used to pick its stripe colour.
struct RecycledEntry {
    int number = 0;
    std::string word;
};

struct FoldEntry {
    std::string word;
    std::string details;
};

// Puts a comma wherever the count of digits still to come is a multiple of three: "10000" gets one
// at i = 2, with three digits left, giving "10,000". The i > 0 test keeps "100" from starting with
// a comma. Meant for numbers from zero up, since a minus sign would be counted as a digit.
std::string WithThousands(int n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Gives words with the same letters the same key, such as "ACRT" for "CART". The word is taken by
// value, so sorting leaves the caller's string as it was.
std::string SortedLetters(std::string word) {
    std::sort(word.begin(), word.end());
    return word;
}

// Works in two passes, because a word's anagrams can stand later in the bank than the word itself:
// the first groups the words by sorted letters, the second writes the texts in bank order. "CAR"
// gets "3 letters: A C R" and "Anagrams: ARC", while "WEAVE" shares its key with no other word and
// gets the fallback line.
std::vector<FoldEntry> FoldEntries() {
    std::map<std::string, std::vector<std::string>> byLetters;
    for (const char* w : kWordBank) byLetters[SortedLetters(w)].push_back(w);
    std::vector<FoldEntry> out;
    for (const char* w : kWordBank) {
        const std::string word = w;
        std::string others;
        for (const std::string& o : byLetters[SortedLetters(word)]) {
            if (o == word) continue;
            if (!others.empty()) others.append(", ");
            others.append(o);
        }
        std::string spaced;
        for (char c : SortedLetters(word)) {
            if (!spaced.empty()) spaced.push_back(' ');
            spaced.push_back(c);
        }
        out.push_back({word, std::to_string(word.size()) + " letters: " + spaced + "\n" +
                                 (others.empty() ? "No anagram in this list" : "Anagrams: " + others)});
    }
    return out;
}

// ---------------------------------------------------------------- building blocks

SceneObject* UiChild(const std::string& name, SceneObject& parent, const RectSpec& spec) {
    SceneObject* obj = parent.GetScene().CreateObject(name, &parent);
    LayoutRect::Ensure(*obj).SetSpec(spec);
    return obj;
}

// Leaves the anchors and pivot at RectSpec's defaults; a caller that needs others changes the
// result, as the fold row's sign does.
RectSpec At(Vec2 position, Vec2 size) {
    RectSpec s;
    s.anchoredPosition = position;
    s.sizeDelta = size;
    return s;
}

// With the anchors on the parent's corners, sizeDelta is added to the parent's size, so a margin
// is negative and counts twice. Fill(16) in a 960 x 700 panel gives 928 x 668.
RectSpec Fill(float inset = 0.0f) {
    RectSpec s;
    s.anchorMin = {0, 0};
    s.anchorMax = {1, 1};
    s.sizeDelta = {-2 * inset, -2 * inset};
    return s;
}

// A band along the top of the parent, from fromTop down by height, inset at the sides.
RectSpec TopBand(float fromTop, float height, float left, float right) {
    RectSpec s;
    s.anchorMin = {0, 1};
    s.anchorMax = {1, 1};
    s.pivot = {0.5f, 1};
    // Half the difference of the insets moves the centre so that both sides come out right. In a
    // 900-wide row, insets of 36 and 520 give a width of 344 and a shift of -242, which puts the
    // band from 36 to 380.
    s.anchoredPosition = {(left - right) / 2, -fromTop};
    s.sizeDelta = {-(left + right), height};
    return s;
}

TextLabel* Text(SceneObject& obj, const std::string& text, int size, Color color, TextAnchor align) {
    auto* label = obj.AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    // Labels take no touches, so a tap on a caption goes to the button's image behind it.
    label->raycastTarget = false;
    return label;
}

// The sliced picture is made on first use and shared by later plates. If loading fails, the static
// stays empty, this image gets a null picture, and the next call tries again.
Image* Plate(SceneObject& obj, Color color) {
    static std::shared_ptr<const Picture> sliced;
    if (!sliced) {
        if (auto p = Picture::Load("images/showcase/panel")) sliced = Picture::WithBorder(*p, 20, 20, 20, 20);
    }
    auto* img = obj.AddComponent<Image>();
    img->SetPicture(sliced);
    img->SetType(ImageType::Sliced);
    img->SetColor(color);
    return img;
}

Button* TextButton(SceneObject& parent, const std::string& name, const RectSpec& spec, const std::string& caption,
                   Color color) {
    SceneObject* obj = UiChild(name, parent, spec);
    Plate(*obj, color);
    auto* button = obj->AddComponent<Button>();
    Text(*UiChild("Caption", *obj, Fill()), caption, 52, Color::White(), TextAnchor::MiddleCenter);
    return button;
}

// A clipped scroll view in a panel; returns the content rect, laid out as the lists want it.
LayoutRect& ScrollPanel(SceneObject& parent, const std::string& name, const RectSpec& spec, ScrollView*& scroll) {
    SceneObject* panel = UiChild(name, parent, spec);
    Plate(*panel, kPanel);
    SceneObject* viewport = UiChild("Viewport", *panel, Fill(16));
    viewport->AddComponent<ClipMask>();
    viewport->AddComponent<Image>()->SetColor(kPanel);  // takes the drags between rows
    RectSpec contentSpec;
    contentSpec.anchorMin = {0, 1};
    contentSpec.anchorMax = {1, 1};
    contentSpec.pivot = {0.5f, 1};
    contentSpec.sizeDelta = {0, 0};  // as wide as the viewport; the fitter sets the height
    SceneObject* content = UiChild("Content", *viewport, contentSpec);
    auto* column = content->AddComponent<VerticalLayout>();
    // The column sets the rows' widths but leaves their heights alone, which lets fold rows differ
    // in height when some are open.
    column->SetChildControlSize(true, false);
    column->SetChildForceExpand(true, false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    scroll = viewport->AddComponent<ScrollView>();
    scroll->content = &LayoutRect::Ensure(*content);
    scroll->viewport = &LayoutRect::Ensure(*viewport);
    return LayoutRect::Ensure(*content);
}

// ---------------------------------------------------------------- rows

class RecycledRow : public Tallowcraft::RecyclableListItem<RecycledEntry> {
public:
    Ref<Image> background;
    Ref<TextLabel> numberText;
    Ref<TextLabel> wordText;

    void Initialize(const RecycledEntry&) override {}
    // A row object is reused for different entries, so each visible part is set again here and
    // nothing of the previous entry remains.
    void Setup(const RecycledEntry& entry) override {
        // The stripe follows the entry's number, not the row object, so an entry keeps its colour
        // whichever object shows it.
        if (background) background->SetColor(entry.number % 2 == 0 ? kRowEven : kRowOdd);
        if (numberText) numberText->SetText("No. " + WithThousands(entry.number));
        if (wordText) wordText->SetText(entry.word);
    }
    void Removed() override {}
    void VisitRefs(RefVisitor& v) override {
        RecyclableListItem::VisitRefs(v);
        v(background)(numberText)(wordText);
    }
};

class FoldRow : public Tallowcraft::ExpandableListItem<FoldEntry> {
public:
    Ref<Image> header;
    Ref<TextLabel> titleText;
    Ref<TextLabel> detailsText;
    Ref<SceneObject> sign;

    void Initialize(const FoldEntry&) override {}
    // The state is shown without animation, because a row filled with an entry that is already
    // open should appear open, not turn its sign in view.
    void Setup(const FoldEntry& entry, bool isExpanded) override {
        if (titleText) titleText->SetText(entry.word);
        if (detailsText) detailsText->SetText(entry.details);
        ShowState(isExpanded, false);
    }
    void Collapsed() override { ShowState(false, true); }
    void Removed() override {
        // Stops a turn still in progress, so it does not go on moving the sign of a row that has
        // been given up.
        if (sign) Tween::RemoveAllTweens(*sign);
    }

    void OnStart() override {
        if (auto* button = Object().GetComponent<Button>()) {
            // The listener holds a Ref instead of a bare pointer, so a call made after the row is
            // gone finds null and does nothing.
            Ref<FoldRow> self(this);
            button->onClick.AddListener([self] {
                if (FoldRow* row = self.Get()) row->Toggle();
            });
        }
    }
    void VisitRefs(RefVisitor& v) override {
        ExpandableListItem::VisitRefs(v);
        v(header)(titleText)(detailsText)(sign);
    }

private:
    void Toggle() {
        if (IsExpanded()) Collapse();
        else Expand(kFoldExtra);
        // Asks for the state again after the call, so the colour and sign follow what the base
        // class reports, not what the tap was expected to do.
        ShowState(IsExpanded(), true);
    }
    // The plus sign turns into a cross while the row is open.
    void ShowState(bool open, bool animate) {
        if (header) header->SetColor(open ? kFoldOpen : kFold);
        SceneObject* s = sign.Get();
        if (!s) return;
        const float target = open ? 45.0f : 0.0f;
        if (!animate) {
            // Running tweens go first; otherwise one left from an earlier tap would overwrite the
            // angle set here.
            Tween::RemoveAllTweens(*s);
            s->localRotation = target;
            return;
        }
        // Starts from the present angle, so a second tap in mid-turn, at 20 degrees for example,
        // turns back from 20 without a jump.
        Tween::RotateZ(*s, Tween::TweenStyle::EaseOut, s->localRotation, target, kSignTurnMs);
    }
};

SceneObject& RecycledRowTemplate(SceneObject& parent) {
    SceneObject* row = UiChild("RecycledRowTemplate", parent, At({}, {900, kRowHeight}));
    row->SetActive(false);
    auto* item = row->AddComponent<RecycledRow>();
    item->background = row->AddComponent<Image>();
    row->AddComponent<Button>();
    // The two text bands meet without overlapping: in the 900-wide row the number runs from 36 to
    // 380 and the word from 380 to 864.
    item->numberText =
        Text(*UiChild("Number", *row, TopBand(0, kRowHeight, 36, 520)), "", 40, kRowNumber, TextAnchor::MiddleLeft);
    item->wordText =
        Text(*UiChild("Word", *row, TopBand(0, kRowHeight, 380, 36)), "", 52, kRowText, TextAnchor::MiddleRight);
    return *row;
}

SceneObject& FoldRowTemplate(SceneObject& parent) {
    SceneObject* row = UiChild("FoldRowTemplate", parent, At({}, {900, kFoldHeight}));
    row->SetActive(false);
    row->AddComponent<ClipMask>();  // the details stay inside the row while it grows
    auto* item = row->AddComponent<FoldRow>();
    row->AddComponent<Image>()->SetColor(kDetails);
    row->AddComponent<Button>();
    SceneObject* header = UiChild("Header", *row, TopBand(4, kFoldHeight - 8, 6, 6));
    item->header = Plate(*header, kFold);
    // The header covers most of the closed row, so it must let touches through to the row's own
    // image and button.
    item->header->raycastTarget = false;
    item->titleText = Text(*UiChild("Title", *header, TopBand(0, kFoldHeight - 8, 40, 120)), "", 52, Color::White(),
                           TextAnchor::MiddleLeft);
    RectSpec signSpec = At({-60, 0}, {80, 80});
    // Anchored to the middle of the header's right edge and set 60 in from it, within the 120 that
    // the title band leaves free. The sign is its own object so that turning it leaves the title
    // still.
    signSpec.anchorMin = signSpec.anchorMax = {1, 0.5f};
    SceneObject* sign = UiChild("Sign", *header, signSpec);
    Text(*sign, "+", 72, Color::White(), TextAnchor::MiddleCenter);
    item->sign = sign;
    item->detailsText = Text(*UiChild("Details", *row, TopBand(kFoldHeight + 10, kFoldExtra - 30, 40, 40)), "", 40,
                             kRowText, TextAnchor::UpperLeft);
    return *row;
}

// ---------------------------------------------------------------- the page

// Owns the two lists, shows what the recycling list holds, and takes the back key while open.
class ShowcaseListsPage : public Component {
public:
    Ref<RecycledRow> recycledTemplate;
    Ref<FoldRow> foldTemplate;
    Ref<LayoutRect> recycledContent;
    Ref<LayoutRect> foldContent;
    Ref<ScrollView> recycledScroll;
    Ref<ScrollView> foldScroll;
    Ref<TextLabel> statusText;
    Ref<QuitOnBackKey> quitOnBack;

    void OnCreate() override {
        std::vector<RecycledEntry> rows;
        rows.reserve(kRecycledRows);
        const int bank = static_cast<int>(std::size(kWordBank));
        // Steps through the bank five words at a time, so neighbouring rows differ: ALERT, CAR,
        // EARTH and so on. As 5 and the bank's 42 words share no factor, the 42 words all appear
        // before the order repeats; a bank whose size is a multiple of 5 would show a fifth of its
        // words.
        for (int i = 0; i < kRecycledRows; ++i) rows.push_back({i + 1, kWordBank[(i * 5) % bank]});
        recycled = std::make_unique<Tallowcraft::RecyclableListHandler<RecycledEntry>>(
            std::move(rows), *recycledTemplate, *recycledContent, *recycledScroll);
        // The page owns the handler through a unique_ptr, so the captured pointer lasts as long as
        // the handler does. The text is just stored here, and OnUpdate shows it.
        recycled->OnListItemClicked = [this](const RecycledEntry& e) {
            lastTapped = "Tapped No. " + WithThousands(e.number) + ": " + e.word;
        };
        recycled->Setup();

        folds = std::make_unique<Tallowcraft::ExpandableListHandler<FoldEntry>>(FoldEntries(), *foldTemplate,
                                                                                *foldContent, *foldScroll);
        folds->expandAnimDuration = kExpandSeconds;
        folds->Setup();
    }

    void OnEnable() override {
        // While the page is open the back key should close it and not quit, so the canvas's quit
        // component is switched off until OnDisable. The ref may be null, as the canvas need not
        // have one.
        if (QuitOnBackKey* q = quitOnBack.Get()) q->SetEnabled(false);
        backListener = InputRouter::Instance().onBackKey.AddListener([self = Ref<ShowcaseListsPage>(this)] {
            if (ShowcaseListsPage* page = self.Get()) page->Object().SetActive(false);
        });
    }

    // Undoes OnEnable however the page was closed, by button or back key. Zero stands for no
    // listener, so the removal is skipped when nothing is registered.
    void OnDisable() override {
        if (backListener) InputRouter::Instance().onBackKey.RemoveListener(backListener);
        backListener = 0;
        if (QuitOnBackKey* q = quitOnBack.Get()) q->SetEnabled(true);
    }

    void OnUpdate() override {
        TextLabel* status = statusText.Get();
        if (!status || !recycled) return;
        // The indices count from zero and the text from one, so indices 0 and 6 read as rows 1 to
        // 7. The pool's size shows how few row objects serve the 10,000 entries.
        std::string text = "Rows " + WithThousands(recycled->TopItemIndex() + 1) + "\u2013" +
                           WithThousands(recycled->BottomItemIndex() + 1) + " of " + WithThousands(kRecycledRows) +
                           " on screen, " + std::to_string(recycled->Pool().PoolObjects().size()) + " row objects";
        if (!lastTapped.empty()) text += "\n" + lastTapped;
        // Runs on each update, so the label is touched just when the text has changed.
        if (status->Text() != text) status->SetText(text);
    }

    void VisitRefs(RefVisitor& v) override {
        v(recycledTemplate)(foldTemplate)(
            recycledContent)(foldContent)(recycledScroll)(foldScroll)(statusText)(quitOnBack);
    }

private:
    std::unique_ptr<Tallowcraft::RecyclableListHandler<RecycledEntry>> recycled;
    std::unique_ptr<Tallowcraft::ExpandableListHandler<FoldEntry>> folds;
    std::string lastTapped;
    int backListener = 0;
};

}  // namespace

void AddShowcaseLists(SceneObject& canvas) {
    // The way in, below the showcase's own button; the page goes over everything.
    Button* open = TextButton(canvas, "ListsButton", At({0, -850}, {420, 110}), "Lists", kOpenButton);
    SceneObject* page = UiChild("ListsPage", canvas, Fill());
    // Must come before the page component is added: its OnCreate dereferences refs that are filled
    // in at the end of this function, and the inactive page holds that back until it is opened.
    page->SetActive(false);
    page->AddComponent<Image>()->SetColor(kPage);  // covers and shields the showcase below
    Ref<SceneObject> pageRef(page);
    open->onClick.AddListener([pageRef] {
        if (SceneObject* p = pageRef.Get()) p->SetActive(true);
    });

    Text(*UiChild("Title", *page, TopBand(60, 100, 40, 40)), "Recycled and expandable lists", 60, kTitle,
         TextAnchor::MiddleCenter);
    TextLabel* status =
        Text(*UiChild("Status", *page, TopBand(165, 100, 40, 40)), "", 34, kSubtitle, TextAnchor::UpperCenter);

    ScrollView* recycledScroll = nullptr;
    LayoutRect& recycledContent = ScrollPanel(*page, "RecycledList", At({0, 355}, {960, 700}), recycledScroll);
    ScrollView* foldScroll = nullptr;
    LayoutRect& foldContent = ScrollPanel(*page, "ExpandableList", At({0, -375}, {960, 700}), foldScroll);

    Button* close = TextButton(*page, "CloseButton", At({0, -835}, {420, 120}), "Close", kButton);
    // Does the same as the back key, hiding the page object; the rest of the closing is left to
    // OnDisable.
    close->onClick.AddListener([pageRef] {
        if (SceneObject* p = pageRef.Get()) p->SetActive(false);
    });

    auto* controller = page->AddComponent<ShowcaseListsPage>();
    controller->recycledTemplate = RecycledRowTemplate(*page).GetComponent<RecycledRow>();
    controller->foldTemplate = FoldRowTemplate(*page).GetComponent<FoldRow>();
    controller->recycledContent = &recycledContent;
    controller->foldContent = &foldContent;
    controller->recycledScroll = recycledScroll;
    controller->foldScroll = foldScroll;
    controller->statusText = status;
    controller->quitOnBack = canvas.GetComponent<QuitOnBackKey>();
}

}  // namespace Lexiweave
