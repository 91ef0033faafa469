#include "console/Console.hpp"

#include <utility>

#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Trace.hpp"

namespace varnel {

Console::Console(quorant::Ref<quorant::Scene> s, bool, int32_t l) : scene(std::move(s)), layer(l) {}

void Console::update(bool, bool) {}

void Console::renderHistory(const quorant::Point&, double, int32_t) {}

std::vector<std::string> Console::messageHistory;

void Console::newLine(std::string_view text, int32_t) {
  quorant::trace(text);
  messageHistory.insert(messageHistory.begin(), std::string(text));
  if (messageHistory.size() > 100) messageHistory.resize(100);
}
VARNEL_RESET_STATICS(Console::resetHistory);

}  // namespace varnel
