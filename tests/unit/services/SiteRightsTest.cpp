// Which site a page belongs to, which hosts are the portal's, and what the
// user allowed each site, kept in a real registry file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/Exception.h"
#include "platform/Registry.h"
#include "services/SiteHost.h"
#include "services/TPortalConfig.h"
#include "services/TSitePermissions.h"

namespace fs = std::filesystem;

namespace {

class SiteRightsTest : public ::testing::Test {
protected:
    SiteRightsTest() {
        FDir = fs::temp_directory_path() /
               ("xf-sites-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(FDir);
        FRegistry = (FDir / "registry.reg").string();
    }
    ~SiteRightsTest() override { fs::remove_all(FDir); }

    void WriteIni(const std::string& text) {
        std::ofstream(FDir / "xingfan.ini", std::ios::binary) << text;
    }
    std::string RegistryText() const {
        std::ifstream in(FRegistry, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void SetRaw(const std::string& right, const std::string& name, const std::string& value) {
        platform::Registry reg(FRegistry);
        reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(
            reg.OpenKey(std::string("\\") + TSitePermissions::KeyPath + "\\" + right, true));
        reg.WriteString(name, value);
    }

    fs::path FDir;
    std::string FRegistry;
};

TEST(SiteHostTest, AWebAddressIsNamedByItsHostAlone) {
    EXPECT_EQ(SiteOf("http://Game.Example.COM/x?y#z"), "game.example.com");
    EXPECT_EQ(SiteOf("HTTPS://user:secret@game.example.com:8080/path"), "game.example.com");
    EXPECT_EQ(SiteOf("http://127.0.0.1:34567/storm.htm"), "127.0.0.1");
    EXPECT_EQ(SiteOf("http://[::1]:8080/"), "[::1]");
    EXPECT_EQ(SiteOf("http://example.com./"), "example.com");
    EXPECT_EQ(SiteOf("http://example.com?q=a/b"), "example.com");
    // Every local page is one site; other schemes and broken addresses none.
    EXPECT_EQ(SiteOf("file:///opt/xingfan/left.htm"), kLocalSite);
    EXPECT_EQ(SiteOf("about:blank"), "");
    EXPECT_EQ(SiteOf("javascript:alert(1)"), "");
    EXPECT_EQ(SiteOf("data:text/html,<p>"), "");
    EXPECT_EQ(SiteOf("http://"), "");
    EXPECT_EQ(SiteOf("http:example.com"), "");
    EXPECT_EQ(SiteOf("http://exa mple.com/"), "");
    EXPECT_EQ(SiteOf("http://[::1/"), "");
    EXPECT_EQ(SiteOf("http://" + std::string(300, 'a') + ".com/"), "");
    EXPECT_EQ(SiteDisplayName(kLocalSite), "本地网页");
    EXPECT_EQ(SiteDisplayName("127.0.0.1"), "127.0.0.1");
}

TEST(SiteHostTest, SubdomainsAreWithinTheirDomainAndLookalikesAreNot) {
    EXPECT_TRUE(IsHostWithin("xingfan.example", "xingfan.example"));
    EXPECT_TRUE(IsHostWithin("games.xingfan.example", "xingfan.example"));
    EXPECT_TRUE(IsHostWithin("a.b.xingfan.example", "xingfan.example"));
    EXPECT_FALSE(IsHostWithin("evilxingfan.example", "xingfan.example"));
    EXPECT_FALSE(IsHostWithin("xingfan.example.evil.com", "xingfan.example"));
    EXPECT_FALSE(IsHostWithin(".xingfan.example", "xingfan.example"));
    EXPECT_FALSE(IsHostWithin("", "xingfan.example"));
    EXPECT_FALSE(IsHostWithin("xingfan.example", ""));
}

TEST_F(SiteRightsTest, ThePortalIsItsHomePagesHostAndTheListedHosts) {
    WriteIni(
        "[Portal]\r\nHomePage=http://WWW.Portal.example:8080/index.htm\r\n"
        "Hosts=games.example.com; *.cdn.example.net,  127.0.0.1\thttp://other.example:81/x ,\r\n");
    TPortalConfig portal = TPortalConfig::Load(FDir.string() + "/");
    // "www." names no host of its own: the games live beside it.
    EXPECT_EQ(portal.Hosts,
              (std::vector<std::string>{"portal.example", "games.example.com", "cdn.example.net",
                                        "127.0.0.1", "other.example"}));
    EXPECT_TRUE(portal.IsPortalHost("www.portal.example"));
    EXPECT_TRUE(portal.IsPortalHost("game.portal.example"));
    EXPECT_TRUE(portal.IsPortalHost("portal.example"));
    EXPECT_FALSE(portal.IsPortalHost("example.com")); // the parent domain is not the portal's
    EXPECT_FALSE(portal.IsPortalHost("www.example.com"));
    EXPECT_TRUE(portal.IsPortalHost("img.cdn.example.net"));
    EXPECT_TRUE(portal.IsPortalHost("127.0.0.1"));
    EXPECT_FALSE(portal.IsPortalHost("localhost"));
    EXPECT_FALSE(portal.IsPortalHost(""));
    EXPECT_FALSE(portal.IsPortalHost(std::string(kLocalSite)));
}

TEST_F(SiteRightsTest, WithoutAnIniFileThePortalIsTheDefaultHomePagesHost) {
    TPortalConfig portal = TPortalConfig::Load(FDir.string() + "/");
    EXPECT_EQ(portal.Hosts, std::vector<std::string>{"xingfan.example"});
    EXPECT_TRUE(portal.IsPortalHost("game.xingfan.example"));
    // "www.example" is a host of its own, not a whole domain.
    WriteIni("[Portal]\nHomePage=http://www.example/\n");
    EXPECT_EQ(TPortalConfig::Load(FDir.string() + "/").Hosts,
              std::vector<std::string>{"www.example"});
    // A home page of no host (a local file) gives the portal no host.
    WriteIni("[Portal]\nHomePage=file:///opt/xingfan/Main.htm\n");
    EXPECT_TRUE(TPortalConfig::Load(FDir.string() + "/").Hosts.empty());
}

TEST_F(SiteRightsTest, DecisionsAreKeptPerRightAndSiteInOurSubkey) {
    TSitePermissions rights(FRegistry);
    EXPECT_EQ(rights.Read(TSiteRight::Popups, "127.0.0.1"), TSiteAnswer::Ask); // no file yet
    rights.Write(TSiteRight::Popups, "127.0.0.1", TSiteAnswer::Allow);
    rights.Write(TSiteRight::Notifications, "127.0.0.1", TSiteAnswer::Deny);
    rights.Write(TSiteRight::Geolocation, "[::1]", TSiteAnswer::Allow);

    TSitePermissions again(FRegistry); // as the next start reads them
    EXPECT_EQ(again.Read(TSiteRight::Popups, "127.0.0.1"), TSiteAnswer::Allow);
    EXPECT_EQ(again.Read(TSiteRight::Notifications, "127.0.0.1"), TSiteAnswer::Deny);
    EXPECT_EQ(again.Read(TSiteRight::Geolocation, "127.0.0.1"), TSiteAnswer::Ask);
    EXPECT_EQ(again.Read(TSiteRight::Geolocation, "[::1]"), TSiteAnswer::Allow);
    EXPECT_EQ(again.Read(TSiteRight::Popups, "localhost"), TSiteAnswer::Ask);
    const std::string text = RegistryText();
    EXPECT_NE(
        text.find(
            "[HKEY_LOCAL_"
            "MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Orbisurf\\Sites\\Popups]\r\n"
            "\"127.0.0.1\"=\"allow\""),
        std::string::npos)
        << text;
    EXPECT_EQ(again.Values().size(), 3u);

    again.Write(TSiteRight::Popups, "127.0.0.1", TSiteAnswer::Ask); // forgotten
    EXPECT_EQ(rights.Read(TSiteRight::Popups, "127.0.0.1"), TSiteAnswer::Ask);
    EXPECT_THROW(rights.Write(TSiteRight::Media, "", TSiteAnswer::Allow), Exception);
    EXPECT_EQ(rights.Read(TSiteRight::Media, ""), TSiteAnswer::Ask);
}

// The settings file is the user's: only the exact words decide.
TEST_F(SiteRightsTest, AnythingButTheExactWordsReadsAsUndecided) {
    SetRaw("Popups", "a.example", "ALLOW");
    SetRaw("Popups", "b.example", "allow ");
    SetRaw("Popups", "c.example", "");
    SetRaw("Media", "d.example", "deny");
    {
        platform::Registry reg(FRegistry);
        reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(std::string("\\") + TSitePermissions::KeyPath + "\\Popups", true));
        reg.WriteInteger("e.example", 1);
    }
    TSitePermissions rights(FRegistry);
    for (const char* site : {"a.example", "b.example", "c.example", "e.example"})
        EXPECT_EQ(rights.Read(TSiteRight::Popups, site), TSiteAnswer::Ask) << site;
    EXPECT_EQ(rights.Read(TSiteRight::Media, "d.example"), TSiteAnswer::Deny);
    // Host names are the same whatever their case.
    EXPECT_EQ(rights.Read(TSiteRight::Media, "D.Example"), TSiteAnswer::Deny);

    std::ofstream(FRegistry, std::ios::binary | std::ios::trunc) << "not a registry file\0\0\x01";
    EXPECT_EQ(TSitePermissions(FRegistry).Read(TSiteRight::Media, "d.example"), TSiteAnswer::Ask);
}

} // namespace
