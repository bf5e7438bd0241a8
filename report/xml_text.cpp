/*
 * Escapes in a single pass over the input, so an ampersand it writes is not escaped again;
 * apostrophes pass unchanged, so attributes need double quotes.
 */
#include "report/xml_text.hpp"

namespace rf::report {

std::string xmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace rf::report
