// The help page's questions and answers. Addresses in them are the product site's, from the
// build settings; a copy without one names the site in words.
#include <string>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "screens/Menu_Main.hpp"

namespace varnel {

// Builds the whole list anew on each call and returns it by value. runFAQFrame calls it every
// frame, so whatever is added here runs at frame rate. Order matters: the page draws the entries
// from first to last and uses an entry's index in its text ids ("faqQuestion0", "faqAnswer0"), so
// an entry put in the middle shifts the ids of those after it. The page's scroll length is a
// constant there and does not grow with text added here.
std::vector<Menu_Main::FaqEntry> Menu_Main::faqEntries() {
  // One flag decides for every address below, so the answers either all show the host or all use
  // words.
  const bool site = ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE);
  // Read even when no site is configured; sitePage puts it into a text only when the flag is true.
  const std::string host = ServiceAddresses::siteHost();
  // A page of the product site: its host and path, or the site in words without one.
  auto sitePage = [&](const char* path, const char* inWords) { return site ? host + path : std::string(inWords); };
  // The empty path gives the bare host, while "/1/download" gives the host followed by that path.
  // Nothing is put between the two, so a path has to bring its own leading slash.
  const std::string home = sitePage("", "the game's web site");
  // Each pair is question, then answer, without a prefix: runFAQFrame adds "Question: " and
  // "Answer: " itself. Neighbouring literals join with nothing between them, so a piece that ends
  // inside a sentence keeps its trailing space.
  return {
      {"Wasn't this a browser plug-in game once?", "It was! But I spent 2 years remaking it into a HTML5 game."},
      {"When is the next update?", "You can follow the progress of the next update on the home page of " + home + "."},
      {"How do I play on mobile?", "For now, you can play on mobile by visiting " + home +
                                       " on your phone. An app version may be made in a future update."},
      {"How do I play multiplayer?",
       "Varnel \"Scavenger Hunt\" is a multiplayer minigame. When you create a party, you can invite friends using "
       "your party's invite link.\r\n\t\t\tThere is currently no plan to add public parties where you're matched "
       "with strangers. To find others to play with, join the Discord community!\r\n\t\t\tFull survival multiplayer "
       "is not currently planned, as it would require a massive overhaul of the game's code. Perhaps more minigames "
       "will be added to Varnel 1 over time."},
      {"How many people are working on Varnel?",
       "Just me, Orvath. :) The textures and the music are by my friend Wren Calder. Check out the credits menu."},
      {"How can I download Varnel?",
       "Download the latest version from " + sitePage("/1/download", "the download page of the game's web site") + "."},
      {"Can you add texture packs or translations?", "These are planned for the next few updates!"},
      {"Can there be mods, like the big mod packs other block games have?",
       "No, sorry. The game does not run on one scripting language. However, work will continue in making the game "
       "\"data-orientated\" so you can eventually do more powerful things with commands. Mods made for other games "
       "will not be copied over directly."},
      {"Can I change my skin?", "Yes! You can find this in the settings menu under \"Character Skin\"."},
      {"Why isn't my submitted skin showing up?", "Moderation may be a bit behind in queue. See " +
                                                      sitePage("/1/skins", "the skins page of the game's web site") +
                                                      " for details."},
      {"Why are the eyes invisible on my skin?",
       "That is probably because the eyes of your skin match the background color. Change the eye color a little "
       "bit on each frame to fix this. You can also use a transparent background entirely."},
      {"My worlds wont save!",
       "Make sure your browser (or computer) doesn't automatically delete cookies or cache on the website you're "
       "playing on. This can usually be corrected in your browser's \"site permissions\" settings."},
      {"Why is my screen black when I enter the game?",
       "This appears to be caused by a graphics card inconsistency on some computers. There is currently no "
       "solution, but I am aware of the issue."},
  };
}

}  // namespace varnel
