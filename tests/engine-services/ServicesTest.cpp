#include "engine/platform/NullAudioBackend.h"
#include "engine/platform/WindowLoop.h"
#include "engine/services/Audio.h"
#include "engine/services/Browser.h"
#include "engine/services/Files.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Settings.h"
#include "engine/ui/TextInput.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class AudioTest : public ::testing::Test {
protected:
    // Files must know the package folder before a test plays anything. One byte per file is
    // enough, since these tests tell a file that exists from one that does not.
    void SetUp() override {
        engine::Files::instance().setPackageDirectory(package.path());
        for (const char* name : {"bgmusic_menu.mp3", "ef_btn.mp3", "short.mp3"})
            std::ofstream(package.file(name)) << "x";
        engine::Audio::instance().setBackend(std::make_unique<engine::NullAudioBackend>());
    }
    // Audio outlives the fixture, so it is shut down here, while package still exists, and the
    // next test installs a backend of its own.
    void TearDown() override { engine::Audio::instance().shutdown(); }
    TemporaryFolder package;
};

TEST_F(AudioTest, ReportShowsMusicStateAndEffectsSinceLastReport) {
    auto& audio = engine::Audio::instance();
    EXPECT_EQ(audio.takeReport(), Lines{"music none"});

    audio.playBackgroundMusic("bgmusic_menu.mp3", true);
    audio.playEffect("ef_btn.mp3");
    audio.playEffect("ef_btn.mp3", false, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The extra parentheses keep the macro from splitting the braced list at its commas. The same
    // effect played twice gives two lines.
    EXPECT_EQ(audio.takeReport(), (Lines{"music bgmusic_menu.mp3 playing", "effect ef_btn.mp3", "effect ef_btn.mp3"}));
    // Taking a report uses up its effects, while the music line is current state and comes back
    // each time.
    EXPECT_EQ(audio.takeReport(), Lines{"music bgmusic_menu.mp3 playing"});

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.takeReport(), Lines{"music bgmusic_menu.mp3 stopped"});
}

TEST_F(AudioTest, MissingFilesDoNotPlay) {
    auto& audio = engine::Audio::instance();
    audio.playBackgroundMusic("fayin/missing.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // An id of 0 means nothing was started; a file that exists gives a nonzero id.
    EXPECT_EQ(audio.playEffect("missing.mp3"), 0u);
    EXPECT_NE(audio.playEffect("ef_btn.mp3"), 0u);
    // The scene asked for both, so both are in the report.
    EXPECT_EQ(audio.takeReport(),
              (Lines{"music fayin/missing.mp3 stopped", "effect missing.mp3", "effect ef_btn.mp3"}));
}

TEST_F(AudioTest, VolumeIsClamped) {
    auto& audio = engine::Audio::instance();
    audio.setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    audio.setBackgroundMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
}

TEST(BrowserTest, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool accepted;
        const char* opened = nullptr; // what the opener gets, when not the address itself
    };
    const Case cases[] = {
        {"https://example.invalid/html/yszc/yszc_quilloratrace.html", true},
        {"http://127.0.0.1/x", true},
        {"http://127.0.0.1:8080/a?b=c&d=e#part", true}, // query and fragment reach the opener whole
        {"https://[::1]:8443/", true},
        {"https://a-b.example", true},
        {"HTTP://127.0.0.1/Page.HTML", true, "http://127.0.0.1/Page.HTML"},
        {"hTTpS://127.0.0.1/", true, "https://127.0.0.1/"},
        // Local files and other schemes are never handed to the desktop.
        {"file:///usr/share/quillora/package/html/yhxy/yhxy_quilloratrace.html", false},
        {"FILE:///tmp/x.html", false},
        {"file://localhost/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://host/file", false},
        {"smb://host/share", false},
        {"/etc/passwd", false},
        // Hosts that are not plainly a host.
        {"HTTPS://", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://user:secret@example.invalid/", false},
        {"https://example.invalid@127.0.0.1/", false},
        {"https://example.invalid\\@127.0.0.1/", false},
        {"https://-x/", false},
        {"https://host:port/", false},
        {"https://host:1234567/", false},
        {"https://host:65536/", false},
        {"https://host:65535/", true},
        {"https://[zz]/", false},
        {"https://пример.invalid/", false},
        // What the terminal or the opener's argument parser could misread.
        {"--help", false},
        {"-x https://a", false},
        {" https://a/", false},
        {"https://a/ b", false},
        {"https://a\nb", false},
        {"https://a/\x1b[2J", false},
        {"", false},
    };
    auto& browser = engine::Browser::instance();
    browser.setRecordOnly(true);
    browser.clearOpenedURLs();
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Browser::openURL(c.url), c.accepted) << c.url;
        if (c.accepted) expected.push_back(c.opened ? c.opened : c.url);
    }
    EXPECT_FALSE(engine::Browser::openURL("https://a/" + std::string(2048, 'x'))) << "longer than an address needs";
    EXPECT_EQ(browser.openedURLs(), expected);
    browser.clearOpenedURLs();
}

// What `web_base_url` may name: the pages' online home, never a local file
// or another scheme, whatever a settings.json brought along by a restore says.
TEST(BrowserTest, WebBaseAddressCases) {
    const struct {
        const char* setting;
        const char* base; // empty: no online home
    } cases[] = {
        {"https://pages.example/", "https://pages.example"},
        {"https://pages.example", "https://pages.example"},
        {"HTTPS://Pages.Example/quillora//", "https://Pages.Example/quillora"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"", ""},
        {"file:///home/child/", ""},
        {"FILE:///etc", ""},
        {"javascript:alert(1)//", ""},
        {"data:text/html,hi", ""},
        {"//pages.example", ""},
        {"pages.example", ""},
        {"https://pages.example/?next=", ""},
        {"https://pages.example/#", ""},
        {"https://user@pages.example/", ""},
        {" https://pages.example", ""},
        {"https://", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Browser::webBase(c.setting), c.base) << c.setting;
}

TEST(BrowserTest, OnlyOurOwnDocumentsOpenAsFiles) {
    TemporaryFolder dir;
    const std::string pdf = dir.file("lesson #1?.pdf");
    std::ofstream(pdf) << "%PDF-1.4";
    std::filesystem::create_directories(dir.file("folder"));
    auto& browser = engine::Browser::instance();
    browser.setRecordOnly(true);
    browser.clearOpenedURLs();
    EXPECT_TRUE(engine::Browser::openFile(pdf));
    EXPECT_FALSE(engine::Browser::openFile(dir.file("missing.pdf")));
    EXPECT_FALSE(engine::Browser::openFile(dir.file("folder")));
    EXPECT_FALSE(engine::Browser::openFile("relative.pdf"));
    EXPECT_FALSE(engine::Browser::openFile(""));
    EXPECT_EQ(browser.openedURLs(), std::vector<std::string>{"file://" + pdf});
    browser.clearOpenedURLs();
}

TEST(HostBridgeTest, ReportsAreKeptInOrderAndLastOneStored) {
    TemporaryFolder dir;
    // reportConsent stores through Settings, so Settings is pointed at a folder of this test
    // first, or it would write wherever it was last loaded from.
    engine::Settings::instance().load(dir.path());
    auto& bridge = engine::HostBridge::instance();
    bridge.clear();
    bridge.reportConsent(false);
    bridge.reportConsent(true);
    EXPECT_EQ(bridge.reports(), (std::vector<bool>{false, true}));
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("host_consent", -1), 1);
    // Loading again replaces the values in memory, so this 1 can come from the file alone.
    engine::Settings::instance().load(dir.path());
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("host_consent", -1), 1);
    bridge.clear();
}

TEST(TextInputTest, OnlyTheFocusedOwnerReceivesText) {
    auto& input = engine::TextInput::instance();
    int first = 0;
    int second = 0;
    std::string received;
    input.setReceiver(&first, [&](const std::string& text) { received += "1:" + text; });
    // Takes the focus from first, so both commits below arrive with the 2: prefix.
    input.setReceiver(&second, [&](const std::string& text) { received += "2:" + text; });
    EXPECT_TRUE(input.commit("字"));
    input.clearReceiver(&first); // no longer focused: must not drop the other's focus
    EXPECT_TRUE(input.commit("a"));
    // The receivers hold a reference to a local, so the last one is removed before the test ends;
    // commit then returns false and received stays as it was.
    input.clearReceiver(&second);
    EXPECT_FALSE(input.commit("b"));
    EXPECT_EQ(received, "2:字2:a");
}

TEST(WindowLoopTest, EscapeAndDeviceBackAreBothTheBackKey) {
    using engine::KeyCode;
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::BACK},     {SDLK_AC_BACK, KeyCode::BACK},   {SDLK_BACKSPACE, KeyCode::BACKSPACE},
        {SDLK_RETURN, KeyCode::ENTER},    {SDLK_KP_ENTER, KeyCode::ENTER}, {SDLK_a, KeyCode::OTHER},
        {SDLK_LEFT, KeyCode::LEFT_ARROW}, {SDLK_SPACE, KeyCode::SPACE},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(engine::WindowLoop::translateKey(key), expected) << key;
}

} // namespace
