/*
 * Pins the wording of the about text and the shape of the two web addresses. The about text is
 * checked with two line breaks in English and then once in Dutch, so the catalogues have to be
 * bound before the first text is asked for. The addresses are checked against each other, so their
 * server can change without a change here.
 */
#include "wendrix/web/Credits.h"

#include "info/ProgramInfo.h"
#include "support/Catalogue.h"
#include "wendrix/text/Text.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace wendrix::web {
namespace {

using testing::ScopedLanguage;

// The version line keeps two blanks after its colon and one at its end in every language.
TEST(credits, about_text_is_five_lines_joined_by_the_line_break) {
    // Resolving the link gives the real directory of the test program, so the catalogues are found
    // whatever the working directory is.
    text::findCatalogues(std::filesystem::canonical("/proc/self/exe").parent_path().string());
    const std::string version = " v" + std::string(programVersion) + " ";
    // The doubled break makes the fourth of the five lines an empty one.
    EXPECT_EQ(aboutText("\r"), "TORVEL Dururavivo\r"
                               "Copyright (c) TORVEL Dururavivo\r"
                               "version: " +
                                   version + "\r\r* free software *");
    EXPECT_EQ(aboutText("<br>"), "TORVEL Dururavivo<br>"
                                 "Copyright (c) TORVEL Dururavivo<br>"
                                 "version: " +
                                     version + "<br><br>* free software *");
    const ScopedLanguage dutch("nl");
    EXPECT_EQ(aboutText("\r"), "TORVEL Dururavivo\r"
                               "Copyright (c) TORVEL Dururavivo\r"
                               "versie: " +
                                   version + "\r\r* vrije software *");
}

TEST(credits, both_addresses_lie_on_one_server) {
    const std::string download = downloadAddress();
    const std::string homePage = homePageAddress();
    const std::string downloadPath = "/Documents/wendrix.zip";
    const std::string homePagePath = "/TORVEL";
    // Without this ending the cut below would not leave the bare server.
    ASSERT_TRUE(download.ends_with(downloadPath)) << download;
    ASSERT_TRUE(homePage.ends_with(homePagePath)) << homePage;
    const std::string server = download.substr(0, download.size() - downloadPath.size());
    EXPECT_EQ(homePage, server + homePagePath);
    EXPECT_TRUE(server.starts_with("http://") || server.starts_with("https://")) << server;
    EXPECT_FALSE(server.ends_with("/")) << server;
}

} // namespace
} // namespace wendrix::web
