/*
 * Holds one process-wide translator pointer and builds translated texts, replacing numbered
 * placeholders with the given arguments.
 */
#include "core/UiText.h"

#include <atomic>

namespace UiText {
namespace {

std::atomic<TTranslator> gTranslator{nullptr};

}  // namespace

// The release store pairs with the acquire load in Translate.
void SetTranslator(TTranslator translator) noexcept { gTranslator.store(translator, std::memory_order_release); }

std::string Translate(const char* scope, const char* source) {
  const TTranslator translator = gTranslator.load(std::memory_order_acquire);
  return translator != nullptr ? translator(scope, source) : std::string(source);
}

std::string Translate(const char* scope, const char* source, std::initializer_list<std::string_view> args) {
  const std::string pattern = Translate(scope, source);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // Example: the pattern "%2 of %3" with two args becomes args[1] followed by " of %3", because
    // index 2 is not below 2.
    const auto index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      out += *(args.begin() + index);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace UiText
