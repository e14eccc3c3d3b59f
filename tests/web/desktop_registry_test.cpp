/*
 * Checks how desktop settings are presented as three registry keys that describe the web browser.
 * Each test writes handler lists and desktop entries into a temporary directory, points the XDG
 * variables at it or sets BROWSER, and mostly reads the keys back through ReadRegString. Since
 * that function gives an empty string for whatever it cannot deliver, the last test also calls the
 * registry directly to see the status codes.
 */
#include "wendrix/web/DesktopRegistry.h"

#include "wendrix/web/ReadRegString.h"

#include "FakeBrowserServices.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace wendrix::web {
namespace {

using wendrix::testing::TempDir;
using wendrix::testing::writeFile;

constexpr const char* commandKey = "http\\shell\\open\\command";
constexpr const char* applicationKey = "http\\shell\\open\\ddeexec\\Application";
constexpr const char* topicKey = "http\\shell\\open\\ddeexec\\Topic";

// extra goes before Exec inside the same section, so it must end its own line, as "Hidden=true\n"
// does.
std::string desktopEntry(const std::string& exec, const std::string& extra = "") {
    return "[Desktop Entry]\nType=Application\nName=Browser\n" + extra + "Exec=" + exec + "\n";
}

// ids may be one id or several parted by semicolons. The text/html line is a decoy: no test
// installs other.desktop, so taking the wrong line would not give the expected command.
std::string defaultFor(const std::string& ids) {
    return "[Default Applications]\ntext/html=other.desktop\nx-scheme-handler/http=" + ids + "\n";
}

// XDG directories of the test's own, and no BROWSER.
class desktop_registry : public ::testing::Test {
protected:
    // BROWSER goes before the desktop files, so a value left from the user's session would decide
    // the results instead of the files written here.
    void SetUp() override {
        pointXdgAt(dir);
        environment.unset("BROWSER");
    }
    // Both DIRS variables get two directories, which lets a test tell the first from the second.
    // The directories are only named here; a test writes the files it needs in them.
    void pointXdgAt(const TempDir& root) {
        environment.set("XDG_CONFIG_HOME", (root / "config").string());
        environment.set("XDG_CONFIG_DIRS",
                        (root / "etc1").string() + ":" + (root / "etc2").string());
        environment.set("XDG_DATA_HOME", (root / "data").string());
        environment.set("XDG_DATA_DIRS",
                        (root / "share1").string() + ":" + (root / "share2").string());
    }
    // An empty result can mean a missing key, another root or a command too long for the buffer; a
    // test that must tell these apart has to call the registry itself.
    std::string read(const char* key) { return ReadRegString(registry, hkeyClassesRoot, key, ""); }

    TempDir dir;
    wendrix::testing::ScopedEnvironment environment;
    DesktopRegistry registry;
};

TEST_F(desktop_registry, answers_the_three_keys_from_the_default_handler) {
    // The first id has no desktop entry, so the second one must be used.
    writeFile(dir / "config/mimeapps.list", defaultFor("missing.desktop;fixture-browser.desktop;"));
    writeFile(dir / "share2/applications/fixture-browser.desktop",
              desktopEntry("fixture-browser --new-window\\s%u"));

    // The file holds the two characters \s, the desktop entry escape for a blank, and the command
    // comes back with a real blank. The field code %u stays as it is.
    EXPECT_EQ(read(commandKey), "fixture-browser --new-window %u");
    EXPECT_EQ(read(applicationKey), "fixture-browser");
    EXPECT_EQ(read(topicKey), "WWW_OpenURL");
    // Key names match whatever their case, but only as a whole: a parent key, a deeper key and
    // another scheme give nothing.
    EXPECT_EQ(read("HTTP\\Shell\\Open\\Command"), "fixture-browser --new-window %u");
    for (const char* missing : {"http\\shell\\open", "https\\shell\\open\\command",
                                "http\\shell\\open\\command\\extra", ""})
        EXPECT_EQ(read(missing), "") << missing;
    // The same key under a root other than hkeyClassesRoot gives nothing.
    EXPECT_EQ(ReadRegString(registry, 0x80000001, topicKey, ""), "");
}

TEST_F(desktop_registry, follows_the_xdg_order) {
    // Paths are relative to the directory of the case. Competing entries carry different Exec
    // lines, so the command that comes back tells which file won.
    const struct {
        const char* what;
        std::map<std::string, std::string> files;
        std::string command;
    } cases[] = {
        {"config home before data dirs",
         {{"config/mimeapps.list", defaultFor("a.desktop")},
          {"share1/applications/mimeapps.list", defaultFor("b.desktop")},
          {"share1/applications/a.desktop", desktopEntry("a")},
          {"share1/applications/b.desktop", desktopEntry("b")}},
         "a"},
        {"config dirs in their order",
         {{"etc2/mimeapps.list", defaultFor("b.desktop")},
          {"etc1/mimeapps.list", defaultFor("a.desktop")},
          {"data/applications/a.desktop", desktopEntry("a")},
          {"data/applications/b.desktop", desktopEntry("b")}},
         "a"},
        {"data home's list before data dirs' list",
         {{"data/applications/mimeapps.list", defaultFor("a.desktop")},
          {"share1/applications/mimeapps.list", defaultFor("b.desktop")},
          {"share2/applications/a.desktop", desktopEntry("a")},
          {"share2/applications/b.desktop", desktopEntry("b")}},
         "a"},
        {"an uninstalled default gives way to the next file",
         {{"config/mimeapps.list", defaultFor("gone.desktop")},
          {"etc1/mimeapps.list", defaultFor("b.desktop")},
          {"share1/applications/b.desktop", desktopEntry("b")}},
         "b"},
        {"data home's entry hides the same id in data dirs",
         {{"config/mimeapps.list", defaultFor("a.desktop")},
          {"data/applications/a.desktop", desktopEntry("home-a")},
          {"share1/applications/a.desktop", desktopEntry("system-a")}},
         "home-a"},
        {"a hidden entry counts as removed",
         {{"config/mimeapps.list", defaultFor("a.desktop;b.desktop")},
          {"data/applications/a.desktop", desktopEntry("home-a", "Hidden=true\n")},
          {"share1/applications/a.desktop", desktopEntry("system-a")},
          {"share1/applications/b.desktop", desktopEntry("b")}},
         "b"},
        {"added associations are no default",
         {{"config/mimeapps.list", "[Added Associations]\nx-scheme-handler/http=a.desktop\n"},
          {"share1/applications/a.desktop", desktopEntry("a")}},
         ""},
        {"an id may not leave its directory",
         {{"config/mimeapps.list", defaultFor("../outside.desktop")},
          {"share1/outside.desktop", desktopEntry("outside")}},
         ""},
        {"Exec of another section is not taken",
         {{"config/mimeapps.list", defaultFor("a.desktop")},
          {"share1/applications/a.desktop",
           "[Desktop Action new-window]\nExec=action\n[Desktop Entry]\nExec = main %U\n"}},
         "main %U"},
    };
    // A fresh directory for each case keeps the files of one case from deciding the next. The
    // registry object stays the same, so it has to look at the variables again at each read.
    for (const auto& c : cases) {
        TempDir fresh;
        pointXdgAt(fresh);
        for (const auto& [path, bytes] : c.files)
            writeFile(fresh / path, bytes);
        EXPECT_EQ(read(commandKey), c.command) << c.what;
    }
}

TEST_F(desktop_registry, browser_variable_comes_first_and_is_read_afresh) {
    // This handler stays installed throughout the test, so a result other than "a %u" shows that
    // BROWSER won.
    writeFile(dir / "config/mimeapps.list", defaultFor("a.desktop"));
    writeFile(dir / "data/applications/a.desktop", desktopEntry("a %u"));

    // BROWSER is a list parted by colons and its first entry is taken, here everything before
    // ":lynx". The application is the last part of the program's path, without the arguments.
    environment.set("BROWSER", "/opt/tools/my-browser --private %s:lynx");
    EXPECT_EQ(read(commandKey), "/opt/tools/my-browser --private %s");
    EXPECT_EQ(read(applicationKey), "my-browser");

    // The common form names the browser alone: the address goes after it, as xdg-open has it.
    environment.set("BROWSER", "lynx -dump:w3m");
    EXPECT_EQ(read(commandKey), "lynx -dump %s");
    EXPECT_EQ(read(applicationKey), "lynx");

    // An empty BROWSER counts as none, so the desktop entry written at the start answers again.
    environment.set("BROWSER", "");
    EXPECT_EQ(read(commandKey), "a %u");
    EXPECT_EQ(read(applicationKey), "a");
}

TEST_F(desktop_registry, is_read_only_and_keeps_to_the_buffer) {
    // No browser is set up at this point, yet the status is a refusal and not a missing key: the
    // requested access decides it.
    EXPECT_EQ(registry.openKey(hkeyClassesRoot, topicKey, 0x000F0063).status, registryAccessDenied);

    // 252 characters and the three of " %s" make 255, which with the closing zero fill a buffer of
    // 256 bytes exactly. The %s is there already, so nothing is added to the length.
    const std::string fits = std::string(252, 'b') + " %s";
    environment.set("BROWSER", fits);
    EXPECT_EQ(read(commandKey), fits);
    // One character more needs 257 bytes, and the result is empty rather than a command cut short.
    environment.set("BROWSER", "b" + fits);
    EXPECT_EQ(read(commandKey), "");

    const KeyOpening opening = registry.openKey(hkeyClassesRoot, commandKey, keyReadAccess);
    ASSERT_EQ(opening.status, registrySuccess);
    std::array<char, 256> buffer{};
    // The count is the size needed, closing zero included, and not the size of the buffer: 253 + 3
    // + 1 = 257.
    const ValueQuery tooLong = registry.queryValue(opening.key, "", buffer);
    EXPECT_EQ(tooLong.status, registryMoreData);
    EXPECT_EQ(tooLong.byteCount, 257u);
    registry.closeKey(opening.key);
    // A key that was closed may not be used again, though BROWSER still holds the same value.
    EXPECT_EQ(registry.queryValue(opening.key, "", buffer).status, registryInvalidHandle);
}

} // namespace
} // namespace wendrix::web
