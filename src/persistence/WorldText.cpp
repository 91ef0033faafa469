#include "persistence/WorldText.hpp"

namespace varnel {

std::string encodeWorldText(std::string_view text) { return std::string(text); }
std::string decodeWorldText(std::string_view text) { return std::string(text); }

}  // namespace varnel
