#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Texts the layers without Qt show to the user. Such a text is written in
// German as QT_TRANSLATE_NOOP(scope, text), which lupdate takes into the
// translation catalogue; UiText::Translate looks it up in the user's
// language when the text is made. What belongs to files or devices (keys,
// frame syntax, number formats) is never marked.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace UiText {

// Looks a marked text up; returns it as UTF-8. Must be safe to call from any
// thread.
using TTranslator = std::string (*)(const char* scope, const char* source);

// The application installs its translator once at start-up, before any
// worker thread runs; without one every text stays as written.
void SetTranslator(TTranslator translator) noexcept;

// source in the user's language.
std::string Translate(const char* scope, const char* source);

// source in the user's language with %1 … %9 replaced by args; a placeholder
// without an argument stays as it is.
std::string Translate(const char* scope, const char* source, std::initializer_list<std::string_view> args);

}  // namespace UiText
