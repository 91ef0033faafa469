// The skin database search against the loopback server: the query of each category with and
// without the random pick, the reply's results in order with gaps, the further page, unsuccessful
// and failed requests, overlapping requests, the result slots, and no site address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "quorant/Web.hpp"
#include "skins/SkinSearchManager.hpp"
#include "skins/SkinTextureManager.hpp"
#include "src/skins/SkinTestSupport.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using varnel::SkinSearchManager;

// Runs SkinSearchManager against a loopback server whose answer to a search is the text, status
// and delay last given to reply(). load() starts a search, checks its flags, waits for the
// delivery and returns what the callback heard; tests then read the manager's results or the query
// the server received. The handler may read the reply while a test is setting it, so both take
// replyLock.
class SkinSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    // Keeps the expected date independent of the machine's time zone: 1600000000 is 12:26 on Sep.
    // 13, 2020 in UTC, but already Sep. 14 twelve hours further east.
    setenv("TZ", "UTC", 1);
    db = std::make_unique<SkinDatabase>([this](const TestHttpRequest&) {
      TestHttpReply r;
      std::lock_guard<std::mutex> lock(replyLock);
      r.status = status;
      r.body = body;
      r.delayMillis = delay;
      return r;
    });
  }
  void TearDown() override {
    // The database goes first, as it cancels the requests on their way. It also has to go here:
    // members are destroyed in reverse order, so left to the destructor it would outlive replyLock
    // and body, which its handler uses.
    db.reset();
    quorant::Web::reset();
    platform::MainThread::reset();
  }
  void reply(const std::string& text, int code = 200, int delayMillis = 0) {
    std::lock_guard<std::mutex> lock(replyLock);
    body = text;
    status = code;
    delay = delayMillis;
  }
  // The query of the last request as the server received it, decoded.
  std::map<std::string, std::string> lastQuery() {
    std::map<std::string, std::string> out;
    const Dyn vars = quorant::Web::parseVariables(db->server().requests().back().query);
    for (const std::string& k : vars.keys()) out[k] = vars.get(k).asString();
    return out;
  }
  // Loads and delivers; the callback's answers.
  std::vector<bool> load(SkinSearchManager& s, bool random = false) {
    std::vector<bool> heard;
    s.loadPublicSkins([&heard](bool ok) { heard.push_back(ok); }, random);
    EXPECT_TRUE(s.loading);
    EXPECT_FALSE(s.hasMorePages);
    EXPECT_TRUE(deliverReplies());
    EXPECT_FALSE(s.loading);
    return heard;
  }
  static std::vector<std::string> names(const SkinSearchManager& s) {
    std::vector<std::string> out;
    for (const Dyn& r : s.currentResults.items()) out.push_back(r.get(SkinSearchManager::RESULT_NAME).toString());
    return out;
  }

  std::unique_ptr<SkinDatabase> db;
  std::mutex replyLock;
  std::string body;
  int status = 200;
  int delay = 0;
};

TEST_F(SkinSearchTest, EachCategoryAsksForItsPageOrARandomPick) {
  using Query = std::map<std::string, std::string>;
  // A plain search sends the manager's page and keeps it. A random pick asks for page 1 of a
  // search whose key ends in sort:random, even for best, and leaves page at 0. In the last case
  // the & and = belong to the key, so they must be escaped on the way or the server would read a
  // second variable b.
  struct Case {
    std::string category;
    std::string search;
    bool random;
    Query sent;
    int pageAfter;
  } cases[] = {
      {"best", "", false, {{"page", "3"}, {"type", "best"}}, 3},
      {"featured", "", false, {{"page", "3"}, {"type", "featured"}}, 3},
      {"new", "", false, {{"page", "3"}, {"type", "new"}}, 3},
      {"search", "abc", false, {{"page", "3"}, {"type", "search"}, {"key", "abc"}}, 3},
      {"best", "", true, {{"page", "1"}, {"type", "search"}, {"key", "best:true sort:random"}}, 0},
      {"featured", "", true, {{"page", "1"}, {"type", "search"}, {"key", "featured:true sort:random"}}, 0},
      {"new", "", true, {{"page", "1"}, {"type", "search"}, {"key", "sort:random"}}, 0},
      {"search", "abc", true, {{"page", "1"}, {"type", "search"}, {"key", "abc sort:random"}}, 0},
      {"search", "a&b=c d", false, {{"page", "3"}, {"type", "search"}, {"key", "a&b=c d"}}, 3},
  };
  reply("s=1");
  for (const Case& c : cases) {
    SkinSearchManager s(nullptr);
    s.category = c.category;
    s.search = c.search;
    s.page = 3;
    load(s, c.random);
    EXPECT_EQ(db->server().requests().back().path, "/1/scripts/getSkins");
    EXPECT_EQ(db->server().requests().back().method, "GET");
    EXPECT_EQ(lastQuery(), c.sent) << c.category << " " << c.random;
    EXPECT_EQ(s.page, c.pageAfter) << c.category << " " << c.random;
  }
}

TEST_F(SkinSearchTest, TheReplysResultsInOrderWithTheirDates) {
  SkinSearchManager s(nullptr);
  EXPECT_TRUE(s.loading);  // from the start until the first reply
  EXPECT_TRUE(s.hasMorePages);
  // Results are looked for by number and a missing one, here 2, is skipped, so id3 lands at index
  // 1. id5 is no result but tells of a further page. An id is read as a leading number: 0x1F gives
  // 31, and +12abc, decoded to a space and 12abc, gives 12.
  reply("s=1&id1=0x1F&n1=Red+Knight&a1=Ann&date1=1600000000&id3=+12abc&n3=Blue&a3=Bo&date3=later&id5=9");
  EXPECT_EQ(load(s), std::vector<bool>{true});
  ASSERT_EQ(s.currentResults.size(), 2u);
  const Dyn first = s.currentResults.get(0), third = s.currentResults.get(1);
  EXPECT_EQ(first.get(SkinSearchManager::RESULT_ID).asInt(), 31);
  EXPECT_EQ(first.get(SkinSearchManager::RESULT_NAME).asString(), "Red Knight");
  EXPECT_EQ(first.get(SkinSearchManager::RESULT_AUTHOR).asString(), "Ann");
  EXPECT_EQ(first.get(SkinSearchManager::RESULT_DATE).asString(), "Sep. 13, 2020");
  EXPECT_EQ(third.get(SkinSearchManager::RESULT_ID).asInt(), 12);
  EXPECT_EQ(third.get(SkinSearchManager::RESULT_DATE).asString(), "");  // no number: no date
  EXPECT_TRUE(s.hasMorePages);  // "id5", with fewer than four results
  for (int i : {-1, 2, 4}) EXPECT_FALSE(s.hasSkinAtIndex(i)) << i;
  EXPECT_TRUE(s.hasSkinAtIndex(1));

  // Letters for an id: a null id, addressed as "null"; missing name and author read as null.
  reply("s=&id2=abc&id4=7");
  load(s);
  ASSERT_EQ(s.currentResults.size(), 2u);
  EXPECT_TRUE(s.currentResults.get(0).get(SkinSearchManager::RESULT_ID).isNull());
  EXPECT_TRUE(s.currentResults.get(1).get(SkinSearchManager::RESULT_NAME).isNull());
  EXPECT_FALSE(s.hasMorePages);
  s.getSkinPositionByIndex(0);
  EXPECT_TRUE(s.viewer->slotIDExists("null"));
  // The result slots: the first at (0, 0), the second below it; asking starts their downloads.
  EXPECT_EQ(s.getSkinPositionByIndex(1).y, 22);
  EXPECT_TRUE(s.viewer->slotIDExists("7"));
  ASSERT_TRUE(deliverReplies());
  std::vector<std::string> targets = db->targets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/1/skins/7.png"), targets.end());

  // Success without ids: no results.
  reply("s=1");
  EXPECT_EQ(load(s), std::vector<bool>{true});
  EXPECT_EQ(s.currentResults.size(), 0u);
}

TEST_F(SkinSearchTest, AFailedOrUnsuccessfulRequestKeepsTheResults) {
  SkinSearchManager s(nullptr);
  // id5 sets hasMorePages, so the first failure below has a true flag to drop while it keeps the
  // result.
  reply("s=1&id1=5&n1=Kept&id5=1");
  load(s);
  // The 500 reply carries a text that would succeed with status 200, so the status alone refuses
  // it.
  struct Case {
    const char* what;
    std::string body;
    int status;
  } cases[] = {{"no \"s\"", "id1=6&n1=New", 200}, {"status 500", "s=1&id1=6", 500}, {"an empty reply", "", 200}};
  for (const Case& c : cases) {
    reply(c.body, c.status);
    EXPECT_EQ(load(s), std::vector<bool>{false}) << c.what;
    EXPECT_EQ(names(s), std::vector<std::string>{"Kept"}) << c.what;
    EXPECT_FALSE(s.hasMorePages) << c.what;
  }
  // Without a site address: fails at once.
  varnel::ServiceAddresses::setTestSiteUrl("");
  std::vector<bool> heard;
  s.loadPublicSkins([&heard](bool ok) { heard.push_back(ok); });
  // The callback has already run inside loadPublicSkins(): no replies were delivered in between.
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(s.loading);
  EXPECT_EQ(quorant::Web::pending(), 0);
}

TEST_F(SkinSearchTest, OnlyTheNewestOfOverlappingRequestsCounts) {
  SkinSearchManager s(nullptr);
  std::vector<std::string> heard;
  reply("s=1&id1=1&n1=Old", 200, 400);
  s.loadPublicSkins([&heard](bool ok) { heard.push_back(ok ? "old ok" : "old failed"); });
  // The server must have the first request before reply() changes the text, or the old search
  // could be answered with the new result.
  ASSERT_TRUE(db->server().waitForRequests(1));
  reply("s=1&id1=2&n1=New");
  s.page = 2;
  s.loadPublicSkins([&heard](bool ok) { heard.push_back(ok ? "new ok" : "new failed"); });
  ASSERT_TRUE(deliverReplies());
  // The overtaken request's callback is not called at all, not even with false.
  EXPECT_EQ(heard, std::vector<std::string>{"new ok"});
  EXPECT_EQ(names(s), std::vector<std::string>{"New"});
  EXPECT_FALSE(s.loading);
}

TEST_F(SkinSearchTest, AReplyForAManagerThatIsGoneDoesNothing) {
  reply("s=1&id1=1", 200, 200);
  {
    // The manager is destroyed at the end of this block with its reply still 200 ms away; its
    // callback must stay silent, and deliverReplies() must still reach the point where nothing is
    // pending.
    SkinSearchManager s(nullptr);
    s.loadPublicSkins([](bool) { ADD_FAILURE() << "called after the manager went"; });
  }
  EXPECT_TRUE(deliverReplies());
}

}  // namespace
}  // namespace varnel_test
