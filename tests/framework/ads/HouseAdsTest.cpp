// House ads: the promoted apps read from the document database, the house-ad popup with an icon
// downloaded from a loopback server (and the placeholder kept when the download fails or the
// address is refused), the install and close controls, the more-apps list, and how the popup
// looks.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AdWorld.h"
#include "GoldenImage.h"
#include "LoopbackHttpServer.h"
#include "engine/core/Random.h"
#include "engine/render/RenderOutput.h"
#include "engine/render/TextureStoreLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureStore.h"
#include "framework/ads/CustomAd.h"
#include "framework/ads/FreeGamesButton.h"
#include "framework/ads/HouseAdKeys.h"
#include "framework/ads/RetriveDocumentData.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "platform/cloud/SqliteDocumentDatabase.h"
#include "platform/net/ImageDownloader.h"
#include "platform/store/LinkOpener.h"
#include "scenes/HouseAdPopup.h"

using adtest::AdWorld;
using testkit::LoopbackHttpServer;

namespace {

// An app icon as a PNG: a rounded tile in a vertical gradient with a white disc and a dot.
std::string IconPng(int size, engine::Color top, engine::Color bottom) {
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, which the
    // writes to `row[x * 4 + 0..3]` rely on. Rows are stepped by `pitch`, which may be more than
    // `size * 4`.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    const float r = size * 0.22f, c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        const float t = static_cast<float>(y) / size;
        for (int x = 0; x < size; ++x) {
            // Outside the rounded corners: transparent.
            const float dx = std::max({r - x, x - (size - 1 - r), 0.0f});
            const float dy = std::max({r - y, y - (size - 1 - r), 0.0f});
            // dx and dy are 0 except near an edge, so just the corners are cut. With size 64, r is
            // 14.08: pixel (0, 0) has dx = dy = 14.08 and falls outside, while (0, 32) has dy = 0
            // and stays inside.
            const bool inside = dx * dx + dy * dy <= r * r;
            engine::Color k{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                            top.b + (bottom.b - top.b) * t, 1};
            const float disc = std::hypot(x - c, y - c * 1.05f);
            if (disc < size * 0.26f) k = engine::Color::White();
            // The dot is tested after the disc so that it wins where the two overlap.
            if (std::hypot(x - c * 1.1f, y - c * 0.95f) < size * 0.08f) k = bottom;
            row[x * 4 + 0] = static_cast<std::uint8_t>(k.r * 255);
            row[x * 4 + 1] = static_cast<std::uint8_t>(k.g * 255);
            row[x * 4 + 2] = static_cast<std::uint8_t>(k.b * 255);
            row[x * 4 + 3] = inside ? 255 : 0;
        }
    }
    // The memory stream cannot grow, so the buffer holds the raw pixels plus 4096 bytes for what
    // the PNG format adds: 20480 bytes for a 64-pixel icon.
    std::vector<char> buffer(static_cast<std::size_t>(size) * size * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument 0 leaves the stream open. Its position is then the length of the PNG, and
    // has to be read before the close.
    IMG_SavePNG_RW(s, rw, 0);
    const auto length = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    // Built from pointer and length because a PNG contains zero bytes, at which a plain C string
    // would end.
    return std::string(buffer.data(), length);
}

struct App {
    std::string name;
    std::string icon;  // address
    std::string store;
};

// Makes a query answer without a database. The documents keep the order of `apps`, so a pick r
// belongs to `apps[r]`. The iOS name and link differ from the Android ones, so a mix-up of the two
// shows in the checks.
platform::QuerySnapshot Snapshot(const std::vector<App>& apps) {
    platform::QuerySnapshot q;
    int n = 0;
    for (const App& a : apps) {
        // Counted up first, so the first app gets the document id "app0" and the store id 1.
        ++n;
        q.Documents.emplace_back("app" + std::to_string(n - 1),
                                 nlohmann::json{{"appNameiOS", a.name + " (iOS)"},
                                                {"appNameAndroid", a.name},
                                                {"iconPath", a.icon},
                                                {"appstoreLink", "https://apps.apple.com/app/id" + std::to_string(n)},
                                                {"playstoreLink", a.store}});
    }
    return q;
}

// The house ads of the splash on the ad world, with the platform services pointed at the test's
// database, a downloader with short limits, and a headless link opener that logs what it opens.
struct HouseAdWorld {
    AdWorld w;
    LoopbackHttpServer server;
    // Neither pointer is owned here: both components live in the engine's scene, so they are valid
    // no longer than `w`.
    CustomAd* ad = nullptr;
    RetriveDocumentData* data = nullptr;

    explicit HouseAdWorld(bool withController = true) {
        platform::ImageDownloadOptions options;
        // These limits decide the failure cases below: an answer slower than 400 ms or larger than
        // 65536 bytes is a failed download. Icons that should arrive must stay under both.
        options.http.timeoutMs = 400;
        options.http.connectTimeoutMs = 400;
        options.http.maxBytes = 64 * 1024;
        platform::ImageDownloader::SetDefault(std::make_shared<platform::HttpImageDownloader>(options));
        auto opener = std::make_shared<platform::LinkOpener>();
        opener->SetHeadless(true);
        platform::LinkOpener::SetDefault(opener);
        // Tests that just read documents go without the controller; those that show ads or start
        // play need its `Instance()`.
        if (withController) {
            w.Start()->m_first_app_open = true;
        } else {
            w.Boot();
        }
        ad = Lexiweave::BuildHouseAds(w.eng->ActiveScene());
        data = RetriveDocumentData::Instance();
        w.Frame();
    }
    // The defaults are process-wide, so they are put back for the next test. The database is among
    // them although the constructor sets none, because some tests install their own.
    ~HouseAdWorld() {
        platform::ImageDownloader::SetDefault(nullptr);
        platform::LinkOpener::SetDefault(nullptr);
        platform::DocumentDatabase::SetDefault(nullptr);
    }

    // A popup that does not exist counts as not shown, so this can be polled at any time.
    bool PopupShown() const { return ad->customAdPopup && ad->customAdPopup->ActiveSelf(); }
    std::string ShownName() const { return ad->appName->Text(); }
    const engine::Picture* Icon() const { return ad->icon->GetPicture(); }
    bool ShowsPlaceholder() const { return ad->icon->PictureHandle() == ad->placeholderIcon; }
    // Shows the house ad and waits until its icon download has ended, one way or the other.
    void ShowAndWait() {
        ad->callCustomAd();
        // The popup has to be tested too: before it appears no download is pending, and the wait
        // would end at once. Twenty seconds are 1200 frames with a real millisecond after each,
        // which leaves room for the 400 ms limit. A failed ASSERT leaves just this helper, and the
        // calling test goes on.
        ASSERT_TRUE(w.RunUntil([this] { return PopupShown() && !ad->IconDownloadPending(); }, 20.0));
    }
};

}  // namespace

TEST(HouseAds, TheSeededGamesAreReadFromTheDatabaseInOrder) {
    HouseAdWorld h(false);
    platform::DocumentDatabaseOptions options;
    // The file lies in the world's fresh folder and the test puts nothing in it, so the three
    // games are the ones the database itself starts with.
    options.path = h.w.File("documents.db");
    options.delayMs = 0;
    platform::DocumentDatabase::SetDefault(std::make_shared<platform::SqliteDocumentDatabase>(options));
    h.data->OnServicesInit();
    ASSERT_TRUE(h.w.RunUntil([&] { return h.data->isDataRetrive; }));
    EXPECT_EQ(h.data->appNameAndroid, (std::vector<std::string>{"Pebble Path", "Lantern Sort", "Cloud Knots"}));
    EXPECT_EQ(h.data->appNameIOS.front(), "Pebble Path: Stones");
    EXPECT_EQ(h.data->playstoreLink.back(), "https://play.google.com/store/apps/details?id=com.lexiweave.cloudknots");
    // The five lists are parallel, one entry per document; equal lengths are what lets one index
    // serve them all.
    EXPECT_EQ(h.data->appstoreLink.size(), 3u);
    EXPECT_EQ(h.data->iconPath.size(), 3u);
    EXPECT_TRUE(h.w.Logged("Read all data from the users collection."));
}

TEST(HouseAds, ADocumentMissingAFieldIsSkippedAndAFailedQueryEndsTheWait) {
    {
        // Each block has a world of its own, so its folder, log and defaults are gone before the
        // next begins.
        HouseAdWorld h(false);
        platform::DocumentDatabaseOptions options;
        options.path = h.w.File("documents.db");
        options.delayMs = 0;
        auto db = std::make_shared<platform::SqliteDocumentDatabase>(options);
        // A fourth document beside the three good ones, complete but for `iconPath`. Were its
        // other fields kept, there would be four names to three icons, and an index could pair a
        // name with another game's icon.
        db->Put("inhouseads", "broken",
                {{"appNameiOS", "X"},
                 {"appNameAndroid", "X"},
                 {"appstoreLink", "https://a.example"},
                 {"playstoreLink", "https://b.example"}});
        platform::DocumentDatabase::SetDefault(db);
        h.data->OnServicesInit();
        ASSERT_TRUE(h.w.RunUntil([&] { return h.data->isDataRetrive; }));
        EXPECT_TRUE(
            h.w.log->Sink().Contains("[RetriveDocumentData] The house ad broken has no iconPath; it is skipped"));
        EXPECT_EQ(h.data->appNameAndroid.size(), 3u) << "the three good games, the lists still parallel";
        EXPECT_EQ(h.data->iconPath.size(), 3u);
        EXPECT_EQ(h.data->playstoreLink.size(), 3u);
    }
    {
        HouseAdWorld h(false);
        platform::DocumentDatabaseOptions options;
        options.path = h.w.File("documents.db");
        options.delayMs = 0;
        options.failure = "offline";
        platform::DocumentDatabase::SetDefault(std::make_shared<platform::SqliteDocumentDatabase>(options));
        h.data->OnServicesInit();
        // `isDataRetrive` never turns true on this path, so the log line is what tells that the
        // read has ended.
        ASSERT_TRUE(h.w.RunUntil([&] { return h.w.log->Sink().ContainsSubstring("could not be read: offline"); }));
        EXPECT_FALSE(h.data->isDataRetrive);
        // A house ad asked for now does not wait for data that will never come.
        h.ad->callCustomAd();
        EXPECT_FALSE(h.ad->ShowPending());
        // A full second of frames, so that a show that was merely late would be caught as well.
        h.w.Run(1.0);
        EXPECT_FALSE(h.PopupShown());
    }
}

TEST(HouseAds, ShowsAskedForBeforeTheDataWaitAsOneAndEndIfTheReadFails) {
    for (const bool readFails : {false, true}) {
        SCOPED_TRACE(readFails ? "the read fails" : "the data arrive");
        HouseAdWorld h(false);
        for (int i = 0; i < 5; ++i) h.ad->callCustomAd();
        h.w.Run(0.2);
        EXPECT_TRUE(h.ad->ShowPending());
        if (readFails) {
            // Sets the flag directly in place of a failing query; the other branch hands over an
            // answer the same way, so no database is needed.
            h.data->isReadFailed = true;
        } else {
            h.data->ReadDocuments(Snapshot({{"Game", h.server.Url("/icon.png"), "https://play.example/game"}}));
        }
        h.w.Run(0.2);
        EXPECT_FALSE(h.ad->ShowPending());
        EXPECT_EQ(h.PopupShown(), !readFails);
        const auto texts = h.w.log->Sink().Texts();
        // Each show logs its pick once, so the lines that begin with this text count the shows.
        // `rfind(..., 0) == 0` is a test for the start of a string.
        const auto picks = std::count_if(texts.begin(), texts.end(),
                                         [](const std::string& t) { return t.rfind("Random no = ", 0) == 0; });
        EXPECT_EQ(picks, readFails ? 0 : 1) << "one show for all five calls";
    }
}

TEST(HouseAds, NameIconAndInstallAddressAllComeFromThePickedDocument) {
    HouseAdWorld h;
    // Every icon has its own size, so the width of the picture on screen tells which document it
    // came from.
    const std::vector<int> sizes = {64, 96, 128};
    std::vector<App> apps;
    for (int i = 0; i < 3; ++i) {
        const std::string path = "/icon" + std::to_string(i) + ".png";
        h.server.Set(path, {200, "image/png",
                            IconPng(sizes[i], engine::Color::FromHex(0x3FA7D6), engine::Color::FromHex(0x1D4E89))});
        apps.push_back({"Game " + std::to_string(i), h.server.Url(path),
                        "https://play.google.com/store/apps/details?id=com.lexiweave.game" + std::to_string(i)});
    }
    h.data->ReadDocuments(Snapshot(apps));
    std::set<int> picked;
    // Seeding makes each pick repeatable. The loop tries seeds 1 to 39 and stops once all three
    // documents have been picked.
    for (std::uint64_t seed = 1; seed < 40 && picked.size() < 3; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        h.ShowAndWait();
        const int r = h.ad->random;
        // These are ASSERTs because `r` indexes `apps` and `sizes` next; a bad value must end the
        // test before that.
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        picked.insert(r);
        EXPECT_TRUE(h.w.Logged("Random no = " + std::to_string(r)));
        EXPECT_EQ(h.ShownName(), apps[r].name);
        ASSERT_TRUE(h.ad->ShowsDownloadedIcon());
        EXPECT_EQ(h.Icon()->region.width, sizes[r]) << "the icon of the same document";
        EXPECT_TRUE(h.w.Logged("url = " + apps[r].icon));
        // Drops the lines of this show, so the next round cannot pass on an old "Random no" or
        // "url" line.
        h.w.log->Sink().Clear();
        // Besides opening the store, the press hides the popup. The next ShowAndWait needs that,
        // or it would take the old popup for the new one.
        h.ad->OnClickInstall();
        EXPECT_FALSE(h.PopupShown());
        EXPECT_TRUE(h.w.Logged("[LinkOpener] Open " + apps[r].store));
    }
    EXPECT_EQ(picked.size(), 3u) << "every document can be picked";
}

TEST(HouseAds, AnIconThatCannotBeHadLeavesThePlaceholder) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Route route;  // served at /icon.png; unused for a refused address
        std::string address;              // empty: the served one
    };
    // Each row fails at another point: the status, the size (1 << 20 is 1048576 bytes against the
    // limit of 65536), the decoding of a body that is no picture, the time (3000 ms against 400),
    // or the scheme of the address.
    const Case cases[] = {
        {"not found", {404, "text/plain", "no such icon"}, ""},
        {"too big", {200, "image/png", "", 0, 1 << 20}, ""},
        {"not a picture", {200, "image/png", "<html><body>hello</body></html>"}, ""},
        {"slow", {200, "image/png", IconPng(64, engine::Color::White(), engine::Color::Black()), 3000}, ""},
        {"a file", {}, "file:///etc/passwd"},
        {"a script", {}, "javascript:alert(1)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new world for each case, so neither the log nor a picture of the case before can
        // satisfy the checks.
        HouseAdWorld h;
        h.server.Set("/icon.png", k.route);
        const std::string address = k.address.empty() ? h.server.Url("/icon.png") : k.address;
        // With a single document the pick is certain and no seed is needed.
        h.data->ReadDocuments(Snapshot({{"Only Game", address, "https://play.google.com/store/apps/details?id=x"}}));
        h.ShowAndWait();
        EXPECT_EQ(h.ShownName(), "Only Game");
        EXPECT_TRUE(h.ShowsPlaceholder());
        EXPECT_FALSE(h.ad->ShowsDownloadedIcon());
        EXPECT_TRUE(h.w.log->Sink().ContainsSubstring("[CustomAd] The icon could not be downloaded"));
    }
}

TEST(HouseAds, ALateIconOfAnEarlierPickNeverShowsBesideTheLaterOne) {
    HouseAdWorld h;
    // The delay of 250 ms must stay below the 400 ms limit. Above it the download would fail, and
    // the test would pass without a late icon ever arriving.
    h.server.Set("/slow.png", {200, "image/png", IconPng(64, engine::Color::White(), engine::Color::Black()), 250});
    h.server.Set("/fast.png", {200, "image/png", IconPng(96, engine::Color::White(), engine::Color::Black())});
    const std::vector<App> apps = {{"Slow Game", h.server.Url("/slow.png"), "https://example.com/slow"},
                                   {"Fast Game", h.server.Url("/fast.png"), "https://example.com/fast"}};
    // A seed whose first two picks are the slow game, then the fast one.
    std::uint64_t seed = 0;
    // Range(0, 2) gives 0 or 1, and the search wants 0 followed by 1. It holds as long as a show
    // draws one number this way and nothing else draws between the two shows. A `seed` still 0
    // afterwards means none was found.
    for (std::uint64_t s = 1; s < 200 && seed == 0; ++s) {
        engine::Random::Seed(s);
        const int a = engine::Random::Range(0, 2), b = engine::Random::Range(0, 2);
        if (a == 0 && b == 1) seed = s;
    }
    ASSERT_NE(seed, 0u);
    // The search has used up numbers, so the generator is set back to the start of the found
    // sequence.
    engine::Random::Seed(seed);
    // The first pick shows once the data are in; asked again while its icon is still on its way,
    // the second pick shows the fast game.
    h.ad->callCustomAd();
    h.w.Run(0.5);
    EXPECT_FALSE(h.PopupShown());
    h.data->ReadDocuments(Snapshot(apps));
    ASSERT_TRUE(h.w.RunUntil([&] { return h.PopupShown(); }));
    EXPECT_EQ(h.ShownName(), "Slow Game");
    h.ad->callCustomAd();
    // Waits for the icon and not for the popup, which is still up from the first show.
    ASSERT_TRUE(h.w.RunUntil([&] { return h.ad->ShowsDownloadedIcon(); }));
    EXPECT_EQ(h.ShownName(), "Fast Game");
    EXPECT_EQ(h.w.Count("Show custom ad"), 2);
    // Two requests prove that the second show did start a download while the slow one was under
    // way.
    EXPECT_EQ(h.ad->IconRequests(), 2u);
    // Time for the slow answer to land, and a frame for it to reach the house ad.
    ASSERT_EQ(h.server.Requests("/slow.png"), 1);
    // The server delays in real time, which the manual clock of the engine does not move, so this
    // has to be a real sleep. The frames after it let the answer in.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    h.w.Run(0.1);
    // 96 is the width of the fast icon; the slow one would give 64.
    EXPECT_EQ(h.Icon()->region.width, 96) << "the slow icon came late and was left out";
    EXPECT_EQ(h.ShownName(), "Fast Game");
}

TEST(HouseAds, ClosingBeforePlayLoadsMainAfterwardsItOnlyHides) {
    HouseAdWorld h;
    // The refused icon address ends the download without a server, since this test is about
    // closing and not about the picture.
    h.data->ReadDocuments(Snapshot({{"Only Game", "javascript:void(0)", "https://example.com/x"}}));
    h.ShowAndWait();
    h.ad->hideCustomAdPopup();
    EXPECT_TRUE(h.w.Logged("Hide custom ad"));
    EXPECT_FALSE(h.PopupShown());
    // The load is carried out by later frames, so `loads` is read after a few of them.
    h.w.Run(0.1);
    EXPECT_EQ(h.w.loads, std::vector<std::string>{"Main"});

    AdControllerMax::Instance()->_GameStart();
    h.ShowAndWait();
    h.ad->hideCustomAdPopup();
    h.w.Run(0.1);
    EXPECT_EQ(h.w.loads.size(), 1u);
}

// The popup has the keyboard while it shows: no key reaches the game, Tab walks its controls,
// Enter presses one, and Escape closes it as its close control does.
TEST(HouseAds, ThePopupTakesEveryKeyAndEscapeClosesIt) {
    HouseAdWorld h;
    // With play begun, closing the popup loads no scene that would replace the objects used below.
    AdControllerMax::Instance()->_GameStart();
    h.data->ReadDocuments(Snapshot({{"Only Game", "javascript:void(0)", "https://example.com/x"}}));
    engine::InputRouter& input = engine::InputRouter::Instance();
    int gameKeys = 0, backKeys = 0;
    // The comma expression counts the key and then returns true. This handler and the back-key
    // listener stand for the two ways a key can reach the game.
    const int handler = input.AddKeyHandler([&gameKeys](const engine::KeyEvent&) { return ++gameKeys, true; }, 10);
    const int back = input.onBackKey.AddListener([&backKeys] { ++backKeys; });
    auto press = [&](engine::Key key, bool shift = false) {
        input.QueueKey({key, true, shift});
        // 0.02 s comes to a single frame (0.02 * 60 + 0.5 = 1.7, cut to 1), which is enough to
        // deliver the queued key.
        h.w.Run(0.02);
    };
    h.ShowAndWait();
    auto* keys = h.ad->customAdPopup->GetComponent<Lexiweave::HouseAdKeys>();
    ASSERT_NE(keys, nullptr);
    press(engine::Key::A);
    press(engine::Key::Tab);
    EXPECT_EQ(keys->Focused()->Object().Name(), "CloseButton");
    press(engine::Key::Tab);
    EXPECT_EQ(keys->Focused()->Object().Name(), "InstallButton");
    // `stops[1]` is the install button, the second one Tab reaches; its ring marks the focus on
    // screen.
    EXPECT_TRUE(keys->stops[1].ring->ActiveSelf());
    press(engine::Key::Enter);
    EXPECT_TRUE(h.w.Logged("[LinkOpener] Open https://example.com/x")) << "the install button, as a tap would";
    EXPECT_FALSE(h.PopupShown());

    h.ShowAndWait();
    EXPECT_EQ(keys->Focused(), nullptr) << "a new show starts without focus";
    press(engine::Key::Escape);
    EXPECT_FALSE(h.PopupShown());
    // Still 0 after both shows: the letter, the Tabs, Enter and Escape were all kept by the popup.
    EXPECT_EQ(gameKeys, 0);
    EXPECT_EQ(backKeys, 0) << "the Escape that closed the house ad is not the game's back key too";
    press(engine::Key::Escape);
    EXPECT_EQ(gameKeys, 1) << "gone, the keys are the game's again";
    // The router outlives the test, while both callbacks hold references to its local counters, so
    // they have to be taken out before those go.
    input.RemoveKeyHandler(handler);
    input.onBackKey.RemoveListener(back);
}

TEST(HouseAds, AnInterstitialOrAppOpenAdThatIsNotReadyShowsTheHouseAdInstead) {
    HouseAdWorld h;
    h.data->ReadDocuments(Snapshot({{"Only Game", "javascript:void(0)", "https://example.com/x"}}));
    AdControllerMax* c = AdControllerMax::Instance();
    // The SDK is up at 0.5 s and a fill takes one second more, so at 0.6 s the interstitial cannot
    // be ready.
    h.w.Run(0.6);  // initialised; nothing loaded yet but the app-open ad
    EXPECT_FALSE(c->ShowInterstitial());
    h.w.Run(0.1);
    EXPECT_TRUE(h.PopupShown());
    // Hidden directly, not through hideCustomAdPopup, which would load Main because play has not
    // begun. The popup has to be down for the second half to prove anything.
    h.ad->customAdPopup->SetActive(false);
    c->ShowAppOpenAd();  // its load is under way, not done
    EXPECT_TRUE(h.w.Logged("Loading App Open Id"));
    h.w.Run(0.1);
    EXPECT_TRUE(h.PopupShown());
}

TEST(HouseAds, TheMoreAppsListOpensItsPagesAndAnIndexPastTheListOpensNothing) {
    HouseAdWorld h;
    // A popup on screen, which an install press closes.
    auto* popups = h.w.eng->ActiveScene().CreateObject("Popups")->AddComponent<Tallowcraft::PopupManager>();
    auto* more = h.w.eng->ActiveScene().CreateObject("MoreApps")->AddComponent<Tallowcraft::Popup>();
    popups->popupInfos = {{"more_apps", more}};
    auto* list = h.w.eng->ActiveScene().CreateObject("List")->AddComponent<FreeGamesButton>();
    ASSERT_EQ(list->storePages.size(), 13u);
    EXPECT_EQ(list->storePages[0], "https://play.google.com/store/apps/details?id=com.lexiweave.pebblepath");

    popups->Show("more_apps");
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    h.w.log->Sink().Clear();
    // The list has 13 pages, so 13 is one past the last index, 12. The press still closes the
    // popup, sets the flag and logs; just the link is left out.
    list->PressInstallButton(13);
    EXPECT_TRUE(popups->ActivePopups().empty());
    EXPECT_TRUE(list->isInstallBtnClick);
    EXPECT_TRUE(h.w.Logged("Press install button"));
    EXPECT_FALSE(h.w.log->Sink().ContainsSubstring("[LinkOpener]"));
    bool viewed = false;
    for (const auto& line : h.w.Analytics()) {
        viewed |=
            line.value("event", "") == "screen_view" && line.at("params").value("screen_name", "") == "More Apps Popup";
    }
    EXPECT_TRUE(viewed);

    list->PressInstallButton(12);
    EXPECT_TRUE(h.w.Logged("[LinkOpener] Open https://play.google.com/store/apps/details?id=com.lexiweave.rivertiles"));
    list->PressInstallButton(-1);
    int opened = 0;
    for (const auto& line : h.w.Lines()) opened += line.rfind("[LinkOpener]", 0) == 0;
    // Counts over the three presses since the log was cleared: 13 and -1 opened nothing and 12
    // opened one page.
    EXPECT_EQ(opened, 1);

    // Back from the store, the app-open ad that would greet the player is skipped once.
    AdControllerMax* c = AdControllerMax::Instance();
    h.w.Run(0.6);
    c->ShowAppOpenAd();  // not ready yet: the house ad, and the flag moves over
    EXPECT_FALSE(list->isInstallBtnClick);
    EXPECT_TRUE(c->isCustomAdSeen);
    // The second call uses the flag up: it logs, clears `isCustomAdSeen` and shows nothing, so one
    // greeting is skipped and no more.
    c->ShowAppOpenAd();
    EXPECT_TRUE(h.w.Logged("Custom ad already seen"));
    EXPECT_FALSE(c->isCustomAdSeen);
}

TEST(HouseAds, ThePopupLooksAsItShouldWithTheIconAndWithThePlaceholder) {
    for (const bool downloaded : {true, false}) {
        SCOPED_TRACE(downloaded ? "icon" : "placeholder");
        HouseAdWorld h;
        h.server.Set("/icon.png", {200, "image/png",
                                   IconPng(256, engine::Color::FromHex(0x5CC8A8), engine::Color::FromHex(0x1F7A6B))});
        // No route is set for /missing.png, so that download fails and the placeholder stays.
        const std::string icon = downloaded ? h.server.Url("/icon.png") : h.server.Url("/missing.png");
        h.data->ReadDocuments(Snapshot({{"Pebble Path", icon, "https://example.com/p"}}));
        h.ShowAndWait();
        // Stops before the comparison if the wrong picture is up, so a download problem is not
        // reported as a change in looks.
        ASSERT_EQ(h.ad->ShowsDownloadedIcon(), downloaded);
        h.w.Frame();

        engine::HeadlessOutput output(1080, 1920);
        // The draw list refers to textures by handle; the lookup finds them in the store, where
        // the downloaded icon is too.
        output.Draw().SetTextureLookup(engine::TextureStoreLookup(engine::TextureStore::Instance()));
        engine::DrawList list;
        engine::UISystem::BuildDrawList(list);
        // Cleared to a fixed colour first, because the popup's draw list need not cover the whole
        // output and the golden image includes what lies behind it.
        output.Draw().Clear(engine::Color::FromHex(0x1C2657));
        output.Draw().Draw(list);
        EXPECT_TRUE(MatchesGolden(output, downloaded ? "house_ad" : "house_ad_placeholder"));
    }
}
