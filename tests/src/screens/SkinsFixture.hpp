// The skins area of the settings screen in a running application on the fake platform, against
// the loopback skin database (whose other paths answer what the test sets), with file dialogs
// answered by a recording provider: what the skins pages' tests and the upload wizard's share.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Web.hpp"
#include "screens/Menu_Settings.hpp"
#include "src/screens/MenuFilesFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"
#include "support/HangGuard.hpp"
#include "support/MenuPictures.hpp"
#include "ui/TextCache.hpp"

namespace varnel_test {

class SkinsFixture : public MenuFilesFixture {
 protected:
  // On the settings screen's skins page.
  void SetUp() override {
    MenuFilesFixture::SetUp();
    loadMenuPictures();
    quorant::AssetManager::images["mobs"] = quorant::makeRef<quorant::Image>(256, 128, 0xFF808080);
    db = std::make_unique<SkinDatabase>([this](const TestHttpRequest&) {
      TestHttpReply r;
      std::lock_guard<std::mutex> lock(replyLock);
      r.status = status;
      r.body = body;
      return r;
    });
    app->mainMenu->gotoAndStop(7);
    frame();
    s = app->settings.get();
    s->gotoAndStop(3);
  }
  void TearDown() override {
    settle();
    db.reset();
    quorant::Web::reset();
    MenuFilesFixture::TearDown();
  }
  // What the database answers from now on, on every path but the skin pictures'.
  void reply(const std::string& text, int code = 200) {
    std::lock_guard<std::mutex> lock(replyLock);
    body = text;
    status = code;
  }
  // Frames until every request and dialog has been answered and acted on.
  void settle() {
    ASSERT_TRUE(eventually([] { return quorant::Web::pending() == 0 && platform::MainThread::outstanding() == 0; },
                           [&] { frame(); }));
    frame();
  }
  static std::string textOf(const std::string& id) { return varnel::TextCache::entityCache.at(id).entity->text; }
  // The used quads of a pool, in slot order.
  static std::vector<quorant::QuadPoolEntity::Quad> used(const quorant::QuadPoolEntity& pool) {
    std::vector<quorant::QuadPoolEntity::Quad> out;
    for (int32_t i = 0; i < pool.size(); ++i)
      if (auto q = pool.quadAt(i); q && !pool.isFree(i)) out.push_back(*q);
    return out;
  }

  varnel::Menu_Settings* s = nullptr;
  std::unique_ptr<SkinDatabase> db;
  std::mutex replyLock;
  std::string body = "s=1";
  int status = 200;
};

}  // namespace varnel_test
