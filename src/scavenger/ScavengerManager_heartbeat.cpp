// The heartbeat: the server's running account of the party, a list of events applied in their
// order. Each event is read whole before it acts; the first that cannot be read or applied ends
// the message with two lines, "Error parsing heartbeat: " and why, and "Stack: " with the event's
// place and type; the events before it stay applied.
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "contract/AppShell.hpp"
#include "contract/ConfirmationDialogData.hpp"
#include "contract/GameShared.hpp"
#include "hud/Tooltips.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/WallClock.hpp"
#include "renderers/Item.hpp"
#include "scavenger/DirtBalls.hpp"
#include "scavenger/PartyPages.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "ui/Console.hpp"

namespace varnel {

namespace heartbeat_detail {

using Wire = ScavengerWire;

// An event that cannot be applied; caught by the message's loop.
struct Unapplied {
  std::string why;
};

AppShell* app() { return ScavengerManager::shell; }
// Null without a shell or an open screen; handlers ask anew at each use and skip the screen's part
// when it is null, while the party's own data still changes.
GameShared* openGame() { return app() ? app()->screen().get() : nullptr; }
uint32_t engineTick() { return quorant::Quorant::instance ? quorant::Quorant::instance->tick : 0; }
double now() { return quorant::WallClock::millisSince1970(); }

void forgetTooltipItems() {
  if (GameShared* g = openGame()) g->tooltips.lastRightTooltipItemsShown = quorant::Dyn();
}

// The points of a find as the line tells them: the number as received, 0 for none.
std::string pointsText(const Wire::FoundRecord& find) { return quorant::Dyn(find.score.value_or(0)).toString(); }

// Joins the lambdas of applyEvent into one callable, so that std::visit picks the handler by the
// event's type; an event type that no handler accepts stops the build.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace heartbeat_detail

// False also while there is no own member. Handlers that touch only the running game return early
// on it; scores, placements, chat and the clock are kept up regardless.
bool ScavengerManager::inTheGame() { return userMember && userMember->joinedGame; }

void ScavengerManager::packetFromServer_heartbeat(const std::string& body) {
  using namespace heartbeat_detail;
  Wire::Read<std::vector<quorant::Dyn>> list = Wire::readHeartbeat(body);
  if (!list.value) {
    quorant::trace("Error parsing heartbeat: " + list.error);
    quorant::trace("Stack: the message, before its first event");
    return;
  }
  for (size_t k = 0; k < list.value->size(); ++k) {
    const quorant::Dyn& element = (*list.value)[k];
    std::string error;
    Wire::Read<Wire::Event> event = Wire::readEvent(element);
    if (!event.value) {
      error = event.error;
    } else {
      // Nothing is rolled back: an event that throws partway keeps what it had already changed.
      // Unapplied is no std::exception and so needs its own catch.
      try {
        applyEvent(*event.value);
        continue;
      } catch (const Unapplied& u) {
        error = u.why;
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    quorant::trace("Error parsing heartbeat: " + error);
    // k counts from 0, and the type comes from the raw element, so it can be told even when
    // readEvent gave no event.
    quorant::trace(quorant::cat("Stack: event ", k, " (\"p\" ", ScavengerWire::quoted(Wire::eventType(element)), ")"));
    return;
  }
}

// Refuses an event by throwing, which ends the message. An event about a member that getMember
// can't find is just skipped, and one of unknown type only leaves a trace line; the events after
// either still apply.
void ScavengerManager::applyEvent(const ScavengerWire::Event& event) {
  using namespace heartbeat_detail;
  std::visit(
      Overloaded{
          [](const Wire::MemberJoinedEvent& e) {
            if (e.member.id == userID) return;
            addMember(Scavenger_Member::fromPacket(e.member));
          },
          [](const Wire::ClockEvent& e) {
            if (e.rejoined) {
              rejoinToken.clear();
              rejoinTimestamp.reset();
            }
            if (e.intro) secondsForIntro = quorant::Mathz::truncateToInt(*e.intro);
            // One reading serves both ends, so no time slips in between them and their distance is
            // the two durations added.
            const double t = now();
            if (e.sinceStart)
              startTime = t - *e.sinceStart * 1000;
            else
              startTime.reset();
            // With no end known, secondsForGameplay keeps its earlier value.
            if (!e.untilEnd) {
              endTime.reset();
              return;
            }
            endTime = t + *e.untilEnd * 1000;
            // Start, end and intro must be set by now. With 10 s since the start, 600 s to the end
            // and 15 s of intro, (610000 - 15000) / 1000 gives 595; adding 0.5 before the floor
            // rounds to the nearest second, so a tiny error in the subtraction can't cost one.
            secondsForGameplay = quorant::Mathz::truncateToInt(
                std::floor((getEndTime() - getStartTime() - secondsForIntro * 1000.0) / 1000 + 0.5));
          },
          [](const Wire::NewGameEvent& e) {
            // Outside the menu the old game is left first, so that its exit can't run over the
            // data set up below.
            if (app() && app()->frame != "menu") runExitGame();
            initNewGame();
            if (e.resetScores)
              resetMemberScores();
            else
              sortMemberScores();
            // A null record becomes a null entry, not a gap: finds and final items address the
            // list by position.
            for (const auto& record : e.items)
              items.push_back(record ? std::make_shared<Scavenger_Item>(*record) : nullptr);
            secondsFromEndToReveal = e.secondsFromEndToReveal;
            // The seed is copied into the callback, since the event belongs to the heartbeat's
            // loop and doesn't outlive it. The items are in place before the world can start.
            if (app()) app()->fadeOut(0.5, [seed = e.seed] { startNextGameWorld(seed); });
          },
          [](const Wire::GameOverEvent&) {
            if (!inTheGame() || !app())
              runExitGame();
            else
              app()->fadeOut(0.5, &runExitGame);
          },
          [](const Wire::FinalItemsEvent& e) {
            if (!inTheGame()) return;
            // Checked before anything changes; it also keeps the unsigned subtraction below from
            // wrapping round.
            if (e.items.size() > items.size())
              throw Unapplied{quorant::cat(e.items.size(), " final items for a game of ", items.size())};
            // The final items replace the tail of the list: 3 of them in a game of 10 give first =
            // 7 and fill places 7 to 9.
            const size_t first = items.size() - e.items.size();
            for (size_t k = 0; k < e.items.size(); ++k) {
              auto item = std::make_shared<Scavenger_Item>(e.items[k]);
              item->spawnSparkles = true;
              items[first + k] = std::move(item);
            }
            if (GameShared* g = openGame()) {
              g->scavengerView.revealFinalItems();
              g->tooltips.lastRightTooltipItemsShown = quorant::Dyn();
            }
            playPartySound("scavengerReveal", 0.6);
            Console::newLine("The final items have been revealed!");
          },
          [](const Wire::FoundEvent& e) {
            std::shared_ptr<Scavenger_Member> member = getMember(e.member);
            if (!member) return;
            // The find is recorded even when the player is not in the game; only the console line
            // and the display's upkeep depend on that.
            member->addItemFromPacket(e.find);
            if (inTheGame()) {
              forgetTooltipItems();
              if (member->latestItemForLeaderboard) {
                member->latestItemForLeaderboard->destroy();
                member->latestItemForLeaderboard = nullptr;
              }
              // A negative index becomes a huge size_t, so the bound check sends it to the secret
              // line, where a null entry ends up too.
              const size_t at = static_cast<size_t>(e.find.index);
              if (at < items.size() && items[at]) {
                const std::string name = openGame() ? openGame()->getItemName(items[at]->item) : items[at]->id;
                Console::newLine(member->username + " found " + name + " for " + pointsText(e.find) + " points!");
              } else {
                Console::newLine(member->username + " found a seeecret item for " + pointsText(e.find) + " points!");
              }
            }
            // The finder passes everyone it now has more points than; they move down one place
            // each, later the further they were ahead, and the finder glides up after them.
            const double s = member->score + e.find.score.value_or(0);
            // Say the scores are 50, 30 and 20 and the third player finds 15 points: s is 35, so
            // the leader stays ahead and place becomes 2, while the second moves to 3. On a tie
            // the other player stays in front, and those already behind the finder keep their
            // places.
            const int32_t before = member->placement;
            int32_t place = 1;
            for (const auto& other : members) {
              if (other == member) continue;
              if (other->score >= s)
                ++place;
              else if (other->placement < before)
                other->setPlacement(other->placement + 1, (other->placement - before) * 0.1);
            }
            member->setPlacement(place, (place - before) * 0.05);
            member->score = quorant::Mathz::truncateToInt(s);
          },
          [](const Wire::StateEvent& e) {
            if (!inTheGame()) return;
            std::shared_ptr<Scavenger_Member> member = getMember(e.member);
            if (!member) return;
            Scavenger_Member::MobData& d = member->mobData;
            const Wire::MemberState& h = e.state;
            d.x = h.x;
            d.y = h.y;
            d.xSpeed = h.xSpeed;
            d.ySpeed = h.ySpeed;
            d.characterCurrentFrame = h.characterCurrentFrame;
            d.characterFrameNumber = h.characterFrameNumber;
            d.characterFrameTimer = h.characterFrameTimer;
            d.sneaking = h.sneaking;
            d.wasSprinting = h.wasSprinting;
            d.collideY = h.collideY;
            d.dimension = h.dimension;
            d.dead = h.dead;
            // Stamps the report with the engine's tick, which is 0 while there is no engine;
            // lastSeenSomeone takes the same stamp, whoever the member was.
            d.lastTick = engineTick();
            lastSeenSomeone = static_cast<int32_t>(d.lastTick);
          },
          [](const Wire::HeadSpinEvent& e) {
            if (std::shared_ptr<Scavenger_Member> member = getMember(e.member)) member->headRotation = 0;
          },
          [](const Wire::ChatEvent& e) {
            std::shared_ptr<Scavenger_Member> member = getMember(e.member);
            if (!member) return;
            if (PartyPages* menu = pages()) menu->chatArrived(app()->frame == "game");
            // The number is the length of the name with its colon and space, 5 for "Ann".
            Console::newLine(member->username + ": " + e.line, static_cast<int32_t>(member->username.size() + 2));
            if (member != userMember) playPartySound("scavengerChat", 1);
          },
          [](const Wire::HandItemEvent& e) {
            if (!inTheGame()) return;
            if (std::shared_ptr<Scavenger_Member> member = getMember(e.member)) member->handItem = e.item;
          },
          [](const Wire::JoinedGameEvent& e) {
            if (std::shared_ptr<Scavenger_Member> member = getMember(e.member)) addMemberToGame(member);
          },
          [](const Wire::DirtBallThrownEvent& e) {
            if (!inTheGame()) return;
            std::shared_ptr<Scavenger_Member> member = getMember(e.member);
            if (GameShared* g = openGame(); member && g)
              dirt_balls::throwDirtBall(*g, e.ball, e.x, e.y, e.speed, e.angle, member->id);
          },
          [](const Wire::DirtBallGoneEvent& e) {
            if (!inTheGame()) return;
            if (GameShared* g = openGame()) dirt_balls::removeDirtBall(*g, e.ball, e.hit);
          },
          [](const Wire::IdleEvent& e) {
            // A deadline, not a duration: 30 s gives now + 30000. It is set before afkTimerMessage
            // is called, and the dialog's button answers the server with a ping.
            afkTimer = now() + e.seconds * 1000;
            openDialog(std::make_shared<ConfirmationDialogData>("Still Here?", afkTimerMessage(),
                                                                std::string("I'm here!"), &packetToServer_ping),
                       "afkWarning");
          },
          [](const Wire::UnknownEvent& e) { quorant::trace("Unknown packet: " + ScavengerWire::quoted(e.text)); },
      },
      event);
}

}  // namespace varnel
