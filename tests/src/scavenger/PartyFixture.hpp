// A Scavenger Hunt party on the fake platform: the application with its menu and dialog, a world
// screen on the small hand-made world (not open unless a test opens it), a connection that
// reaches no network (the tap: every text the client sends is kept), the wall clock scripted,
// and every party sound heard by its copy's name and volume.
//
// `say` hands a server message, code and body, to the handler the connection registered for
// its code, as the connection's poll does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contract/ConfirmationDialogData.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "src/entities/HeardGameFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "ui/Console.hpp"

namespace varnel_test {

class PartyFixture : public HeardGameFixture {
 protected:
  void SetUp() override {
    HeardGameFixture::SetUp();
    quorant::WallClock::setSource([this] { return wall; });
    varnel::ScavengerManager::partySoundProbe = [this](const std::string& name, double volume) {
      partySounds.emplace_back(name, volume);
    };
    reconnect();
  }
  void TearDown() override {
    tap.reset();
    varnel::ScavengerManager::reset();
    varnel::Console::clearAll();
    quorant::WallClock::reset();
    HeardGameFixture::TearDown();
  }

  // A fresh connection (the party state starts anew) and the welcome's id "me".
  void reconnect() {
    tap.reset();
    tap = std::make_unique<ScavengerTap>();
    varnel::ScavengerManager::userID = "me";
  }
  // "code;body", through the code's handler.
  void say(const std::string& message) {
    const size_t semi = message.find(';');
    ASSERT_NE(semi, std::string::npos) << message;
    auto handler = varnel::ScavengerManager::packetHandlers.find(message.substr(0, semi));
    ASSERT_NE(handler, varnel::ScavengerManager::packetHandlers.end()) << message;
    handler->second(message.substr(semi + 1));
  }
  void heartbeat(const std::string& events) { say("5;" + events); }

  // A member added to the party as the client adds it (the player's own for the id "me").
  std::shared_ptr<varnel::Scavenger_Member> join(const std::string& id, const std::string& name = "",
                                                 bool inGame = true) {
    auto m = std::make_shared<varnel::Scavenger_Member>(id, name.empty() ? id : name, false, "", inGame);
    varnel::ScavengerManager::addMember(m);
    return m;
  }
  // Items to find with these ids ("" for a secret one).
  static void hunt(const std::vector<std::string>& ids) {
    varnel::ScavengerManager::items.clear();
    for (const std::string& id : ids)
      varnel::ScavengerManager::items.push_back(id.empty() ? nullptr : std::make_shared<varnel::Scavenger_Item>(id));
  }

  std::vector<std::string> consoleLines() const {
    std::vector<std::string> out;
    for (auto it = varnel::Console::messageHistory.rbegin(); it != varnel::Console::messageHistory.rend(); ++it)
      out.push_back(it->text);
    return out;
  }
  std::vector<std::string> partySoundNames() const {
    std::vector<std::string> out;
    for (const auto& [name, volume] : partySounds) out.push_back(name);
    return out;
  }
  varnel::ConfirmationDialog& dialog() { return *app->confirmationDialog; }
  std::string dialogTitle() { return dialog().visible ? dialog().dialogData->titleText : std::string(); }
  std::string dialogBody() { return dialog().visible ? dialog().dialogData->bodyText : std::string(); }
  varnel::Menu_Main& menu() { return *app->mainMenu; }

  double wall = 1.7e12;
  std::unique_ptr<ScavengerTap> tap;
  std::vector<std::pair<std::string, double>> partySounds;
};

}  // namespace varnel_test
