#include "wendrix/web/Credits.h"

#include "info/ProgramInfo.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix::web {
namespace {

TEST(credits, about_text_is_five_lines_joined_by_the_line_break) {
    const std::string version = "versie:  v" + std::string(programVersion) + " ";
    EXPECT_EQ(aboutText("\r"), "TORVEL Dururavivo\r"
                               "Copyright (c) TORVEL Dururavivo\r" +
                                   version + "\r\r* free software *");
    EXPECT_EQ(aboutText("<br>"), "TORVEL Dururavivo<br>"
                                 "Copyright (c) TORVEL Dururavivo<br>" +
                                     version + "<br><br>* free software *");
}

TEST(credits, both_addresses_lie_on_one_server) {
    const std::string download = downloadAddress();
    const std::string homePage = homePageAddress();
    const std::string downloadPath = "/Documents/wendrix.zip";
    const std::string homePagePath = "/TORVEL";
    ASSERT_TRUE(download.ends_with(downloadPath)) << download;
    ASSERT_TRUE(homePage.ends_with(homePagePath)) << homePage;
    const std::string server = download.substr(0, download.size() - downloadPath.size());
    EXPECT_EQ(homePage, server + homePagePath);
    EXPECT_TRUE(server.starts_with("http://") || server.starts_with("https://")) << server;
    EXPECT_FALSE(server.ends_with("/")) << server;
}

} // namespace
} // namespace wendrix::web
