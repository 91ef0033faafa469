// What the skin tests share: skin pictures made by hand, their PNG files, a loopback skin
// database that serves them, and the delivery of replies between frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "platform/MainThread.hpp"
#include "platform/net/Http.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Web.hpp"
#include "servers/TestHttpServer.hpp"
#include "support/HangGuard.hpp"

namespace varnel_test {

// A picture of `w` x `h` whose every pixel is `background`, with one pixel of `mark` at (x, y)
// of each pose so that pictures tell apart.
inline quorant::Ref<quorant::Image> skinPicture(uint32_t background, uint32_t mark = 0xFF102030u, int32_t w = 272,
                                                int32_t h = 22) {
  auto image = quorant::makeRef<quorant::Image>(w, h);
  image->data->fillRect(image->data->whole(), background);
  for (int32_t x = 3; x < w; x += 16) image->data->setPixel32(x, 5, mark);
  return image;
}

inline std::string pngOf(const quorant::ImageData& data) {
  std::vector<uint8_t> file;
  std::string error;
  EXPECT_TRUE(data.encodePng(file, error)) << error;
  return std::string(file.begin(), file.end());
}

// Every pixel of two pictures, as 0xAARRGGBB, for comparisons.
inline std::vector<uint32_t> pixelsOf(const quorant::Image& image) {
  std::vector<uint32_t> out;
  if (!image.data) return out;
  for (int32_t y = 0; y < image.data->height; ++y)
    for (int32_t x = 0; x < image.data->width; ++x) out.push_back(image.data->getPixel32(x, y));
  return out;
}

// Runs the completions of the requests on their way, as the main loop does between frames,
// until none is left (false when they hang).
inline bool deliverReplies() {
  return eventually([] { return quorant::Web::pending() == 0; }, [] { platform::MainThread::runPosted(); });
}

// A loopback skin database: "/1/skins/<id>.png" answers the file put under that id (404 for
// others), and any other path the handler's reply, when there is one.
class SkinDatabase {
 public:
  explicit SkinDatabase(std::function<TestHttpReply(const TestHttpRequest&)> other = nullptr)
      : other_(std::move(other)), server_([this](const TestHttpRequest& r) { return answer(r); }) {
    varnel::ServiceAddresses::setTestSiteUrl(server_.url(""));
  }
  ~SkinDatabase() {
    quorant::Web::cancelAll();
    varnel::ServiceAddresses::setTestSiteUrl("");
  }
  void put(const std::string& id, const std::string& file, int delayMillis = 0) {
    std::lock_guard<std::mutex> lock(lock_);
    files_[id] = {file, delayMillis};
  }
  TestHttpServer& server() { return server_; }
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const TestHttpRequest& r : server_.requests()) out.push_back(r.target);
    return out;
  }

 private:
  TestHttpReply answer(const TestHttpRequest& r) {
    const std::string prefix = "/1/skins/";
    if (r.path.rfind(prefix, 0) == 0 && r.path.size() > prefix.size() + 4) {
      std::lock_guard<std::mutex> lock(lock_);
      auto it = files_.find(r.path.substr(prefix.size(), r.path.size() - prefix.size() - 4));
      TestHttpReply reply;
      if (it == files_.end()) {
        reply.status = 404;
        reply.body = "no such skin";
      } else {
        reply.body = it->second.first;
        reply.contentType = "image/png";
        reply.delayMillis = it->second.second;
      }
      return reply;
    }
    if (other_) return other_(r);
    TestHttpReply reply;
    reply.status = 404;
    return reply;
  }

  std::function<TestHttpReply(const TestHttpRequest&)> other_;
  std::mutex lock_;
  std::map<std::string, std::pair<std::string, int>> files_;
  TestHttpServer server_;
};

}  // namespace varnel_test
